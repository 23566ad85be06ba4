/*
 * Builds every module page once and shares those pages between the title bar's tab widget and any
 * auxiliary windows created when a tab is dragged out. Module buttons reach showTab_slot, which
 * checks capability and permission before ShowPage picks the window that holds the page.
 * InitAfterLogin restores a user's open tabs per window, alarm sub-types, history and live grids.
 * SaveUserState writes them back before pages are closed on logout or quit. Service events arrive
 * through Update, are copied and handled on the GUI thread by OnReportEvent, and alarm voice texts
 * go to a sound handler on its own thread.
 */
#include "frame.h"
#include "svc_access.h"
#include "ui_frame.h"
#include "window_placer.h"

#include "alarm_record_form.h"
#include "alarm_view_widget.h"
#include "audio_form.h"
#include "auxiliary_monitor_form.h"
#include "client_settings.h"
#include "custom_form.h"
#include "custom_tab_widget.h"
#include "dev_manage_form.h"
#include "frame_central.h"
#include "frame_pop.h"
#include "frame_statue.h"
#include "frame_title.h"
#include "live_form.h"
#include "log_form.h"
#include "login_dlg.h"
#include "map_form.h"
#include "my_messag_box.h"
#include "passenger_form.h"
#include "patrol_form.h"
#include "pic_transfer_thread.h"
#include "pinyin_manager.h"
#include "play_back_form.h"
#include "play_sound_handle.h"
#include "pop_info.h"
#include "rec_plan_form.h"
#include "sys_config_dlg.h"
#include "task_window.h"
#include "txt_err_code.h"
#include "user_form.h"
#include "view_config_form.h"
#include "vyalarmconfig_form.h"
#include "wall_form.h"

#include "AlarmBeans.h"
#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "DeviceBeans.h"
#include "EventBeans.h"
#include "ServiceManager.h"
#include "SessionBeans.h"
#include "ViewBeans.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopWidget>
#include <QDir>
#include <QKeyEvent>
#include <QMutex>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QThread>

