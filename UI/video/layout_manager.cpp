/*
 * Turns a layout id into a Geometry, which is a list of cells with spans plus the number of
 * stretching rows and columns, and applies it to a QGridLayout. SetLayout places panes 0, 1, ...
 * of m_lstPanes into cells 0, 1, ... in that order, so the list order is the window order.
 * MaximizePane and SwapPane change the placement without touching m_enCurLayout, and RestoreLayout
 * rebuilds the placement from it. m_nShowCount tells how many panes from the start of the list are
 * currently shown.
 */
#include "layout_manager.h"
#include "svc_access.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QThread>
#include <QWidget>

namespace {

// A grid never has more than eight stretching rows or columns.
const int kMaxGrid = 8;

// Panes first..last of an n x n grid filled row by row, from cell (nRow, 0) on.
void AddRows(QVector<LayoutManager::Cell>& vec, int nFromRow, int nGrid, int nCount)
{
    // Example: nFromRow 3, nGrid 4 and nCount 4 append single cells (3,0), (3,1), (3,2) and (3,3),
    // which gives layout 10 its bottom row.
    for (int i = 0; i < nCount; ++i)
        vec.append({nFromRow + i / nGrid, i % nGrid, 1, 1});
}

} // namespace

LayoutManager::LayoutManager(QGridLayout* pContainer)
    : m_enCurLayout(VIDEO_LAYOUT_NONE), m_pContainer(pContainer), m_nShowCount(0)
{
}

