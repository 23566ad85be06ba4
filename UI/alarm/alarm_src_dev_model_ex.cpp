/*
 * Lists alarms from a list held elsewhere, one row per alarm, with its source, type name and time
 * as display text; any other role goes to ModelEx. Rows have no check marks.
 */
#include "alarm_src_dev_model_ex.h"

#include "alarm_record_form.h"

// Only the list's pointer is kept, so the owner must keep it alive; a null list gives no rows.
AlarmSrcDevModelEx::AlarmSrcDevModelEx(QTableView* view, const QList<CAlarmBean>* pAlarms, QObject* parent)
    : ModelEx(view, parent), m_pAlarms(pAlarms)
{
    SetCheckable(false);
    connect(this, &ModelEx::changePos, this, &AlarmSrcDevModelEx::OnChangePos, Qt::DirectConnection);
    m_lstHeader << tr("Alarm Source") << tr("Alarm Type") << tr("Alarm Time");
}

int AlarmSrcDevModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_pAlarms == nullptr ? 0 : m_pAlarms->size();
}

int AlarmSrcDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant AlarmSrcDevModelEx::data(const QModelIndex& index, int role) const
{
    // Rows past the list's current size give an empty value.
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const CAlarmBean& alarm = m_pAlarms->at(index.row());
    switch (index.column()) {
    case 0:
        return QString::fromUtf8(alarm.m_strAlarmSrc.c_str());
    case 1:
        return AlarmRecordForm::GetAlarmTypeName(alarm.m_nAlarmType, alarm.m_nSubType);
    case 2:
        return QString::fromUtf8(alarm.m_strAlarmTime.c_str());
    default:
        return QVariant();
    }
}

// Both positions are ignored; with the direct connection this runs within the emitting call.
void AlarmSrcDevModelEx::OnChangePos(int a, int b)
{
    Q_UNUSED(a);
    Q_UNUSED(b);
}