namespace {

// One entry per module button. A module is available only when its UI capability is on and, if a
// permission is named, the user holds it or the alternative.
struct ModuleRule
{
    // Passed to GetUiCapability; a zero result makes the module unavailable whatever the
    // permissions. Button 0's -1 is never looked up because home returns earlier.
    int nCapability;
    int nPermission;    // -1: the capability alone decides
    int nAltPermission; // -1: no second permission that would do as well
};

// Indexed by PAGE_BTN_E; button 0 is always available.
const ModuleRule kModuleRules[PAGE_BTN_COUNT] = {
    {-1, -1, -1}, {0, 0, -1},   {3, 1, -1},   {14, 3, 4},  {6, 7, -1},  {2, 9, -1},   {7, 2, -1},   {8, -1, -1},
    {12, 32, -1}, {1, 11, -1},  {10, 5, 6},   {11, 13, -1}, {4, 28, -1}, {5, 29, -1}, {15, -1, -1}, {16, -1, -1},
};

// The live pages and the library screens they are bound to.
const int kLiveScreens[] = {0, 2, 3, 4};

// Without this session permission, OnExit shows a message and does not ask to quit.
const int kExitPermission = 33;
// Window slots written and read per screen group; slots at this index or above are neither saved
// nor restored.
const int kScreenWindows = 64;

// Window encodings of the screen file.
const int kPlayTypeNone = 0;
// WriteScreenGroup writes kPlayTypeNone with id -1 and kStreamNone for an empty slot.
// ReadScreenGroup creates entries only for the live and sequence types, so an empty slot comes
// back empty.
const int kPlayTypeLive = 2;
const int kPlayTypeSequence = 6;
const int kStreamNone = 255;

// Alarm groups whose chosen sub-types the library keeps per user.
const int kAlarmGroupPanel = 5005;
// GetAlarmType fills the panel and door lists from these groups, saved as DetectorAlarm and
// AccessCtrlAlarm. InitAlarmSubType gets them back in the same order.
const int kAlarmGroupDoor = 5006;

// Event groups the window observes: service errors, alarm linkage failures, alarm voice texts.
const int kObservedGroups[] = {5, 22, 3};

// Relies on the four live pages being consecutive in TAB_PAGE_E, as do the loops in OnShowLive,
// InitAfterLogin and the destructor.
bool IsLivePage(int nPage)
{
    return nPage >= TAB_PAGE_LIVE_1 && nPage <= TAB_PAGE_LIVE_4;
}

// An empty list gives an empty string; {0, 5, 7} with "_" gives "0_5_7", the form InitAfterLogin
// splits again.
QString JoinInts(const QList<int>& lst, const QString& strSep)
{
    QStringList lstText;
    for (int n : lst)
        lstText << QString::number(n);
    return lstText.join(strSep);
}

// The std::list counterpart of JoinInts, templated so CHN_ID and long long lists share it.
template <typename T> QString JoinIds(const std::list<T>& lst, const QString& strSep)
{
    QStringList lstText;
    for (const T& n : lst)
        lstText << QString::number(n);
    return lstText.join(strSep);
}

// The server and user of the logged-in session, decoded from UTF-8.
bool QueryLoggedInUser(QString& strServer, QString& strUser)
{
    // Returns false with no service, when the session query fails, or when the user name is empty.
    // The two outputs are already overwritten in that last case.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc == nullptr)
        return false;
    CUserBean user;
    if (pSvc->SessionQueryUserInfo(user) != 0)
        return false;
    strServer = QString::fromUtf8(user.m_strServer.c_str());
    strUser = QString::fromUtf8(user.m_strUserName.c_str());
    return !strUser.isEmpty();
}

// A file-name part that cannot leave the data folder nor name an invalid file: the nine forbidden
// characters, '%' (the escape itself) and control characters are written as %XX; a part made only
// of dots is escaped as a whole.
QString SafeFileNamePart(const QString& strPart)
{
    // Example: "a/b" gives "a%2F" + "b", since '/' is 0x2F, formatted as two lower-case hex digits
    // and then upper-cased; a tab (0x09) gives "%09". An empty part stays empty.
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|%");
    QString strOut;
    for (const QChar ch : strPart) {
        if (kForbidden.contains(ch) || ch.unicode() < 0x20) {
            strOut += QStringLiteral("%%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            strOut += ch;
        }
    }
    // Checked after escaping, so only a part made purely of dots is escaped: "..." becomes
    // "%2E%2E%2E", while "a.." is kept as it is.
    if (!strOut.isEmpty() && strOut.count(QLatin1Char('.')) == strOut.size())
        strOut.replace(QLatin1Char('.'), QStringLiteral("%2E"));
    return strOut;
}

} // namespace

Frame::Frame(QWidget* parent)
    : WaitTaskWidget(parent, true, false)
    , ui(new Ui::Frame)
    , m_pFramePop(nullptr)
    , m_pCelebrate(nullptr)
    , m_pHome(nullptr)
    , m_bMaximized(false)
    , m_eLastLivePage(TAB_PAGE_LIVE_1)
    , m_pAlarmView(nullptr)
    , m_pLoginDlg(nullptr)
    , m_pSoundThread(nullptr)
    , m_pSoundHandle(nullptr)
    , m_pTransferMutex(nullptr)
    , m_bLoggedIn(false)
{
    // Event copies travel to the GUI thread by pointer through a queued connection.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    // Qt needs the enum registered to pass it through queued connections.
    qRegisterMetaType<TAB_PAGE_E>("TAB_PAGE_E");
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Frame"));
    ui->setupUi(this);
    // Dialogs and pop-ups without a parent open over this window.
    WindowPlacer::SetMainWindow(this);
    setWindowIcon(QIcon(QStringLiteral(":/pic/custom/Vevaz.ico")));
    // The style sheet selects the main window by this name; setupUi ran with the earlier one.
    setObjectName(QStringLiteral("CustomTabPane"));

    m_ptNormal = QPoint(0, 0);
    // The size showMax(false) restores to if no maximise has stored the real one yet; the position
    // comes from m_ptNormal.
    m_rcNormal = QRect(0, 0, 1078, 768);
    m_eLastLivePage = TAB_PAGE_LIVE_1;
    // Recursive, so a thread already holding it may lock it again. It is handed to every transfer
    // thread and guards m_vecTransfer here.
    m_pTransferMutex = new QMutex(QMutex::Recursive);

    // Cleared first so GetPage, the InitPage loop and the destructor see null for any slot left
    // unfilled.
    for (PageForm*& pPage : m_pPages)
        pPage = nullptr;
    // Stores the page by number and writes that number into the page, so each page knows its own
    // slot.
    auto addPage = [this](TAB_PAGE_E ePage, PageForm* pPage) {
        m_pPages[ePage] = pPage;
        pPage->m_ePage = ePage;
    };
    // Also kept in m_pHome for its button groups and saved button layout; the destructor does not
    // delete it.
    m_pHome = new CustomForm(nullptr);
    addPage(TAB_PAGE_HOME, m_pHome);
    // LIVE_1 to LIVE_4 get screens 0, 2, 3 and 4 in that order. RestoreLiveScreens and
    // SaveScreenViews match pages to stored screen groups by these numbers.
    for (int i = 0; i < 4; ++i)
        addPage(static_cast<TAB_PAGE_E>(TAB_PAGE_LIVE_1 + i), new LiveForm(kLiveScreens[i], nullptr));
    addPage(TAB_PAGE_PLAYBACK, new PlayBackForm(1, nullptr));
    addPage(TAB_PAGE_ALARM_CONFIG, new VyAlarmConfigForm(nullptr));
    addPage(TAB_PAGE_ALARM_RECORD, new AlarmRecordForm(nullptr));
    addPage(TAB_PAGE_EMAP, new MapForm(nullptr));
    addPage(TAB_PAGE_VIEW, new ViewConfigForm(nullptr));
    addPage(TAB_PAGE_TVWALL, new WallForm(nullptr));
    addPage(TAB_PAGE_SEQUENCE, new PatrolForm(nullptr));
    addPage(TAB_PAGE_AUDIO, new AudioForm(nullptr));
    addPage(TAB_PAGE_PEOPLE_COUNTING, new PassengerForm(nullptr));
    addPage(TAB_PAGE_DEVICE, new DevManageForm(nullptr));
    addPage(TAB_PAGE_USER, new UserForm(nullptr));
    addPage(TAB_PAGE_SCHEDULE, new RecPlanForm(nullptr));
    addPage(TAB_PAGE_OPERATION_LOG, new LogForm(nullptr));

    // Only these pages report full screen. UniqueConnection keeps a second connect from delivering
    // each report twice.
    for (TAB_PAGE_E ePage : {TAB_PAGE_LIVE_1, TAB_PAGE_LIVE_2, TAB_PAGE_LIVE_3, TAB_PAGE_LIVE_4, TAB_PAGE_PLAYBACK,
                             TAB_PAGE_PEOPLE_COUNTING}) {
        connect(m_pPages[ePage], &PageForm::sig_full_screen, this, &Frame::OnVideoFullScreen, Qt::UniqueConnection);
    }

    // The tab widget needs the body's stack layout before InitTabs. Home is pinned, added and
    // opened, so the main bar never starts empty.
    CCustomTabWidget* pTabs = ui->title->m_pTabWidget;
    pTabs->m_pStackLayout = ui->body->m_pStackLayout;
    QWidget* pPageWidgets[TAB_PAGE_NONE];
    for (int i = 0; i < TAB_PAGE_NONE; ++i)
        pPageWidgets[i] = m_pPages[i];
    pTabs->InitTabs(pPageWidgets, true);
    pTabs->InitMenuActions();
    pTabs->AddPage(TAB_PAGE_HOME, m_pHome);
    pTabs->OpenTab(TAB_PAGE_HOME, false, true);

    m_bMaximized = false;

    // Created without a parent, hidden, then reparented as a frameless tool window that stays on
    // top, so it floats over the main window rather than inside its layout.
    m_pFramePop = new FramePop(nullptr);
    m_pFramePop->hide();
    m_pFramePop->setParent(this, Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                                     Qt::WindowStaysOnTopHint);
    m_pFramePop->SetMainFrame(this);

    // An overlay over the whole window; resizeEvent keeps it at full size.
    m_pCelebrate = new Celebrate();
    m_pCelebrate->SetHostWidget(this);

    // The strip sits on the status bar, which the layout moves only after the window's own move
    // and resize: it follows the bar, and is placed again whenever it shows.
    ui->status->installEventFilter(this);
    m_pFramePop->installEventFilter(this);
    PlacePop();

    // Both home button groups report button ids, which showTab_slot reads as PAGE_BTN_E, so the
    // ids given to the buttons must match that enum.
    connect(m_pHome->m_pNormalGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &Frame::showTab_slot);
    connect(m_pHome->m_pBaseGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &Frame::showTab_slot);

    m_pAlarmView = new AlarmViewWidget(5, nullptr);
    m_pAlarmView->hide();

    connect(m_pFramePop, &FramePop::show_alarm_record, this, &Frame::resetAlarmRecordTab);
    connect(ui->status->AlarmButton(), &QPushButton::clicked, m_pFramePop, &FramePop::showAlarmWin_slot);

    // The window has no system frame; FrameTitle's showMax, showMin and exit signals stand in for
    // the frame buttons.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);

    CCustomizedInfo custom;
    if (CServiceManager* pSvc = CServiceManager::GetInstance())
        pSvc->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    // The title is the customised product name followed by twelve spaces; without a service the
    // record is used as constructed.
    setWindowTitle(QString::fromUtf8(custom.m_strProductName.c_str()) + QString(12, QLatin1Char(' ')));

    m_pSoundThread = new QThread();
    // Created without a parent, since Qt can move only a parentless object to another thread.
    m_pSoundHandle = new PlaySoundHandle(nullptr);

    connect(ui->title, &FrameTitle::showMax, this, &Frame::showMax);
    connect(ui->title, &FrameTitle::showMin, this, &Frame::showMin);
    connect(ui->title, &FrameTitle::switch_user, this, &Frame::OnSwitchUser);
    connect(ui->title, &FrameTitle::switch_device, this, &Frame::OnSwitchCloudDev);
    connect(ui->title, &FrameTitle::lock_user, this, &Frame::OnLockUser);
    connect(ui->title, &FrameTitle::homeBtn_clicked, this, &Frame::showTab_slot);
    connect(ui->title, &FrameTitle::exit_signal, this, &Frame::OnExit);
    connect(pTabs, &CCustomTabWidget::dragTab_out, this, &Frame::OnDragTabOut);
    connect(ui->status, &FrameStatue::hide_frame_pop, this, &Frame::OnHideFramePop);
    connect(m_pAlarmView, &AlarmViewWidget::show_alarm_view, this, &Frame::showAlarmViewSlot, Qt::QueuedConnection);
    connect(m_pAlarmView, &AlarmViewWidget::show_alarm_record, this, &Frame::resetAlarmRecordTab);
    connect(m_pAlarmView, &AlarmViewWidget::locate_chn_on_map, this, &Frame::OnLocateChnOnMap);
    connect(m_pFramePop, &FramePop::showViewSig, this, &Frame::showViewSlot);
    // Update may be called off the GUI thread; the queued connection runs OnReportEvent on the GUI
    // thread, which deletes the copy.
    connect(this, &Frame::report_event, this, &Frame::OnReportEvent, Qt::QueuedConnection);
    // Queued, so each alarm text is handled on the sound thread and the GUI does not wait for it.
    connect(this, &Frame::sendSoundText, m_pSoundHandle, &PlaySoundHandle::OnPlayAlarmSound, Qt::QueuedConnection);

    // The login dialog is a singleton that outlives this window; the destructor clears its back
    // pointer.
    m_pLoginDlg = LoginDlg::GetInstance();
    m_pLoginDlg->SetMainFrame(this);

    PinyinManager::GetInstance();

    // The handle is moved before the thread starts, so its queued slots run only on that thread.
    m_pSoundHandle->moveToThread(m_pSoundThread);
    m_pSoundThread->start(QThread::InheritPriority);

    // Attached last, after every signal used by OnReportEvent is connected, because events may
    // arrive at once.
    if (CServiceManager* pSvc = CServiceManager::GetInstance()) {
        for (int nGroup : kObservedGroups)
            pSvc->AttachServiceEvent(this, nGroup);
    }
}

Frame::~Frame()
{
    // Detached first so that no Update runs while members are being deleted.
    if (CServiceManager* pSvc = CServiceManager::GetInstance()) {
        for (int nGroup : kObservedGroups)
            pSvc->DetachServiceEvent(this, nGroup);
    }

    // Auxiliary windows hold pages in their bodies; they go first so no page is deleted twice.
    for (AuxiliaryMonitorForm* pAux : m_lstAux)
        delete pAux;
    // Auxiliary windows are deleted before the pages, because they hold pages in their bodies.
    m_lstAux.clear();

    // The home page lives in the body's stack and goes with it.
    for (int i = TAB_PAGE_LIVE_1; i < TAB_PAGE_NONE; ++i) {
        // Starts after home, which the body's stack deletes.
        delete m_pPages[i];
        m_pPages[i] = nullptr;
    }

    delete m_pCelebrate;
    delete m_pAlarmView;
    delete m_pFramePop;
    delete ui;

    // The thread is stopped and waited for before the handle that lives on it is deleted.
    m_pSoundThread->quit();
    m_pSoundThread->wait();
    delete m_pSoundHandle;
    delete m_pSoundThread;

    // Each transfer thread is asked to stop, its event loop ended and waited for before deletion.
    for (PicTransferThread* pThread : m_vecTransfer) {
        if (pThread == nullptr)
            continue;
        pThread->requestInterruption();
        pThread->quit();
        pThread->wait();
        delete pThread;
    }
    m_vecTransfer.clear();
    delete m_pTransferMutex;

    if (m_pLoginDlg != nullptr)
        m_pLoginDlg->SetMainFrame(nullptr);
    // Singletons are released last, after every window that uses them is gone.
    PopInfo::ReleaseInstance();
    MyMessagBox::DelInstance();
    TxtErrCode::ReleaseInstance();
}

// The first display: maximise the window, then restore the logged-in user's tabs, windows and
// views. Later logins go through ShowFrame.
void Frame::Init()
{
    showMax(true);
    InitAfterLogin();
}

// Home is always available, and out-of-range buttons are logged and refused. Otherwise the
// capability must be on, then the rule's permission, or its alternative, must be held. Example:
// for a rule {14, 3, 4} with capability 14 on, a user without permission 3 but with 4 gets the
// module.
bool Frame::IsModuleAvailable(PAGE_BTN_E enBtn)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc == nullptr)
        return false;
    CDeviceVerInfo verInfo;
    pSvc->GetDevVersion(verInfo);

    if (enBtn == PAGE_BTN_HOME)
        return true;
    // The unsigned cast also turns negative values into large ones, so they fail the same test.
    if (static_cast<unsigned>(enBtn) >= PAGE_BTN_COUNT) {
        UI_LOG(4, QStringLiteral("Invalid btn [%1]").arg(static_cast<int>(enBtn)));
        return false;
    }
    const ModuleRule& rule = kModuleRules[enBtn];
    if (pSvc->GetUiCapability(rule.nCapability) == 0)
        return false;
    if (rule.nPermission < 0)
        return true;
    if (pSvc->SessionQueryUserPermission(rule.nPermission) != 0)
        return true;
    return rule.nAltPermission >= 0 && pSvc->SessionQueryUserPermission(rule.nAltPermission) != 0;
}

