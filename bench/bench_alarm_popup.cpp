// Alarms into the pop-up list and the alarm linkage view, and alarm notices for mail (targets:
// 1,000 alarms into a shown pop-up list and linkage view cost under 50 us of GUI-thread time per
// alarm, the same for the last alarms as for the first, with one model reset a second; 1,000
// mail notices cost under 20 us each and queue under 1 MB of letters).

#include "BenchSite.h"
#include "alarm_record_model_ex.h"
#include "alarm_record_view_ex.h"
#include "alarm_view_widget.h"
#include "pop_alarm_list.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace {

bool Site()
{
    static QTemporaryDir s_dir;
    static int s_nStarted = -1;
    if (s_nStarted < 0) {
        CServiceManager* pSvc = CServiceManager::GetInstance();
        SimControl::UseSite(s_dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
        s_nStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0 ? 1 : 0;
    }
    return s_nStarted == 1;
}

// CPU time of the calling thread, in microseconds.
double ThreadMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

CAlarmBean Alarm(long long lId)
{
    CAlarmBean alarm;
    alarm.m_lAlarmId = lId;
    alarm.m_nAlarmType = 501 + static_cast<int>(lId % 5);
    alarm.m_nLevel = static_cast<int>(lId % 5);
    alarm.m_lSrcId = MakeChnId(1, static_cast<int>(lId % 8));
    alarm.m_strAlarmTime = CCommonUtil::GetLocalTimeString(static_cast<int>(QDateTime::currentSecsSinceEpoch()));
    alarm.m_strAlarmSrc = "NVR-HQ:Lobby Entrance";
    return alarm;
}

// An alarm linked to live view on two channels, as the seeded linkage raises it.
CEventBean LinkEvent(long long lId)
{
    CEventBean event(EVENT_ALARM_LINK_LIVE);
    event.m_pAlarm = std::make_shared<const CAlarmBean>(Alarm(lId));
    auto pLinks = std::make_shared<std::list<CLinkLiveBean>>();
    for (int nChn : {1, 2}) {
        CLinkLiveBean link;
        link.lChnId = MakeChnId(1, nChn);
        link.nPlayTime = 30;
        pLinks->push_back(link);
    }
    event.m_pLinkLive = pLinks;
    return event;
}

struct Shown
{
    Shown() : view(5)
    {
        pop.resize(600, 400);
        pop.show();
        view.m_bLinkVideo = true;
        view.resize(1280, 800);
        view.show();
        QCoreApplication::processEvents();
    }
    PopAlarmList pop;
    AlarmViewWidget view;
};

bool g_bSetupFailed = false;

void Fail(benchmark::State& state, const char* pszWhy)
{
    std::fprintf(stderr, "bench_alarm_popup: set-up failed: %s\n", pszWhy);
    g_bSetupFailed = true;
    state.SkipWithError(pszWhy);
}

// GUI-thread time of one arrival in both windows, including the one refresh a second that a
// flood of 1,000 alarms a second costs each of them.
void BM_GuiTimePerAlarm(benchmark::State& state)
{
    if (!Site())
        return Fail(state, "no site");
    const int nAlarms = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Shown w;
        if (!w.pop.isVisible() || !w.view.isVisible())
            return Fail(state, "the pop-up list or the linkage view is not shown");
        std::vector<CEventBean> vecEvent;
        vecEvent.reserve(nAlarms);
        for (int i = 0; i < nAlarms; ++i)
            vecEvent.push_back(LinkEvent(i + 1));
        std::vector<double> vecChunk;
        double fTotal = 0;
        const int nChunk = 100;
        for (int i = 0; i < nAlarms; i += nChunk) {
            const double t0 = ThreadMicros();
            for (int j = i; j < qMin(nAlarms, i + nChunk); ++j) {
                w.pop.OnAlarmReport(*vecEvent[j].m_pAlarm);
                w.view.OnReportEvent(new CEventBean(vecEvent[j]));
            }
            const double t = ThreadMicros() - t0;
            vecChunk.push_back(t / nChunk);
            fTotal += t;
        }
        const double t0 = ThreadMicros();
        w.pop.OnRefreshAllDelay();
        w.view.OnRefresh();
        fTotal += ThreadMicros() - t0;
        state.counters["us_per_alarm"] = fTotal / nAlarms;
        state.counters["us_first100"] = vecChunk.front();
        state.counters["us_last100"] = vecChunk.back();
        state.counters["pop_rows"] = w.pop.GetModel()->rowCount();
        state.counters["view_alarms"] = w.view.Alarms().size();
        if (w.pop.GetModel()->rowCount() != PopAlarmList::kMaxAlarms ||
            w.view.Alarms().size() != qMin(nAlarms, AlarmViewWidget::kMaxAlarms))
            return Fail(state, "the alarms did not reach both windows");
    }
    state.SetLabel("target: us_per_alarm < 50, us_last100 about us_first100");
}
BENCHMARK(BM_GuiTimePerAlarm)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The GUI thread's CPU time spent delivering events, by kind, while a probe is armed: the
// notify() of the application wraps every delivery, so the time of the windows' own handling
// (arrivals, their timers, painting) is told apart from the event loop's waiting.
struct EventCost
{
    bool bArmed = false;
    int nDepth = 0;
    QSet<const QObject*> setArrivalTargets;
    double fArrival = 0; // queued alarm copies handled by the two windows
    double fTimer = 0;   // timers: the delayed refreshes, and the video grid's own
    double fPaint = 0;   // layout, update requests and painting
    double fOther = 0;
    int nArrivals = 0;
    std::vector<double> vecArrival; // each arrival's time, in order
    void Reset()
    {
        fArrival = fTimer = fPaint = fOther = 0;
        nArrivals = 0;
        vecArrival.clear();
    }
};
EventCost g_cost;

class ProbedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* pReceiver, QEvent* pEvent) override
    {
        if (!g_cost.bArmed || g_cost.nDepth > 0)
            return QApplication::notify(pReceiver, pEvent);
        const QEvent::Type type = pEvent->type();
        ++g_cost.nDepth;
        const double t0 = ThreadMicros();
        const bool bDone = QApplication::notify(pReceiver, pEvent);
        const double t = ThreadMicros() - t0;
        --g_cost.nDepth;
        if (type == QEvent::MetaCall && g_cost.setArrivalTargets.contains(pReceiver)) {
            g_cost.fArrival += t;
            ++g_cost.nArrivals;
            g_cost.vecArrival.push_back(t);
        } else if (type == QEvent::Timer) {
            g_cost.fTimer += t;
        } else if (type == QEvent::UpdateRequest || type == QEvent::Paint || type == QEvent::LayoutRequest) {
            g_cost.fPaint += t;
        } else {
            g_cost.fOther += t;
        }
        return bDone;
    }
};

// Runs the event loop, waiting (not polling) until done() holds or nMs passed.
template <typename Done> void RunFor(int nMs, Done done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&]() {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    check.start(10);
    loop.exec();
}

int MaxInASecond(const QVector<qint64>& vec)
{
    int nMax = 0;
    for (int i = 0; i < vec.size(); ++i) {
        int n = 0;
        for (int j = i; j < vec.size() && vec.at(j) - vec.at(i) < 1000; ++j)
            ++n;
        nMax = qMax(nMax, n);
    }
    return nMax;
}

