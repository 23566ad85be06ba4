#pragma once
// Tells every alarm list of the client which alarms the operator has just acknowledged, from
// whichever list it was done, so that no list goes on showing them as waiting.

#include <QList>
#include <QObject>

class AlarmAckNotice : public QObject
{
    Q_OBJECT

public:
    // The one notice of the application.
    static AlarmAckNotice* Instance();
    // These records were acknowledged (GUI thread).
    static void Tell(const QList<qint64>& lstId);

signals:
    void alarms_acknowledged(const QList<qint64>& lstId);

private:
    explicit AlarmAckNotice(QObject* parent) : QObject(parent) {}
};