// Inverse of the mapping in showTab_slot. The four live pages share one button, so the following
// pages sit three above their buttons. The client-config button has no page, so the pages after it
// sit two above. Both functions must change together.
bool Frame::IsPageAvailable(TAB_PAGE_E ePage)
{
    if (ePage == TAB_PAGE_HOME)
        return true;
    if (IsLivePage(ePage))
        return IsModuleAvailable(PAGE_BTN_LIVE);
    if (ePage >= TAB_PAGE_PLAYBACK && ePage <= TAB_PAGE_ALARM_RECORD)
        return IsModuleAvailable(static_cast<PAGE_BTN_E>(ePage - 3));
    if (ePage >= TAB_PAGE_SEQUENCE && ePage <= TAB_PAGE_OPERATION_LOG)
        return IsModuleAvailable(static_cast<PAGE_BTN_E>(ePage - 2));
    // TAB_PAGE_NONE and any other unknown number end here and count as unavailable.
    UI_LOG(4, QStringLiteral("Invalid tab page [%1]").arg(static_cast<int>(ePage)));
    return false;
}

// The unsigned cast makes negatives and values from TAB_PAGE_NONE upward return null instead of
// reading past the array.
PageForm* Frame::GetPage(TAB_PAGE_E ePage) const
{
    return static_cast<unsigned>(ePage) < static_cast<unsigned>(TAB_PAGE_NONE) ? m_pPages[ePage] : nullptr;
}

