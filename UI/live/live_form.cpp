/*
 * Runs one live page. The constructor renames widgets for the style sheet, binds the left column's
 * buttons to their panels, wires the panels and the play-control bar to the live grid, and
 * subscribes to the library's event group 14. Library events reach Update on the library thread
 * and cross to the GUI thread through a queued signal; PendingEvents owns each copy until
 * OnReportEvent takes it. Full screen takes two steps: EnterFullScreen changes window flags and a
 * timer finishes the switch, while event filters make the bar float. The static playing-channel
 * helpers share one map across pages and rebuild every registered channel tree when it changes.
 */
#include "live_form.h"
#include "svc_access.h"
#include "ui_live_form.h"
#include "video_playing_map.h"

#include "channel_collect_dialog.h"
#include "device_panel.h"
#include "login_dlg.h"
#include "play_ctrl_layout.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_live_play_ctrl.h"
#include "video_play.h"
#include "video_seq_display.h"
#include "view_save_dlg.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "ViewBeans.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>

// A reference into the shared map of VideoPlayingMap rather than a copy, so changes made through
// either side are seen by both.
std::map<CHN_ID, std::list<N_HWND>>& LiveForm::PlayingChnMap = VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap);
// Each constructor appends its page's tree and each destructor removes it; RefreshLiveTrees walks
// this list.
QList<QPointer<DevicePanel>> LiveForm::LiveChnPanelList;

namespace {

// Library screen whose page alone announces the recording events: the library reports them to
// every live page.
const int kRecordingScreen = 0;
// Events of group 14 the page reports.
const int kEventRecordingDone = 67;
const int kEventCentralRecordingStopped = 68;
const int kEventGroupRecord = 14;
// Permissions of the left column's lower group.
const int kPermViewToolBar = 9;
const int kPermView = 10;
const int kPermPatrolToolBar = 11;
const int kPermPatrol = 12;
// Delay before the page goes full screen, so that its new window flags have taken effect.
const int kFullScreenDelayMs = 100;
// What the restored screen falls back to when the library remembers nothing.
const VIDEO_LAYOUT_E kRestoreLayout = static_cast<VIDEO_LAYOUT_E>(3);
const COMMON_ID kRestoreViewId = 0;


// Pop-up with no folder and no path; the page passes 0 for error texts and 1 for success notes,
// while recording reports build their own PopMsg.
void ShowMsg(int nType, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nType, strText, std::string(), -1, std::string()));
}

// One rebuild per tree however many windows report meanwhile (the tree keeps it pending).
void RefreshLiveTrees()
{
    // A QPointer turns null once its tree is destroyed, so trees that went without being removed
    // are passed over here.
    for (const QPointer<DevicePanel>& pPanel : LiveForm::LiveChnPanelList) {
        if (pPanel)
            pPanel->DelayRefresh();
    }
}

// The live trees follow the live screens' map, from the first page or the first report through
// the page's operations on; the connection is made once for each notifier.
void HookLiveTrees()
{
    // Remembers the notifier already connected: a repeated call with the same notifier returns at
    // once, so one map change never triggers two refreshes; a new notifier object gets its own
    // connection.
    static QPointer<VideoPlayingMap> s_pHooked;
    VideoPlayingMap* pNotifier = VideoPlayingMap::Notifier();
    if (s_pHooked == pNotifier)
        return;
    s_pHooked = pNotifier;
    // The notifier is also the connection's context, so the lambda is dropped together with it;
    // changes to maps other than the live one are ignored.
    QObject::connect(pNotifier, &VideoPlayingMap::map_changed, pNotifier, [](int nMap) {
        if (nMap == VideoPlayingMap::kLiveMap)
            RefreshLiveTrees();
    });
}

} // namespace

