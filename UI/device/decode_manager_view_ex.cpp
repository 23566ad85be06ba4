/*
 * Maps pointer positions in a row's operation cell to four buttons and keeps the check column in
 * step with the selection. The row painter calls SetRowRect for each painted cell, and the
 * rectangle is stored per row. mouseMoveEvent finds the button under the pointer with ButtonAt and
 * stores it per row. GetBtnIcon reads that value to pick the active picture, and mousePressEvent
 * emits the button's signal. Left presses, and left or right releases, outside column 0 first set
 * each row's check from the visible selection.
 */
#include "decode_manager_view_ex.h"

#include "modelex.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

namespace {

// Spans of the four 24-pixel buttons, drawn 32 pixels apart, from the cell's left edge; both
// bounds exclusive.
struct Span
{
    int nFrom;
    int nTo;
    int nValue;
};
// Each value is its button's number plus one, which GetBtnIcon relies on. For a cell starting at
// x=100: x=110 is Edit, x=126 falls between spans and gives HoverNone, and x=140 is Config.
const Span kSpans[] = {{0, 24, DecodeManagerViewEx::HoverEdit},
                       {32, 56, DecodeManagerViewEx::HoverConfig},
                       {64, 88, DecodeManagerViewEx::HoverRemote},
                       {96, 120, DecodeManagerViewEx::HoverRestart}};

// A normal and an active picture for each button, in the order of kSpans.
const char* const kIcons[4][2] = {
    {":/pic/button/dev_edit_normal.png", ":/pic/button/dev_edit_active.png"},
    {":/pic/button/dev_cfg_normal.png", ":/pic/button/dev_cfg_active.png"},
    {":/pic/button/dev_remote_normal.png", ":/pic/button/dev_remote_active.png"},
    {":/pic/button/dev_restart_normal.png", ":/pic/button/dev_restart_active.png"},
};

} // namespace

DecodeManagerViewEx::DecodeManagerViewEx(QWidget* parent) : TableViewEx(parent), m_nHoverRow(0)
{
    // Mouse tracking delivers moves with no button held, which the hover needs.
    setMouseTracking(true);
}

int DecodeManagerViewEx::ButtonAt(int nLeft, int x)
{
    for (const Span& span : kSpans) {
        // Both bounds are exclusive, so x exactly at nLeft or at nLeft+24 hits nothing.
        if (x > nLeft + span.nFrom && x < nLeft + span.nTo)
            return span.nValue;
    }
    return HoverNone;
}

void DecodeManagerViewEx::SetRowRect(const QRect& rect, const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    // One rectangle per row, replaced on every paint of that cell.
    m_hashArea.insert(index.row(), rect);
}

QString DecodeManagerViewEx::GetBtnIcon(int nRow, int nButton) const
{
    if (nButton < 0 || nButton > 3)
        return QString();
    // Button n is active while the row's hover value is n+1; HoverRemote (3) makes picture index 2
    // active.
    return QLatin1String(kIcons[nButton][GetHoverButton(nRow) == nButton + 1 ? 1 : 0]);
}

void DecodeManagerViewEx::SetHover(int nRow, int nValue)
{
    if (nValue == HoverNone)
        m_hashHover.remove(nRow);
    else
        m_hashHover.insert(nRow, nValue);
}

