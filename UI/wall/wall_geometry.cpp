/*
 * Implements WallGeometry's conversions between wall units, canvas pixels and the wall's output
 * pixels, plus placement helpers. DrawSize fixes the drawing area into which every canvas
 * conversion scales. With bCustom set and a last column or row of different size, the canvas axis
 * turns piecewise: the regular screens share one slope and the last screen has its own.
 * Output-pixel conversions of custom walls change slope at the start edge of the last screen. Div
 * stands in wherever a divisor may still be 0.
 */
#include "wall_geometry.h"

#include "VideoWallBeans.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Held as long long so products with it are formed in 64 bits.
const long long kUnits = VIDEOWALL_SCREEN_UNITS;

// A quotient that answers 0 instead of dividing by 0.
long long Div(long long a, long long b)
{
    return b == 0 ? 0 : a / b;
}

} // namespace

QSize WallGeometry::DrawSize(int w, int h) const
{
    // Any size not yet set gives an empty area, which makes the canvas conversions answer 0.
    if (nPixelWidth <= 0 || nPixelHeight <= 0 || nCols <= 0 || nRows <= 0 || w <= 0 || h <= 0)
        return QSize(0, 0);
    const long long pw = nPixelWidth;
    const long long ph = nPixelHeight;
    // Compares aspect ratios by cross-multiplying: a wall wider than the canvas fills the width,
    // else the height, after cutting that side down to a multiple of the screen count. Example:
    // pixels 3840x1080 on a 1000x600 canvas with 3 columns: 3840*600 > 1080*1000, so width 1000,
    // height 999*1080/3840 = 280.
    if (pw * h > ph * w)
        return QSize(w, static_cast<int>((w - w % nCols) * ph / pw));
    return QSize(static_cast<int>((h - h % nRows) * pw / ph), h);
}

bool WallGeometry::PiecewiseX() const
{
    // A single column has no regular screens to split from, so it stays linear.
    return bCustom && nScreenWidth != nLastWidth && nCols != 1;
}

bool WallGeometry::PiecewiseY() const
{
    return bCustom && nScreenHeight != nLastHeight && nRows != 1;
}

long long WallGeometry::Split(long long nScreen, long long nCount, long long nLast, long long nExtent)
{
    // Split point a is the share of the drawing extent taken by the nCount-1 regular screens, by
    // their pixels against the whole. Example: 3 columns of 1920 with a last of 960 over 1000
    // canvas pixels give 1920*2*1000/(3840+960) = 800.
    return Div(nScreen * (nCount - 1) * nExtent, nScreen * (nCount - 1) + nLast);
}

int WallGeometry::Pos2Screen(int v, int nMax, int nCount, bool bPiecewise, int nScreen, int nLast, int nExtent)
{
    if (nMax == 0)
        return 0;
    if (bPiecewise) {
        const long long a = Split(nScreen, nCount, nLast, nExtent);
        const long long nEdge = (nCount - 1) * kUnits;
        // Units past the last screen's start edge map onto its share nExtent-a; in the example,
        // 2.5 screens give 800 + 0.5*200 = 900.
        if (v > nEdge)
            return static_cast<int>(a + (v - nEdge) * (nExtent - a) / kUnits);
        // Before that edge the regular screens spread evenly over a: one screen gives 800/2 = 400.
        return static_cast<int>(Div(v * a, nCount - 1) / kUnits);
    }
    // Non-piecewise axes scale linearly, v*nExtent/nMax.
    return static_cast<int>(static_cast<long long>(nExtent) * v / nMax);
}

int WallGeometry::Screen2Pos(int p, int nMax, int nCount, bool bPiecewise, int nScreen, int nLast, int nExtent)
{
    if (nExtent == 0)
        return 0;
    if (bPiecewise) {
        const long long a = Split(nScreen, nCount, nLast, nExtent);
        // Inverse of Pos2Screen: 400 maps back to one screen's worth of units. When a is 0, every
        // pixel goes through the last-screen rule.
        if (a > 0 && p <= a)
            return static_cast<int>(static_cast<long long>(p) * (nCount - 1) * kUnits / a);
        // Past a, the remainder scales over the last screen's share; Div answers 0 when that share
        // is empty.
        return static_cast<int>(Div((p - a) * kUnits, nExtent - a) + (nCount - 1) * kUnits);
    }
    return static_cast<int>(static_cast<long long>(nMax) * p / nExtent);
}

