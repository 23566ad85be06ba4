#include "wall_grid.h"

#include "layout_manager.h"

#include <QPainter>

WallGrid::WallGrid(QWidget* parent) : QFrame(parent), m_bSplitLines(false), m_nLayout(0) {}

void WallGrid::SetShowSplitLines(bool bShow)
{
    m_bSplitLines = bShow;
    update();
}

void WallGrid::SetLayoutType(int nLayout)
{
    m_nLayout = nLayout;
    update();
}

void WallGrid::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_bSplitLines)
        return;
    // The lines follow the grid of the layout's geometry, between the cells of its panes.
    const LayoutManager::Geometry geometry = LayoutManager::GetGeometry(m_nLayout);
    if (geometry.nGrid < 2)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    const QRect rc = contentsRect();
    for (const LayoutManager::Cell& cell : geometry.vecCells) {
        const int x = rc.left() + rc.width() * cell.nCol / geometry.nGrid;
        const int y = rc.top() + rc.height() * cell.nRow / geometry.nGrid;
        const int w = rc.width() * cell.nColSpan / geometry.nGrid;
        const int h = rc.height() * cell.nRowSpan / geometry.nGrid;
        painter.drawRect(x, y, w, h);
    }
}
