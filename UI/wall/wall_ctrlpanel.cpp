/*
 * Holds the toolbar and the window and LED pages for whichever scene, screen and pane are bound to
 * the panel. SetScene copies the scene's wall info, capability and mode, reopens the page the
 * scene last showed, and refills both pages. SetCurPage and UpdateButtons then decide which
 * toolbar buttons are visible from the capability, the page and the mode. Toolbar clicks and page
 * signals are forwarded to the bound scene, screen or pane, each fetched through a Bound helper
 * that logs and yields null when nothing is bound. Playback updates from panes reach the window
 * page only when they come from the bound pane.
 */
#include "wall_ctrlpanel.h"
#include "ui_wall_ctrlpanel.h"

#include "play_ctrl_layout.h"
#include "wall_ctrlled.h"
#include "wall_ctrlwindow.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "ServiceManager.h"
#include "wall_messages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QThread>

namespace {

// Page numbers match the show type the scene stores. The map page has no stacked widget selected
// for it here.
const int kPageWindows = 0;
const int kPageLeds = 1;
const int kPageMap = 2;
// Scene modes: select mode hides the editing buttons and task mode hides Save.
const int kModeSelect = 0;
const int kModeOperate = 1;
const int kModeTask = 2;
const int kWallTypeDc = 0;
const int kWallTypeDx = 1;
// Only under this window-open mode is the splice button shown.
const int kOpenOverScreens = 2;
const int kLogLevel = 4;

} // namespace

