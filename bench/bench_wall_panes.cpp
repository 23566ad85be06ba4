// Wall panes at their largest, each inside the wall window that owns it on a shown canvas:
// composing the caption of every pane of 20 walls of four 64-pane windows (5,120 panes, each
// bound to a channel the service is asked about), and repainting a pane frame that draws the
// dotted split lines of the 64-pane layout.
// Targets: all 5,120 captions under 100 ms (under 20 us a pane); one repaint under 50 us.
// Figures are the GUI thread's CPU time; wall_ms and waits (times the GUI thread blocked) say
// what the machine's load made of it. A pane outside a window, a hidden canvas or a pane whose
// channel the service did not name ends the run with a message and a non-zero status.

#include "BenchSite.h"
#include "WallBench.h"
#include "wall_grid.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const int kWalls = 20;
const int kWindows = 4;
const int kPanes = 64;
// the window layout of 64 panes
const int kLayout64 = 20;
const int U = VIDEOWALL_SCREEN_UNITS;

// Every video channel of the site, so the panes ask the service about many channels.
std::vector<CHN_ID> VideoChannels()
{
    std::vector<CHN_ID> chns;
    std::list<DEV_ID> devs;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->DevGetDeviceList(DEVICE_TYPE_ENCODE, devs);
    for (DEV_ID lDev : devs) {
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0xFFFFFFFF, lst);
        for (const CChannelBean& c : lst)
            chns.push_back(c.m_lChnId);
    }
    return chns;
}

// A 2 x 2 wall that only the canvas knows (editing mode 2: the decoder is not asked), one
// 64-pane window per screen, every pane live on a channel of the site.
std::unique_ptr<WallScene> WallOfBoundPanes(int nWall, const std::vector<CHN_ID>& chns, size_t& nNext)
{
    std::unique_ptr<WallScene> pScene(new WallScene(false));
    CVideoWallInfo wall;
    wall.m_lWallId = nWall;
    wall.m_nWallType = VIDEOWALL_TYPE_DX;
    wall.m_nCols = 2;
    wall.m_nRows = 2;
    wall.m_nOutFmt = 14;
    for (long long n = 1; n <= 4; ++n)
        wall.m_mapBind[n].m_lChnId = 100 + n;
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    cap.m_nMaxDecodePane = kWindows * kPanes;
    pScene->SetMode(2);
    pScene->SetWall(wall, cap);
    CVideoWallScene scn;
    for (int w = 0; w < kWindows; ++w) {
        CVideoWallSceneWndBean wnd;
        wnd.m_lWndId = -1 - w;
        wnd.m_nWndNo = w + 1;
        wnd.m_nLayout = kLayout64;
        wnd.m_nLayer = 1024 + w;
        wnd.m_nLeft = (w % 2) * U;
        wnd.m_nTop = (w / 2) * U;
        wnd.m_nRight = wnd.m_nLeft + U - 1;
        wnd.m_nBottom = wnd.m_nTop + U - 1;
        for (int p = 0; p < kPanes; ++p) {
            CVideoWallSceneSubWndInfo& pane = wnd.m_mapSubWnd[p];
            pane.m_nSubWndId = p;
            pane.m_lChnId = chns[nNext++ % chns.size()];
            pane.m_nChnType = CHN_TYPE_VIDEO;
            pane.m_nPlayKind = 2;
        }
        scn.m_listWnd.push_back(wnd);
    }
    pScene->SetScene(scn);
    pScene->resize(960, 540);
    pScene->show();
    return pScene;
}

using Scenes = std::vector<std::unique_ptr<WallScene>>;

