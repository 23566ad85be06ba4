#pragma once
// The playback page's smart-search grid over one playback window: 22 x 18 cells over the
// window's rectangle that the operator marks with the mouse to name the area the library
// searches for motion. While it draws, the window hands it its presses, moves and releases.

#include "SvcTypes.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <array>

class VideoPlayStatusBean;

class CSmartSearch : public QObject
{
    Q_OBJECT

public:
    static const int kColumns = 22;
    static const int kRows = 18;

    explicit CSmartSearch(QObject* parent = nullptr);

    // Attaches the grid to a window (its state bean and video handle).
    void SetPlayWnd(VideoPlayStatusBean* pStatusBean, N_HWND hWnd);
    void SetDrawing(bool bOn);
    // The window's rectangle, origin (0, 0), that the cells divide.
    void SetRect(const QRect& rc);
    void ShowArea(bool bShow);

    // Mouse of the window while drawing: a press starts a rectangle of cells, a move stretches
    // it, a release marks (or, when it started on a marked cell, clears) the cells it covers.
    void OnMousePress(const QPoint& pt);
    void OnMouseMove(const QPoint& pt);
    void OnMouseRelease(const QPoint& pt);

    bool IsCellMarked(int nColumn, int nRow) const;
    bool IsAreaShown() const { return m_bAreaShown; }
    N_HWND GetPlayWnd() const { return m_hWnd; }
    QRect GetRect() const { return m_rcWnd; }

    // the grid takes the window's mouse
    bool m_bDrawing;

private:
    // the cell under a point of the window, clamped to the grid
    QPoint CellAt(const QPoint& pt) const;

    // the attached window; not owned
    VideoPlayStatusBean* m_pStatusBean;
    N_HWND m_hWnd;
    // the window's rectangle
    QRect m_rcWnd;
    // the rectangle being dragged, in cells; marking or clearing
    QPoint m_ptCellBegin;
    QPoint m_ptCellEnd;
    bool m_bPressed;
    bool m_bClearing;
    // marked cells, row by row
    std::array<bool, kColumns * kRows> m_arrCells;
    bool m_bAreaShown;
};
