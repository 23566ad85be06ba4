/*
 * Draws a wall as a grid of screen cells and edits it. Operators select cells by click, Ctrl-click
 * or drag; a drag in edit mode swaps two screens instead. Channels are bound to cells, and
 * rectangles of bound cells are spliced into one spanning cell. SetWall must come first, since it
 * rebuilds m_arrPanes and resets the selection. LoadSplicedWindows or SetWindows then splices the
 * wall's large windows. ApplyWindows turns the bound cells into windows, diffs them against the
 * present ones, and deletes and adds through the service; GetResultWindows returns the outcome.
 */
#include "wall_wnd.h"
#include "ui_wall_wnd.h"

#include "wall_cfgpane.h"

#include "ServiceManager.h"
#include "wall_messages.h"

#include <QCoreApplication>
#include <QDrag>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>

#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {

// The side of one screen in window units: screen column c covers units c*kWndUnits to
// (c+1)*kWndUnits-1.
const int kWndUnits = VIDEOWALL_SCREEN_UNITS;
// A window reaching two screens in width or height shows as a spliced area.
const int kLargestSingle = 2 * kWndUnits - 1;
// Marks the drag data so that drops can tell a drag across the grid apart from others.
const int kDragGrid = 1001;

// A screen edge as a multiple of the screen side. Windows are inclusive, so a window ending on
// an edge ends one unit before it; windows written without that convention end on the edge
// itself. Both name the same edge.
int EdgeOf(int nValue)
{
    // With a screen side of U, both 2U-1 and 2U give 2U, while U+5 stays U+5.
    return (nValue + 1) % kWndUnits == 0 ? nValue + 1 : nValue;
}

// Where a window lies and what it shows, to find the wanted window matching a present one.
struct WndKey
{
    int nLeft;
    int nTop;
    int nRight;
    int nBottom;
    long long lSource;
    bool operator==(const WndKey& o) const
    {
        return nLeft == o.nLeft && nTop == o.nTop && nRight == o.nRight && nBottom == o.nBottom && lSource == o.lSource;
    }
};

// Mixes the source with the four edges, so windows equal by operator== hash alike.
struct WndKeyHash
{
    size_t operator()(const WndKey& k) const
    {
        size_t h = std::hash<long long>()(k.lSource);
        for (int n : {k.nLeft, k.nTop, k.nRight, k.nBottom})
            h = h * 1000003u ^ std::hash<int>()(n);
        return h;
    }
};

// Right and bottom are normalised with EdgeOf, so a present window written either way matches the
// wanted one built by ApplyWindows.
WndKey KeyOf(const CVideoWallSceneWndInfo& w)
{
    return WndKey{w.m_nLeft, w.m_nTop, EdgeOf(w.m_nRight), EdgeOf(w.m_nBottom), w.m_lSource};
}

} // namespace

// m_bChannelsStale starts true so the first GetChannelStatus builds the channel set.
WallWnd::WallWnd(QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::WallWnd), m_arrPanes(), m_bChannelsStale(true), m_nPrevRows(1),
      m_nPrevCols(1), m_bDragging(false), m_bEditMode(false), m_nStartRow(-1), m_nStartCol(-1), m_nEndRow(-1),
      m_nEndCol(-1)
{
    ui->setupUi(this);
    // Through the filter, key presses on the grid itself are swallowed.
    installEventFilter(this);
}

WallWnd::~WallWnd()
{
    delete ui;
}

void WallWnd::Log(int nLevel, int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "UI/wall_wnd",
                            nLine, strText);
}

// The wall's counts are clamped to the array's size, so every loop over Rows() and Cols() stays
// inside m_arrPanes.
int WallWnd::Rows() const
{
    return qBound(0, m_oWall.m_nRows, kMaxSide);
}

int WallWnd::Cols() const
{
    return qBound(0, m_oWall.m_nCols, kMaxSide);
}

WallCfgPane* WallWnd::GetPane(int nRow, int nCol) const
{
    if (nRow < 0 || nCol < 0 || nRow >= Rows() || nCol >= Cols())
        return nullptr;
    return m_arrPanes[nRow][nCol];
}

void WallWnd::ClearSelection()
{
    for (WallCfgPane* pPane : qAsConst(m_lstSelected))
        pPane->SetSelected(false);
    m_lstSelected.clear();
}