// Order matters: the grid is initialised before ConnectSignals, and pane 0 is selected only
// afterwards, so whatever the selection emits already reaches the page and the tree.
LiveForm::LiveForm(int nScreen, QWidget* parent)
    : PageForm(parent), ui(new Ui::LiveForm), m_bFullScreen(false), m_lCurViewId(-1), m_nScreenId(nScreen),
      m_pBtnGroupPanel(nullptr), m_barFlags()
{
    // The slots connected by Designer name stay connected after the renaming below.
    ui->setupUi(this);
    // Registered before the hook so that the first refresh already includes this page's tree.
    LiveChnPanelList.append(ui->oGroup);
    HookLiveTrees();

    // These object names are what the style sheet selects on; several widgets deliberately share
    // one name.
    for (QWidget* pPanel : {static_cast<QWidget*>(ui->oLeftframe), static_cast<QWidget*>(ui->oRightPanel),
                            static_cast<QWidget*>(ui->up_frame), static_cast<QWidget*>(ui->bottom_frame),
                            static_cast<QWidget*>(ui->frame)})
        pPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->channel_collect_history->setObjectName(QStringLiteral("PanelCtrl"));
    ui->view_patrol->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnGroup->setObjectName(QStringLiteral("btnChannel"));
    ui->btnPatrol->setObjectName(QStringLiteral("btnPatrol1"));

    // Each button shows its panel in its group's stack; the arrows open their group's first.
    auto bind = [](PanelCtrlBtn* pBtn, QWidget* pPanel, QStackedWidget* pStack) {
        pBtn->m_pPanel = pPanel;
        pBtn->m_pParentPanel = pStack;
    };
    bind(ui->btnGroup, ui->oGroup, ui->up_stackedWidget);
    bind(ui->point1, ui->oGroup, ui->up_stackedWidget);
    bind(ui->btnCollect, ui->oCollect, ui->up_stackedWidget);
    bind(ui->btnHistory, ui->oHistory, ui->up_stackedWidget);
    bind(ui->btnView, ui->oView, ui->bottom_stackedWidget);
    bind(ui->point2, ui->oView, ui->bottom_stackedWidget);
    bind(ui->btnPatrol, ui->oPatrol, ui->bottom_stackedWidget);
    // Only the five text buttons toggle; the arrows stay plain push buttons.
    for (PanelCtrlBtn* pBtn : {ui->btnGroup, ui->btnCollect, ui->btnHistory, ui->btnView, ui->btnPatrol})
        pBtn->setCheckable(true);

    ui->channel_collect_history->AddCtrlButton(ui->btnGroup);
    ui->channel_collect_history->AddCtrlButton(ui->btnCollect);
    ui->channel_collect_history->AddCtrlButton(ui->btnHistory);
    // The arrow has to be set before InitPointButton, which sets it up.
    ui->channel_collect_history->m_pPointBtn = ui->point1;
    ui->channel_collect_history->InitPointButton();
    ui->view_patrol->AddCtrlButton(ui->btnView);
    ui->view_patrol->AddCtrlButton(ui->btnPatrol);
    ui->view_patrol->m_pPointBtn = ui->point2;
    ui->view_patrol->InitPointButton();
    // Parented to the page, so Qt deletes it with the page.
    m_pBtnGroupPanel = new PanelCtrlBtnGroupPanel(this);
    m_pBtnGroupPanel->AddGroup(ui->channel_collect_history);
    m_pBtnGroupPanel->AddGroup(ui->view_patrol);

    // A double click in the favourites plays exactly as one in the channel tree.
    connect(ui->oCollect, &CollectPanel::connect_live, ui->oGroup, &LiveVideoChnPanel::onTreeItemDoubleClicked);
    LoginDlg* pLogin = LoginDlg::GetInstance();
    connect(pLogin, &LoginDlg::hide_collect, this, &LiveForm::OnHideShowCollectPanel);
    // String-based connect, so a wrong signature only shows up as a runtime warning rather than a
    // compile error.
    connect(pLogin, SIGNAL(hide_chn_col_btn(bool)), ui->oGroup, SLOT(OnShowColFlag(bool)));
    connect(ui->oGroup, &DevicePanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);
    connect(ui->oGroup, &DevicePanel::open_collect_dialog, this, &LiveForm::OnOpenCollectDialog);
    connect(ui->oHistory, &HistoryPanel::play_live, ui->oVideoPlay, &LiveVideoManager::OnPlayHistory);
    connect(this, &LiveForm::recover_history, ui->oHistory, &HistoryPanel::AddHistoryItems);
    connect(ui->oGroup, &DevicePanel::refresh_device_chn, this, &LiveForm::OnRefreshDeviceChn);

    // Start state: only the upper group with the channel tree is open, its arrow shows as up and
    // the lower arrow as down.
    ui->bottom_stackedWidget->hide();
    ui->up_stackedWidget->setCurrentWidget(ui->oGroup);
    ui->oGroup->show();
    PanelCtrlBtnGroup::SetPointPicture(ui->point1, true);
    PanelCtrlBtnGroup::SetPointPicture(ui->point2, false);
    ui->btnGroup->setChecked(true);
    ui->oCollect->SetMode(1);
    ui->oCollect->SetDragMode(true, false, true);
    ui->btnCollect->hide();
    // Nothing in the page offers the history: it only keeps what the grid plays.
    ui->btnHistory->hide();

    // The splitter's first part keeps its size on resize, and all extra width goes to the second.
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->blankFrame->hide();
    // Both filters matter only in full screen, where they hide the floating bar and bring it back.
    ui->oPlayCtrl->installEventFilter(this);
    ui->blankFrame->installEventFilter(this);

    ui->oVideoPlay->Init(m_nScreenId, true, 0);
    ConnectSignals();
    ui->oVideoPlay->SetSelPane(0);
    // Paired with DetachServiceEvent in the destructor, so the library stops calling Update before
    // the page is freed.
    Svc()->AttachServiceEvent(this, kEventGroupRecord);
}

