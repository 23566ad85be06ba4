/*
 * Draws one decoder window on the wall canvas as a frame whose grid holds one pane per sub-window,
 * and keeps the window record m_oWnd in step with the video-wall service. Most changes to the
 * window (layout, lock, sequence, maximise) first go to the service and then re-read the record,
 * and UpdateLayout turns the record's layout code into a grid through LayoutGrid and hands each
 * pane its sub-window record. Panes report selection, play and menu requests upward, and the
 * window re-emits them with itself attached. The alarm role is stored in the shared alarm ini
 * instance: the window saves its content there before an alarm takes it over and restores that
 * content later. Service events arrive on a library thread and reach the GUI thread through a
 * queued signal.
 */
#include "wall_screen.h"
#include "svc_access.h"
#include "ui_wall_screen.h"

#include "alarm_dxwall_ini.h"
#include "wall_pane.h"
#include "wall_screen_status.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "ViewBeans.h"
#include "wall_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSize>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Moves under this many wall units on every edge are the hand's tremble, not a move.
const int kMoveThreshold = 100;

// The event group this window attaches to when it is built and detaches from when it is destroyed.
const int kEventGroupWall = 7;
// The only event type Update passes on; OnReportEvent checks the type again before it restores the
// window.
const int kEventRestoreAlarmWnd = 50;

// The play kind of a pane that an alarm linkage took over.
const int kPlayKindAlarm = 10;

// The uneven split layouts drawn as pictures, one letter a pane: a pane covers the cells of its
// letter and panes count in the letters' order. Even N x N (and 1 x N) splits are built instead.
struct LayoutPicture
{
    // The layout code that the picture stands for, as LayoutGrid looks it up.
    int nLayout;
    // Up to seven rows, each a string of equal length; unused entries are left null, which ends
    // the row loop in LayoutGrid.
    const char* rows[7];
};

// Layout 4 traces as follows: A covers column 0 in rows 0-2, giving QRect(0,0,1,3); B gives
// (1,0,2,2); C gives (1,2,1,1); D gives (2,2,1,1), which makes four panes. A letter's cells are
// merged into their bounding rectangle, so each letter must fill a rectangle or its pane would
// overlap the others.
const LayoutPicture kPictures[] = {
    {4, {"ABB", "ABB", "ACD"}},
    {6, {"ABC", "ADC", "AEC"}},
    {7, {"ABC", "ABD", "ABE"}},
    {8, {"AAB", "AAC", "DEF"}},
    {9, {"ABC", "ADE", "AFG"}},
    {10, {"AAAB", "AAAC", "AAAD", "EFGH"}},
    {12, {"AAAAB", "AAAAC", "AAAAD", "AAAAE", "FGHIJ"}},
    {13, {"AABB", "AABB", "CDEF", "GHIJ"}},
    {14, {"ABCD", "EFFG", "HFFI", "JKLM"}},
    {16, {"ABCDE", "FGGGH", "IGGGJ", "KGGGL", "MNOPQ"}},
    {18, {"AABBCDE", "AABBFGH", "IIJJJKL", "IIJJJMN", "OPJJJQR", "STUVWXY", "Zabcdef"}},
};

// Rows x columns of the even splits.
const std::pair<int, QSize> kEven[] = {{0, {1, 1}},  {1, {2, 1}},  {2, {3, 1}},  {3, {2, 2}}, {11, {3, 3}},
                                       {15, {4, 4}}, {17, {5, 5}}, {19, {6, 6}}, {20, {8, 8}}};

} // namespace

// Even splits are searched first, then pictures. An unknown code still yields a usable 1 x 1 grid,
// so callers can place a pane whatever the result.
bool WallScreen::LayoutGrid(int nLayout, int& nRows, int& nCols, Cells& cells)
{
    cells.clear();
    // Here width() is the column count and height() is the row count, so layout 1 gives two
    // columns in one row.
    for (const auto& even : kEven) {
        if (even.first != nLayout)
            continue;
        nCols = even.second.width();
        nRows = even.second.height();
        // The cells are made row by row, so pane i of layout 11 (3 x 3) lands at row i / 3 and
        // column i % 3; pane 4, for example, lands in the middle cell.
        for (int r = 0; r < nRows; ++r)
            for (int c = 0; c < nCols; ++c)
                cells.append(QRect(c, r, 1, 1));
        return true;
    }
    for (const LayoutPicture& pic : kPictures) {
        if (pic.nLayout != nLayout)
            continue;
        QMap<QChar, QRect> panes;
        nRows = 0;
        nCols = 0;
        // The column count ends as the length of the last row read, which equals the other rows'
        // lengths in every picture.
        for (; nRows < 7 && pic.rows[nRows]; ++nRows) {
            const QString strRow = QString::fromLatin1(pic.rows[nRows]);
            nCols = strRow.size();
            for (int c = 0; c < nCols; ++c)
                panes[strRow.at(c)] |= QRect(c, nRows, 1, 1);
        }
        // upper case letters come before lower case ones, as the panes count
        for (auto it = panes.cbegin(); it != panes.cend(); ++it)
            cells.append(it.value());
        return true;
    }
    // Fallback for a code found in neither table: one full cell, reported as false so that
    // ArrangePanes logs it.
    nRows = nCols = 1;
    cells.append(QRect(0, 0, 1, 1));
    return false;
}

