/*
 * Runs the playback page: channel trees and favourites, search controls, a grid of up to 16 video
 * windows with one playback manager each, a timeline and a right panel of file, tag, lock and
 * picture lists. The record-type selector is mapped through kRecordKinds to a page type, and that
 * type, together with the device or local source, decides the layout and which search RunQuery
 * starts. Managers report their results through signals that carry a window index. The slots keep
 * only those for the selected window and the page's current date, fill the timeline and right
 * panel, and call RefreshPlayCtrl so the bar matches. Sync playback makes every shown window
 * follow one time and speed, held in m_bSync, m_bSyncStopped and m_enSyncSpeed.
 */
#include "play_back_form.h"
#include "svc_access.h"
#include "ui_play_back_form.h"

#include "channel_collect_dialog.h"
#include "collect_panel.h"
#include "custom_calendar.h"
#include "custom_date_time_edit.h"
#include "login_dlg.h"
#include "my_messag_box.h"
#include "panelctrl_btn.h"
#include "patrol_list.h"
#include "play_back_timeline_form.h"
#include "play_ctrl_layout.h"
#include "playback_custom_tag.h"
#include "playback_file_view.h"
#include "playback_lock_detail.h"
#include "playback_lock_file.h"
#include "playback_picture_view.h"
#include "playback_right_panel.h"
#include "playback_tag_view.h"
#include "playback_types.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "pop_info.h"
#include "rcd_type_combo_box.h"
#include "record_download.h"
#include "show_picture_widget.h"
#include "smart_search.h"
#include "ui_playback_playctrl.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include "view_panel.h"

#include "AvBeans.h"
#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>

namespace {

// One row per selector value: the page's playback type and the record type searched.
struct RecordKind
{
    // The selector item's Qt::UserRole data, which FindKind matches.
    int nValue;
    // Page type that SwitchPlaybackType applies; several selector values share one.
    int nPlaybackType;
    // Record type handed to the record and alarm searches.
    int nSearchType;
};

// Looked up by nValue. For example, 1001 and 1002 both give page type 1000 but search
// RECORD_TYPE_MOTION and RECORD_TYPE_ALARM_IN respectively.
const RecordKind kRecordKinds[] = {
    {0, 0, RECORD_TYPE_ALL},
    {1000, 1000, RECORD_TYPE_EVENT},
    {1001, 1000, RECORD_TYPE_MOTION},
    {1002, 1000, RECORD_TYPE_ALARM_IN},
    {1003, 1000, RECORD_TYPE_VIDEO_LOSS},
    {3001, 1000, RECORD_TYPE_AUDIO},
    {3000, 3000, RECORD_TYPE_VCA},
    {3002, 3000, 12},
    {3003, 3000, 13},
    {3004, 3000, 14},
    {3005, 3000, 15},
    {3006, 3000, 16},
    {3007, 3000, 17},
};

// Linear scan that returns the first row with the value, or null; the two callers log and fall
// back when it is null.
const RecordKind* FindKind(int nValue)
{
    for (const RecordKind& kind : kRecordKinds) {
        if (kind.nValue == nValue)
            return &kind;
    }
    return nullptr;
}

void ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, "", -1, ""));
}

} // namespace

// An unknown selector value logs at level 4 and gives page type 0.
int PlayBackForm::GetPlaybackType(int nValue)
{
    if (const RecordKind* pKind = FindKind(nValue))
        return pKind->nPlaybackType;
    UI_LOG(4, QStringLiteral("Invalid playback type (value: %1)").arg(nValue));
    return 0;
}

// An unknown value logs and searches RECORD_TYPE_ALL, so the search still runs over every type.
int PlayBackForm::GetSearchRecordType(int nValue)
{
    if (const RecordKind* pKind = FindKind(nValue))
        return pKind->nSearchType;
    UI_LOG(4, QStringLiteral("Invalid playback type %1").arg(nValue));
    return RECORD_TYPE_ALL;
}

// Checks the order of the range first, then its length. Begin 1000 with end 1000 + 604801 is a
// span of 604801 s, so it fails the one-week check when nMaxSpan is 604800.
bool PlayBackForm::CheckSearchTime(N_TIME_T lBegin, N_TIME_T lEnd, int nMaxSpan)
{
    // Equal times are rejected as well, so a range always spans at least one second.
    if (lBegin >= lEnd) {
        ShowInfo(tr("The start time should be earlier than the end time."));
        return false;
    }
    // 64-bit difference: two extreme times must not wrap into a short span.
    if (static_cast<qint64>(lEnd) - static_cast<qint64>(lBegin) > nMaxSpan) {
        ShowInfo(tr("The search time should not exceed one week."));
        return false;
    }
    return true;
}

namespace {

// Number of grid windows; it also caps every channel list sent to search or to the calendar.
const int kPanes = 16;
// Seven days in seconds, the longest range the alarm, tag and lock searches accept.
const int kWeek = 604800;
using namespace playback_type;
// A value no selector item maps to: the close of the page re-applies type 0 in full.
const int kTypeNone = 3008;
// Value of m_nRecordSource for device recordings; it is also passed as the source of day searches
// and sync playback.
const int kSourceDevice = 2;
// Value of m_nRecordSource for local recordings and pictures.
const int kSourceLocal = 8;
// Every source a normal-type calendar asks for; smart search leaves out the backup.
const int kAllSources = RECORD_SRC_CENTER | RECORD_SRC_DEVICE | RECORD_SRC_BACKUP;
// Interval of the full-screen bar timer; with kIdleTicks, the bar hides after 16 quiet ticks,
// about 3.2 s.
const int kPanelTickMs = 200;
const int kIdleTicks = 15;
// Delay before OnFullScreenTimeout shows the form full screen, once the window flags have changed.
const int kFullScreenDelayMs = 100;
// Layout indices cast to VIDEO_LAYOUT_E: 3 for the normal type, 0 for the single-window types and
// 15 when leaving the view tab.
const int kLayoutQuad = 3;
const int kLayoutSingle = 0;
const int kLayoutSixteen = 15;

// UpdateLayout applies its type-dependent visibility only to the eight types listed here.
bool IsKnownType(int nType)
{
    switch (nType) {
    case kTypeNormal:
    case kTypeTag:
    case kTypeLock:
    case kTypeSmart:
    case kTypeEvent:
    case kTypeLocalRecord:
    case kTypeLocalPicture:
    case kTypeVca:
        return true;
    default:
        return false;
    }
}

} // namespace

PlayBackForm::PlayBackForm(int nScreen, QWidget* parent)
    : PageForm(parent), ui(new Ui::PlayBackForm), m_nRecordSource(kSourceDevice), m_nPlaybackType(kTypeNormal),
      m_bShowRightPanel(true), m_lCurChnId(-1), m_bSync(false), m_enSyncSpeed(PLAYBACK_SPEED_NORMAL),
      m_bSyncStopped(true), m_bViewTab(false), m_bFullScreen(false), m_bShowPlayCtrl(false), m_pPanelTimer(nullptr),
      m_nIdleTicks(0), m_pSourceGroup(nullptr), m_pSmartSearch(new CSmartSearch)
{
    // Everything below uses the widgets that setupUi creates, so it must run first.
    ui->setupUi(this);
    // The right panel is at least as wide as its lists need to show a recording's times whole in
    // this font.
    ui->oRightPanel->setFixedWidth(qMax(ui->oRightPanel->minimumWidth(), ui->oRightPanel->minimumSizeHint().width()));
    // Neither side of the splitter can be dragged shut.
    ui->splitter->setCollapsible(0, false);
    ui->splitter->setCollapsible(1, false);
    ui->btnDeviceRecord->setCheckable(true);
    ui->btnLocalRecord->setCheckable(true);
    // Being exclusive, the group keeps exactly one source button checked; the source slots rely on
    // this when they re-check the other button after a cancelled switch.
    m_pSourceGroup = new QButtonGroup(this);
    m_pSourceGroup->setExclusive(true);
    m_pSourceGroup->addButton(ui->btnDeviceRecord);
    m_pSourceGroup->addButton(ui->btnLocalRecord);
    ui->btnDeviceRecord->setChecked(true);
    ui->radioBtnRecord->setChecked(true);
    ui->oDivider->setCheckable(true);

    ui->oCollect->SetMode(6);
    ui->oCollect->SetCheckable(true);
    ui->oCollect->SetDragMode(false, false, false);
    // Each tab button is told its own panel and the stacked widget that holds all three.
    const QList<QPair<PanelCtrlBtn*, QWidget*>> tabs{
        {ui->btnGroup, ui->oGroupPanel}, {ui->btnCollect, ui->oCollect}, {ui->btnView, ui->oView}};
    for (const auto& tab : tabs) {
        tab.first->setCheckable(true);
        tab.first->m_pPanel = tab.second;
        tab.first->m_pParentPanel = ui->stackedWidget;
    }
    ui->oView->m_nMode = 1;
    ui->oView->RefreshTree();
    ui->channel_collect->setObjectName(QStringLiteral("PanelCtrl"));
    for (const auto& tab : tabs)
        ui->channel_collect->AddCtrlButton(tab.first);
    ui->channel_collect->InitPointButton();
    ui->btnGroup->setChecked(true);

    // The grid gets its kPanes windows here, before InitConnect walks those windows and their
    // managers to connect them.
    ui->oVideoPlay->Init(nScreen, false, kPanes);

    // The timer is only created here; InitConnect connects it, and full-screen mode starts it.
    m_pPanelTimer = new QTimer(this);
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->stackedWidget->setCurrentWidget(ui->oGroupPanel);

    ui->oPlayCtrl->SetPlaybackType(m_nPlaybackType);
    // Selects the item whose user data is 0. Since the combo box is connected through activated,
    // which only user choices emit, this does not call OnSetPlaybackType.
    ui->oRcdType->setCurrentIndex(ui->oRcdType->findData(0, Qt::UserRole));
    connect(ui->oRcdType, QOverload<int>::of(&QComboBox::activated), this, &PlayBackForm::OnSetPlaybackType);
    UpdateLayout();

    const QDate today = QDate::currentDate();
    // Both edits start on today's date with the same calendar and time settings.
    for (CustomDateTimeEdit* pEdit : {ui->oStartTime, ui->oEndTime}) {
        pEdit->setDate(today);
        pEdit->SetCalendarMode(2);
        pEdit->SetTimeFormat(0);
    }

    InitStyle();
    InitConnect();
    UpdateRightPanel();
    ui->oVideoPlay->SetSelPane(0);
}

PlayBackForm::~PlayBackForm()
{
    // The windows go with the form; none may keep the grid after it.
    if (VideoPlay* w = Pane(0))
        w->SetSmartSearch(false, nullptr);
    // Deleted only after window 0 has let go of it above.
    delete m_pSmartSearch;
    delete ui;
}

// ---- form ----

