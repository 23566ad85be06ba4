#pragma once
// The geometry of every split layout of a video grid: which pane goes to which cell of a
// QGridLayout with which span, how many panes show, and how rows and columns stretch. Also
// maximises one pane over the whole grid and back, swaps two panes' cells and picks the
// smallest layout for a number of windows. GUI thread only.

#include "SvcTypes.h"

#include <QList>
#include <QVector>

class QGridLayout;
class QWidget;

class LayoutManager
{
public:
    // One pane's place in a layout: cell and span.
    struct Cell
    {
        int nRow;
        int nCol;
        int nRowSpan;
        int nColSpan;
    };
    // A layout's geometry: the stretching rows and columns and the cells of panes 0, 1, ...
    struct Geometry
    {
        int nGrid;
        QVector<Cell> vecCells;
    };

    explicit LayoutManager(QGridLayout* pContainer);

    // Replaces the panes, in window order; the grid calls it whenever it has created windows.
    void SetPaneList(const QList<QWidget*>& lstPanes);
    // Places the panes for a layout; the current layout is placed again only when forced.
    void SetLayout(VIDEO_LAYOUT_E enLayout, bool bForce);
    // Places the current layout afresh, which also leaves the maximised state.
    void RestoreLayout();
    // Shows one pane alone over the whole grid; the current layout stays recorded.
    void MaximizePane(int nPane);
    // Exchanges the cells (and list places) of two panes.
    void SwapPane(QWidget* pSrc, QWidget* pDes);

    // The smallest layout that holds nNum windows.
    static VIDEO_LAYOUT_E GetLayoutByNum(int nNum);
    // The geometry of a layout id; ids without one of their own take the 2 x 2 geometry.
    static Geometry GetGeometry(int nLayout);

    // The current layout id (27 none), read by the grid.
    int m_enCurLayout;
    // The panes in window order.
    QList<QWidget*> m_lstPanes;
    // The grid layout that is filled; not owned.
    QGridLayout* m_pContainer;
    // How many panes, from the start of the list, the current placement shows.
    int m_nShowCount;

private:
    // Takes every listed pane out of the container and hides it, but the first nKeep, which
    // are about to be placed again.
    void RemoveAll(int nKeep = 0);
    void SetStretch(int nGrid);
};