WallScreen::WallScreen(const int* wallWidth, const int* wallHeight, qint64 wallId, CVideoWallSceneWndBean& wnd,
                       CADUCapability* cap, int wallType, int mode, QWidget* canvas)
    : WallPaneBase(wallWidth, wallHeight, canvas), ui(new Ui::WallScreen), m_pSelPane(nullptr), m_nMode(mode),
      m_lWallId(wallId), m_oWnd(wnd), m_pCap(cap), m_nWallType(wallType), m_bPassThrough(false), m_pWndNo(nullptr),
      m_bShowCoord(false), m_pBottomAction(nullptr), m_pLockAction(nullptr), m_pFullAction(nullptr),
      m_bAlarmLive(false), m_bAlarmWnd(false), m_pAlarmBtn(nullptr), m_nEventGroup(kEventGroupWall)
{
    // The form must exist before UpdateStatus runs and before anything else uses ui.
    ui->setupUi(this);
    setObjectName(QStringLiteral("WallScreen"));
    UpdateStatus();
    // The queued connection below carries a CEventBean* across threads, and Qt needs the type
    // registered to queue it.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    // Queued, so that OnReportEvent runs on this object's thread and never on the thread that
    // called Update.
    connect(this, &WallScreen::report_event, this, &WallScreen::OnReportEvent, Qt::QueuedConnection);
    ui->frame->setObjectName(QStringLiteral("WallScreenFrame"));

    // Only walls other than DC windows get the number label and alarm button; on DC walls both
    // stay null, and every user checks for that.
    if (m_nWallType != VIDEOWALL_TYPE_DC) {
        m_pWndNo = new QLabel(this);
        m_pWndNo->setObjectName(QStringLiteral("labelWndNo"));
        m_pWndNo->setAttribute(Qt::WA_TransparentForMouseEvents);
        UpdateWndNo();
        m_pAlarmBtn = new QPushButton(this);
        m_pAlarmBtn->setObjectName(QStringLiteral("AlarmChannel"));
        m_pAlarmBtn->setFixedSize(16, 16);
        m_pAlarmBtn->hide();
    }

    // Runs before UpdateLayout, so that the alarm play kind it writes into sub-window 0 reaches
    // pane 0. It also needs the number label to exist, because the alarm icon is placed to the
    // label's right.
    LoadAlarmState();
    UpdateLayout(m_oWnd.m_nLayout);

    setMouseTracking(true);
    ui->frame->setMouseTracking(true);

    m_pBottomAction = new QAction(tr("Bottom"), this);
    m_pLockAction = new QAction(tr("Lock"), this);
    m_pLockAction->setCheckable(true);
    m_pFullAction = new QAction(tr("Full"), this);
    m_pFullAction->setCheckable(true);
    connect(m_pBottomAction, &QAction::triggered, this, &WallScreen::OnSetBottom);
    connect(m_pLockAction, &QAction::triggered, this, &WallScreen::OnSetLock);
    connect(m_pFullAction, &QAction::triggered, this, &WallScreen::MaxScreen);
    connect(this, &WallPaneBase::pane_moved, this, &WallScreen::OnScreenMoved);

    // Attached only once the panes and actions exist.
    Svc()->AttachServiceEvent(this, m_nEventGroup);
}

WallScreen::~WallScreen()
{
    // no event may reach a window that is going
    Svc()->DetachServiceEvent(this, m_nEventGroup);
    // Cleared before the panes are deleted, so that nothing left in this object still points at a
    // deleted pane.
    m_pSelPane = nullptr;
    qDeleteAll(m_listPane);
    m_listPane.clear();
    delete ui;
}

void WallScreen::Log(int nLevel, int nLine, const QString& strText) const
{
    // Each entry carries the process id, the calling thread, a level (3 for the invalid layout and
    // sub-window cases here), the module tag and the caller's line.
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "UI/wall_screen",
                            nLine, strText);
}

QWidget* WallScreen::GetStatusBar()
{
    return TitleBar();
}

WallScreenStatus* WallScreen::TitleBar()
{
    // The bar is made once, on first need, and reused from then on.
    if (m_pTitle)
        return m_pTitle;
    m_pTitle = new WallScreenStatus(this);
    m_pTitle->setObjectName(QStringLiteral("oTitle"));
    // hidden before it joins the layout, which would otherwise show it in a shown window
    m_pTitle->hide();
    // Index 0 puts the bar above the frame in the vertical layout.
    ui->verticalLayout->insertWidget(0, m_pTitle);
    // beneath the window number, as if it had been there from the start
    m_pTitle->stackUnder(ui->frame);
    connect(m_pTitle->CloseButton(), &QPushButton::clicked, this, &WallScreen::OnClose);
    connect(m_pTitle->EditButton(), &QPushButton::clicked, this, &WallScreen::OnEdit);
    // A newly made bar starts with the lock and edit buttons as the current record has them; the
    // area label appears only in coordinate mode.
    ShowTitleButtons(LockRule());
    m_pTitle->AreaLabel()->hide();
    return m_pTitle;
}

void WallScreen::ShowTitleButtons(bool bLock)
{
    // The lock button doubles as a locked indicator: it is shown exactly when the lock rule holds.
    m_pTitle->LockButton()->setVisible(bLock);
    m_pTitle->EditButton()->setVisible(!m_oWnd.m_bMaximized);
}

QWidget* WallScreen::GetPaneHost() const
{
    return ui->gridLayout->parentWidget();
}

