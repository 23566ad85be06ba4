/*
 * Runs the operation tab of the wall page. The constructor wires the wall area, control panel and
 * resource panels to this form's slots and builds the two tab groups of the resource column.
 * InitPage reads the session's permissions, then RefreshWalls reloads every wall, giving each one
 * a tab in the wall area and a WallAddWallBtn in m_hashWallBtn. The parameterless OnSwitchWall
 * sets m_lCurWallId, which button styling, scene switching and sequence mode all read. Scene
 * commands reach the wall through WithCurWall or CurScene, and a scene switch runs on a
 * SwitchSceneThread whose result comes back in OnTaskDone.
 */
#include "wall_operateform.h"
#include "ui_wall_operateform.h"

#include "channel_collect_dialog.h"
#include "login_dlg.h"
#include "my_messag_box.h"
#include "panelctrl_btn.h"
#include "play_select_stream.h"
#include "pop_info.h"
#include "video_ptz.h"
#include "wall_addwallbtn.h"
#include "wall_area.h"
#include "wall_channel_panel.h"
#include "wall_config_dlg.h"
#include "wall_ctrlpanel.h"
#include "wall_messages.h"
#include "wall_pane.h"
#include "wall_patrol_progress.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_split_dlg.h"
#include "wall_video_wall.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// Adding a wall is refused once the wall area holds this many walls, of any type.
const int kMaxWalls = 20;
// The cap on decoding-card walls; the count is taken from the service, not from the wall area.
const int kMaxCardWalls = 2;
// How long the cover stays up after a sequence stops before OnRefreshScreen reloads the scene, in
// milliseconds.
const int kStopWaitMs = 5000;
// Width in pixels given to the resource column when it shows; the wall side takes the rest of the
// form's width.
const int kResourceWidth = 300;
// Permission ids as passed to the service's session query.
const int kPermConfigure = 7;
const int kPermOperate = 8;
// One of these shows the sequence panel's tool bar; the other decides whether the sequence tab
// stays in its group.
const int kPermPatrolToolBar = 11;
const int kPermPatrol = 12;

// The sheets colour the button and its frame alike and nothing else the button holds (its menu).
const char* const kCurWallStyle = "QPushButton{background-color: #0089fa; color:#ffffff;} "
                                  "QFrame{background-color: #0089fa;}";
// The style of every wall button except the current wall's.
const char* const kOtherWallStyle = "QPushButton{background-color: #263040; color:#93a0b1;} "
                                    "QFrame{background-color: #263040;}";

// True for any non-zero answer from the service for this permission in the current session.
bool HasPermission(int nPermission)
{
    return CServiceManager::GetInstance()->SessionQueryUserPermission(nPermission) != 0;
}

} // namespace

// Only stores the ids; the service call is made in DoTask.
SwitchSceneThread::SwitchSceneThread(WALL_ID lWallId, COMMON_ID lSceneId) : m_lWallId(lWallId), m_lSceneId(lSceneId) {}

// Runs off the GUI thread. The returned code reaches OnTaskDone, where non-zero is shown as a
// failure and zero reloads the current scene.
int SwitchSceneThread::DoTask()
{
    return CServiceManager::GetInstance()->VideoWallEnableScene(m_lWallId, m_lSceneId);
}

