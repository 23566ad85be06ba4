#pragma once
// The playback page's smart-search grid over one playback window: 22 x 18 cells over the
// window's video area that the operator marks with the mouse to name the area the library
// searches for motion. While it draws, the window hands it its presses, moves and releases;
// every change goes to the library at once, so that the video shows the area as it stands.

#include "SvcTypes.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class VideoPlayStatusBean;

class CSmartSearch : public QObject
{
    Q_OBJECT

public:
    static const int kColumns = 22;
    static const int kRows = 18;
    static const int kCells = kColumns * kRows;

    explicit CSmartSearch(QObject* parent = nullptr);

    // Attaches the grid to a window (its state bean and video handle).
    void SetPlayWnd(VideoPlayStatusBean* pPlayStatus, N_HWND hWnd);
    void SetDrawing(bool bOn);
    // The window's video area, origin (0, 0), that the cells divide.
    void SetRect(const QPoint& ptTopLeft, const QPoint& ptBottomRight);
    void ShowArea(bool bShow);
    // Every cell in (1, the whole picture) or out (0, no area).
    void SetAllCells(bool bOn);
    // The grid as the library reads it: row-major, 1 = inside the area. A search carries this
    // address, so the grid must stay unchanged until the search has read it.
    N_BOOL* GetArea() { return &m_nArea[0][0]; }

    // Mouse of the window while drawing: a press flips the cell under it, a release paints the
    // block from the pressed cell to the released one with the value the press gave.
    void OnMousePress(const QPoint& pt);
    void OnMouseMove(const QPoint& pt);
    void OnMouseRelease(const QPoint& pt);

    N_HWND GetPlayWnd() const { return m_hWnd; }
    QRect GetRect() const { return m_rcArea; }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }

    // the grid takes the window's mouse
    bool m_bDrawing;

signals:
    void smartarea_draw(bool bOn);
    void smartarea_changed();

private:
    // The grid cell of a point, clamped to the last column and row.
    void CellOf(const QPoint& pt, int& nRow, int& nColumn) const;
    // Cells are only known once the window has given a real video area.
    bool HasArea() const { return m_rcArea.isValid(); }
    void SendGrid();

    QRect m_rcArea;
    int m_nCellWidth;
    int m_nCellHeight;
    QPoint m_ptPress;
    QPoint m_ptMove;
    N_BOOL m_nArea[kRows][kColumns];
    // the attached window; not owned
    VideoPlayStatusBean* m_pPlayStatus;
    N_HWND m_hWnd;
};
