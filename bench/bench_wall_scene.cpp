// The wall canvas with many screens and windows: painting a 36 x 36 wall whose every screen is
// bound (each paint reads every binding from the service), loading a scene of 64 four-pane
// windows, and applying one decoder report that modifies 64 windows.
// and resizing a canvas that holds 64 windows and 16 LEDs.
// Targets: a repaint under 16 ms; SetScene under 150 ms; the report under 50 ms; a resize under
// 20 ms with every LED's font scaled again.

#include "BenchSite.h"
#include "wall_scene.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int U = VIDEOWALL_SCREEN_UNITS;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The demo DX wall grown to 36 x 36 screens, every screen bound to one of the decoder's outputs.
CVideoWallInfo BigBoundWall()
{
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(1, wall);
    std::vector<CHN_ID> outputs;
    for (const auto& bind : wall.m_mapBind)
        outputs.push_back(bind.second.m_lChnId);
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
    scene.resize(1600, 900);
    scene.SetWall(BigBoundWall(), CADUCapability());
    QImage image(scene.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        scene.render(&image);
}

void BM_SetScene64(benchmark::State& state)
{
    WallScene scene(false);
    scene.resize(1600, 900);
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
    CVideoWallScene scn;
    for (int i = 0; i < 64; ++i) {
        CVideoWallSceneWndBean w;
        w.m_lWndId = -1 - i;
        w.m_nWndNo = i + 1;
        w.m_nLayout = 3;
        w.m_nLayer = 1024 + i;
        w.m_nLeft = (i % 8) * U;
        w.m_nTop = (i / 8) * U;
        w.m_nRight = w.m_nLeft + U - 1;
        w.m_nBottom = w.m_nTop + U - 1;
        scn.m_listWnd.push_back(w);
    }
    for (auto _ : state)
        scene.SetScene(scn);
}

void BM_Resize64Windows16Leds(benchmark::State& state)
{
    WallScene scene(false);
    scene.resize(1600, 900);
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
    CVideoWallScene scn;
    for (int i = 0; i < 64; ++i) {
        CVideoWallSceneWndBean w;
        w.m_lWndId = -1 - i;
        w.m_nWndNo = i + 1;
        w.m_nLayer = 1024 + i;
        w.m_nLeft = (i % 8) * U;
        w.m_nTop = (i / 8) * U;
        w.m_nRight = w.m_nLeft + U - 1;
        w.m_nBottom = w.m_nTop + U - 1;
        scn.m_listWnd.push_back(w);
    }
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
    // a hidden widget only queues its resizes
    scene.show();
    int n = 0;
    for (auto _ : state) {
        scene.resize(1600 - (n % 2) * 200, 900 - (n % 2) * 100);
        ++n;
    }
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
    if (Svc()->VideoWallAddSceneWnds(1, lstWnd) != 0) {
        state.SkipWithError("the windows were refused");
        return;
    }
    SimControl::WaitEventsDelivered();
    WallScene scene(true);
    scene.resize(1600, 900);
    Svc()->VideoWallGetCap(wall, cap);
    scene.SetWall(wall, cap);
    scene.LoadCurScene();
    std::list<CEventEntry> lstEntry;
    for (const CVideoWallSceneWndBean& w : lstWnd)
        lstEntry.emplace_back(w.m_lWndId, 1);
    for (auto _ : state) {
        if (!scene.UpdateScreens(lstEntry, 2))
            state.SkipWithError("the report changed nothing");
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    if (!bench::StartSite(dir.path() + QStringLiteral("/demo/"), QStringLiteral("demo")))
        return 1;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    benchmark::RegisterBenchmark("Repaint36x36AllBound", BM_Repaint36x36)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SetScene64FourPaneWindows", BM_SetScene64)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Report64ModifiedWindows", BM_Report64Modified)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Resize64Windows16Leds", BM_Resize64Windows16Leds)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pSvc->CleanupService();
    return 0;
}