LiveForm::~LiveForm()
{
    // Removed before ui is deleted, because the entry is ui->oGroup.
    LiveChnPanelList.removeAll(ui->oGroup);
    Svc()->DetachServiceEvent(this, kEventGroupRecord);
    delete ui;
    ui = nullptr;
}

void LiveForm::ConnectSignals()
{
    LiveVideoManager* pGrid = ui->oVideoPlay;
    Ui_LivePlayCtrl* pBar = ui->oPlayCtrl->GetUi();

    // Queued because Update runs on the library thread; the slot then runs on this object's GUI
    // thread.
    connect(this, &LiveForm::report_event, this, &LiveForm::OnReportEvent, Qt::QueuedConnection);
    connect(ui->oView, &ViewPanel::play_view, this, &LiveForm::OnPlayView);
    connect(ui->oView, &ViewPanel::seq_display_custom_views, pGrid, &LiveVideoManager::OnPlayCustomViewSeq);
    connect(ui->oView, &ViewPanel::seq_display_default_view, pGrid, &LiveVideoManager::OnPlayDefaultViewSeq);
    connect(ui->oView, &ViewPanel::delete_view, this, &LiveForm::OnDeleteView);
    connect(pGrid, &LiveVideoManager::setCurPlayView, ui->oView, &ViewPanel::setCurView);
    connect(ui->oGroup, &LiveVideoChnPanel::play_stream, pGrid, &LiveVideoManager::OnPlayStream);
    connect(ui->oGroup, &LiveVideoChnPanel::play_group, pGrid, &LiveVideoManager::OnPlayGroup);
    connect(ui->oPatrol, &PatrolPanel::play_Patrol, pGrid, &LiveVideoManager::OnPlayPatrol);
    connect(ui->oPlayCtrl->GetLayoutPicker(), &PlayCtrlLayout::OnClickLayout, pGrid, &VideoManager::SetPaneLayout);
    connect(pGrid, &LiveVideoManager::record_history, ui->oHistory, &HistoryPanel::AddHistoryItems);
    // The bar's own slots (connected by name when its form was built) flip Pause and Resume
    // before these run.
    connect(pBar->btnFull, &QPushButton::clicked, this, &LiveForm::OnFullScreen);
    connect(pBar->btnStop, &QPushButton::clicked, pGrid, &VideoManager::OnCloseAllInThread);
    connect(pBar->btnSnapAll, &QPushButton::clicked, pGrid, &VideoManager::OnClickSnapAll);
    connect(pBar->btnNext, &QPushButton::clicked, this, &LiveForm::OnNext);
    connect(pBar->btnPause, &QPushButton::clicked, this, &LiveForm::OnPause);
    connect(pBar->btnPrev, &QPushButton::clicked, this, &LiveForm::OnPrev);
    connect(pBar->btnResume, &QPushButton::clicked, this, &LiveForm::OnResume);
    connect(pBar->btnSaveAs, &QPushButton::clicked, this, &LiveForm::onSaveAsView);
    connect(pGrid, &VideoManager::sel_chn, ui->oGroup, &DevicePanel::OnSetSelectChn);
    connect(pGrid, &VideoManager::sel_patrol, ui->oPatrol, &PatrolPanel::OnSetSelectPatrol);
    connect(pGrid, &VideoManager::sel_pane_refresh, this, &LiveForm::updatePlayCtrl);
    connect(pGrid, &VideoManager::sig_full_screen, this, &LiveForm::OnFullScreen);
}