// m_lCurWallId starts at -1, so no wall button is styled as current until the first switch.
WallOperateForm::WallOperateForm(QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::WallOperateForm), m_pBtnGroupPanel(nullptr), m_bOperate(true),
      m_bConfigure(true), m_pPatrolProgress(nullptr), m_bPatrolMode(false), m_lCurWallId(-1), m_pWaitWidget(nullptr),
      m_nWaitFlag(0), m_pPtz(nullptr)
{
    ui->setupUi(this);
    // The shared object name lets one style sheet rule give all five containers the same
    // background.
    for (QWidget* pPanel : {static_cast<QWidget*>(ui->frame), static_cast<QWidget*>(ui->up_frame),
                            static_cast<QWidget*>(ui->up_stackedWidget), static_cast<QWidget*>(ui->bottom_frame),
                            static_cast<QWidget*>(ui->bottom_stackedWidget)})
        pPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnAddWall->setObjectName(QStringLiteral("btnAddWallADU"));
    ui->oWallArea->SetMode(1);
    // The resource column (index 0) keeps its size when the splitter grows, and the wall side
    // (index 1) takes all the extra space.
    ui->OperPanel->setStretchFactor(0, 0);
    ui->OperPanel->setStretchFactor(1, 1);

    // made as a window of its own, then placed over the tab; it shows only for a PTZ pane
    m_pPtz = new VideoPtz(nullptr);
    // As a child of the form, its move() in OnShowPtz is in form coordinates; the destructor still
    // deletes it explicitly.
    m_pPtz->setParent(this);
    m_pPtz->hide();

    connect(ui->oWallArea, &WallArea::select_changed, this, &WallOperateForm::OnSelChanged);
    connect(ui->oWallArea, &WallArea::sel_patrol, ui->oPatrol, &PatrolPanel::OnSetSelectPatrol);
    connect(ui->oWallArea, &WallArea::finish_playback, ui->oCtrlPanel, &WallCtrlPanel::OnFinishPlayback);
    connect(ui->oWallArea, &WallArea::refresh_play_time, ui->oCtrlPanel, &WallCtrlPanel::OnRefreshPlayTime);
    // QOverload chooses the parameterless slot, which reads the wall area's current wall rather
    // than taking one as an argument.
    connect(ui->oWallArea, &WallArea::switch_wall, this, QOverload<>::of(&WallOperateForm::OnSwitchWall));
    connect(ui->oWallArea, &WallArea::refreshctrlpanel, this, &WallOperateForm::OnRefreshCtrlpanel);
    connect(ui->oWallArea, &WallArea::show_ptz, this, &WallOperateForm::OnShowPtz);
    connect(ui->oWallArea, &WallArea::sel_chn, this, &WallOperateForm::OnSelCamera);
    // The control panel's buttons are connected straight to the scene commands, which act on
    // whatever wall is current when clicked.
    connect(ui->oCtrlPanel->GetSaveButton(), &QPushButton::clicked, this, &WallOperateForm::OnSaveScene);
    connect(ui->oCtrlPanel->GetSpliceButton(), &QPushButton::clicked, this, &WallOperateForm::OnSplitJoint);
    connect(ui->oCtrlPanel->GetRenumberButton(), &QPushButton::clicked, this, &WallOperateForm::OnSortByPos);
    connect(ui->oCtrlPanel, &WallCtrlPanel::play_record, this, &WallOperateForm::OnPlayRecord);
    connect(ui->oCtrlPanel, &WallCtrlPanel::get_play_time, this, &WallOperateForm::OnGetPlayTime);
    connect(ui->oGroup, &WallChnPanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);
    connect(ui->oGroup, &WallChnPanel::WallToSel, this, &WallOperateForm::OnPlayToSelScreen);
    connect(ui->oGroup, &WallChnPanel::WallToAll, this, &WallOperateForm::OnPlayToWall);
    connect(ui->oGroup, &WallChnPanel::open_collect_dialog, this, &WallOperateForm::OnOpenCollectDialog);
    connect(ui->oScene, &WallScenePanel::switch_scene, this, &WallOperateForm::OnSwitchscene);
    connect(ui->oScene, &WallScenePanel::add_scene, this, &WallOperateForm::OnAddScene);
    connect(ui->oScene, &WallScenePanel::edit_scene, this, &WallOperateForm::OnEditScene);
    connect(ui->oScene, &WallScenePanel::del_scene, this, &WallOperateForm::OnDelScene);
    connect(ui->oPatrol, &PatrolPanel::play_Patrol, this, &WallOperateForm::OnPlayPatrol);
    connect(ui->oPatrol, &PatrolPanel::PatrolToSel, this, &WallOperateForm::OnPatrolToSelScreen);
    connect(ui->oPatrol, &PatrolPanel::PatrolToAll, this, &WallOperateForm::OnPatrolToWall);
    connect(ui->oMenuPanel, &WallCustomMenu::add_wall_dc, this, &WallOperateForm::OnAddWallDC);
    connect(ui->oMenuPanel, &WallCustomMenu::add_wall_dx, this, &WallOperateForm::OnAddWallDX);
    connect(ui->oMenuPanel, &WallCustomMenu::add_wall_card, this, &WallOperateForm::OnAddWallCard);
    // Menu entries and wall buttons reach the overload taking a CVideoWallInfo, which only selects
    // the tab in the wall area and hides the PTZ panel.
    connect(ui->oMenuPanel, &WallCustomMenu::sig_swichwall, this,
            QOverload<CVideoWallInfo>::of(&WallOperateForm::OnSwitchWall));
    // With no walls, the stand-alone add button creates a DX-type wall, the same as the menu's DX
    // entry.
    connect(ui->btnAddWall, &QPushButton::clicked, this, &WallOperateForm::OnAddWallDX);
    connect(LoginDlg::GetInstance(), &LoginDlg::hide_chn_col_btn, ui->oGroup, &WallChnPanel::hide_chn_col_btn);
    connect(LoginDlg::GetInstance(), &LoginDlg::hide_collect, this, &WallOperateForm::OnHideShowCollectPanel);
    // Hides the PTZ panel and gives the control panel the wall area's selected pane before any
    // wall is loaded.
    RefreshSelection();

    ui->oCollect->SetCheckable(true);
    ui->oCollect->SetDragMode(true, false, false);
    struct Tab
    {
        PanelCtrlBtn* pBtn;
        const char* pszName;
        QWidget* pPage;
        QStackedWidget* pStack;
    };
    // Each tab button is bound to the page it shows and to the stack holding that page. The point
    // buttons show the first page of their stack.
    const Tab tabs[] = {
        {ui->btnChnTitle, "btnChannel", ui->oGroup, ui->up_stackedWidget},
        {ui->btnCollect, "btnCollect", ui->oCollect, ui->up_stackedWidget},
        {ui->btnLocalChn, "btnChnLocal", ui->oLocalchn, ui->up_stackedWidget},
        {ui->point1, "point1", ui->oGroup, ui->up_stackedWidget},
        {ui->btnPatrolTitle, "btnPatrol1", ui->oPatrol, ui->bottom_stackedWidget},
        {ui->btnSceneTitle, "btnScene", ui->oScene, ui->bottom_stackedWidget},
        {ui->point2, "point2", ui->oPatrol, ui->bottom_stackedWidget},
    };
    for (const Tab& t : tabs) {
        // The per-button object name is what each button's style sheet rule selects on.
        t.pBtn->setObjectName(QLatin1String(t.pszName));
        t.pBtn->m_pPanel = t.pPage;
        t.pBtn->m_pParentPanel = t.pStack;
        t.pBtn->setCheckable(true);
    }
    ui->btnChnTitle->setToolTip(tr("Video Channel"));
    ui->btnCollect->setToolTip(tr("Favorites"));
    ui->btnLocalChn->setToolTip(tr("Signal Source"));
    ui->btnPatrolTitle->setToolTip(tr("Sequence Resource"));
    ui->btnSceneTitle->setToolTip(tr("Scene"));
    ui->video_collect_signal->setObjectName(QStringLiteral("PanelCtrl"));
    ui->scene_patrol->setObjectName(QStringLiteral("PanelCtrl"));
    // The channel, favourites and signal-source tabs share the upper stack, while the sequence and
    // scene tabs share the lower one.
    ui->video_collect_signal->AddCtrlButton(ui->btnChnTitle);
    ui->video_collect_signal->AddCtrlButton(ui->btnCollect);
    ui->video_collect_signal->AddCtrlButton(ui->btnLocalChn);
    ui->video_collect_signal->m_pPointBtn = ui->point1;
    ui->video_collect_signal->InitPointButton();
    ui->scene_patrol->AddCtrlButton(ui->btnPatrolTitle);
    ui->scene_patrol->AddCtrlButton(ui->btnSceneTitle);
    ui->scene_patrol->m_pPointBtn = ui->point2;
    ui->scene_patrol->InitPointButton();
    m_pBtnGroupPanel = new PanelCtrlBtnGroupPanel(this);
    m_pBtnGroupPanel->AddGroup(ui->video_collect_signal);
    m_pBtnGroupPanel->AddGroup(ui->scene_patrol);
    // Starts with the upper stack on the channel page and the lower stack hidden. This matches the
    // checked channel tab and the two point pictures set below.
    ui->bottom_stackedWidget->hide();
    ui->up_stackedWidget->setCurrentWidget(ui->oGroup);
    ui->oGroup->show();
    PanelCtrlBtnGroup::SetPointPicture(ui->point1, true);
    PanelCtrlBtnGroup::SetPointPicture(ui->point2, false);
    ui->btnChnTitle->setChecked(true);
    ui->oCollect->SetMode(3);

    // A child of the wall panel, so it sits over the wall; it stays hidden until SetPatrolMode
    // turns sequence mode on.
    m_pPatrolProgress = new WallPatrolProgress(ui->oVideoWallPanel);
    m_pPatrolProgress->hide();
    connect(m_pPatrolProgress, &WallPatrolProgress::pause_patrol, this, &WallOperateForm::OnPausePatrol);
    connect(m_pPatrolProgress, &WallPatrolProgress::stop_patrol, this, &WallOperateForm::OnStopPatrol);
    // Made without a parent. OnStopPatrol sets its host and geometry each time it shows it, and
    // the destructor deletes it.
    m_pWaitWidget = new WaitWidget(false);
    m_pWaitWidget->hide();
    ui->oPatrol->ShowPatrolToSelBtn();
}

