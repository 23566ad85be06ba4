// Four PTZ panels (one per live page) showing the patrol tab of the dome, which runs a listed
// route, while other cameras' patrols start and stop 1,000 times: the time from the first
// change until every panel has handled every event, per event and panel, and the route-list
// reads this caused (none expected: the dome's route is listed). Runs on the offscreen
// platform unless another one is asked for.

#include "BenchSite.h"
#include "video_ptz.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

const CHN_ID kDome = MakeChnId(2, 0);
const int kPanels = 4;
const int kEvents = 1000;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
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

void BM_PatrolEvents(benchmark::State& state)
{
    std::vector<std::unique_ptr<QWidget>> areas;
    std::vector<std::unique_ptr<VideoPtz>> panels;
    int nHandled = 0;
    for (int i = 0; i < kPanels; ++i) {
        auto area = std::make_unique<QWidget>();
        area->resize(320, 180);
        const N_HWND h = area->winId();
        Svc()->AvPlayLive(kDome, h, 0);
        auto panel = std::make_unique<VideoPtz>();
        panel->m_bOpen = true;
        panel->SetChannel(QStringLiteral("Window%1").arg(i + 1), kDome, i, h);
        panel->findChild<QPushButton*>(QStringLiteral("btnPatrol"))->click();
        // Queued after the panel's own handling of the same event.
        QObject::connect(
            panel.get(), &VideoPtz::report_event, panel.get(), [&nHandled] { ++nHandled; }, Qt::QueuedConnection);
        areas.push_back(std::move(area));
        panels.push_back(std::move(panel));
    }
    Svc()->PtzStartCruise(kDome, 1);
    const std::vector<CHN_ID> others = OtherPtzCameras();
    if (others.empty()) {
        state.SkipWithError("no other PTZ camera");
        return;
    }
    CCruiseBean route;
    route.m_nCruiseId = 1;
    route.m_strCruiseName = "Bench";
    CTrackBean a;
    a.m_nPresetId = 1;
    route.m_listTrack = {a, a};
    for (CHN_ID id : others)
        Svc()->PtzAddCruise(id, route);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QApplication::processEvents();

    for (auto _ : state) {
        nHandled = 0;
        SimControl::ResetCallCounts();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kEvents; ++i) {
            const CHN_ID id = others[static_cast<size_t>(i) % others.size()];
            if (i % 2 == 0)
                Svc()->PtzStartCruise(id, 1);
            else
                Svc()->PtzStopCruise(id, 1);
            QApplication::processEvents();
        }
        while (nHandled < kEvents * kPanels && t.elapsed() < 60000)
            QApplication::processEvents();
        state.SetIterationTime(t.nsecsElapsed() / 1e9 / (kEvents * kPanels));
        state.counters["list_reads"] = SimControl::CallCount("PtzGetCruiseList");
        state.counters["handled"] = nHandled;
    }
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
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    if (Svc()->StartupService() != 0 || Svc()->SessionLogin("admin", "admin123", 0) != 0)
        return 1;
    // Target: under 0.5 ms per event and panel (the time is reported per event and panel), and
    // no list read (list_reads 0).
    benchmark::RegisterBenchmark("PatrolEventsFourPanels", BM_PatrolEvents)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Svc()->SessionLogout();
    Svc()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
