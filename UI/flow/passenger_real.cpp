/*
 * The real-time counting tab. The channels checked in the tree are counted together by a traffic
 * search in the service library, covering the current local day and repeated every thirty seconds;
 * each finished search becomes one sample that fills the labels and the small chart. OnSelChanged
 * builds the condition and starts the first search and the refresh timer. OnSearchPassengerReal
 * opens a search and starts the one-second progress timer, and OnGetSearchProgress polls until the
 * search ends, when OnStopSearchData fetches the result, closes the search and sums it. An active
 * progress timer is the one mark of an open search. The tab also hosts the live grid of screen 7,
 * keeps that screen's map of playing windows, and switches itself in and out of full screen.
 */
#include "passenger_real.h"
#include "ui_passenger_real.h"

#include "passenger_real_chn_panel.h"
#include "passenger_real_play_ctrl.h"
#include "play_ctrl_layout.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "video_playing_map.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QDateTime>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// The log source of this tab's lines.
const char* const kLogSource = "UI/passenger_real";
// The library screen of the tab's grid.
const int kFlowScreen = 7;
// Thirty seconds between the starts of two searches.
const int kRefreshMs = 30000;
// The progress of an open search is polled once a second.
const int kProgressMs = 1000;
// Delay before the tab goes full screen, so that its new window flags have taken effect.
const int kFullScreenDelayMs = 100;
// What the tab asks the library for: query kind 2, counted per day.
const int kQueryKind = 2;
const int kUnitDay = 2;
// Progress is in percent, so 100 means the search is finished.
const unsigned int kProgressDone = 100;
// A day's totals lie within the first entries of each result array.
const int kDayPoints = 24;
// Marks that no parent device has been chosen yet.
const qint64 kNoParent = -1;

// The tab's tree, for the map operations, which are static: there is one people-counting page.
QPointer<PassengerRealChnPanel>& FlowTree()
{
    // The QPointer turns null when the tree is destroyed, so RefreshFlowTree then does nothing.
    static QPointer<PassengerRealChnPanel> s_pTree;
    return s_pTree;
}

int FlowMap()
{
    return VideoPlayingMap::MapOfScreen(kFlowScreen);
}

void RefreshFlowTree()
{
    if (FlowTree())
        FlowTree()->DelayRefresh();
}

void ShowFailure(int nCode)
{
    // Shows the library's error text for nCode in a popup.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

// Local midnight that starts the given date (the first valid time of a day that has none).
N_TIME_T StartOf(const QDate& date)
{
    return static_cast<N_TIME_T>(date.startOfDay().toSecsSinceEpoch());
}

QDate LocalDateOf(qint64 tTime)
{
    // The conversion uses local time, so the date is the local calendar day of tTime.
    return QDateTime::fromSecsSinceEpoch(tTime).date();
}

} // namespace

