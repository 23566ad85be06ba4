#include "alarm_ack_notice.h"

#include <QCoreApplication>
#include <QPointer>

AlarmAckNotice* AlarmAckNotice::Instance()
{
    // Owned by the application, so it goes with it; a later application gets a new one.
    static QPointer<AlarmAckNotice> s_pNotice;
    if (s_pNotice.isNull())
        s_pNotice = new AlarmAckNotice(QCoreApplication::instance());
    return s_pNotice.data();
}

void AlarmAckNotice::Tell(const QList<qint64>& lstId)
{
    if (!lstId.isEmpty())
        emit Instance()->alarms_acknowledged(lstId);
}