void Frame::showTab_slot(int nBtn)
{
    // Every path to a module passes here; a button the user may not use opens nothing, even when
    // some stale entry still offers it.
    if (static_cast<unsigned>(nBtn) >= PAGE_BTN_COUNT) {
        UI_LOG(3, QStringLiteral("Invalid btn [%1]").arg(nBtn));
        return;
    }
    if (!IsModuleAvailable(static_cast<PAGE_BTN_E>(nBtn))) {
        UI_LOG(3, QStringLiteral("Module %1 is not available to this user").arg(nBtn));
        return;
    }
    if (nBtn == PAGE_BTN_HOME) {
        // Home and every page are opened through ShowPage, which picks the window that holds the
        // page.
        ShowPage(TAB_PAGE_HOME);
    } else if (nBtn == PAGE_BTN_LIVE) {
        OnShowLive();
    } else if (nBtn <= PAGE_BTN_ALARM_RECORD) {
        ShowPage(static_cast<TAB_PAGE_E>(nBtn + 3));
    } else if (nBtn == PAGE_BTN_CLIENT_CONFIG) {
        // The client settings have no page: a modal dialog runs and is deleted once exec returns.
        SysConfigDlg* pDlg = new SysConfigDlg(0, this);
        pDlg->exec();
        delete pDlg;
    } else {
        ShowPage(static_cast<TAB_PAGE_E>(nBtn + 2));
    }
}

// Opens the first live page whose m_bOpen is false and records it. Example: with live 1 and 2
// open, live 3 is shown and recorded. When all four are open, the page recorded last is shown
// again.
void Frame::OnShowLive()
{
    for (int nPage = TAB_PAGE_LIVE_1; nPage <= TAB_PAGE_LIVE_4; ++nPage) {
        if (!m_pPages[nPage]->m_bOpen) {
            ShowPage(static_cast<TAB_PAGE_E>(nPage));
            m_eLastLivePage = static_cast<TAB_PAGE_E>(nPage);
            return;
        }
    }
    ShowPage(m_eLastLivePage);
}

// An auxiliary window's OpenTab succeeds only when the page is in that window's body, and that
// window is raised. Next comes the main bar. Only when no window has the page does AddTab move it
// into the main body.
void Frame::ShowPage(TAB_PAGE_E ePage)
{
    for (AuxiliaryMonitorForm* pAux : m_lstAux) {
        if (pAux->OpenTab(ePage, false, true)) {
            pAux->raise();
            return;
        }
    }
    CCustomTabWidget* pTabs = ui->title->m_pTabWidget;
    if (pTabs->OpenTab(ePage, false, true))
        return;
    pTabs->AddTab(ePage, false, false);
}

// The strip sits 6 pixels in from each side of the status bar, its bottom on the bar's top edge.
// It is a top-level tool window, so the point is mapped to screen coordinates. Example: a status
// bar 1078 wide gives a strip 1066 wide at x = 6.
void Frame::PlacePop()
{
    if (m_pFramePop == nullptr)
        return;
    m_pFramePop->resize(ui->status->width() - 12, m_pFramePop->height());
    const QPoint ptTopLeft(6, ui->status->geometry().top() - m_pFramePop->height());
    m_pFramePop->move(mapToGlobal(ptTopLeft));
}

// Runs on any transfer thread's finished signal and sweeps every finished thread, not only the
// sender. It holds the same mutex InitAfterLogin holds while adding one; null entries are kept.
void Frame::OnTransferFinished()
{
    QMutexLocker locker(m_pTransferMutex);
    for (auto it = m_vecTransfer.begin(); it != m_vecTransfer.end();) {
        PicTransferThread* pThread = *it;
        if (pThread != nullptr && pThread->isFinished()) {
            // Disconnected before deletion so no further call refers to a deleted thread.
            disconnect(pThread, &QThread::finished, this, &Frame::OnTransferFinished);
            delete pThread;
            it = m_vecTransfer.erase(it);
        } else {
            ++it;
        }
    }
}

void Frame::showEvent(QShowEvent* pEvent)
{
    WaitTaskWidget::showEvent(pEvent);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc == nullptr)
        return;
    // A login status of 0 shows the login dialog and skips the rest, so the pop and the session
    // callback wait for a later show.
    if (pSvc->SessionGetLoginStatus() == 0) {
        m_pLoginDlg->ShowLogin(4, 3);
        return;
    }
    // The pop is its own top-level window and is not shown with this one; it reappears only if it
    // was showing when hidden.
    if (m_pFramePop->IsPopShown())
        m_pFramePop->show();
    pSvc->SessionSetCallBack();
}

// ---- window commands ----

void Frame::showMax(bool bMax)
{
    m_bMaximized = bMax;
    if (bMax) {
        // Saves the size and position before maximising so that showMax(false) can return to them.
        m_rcNormal = QRect(0, 0, width(), height());
        m_ptNormal = pos();
        showMaximized();
        // The window is frameless, so the available area, which leaves out space reserved by the
        // desktop, is applied by hand.
        const QRect rcAvail = QApplication::desktop()->availableGeometry(this);
        setGeometry(rcAvail);
        ui->title->SetMaxState(true);
        // The message box and pop-info singletons position themselves by this window and the
        // screen width.
        MyMessagBox::GetInstance()->pMainFrame = this;
        MyMessagBox::GetInstance()->m_nScreenWidth = rcAvail.width();
        PopInfo::GetInstance()->pMainFrame = this;
        PopInfo::GetInstance()->m_nScreenWidth = rcAvail.width();
    } else {
        showNormal();
        // Place and size in one request: a separate move can reach the window system with the
        // maximised size still applied.
        setGeometry(QRect(m_ptNormal, m_rcNormal.size()));
        ui->title->SetMaxState(false);
    }
}

void Frame::showMin()
{
    // The pop is a separate top-level window and would stay on screen if not hidden; showEvent
    // brings it back.
    if (m_pFramePop->IsPopShown())
        m_pFramePop->hide();
    showMinimized();
}

bool Frame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type eType = pEvent->type();
    // Installed in the constructor on the status bar and the pop. The pop is placed whenever the
    // bar moves or resizes, or the pop shows. Nothing is consumed here.
    if ((pWatched == ui->status && (eType == QEvent::Move || eType == QEvent::Resize)) ||
        (pWatched == m_pFramePop && eType == QEvent::Show))
        PlacePop();
    return WaitTaskWidget::eventFilter(pWatched, pEvent);
}

void Frame::moveEvent(QMoveEvent* pEvent)
{
    WaitTaskWidget::moveEvent(pEvent);
    PlacePop();
}

void Frame::resizeEvent(QResizeEvent* pEvent)
{
    WaitTaskWidget::resizeEvent(pEvent);
    // While marked maximised, any other geometry, such as after a change of the available area, is
    // forced back to the available area.
    if (m_bMaximized) {
        const QRect rcAvail = QApplication::desktop()->availableGeometry(this);
        if (geometry() != rcAvail) {
            showMaximized();
            setGeometry(rcAvail);
        }
    }
    if (m_pCelebrate != nullptr)
        m_pCelebrate->setGeometry(0, 0, width(), height());
    PlacePop();
}

bool Frame::HasRunningDownload() const
{
    TaskWindow* pTask = ui->status->m_pTaskWindow;
    // Downloads are running only when the status bar has a task window with a running task.
    return pTask != nullptr && pTask->HasRunningTask();
}