void PlayBackForm::InitStyle()
{
    ui->btnDeviceRecord->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btnLocalRecord->setObjectName(QStringLiteral("CustomTabBtn2"));
    for (QWidget* pWidget : {static_cast<QWidget*>(ui->frame), static_cast<QWidget*>(ui->oTimePanel),
                             static_cast<QWidget*>(ui->oPlayCtrl)})
        pWidget->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnTime->setObjectName(QStringLiteral("PanelCtrl"));
    ui->channel_collect->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnQuery->setObjectName(QStringLiteral("btnPublic"));
    ui->oDivider->setObjectName(QStringLiteral("btnRightPanelCtrl"));
    ui->oStartTime->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    ui->oEndTime->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    ui->btnGroup->setObjectName(QStringLiteral("btnChannel"));
    ui->btnCollect->setObjectName(QStringLiteral("btnCollect"));
    ui->btnCollect->setToolTip(tr("Favorites"));
    ui->SearchType->setObjectName(QString());
}

// Connects the form's widgets once, then loops over the grid windows to connect each window and
// its manager.
void PlayBackForm::InitConnect()
{
    LoginDlg* pLogin = LoginDlg::GetInstance();
    PlaybackPlayctrl* pBar = ui->oPlayCtrl;
    PlayBackTimelineForm* pTimeline = ui->oSearchResult;
    connect(ui->oGroupPanel, &DevicePanel::open_collect_dialog, this, &PlayBackForm::OnOpenCollectDialog);
    connect(pLogin, &LoginDlg::hide_collect, this, &PlayBackForm::OnHideShowCollectPanel);
    connect(pLogin, &LoginDlg::hide_chn_col_btn, ui->oGroupPanel, &PlaybackVideoChnPanel::OnShowColFlag);
    connect(ui->oGroupPanel, &DevicePanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);
    connect(m_pPanelTimer, &QTimer::timeout, this, &PlayBackForm::OnShowPanelTimeout);
    // The layout buttons of the bar's first PlayCtrlLayout child change the grid's layout
    // directly.
    connect(pBar->findChild<PlayCtrlLayout*>(), &PlayCtrlLayout::OnClickLayout, ui->oVideoPlay,
            &VideoManager::SetPaneLayout);
    connect(pBar->ui->btnFull, &QPushButton::clicked, this, &PlayBackForm::OnFullScreen);
    connect(pBar->ui->btnCloseAll, &QPushButton::clicked, this, &PlayBackForm::OnCloseAll);
    connect(pBar->ui->btnSnapAll, &QPushButton::clicked, ui->oVideoPlay, &VideoManager::OnClickSnapAll);
    connect(pBar->ui->btnStop, &QPushButton::clicked, this, &PlayBackForm::OnStop);
    connect(pBar->ui->btnStepBack, &QPushButton::clicked, this, &PlayBackForm::OnStepBack);
    connect(pBar->ui->btnStepForward, &QPushButton::clicked, this, &PlayBackForm::OnStepForward);
    connect(pBar, &PlaybackPlayctrl::play_record, this, &PlayBackForm::OnPausePlay);
    connect(pBar, &PlaybackPlayctrl::changePlaySpeed, this, &PlayBackForm::OnChangeSpeed);
    connect(pBar, &PlaybackPlayctrl::sync_play, this, &PlayBackForm::OnSyncPlay);
    // QOverload picks the time-and-source overload of OnPlayRecord; the right panel's signals
    // below use the record-pointer overload.
    connect(pTimeline, &PlayBackTimelineForm::playRecord, this,
            QOverload<N_TIME_T, RECORD_SRC_E>::of(&PlayBackForm::OnPlayRecord));
    connect(pTimeline, &PlayBackTimelineForm::playSyncRecord, this, &PlayBackForm::OnPlaySyncRecord);
    connect(pTimeline, &PlayBackTimelineForm::get_play_time, this, &PlayBackForm::OnGetPlayTime);
    connect(pTimeline, &PlayBackTimelineForm::sync_play_time, this, &PlayBackForm::OnSyncPlayTime);
    connect(pTimeline, &PlayBackTimelineForm::pop_calendar_daliyrec, this, &PlayBackForm::OnPopCalendarDailyRec);
    connect(pTimeline, &PlayBackTimelineForm::date_changed, this, &PlayBackForm::OnCurDateChanged);
    connect(ui->oRightPanel, &PlaybackRightPanel::playRecord, this,
            QOverload<CRecordBean*>::of(&PlayBackForm::OnPlayRecord));
    connect(ui->oCalendar, &CustomCalendar::currentpage_changed, this, &PlayBackForm::OnCalendarCurrentPageChanged);
    connect(ui->oVideoPlay, &VideoManager::sel_pane_refresh, this, &PlayBackForm::OnSelPaneRefresh);
    connect(ui->oVideoPlay, &VideoManager::sig_full_screen, this, &PlayBackForm::OnFullScreen);
    connect(ui->oVideoPlay, &VideoManager::close_all_panel, this, &PlayBackForm::OnCloseAll);
    connect(ui->oPicturePanel, &CShowPictureWidget::mouse_move, this, &PlayBackForm::OnMouseMoveInPane);
    connect(ui->oView, &ViewPanel::play_view, this, &PlayBackForm::OnViewRecordSearch);
    connect(ui->oRightPanel->m_pPicView, &PlaybackPictureView::picture_preview, ui->oPicturePanel,
            &CShowPictureWidget::PicturePreview);
    connect(ui->oPicturePanel, &CShowPictureWidget::picture_changed, ui->oRightPanel->m_pPicView,
            &PlaybackPictureView::PictureChanged);
    connect(ui->oCollect, &CollectPanel::check_changed, this, &PlayBackForm::OnColCheckedChanged);
    connect(ui->oGroupPanel, &DevicePanel::check_changed, this, &PlayBackForm::OnChnCheckedChanged);
    connect(ui->oCollect, &CollectPanel::select_chn, this, &PlayBackForm::GetSelSmartChn);
    connect(ui->oGroupPanel, &PlaybackVideoChnPanel::select_chn, this, &PlayBackForm::GetSelSmartChn);
    connect(ui->btnDeviceRecord, &QPushButton::clicked, this, &PlayBackForm::OnBtnDeviceRecordClicked);
    connect(ui->btnLocalRecord, &QPushButton::clicked, this, &PlayBackForm::OnBtnLocalRecordClicked);
    connect(ui->radioBtnRecord, &QRadioButton::clicked, this, &PlayBackForm::OnRadioBtnClicked);
    connect(ui->radioBtnPicture, &QRadioButton::clicked, this, &PlayBackForm::OnRadioBtnClicked);
    connect(pBar, &PlaybackPlayctrl::smart_area, this, &PlayBackForm::OnDrawSmartArea);
    connect(pBar, &PlaybackPlayctrl::clear_all_area, this, &PlayBackForm::OnClearOrFullScreenDraw);
    connect(pBar, &PlaybackPlayctrl::samrtrecord_search, this, &PlayBackForm::OnSmartRecordSearch);
    connect(m_pSmartSearch, &CSmartSearch::smartarea_draw, pBar, &PlaybackPlayctrl::OnBtnSmartCusotm);
    connect(ui->btnGroup, &QPushButton::clicked, this, &PlayBackForm::OnBtnSelGroup);
    connect(ui->btnView, &QPushButton::clicked, this, &PlayBackForm::OnBtnSelView);
    connect(pBar->ui->btnTag, &QPushButton::clicked, this, &PlayBackForm::OnQuickTag);
    connect(pBar->ui->btnTagDetail, &QPushButton::clicked, this, &PlayBackForm::OnDetailTag);
    connect(pBar, &PlaybackPlayctrl::download_event, this, &PlayBackForm::OnRecordDownload);
    connect(pBar, &PlaybackPlayctrl::rec_lock, this, &PlayBackForm::OnLockRecord);
    connect(pTimeline, &PlayBackTimelineForm::show_lock, this, &PlayBackForm::OnShowLock);
    connect(ui->oRightPanel, &PlaybackRightPanel::play_tagfile, this,
            QOverload<CRecordBean*>::of(&PlayBackForm::OnPlayRecord));
    connect(ui->oRightPanel, &PlaybackRightPanel::play_tagtime, this, &PlayBackForm::OnPlayTagTime);
    connect(ui->oRightPanel, &PlaybackRightPanel::modify_del_tag, this, &PlayBackForm::OnModifyOrDelTag);
    connect(ui->oRightPanel, &PlaybackRightPanel::show_lock, this, &PlayBackForm::OnShowLock);
    connect(ui->oRightPanel, &PlaybackRightPanel::unlock_record, this, &PlayBackForm::OnUnlockRecord);

    // Managers pass their window index with most signals, and the slots compare it with SelPane,
    // so results from windows that are not selected do not overwrite the shown lists.
    for (int n = 0; n < kPanes; ++n) {
        VideoPlay* w = Pane(n);
        VideoPlaybackMgr* m = Mgr(n);
        // Index positions without a window or manager are skipped and stay unconnected.
        if (!w || !m)
            continue;
        connect(w, &VideoPlay::play_record, this, &PlayBackForm::OnPlayWndRecord);
        connect(w, &VideoPlay::mouse_move_in_pane, this, &PlayBackForm::OnMouseMoveInPane);
        connect(m, &VideoPlaybackMgr::refresh_play_time, this, &PlayBackForm::OnSetPlayPos);
        connect(
            m, QOverload<const QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>::of(&VideoPlaybackMgr::refresh_record),
            this, QOverload<const QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>::of(&PlayBackForm::OnRefreshRecord));
        connect(m, QOverload<const std::map<CHN_ID, RECORD_LIST>&>::of(&VideoPlaybackMgr::refresh_record), this,
                QOverload<const std::map<CHN_ID, RECORD_LIST>&>::of(&PlayBackForm::OnRefreshRecord));
        connect(m, &VideoPlaybackMgr::refresh_picture, this, &PlayBackForm::OnRefreshPicture);
        connect(m, &VideoPlaybackMgr::refresh_alarmrecord, this, &PlayBackForm::OnRefreshAlarmRec);
        connect(m, &VideoPlaybackMgr::refresh_dailyrecresult, this, &PlayBackForm::OnRefreshDailyRecResult);
        connect(m, &VideoPlaybackMgr::setBtnLockStatus, pBar, &PlaybackPlayctrl::OnSetBtnLockStatus);
        connect(m, QOverload<RECORD_SRC_E, int>::of(&VideoPlaybackMgr::finish_playback), this,
                &PlayBackForm::OnFinshRecPlay);
        connect(m, &VideoPlaybackMgr::finish_close_playback, this, &PlayBackForm::OnFinishClosePlayBack);
        connect(w, &VideoPlay::record_cut, this, &PlayBackForm::OnRecordCut);
        connect(w, &VideoPlay::download_event, this, &PlayBackForm::OnDownloadRecrod);
        connect(m, &VideoPlaybackMgr::setDownloadBeginTime, this, &PlayBackForm::OnSetDowStartTime);
        connect(m, &VideoPlaybackMgr::resetDownloadStatus, this, &PlayBackForm::OnSetDowEndTime);
        connect(m, QOverload<const std::map<CHN_ID, RECORDTAG_LIST>&>::of(&VideoPlaybackMgr::refresh_recordTags), this,
                QOverload<const std::map<CHN_ID, RECORDTAG_LIST>&>::of(&PlayBackForm::OnRefreshRecordTag));
        connect(m, QOverload<const QDate&, const RECORDTAG_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordTags), this,
                QOverload<const QDate&, const RECORDTAG_LIST&, int>::of(&PlayBackForm::OnRefreshRecordTag));
        connect(m, &VideoPlaybackMgr::finish_tag_modify, this, &PlayBackForm::OnFinishTagModifyDel);
        connect(m, &VideoPlaybackMgr::add_taginfo, this, &PlayBackForm::OnFinishAddTag);
        connect(m, &VideoPlaybackMgr::setRecordLockBeginTime, this, &PlayBackForm::OnSetRecordLockStartTime);
        connect(m, &VideoPlaybackMgr::record_Lock, this, &PlayBackForm::OnSetRecordLock);
        connect(m, QOverload<const QDate&, const RECORDLOCK_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordLocks),
                this, QOverload<const QDate&, const RECORDLOCK_LIST&, int>::of(&PlayBackForm::OnRefreshRecordLock));
        connect(m, QOverload<const std::map<CHN_ID, RECORDLOCK_LIST>&>::of(&VideoPlaybackMgr::refresh_recordLocks),
                this, QOverload<const std::map<CHN_ID, RECORDLOCK_LIST>&>::of(&PlayBackForm::OnRefreshRecordLock));
        connect(m, &VideoPlaybackMgr::add_lockinfo, this, &PlayBackForm::OnFinishAddLock);
        connect(m, &VideoPlaybackMgr::finish_del_lock, this, &PlayBackForm::OnFinishDelLock);
    }
}

