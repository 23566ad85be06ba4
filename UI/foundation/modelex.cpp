/*
 * Base of the table models: row colours, a check column, stable sorting, a filter that hides rows,
 * and batched check notifications. sort builds a permutation of row numbers from keys read once
 * per row. ApplyOrder turns it into swaps the subclass carries out through changePos, and moves
 * the persistent indexes along so selection stays on its records. Filter works on the view's
 * hidden rows, and Refresh resets the model and re-applies filter and sort. BeginCheckBatch and
 * EndCheckBatch gather the rows NotifyCheckChanged reports and signal them as runs.
 */
#include "modelex.h"

#include "CommonUtil.h"
#include "common_header.h"
#include "pinyin_manager.h"
#include "tableviewex.h"

#include <QTableView>

#include <algorithm>
#include <numeric>
#include <vector>

// -1 for the hover row and sort column means none; Refresh sorts only once a column has been set.
ModelEx::ModelEx(QTableView* view, QObject* parent)
    : QAbstractTableModel(parent), m_pView(view), m_bCheckable(true), m_nHoverRow(-1), m_nSortColumn(-1),
      m_nSortOrder(Qt::AscendingOrder), m_nIpColumn(-1)
{
    // A plain QTableView is kept for colours and filtering but is not made checkable.
    if (TableViewEx* pView = qobject_cast<TableViewEx*>(view)) {
        pView->SetCheckable(true);
        connect(pView, &TableViewEx::mouse_over_reset, this, &ModelEx::OnMouseLeaveView);
    }
}

QVariant ModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::BackgroundRole) {
        if (m_pView != nullptr) {
            const QModelIndex current = m_pView->currentIndex();
            // The current row is coloured only when the view's current index belongs to this
            // model.
            if (current.isValid() && current.model() == this && current.row() == index.row())
                return g_clrRowCurrent;
        }
        return index.row() == m_nHoverRow ? g_clrRowHover : g_clrRowNormal;
    }
    if (role == Qt::ForegroundRole)
        return g_clrText;
    return QVariant();
}

QVariant ModelEx::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // A subclass that gives fewer labels than columns gets empty headers, not a crash.
        if (section >= 0 && section < m_lstHeader.size())
            return m_lstHeader.at(section);
        return QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModelEx::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only column 0 is user-checkable, and only while the model is checkable.
    if (index.column() == 0 && m_bCheckable)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void ModelEx::sort(int column, Qt::SortOrder order)
{
    m_nSortColumn = column;
    m_nSortOrder = order;
    const int nRows = rowCount();
    // Any other order value leaves the rows where they are, but is still stored and the filter
    // still re-applied.
    const bool bKnownOrder = order == Qt::AscendingOrder || order == Qt::DescendingOrder;
    if (nRows > 1 && bKnownOrder && column >= 0 && column < columnCount()) {
        const bool bAscending = order == Qt::AscendingOrder;
        // A stable sort of the row numbers by the cells' keys: the order of neighbour swaps
        // that never swap equal cells, at n log n comparisons.
        QVector<int> vecOrder(nRows);
        std::iota(vecOrder.begin(), vecOrder.end(), 0);
        if (column == m_nIpColumn) {
            std::vector<unsigned long> vecIp(static_cast<size_t>(nRows));
            for (int row = 0; row < nRows; ++row) {
                // Keys are read once per row before sorting, not at each comparison.
                const QString strIp = index(row, column).data(Qt::DisplayRole).toString();
                vecIp[static_cast<size_t>(row)] = CCommonUtil::ToULongIp(strIp.toUtf8().toStdString());
            }
            std::stable_sort(vecOrder.begin(), vecOrder.end(), [&](int a, int b) {
                const unsigned long lA = vecIp[static_cast<size_t>(a)];
                const unsigned long lB = vecIp[static_cast<size_t>(b)];
                // Descending uses > rather than negating <, so equal keys are never "less" either
                // way and keep their order.
                return bAscending ? lA < lB : lA > lB;
            });
        } else {
            std::vector<QString> vecText(static_cast<size_t>(nRows));
            for (int row = 0; row < nRows; ++row)
                vecText[static_cast<size_t>(row)] = index(row, column).data(Qt::DisplayRole).toString();
            const PinyinManager* pPinyin = PinyinManager::GetInstance();
            std::stable_sort(vecOrder.begin(), vecOrder.end(), [&](int a, int b) {
                // Compare gives a three-way result: below, equal to or above 0.
                const int nCmp = pPinyin->Compare(vecText[static_cast<size_t>(a)], vecText[static_cast<size_t>(b)]);
                return bAscending ? nCmp < 0 : nCmp > 0;
            });
        }
        ApplyOrder(vecOrder);
    }
    if (m_pView != nullptr) {
        // Hidden flags belong to view positions, not records, so after a reorder the filter must
        // be applied again.
        Filter(m_strFilter);
        m_pView->viewport()->update();
    }
}

