/*
 * Tree view whose items are read straight from each index's internal pointer as TaskTreeItem, so
 * it relies on the model storing those pointers there. Expanding and collapsing write the row's
 * state into the item's bExpanded flag. Mouse moves switch the cursor to a pointing hand over the
 * right edge of any row that has children.
 */
#include "task_tree_view_ex.h"

#include "task_tree_item.h"

#include <QDebug>
#include <QHeaderView>
#include <QMouseEvent>

namespace {

// The action icon takes the rightmost 32 pixels of a row.
const int kIconArea = 33;

TaskTreeItem* ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TaskTreeItem*>(index.internalPointer()) : nullptr;
}

} // namespace

TaskTreeViewEx::TaskTreeViewEx(QWidget* parent) : QTreeView(parent)
{
    header()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAlternatingRowColors(false);
    // The signals' own names would also match connect-by-name; connected here once, explicitly.
    connect(this, &QTreeView::expanded, this, &TaskTreeViewEx::on_expanded);
    connect(this, &QTreeView::collapsed, this, &TaskTreeViewEx::on_collapsed);
}

TaskTreeItem* TaskTreeViewEx::CurrentItem() const
{
    return ItemOf(currentIndex());
}

void TaskTreeViewEx::on_expanded(const QModelIndex& index)
{
    // The tree's painter picks the fold or unfold icon from bExpanded, so this flag must follow
    // the view's own state.
    if (TaskTreeItem* pItem = ItemOf(index))
        pItem->bExpanded = true;
}

void TaskTreeViewEx::on_collapsed(const QModelIndex& index)
{
    if (TaskTreeItem* pItem = ItemOf(index))
        pItem->bExpanded = false;
}

bool TaskTreeViewEx::OnTaskIcon(const QPoint& pt) const
{
    const TaskTreeItem* pItem = ItemOf(indexAt(pt));
    // Only rows with children count as task rows, since result rows have none. With a view 800
    // wide the edge is 800 - 33 = 767, so x 780 hits and x 760 misses.
    return pItem != nullptr && pItem->HasChildren() && pt.x() > width() - kIconArea;
}

void TaskTreeViewEx::mousePressEvent(QMouseEvent* event)
{
    if (OnTaskIcon(event->pos()))
        qDebug() << "Click";
    QTreeView::mousePressEvent(event);
}

void TaskTreeViewEx::mouseMoveEvent(QMouseEvent* event)
{
    // Outside every row the cursor is left as it was.
    if (indexAt(event->pos()).isValid())
        viewport()->setCursor(OnTaskIcon(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTreeView::mouseMoveEvent(event);
}