VideoPlay* PlayBackForm::Pane(int n) const
{
    return ui->oVideoPlay->GetPane(n);
}

// Null when there is no window at that index.
VideoPlaybackMgr* PlayBackForm::Mgr(int n) const
{
    VideoPlay* w = Pane(n);
    return w ? w->GetPlaybackMgr() : nullptr;
}

// Range-checks the index before asking the grid and logs at nLevel when there is no window, so
// callers can simply return on null.
VideoPlay* PlayBackForm::PaneOrLog(int n, int nLevel) const
{
    VideoPlay* w = (n >= 0 && n < kPanes) ? Pane(n) : nullptr;
    if (!w)
        UI_LOG(nLevel, QStringLiteral("Invalid pane [%1]").arg(n));
    return w;
}

VideoPlaybackMgr* PlayBackForm::MgrOrLog(int n, int nLevel) const
{
    VideoPlaybackMgr* m = (n >= 0 && n < kPanes) ? Mgr(n) : nullptr;
    if (!m)
        UI_LOG(nLevel, QStringLiteral("Invalid pane [%1]").arg(n));
    return m;
}

// The selected window's index; callers range-check it or use it through the OrLog helpers.
int PlayBackForm::SelPane() const
{
    return ui->oVideoPlay->GetSelPaneIndex();
}

// The two play-type values that the pause, resume and speed paths treat as a window already
// playing a recording.
bool PlayBackForm::IsRecordPlayType(int enPlayType)
{
    return enPlayType == 3 || enPlayType == 4;
}

void PlayBackForm::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped, true);
    QWidget::showEvent(event);
}

// Escape only leaves full screen; other keys and Escape in normal mode do nothing here.
void PlayBackForm::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_bFullScreen)
        OnFullScreen();
}

// ---- layout by type ----

void PlayBackForm::UpdateLayout()
{
    // Source-dependent parts are set before the type check, so even an unknown type still gets the
    // correct source widgets.
    ui->frame_tagKeyWords->hide();
    const bool bLocal = m_nRecordSource == kSourceLocal;
    ui->oRadioBtnPanel->setVisible(bLocal);
    ui->oFrameRcdType->setVisible(!bLocal);
    ui->SearchType->setVisible(!m_bFullScreen);
    ui->btnView->setVisible(!bLocal && m_nPlaybackType != kTypeSmart);
    // Local and smart types have no view tab, so the device tree is forced to the front.
    if (bLocal || m_nPlaybackType == kTypeSmart) {
        ui->btnGroup->setChecked(true);
        ui->btnView->setChecked(false);
        ui->stackedWidget->setCurrentWidget(ui->oGroupPanel);
    }
    if (!IsKnownType(m_nPlaybackType)) {
        UI_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(m_nPlaybackType));
        return;
    }
    // Normal and smart types browse one day with the calendar and timeline; the others use the
    // start and end edits instead.
    const bool bDay = m_nPlaybackType == kTypeNormal || m_nPlaybackType == kTypeSmart;
    // In full screen the bar and timeline show only while m_bShowPlayCtrl is set, which happens
    // after a mouse move.
    const bool bShowBar = !m_bFullScreen || m_bShowPlayCtrl;
    ui->oLeftPanel->setVisible(!m_bFullScreen);
    ui->oPlayCtrl->setVisible(bShowBar);
    ui->oSearchResult->setVisible(bDay && bShowBar);
    ui->oCalendar->setVisible(bDay);
    ui->oTimeRange->setVisible(!bDay);
    const bool bPictures = m_nPlaybackType == kTypeLocalPicture;
    ui->oVideoPlay->setVisible(!bPictures);
    ui->oPicturePanel->setVisible(bPictures);
    // Smart type hides the right panel and its divider; the other types restore both through
    // UpdateRightPanel.
    if (m_nPlaybackType == kTypeSmart) {
        ui->oDivider->hide();
        ui->oRightPanel->hide();
    } else {
        UpdateRightPanel();
    }
}

// The divider is checked while the panel is hidden, so its state always mirrors m_bShowRightPanel.
void PlayBackForm::UpdateRightPanel()
{
    ui->oDivider->show();
    ui->oRightPanel->setVisible(m_bShowRightPanel);
    ui->oDivider->setChecked(!m_bShowRightPanel);
}

void PlayBackForm::on_oDivider_clicked()
{
    m_bShowRightPanel = !m_bShowRightPanel;
    UpdateRightPanel();
}

// Reads the current item's data rather than using the index, so it also works when called with 0
// from OnClosePage.
void PlayBackForm::OnSetPlaybackType(int nIndex)
{
    Q_UNUSED(nIndex);
    SwitchPlaybackType(GetPlaybackType(ui->oRcdType->currentData(Qt::UserRole).toInt()));
}

// Selector values with the same page type change nothing here: going from 1001 to 1002 keeps the
// results, because both give type 1000.
void PlayBackForm::SwitchPlaybackType(int nType)
{
    if (nType == m_nPlaybackType)
        return;
    // Smart mode is left before the windows close, while window 0 still holds the grid.
    if (m_nPlaybackType == kTypeSmart)
        LeaveSmartSearch();
    OnCloseAll();
    m_nPlaybackType = nType;
    m_bSync = false;
    ui->oSearchResult->Reset();
    m_lstCalendarChn.clear();
    ui->oCalendar->ClearRecMonthResult();
    m_lCurChnId = -1;
    // Window 0 gets the smart grid only for the smart type; any other type detaches it.
    ui->oVideoPlay->m_bNoMaximize = nType == kTypeSmart;
    if (VideoPlay* w = Pane(0))
        w->SetSmartSearch(nType == kTypeSmart, nType == kTypeSmart ? m_pSmartSearch : nullptr);
    // ApplyPlaybackType runs before ApplyTypeLayout, which sets m_bShowRightPanel and calls
    // UpdateLayout again to apply it.
    ApplyPlaybackType(nType);
    ApplyTypeLayout(nType);
    ui->oVideoPlay->SetSelPane(0);
}

void PlayBackForm::ApplyPlaybackType(int nType)
{
    UpdateLayout();
    // The tree's filter follows the source before it reloads, so that it lists at once the
    // channels the new source can play.
    ui->oGroupPanel->m_nPlaybackType = nType;
    ui->oGroupPanel->m_nRecordSource = m_nRecordSource;
    // The first flag is false only for the smart type.
    ui->oGroupPanel->SetTreeMode(nType != kTypeSmart, false, false, false);
    ui->oSearchResult->SetPlaybackType(nType);
    ui->oRightPanel->SetPlaybackType(nType);
    ui->oPlayCtrl->SetPlaybackType(nType);
    RefreshPlayCtrl();
}

// Chooses the grid layout per type and shows the right panel again for device types; local types
// keep whatever panel choice the user made.
void PlayBackForm::ApplyTypeLayout(int nType)
{
    switch (nType) {
    case kTypeNormal:
        m_bShowRightPanel = true;
        ui->oCollect->SetCheckable(true);
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(kLayoutQuad));
        break;
    case kTypeTag:
    case kTypeLock:
    case kTypeEvent:
    case kTypeVca:
        m_bShowRightPanel = true;
        ui->oCollect->SetCheckable(true);
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(kLayoutSingle));
        break;
    case kTypeLocalRecord:
    case kTypeLocalPicture:
        ui->oCollect->SetCheckable(true);
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(kLayoutSingle));
        break;
    case kTypeSmart:
        if (VideoPlay* w = Pane(0))
            CServiceManager::GetInstance()->AvSetRenderScale(w->GetPlayWnd(), 0);
        m_bShowRightPanel = true;
        ui->oCollect->SetCheckable(false);
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(kLayoutSingle));
        break;
    default:
        break;
    }
    UpdateLayout();
}

// ---- page life ----

void PlayBackForm::InitPage()
{
    RefreshBoundChannels();
}

// Lists every channel id above 0 that a manager holds as in use in the tree, then asks the tree to
// refresh.
void PlayBackForm::RefreshBoundChannels()
{
    QList<CHN_ID>& lstInUse = ui->oGroupPanel->m_lstInUseChn;
    lstInUse.clear();
    for (int n = 0; n < kPanes; ++n) {
        if (VideoPlaybackMgr* m = Mgr(n)) {
            if (m->m_lChnId > 0)
                lstInUse.append(m->m_lChnId);
        }
    }
    ui->oGroupPanel->DelayRefresh();
}

// Resets the page to device source and the default type. SetAllCells(true) runs before
// LeaveSmartSearch, so the grid is reset before it is detached.
void PlayBackForm::OnClosePage()
{
    m_pSmartSearch->SetAllCells(true);
    LeaveSmartSearch();
    OnCloseAll();
    ui->oSearchResult->Reset();
    ui->oGroupPanel->Reload();
    ui->oCalendar->ClearRecMonthResult();
    const QDateTime now = QDateTime::currentDateTime();
    // The range edits go back to the whole of today, 00:00:00 to 23:59:59.
    ui->oStartTime->setDateTime(QDateTime(now.date(), QTime(0, 0, 0)));
    ui->oEndTime->setDateTime(QDateTime(now.date(), QTime(23, 59, 59)));
    ui->oCalendar->SetDateTime(now);
    m_nPlaybackType = kTypeNone;
    ClearPictures();
    // The source is reset before OnSetPlaybackType, so ApplyPlaybackType gives the tree the device
    // source.
    m_nRecordSource = kSourceDevice;
    ui->btnDeviceRecord->setChecked(true);
    ui->oRcdType->setCurrentIndex(ui->oRcdType->findData(0, Qt::UserRole));
    ui->oRcdType->setEnabled(true);
    OnSetPlaybackType(0);
    m_bSync = false;
    m_enSyncSpeed = PLAYBACK_SPEED_NORMAL;
    m_bSyncStopped = true;
    m_lCurChnId = -1;
}