void WallWnd::SetWall(const CVideoWallInfo& wall)
{
    // The list is cleared without unselecting, because the panes it points to are deleted below.
    m_lstSelected.clear();
    setUpdatesEnabled(false);
    for (auto& row : m_arrPanes) {
        for (WallCfgPane*& pPane : row) {
            if (pPane == nullptr)
                continue;
            ui->gridLayout->removeWidget(pPane);
            delete pPane;
            pPane = nullptr;
        }
    }
    m_oWall = wall;
    CServiceManager::GetInstance()->VideoWallGetCap(m_oWall, m_oCap);
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            auto* pPane = new WallCfgPane(r, c, this);
            connect(pPane, &WallCfgPane::pane_selected, this, &WallWnd::OnCfgPaneSelected);
            connect(pPane, &WallCfgPane::pane_selected, this, &WallWnd::select_changed);
            // stale before anyone told of the change asks again
            connect(pPane, &WallCfgPane::bind_status_changed, this, [this] { m_bChannelsStale = true; });
            connect(pPane, &WallCfgPane::bind_status_changed, this, &WallWnd::bind_status_changed);
            connect(pPane, &WallCfgPane::unsplice_window, this, &WallWnd::RestoreSplicedScreen);
            connect(pPane, &WallCfgPane::sig_startpos, this, &WallWnd::OnStartPos);
            connect(pPane, &WallCfgPane::sig_endpos, this, &WallWnd::OnEndPos);
            ui->gridLayout->addWidget(pPane, r, c);
            m_arrPanes[r][c] = pPane;
            // Screens are numbered row by row from 1: with 4 columns, row 1, column 2 is screen 7.
            pPane->m_nScreenNo = static_cast<long long>(m_oWall.m_nCols) * r + c + 1;
            auto bind = m_oWall.m_mapBind.find(pPane->m_nScreenNo);
            pPane->m_lChannel = bind != m_oWall.m_mapBind.end() ? bind->second.m_lChnId : -1;
            auto fmt = m_oWall.m_mapScreenFmt.find(pPane->m_nScreenNo);
            // Screens missing from the wall's maps get channel -1 or kNoFormat.
            pPane->m_nResolution = fmt != m_oWall.m_mapScreenFmt.end() ? fmt->second : WallCfgPane::kNoFormat;
            pPane->Refresh();
        }
    }
    m_bChannelsStale = true;
    UpdateStretch();
    setUpdatesEnabled(true);
}

void WallWnd::UpdateStretch()
{
    // Stretches set for a larger earlier grid are reset first; otherwise rows beyond the new grid
    // would keep taking space.
    for (int r = 0; r < m_nPrevRows; ++r)
        ui->gridLayout->setRowStretch(r, 0);
    for (int c = 0; c < m_nPrevCols; ++c)
        ui->gridLayout->setColumnStretch(c, 0);
    const int nRows = Rows();
    const int nCols = Cols();
    // LED cabinets have pixel sizes of their own; the cells follow them in proportion
    const bool bLed = m_oWall.m_bLedScreen != 0;
    for (int r = 0; r < nRows; ++r) {
        int nStretch = 1;
        if (bLed)
            nStretch = r < nRows - 1 ? m_oWall.m_nLedHeight : qMax(1, m_oWall.m_nSpecialLedHeight);
        ui->gridLayout->setRowStretch(r, qMax(0, nStretch));
    }
    for (int c = 0; c < nCols; ++c) {
        int nStretch = 1;
        if (bLed)
            nStretch = c < nCols - 1 ? m_oWall.m_nLedWidth : qMax(1, m_oWall.m_nSpecialLedWidth);
        ui->gridLayout->setColumnStretch(c, qMax(0, nStretch));
    }
    m_nPrevRows = nRows;
    m_nPrevCols = nCols;
}

// Only bound panes are listed, keyed by screen number; after a swap, the number follows the
// position.
void WallWnd::GetBindInfo(std::map<long long, CVideoWallBindInfo>& mapBind) const
{
    mapBind.clear();
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            const WallCfgPane* pPane = m_arrPanes[r][c];
            if (pPane && pPane->m_bBound) {
                CVideoWallBindInfo bind;
                bind.m_lChnId = pPane->m_lChannel;
                mapBind[pPane->m_nScreenNo] = bind;
            }
        }
    }
}

