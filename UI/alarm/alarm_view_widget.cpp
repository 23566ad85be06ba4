/*
 * Receives alarm-linkage events in Update on a library thread, copies them, and passes each copy
 * through the queued report_event to OnReportEvent, which adds the alarm on the GUI thread.
 * AddAlarm keeps at most kMaxAlarms alarms, newest first, with their links keyed by alarm id.
 * ScheduleRefresh folds a burst into one OnRefresh, which refreshes the list, selects the current
 * alarm's row and, when a replay was asked for, plays its linked channels. A one-second timer then
 * counts ticks and closes each window when its play time is reached. The window-state slots save
 * the normal geometry so maximised and full-screen states can be left again.
 */
#include "alarm_view_widget.h"

#include "alarm_link_dev_model_ex.h"
#include "alarm_src_dev_model_ex.h"
#include "custom_check.h"
#include "live_video_manager.h"
#include "play_ctrl_layout.h"
#include "pop_info.h"
#include "ui_alarm_view_widget.h"
#include "widget_title.h"

#include "ServiceManager.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaType>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

const int kWidth = 1160;
const int kHeight = 680;
// Play times count ticks of this length, so a play time of 5 closes its window five seconds after
// playback starts.
const int kTickMs = 1000;

} // namespace

// The window type is final from the start: the grid's video windows take their native handles
// while the form is built, and changing the window flags afterwards would create the window again,
// destroying the native windows the videos are drawn into.
AlarmViewWidget::AlarmViewWidget(int nScreen, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_bLinkVideo(true),
      m_bFullScreen(false), ui(new Ui::AlarmViewWidget), m_pLayoutPicker(nullptr), m_pSrcModel(nullptr),
      m_pLinkModel(nullptr), m_bFollow(true), m_bLayoutLocked(false), m_bRefreshPending(false), m_bReplay(false),
      m_pCloseTimer(nullptr), m_nTick(0), m_nMaxPlayTime(-1), m_bMax(false), m_rcNormal(0, 0, kWidth, kHeight)
{
    // The channel travels by its type name in queued connections.
    static const int s_nChnType = qRegisterMetaType<CHN_ID>("CHN_ID");
    // The static runs the registration once per process, on the first construction.
    Q_UNUSED(s_nChnType);
    // An id of -1 means no current alarm; OnRefresh and on_btnGotoMap do nothing for ids of 0 or
    // less.
    m_curAlarm.m_lAlarmId = -1;

    // The style sheet knows the window by this name. It is given before the form is built: the
    // grid's video windows take their native handles while the form is built, which styles the
    // whole window under the name it has then.
    setObjectName(QStringLiteral("WidgetBK"));
    ui->setupUi(this);
    ui->ckRefresh->setText(tr("Lock Current Live View"));
    ui->ckLock->setText(tr("Lock Layout"));
    ui->titleWidget->ShowAlarmIcon(true);

    ui->oVideoPlay->Init(nScreen, true, 0);
    connect(ui->oVideoPlay, &VideoManager::sig_full_screen, this, &AlarmViewWidget::OnFullScreen);
    // Queued, so OnReportEvent runs on this widget's thread while Update emits from the library's
    // thread.
    connect(this, &AlarmViewWidget::report_event, this, &AlarmViewWidget::OnReportEvent, Qt::QueuedConnection);

    m_pLayoutPicker = new PlayCtrlLayout(this);
    m_pLayoutPicker->hide();
    connect(m_pLayoutPicker, &PlayCtrlLayout::OnClickLayout, ui->oVideoPlay, &VideoManager::SetPaneLayout);
    connect(ui->ckLock, &CustomCheck::toggled, this, &AlarmViewWidget::OnLockWindow);
    connect(ui->ckRefresh, &CustomCheck::toggled, this, &AlarmViewWidget::OnAutoRefreshWindow);

    m_pCloseTimer = new QTimer(this);
    m_pCloseTimer->setInterval(kTickMs);
    connect(m_pCloseTimer, &QTimer::timeout, this, &AlarmViewWidget::OnTimeout);

    // The alarm list and the grid share the width, as they do again after full screen, so that
    // the list's three columns show whole.
    ui->splitter->setSizes({kWidth / 2, kWidth / 2});
    // Both models read these lists by pointer and show changes only after Refresh.
    m_pSrcModel = new AlarmSrcDevModelEx(ui->srcDevTable, &m_lstAlarm);
    ui->srcDevTable->setModel(m_pSrcModel);
    ui->srcDevTable->setColumnWidth(0, 150);
    ui->srcDevTable->setColumnWidth(1, 90);
    ui->srcDevTable->setColumnWidth(2, 150);
    ui->srcDevTable->setShowGrid(true);
    ui->srcDevTable->horizontalHeader()->setStretchLastSection(true);
    ui->srcDevTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->srcDevTable->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->srcDevTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->srcDevTable->verticalHeader()->hide();
    m_pLinkModel = new AlarmLinkDevModelEx(ui->destDevTable, &m_lstLinkChn);
    ui->destDevTable->setModel(m_pLinkModel);
    ui->destDevTable->setColumnWidth(0, 100);
    ui->destDevTable->setShowGrid(true);
    ui->destDevTable->horizontalHeader()->setStretchLastSection(true);
    ui->destDevTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->destDevTable->verticalHeader()->hide();
    // A click on an alarm makes it current and replays its channels at once, without the refresh
    // delay.
    connect(ui->srcDevTable, &QAbstractItemView::clicked, this, &AlarmViewWidget::RefreshWindow);

    ui->btnGotoRecord->setToolTip(tr("Alarm Records"));
    ui->btnGotoMap->setToolTip(tr("Locate on Map"));
    ui->btnFullScreen->setToolTip(tr("Full Screen"));
    ui->btnFullScreen->setCheckable(true);
    setWindowTitle(tr("Alarm Triggered Live Video"));

    setWindowModality(Qt::WindowModal);
    resize(kWidth, kHeight);
    ui->titleWidget->SetTitle(tr("Alarm-triggered View"));
    connect(ui->titleWidget, &WidgetTitle::maxWdtSig, this, &AlarmViewWidget::OnMaximize);
    connect(ui->titleWidget, &WidgetTitle::closeWdtSig, this, &QWidget::close);

    ui->oVideoPlay->SetSelPane(0);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_LINK_LIVE);
}