// ---- search ----

void PlayBackForm::on_btnQuery_clicked()
{
    // Smart search runs from m_lCurChnId, so checked channels do not matter here.
    if (m_nPlaybackType == kTypeSmart) {
        // One channel, chosen by a click in the tree rather than by checks.
        SearchSmartRecords();
        return;
    }
    // The view tab being hidden means channels come from the checked tree or favourites.
    if (!ui->oView->isVisible()) {
        QList<CHN_ID> lstChn = GetSelIdList();
        if (lstChn.isEmpty()) {
            ShowInfo(tr("Please select video channels."));
            return;
        }
        RunQuery(lstChn);
        return;
    }
    const qint64 lViewId = ui->oView->GetSelViewId();
    // -1 means no view is selected in the view panel.
    if (lViewId == -1)
        return;
    CViewBean view;
    // A return of 0 from ViewGetElement means the view was read; otherwise nothing is searched.
    if (CServiceManager::GetInstance()->ViewGetElement(lViewId, view) == 0)
        OnViewRecordSearch(view);
}

// Sends the channel list to the search for the current type; returns false only for types that
// have no list search.
bool PlayBackForm::RunQuery(QList<CHN_ID>& lstChn)
{
    switch (m_nPlaybackType) {
    case kTypeNormal:
        SearchRecords(lstChn);
        return true;
    case kTypeTag:
        SearchTagRecords(lstChn);
        return true;
    case kTypeLock:
        SearchLockRecords(lstChn);
        return true;
    case kTypeEvent:
    case kTypeVca:
        SearchAlarmRecords(lstChn);
        return true;
    case kTypeLocalRecord:
        SearchLocalRecords(lstChn);
        return true;
    case kTypeLocalPicture:
        SearchLocalPictures(lstChn);
        return true;
    default:
        // The smart search runs from the Search button over its grid, not over channel lists.
        UI_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(m_nPlaybackType));
        return false;
    }
}

// Takes checks from the device tree when it is shown, otherwise from favourites. With 20 checked
// channels, a message shows and the first 16 are searched.
QList<CHN_ID> PlayBackForm::GetSelIdList()
{
    QList<CHN_ID> lstChn;
    if (ui->oGroupPanel->isVisible())
        ui->oGroupPanel->GetCheckedChannels(lstChn, false);
    else
        ui->oCollect->GetCheckedChannels(lstChn, false);
    if (lstChn.size() > kPanes) {
        ShowInfo(tr("Up to %1 video channels are allowed at a time.").arg(kPanes));
        lstChn = lstChn.mid(0, kPanes);
    }
    return lstChn;
}

// The view's layout is applied only for the normal type; the other types keep their single window.
void PlayBackForm::OnViewRecordSearch(CViewBean& view)
{
    if (m_nPlaybackType == kTypeNormal)
        ui->oVideoPlay->SetPaneLayout(view.m_enLayout);
    OnCloseAll();
    if (SelPane() != 0)
        ui->oVideoPlay->SetSelPane(0);
    // Only channel resources are searched, named as a window would play them; a sequence's
    // stored channel id means nothing.
    const int nCount = qMin(VideoManager::GridWndCount(view.m_enLayout), kPanes);
    QList<CHN_ID> lstChn;
    for (auto it = view.m_mapRes.cbegin(); it != view.m_mapRes.cend() && lstChn.size() < nCount; ++it) {
        const CViewRes& res = it->second;
        if (res.m_nResType != 0 || res.m_lChnId < 1)
            continue;
        CHN_ID lChn = res.m_lChnId;
        // The resolved id replaces the stored one when the resource's device code maps to a
        // channel.
        PatrolList::ResolveDevCode(res.m_strDevCode, res.m_lChnId, lChn);
        lstChn.append(lChn);
    }
    RunQuery(lstChn);
}

// Channels fill windows from the selected one onward. With window 14 selected and four channels,
// only windows 14 and 15 get one, and the other two are dropped.
void PlayBackForm::SearchRecords(QList<CHN_ID>& lstChn)
{
    const int s = SelPane();
    if (s < 0 || s >= kPanes) {
        UI_LOG(3, QStringLiteral("Invalid pane [%1]").arg(s));
        return;
    }
    const QDate date = ui->oCalendar->GetSelectedDate();
    ui->oSearchResult->SetDate(date);
    m_oCurDate = date;
    const int nType = GetSearchRecordType(0);
    int w = s;
    for (CHN_ID c : lstChn) {
        if (w >= kPanes)
            break;
        VideoPlay* pWnd = Pane(w);
        VideoPlaybackMgr* m = Mgr(w);
        if (pWnd && m) {
            pWnd->StopPlay();
            m->Reset();
            m->SetPlayDate(date);
            m->SetSync(m_bSync);
            // In sync mode each window only searches; playback waits for the shared sync start.
            if (m_bSync)
                m->SearchRecord(c, kSourceDevice, nType, date);
            else
                m->SearchAndPlay(c, kSourceDevice, nType, date);
            // The channel in the selected window becomes the page's current channel.
            if (w == s)
                m_lCurChnId = c;
        }
        ++w;
    }
    ui->oCalendar->ClearRecMonthResult();
    // The grid grows when the windows used reach past the current layout's count.
    if (VideoManager::GridWndCount(ui->oVideoPlay->GetLayout()) < w)
        ui->oVideoPlay->SetLayoutByCount(w);
    ui->oGroupPanel->ClearChecked();
    ui->oCollect->ClearChecked();
}

// Reads both edits as epoch seconds. An nMaxSpan of 0 skips the length check, so only the order is
// tested.
bool PlayBackForm::RangeOfEdits(N_TIME_T& lBegin, N_TIME_T& lEnd, int nMaxSpan)
{
    lBegin = static_cast<N_TIME_T>(ui->oStartTime->dateTime().toSecsSinceEpoch());
    lEnd = static_cast<N_TIME_T>(ui->oEndTime->dateTime().toSecsSinceEpoch());
    if (nMaxSpan > 0)
        return CheckSearchTime(lBegin, lEnd, nMaxSpan);
    if (lBegin >= lEnd) {
        ShowInfo(tr("The start time should be earlier than the end time."));
        return false;
    }
    return true;
}

// Replaces the tree's in-use list with the queried channels and clears the checks in both trees.
void PlayBackForm::MarkQueried(const QList<CHN_ID>& lstChn)
{
    ui->oGroupPanel->m_lstInUseChn = lstChn;
    ui->oGroupPanel->DelayRefresh();
    ui->oGroupPanel->ClearChecked();
    ui->oCollect->ClearChecked();
}

// The range is checked before OnCloseAll, so a rejected range leaves current playback untouched.
// Window 0's manager runs the search for every channel.
void PlayBackForm::SearchInRange(const QList<CHN_ID>& lstChn, int nMaxSpan,
                                 const std::function<void(VideoPlaybackMgr&, N_TIME_T, N_TIME_T)>& fnSearch)
{
    N_TIME_T lBegin = 0;
    N_TIME_T lEnd = 0;
    if (!RangeOfEdits(lBegin, lEnd, nMaxSpan))
        return;
    OnCloseAll();
    if (VideoPlaybackMgr* m = Mgr(0))
        fnSearch(*m, lBegin, lEnd);
    MarkQueried(lstChn);
}

void PlayBackForm::SearchAlarmRecords(QList<CHN_ID>& lstChn)
{
    // The lambda captures by reference; this holds because SearchInRange calls it before
    // returning.
    SearchInRange(lstChn, kWeek, [&](VideoPlaybackMgr& m, N_TIME_T lBegin, N_TIME_T lEnd) {
        // The search type comes from the selector's current value through the kRecordKinds table.
        m.SearchAlarmRecords(lstChn, kSourceDevice,
                             GetSearchRecordType(ui->oRcdType->currentData(Qt::UserRole).toInt()), lBegin, lEnd);
    });
}

void PlayBackForm::SearchLocalRecords(QList<CHN_ID>& lstChn)
{
    SearchInRange(lstChn, 0, [&](VideoPlaybackMgr& m, N_TIME_T lBegin, N_TIME_T lEnd) {
        m.SearchLocalRecords(lstChn, lBegin, lEnd);
    });
}

void PlayBackForm::SearchLocalPictures(QList<CHN_ID>& lstChn)
{
    SearchInRange(lstChn, 0,
                  [&](VideoPlaybackMgr& m, N_TIME_T lBegin, N_TIME_T lEnd) { m.SearchPictures(lstChn, lBegin, lEnd); });
}

void PlayBackForm::SearchTagRecords(QList<CHN_ID>& lstChn)
{
    SearchInRange(lstChn, kWeek, [&](VideoPlaybackMgr& m, N_TIME_T lBegin, N_TIME_T lEnd) {
        // The keyword edit's text goes with the tag search; tags and locks are searched on centre
        // storage only.
        m.SearchTags(lstChn, RECORD_SRC_CENTER, lBegin, lEnd, ui->lineEdit_keyWords->text());
    });
}

void PlayBackForm::SearchLockRecords(QList<CHN_ID>& lstChn)
{
    SearchInRange(lstChn, kWeek, [&](VideoPlaybackMgr& m, N_TIME_T lBegin, N_TIME_T lEnd) {
        m.SearchLocks(lstChn, RECORD_SRC_CENTER, lBegin, lEnd);
    });
}

// ---- the selected window ----

void PlayBackForm::OnSelPaneRefresh()
{
    // Follows the newly selected window: its date unless in sync mode, its channel, and its lists
    // for the normal type.
    VideoPlaybackMgr* m = Mgr(SelPane());
    if (!m)
        return;
    // In sync mode every window plays the page's date, so that date is kept.
    if (!m_bSync)
        m_oCurDate = m->GetPlayDate();
    m_lCurChnId = m->m_lChnId;
    if (m_nPlaybackType == kTypeNormal)
        RefreshSelPaneData(m_oCurDate);
    RefreshPlayCtrl();
}

// Returns false when there is no manager or the manager's SetDate fails; tags and locks are read
// only after the records succeed.
bool PlayBackForm::GetSelPaneData(int nPane, QMap<RECORD_SRC_E, RECORD_LIST>& records, RECORDTAG_LIST& tags,
                                  RECORDLOCK_LIST& locks)
{
    VideoPlaybackMgr* m = MgrOrLog(nPane);
    if (!m)
        return false;
    if (!m->SetDate(m_oCurDate, &records))
        return false;
    m->SetTagDate(m_oCurDate, &tags);
    m->SetLockDate(m_oCurDate, &locks);
    return true;
}