// ---------------------------------------------------------------------------------------------
// Page life

void LiveForm::InitPage()
{
    // Tree and rights are refreshed on every entry to the page; the last screen is restored only
    // when PageForm's m_bOpen is set.
    ui->oGroup->Reload();
    ApplyPermissions();
    if (!m_bOpen)
        return;
    // Defaults that stay in place when GetLastScreenState writes nothing into them.
    VIDEO_LAYOUT_E enLayout = kRestoreLayout;
    COMMON_ID lViewId = kRestoreViewId;
    Svc()->GetLastScreenState(m_nScreenId, enLayout, lViewId);
    RestoreLastScreen(enLayout, lViewId);
}

void LiveForm::ApplyPermissions()
{
    CServiceManager* pSvc = Svc();
    const bool bView = pSvc->SessionQueryUserPermission(kPermView) != 0;
    const bool bPatrol = pSvc->SessionQueryUserPermission(kPermPatrol) != 0;
    ui->oView->SetToolBarVisible(pSvc->SessionQueryUserPermission(kPermViewToolBar) != 0);
    ui->oPatrol->SetToolBarVisible(pSvc->SessionQueryUserPermission(kPermPatrolToolBar) != 0);

    // Put back in their order after a change of user, so that the views button stays first and
    // the arrow opens its panel; a group left without buttons hides itself.
    PanelCtrlBtnGroup* pGroup = ui->view_patrol;
    // Wanted order is views first, then patrol, e.g. a user with only patrol rights gets
    // [btnPatrol].
    QList<PanelCtrlBtn*> lstWanted;
    if (bView)
        lstWanted << ui->btnView;
    if (bPatrol)
        lstWanted << ui->btnPatrol;
    // The group is rebuilt only when its buttons differ, so an unchanged user keeps the group's
    // current state.
    if (pGroup->GetCtrlButtons() != lstWanted) {
        // Iterates over a copy because RemoveCtrlButton changes the group's list while the loop
        // runs.
        for (PanelCtrlBtn* pBtn : QList<PanelCtrlBtn*>(pGroup->GetCtrlButtons()))
            pGroup->RemoveCtrlButton(pBtn);
        for (PanelCtrlBtn* pBtn : qAsConst(lstWanted))
            pGroup->AddCtrlButton(pBtn);
    }
    // With no buttons wanted, the arrow keeps its old panel, but its group is hidden anyway.
    if (!lstWanted.isEmpty())
        ui->point2->m_pPanel = lstWanted.first()->m_pPanel;
}

void LiveForm::RestoreLastScreen(VIDEO_LAYOUT_E enLayout, COMMON_ID lViewId)
{
    ui->oVideoPlay->SetPaneLayout(enLayout);
    CViewBean oView;
    // A non-zero result means the view is not available: the layout stays applied, but the current
    // view id is not set.
    if (Svc()->ViewGetElement(lViewId, oView) != 0)
        return;
    ui->oView->setCurView(oView);
    m_lCurViewId = oView.m_lId;
}

void LiveForm::OnClosePage()
{
    // Closing the page empties the grid and resets filter and tree, so that a later InitPage
    // starts from a clean page.
    ui->oVideoPlay->CloseAll();
    ui->oView->ResetFilter();
    ui->oGroup->Reload();
    m_lCurViewId = -1;
}

void LiveForm::GetScreenView(CViewBean& oView)
{
    ui->oVideoPlay->GetCurView(oView);
}

void LiveForm::RecoverHistory(std::list<CHN_ID>& lstChn)
{
    emit recover_history(lstChn);
}