WallCtrlPanel::WallCtrlPanel(QWidget* parent)
    : QWidget(parent), ui(new Ui::WallCtrlPanel), m_pLayoutPicker(nullptr), m_nMode(kModeOperate),
      m_nCurPage(kPageWindows), m_pPageGroup(nullptr), m_bLedHidden(false)
{
    // Registered so these types can travel in queued signal connections.
    qRegisterMetaType<VIDEO_LAYOUT_E>("VIDEO_LAYOUT_E");
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    ui->setupUi(this);

    // The style sheet draws the icon-only buttons by these names; the page buttons share one look.
    ui->frameButtons->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnSave->setObjectName(QStringLiteral("btnSavePanel"));
    ui->btnSplit->setObjectName(QStringLiteral("btnSplitPanel"));
    ui->btnOpen->setObjectName(QStringLiteral("btnOpenWnd"));
    ui->btnClose->setObjectName(QStringLiteral("btnClosePanel"));
    ui->btnSplitJoint->setObjectName(QStringLiteral("btnSplitJointPanel"));
    ui->btnEnable->setObjectName(QStringLiteral("btnEnalePanel"));
    ui->btnDisable->setObjectName(QStringLiteral("btnDisablePanel"));
    ui->btnLock->setObjectName(QStringLiteral("btnLockPanel"));
    ui->btnUnlock->setObjectName(QStringLiteral("btnUnlockPanel"));
    ui->btnPlay->setObjectName(QStringLiteral("btnPlayPanel"));
    ui->btnStop->setObjectName(QStringLiteral("btnStopPanel"));
    ui->framePages->setObjectName(QStringLiteral("WallCtrlPanelFrame"));
    ui->btnWindow->setObjectName(QStringLiteral("btnWindowPanel"));
    ui->btnLED->setObjectName(QStringLiteral("btnWindowPanel"));
    ui->btnMap->setObjectName(QStringLiteral("btnWindowPanel"));

    ui->btnSave->setToolTip(tr("Save Scene"));
    ui->btnSplit->setToolTip(tr("Open Window"));
    ui->btnOpen->setToolTip(tr("Open Window by Coordinates"));
    ui->btnClose->setToolTip(tr("Close All Windows"));
    ui->btnSplitJoint->setToolTip(tr("Splice Screens"));
    ui->btnEnable->setToolTip(tr("Enable All LEDs"));
    ui->btnDisable->setToolTip(tr("Disable All LEDs"));
    ui->btnLock->setToolTip(tr("Lock All Windows"));
    ui->btnUnlock->setToolTip(tr("Unlock All Windows"));
    ui->btnPlay->setToolTip(tr("Start All Decoding"));
    ui->btnStop->setToolTip(tr("Stop All Decoding"));
    ui->btnSortByPosition->setToolTip(tr("Renumber Windows"));
    // The map button stays hidden but still joins the page group, so SetCurPage can check it.
    ui->btnMap->hide();

    m_pPageGroup = new QButtonGroup(this);
    // Exclusive, so checking one page button unchecks the others.
    m_pPageGroup->setExclusive(true);
    for (QPushButton* pButton : {ui->btnWindow, ui->btnLED, ui->btnMap}) {
        pButton->setCheckable(true);
        m_pPageGroup->addButton(pButton);
    }

    m_pLayoutPicker = new PlayCtrlLayout(this);
    m_pLayoutPicker->SetLayoutList({VIDEO_LAYOUT_E(21), VIDEO_LAYOUT_E(0), VIDEO_LAYOUT_E(2), VIDEO_LAYOUT_E(3),
                                    VIDEO_LAYOUT_E(4), VIDEO_LAYOUT_E(7), VIDEO_LAYOUT_E(8), VIDEO_LAYOUT_E(9),
                                    VIDEO_LAYOUT_E(10), VIDEO_LAYOUT_E(11), VIDEO_LAYOUT_E(12), VIDEO_LAYOUT_E(13),
                                    VIDEO_LAYOUT_E(14), VIDEO_LAYOUT_E(15), VIDEO_LAYOUT_E(16), VIDEO_LAYOUT_E(17),
                                    VIDEO_LAYOUT_E(18), VIDEO_LAYOUT_E(19), VIDEO_LAYOUT_E(20)});
    // Hidden until the split button toggles it above itself.
    m_pLayoutPicker->hide();

    // qOverload selects between the two OnSplitScene slots: the one without arguments shows the
    // picker, and the one with a layout applies it.
    connect(ui->btnSplit, &QPushButton::clicked, this, qOverload<>(&WallCtrlPanel::OnSplitScene));
    connect(m_pLayoutPicker, &PlayCtrlLayout::OnClickLayout, this,
            qOverload<VIDEO_LAYOUT_E>(&WallCtrlPanel::OnSplitScene));

    WallCtrlWindow* pWindow = ui->oWindow;
    connect(pWindow, &WallCtrlWindow::maximize, this, &WallCtrlPanel::OnMaximize);
    connect(pWindow, &WallCtrlWindow::close_wnd, this, &WallCtrlPanel::OnCloseWnd);
    connect(pWindow, &WallCtrlWindow::set_layout, this, &WallCtrlPanel::OnSetLayout);
    connect(pWindow, &WallCtrlWindow::set_bottom, this, &WallCtrlPanel::OnSetBottom);
    connect(pWindow, &WallCtrlWindow::set_lock, this, &WallCtrlPanel::OnSetLock);
    connect(pWindow, &WallCtrlWindow::live_view, this, &WallCtrlPanel::OnLiveView);
    connect(pWindow, &WallCtrlWindow::play_back, this, &WallCtrlPanel::OnPlayback);
    connect(pWindow, &WallCtrlWindow::pause_play, this, &WallCtrlPanel::OnPausePlay);
    connect(pWindow, &WallCtrlWindow::stop_play, this, &WallCtrlPanel::OnStopPlay);
    connect(pWindow, &WallCtrlWindow::speed_play, this, &WallCtrlPanel::OnSpeedPlay);
    // These two signals are passed straight on as the panel's own signals.
    connect(pWindow, &WallCtrlWindow::play_record, this, &WallCtrlPanel::play_record);
    connect(pWindow, &WallCtrlWindow::get_play_time, this, &WallCtrlPanel::get_play_time);

    WallCtrlLed* pLed = ui->oLED;
    connect(pLed, &WallCtrlLed::sig_AddLed, this, &WallCtrlPanel::OnAddLed);
    connect(pLed, &WallCtrlLed::sig_EditLed, this, &WallCtrlPanel::OnEditlLed);
    connect(pLed, &WallCtrlLed::sig_DelLed, this, &WallCtrlPanel::OnDellLed);
    connect(pLed, &WallCtrlLed::sig_EnableLed, this, &WallCtrlPanel::OnEnablelLed);
}

WallCtrlPanel::~WallCtrlPanel()
{
    // The picker is parented to this panel; deleting it first also removes it from the panel's
    // children.
    delete m_pLayoutPicker;
    delete ui;
}

WallCtrlWindow* WallCtrlPanel::GetWindowPage() const
{
    return ui->oWindow;
}

WallCtrlLed* WallCtrlPanel::GetLedPage() const
{
    return ui->oLED;
}

QWidget* WallCtrlPanel::GetPageArea() const
{
    return ui->stackedWidget;
}

QPushButton* WallCtrlPanel::GetSaveButton() const
{
    return ui->btnSave;
}