// When GetSelPaneData fails, the lists stay empty and the views below are filled with empty data,
// which clears them.
void PlayBackForm::RefreshSelPaneData(QDate date)
{
    const int s = SelPane();
    VideoPlaybackMgr* m = MgrOrLog(s);
    if (!m)
        return;
    QMap<RECORD_SRC_E, RECORD_LIST> records;
    RECORDTAG_LIST tags;
    RECORDLOCK_LIST locks;
    m_oCurDate = date;
    GetSelPaneData(s, records, tags, locks);
    const CHN_ID c = m->m_lChnId;
    ui->oRightPanel->m_pFileView->SetRecordData(c, date, &records);
    ui->oRightPanel->m_pTagView->SetTagList(c, date, &tags, m->m_enPlaySrc);
    ui->oRightPanel->m_pLockView->SetChannelLocks(c, date, locks);
    ui->oSearchResult->SetRecordData(c, date, records, m->m_enRecType, m->GetCutBeginTime());
    ui->oSearchResult->SetTagData(c, date, tags);
    ui->oSearchResult->SetLockData(c, date, locks);
    // Starts a lock mark from the manager's begin time with no end yet.
    ui->oSearchResult->m_lLockBeginTime = m->GetLockBeginTime();
    ui->oSearchResult->m_lLockEndTime = 0;
    ui->oSearchResult->SetPlaySource(m->m_enPlaySrc);
}

// Builds the bar's state from the selected window and the right panel's lists.
void PlayBackForm::RefreshPlayCtrl()
{
    VideoPlaybackMgr* m = MgrOrLog(SelPane());
    if (!m)
        return;
    VideoPlay* w = Pane(SelPane());
    CPlayStatusBean status = w->GetPlayStatus();
    // In normal-type sync the bar shows the shared state: type 4, playing unless sync has stopped,
    // at the shared speed.
    if (m_nPlaybackType == kTypeNormal && m_bSync) {
        status.enPlayType = 4;
        status.bPlaying = m_bSyncStopped ? 0 : 1;
        status.bPaused = m_bSyncStopped ? 1 : 0;
        status.enSpeed = m_enSyncSpeed;
    }
    bool bNoRecord = true;
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> mapRecords;
    ui->oRightPanel->m_pFileView->GetRecordMap(mapRecords);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // bNoRecord turns false at the first channel that the service knows and that has a non-empty
    // list for any source; unknown channels are skipped.
    for (auto it = mapRecords.cbegin(); it != mapRecords.cend() && bNoRecord; ++it) {
        CChannelBean chn;
        if (pSvc->GetChnInfo(it.key(), chn) != 0)
            continue;
        for (const RECORD_LIST& lst : it.value()) {
            if (!lst.empty()) {
                bNoRecord = false;
                break;
            }
        }
    }
    ui->oPlayCtrl->RefreshStatus(m_bSync, m->m_enPlaySrc, bNoRecord, status, w->IsLocking());
}

void PlayBackForm::ClearRecordData()
{
    ui->oRightPanel->m_pFileView->ClearRecords();
    ui->oRightPanel->m_pTagView->Clear();
    ui->oRightPanel->m_pLockView->Clear();
    ui->oSearchResult->ClearData();
    UI_LOG(3, QStringLiteral("PlayBackForm::ClearRecordData"));
}

void PlayBackForm::ClearPictures()
{
    ui->oPicturePanel->Clear();
    ui->oRightPanel->m_pPicView->Clear();
}

// ---- playing ----

void PlayBackForm::OnPlayRecord(N_TIME_T lPlayTime, RECORD_SRC_E enSrc)
{
    // Plays the timeline's chosen time in the selected window, or in window 0 for the smart type.
    const int s = SelPane();
    VideoPlay* w = PaneOrLog(s);
    if (!w)
        return;
    VideoPlaybackMgr* m = w->GetPlaybackMgr();
    if (m_nPlaybackType == kTypeSmart) {
        // Only the page's day plays; another source is searched over the area first.
        int nBegin = 0;
        int nEnd = 0;
        CCommonUtil::GetDayBeginEndTime(m_oCurDate, nBegin, nEnd);
        // Times outside the page's day are ignored in smart mode.
        if (lPlayTime < nBegin || lPlayTime > nEnd)
            return;
        VideoPlay* w0 = Pane(0);
        VideoPlaybackMgr* m0 = Mgr(0);
        if (!w0 || !m0)
            return;
        m0->SetSync(false);
        RECORD_SRC_E enPlaying = RECORD_SRC_E(0);
        CServiceManager::GetInstance()->AvGetPlaySrc(w0->GetPlayWnd(), enPlaying);
        // If window 0 already plays this source it jumps to the time; otherwise, if that day has
        // records of the source, the area is searched on that source first. With no such records
        // nothing happens.
        if (enPlaying == enSrc)
            m0->PlaySmartRecord(lPlayTime, enSrc);
        else if (m0->HasSourceRecords(m_oCurDate, enSrc))
            m0->SmartSearch(m_lCurChnId, enSrc, m_oCurDate, m_pSmartSearch->GetArea(), ui->oPlayCtrl->GetSensitivity(),
                            true);
        return;
    }
    m->SetSync(false);
    // Outside smart mode the window leaves sync and keeps its own current speed.
    m->PlayAtTime(lPlayTime, enSrc, w->GetPlayStatus().enSpeed);
}

void PlayBackForm::OnSyncPlay(bool bOn)
{
    // Turning sync on stops every window and points the timeline at device recordings; playback
    // starts from OnPlaySyncRecord.
    if (bOn) {
        for (int n = 0; n < kPanes; ++n) {
            if (VideoPlay* w = Pane(n))
                w->StopPlay();
        }
        m_bSyncStopped = true;
        ui->oSearchResult->m_enSyncSrc = kSourceDevice;
        ui->oSearchResult->SetPlaySource(kSourceDevice);
    } else {
        // Turning sync off resumes the windows that were playing records, each on its own, and
        // shows the timeline as paused.
        for (int n = 0; n < kPanes; ++n) {
            VideoPlay* w = Pane(n);
            if (w && IsRecordPlayType(w->GetPlayStatus().enPlayType))
                w->GetPlaybackMgr()->PausePlay(false);
        }
        ui->oSearchResult->SetSyncPause(true);
    }
    // The flag is set only after the windows have been handled, so RefreshPlayCtrl reads the new
    // mode.
    m_bSync = bOn;
    ui->oSearchResult->SetSyncPlay(bOn);
    RefreshPlayCtrl();
}

void PlayBackForm::OnPlaySyncRecord(N_TIME_T lPlayTime, RECORD_SRC_E enPlaySrc)
{
    if (!m_bSync)
        return;
    m_bSyncStopped = false;
    // Only windows the layout shows take part: with a four-window layout, windows 0 to 3 play at
    // the shared speed.
    const int nCount = qMin(VideoManager::GridWndCount(ui->oVideoPlay->GetLayout()), kPanes);
    for (int n = 0; n < nCount; ++n) {
        if (VideoPlaybackMgr* m = Mgr(n)) {
            m->SetSync(true);
            m->PlayAtTime(lPlayTime, enPlaySrc, m_enSyncSpeed);
        }
    }
    RefreshPlayCtrl();
    ui->oRightPanel->m_pFileView->SetPlayTime(lPlayTime);
}

void PlayBackForm::OnStop()
{
    // In sync mode stop applies to every window and resets the timeline's sync time to 0;
    // otherwise only the selected window stops.
    if (m_bSync) {
        m_bSyncStopped = true;
        ui->oSearchResult->SetSyncPause(true);
        ui->oSearchResult->SetSyncTime(0);
        for (int n = 0; n < kPanes; ++n) {
            if (VideoPlay* w = Pane(n))
                w->StopPlay();
        }
    } else if (VideoPlay* w = Pane(SelPane())) {
        w->StopPlay();
    }
    RefreshPlayCtrl();
}

void PlayBackForm::OnCloseAll()
{
    if (m_bSync) {
        m_bSyncStopped = true;
        ui->oSearchResult->SetSyncPause(true);
        ui->oSearchResult->SetSyncTime(0);
    }
    // Every window is stopped and reset, not just those the layout shows, and the lists are then
    // cleared.
    for (int n = 0; n < kPanes; ++n) {
        if (VideoPlay* w = Pane(n)) {
            w->StopPlay();
            w->GetPlaybackMgr()->Reset();
        }
    }
    ClearRecordData();
}

// ---- full screen ----

void PlayBackForm::OnFullScreen()
{
    // The layout is updated before setWindowFlags, which hides the widget; it is shown full screen
    // only after the kFullScreenDelayMs delay.
    if (!m_bFullScreen) {
        m_bFullScreen = true;
        m_bShowPlayCtrl = false;
        UpdateLayout();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QTimer::singleShot(kFullScreenDelayMs, this, &PlayBackForm::OnFullScreenTimeout);
    } else {
        // Leaving full screen makes the form a subwindow again and stops the bar timer so the bar
        // stays shown.
        m_bFullScreen = false;
        UpdateLayout();
        setWindowFlags(Qt::SubWindow);
        showNormal();
        emit sig_full_screen(m_ePage, false);
        m_pPanelTimer->stop();
    }
    ui->oPlayCtrl->SetFullScreen(m_bFullScreen);
    ui->oVideoPlay->SetFullScreenState(m_bFullScreen);
}

void PlayBackForm::OnFullScreenTimeout()
{
    emit sig_full_screen(m_ePage, true);
    showFullScreen();
    // Covers the screen of the parent widget, or of the form itself when it has no parent.
    setGeometry(QApplication::desktop()->screenGeometry(parentWidget() ? parentWidget() : this));
}

// In full screen a mouse move shows the bar and starts the idle count; if the bar is already shown
// it only restarts the count.
void PlayBackForm::OnMouseMoveInPane()
{
    if (!m_bFullScreen)
        return;
    if (ui->oPlayCtrl->isVisible()) {
        m_nIdleTicks = 0;
        return;
    }
    m_bShowPlayCtrl = true;
    UpdateLayout();
    m_nIdleTicks = 0;
    m_pPanelTimer->start(kPanelTickMs);
}

void PlayBackForm::OnShowPanelTimeout()
{
    // The first 15 ticks only count; at the 16th the bar hides unless the cursor is over the bar
    // or the timeline, in which case counting starts again.
    if (m_nIdleTicks < kIdleTicks) {
        ++m_nIdleTicks;
        return;
    }
    if (ui->oPlayCtrl->IsCursorOver() || ui->oSearchResult->underMouse()) {
        m_nIdleTicks = 0;
        return;
    }
    m_bShowPlayCtrl = false;
    UpdateLayout();
    m_nIdleTicks = 0;
    m_pPanelTimer->stop();
}

// ---- favourites ----

void PlayBackForm::OnHideShowCollectPanel(bool bShow)
{
    ui->btnCollect->setVisible(bShow);
}

void PlayBackForm::OnOpenCollectDialog(CHN_ID lChnId)
{
    // Negative channel ids open no dialog.
    if (lChnId < 0)
        return;
    ChannelCollectDialog dlg(lChnId, 2, this);
    dlg.exec();
}

// ---- playing controls ----