PassengerReal::PassengerReal(QWidget* parent)
    : QWidget(parent), ui(new Ui::PassengerReal), m_pRefreshTimer(nullptr), m_pProgressTimer(nullptr),
      m_bFullScreen(false), m_lHandle(0), m_lParentId(kNoParent)
{
    ui->setupUi(this);
    // The pointer is replaced by each constructed tab, so the map operations refresh the tree of
    // the latest one.
    FlowTree() = ui->oGrouppanel;
    // The tree follows the windows' own reports through the map's signal, for as long as it lives.
    PassengerRealChnPanel* pTree = ui->oGrouppanel;
    // The tree is the connection's context object, so the connection ends when the tree is
    // destroyed.
    connect(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed, pTree, [pTree](int nMap) {
        if (nMap == FlowMap())
            pTree->DelayRefresh();
    });

    // The grid: the live screen 7 in its default layout, its handles given to the library.
    ui->oVideoPlay->Init(kFlowScreen, true, 0);
    connect(ui->oGrouppanel, &LiveVideoChnPanel::play_stream, ui->oVideoPlay, &LiveVideoManager::OnPlayStream);
    connect(ui->oGrouppanel, &LiveVideoChnPanel::play_group, ui->oVideoPlay, &LiveVideoManager::OnPlayGroup);
    connect(ui->oVideoPlay, &VideoManager::sel_chn, ui->oGrouppanel, &DevicePanel::OnSetSelectChn);
    // The grid's own full-screen request and the control bar's button below both toggle the same
    // state.
    connect(ui->oVideoPlay, &VideoManager::sig_full_screen, this, &PassengerReal::OnFullScreen);
    connect(ui->oPassPlayCtrl->GetLayoutPicker(), &PlayCtrlLayout::OnClickLayout, ui->oVideoPlay,
            &VideoManager::SetPaneLayout);
    connect(ui->oPassPlayCtrl, &PassengerRealPlayCtrl::sig_closeall, ui->oVideoPlay, &VideoManager::OnCloseAllInThread);
    connect(ui->oPassPlayCtrl, &PassengerRealPlayCtrl::sig_fullscreen, this, &PassengerReal::OnFullScreen);

    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    m_pRefreshTimer->setInterval(kRefreshMs);
    m_pProgressTimer = new QTimer(this);
    m_pProgressTimer->setObjectName(QStringLiteral("progressTimer"));
    m_pProgressTimer->setInterval(kProgressMs);
    // A refresh tick starts a new search, and a progress tick polls the open one.
    connect(m_pRefreshTimer, &QTimer::timeout, this, &PassengerReal::OnSearchTimeout);
    connect(m_pProgressTimer, &QTimer::timeout, this, &PassengerReal::OnGetSearchProgress);
    // Every change of check marks in the tree goes through OnSelChanged, which decides whether
    // counting restarts.
    connect(ui->oGrouppanel, &DevicePanel::check_changed, this, &PassengerReal::OnSelChanged);
    connect(ui->real_chart, &CustomPlotReal::update_axislabel, this, &PassengerReal::OnUpdateXYlabels);

    ui->btnVideoChn->setObjectName(QStringLiteral("PanelCtrl"));
    for (QWidget* pPanel : {static_cast<QWidget*>(ui->frame_left), static_cast<QWidget*>(ui->frame_right),
                            static_cast<QWidget*>(ui->frame_real), static_cast<QWidget*>(ui->real_chart)})
        pPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->label_picTop->setObjectName(QStringLiteral("RealRemainArea"));
    ui->label_picBottom->setObjectName(QStringLiteral("RealRemainArea"));
    ui->frame_chart->setObjectName(QStringLiteral("PanelBorderLeft"));
    ui->frame_remain->setObjectName(QStringLiteral("PanelBorderRightTop"));
    ui->btnLeft->setObjectName(QStringLiteral("PeopleRealLeft"));
    ui->btnEnter->setObjectName(QStringLiteral("PeopleRealEnter"));
    ui->btnRemain->setObjectName(QStringLiteral("PeopleRealRemain"));
    for (QLabel* pLabel : {ui->label_enter, ui->label_left, ui->label_yZero, ui->label_yMax})
        pLabel->setObjectName(QStringLiteral("CommonLabelColor"));
    ui->label_xBegin->setObjectName(QStringLiteral("CommonLabelColor1"));
    ui->label_xEnd->setObjectName(QStringLiteral("CommonLabelColor1"));
    ui->label_remainValue->setObjectName(QStringLiteral("PeopleRealRemainVaue"));
    // Initial pixel widths of the tree side and the grid side.
    ui->splitter->setSizes({130, 400});

    // The labels show "--" until the first sample arrives.
    ResetRealLabels();
    ui->oVideoPlay->SetSelPane(0);
    ui->real_statics->setFrameShape(QFrame::NoFrame);
}

PassengerReal::~PassengerReal()
{
    // A search left open would hold one of the library's few search slots for ever.
    StopCounting();
    delete ui;
}

void PassengerReal::InitPage()
{
    // Forgetting the parent lets the next check choose a new parent device.
    m_lParentId = kNoParent;
}

