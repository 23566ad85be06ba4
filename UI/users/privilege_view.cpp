/*
 * Configures the permission table (row selection, no grid, no editing, hover tracking) and turns
 * mouse releases into editor signals: switch_row for any cell, and click_check as well in column 0
 * while m_bClickCheck is set. A release over no cell reports nothing.
 */
#include "privilege_view.h"

#include <QHeaderView>
#include <QMouseEvent>

PrivilegeView::PrivilegeView(QWidget* parent) : QTableView(parent), m_bClickCheck(true)
{
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->hide();
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse tracking makes the view emit entered while hovering, which the editors use to set the
    // hover row.
    setMouseTracking(true);
}

void PrivilegeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The check box toggles first, so the editor reads the new state.
    QAbstractItemView::mouseReleaseEvent(event);
    // A middle-button release still reaches the base handler above but reports nothing.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QModelIndex index = indexAt(event->localPos().toPoint());
    if (!index.isValid())
        return;
    if (index.column() == 0)
        setCurrentIndex(index);
    emit switch_row(index);
    if (index.column() == 0 && m_bClickCheck)
        emit click_check(index);
}

void PrivilegeView::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseMoveEvent(event);
}