AlarmViewWidget::~AlarmViewWidget()
{
    // No callback runs or follows once this returns.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_LINK_LIVE);
    // The views let go of the models before the models are deleted.
    ui->srcDevTable->setModel(nullptr);
    ui->destDevTable->setModel(nullptr);
    delete m_pSrcModel;
    delete m_pLinkModel;
    delete m_pLayoutPicker;
    delete ui;
}

void AlarmViewWidget::Update(CEventBean& event)
{
    if (event.m_nEventType != EVENT_ALARM_LINK_LIVE)
        return;
    // Everything the event points to is copied before the library's call returns.
    auto* pCopy = new CEventBean(event);
    emit show_alarm_view();
    // A missing link list becomes an empty list. An event without an alarm keeps a null alarm in
    // the copy, which OnReportEvent then only deletes.
    pCopy->m_pLinkLive = std::make_shared<const std::list<CLinkLiveBean>>(
        event.m_pLinkLive ? *event.m_pLinkLive : std::list<CLinkLiveBean>());
    if (event.m_pAlarm)
        pCopy->m_pAlarm = std::make_shared<const CAlarmBean>(*event.m_pAlarm);
    // The copy belongs to OnReportEvent from here on, and that slot deletes it.
    emit report_event(pCopy);
}

void AlarmViewWidget::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent != nullptr && pEvent->m_nEventType == EVENT_ALARM_LINK_LIVE && pEvent->m_pAlarm)
        AddAlarm(*pEvent->m_pAlarm, pEvent->m_pLinkLive ? *pEvent->m_pLinkLive : std::list<CLinkLiveBean>());
    delete pEvent;
}

// ---- alarms ----

void AlarmViewWidget::AddAlarm(const CAlarmBean& alarm, const std::list<CLinkLiveBean>& lstLink)
{
    // Keyed by the whole id: two alarms whose ids differ only above 32 bits stay two.
    if (m_mapLink.contains(alarm.m_lAlarmId))
        return;
    // At the 301st alarm the oldest is taken off the end and its links are removed, so the list
    // and the map always hold the same ids.
    m_mapLink.insert(alarm.m_lAlarmId, lstLink);
    m_lstAlarm.prepend(alarm);
    if (m_lstAlarm.size() > kMaxAlarms)
        m_mapLink.remove(m_lstAlarm.takeLast().m_lAlarmId);
    // When not following, the current alarm stays, and the refresh asks for no replay.
    if (m_bFollow)
        m_curAlarm = alarm;
    // Without linked video the alarm is only stored; the table shows it at the next refresh.
    if (m_bLinkVideo)
        ScheduleRefresh(m_bFollow);
}

