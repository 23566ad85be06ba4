// The screen binding grid at its largest: building a 36 x 36 grid with every screen bound, one
// channel report reaching 20 such grids (25,920 cells, each its own observer), registering and
// dropping that many observers, and applying the windows of a 36 x 36 wall that already has them.
// Targets: SetWall under 150 ms; the report handled under 500 ms of GUI time; attach plus detach
// of all the observers under 100 ms; ApplyWindows with 1,296 matching windows under 10 ms.

#include "BenchSite.h"
#include "wall_wnd.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const int U = VIDEOWALL_SCREEN_UNITS;
const WALL_ID kGridWall = 3; // the demo site's grid-managed DX wall

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The grid wall grown to 36 x 36, every screen bound to one of the ADU's outputs.
CVideoWallInfo BigBoundWall()
{
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(kGridWall, wall);
    std::vector<CHN_ID> outputs;
    for (const auto& bind : wall.m_mapBind)
        outputs.push_back(bind.second.m_lChnId);
    wall.m_nCols = 36;
    wall.m_nRows = 36;
    wall.m_mapBind.clear();
    for (long long n = 1; n <= 36 * 36; ++n)
        wall.m_mapBind[n].m_lChnId = outputs[static_cast<size_t>(n) % outputs.size()];
    return wall;
}

void BM_SetWall36x36(benchmark::State& state)
{
    WallWnd grid;
    grid.resize(1600, 900);
    const CVideoWallInfo wall = BigBoundWall();
    for (auto _ : state) {
        grid.SetWall(wall);
        // what the event loop does between two rebuilds is not the rebuild's
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

void BM_Report41To20Grids(benchmark::State& state)
{
    const CVideoWallInfo wall = BigBoundWall();
    std::vector<std::unique_ptr<WallWnd>> grids;
    for (int i = 0; i < 20; ++i) {
        grids.emplace_back(new WallWnd);
        grids.back()->resize(1600, 900);
        grids.back()->SetWall(wall);
    }
    QCoreApplication::sendPostedEvents();
    // the GUI thread's share: the library's thread hands each cell its copy before
    for (auto _ : state) {
        state.PauseTiming();
        SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(41));
        SimControl::WaitEventsDelivered(60000);
        state.ResumeTiming();
        QCoreApplication::sendPostedEvents();
    }
}

class NullObserver : public IObserver<CEventBean>
{
public:
    void Update(CEventBean&) override {}
};

void BM_AttachDetach25920(benchmark::State& state)
{
    std::vector<NullObserver> observers(20 * 36 * 36);
    for (auto _ : state) {
        for (NullObserver& o : observers)
            Svc()->AttachServiceEvent(&o, EVENT_GROUP_DECODER);
        for (NullObserver& o : observers)
            Svc()->DetachServiceEvent(&o, EVENT_GROUP_DECODER);
    }
}

void BM_ApplyMatching1296(benchmark::State& state)
{
    WallWnd grid;
    const CVideoWallInfo wall = BigBoundWall();
    grid.SetWall(wall);
    std::list<CVideoWallSceneWndBean> lst;
    long long lId = 0;
    for (int r = 0; r < 36; ++r) {
        for (int c = 0; c < 36; ++c) {
            CVideoWallSceneWndBean w;
            w.m_lWndId = ++lId;
            w.m_nWndNo = static_cast<int>(lId);
            w.m_nLeft = c * U;
            w.m_nTop = r * U;
            w.m_nRight = (c + 1) * U - 1;
            w.m_nBottom = (r + 1) * U - 1;
            w.m_lSource = wall.m_lDecoderId;
            lst.push_back(w);
        }
    }
    grid.SetWindows(lst);
    for (auto _ : state)
        grid.ApplyWindows(kGridWall, 1);
    if (SimControl::CallCount("VideoWallDelSceneWnd") + SimControl::CallCount("VideoWallAddSceneWnds") != 0)
        state.SkipWithError("matching windows were sent to the wall");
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
    benchmark::RegisterBenchmark("SetWall36x36AllBound", BM_SetWall36x36)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Report41To20Grids", BM_Report41To20Grids)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AttachDetach25920Observers", BM_AttachDetach25920)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ApplyWindows1296Matching", BM_ApplyMatching1296)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pSvc->CleanupService();
    return 0;
}