QRect WallScreen::GetWndArea() const
{
    // The corners are taken as inclusive points, matching SetArea, which stores right() and
    // bottom(); a window stored with left 0 and right 10079 comes back 10080 units wide.
    return QRect(QPoint(m_oWnd.m_nLeft, m_oWnd.m_nTop), QPoint(m_oWnd.m_nRight, m_oWnd.m_nBottom));
}

bool WallScreen::LockRule() const
{
    // A missing capability record does not lock the window; only an explicit zero for window
    // management does.
    return m_oWnd.m_bMaximized || m_oWnd.m_bLocked || (m_pCap && m_pCap->m_bWndManage == 0);
}

void WallScreen::UpdateWndNo()
{
    if (!m_pWndNo)
        return;
    // The label is resized to fit the number and raised above the panes drawn after it.
    m_pWndNo->setText(QString::number(m_oWnd.m_nWndNo));
    m_pWndNo->adjustSize();
    m_pWndNo->raise();
}

void WallScreen::ArrangePanes(int nLayout, int n)
{
    QGridLayout* pGrid = ui->gridLayout;
    // Every layout item is removed and its pane hidden, so that panes not placed again do not stay
    // visible. Only the layout items are deleted, never the panes.
    while (QLayoutItem* pItem = pGrid->takeAt(0)) {
        if (pItem->widget())
            pItem->widget()->hide();
        delete pItem;
    }

    // New panes forward their signals through this window and take on the current pass-through
    // state.
    while (m_listPane.size() < n) {
        auto* pPane = new WallPane(m_lWallId, m_oWnd.m_lWndId, m_nMode, this);
        connect(pPane, &WallPane::pane_selected, this, &WallScreen::onPaneSelected);
        connect(pPane, &WallPane::show_ptz, this, &WallScreen::OnShowPtz);
        connect(pPane, &WallPane::sel_chn, this, &WallScreen::sel_chn);
        connect(pPane, &WallPane::start_preview, this, &WallScreen::start_preview);
        connect(pPane, &WallPane::finish_playback, this, &WallScreen::finish_playback);
        connect(pPane, &WallPane::refresh_play_time, this, &WallScreen::refresh_play_time);
        connect(pPane, &WallPane::pane_double_click, this, &WallScreen::OnPaneDoubleClicked);
        connect(pPane, &WallPane::batch_play, this, &WallScreen::OnBatchPlay);
        connect(pPane, &WallPane::recover_play, this, &WallScreen::OnRecoverPlay);
        connect(pPane, &WallPane::screen_contextmenuevent, this, &WallScreen::OnContextMenu);
        pPane->SetPassThrough(m_bPassThrough);
        m_listPane.append(pPane);
    }
    // Surplus panes are removed from the end. If the selected pane is among them, the selection is
    // cleared and listeners are told, so that nothing keeps a deleted pane.
    while (m_listPane.size() > n) {
        WallPane* pPane = m_listPane.takeLast();
        if (pPane == m_pSelPane) {
            m_pSelPane = nullptr;
            emit ScreenSelected(this, false);
        }
        delete pPane;
    }

    int nRows = 1;
    int nCols = 1;
    m_pGridSingle = nullptr;
    // This condition, and the value -1 set for it, must match what UpdateLayout computes;
    // otherwise UpdateLayout would keep a stale grid or rebuild it on every report.
    if (m_oWnd.m_nLayout != 0 && m_oWnd.m_bMaximized && m_pSelPane) {
        // a maximised split window shows the pane the decoder shows over the window
        pGrid->addWidget(m_pSelPane, 0, 0);
        m_nGridArranged = -1;
        m_pGridSingle = m_pSelPane;
    } else {
        // While a sequence runs, the window is arranged as layout 0, a single cell, whatever the
        // split is; panes past the first stay hidden.
        const int G = m_oWnd.m_lSeqId > 0 ? 0 : nLayout;
        m_nGridArranged = G;
        Cells cells;
        if (!LayoutGrid(G, nRows, nCols, cells))
            Log(3, __LINE__, QStringLiteral("Invalid layout [%1]").arg(G));
        // Only as many panes as there are both cells and panes are placed; any pane beyond the
        // cell count stays hidden.
        for (int i = 0; i < cells.size() && i < m_listPane.size(); ++i) {
            const QRect& c = cells[i];
            pGrid->addWidget(m_listPane[i], c.y(), c.x(), c.height(), c.width());
        }
    }
    // Stretch is reset over eight rows and columns, the largest grid (8 x 8). Otherwise a line
    // left over from a larger earlier layout would keep taking space.
    for (int i = 0; i < 8; ++i) {
        pGrid->setColumnStretch(i, i < nCols ? 1 : 0);
        pGrid->setRowStretch(i, i < nRows ? 1 : 0);
    }
}