void PassengerReal::ClosePage()
{
    // Closing the videos comes first; the tree is then cleared of counting marks and reloaded
    // before the search is stopped.
    ui->oVideoPlay->CloseAll();
    ui->oGrouppanel->SetCountingChannels(QList<CHN_ID>());
    ui->oGrouppanel->Reload();
    StopCounting();
    // Without this, checking the same channels again would equal the old set, and OnSelChanged
    // would not start counting.
    m_setCounted.clear();
    ui->real_chart->ClearData();
    // Drawing the empty list removes the old curves from the screen.
    ui->real_chart->ShowData();
    ResetRealLabels();
    // 10 is what FlowChartTop gives when there are no counts, so the labels match an empty chart.
    OnUpdateXYlabels(QString(), QString(), 0, 10);
}

void PassengerReal::StopCounting()
{
    // The refresh timer stops first, so no new search opens while the open one is being stopped.
    m_pRefreshTimer->stop();
    StopOutstandingSearch();
}

bool PassengerReal::StopOutstandingSearch()
{
    // The progress timer runs exactly while a search is open, so a search is stopped once.
    if (!m_pProgressTimer->isActive())
        return false;
    m_pProgressTimer->stop();
    // The handle is the one filled when the search was opened.
    Svc()->AvStopTrafficSearch(m_lHandle);
    return true;
}

void PassengerReal::ResetRealLabels()
{
    const QString strNone = QStringLiteral("--");
    ui->label_remainValue->setText(strNone);
    ui->label_enter->setText(strNone);
    ui->label_left->setText(strNone);
}

void PassengerReal::ShowRealData(const CPassengerRealData& data)
{
    ui->label_remainValue->setText(QString::number(data.m_nRemain));
    ui->label_enter->setText(QString::number(data.m_nEnter));
    ui->label_left->setText(QString::number(data.m_nLeave));
}

// ---- the playing-channel map of screen 7 ----

void PassengerReal::AddPlayWnd(CHN_ID lChnId, N_HWND hWnd)
{
    // The tree is refreshed only when the map reports a change.
    if (VideoPlayingMap::Add(FlowMap(), lChnId, hWnd))
        RefreshFlowTree();
}

void PassengerReal::RemovePlayWnd(N_HWND hWnd)
{
    if (VideoPlayingMap::RemoveWnd(FlowMap(), hWnd))
        RefreshFlowTree();
}

bool PassengerReal::IsChannelPlaying(CHN_ID lChnId)
{
    return VideoPlayingMap::IsPlaying(FlowMap(), lChnId);
}

// ---- condition and totals ----

void PassengerReal::BuildCondition(CTrafficStatisticsCond& cond, const QSet<CHN_ID>& setChn, int tNow)
{
    // The set is copied into the condition, so later changes to the set do not reach a running
    // search.
    cond.m_listChnId.assign(setChn.begin(), setChn.end());
    cond.m_nQueryType = kQueryKind;
    cond.m_nTimeUnit = kUnitDay;
    // A day is midnight to midnight in local time: 23 or 25 hours on daylight-saving days.
    const QDate today = LocalDateOf(tNow);
    cond.m_tBegin = StartOf(today);
    cond.m_tEnd = StartOf(today.addDays(1));
}

void PassengerReal::RollSearchDay(CTrafficStatisticsCond& cond, int tNow)
{
    // Up to and including the end second, the condition still covers the right day. Example: for a
    // Monday condition, a refresh ten seconds after Tuesday's midnight is past the end and moves
    // it to Tuesday.
    if (static_cast<N_TIME_T>(tNow) <= cond.m_tEnd)
        return;
    // One calendar day per refresh: after a long pause the condition catches up day by day.
    const QDate next = LocalDateOf(cond.m_tBegin).addDays(1);
    cond.m_tBegin = StartOf(next);
    cond.m_tEnd = StartOf(next.addDays(1));
}

