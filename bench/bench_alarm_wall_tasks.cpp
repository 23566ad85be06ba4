// The alarm-to-wall task list over 1,000 tasks: a reload (the library's list, the model reset,
// the search and sort applied again) and a repaint of the rows in view, whose wall cells ask the
// library for the wall's record each time; and opening the editor on a task of 64 windows of four
// panes each on a 36 x 36 wall (the task read, the wall, the canvas built, the form shown).
//
// Targets: reload <= 30 ms; repaint of the visible rows <= 5 ms; opening the task <= 300 ms
// (GUI-thread CPU time).
//
// Run from build/bench/: ./bench_alarm_wall_tasks (offscreen unless a platform is chosen).

#include "BenchSite.h"

#include "alarmconfig_wall.h"
#include "alarmconfig_wall_model.h"
#include "alarmconfig_walldlg.h"
#include "wall_scene.h"

#include <QTableView>
#include <benchmark/benchmark.h>

using bench::SetUpFailed;

namespace {

const int kTasks = 1000;
const int kSide = 36;
const int kBigWindows = 64;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The demo site with 1,000 tasks in all, the last of them 64 windows of four panes on a 36 x 36
// wall of its own; that task's id, or -1.
long long TasksOnce()
{
    static long long s_lBig = 0;
    if (s_lBig != 0)
        return s_lBig;
    s_lBig = -1;
    if (!bench::StartDemoSiteOnce())
        return -1;
    std::list<CVideoWallSceneInfo> lst;
    if (Svc()->AlarmGetAllTasks(lst) != 0)
        return -1;
    const int nMissing = kTasks - 1 - static_cast<int>(lst.size());
    const WALL_ID lWalls[] = {1, 2, 3};
    for (int i = 0; i < nMissing; ++i) {
        CVideoWallScene task;
        task.m_strName = "Task " + std::to_string(i + 1);
        task.m_lWallId = lWalls[i % 3];
        task.m_listWnd.emplace_back();
        if (Svc()->AlarmAddTask(task) != 0)
            return -1;
    }
    CVideoWallInfo wall;
    wall.m_strName = "Big Wall";
    wall.m_nWallType = VIDEOWALL_TYPE_DC;
    wall.m_nRows = kSide;
    wall.m_nCols = kSide;
    if (Svc()->VideoWallAddWall(wall) != 0)
        return -1;
    const std::list<CChannelBean> lstChn = bench::SiteVideoChannels();
    if (lstChn.empty())
        return -1;
    CVideoWallScene big;
    big.m_strName = "Big Task";
    big.m_lWallId = wall.m_lWallId;
    const int U = VIDEOWALL_SCREEN_UNITS;
    auto itChn = lstChn.begin();
    for (int n = 0; n < kBigWindows; ++n) {
        CVideoWallSceneWndBean w;
        w.m_lWndId = n + 1;
        w.m_nWndNo = n + 1;
        w.m_nLayout = 3;
        const int c = (n % 8) * 4;
        const int r = (n / 8) * 4;
        w.m_nLeft = c * U;
        w.m_nTop = r * U;
        w.m_nRight = (c + 4) * U - 1;
        w.m_nBottom = (r + 4) * U - 1;
        for (int p = 0; p < 4; ++p) {
            CVideoWallSceneSubWndInfo& pane = w.m_mapSubWnd[p];
            pane.m_nSubWndId = p;
            pane.m_lChnId = itChn->m_lChnId;
            pane.m_nPlayKind = 2;
            if (++itChn == lstChn.end())
                itChn = lstChn.begin();
        }
        big.m_listWnd.push_back(w);
    }
    if (Svc()->AlarmAddTask(big) != 0)
        return -1;
    lst.clear();
    if (Svc()->AlarmGetAllTasks(lst) != 0 || static_cast<int>(lst.size()) != kTasks)
        return -1;
    s_lBig = big.m_lSceneId;
    return s_lBig;
}

void ShowList(AlarmConfigWall& list)
{
    list.resize(1280, 800);
    list.show();
    list.RefreshTasks();
    QCoreApplication::processEvents();
}

void BM_ReloadTasks(benchmark::State& state)
{
    if (TasksOnce() < 0) {
        SetUpFailed(state, "the 1,000 tasks were not stored");
        return;
    }
    AlarmConfigWall list;
    ShowList(list);
    auto* pModel = static_cast<AlarmConfigWallModel*>(list.findChild<QTableView*>()->model());
    pModel->sort(1, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    bench::MeasureCpu(state, "reload_ms", 30, [&list, pModel]() {
        list.RefreshTasks();
        return pModel->rowCount() == kTasks;
    });
    state.SetLabel("1,000 tasks reloaded, sorted by name (target: <= 30 ms)");
}
BENCHMARK(BM_ReloadTasks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RepaintVisibleRows(benchmark::State& state)
{
    if (TasksOnce() < 0) {
        SetUpFailed(state, "the 1,000 tasks were not stored");
        return;
    }
    AlarmConfigWall list;
    ShowList(list);
    auto* pView = list.findChild<QTableView*>();
    state.counters["rows_painted"] = pView->rowAt(pView->viewport()->height() - 1) - pView->rowAt(0) + 1;
    bench::MeasureCpu(state, "repaint_ms", 5, [pView]() {
        pView->viewport()->repaint();
        return true;
    });
    state.SetLabel("rows in view repainted, a wall read per cell (target: <= 5 ms)");
}
BENCHMARK(BM_RepaintVisibleRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OpenBigTask(benchmark::State& state)
{
    const long long lBig = TasksOnce();
    if (lBig < 0) {
        SetUpFailed(state, "the task of 64 windows was not stored");
        return;
    }
    bench::MeasureCpu(state, "open_ms", 300, [lBig]() {
        AlarmConfigWallDlg dlg(lBig, -1, nullptr);
        dlg.resize(1280, 900);
        dlg.show();
        QCoreApplication::processEvents();
        auto* pCanvas = dlg.findChild<WallScene*>(QStringLiteral("oWallArea"));
        return pCanvas && pCanvas->GetScreens().size() == kBigWindows;
    });
    state.SetLabel("editor opened on 64 windows x 4 panes, 36 x 36 wall (target: <= 300 ms)");
}
BENCHMARK(BM_OpenBigTask)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