void WallWnd::GetResolutions(std::map<long long, int>& mapFmt) const
{
    mapFmt.clear();
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            const WallCfgPane* pPane = m_arrPanes[r][c];
            // A resolution is listed only when it is set and differs from the wall's output
            // format.
            if (pPane && pPane->m_bBound && pPane->m_nResolution != WallCfgPane::kNoFormat &&
                pPane->m_nResolution != m_oWall.m_nOutFmt)
                mapFmt[pPane->m_nScreenNo] = pPane->m_nResolution;
        }
    }
}

// Leaving edit mode hides every close button; entering it changes only the flag, which makes drags
// swap screens.
void WallWnd::SetEditMode(bool bOn)
{
    m_bEditMode = bOn;
    if (bOn)
        return;
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (m_arrPanes[r][c])
                m_arrPanes[r][c]->HideCloseButton();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Selection and drags

void WallWnd::OnCfgPaneSelected(WallCfgPane* pScreen, bool bMultiSel)
{
    // A plain click keeps only pScreen. The clicked pane is not unselected here, and a null pane
    // clears the whole selection.
    if (!bMultiSel) {
        for (WallCfgPane* pPane : qAsConst(m_lstSelected)) {
            if (pPane != pScreen)
                pPane->SetSelected(false);
        }
        m_lstSelected.clear();
        if (pScreen)
            m_lstSelected.append(pScreen);
        return;
    }
    if (pScreen == nullptr)
        return;
    if (m_lstSelected.contains(pScreen)) {
        // a drag only adds; a Ctrl-click on a selected cell takes it out
        if (m_bDragging)
            return;
        m_lstSelected.removeOne(pScreen);
        pScreen->SetSelected(false);
        return;
    }
    if (m_bDragging)
        pScreen->SetSelected(true);
    m_lstSelected.append(pScreen);
}

// Records where a drag may start and clears m_bDragging; the range check is against the array
// size, not the wall's.
void WallWnd::OnStartPos(int nRow, int nCol)
{
    if (nRow < 0 || nRow >= kMaxSide || nCol < 0 || nCol >= kMaxSide) {
        Log(3, __LINE__, QStringLiteral("Invalid param (row: %1, col: %2)").arg(nRow).arg(nCol));
        return;
    }
    m_nStartRow = nRow;
    m_nStartCol = nCol;
    m_bDragging = false;
}

// Only the first move after a press starts a drag. exec blocks until the drop, and OnEndPos clears
// m_bDragging.
void WallWnd::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    if (m_bDragging)
        return;
    m_bDragging = true;
    auto* pDrag = new QDrag(this);
    auto* pData = new QMimeData;
    pData->setProperty("type", kDragGrid);
    pDrag->setMimeData(pData);
    pDrag->exec(Qt::MoveAction);
    delete pDrag;
}

// Ends a drag. It requires a bound end cell, then either swaps the start and end screens in edit
// mode or adds every bound cell of the rectangle to the selection: start (0,0) and end (1,2) cover
// six cells.
void WallWnd::OnEndPos(int nRow, int nCol)
{
    if (!m_bDragging)
        return;
    m_nEndRow = -1;
    m_nEndCol = -1;
    WallCfgPane* pEnd = GetPane(nRow, nCol);
    if (pEnd && pEnd->m_bBound) {
        m_nEndRow = nRow;
        m_nEndCol = nCol;
    }
    if (m_nStartRow == -1 || m_nStartCol == -1 || m_nEndRow == -1 || m_nEndCol == -1) {
        Log(3, __LINE__,
            QStringLiteral("Invalid param (start row: %1, start col: %2, end row: %3, end col: %4)")
                .arg(m_nStartRow)
                .arg(m_nStartCol)
                .arg(m_nEndRow)
                .arg(m_nEndCol));
    } else if (m_bEditMode) {
        if (m_nStartRow != m_nEndRow || m_nStartCol != m_nEndCol)
            SwapScreens(m_nStartRow, m_nStartCol, m_nEndRow, m_nEndCol);
    } else {
        for (int r = qMin(m_nStartRow, m_nEndRow); r <= qMax(m_nStartRow, m_nEndRow); ++r) {
            for (int c = qMin(m_nStartCol, m_nEndCol); c <= qMax(m_nStartCol, m_nEndCol); ++c) {
                WallCfgPane* pPane = GetPane(r, c);
                if (pPane && pPane->m_bBound)
                    OnCfgPaneSelected(pPane, true);
            }
        }
        emit select_changed();
    }
    // The start is cleared whatever happened, so the next drag needs a fresh OnStartPos.
    m_nStartRow = -1;
    m_nStartCol = -1;
    m_bDragging = false;
}