void DecodeManagerViewEx::SyncChecksToSelection()
{
    QAbstractItemModel* pModel = model();
    QItemSelectionModel* pSelection = selectionModel();
    if (pModel == nullptr || pSelection == nullptr)
        return;
    // One change notice per run of changed rows rather than one per row.
    ModelEx* pModelEx = qobject_cast<ModelEx*>(pModel);
    if (pModelEx)
        pModelEx->BeginCheckBatch();
    // Every row is unchecked first, hidden ones included, so rows the filter hides lose their
    // ticks.
    for (int row = 0; row < pModel->rowCount(); ++row)
        pModel->setData(pModel->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    const QModelIndexList lstSelected = pSelection->selectedIndexes();
    for (const QModelIndex& index : lstSelected) {
        // Only column-0 indexes are used, so a row is checked once however many of its cells are
        // selected.
        if (index.column() == 0 && !isRowHidden(index.row()))
            pModel->setData(index, Qt::Checked, Qt::CheckStateRole);
    }
    if (pModelEx)
        pModelEx->EndCheckBatch();
}

QModelIndex DecodeManagerViewEx::ClickedCell(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return QModelIndex();
    const QModelIndex index = indexAt(event->pos());
    // A click beside the rows leaves no row looking current.
    if (!index.isValid() && selectionModel())
        selectionModel()->clearCurrentIndex();
    return index;
}

void DecodeManagerViewEx::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection already holds the clicked row when the checks
    // are set.
    QAbstractItemView::mousePressEvent(event);
    const QModelIndex index = ClickedCell(event);
    // Right clicks and clicks in the check column leave the checks and the buttons alone.
    if (!index.isValid() || event->button() == Qt::RightButton || index.column() == 0)
        return;
    SyncChecksToSelection();
    // A button fires only once its row's cell has been painted, since the cell's left edge comes
    // from the painter's report.
    if (!IsButtonColumn(index.column()) || !m_hashArea.contains(index.row()))
        return;
    // Unlike the hover, the press tests only x against the spans.
    switch (ButtonAt(m_hashArea.value(index.row()).left(), event->pos().x())) {
    case HoverEdit:
        emit sigDevEdit();
        break;
    case HoverConfig:
        emit sigOpenCfgDlg();
        break;
    case HoverRemote:
        emit sigRemote();
        break;
    case HoverRestart:
        emit sigRestart();
        break;
    default:
        break;
    }
}

void DecodeManagerViewEx::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseReleaseEvent(event);
    const QModelIndex index = ClickedCell(event);
    if (!index.isValid() || index.column() == 0)
        return;
    SyncChecksToSelection();
}

void DecodeManagerViewEx::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseMoveEvent(event);
    // With no current index, the last hovered row loses its hover and the cursor returns to an
    // arrow.
    if (!currentIndex().isValid()) {
        SetHover(m_nHoverRow, HoverNone);
        viewport()->setCursor(Qt::ArrowCursor);
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        emit mouse_over_reset();
        return;
    }
    // Moving to another row repaints the old row's cell if it showed an active icon, then clears
    // that row's hover.
    if (index.row() != m_nHoverRow) {
        if (GetHoverButton(m_nHoverRow) != HoverNone)
            viewport()->update(m_hashArea.value(m_nHoverRow));
        SetHover(m_nHoverRow, HoverNone);
        m_nHoverRow = index.row();
    }
    int nHit = HoverNone;
    if (IsButtonColumn(index.column()) && m_hashArea.contains(index.row())) {
        const QRect area = m_hashArea.value(index.row());
        const int y = event->pos().y();
        // Both the top and the bottom edge of the cell are excluded.
        if (y > area.top() && y < area.bottom())
            nHit = ButtonAt(area.left(), event->pos().x());
    }
    // Only a change of the hovered button repaints the cell, so moves within one button cause no
    // repaint.
    const bool bChanged = GetHoverButton(index.row()) != nHit;
    SetHover(index.row(), nHit);
    viewport()->setCursor(nHit != HoverNone ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (bChanged && IsButtonColumn(index.column()))
        viewport()->update(visualRect(index));
}

void DecodeManagerViewEx::leaveEvent(QEvent* event)
{
    QAbstractItemView::leaveEvent(event);
    // No icon stays active once the pointer is gone.
    SetHover(m_nHoverRow, HoverNone);
    viewport()->setCursor(Qt::ArrowCursor);
    emit mouse_over_reset();
    // The whole viewport repaints so that the cleared hover shows.
    viewport()->update();
}