void WallScreen::UpdateLayout(int nLayout)
{
    QGridLayout* pGrid = ui->gridLayout;
    // The pane count comes from the layout code, separately from the grid cells LayoutGrid yields.
    const int n = CCommonUtil::GetWndCountByViewLayout(nLayout);
    // A report that changes what the panes show but not how they are arranged leaves the grid
    // as it is: taking every pane out and putting it back lays out and paints the whole window
    // again, at every pane a batch starts.
    const bool bSingleNow = m_oWnd.m_nLayout != 0 && m_oWnd.m_bMaximized && m_pSelPane;
    const int nArrangeNow = bSingleNow ? -1 : (m_oWnd.m_lSeqId > 0 ? 0 : nLayout);
    // The grid is kept only when the pane count, the arranged layout and the single maximised pane
    // all still match. m_nGridArranged starts at -2, so the first call always arranges.
    const bool bKeepGrid = m_listPane.size() == n && pGrid->count() > 0 && nArrangeNow == m_nGridArranged &&
                           (bSingleNow ? m_pSelPane : nullptr) == m_pGridSingle;
    if (!bKeepGrid)
        ArrangePanes(nLayout, n);

    // Each pane gets its record from the window's map by index. A pane with no entry gets a blank
    // record that carries only its index as the sub-window id.
    for (int i = 0; i < m_listPane.size(); ++i) {
        auto it = m_oWnd.m_mapSubWnd.find(i);
        if (it != m_oWnd.m_mapSubWnd.end()) {
            m_listPane[i]->SetSubWndInfo(it->second);
        } else {
            CVideoWallSceneSubWndInfo info;
            info.m_nSubWndId = i;
            m_listPane[i]->SetSubWndInfo(info);
        }
    }
    // ArrangePanes hides what it takes out, so the panes now in the grid are shown again.
    for (int i = 0; i < pGrid->count(); ++i) {
        if (QWidget* pWidget = pGrid->itemAt(i)->widget())
            pWidget->show();
    }
    // Raised again because the panes were shown after them and would otherwise cover them.
    if (m_pWndNo)
        m_pWndNo->raise();
    if (m_pAlarmBtn)
        m_pAlarmBtn->raise();
}

void WallScreen::SetWndInfo(const CVideoWallSceneWndBean& wnd)
{
    // An identical record changes nothing and sends no signal.
    if (wnd == m_oWnd)
        return;
    // The lock and maximise flags are kept from the local record rather than taken from the
    // incoming one, so a service report does not undo them.
    const int bLocked = m_oWnd.m_bLocked ? 1 : 0;
    const int bMax = m_oWnd.m_bMaximized ? 1 : 0;
    m_oWnd = wnd;
    m_oWnd.m_bLocked = bLocked;
    m_oWnd.m_bMaximized = bMax;
    UpdateWndNo();
    UpdateLayout(m_oWnd.m_nLayout);
    // Tells listeners the window changed, so they can refresh what they show for it.
    emit ScreenSelected(this, false);
}

const CVideoWallSceneWndBean& WallScreen::CollectPanes()
{
    // The map is rebuilt from the panes' own sub-window ids. emplace keeps the first pane when two
    // share an id.
    m_oWnd.m_mapSubWnd.clear();
    for (WallPane* pPane : m_listPane)
        m_oWnd.m_mapSubWnd.emplace(pPane->GetSubWndInfo().m_nSubWndId, pPane->GetSubWndInfo());
    return m_oWnd;
}

void WallScreen::RebuildPanes()
{
    UpdateLayout(m_oWnd.m_nLayout);
}

void WallScreen::SetArea(const QRect& area, bool bStore)
{
    // With bStore false only the frame moves, and the record keeps the decoder's area.
    if (bStore) {
        m_oWnd.m_nLeft = area.left();
        m_oWnd.m_nTop = area.top();
        m_oWnd.m_nRight = area.right();
        m_oWnd.m_nBottom = area.bottom();
    }
    WallPaneBase::SetArea(area);
}

void WallScreen::SetSelected(bool bSelected)
{
    if (bSelected) {
        // Selecting the window selects its first pane when none is selected yet, and makes the
        // status bar if needed.
        if (!m_listPane.isEmpty() && !m_pSelPane) {
            m_pSelPane = m_listPane.first();
            m_pSelPane->SetSelected(true);
        }
        TitleBar()->show();
    } else {
        if (m_pSelPane)
            m_pSelPane->SetSelected(false);
        m_pSelPane = nullptr;
        // Deselecting never makes the bar just to hide it.
        if (m_pTitle)
            m_pTitle->hide();
    }
}

void WallScreen::onPaneSelected(WallPane* pPane, bool bMultiSel)
{
    // The bar is shown here only when the decoder manages windows and the mode is not 0.
    if (m_pCap && m_pCap->m_bWndManage && m_nMode != 0)
        TitleBar()->show();
    if (pPane != m_pSelPane) {
        if (m_pSelPane)
            m_pSelPane->SetSelected(false);
        m_pSelPane = pPane;
        if (m_pSelPane)
            m_pSelPane->SetSelected(true);
    }
    // Both selection and bring-to-top are reported on every pane click, even when the same pane is
    // clicked again.
    emit ScreenSelected(this, bMultiSel);
    emit wnd_to_top(this);
}

void WallScreen::UpdateStatus()
{
    if (m_bShowCoord) {
        WallScreenStatus* pBar = TitleBar();
        QRect pixel;
        // The pixel rectangle is filled through the reference by whatever is connected. If nothing
        // fills it, it stays a null QRect and shows as (X1:0,Y1:0),(X2:-1,Y2:-1).
        emit convert_pos_2_pixel(GetWndArea(), pixel);
        pBar->AreaLabel()->setText(QStringLiteral("(X1:%1,Y1:%2),(X2:%3,Y2:%4)")
                                       .arg(pixel.left())
                                       .arg(pixel.top())
                                       .arg(pixel.right())
                                       .arg(pixel.bottom()));
        pBar->AreaLabel()->show();
        // In coordinate mode the bar shows only the area label, and it is shown even when no pane
        // is selected.
        pBar->CloseButton()->hide();
        pBar->EditButton()->hide();
        pBar->LockButton()->hide();
        pBar->show();
        return;
    }
    const bool bLock = LockRule();
    // The frame's lock follows the rule even while the bar does not exist yet.
    SetLocked(bLock);
    // a bar not made yet is made in this state
    if (!m_pTitle)
        return;
    if (!m_pSelPane)
        m_pTitle->hide();
    ShowTitleButtons(bLock);
    // Brings back the close button and removes the area label left from coordinate mode.
    m_pTitle->CloseButton()->show();
    m_pTitle->AreaLabel()->hide();
}