void PlayBackForm::OnPausePlay(bool bPlay)
{
    // In sync mode the command reaches every window that is playing a record, and m_bSyncStopped
    // follows it.
    if (m_bSync) {
        m_bSyncStopped = !bPlay;
        ui->oSearchResult->SetSyncPause(!bPlay);
        for (int n = 0; n < kPanes; ++n) {
            VideoPlay* w = Pane(n);
            if (w && IsRecordPlayType(w->GetPlayStatus().enPlayType))
                w->GetPlaybackMgr()->PausePlay(!bPlay);
        }
    } else if (VideoPlay* w = Pane(SelPane())) {
        const int enPlayType = w->GetPlayStatus().enPlayType;
        VideoPlaybackMgr* m = w->GetPlaybackMgr();
        if (IsRecordPlayType(enPlayType)) {
            m->PausePlay(!bPlay);
        } else if (enPlayType == 0 || enPlayType == 1) {
            const N_TIME_T t = ui->oSearchResult->GetVisibleStartTime();
            RECORD_SRC_E enSrc = static_cast<RECORD_SRC_E>(m->m_enPlaySrc);
            m->GetRecordSource(QDateTime::fromSecsSinceEpoch(t).date(), enSrc);
            OnPlayRecord(t, enSrc);
        }
    }
    RefreshPlayCtrl();
}

void PlayBackForm::OnPlayWndRecord(int nPaneId)
{
    // A play request from a window first selects it, then plays it like the bar's play button.
    ui->oVideoPlay->SetSelPane(nPaneId);
    OnPausePlay(true);
}

void PlayBackForm::OnChangeSpeed(PLAYBACK_SPEED_E enSpeed)
{
    if (m_bSync) {
        for (int n = 0; n < kPanes; ++n) {
            VideoPlay* w = Pane(n);
            if (w && IsRecordPlayType(w->GetPlayStatus().enPlayType))
                w->GetPlaybackMgr()->SetPlaySpeed(enSpeed);
        }
    } else if (VideoPlay* w = Pane(SelPane())) {
        if (IsRecordPlayType(w->GetPlayStatus().enPlayType))
            w->GetPlaybackMgr()->SetPlaySpeed(enSpeed);
    }
    // The speed is kept as the shared speed even outside sync mode; OnPlayTagTime reads it for the
    // play direction.
    m_enSyncSpeed = enSpeed;
    ui->oSearchResult->SetSyncSpeed(enSpeed);
}

// Stepping applies only to a selected window whose play type is 4.
void PlayBackForm::OnStepBack()
{
    VideoPlay* w = Pane(SelPane());
    if (w && w->GetPlayStatus().enPlayType == 4)
        w->StepBack();
    RefreshPlayCtrl();
}

void PlayBackForm::OnStepForward()
{
    VideoPlay* w = Pane(SelPane());
    if (w && w->GetPlayStatus().enPlayType == 4)
        w->StepForward();
    RefreshPlayCtrl();
}

void PlayBackForm::OnPlayRecord(CRecordBean* pRecord)
{
    if (!pRecord)
        return;
    // Copied first, since the pointer belongs to the panel that sent it.
    const CRecordBean rec = *pRecord;
    if (m_nPlaybackType == kTypeNormal) {
        // The normal type hands the start and source to the timeline; the other types play the
        // file in window 0.
        ui->oSearchResult->OnPlayRecord(rec.lBeginTime, static_cast<RECORD_SRC_E>(rec.enSrc));
    } else if (VideoPlaybackMgr* m = Mgr(0)) {
        m->PlayRecordFile(rec);
    }
    m_lCurChnId = rec.lChnId;
}

void PlayBackForm::OnGetPlayTime()
{
    // Event searches do not ask for a play time.
    if (m_nPlaybackType == kTypeEvent)
        return;
    if (VideoPlaybackMgr* m = Mgr(SelPane()))
        m->RequestPlayTime();
}

void PlayBackForm::OnSetPlayPos(N_TIME_T lTime, int nId)
{
    // Only the selected window's position moves the timeline and file list.
    if (nId != SelPane())
        return;
    ui->oSearchResult->SetPlayTime(lTime);
    ui->oRightPanel->m_pFileView->SetPlayTime(lTime);
}

void PlayBackForm::OnSyncPlayTime(RECORD_SRC_E enPlaySrc, N_TIME_T lStdTime, N_TIME_T lThreshold)
{
    if (!m_bSync)
        return;
    // Windows the layout shows are aligned to lStdTime within lThreshold at the shared speed.
    const int nCount = qMin(VideoManager::GridWndCount(ui->oVideoPlay->GetLayout()), kPanes);
    for (int n = 0; n < nCount; ++n) {
        if (VideoPlaybackMgr* m = Mgr(n)) {
            m->SetSync(true);
            m->SyncPlayTime(enPlaySrc, lStdTime, lThreshold, m_enSyncSpeed);
        }
    }
    ui->oRightPanel->m_pFileView->SetPlayTime(lStdTime);
}

void PlayBackForm::OnCurDateChanged(QDate oDate)
{
    // The date is stored even when no window is selected, so the next selection uses it.
    m_oCurDate = oDate;
    if (SelPane() < 0)
        return;
    RefreshSelPaneData(oDate);
    RefreshPlayCtrl();
}

// ---- results ----

void PlayBackForm::OnRefreshRecord(const QDate& oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pMap, int nWnd)
{
    // The in-use list is refreshed for results from any window, before the filter below.
    RefreshBoundChannels();
    // Event results cover several days, so only their window is checked; other types must also
    // match the page's date.
    if (nWnd != SelPane() || !(m_nPlaybackType == kTypeEvent || oDate == m_oCurDate))
        return;
    VideoPlaybackMgr* m = Mgr(nWnd);
    if (!m || !pMap)
        return;
    const CHN_ID c = m->m_lChnId;
    ui->oSearchResult->SetRecordData(c, oDate, *pMap, m->m_enRecType, m->GetCutBeginTime());
    ui->oRightPanel->m_pFileView->SetRecordData(c, oDate, pMap);
    RefreshPlayCtrl();
}

void PlayBackForm::OnRefreshRecord(const std::map<CHN_ID, RECORD_LIST>& mapRecords)
{
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> map;
    // Local results have no source split, so each channel's list is stored under RECORD_SRC_LOCAL.
    for (const auto& entry : mapRecords)
        map[entry.first][RECORD_SRC_LOCAL] = entry.second;
    ui->oRightPanel->m_pFileView->SetRecordMap(map);
    RefreshPlayCtrl();
}

void PlayBackForm::OnRefreshAlarmRec(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pMap)
{
    if (pMap)
        ui->oRightPanel->m_pFileView->SetRecordMap(*pMap);
    RefreshPlayCtrl();
}

void PlayBackForm::OnRefreshPicture(const std::map<CHN_ID, SNAP_LIST>& mapPictures)
{
    ui->oRightPanel->m_pPicView->SetPictures(mapPictures);
    ui->oPicturePanel->SetPictures(mapPictures);
}

void PlayBackForm::OnFinshRecPlay(RECORD_SRC_E enSrc, int nPanelId)
{
    if (nPanelId != SelPane())
        return;
    ui->oSearchResult->SetPlaySource(enSrc);
    ui->oRightPanel->SetPlaySource(enSrc);
    RefreshPlayCtrl();
}

void PlayBackForm::OnFinishClosePlayBack()
{
    ui->oSearchResult->SetPlaySource(0);
    ui->oRightPanel->SetPlaySource(0);
}

// ---- calendars ----

void PlayBackForm::SearchCalendarDays(const CRecMonthInfo& info)
{
    // the first pane's manager asks for every pane; smart search knows no backup recordings
    VideoPlaybackMgr* m = Mgr(0);
    if (!m)
        return;
    // Types other than normal and smart send no calendar query.
    if (m_nPlaybackType == kTypeNormal)
        m->SearchDailyStatus(kAllSources, info);
    else if (m_nPlaybackType == kTypeSmart)
        m->SearchDailyStatus(RECORD_SRC_CENTER | RECORD_SRC_DEVICE, info);
}

void PlayBackForm::OnCalendarCurrentPageChanged(int nYear, int nMonth)
{
    CRecMonthInfo info;
    info.nYear = nYear;
    info.nMonth = nMonth;
    // Query mode 0 fills the page's calendar; OnRefreshDailyRecResult routes replies by this mode.
    info.nQueryMode = 0;
    info.lstChnId = std::list<CHN_ID>(m_lstCalendarChn.cbegin(), m_lstCalendarChn.cend());
    SearchCalendarDays(info);
}

void PlayBackForm::OnPopCalendarDailyRec(QDate oDate)
{
    VideoPlaybackMgr* pSel = MgrOrLog(SelPane(), 4);
    if (!pSel)
        return;
    CRecMonthInfo info;
    // Mode 1 fills the timeline's calendar, for the selected window's one channel.
    info.nQueryMode = 1;
    info.nYear = oDate.year();
    info.nMonth = oDate.month();
    // A window without a channel sends no query.
    if (pSel->m_lChnId <= 0)
        return;
    info.lstChnId = {pSel->m_lChnId};
    SearchCalendarDays(info);
}

void PlayBackForm::OnRefreshDailyRecResult(const CRecMonthResult& oMonthRecResult)
{
    CRecMonthResult result = oMonthRecResult;
    // Mode 1 replies are dropped when the timeline has no calendar, and any other mode is ignored.
    if (result.nQueryMode == 1 && ui->oSearchResult->m_pCalendar)
        ui->oSearchResult->m_pCalendar->SetRecMonthResult(result);
    else if (result.nQueryMode == 0)
        ui->oCalendar->SetRecMonthResult(result);
}

// ---- tags ----

N_TIME_T PlayBackForm::TimelinePlayTime() const
{
    // Starts at -1, which AddTagAt rejects as it does any time of 0 or less.
    int t = -1;
    ui->oSearchResult->GetPlayTime(t);
    return t;
}

void PlayBackForm::OnQuickTag()
{
    // Only recordings of centre storage take tags.
    if (ui->oSearchResult->m_enPlaySrc != RECORD_SRC_CENTER) {
        UI_LOG(2, QStringLiteral("Dev tag record not support"));
        return;
    }
    AddTagAt(QStringLiteral("TAG"), TimelinePlayTime());
}

void PlayBackForm::OnDetailTag()
{
    if (ui->oSearchResult->m_enPlaySrc != RECORD_SRC_CENTER) {
        UI_LOG(2, QStringLiteral("Dev tag record not support"));
        return;
    }
    // Playback is paused while the dialog is open and played again afterwards, whether or not a
    // tag was added.
    OnPausePlay(false);
    const N_TIME_T t = TimelinePlayTime();
    PlaybackCustomTag dlg(nullptr);
    dlg.SetTagInfo(QString(), t);
    if (dlg.exec() == QDialog::Accepted) {
        QString strName;
        dlg.GetTagName(strName);
        AddTagAt(strName, t);
    }
    OnPausePlay(true);
}

void PlayBackForm::AddTagAt(const QString& strName, N_TIME_T lTime)
{
    // Times of 0 or less add no tag.
    if (lTime <= 0)
        return;
    CPlaybackTagInfo tag;
    tag.lTagTime = lTime;
    tag.strTagName = strName.toUtf8().toStdString();
    // In sync mode every window with play type 4 gets the tag on its own channel, with the
    // timeline's source.
    if (m_bSync) {
        for (int n = 0; n < kPanes; ++n) {
            VideoPlay* w = Pane(n);
            if (!w || w->GetPlayStatus().enPlayType != 4)
                continue;
            tag.lChnId = w->GetPlayStatus().lChnId;
            w->GetPlaybackMgr()->AddTag(tag, static_cast<uint>(ui->oSearchResult->m_enPlaySrc));
        }
        return;
    }
    VideoPlay* w = PaneOrLog(SelPane());
    if (!w)
        return;
    VideoPlaybackMgr* m = w->GetPlaybackMgr();
    tag.lChnId = w->GetPlayStatus().lChnId;
    // Outside sync mode only the selected window is tagged, with its manager's source.
    m->AddTag(tag, static_cast<uint>(m->m_enPlaySrc));
}