CPassengerRealData PassengerReal::SumTrafficData(const std::list<CTrafficStatisticsData>& lstData, int tNow)
{
    CPassengerRealData sample;
    for (const CTrafficStatisticsData& data : lstData) {
        // Example: two channels, each with 30 entered and 12 left over the day, sum to 60 entered
        // and 24 left, leaving 36 remaining.
        for (int i = 0; i < kDayPoints; ++i) {
            sample.m_nEnter += data.m_nEnter[i];
            sample.m_nLeave += data.m_nLeave[i];
        }
    }
    // People who came in before the day began may leave during it; nobody remains below zero.
    sample.m_nLeave = std::min(sample.m_nLeave, sample.m_nEnter);
    sample.m_nRemain = sample.m_nEnter - sample.m_nLeave;
    sample.m_strTime = CCommonUtil::GetLocalTimeString(tNow);
    return sample;
}

// ---- check marks ----

void PassengerReal::OnSelChanged()
{
    QList<CHN_ID> lstChecked;
    ui->oGrouppanel->GetCheckedChannels(lstChecked, false);
    CServiceManager* pSvc = Svc();
    for (CHN_ID lChnId : lstChecked) {
        CDeviceBean dev;
        pSvc->DevGetElement(DevIdOfChn(lChnId), dev);
        // The first checked channel sets the parent, and so does a single checked channel, which
        // lets a lone check move the tab to another parent.
        if (m_lParentId == kNoParent || lstChecked.size() == 1) {
            m_lParentId = dev.m_llParentId;
            continue;
        }
        // Channels under the current parent are accepted as they are.
        if (dev.m_llParentId == m_lParentId)
            continue;

        // Another parent: keep only the checked channels of the devices under the current one.
        QHash<DEV_ID, QList<CHN_ID>> hashByDevice;
        for (CHN_ID lChecked : qAsConst(lstChecked))
            hashByDevice[DevIdOfChn(lChecked)].append(lChecked);
        std::list<CDeviceBean> lstSub;
        pSvc->GetSubDevList(m_lParentId, lstSub);
        QList<qint64> lstKeep;
        for (const CDeviceBean& sub : lstSub)
            lstKeep.append(hashByDevice.value(sub.m_lDevId));
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a device."), "", -1, ""));
        ui->oGrouppanel->SetCheckedItems(lstKeep, TREE_NODE_CAMERA, true);
        // Counting restarts only on a call in which all checked channels share one parent.
        return;
    }
    if (lstChecked.isEmpty())
        m_lParentId = kNoParent;

    const QSet<CHN_ID> setChecked(lstChecked.begin(), lstChecked.end());
    // An unchanged set leaves the running cycle alone and keeps its samples.
    if (setChecked == m_setCounted)
        return;
    StopCounting();
    // The old samples are dropped, but the chart keeps showing them until the next sample is
    // drawn.
    ui->real_chart->ClearData();
    ui->oGrouppanel->SetCountingChannels(lstChecked);
    m_setCounted = setChecked;
    // With no channels, counting stays stopped.
    if (m_setCounted.isEmpty())
        return;
    int tNow = 0;
    CCommonUtil::GetCurTime(tNow);
    BuildCondition(m_cond, m_setCounted, tNow);
    // The first search starts at once rather than after the first thirty-second interval.
    OnSearchPassengerReal();
    m_pRefreshTimer->start();
}

// ---- search cycle ----

void PassengerReal::OnSearchPassengerReal()
{
    // A search still open from the previous cycle, one that took longer than the refresh interval,
    // is closed before a new one opens.
    if (StopOutstandingSearch())
        LogAt(kLogSource, 3, __LINE__, QStringLiteral("Stop last searching"));
    // The library fills m_lHandle with the new search's handle.
    const int nResult = Svc()->AvSearchPassengerFlow(m_cond, m_lHandle);
    if (nResult != 0) {
        ShowFailure(nResult);
        // On failure the progress timer stays off, but the refresh timer keeps running, so the
        // next tick tries again.
        return;
    }
    m_pProgressTimer->start();
}

