// The wall canvas with many screens and windows, shown on screen as the page shows it: painting
// a 36 x 36 wall whose every screen is bound (each paint reads every binding from the service),
// loading a scene of 64 four-pane windows, applying one decoder report that modifies 64 windows,
// and resizing a canvas that holds 64 windows and 16 LEDs.
// Targets: a repaint under 16 ms; SetScene under 150 ms; the report under 50 ms; a resize under
// 20 ms with every LED's font scaled again.
// Each figure is the GUI thread's CPU time for the call and for the layout and painting it
// leaves queued, delivered before the iteration ends. The counters say what the machine's load
// made of it: wall_ms the elapsed time, waits the times the GUI thread blocked (a sleep, a lock,
// a wait on the service's threads); no simulated latency is asked of the service here.

#include "BenchSite.h"
#include "WallBench.h"
#include "wall_scene.h"

#include "ServiceManager.h"
#include "SimControl.h"
#include "wall_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int U = VIDEOWALL_SCREEN_UNITS;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Delivers what the measured call left queued: layout requests, polish, and the repaint.
void DeliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A canvas shown at the page's size; the program stops when it could not be shown.
void ShowCanvas(WallScene& scene)
{
    scene.resize(1600, 900);
    scene.show();
    DeliverPosted();
    wallbench::RequireShown(&scene, QStringLiteral("the wall canvas"));
}

// The demo DX wall grown to 36 x 36 screens, every screen bound to one of the decoder's outputs.
CVideoWallInfo BigBoundWall()
{
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(1, wall);
    std::vector<CHN_ID> outputs;
    for (const auto& bind : wall.m_mapBind)
        outputs.push_back(bind.second.m_lChnId);
    if (outputs.empty())
        wallbench::Fatal(QStringLiteral("the demo wall has no bound screen"));
    wall.m_nCols = 36;
    wall.m_nRows = 36;
    wall.m_nOutFmt = 26;
    wall.m_mapBind.clear();
    for (long long n = 1; n <= 36 * 36; ++n)
        wall.m_mapBind[n].m_lChnId = outputs[static_cast<size_t>(n) % outputs.size()];
    return wall;
}

void BM_Repaint36x36(benchmark::State& state)
{
    WallScene scene(false);
    scene.SetWall(BigBoundWall(), CADUCapability());
    ShowCanvas(scene);
    if (scene.GetScreenAreas().size() != 36u * 36u)
        return wallbench::Fail(
            state, QStringLiteral("the canvas holds %1 screens, not 1296").arg(scene.GetScreenAreas().size()));
    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    for (auto _ : state) {
        meter.Start();
        // painted through the window's backing store, as an expose paints it
        scene.repaint();
        meter.Stop(state, nWall, nWaits);
    }
    wallbench::ReportWall(state, nWall, nWaits);
}

// A local 8 x 8 wall in editing mode 2 and a scene of 64 windows, one per screen.
void PrepareLocalWall(WallScene& scene)
{
    CVideoWallInfo wall;
    wall.m_lWallId = 1;
    wall.m_nWallType = 1;
    wall.m_nCols = 8;
    wall.m_nRows = 8;
    wall.m_nOutFmt = 14;
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    scene.SetMode(2);
    scene.SetWall(wall, cap);
}

CVideoWallScene SixtyFourWindows(int nLayout)
{
    CVideoWallScene scn;
    for (int i = 0; i < 64; ++i) {
        CVideoWallSceneWndBean w;
        w.m_lWndId = -1 - i;
        w.m_nWndNo = i + 1;
        w.m_nLayout = nLayout;
        w.m_nLayer = 1024 + i;
        w.m_nLeft = (i % 8) * U;
        w.m_nTop = (i / 8) * U;
        w.m_nRight = w.m_nLeft + U - 1;
        w.m_nBottom = w.m_nTop + U - 1;
        scn.m_listWnd.push_back(w);
    }
    return scn;
}

