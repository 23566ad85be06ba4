// Many windows of a decoder-driven wall at once, on the shown TV-wall page's canvas of the demo
// DX wall given a 256-pane capability (the page applies the decoder's window reports as well).
// - Batch play: channels spread over the 256 panes of 64 four-pane windows in the canvas's
//   background task, the service holding each call for 5 ms. Targets: GUI-thread time per pane
//   result under 0.3 ms; every pane done within 3 s. The GUI thread's CPU time runs from the
//   call that spreads the channels to the last pane's report (its waits in the event loop cost
//   no CPU); the service's simulated latency is on the task's thread and shows only in the
//   elapsed time (all_done_ms). Two cases: the 5 ms on each play call, and on each of the two
//   calls a pane makes (the stop of what it showed, then the play). The busy overlay's
//   animation is measured apart first (overlay_ms_per_s, one pane held 2 s) and taken out of
//   ms_per_pane_result_without_overlay: it costs by the second, not by the result.
// - Split into layout 20 (64 windows): under 300 ms including the service calls (closing all
//   windows and opening the 64). The figure is the elapsed time of the call with what it leaves
//   queued delivered; cpu_ms is the GUI thread's share.
// A canvas that is not shown, a window count or pane count other than asked, or a pane that did
// not end decoding its channel ends the run with a message and a non-zero status.

#include "BenchSite.h"
#include "WallBench.h"
#include "wall_form.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const int kWindows = 64;
const int kPanesPerWindow = 4;
const int kPanes = kWindows * kPanesPerWindow;
// 64 windows in an 8 x 8 grid; four panes a window
const int kLayout64 = 20;
const int kLayout4 = 3;
const int kDelayMs = 5;
const WALL_ID kWall = 1;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The demo wall given 256 panes. A DX wall gets the share of its decoder's panes that its bound
// screens are of the decoder's outputs, so the decoder is given as many more.
void GiveWallPanes()
{
    CVideoWallInfo wall;
    if (Svc()->VideoWallGetWall(kWall, wall) != 0 || wall.m_mapBind.empty())
        wallbench::Fatal(QStringLiteral("the demo site has no wall %1 with bound screens").arg(kWall));
    std::list<CChannelBean> lstOut;
    Svc()->DevGetChannelList(wall.m_lDecoderId, CHN_TYPE_DECODE, 0xFFFFFFFF, lstOut);
    const int nOutputs = static_cast<int>(lstOut.size());
    const int nBound = static_cast<int>(wall.m_mapBind.size());
    if (nOutputs == 0 || (kPanes * nOutputs) % nBound != 0)
        wallbench::Fatal(QStringLiteral("the wall's decoder has %1 outputs for %2 screens").arg(nOutputs).arg(nBound));
    CADUCapability cap;
    Svc()->VideoWallGetCap(wall, cap);
    cap.m_nMaxDecodePane = wall.m_nWallType == VIDEOWALL_TYPE_DX ? kPanes * nOutputs / nBound : kPanes;
    cap.m_bWndManage = 1;
    if (SimControl::SetWallCapability(kWall, cap) != 0)
        wallbench::Fatal(QStringLiteral("the wall's capability could not be set"));
}

// The TV-wall page shown, with its canvas of the demo wall: the page applies the decoder's
// window reports to the canvas as they come, as it does for the operator.
struct ShownPage
{
    WallForm page;
    WallScene* pScene = nullptr;
    ShownPage()
    {
        GiveWallPanes();
        page.resize(1600, 900);
        page.InitPage();
        page.show();
        SimControl::WaitEventsDelivered();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (WallScene* p : page.findChildren<WallScene*>()) {
            if (p->isVisible() && p->GetWallInfo().m_lWallId == kWall)
                pScene = p;
        }
        if (!pScene)
            wallbench::Fatal(QStringLiteral("the page shows no canvas of wall %1").arg(kWall));
        wallbench::RequireShown(pScene, QStringLiteral("the wall canvas"));
        if (pScene->GetCapability().m_nMaxDecodePane < kPanes)
            wallbench::Fatal(QStringLiteral("the canvas allows %1 panes, not %2")
                                 .arg(pScene->GetCapability().m_nMaxDecodePane)
                                 .arg(kPanes));
    }
};

void DeliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Every online video channel of the site, repeated to fill the panes.
QList<CHN_ID> ChannelsForPanes()
{
    QList<CHN_ID> lstAll;
    std::list<DEV_ID> devs;
    Svc()->DevGetDeviceList(DEVICE_TYPE_ENCODE, devs);
    for (DEV_ID lDev : devs) {
        std::list<CChannelBean> lst;
        Svc()->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0xFFFFFFFF, lst);
        for (const CChannelBean& c : lst) {
            CChannelBean chn;
            chn.m_nChnType = CHN_TYPE_VIDEO;
            if (Svc()->GetChnInfo(c.m_lChnId, chn) == 0 && IsOnlineStatus(chn.m_nStatus))
                lstAll << c.m_lChnId;
        }
    }
    if (lstAll.size() < 8)
        wallbench::Fatal(QStringLiteral("the site has %1 online video channels, fewer than 8").arg(lstAll.size()));
    QList<CHN_ID> lst;
    for (int i = 0; i < kPanes; ++i)
        lst << lstAll[i % lstAll.size()];
    return lst;
}

// Split into 64 windows of four panes each; false after telling why when the wall did not.
bool SixtyFourFourPaneWindows(benchmark::State& state, WallScene& scene)
{
    scene.SplitScene(kLayout64);
    DeliverPosted();
    if (scene.GetScreens().size() != kWindows) {
        wallbench::Fail(
            state, QStringLiteral("the split opened %1 windows, not %2").arg(scene.GetScreens().size()).arg(kWindows));
        return false;
    }
    for (WallScreen* pScreen : scene.GetScreens())
        pScreen->SetLayout(kLayout4);
    DeliverPosted();
    int nPanes = 0;
    for (WallScreen* pScreen : scene.GetScreens()) {
        for (WallPane* pPane : pScreen->GetPanes())
            nPanes += pPane->isVisible() && pPane->GetWindow() == pScreen ? 1 : 0;
    }
    if (nPanes != kPanes) {
        wallbench::Fail(state, QStringLiteral("the windows show %1 panes, not %2").arg(nPanes).arg(kPanes));
        return false;
    }
    return true;
}

// The first window by number: the spreading starts at its first pane.
WallScreen* FirstWindow(WallScene& scene)
{
    WallScreen* pFirst = nullptr;
    for (WallScreen* pScreen : scene.GetScreens()) {
        if (!pFirst || pScreen->GetWndInfo().m_nWndNo < pFirst->GetWndInfo().m_nWndNo)
            pFirst = pScreen;
    }
    return pFirst;
}

// How many panes decode the channel the list gave them (window by window in number order).
int PanesDecoding(WallScene& scene, const QList<CHN_ID>& lstChn)
{
    std::vector<WallScreen*> screens(scene.GetScreens().begin(), scene.GetScreens().end());
    std::sort(screens.begin(), screens.end(),
              [](WallScreen* a, WallScreen* b) { return a->GetWndInfo().m_nWndNo < b->GetWndInfo().m_nWndNo; });
    int nGood = 0;
    int i = 0;
    for (WallScreen* pScreen : screens) {
        for (WallPane* pPane : pScreen->GetPanes()) {
            const CVideoWallSceneSubWndInfo& info = pPane->GetSubWndInfo();
            if (i < lstChn.size() && info.m_nPlayKind == 2 && info.m_lChnId == lstChn[i] && pPane->GetPlayStatus() == 0)
                ++nGood;

            ++i;
        }
    }
    return nGood;
}

// Waits in the event loop, as the page does, until the canvas's task has ended; false after
// nTimeoutMs.
bool WaitTaskEnd(WallScene& scene, int nTimeoutMs)
{
    return bench::WaitUntil([&scene]() { return !scene.IsBusy(); }, nTimeoutMs);
}

