/*
 * Turns left or right presses on the fold sign of a row's name cell into expand_row, then lets the
 * base view handle the press as usual.
 */
#include "dev_status_table_view.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

namespace {

// The fold sign occupies the first pixels of the name column.
const int kFoldSignWidth = 19;

} // namespace

DevStatusTableView::DevStatusTableView(QWidget* parent) : TableViewEx(parent) {}

void DevStatusTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        TableViewEx::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    // A press on empty space clears the current index without touching the selection, and it never
    // reaches the base view.
    if (!index.isValid()) {
        if (selectionModel())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    viewport()->update();
    if (event->pos().x() <= kFoldSignWidth && index.column() == 0)
        emit expand_row(index.row());
    TableViewEx::mousePressEvent(event);
}