void BM_SetScene64(benchmark::State& state)
{
    WallScene scene(false);
    PrepareLocalWall(scene);
    ShowCanvas(scene);
    const CVideoWallScene scn = SixtyFourWindows(3);
    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    double dCall = 0;
    for (auto _ : state) {
        meter.Start();
        const long long nCall = wallbench::ThreadCpuNs();
        scene.SetScene(scn);
        dCall += static_cast<double>(wallbench::ThreadCpuNs() - nCall) / 1e6;
        DeliverPosted();
        meter.Stop(state, nWall, nWaits);
        int nPanes = 0;
        for (WallScreen* pScreen : scene.GetScreens())
            nPanes += pScreen->isVisible() ? pScreen->GetPanes().size() : 0;
        if (scene.GetScreens().size() != 64 || nPanes != 256)
            return wallbench::Fail(state, QStringLiteral("the scene shows %1 windows and %2 panes, not 64 and 256")
                                              .arg(scene.GetScreens().size())
                                              .arg(nPanes));
    }
    state.counters["call_ms"] = dCall / static_cast<double>(state.iterations());
    wallbench::ReportWall(state, nWall, nWaits);
}

void BM_Resize64Windows16Leds(benchmark::State& state)
{
    WallScene scene(false);
    PrepareLocalWall(scene);
    CVideoWallScene scn = SixtyFourWindows(0);
    for (int i = 0; i < 16; ++i) {
        CVideoWallLEDBean led;
        led.m_lLedId = i + 1;
        led.m_nLeft = (i % 4) * 2 * U;
        led.m_nTop = (i / 4) * 2 * U;
        led.m_nRight = led.m_nLeft + U;
        led.m_nBottom = led.m_nTop + U / 2;
        led.m_strText = "Evening news";
        led.m_font.m_nFontSize = i % 7;
        scn.m_listLed.push_back(led);
    }
    scene.SetScene(scn);
    scene.SetShowType(1);
    ShowCanvas(scene);
    if (scene.GetLeds().size() != 16 || scene.GetScreens().size() != 64)
        return wallbench::Fail(state, QStringLiteral("the canvas holds %1 LEDs and %2 windows, not 16 and 64")
                                          .arg(scene.GetLeds().size())
                                          .arg(scene.GetScreens().size()));
    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    int n = 0;
    for (auto _ : state) {
        meter.Start();
        scene.resize(1600 - (n % 2) * 200, 900 - (n % 2) * 100);
        DeliverPosted();
        meter.Stop(state, nWall, nWaits);
        ++n;
    }
    wallbench::ReportWall(state, nWall, nWaits);
}

void BM_Report64Modified(benchmark::State& state)
{
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(1, wall);
    CADUCapability cap;
    Svc()->VideoWallGetCap(wall, cap);
    cap.m_nMaxDecodePane = 1024;
    SimControl::SetWallCapability(1, cap);
    std::list<CVideoWallSceneWndBean> lstWnd;
    for (int i = 0; i < 64; ++i) {
        CVideoWallSceneWndBean w;
        w.m_nWndNo = i + 3;
        w.m_nLayer = 1100 + i;
        w.m_nLeft = (i % 8) * 2000;
        w.m_nTop = (i / 8) * 2000;
        w.m_nRight = w.m_nLeft + 1999;
        w.m_nBottom = w.m_nTop + 1999;
        lstWnd.push_back(w);
    }
    if (Svc()->VideoWallAddSceneWnds(1, lstWnd) != 0)
        return wallbench::Fail(state, QStringLiteral("the windows were refused"));
    SimControl::WaitEventsDelivered();
    WallScene scene(true);
    Svc()->VideoWallGetCap(wall, cap);
    scene.SetWall(wall, cap);
    scene.LoadCurScene();
    ShowCanvas(scene);
    if (scene.GetScreens().size() < 64)
        return wallbench::Fail(
            state, QStringLiteral("the canvas shows %1 windows, fewer than 64").arg(scene.GetScreens().size()));
    std::list<CEventEntry> lstEntry;
    for (const CVideoWallSceneWndBean& w : lstWnd)
        lstEntry.emplace_back(w.m_lWndId, 1);
    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    for (auto _ : state) {
        meter.Start();
        const bool bChanged = scene.UpdateScreens(lstEntry, 2);
        DeliverPosted();
        meter.Stop(state, nWall, nWaits);
        if (!bChanged)
            return wallbench::Fail(state, QStringLiteral("the report changed nothing"));
    }
    wallbench::ReportWall(state, nWall, nWaits);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dir;
    wallbench::StartDemoSite(dir.path());
    CServiceManager* pSvc = CServiceManager::GetInstance();
    benchmark::RegisterBenchmark("Repaint36x36AllBound", BM_Repaint36x36)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SetScene64FourPaneWindows", BM_SetScene64)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Report64ModifiedWindows", BM_Report64Modified)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Resize64Windows16Leds", BM_Resize64Windows16Leds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pSvc->CleanupService();
    return wallbench::SetupFailed() ? 1 : 0;
}
