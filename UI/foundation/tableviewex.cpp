#include "tableviewex.h"

#include "column_fitter.h"
#include "modelex.h"
#include "no_focus_delegate.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <vector>

TableViewEx::TableViewEx(QWidget* parent) : QTableView(parent), m_bCheckable(true)
{
    QHeaderView* pHeader = horizontalHeader();
    pHeader->setDefaultAlignment(Qt::AlignCenter);
    pHeader->setStretchLastSection(true);
    pHeader->setHighlightSections(false);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(30);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new NoFocusDelegate(this));
    setMouseTracking(true);
    connect(pHeader, &QHeaderView::sectionPressed, this, &TableViewEx::onHeaderClicked);
    // Column 0, the check column, never shows the sort arrow.
    ColumnFitter::Attach(this)->SetUnsorted(0, m_bCheckable);
}

void TableViewEx::SetStretchColumn(int nColumn)
{
    ColumnFitter::Attach(this)->SetStretchColumn(nColumn);
}

void TableViewEx::setModel(QAbstractItemModel* pModel)
{
    QTableView::setModel(pModel);
    ColumnFitter::Attach(this)->ModelChanged();
}

void TableViewEx::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
    // Turning sorting on when it is on already would sort the model again by the indicator's
    // section; only the first call may switch it on.
    if (!isSortingEnabled())
        setSortingEnabled(true);
    horizontalHeader()->setSortIndicatorShown(false);
    ColumnFitter::Attach(this)->SetUnsorted(0, bCheckable);
}

void TableViewEx::onHeaderClicked(int section)
{
    const bool bShow = isSortingEnabled() && (section != 0 || !m_bCheckable);
    horizontalHeader()->setSortIndicatorShown(bShow);
}

void TableViewEx::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    ChecksFollowSelection(event);
}

void TableViewEx::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    ChecksFollowSelection(event);
}

void TableViewEx::ChecksFollowSelection(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    QAbstractItemModel* pModel = model();
    QItemSelectionModel* pSelection = selectionModel();
    if (pModel == nullptr || pSelection == nullptr)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // No row shows the current-row colour after a press beside the rows.
        pSelection->clearCurrentIndex();
        return;
    }
    if (index.column() == 0)
        return; // the cell's own check box toggles through the model

    // The rows checked afterwards are exactly the selected rows. Only the rows whose state
    // changes are written, so that a click costs one change notice per changed run of rows
    // (ModelEx gathers them) instead of one per row of the table.
    const int nRows = pModel->rowCount();
    std::vector<char> vecWant(static_cast<size_t>(nRows), 0);
    const QItemSelection selection = pSelection->selection();
    for (const QItemSelectionRange& range : selection) {
        if (range.left() > 0 || range.right() < 0 || range.model() != pModel)
            continue;
        for (int row = qMax(0, range.top()); row <= range.bottom() && row < nRows; ++row) {
            const Qt::ItemFlags flags = pModel->flags(pModel->index(row, 0));
            if ((flags & Qt::ItemIsSelectable) && (flags & Qt::ItemIsEnabled))
                vecWant[static_cast<size_t>(row)] = 1;
        }
    }
    std::vector<int> vecState(static_cast<size_t>(nRows), Qt::Unchecked);
    for (int row = 0; row < nRows; ++row)
        vecState[static_cast<size_t>(row)] = pModel->data(pModel->index(row, 0), Qt::CheckStateRole).toInt();

    ModelEx* pModelEx = qobject_cast<ModelEx*>(pModel);
    if (pModelEx != nullptr)
        pModelEx->BeginCheckBatch();
    // Unchecks first, from row 0 to the last, then checks, as the whole-table pass would.
    for (int row = 0; row < nRows; ++row) {
        const size_t i = static_cast<size_t>(row);
        if (!vecWant[i] && vecState[i] != Qt::Unchecked)
            pModel->setData(pModel->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    }
    for (int row = 0; row < nRows; ++row) {
        const size_t i = static_cast<size_t>(row);
        if (vecWant[i] && vecState[i] != Qt::Checked)
            pModel->setData(pModel->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    if (pModelEx != nullptr)
        pModelEx->EndCheckBatch();
}

void TableViewEx::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    if (!indexAt(event->pos()).isValid())
        emit mouse_over_reset();
}

void TableViewEx::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    emit mouse_over_reset();
    viewport()->update();
}
