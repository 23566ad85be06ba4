#include "alarm_record_history_view_ex.h"

#include "alarm_history_model_ex.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

AlarmRecordHistoryViewEx::AlarmRecordHistoryViewEx(QWidget* parent)
    : TableViewEx(parent), m_vecIconRect(kMaxIconRows), m_nHoverIconRow(-1)
{
    setMouseTracking(true);
}

void AlarmRecordHistoryViewEx::SetPictureRect(const QRect& rect, const QModelIndex& index)
{
    m_vecIconRect.fill(QRect());
    if (index.isValid() && index.row() < kMaxIconRows)
        m_vecIconRect[index.row()] = rect;
}

bool AlarmRecordHistoryViewEx::InIconArea(int nRow, const QPoint& pt) const
{
    if (nRow < 0 || nRow >= kMaxIconRows)
        return false;
    const QRect& rc = m_vecIconRect.at(nRow);
    return !rc.isNull() && pt.x() > rc.left() && pt.x() < rc.left() + kIconWidth && pt.y() > rc.top() &&
           pt.y() < rc.bottom();
}

void AlarmRecordHistoryViewEx::mouseMoveEvent(QMouseEvent* event)
{
    // The hover row stays while the cursor is over the empty part of the view; leaving the
    // view ends it.
    QTableView::mouseMoveEvent(event);
    m_nHoverIconRow = -1;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (index.column() == ALarmHistoryModelEx::ColPreview) {
        if (InIconArea(index.row(), event->pos())) {
            m_nHoverIconRow = index.row();
            setCursor(Qt::PointingHandCursor);
        } else {
            setCursor(Qt::ArrowCursor);
        }
        dataChanged(index, index);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void AlarmRecordHistoryViewEx::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        if (selectionModel() != nullptr)
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (index.column() == ALarmHistoryModelEx::ColPreview && InIconArea(index.row(), event->pos()))
        emit getAlarmInfoSignal(index.row());
}
