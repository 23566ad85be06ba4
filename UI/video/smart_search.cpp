#include "smart_search.h"

#include <algorithm>

CSmartSearch::CSmartSearch(QObject* parent)
    : QObject(parent), m_bDrawing(false), m_pStatusBean(nullptr), m_hWnd(0), m_bPressed(false), m_bClearing(false),
      m_bAreaShown(false)
{
    m_arrCells.fill(false);
}

void CSmartSearch::SetPlayWnd(VideoPlayStatusBean* pStatusBean, N_HWND hWnd)
{
    m_pStatusBean = pStatusBean;
    m_hWnd = hWnd;
}

void CSmartSearch::SetDrawing(bool bOn)
{
    m_bDrawing = bOn;
    if (!bOn)
        m_bPressed = false;
}

void CSmartSearch::SetRect(const QRect& rc)
{
    m_rcWnd = rc;
}

void CSmartSearch::ShowArea(bool bShow)
{
    m_bAreaShown = bShow;
}

QPoint CSmartSearch::CellAt(const QPoint& pt) const
{
    if (m_rcWnd.width() <= 0 || m_rcWnd.height() <= 0)
        return QPoint(0, 0);
    const int nCol = (pt.x() - m_rcWnd.left()) * kColumns / m_rcWnd.width();
    const int nRow = (pt.y() - m_rcWnd.top()) * kRows / m_rcWnd.height();
    return QPoint(std::clamp(nCol, 0, kColumns - 1), std::clamp(nRow, 0, kRows - 1));
}

bool CSmartSearch::IsCellMarked(int nColumn, int nRow) const
{
    if (nColumn < 0 || nColumn >= kColumns || nRow < 0 || nRow >= kRows)
        return false;
    return m_arrCells[static_cast<size_t>(nRow * kColumns + nColumn)];
}

void CSmartSearch::OnMousePress(const QPoint& pt)
{
    if (!m_bDrawing)
        return;
    m_ptCellBegin = CellAt(pt);
    m_ptCellEnd = m_ptCellBegin;
    m_bClearing = IsCellMarked(m_ptCellBegin.x(), m_ptCellBegin.y());
    m_bPressed = true;
}

void CSmartSearch::OnMouseMove(const QPoint& pt)
{
    if (m_bDrawing && m_bPressed)
        m_ptCellEnd = CellAt(pt);
}

void CSmartSearch::OnMouseRelease(const QPoint& pt)
{
    if (!m_bDrawing || !m_bPressed)
        return;
    m_bPressed = false;
    m_ptCellEnd = CellAt(pt);
    const int nLeft = std::min(m_ptCellBegin.x(), m_ptCellEnd.x());
    const int nRight = std::max(m_ptCellBegin.x(), m_ptCellEnd.x());
    const int nTop = std::min(m_ptCellBegin.y(), m_ptCellEnd.y());
    const int nBottom = std::max(m_ptCellBegin.y(), m_ptCellEnd.y());
    for (int r = nTop; r <= nBottom; ++r)
        for (int c = nLeft; c <= nRight; ++c)
            m_arrCells[static_cast<size_t>(r * kColumns + c)] = !m_bClearing;
}
