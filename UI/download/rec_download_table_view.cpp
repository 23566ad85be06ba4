/*
 * Turns presses in the download table into button signals: the base class handles the press first,
 * then a valid cell in columns 4–5 or 6–7 emits its row and column.
 */
#include "rec_download_table_view.h"

#include <QMouseEvent>

RecDownloadTableView::RecDownloadTableView(QWidget* parent) : TableViewEx(parent)
{
    setMouseTracking(true);
}

void RecDownloadTableView::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const int nColumn = index.column();
    if (nColumn == 4 || nColumn == 5)
        emit btn_operator(index.row(), nColumn);
    else if (nColumn == 6 || nColumn == 7)
        emit btn_openfolder_del(index.row(), nColumn);
}