bool Frame::ConfirmStopDownloads(const QString& strQuestion)
{
    if (!HasRunningDownload())
        return true;
    // Returns true without asking when nothing is downloading; otherwise only a result of 1 from
    // the message box counts as consent.
    return MyMessagBox::ShowMsg(1, strQuestion) == 1;
}

void Frame::OnSwitchUser()
{
    // The login dialog opens only once the user has agreed to stop the running downloads.
    if (!ConfirmStopDownloads(tr("All current recording download task(s) will stop. Continue?")))
        return;
    m_pLoginDlg->ShowLogin(1, -1);
}

void Frame::OnSwitchCloudDev()
{
    if (!ConfirmStopDownloads(tr("All current recording download task(s) will be stopped. Continue?")))
        return;
    m_pLoginDlg->ShowLogin(2, -1);
}

void Frame::OnLockUser()
{
    m_pLoginDlg->ShowLogin(3, -1);
}

// Each direction acts only on a change of visibility, so a repeated hide neither saves twice nor
// closes pages again.
void Frame::ShowFrame(bool bShow)
{
    if (bShow) {
        if (isVisible())
            return;
        InitAfterLogin();
        show();
    } else {
        if (!isVisible())
            return;
        hide();
        // Saved before the pages close, because SaveUserState reads the open tab lists and
        // auxiliary windows.
        SaveUserState();
        CloseAllPages();
    }
}

bool Frame::ConfirmQuit()
{
    // The question names the downloads when any are running; either way only a yes quits.
    const QString strQuestion = HasRunningDownload()
                                    ? tr("All current recording download task(s) will stop. Continue?")
                                    : tr("Do you want to quit?");
    return MyMessagBox::ShowMsg(1, strQuestion) == 1;
}

void Frame::QuitClient()
{
    // Windows are hidden first, state is saved while tabs and auxiliary windows still exist, then
    // pages close and the event loop ends with 0.
    HideAllWindows();
    SaveUserState();
    CloseAllPages();
    QCoreApplication::exit(0);
}

void Frame::OnExit()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Without a service the command is refused the same way as without the permission.
    if (pSvc == nullptr || pSvc->SessionQueryUserPermission(kExitPermission) == 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("You do not have permission for this operation."), "", -1, ""));
        return;
    }
    if (!ConfirmQuit())
        return;
    QuitClient();
}

void Frame::closeEvent(QCloseEvent* pEvent)
{
    // Ignoring the event keeps the window open.
    if (!ConfirmQuit()) {
        pEvent->ignore();
        return;
    }
    pEvent->accept();
    QuitClient();
}

void Frame::HideAllWindows()
{
    setVisible(false);
    m_pAlarmView->hide();
    m_pFramePop->hide();
    for (AuxiliaryMonitorForm* pAux : m_lstAux)
        pAux->hide();
}

void Frame::CloseAllPages()
{
    if (TaskWindow* pTask = ui->status->m_pTaskWindow)
        pTask->StopAllTasks();

    CCustomTabWidget* pTabs = ui->title->m_pTabWidget;
    const QList<TAB_PAGE_E> lstTabs = pTabs->GetTabList();
    // Closes from the last tab down to index 1, so index 0, the pinned home tab, stays open.
    for (int i = lstTabs.size() - 1; i >= 1; --i)
        pTabs->CloseTab(lstTabs.at(i), true);

    // Each window takes itself out of the list when it asks to be deleted.
    const QList<AuxiliaryMonitorForm*> lstAux = m_lstAux;
    for (int i = lstAux.size() - 1; i >= 0; --i) {
        if (m_lstAux.contains(lstAux.at(i)))
            lstAux.at(i)->close_slot();
    }
}

void Frame::OnVideoFullScreen(TAB_PAGE_E ePage, bool bFull)
{
    // An auxiliary window showing the page switches its own full-screen state.
    for (AuxiliaryMonitorForm* pAux : m_lstAux) {
        if (pAux->GetCurrentTab() == ePage)
            pAux->OnVideoFullScreen(bFull);
    }
    // The main window hides while one of its pages is full screen and shows again when the page
    // leaves full screen.
    if (ui->title->m_pTabWidget->GetTabList().contains(ePage))
        setVisible(!bFull);
}

AuxiliaryMonitorForm* Frame::CreateAuxWindow()
{
    QWidget* pPageWidgets[TAB_PAGE_NONE];
    for (int i = 0; i < TAB_PAGE_NONE; ++i)
        pPageWidgets[i] = m_pPages[i];
    // Each window gets the same page array, so pages move between windows instead of being
    // duplicated.
    AuxiliaryMonitorForm* pAux = new AuxiliaryMonitorForm(pPageWidgets, nullptr);
    m_lstAux.append(pAux);
    connect(pAux, &AuxiliaryMonitorForm::delete_aux_screen, this, &Frame::OnDeleteAuxScreen);
    // A tab dragged out of an auxiliary window also opens a new window through OnDragTabOut.
    connect(pAux, &AuxiliaryMonitorForm::dragTab_out, this, &Frame::OnDragTabOut);
    return pAux;
}

void Frame::OnDragTabOut(TAB_PAGE_E ePage)
{
    // A tab released where no tab bar took it opens a new auxiliary window holding that page.
    AuxiliaryMonitorForm* pAux = CreateAuxWindow();
    pAux->AddTab(ePage);
    pAux->show();
}

void Frame::OnDeleteAuxScreen(quintptr nKey)
{
    // The request may come from inside the window's own handler: it leaves the list at once and
    // is deleted once control has returned to the event loop.
    for (int i = 0; i < m_lstAux.size(); ++i) {
        AuxiliaryMonitorForm* pAux = m_lstAux.at(i);
        // The key is the native window id the window sent; a key that matches no window is
        // ignored.
        if (static_cast<quintptr>(pAux->winId()) == nKey) {
            m_lstAux.removeAt(i);
            pAux->hide();
            pAux->deleteLater();
            return;
        }
    }
}

void Frame::OnLocateChnOnMap(CHN_ID lChn)
{
    MapForm* pMap = qobject_cast<MapForm*>(m_pPages[TAB_PAGE_EMAP]);
    // The map page is brought forward only when it could locate the channel.
    if (pMap != nullptr && pMap->LocateChnOnMap(lChn))
        ShowPage(TAB_PAGE_EMAP);
}

void Frame::resetAlarmRecordTab()
{
    ShowPage(TAB_PAGE_ALARM_RECORD);
    // Sub-tab 0 is selected after the page is shown, then the main window is activated.
    if (AlarmRecordForm* pRecords = qobject_cast<AlarmRecordForm*>(m_pPages[TAB_PAGE_ALARM_RECORD]))
        pRecords->SetCurrentTab(0);
    activateWindow();
}