void BM_BatchPlay(benchmark::State& state, bool bDelayStops)
{
    ShownPage shown;
    WallScene* pScene = shown.pScene;
    if (!SixtyFourFourPaneWindows(state, *pScene))
        return;
    const QList<CHN_ID> lstAll = ChannelsForPanes();
    // What the busy overlay's animation alone costs the GUI thread while a task runs: one pane
    // held 2 s by the service. Shown apart, so the figure per result can be read without it.
    double dOverlayPerS = 0;
    {
        SimControl::DelayNext("VideoWallRealPlay", 1, 2000);
        QList<CHN_ID> lstOne{lstAll[0]};
        const long long nCpu0 = wallbench::ThreadCpuNs();
        const long long nWall0 = wallbench::WallNs();
        pScene->OnBatchPlay(FirstWindow(*pScene), 0, lstOne, 0, true);
        if (!pScene->IsBusy() || !WaitTaskEnd(*pScene, 30000))
            return wallbench::Fail(state, QStringLiteral("the one-pane task did not run"));
        dOverlayPerS = static_cast<double>(wallbench::ThreadCpuNs() - nCpu0) * 1e3 /
                       static_cast<double>(wallbench::WallNs() - nWall0);
        SimControl::ClearFaults();
        SimControl::WaitEventsDelivered();
        DeliverPosted();
    }
    wallbench::Meter meter;
    long long nWall = 0;
    long nWaits = 0;
    double dCpu = 0;
    int nRound = 0;
    for (auto _ : state) {
        // each round gives every pane another channel than the last
        QList<CHN_ID> lstChn = lstAll;
        for (int k = 0; k < nRound % 7 + 1; ++k)
            lstChn.append(lstChn.takeFirst());
        ++nRound;
        // every round starts on idle panes, as a wall does before its first batch
        pScene->StopAllPlay();
        if (!WaitTaskEnd(*pScene, 30000))
            return wallbench::Fail(state, QStringLiteral("stopping all decoding did not end within 30 s"));
        // the decoder's reports of those stops are the page's work before the clock runs
        SimControl::WaitEventsDelivered();
        DeliverPosted();
        SimControl::DelayNext("VideoWallRealPlay", kPanes, kDelayMs);
        if (bDelayStops)
            SimControl::DelayNext("VideoWallStopPlay", kPanes, kDelayMs);
        WallScreen* pFirst = FirstWindow(*pScene);
        meter.Start();
        pScene->OnBatchPlay(pFirst, 0, lstChn, 0, false);
        const bool bStarted = pScene->IsBusy();
        const bool bEnded = bStarted && WaitTaskEnd(*pScene, 30000);
        // the results posted last are delivered before the task's end is; the decoder's
        // reports of the last panes follow on the service's own thread
        SimControl::WaitEventsDelivered();
        QCoreApplication::sendPostedEvents();
        dCpu += meter.Stop(state, nWall, nWaits);
        SimControl::ClearFaults();
        if (!bStarted)
            return wallbench::Fail(state, QStringLiteral("no batch task started"));
        if (!bEnded)
            return wallbench::Fail(state, QStringLiteral("the batch task did not end within 30 s"));
        const int nGood = PanesDecoding(*pScene, lstChn);
        if (nGood != kPanes)
            return wallbench::Fail(state, QStringLiteral("%1 of %2 panes decode their channel").arg(nGood).arg(kPanes));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_pane_result"] = dCpu * 1e3 / n / kPanes;
    state.counters["all_done_ms"] = static_cast<double>(nWall) / 1e6 / n;
    state.counters["overlay_ms_per_s"] = dOverlayPerS;
    // The overlay animates by the second, not by the result: the figure per result without it.
    const double dOverlayMs = dOverlayPerS * static_cast<double>(nWall) / 1e9;
    state.counters["ms_per_pane_result_without_overlay"] = (dCpu * 1e3 - dOverlayMs) / n / kPanes;
    state.counters["panes"] = kPanes;
    wallbench::ReportWall(state, nWall, nWaits);
    state.SetLabel("GUI-thread CPU for 256 results; targets 0.3 ms a result, all done in 3000 ms; load " +
                   wallbench::LoadAverage());
}

void BM_SplitLayout20(benchmark::State& state)
{
    ShownPage shown;
    WallScene* pScene = shown.pScene;
    // the wall holds 64 windows before every split, as after the first
    pScene->SplitScene(kLayout64);
    DeliverPosted();
    if (pScene->GetScreens().size() != kWindows)
        return wallbench::Fail(
            state,
            QStringLiteral("the first split opened %1 windows, not %2").arg(pScene->GetScreens().size()).arg(kWindows));
    long long nWall = 0;
    long nWaits = 0;
    double dCpu = 0;
    for (auto _ : state) {
        const wallbench::Switches sw = wallbench::ThreadSwitches();
        const long long nCpu0 = wallbench::ThreadCpuNs();
        const long long nWall0 = wallbench::WallNs();
        pScene->SplitScene(kLayout64);
        DeliverPosted();
        const long long nWallNs = wallbench::WallNs() - nWall0;
        dCpu += static_cast<double>(wallbench::ThreadCpuNs() - nCpu0) / 1e6;
        nWaits += wallbench::ThreadSwitches().nVoluntary - sw.nVoluntary;
        nWall += nWallNs;
        // elapsed time: the target counts the service's calls, made on this thread
        state.SetIterationTime(static_cast<double>(nWallNs) / 1e9);
        if (pScene->GetScreens().size() != kWindows)
            return wallbench::Fail(
                state,
                QStringLiteral("the split opened %1 windows, not %2").arg(pScene->GetScreens().size()).arg(kWindows));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = dCpu / n;
    state.counters["waits"] = static_cast<double>(nWaits) / n;
    state.SetLabel("elapsed, service calls included; target 300 ms; load " + wallbench::LoadAverage());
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
    benchmark::RegisterBenchmark("BatchPlay64x4Delay5msOnPlay", BM_BatchPlay, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BatchPlay64x4Delay5msOnStopAndPlay", BM_BatchPlay, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("SplitLayout20", BM_SplitLayout20)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Svc()->CleanupService();
    return wallbench::SetupFailed() ? 1 : 0;
}