void AlarmViewWidget::ScheduleRefresh(bool bReplay)
{
    // Only the first call of a burst starts the timer. Three alarms within 300 ms give one refresh
    // a second after the first, and if any of them asked for a replay, that refresh replays.
    if (!m_bRefreshPending) {
        m_bRefreshPending = true;
        // Precise: a coarse timer may fire up to 5% early, two refreshes of a flood within a second.
        QTimer::singleShot(kRefreshDelayMs, Qt::PreciseTimer, this, &AlarmViewWidget::OnRefresh);
    }
    if (bReplay)
        m_bReplay = true;
}

void AlarmViewWidget::OnRefresh()
{
    // Cleared first, so the next alarm schedules a new refresh.
    m_bRefreshPending = false;
    m_pSrcModel->Refresh();
    if (m_curAlarm.m_lAlarmId <= 0)
        return;
    // The current alarm has no row once it has dropped past kMaxAlarms. In that case value() below
    // yields an empty list and nothing plays.
    const int nRow = m_lstAlarm.indexOf(m_curAlarm);
    if (nRow >= 0)
        ui->srcDevTable->selectRow(nRow);
    if (m_bReplay) {
        PlayLinkedChannels(m_mapLink.value(m_curAlarm.m_lAlarmId));
        m_bReplay = false;
    }
}

void AlarmViewWidget::PlayLinkedChannels(const std::list<CLinkLiveBean>& lstLink)
{
    // An alarm with no links leaves the playing windows and their countdown as they are.
    if (lstLink.empty())
        return;
    m_lstPlayTime.clear();
    m_pCloseTimer->stop();
    m_nMaxPlayTime = -1;
    QList<CHN_ID> lstChn;
    for (const CLinkLiveBean& link : lstLink) {
        if (lstChn.size() == kMaxWindows)
            break;
        lstChn << link.lChnId;
        m_lstPlayTime << link.nPlayTime;
        // Window i plays the i-th link and closes at its play time. Times 5, 0 and 10 give a
        // maximum of 10: window 0 closes at tick 5, window 2 at tick 10, and window 1 is never
        // closed by the timer.
        m_nMaxPlayTime = std::max(m_nMaxPlayTime, link.nPlayTime);
    }
    // A locked layout keeps its pane count whatever the number of channels.
    if (!m_bLayoutLocked)
        ui->oVideoPlay->SetLayoutByCount(lstChn.size());
    m_nTick = 0;
    m_lstLinkChn = lstChn;
    m_pLinkModel->Refresh();
    ui->oVideoPlay->PlayChnList(m_lstLinkChn);
    // start restarts the timer, so the first tick comes a full second after playback begins.
    m_pCloseTimer->start(kTickMs);
}

QList<int> AlarmViewWidget::GetExpiredWindows(int nTick) const
{
    QList<int> lst;
    for (int i = 0; i < m_lstPlayTime.size(); ++i) {
        // Equality rather than reaching, so each window is closed once, at exactly its tick; play
        // times of 0 or less never close.
        if (m_lstPlayTime.at(i) > 0 && m_lstPlayTime.at(i) == nTick)
            lst << i;
    }
    return lst;
}

void AlarmViewWidget::OnTimeout()
{
    // While the view does not follow, the count pauses.
    if (!m_bFollow)
        return;
    ++m_nTick;
    for (int nWnd : GetExpiredWindows(m_nTick))
        ui->oVideoPlay->ClosePane(nWnd);
    // At the longest play time nothing is left to close, so the timer stops.
    if (m_nTick >= m_nMaxPlayTime) {
        m_nTick = 0;
        m_pCloseTimer->stop();
    }
}

void AlarmViewWidget::RefreshWindow(QModelIndex index)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_lstAlarm.size())
        return;
    m_curAlarm = m_lstAlarm.at(index.row());
    m_bReplay = true;
    OnRefresh();
}

void AlarmViewWidget::OnLockWindow(bool bLock)
{
    m_bLayoutLocked = bLock;
}

void AlarmViewWidget::OnAutoRefreshWindow(bool bNotAuto)
{
    // The box is checked when the view should stop following. Unchecking it restarts the timer,
    // and the count goes on from where m_nTick stopped.
    m_bFollow = !bNotAuto;
    if (!bNotAuto)
        m_pCloseTimer->start(kTickMs);
    else if (m_pCloseTimer->isActive())
        m_pCloseTimer->stop();
}

