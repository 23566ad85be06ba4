/*
 * Makes the record-file tree view act on the FileTreeItem nodes behind its indexes. Expand and
 * collapse signals are copied into each node's expanded flag, presses on cells without a node are
 * dropped, and hovering the download cell of a downloadable row shows a tip and marks the node's
 * hover button.
 */
#include "file_tree_view_ex.h"

#include "file_tree_item.h"
#include "file_tree_view_header.h"

#include <QMouseEvent>
#include <QToolTip>

namespace {

const int kDownloadColumn = 3;

// Model indexes carry their node as the internal pointer, so an invalid index, or one whose
// pointer is null, gives null here.
FileTreeItem* ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<FileTreeItem*>(index.internalPointer()) : nullptr;
}

} // namespace

FileTreeViewEx::FileTreeViewEx(QWidget* parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    connect(this, &QTreeView::collapsed, this, &FileTreeViewEx::on_collapsed);
    connect(this, &QTreeView::expanded, this, &FileTreeViewEx::on_expanded);
    setHeader(new FileTreeViewHeader(this));
}

void FileTreeViewEx::on_collapsed(QModelIndex index)
{
    if (FileTreeItem* pItem = ItemOf(index))
        pItem->SetExpanded(false);
}

void FileTreeViewEx::on_expanded(QModelIndex index)
{
    if (FileTreeItem* pItem = ItemOf(index))
        pItem->SetExpanded(true);
}

void FileTreeViewEx::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // A valid cell with no node behind it takes no press at all, so neither selection nor
    // expansion reacts to it.
    if (index.isValid() && !ItemOf(index))
        return;
    QTreeView::mousePressEvent(event);
}

void FileTreeViewEx::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    FileTreeItem* pItem = ItemOf(index);
    if (pItem) {
        // Only column 3 of a row whose nDownloadable is non-zero counts as a hover on the button;
        // any other cell over a node sets the hover button back to -1.
        if (index.column() == kDownloadColumn && pItem->bean.nDownloadable != 0) {
            QToolTip::showText(event->globalPos(), tr("Download"), this);
            pItem->SetHoverButton(0);
            // Repaints just this cell so the delegate can draw the hovered button state.
            dataChanged(index, index);
        } else {
            pItem->SetHoverButton(-1);
        }
    }
    QTreeView::mouseMoveEvent(event);
}