WallOperateForm::~WallOperateForm()
{
    // Only the hash is emptied here. The PTZ panel and the wait cover are deleted explicitly, and
    // the ui is deleted last.
    m_hashWallBtn.clear();
    delete m_pPtz;
    delete m_pWaitWidget;
    delete ui;
}

void WallOperateForm::Log(int nLevel, int nLine, const QString& strText) const
{
    // Every entry carries the process id, the calling thread's id, the level and the caller's
    // line, under one fixed module tag.
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel,
                            "UI/wall_operateform", nLine, strText);
}

// ---------------------------------------------------------------------------------------------
// The walls

void WallOperateForm::InitPage()
{
    ui->oGroup->GetChannelPanel()->Reload();
    // Permissions belong to the session, so they are read again on each login before the wall
    // buttons are rebuilt with them.
    m_bConfigure = HasPermission(kPermConfigure);
    m_bOperate = HasPermission(kPermOperate);
    ui->btnAddWall->setVisible(m_bConfigure);
    ui->oMenuPanel->UpdatePermission();
    // The sequence tab is added or removed on every login, so a later login can bring back a tab
    // that an earlier one removed.
    if (HasPermission(kPermPatrol))
        ui->scene_patrol->AddCtrlButton(ui->btnPatrolTitle);
    else
        ui->scene_patrol->RemoveCtrlButton(ui->btnPatrolTitle);
    ui->oPatrol->SetToolBarVisible(HasPermission(kPermPatrolToolBar));
    // Applies the new permissions to the panels at once; RefreshWalls applies them again after the
    // reload.
    UpdateWallView();
    RefreshWalls();
    // Makes the scene panel, the menu, the button styles and the signal sources follow whichever
    // wall the wall area now holds as current. With no wall, the scene panel is set to -1.
    OnSwitchWall();
}

