/*
 * Gives the task window's shared task list a table shape for its view. The delegate installed on
 * the view paints the cells from the tasks, while the model answers only the check state and keeps
 * the checked task ids. setData, CheckAll and DropChecked change that id set, and ModelEx's row
 * moves reach the task list through OnChangePos.
 */
#include "download_info_model.h"

#include "download_task_item.h"
#include "record_download_delegate.h"

#include <QTableView>

namespace {

const int kColumns = 8;

} // namespace

DownloadInfoModel::DownloadInfoModel(QTableView* view, QList<DownloadTaskItem*>* tasks)
    : ModelEx(view, nullptr), m_pTasks(tasks), m_pTableView(view), m_pDelegate(new RecordDownloadDelegate(tasks, this))
{
    if (m_pTableView != nullptr)
        m_pTableView->setItemDelegate(m_pDelegate);
    // Every column gets an empty header entry, so the header list has one entry per column.
    for (int i = 0; i < kColumns; ++i)
        m_lstHeader << QString();
    connect(this, &ModelEx::changePos, this, &DownloadInfoModel::OnChangePos, Qt::DirectConnection);
}

int DownloadInfoModel::rowCount(const QModelIndex& parent) const
{
    // A null task list reads as an empty table.
    return parent.isValid() || m_pTasks == nullptr ? 0 : m_pTasks->size();
}

int DownloadInfoModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant DownloadInfoModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return QVariant();
        return IsChecked(m_pTasks->at(index.row())->m_oTask.m_nTaskId) ? Qt::Checked : Qt::Unchecked;
    }
    return ModelEx::data(index, role);
}

bool DownloadInfoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= rowCount())
        return true;
    const int nTaskId = static_cast<int>(m_pTasks->at(index.row())->m_oTask.m_nTaskId);
    // Any state other than Qt::Unchecked, partial included, adds the id, and an id that is already
    // present is not added twice.
    if (value.toInt() == Qt::Unchecked)
        m_lstChecked.removeOne(nTaskId);
    else if (!m_lstChecked.contains(nTaskId))
        m_lstChecked.append(nTaskId);
    NotifyCheckChanged(index);
    return true;
}

void DownloadInfoModel::UpdateCells(const QModelIndex& from, const QModelIndex& to)
{
    emit dataChanged(from, to);
}

const DownloadTaskItem* DownloadInfoModel::TaskAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_pTasks->at(row) : nullptr;
}

bool DownloadInfoModel::IsChecked(unsigned int nTaskId) const
{
    return m_lstChecked.contains(static_cast<int>(nTaskId));
}

void DownloadInfoModel::ClearChecked()
{
    m_lstChecked.clear();
}

void DownloadInfoModel::DropChecked(unsigned int nTaskId)
{
    // removeAll rather than removeOne clears the id however many times it was stored.
    m_lstChecked.removeAll(static_cast<int>(nTaskId));
}

void DownloadInfoModel::CheckAll()
{
    // Compared with the rows on show, not with the count of ids: an id of a row deleted since
    // would otherwise make the set look full, or never full.
    QList<int> lstVisible;
    const int nRows = rowCount();
    for (int row = 0; row < nRows; ++row) {
        if (m_pTableView == nullptr || !m_pTableView->isRowHidden(row))
            lstVisible.append(static_cast<int>(m_pTasks->at(row)->m_oTask.m_nTaskId));
    }
    // Example: visible ids 4 and 7 with 4 and 7 checked count as full, so the set is cleared. If 4
    // and 9 are checked and 9 is on a hidden row, the sizes match but 7 is missing, so the set
    // becomes 4 and 7 and 9 is dropped.
    bool bAllChecked = lstVisible.size() == m_lstChecked.size();
    for (int i = 0; bAllChecked && i < lstVisible.size(); ++i)
        bAllChecked = m_lstChecked.contains(lstVisible.at(i));
    m_lstChecked.clear();
    if (!bAllChecked)
        m_lstChecked = lstVisible;
    Refresh();
}

void DownloadInfoModel::OnChangePos(int a, int b)
{
    if (m_pTasks != nullptr && a >= 0 && b >= 0 && a < m_pTasks->size() && b < m_pTasks->size())
        m_pTasks->swapItemsAt(a, b);
}