void Frame::showAlarmViewSlot()
{
    // Shown only when the pop enables linked video, the main window is visible and the login
    // dialog is not.
    if (!m_pFramePop->m_bShowLinkView || !isVisible() || m_pLoginDlg->isVisible())
        return;
    m_pAlarmView->show();
    m_pAlarmView->raise();
    // A full-screen view keeps its state; otherwise minimised is cleared and the view made active.
    if (!m_pAlarmView->m_bFullScreen) {
        m_pAlarmView->setWindowState((m_pAlarmView->windowState() & ~(Qt::WindowMinimized | Qt::WindowActive)) |
                                     Qt::WindowActive);
        m_pAlarmView->activateWindow();
    }
}

void Frame::showViewSlot(bool bShow)
{
    // The linked-video flag is set and the view hidden, whichever value is passed.
    m_pAlarmView->m_bLinkVideo = bShow;
    m_pAlarmView->hide();
}

void Frame::OnHideFramePop()
{
    // Calls the same slot the status bar's alarm button uses, and only while the pop is visible.
    if (m_pFramePop->isVisible())
        m_pFramePop->showAlarmWin_slot();
}

void Frame::keyPressEvent(QKeyEvent* pEvent)
{
    const Qt::KeyboardModifiers mods = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Needs Shift, Ctrl and Alt held together, with other modifiers allowed, plus a check of the
    // current month; otherwise the key goes to the base class.
    if (pEvent->key() == Qt::Key_C && (pEvent->modifiers() & mods) == mods && QDate::currentDate().month() == 7) {
        m_pCelebrate->setGeometry(0, 0, width(), height());
        m_pCelebrate->show();
        m_pCelebrate->raise();
        return;
    }
    WaitTaskWidget::keyPressEvent(pEvent);
}

// ---- state after login ----

void Frame::InitAfterLogin()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Server and user are cached now, so SaveUserState can still find the user's group after the
    // session ends.
    m_bLoggedIn = QueryLoggedInUser(m_strServer, m_strUser);

    QString strLastOpen, strCurrent, strDetector, strAccess, strHistory;
    {
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(ClientSettings::UserGroup(m_strServer, m_strUser));
        // LastOpenPage has one entry per window, split by '%', each a '_'-separated page list;
        // CurrentPage holds each window's selected page, split by '%'. Example: "0_1_5%2_3" with
        // "1%3" gives the main bar pages 0, 1 and 5 with 1 selected, and a second window with
        // pages 2 and 3 showing 3.
        strLastOpen = settings.value(QStringLiteral("LastOpenPage")).toString();
        strCurrent = settings.value(QStringLiteral("CurrentPage")).toString();
        strDetector = settings.value(QStringLiteral("DetectorAlarm")).toString();
        strAccess = settings.value(QStringLiteral("AccessCtrlAlarm")).toString();
        strHistory = settings.value(QStringLiteral("HistoryId")).toString();
        settings.endGroup();
    }

    QList<int> lstCurrent;
    // An empty value splits into one empty part, read as 0, so lstCurrent always holds at least
    // one entry.
    for (const QString& strPart : strCurrent.split(QLatin1Char('%')))
        lstCurrent << strPart.toInt();
    const QStringList lstScreens = strLastOpen.split(QLatin1Char('%'));
    CCustomTabWidget* pTabs = ui->title->m_pTabWidget;
    // Windows pair up by index; entries beyond the shorter of the two lists are dropped.
    for (int i = 0; i < lstScreens.size() && i < lstCurrent.size(); ++i) {
        QList<TAB_PAGE_E> lstPages;
        for (const QString& strPage : lstScreens.at(i).split(QLatin1Char('_'))) {
            const TAB_PAGE_E ePage = static_cast<TAB_PAGE_E>(strPage.toInt());
            // Pages this user may not open, unknown numbers and repeats are dropped.
            if (IsPageAvailable(ePage) && !lstPages.contains(ePage))
                lstPages << ePage;
        }
        // A window left with no usable page is not recreated.
        if (lstPages.isEmpty())
            continue;
        TAB_PAGE_E eCurrent = static_cast<TAB_PAGE_E>(lstCurrent.at(i));
        // A stored current page that was dropped or never listed falls back to the window's first
        // page.
        if (!lstPages.contains(eCurrent))
            eCurrent = lstPages.first();
        // Index 0 is always the main bar; each further entry becomes a new auxiliary window, shown
        // before its tabs are added.
        if (i == 0) {
            for (TAB_PAGE_E ePage : lstPages)
                pTabs->AddTab(ePage, true, false);
            pTabs->SelectTab(eCurrent);
        } else {
            AuxiliaryMonitorForm* pAux = CreateAuxWindow();
            pAux->show();
            for (TAB_PAGE_E ePage : lstPages)
                pAux->AddTab(ePage);
            pAux->OpenTab(eCurrent, true, false);
        }
    }

    m_pHome->LoadBtnConfig();

    std::list<CHN_ID> lstHistory;
    if (!strHistory.isEmpty()) {
        for (const QString& strId : strHistory.split(QLatin1Char('_'))) {
            // Ids are '_'-separated; reading stops at the first empty part.
            if (strId.isEmpty())
                break;
            lstHistory.push_back(strId.toLongLong());
        }
    }
    if (pSvc != nullptr) {
        // The library's history is replaced by the stored one.
        pSvc->HisDelHistoryAllItems();
        // The library keeps the history itself, so it is saved again even when no live page
        // was opened during the session.
        if (!lstHistory.empty())
            pSvc->HisAddHistoryItems(lstHistory);
    }
    // Every page exists whether or not it has a tab: the first live page keeps the history panel.
    for (int nPage = TAB_PAGE_LIVE_1; nPage <= TAB_PAGE_LIVE_4; ++nPage) {
        if (LiveForm* pLive = qobject_cast<LiveForm*>(m_pPages[nPage])) {
            // Only the first live page gets the history.
            pLive->RecoverHistory(lstHistory);
            break;
        }
    }

    std::list<long long> lstPanel, lstDoor;
    // An empty value would split into one empty id, so it is skipped.
    if (!strDetector.isEmpty()) {
        for (const QString& strId : strDetector.split(QLatin1Char('%')))
            lstPanel.push_back(strId.toLongLong());
    }
    if (!strAccess.isEmpty()) {
        for (const QString& strId : strAccess.split(QLatin1Char('%')))
            lstDoor.push_back(strId.toLongLong());
    }
    if (pSvc != nullptr)
        pSvc->InitAlarmSubType(lstPanel, lstDoor);

    {
        QMutexLocker locker(m_pTransferMutex);
        // Each login starts one transfer thread, registered under the mutex it shares;
        // OnTransferFinished removes it once it finishes.
        PicTransferThread* pThread = new PicTransferThread(m_pTransferMutex, this);
        m_vecTransfer.push_back(pThread);
        connect(pThread, &QThread::finished, this, &Frame::OnTransferFinished);
        pThread->start(QThread::InheritPriority);
    }

    // Each live page gets its stored grid; LoadScreenViews reads the live session's user.
    RestoreLiveScreens();

    ui->status->UpdateUserInfo();
    ui->title->UpdateMenu();

    // Every page, with or without a tab, is initialised for the new user.
    for (PageForm* pPage : m_pPages) {
        if (pPage != nullptr)
            pPage->InitPage();
    }

    // Alarms of the previous session are cleared from the pop and the alarm view.
    m_pFramePop->ClearAlarmList();
    m_pAlarmView->Reset();
    m_pAlarmView->hide();
}

