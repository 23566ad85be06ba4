#pragma once
// The arithmetic of a wall on the canvas, free of widgets: the wall in wall units (10080 per
// screen side), the drawing area in canvas pixels and the wall's real output pixels, and every
// conversion between them. All quotients truncate toward zero; products are formed in 64 bits
// so that a 36 x 36 wall of 3840-pixel screens converts exactly; a size of 0 anywhere makes the
// conversions answer 0 instead of dividing by it.

#include "SvcTypes.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <list>

// One physical screen: its area in wall units (edges inclusive, so neighbours share an edge
// coordinate) and the decoding channel bound to it (0 when none).
struct ScreenArea
{
    CHN_ID chnId = 0;
    QRect area;
};

class WallGeometry
{
public:
    // the wall: screens per row and column, its size in wall units and in real pixels
    int nCols = 0;
    int nRows = 0;
    int nMaxX = 0;
    int nMaxY = 0;
    int nPixelWidth = 0;
    int nPixelHeight = 0;
    // LED cabinets: the last column and row may have their own pixel size
    bool bCustom = false;
    int nScreenWidth = 0;
    int nScreenHeight = 0;
    int nLastWidth = 0;
    int nLastHeight = 0;

    // The drawing area on a canvas of w x h pixels: the wall from the top-left corner, scaled to
    // keep its pixel aspect; 0 x 0 before the wall has a size.
    QSize DrawSize(int w, int h) const;

    // Wall units to canvas pixels and back, on a canvas of w x h pixels.
    int Pos2ScreenX(int x, int w, int h) const;
    int Pos2ScreenY(int y, int w, int h) const;
    int Screen2PosX(int px, int w, int h) const;
    int Screen2PosY(int py, int w, int h) const;

    // Wall units to the wall's real output pixels and back, corner by corner.
    QRect Pos2Pixel(const QRect& pos) const;
    QRect Pixel2Pos(const QRect& pixel) const;

    // The wall-unit area of a cell of an even rows x columns grid over the drawing area; empty
    // for a grid without rows or columns.
    QRect CellArea(int rows, int columns, int row, int column, int rowSpan, int columnSpan, int w, int h) const;

    // Where a box of the given size (the drawing hint) goes on a canvas of w x h pixels, whole on
    // the canvas and clear of the given rectangles (the windows on the canvas): centred on the top
    // edge of the drawing area where that is free; else in the margin beside or below the
    // drawing area where it fits; else the free place nearest the centre along the drawing
    // area's top or bottom edge; centred on the top edge when nothing is free.
    QRect HintPlace(const QSize& box, int w, int h, const QList<QRect>& lstTaken) const;

    // Whether a corner of the area lies on a screen without a bound decoding channel.
    static bool TouchesUnboundScreen(const std::list<ScreenArea>& screens, const QRect& area);
    // The pane limit a DX wall gets of its decoder's: its share by bound screens over the
    // decoder's outputs; 0 when the decoder has no output.
    static int ScalePaneLimit(int nMaxPane, int nBindings, int nChannels);

private:
    // the piecewise rule of the last column (row) applies to the canvas conversions
    bool PiecewiseX() const;
    bool PiecewiseY() const;
    // One axis of the canvas conversions: the piecewise split point of the drawing extent
    static long long Split(long long nScreen, long long nCount, long long nLast, long long nExtent);
    static int Pos2Screen(int v, int nMax, int nCount, bool bPiecewise, int nScreen, int nLast, int nExtent);
    static int Screen2Pos(int p, int nMax, int nCount, bool bPiecewise, int nScreen, int nLast, int nExtent);
    static int Pos2PixelStart(int v, int nCount, int nScreen, int nLast);
    static int Pos2PixelEnd(int v, int nCount, int nScreen, int nLast);
    static int Pixel2PosStart(int v, int nCount, int nScreen, int nLast);
    static int Pixel2PosEnd(int v, int nCount, int nScreen, int nLast);
};
