/*
 * Runs the grid of video windows for one screen. Panes are VideoPlay widgets created on demand, up
 * to kMaxPane. Their native play handles sit in m_hWnd, kept in step with m_pPlay, and the whole
 * array goes to the service through AvSetScreenWnd whenever panes are added or swapped. A
 * LayoutManager places the panes, while this class tracks the selected pane and the maximised
 * state. The PTZ, fisheye and stream-information panels are made on first use and follow the
 * selected pane. Init must run first: most layout calls return early until it has created the
 * layout manager.
 */
#include "video_manager.h"
#include "svc_access.h"
#include "ui_video_manager.h"

#include "fisheye_ex.h"
#include "layout_manager.h"
#include "manual_snap.h"
#include "sys_config_dlg.h"
#include "video_camera_info.h"
#include "video_play.h"
#include "video_ptz.h"
#include "video_ptz_manager.h"
#include "video_seq_display.h"

#include "CommonUtil.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPointer>
#include <QThread>

namespace {

// One sheet for the whole grid: a sheet per window would make a style of its own for each of up to
// 64 windows and polish each window's widgets twice.
const char* const kPaneStyles = "VideoPlay #VideoFrame{border:1px solid #263040;}"
                                "VideoPlay[paneSelected=\"true\"] #VideoFrame{border:2px solid #ffb94b;}";
// The face-monitoring screen shows one window.
const int kFaceScreen = 9;

} // namespace

// Layouts 1, 5 and 6 count as four windows here; every other layout takes its count from
// CCommonUtil. The count decides which panes SetPaneLayout creates and which panes GetCurView
// saves.
int VideoManager::GridWndCount(int nLayout)
{
    if (nLayout == 1 || nLayout == 5 || nLayout == 6)
        return 4;
    return CCommonUtil::GetWndCountByViewLayout(nLayout);
}

VideoManager::VideoManager(QWidget* parent)
    : QWidget(parent), ui(new Ui::VideoManager), m_pLayout(nullptr), m_pPtz(nullptr), m_pFisheye(nullptr),
      m_nSelPane(-1), m_nScreenId(-1), m_enLayout(VIDEO_LAYOUT_NONE), m_bMaximized(false), m_bLive(true)
{
    ui->setupUi(this);
    setStyleSheet(QString::fromLatin1(kPaneStyles));
    // Empty slots hold null and handle 0, which is what AvSetScreenWnd receives for panes not made
    // yet.
    for (int i = 0; i < kMaxPane; ++i) {
        m_pPlay[i] = nullptr;
        m_hWnd[i] = 0;
    }
}

VideoManager::~VideoManager()
{
    for (int i = 0; i < kMaxPane; ++i) {
        delete m_pPlay[i];
        m_pPlay[i] = nullptr;
    }
    delete m_pLayout;
    delete m_pFisheye;
    delete m_pPtz;
    delete m_pCameraInfo;
    delete ui;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void VideoManager::Init(int nScreenId, bool bLive, int nWndNum)
{
    m_nScreenId = nScreenId;
    m_bLive = bLive;
    // CreatePanels comes first because SetPaneLayout does nothing without a layout manager.
    CreatePanels();
    // The face screen starts with layout 0, any other screen with layout 3; SetPaneLayout creates
    // the panes that layout needs.
    SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(nScreenId == kFaceScreen ? 0 : 3));
    // nWndNum is clamped to 0..kMaxPane; panes below it are created too, and CreatePane skips any
    // that the layout already made.
    const int nCount = qBound(0, nWndNum, kMaxPane);
    for (int i = 0; i < nCount; ++i)
        CreatePane(i);
    // Handles are sent for all kMaxPane slots, with empty ones as 0.
    Svc()->AvSetScreenWnd(m_nScreenId, m_hWnd, kMaxPane);
    UpdatePaneList();
    // Every index below nCount holds a pane here, since CreatePane only refuses indexes outside
    // 0..kMaxPane-1.
    for (int i = 0; i < nCount; ++i)
        m_pPlay[i]->RefreshPlayStatus();
}