// 1,000 alarms within a second from a library thread into both shown windows, as the library
// delivers them: the GUI thread's CPU time per alarm for the copies' arrival and for the delayed
// refreshes (first and last 100 alarms apart, to show it flat), with painting and the linked
// video's frames reported apart; and how many model resets each window makes in any one second.
// The GUI thread waits in its event loop meanwhile, so its idle time costs nothing. With the
// second argument 1 the pointer rests on the pop-up's rows: they keep taking the new alarms, with
// the hover following the alarm under the pointer, at no more cost and no more resets.
void BM_Flood(benchmark::State& state)
{
    if (!Site())
        return Fail(state, "no site");
    if (QGuiApplication::primaryScreen() == nullptr)
        return Fail(state, "no screen");
    const int nAlarms = static_cast<int>(state.range(0));
    const bool bPointerOver = state.range(1) != 0;
    for (auto _ : state) {
        Shown w;
        QWidget* pRows = w.pop.GetView()->viewport();
        if (bPointerOver) {
            QMouseEvent move(QEvent::MouseMove, QPointF(pRows->rect().center()), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pRows, &move);
            if (w.pop.GetView()->HoldsRows())
                return Fail(state, "the pointer resting on the pop-up's rows holds them");
        }
        auto* pSrcTable = w.view.findChild<QTableView*>(QStringLiteral("srcDevTable"));
        QAbstractItemModel* pViewModel = pSrcTable != nullptr ? pSrcTable->model() : nullptr;
        if (!w.pop.isVisible() || !w.view.isVisible() || pViewModel == nullptr)
            return Fail(state, "the pop-up list or the linkage view is not shown");
        QVector<qint64> vecPop;
        QVector<qint64> vecView;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(w.pop.GetModel(), &QAbstractItemModel::modelReset, [&]() { vecPop << clock.elapsed(); });
        QObject::connect(pViewModel, &QAbstractItemModel::modelReset, [&]() { vecView << clock.elapsed(); });
        g_cost.setArrivalTargets = {&w.pop, &w.view};

        // The same windows with nothing arriving, for a second: what the GUI thread spends anyway.
        g_cost.Reset();
        g_cost.bArmed = true;
        const double tIdle0 = ThreadMicros();
        RunFor(1000, []() { return false; });
        const double fIdle = ThreadMicros() - tIdle0;

        g_cost.Reset();
        std::atomic<bool> bDone(false);
        const double tGui0 = ThreadMicros();
        std::thread feeder([&w, &bDone, nAlarms]() {
            const auto tStart = std::chrono::steady_clock::now();
            for (int i = 0; i < nAlarms; ++i) {
                std::this_thread::sleep_until(tStart + std::chrono::microseconds(1000000LL * i / nAlarms));
                CEventBean event = LinkEvent(i + 1);
                CAlarmBean alarm = *event.m_pAlarm;
                static_cast<IObserver<CAlarmBean>&>(w.pop).Update(alarm);
                static_cast<IObserver<CEventBean>&>(w.view).Update(event);
            }
            bDone = true;
        });
        RunFor(3000, [&]() { return bDone && g_cost.nArrivals >= 2 * nAlarms; });
        feeder.join();
        // Let the last delayed refreshes run.
        RunFor(1500, []() { return false; });
        const int nPopResetsUnderPointer = vecPop.size();
        const double fGui = ThreadMicros() - tGui0;
        const EventCost flood = g_cost;
        // A second more with the linked video playing and nothing arriving.
        g_cost.Reset();
        const double tAfter0 = ThreadMicros();
        RunFor(1000, []() { return false; });
        const double fAfter = ThreadMicros() - tAfter0;
        const double fAfterPaint = g_cost.fPaint;
        g_cost.bArmed = false;
        g_cost = flood;
        if (g_cost.nArrivals != 2 * nAlarms || w.view.Alarms().size() != qMin(nAlarms, AlarmViewWidget::kMaxAlarms) ||
            w.pop.GetAlarms().size() != PopAlarmList::kMaxAlarms || vecPop.isEmpty() || vecView.isEmpty())
            return Fail(state, "not every alarm reached both windows and their refreshes");
        const auto average = [](std::vector<double>::const_iterator it, int n) {
            return std::accumulate(it, it + n, 0.0) / (n / 2);
        };
        const int nEdge = qMin(200, static_cast<int>(g_cost.vecArrival.size()));
        state.counters["arrival_us_first100"] = average(g_cost.vecArrival.cbegin(), nEdge);
        state.counters["arrival_us_last100"] = average(g_cost.vecArrival.cend() - nEdge, nEdge);
        state.counters["after_gui_us_per_s"] = fAfter;
        state.counters["after_paint_us_per_s"] = fAfterPaint;
        if (bPointerOver)
            state.counters["pop_resets_under_pointer"] = nPopResetsUnderPointer;
        state.counters["arrive_refresh_us_per_alarm"] = (g_cost.fArrival + g_cost.fTimer) / nAlarms;
        state.counters["arrival_us_per_alarm"] = g_cost.fArrival / nAlarms;
        state.counters["timers_us"] = g_cost.fTimer;
        state.counters["paint_us"] = g_cost.fPaint;
        state.counters["other_us"] = g_cost.fOther;
        state.counters["gui_total_us_per_alarm"] = fGui / nAlarms;
        state.counters["idle_gui_us_per_s"] = fIdle;
        state.counters["pop_max_resets_in_1s"] = MaxInASecond(vecPop);
        state.counters["view_max_resets_in_1s"] = MaxInASecond(vecView);
    }
    state.SetLabel("target: arrive_refresh_us_per_alarm < 50, max 1 reset a second each");
}
BENCHMARK(BM_Flood)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->ArgNames({"alarms", "pointer"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Mail notices: the library thread's copy, the GUI thread's letter and its place in the queue.
void BM_MailNotices(benchmark::State& state)
{
    if (!Site())
        return Fail(state, "no site");
    const int nNotices = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PopAlarmList pop;
        auto pTrap = std::make_shared<CAlarmTrapBean>();
        pTrap->m_lDevId = 1;
        pTrap->m_nAlarmType = 501;
        pTrap->m_nLevel = 2;
        pTrap->m_strAlarmTime = CCommonUtil::GetLocalTimeString(static_cast<int>(QDateTime::currentSecsSinceEpoch()));
        CEventBean notice(EVENT_ALARM_MAIL);
        notice.m_pAlarmTrap = pTrap;
        const double t0 = ThreadMicros();
        for (int i = 0; i < nNotices; ++i)
            static_cast<IObserver<CEventBean>&>(pop).Update(notice);
        QCoreApplication::processEvents();
        const double t = ThreadMicros() - t0;
        const CEmailLetter letter = PopAlarmList::ComposeMail(*pTrap);
        // The letters still queued: each holds its subject and body and a list node.
        const double fLetterBytes =
            sizeof(CEmailLetter) + letter.m_strSubject.capacity() + letter.m_strBody.capacity() + sizeof(void*);
        state.counters["us_per_notice"] = t / nNotices;
        state.counters["queue_kb"] = nNotices * fLetterBytes / 1024.0;
    }
    state.SetLabel("target: us_per_notice < 20, queue_kb < 1024");
}
BENCHMARK(BM_MailNotices)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORVEL_ALARM_INTERVAL"))
        qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dataDir;
    qputenv("TORVEL_DATA_DIR", dataDir.path().toUtf8());
    ProbedApplication app(argc, argv);
    bench::UseBuildModuleDir();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CServiceManager::GetInstance()->CleanupService();
    return g_bSetupFailed ? 1 : 0;
}