void WallOperateForm::HidePtz()
{
    m_pPtz->hide();
    m_pPtz->m_bOpen = false;
}

void WallOperateForm::RefreshWalls()
{
    // The PTZ panel may be showing a pane that is about to be cleared, so it is hidden first.
    HidePtz();
    ui->oWallArea->ClearWalls();
    // Tabs and buttons are both cleared before the reload, so no button outlives its wall.
    OnClearWalls();
    std::list<CVideoWallInfo> lstWall;
    // A non-zero return is an error code and is shown with its text. No wall is added then, and
    // UpdateWallView switches to the add-wall panel.
    if (int rc = CServiceManager::GetInstance()->VideoWallGetList(lstWall)) {
        ShowWallFailure(rc);
    } else {
        // Passing true makes each AddWall read the sequence state, but only for the wall that is
        // current.
        for (const CVideoWallInfo& wall : lstWall)
            AddWall(wall, true);
    }
    UpdateWallView();
}

void WallOperateForm::OnClearWalls()
{
    // Each button is removed from the menu and deleted at once, whereas OnDelWallBtn defers the
    // deletion.
    for (WallAddWallBtn* pBtn : qAsConst(m_hashWallBtn)) {
        ui->oMenuPanel->RemoveWidget(pBtn);
        delete pBtn;
    }
    m_hashWallBtn.clear();
    ui->oMenuPanel->ClearWallBtns();
}

void WallOperateForm::AddWall(const CVideoWallInfo& wall, bool bQueryPatrol)
{
    // A duplicate id leaves the existing tab and button untouched and is only logged.
    if (m_hashWallBtn.contains(wall.m_lWallId)) {
        Log(3, __LINE__, QStringLiteral("wall %1 already has a button").arg(wall.m_lWallId));
        return;
    }
    ui->oWallArea->AddWall(wall, m_bOperate);
    auto* pBtn = new WallAddWallBtn(wall, m_bConfigure, this);
    // only the current wall's button is blue; the switch that follows restyles them all
    pBtn->setStyleSheet(QLatin1String(wall.m_lWallId == m_lCurWallId ? kCurWallStyle : kOtherWallStyle));
    connect(pBtn, &WallAddWallBtn::sig_EditWall, this, &WallOperateForm::OnEditWall);
    connect(pBtn, &WallAddWallBtn::sig_DelWall, this, &WallOperateForm::OnDelWall);
    connect(pBtn, &WallAddWallBtn::sig_SelWall, this, QOverload<CVideoWallInfo>::of(&WallOperateForm::OnSwitchWall));
    m_hashWallBtn.insert(wall.m_lWallId, pBtn);
    ui->oMenuPanel->AddWallBtn(pBtn);
    if (bQueryPatrol) {
        // the sequence state shown is the current wall's, not the last added one's
        WallVideoWall* pCur = ui->oWallArea->GetCurWall();
        if (pCur && pCur->GetScene() && pCur->GetWallId() == wall.m_lWallId)
            QueryPatrolStatus(wall.m_lWallId);
    }
}

// With walls present, the menu, the tabs and the wall panel show, and the control panel and
// resource column follow the operate permission. With none, only the add-wall panel shows.
void WallOperateForm::UpdateWallView()
{
    if (ui->oWallArea->GetWallCount() > 0) {
        ui->AddWallPanel->hide();
        ui->oMenuPanel->show();
        ui->oWallArea->show();
        ui->oVideoWallPanel->show();
        ui->oCtrlPanel->setVisible(m_bOperate);
        ShowResourcePanel(m_bOperate);
    } else {
        ui->AddWallPanel->show();
        ui->oMenuPanel->hide();
        ui->oWallArea->hide();
        ui->oCtrlPanel->hide();
        ShowResourcePanel(false);
        ui->oVideoWallPanel->hide();
    }
}

void WallOperateForm::ShowResourcePanel(bool bShow)
{
    const int nWidth = width();
    // For example, a form 1280 wide gets sizes {300, 980} when shown and {0, 1280} when hidden.
    // Hiding the frame as well keeps the zero-width side empty.
    ui->OperPanel->setSizes(bShow ? QList<int>{kResourceWidth, nWidth - kResourceWidth} : QList<int>{0, nWidth});
    ui->frame->setVisible(bShow);
}

void WallOperateForm::QueryPatrolStatus(WALL_ID lWallId)
{
    // If the call leaves these defaults unchanged, the result reads as no sequence: sequence mode
    // goes off and the bar shows paused.
    int nRunning = 0;
    tagPatrolStatus enState = PATROL_STATUS_NONE;
    CServiceManager::GetInstance()->GetPatrolStatus(lWallId, nRunning, enState);
    UpdatePatrolStatus(nRunning != 0, enState);
}