void PlayBackForm::OnFinishAddTag(const CPlaybackTagInfo& oTagInfo, int nPaneId)
{
    // Tags added in other windows are not shown in the lists.
    if (nPaneId != SelPane())
        return;
    ui->oRightPanel->m_pTagView->SetAddedTag(oTagInfo);
    ui->oRightPanel->SetTagChecked(true);
}

VideoPlaybackMgr* PlayBackForm::ShownDayMgr(int nWnd, const QDate& oDate) const
{
    // an event search shows every day of its span, the other types only the page's day
    if (nWnd != SelPane() || (m_nPlaybackType != kTypeEvent && oDate != m_oCurDate))
        return nullptr;
    return Mgr(nWnd);
}

void PlayBackForm::OnRefreshRecordTag(const QDate& oDate, const RECORDTAG_LIST& lstTags, int nWnd)
{
    VideoPlaybackMgr* m = ShownDayMgr(nWnd, oDate);
    if (!m)
        return;
    const CHN_ID c = m->m_lChnId;
    ui->oRightPanel->m_pTagView->SetTagList(c, oDate, &lstTags, m->m_enPlaySrc);
    ui->oSearchResult->SetTagData(c, oDate, lstTags);
}

void PlayBackForm::OnRefreshRecordTag(const std::map<CHN_ID, RECORDTAG_LIST>& mapTags)
{
    ui->oRightPanel->m_pTagView->SetTagMap(mapTags);
}

void PlayBackForm::OnPlayTagTime(N_TIME_T lTagTime, int nBefore)
{
    VideoPlaybackMgr* m = MgrOrLog(SelPane());
    if (!m)
        return;
    // Playing forward starts nBefore seconds before the tag; playing backward starts that far
    // after it.
    qint64 t = CCommonUtil::IsPlayForward(m_enSyncSpeed) ? qint64(lTagTime) - nBefore : qint64(lTagTime) + nBefore;
    int nDayBegin = 0;
    int nDayEnd = 0;
    CCommonUtil::GetDayBeginEndTime(QDateTime::fromSecsSinceEpoch(lTagTime).date(), nDayBegin, nDayEnd);
    // Clamped to the tag's own day: a tag 5 s after midnight with nBefore 10 while playing forward
    // starts at the day's beginning, not 5 s into the day before.
    t = qBound<qint64>(nDayBegin, t, nDayEnd);
    // In sync mode the timeline starts the jump so every window follows; otherwise only the
    // selected window plays.
    if (m_bSync) {
        ui->oSearchResult->OnPlayRecord(static_cast<N_TIME_T>(t), RECORD_SRC_CENTER);
        return;
    }
    m->SetSync(false);
    m->PlayAtTime(static_cast<N_TIME_T>(t), RECORD_SRC_CENTER, m_enSyncSpeed);
}

void PlayBackForm::OnModifyOrDelTag(CPlaybackTagInfo& oTag, bool bDel)
{
    if (VideoPlaybackMgr* m = Mgr(SelPane()))
        m->ModifyOrDelTag(oTag, bDel, false);
}

void PlayBackForm::OnFinishTagModifyDel(const CPlaybackTagInfo& oTag, bool bDel)
{
    ui->oRightPanel->m_pTagView->FinishTagModifyDel(oTag, bDel);
}

// ---- locks ----

void PlayBackForm::OnLockRecord(bool bLocking)
{
    VideoPlaybackMgr* m = MgrOrLog(SelPane());
    if (!m)
        return;
    // In sync mode the mark uses the timeline's play time; otherwise the manager's own time.
    if (m_bSync)
        m->MarkRecordLock(bLocking, false, true, TimelinePlayTime());
    else
        m->MarkRecordLock(bLocking, false, false, 0);
}

void PlayBackForm::OnSetRecordLockStartTime(N_TIME_T lTime, int nWnd)
{
    if (nWnd != SelPane())
        return;
    // A new lock mark has its begin time and no end yet until the mark closes.
    ui->oSearchResult->m_lLockBeginTime = lTime;
    ui->oSearchResult->m_lLockEndTime = 0;
    ui->oSearchResult->OnRepaint();
}

void PlayBackForm::OnSetRecordLock(N_TIME_T lBegin, N_TIME_T lEnd)
{
    VideoPlay* w = PaneOrLog(SelPane());
    if (!w)
        return;
    VideoPlaybackMgr* m = w->GetPlaybackMgr();
    CPlaybackLockInfo lock;
    lock.lChnId = w->GetPlayStatus().lChnId;
    lock.enSrc = m->m_enPlaySrc;
    lock.lBeginTime = lBegin;
    lock.lEndTime = lEnd;
    PlaybackLockDetail dlg(nullptr);
    dlg.SetLockInfo(lock);
    // The lock is added with the dialog's edited values, and only when the dialog is accepted.
    if (dlg.exec() == QDialog::Accepted)
        m->AddLock(dlg.GetLockInfo());
}

void PlayBackForm::OnFinishAddLock(const CPlaybackLockInfo& oLockInfo, int nPaneId)
{
    if (nPaneId != SelPane())
        return;
    // A local copy, since the views take a non-const pointer.
    CPlaybackLockInfo lock = oLockInfo;
    ui->oRightPanel->m_pLockView->SelectLock(&lock);
    ui->oSearchResult->OnShowLock(&lock);
    ui->oRightPanel->SetLockChecked(true);
}

void PlayBackForm::OnRefreshRecordLock(const QDate& oDate, const RECORDLOCK_LIST& lstLocks, int nWnd)
{
    // The index is range-checked here before ShownDayMgr, which only compares it with SelPane.
    if (nWnd < 0 || nWnd >= kPanes) {
        UI_LOG(3, QStringLiteral("Invalid pane [%1]").arg(nWnd));
        return;
    }
    VideoPlaybackMgr* m = ShownDayMgr(nWnd, oDate);
    if (!m)
        return;
    const CHN_ID c = m->m_lChnId;
    ui->oRightPanel->m_pLockView->SetChannelLocks(c, oDate, lstLocks);
    ui->oSearchResult->SetLockData(c, oDate, lstLocks);
}

void PlayBackForm::OnRefreshRecordLock(const std::map<CHN_ID, RECORDLOCK_LIST>& mapLocks)
{
    ui->oRightPanel->m_pLockView->SetLockData(mapLocks);
}

void PlayBackForm::OnFinishDelLock(int nPaneId, const CPlaybackLockInfo& oInfo)
{
    if (nPaneId != SelPane())
        return;
    CPlaybackLockInfo lock = oInfo;
    // Only the selected window's deletions change the shown lists.
    ui->oRightPanel->m_pLockView->RemoveLock(lock);
    ui->oSearchResult->OnDelLock(lock);
}

void PlayBackForm::OnUnlockRecord(CPlaybackLockInfo* pLockInfo)
{
    // With no selected manager the call logs and returns before the lock pointer is checked.
    VideoPlaybackMgr* m = MgrOrLog(SelPane());
    if (!m)
        return;
    if (!pLockInfo) {
        UI_LOG(4, QStringLiteral("pLockInfo is null"));
        return;
    }
    m->DelLock(*pLockInfo);
}

void PlayBackForm::OnShowLock(CPlaybackLockInfo* pLockInfo)
{
    if (!pLockInfo) {
        UI_LOG(4, QStringLiteral("pLockInfo is null"));
        return;
    }
    // A copy: the lock may live in the view that the selection rebuilds.
    CPlaybackLockInfo lock = *pLockInfo;
    ui->oRightPanel->m_pLockView->SelectLock(&lock);
    ui->oSearchResult->OnShowLock(&lock);
}

// ---- clip marks ----

void PlayBackForm::OnRecordCut(bool bCutting, int nId)
{
    // Uses the window that asked, which may differ from the selected one.
    VideoPlaybackMgr* m = MgrOrLog(nId);
    if (!m)
        return;
    if (m_bSync)
        m->MarkRecordCut(bCutting, false, true, TimelinePlayTime());
    else
        m->MarkRecordCut(bCutting, false, false, 0);
}

void PlayBackForm::OnSetDowStartTime(N_TIME_T lTime, int nWnd)
{
    if (nWnd != SelPane())
        return;
    ui->oSearchResult->m_lCutBeginTime = lTime;
    ui->oSearchResult->OnRepaint();
}

void PlayBackForm::OnSetDowEndTime(int nWnd)
{
    if (nWnd != SelPane())
        return;
    // -1 removes the clip mark from the timeline.
    ui->oSearchResult->m_lCutBeginTime = -1;
    ui->oSearchResult->OnRepaint();
}

// ---- download ----

bool PlayBackForm::MayDownload(CHN_ID lChnId)
{
    // Download needs both readable channel info and the channel's download ability bit.
    CChannelBean chn;
    return CServiceManager::GetInstance()->GetChnInfo(lChnId, chn) == 0 && (chn.m_nAbility & CHN_ABILITY_DOWNLOAD) != 0;
}

void PlayBackForm::OnRecordDownload()
{
    VideoPlaybackMgr* m = MgrOrLog(SelPane());
    if (!m)
        return;
    // The bar's download covers the whole play day of the selected window.
    int nDayBegin = 0;
    int nDayEnd = 0;
    CCommonUtil::GetDayBeginEndTime(m->GetPlayDate(), nDayBegin, nDayEnd);
    OnDownloadRecrod(nDayBegin, nDayEnd);
}

bool PlayBackForm::GatherDownload(VideoPlaybackMgr* m, N_TIME_T lBegin, N_TIME_T lEnd,
                                  QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& mapRecords, CRecordBean& oCurrent,
                                  std::map<CHN_ID, RECORDTAG_LIST>& mapTags,
                                  std::map<CHN_ID, RECORDLOCK_LIST>& mapLocks)
{
    // The span is the downloading window's channel: its right is checked before anything opens.
    if (m->m_lChnId != -1 && !MayDownload(m->m_lChnId)) {
        ShowInfo(tr("You do not have permission for this operation."));
        return false;
    }
    ui->oRightPanel->m_pFileView->GetRecordMap(mapRecords);
    // Records of channels without download right are dropped.
    for (auto it = mapRecords.begin(); it != mapRecords.end();) {
        if (MayDownload(it.key()))
            ++it;
        else
            it = mapRecords.erase(it);
    }
    // Describes the requested span on the downloading window's channel, source and record type.
    oCurrent = CRecordBean();
    oCurrent.lChnId = m->m_lChnId;
    oCurrent.lBeginTime = lBegin;
    oCurrent.lEndTime = lEnd;
    oCurrent.enSrc = m->m_enPlaySrc;
    oCurrent.enType = m->m_enRecType;
    ui->oRightPanel->m_pTagView->GetTagMap(mapTags);
    // Tags and locks also lose channels whose lists are empty.
    for (auto it = mapTags.begin(); it != mapTags.end();) {
        if (!it->second.empty() && MayDownload(it->first))
            ++it;
        else
            it = mapTags.erase(it);
    }
    ui->oRightPanel->m_pLockView->GetLockData(mapLocks);
    for (auto it = mapLocks.begin(); it != mapLocks.end();) {
        if (!it->second.empty() && MayDownload(it->first))
            ++it;
        else
            it = mapLocks.erase(it);
    }
    return true;
}

