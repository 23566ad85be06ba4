/*
 * Supplies the history table's header texts and the texts of its status, acknowledgement and
 * remark columns. The other columns get an empty QVariant here.
 */
#include "alarm_history_model_ex.h"

#include "alarm_record_form.h"

ALarmHistoryModelEx::ALarmHistoryModelEx(QTableView* view, QList<CAlarmBean>* records, QObject* parent)
    : AlarmModelBase(view, records, parent)
{
    // The eleven headers follow the Column order, so "Remarks" appears twice: once for
    // ColRemarkHidden and once for ColRemark.
    m_lstHeader << QStringLiteral("\u221a") << tr("Alarm Time") << tr("Alarm Source") << tr("Alarm Type")
                << tr("Alarm Level") << tr("Remarks") << tr("Alarm Status") << tr("Acknowledged By")
                << tr("Acknowledged At") << tr("Remarks") << tr("Preview");
}

int ALarmHistoryModelEx::columnCount(const QModelIndex& parent) const
{
    // Child indexes get no columns, which keeps the table flat.
    return parent.isValid() ? 0 : ColCount;
}

QVariant ALarmHistoryModelEx::RecordText(const CAlarmBean& alarm, int nColumn) const
{
    switch (nColumn) {
    case ColStatus:
        // Any nonzero m_bChecked counts as acknowledged.
        return AlarmRecordForm::GetAlarmStatusName(alarm.m_bChecked != 0);
    case ColCheckUser:
        return QString::fromUtf8(alarm.m_strCheckUser.c_str());
    case ColCheckTime:
        return QString::fromUtf8(alarm.m_strCheckTime.c_str());
    case ColRemark:
        return QString::fromUtf8(alarm.m_strRemark.c_str());
    default:
        return QVariant();
    }
}