// Exchanges two pane objects both in m_arrPanes and in the layout, then updates their stored
// positions so that later lookups by row and column find them.
void WallWnd::SwapScreens(int nRow1, int nCol1, int nRow2, int nCol2)
{
    if (nRow1 >= kMaxSide || nCol1 >= kMaxSide || nRow2 >= kMaxSide || nCol2 >= kMaxSide || nRow1 < 0 || nCol1 < 0 ||
        nRow2 < 0 || nCol2 < 0) {
        Log(3, __LINE__,
            QStringLiteral("Invalid param (start row: %1, start col: %2, end row: %3, end col: %4)")
                .arg(nRow1)
                .arg(nCol1)
                .arg(nRow2)
                .arg(nCol2));
        return;
    }
    WallCfgPane* pFirst = m_arrPanes[nRow1][nCol1];
    WallCfgPane* pSecond = m_arrPanes[nRow2][nCol2];
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    m_arrPanes[nRow1][nCol1] = pSecond;
    m_arrPanes[nRow2][nCol2] = pFirst;
    ui->gridLayout->removeWidget(pFirst);
    ui->gridLayout->removeWidget(pSecond);
    ui->gridLayout->addWidget(pSecond, nRow1, nCol1);
    ui->gridLayout->addWidget(pFirst, nRow2, nCol2);
    pFirst->Refresh();
    pSecond->Refresh();
    // the screen numbers stay with the positions: the two screens exchange their bindings
    std::swap(pFirst->m_nScreenNo, pSecond->m_nScreenNo);
    pFirst->m_nRow = nRow2;
    pFirst->m_nCol = nCol2;
    pSecond->m_nRow = nRow1;
    pSecond->m_nCol = nCol1;
}

bool WallWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        event->ignore();
        return true;
    }
    return WaitTaskWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Binding

void WallWnd::BindChannel(bool bBind, CHN_ID lChannel)
{
    // Binding needs exactly one selected screen: none returns silently, and more than one is
    // refused with a message. Unbinding passes the channel to every pane.
    if (bBind) {
        if (m_lstSelected.isEmpty())
            return;
        if (m_lstSelected.size() > 1) {
            ShowWallFailure(tr("Please select one screen."));
            return;
        }
        m_lstSelected.first()->SetChannel(true, lChannel);
        return;
    }
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (m_arrPanes[r][c])
                m_arrPanes[r][c]->SetChannel(false, lChannel);
        }
    }
}

void WallWnd::UnbindAll()
{
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            WallCfgPane* pPane = m_arrPanes[r][c];
            if (pPane == nullptr || !pPane->m_bBound)
                continue;
            // A spliced area is undone before unbinding, so its covered screens are shown again.
            if (pPane->IsSpliced())
                RestoreSplicedScreen(pPane);
            pPane->SetChannel(false, pPane->m_lChannel);
        }
    }
}

void WallWnd::BindAll(const std::list<CHN_ID>& lstChannels)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CHN_ID> lstFree;
    for (CHN_ID lChannel : lstChannels) {
        int nStatus = 0;
        // A channel counts as free only when the status call succeeds and reports 0.
        if (pSvc->DevGetChannelStatus(lChannel, m_oWall.m_lWallId, nStatus) == 0 && nStatus == 0)
            lstFree.push_back(lChannel);
    }
    auto next = lstFree.begin();
    // Free channels are dealt out row by row until they run out: 3 channels on a 2x2 wall go to
    // (0,0), (0,1) and (1,0).
    for (int r = 0; r < Rows() && next != lstFree.end(); ++r) {
        for (int c = 0; c < Cols() && next != lstFree.end(); ++c) {
            if (m_arrPanes[r][c])
                m_arrPanes[r][c]->SetChannel(true, *next++);
        }
    }
}

