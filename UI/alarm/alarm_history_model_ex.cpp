#include "alarm_history_model_ex.h"

#include "alarm_record_form.h"

ALarmHistoryModelEx::ALarmHistoryModelEx(QTableView* view, QList<CAlarmBean>* records, QObject* parent)
    : AlarmModelBase(view, records, parent)
{
    m_lstHeader << QStringLiteral("\u221a") << tr("Alarm Time") << tr("Alarm Source") << tr("Alarm Type")
                << tr("Alarm Level") << tr("Remarks") << tr("Alarm Status") << tr("Acknowledged By")
                << tr("Acknowledged At") << tr("Remarks") << tr("Preview");
}

int ALarmHistoryModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant ALarmHistoryModelEx::data(const QModelIndex& index, int role) const
{
    const CAlarmBean* pAlarm = index.isValid() ? RecordAt(index.row()) : nullptr;
    if (pAlarm == nullptr)
        return QVariant();
    if (role != Qt::DisplayRole)
        return AlarmModelBase::data(index, role);
    switch (index.column()) {
    case ColCheck:
        return QString();
    case ColTime:
        return QString::fromUtf8(pAlarm->m_strAlarmTime.c_str());
    case ColSource:
        return QString::fromUtf8(pAlarm->m_strAlarmSrc.c_str());
    case ColType:
        return AlarmRecordForm::GetAlarmTypeName(pAlarm->m_nAlarmType, pAlarm->m_nSubType);
    case ColStatus:
        return AlarmRecordForm::GetAlarmStatusName(pAlarm->m_bChecked != 0);
    case ColCheckUser:
        return QString::fromUtf8(pAlarm->m_strCheckUser.c_str());
    case ColCheckTime:
        return QString::fromUtf8(pAlarm->m_strCheckTime.c_str());
    case ColRemark:
        return QString::fromUtf8(pAlarm->m_strRemark.c_str());
    default:
        return QVariant();
    }
}