void LiveForm::OnPlayView(CViewBean& oView)
{
    m_lCurViewId = oView.m_lId;
    ui->oVideoPlay->OnPlayView(oView);
}

// ---------------------------------------------------------------------------------------------
// Recording events

void LiveForm::Update(CEventBean& event)
{
    // Every live page hears of a completed recording and of stopped central recording; the
    // operator is told once, by the first page, not once per page.
    const bool bRecordingEvent =
        event.m_nEventType == kEventRecordingDone || event.m_nEventType == kEventCentralRecordingStopped;
    // Other events of the group pass on any page; only the two recording events are limited to
    // screen 0.
    if (bRecordingEvent && m_nScreenId != kRecordingScreen)
        return;
    // Copy hands the GUI thread a heap copy that m_pendingEvents keeps until Take claims it.
    emit report_event(m_pendingEvents.Copy(event));
}

void LiveForm::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    // From here the unique_ptr owns the copy, and it is freed on every path out of the slot.
    const std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    if (event->m_nEventType == kEventCentralRecordingStopped) {
        ShowMsg(1, tr("Central recording stopped."));
    } else if (event->m_nEventType == kEventRecordingDone) {
        const QString strPath = QString::fromStdString(event->m_strText);
        const QString strFolder = CCommonUtil::GetFilePath(strPath);
        const QString strFile = CCommonUtil::GetFileName(strPath);
        // What the library would call the file is asked for its own sake; the operator is shown
        // and led to the path it reported.
        CCommonUtil::GetRecordFileRealName(strFolder, strFile, event->m_lParam2);
        QString strText = tr("Recording succeeded (%1).").arg(strFile);
        strText.replace(QLatin1String("$"), QLatin1String(" $"));
        // Type 2 also carries the folder and the full path, which the pop-up uses to lead to the
        // file.
        PopInfo::GetInstance()->ShowMsg(PopMsg(2, strText, strFolder.toStdString(), -1, event->m_strText));
    }
}

// ---------------------------------------------------------------------------------------------
// Saving the screen as a view

void LiveForm::onSaveAsView()
{
    // With no current view the record starts empty; otherwise the stored view supplies id, name
    // and kind.
    CViewBean oView;
    if (m_lCurViewId != -1)
        Svc()->ViewGetElement(m_lCurViewId, oView);
    // Only the layout and the windows are overwritten from the grid; id, name and kind stay as
    // loaded.
    ui->oVideoPlay->GetCurView(oView);

    ViewSaveDlg dlg(this);
    dlg.setWindowTitle(tr("Save View"));
    // Only the views this page saved itself may be overwritten from here.
    const COMMON_ID lOverwriteId = oView.m_nKind == kSavedViewKind ? m_lCurViewId : -1;
    dlg.SetCurName(lOverwriteId, QString::fromStdString(oView.m_strName));
    // A refused save brings the dialog back with what was typed; Cancel gives it up.
    CViewBean saved;
    for (;;) {
        if (dlg.exec() != QDialog::Accepted)
            return;
        // Reset on every pass so a failed save-as leaves no id -1, name or kind behind for a later
        // overwrite attempt.
        saved = oView;
        int nRet = 0;
        QString strName;
        if (dlg.GetSaveAsName(strName)) {
            saved.m_lId = -1;
            saved.m_strName = strName.toStdString();
            saved.m_nKind = kSavedViewKind;
            nRet = Svc()->ViewAddElement(saved);
        } else {
            // Overwrites the existing record under its own id with the grid's current layout and
            // windows.
            nRet = Svc()->ViewModifyElement(saved);
        }
        if (nRet == 0)
            break;
        // The error text comes from the library's return code, and the loop reopens the dialog.
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
    }
    ShowMsg(1, tr("View saved successfully."));
    m_lCurViewId = saved.m_lId;
}

void LiveForm::OnDeleteView(int nViewId)
{
    // Forgets a deleted view, so the next save cannot try to overwrite it.
    if (nViewId == m_lCurViewId)
        m_lCurViewId = -1;
}

// ---------------------------------------------------------------------------------------------
// Sequences