void WallOperateForm::OnSwitchWall()
{
    WallVideoWall* pWall = ui->oWallArea->GetCurWall();
    // With no current wall, only the scene panel is reset; m_lCurWallId keeps its previous value.
    if (pWall == nullptr) {
        ui->oScene->SetWall(-1);
        return;
    }
    // Stored first, because the scene panel, the menu, the button loop and the signal-source panel
    // below all use the new id.
    m_lCurWallId = pWall->GetWallId();
    ui->oScene->SetWall(m_lCurWallId);
    ui->oCtrlPanel->SetScene(pWall->GetScene());
    ui->oMenuPanel->SetCurWall(m_lCurWallId);
    if (WallScene* pScene = pWall->GetScene()) {
        pScene->ClearSelection();
        QueryPatrolStatus(m_lCurWallId);
    }
    // Restyles every button so that only the current wall's is blue.
    for (auto it = m_hashWallBtn.constBegin(); it != m_hashWallBtn.constEnd(); ++it)
        it.value()->setStyleSheet(QLatin1String(it.key() == m_lCurWallId ? kCurWallStyle : kOtherWallStyle));
    ui->oLocalchn->SetWall(m_lCurWallId);
}

void WallOperateForm::OnSwitchWall(CVideoWallInfo wall)
{
    // Does not set m_lCurWallId itself; that happens only in the parameterless overload.
    ui->oWallArea->SelectWall(wall.m_lWallId);
    HidePtz();
}

void WallOperateForm::OnRefreshCtrlpanel(WALL_ID lWallId)
{
    WallVideoWall* pWall = ui->oWallArea->GetCurWall();
    // Only a report about the wall on show reloads the control panel; changes to other walls are
    // ignored here.
    if (pWall && pWall->GetWallId() == lWallId)
        ui->oCtrlPanel->SetScene(pWall->GetScene());
}

void WallOperateForm::OnWallChanged(WALL_ID lWallId, int nChange)
{
    CVideoWallInfo wall;
    // 2 re-reads the wall and updates its tab, button and control panel; 1 removes the button,
    // then the tab; 0 adds the wall. A failed re-read drops the report silently, and any other
    // value is ignored.
    switch (nChange) {
    case 2:
        if (CServiceManager::GetInstance()->VideoWallGetWall(lWallId, wall) != 0)
            return;
        ui->oWallArea->UpdateWall(wall);
        OnEditWallBtn(wall);
        OnRefreshCtrlpanel(wall.m_lWallId);
        break;
    case 1:
        OnDelWallBtn(lWallId);
        ui->oWallArea->RemoveWall(lWallId);
        UpdateWallView();
        break;
    case 0:
        if (CServiceManager::GetInstance()->VideoWallGetWall(lWallId, wall) != 0)
            return;
        // A wall added by a report does not query its sequence state, and the current wall is not
        // changed.
        AddWall(wall, false);
        UpdateWallView();
        break;
    default:
        break;
    }
}

void WallOperateForm::OnEditWallBtn(CVideoWallInfo wall)
{
    // An id without a button is ignored.
    WallAddWallBtn* pBtn = m_hashWallBtn.value(wall.m_lWallId, nullptr);
    if (pBtn == nullptr)
        return;
    pBtn->OnEditWallInfo(wall);
    ui->oMenuPanel->UpdateWallBtns();
}

void WallOperateForm::OnDelWallBtn(WALL_ID lWallId)
{
    WallAddWallBtn* pBtn = m_hashWallBtn.value(lWallId, nullptr);
    if (pBtn == nullptr)
        return;
    // Taken off the menu, hidden and dropped from the hash at once; the object itself is freed
    // later by deleteLater.
    ui->oMenuPanel->RemoveWallBtn(pBtn);
    pBtn->hide();
    m_hashWallBtn.remove(lWallId);
    pBtn->deleteLater();
}

void WallOperateForm::OnSceneChanged(WALL_ID lWallId, int nChange)
{
    if (nChange != 2)
        return;
    ui->oWallArea->ReloadWallScene(lWallId);
    WallVideoWall* pWall = ui->oWallArea->GetCurWall();
    if (lWallId == m_lCurWallId && pWall && pWall->GetScene())
        QueryPatrolStatus(lWallId);
}

void WallOperateForm::UpdateScreens(const std::list<CEventEntry>& lstEntry, int nChange)
{
    ui->oWallArea->UpdateScreens(lstEntry, nChange);
}

void WallOperateForm::UpdateLeds(const std::list<CEventEntry>& lstEntry, int nChange)
{
    ui->oWallArea->UpdateLeds(lstEntry, nChange);
}

void WallOperateForm::RefreshScreens()
{
    ui->oWallArea->RefreshScreens();
}

void WallOperateForm::RefreshChnStatus()
{
    ui->oWallArea->RefreshChnStatus();
}

