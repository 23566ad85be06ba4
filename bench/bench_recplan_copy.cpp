// The Copy To dialog of the recording-schedule page on the large site (64,000 cameras, every
// recorder under the same parent, so its tree offers every online camera). Targets: one build of
// its tree under 500 ms with one read of the source device per build; opening the dialog until
// its tree is shown under 1 s; 100 tree events within a second cost one rebuild.

#include "BenchSite.h"
#include "rec_plan_copy_panel.h"
#include "rec_plan_copy_to.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <benchmark/benchmark.h>

namespace {

using bench::ThreadCpuSeconds;

// The first recorder of the large site: the source device of every copy measured.
bool LargeSiteWithSource(QList<qint64>& lstSource)
{
    if (!bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large")))
        return false;
    std::list<DEV_ID> lstDev;
    CServiceManager::GetInstance()->DevGetDeviceList(0, lstDev);
    if (lstDev.empty())
        return false;
    lstSource = {lstDev.front()};
    return true;
}

// The camera nodes, and the devices they belong to when asked.
int CameraNodes(QWidget* pPanel, QSet<DEV_ID>* pDevices = nullptr)
{
    const QAbstractItemModel* pModel = pPanel->findChild<TreeViewEx*>()->model();
    int nCount = 0;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < pModel->rowCount(parent); ++row) {
            const QModelIndex index = pModel->index(row, 0, parent);
            const TreeItem* pItem = static_cast<const TreeItem*>(index.internalPointer());
            if (pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA) {
                ++nCount;
                if (pDevices)
                    pDevices->insert(static_cast<qint32>(pItem->m_bean.m_varData.toLongLong() & 0xFFFFFFFF));
            }
            walk(index);
        }
    };
    walk(QModelIndex());
    return nCount;
}

void BM_CopyTreeBuild(benchmark::State& state)
{
    QList<qint64> lstSource;
    if (!LargeSiteWithSource(lstSource)) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    RecPlanCopyTo::s_lstSourceDevice = lstSource;
    RecPlanCopyPanel panel;
    int nReads = 0;
    int nBuilds = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        const double d0 = ThreadCpuSeconds();
        panel.Reload();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        nReads += SimControl::CallCount("DevGetElement");
        nBuilds += SimControl::CallCount("OrgGetRootOrgList");
    }
    QSet<DEV_ID> setDevices;
    const int nCameras = CameraNodes(&panel, &setDevices);
    if (nCameras == 0 || nBuilds != state.iterations()) {
        bench::SetUpFailed(state, "the tree offered no camera");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["camera_nodes"] = nCameras;
    // One read of the source device at the start, then one per other device offered, for its
    // cloud sign: device_reads - (devices_offered - 1) is the source's share.
    state.counters["device_reads"] = nReads / n;
    state.counters["devices_offered"] = setDevices.size();
    state.counters["source_reads"] = nReads / n - (setDevices.size() - 1);
    state.SetLabel("one build of the Copy To tree (target < 500 ms, one source read per build)");
}
BENCHMARK(BM_CopyTreeBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyToOpen(benchmark::State& state)
{
    QList<qint64> lstSource;
    if (!LargeSiteWithSource(lstSource)) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    double dWall = 0;
    int nCameras = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        QElapsedTimer wall;
        wall.start();
        const double d0 = ThreadCpuSeconds();
        RecPlanCopyTo dlg(lstSource);
        dlg.show();
        // Shown and caught up: the build of the constructor and the one the show schedules.
        const bool bShown =
            bench::WaitUntil([] { return SimControl::CallCount("OrgGetRootOrgList") >= 2; }, 10000) && dlg.isVisible();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        dWall += static_cast<double>(wall.elapsed());
        nCameras = CameraNodes(dlg.findChild<RecPlanCopyPanel*>());
        if (!bShown || nCameras == 0) {
            bench::SetUpFailed(state, "the dialog did not show its tree");
            return;
        }
    }
    state.counters["wall_ms"] = dWall / static_cast<double>(state.iterations());
    state.counters["camera_nodes"] = nCameras;
    state.SetLabel("Copy To opened until its tree is shown (target < 1 s)");
}
BENCHMARK(BM_CopyToOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// nSpreadMs 0: the hundred events at once; else one every nSpreadMs / 100 ms.
void TreeEvents(benchmark::State& state, int nSpreadMs)
{
    QList<qint64> lstSource;
    if (!LargeSiteWithSource(lstSource)) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    RecPlanCopyTo dlg(lstSource);
    dlg.show();
    // The rebuilds of opening (the show's and the one the dialog asks for) are over.
    bench::WaitUntil([] { return false; }, 800);
    int nBuilds = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        const double d0 = ThreadCpuSeconds();
        for (int i = 0; i < 100; ++i) {
            SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
            if (nSpreadMs > 0)
                bench::WaitUntil([] { return false; }, nSpreadMs / 100, 1);
        }
        bench::WaitUntil([] { return false; }, 1200);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        nBuilds += SimControl::CallCount("OrgGetRootOrgList");
    }
    if (nBuilds == 0) {
        bench::SetUpFailed(state, "the events brought no rebuild");
        return;
    }
    state.counters["rebuilds"] = static_cast<double>(nBuilds) / static_cast<double>(state.iterations());
}

void BM_TreeEventBurst(benchmark::State& state)
{
    TreeEvents(state, 0);
    state.SetLabel("100 tree events at once (target: one rebuild)");
}
BENCHMARK(BM_TreeEventBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TreeEventsOverASecond(benchmark::State& state)
{
    TreeEvents(state, 1000);
    state.SetLabel("100 tree events spread over one second (target: one rebuild)");
}
BENCHMARK(BM_TreeEventsOverASecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