void PlayBackForm::OnDownloadRecrod(N_TIME_T lBegin, N_TIME_T lEnd)
{
    // A window's own request downloads that window's channel; the bar's, the selected one's.
    VideoPlaybackMgr* m = nullptr;
    // A sender that is not one of the grid's windows, such as the bar, falls back to the selected
    // window.
    if (auto* pSender = qobject_cast<VideoPlay*>(sender())) {
        for (int n = 0; n < kPanes && !m; ++n) {
            if (Pane(n) == pSender)
                m = pSender->GetPlaybackMgr();
        }
    }
    if (!m)
        m = MgrOrLog(SelPane());
    if (!m)
        return;
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> mapRecords;
    CRecordBean oCurrent;
    std::map<CHN_ID, RECORDTAG_LIST> mapTags;
    std::map<CHN_ID, RECORDLOCK_LIST> mapLocks;
    if (!GatherDownload(m, lBegin, lEnd, mapRecords, oCurrent, mapTags, mapLocks))
        return;
    RecordDownload dlg(mapRecords, oCurrent, mapTags, mapLocks, m_nPlaybackType, this);
    dlg.exec();
}

// ---- source, tabs and channel checks ----

void PlayBackForm::OnBtnDeviceRecordClicked()
{
    // A click on the source already in use does nothing.
    if (m_nRecordSource == kSourceDevice)
        return;
    // Declining puts the check back on the local button, since the group is exclusive.
    if (MyMessagBox::ShowMsg(1, tr("Switching the source will clear current search results. Continue?")) != 1) {
        ui->btnLocalRecord->setChecked(true);
        return;
    }
    // Local pictures are cleared and local records closed before the device types come back.
    if (m_nPlaybackType == kTypeLocalPicture) {
        ClearPictures();
        RefreshBoundChannels();
    } else if (m_nPlaybackType == kTypeLocalRecord) {
        OnCloseAll();
    }
    m_nRecordSource = kSourceDevice;
    m_enSyncSpeed = PLAYBACK_SPEED_NORMAL;
    // The page type returns to what the selector shows, and the selector is usable again.
    m_nPlaybackType = GetPlaybackType(ui->oRcdType->currentData(Qt::UserRole).toInt());
    ui->oRcdType->setEnabled(true);
    m_lCurChnId = -1;
    ApplyPlaybackType(m_nPlaybackType);
    ApplyTypeLayout(m_nPlaybackType);
    ui->oVideoPlay->SetSelPane(0);
}

void PlayBackForm::OnBtnLocalRecordClicked()
{
    if (m_nRecordSource == kSourceLocal)
        return;
    if (MyMessagBox::ShowMsg(1, tr("Switching the source will clear current search results. Continue?")) != 1) {
        ui->btnDeviceRecord->setChecked(true);
        return;
    }
    // Smart mode is left before the source changes.
    if (m_nPlaybackType == kTypeSmart)
        LeaveSmartSearch();
    m_nRecordSource = kSourceLocal;
    // The radio buttons decide which local type is used.
    m_nPlaybackType = ui->radioBtnRecord->isChecked() ? kTypeLocalRecord : kTypeLocalPicture;
    OnCloseAll();
    m_enSyncSpeed = PLAYBACK_SPEED_NORMAL;
    ui->oSearchResult->Reset();
    m_lstCalendarChn.clear();
    ui->oCalendar->ClearRecMonthResult();
    m_lCurChnId = -1;
    ApplyPlaybackType(m_nPlaybackType);
    ApplyTypeLayout(m_nPlaybackType);
}

void PlayBackForm::OnRadioBtnClicked()
{
    // Only switches between the two local types; a click on the radio that is already current
    // returns early.
    int nType = m_nPlaybackType;
    if (ui->radioBtnPicture->isChecked()) {
        if (nType != kTypeLocalRecord)
            return;
        OnCloseAll();
        nType = kTypeLocalPicture;
    } else if (ui->radioBtnRecord->isChecked()) {
        if (nType != kTypeLocalPicture)
            return;
        ClearPictures();
        RefreshBoundChannels();
        nType = kTypeLocalRecord;
    } else {
        return;
    }
    m_nPlaybackType = nType;
    ApplyPlaybackType(nType);
}

void PlayBackForm::OnBtnSelView()
{
    m_bViewTab = true;
}

void PlayBackForm::OnBtnSelGroup()
{
    // Coming back from the view tab in the normal type, a layout of more than 16 windows is
    // reduced to the sixteen-window layout.
    if (m_bViewTab && m_nPlaybackType == kTypeNormal &&
        VideoManager::GridWndCount(ui->oVideoPlay->GetLayout()) > kPanes)
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(kLayoutSixteen));
    m_bViewTab = false;
}

void PlayBackForm::OnChnCheckedChanged()
{
    // Only the normal type's calendar follows the checks; the last argument of
    // UpdateCalendarChannels tells which tree reported them, 1 for the device tree and 0 for
    // favourites.
    if (m_nPlaybackType != kTypeNormal)
        return;
    QList<CHN_ID> lstChn;
    ui->oGroupPanel->GetCheckedChannels(lstChn, false);
    UpdateCalendarChannels(lstChn, 1);
}

void PlayBackForm::OnColCheckedChanged()
{
    if (m_nPlaybackType != kTypeNormal)
        return;
    QList<CHN_ID> lstChn;
    ui->oCollect->GetCheckedChannels(lstChn, false);
    UpdateCalendarChannels(lstChn, 0);
}

void PlayBackForm::SetCheckedChannels(QList<CHN_ID>& lstChn)
{
    QList<qint64> lstIds;
    for (CHN_ID c : lstChn)
        lstIds.append(c);
    // The calendar is recomputed explicitly after the checks are set.
    ui->oGroupPanel->SetCheckedItems(lstIds, TREE_NODE_CAMERA, true);
    OnChnCheckedChanged();
}

void PlayBackForm::UpdateCalendarChannels(QList<CHN_ID>& lstChn, int nTree)
{
    // An unchanged list of 16 or fewer sends no new calendar query.
    if (lstChn.size() <= kPanes) {
        if (lstChn == m_lstCalendarChn)
            return;
        m_lstCalendarChn = lstChn;
    } else {
        ShowInfo(tr("Up to %1 video channels are allowed at a time.").arg(kPanes));
        // Over 16, the calendar keeps its existing channels and adds new ones until it holds 16.
        // With A and B kept and 18 checked including A, it becomes A, B and the first 14 new ones.
        for (CHN_ID c : lstChn) {
            if (m_lstCalendarChn.size() >= kPanes)
                break;
            if (!m_lstCalendarChn.contains(c))
                m_lstCalendarChn.append(c);
        }
        QList<qint64> lstIds;
        for (CHN_ID c : m_lstCalendarChn)
            lstIds.append(c);
        // The tree reports the checks put back; the calendar already holds them, so that report
        // changes nothing.
        if (nTree == 1)
            ui->oGroupPanel->SetCheckedItems(lstIds, TREE_NODE_CAMERA, true);
        else
            ui->oCollect->SetCheckedItems(lstIds, TREE_NODE_CAMERA, true);
    }
    // With channels, the calendar's current month is queried again; with none, its marks are
    // cleared.
    if (!m_lstCalendarChn.isEmpty()) {
        int nYear = 0;
        int nMonth = 0;
        ui->oCalendar->GetCurrentPage(nYear, nMonth);
        OnCalendarCurrentPageChanged(nYear, nMonth);
    } else {
        ui->oCalendar->ClearRecMonthResult();
    }
}

void PlayBackForm::GetSelSmartChn(CHN_ID lChnId)
{
    // The clicked channel becomes current in every type; only the smart type also changes the
    // calendar.
    m_lCurChnId = lChnId;
    if (m_nPlaybackType != kTypeSmart)
        return;
    // The calendar marks the recording days of the one channel chosen.
    m_lstCalendarChn = {lChnId};
    int nYear = 0;
    int nMonth = 0;
    ui->oCalendar->GetCurrentPage(nYear, nMonth);
    OnCalendarCurrentPageChanged(nYear, nMonth);
}

// ---- smart search ----

void PlayBackForm::LeaveSmartSearch()
{
    // The area is hidden and drawing stopped only while drawing, before window 0 is detached from
    // the grid.
    if (m_pSmartSearch->m_bDrawing) {
        m_pSmartSearch->ShowArea(false);
        // The grid would otherwise still take window 0's mouse when the type comes back,
        // while the bar shows no drawing.
        m_pSmartSearch->SetDrawing(false);
    }
    if (VideoPlay* w = Pane(0))
        w->SetSmartSearch(false, nullptr);
    ui->oVideoPlay->m_bNoMaximize = false;
}

// Searches the selected day for the clicked channel in window 0 only, over centre and device
// recordings, with the drawn area and the bar's sensitivity.
void PlayBackForm::SearchSmartRecords()
{
    if (m_lCurChnId <= 0) {
        ShowInfo(tr("Please select video channels."));
        return;
    }
    const QDate date = ui->oCalendar->GetSelectedDate();
    ui->oSearchResult->SetDate(date);
    m_oCurDate = date;
    VideoPlay* w = Pane(0);
    VideoPlaybackMgr* m = Mgr(0);
    if (!w || !m)
        return;
    w->StopPlay();
    m->Reset();
    m->SetPlayDate(date);
    m->SmartSearch(m_lCurChnId, RECORD_SRC_CENTER | RECORD_SRC_DEVICE, date, m_pSmartSearch->GetArea(),
                   ui->oPlayCtrl->GetSensitivity(), false);
}

void PlayBackForm::OnDrawSmartArea(bool bOn)
{
    if (VideoPlay* w = Pane(0))
        w->SetSmartAreaStatus(bOn);
}

// Has an effect only while drawing; the flag is passed to SetAllCells.
void PlayBackForm::OnClearOrFullScreenDraw(bool bFull)
{
    if (m_pSmartSearch->m_bDrawing)
        m_pSmartSearch->SetAllCells(bFull);
}

void PlayBackForm::OnSmartRecordSearch(bool bSmartOnly)
{
    VideoPlaybackMgr* m = Mgr(0);
    if (!m)
        return;
    // The flag limits the search to the timeline's current source; otherwise centre and device are
    // both searched.
    const uint nSrc = bSmartOnly ? uint(ui->oSearchResult->m_enPlaySrc) : uint(RECORD_SRC_CENTER | RECORD_SRC_DEVICE);
    m->SmartSearch(m_lCurChnId, nSrc, m_oCurDate, m_pSmartSearch->GetArea(), ui->oPlayCtrl->GetSensitivity(),
                   bSmartOnly);
}