void LiveForm::StepSequence(int nStep)
{
    LiveVideoManager* pGrid = ui->oVideoPlay;
    if (pGrid->IsSeqRunning()) {
        if (nStep > 0)
            pGrid->NextSeq();
        else if (nStep < 0)
            pGrid->PrevSeq();
        else
            pGrid->PauseResumeSeq();
        return;
    }
    VideoPlay* pPane = pGrid->GetSelPane();
    // When no pane is selected, or the selected pane has no sequence, the buttons do nothing.
    if (pPane == nullptr || pPane->GetSeqDisplay() == nullptr)
        return;
    VideoSeqDisplay* pSeq = pPane->GetSeqDisplay();
    if (nStep > 0)
        pSeq->Next();
    else if (nStep < 0)
        pSeq->Prev();
    else
        pSeq->PauseResume();
}

void LiveForm::OnNext()
{
    StepSequence(1);
}

void LiveForm::OnPrev()
{
    StepSequence(-1);
}

void LiveForm::OnPause()
{
    StepSequence(0);
}

void LiveForm::OnResume()
{
    // Same toggle as OnPause; the bar shows only one of the two buttons, so each click flips the
    // state.
    StepSequence(0);
}

void LiveForm::updatePlayCtrl()
{
    LiveVideoManager* pGrid = ui->oVideoPlay;
    const bool bMultiRunning = pGrid->IsSeqRunning();
    const bool bMultiPaused = bMultiRunning && pGrid->IsSeqPaused();
    bool bEnabled = bMultiRunning;
    bool bPaused = bMultiPaused;
    VideoPlay* pPane = pGrid->GetSelPane();
    if (pPane != nullptr && pPane->GetSeqDisplay() != nullptr) {
        const VideoSeqDisplay* pSeq = pPane->GetSeqDisplay();
        // A sequence id above 0 means the window plays its own sequence. Example: with no screen
        // sequence and a paused window sequence, the buttons are enabled and Resume is shown.
        const bool bOwnSeq = pSeq->GetSeqId() > 0;
        bEnabled = bOwnSeq || bMultiRunning;
        bPaused = (bOwnSeq && pSeq->IsPaused()) || bMultiPaused;
    }
    ui->oPlayCtrl->UpdateSeqButtons(bEnabled, bPaused);
}

// ---------------------------------------------------------------------------------------------
// Full screen

void LiveForm::OnFullScreen()
{
    // Flipped first, so that Escape, the button and the grid's signal all run the same toggle.
    m_bFullScreen = !m_bFullScreen;
    if (m_bFullScreen)
        EnterFullScreen();
    else
        LeaveFullScreen();
    ui->oPlayCtrl->SetFullScreen(m_bFullScreen);
    ui->oVideoPlay->SetFullScreenState(m_bFullScreen);
}

