#include "alarm_record_view_ex.h"

#include "alarm_common.h"
#include "alarm_record_model_ex.h"
#include "live_list_hold.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

AlarmRecordViewEx::AlarmRecordViewEx(QWidget* parent)
    : TableViewEx(parent), m_nHoverIconRow(-1), m_bPointerOver(false), m_pHold(nullptr), m_nWaiting(0)
{
    setMouseTracking(true);
    // Rows are kept in place to the pixel.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pHold = new LiveListHold(this);
    connect(m_pHold, &LiveListHold::released, this, &AlarmRecordViewEx::rowsReleased);
    connect(m_pHold, &LiveListHold::markerClicked, this, &AlarmRecordViewEx::ShowUnseen);
    // Scrolling brings new alarms into view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() { ForgetSeen(); });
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
    return m_pHold->IsHeld();
}

void AlarmRecordViewEx::SetWaiting(int nAlarms)
{
    m_nWaiting = qMax(0, nAlarms);
    UpdateMarker();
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
    QSet<qint64> setListed;
    for (int row = 0; row < pModel->rowCount(); ++row)
        setListed.insert(AlarmIdAt(row));
    // At the top the newest alarms show, wherever the pointer rests. An operator who has
    // scrolled down to older alarms keeps the rows on screen in place: by the one under the
    // pointer, else the current one when it is on screen, else the top one.
    QScrollBar* pBar = verticalScrollBar();
    const bool bKeep = pBar->value() > 0;
    int nAnchorRow = -1;
    if (bKeep) {
        nAnchorRow = m_bPointerOver ? rowAt(m_ptPointer.y()) : -1;
        if (nAnchorRow < 0 && current.isValid() && viewport()->rect().intersects(visualRect(current)))
            nAnchorRow = current.row();
        if (nAnchorRow < 0)
            nAnchorRow = rowAt(0);
    }
    const qint64 lAnchor = AlarmIdAt(nAnchorRow);
    const int nAnchorY = nAnchorRow >= 0 ? rowViewportPosition(nAnchorRow) : 0;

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
    if (bKeep && nAnchorNow >= 0 && !isRowHidden(nAnchorNow))
        pBar->setValue(verticalHeader()->sectionPosition(nAnchorNow) - nAnchorY);
    else if (!bKeep)
        pBar->setValue(0);
    ShowTopRowWhole();

    // The new alarms that came above the rows on screen are counted until they come into view.
    for (int row = 0; pBar->value() > 0 && row < pModel->rowCount(); ++row) {
        if (isRowHidden(row))
            continue;
        if (rowViewportPosition(row) + rowHeight(row) / 2 >= 0)
            break;
        const qint64 lId = AlarmIdAt(row);
        if (!setListed.contains(lId))
            m_setUnseen.insert(lId);
    }
    // What the owner kept while the rows were held is listed now.
    m_nWaiting = 0;
    ForgetSeen();

    // The hover follows the alarm under the pointer, not the row number it had.
    if (m_bPointerOver) {
        const int row = rowAt(m_ptPointer.y());
        pModel->SetHoverRow(row);
        const bool bOnIcon =
            columnAt(m_ptPointer.x()) == ALarmRecordModelEx::ColPreview && InIconArea(row, m_ptPointer);
        m_nHoverIconRow = bOnIcon ? row : -1;
    }
}

void AlarmRecordViewEx::ShowTopRowWhole()
{
    QScrollBar* pBar = verticalScrollBar();
    const int nTop = rowAt(0);
    if (pBar->value() <= 0 || nTop < 0)
        return;
    const int nCut = -rowViewportPosition(nTop);
    if (nCut <= 0)
        return;
    // To the nearer edge of the cut row; the next one when the end of the list allows it.
    const int nDown = rowHeight(nTop) - nCut;
    if (nCut * 2 > rowHeight(nTop) && pBar->value() + nDown <= pBar->maximum())
        pBar->setValue(pBar->value() + nDown);
    else
        pBar->setValue(pBar->value() - nCut);
}

void AlarmRecordViewEx::ForgetSeen()
{
    if (!m_setUnseen.isEmpty()) {
        QSet<qint64> setStill;
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (isRowHidden(row) || rowViewportPosition(row) + rowHeight(row) / 2 >= 0)
                continue;
            const qint64 lId = AlarmIdAt(row);
            if (m_setUnseen.contains(lId))
                setStill.insert(lId);
        }
        m_setUnseen = setStill;
    }
    UpdateMarker();
}

void AlarmRecordViewEx::UpdateMarker()
{
    const int nNew = m_nWaiting + m_setUnseen.size();
    m_pHold->SetMarkerText(nNew > 0 ? tr("New alarms: %1").arg(nNew) : QString());
}

void AlarmRecordViewEx::ShowUnseen()
{
    int nTopmost = -1;
    for (int row = 0; row < model()->rowCount() && nTopmost < 0; ++row) {
        if (m_setUnseen.contains(AlarmIdAt(row)))
            nTopmost = row;
    }
    verticalScrollBar()->setValue(nTopmost >= 0 ? verticalHeader()->sectionPosition(nTopmost) : 0);
    ShowTopRowWhole();
}

void AlarmRecordViewEx::mouseMoveEvent(QMouseEvent* event)
{
    // The hover of the icon is this view's own; the base view still tracks the entered cell.
    QTableView::mouseMoveEvent(event);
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

bool AlarmRecordViewEx::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        m_bPointerOver = false;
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
    m_bPointerOver = false;
    emit hideViewSig();
}