void ModelEx::ApplyOrder(const QVector<int>& vecOrder)
{
    const int nRows = vecOrder.size();
    bool bMoved = false;
    // An unchanged order sends no layout signals.
    for (int i = 0; i < nRows && !bMoved; ++i)
        bMoved = vecOrder.at(i) != i;
    if (!bMoved)
        return;

    // The view's selection and current index stay on their records: both are persistent
    // indexes, moved along with the rows.
    emit layoutAboutToBeChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
    // Taken after layoutAboutToBeChanged, while the indexes still point at the old rows.
    const QModelIndexList lstFrom = persistentIndexList();

    // The subclass reorders its records by at most n - 1 swaps: position i receives its
    // record from wherever it lies now, which is never before i.
    QVector<int> vecAt(nRows);  // the original row now at each position
    QVector<int> vecPos(nRows); // the position of each original row
    std::iota(vecAt.begin(), vecAt.end(), 0);
    std::iota(vecPos.begin(), vecPos.end(), 0);
    // Worked example with vecOrder [2,0,1]: at i=0 row 2 lies at 2, changePos(0,2), vecAt becomes
    // [2,1,0]; at i=1 row 0 now lies at 2, changePos(1,2), vecAt becomes [2,0,1]; at i=2 row 1 is
    // already in place.
    for (int i = 0; i < nRows; ++i) {
        const int nWant = vecOrder.at(i);
        const int nFrom = vecPos.at(nWant);
        if (nFrom == i)
            continue;
        emit changePos(i, nFrom);
        const int nDisplaced = vecAt.at(i);
        vecAt[i] = nWant;
        vecAt[nFrom] = nDisplaced;
        vecPos[nWant] = i;
        vecPos[nDisplaced] = nFrom;
    }

    QModelIndexList lstTo;
    lstTo.reserve(lstFrom.size());
    for (const QModelIndex& from : lstFrom) {
        // Invalid or out-of-range indexes are handed back unchanged.
        if (from.isValid() && from.row() < nRows)
            lstTo.append(index(vecPos.at(from.row()), from.column()));
        else
            lstTo.append(from);
    }
    changePersistentIndexList(lstFrom, lstTo);
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
}

void ModelEx::Filter(const QString& text)
{
    if (m_pView == nullptr)
        return;
    const int nRows = rowCount();
    const int nColumns = columnCount();
    for (int row = 0; row < nRows; ++row) {
        // Empty text matches every row without reading cells; with no columns every row is hidden.
        bool bMatch = text.isEmpty() && nColumns > 0;
        for (int column = 0; column < nColumns && !bMatch; ++column)
            bMatch = index(row, column).data(Qt::DisplayRole).toString().indexOf(text, 0, Qt::CaseInsensitive) >= 0;
        // Only rows whose state changes are touched: hiding a row re-lays out the view.
        if (m_pView->isRowHidden(row) == bMatch)
            m_pView->setRowHidden(row, !bMatch);
    }
    // Kept only when there is a view, for sort and Refresh to apply again.
    m_strFilter = text;
}

void ModelEx::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
    if (TableViewEx* pView = qobject_cast<TableViewEx*>(m_pView.data()))
        pView->SetCheckable(bCheckable);
}

void ModelEx::SetHoverRow(int row)
{
    m_nHoverRow = row;
}

void ModelEx::SetIpColumn(int column)
{
    m_nIpColumn = column;
}

void ModelEx::Refresh()
{
    // A reset drops every persistent index, so selection and current index do not survive a
    // Refresh.
    beginResetModel();
    endResetModel();
    Filter(m_strFilter);
    if (m_nSortColumn >= 0)
        sort(m_nSortColumn, static_cast<Qt::SortOrder>(m_nSortOrder));
}

void ModelEx::OnMouseLeaveView()
{
    m_nHoverRow = -1;
}

void ModelEx::BeginCheckBatch()
{
    ++m_nCheckBatch;
}

void ModelEx::EndCheckBatch()
{
    // An End without a Begin is ignored; only the outermost End sends the signals.
    if (m_nCheckBatch == 0 || --m_nCheckBatch > 0)
        return;
    QVector<int> vecRows;
    vecRows.swap(m_vecBatchRows);
    // Example: rows 5, 2, 3, 3, 9 become 2, 3, 5, 9 and are sent as 2 to 3, 5 and 9.
    std::sort(vecRows.begin(), vecRows.end());
    vecRows.erase(std::unique(vecRows.begin(), vecRows.end()), vecRows.end());
    const int nRows = rowCount();
    int i = 0;
    while (i < vecRows.size()) {
        int j = i;
        while (j + 1 < vecRows.size() && vecRows.at(j + 1) == vecRows.at(j) + 1)
            ++j;
        const int nFirst = vecRows.at(i);
        // Rows past the current count are cut off; a run lying wholly past the end sends nothing.
        const int nLast = qMin(vecRows.at(j), nRows - 1);
        if (nFirst >= 0 && nFirst <= nLast)
            emit dataChanged(index(nFirst, 0), index(nLast, 0));
        i = j + 1;
    }
}

void ModelEx::NotifyCheckChanged(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Inside a batch the row is only noted, and it may be noted more than once.
    if (m_nCheckBatch > 0)
        m_vecBatchRows.append(index.row());
    else
        emit dataChanged(index, index);
}