int WallGeometry::Pos2ScreenX(int x, int w, int h) const
{
    return Pos2Screen(x, nMaxX, nCols, PiecewiseX(), nScreenWidth, nLastWidth, DrawSize(w, h).width());
}

int WallGeometry::Pos2ScreenY(int y, int w, int h) const
{
    return Pos2Screen(y, nMaxY, nRows, PiecewiseY(), nScreenHeight, nLastHeight, DrawSize(w, h).height());
}

int WallGeometry::Screen2PosX(int px, int w, int h) const
{
    return Screen2Pos(px, nMaxX, nCols, PiecewiseX(), nScreenWidth, nLastWidth, DrawSize(w, h).width());
}

int WallGeometry::Screen2PosY(int py, int w, int h) const
{
    return Screen2Pos(py, nMaxY, nRows, PiecewiseY(), nScreenHeight, nLastHeight, DrawSize(w, h).height());
}

int WallGeometry::Pos2PixelStart(int v, int nCount, int nScreen, int nLast)
{
    // The slope changes at the last screen's start edge: nScreen pixels per screen before it,
    // nLast after it.
    const long long nEdge = (nCount - 1) * kUnits;
    if (v < nEdge)
        return static_cast<int>(v * static_cast<long long>(nScreen) / kUnits);
    return static_cast<int>((v - nEdge) * nLast / kUnits + static_cast<long long>(nCount - 1) * nScreen);
}

int WallGeometry::Pos2PixelEnd(int v, int nCount, int nScreen, int nLast)
{
    const long long nEdge = (nCount - 1) * kUnits;
    if (v > nEdge)
        return static_cast<int>((v - nEdge) * nLast / kUnits + static_cast<long long>(nCount - 1) * nScreen);
    return static_cast<int>(v * static_cast<long long>(nScreen) / kUnits);
}

int WallGeometry::Pixel2PosStart(int v, int nCount, int nScreen, int nLast)
{
    // Here the edge is in output pixels: the pixel where the last screen begins.
    const long long nEdge = static_cast<long long>(nCount - 1) * nScreen;
    if (v < nEdge)
        return static_cast<int>(Div(v * kUnits, nScreen));
    return static_cast<int>(Div((v - nEdge) * kUnits, nLast) + (nCount - 1) * kUnits);
}

int WallGeometry::Pixel2PosEnd(int v, int nCount, int nScreen, int nLast)
{
    const long long nEdge = static_cast<long long>(nCount - 1) * nScreen;
    if (v > nEdge)
        return static_cast<int>(Div((v - nEdge) * kUnits, nLast) + (nCount - 1) * kUnits);
    return static_cast<int>(Div(v * kUnits, nScreen));
}

QRect WallGeometry::Pos2Pixel(const QRect& pos) const
{
    // Custom walls convert with per-screen pixel sizes; others scale linearly between wall units
    // and the wall's whole pixel size.
    if (bCustom) {
        return QRect(QPoint(Pos2PixelStart(pos.left(), nCols, nScreenWidth, nLastWidth),
                            Pos2PixelStart(pos.top(), nRows, nScreenHeight, nLastHeight)),
                     QPoint(Pos2PixelEnd(pos.right(), nCols, nScreenWidth, nLastWidth),
                            Pos2PixelEnd(pos.bottom(), nRows, nScreenHeight, nLastHeight)));
    }
    auto sx = [this](int v) { return static_cast<int>(Div(static_cast<long long>(v) * nPixelWidth, nMaxX)); };
    auto sy = [this](int v) { return static_cast<int>(Div(static_cast<long long>(v) * nPixelHeight, nMaxY)); };
    return QRect(QPoint(sx(pos.left()), sy(pos.top())), QPoint(sx(pos.right()), sy(pos.bottom())));
}

QRect WallGeometry::Pixel2Pos(const QRect& pixel) const
{
    if (bCustom) {
        return QRect(QPoint(Pixel2PosStart(pixel.left(), nCols, nScreenWidth, nLastWidth),
                            Pixel2PosStart(pixel.top(), nRows, nScreenHeight, nLastHeight)),
                     QPoint(Pixel2PosEnd(pixel.right(), nCols, nScreenWidth, nLastWidth),
                            Pixel2PosEnd(pixel.bottom(), nRows, nScreenHeight, nLastHeight)));
    }
    auto sx = [this](int v) { return static_cast<int>(Div(static_cast<long long>(v) * nMaxX, nPixelWidth)); };
    auto sy = [this](int v) { return static_cast<int>(Div(static_cast<long long>(v) * nMaxY, nPixelHeight)); };
    return QRect(QPoint(sx(pixel.left()), sy(pixel.top())), QPoint(sx(pixel.right()), sy(pixel.bottom())));
}

