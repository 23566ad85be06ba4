// Four PTZ panels (one per live page) on screen, showing the patrol tab of the dome, which runs a
// listed route, while other cameras' patrols start and stop 1,000 times. Measured: the GUI
// thread's CPU time from the first change until every panel has handled every event, per event
// and panel (target: under 0.5 ms), and the route-list reads this caused (target: none, the
// dome's route is listed). The patrol changes are made on a thread of their own, as another
// operator's would be, so the service's work and simulated latency stay off the measured
// thread; the GUI thread waits in its event loop, never polling, so its CPU time is the panels'
// handling and the event delivery that carries it. Runs on the offscreen platform unless another
// one is asked for; a set-up that did not take place ends the program with an error.

#include "BenchSite.h"
#include "patrol_combo_box_in_ptz.h"
#include "video_ptz.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace {

const CHN_ID kDome = MakeChnId(2, 0);
const int kPanels = 4;
const int kEvents = 1000;

bool g_bSetupFailed = false;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// CPU time of the calling thread, in microseconds.
double ThreadMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

void Fail(benchmark::State& state, const char* pszWhy)
{
    std::fprintf(stderr, "bench_patrol_events: set-up failed: %s\n", pszWhy);
    g_bSetupFailed = true;
    state.SkipWithError(pszWhy);
}

// The PTZ cameras of the demo site other than the dome.
std::vector<CHN_ID> OtherPtzCameras()
{
    std::vector<CHN_ID> lst;
    for (int nDev = 1; nDev < 40; ++nDev) {
        for (int nNo = 0; nNo < 20; ++nNo) {
            const CHN_ID id = MakeChnId(nDev, nNo);
            CChannelBean chn;
            if (id != kDome && Svc()->GetChnInfo(id, chn) == 0 && chn.m_bPtz && chn.m_nChnType == CHN_TYPE_VIDEO)
                lst.push_back(id);
        }
    }
    return lst;
}

// Runs the GUI thread's event loop until done() holds or the time is up; false on time-out.
template <typename Done> bool RunUntil(Done done, int nTimeoutMs)
{
    return bench::WaitUntil(done, nTimeoutMs, 20);
}

void BM_PatrolEvents(benchmark::State& state)
{
    std::vector<std::unique_ptr<QWidget>> areas;
    std::vector<std::unique_ptr<VideoPtz>> panels;
    std::atomic<int> nHandled(0);
    for (int i = 0; i < kPanels; ++i) {
        auto area = std::make_unique<QWidget>();
        area->resize(320, 180);
        const N_HWND h = area->winId();
        Svc()->AvPlayLive(kDome, h, 0);
        auto panel = std::make_unique<VideoPtz>();
        panel->m_bOpen = true;
        panel->SetChannel(QStringLiteral("Window%1").arg(i + 1), kDome, i, h);
        auto* pPatrolTab = panel->findChild<QPushButton*>(QStringLiteral("btnPatrol"));
        if (pPatrolTab == nullptr || panel->m_lChnId != kDome)
            return Fail(state, "a panel did not bind the dome");
        pPatrolTab->click();
        panel->show();
        // Queued after the panel's own handling of the same event.
        QObject::connect(
            panel.get(), &VideoPtz::report_event, panel.get(), [&nHandled] { ++nHandled; }, Qt::QueuedConnection);
        areas.push_back(std::move(area));
        panels.push_back(std::move(panel));
    }
    if (Svc()->PtzStartCruise(kDome, 1) != 0)
        return Fail(state, "the dome's route 1 did not start");
    const std::vector<CHN_ID> others = OtherPtzCameras();
    if (others.empty())
        return Fail(state, "no other PTZ camera");
    CCruiseBean route;
    route.m_nCruiseId = 1;
    route.m_strCruiseName = "Bench";
    CTrackBean a;
    a.m_nPresetId = 1;
    route.m_listTrack = {a, a};
    for (CHN_ID id : others)
        Svc()->PtzAddCruise(id, route);
    // The panels show the dome's running route before the measurement starts: the route chosen
    // in the patrol box, which is locked, and Start gone (buttons carry style names).
    const auto showsRunningRoute = [&panels]() {
        for (const auto& panel : panels) {
            auto* pList = panel->findChild<PatrolComboBoxInPtz*>();
            auto* pStart = panel->findChild<QPushButton*>(QStringLiteral("PatrolStart"));
            if (!panel->isVisible() || pList == nullptr || pStart == nullptr || !pList->isVisible() ||
                pList->currentData().toInt() != 1 || pList->isEnabled() || pStart->isVisible())
                return false;
        }
        return true;
    };
    if (!RunUntil(showsRunningRoute, 5000))
        return Fail(state, "the panels do not show the patrol tab with the dome's route running");

    double fGuiIdle = 0;
    for (auto _ : state) {
        // What the GUI thread spends with nothing arriving, over a like span, held apart.
        const double tIdle0 = ThreadMicros();
        RunUntil([]() { return false; }, 200);
        fGuiIdle = (ThreadMicros() - tIdle0) / 200.0;

        nHandled = 0;
        SimControl::ResetCallCounts();
        const double t0 = ThreadMicros();
        QElapsedTimer wall;
        wall.start();
        std::thread changer([&others]() {
            for (int i = 0; i < kEvents; ++i) {
                const CHN_ID id = others[static_cast<size_t>(i) % others.size()];
                if (i % 2 == 0)
                    Svc()->PtzStartCruise(id, 1);
                else
                    Svc()->PtzStopCruise(id, 1);
            }
        });
        const bool bAll = RunUntil([&nHandled]() { return nHandled.load() >= kEvents * kPanels; }, 60000);
        const double fGui = ThreadMicros() - t0;
        const double fWallMs = wall.elapsed();
        changer.join();
        if (!bAll) {
            Fail(state, "not every panel handled every event within 60 s");
            break;
        }
        state.SetIterationTime(fGui / 1e6 / (kEvents * kPanels));
        state.counters["gui_us_per_event_panel"] = fGui / (kEvents * kPanels);
        state.counters["idle_gui_us_per_ms"] = fGuiIdle;
        state.counters["wall_ms"] = fWallMs;
        state.counters["list_reads"] = SimControl::CallCount("PtzGetCruiseList");
        state.counters["handled"] = nHandled.load();
    }
    state.SetLabel("GUI-thread CPU per event and panel; target < 500 us, list_reads 0");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    if (qEnvironmentVariableIsEmpty("TORVEL_ALARM_INTERVAL"))
        qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    if (!bench::StartSite(dir.path() + QStringLiteral("/demo/"), QStringLiteral("demo"))) {
        std::fprintf(stderr, "bench_patrol_events: the demo site did not start\n");
        return 1;
    }
    // The time reported (manual time) is the GUI thread's CPU time per event and panel.
    benchmark::RegisterBenchmark("PatrolEventsFourPanels", BM_PatrolEvents)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Svc()->SessionLogout();
    Svc()->CleanupService();
    CServiceManager::DelInstance();
    return g_bSetupFailed ? 1 : 0;
}
