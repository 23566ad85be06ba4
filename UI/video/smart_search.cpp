/*
 * Keeps a grid of on/off cells over one window's video area and sends it to the service for that
 * window's handle. SetPlayWnd and SetRect come first, since SetRect fixes the cell size that the
 * press and release handlers divide by. A press toggles the cell under it, and a release paints
 * the rectangle from the press cell to the release cell with the press cell's new value. SendGrid
 * pushes the grid after each change.
 */
#include "smart_search.h"

#include "ServiceManager.h"
#include "video_play_status_bean.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

// Pixels per cell, rounded half up; a video area narrower than the grid still gets 1-px cells,
// so no later press divides by zero.
int CellSize(int nPixels, int nCells)
{
    // Example: 100 pixels over 3 cells give floor(33.83) = 33; 10 pixels over 22 cells give
    // floor(0.95) = 0, which is raised to 1.
    const int n = static_cast<int>(std::floor(static_cast<double>(nPixels) / nCells + 0.5));
    return std::max(1, n);
}

} // namespace

CSmartSearch::CSmartSearch(QObject* parent)
    : QObject(parent), m_bDrawing(false), m_nCellWidth(1), m_nCellHeight(1), m_pPlayStatus(nullptr), m_hWnd(0)
{
    // Every cell starts on, so the whole area is selected until cells are cleared.
    std::fill(&m_nArea[0][0], &m_nArea[0][0] + kCells, 1);
}

void CSmartSearch::SetPlayWnd(VideoPlayStatusBean* pPlayStatus, N_HWND hWnd)
{
    m_pPlayStatus = pPlayStatus;
    m_hWnd = hWnd;
}

void CSmartSearch::SetRect(const QPoint& ptTopLeft, const QPoint& ptBottomRight)
{
    m_rcArea = QRect(ptTopLeft, ptBottomRight);
    // QRect's right and bottom are inclusive, so the width is right - left + 1.
    m_nCellWidth = CellSize(m_rcArea.right() - m_rcArea.left() + 1, kColumns);
    m_nCellHeight = CellSize(m_rcArea.bottom() - m_rcArea.top() + 1, kRows);
    CServiceManager::GetInstance()->AvCirSmartPaneCoord(m_hWnd, m_rcArea);
}

void CSmartSearch::CellOf(const QPoint& pt, int& nRow, int& nColumn) const
{
    // Unsigned division as the library counts cells: a point left of or above the area lands
    // beyond the grid and is clamped to its last cell.
    nColumn = static_cast<int>(std::min<unsigned int>(
        static_cast<unsigned int>(pt.x()) / static_cast<unsigned int>(m_nCellWidth), kColumns - 1));
    nRow = static_cast<int>(std::min<unsigned int>(
        static_cast<unsigned int>(pt.y()) / static_cast<unsigned int>(m_nCellHeight), kRows - 1));
}

void CSmartSearch::OnMousePress(const QPoint& pt)
{
    if (!HasArea())
        return;
    // The press point is stored before the play-status check, so a later release starts its
    // rectangle here even when this press toggled nothing.
    m_ptPress = pt;
    const unsigned int nRow = static_cast<unsigned int>(pt.y()) / static_cast<unsigned int>(m_nCellHeight);
    const unsigned int nColumn = static_cast<unsigned int>(pt.x()) / static_cast<unsigned int>(m_nCellWidth);
    if (!m_pPlayStatus || m_pPlayStatus->m_status.lChnId == -1 || m_pPlayStatus->m_status.bPlaying == 0)
        return;
    CServiceManager::GetInstance()->AvMouseLBtnDown(m_hWnd, QPointF(pt));
    // Unsigned division turns a point left of or above the area into a huge index, so only presses
    // inside the grid toggle a cell.
    if (nRow < kRows && nColumn < kColumns)
        m_nArea[nRow][nColumn] = m_nArea[nRow][nColumn] ? 0 : 1;
}

void CSmartSearch::OnMouseMove(const QPoint& pt)
{
    if (!HasArea())
        return;
    m_ptMove = pt;
    const bool bZoomed = m_pPlayStatus && m_pPlayStatus->m_status.bDigitalZoom == 1;
    // Moves reach the service only while drawing is on and the window is not digitally zoomed.
    if (m_bDrawing && !bZoomed)
        CServiceManager::GetInstance()->AvMouseMove(m_hWnd, QPointF(pt));
}

void CSmartSearch::OnMouseRelease(const QPoint& pt)
{
    if (!HasArea())
        return;
    CServiceManager::GetInstance()->AvMouseLBtnUp(m_hWnd, QPointF(pt));
    int nPressRow = 0;
    int nPressColumn = 0;
    CellOf(m_ptPress, nPressRow, nPressColumn);
    // v is the press cell's value after the press toggled it; example: pressing cell (1, 2) while
    // it is on turns it off, and releasing over cell (3, 4) then turns off rows 1-3 across columns
    // 2-4.
    const N_BOOL v = m_nArea[nPressRow][nPressColumn];
    // The release point is clamped to the area's right and bottom, so a drag past the video still
    // ends on the last cell.
    const QPoint ptClamped(std::clamp(pt.x(), 0, m_rcArea.right()), std::clamp(pt.y(), 0, m_rcArea.bottom()));
    int nRow = 0;
    int nColumn = 0;
    CellOf(ptClamped, nRow, nColumn);
    for (int r = std::min(nRow, nPressRow); r <= std::max(nRow, nPressRow); ++r) {
        for (int c = std::min(nColumn, nPressColumn); c <= std::max(nColumn, nPressColumn); ++c)
            m_nArea[r][c] = v;
    }
    SendGrid();
}

void CSmartSearch::SetDrawing(bool bOn)
{
    m_bDrawing = bOn;
    // The current grid is sent along with the new drawing flag.
    CServiceManager::GetInstance()->AvSetSmartArea(m_hWnd, bOn ? 1 : 0, GetArea());
}

void CSmartSearch::ShowArea(bool bShow)
{
    // The grid is pushed before the signal asks for the area to be drawn.
    if (bShow)
        SendGrid();
    emit smartarea_draw(bShow);
}

void CSmartSearch::SetAllCells(bool bOn)
{
    std::fill(&m_nArea[0][0], &m_nArea[0][0] + kCells, bOn ? 1 : 0);
    SendGrid();
}

void CSmartSearch::SendGrid()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->AvSetSmartPaneStatus(m_hWnd, GetArea());
    pSvc->AvSetSmartArea(m_hWnd, m_bDrawing ? 1 : 0, GetArea());
}
