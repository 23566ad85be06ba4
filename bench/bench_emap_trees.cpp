// The e-map's resource trees on the large site (1,000 recorders, 64,000 cameras), on the GUI
// thread. Each tree has a section of its own below; main() is the shared one of the client's
// benchmarks. A site that did not start or a tree that listed nothing stop the program with a
// message and exit code 1.

#include "BenchSite.h"
#include "map_chnpanel.h"
#include "map_treewdt.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "SimControl.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

// The large site, started by the first benchmark that asks; whether it runs.
bool StartLargeSiteOnce()
{
    static const bool s_bStarted =
        bench::StartSite(bench::ScratchDir().path() + QStringLiteral("/large/"), QStringLiteral("large"));
    return s_bStarted;
}

// ---- the channel tree (MapTreeWdt) ----
// - ChannelTreeShow: one show of the channel column in edit mode, from show() until the tree's
//   delayed reload after the show has had its turn and the column has painted (under 300 ms in
//   all). Manual time is the wall time; "gui_cpu_ms" the GUI thread's CPU time; "builds" the tree
//   builds a show costs; "nodes" the nodes listed.

// The tree's reload after a show waits this long; a timer of the same delay started after the
// show runs after it.
const int kShowReloadDelayMs = 10;

int CountNodes(const MapTreeWdt& wdt)
{
    const auto* pModel = qobject_cast<const TreeModel*>(wdt.findChild<TreeViewEx*>()->model());
    QList<TreeItem*> lst;
    pModel->GetAllItems(nullptr, lst);
    return lst.size();
}

void BM_ChannelTreeShow(benchmark::State& state)
{
    if (!StartLargeSiteOnce()) {
        SetUpFailed(state, "the large site did not start");
        return;
    }
    MapTreeWdt wdt;
    wdt.resize(334, 900);
    double dCpuTotal = 0;
    int nBuilds = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        bool bReloadDue = false;
        QElapsedTimer wall;
        wall.start();
        const double d0 = ThreadCpuSeconds();
        wdt.show();
        QTimer::singleShot(kShowReloadDelayMs, [&bReloadDue] { bReloadDue = true; });
        bench::WaitUntil([&bReloadDue] { return bReloadDue; }, 10000, 1);
        QApplication::processEvents();
        const double dCpu = ThreadCpuSeconds() - d0;
        state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) * 1e-9);
        dCpuTotal += dCpu;
        nBuilds += SimControl::CallCount("OrgGetRootOrgList");
        state.PauseTiming();
        wdt.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    const int nNodes = CountNodes(wdt);
    if (nNodes == 0) {
        SetUpFailed(state, "the channel tree listed nothing");
        return;
    }
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / static_cast<double>(state.iterations());
    state.counters["builds"] = static_cast<double>(nBuilds) / static_cast<double>(state.iterations());
    state.counters["nodes"] = nNodes;
    state.SetLabel("one show of the e-map channel tree with its delayed reload (target < 300 ms)");
}
BENCHMARK(BM_ChannelTreeShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