void VideoManager::CreatePanels()
{
    // Keeps a second Init from making a second layout manager.
    if (m_pLayout)
        return;
    // The floating panels belong to the page that holds the grid; they are made when first
    // opened (GetPtzPanel and the others), most grids never open them.
    m_pPanelOwner = parentWidget();
    m_pLayout = new LayoutManager(ui->gridLayout);
}

QWidget* VideoManager::PanelOwner() const
{
    return m_pPanelOwner ? m_pPanelOwner.data() : parentWidget();
}

VideoPtz* VideoManager::GetPtzPanel()
{
    if (m_pPtz)
        return m_pPtz;
    m_pPtz = new VideoPtz();
    m_pPtz->hide();
    // As a child of the owner with these flags, the panel is a frameless tool window kept above
    // the others.
    m_pPtz->setParent(PanelOwner(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_pPtz->hide();
    connect(m_pPtz, &VideoPtz::setDigitalOffSig, this, &VideoManager::setDigitalOffSlot);
    connect(m_pPtz, &VideoPtz::sizeChanged, this, QOverload<>::of(&VideoManager::resetPtzPos));
    // Panes that exist now get the close signal here; panes made later get it in ConnectPane.
    for (VideoPlay* p : m_pPlay) {
        if (p)
            connect(m_pPtz, &VideoPtz::ptzClosed, p->GetPtzMgr(), &VideoPtzManager::ptzClosedSlot);
    }
    return m_pPtz;
}

CFisheyeEx* VideoManager::GetFisheyePanel()
{
    if (m_pFisheye)
        return m_pFisheye;
    m_pFisheye = new CFisheyeEx();
    m_pFisheye->hide();
    // Unlike the PTZ panel, it is a dialog-type window.
    m_pFisheye->setParent(PanelOwner(), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_pFisheye->hide();
    connect(m_pFisheye, &CFisheyeEx::fisheye_fixptzmode, this, &VideoManager::OnSetFisheyeFixPtzMode);
    return m_pFisheye;
}

VideoCameraInfo* VideoManager::GetCameraInfoPanel()
{
    if (m_pCameraInfo)
        return m_pCameraInfo;
    // Parented to the grid itself rather than to the panel owner.
    m_pCameraInfo = new VideoCameraInfo(this);
    m_pCameraInfo->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_pCameraInfo->hide();
    return m_pCameraInfo;
}

void VideoManager::CreatePane(int n)
{
    if (n < 0 || n >= kMaxPane) {
        UI_LOG(3, QStringLiteral("Invalid pane [%1]").arg(n));
        return;
    }
    // Without this, a second call for the same slot would make a second pane and connect its
    // signals again.
    if (m_pPlay[n])
        return;
    // Made inside the grid and hidden until a layout places it: a window made on its own would
    // get a native top-level window first, only to have it moved into the grid right after.
    m_pPlay[n] = new VideoPlay(m_bLive, n, m_nScreenId, this, 3);
    m_pPlay[n]->hide();
    // The handle is only cached here; the caller sends the array with AvSetScreenWnd after
    // creating panes.
    m_hWnd[n] = m_pPlay[n]->GetPlayWnd();
    ConnectPane(n);
}

void VideoManager::ConnectPane(int nPaneId)
{
    VideoPlay* p = m_pPlay[nPaneId];
    connect(p, &VideoPlay::swap_wnd, this, &VideoManager::OnSwapWnd);
    connect(p, &VideoPlay::click_pane, this, &VideoManager::SetSelPane);
    // By signature, so that a subclass's own double-click slot takes the double clicks.
    connect(p, SIGNAL(double_click_pane(int)), this, SLOT(OnDoubleClickPane(int)));
    connect(p, &VideoPlay::show_ptz, this, &VideoManager::OnShowPtz);
    connect(p, &VideoPlay::full_screen, this, &VideoManager::sig_full_screen);
    connect(p, &VideoPlay::close_all_inthread, this, &VideoManager::OnCloseAllInThread);
    connect(p, &VideoPlay::close_wnd, this, &VideoManager::OnCloseWnd);
    connect(p, &VideoPlay::size_changed, this, QOverload<int>::of(&VideoManager::resetPtzPos));
    connect(p, &VideoPlay::show_fisheye, this, &VideoManager::onShowFisheye);
    connect(p, &VideoPlay::refresh_status, this, &VideoManager::OnRefreshPlayStatus);
    connect(p, &VideoPlay::set_panestyle, this, &VideoManager::UpdatePaneSelStatus);
    connect(p, &VideoPlay::playstatus_changed, this, &VideoManager::playstatus_changed);
    connect(p, &VideoPlay::view_CameraInfo, this, &VideoManager::OnViewCameraInfo);
    connect(p, &VideoPlay::snap_all, this, &VideoManager::OnClickSnapAll);
    connect(p, &VideoPlay::sys_config, this, &VideoManager::OnSysCfg);
    // Only when the PTZ panel already exists; otherwise GetPtzPanel makes this connection when it
    // creates the panel.
    if (m_pPtz)
        connect(m_pPtz, &VideoPtz::ptzClosed, p->GetPtzMgr(), &VideoPtzManager::ptzClosedSlot);
    // Every pane's PTZ manager hears when the panel opens, whichever pane it serves.
    connect(this, &VideoManager::ptzOpened, p->GetPtzMgr(), &VideoPtzManager::ptzOpenedSlot);
}

void VideoManager::UpdatePaneList()
{
    if (!m_pLayout)
        return;
    // Panes go to the layout in index order, with empty slots left out.
    QList<QWidget*> lst;
    for (int i = 0; i < kMaxPane; ++i) {
        if (m_pPlay[i])
            lst.append(m_pPlay[i]);
    }
    m_pLayout->SetPaneList(lst);
}

// ---------------------------------------------------------------------------------------------
// Layout

void VideoManager::SetLayoutByCount(int n)
{
    SetPaneLayout(LayoutManager::GetLayoutByNum(n));
}

void VideoManager::SetPaneLayout(VIDEO_LAYOUT_E enLayout)
{
    // The unsigned cast turns negative values into large ones, so only 0 to 20 pass.
    if (static_cast<unsigned int>(enLayout) > 20u) {
        UI_LOG(3, QStringLiteral("Invalid layout [%1]").arg(static_cast<int>(enLayout)));
        return;
    }
    // Asking again for the current layout changes nothing and saves nothing.
    if (!m_pLayout || enLayout == m_enLayout)
        return;
    // A maximised grid is restored first, and every pane drops its maximised state, so the new
    // layout starts from the full grid.
    if (m_bMaximized) {
        m_pLayout->RestoreLayout();
        m_bMaximized = false;
        for (VideoPlay* p : m_pPlay) {
            if (p)
                p->SetMaxState(false);
        }
    }
    const int n = GridWndCount(enLayout);
    if (n > 0) {
        bool bCreated = false;
        for (int i = 0; i < n && i < kMaxPane; ++i) {
            if (!m_pPlay[i]) {
                CreatePane(i);
                bCreated = true;
            }
        }
        // Handles and the pane list are only sent again when a pane was created; after the loop,
        // every pane below the layout's count exists.
        if (bCreated) {
            Svc()->AvSetScreenWnd(m_nScreenId, m_hWnd, kMaxPane);
            UpdatePaneList();
        }
    }
    m_pLayout->SetLayout(enLayout, false);
    m_enLayout = enLayout;
    Svc()->SetLastScreenState(m_nScreenId, enLayout, -1);
    SyncLayout();
    // A selection beyond the new count moves to pane 0: going to a four-window layout with pane 9
    // selected selects pane 0. A selection of -1 stays as it is.
    if (m_nSelPane >= n)
        SetSelPane(0);
    const bool bValidSel = IsValidPane(m_nSelPane);
    // Panels already on screen move to the selected pane, or hide when no pane is selected.
    if (m_pPtz && m_pPtz->isVisible()) {
        if (bValidSel)
            ShowPtzPanel(m_nSelPane);
        else
            m_pPtz->hide();
    }
    if (m_pFisheye && m_pFisheye->isVisible()) {
        if (bValidSel)
            ShowFisheyePanel(m_nSelPane);
        else
            m_pFisheye->hide();
    }
}

void VideoManager::SyncLayout()
{
    if (!m_pLayout)
        return;
    int nLayout = m_pLayout->m_enCurLayout;
    const int nShown = m_pLayout->m_nShowCount;
    int nMaxWnd = -1;
    // A multi-window layout that shows one pane is maximised, so the service is told layout 0 and
    // only the selected pane, or pane 0, refreshes. For example, layout 3 with one pane shown and
    // pane 2 selected sends layout 0 and refreshes pane 2.
    if (nLayout != 0 && nShown == 1) {
        nLayout = 0;
        nMaxWnd = IsValidPane(m_nSelPane) ? m_nSelPane : 0;
    }
    Svc()->AvSetLayout(m_nScreenId, nLayout);
    if (nMaxWnd >= 0) {
        if (m_pPlay[nMaxWnd])
            m_pPlay[nMaxWnd]->RefreshAutoStream();
        return;
    }
    // Otherwise each of the first nShown panes refreshes.
    for (int i = 0; i < nShown && i < kMaxPane; ++i) {
        if (m_pPlay[i])
            m_pPlay[i]->RefreshAutoStream();
    }
}

// ---------------------------------------------------------------------------------------------
// Selection and panels

bool VideoManager::IsValidPane(int n) const
{
    // True only for an in-range index whose slot holds a pane.
    return n >= 0 && n < kMaxPane && m_pPlay[n];
}

VideoPlay* VideoManager::GetSelPane() const
{
    return GetPane(m_nSelPane);
}

VideoPlay* VideoManager::GetPane(int n) const
{
    // Null for an index out of range, including -1 when nothing is selected.
    return n >= 0 && n < kMaxPane ? m_pPlay[n] : nullptr;
}

void VideoManager::SetSelPane(int nPaneId)
{
    if (!IsValidPane(nPaneId)) {
        UI_LOG(3, QStringLiteral("Invalid pane [%1]").arg(nPaneId));
        return;
    }
    // The look and the stream panel change only when the selection moves. Panels and signals below
    // run on every call, so selecting the selected pane again rebinds its panels.
    if (nPaneId != m_nSelPane) {
        UpdatePaneSelStatus(nPaneId);
        UpdateCameraInfo(nPaneId);
    }
    VideoPlay* p = m_pPlay[nPaneId];
    const CPlayStatusBean& status = p->GetPlayStatus();
    UpdatePanels(status.enPlayType);
    emit sel_chn(status.lChnId);
    emit sel_pane_refresh();
    // Only a pane with a sequence display whose id is not -1 reports it.
    const COMMON_ID lSeq = p->GetSeqDisplay() ? p->GetSeqDisplay()->GetSeqId() : -1;
    if (lSeq != -1)
        emit sel_patrol(static_cast<int>(lSeq));
}

void VideoManager::UpdatePaneSelStatus(int nPaneId)
{
    if (!IsValidPane(nPaneId))
        return;
    // The old pane loses its selected look and its fisheye mouse state.
    if (IsValidPane(m_nSelPane)) {
        m_pPlay[m_nSelPane]->SetSelectedLook(false);
        m_pPlay[m_nSelPane]->ResetFisheyeMouse();
    }
    m_nSelPane = nPaneId;
    VideoPlay* p = m_pPlay[nPaneId];
    // A pane in fisheye PTZ mode does not show the selected look.
    p->SetSelectedLook(!p->IsFisheyePtzMode());
}

void VideoManager::UpdatePanels(int nPlayType)
{
    // A panel not made yet was never opened: there is nothing to show or hide.
    if (nPlayType == VIDEO_PLAY_NONE) {
        HidePanel(m_pPtz);
        HidePanel(m_pFisheye);
        return;
    }
    // SetSelPane checks and selects the pane before calling this, so m_nSelPane is valid there.
    VideoPlay* p = m_pPlay[m_nSelPane];
    // The PTZ panel follows the selection only when the operator left it open and the new pane
    // allows PTZ; otherwise it hides but stays marked open.
    if (m_pPtz && m_pPtz->m_bOpen && p->IsPtzEnabled()) {
        BindPtzPanel(m_nSelPane);
        ShowPtzPanel(m_nSelPane);
    } else {
        HidePanel(m_pPtz);
    }
    if (m_pFisheye && m_pFisheye->IsOpen() && (p->GetCapFlags() & PLAY_CAP_FISHEYE)) {
        BindFisheyePanel(m_nSelPane);
        ShowFisheyePanel(m_nSelPane);
    } else {
        HidePanel(m_pFisheye);
    }
}

void VideoManager::BindPtzPanel(int n)
{
    if (!IsValidPane(n))
        return;
    VideoPlay* p = m_pPlay[n];
    GetPtzPanel()->SetChannel(tr("Window%1").arg(n + 1), p->GetPlayStatus().lChnId, n, p->GetPlayWnd());
}

void VideoManager::BindFisheyePanel(int n)
{
    if (!IsValidPane(n))
        return;
    VideoPlay* p = m_pPlay[n];
    QString strCaption;
    CChannelBean chn;
    if (Svc()->GetChnInfo(p->GetPlayStatus().lChnId, chn) == 0)
        strCaption = QString::fromStdString(chn.m_strChnName);
    FISHEYE_PTZ_MODE_E enDisplay = FISHEYE_PTZ_ORIGINAL;
    FISHEYE_FIX_MODE_E enMount = FISHEYE_FIX_CEILING;
    // Without an answer from the service, the panel shows the original view and a ceiling mount.
    if (Svc()->AvGetFishEyePtzFixMode(p->GetPlayWnd(), enDisplay, enMount) != 0) {
        enDisplay = FISHEYE_PTZ_ORIGINAL;
        enMount = FISHEYE_FIX_CEILING;
    }
    // The pane is put in fisheye mode for any display mode whose value is not 0.
    p->SetFisheyeMode(enDisplay != 0);
    GetFisheyePanel()->SetFisheyeMode(enMount, enDisplay);
    // GetFisheyePanel above has made the panel, so the member is set.
    m_pFisheye->SetWnd(n, strCaption);
}

void VideoManager::ShowPtzPanel(int n)
{
    if (!IsValidPane(n)) {
        HidePanel(m_pPtz);
        return;
    }
    // Marked open so that later selections keep the panel with the selected pane.
    GetPtzPanel()->m_bOpen = true;
    m_pPtz->move(GetPanelPos(n, m_pPtz));
    m_pPtz->show();
    emit ptzOpened();
}

void VideoManager::ShowFisheyePanel(int n)
{
    if (!IsValidPane(n)) {
        HidePanel(m_pFisheye);
        return;
    }
    GetFisheyePanel()->SetOpen(true);
    m_pFisheye->move(GetPanelPos(n, m_pFisheye));
    m_pFisheye->show();
}

QPoint VideoManager::GetPanelPos(int n, QWidget* pPanel) const
{
    // The panel goes under the pane; above it when it would run past the grid's bottom; and
    // against the grid's bottom when that would run past the grid's top. For a pane with top 100
    // and height 200, a grid from 0 to 400 and a panel 150 high: under would end at 450 and above
    // would start at -50, so y is 250. n must hold a pane.
    const VideoPlay* p = m_pPlay[n];
    const QPoint ptTop = p->mapToGlobal(QPoint(0, 0));
    const int nTop = ptTop.y();
    const int nBottom = nTop + p->height();
    const int nGridTop = mapToGlobal(QPoint(0, 0)).y();
    const int nGridBottom = nGridTop + height();
    const int h = pPanel->frameGeometry().height();
    int y = nBottom;
    if (nBottom + h > nGridBottom) {
        y = nTop - h;
        if (y < nGridTop)
            y = nGridBottom - h;
    }
    return QPoint(ptTop.x(), y);
}

void VideoManager::OnShowPtz(int nId)
{
    // A press for the selected pane while its panel shows, or for an empty slot, closes the panel.
    // Otherwise the panel opens, and SetSelPane binds and places it through UpdatePanels.
    if (!IsValidPane(nId) || (nId == m_nSelPane && m_pPtz && m_pPtz->isVisible())) {
        if (m_pPtz) {
            m_pPtz->m_bOpen = false;
            m_pPtz->hide();
        }
        return;
    }
    GetPtzPanel()->m_bOpen = true;
    m_pPtz->show();
    emit ptzOpened();
    SetSelPane(nId);
}

void VideoManager::onShowFisheye(int nId)
{
    // The same toggle as OnShowPtz, for the fisheye panel, but only the index range is checked
    // here.
    if (nId < 0 || nId >= kMaxPane || (nId == m_nSelPane && m_pFisheye && m_pFisheye->isVisible())) {
        if (m_pFisheye) {
            m_pFisheye->SetOpen(false);
            m_pFisheye->hide();
        }
        return;
    }
    GetFisheyePanel()->SetOpen(true);
    m_pFisheye->show();
    SetSelPane(nId);
}

void VideoManager::OnRefreshPlayStatus(int nId)
{
    // Only the selected pane's changes matter; the panels are rebound in place, not moved or
    // shown, and they hide when its play stops.
    if (nId != m_nSelPane || !IsValidPane(nId))
        return;
    VideoPlay* p = m_pPlay[nId];
    const bool bPlaying = p->GetPlayStatus().enPlayType != VIDEO_PLAY_NONE;
    if (bPlaying && m_pPtz && m_pPtz->m_bOpen && p->IsPtzEnabled())
        BindPtzPanel(nId);
    else
        HidePanel(m_pPtz);
    if (bPlaying && m_pFisheye && m_pFisheye->IsOpen() && (p->GetCapFlags() & PLAY_CAP_FISHEYE))
        BindFisheyePanel(nId);
    else
        HidePanel(m_pFisheye);
    emit sel_pane_refresh();
}

void VideoManager::resetPtzPos(int paneId)
{
    if (paneId != m_nSelPane || !IsValidPane(paneId))
        return;
    // Visible panels follow the selected pane after that pane or the PTZ panel changes size.
    if (m_pPtz && m_pPtz->isVisible())
        m_pPtz->move(GetPanelPos(paneId, m_pPtz));
    if (m_pFisheye && m_pFisheye->isVisible())
        m_pFisheye->move(GetPanelPos(paneId, m_pFisheye));
}

void VideoManager::resetPtzPos()
{
    resetPtzPos(m_nSelPane);
}

void VideoManager::OnCloseWnd(int nWndId)
{
    // Panels bound to the closed window hide but stay marked open, so they come back with the next
    // selection.
    if (m_pPtz && m_pPtz->m_nWndIndex == nWndId)
        m_pPtz->hide();
    if (m_pFisheye && m_pFisheye->GetWndIndex() == nWndId)
        m_pFisheye->hide();
}

void VideoManager::OnSetFisheyeFixPtzMode(int lWndId, FISHEYE_FIX_MODE_E lFixMode, FISHEYE_PTZ_MODE_E lPtzMode,
                                          bool bisFisheye)
{
    if (IsValidPane(lWndId))
        m_pPlay[lWndId]->SetFisheyeFixPtzMode(lWndId, lFixMode, lPtzMode, bisFisheye);
}

void VideoManager::setDigitalOffSlot(int lWndId)
{
    if (IsValidPane(lWndId))
        m_pPlay[lWndId]->SetZoomOff(1);
}

void VideoManager::HidePanel(QWidget* pPanel)
{
    if (pPanel)
        pPanel->hide();
}

void VideoManager::hideEvent(QHideEvent* event)
{
    // The panels are separate windows and would otherwise stay on screen; the stream panel is
    // closed rather than hidden, so it emits wdtClosed.
    if (m_pPtz)
        m_pPtz->hide();
    if (m_pFisheye)
        m_pFisheye->hide();
    if (m_pCameraInfo)
        m_pCameraInfo->close();
    QWidget::hideEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Stream information panel

void VideoManager::OnViewCameraInfo(int nId)
{
    // Shown before UpdateCameraInfo, since the panel ignores new figures while hidden, then
    // centred on the grid.
    GetCameraInfoPanel()->show();
    const QPoint ptCentre = mapToGlobal(rect().center());
    m_pCameraInfo->move(ptCentre - QPoint(m_pCameraInfo->width() / 2, m_pCameraInfo->height() / 2));
    UpdateCameraInfo(nId);
}

void VideoManager::UpdateCameraInfo(int n)
{
    // Also runs on each selection change, so an open stream panel follows the selected pane.
    if (!m_pCameraInfo || m_pCameraInfo->isHidden() || !IsValidPane(n))
        return;
    VideoPlay* p = m_pPlay[n];
    const CPlayStatusBean& status = p->GetPlayStatus();
    m_pCameraInfo->SetCameraInfo(status.lChnId, p->GetPlayWnd(), n, status.enPlayType);
}

// ---------------------------------------------------------------------------------------------
// Maximise, swap, close

void VideoManager::OnDoubleClickPane(int nPaneId)
{
    if (!m_pLayout)
        return;
    // Any double click restores a maximised grid, whichever pane was clicked; otherwise the
    // clicked pane fills the grid.
    if (m_bMaximized) {
        m_pLayout->RestoreLayout();
        m_bMaximized = false;
    } else {
        m_pLayout->MaximizePane(nPaneId);
        m_bMaximized = true;
    }
    for (VideoPlay* p : m_pPlay) {
        if (p)
            p->SetMaxState(m_bMaximized);
    }
    // Tells the service the one-pane or full layout and refreshes the panes shown.
    SyncLayout();
    SetSelPane(nPaneId);
}

void VideoManager::OnSwapWnd(int nSrc, int nDes)
{
    if (!IsValidPane(nSrc) || !IsValidPane(nDes) || !m_pLayout)
        return;
    // The panes swap indices and slots, and m_hWnd is rewritten from them so that the array sent
    // to the service stays in step.
    m_pPlay[nSrc]->SetWndIndex(nDes);
    m_pPlay[nDes]->SetWndIndex(nSrc);
    std::swap(m_pPlay[nSrc], m_pPlay[nDes]);
    m_hWnd[nSrc] = m_pPlay[nSrc]->GetPlayWnd();
    m_hWnd[nDes] = m_pPlay[nDes]->GetPlayWnd();
    // The cells follow the windows: the one now at nSrc takes nSrc's old cell and back.
    m_pLayout->SwapPane(m_pPlay[nSrc], m_pPlay[nDes]);
    // The selection follows to the destination slot.
    m_nSelPane = nDes;
    Svc()->AvSetScreenWnd(m_nScreenId, m_hWnd, kMaxPane);
    VideoPlay* p = m_pPlay[nDes];
    // Rebinding makes a panel not made yet, but does not show it.
    if (p->IsPtzEnabled())
        BindPtzPanel(nDes);
    else
        HidePanel(m_pPtz);
    if (p->GetCapFlags() & PLAY_CAP_FISHEYE)
        BindFisheyePanel(nDes);
    else
        HidePanel(m_pFisheye);
}

void VideoManager::ClosePane(int n)
{
    if (!IsValidPane(n))
        return;
    // The pane stops first; then the panels bound to its window hide.
    m_pPlay[n]->StopPlay();
    m_pPlay[n]->update();
    OnCloseWnd(n);
}

void VideoManager::ResetScreen()
{
    // Clears the maximised state and closes both panels, marking them not open so that a later
    // selection does not bring them back.
    if (m_bMaximized && m_pLayout) {
        m_pLayout->RestoreLayout();
        m_bMaximized = false;
        for (VideoPlay* p : m_pPlay) {
            if (p)
                p->SetMaxState(false);
        }
    }
    if (m_pFisheye) {
        m_pFisheye->SetOpen(false);
        m_pFisheye->hide();
    }
    if (m_pPtz) {
        m_pPtz->m_bOpen = false;
        m_pPtz->hide();
    }
}

void VideoManager::CloseAllWindows()
{
    // A live grid stops each pane here; a playback grid leaves the closing to whoever receives
    // close_all_panel.
    if (m_bLive) {
        for (VideoPlay* p : m_pPlay) {
            if (p)
                p->StopPlay();
        }
        ResetScreen();
    } else {
        emit close_all_panel();
    }
}

void VideoManager::CloseAll()
{
    // Needs the screen id that Init sets.
    if (m_nScreenId < 0) {
        UI_LOG(3, QStringLiteral("Invalid screen [%1]").arg(m_nScreenId));
        return;
    }
    CloseAllWindows();
    // Back to the layout Init started with.
    SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(m_nScreenId == kFaceScreen ? 0 : 3));
}

void VideoManager::OnCloseAllInThread()
{
    CloseAllWindows();
}

void VideoManager::SetFullScreenState(bool bFull)
{
    for (VideoPlay* p : m_pPlay) {
        if (p)
            p->SetFullScreenState(bFull);
    }
}

// ---------------------------------------------------------------------------------------------
// Play requests and views

int VideoManager::GetFreePane()
{
    // Order of choice when not maximised: the selected pane if idle and visible, then the first
    // idle pane among those shown, then the selected pane if shown, else 0. With four shown, pane
    // 2 selected and playing, and pane 1 idle, the result is 1. A maximised grid always gives the
    // selected pane.
    if (m_bMaximized)
        return m_nSelPane;
    if (IsValidPane(m_nSelPane) && m_pPlay[m_nSelPane]->GetPlayStatus().enPlayType == VIDEO_PLAY_NONE &&
        !m_pPlay[m_nSelPane]->isHidden())
        return m_nSelPane;
    const int nShown = m_pLayout ? m_pLayout->m_nShowCount : 0;
    for (int i = 0; i < nShown && i < kMaxPane; ++i) {
        if (m_pPlay[i] && m_pPlay[i]->GetPlayStatus().enPlayType == VIDEO_PLAY_NONE)
            return i;
    }
    if (m_nSelPane >= 0 && m_nSelPane < nShown)
        return m_nSelPane;
    return 0;
}

void VideoManager::GetCurView(CViewBean& view)
{
    view.m_mapRes.clear();
    // Falls back to the stored layout when there is no layout manager.
    const int nLayout = m_pLayout ? m_pLayout->m_enCurLayout : m_enLayout;
    const int n = GridWndCount(nLayout);
    // Every slot gets an entry; slots outside the layout's count or without a pane keep a default
    // CViewRes.
    for (int i = 0; i < kMaxPane; ++i) {
        CViewRes res;
        if (i < n && m_pPlay[i])
            m_pPlay[i]->GetViewRes(res);
        view.m_mapRes.insert(std::make_pair(i, res));
    }
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(nLayout);
}

// ---------------------------------------------------------------------------------------------
// Snapshot of all windows

void VideoManager::OnClickSnapAll()
{
    CSnapshotParam param;
    Svc()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    // Snap mode 1 goes through the dialog; any other mode snaps at once.
    if (param.m_nSnapMode != 1) {
        SnapAll();
        return;
    }
    // The guard forces BMP while the dialog collects the pictures and puts the operator's
    // format back however the dialog ends.
    ManualSnap::FormatGuard guard(param);
    ManualSnap dlg(guard.Format());
    connect(&dlg, &ManualSnap::start_Snap, this, &VideoManager::SnapAll);
    QList<QMetaObject::Connection> lstConn;
    // Connections and marked panes are kept so that both can be undone after the modal dialog;
    // QPointer skips a pane deleted while the dialog ran.
    QList<QPointer<VideoPlay>> lstMarked;
    for (VideoPlay* p : m_pPlay) {
        if (!p)
            continue;
        lstConn.append(connect(p, &VideoPlay::snap_finished, &dlg, &ManualSnap::OnGetSnapItem));
        p->SetManualSnap(true);
        lstMarked.append(p);
    }
    // The dialog's start_Snap runs SnapAll, and the finished pictures reach the dialog through
    // snap_finished.
    dlg.exec();
    for (const QMetaObject::Connection& c : lstConn)
        disconnect(c);
    for (const QPointer<VideoPlay>& p : lstMarked) {
        if (p)
            p->SetManualSnap(false);
    }
}

void VideoManager::SnapAll()
{
    for (VideoPlay* p : m_pPlay) {
        // Only panes whose play status says playing take a picture.
        if (p && p->GetPlayStatus().bPlaying)
            p->Snap();
    }
}

void VideoManager::OnSysCfg()
{
    SysConfigDlg dlg(0, this);
    dlg.exec();
}