void WallScreen::SetLayout(int nLayout)
{
    // Maximise is left first, so the record re-read below comes back unmaximised.
    ExitMax();
    // A window showing a live alarm in a single pane refuses any change of layout.
    if (m_bAlarmLive && m_oWnd.m_nLayout == 0)
        return;
    // In mode 2 the new layout is applied locally with no service call, and the cleared map gives
    // every pane a blank record.
    if (m_nMode == 2) {
        CVideoWallSceneWndBean wnd = m_oWnd;
        wnd.m_nLayout = nLayout;
        wnd.m_mapSubWnd.clear();
        SetWndInfo(wnd);
        return;
    }
    // On success the record is read back from the service; SetWndInfo then keeps the local lock
    // flag and the maximise flag cleared above.
    const int rc = Svc()->VideoWallSetLayout(m_lWallId, m_oWnd.m_lWndId, nLayout);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    CVideoWallSceneWndBean wnd;
    Svc()->VideoWallGetSceneWnd(m_lWallId, m_oWnd.m_lWndId, wnd);
    SetWndInfo(wnd);
}

bool WallScreen::GetLayoutItems(std::list<int>& lstLayout)
{
    // The decoder's split rule decides, not where it lets windows open: a decoder may open
    // windows anywhere and still split only those within one screen, and refuses any other split.
    lstLayout.clear();
    // A missing capability counts as 0, which allows no splits.
    const int nSplit = m_pCap ? m_pCap->m_nWindowSplit : 0;
    if (nSplit == 0)
        return true;
    // Neighbouring screens share their edge coordinate, so a window drawn exactly over one screen
    // has right - left = 10080 and is still a one-screen window.
    if (nSplit == 1 && (m_oWnd.m_nRight - m_oWnd.m_nLeft > VIDEOWALL_SCREEN_UNITS ||
                        m_oWnd.m_nBottom - m_oWnd.m_nTop > VIDEOWALL_SCREEN_UNITS)) {
        // a window over more than one screen cannot be split
        return true;
    }
    // On DX walls the list comes from the decoder named in the wall record.
    if (m_nWallType == VIDEOWALL_TYPE_DX) {
        CVideoWallInfo wall;
        Svc()->VideoWallGetWall(m_lWallId, wall);
        Svc()->AduGetLayoutItems(wall.m_lDecoderId, lstLayout);
        return true;
    }
    // Other walls take the list from the window's source, looked up as a decode channel. A failed
    // lookup shows an error and returns false with an empty list.
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DECODE;
    if (Svc()->GetChnInfo(m_oWnd.m_lSource, chn) != 0) {
        ShowWallFailure(SVC_ERR_NOT_FOUND);
        return false;
    }
    lstLayout = chn.m_listLayout;
    return true;
}

void WallScreen::ToggleLock()
{
    // In mode 2 the lock changes only locally. Otherwise a refused service call leaves the flag as
    // it was.
    if (m_nMode != 2) {
        const int rc = Svc()->VideoWallSetLocked(m_lWallId, m_oWnd.m_lWndId, m_oWnd.m_bLocked ? 0 : 1);
        if (rc != 0) {
            ShowWallFailure(rc);
            return;
        }
    }
    m_oWnd.m_bLocked = m_oWnd.m_bLocked ? 0 : 1;
    UpdateStatus();
}

void WallScreen::GetLockState(bool& bShownLocked, bool& bEnabled) const
{
    bShownLocked = LockRule();
    // Lock cannot be changed while the window is maximised, because maximising already locks it.
    bEnabled = !m_oWnd.m_bMaximized;
}

void WallScreen::GetMaxState(bool& bMaximized, bool& bAllowed)
{
    bMaximized = m_oWnd.m_bMaximized != 0;
    // A single-pane window may be maximised when the decoder manages windows and the window is
    // unlocked. A window running a sequence may not. A split window may be maximised only on a
    // wall the service reports as DX, and a failed wall read counts as not allowed.
    if (m_oWnd.m_nLayout == 0) {
        bAllowed = m_pCap && m_pCap->m_bWndManage && !m_oWnd.m_bLocked;
    } else if (m_oWnd.m_lSeqId > 0) {
        bAllowed = false;
    } else {
        CVideoWallInfo wall;
        bAllowed = Svc()->VideoWallGetWall(m_lWallId, wall) == 0 && wall.m_nWallType == VIDEOWALL_TYPE_DX;
    }
}

void WallScreen::ToggleMax()
{
    // Only the local flag flips here; no service call is made. SetMaxView then applies the new
    // lock rule to the bar and the frame.
    m_oWnd.m_bMaximized = m_oWnd.m_bMaximized ? 0 : 1;
    SetMaxView(LockRule());
    emit ScreenSelected(this, true);
}

void WallScreen::SetMaxView(bool bOn)
{
    if (m_pTitle)
        ShowTitleButtons(bOn);
    // Lacking window management locks the frame even when bOn is false.
    SetLocked(bOn || (m_pCap && m_pCap->m_bWndManage == 0));
}

