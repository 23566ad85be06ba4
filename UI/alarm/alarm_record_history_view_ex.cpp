/*
 * Table view for the alarm history in which a small icon area at the left of the preview cell
 * reacts to the mouse, on the first kMaxIconRows rows only. Moving over it records the hover row
 * and shows a hand cursor, and pressing it emits getAlarmInfoSignal with the row.
 */
#include "alarm_record_history_view_ex.h"

#include "alarm_common.h"
#include "alarm_history_model_ex.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

AlarmRecordHistoryViewEx::AlarmRecordHistoryViewEx(QWidget* parent) : TableViewEx(parent), m_nHoverIconRow(-1)
{
    // Without tracking, move events come only while a button is held, so the hover row would not
    // follow the pointer.
    setMouseTracking(true);
}

bool AlarmRecordHistoryViewEx::InIconArea(int nRow, const QPoint& pt) const
{
    if (nRow < 0 || nRow >= kMaxIconRows || model() == nullptr)
        return false;
    return InCellIcon(visualRect(model()->index(nRow, ALarmHistoryModelEx::ColPreview)), pt, 0, kIconWidth);
}

void AlarmRecordHistoryViewEx::mouseMoveEvent(QMouseEvent* event)
{
    // The hover row stays while the cursor is over the empty part of the view; leaving the
    // view ends it.
    QTableView::mouseMoveEvent(event);
    // Each move clears the hover row first; it is set again only while the pointer is on an icon.
    m_nHoverIconRow = -1;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const bool bPreview = index.column() == ALarmHistoryModelEx::ColPreview;
    const bool bOnIcon = bPreview && InIconArea(index.row(), event->pos());
    if (bOnIcon)
        m_nHoverIconRow = index.row();
    setCursor(bOnIcon ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Asks the view to repaint the preview cell, so its icon is drawn for the new hover state.
    if (bPreview)
        dataChanged(index, index);
}

void AlarmRecordHistoryViewEx::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // A press on the empty part of the view leaves no current index.
        if (selectionModel() != nullptr)
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (index.column() == ALarmHistoryModelEx::ColPreview && InIconArea(index.row(), event->pos()))
        emit getAlarmInfoSignal(index.row());
}