// The 20 shown walls; false (after telling why) when a pane is not where the page puts it.
bool BuildWalls(benchmark::State& state, Scenes& scenes, int& nPanes)
{
    const std::vector<CHN_ID> chns = VideoChannels();
    if (chns.empty()) {
        wallbench::Fail(state, QStringLiteral("the site has no video channel"));
        return false;
    }
    size_t nNext = 0;
    for (int w = 0; w < kWalls; ++w)
        scenes.push_back(WallOfBoundPanes(w + 1, chns, nNext));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    // every pane in its window, on a shown canvas, named after its channel
    nPanes = 0;
    for (const auto& pScene : scenes) {
        wallbench::RequireShown(pScene.get(), QStringLiteral("a wall canvas"));
        if (pScene->GetScreens().size() != kWindows) {
            wallbench::Fail(
                state,
                QStringLiteral("a canvas shows %1 windows, not %2").arg(pScene->GetScreens().size()).arg(kWindows));
            return false;
        }
        for (WallScreen* pScreen : pScene->GetScreens()) {
            for (WallPane* pPane : pScreen->GetPanes()) {
                if (pPane->GetWindow() != pScreen || !pPane->isVisible()) {
                    wallbench::Fail(state, QStringLiteral("a pane is not shown inside its window"));
                    return false;
                }
                if (pPane->GetSubWndInfo().m_lChnId <= 0 || pPane->GetCaption().isEmpty()) {
                    wallbench::Fail(state, QStringLiteral("a pane is not bound to a named channel"));
                    return false;
                }
                ++nPanes;
            }
        }
    }
    if (nPanes != kWalls * kWindows * kPanes) {
        wallbench::Fail(state, QStringLiteral("%1 panes, not %2").arg(nPanes).arg(kWalls * kWindows * kPanes));
        return false;
    }
    return true;
}

void BM_RefreshAllPanes(benchmark::State& state)
{
    Scenes scenes;
    int nPanes = 0;
    if (!BuildWalls(state, scenes, nPanes))
        return;

    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    double dCpu = 0;
    for (auto _ : state) {
        meter.Start();
        for (const auto& pScene : scenes)
            pScene->RefreshPaneStatus();
        QCoreApplication::sendPostedEvents();
        dCpu += meter.Stop(state, nWall, nWaits);
    }
    state.counters["panes"] = nPanes;
    state.counters["us_per_pane"] = dCpu * 1e6 / static_cast<double>(state.iterations()) / nPanes;
    wallbench::ReportWall(state, nWall, nWaits);
}

// The same panes when every caption changes (a decoder failure shown, then cleared): the labels
// are laid out and painted again, delivered before the iteration ends. No target names this
// case; it shows what a refresh costs when the texts do change, with all 20 walls on screen at
// once (the page shows one wall at a time).
void BM_CaptionsChange(benchmark::State& state)
{
    Scenes scenes;
    int nPanes = 0;
    if (!BuildWalls(state, scenes, nPanes))
        return;
    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    double dCpu = 0;
    int n = 0;
    for (auto _ : state) {
        const int nStatus = n++ % 2 == 0 ? 2059 : 0;
        meter.Start();
        for (const auto& pScene : scenes)
            for (WallScreen* pScreen : pScene->GetScreens())
                for (WallPane* pPane : pScreen->GetPanes())
                    pPane->SetPlayStatus(nStatus);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        dCpu += meter.Stop(state, nWall, nWaits);
        WallPane* pLast = scenes.back()->GetScreens().back()->GetPanes().back();
        if (pLast->GetCaption().contains(QLatin1Char(':')) != (nStatus != 0))
            return wallbench::Fail(state, QStringLiteral("a caption did not follow its status"));
    }
    state.counters["panes"] = nPanes;
    state.counters["us_per_pane"] = dCpu * 1e6 / static_cast<double>(state.iterations()) / nPanes;
    wallbench::ReportWall(state, nWall, nWaits);
}

void BM_RepaintGrid64(benchmark::State& state)
{
    QWidget host;
    host.resize(480, 270);
    WallGrid grid(&host);
    grid.setGeometry(0, 0, 480, 270);
    grid.SetLayoutType(20);
    grid.SetShowSplitLines(true);
    host.show();
    QCoreApplication::processEvents();
    wallbench::RequireShown(&grid, QStringLiteral("the pane frame"));
    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    for (auto _ : state) {
        meter.Start();
        // through the window's backing store, as an expose paints it
        grid.repaint();
        meter.Stop(state, nWall, nWaits);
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
    benchmark::RegisterBenchmark("RefreshStatus5120BoundPanes", BM_RefreshAllPanes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CaptionsChange5120BoundPanes", BM_CaptionsChange)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RepaintGridLayout20", BM_RepaintGrid64)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pSvc->CleanupService();
    return wallbench::SetupFailed() ? 1 : 0;
}
