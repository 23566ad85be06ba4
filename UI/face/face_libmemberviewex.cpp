/*
 * Turns pointer positions into Edit or Delete hits on the Operation cells that painting reported
 * through SetItemRect. The icon under the pointer is kept per row in m_nIconState, which painting
 * reads back through GetIconState, and a press on an icon emits that row's number. EditIconRect
 * and DeleteIconRect give the same geometry that HitIcon tests. A row whose cell was never
 * reported has nothing to hit.
 */
#include "face_libmemberviewex.h"

#include "face_libmemebermodel.h"

#include <QMouseEvent>
#include <QToolTip>

namespace {

// Both icons and the gap between them.
const int kIconsWidth = 51;
const int kIconSize = 24;

// Offsets that centre the icon pair in a cell; negative in a cell narrower than the pair.
int OffsetX(const QRect& rcCell)
{
    // right() is left() + width - 1, so a 100-wide cell gives (99 - 51) / 2 = 24: the edit icon
    // then spans x 24 to 47 and the delete icon x 51 to 74, leaving 3 pixels between them.
    return (rcCell.right() - rcCell.left() - kIconsWidth) / 2;
}

int OffsetY(const QRect& rcCell)
{
    // A 40-high cell gives (39 - 23) / 2 = 8, which puts the icons at y 8 to 31 with 8 rows spare
    // above and below.
    return (rcCell.bottom() - rcCell.top() - (kIconSize - 1)) / 2;
}

} // namespace

FaceLibMemberViewEx::FaceLibMemberViewEx(QWidget* parent) : TableViewEx(parent), m_nHoverRow(-1)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Move events then arrive with no button held, which the hover lighting depends on.
    setMouseTracking(true);
    for (int& nState : m_nIconState)
        nState = IconNone;
}

void FaceLibMemberViewEx::SetItemRect(const QRect& rcCell, const QModelIndex& index)
{
    if (index.isValid() && index.row() < kMaxRows)
        m_rcOperation[index.row()] = rcCell;
}

int FaceLibMemberViewEx::GetIconState(int nRow) const
{
    return nRow >= 0 && nRow < kMaxRows ? m_nIconState[nRow] : IconNone;
}

QRect FaceLibMemberViewEx::EditIconRect(const QRect& rcCell)
{
    const int nLeft = rcCell.left() + OffsetX(rcCell);
    const int nTop = rcCell.top() + OffsetY(rcCell);
    return QRect(nLeft, nTop, kIconSize, kIconSize);
}

QRect FaceLibMemberViewEx::DeleteIconRect(const QRect& rcCell)
{
    const int nLeft = rcCell.right() - OffsetX(rcCell) - kIconSize;
    const int nTop = rcCell.top() + OffsetY(rcCell);
    return QRect(nLeft, nTop, kIconSize, kIconSize);
}

FaceLibMemberViewEx::IconState FaceLibMemberViewEx::HitIcon(const QRect& rcCell, const QPoint& pt)
{
    const int dx = OffsetX(rcCell);
    const int dy = OffsetY(rcCell);
    // Every test is strict: in the 100 x 40 example a hit needs y 9 to 30, and x 25 to 47 for Edit
    // or x 52 to 74 for Delete.
    if (pt.y() <= rcCell.top() + dy || pt.y() >= rcCell.bottom() - dy)
        return IconNone;
    const int nEditLeft = rcCell.left() + dx;
    if (pt.x() > nEditLeft && pt.x() < nEditLeft + kIconSize)
        return IconEdit;
    const int nDelRight = rcCell.right() - dx;
    if (pt.x() > nDelRight - kIconSize && pt.x() < nDelRight)
        return IconDelete;
    return IconNone;
}

FaceLibMemberViewEx::IconState FaceLibMemberViewEx::HitRow(int nRow, const QPoint& pt) const
{
    // A row not painted yet has no icons to hit.
    if (nRow < 0 || nRow >= kMaxRows || m_rcOperation[nRow].isEmpty())
        return IconNone;
    return HitIcon(m_rcOperation[nRow], pt);
}

void FaceLibMemberViewEx::ResetHoverState()
{
    if (m_nHoverRow < 0 || m_nHoverRow >= kMaxRows)
        return;
    if (m_nIconState[m_nHoverRow] != IconNone) {
        m_nIconState[m_nHoverRow] = IconNone;
        // The lit icon goes with the pointer.
        viewport()->update(m_rcOperation[m_nHoverRow]);
    }
}

void FaceLibMemberViewEx::mouseMoveEvent(QMouseEvent* event)
{
    TableViewEx::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // The previous row's icon is cleared before a new one is lit, so at most one row is lit at a
    // time.
    ResetHoverState();
    if (!index.isValid()) {
        m_nHoverRow = -1;
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    m_nHoverRow = index.row();
    if (index.column() != FaceLibMemeberModel::ColOperation) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const IconState state = HitRow(index.row(), event->pos());
    if (state == IconNone) {
        viewport()->setCursor(Qt::ArrowCursor);
        QToolTip::hideText();
    } else {
        m_nIconState[index.row()] = state;
        viewport()->setCursor(Qt::PointingHandCursor);
        QToolTip::showText(event->globalPos(), state == IconEdit ? tr("Edit") : tr("Delete"), this);
    }
    // Only this cell is repainted; a lit icon in another row was already repainted by
    // ResetHoverState.
    viewport()->update(visualRect(index));
}

void FaceLibMemberViewEx::mousePressEvent(QMouseEvent* event)
{
    // The base class updates the selection first. The hover lighting is then dropped, so the icon
    // does not stay lit after the press.
    TableViewEx::mousePressEvent(event);
    ResetHoverState();
    const QModelIndex index = indexAt(event->pos());
    // A press outside every cell clears the selection.
    if (!index.isValid()) {
        clearSelection();
        return;
    }
    if (index.column() != FaceLibMemeberModel::ColOperation)
        return;
    switch (HitRow(index.row(), event->pos())) {
    case IconEdit:
        emit signalEdit(index.row());
        break;
    case IconDelete:
        emit signalDel(index.row());
        break;
    default:
        break;
    }
}