void WallScreen::ExitMax()
{
    // The decoder is told only when the window is maximised and the mode is not 2. A split window
    // is un-maximised through its selected pane and only when no sequence runs.
    if (m_oWnd.m_bMaximized && m_nMode != 2) {
        if (m_oWnd.m_nLayout == 0)
            Svc()->VideoWallMaxWnd(m_lWallId, m_oWnd.m_lWndId, 0);
        else if (m_oWnd.m_lSeqId <= 0 && m_pSelPane)
            Svc()->VideoWallMaxSubWnd(m_lWallId, m_oWnd.m_lWndId, m_pSelPane->GetPaneId(), 0);
    }
    // The local flag is cleared whichever branch ran, including when no service call was made.
    m_oWnd.m_bMaximized = 0;
}

int WallScreen::StartPatrol(qint64 lSeqId)
{
    ExitMax();
    // A live alarm is stopped before the sequence starts.
    if (m_bAlarmLive)
        StopAll();
    const int rc = Svc()->VideoWallStartSeqDisplay(m_lWallId, m_oWnd.m_lWndId, lSeqId, 0);
    if (rc != 0) {
        ShowWallFailure(rc);
        return rc;
    }
    // The record is read straight into m_oWnd, so the service's lock and maximise flags replace
    // the local ones.
    Svc()->VideoWallGetSceneWnd(m_lWallId, m_oWnd.m_lWndId, m_oWnd);
    UpdateLayout(m_oWnd.m_nLayout);
    // The sequence arranges the grid as a single cell, so the widget at (0,0) is pane 0.
    // qobject_cast yields null for anything else, which clears the selection.
    QLayoutItem* pFirst = ui->gridLayout->itemAtPosition(0, 0);
    onPaneSelected(pFirst ? qobject_cast<WallPane*>(pFirst->widget()) : nullptr, false);
    return 0;
}

int WallScreen::OnStopPatrol()
{
    // The int result is discarded when this slot runs through StopAll's timer.
    const int rc = Svc()->VideoWallStopSeqDisplay(m_lWallId, m_oWnd.m_lWndId, 0);
    if (rc != 0) {
        ShowWallFailure(rc);
        return rc;
    }
    Svc()->VideoWallGetSceneWnd(m_lWallId, m_oWnd.m_lWndId, m_oWnd);
    UpdateLayout(m_oWnd.m_nLayout);
    return 0;
}

void WallScreen::PausePatrol(bool bPause)
{
    const int rc = bPause ? Svc()->VideoWallPauseSeqDisplay(m_lWallId, m_oWnd.m_lWndId, 0)
                          : Svc()->VideoWallResumeSeqDisplay(m_lWallId, m_oWnd.m_lWndId, 0);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    // The paused flag changes only after the service accepts the call.
    m_oWnd.m_bSeqPaused = bPause ? 1 : 0;
}

QString WallScreen::GetPatrolName() const
{
    CPatrolBean patrol;
    // An empty name means the sequence could not be read.
    if (Svc()->PatrolGetElement(m_oWnd.m_lSeqId, patrol) != 0)
        return QString();
    return QString::fromStdString(patrol.m_strName);
}

void WallScreen::UpdateAlarmIcon()
{
    if (!m_pAlarmBtn)
        return;
    if (m_bAlarmWnd) {
        // The icon sits at the top of the window, just right of the number label, or at the left
        // edge on walls without the label.
        m_pAlarmBtn->move(m_pWndNo ? m_pWndNo->width() : 0, 0);
        m_pAlarmBtn->show();
        m_pAlarmBtn->raise();
    } else {
        m_pAlarmBtn->hide();
    }
}

void WallScreen::LoadAlarmState()
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    // The ini names one alarm window for all walls; every other window leaves its state unchanged.
    if (pIni->m_oWallInfo.m_lWallId != m_lWallId || pIni->m_oWallInfo.m_lWndId != m_oWnd.m_lWndId)
        return;
    m_bAlarmWnd = true;
    UpdateAlarmIcon();
    // Live state and play kind are set only when the record has sub-window 0.
    auto it = m_oWnd.m_mapSubWnd.find(0);
    if (it != m_oWnd.m_mapSubWnd.end()) {
        m_bAlarmLive = pIni->m_bIsAlarming;
        it->second.m_nPlayKind = kPlayKindAlarm;
    }
}

void WallScreen::SetAlarmWnd(bool bAlarm)
{
    if (bAlarm) {
        CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
        // Marks this window as the alarm window in the shared ini, which LoadAlarmState and
        // SaveToAlarmIni compare against.
        pIni->m_oWallInfo.m_lWallId = m_lWallId;
        pIni->m_oWallInfo.m_lWndId = m_oWnd.m_lWndId;
        pIni->WriteCfg(CAlarmDXWallIni::SectionAlarm);
        pIni->WriteCfg(CAlarmDXWallIni::SectionWallInfo);
        m_bAlarmWnd = true;
    } else {
        // An alarm that is still going is undone before the role is dropped.
        ResumePrevious();
        m_bAlarmWnd = false;
    }
    UpdateAlarmIcon();
}

void WallScreen::CancelAlarmWnd()
{
    // Restores first, because ResumePrevious reads the ini that ClearCfg empties next.
    if (m_bAlarmLive)
        ResumePrevious();
    CAlarmDXWallIni::GetInstance()->ClearCfg();
    m_bAlarmWnd = false;
    UpdateAlarmIcon();
}

