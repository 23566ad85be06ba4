#include "alarm_record_view_ex.h"

#include "alarm_common.h"
#include "alarm_record_model_ex.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

AlarmRecordViewEx::AlarmRecordViewEx(QWidget* parent)
    : TableViewEx(parent), m_nHoverIconRow(-1), m_bPointerOver(false), m_bPressed(false), m_nKeptScroll(0),
      m_bKeepingPlace(false)
{
    setMouseTracking(true);
    // Rows are kept in place to the pixel.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() {
        // The operator's own scrolling makes the position theirs.
        if (!m_bKeepingPlace)
            m_nKeptScroll = 0;
    });
}

bool AlarmRecordViewEx::InIconArea(int nRow, const QPoint& pt) const
{
    if (nRow < 0 || nRow >= kMaxIconRows || model() == nullptr)
        return false;
    return InCellIcon(visualRect(model()->index(nRow, ALarmRecordModelEx::ColPreview)), pt, kIconLeft, kIconRight);
}

qint64 AlarmRecordViewEx::AlarmIdAt(int nRow) const
{
    const auto* pModel = qobject_cast<const AlarmModelBase*>(model());
    const CAlarmBean* pAlarm = pModel != nullptr ? pModel->RecordAt(nRow) : nullptr;
    return pAlarm != nullptr ? pAlarm->m_lAlarmId : -1;
}

int AlarmRecordViewEx::RowOfAlarm(qint64 lId) const
{
    if (lId < 0 || model() == nullptr)
        return -1;
    for (int row = 0; row < model()->rowCount(); ++row) {
        if (AlarmIdAt(row) == lId)
            return row;
    }
    return -1;
}

bool AlarmRecordViewEx::HoldsRows() const
{
    // Scrolling keeps rows in place only when they fill the view.
    return m_bPressed || (m_bPointerOver && verticalHeader()->length() < viewport()->height());
}

bool AlarmRecordViewEx::IsEngaged() const
{
    return m_bPointerOver || (selectionModel() != nullptr && selectionModel()->hasSelection());
}

void AlarmRecordViewEx::RefreshRows(const std::function<void()>& changeList)
{
    auto* pModel = qobject_cast<AlarmModelBase*>(model());
    QItemSelectionModel* pSelection = selectionModel();
    if (pModel == nullptr || pSelection == nullptr)
        return;
    QList<qint64> lstSelected;
    for (const QModelIndex& index : pSelection->selectedRows())
        lstSelected << AlarmIdAt(index.row());
    const QModelIndex current = currentIndex();
    const qint64 lCurrent = AlarmIdAt(current.row());
    // The rows stay in place while the operator is at them or has scrolled down to older ones;
    // otherwise the newest alarms show on top. The row they are kept by is the one under the
    // pointer, else the current one when it is on screen, else the top one.
    QScrollBar* pBar = verticalScrollBar();
    const bool bKeep = IsEngaged() || pBar->value() - m_nKeptScroll > 0;
    int nAnchorRow = m_bPointerOver ? rowAt(m_ptPointer.y()) : -1;
    if (nAnchorRow < 0 && current.isValid() && viewport()->rect().intersects(visualRect(current)))
        nAnchorRow = current.row();
    if (nAnchorRow < 0)
        nAnchorRow = rowAt(0);
    const qint64 lAnchor = AlarmIdAt(nAnchorRow);
    const int nAnchorY = nAnchorRow >= 0 ? rowViewportPosition(nAnchorRow) : 0;

    m_bKeepingPlace = true;
    if (changeList)
        changeList();
    pModel->Refresh();
    QItemSelection selection;
    for (qint64 lId : lstSelected) {
        const int row = RowOfAlarm(lId);
        if (row >= 0)
            selection.select(pModel->index(row, 0), pModel->index(row, pModel->columnCount() - 1));
    }
    if (!selection.isEmpty())
        pSelection->select(selection, QItemSelectionModel::ClearAndSelect);
    const int nCurrentRow = RowOfAlarm(lCurrent);
    if (nCurrentRow >= 0)
        pSelection->setCurrentIndex(pModel->index(nCurrentRow, current.column()), QItemSelectionModel::NoUpdate);
    updateGeometries();
    const int nAnchorNow = RowOfAlarm(lAnchor);
    if (bKeep && nAnchorNow >= 0 && !isRowHidden(nAnchorNow)) {
        const int nBefore = pBar->value();
        pBar->setValue(verticalHeader()->sectionPosition(nAnchorNow) - nAnchorY);
        m_nKeptScroll += pBar->value() - nBefore;
    } else if (!bKeep) {
        pBar->setValue(0);
        m_nKeptScroll = 0;
    }
    m_bKeepingPlace = false;

    // The hover follows the alarm under the pointer, not the row number it had.
    if (m_bPointerOver) {
        const int row = rowAt(m_ptPointer.y());
        pModel->SetHoverRow(row);
        const bool bOnIcon =
            columnAt(m_ptPointer.x()) == ALarmRecordModelEx::ColPreview && InIconArea(row, m_ptPointer);
        m_nHoverIconRow = bOnIcon ? row : -1;
    }
}

void AlarmRecordViewEx::ReleasePlace()
{
    if (m_nKeptScroll == 0 || IsEngaged())
        return;
    m_bKeepingPlace = true;
    QScrollBar* pBar = verticalScrollBar();
    pBar->setValue(pBar->value() - m_nKeptScroll);
    m_nKeptScroll = 0;
    m_bKeepingPlace = false;
}

void AlarmRecordViewEx::mouseMoveEvent(QMouseEvent* event)
{
    // The hover of the icon is this view's own; the base view still tracks the entered cell.
    QTableView::mouseMoveEvent(event);
    if (m_bPressed && event->buttons() == Qt::NoButton) {
        // The release went elsewhere (a window took the mouse): the press is over all the same.
        m_bPressed = false;
        emit rowsReleased();
    }
    m_bPointerOver = true;
    m_ptPointer = event->pos();
    m_nHoverIconRow = -1;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // No row keeps the hover colour once the cursor is beside the rows.
        emit mouse_over_reset();
        return;
    }
    const bool bPreview = index.column() == ALarmRecordModelEx::ColPreview;
    const bool bOnIcon = bPreview && InIconArea(index.row(), event->pos());
    if (bOnIcon)
        m_nHoverIconRow = index.row();
    setCursor(bOnIcon ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (bPreview)
        dataChanged(index, index);
}

void AlarmRecordViewEx::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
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

void AlarmRecordViewEx::mouseReleaseEvent(QMouseEvent* event)
{
    TableViewEx::mouseReleaseEvent(event);
    if (event->buttons() == Qt::NoButton && m_bPressed) {
        m_bPressed = false;
        emit rowsReleased();
    }
}

bool AlarmRecordViewEx::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave && m_bPointerOver) {
        m_bPointerOver = false;
        ReleasePlace();
        if (!m_bPressed)
            emit rowsReleased();
    }
    return TableViewEx::viewportEvent(event);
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
    // A hidden list holds nothing back.
    if (m_bPressed || m_bPointerOver) {
        m_bPressed = false;
        m_bPointerOver = false;
        emit rowsReleased();
    }
    emit hideViewSig();
}
