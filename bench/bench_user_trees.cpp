// The rights trees of the user editor on the large site (64,000 channels): how often the editor
// loads them, what one load costs beside a plain device tree, and an administrator's camera
// check (every camera but the withheld ones). Targets: one load per tree when the editor opens;
// a camera-tree load at most 1.2 times a plain device-tree load; the camera check under 30 ms.

#include "BenchSite.h"
#include "device_panel.h"
#include "permission_camera_panel.h"
#include "privilege_model.h"
#include "privilege_view.h"
#include "treemodel.h"
#include "user_info.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using bench::ThreadCpuSeconds;

bool LargeSite()
{
    return bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large"));
}

void BM_PlainDeviceTreeLoad(benchmark::State& state)
{
    if (!LargeSite()) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    DevicePanel panel;
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        panel.Reload();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
    }
    state.SetLabel("the reference: one load of a plain device tree");
}
BENCHMARK(BM_PlainDeviceTreeLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CameraRightsTreeLoad(benchmark::State& state)
{
    if (!LargeSite()) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    PermissionCameraPanel panel(nullptr, true);
    int nDevReads = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        const double d0 = ThreadCpuSeconds();
        panel.Reload();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        nDevReads += SimControl::CallCount("DevGetElement");
    }
    state.counters["device_reads"] = static_cast<double>(nDevReads) / static_cast<double>(state.iterations());
    state.SetLabel("one load of the camera rights tree (target <= 1.2 x the plain device tree)");
}
BENCHMARK(BM_CameraRightsTreeLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EditorOpen(benchmark::State& state)
{
    if (!LargeSite()) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    int nCameraLoads = 0;
    int nDeviceLoads = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        const double d0 = ThreadCpuSeconds();
        {
            UserInfo dlg(nullptr, nullptr);
        }
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        // the camera tree starts from the root list, both trees from the organisation list
        nCameraLoads += SimControl::CallCount("OrgGetRootOrgList");
        nDeviceLoads += SimControl::CallCount("OrgGetOrgList");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["camera_loads"] = nCameraLoads / n;
    state.counters["org_list_calls"] = nDeviceLoads / n;
    state.SetLabel("the editor built for adding a user (target: each tree loaded once)");
}
BENCHMARK(BM_EditorOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AdministratorCameraCheck(benchmark::State& state)
{
    if (!LargeSite()) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    UserInfo dlg(nullptr, nullptr);
    auto* pView = dlg.findChild<PrivilegeView*>(QStringLiteral("oPrivilege"));
    auto* pModel = pView ? static_cast<PrivilegeModel*>(pView->model()) : nullptr;
    if (!pModel || pModel->rowCount() == 0 || pModel->m_pRows->at(0).nCapabilityId != 100) {
        bench::SetUpFailed(state, "the editor offered no live view row");
        return;
    }
    const QModelIndex index = pModel->index(0, 2);
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        emit pView->switch_row(index);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
    }
    auto* pCamera = dlg.findChild<PermissionCameraPanel*>(QStringLiteral("oCamera"));
    QList<CHN_ID> lstChecked;
    pCamera->GetCheckedChannels(lstChecked, false);
    if (lstChecked.isEmpty()) {
        bench::SetUpFailed(state, "no camera was checked");
        return;
    }
    state.counters["checked"] = lstChecked.size();
    // The same checks the long way, for comparison within this run: the ids of every camera
    // listed, then the tree told to check the list.
    const double d0 = ThreadCpuSeconds();
    QList<TreeItem*> lstItems;
    pCamera->GetTreeModel()->GetAllItems(nullptr, lstItems);
    QList<qint64> lstIds;
    for (const TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType == 8)
            lstIds.append(pItem->m_bean.m_varData.toLongLong());
    }
    pCamera->SetCheckedItems(lstIds, 8, true);
    state.counters["full_list_route_ms"] = (ThreadCpuSeconds() - d0) * 1000.0;
    state.SetLabel("an administrator's live-view cameras checked (target <= 30 ms)");
}
BENCHMARK(BM_AdministratorCameraCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
