// A video window's mouse controller in mouse-PTZ mode over a 1920 x 1080 window: 1,000 moves
// of a held drag along the border sectors (each sends its direction to the stand-in), the same
// 1,000 commands sent straight to the library (what the moves cost beyond it is the difference),
// and 1,000 cursor updates over the window. Runs on the offscreen platform unless another one
// is asked for.

#include "BenchSite.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_ptz_manager.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const CHN_ID kDome = MakeChnId(2, 0);
const int kMoves = 1000;

struct Window
{
    QWidget area;
    N_HWND hWnd = 0;
    std::unique_ptr<VideoPlayCtrl> ctrl;
    std::unique_ptr<VideoPlayStatus> strip;
    std::unique_ptr<VideoPlayStatusBean> status;
    std::unique_ptr<VideoPtzManager> mgr;
};

Window* TheWindow()
{
    static Window* s_pWindow = nullptr;
    if (s_pWindow)
        return s_pWindow;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    auto* w = new Window;
    w->area.resize(1920, 1080);
    w->hWnd = w->area.winId();
    pSvc->AvPlayLive(kDome, w->hWnd, 0);
    CPlayStatusBean st;
    QElapsedTimer t;
    t.start();
    while (!(pSvc->AvPlayGetStatus(w->hWnd, st) == 0 && st.bPlaying) && t.elapsed() < 5000)
        QApplication::processEvents();
    w->ctrl.reset(new VideoPlayCtrl(w->hWnd));
    w->strip.reset(new VideoPlayStatus);
    w->status.reset(new VideoPlayStatusBean(w->ctrl.get(), w->strip.get()));
    w->status->m_status = st;
    w->status->m_bCanPtz = true;
    w->mgr.reset(new VideoPtzManager(w->status.get(), w->hWnd, 0));
    w->mgr->SetWndSize(1920, 1080);
    w->mgr->SetVideoRect(QRect(0, 0, 1920, 1080));
    w->mgr->UpdateMousePtz();
    s_pWindow = w;
    return w;
}

// A held drag around the window's border: every point lies in a direction sector.
std::vector<QPoint> BorderPath()
{
    std::vector<QPoint> pts;
    for (int i = 0; i < kMoves; ++i) {
        const int k = i % 400;
        if (k < 100)
            pts.emplace_back(k * 19, 20);
        else if (k < 200)
            pts.emplace_back(1900, (k - 100) * 10);
        else if (k < 300)
            pts.emplace_back(1900 - (k - 200) * 19, 1060);
        else
            pts.emplace_back(20, 1060 - (k - 300) * 10);
    }
    return pts;
}

void BM_HeldDragMoves(benchmark::State& state)
{
    Window* w = TheWindow();
    const std::vector<QPoint> pts = BorderPath();
    for (auto _ : state) {
        w->mgr->OnMousePress(pts.front());
        for (const QPoint& pt : pts)
            benchmark::DoNotOptimize(w->mgr->OnMouseMove(pt));
        w->mgr->OnMouseRelease(pts.back());
        state.PauseTiming();
        SimControl::ClearPtzJournal();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

// The library calls alone that the moves above make.
void BM_LibraryCommandsOnly(benchmark::State& state)
{
    Window* w = TheWindow();
    const std::vector<QPoint> pts = BorderPath();
    std::vector<int> cmds;
    for (const QPoint& pt : pts)
        cmds.push_back(w->mgr->GetPtzCommand(pt));
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (auto _ : state) {
        pSvc->PtzSetCommand(kDome, cmds.front());
        for (int nCmd : cmds)
            pSvc->PtzSetCommand(kDome, nCmd);
        pSvc->PtzSetCommand(kDome, PTZ_CMD_STOP);
        state.PauseTiming();
        SimControl::ClearPtzJournal();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

void BM_CursorUpdates(benchmark::State& state)
{
    Window* w = TheWindow();
    std::vector<QPoint> pts;
    for (int i = 0; i < kMoves; ++i)
        pts.emplace_back((i * 37) % 1920, (i * 53) % 1080);
    for (auto _ : state) {
        for (const QPoint& pt : pts)
            benchmark::DoNotOptimize(w->mgr->UpdateCursor(pt));
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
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
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0)
        return 1;
    // Targets: a move costs under 10 us beyond its library call (HeldDragMoves minus
    // LibraryCommandsOnly, per item); a cursor update under 2 us.
    benchmark::RegisterBenchmark("HeldDragMoves", BM_HeldDragMoves)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LibraryCommandsOnly", BM_LibraryCommandsOnly)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CursorUpdates", BM_CursorUpdates)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete TheWindow();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
