/*
 * Paints a pane frame, either left to the style or with a border and background painted here, and
 * overlays the dotted split lines of a window layout. TableOf maps a layout number to a division
 * count and either an equal-grid flag or a list of segments in grid steps. SplitLines scales those
 * steps into pixel lines over a rectangle, and paintEvent draws them while split lines are
 * enabled. Each setter returns early when nothing changes and otherwise schedules a repaint.
 */
#include "wall_grid.h"

#include <QLine>
#include <QPainter>
#include <QVector>

namespace {

// One line between two points of a layout's grid, in grid steps.
struct GridLine
{
    // Coordinates run in grid steps from 0 to the table's nDivision, which stands for the far
    // edge.
    int x1, y1, x2, y2;
};

struct SplitTable
{
    // Grid steps per side; 0 marks a layout that draws no lines.
    int nDivision;
    // an equal grid draws its lines itself
    bool bEqual;
    QVector<GridLine> lines;
};

// The split lines of the window layouts that divide a pane's area, by layout; layouts that are
// not listed (one pane, 5, 18 and the custom grids) draw none.
const SplitTable* TableOf(int nLayout)
{
    // Indexed by layout number, so the order of the entries must match the layout values.
    static const QVector<SplitTable> s_tables = {
        /* 0 */ {0, false, {}},
        /* 1 */ {2, false, {{1, 0, 1, 2}}},
        /* 2 */ {3, false, {{1, 0, 1, 3}, {2, 0, 2, 3}}},
        /* 3 */ {2, false, {{1, 0, 1, 2}, {0, 1, 2, 1}}},
        /* 4 */ {3, false, {{1, 0, 1, 3}, {1, 2, 3, 2}, {2, 2, 2, 3}}},
        /* 5 */ {0, false, {}},
        /* 6 */ {3, false, {{1, 0, 1, 3}, {2, 0, 2, 3}, {1, 1, 2, 1}, {1, 2, 2, 2}}},
        /* 7 */ {3, false, {{1, 0, 1, 3}, {2, 0, 2, 3}, {2, 1, 3, 1}, {2, 2, 3, 2}}},
        /* 8 */ {3, false, {{2, 0, 2, 3}, {2, 1, 3, 1}, {0, 2, 3, 2}, {1, 2, 1, 3}}},
        /* 9 */ {3, false, {{1, 0, 1, 3}, {2, 0, 2, 3}, {1, 1, 3, 1}, {1, 2, 3, 2}}},
        /* 10 */
        {4, false, {{3, 0, 3, 4}, {0, 3, 4, 3}, {3, 1, 4, 1}, {3, 2, 4, 2}, {1, 3, 1, 4}, {2, 3, 2, 4}}},
        /* 11 */ {3, true, {}},
        /* 12 */
        {5,
         false,
         {{4, 0, 4, 5},
          {0, 4, 5, 4},
          {4, 1, 5, 1},
          {4, 2, 5, 2},
          {4, 3, 5, 3},
          {1, 4, 1, 5},
          {2, 4, 2, 5},
          {3, 4, 3, 5}}},
        /* 13 */ {4, false, {{2, 0, 2, 4}, {0, 2, 4, 2}, {0, 3, 4, 3}, {1, 2, 1, 4}, {3, 2, 3, 4}}},
        /* 14 */
        {4,
         false,
         {{0, 1, 4, 1},
          {0, 2, 1, 2},
          {3, 2, 4, 2},
          {0, 3, 4, 3},
          {1, 0, 1, 4},
          {2, 0, 2, 1},
          {2, 3, 2, 4},
          {3, 0, 3, 4}}},
        /* 15 */ {4, true, {}},
        /* 16 */
        {5,
         false,
         {{0, 1, 5, 1},
          {0, 2, 1, 2},
          {4, 2, 5, 2},
          {0, 3, 1, 3},
          {4, 3, 5, 3},
          {0, 4, 5, 4},
          {1, 0, 1, 5},
          {2, 0, 2, 1},
          {2, 4, 2, 5},
          {3, 0, 3, 1},
          {3, 4, 3, 5},
          {4, 0, 4, 5}}},
        /* 17 */ {5, true, {}},
        /* 18 */ {0, false, {}},
        /* 19 */ {6, true, {}},
        /* 20 */ {8, true, {}},
    };
    // Layouts out of range and entries with no division give null.
    if (nLayout < 0 || nLayout >= s_tables.size() || s_tables[nLayout].nDivision == 0)
        return nullptr;
    return &s_tables[nLayout];
}

} // namespace