void AlarmViewWidget::Reset()
{
    m_lstPlayTime.clear();
    m_pCloseTimer->stop();
    // The videos are closed before the lists they were started from are cleared.
    ui->oVideoPlay->OnCloseAllInThread();
    m_lstAlarm.clear();
    m_curAlarm.m_lAlarmId = -1;
    m_lstLinkChn.clear();
    m_mapLink.clear();
    m_bRefreshPending = false;
    m_pSrcModel->Refresh();
    m_pLinkModel->Refresh();
    ui->ckLock->setChecked(false);
    ui->ckRefresh->setChecked(false);
    // The follow flag comes back with the unchecked box; its countdown has nothing to count.
    m_pCloseTimer->stop();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The map button shows only when the session has either of the two permissions queried.
    ui->btnGotoMap->setVisible(pSvc->SessionQueryUserPermission(3) != 0 || pSvc->SessionQueryUserPermission(4) != 0);
}

// ---- buttons ----

void AlarmViewWidget::on_btnLayout_clicked()
{
    if (m_pLayoutPicker->isVisible()) {
        m_pLayoutPicker->hide();
        return;
    }
    const QPoint ptButton = ui->btnLayout->mapToGlobal(QPoint(0, 0));
    // Left-aligned with the button and 5 px above it.
    m_pLayoutPicker->move(ptButton.x(), ptButton.y() - m_pLayoutPicker->height() - 5);
    m_pLayoutPicker->show();
}

void AlarmViewWidget::on_btnGotoRecord_clicked()
{
    close();
    emit show_alarm_record();
}

void AlarmViewWidget::on_btnGotoMap_clicked()
{
    if (m_curAlarm.m_lAlarmId <= 0)
        return;
    // A non-zero answer from IsDeviceAlarm shows a message instead of emitting the signal.
    if (CServiceManager::GetInstance()->IsDeviceAlarm(m_curAlarm.m_nAlarmType, m_curAlarm.m_lSrcId) != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Cannot locate device on map."), "", -1, ""));
        return;
    }
    emit locate_chn_on_map(m_curAlarm.m_lSrcId);
}

void AlarmViewWidget::on_btnFullScreen_clicked()
{
    OnFullScreen();
}

// ---- window states ----

void AlarmViewWidget::OnMaximize()
{
    QPushButton* pMax = ui->titleWidget->GetMaxButton();
    if (m_bMax) {
        showNormal();
        m_bMax = false;
        resize(m_rcNormal.size());
        move(m_ptNormal);
        if (pMax != nullptr)
            pMax->setChecked(false);
        return;
    }
    m_rcNormal = QRect(QPoint(0, 0), size());
    m_ptNormal = pos();
    showMaximized();
    // The frameless window is sized to the screen's available area.
    setGeometry(QApplication::desktop()->availableGeometry(this));
    m_bMax = true;
    if (pMax != nullptr)
        pMax->setChecked(true);
}

void AlarmViewWidget::OnFullScreen()
{
    // Leaving full screen returns to the maximised state or the saved normal geometry, and the
    // list and grid share the width evenly again.
    if (m_bFullScreen) {
        ui->btnFullScreen->setChecked(false);
        ui->btnFullScreen->setToolTip(tr("Full Screen"));
        m_bFullScreen = false;
        if (m_bMax) {
            showMaximized();
            setGeometry(QApplication::desktop()->availableGeometry(this));
        } else {
            showNormal();
            resize(m_rcNormal.size());
            move(m_ptNormal);
        }
        ui->splitter->setSizes({1, 1});
        ui->oVideoPlay->SetFullScreenState(false);
        ui->titleWidget->show();
        return;
    }
    // The normal geometry is saved only when not maximised, so a full screen entered from
    // maximised keeps the geometry saved before maximising.
    if (!m_bMax) {
        m_rcNormal = QRect(QPoint(0, 0), size());
        m_ptNormal = pos();
    }
    ui->btnFullScreen->setChecked(true);
    ui->btnFullScreen->setToolTip(tr("Exit Full Screen"));
    m_bFullScreen = true;
    // The list gets no width, so the grid fills the screen.
    ui->splitter->setSizes({0, 1});
    ui->titleWidget->hide();
    showFullScreen();
    setGeometry(QApplication::desktop()->screenGeometry(this));
    ui->oVideoPlay->SetFullScreenState(true);
}

void AlarmViewWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Escape acts only in full screen; any other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && m_bFullScreen) {
        OnFullScreen();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
