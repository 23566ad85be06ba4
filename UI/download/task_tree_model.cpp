/*
 * Exposes the task tree as a one-column model. The invisible root item stands for the invalid
 * index, each index carries its item pointer, and parent indexes are rebuilt from the item's
 * parent and row. The model puts its own delegate on the view and also drives the view directly to
 * hide rows, both for empty tasks and for the text filter. New tasks go in at the top, fully built
 * before the insertion is announced. SortByTitle and AddEmptyItems change items without emitting
 * any model signals.
 */
#include "task_tree_model.h"

#include "task_tree_item.h"
#include "upgrade_delegate.h"

#include <QTreeView>

#include <functional>

// The delegate is always created with this model as its parent, but it is installed only when a
// view is given.
TaskTreeModel::TaskTreeModel(QTreeView* view, QObject* parent)
    : QAbstractItemModel(parent), m_pView(view), m_pDelegate(new UpgradeDelegate(view, this)),
      m_pRoot(new TaskTreeItem(nullptr))
{
    if (m_pView != nullptr)
        m_pView->setItemDelegate(m_pDelegate);
}

TaskTreeModel::~TaskTreeModel()
{
    delete m_pRoot;
}

TaskTreeItem* TaskTreeModel::ItemOf(const QModelIndex& index) const
{
    // An invalid index maps to the root, so rowCount and index treat the top level as the root's
    // children.
    return index.isValid() ? static_cast<TaskTreeItem*>(index.internalPointer()) : m_pRoot;
}

int TaskTreeModel::columnCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return 1;
}

int TaskTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return ItemOf(parent)->ChildCount();
}

QModelIndex TaskTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    TaskTreeItem* pChild = ItemOf(parent)->Child(row);
    return pChild != nullptr ? createIndex(row, 0, pChild) : QModelIndex();
}

QModelIndex TaskTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TaskTreeItem* pParent = ItemOf(index)->Parent();
    // Top-level items get an invalid parent, because the root has no index.
    if (pParent == nullptr || pParent == m_pRoot)
        return QModelIndex();
    return createIndex(pParent->Row(), 0, pParent);
}

Qt::ItemFlags TaskTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant TaskTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return ItemOf(index)->DisplayText(index.column());
}

// Every edit is accepted without storing anything; items change through their pointers and
// ItemChanged.
bool TaskTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    Q_UNUSED(role);
    return true;
}

bool TaskTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A parent index is required, so top-level rows cannot be removed here.
    if (count <= 0 || !parent.isValid())
        return false;
    TaskTreeItem* pParent = ItemOf(parent);
    if (row < 0 || row + count > pParent->ChildCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // Each step takes the item at the same row, because the list closes up. Row 2 with count 3
    // deletes what were rows 2, 3 and 4.
    for (int i = 0; i < count; ++i)
        delete pParent->TakeChild(row);
    endRemoveRows();
    return true;
}

TaskTreeItem* TaskTreeModel::AddTask(int nTaskId, const QList<TaskTreeItem>& lstRecords, int nKind)
{
    auto* pTask = new TaskTreeItem(m_pRoot);
    pTask->nKind = nKind;
    pTask->bExpanded = false;
    pTask->nTaskId = nTaskId;
    // Results are built before the row is announced, so a view never sees a half-filled task.
    for (const TaskTreeItem& record : lstRecords) {
        auto* pResult = new TaskTreeItem(pTask);
        *pResult = record;
        pResult->bExpanded = false;
        pTask->AppendChild(pResult);
    }
    // The task goes in at row 0, so the newest task is listed first.
    beginInsertRows(QModelIndex(), 0, 0);
    m_pRoot->PrependChild(pTask);
    endInsertRows();
    return pTask;
}