// A channel counts as in use if the service reports status 1 or if any cell holds it. The cell set
// is rebuilt only after a bind change or SetWall marked it stale.
void WallWnd::GetChannelStatus(CHN_ID lChlId, qint32& lChlStatus)
{
    int nStatus = 0;
    CServiceManager::GetInstance()->DevGetChannelStatus(lChlId, m_oWall.m_lWallId, nStatus);
    if (nStatus == 1) {
        lChlStatus = 1;
        return;
    }
    if (m_bChannelsStale) {
        m_setChannels.clear();
        for (int r = 0; r < Rows(); ++r) {
            for (int c = 0; c < Cols(); ++c) {
                if (m_arrPanes[r][c] && m_arrPanes[r][c]->m_lChannel != -1)
                    m_setChannels.insert(m_arrPanes[r][c]->m_lChannel);
            }
        }
        m_bChannelsStale = false;
    }
    lChlStatus = m_setChannels.count(lChlId) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Splicing

void WallWnd::SpliceSelected()
{
    // Accepts only a full rectangle of unspliced, bound cells. For cells (0,0), (0,1), (1,0) and
    // (1,1), every row has columns {0,1} and every column has rows {0,1}, both runs are
    // consecutive, and the call is SpliceScreens(0, 0, 2, 2). An L of three cells fails, because
    // row 1 has only {0}.
    if (m_lstSelected.size() < 2) {
        ShowWallFailure(tr("Please select more than one screen to splice."));
        return;
    }
    std::map<int, std::set<int>> colsOfRow;
    std::map<int, std::set<int>> rowsOfCol;
    for (const WallCfgPane* pPane : qAsConst(m_lstSelected)) {
        if (pPane->IsSpliced()) {
            ShowWallFailure(tr("Please select screen which is not spliced."));
            return;
        }
        if (pPane->m_lChannel == -1) {
            ShowWallFailure(tr("Please select screens bound to channels of same DC."));
            return;
        }
        colsOfRow[pPane->m_nRow].insert(pPane->m_nCol);
        rowsOfCol[pPane->m_nCol].insert(pPane->m_nRow);
    }
    // A set is a run without gaps when its largest minus its smallest plus one equals its size.
    const auto consecutive = [](const std::set<int>& s) { return *s.rbegin() - *s.begin() + 1 == int(s.size()); };
    const std::set<int>& cols = colsOfRow.begin()->second;
    const std::set<int>& rows = rowsOfCol.begin()->second;
    bool bMatrix = consecutive(cols) && consecutive(rows);
    for (const auto& kv : colsOfRow)
        bMatrix = bMatrix && kv.second == cols;
    for (const auto& kv : rowsOfCol)
        bMatrix = bMatrix && kv.second == rows;
    if (!bMatrix) {
        ShowWallFailure(tr("Please select matrix of screen to splice."));
        return;
    }
    SpliceScreens(*rows.begin(), *cols.begin(), int(cols.size()), int(rows.size()));
    ClearSelection();
}

// Makes the anchor cell span the rectangle, and hides and links the cells it covers. The span is
// first clipped to the grid: on 4 columns, a 2-wide splice at column 3 becomes 1 wide. Overlap is
// checked before anything changes.
void WallWnd::SpliceScreens(int nRow, int nCol, int nSpanCols, int nSpanRows)
{
    WallCfgPane* pAnchor = GetPane(nRow, nCol);
    // windows read from a wall are spliced as they lie; parts beyond the grid are cut off
    nSpanCols = qMin(nSpanCols, Cols() - nCol);
    nSpanRows = qMin(nSpanRows, Rows() - nRow);
    if (pAnchor == nullptr || nSpanCols < 1 || nSpanRows < 1)
        return;
    // an area overlapping one spliced already cannot be shown as a second area
    for (int r = nRow; r < nRow + nSpanRows; ++r) {
        for (int c = nCol; c < nCol + nSpanCols; ++c) {
            const WallCfgPane* pPane = m_arrPanes[r][c];
            if (pPane == nullptr || pPane->IsCovered() || pPane->IsSpliced()) {
                Log(3, __LINE__,
                    QStringLiteral("Overlapping splice (row: %1, col: %2, columns: %3, rows: %4)")
                        .arg(nRow)
                        .arg(nCol)
                        .arg(nSpanCols)
                        .arg(nSpanRows));
                return;
            }
        }
    }
    pAnchor->m_nSpanCols = nSpanCols;
    pAnchor->m_nSpanRows = nSpanRows;
    pAnchor->m_lstCovered.clear();
    for (int r = nRow; r < nRow + nSpanRows; ++r) {
        for (int c = nCol; c < nCol + nSpanCols; ++c) {
            WallCfgPane* pPane = m_arrPanes[r][c];
            ui->gridLayout->removeWidget(pPane);
            if (pPane == pAnchor)
                continue;
            pPane->hide();
            pPane->m_pCoveredBy = pAnchor;
            pAnchor->m_lstCovered.append(pPane);
        }
    }
    ui->gridLayout->addWidget(pAnchor, nRow, nCol, nSpanRows, nSpanCols);
    pAnchor->Refresh();
}

// Acts only on a pane standing at its own place in the array. Each cell of its span, the anchor
// included, goes back to its own grid position and is shown.
void WallWnd::RestoreSplicedScreen(WallCfgPane* pScreen)
{
    if (pScreen == nullptr || GetPane(pScreen->m_nRow, pScreen->m_nCol) != pScreen)
        return;
    const int nRow = pScreen->m_nRow;
    const int nCol = pScreen->m_nCol;
    ui->gridLayout->removeWidget(pScreen);
    for (int r = nRow; r < nRow + pScreen->m_nSpanRows; ++r) {
        for (int c = nCol; c < nCol + pScreen->m_nSpanCols; ++c) {
            WallCfgPane* pPane = GetPane(r, c);
            if (pPane == nullptr)
                continue;
            ui->gridLayout->addWidget(pPane, r, c);
            pPane->m_pCoveredBy = nullptr;
            pPane->show();
        }
    }
    pScreen->m_nSpanCols = 1;
    pScreen->m_nSpanRows = 1;
    pScreen->m_lstCovered.clear();
    pScreen->Refresh();
}

void WallWnd::UnspliceSelected()
{
    // Only a single selected cell is unspliced, though the selection is cleared in every case.
    if (m_lstSelected.size() == 1)
        RestoreSplicedScreen(m_lstSelected.first());
    ClearSelection();
}

// When the open mode is not 2, only bSplice is written; bUnsplice and bEnable keep the caller's
// values.
void WallWnd::GetSpliceButtonState(bool& bSplice, bool& bUnsplice, bool& bEnable) const
{
    if (m_oCap.m_nWndOpenMode != 2) {
        bSplice = false;
        return;
    }
    bSplice = true;
    if (m_lstSelected.size() == 1 && m_lstSelected.first()->IsSpliced()) {
        bUnsplice = true;
        bEnable = true;
    } else if (m_lstSelected.size() < 2) {
        bUnsplice = false;
        bEnable = false;
    } else {
        bUnsplice = false;
        bEnable = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Windows

void WallWnd::ReadWindows()
{
    ReadWindows(m_oWall.m_lWallId);
}

// If the read fails, the previous list stays. On walls other than DC, only windows of kind 0 are
// kept.
void WallWnd::ReadWindows(long long lWallId)
{
    std::list<CVideoWallSceneWndBean> lstWnd;
    if (CServiceManager::GetInstance()->VideoWallGetSceneWndList(lWallId, lstWnd) != 0)
        return;
    m_lstCurWnd.clear();
    for (const CVideoWallSceneWndBean& w : lstWnd) {
        if (m_oWall.m_nWallType == VIDEOWALL_TYPE_DC || w.m_nWndKind == 0)
            m_lstCurWnd.push_back(w);
    }
}

// Splices each window spanning two screens or more. With a screen side U, a window from 0 to 2U-1
// is 2U wide and splices 2 columns from column 0. A width of 3U-1 also gives 2, by integer
// division.
void WallWnd::SpliceLargeWindows()
{
    for (const CVideoWallSceneWndBean& w : m_lstCurWnd) {
        const int nWidth = w.m_nRight - w.m_nLeft + 1;
        const int nHeight = w.m_nBottom - w.m_nTop + 1;
        if (nWidth > kLargestSingle || nHeight > kLargestSingle)
            SpliceScreens(w.m_nTop / kWndUnits, w.m_nLeft / kWndUnits, nWidth / kWndUnits, nHeight / kWndUnits);
    }
}

// Walls whose capability reports window management get no splicing from their windows.
void WallWnd::LoadSplicedWindows()
{
    if (m_oCap.m_bWndManage != 0)
        return;
    ReadWindows();
    SpliceLargeWindows();
}

void WallWnd::SetWindows(const std::list<CVideoWallSceneWndBean>& lstWnd)
{
    if (m_oCap.m_bWndManage != 0)
        return;
    m_lstCurWnd = lstWnd;
    SpliceLargeWindows();
}

// Builds one wanted window per shown bound cell, with the decoder as source on DX walls and the
// cell's channel otherwise. Each present window matching a wanted one keeps its id and number;
// every other present window is deleted. Unmatched wanted windows get the lowest numbers from 1 to
// the wanted count that no kept window holds. Example: three wanted, with kept windows numbered 2
// and 5, leaves 1 and 3 free, and the new window gets 1.
void WallWnd::ApplyWindows(long long lWallId, int nMode)
{
    if (m_oCap.m_bWndManage != 0)
        return;
    // one window per shown bound cell; a spliced area is one window over its rectangle
    std::vector<CVideoWallSceneWndBean> vecWanted;
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            const WallCfgPane* pPane = m_arrPanes[r][c];
            if (pPane == nullptr || !pPane->m_bBound || pPane->IsCovered())
                continue;
            CVideoWallSceneWndBean w;
            w.m_nLeft = c * kWndUnits;
            w.m_nTop = r * kWndUnits;
            w.m_nRight = (c + pPane->m_nSpanCols) * kWndUnits - 1;
            w.m_nBottom = (r + pPane->m_nSpanRows) * kWndUnits - 1;
            w.m_lSource = m_oWall.m_nWallType == VIDEOWALL_TYPE_DX ? m_oWall.m_lDecoderId : pPane->m_lChannel;
            vecWanted.push_back(w);
        }
    }
    std::set<int> setFree;
    for (int n = 1; n <= int(vecWanted.size()); ++n)
        setFree.insert(n);
    // wanted windows by place and source; each present window takes the first unmatched one
    std::unordered_map<WndKey, std::vector<size_t>, WndKeyHash> mapWanted;
    for (size_t i = 0; i < vecWanted.size(); ++i)
        mapWanted[KeyOf(vecWanted[i])].push_back(i);
    std::unordered_map<WndKey, size_t, WndKeyHash> mapTaken;
    std::vector<bool> vecMatched(vecWanted.size(), false);

    m_lstResultWnd.clear();
    std::list<CBatchTaskResult> lstDelete;
    for (const CVideoWallSceneWndBean& w : m_lstCurWnd) {
        const WndKey key = KeyOf(w);
        auto it = mapWanted.find(key);
        // mapTaken counts the matches per key, so two identical present windows both match only if
        // two identical windows are wanted.
        size_t& nTaken = mapTaken[key];
        if (it != mapWanted.end() && nTaken < it->second.size()) {
            vecMatched[it->second[nTaken++]] = true;
            setFree.erase(w.m_nWndNo);
            m_lstResultWnd.push_back(w);
        } else {
            lstDelete.emplace_back(w.m_lWndId, 0);
        }
    }
    std::list<CVideoWallSceneWndBean> lstAdd;
    for (size_t i = 0; i < vecWanted.size(); ++i) {
        if (vecMatched[i])
            continue;
        CVideoWallSceneWndBean w = vecWanted[i];
        if (!setFree.empty()) {
            w.m_nWndNo = *setFree.begin();
            setFree.erase(setFree.begin());
        }
        lstAdd.push_back(w);
        m_lstResultWnd.push_back(w);
    }
    // Mode 2 stops here, with the result computed but nothing sent to the service.
    if (nMode == 2)
        return;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (!lstDelete.empty()) {
        // Deletes go first; if they fail, nothing is added.
        if (int rc = pSvc->VideoWallDelSceneWnd(lWallId, lstDelete)) {
            ShowWallFailure(rc);
            return;
        }
    }
    if (!lstAdd.empty()) {
        if (int rc = pSvc->VideoWallAddSceneWnds(lWallId, lstAdd))
            ShowWallFailure(rc);
    }
}

// Before any ApplyWindows, or when it produced no windows, the present windows are returned
// instead.
std::list<CVideoWallSceneWndInfo> WallWnd::GetResultWindows() const
{
    if (!m_lstResultWnd.empty())
        return m_lstResultWnd;
    return std::list<CVideoWallSceneWndInfo>(m_lstCurWnd.begin(), m_lstCurWnd.end());
}