LayoutManager::Geometry LayoutManager::GetGeometry(int nLayout)
{
    // Each Cell is row, column, row span and column span, and its place in vecCells is the index
    // of the pane it receives.
    Geometry g;
    QVector<Cell>& v = g.vecCells;
    switch (nLayout) {
    case 0:
        g.nGrid = 1;
        v = {{0, 0, 1, 1}};
        break;
    case 2:
        g.nGrid = 3;
        v = {{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 3, 1}};
        break;
    case 4:
        g.nGrid = 3;
        // Layout 4 on a 3 x 3 grid: pane 0 takes the whole left column, pane 1 a 2 x 2 block
        // beside it, and panes 2 and 3 the last two cells of the bottom row.
        v = {{0, 0, 3, 1}, {0, 1, 2, 2}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        break;
    case 7:
        g.nGrid = 3;
        v = {{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}};
        break;
    case 8:
        g.nGrid = 3;
        v = {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        break;
    case 9:
        g.nGrid = 3;
        v = {{0, 0, 3, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 1, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        break;
    case 10:
        g.nGrid = 4;
        v = {{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}};
        AddRows(v, 3, 4, 4);
        break;
    case 11:
        g.nGrid = 3;
        AddRows(v, 0, 3, 9);
        break;
    case 12:
        g.nGrid = 5;
        v = {{0, 0, 4, 4}, {0, 4, 1, 1}, {1, 4, 1, 1}, {2, 4, 1, 1}, {3, 4, 1, 1}};
        AddRows(v, 4, 5, 5);
        break;
    case 13:
        g.nGrid = 4;
        v = {{0, 0, 2, 2}, {0, 2, 2, 2}};
        AddRows(v, 2, 4, 8);
        break;
    case 14:
        g.nGrid = 4;
        AddRows(v, 0, 4, 4);
        // Layout 14 on 4 x 4: after the four top panes, pane 5 is a 2 x 2 block in the middle with
        // single cells on both sides, then the bottom row follows, 13 panes in all.
        v += {{1, 0, 1, 1}, {1, 1, 2, 2}, {1, 3, 1, 1}, {2, 0, 1, 1}, {2, 3, 1, 1}};
        AddRows(v, 3, 4, 4);
        break;
    case 15:
        g.nGrid = 4;
        AddRows(v, 0, 4, 16);
        break;
    case 16:
        g.nGrid = 5;
        AddRows(v, 0, 5, 5);
        v += {{1, 0, 1, 1}, {1, 1, 3, 3}, {1, 4, 1, 1}, {2, 0, 1, 1}, {2, 4, 1, 1}, {3, 0, 1, 1}, {3, 4, 1, 1}};
        AddRows(v, 4, 5, 5);
        break;
    case 17:
        g.nGrid = 5;
        AddRows(v, 0, 5, 25);
        break;
    case 18:
        g.nGrid = 7;
        // Layout 18 lists 18 cells by hand and then adds two full rows of seven, 32 panes in all,
        // which matches the count GetLayoutByNum gives it.
        v = {{0, 0, 2, 2}, {0, 2, 2, 2}, {0, 4, 1, 1}, {0, 5, 1, 1}, {0, 6, 1, 1}, {1, 4, 1, 1},
             {1, 5, 1, 1}, {1, 6, 1, 1}, {2, 0, 2, 2}, {2, 2, 3, 3}, {2, 5, 1, 1}, {2, 6, 1, 1},
             {3, 5, 1, 1}, {3, 6, 1, 1}, {4, 0, 1, 1}, {4, 1, 1, 1}, {4, 5, 1, 1}, {4, 6, 1, 1}};
        AddRows(v, 5, 7, 14);
        break;
    case 19:
        g.nGrid = 6;
        AddRows(v, 0, 6, 36);
        break;
    case 20:
        g.nGrid = 8;
        AddRows(v, 0, 8, 64);
        break;
    default:
        // 1, 3, 5, 6 and every id from 21 on: the 2 x 2 grid.
        g.nGrid = 2;
        AddRows(v, 0, 2, 4);
        break;
    }
    return g;
}

void LayoutManager::SetPaneList(const QList<QWidget*>& lstPanes)
{
    m_lstPanes = lstPanes;
}

void LayoutManager::RemoveAll(int nKeep)
{
    // The first nKeep panes are placed again right away: hiding them would only unmap and map
    // their windows once more and repaint them.
    for (int i = 0; i < m_lstPanes.size(); ++i) {
        QWidget* pPane = m_lstPanes.at(i);
        // Null entries are skipped, so a pane list with gaps is accepted.
        if (!pPane)
            continue;
        m_pContainer->removeWidget(pPane);
        if (i >= nKeep)
            pPane->hide();
    }
}

void LayoutManager::SetStretch(int nGrid)
{
    // All kMaxGrid rows and columns are written, so those stretched by a larger earlier layout
    // drop to 0 and take no space; example: after layout 20 (8 x 8), layout 11 sets stretch 1 on
    // rows and columns 0-2 and 0 on 3-7.
    for (int i = 0; i < kMaxGrid; ++i) {
        m_pContainer->setRowStretch(i, i < nGrid ? 1 : 0);
        m_pContainer->setColumnStretch(i, i < nGrid ? 1 : 0);
    }
}

void LayoutManager::SetLayout(VIDEO_LAYOUT_E enLayout, bool bForce)
{
    if (!m_pContainer) {
        UI_LOG(4, QStringLiteral("pContainer is null"));
        return;
    }
    // An unforced call with the current layout keeps the present placement, a maximised pane
    // included; RestoreLayout and SwapPane pass bForce to rebuild it.
    if (enLayout == m_enCurLayout && !bForce)
        return;
    const Geometry g = GetGeometry(enLayout);
    // Only panes that exist are placed: a grid with fewer windows than the layout has cells
    // leaves the remaining cells empty.
    int nPlaced = 0;
    // The count stops at the first null pane, so panes after a gap are not placed even when cells
    // remain.
    while (nPlaced < g.vecCells.size() && nPlaced < m_lstPanes.size() && m_lstPanes.at(nPlaced))
        ++nPlaced;
    RemoveAll(nPlaced);
    m_enCurLayout = enLayout;
    for (int i = 0; i < nPlaced; ++i) {
        const Cell& c = g.vecCells.at(i);
        m_pContainer->addWidget(m_lstPanes.at(i), c.nRow, c.nCol, c.nRowSpan, c.nColSpan);
    }
    m_nShowCount = nPlaced;
    SetStretch(g.nGrid);
    // Panes are shown only after all are added and the stretch is set.
    for (int i = 0; i < m_nShowCount; ++i)
        m_lstPanes.at(i)->show();
}

void LayoutManager::RestoreLayout()
{
    SetLayout(static_cast<VIDEO_LAYOUT_E>(m_enCurLayout), true);
}

void LayoutManager::MaximizePane(int nPane)
{
    // Layout 0 already shows one pane over the whole grid, so there is nothing to maximise.
    if (!m_pContainer || m_enCurLayout == 0)
        return;
    if (nPane < 0 || nPane >= m_lstPanes.size() || !m_lstPanes.at(nPane)) {
        UI_LOG(3, QStringLiteral("Invalid pane [%1]").arg(nPane));
        return;
    }
    // With nKeep 0 every pane is taken out and hidden; only the chosen one is shown again, in cell
    // (0, 0) with stretch on a single row and column.
    RemoveAll();
    QWidget* pPane = m_lstPanes.at(nPane);
    m_pContainer->addWidget(pPane, 0, 0, 1, 1);
    m_nShowCount = 1;
    SetStretch(1);
    pPane->show();
}

void LayoutManager::SwapPane(QWidget* pSrc, QWidget* pDes)
{
    if (!m_pContainer)
        return;
    // indexOf gives -1 for a pane that is not in the container, such as one left out of the
    // current placement.
    const int nSrc = pSrc ? m_pContainer->indexOf(pSrc) : -1;
    const int nDes = pDes ? m_pContainer->indexOf(pDes) : -1;
    if (nSrc < 0 || nDes < 0) {
        // On a bad pair the current layout is placed again by force, which also ends a maximised
        // state.
        SetLayout(static_cast<VIDEO_LAYOUT_E>(m_enCurLayout), true);
        UI_LOG(3, QStringLiteral("Invalid param (src: %1, des: %2)").arg(nSrc).arg(nDes));
        return;
    }
    Cell a{0, 0, 1, 1};
    Cell b{0, 0, 1, 1};
    // Both positions are read before either pane is removed, because removing a widget shifts the
    // container's item indexes.
    m_pContainer->getItemPosition(nSrc, &a.nRow, &a.nCol, &a.nRowSpan, &a.nColSpan);
    m_pContainer->getItemPosition(nDes, &b.nRow, &b.nCol, &b.nRowSpan, &b.nColSpan);
    m_pContainer->removeWidget(pSrc);
    m_pContainer->removeWidget(pDes);
    m_pContainer->addWidget(pDes, a.nRow, a.nCol, a.nRowSpan, a.nColSpan);
    m_pContainer->addWidget(pSrc, b.nRow, b.nCol, b.nRowSpan, b.nColSpan);
    const int i = m_lstPanes.indexOf(pSrc);
    const int j = m_lstPanes.indexOf(pDes);
    // Swapping the list entries keeps the exchange across the next SetLayout, which places panes
    // by list order; if a pane is not in the list, only the container is swapped.
    if (i >= 0 && j >= 0)
        m_lstPanes.swapItemsAt(i, j);
}

VIDEO_LAYOUT_E LayoutManager::GetLayoutByNum(int nNum)
{
    int nLayout = VIDEO_LAYOUT_NONE;
    // A count below 1 keeps VIDEO_LAYOUT_NONE. Each other branch picks the first layout whose pane
    // count reaches nNum: 2 to 4 give 3 (the 2 x 2 geometry), 5 to 9 give 11 (3 x 3) and 26 to 32
    // give 18; example: nNum 12 gives 15, with 16 panes.
    if (nNum < 1)
        UI_LOG(3, QStringLiteral("Invalid num [%1]").arg(nNum));
    else if (nNum == 1)
        nLayout = 0;
    else if (nNum <= 4)
        nLayout = 3;
    else if (nNum <= 9)
        nLayout = 11;
    else if (nNum <= 16)
        nLayout = 15;
    else if (nNum <= 25)
        nLayout = 17;
    else if (nNum <= 32)
        nLayout = 18;
    else if (nNum <= 36)
        nLayout = 19;
    else
        nLayout = 20;
    return static_cast<VIDEO_LAYOUT_E>(nLayout);
}