void PassengerReal::OnGetSearchProgress()
{
    // A tick that arrives after the search was closed does nothing.
    if (!m_pProgressTimer->isActive())
        return;
    unsigned int nProgress = 0;
    const int nResult = Svc()->AvGetTreafficSearchPro(m_lHandle, nProgress);
    // A failed poll also ends the cycle, and the fetch is still attempted.
    if (nResult != 0 || nProgress == kProgressDone)
        OnStopSearchData();
}

void PassengerReal::OnStopSearchData()
{
    if (!m_pProgressTimer->isActive())
        return;
    m_pProgressTimer->stop();
    CServiceManager* pSvc = Svc();
    std::list<CTrafficStatisticsData> lstData;
    const int nResult = pSvc->AvGetTrafficData(m_lHandle, lstData);
    // The search is closed whatever the fetch returned, before the result is checked.
    pSvc->AvStopTrafficSearch(m_lHandle);
    if (nResult != 0) {
        ShowFailure(nResult);
        return;
    }
    if (lstData.empty())
        return;
    int tNow = 0;
    CCommonUtil::GetCurTime(tNow);
    // The sample's time is the moment the result was fetched, not the moment the search began.
    const CPassengerRealData sample = SumTrafficData(lstData, tNow);
    ShowRealData(sample);
    ui->real_chart->AddData(sample);
    ui->real_chart->UpdateAxis();
    ui->real_chart->ShowData();
}

void PassengerReal::OnSearchTimeout()
{
    int tNow = 0;
    CCommonUtil::GetCurTime(tNow);
    // The day rolls over before the new search opens, so the search already uses the new day.
    RollSearchDay(m_cond, tNow);
    OnSearchPassengerReal();
}

void PassengerReal::OnUpdateXYlabels(QString strXlabel1, QString strXlabel2, uint ulYMinValue, uint ulYMaxValue)
{
    ui->label_xBegin->setText(strXlabel1);
    ui->label_xEnd->setText(strXlabel2);
    ui->label_yZero->setText(QString::number(ulYMinValue));
    ui->label_yMax->setText(QString::number(ulYMaxValue));
}

// ---- full screen ----

void PassengerReal::OnFullScreen()
{
    m_bFullScreen = !m_bFullScreen;
    if (m_bFullScreen) {
        ui->frame_left->hide();
        // Changing the window flags makes the widget a frameless top-level window and hides it
        // until it is shown again, so showing it full screen waits for the timer.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QTimer::singleShot(kFullScreenDelayMs, this, &PassengerReal::OnFullScreenTimeout);
    } else {
        setWindowFlags(Qt::SubWindow);
        // The second call clears the frameless hint, which the first assignment may not clear on
        // every platform.
        setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
        showNormal();
        // Leaving full screen is reported at once, while entering it is reported only after the
        // delay.
        emit real_full_screen(TAB_PAGE_PEOPLE_COUNTING, false);
        ui->frame_left->show();
    }
    // The control bar and the grid learn the new state in both directions.
    ui->oPassPlayCtrl->SetFullScreen(m_bFullScreen);
    ui->oVideoPlay->SetFullScreenState(m_bFullScreen);
}

void PassengerReal::OnFullScreenTimeout()
{
    // Left again before the delay ran out: nothing to finish.
    if (!m_bFullScreen)
        return;
    showFullScreen();
    // The screen that shows the page the tab belongs to.
    const QWidget* pRef = parentWidget() != nullptr ? parentWidget() : this;
    if (const QScreen* pScreen = pRef->screen())
        setGeometry(pScreen->geometry());
    emit real_full_screen(TAB_PAGE_PEOPLE_COUNTING, true);
}

void PassengerReal::keyReleaseEvent(QKeyEvent* event)
{
    // Escape only leaves full screen; the key is always accepted, so it never goes on to the
    // parent.
    if (event->key() == Qt::Key_Escape && m_bFullScreen)
        OnFullScreen();
    event->accept();
}

void PassengerReal::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped, true);
    QWidget::showEvent(event);
}