WallGrid::WallGrid(QWidget* parent) : QFrame(parent), m_nLayout(0), m_bSplitLines(false) {}

void WallGrid::SetLook(const QColor& crBorder, int nBorder, const QColor& crBack)
{
    if (crBorder == m_crBorder && nBorder == m_nBorder && crBack == m_crBack)
        return;
    // The style's frame shape is dropped while the old back colour is still invalid, i.e. when a
    // look is set for the first time; paintEvent then draws the border.
    if (!m_crBack.isValid())
        setFrameShape(QFrame::NoFrame);
    m_crBorder = crBorder;
    m_nBorder = nBorder;
    m_crBack = crBack;
    // Margins equal to the border keep child contents inside the painted border.
    setContentsMargins(nBorder, nBorder, nBorder, nBorder);
    update();
}

void WallGrid::SetShowSplitLines(bool bShow)
{
    if (bShow == m_bSplitLines)
        return;
    m_bSplitLines = bShow;
    update();
}

void WallGrid::SetLayoutType(int nLayout)
{
    if (nLayout == m_nLayout)
        return;
    m_nLayout = nLayout;
    update();
}

QVector<QLine> WallGrid::SplitLines(int nLayout, const QRect& rc)
{
    QVector<QLine> lines;
    const SplitTable* pTable = TableOf(nLayout);
    if (!pTable)
        return lines;
    const int n = pTable->nDivision;
    // Integer step sizes: 100 pixels with n 3 give a 33, so three steps reach 99.
    const int a = rc.width() / n;
    const int b = rc.height() / n;
    if (pTable->bEqual) {
        // Equal grids draw only their n-1 inner lines in each direction.
        for (int i = 1; i < n; ++i)
            lines << QLine(i * a, rc.top(), i * a, rc.bottom());
        for (int j = 1; j < n; ++j)
            lines << QLine(rc.left(), j * b, rc.right(), j * b);
        return lines;
    }
    // A segment that reaches the far side ends on the pane's last pixel, as the equal grids do:
    // n steps may fall short of it by the remainder or lie one pixel past it.
    auto x = [&](int i) { return i == n ? rc.right() : i * a; };
    auto y = [&](int j) { return j == n ? rc.bottom() : j * b; };
    for (const GridLine& line : pTable->lines)
        lines << QLine(x(line.x1), y(line.y1), x(line.x2), y(line.y2));
    return lines;
}

void WallGrid::paintEvent(QPaintEvent* event)
{
    // Without a back colour the style draws the frame; with one, the body and border are painted
    // below instead.
    if (!m_crBack.isValid())
        QFrame::paintEvent(event);
    QPainter painter(this);
    if (m_crBack.isValid()) {
        const QRect rc = rect();
        painter.fillRect(rc, m_crBack);
        const int n = m_nBorder;
        if (n > 0) {
            // Four strips n pixels thick along the top, bottom, left and right; rc.bottom()+1-n
            // starts the bottom strip n pixels before the widget's end.
            painter.fillRect(QRect(rc.left(), rc.top(), rc.width(), n), m_crBorder);
            painter.fillRect(QRect(rc.left(), rc.bottom() + 1 - n, rc.width(), n), m_crBorder);
            painter.fillRect(QRect(rc.left(), rc.top(), n, rc.height()), m_crBorder);
            painter.fillRect(QRect(rc.right() + 1 - n, rc.top(), n, rc.height()), m_crBorder);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    if (!m_bSplitLines)
        return;
    // geometry() is the frame's rectangle in its parent, which is the form SplitLines takes.
    const QVector<QLine> lines = SplitLines(m_nLayout, geometry());
    if (!lines.isEmpty())
        painter.drawLines(lines);
}