QPushButton* WallCtrlPanel::GetSpliceButton() const
{
    return ui->btnSplitJoint;
}

QPushButton* WallCtrlPanel::GetRenumberButton() const
{
    return ui->btnSortByPosition;
}

void WallCtrlPanel::Log(int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), kLogLevel,
                            "UI/wall_ctrlpanel", nLine, strText);
}

WallScene* WallCtrlPanel::BoundScene(int nLine) const
{
    // Each caller passes its own __LINE__, so the log points at the handler that found nothing
    // bound.
    if (m_pCurScene == nullptr)
        Log(nLine, QStringLiteral("pCurScene is null"));
    return m_pCurScene;
}

WallScreen* WallCtrlPanel::BoundScreen(int nLine) const
{
    if (m_pCurScreen == nullptr)
        Log(nLine, QStringLiteral("pCurScreen is null"));
    return m_pCurScreen;
}

WallPane* WallCtrlPanel::BoundPane(int nLine) const
{
    if (m_pCurPane == nullptr)
        Log(nLine, QStringLiteral("pCurPane is null"));
    return m_pCurPane;
}

void WallCtrlPanel::CopyScene()
{
    // Expects m_pCurScene to be set; both callers check it before calling.
    m_oWallInfo = m_pCurScene->GetWallInfo();
    m_oCapability = m_pCurScene->GetCapability();
    m_nMode = m_pCurScene->GetMode();
}

void WallCtrlPanel::SetScene(WallScene* pScene)
{
    m_pCurScene = pScene;
    // With no scene, the panel keeps the wall info and capability from the last bound scene and
    // shows the window page with an empty LED list.
    int nPage = kPageWindows;
    std::list<CVideoWallLEDBean> lstLed;
    if (m_pCurScene != nullptr) {
        CopyScene();
        // Any show type other than LEDs, the map included, opens the window page.
        nPage = m_pCurScene->GetShowType() == kPageLeds ? kPageLeds : kPageWindows;
        lstLed = m_pCurScene->GetLedBeans();
    }
    // A wall id of 0 or less disables the whole panel.
    setEnabled(m_oWallInfo.m_lWallId > 0);
    // The LED button needs a device that supports at least one LED, and HideLedCtrl must not have
    // been called.
    const bool bLeds = m_oCapability.m_nMaxLed > 0 && !m_bLedHidden;
    ui->btnLED->setVisible(bLeds);
    SetCurPage(nPage);

    const bool bOperate = m_nMode != kModeSelect;
    // Passes whether the wall is DX outside select mode, whether window management is allowed
    // outside select mode, and the raw mode.
    ui->oWindow->SetWallCaps(m_oWallInfo.m_nWallType == kWallTypeDx && bOperate,
                             m_oCapability.m_bWndManage != 0 && bOperate, m_nMode);
    ui->oLED->SetLedList(lstLed);
}

void WallCtrlPanel::SetCurPane(WallPane* pPane)
{
    m_pCurPane = pPane;
    // A null pane clears both the pane and the screen.
    m_pCurScreen = pPane != nullptr ? pPane->GetWindow() : nullptr;
    ui->oWindow->SetPane(m_pCurPane);
}

void WallCtrlPanel::HideLedCtrl()
{
    // The flag keeps later SetScene calls from showing the LED button again.
    m_bLedHidden = true;
    ui->btnLED->hide();
    ui->oLED->hide();
}

void WallCtrlPanel::SetCurPage(int nPage)
{
    m_nCurPage = nPage;
    if (nPage == kPageWindows)
        ui->stackedWidget->setCurrentWidget(ui->oWindow);
    else if (nPage == kPageLeds)
        ui->stackedWidget->setCurrentWidget(ui->oLED);

    // A page number outside the three checks no button, so the old checked button is cleared
    // below.
    QAbstractButton* pChecked = nPage == kPageWindows ? ui->btnWindow
                                : nPage == kPageLeds  ? ui->btnLED
                                : nPage == kPageMap   ? ui->btnMap
                                                      : nullptr;
    if (pChecked != nullptr) {
        pChecked->setChecked(true);
    } else if (QAbstractButton* pOld = m_pPageGroup->checkedButton()) {
        // An exclusive group never lets its last checked button go by itself.
        m_pPageGroup->setExclusive(false);
        pOld->setChecked(false);
        m_pPageGroup->setExclusive(true);
    }
    UpdateButtons();
}