void WallOperateForm::StartAlarmLive(CHN_ID lChnId)
{
    ui->oWallArea->StartAlarmLive(lChnId);
}

void WallOperateForm::AddWallOfType(int nWallType)
{
    // For example, with 20 walls any type is refused, and a card wall is refused when the service
    // already counts 2 card walls.
    if (ui->oWallArea->GetWallCount() >= kMaxWalls) {
        ShowWallInfo(tr("No more video walls allowed."));
        return;
    }
    if (nWallType == VIDEOWALL_TYPE_CARD && CServiceManager::GetInstance()->GetCardVideoWallCount() >= kMaxCardWalls) {
        ShowWallInfo(tr("No more decoding card video walls allowed."));
        return;
    }
    // A new wall has no canvas and the id -1. An exec result of 1 means the dialog was accepted.
    WallConfigDlg dlg(nWallType, nullptr, -1, this);
    if (dlg.exec() == 1)
        OnWallAdded(dlg.GetWallInfo());
}

void WallOperateForm::OnAddWallDC()
{
    AddWallOfType(VIDEOWALL_TYPE_DC);
}

void WallOperateForm::OnAddWallDX()
{
    AddWallOfType(VIDEOWALL_TYPE_DX);
}

void WallOperateForm::OnAddWallCard()
{
    AddWallOfType(VIDEOWALL_TYPE_CARD);
}

void WallOperateForm::OnWallAdded(const CVideoWallInfo& wall)
{
    // The button is created before SelectWall, so the switch that follows finds it and styles it
    // as current.
    AddWall(wall, false);
    UpdateWallView();
    ui->oWallArea->SelectWall(wall.m_lWallId);
    HidePtz();
}

void WallOperateForm::OnEditWall(WALL_ID lWallId)
{
    WallVideoWall* pWall = ui->oWallArea->FindWall(lWallId);
    if (pWall == nullptr)
        return;
    // 1 is the OK answer; any other answer leaves the wall as it is.
    if (MyMessagBox::ShowMsg(MyMessagBox::KindOkCancel,
                             tr("When the video wall is modified, all current settings of the video wall will be "
                                "lost. Click OK to continue, or click Cancel to return.")) != 1)
        return;
    // the change comes back as the service's report
    WallConfigDlg dlg(pWall->GetWall().m_nWallType, pWall->GetScene(), lWallId, this);
    dlg.exec();
}