void WallScreen::EmitAlarmScreenChanged()
{
    emit alarm_screen_changed();
}

void WallScreen::StartAlarmLive(CHN_ID lChnId)
{
    ExitMax();
    // The content is saved before SetLayout(0) replaces it, so that the saved state is what the
    // window showed.
    SaveToAlarmIni();
    SetLayout(0);
    if (m_listPane.isEmpty())
        return;
    WallPane* pPane = m_listPane.first();
    pPane->StartAlarmLive(lChnId);
    // The window counts as live only once pane 0 has started the alarm channel, and the record is
    // updated to match.
    m_bAlarmLive = true;
    m_oWnd.m_mapSubWnd[0] = pPane->GetSubWndInfo();
}

void WallScreen::SaveToAlarmIni()
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->ReadCfg(CAlarmDXWallIni::SectionAlarm);
    pIni->ReadCfg(CAlarmDXWallIni::SectionWallInfo);
    // a second alarm keeps what the window showed before the first
    if (pIni->m_bIsAlarming || pIni->m_oWallInfo.m_lWallId != m_lWallId ||
        pIni->m_oWallInfo.m_lWndId != m_oWnd.m_lWndId || m_bAlarmLive)
        return;
    pIni->m_oWallInfo.m_nPaneLayout = m_oWnd.m_nLayout;
    // The sequence id is stored narrowed to int; 0 means no sequence was running.
    pIni->m_nGroupId = static_cast<int>(m_oWnd.m_lSeqId);
    pIni->m_mapPane = CollectPanes().m_mapSubWnd;
    pIni->WriteCfg(CAlarmDXWallIni::SectionAll);
}

void WallScreen::StopAll()
{
    // A running sequence is stopped later through the event loop, and its panes are not stopped
    // here.
    if (m_oWnd.m_lSeqId > 0) {
        QTimer::singleShot(0, this, &WallScreen::OnStopPatrol);
        return;
    }
    for (WallPane* pPane : m_listPane)
        pPane->OnStop();
}

void WallScreen::ResumePrevious()
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    // Nothing happens unless the ini names this window and an alarm is still recorded as going.
    if (pIni->m_oWallInfo.m_lWallId != m_lWallId || pIni->m_oWallInfo.m_lWndId != m_oWnd.m_lWndId ||
        !pIni->m_bIsAlarming)
        return;
    StopAll();
    const int nLayout = pIni->m_oWallInfo.m_nPaneLayout;
    const int rc = Svc()->VideoWallSetLayout(m_lWallId, m_oWnd.m_lWndId, nLayout);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    // the window keeps the canvas's editing mode: only the content comes back
    m_oWnd.m_nLayout = nLayout;
    UpdateLayout(nLayout);
    if (pIni->m_nGroupId > 0) {
        // StartPatrol re-reads the record, so the sequence id is set again afterwards from the
        // ini.
        StartPatrol(pIni->m_nGroupId);
        m_oWnd.m_lSeqId = pIni->m_nGroupId;
    } else {
        // The saved sub-windows are replayed. An empty save shows a failure, and the record is
        // then re-read with the local maximise flag kept.
        m_oWnd.m_mapSubWnd = pIni->m_mapPane;
        if (!m_oWnd.m_mapSubWnd.empty())
            RestorePanes();
        else
            ShowWallFailure(SVC_ERR_FAILED);
        ReloadKeepMax();
    }
    // The alarm ends both locally and in the ini, so that a later call does not restore a second
    // time.
    m_bAlarmLive = false;
    pIni->m_bIsAlarming = false;
    pIni->WriteCfg(CAlarmDXWallIni::SectionAlarm);
}

void WallScreen::RestorePanes()
{
    for (int i = 0; i < m_listPane.size(); ++i) {
        auto it = m_oWnd.m_mapSubWnd.find(i);
        // Panes with no saved record keep what they have and are not asked to replay.
        if (it == m_oWnd.m_mapSubWnd.end())
            continue;
        m_listPane[i]->SetSubWndInfo(it->second);
        m_listPane[i]->RecoverPlay();
    }
}

void WallScreen::ClearAlarmLive()
{
    // Ends the alarm without bringing back the earlier content.
    m_bAlarmLive = false;
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->m_bIsAlarming = false;
    pIni->WriteCfg(CAlarmDXWallIni::SectionAlarm);
}

bool WallScreen::Reload()
{
    // On failure an error is shown and the layout is not rebuilt.
    const int rc = Svc()->VideoWallGetSceneWnd(m_lWallId, m_oWnd.m_lWndId, m_oWnd);
    if (rc != 0) {
        ShowWallFailure(rc);
        return false;
    }
    UpdateLayout(m_oWnd.m_nLayout);
    return true;
}

int WallScreen::ReloadKeepMax()
{
    // The maximise flag survives the re-read, but nothing is redrawn and no error is shown; the
    // caller gets the service's code.
    const int bMax = m_oWnd.m_bMaximized;
    const int rc = Svc()->VideoWallGetSceneWnd(m_lWallId, m_oWnd.m_lWndId, m_oWnd);
    m_oWnd.m_bMaximized = bMax;
    return rc;
}

void WallScreen::OnContextMenu(QMenu& menu)
{
    // The window adds entries only on DX walls whose decoder manages windows.
    if (m_nWallType != VIDEOWALL_TYPE_DX || !m_pCap || !m_pCap->m_bWndManage)
        return;
    menu.addAction(m_pBottomAction);
    // The lock entry is left out while the window is maximised, matching GetLockState.
    if (!m_oWnd.m_bMaximized) {
        m_pLockAction->setChecked(m_oWnd.m_bLocked != 0);
        menu.addAction(m_pLockAction);
    }
    m_pFullAction->setChecked(m_oWnd.m_bMaximized != 0);
    menu.addAction(m_pFullAction);
}