void WallCtrlPanel::UpdateButtons()
{
    const bool bWindowOps = m_oCapability.m_bWndManage != 0;
    const bool bWindows = m_nCurPage == kPageWindows;
    const bool bOperate = m_nMode != kModeSelect;
    // In task mode, Save and its divider hide; in select mode, every editing button hides, while
    // Play and Stop remain on the window page.
    ui->btnSave->setVisible(m_nMode != kModeTask);
    ui->PlayCtrlDivider->setVisible(m_nMode != kModeTask);
    const bool bWindowEdit = bWindowOps && bWindows && bOperate;
    ui->btnSplit->setVisible(bWindowEdit);
    ui->btnOpen->setVisible(bWindowEdit);
    ui->btnLock->setVisible(bWindowEdit);
    ui->btnUnlock->setVisible(bWindowEdit);
    // Close All also shows on the LED page, where on_btnClose_clicked deletes all LEDs instead.
    ui->btnClose->setVisible(bWindowOps && bOperate);
    ui->btnSplitJoint->setVisible(m_oCapability.m_nWndOpenMode == kOpenOverScreens && bWindows && bOperate);
    ui->btnSortByPosition->setVisible(m_oWallInfo.m_nWallType != kWallTypeDc && bWindows && bOperate);
    ui->btnPlay->setVisible(bWindows);
    ui->btnStop->setVisible(bWindows);
    ui->btnEnable->setVisible(m_nCurPage == kPageLeds);
    ui->btnDisable->setVisible(m_nCurPage == kPageLeds);
}

void WallCtrlPanel::TogglePage(int nPage)
{
    // Clicking the button of the page already shown hides the page area; any other click shows it.
    // The page is set either way, so its button stays checked.
    if (m_nCurPage == nPage && !ui->stackedWidget->isHidden())
        ui->stackedWidget->hide();
    else
        ui->stackedWidget->show();
    SetCurPage(nPage);
}

void WallCtrlPanel::on_btnWindow_clicked()
{
    WallScene* pScene = BoundScene(__LINE__);
    if (pScene == nullptr)
        return;
    ui->btnClose->setToolTip(tr("Close All Windows"));
    TogglePage(kPageWindows);
    // The scene keeps the page so that the next SetScene reopens it.
    pScene->SetShowType(kPageWindows);
}

void WallCtrlPanel::on_btnLED_clicked()
{
    WallScene* pScene = BoundScene(__LINE__);
    if (pScene == nullptr)
        return;
    ui->btnClose->setToolTip(tr("Delete All LEDs"));
    TogglePage(kPageLeds);
    pScene->SetShowType(kPageLeds);
}

void WallCtrlPanel::on_btnMap_clicked()
{
    WallScene* pScene = BoundScene(__LINE__);
    if (pScene == nullptr)
        return;
    // The map page is not stored as the scene's show type.
    TogglePage(kPageMap);
}

void WallCtrlPanel::OnSplitScene()
{
    m_pLayoutPicker->ToggleAbove(ui->btnSplit);
}

void WallCtrlPanel::OnSplitScene(VIDEO_LAYOUT_E enLayout)
{
    WallScene* pScene = BoundScene(__LINE__);
    if (pScene == nullptr)
        return;
    // The bindings may have changed since the panel was bound; the check needs the latest ones.
    CopyScene();
    // The count of bound cells must reach rows times columns; for example, a 3x2 wall needs 6
    // bindings, so 5 refuses. The product is formed in long long.
    if (static_cast<long long>(m_oWallInfo.m_mapBind.size()) <
        static_cast<long long>(m_oWallInfo.m_nCols) * m_oWallInfo.m_nRows) {
        ShowWallFailure(tr("Window opening is not allowed on areas that are not bound to any decoding channel."));
        return;
    }
    pScene->SplitScene(enLayout);
}

void WallCtrlPanel::on_btnOpen_clicked()
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->OpenScreenByCoord();
}

void WallCtrlPanel::on_btnClose_clicked()
{
    WallScene* pScene = BoundScene(__LINE__);
    if (pScene == nullptr)
        return;
    // The same button closes every window or deletes every LED, depending on the page shown.
    if (m_nCurPage == kPageLeds)
        pScene->DelAllLed();
    else
        pScene->CloseAllScreens();
}

void WallCtrlPanel::on_btnEnable_clicked()
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->EnableAllLed(true);
}

void WallCtrlPanel::on_btnDisable_clicked()
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->EnableAllLed(false);
}

void WallCtrlPanel::on_btnLock_clicked()
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->LockAllScreens();
}

void WallCtrlPanel::on_btnUnlock_clicked()
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->UnlockAllScreens();
}