// Matches by task id, not by pointer, so the first item in depth-first order with that id wins, a
// parent before its children.
QModelIndex TaskTreeModel::FindIndex(const TaskTreeItem* pItem, const QModelIndex& parent) const
{
    if (pItem == nullptr)
        return QModelIndex();
    const int nRows = rowCount(parent);
    for (int row = 0; row < nRows; ++row) {
        const QModelIndex idx = index(row, 0, parent);
        if (ItemOf(idx)->nTaskId == pItem->nTaskId)
            return idx;
        const QModelIndex found = FindIndex(pItem, idx);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

QModelIndex TaskTreeModel::IndexOf(const TaskTreeItem* pItem) const
{
    if (pItem == nullptr || pItem == m_pRoot)
        return QModelIndex();
    // Row -1 means the parent does not list the item, so it gets no index.
    const int nRow = pItem->Row();
    return nRow < 0 ? QModelIndex() : createIndex(nRow, 0, const_cast<TaskTreeItem*>(pItem));
}

void TaskTreeModel::HideEmptyTasks()
{
    if (m_pView == nullptr)
        return;
    const int nRows = m_pRoot->ChildCount();
    for (int row = 0; row < nRows; ++row) {
        const bool bHide = !m_pRoot->Child(row)->HasChildren();
        // Only rows whose hidden state differs are set again.
        if (m_pView->isRowHidden(row, QModelIndex()) != bHide)
            m_pView->setRowHidden(row, QModelIndex(), bHide);
    }
}

void TaskTreeModel::ItemChanged(const TaskTreeItem* pItem)
{
    const QModelIndex idx = IndexOf(pItem);
    if (idx.isValid())
        emit dataChanged(idx, idx, {Qt::DisplayRole});
}

void TaskTreeModel::Filter(const QString& strText)
{
    const int nRows = rowCount();
    for (int row = 0; row < nRows; ++row)
        FilterRow(index(row, 0), strText);
}

bool TaskTreeModel::FilterRow(const QModelIndex& idx, const QString& strText)
{
    bool bChildShown = false;
    const int nRows = rowCount(idx);
    for (int row = 0; row < nRows; ++row)
        bChildShown = FilterRow(index(row, 0, idx), strText) || bChildShown;
    // A case-sensitive substring of the display text, labels included, so an empty text shows
    // every row.
    const bool bShown = bChildShown || ItemOf(idx)->DisplayText(0).contains(strText, Qt::CaseSensitive);
    if (m_pView != nullptr)
        m_pView->setRowHidden(idx.row(), idx.parent(), !bShown);
    return bShown;
}

void TaskTreeModel::Clear()
{
    const int nRows = m_pRoot->ChildCount();
    if (nRows == 0)
        return;
    beginRemoveRows(QModelIndex(), 0, nRows - 1);
    // Deleting each task also deletes its results through the item destructor.
    while (m_pRoot->HasChildren())
        delete m_pRoot->TakeChild(0);
    endRemoveRows();
}

void TaskTreeModel::SortByTitle(TaskTreeItem* pItem)
{
    // Null means the root. Each level sorts its children after sorting their subtrees, without
    // regard to case, and equal titles keep their order.
    TaskTreeItem* pParent = pItem != nullptr ? pItem : m_pRoot;
    const int nCount = pParent->ChildCount();
    for (int i = 0; i < nCount; ++i)
        SortByTitle(pParent->Child(i));
    QList<TaskTreeItem*> lst;
    // Children are taken out and appended back in sorted order, with no model signals.
    while (pParent->HasChildren())
        lst.append(pParent->TakeChild(0));
    std::stable_sort(lst.begin(), lst.end(), [](const TaskTreeItem* a, const TaskTreeItem* b) {
        return a->strTitle.compare(b->strTitle, Qt::CaseInsensitive) < 0;
    });
    for (TaskTreeItem* p : lst)
        pParent->AppendChild(p);
}

void TaskTreeModel::CollectItems(QList<TaskTreeItem*>& lstOut, TaskTreeItem* pItem) const
{
    // A pre-order list of every item under the root or the given item, not counting that item
    // itself.
    const TaskTreeItem* pParent = pItem != nullptr ? pItem : m_pRoot;
    const int nCount = pParent->ChildCount();
    for (int i = 0; i < nCount; ++i) {
        TaskTreeItem* pChild = pParent->Child(i);
        lstOut.append(pChild);
        if (pChild->HasChildren())
            CollectItems(lstOut, pChild);
    }
}

void TaskTreeModel::AddEmptyItems(const QList<int>& lst, TaskTreeItem* pItem)
{
    TaskTreeItem* pParent = pItem != nullptr ? pItem : m_pRoot;
    // One blank child is appended for each entry; only the list's size counts, and no model
    // signals are emitted.
    for (int i = 0; i < lst.size(); ++i)
        pParent->AppendChild(new TaskTreeItem(pParent));
}

bool TaskTreeModel::IsTopLevel(const TaskTreeItem* pItem) const
{
    // True only for the root's direct children, which are the tasks.
    return pItem != nullptr && pItem->Parent() == m_pRoot;
}
