/*
 * Backs the alarm tables with rows that are the owner's records, read through a pointer, and with
 * two id lists: the checked records and those whose picture lookup came back empty. Because marks
 * are kept by alarm id rather than by row, they survive row swaps and reloads, and PruneMarks
 * drops the ones whose records have left the list. A row's picture request goes out as
 * openPictureSignal. Its answer returns through openPictureResultSlot, which updates the
 * no-picture marks and refreshes.
 */
#include "alarm_model_base.h"

#include "alarm_common.h"
#include "alarm_record_form.h"

#include <QSet>
#include <QTableView>

#include <algorithm>

AlarmModelBase::AlarmModelBase(QTableView* view, QList<CAlarmBean>* records, QObject* parent)
    : ModelEx(view, parent), m_pRecords(records)
{
    // With a direct connection the owner's list is swapped before the changePos emission returns,
    // so the rows match the records at once.
    connect(this, &ModelEx::changePos, this, &AlarmModelBase::OnChangePos, Qt::DirectConnection);
}

int AlarmModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_pRecords == nullptr ? 0 : m_pRecords->size();
}

const CAlarmBean* AlarmModelBase::RecordAt(int nRow) const
{
    return nRow >= 0 && nRow < rowCount() ? &m_pRecords->at(nRow) : nullptr;
}

QVariant AlarmModelBase::data(const QModelIndex& index, int role) const
{
    const CAlarmBean* pAlarm = index.isValid() ? RecordAt(index.row()) : nullptr;
    if (pAlarm == nullptr)
        return QVariant();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            // The check column shows only its box, no text.
            return QString();
        case 1:
            return QString::fromUtf8(pAlarm->m_strAlarmTime.c_str());
        case 2:
            return QString::fromUtf8(pAlarm->m_strAlarmSrc.c_str());
        case 3:
            return AlarmRecordForm::GetAlarmTypeName(pAlarm->m_nAlarmType, pAlarm->m_nSubType);
        default:
            return RecordText(*pAlarm, index.column());
        }
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_lstChecked.contains(pAlarm->m_lAlarmId) ? Qt::Checked : Qt::Unchecked;
    // On the picture column the user role is true when the lookup found no picture for this
    // record.
    if (role == Qt::UserRole && index.column() == PictureColumn())
        return m_lstNoPicture.contains(pAlarm->m_lAlarmId);
    return ModelEx::data(index, role);
}

QVariant AlarmModelBase::RecordText(const CAlarmBean& alarm, int nColumn) const
{
    Q_UNUSED(alarm);
    Q_UNUSED(nColumn);
    return QVariant();
}

bool AlarmModelBase::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const CAlarmBean* pAlarm = index.isValid() ? RecordAt(index.row()) : nullptr;
    if (pAlarm == nullptr)
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 lId = pAlarm->m_lAlarmId;
        const int nState = value.toInt();
        if (nState == Qt::Unchecked) {
            // One removal is enough because an id is appended only when absent. Other states, such
            // as partly checked, change nothing.
            m_lstChecked.removeOne(lId);
            NotifyCheckChanged(index);
        } else if (nState == Qt::Checked) {
            // A mark is held once, however often the row is checked.
            if (!m_lstChecked.contains(lId))
                m_lstChecked.append(lId);
            NotifyCheckChanged(index);
        }
    }
    return true;
}

void AlarmModelBase::ToggleCheckAll()
{
    const int nChecked = m_lstChecked.size();
    m_lstChecked.clear();
    // Example: with 5 rows and 2 checked, the marks are cleared and then every shown row is
    // checked. With all 5 checked, the marks just stay cleared. Hidden rows are skipped, and
    // without a view every row counts.
    if (nChecked != rowCount()) {
        for (int row = 0; row < rowCount(); ++row) {
            if (m_pView == nullptr || !m_pView->isRowHidden(row))
                m_lstChecked.append(m_pRecords->at(row).m_lAlarmId);
        }
    }
    Refresh();
}

void AlarmModelBase::PruneMarks()
{
    QSet<qint64> setIds;
    if (m_pRecords != nullptr) {
        for (const CAlarmBean& alarm : *m_pRecords)
            setIds.insert(alarm.m_lAlarmId);
    }
    auto gone = [&setIds](qint64 lId) { return !setIds.contains(lId); };
    // With a null list the id set is empty, so every mark goes.
    m_lstChecked.erase(std::remove_if(m_lstChecked.begin(), m_lstChecked.end(), gone), m_lstChecked.end());
    m_lstNoPicture.erase(std::remove_if(m_lstNoPicture.begin(), m_lstNoPicture.end(), gone), m_lstNoPicture.end());
}

void AlarmModelBase::ClearChecked()
{
    m_lstChecked.clear();
}

void AlarmModelBase::OnChangePos(int a, int b)
{
    if (m_pRecords != nullptr)
        m_pRecords->swapItemsAt(a, b);
}

void AlarmModelBase::getAlarmInfoSlot(int nRow)
{
    const CAlarmBean* pAlarm = RecordAt(nRow);
    if (pAlarm == nullptr)
        return;
    const AlarmPictureKey key = GetAlarmPictureKey(*pAlarm);
    emit openPictureSignal(key.lSrcId, key.tAlarmTime, static_cast<ALARM_TYPE_E>(key.nAlarmType));
}

void AlarmModelBase::openPictureResultSlot(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType, bool bFound)
{
    if (m_pRecords == nullptr)
        return;
    const AlarmPictureKey wanted{lSrcId, tAlarmTime, static_cast<int>(eType)};
    // Several records may share source, time and type, and each of them gets the same answer.
    for (const CAlarmBean& alarm : *m_pRecords) {
        if (GetAlarmPictureKey(alarm) != wanted)
            continue;
        if (bFound)
            m_lstNoPicture.removeOne(alarm.m_lAlarmId);
        else if (!m_lstNoPicture.contains(alarm.m_lAlarmId))
            m_lstNoPicture.append(alarm.m_lAlarmId);
    }
    Refresh();
}