void WallOperateForm::OnDelWall(WALL_ID lWallId)
{
    // A batch of one wall, which is afterwards handed to ShowBatchResult.
    std::list<CBatchTaskResult> lstWall{CBatchTaskResult(lWallId, -1)};
    if (int rc = CServiceManager::GetInstance()->VideoWallDelWall(lstWall)) {
        ShowWallFailure(rc);
        // the wall stays, and so does its sequence: the controls keep what they show
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(lstWall, true);
}

// ---------------------------------------------------------------------------------------------
// Scenes, splicing and renumbering on the current wall

void WallOperateForm::WithCurWall(int nLine, const std::function<void(WallVideoWall*)>& fnCommand)
{
    // nLine is the caller's line, so the log points at the command that was dropped.
    if (WallVideoWall* pWall = ui->oWallArea->GetCurWall())
        fnCommand(pWall);
    else
        Log(4, nLine, QStringLiteral("pCurWall is null"));
}

WallScene* WallOperateForm::CurScene(int nLine, const QString& strNoWall)
{
    WallVideoWall* pWall = ui->oWallArea->GetCurWall();
    if (pWall == nullptr) {
        // An empty strNoWall skips the log only when there is no wall; a missing canvas is always
        // logged.
        if (!strNoWall.isEmpty())
            Log(4, nLine, strNoWall);
        return nullptr;
    }
    if (pWall->GetScene() == nullptr)
        Log(4, nLine, QStringLiteral("pScene is null"));
    return pWall->GetScene();
}

void WallOperateForm::OnSaveScene()
{
    WithCurWall(__LINE__, [=](WallVideoWall* pWall) { pWall->SaveScene(); });
}

void WallOperateForm::OnAddScene(COMMON_ID lCount)
{
    WithCurWall(__LINE__, [=](WallVideoWall* pWall) { pWall->AddScene(lCount); });
}

void WallOperateForm::OnEditScene(COMMON_ID lSceneId)
{
    WithCurWall(__LINE__, [=](WallVideoWall* pWall) { pWall->EditScene(lSceneId); });
}

void WallOperateForm::OnDelScene(COMMON_ID lSceneId)
{
    WithCurWall(__LINE__, [=](WallVideoWall* pWall) { pWall->DelScene(lSceneId); });
}

void WallOperateForm::OnSwitchscene(COMMON_ID lSceneId)
{
    // Only checks that a wall is shown; the thread uses m_lCurWallId, and its result returns in
    // OnTaskDone.
    if (ui->oWallArea->GetCurWall() == nullptr) {
        Log(4, __LINE__, QStringLiteral("pWall is null"));
        return;
    }
    StartTask(new SwitchSceneThread(m_lCurWallId, lSceneId));
}

void WallOperateForm::OnTaskDone(int nResult, TaskThread* pThread)
{
    // SwitchSceneThread is the only task this form starts, so the thread itself is not needed.
    Q_UNUSED(pThread);
    if (nResult != 0) {
        ShowWallFailure(nResult);
        return;
    }
    RefreshCurScene();
}

void WallOperateForm::RefreshCurScene()
{
    // Reloads the canvas first, then hands the control panel the scene and refreshes the
    // selection, so both follow the reloaded panes.
    WallScene* pScene = CurScene(__LINE__, QStringLiteral("pWall is null"));
    if (pScene == nullptr)
        return;
    pScene->LoadCurScene();
    ui->oCtrlPanel->SetScene(pScene);
    RefreshSelection();
}

void WallOperateForm::OnSplitJoint()
{
    WallScene* pScene = CurScene(__LINE__, QString());
    if (pScene == nullptr)
        return;
    // The dialog works on a copy of the scene. After it is accepted, the canvas reloads its
    // current scene and the panels follow, as in RefreshCurScene but without logging a missing
    // wall.
    WallSplitDlg dlg(CVideoWallScene(pScene->GetScene()), 1, this);
    if (dlg.exec() != 1)
        return;
    pScene->LoadCurScene();
    ui->oCtrlPanel->SetScene(pScene);
    RefreshSelection();
}

void WallOperateForm::OnSortByPos()
{
    if (WallScene* pScene = CurScene(__LINE__, QString()))
        pScene->SortByPos();
}

// ---------------------------------------------------------------------------------------------
// The sequence state of the current wall

void WallOperateForm::UpdatePatrolStatus(bool bRunning, int nState)
{
    // Any state other than playing, such as none or paused, shows the bar paused. A pending stop
    // cover is closed here, so a state report that comes before the timer ends the wait early.
    SetPatrolMode(bRunning);
    if (m_nWaitFlag) {
        m_pWaitWidget->hide();
        m_nWaitFlag = 0;
    }
    m_pPatrolProgress->SetPaused(nState != PATROL_STATUS_PLAYING);
    m_pPatrolProgress->SetPauseDisabled(false);
}

void WallOperateForm::SetPatrolMode(bool bOn)
{
    // Sequence mode disables scenes and signal sources and hides the edit control of the current
    // wall's button only.
    ui->oScene->setDisabled(bOn);
    ui->oLocalchn->setDisabled(bOn);
    ui->btnSceneTitle->setDisabled(bOn);
    ui->oScene->SetBtnDisabled(bOn);
    m_pPatrolProgress->setVisible(bOn);
    if (WallAddWallBtn* pBtn = m_hashWallBtn.value(m_lCurWallId, nullptr))
        pBtn->SetEditVisible(!bOn);
    m_bPatrolMode = bOn;
}

// ---------------------------------------------------------------------------------------------
// Selection and the PTZ panel

void WallOperateForm::OnSelChanged()
{
    RefreshSelection();
}

void WallOperateForm::RefreshSelection()
{
    WallPane* pPane = ui->oWallArea->GetSelPane();
    // Hidden on every selection change. It reopens only if the operator had it open and the new
    // pane supports PTZ, so the panel follows the selection.
    m_pPtz->hide();
    ui->oCtrlPanel->SetCurPane(pPane);
    if (pPane && m_pPtz->m_bOpen && pPane->IsPtzEnabled())
        OnShowPtz(pPane->GetWindow(), true);
}

void WallOperateForm::OnShowPtz(WallScreen* pScreen, bool bShow)
{
    // A missing screen, a missing pane or bShow false all close the panel and clear m_bOpen.
    WallPane* pPane = pScreen ? pScreen->GetSelPane() : nullptr;
    if (pPane == nullptr || !bShow) {
        HidePtz();
        return;
    }
    m_pPtz->SetChannel(tr("Window"), pPane->GetSubWndInfo().m_lChnId, 0, pPane->GetPreviewWnd());
    m_pPtz->m_bOpen = true;
    // Places the panel under the screen's bottom-left corner, mapped from wall-area coordinates
    // into form coordinates.
    const QPoint ptBottomLeft(pScreen->geometry().left(), pScreen->geometry().bottom());
    m_pPtz->move(ui->oWallArea->mapTo(this, ptBottomLeft));
    m_pPtz->show();
    m_pPtz->raise();
}

void WallOperateForm::hideEvent(QHideEvent* event)
{
    // Clears m_bOpen too, so showing the tab again does not bring the panel back.
    HidePtz();
    WaitTaskWidget::hideEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Channels and sequences on the wall

void WallOperateForm::BatchPlay(bool bScreen)
{
    WallChannelPanel* pTree = ui->oGroup->GetChannelPanel();
    QList<CHN_ID> lstChn;
    // Needs checked channels and a selected pane, then a stream type. The checks are cleared only
    // after the stream dialog is accepted.
    if (!pTree->GetCheckedChannels(lstChn, true))
        return;
    WallPane* pPane = ui->oWallArea->GetSelPane();
    if (pPane == nullptr) {
        ShowWallFailure(tr("Please select a window."));
        return;
    }
    PlaySelectStream dlg(this);
    if (dlg.exec() != 1)
        return;
    pPane->EmitBatchPlay(lstChn, dlg.GetStreamType(), bScreen);
    pTree->ClearChecked();
}

void WallOperateForm::OnPlayToSelScreen()
{
    BatchPlay(true);
}

void WallOperateForm::OnPlayToWall()
{
    BatchPlay(false);
}

void WallOperateForm::OnPlayPatrol(COMMON_ID lResId)
{
    // Does nothing without a selected pane; the id is narrowed to int.
    if (WallPane* pPane = ui->oWallArea->GetSelPane())
        pPane->PlayPatrol(static_cast<int>(lResId));
}

void WallOperateForm::OnPatrolToSelScreen()
{
    COMMON_ID lPatrolId = 0;
    // The selected sequence is read first, then the pane.
    if (!ui->oPatrol->GetSelPatrol(lPatrolId, true))
        return;
    WallPane* pPane = ui->oWallArea->GetSelPane();
    if (pPane == nullptr) {
        ShowWallFailure(tr("Please select a window."));
        return;
    }
    pPane->PlayPatrol(static_cast<int>(lPatrolId));
}

void WallOperateForm::OnPatrolToWall()
{
    COMMON_ID lPatrolId = 0;
    if (!ui->oPatrol->GetSelPatrol(lPatrolId, true))
        return;
    WallScene* pScene = CurScene(__LINE__, QString());
    if (pScene == nullptr)
        return;
    if (pScene->IsSceneEmpty()) {
        ShowWallFailure(tr("Please open window(s) first."));
        return;
    }
    // The group's sequence status is set first. The bar shows paused and disabled while the start
    // runs, and is enabled again only if it succeeds.
    if (!pScene->SetGroupPatrolStatus(true))
        return;
    SetPatrolMode(true);
    m_pPatrolProgress->SetPaused(true);
    m_pPatrolProgress->SetPauseDisabled(true);
    if (pScene->StartWallPatrol(lPatrolId)) {
        m_pPatrolProgress->SetPaused(false);
        m_pPatrolProgress->SetPauseDisabled(false);
        return;
    }
    // the wall's group would otherwise stay in sequence mode with nothing running on it
    pScene->SetGroupPatrolStatus(false);
    SetPatrolMode(false);
}

void WallOperateForm::OnPausePatrol(bool bPause)
{
    if (WallScene* pScene = CurScene(__LINE__, QStringLiteral("pCurWall is null")))
        pScene->PauseWallPatrol(bPause);
}

void WallOperateForm::OnStopPatrol()
{
    WallScene* pScene = CurScene(__LINE__, QStringLiteral("pCurWall is null"));
    if (pScene == nullptr)
        return;
    // If either the stop or the status change fails, sequence mode stays on and no cover is shown.
    if (!pScene->StopWallPatrol() || !pScene->SetGroupPatrolStatus(false))
        return;
    QWidget* pTop = window();
    m_pWaitWidget->SetHostWidget(pTop);
    // The cover spans the whole top-level window, and m_nWaitFlag marks that it is up.
    m_pWaitWidget->setGeometry(0, 0, pTop->width(), pTop->height());
    m_pWaitWidget->show();
    m_pWaitWidget->raise();
    m_nWaitFlag = 1;
    SetPatrolMode(false);
    QTimer::singleShot(kStopWaitMs, this, &WallOperateForm::OnRefreshScreen);
}

void WallOperateForm::OnRefreshScreen()
{
    // If a state report has already closed the cover, this timer does nothing.
    if (!m_nWaitFlag)
        return;
    m_pWaitWidget->hide();
    m_nWaitFlag = 0;
    RefreshCurScene();
}

// ---------------------------------------------------------------------------------------------
// Favourites and the channel tree

void WallOperateForm::OnOpenCollectDialog(CHN_ID lChnId)
{
    // Negative ids are ignored.
    if (lChnId < 0)
        return;
    ChannelCollectDialog dlg(lChnId, 3, this);
    dlg.exec();
}

void WallOperateForm::OnHideShowCollectPanel(bool bShow)
{
    ui->btnCollect->setVisible(bShow);
}

void WallOperateForm::OnSelCamera(CHN_ID lChnId)
{
    // Only a positive id selects a channel in the tree.
    if (lChnId > 0)
        ui->oGroup->GetChannelPanel()->SelectChn(lChnId);
}

void WallOperateForm::OnPlayRecord(N_TIME_T lTime, RECORD_SRC_E enSrc)
{
    // Without a selected pane the request is dropped.
    if (WallPane* pPane = ui->oWallArea->GetSelPane())
        pPane->PlayPreviewRecord(lTime, enSrc);
}

void WallOperateForm::OnGetPlayTime()
{
    if (WallPane* pPane = ui->oWallArea->GetSelPane())
        pPane->GetPreviewPlayTime();
}
