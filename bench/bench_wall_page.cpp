// The TV-wall page. On the large site (1,000 recorders, 64,000 cameras): the wall's channel tree
// built, against the full load of the shared device tree, with the device reads it makes. On
// the demo site: a burst of channel reports (one status refresh) and a decoder-channel report
// over 20 walls of 16 windows of 16 panes (targets: exactly one refresh; under 100 ms).

#include "BenchSite.h"
#include "device_panel.h"
#include "wall_channel_panel.h"
#include "wall_form.h"
#include "wall_operateform.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

bool StartLargeSite(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    s_bStarted = bench::StartSite(dir.path() + QStringLiteral("/large/"), QStringLiteral("large"));
    return s_bStarted;
}

// Leaves the large site for the demo site, once: the page's reports need its walls.
bool StartDemoSite(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    s_bStarted = bench::StartSite(dir.path() + QStringLiteral("/demo/"), QStringLiteral("demo"));
    return s_bStarted;
}

int DeviceCount()
{
    std::list<DEV_ID> lstDev;
    CServiceManager::GetInstance()->DevGetDeviceList(0, lstDev);
    return static_cast<int>(lstDev.size());
}

// The shared device tree's full load, as the resource-tree benchmark measures it: the yardstick.
void BM_SharedTreeFullLoad(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    DevicePanel panel;
    panel.resize(300, 800);
    for (auto _ : state)
        panel.Reload();
}

// The wall's channel tree as the Operation tab builds it (constructed, which loads it); the
// counters give the device reads of one build and "vs_shared_tree", its mean time over the
// shared tree's full load, measured alternately in the same run so that the machine's load
// weighs on both alike.
void BM_WallChannelPanelBuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    DevicePanel shared;
    shared.resize(300, 800);
    qint64 nWallNs = 0;
    qint64 nSharedNs = 0;
    int nReadsMax = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        QElapsedTimer clock;
        clock.start();
        auto* pPanel = new WallChannelPanel();
        nWallNs += clock.nsecsElapsed();
        nReadsMax = std::max(nReadsMax, SimControl::CallCount("DevGetElement"));
        state.PauseTiming();
        delete pPanel;
        clock.restart();
        shared.Reload();
        nSharedNs += clock.nsecsElapsed();
        state.ResumeTiming();
    }
    const int nDevices = DeviceCount();
    state.counters["devices"] = nDevices;
    state.counters["device_reads"] = nReadsMax;
    state.counters["vs_shared_tree"] = nSharedNs ? double(nWallNs) / double(nSharedNs) : 0.0;
}

// Twenty walls of sixteen 16-pane windows: the demo's walls give way to twenty DC walls of 4 x 4
// screens with one window per screen.
bool MakeBusyWallsNow()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const int U = VIDEOWALL_SCREEN_UNITS;
    std::list<CVideoWallInfo> demo;
    pSvc->VideoWallGetList(demo);
    std::list<CBatchTaskResult> gone;
    for (const CVideoWallInfo& wall : demo)
        gone.emplace_back(wall.m_lWallId, -1);
    if (pSvc->VideoWallDelWall(gone) != 0)
        return false;
    std::vector<WALL_ID> walls;
    for (int i = 0; i < 20; ++i) {
        CVideoWallInfo wall;
        wall.m_strName = "Busy " + std::to_string(i + 1);
        wall.m_nWallType = VIDEOWALL_TYPE_DC;
        wall.m_nRows = 4;
        wall.m_nCols = 4;
        if (int rc = pSvc->VideoWallAddWall(wall)) {
            fprintf(stderr, "wall not added: %d\n", rc);
            return false;
        }
        walls.push_back(wall.m_lWallId);
    }
    for (WALL_ID lWall : walls) {
        CVideoWallInfo wall;
        pSvc->VideoWallGetWall(lWall, wall);
        CADUCapability cap;
        pSvc->VideoWallGetCap(wall, cap);
        cap.m_nMaxDecodePane = 16 * 16;
        cap.m_nWindowSplit = 1;
        cap.m_nWndOpenMode = 3;
        cap.m_nWindowLayer = 1;
        SimControl::SetWallCapability(lWall, cap);
        std::list<CVideoWallSceneWndBean> lst;
        for (int n = 0; n < 16; ++n) {
            const int c = n % 4;
            const int r = n / 4;
            CVideoWallSceneWndBean w;
            w.m_nLayout = 15;
            w.m_nLeft = c * U;
            w.m_nTop = r * U;
            w.m_nRight = (c + 1) * U - 1;
            w.m_nBottom = (r + 1) * U - 1;
            lst.push_back(w);
        }
        if (int rc = pSvc->VideoWallAddSceneWnds(lWall, lst)) {
            fprintf(stderr, "windows of wall %lld not added: %d\n", lWall, rc);
            return false;
        }
    }
    return true;
}

// The benchmark body runs more than once; the walls are made on the first run.
bool MakeBusyWalls()
{
    static const bool s_bMade = MakeBusyWallsNow();
    return s_bMade;
}

// A burst of 1,000 channel reports: the page refreshes the panes' status once.
void BM_ChannelReportBurst(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartDemoSite(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    WallForm page;
    page.InitPage();
    int nRefreshes = 0;
    for (auto _ : state) {
        const int nBefore = page.GetChnRefreshCount();
        for (int i = 0; i < 1000; ++i)
            SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
        SimControl::WaitEventsDelivered();
        QEventLoop loop;
        QTimer::singleShot(1500, &loop, &QEventLoop::quit);
        loop.exec();
        nRefreshes = page.GetChnRefreshCount() - nBefore;
    }
    state.counters["refreshes"] = nRefreshes;
}

// A decoder-channel report over 20 walls x 16 windows x 16 panes: every canvas repaints its
// windows.
void BM_DecoderChannelReport(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartDemoSite(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    if (!MakeBusyWalls()) {
        state.SkipWithError("the walls were not made");
        return;
    }
    WallForm page;
    page.resize(1600, 900);
    page.InitPage();
    page.show();
    // the reports of the walls just made, and the first paint, before the clock runs
    SimControl::WaitEventsDelivered();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    for (auto _ : state) {
        page.GetOperateForm()->RefreshScreens();
        QCoreApplication::processEvents();
    }
    state.counters["walls"] = 20;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Run by hand from build/bench/: the pinyin readings lie in the build folder above.
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("SharedTreeFullLoad", BM_SharedTreeFullLoad, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WallChannelPanelBuild", BM_WallChannelPanelBuild, &dir)
        ->Unit(benchmark::kMillisecond);
    // these two leave the large site for the demo site: they run last
    benchmark::RegisterBenchmark("ChannelReportBurst1000", BM_ChannelReportBurst, &dir)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DecoderChannelReport20x16x16", BM_DecoderChannelReport, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
