// The latest-alarm list under a flood (targets: 1,000 alarms a second for 10 s into a shown
// list cost at most one model reset a second; a refresh of 300 rows, filter and sort included,
// within 5 ms of GUI-thread time; a full repaint of the visible rows within 3 ms).

#include "alarm_record_latest.h"
#include "alarm_record_model_ex.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Starts the demo site in a temporary folder once per program. The values of s_nStarted are -1 for
// not yet tried, 1 for started and 0 for failed, so a failed start is not retried and every later
// benchmark skips. The folder is static so it lasts until the program ends.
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

CAlarmBean Alarm(long long lId)
{
    CAlarmBean alarm;
    alarm.m_lAlarmId = lId;
    // Type, level and channel all come from the id, so successive ids cycle through five types and
    // levels and eight channels. For example, id 7 gives type 503, level 2 and channel 7 of device
    // 1.
    alarm.m_nAlarmType = 501 + static_cast<int>(lId % 5);
    alarm.m_nLevel = static_cast<int>(lId % 5);
    alarm.m_lSrcId = MakeChnId(1, static_cast<int>(lId % 8));
    alarm.m_strAlarmTime = CCommonUtil::GetLocalTimeString(static_cast<int>(QDateTime::currentSecsSinceEpoch()));
    alarm.m_strAlarmSrc = "NVR-HQ:Lobby Entrance";
    return alarm;
}

// Alarms handed in as the library does: from another thread, through the observer.
void Feed(AlarmRecordLatest& w, long long lFirst, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        CAlarmBean alarm = Alarm(lFirst + i);
        // The call goes through the IObserver<CAlarmBean> interface, the same entry point the
        // alarm source uses.
        static_cast<IObserver<CAlarmBean>&>(w).Update(alarm);
    }
    // Pending events are processed once, after the whole batch has been handed in.
    QCoreApplication::processEvents();
}

void BM_FloodResetsPerSecond(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    // The argument is the length of the flood in seconds; Arg(10) means 10,000 alarms.
    const int nSeconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        AlarmRecordLatest w;
        w.resize(1280, 800);
        w.show();
        QCoreApplication::processEvents();
        QVector<qint64> vecResets;
        QElapsedTimer clock;
        // Each model reset records the milliseconds since clock.start() below.
        QObject::connect(w.GetModel(), &QAbstractItemModel::modelReset,
                         [&vecResets, &clock]() { vecResets << clock.elapsed(); });
        std::atomic<bool> bDone(false);
        clock.start();
        // Alarm i is due at tStart + i ms, which gives 1,000 a second. Sleeping until an absolute
        // time keeps a slow Update from shifting every later alarm.
        std::thread feeder([&w, &bDone, nSeconds]() {
            const auto tStart = std::chrono::steady_clock::now();
            for (long long i = 0; i < 1000LL * nSeconds; ++i) {
                std::this_thread::sleep_until(tStart + std::chrono::microseconds(1000 * i));
                CAlarmBean alarm = Alarm(i + 1);
                static_cast<IObserver<CAlarmBean>&>(w).Update(alarm);
            }
            bDone = true;
        });
        // The GUI thread keeps handling events, in slices of at most 5 ms, while the feeder runs,
        // so resets can happen during the flood and not only after it.
        while (!bDone)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        feeder.join();
        // Picks up any work queued by the last alarms before the resets are counted.
        QCoreApplication::processEvents();
        // The most resets that fell into any one second.
        int nMax = 0;
        // A sliding window anchored at each reset counts the resets that fall within the next 1000
        // ms. For resets at 0, 400, 999 and 1000 ms, the window starting at 0 counts 3.
        for (int i = 0; i < vecResets.size(); ++i) {
            int n = 0;
            for (int j = i; j < vecResets.size() && vecResets.at(j) - vecResets.at(i) < 1000; ++j)
                ++n;
            nMax = qMax(nMax, n);
        }
        state.counters["resets"] = vecResets.size();
        state.counters["max_resets_in_1s"] = nMax;
        state.counters["rows"] = w.GetModel()->rowCount();
    }
}
BENCHMARK(BM_FloodResetsPerSecond)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Refresh300(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    AlarmRecordLatest w;
    w.resize(1280, 800);
    w.show();
    // Fills the list with 300 rows before anything is timed.
    Feed(w, 1, 300);
    long long lNext = 301;
    for (auto _ : state) {
        // The pause leaves the one new alarm's feeding out of the figure, so only
        // OnRefreshAllDelay is timed.
        state.PauseTiming();
        // Each refresh takes one new alarm in, as under a flood.
        Feed(w, lNext++, 1);
        state.ResumeTiming();
        w.OnRefreshAllDelay();
    }
    state.counters["rows"] = w.GetModel()->rowCount();
}
BENCHMARK(BM_Refresh300)->Unit(benchmark::kMillisecond);

void BM_RepaintVisibleRows(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    AlarmRecordLatest w;
    w.resize(1280, 800);
    w.show();
    Feed(w, 1, 300);
    w.OnRefreshAllDelay();
    auto* pView = w.findChild<QAbstractItemView*>(QStringLiteral("latestTableView"));
    // Rendering into an image of the viewport's size paints every visible row on each iteration,
    // whatever the screen would repaint.
    QImage target(pView->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        pView->viewport()->render(&target);
}
BENCHMARK(BM_RepaintVisibleRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the program with status 1 before any site is started.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