void Frame::SaveUserState()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // A session that has already ended (forced relogin) no longer names the user: the server and
    // user cached at login decide where the state goes.
    if (!m_bLoggedIn)
        m_bLoggedIn = QueryLoggedInUser(m_strServer, m_strUser);
    // With no user known, nothing is saved and m_bLoggedIn stays false.
    if (!m_bLoggedIn)
        return;

    m_pHome->SaveBtnConfig(ClientSettings::UserGroup(m_strServer, m_strUser));

    CCustomTabWidget* pTabs = ui->title->m_pTabWidget;
    QStringList lstCurrent, lstOpen;
    // Adds one window's current page and its '_'-joined page list. The main bar goes first and
    // auxiliary windows follow in list order, matching InitAfterLogin's index 0.
    auto addScreen = [&](TAB_PAGE_E eCurrent, const QList<TAB_PAGE_E>& lstTabs) {
        QList<int> lstPages;
        for (TAB_PAGE_E ePage : lstTabs)
            lstPages << ePage;
        lstCurrent << QString::number(eCurrent);
        lstOpen << JoinInts(lstPages, QStringLiteral("_"));
    };
    addScreen(pTabs->GetCurrentTab(), pTabs->GetTabList());
    for (AuxiliaryMonitorForm* pAux : m_lstAux)
        addScreen(pAux->GetCurrentTab(), pAux->GetTabList());

    std::list<long long> lstPanel, lstDoor;
    std::list<CHN_ID> lstHistory;
    if (pSvc != nullptr) {
        pSvc->GetAlarmType(kAlarmGroupPanel, lstPanel);
        pSvc->GetAlarmType(kAlarmGroupDoor, lstDoor);
        // The history is read and then cleared from the library, so the next login starts from the
        // saved copy.
        pSvc->HisGetHistoryList(lstHistory);
        pSvc->HisDelHistoryAllItems();
    }

    {
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(ClientSettings::UserGroup(m_strServer, m_strUser));
        settings.setValue(QStringLiteral("LastOpenPage"), lstOpen.join(QLatin1Char('%')));
        settings.setValue(QStringLiteral("CurrentPage"), lstCurrent.join(QLatin1Char('%')));
        settings.setValue(QStringLiteral("DetectorAlarm"), JoinIds(lstPanel, QStringLiteral("%")));
        settings.setValue(QStringLiteral("AccessCtrlAlarm"), JoinIds(lstDoor, QStringLiteral("%")));
        settings.setValue(QStringLiteral("HistoryId"), JoinIds(lstHistory, QStringLiteral("_")));
        settings.endGroup();
        // Written to disk now rather than when the object is destroyed.
        settings.sync();
    }

    SaveScreenViews();
    PinyinManager::GetInstance()->ClearCache();
    // Cleared so the next save queries the session afresh.
    m_bLoggedIn = false;
}

void Frame::RestoreLiveScreens()
{
    std::map<int, CViewBean> mapView;
    LoadScreenViews(mapView);
    for (PageForm* pPage : m_pPages) {
        LiveForm* pLive = qobject_cast<LiveForm*>(pPage);
        if (pLive == nullptr)
            continue;
        // LoadScreenViews fills every screen in kLiveScreens, the same numbers the live pages were
        // built with, so each live page gets a view.
        auto it = mapView.find(pLive->GetScreen());
        if (it != mapView.end())
            pLive->OnPlayView(it->second);
    }
}

void Frame::SaveScreenViews()
{
    std::map<int, CViewBean> mapView;
    for (PageForm* pPage : m_pPages) {
        LiveForm* pLive = qobject_cast<LiveForm*>(pPage);
        if (pLive == nullptr)
            continue;
        CViewBean view;
        pLive->GetScreenView(view);
        // Each live page's current grid, stored under its screen number; WriteScreenFile rewrites
        // the whole file.
        mapView[pLive->GetScreen()] = view;
    }
    WriteScreenFile(mapView);
}

QString Frame::ScreenFilePath(const QString& strServer, const QString& strUser)
{
    // The server is part of the name so that two servers' users of one name keep their own grids.
    const QString strName = SafeFileNamePart(strServer) + QLatin1Char('_') + SafeFileNamePart(strUser);
    return CCommonUtil::GetDefaultDataPath() + strName + QStringLiteral("_screen.ini");
}

void Frame::LoadScreenViews(std::map<int, CViewBean>& mapView)
{
    mapView.clear();
    QString strServer, strUser;
    QueryLoggedInUser(strServer, strUser);
    QSettings settings(ScreenFilePath(strServer, strUser), QSettings::IniFormat);
    for (int nScreen : kLiveScreens) {
        // A fresh record per screen: one without a stored layout gets the live grid's starting
        // layout, not the record's own default of a single window.
        CViewBean view;
        // ReadScreenGroup changes the layout only when the group stores one.
        view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(LiveForm::kDefaultLayout);
        ReadScreenGroup(nScreen, view, settings);
        mapView[nScreen] = view;
    }
}

void Frame::WriteScreenFile(const std::map<int, CViewBean>& mapView)
{
    // The cached names come first, since the session may already have ended; the live session is
    // asked only when no user is cached.
    QString strServer = m_strServer;
    QString strUser = m_strUser;
    if (strUser.isEmpty())
        QueryLoggedInUser(strServer, strUser);
    const QString strPath = ScreenFilePath(strServer, strUser);
    // Written beside the file and renamed over it, so an interrupted write never leaves a half file.
    const QString strTemp = strPath + QStringLiteral(".tmp");
    // A leftover temporary file is removed, and the settings cleared, so nothing stale is merged
    // into the new file.
    QFile::remove(strTemp);
    {
        QSettings settings(strTemp, QSettings::IniFormat);
        settings.clear();
        for (const auto& entry : mapView) {
            settings.beginGroup(QStringLiteral("screen%1").arg(entry.first));
            WriteScreenGroup(entry.second, settings);
            settings.endGroup();
        }
        settings.sync();
        // On a write error the temporary file is dropped and the existing file is kept.
        if (settings.status() != QSettings::NoError) {
            UI_LOG(4, QStringLiteral("Screen file not written: %1").arg(strTemp));
            QFile::remove(strTemp);
            return;
        }
    }
    // The old file is removed first because QFile::rename does not replace an existing file.
    QFile::remove(strPath);
    if (!QFile::rename(strTemp, strPath))
        UI_LOG(4, QStringLiteral("Screen file not replaced: %1").arg(strPath));
}