void LiveForm::EnterFullScreen()
{
    // Chooses the screen under the page's centre, falling back to the primary screen; if neither
    // exists, the rect is empty.
    QScreen* pScreen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    if (pScreen == nullptr)
        pScreen = QGuiApplication::primaryScreen();
    const QRect rcScreen = pScreen != nullptr ? pScreen->geometry() : QRect();

    ui->blankFrame->show();
    ui->oLeftPanel->hide();
    ui->oPlayCtrl->hide();
    // Kept before the flags change, so LeaveFullScreen can restore the docked bar.
    m_barFlags = ui->oPlayCtrl->windowFlags();
    ui->oPlayCtrl->setWindowFlags(Qt::Tool | Qt::CoverWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const int nBarHeight = ui->oPlayCtrl->height();
    // Docked along the bottom edge: with a 1920x1080 screen at 0,0 and a 40-pixel bar, y = 1079 +
    // 1 - 40 = 1040.
    ui->oPlayCtrl->setGeometry(rcScreen.left(), rcScreen.bottom() + 1 - nBarHeight, rcScreen.width(), nBarHeight);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Changing the window flags hides the page, and the rest waits for the timer.
    QTimer::singleShot(kFullScreenDelayMs, this, &LiveForm::OnFullScreenTimeout);
}

void LiveForm::OnFullScreenTimeout()
{
    // Left again before the delay ran out: nothing to finish.
    if (!m_bFullScreen)
        return;
    showFullScreen();
    // The page is now its own window, so the screen is picked by the parent's centre.
    QWidget* pRef = parentWidget() != nullptr ? parentWidget() : this;
    QScreen* pScreen = QGuiApplication::screenAt(pRef->mapToGlobal(pRef->rect().center()));
    if (pScreen == nullptr)
        pScreen = QGuiApplication::primaryScreen();
    if (pScreen != nullptr)
        setGeometry(pScreen->geometry());
    emit sig_full_screen(m_ePage, true);
}

void LiveForm::LeaveFullScreen()
{
    // Becomes a child again first, then the frameless bit is cleared; showNormal is needed because
    // setWindowFlags hides the widget.
    setWindowFlags(Qt::SubWindow);
    setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
    showNormal();
    emit sig_full_screen(m_ePage, false);
    ui->blankFrame->hide();
    ui->oLeftPanel->show();
    ui->oPlayCtrl->setWindowFlags(m_barFlags);
    ui->oPlayCtrl->show();
}

bool LiveForm::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bFullScreen) {
        if (watched == ui->oPlayCtrl) {
            // The bar hides when the mouse leaves it or it loses activation, unless the layout
            // picker is open and still needs it.
            const bool bLeft = event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Leave;
            if (bLeft && ui->oPlayCtrl->GetLayoutPicker()->isHidden())
                ui->oPlayCtrl->hide();
        } else if (watched == ui->blankFrame && event->type() == QEvent::Enter) {
            ui->oPlayCtrl->show();
            ui->oPlayCtrl->raise();
        }
    }
    // Events are always passed on, never swallowed here.
    return PageForm::eventFilter(watched, event);
}

void LiveForm::keyReleaseEvent(QKeyEvent* event)
{
    // Escape leaves full screen through the toggle, so bar and grid are updated too; otherwise the
    // key goes to PageForm.
    if (event->key() == Qt::Key_Escape && m_bFullScreen) {
        OnFullScreen();
        return;
    }
    PageForm::keyReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Left column

void LiveForm::on_btnGroup_clicked()
{
    ShowOrFoldPanel(ui->btnGroup, ui->btnView);
}

void LiveForm::on_btnView_clicked()
{
    ShowOrFoldPanel(ui->btnView, ui->btnGroup);
}

void LiveForm::ShowOrFoldPanel(PanelCtrlBtn* pBtn, PanelCtrlBtn* pOtherBtn)
{
    // The column's two main panels, the channel tree and the views, may stand one above the
    // other; clicking one that is shown folds it only while the other is there to fill the column.
    if (!pBtn->IsPanelShown()) {
        pBtn->ShowPanel();
        pBtn->SetPanelVisible(true);
    } else if (pOtherBtn->IsPanelShown()) {
        pBtn->SetPanelVisible(false);
    }
}

void LiveForm::OnHideShowCollectPanel(bool bShow)
{
    ui->btnCollect->setVisible(bShow);
}

void LiveForm::OnOpenCollectDialog(CHN_ID lChnId)
{
    ChannelCollectDialog dlg(lChnId, 1, this);
    dlg.exec();
}

void LiveForm::OnRefreshDeviceChn(DEV_ID lDevId)
{
    Svc()->DevRefreshElements(lDevId);
}

// ---------------------------------------------------------------------------------------------
// Playing-channel map

void LiveForm::AddPlayingChn(CHN_ID lChnId, N_HWND hWnd)
{
    // Hooked here as well because these statics may run before any page exists.
    HookLiveTrees();
    // The trees hear of the page's own changes at once; the windows' reports reach them through
    // the map's signal.
    if (VideoPlayingMap::Add(VideoPlayingMap::kLiveMap, lChnId, hWnd))
        RefreshLiveTrees();
}

void LiveForm::RemovePlayingWnd(N_HWND hWnd)
{
    HookLiveTrees();
    if (VideoPlayingMap::RemoveWnd(VideoPlayingMap::kLiveMap, hWnd))
        RefreshLiveTrees();
}

bool LiveForm::IsChnPlaying(CHN_ID lChnId)
{
    return VideoPlayingMap::IsPlaying(VideoPlayingMap::kLiveMap, lChnId);
}