QRect WallGeometry::HintPlace(const QSize& box, int w, int h, const QList<QRect>& lstTaken) const
{
    const QSize draw = DrawSize(w, h);
    const int bw = box.width();
    const int bh = box.height();
    // x kept on the canvas as far as the box allows
    auto onCanvas = [&](int x, int y) { return QRect(QPoint(qMax(0, qMin(x, w - bw)), qMax(0, y)), box); };
    auto isFree = [&](const QRect& rc) {
        for (const QRect& taken : lstTaken) {
            if (taken.intersects(rc))
                return false;
        }
        return true;
    };
    // nCentre centres the box over the drawing area, not over the whole canvas.
    const int nCentre = (draw.width() - bw) / 2;
    const QRect rcTop = onCanvas(nCentre, 0);
    if (isFree(rcTop))
        return rcTop;
    // A margin right of the drawing area that is wide enough takes the box, centred in that margin
    // at the top.
    if (w - draw.width() >= bw)
        return QRect(QPoint(draw.width() + (w - draw.width() - bw) / 2, 0), box);
    // Then the margin below the drawing area, with x centred as before.
    if (h - draw.height() >= bh)
        return onCanvas(nCentre, draw.height());
    // A free stretch of an edge begins or ends at a canvas edge or at a window's edge.
    QList<int> lstX{nCentre, 0, draw.width() - bw};
    for (const QRect& taken : lstTaken)
        lstX << taken.right() + 1 << taken.left() - bw;
    // Candidates are tried nearest the centre first; each window offers the place just right of it
    // and the place just left of it.
    std::sort(lstX.begin(), lstX.end(),
              [nCentre](int a, int b) { return std::abs(a - nCentre) < std::abs(b - nCentre); });
    // Top edge of the drawing area first, then the bottom edge; qMax puts a box taller than the
    // area at y 0.
    for (int y : {0, draw.height() - bh}) {
        for (int x : lstX) {
            // Candidates that would stick out of the drawing area horizontally are skipped.
            if (x < 0 || x + bw > draw.width())
                continue;
            const QRect rc(QPoint(x, qMax(0, y)), box);
            if (isFree(rc))
                return rc;
        }
    }
    return rcTop;
}

QRect WallGeometry::CellArea(int rows, int columns, int row, int column, int rowSpan, int columnSpan, int w,
                             int h) const
{
    // Cell edges are found in canvas pixels over the drawing area and then converted to wall
    // units, so piecewise walls get matching edges. E.g. 2 columns over a draw width of 1000:
    // column 1 starts at pixel 500.
    if (rows <= 0 || columns <= 0)
        return QRect();
    const QSize draw = DrawSize(w, h);
    const long long W = draw.width();
    const long long H = draw.height();
    return QRect(QPoint(Screen2PosX(static_cast<int>(column * W / columns), w, h),
                        Screen2PosY(static_cast<int>(row * H / rows), w, h)),
                 QPoint(Screen2PosX(static_cast<int>((column + columnSpan) * W / columns), w, h),
                        Screen2PosY(static_cast<int>((row + rowSpan) * H / rows), w, h)));
}

bool WallGeometry::TouchesUnboundScreen(const std::list<ScreenArea>& screens, const QRect& area)
{
    // Only the four corners are tested, not the interior of the area.
    const QPoint corners[4] = {QPoint(area.left(), area.top()), QPoint(area.right(), area.bottom()),
                               QPoint(area.left(), area.bottom()), QPoint(area.right(), area.top())};
    for (const ScreenArea& s : screens) {
        // A positive channel id counts as bound.
        if (s.chnId > 0)
            continue;
        for (const QPoint& pt : corners) {
            if (s.area.contains(pt))
                return true;
        }
    }
    return false;
}

int WallGeometry::ScalePaneLimit(int nMaxPane, int nBindings, int nChannels)
{
    if (nChannels <= 0)
        return 0;
    // Example: 64 panes, 4 bound screens and 16 outputs give 64*4/16 = 16.
    return static_cast<int>(static_cast<long long>(nMaxPane) * nBindings / nChannels);
}