void WallScreen::OnScreenMoved(QRect& oArea)
{
    const QRect old = GetWndArea();
    // A move is ignored only when all four edges moved less than kMoveThreshold. Moving every edge
    // by 60 snaps the frame back, while moving one edge by 100 counts as a move and is reported.
    if (qAbs(oArea.left() - old.left()) < kMoveThreshold && qAbs(oArea.top() - old.top()) < kMoveThreshold &&
        qAbs(oArea.right() - old.right()) < kMoveThreshold && qAbs(oArea.bottom() - old.bottom()) < kMoveThreshold) {
        // too small to send: the frame goes back where the decoder has the window
        WallPaneBase::SetArea(old);
        return;
    }
    // The local record takes the new area before the decoder confirms it.
    m_oWnd.m_nLeft = oArea.left();
    m_oWnd.m_nTop = oArea.top();
    m_oWnd.m_nRight = oArea.right();
    m_oWnd.m_nBottom = oArea.bottom();
    emit screen_moved(m_oWnd);
}

void WallScreen::UpdateSubWnd(const CVideoWallSceneSubWndInfo& info, int nStatus)
{
    // Ids outside the pane list are logged and dropped.
    if (info.m_nSubWndId < 0 || info.m_nSubWndId >= m_listPane.size()) {
        Log(3, __LINE__, QStringLiteral("Invalid sub wnd [%1]").arg(info.m_nSubWndId));
        return;
    }
    WallPane* pPane = m_listPane[info.m_nSubWndId];
    pPane->SetSubWndInfo(info);
    pPane->SetPlayStatus(nStatus);
    // The window as known now: the decoder's report of this change that follows finds it as
    // it says and changes nothing.
    m_oWnd.m_mapSubWnd[info.m_nSubWndId] = pPane->GetSubWndInfo();
}

void WallScreen::SetPassThrough(bool bOn)
{
    m_bPassThrough = bOn;
    for (WallPane* pPane : m_listPane)
        pPane->SetPassThrough(bOn);
}

bool WallScreen::event(QEvent* event)
{
    if (m_bPassThrough) {
        // Every event, not only mouse input, is marked handled, so WallPaneBase never sees it
        // while pass-through is on.
        event->ignore();
        return true;
    }
    return WallPaneBase::event(event);
}

void WallScreen::RefreshPaneStatus()
{
    for (WallPane* pPane : m_listPane)
        pPane->RefreshStatus();
}

void WallScreen::RaiseAll()
{
    raise();
    // Only widgets in the grid are raised, so hidden panes outside it stay where they are.
    for (int i = 0; i < ui->gridLayout->count(); ++i) {
        if (QWidget* pWidget = ui->gridLayout->itemAt(i)->widget())
            pWidget->raise();
    }
}

void WallScreen::SetToBottom()
{
    emit wnd_to_bottom(this);
}

void WallScreen::Update(CEventBean& event)
{
    // Only the restore event is passed on, because the queued slot handles nothing else.
    if (event.m_nEventType != kEventRestoreAlarmWnd)
        return;
    // The copy is held by m_pendingEvents until the GUI thread takes it back, since the caller's
    // event cannot be passed across threads by reference.
    emit report_event(m_pendingEvents.Copy(event));
}

void WallScreen::OnReportEvent(CEventBean* pEvent)
{
    // Take hands back ownership, so the copy is freed when this slot returns; an unknown pointer
    // yields null and does nothing.
    std::unique_ptr<CEventBean> pOwned = m_pendingEvents.Take(pEvent);
    if (pOwned && pOwned->m_nEventType == kEventRestoreAlarmWnd)
        ResumePrevious();
}

void WallScreen::OnBatchPlay(COMMON_ID lSubWndId, QList<CHN_ID>& oChnList, int lStream, bool bScreen)
{
    // Pane requests go up with this window attached, so the canvas knows which window they came
    // from.
    emit batch_play(this, lSubWndId, oChnList, lStream, bScreen);
}

void WallScreen::OnPaneDoubleClicked()
{
    emit pane_double_click(this);
}

void WallScreen::OnShowPtz(bool bShow)
{
    emit show_ptz(this, bShow);
}

void WallScreen::OnRecoverPlay()
{
    // A pane's request to recover play restores the window's pre-alarm content.
    ResumePrevious();
}

void WallScreen::MaxScreen()
{
    // Maximising is left to whoever handles the signal; this slot changes no state.
    emit maximize_wnd(this);
}

void WallScreen::OnSetBottom()
{
    emit wnd_to_bottom(this);
}

void WallScreen::OnSetLock()
{
    ToggleLock();
    // Listeners are told after the lock has changed, so they can refresh their lock display.
    emit ScreenSelected(this, false);
}

void WallScreen::OnShowCoord(bool bShow)
{
    // The flag makes UpdateStatus switch the bar between coordinate display and normal buttons.
    m_bShowCoord = bShow;
    UpdateStatus();
}

void WallScreen::OnClose()
{
    emit close_screen(this);
}

void WallScreen::OnEdit()
{
    // The current record is handed to the editor; nothing in it changes here.
    emit edit_screen(m_oWnd);
}
