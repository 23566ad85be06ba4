#include "alarm_record_view_ex.h"

#include "alarm_common.h"
#include "alarm_record_model_ex.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

AlarmRecordViewEx::AlarmRecordViewEx(QWidget* parent)
    : TableViewEx(parent), m_nHoverIconRow(-1)
{
    setMouseTracking(true);
}

bool AlarmRecordViewEx::InIconArea(int nRow, const QPoint& pt) const
{
    if (nRow < 0 || nRow >= kMaxIconRows || model() == nullptr)
        return false;
    return InCellIcon(visualRect(model()->index(nRow, ALarmRecordModelEx::ColPreview)), pt, kIconLeft, kIconRight);
}

void AlarmRecordViewEx::mouseMoveEvent(QMouseEvent* event)
{
    // The hover of the icon is this view's own; the base view still tracks the entered cell.
    QTableView::mouseMoveEvent(event);
    m_nHoverIconRow = -1;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // No row keeps the hover colour once the cursor is beside the rows.
        emit mouse_over_reset();
        return;
    }
    if (index.column() == ALarmRecordModelEx::ColPreview) {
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

void AlarmRecordViewEx::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        if (selectionModel() != nullptr)
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (index.column() == ALarmRecordModelEx::ColPreview && InIconArea(index.row(), event->pos()))
        emit openPreviewSig(index.row());
}

void AlarmRecordViewEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit hiddenAlarmList();
    QTableView::mouseDoubleClickEvent(event);
}

void AlarmRecordViewEx::hideEvent(QHideEvent* event)
{
    TableViewEx::hideEvent(event);
    emit hideViewSig();
}
