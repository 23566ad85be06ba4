/*
 * Builds the cell widgets of a table only for rows inside its viewport, through a callback its
 * owner gives, and keeps one flag per row saying whether that row has been built. A viewport
 * resize or show, a vertical scroll, or a call to Reset, Append or Refresh all lead to DressShown,
 * which builds every unbuilt row in view. The helper is a named child of the table, so Of finds
 * the existing one instead of making a second. Check marks are read and written through the row's
 * check box once built, else through a check-state item that TakePendingCheck hands over.
 */
#include "lazy_row_widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

// The name Of looks for among the table's direct children; the constructor gives it to each
// helper.
const char kObjectName[] = "LazyRowWidgets";

// The cell widget itself when it is a check box, else a check box directly inside it; null when
// the cell has no widget or holds none.
QCheckBox* CellCheckBox(const QTableWidget* pTable, int nRow, int nCol)
{
    QWidget* pCell = pTable->cellWidget(nRow, nCol);
    if (pCell == nullptr)
        return nullptr;
    if (auto* pBox = qobject_cast<QCheckBox*>(pCell))
        return pBox;
    return pCell->findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
}

// An item counts only when it carries a check state, so items holding plain text are never read or
// taken as marks.
QTableWidgetItem* PendingItem(const QTableWidget* pTable, int nRow, int nCol)
{
    QTableWidgetItem* pItem = pTable->item(nRow, nCol);
    return pItem != nullptr && pItem->data(Qt::CheckStateRole).isValid() ? pItem : nullptr;
}

} // namespace

LazyRowWidgets::LazyRowWidgets(QTableWidget* pTable) : QObject(pTable), m_pTable(pTable)
{
    setObjectName(QLatin1String(kObjectName));
    pTable->viewport()->installEventFilter(this);
    connect(pTable->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { DressShown(false); });
}

LazyRowWidgets* LazyRowWidgets::Of(QTableWidget* pTable)
{
    // The cast keeps another child that happens to carry the same name from being taken for the
    // helper; with no match a new helper is made.
    auto* pHelper = dynamic_cast<LazyRowWidgets*>(
        pTable->findChild<QObject*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly));
    return pHelper != nullptr ? pHelper : new LazyRowWidgets(pTable);
}

void LazyRowWidgets::Reset(int nRows, const std::function<void(int)>& fnDress)
{
    m_fnDress = fnDress;
    // A negative count gives no rows; every row, built before or not, is marked unbuilt.
    m_vecDressed.assign(static_cast<size_t>(std::max(0, nRows)), false);
    DressShown(true);
}

void LazyRowWidgets::Append()
{
    m_vecDressed.push_back(false);
    DressShown(false);
}

void LazyRowWidgets::Refresh(int nRow)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_vecDressed.size()))
        return;
    m_vecDressed[nRow] = false;
    DressShown(false);
}

bool LazyRowWidgets::IsDressed(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_vecDressed.size()) && m_vecDressed[nRow];
}

void LazyRowWidgets::DressShown(bool bQuiet)
{
    // Only rows known both to the flags and to the table are looked at.
    const int nRows = std::min(static_cast<int>(m_vecDressed.size()), m_pTable->rowCount());
    if (nRows == 0 || !m_pTable->isVisible() || !m_fnDress)
        return;
    // rowAt gives -1 where no row lies; a bottom pixel below the last row therefore takes every
    // row up to the end.
    const int nFirst = std::max(0, m_pTable->rowAt(0));
    const int nBottom = m_pTable->rowAt(m_pTable->viewport()->height() - 1);
    const int nLast = nBottom >= 0 ? std::min(nBottom, nRows - 1) : nRows - 1;
    std::vector<int> vecTodo;
    for (int row = nFirst; row <= nLast; ++row) {
        if (!m_vecDressed[row])
            vecTodo.push_back(row);
    }
    // Nothing to build: the viewport is not hidden for nothing.
    if (vecTodo.empty())
        return;
    // A cell widget shown on a visible viewport makes it look at every other cell widget.
    if (bQuiet) {
        m_pTable->setUpdatesEnabled(false);
        m_pTable->viewport()->hide();
    }
    for (int row : vecTodo)
        Dress(row);
    if (bQuiet) {
        m_pTable->viewport()->show();
        m_pTable->setUpdatesEnabled(true);
    }
}

void LazyRowWidgets::Dress(int nRow)
{
    // Marked before the callback runs, so a DressShown reached again from within fnDress does not
    // build the same row twice.
    m_vecDressed[nRow] = true;
    m_fnDress(nRow);
}

bool LazyRowWidgets::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pTable->viewport() && (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Show))
        DressShown(false);
    // The viewport still gets every event.
    return false;
}

bool LazyRowWidgets::IsChecked(const QTableWidget* pTable, int nRow, int nCol)
{
    // A built row's check box wins over any item left in the cell.
    if (const QCheckBox* pBox = CellCheckBox(pTable, nRow, nCol))
        return pBox->isChecked();
    const QTableWidgetItem* pItem = PendingItem(pTable, nRow, nCol);
    return pItem != nullptr && pItem->checkState() == Qt::Checked;
}

void LazyRowWidgets::SetChecked(QTableWidget* pTable, int nRow, int nCol, bool bChecked)
{
    if (QCheckBox* pBox = CellCheckBox(pTable, nRow, nCol)) {
        pBox->setChecked(bChecked);
        return;
    }
    QTableWidgetItem* pItem = PendingItem(pTable, nRow, nCol);
    if (pItem == nullptr) {
        pItem = new QTableWidgetItem;
        // never painted: the row gets its check box before it is seen
        pItem->setFlags(Qt::ItemIsEnabled);
        pTable->setItem(nRow, nCol, pItem);
    }
    pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
}

bool LazyRowWidgets::TakePendingCheck(QTableWidget* pTable, int nRow, int nCol)
{
    const QTableWidgetItem* pItem = PendingItem(pTable, nRow, nCol);
    const bool bChecked = pItem != nullptr && pItem->checkState() == Qt::Checked;
    // takeItem hands the item back to the caller, which frees it; the row then reads unchecked
    // until its check box exists.
    if (pItem != nullptr)
        delete pTable->takeItem(nRow, nCol);
    return bChecked;
}