void WallCtrlPanel::on_btnPlay_clicked()
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->StartAllPlay();
}

void WallCtrlPanel::on_btnStop_clicked()
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->StopAllPlay();
}

void WallCtrlPanel::RefreshWindowPage()
{
    ui->oWindow->SetPane(m_pCurPane);
}

void WallCtrlPanel::OnMaximize()
{
    if (m_pCurScene == nullptr) {
        Log(__LINE__, QStringLiteral("m_pCurScene is null"));
        return;
    }
    if (WallScreen* pScreen = BoundScreen(__LINE__))
        m_pCurScene->MaximizeScreen(pScreen);
}

void WallCtrlPanel::OnCloseWnd()
{
    if (WallScreen* pScreen = BoundScreen(__LINE__))
        pScreen->OnClose();
}

void WallCtrlPanel::OnSetLayout(VIDEO_LAYOUT_E enLayout)
{
    WallScene* pScene = BoundScene(__LINE__);
    if (pScene == nullptr)
        return;
    WallScreen* pScreen = BoundScreen(__LINE__);
    // The layout is applied only when the scene's CheckSplitCount accepts it for this screen.
    if (pScreen != nullptr && pScene->CheckSplitCount(pScreen, enLayout))
        pScreen->SetLayout(enLayout);
}

void WallCtrlPanel::OnSetBottom()
{
    if (WallScreen* pScreen = BoundScreen(__LINE__))
        pScreen->SetToBottom();
}

void WallCtrlPanel::OnSetLock()
{
    WallScreen* pScreen = BoundScreen(__LINE__);
    if (pScreen == nullptr)
        return;
    pScreen->ToggleLock();
    // Refreshed so that the window page shows the new lock state.
    RefreshWindowPage();
}

void WallCtrlPanel::OnLiveView()
{
    WallPane* pPane = BoundPane(__LINE__);
    if (pPane == nullptr)
        return;
    pPane->ReplayLive();
    RefreshWindowPage();
}

void WallCtrlPanel::OnPlayback()
{
    WallPane* pPane = BoundPane(__LINE__);
    if (pPane == nullptr)
        return;
    pPane->OnSearchRecord();
}

void WallCtrlPanel::OnPausePlay(bool bPause)
{
    WallPane* pPane = BoundPane(__LINE__);
    if (pPane == nullptr)
        return;
    if (bPause)
        pPane->OnPause();
    else
        pPane->OnResume();
}

void WallCtrlPanel::OnStopPlay()
{
    WallPane* pPane = BoundPane(__LINE__);
    if (pPane == nullptr)
        return;
    // The page is refreshed only when the pane reports that the stop returned 0.
    if (pPane->OnStop() == 0)
        RefreshWindowPage();
}

void WallCtrlPanel::OnSpeedPlay(PLAYBACK_SPEED_E enSpeed)
{
    WallPane* pPane = BoundPane(__LINE__);
    if (pPane == nullptr)
        return;
    pPane->SetPreviewSpeed(enSpeed);
}

void WallCtrlPanel::OnFinishPlayback(WallPane* pPane)
{
    // Updates from panes other than the bound one are ignored.
    if (pPane != nullptr && pPane == m_pCurPane)
        RefreshWindowPage();
}

void WallCtrlPanel::OnRefreshPlayTime(N_TIME_T lTime, WallPane* pPane)
{
    if (pPane != nullptr && pPane == m_pCurPane)
        ui->oWindow->SetPlayTime(lTime);
}

void WallCtrlPanel::OnAddLed()
{
    WallScene* pScene = BoundScene(__LINE__);
    if (pScene == nullptr)
        return;
    // No area drawn on the canvas: the canvas picks one.
    QRect area(QPoint(0, 0), QPoint(0, 0));
    pScene->OnAddLed(area);
}

void WallCtrlPanel::OnEditlLed(COMMON_ID lLedId)
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->OnEditlLed(lLedId);
}

void WallCtrlPanel::OnDellLed(COMMON_ID lLedId)
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->OnDellLed(lLedId);
}

void WallCtrlPanel::OnEnablelLed(COMMON_ID lLedId, bool bEnable)
{
    if (WallScene* pScene = BoundScene(__LINE__))
        pScene->OnEnablelLed(lLedId, bEnable);
}

void WallCtrlPanel::hideEvent(QHideEvent* event)
{
    // The picker is hidden along with the panel, so it is closed when the panel shows again.
    m_pLayoutPicker->hide();
    QWidget::hideEvent(event);
}