void Frame::WriteScreenGroup(const CViewBean& view, QSettings& settings)
{
    for (int i = 0; i < kScreenWindows; ++i) {
        auto it = view.m_mapRes.find(i);
        if (it == view.m_mapRes.end())
            continue;
        const CViewRes& res = it->second;
        qlonglong lResId = -1;
        int nPlayType = kPlayTypeNone;
        int nStream = kStreamNone;
        // A non-zero resource type is a sequence, saved by sequence id with stream 0. Otherwise a
        // positive channel id is live video with its stream. Anything else is written as an empty
        // slot.
        if (res.m_nResType != 0) {
            lResId = res.m_lSeqId;
            nPlayType = kPlayTypeSequence;
            nStream = 0;
        } else if (res.m_lChnId > 0) {
            lResId = res.m_lChnId;
            nPlayType = kPlayTypeLive;
            nStream = res.m_nStream;
        }
        settings.setValue(QStringLiteral("live%1ResId").arg(i), lResId);
        settings.setValue(QStringLiteral("live%1PlayType").arg(i), nPlayType);
        settings.setValue(QStringLiteral("live%1Stream").arg(i), nStream);
    }
    // The layout is always written, so a saved group is never empty.
    settings.setValue(QStringLiteral("layout"), static_cast<int>(view.m_enLayout));
}

void Frame::ReadScreenGroup(int nScreen, CViewBean& view, QSettings& settings)
{
    view.m_mapRes.clear();
    settings.beginGroup(QStringLiteral("screen%1").arg(nScreen));
    // A group with no keys leaves the map empty and the layout as the caller set it.
    if (!settings.childKeys().isEmpty()) {
        for (int i = 0; i < kScreenWindows; ++i) {
            // Missing keys read as 0, so a missing play type is skipped like an empty slot.
            const qlonglong lResId = settings.value(QStringLiteral("live%1ResId").arg(i), 0).toLongLong();
            const int nPlayType = settings.value(QStringLiteral("live%1PlayType").arg(i), 0).toInt();
            const int nStream = settings.value(QStringLiteral("live%1Stream").arg(i), 0).toInt();
            if (nPlayType == kPlayTypeSequence) {
                CViewRes res;
                res.m_nResType = 1;
                res.m_lSeqId = lResId;
                view.m_mapRes[i] = res;
            } else if (nPlayType == kPlayTypeLive) {
                CViewRes res;
                res.m_nResType = 0;
                res.m_lChnId = lResId;
                res.m_nStream = nStream;
                view.m_mapRes[i] = res;
            }
        }
        if (settings.contains(QStringLiteral("layout")))
            view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(settings.value(QStringLiteral("layout")).toInt());
    }
    settings.endGroup();
}

// ---- service events ----

void Frame::Update(CEventBean& event)
{
    // Called by the service for the attached event groups; only these four types are copied, all
    // others are ignored.
    switch (event.m_nEventType) {
    case EVENT_LINK_PRESET_FAILED:
    case EVENT_LINK_OUTPUT_FAILED:
    case EVENT_GENERAL_ERROR:
    case EVENT_ALARM_VOICE:
        // The record's payloads are shared and immutable, so a copy stays valid on the GUI thread.
        emit report_event(new CEventBean(event));
        break;
    default:
        break;
    }
}

void Frame::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    switch (pEvent->m_nEventType) {
    case EVENT_LINK_PRESET_FAILED:
    case EVENT_LINK_OUTPUT_FAILED: {
        CDeviceBean dev;
        if (pSvc != nullptr)
            pSvc->DevGetElement(static_cast<DEV_ID>(pEvent->m_lParam1), dev);
        const QString strDev = QString::fromUtf8(dev.m_strName.c_str());
        const QString strErr = TxtErrCode::GetInstance()->GetErrorTextInline(static_cast<int>(pEvent->m_lParam2));
        const QString strText = pEvent->m_nEventType == EVENT_LINK_PRESET_FAILED
                                    ? tr("Failed to go to the alarm-triggered preset of %1(%2).").arg(strDev, strErr)
                                    : tr("Failed to trigger alarm output of %1(%2).").arg(strDev, strErr);
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
        break;
    }
    case EVENT_GENERAL_ERROR:
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(static_cast<int>(pEvent->m_lParam2)), "", -1, ""));
        break;
    case EVENT_ALARM_VOICE:
        // A voice event without an alarm plays nothing, and the copy is still deleted below.
        if (pEvent->m_pAlarm)
            SendAlarmSoundText(*pEvent->m_pAlarm, pEvent->m_listText);
        break;
    default:
        break;
    }
    delete pEvent;
}

int Frame::SendAlarmSoundText(const CAlarmBean& alarm, const std::list<std::string>& lstText)
{
    // Built at run time so the placeholders never pass through translation.
    const QString strTypeKey = QStringLiteral("${%1}").arg(4);
    const QString strTimeKey = QStringLiteral("${%1}").arg(3);
    const QString strOrgKey = QStringLiteral("${%1}").arg(0);
    const QString strDevKey = QStringLiteral("${%1}").arg(1);
    const QString strSrcKey = QStringLiteral("${%1}").arg(2);

    QString strType, strOrg, strDev, strTime, strSource;
    const int nRet = GetAlarmTextFields(alarm, strType, strOrg, strDev, strTime, strSource);
    // If any field cannot be found, an error is shown and no text is sent.
    if (nRet != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet), "", -1, ""));
        return nRet;
    }
    // Each value is padded with a space on each side. Example: "${1} at ${3}" with device "Cam"
    // and time "T" becomes " Cam  at  T ". One text is emitted per template.
    auto padded = [](const QString& strValue) { return QLatin1Char(' ') + strValue + QLatin1Char(' '); };
    for (const std::string& strRaw : lstText) {
        QString strText = QString::fromUtf8(strRaw.c_str());
        strText.replace(strTypeKey, padded(strType));
        strText.replace(strOrgKey, padded(strOrg));
        strText.replace(strDevKey, padded(strDev));
        strText.replace(strTimeKey, padded(strTime));
        strText.replace(strSrcKey, padded(strSource));
        emit sendSoundText(strText);
    }
    return 0;
}

int Frame::GetAlarmTextFields(const CAlarmBean& alarm, QString& strType, QString& strOrg, QString& strDev,
                              QString& strTime, QString& strSource)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc == nullptr)
        return -1;
    DEV_ID lDev = 0;
    // A device alarm names its device directly; otherwise the source is a channel, resolved to its
    // device.
    if (pSvc->IsDeviceAlarm(alarm.m_nAlarmType, alarm.m_lSrcId) != 0) {
        lDev = alarm.m_lSrcId;
    } else {
        CChannelBean chn;
        const int nRet = pSvc->GetChnInfo(alarm.m_lSrcId, chn);
        if (nRet != 0)
            return nRet;
        lDev = chn.m_lDevId;
    }
    CDeviceBean dev;
    int nRet = pSvc->DevGetElement(lDev, dev);
    // Each failed lookup returns its own code, and the outputs are written only after all three
    // lookups succeed.
    if (nRet != 0)
        return nRet;
    COrgBean org;
    nRet = pSvc->OrgGetOrgBean(dev.m_lOrgId, org);
    if (nRet != 0)
        return nRet;
    strType = AlarmRecordForm::GetAlarmTypeName(alarm.m_nAlarmType, -1);
    strOrg = QString::fromUtf8(org.m_strOrgName.c_str());
    strDev = QString::fromUtf8(dev.m_strName.c_str());
    strTime = QString::fromUtf8(alarm.m_strAlarmTime.c_str());
    strSource = QString::fromUtf8(alarm.m_strAlarmSrc.c_str());
    return 0;
}
