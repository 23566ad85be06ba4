// The network-keyboard numbering on the large site (1,000 recorders): the camera list over 2,000
// numbered cameras (the recorders numbered as members of two groups), loaded and sorted by name,
// and one keystroke of its filter; and the camera picker over 200 groups of 50 members each.
//
// Targets: load and sort of 2,000 cameras under 100 ms; one filter keystroke under 30 ms; the
// picker over 200 x 50 members under 300 ms (GUI-thread CPU time).
//
// Run from build/bench/: ./bench_netkb_lists (offscreen unless a platform is chosen).

#include "BenchSite.h"

#include "keyboard_camera_cfg.h"
#include "keyboard_device_dlg.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <list>
#include <string>
#include <vector>

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

namespace {

const int kPickerGroups = 200;
const int kGroupSize = 50;

// The large site with the recorders numbered twice over (2,000 entries) and 200 groups of 50
// recorders each for the picker; whether it is ready.
bool SetUpSite()
{
    static int s_nState = 0;
    if (s_nState != 0)
        return s_nState > 0;
    s_nState = -1;
    if (!bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large")))
        return false;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    std::vector<CCameraInfo> vecCamera;
    for (DEV_ID id : lstDev) {
        CDeviceBean dev;
        pSvc->DevGetElement(id, dev);
        CCameraInfo cam;
        cam.m_strCameraCode = dev.m_strDevCode;
        vecCamera.push_back(cam);
    }
    if (vecCamera.size() < size_t(1000))
        return false;
    auto addGroup = [pSvc](const std::string& strName, const std::list<CCameraInfo>& lstCamera) -> long long {
        CGroupBean group;
        group.m_strGroupName = strName;
        if (pSvc->GroupAddElement(group) != 0 || pSvc->GroupImportCamera(group.m_lGroupId, lstCamera) != 0)
            return -1;
        return group.m_lGroupId;
    };
    const std::list<CCameraInfo> lstAll(vecCamera.begin(), vecCamera.begin() + 1000);
    for (const char* pszName : {"Numbered A", "Numbered B"}) {
        if (addGroup(pszName, lstAll) < 0)
            return false;
    }
    // The members' ids: the group in the high half, each recorder in the low half.
    std::list<long long> lstNumbered;
    std::list<CGroupBean> lstGroup;
    pSvc->GroupQueryElement(lstGroup, 1);
    for (const CGroupBean& group : lstGroup) {
        if (group.m_strGroupName.rfind("Numbered", 0) != 0)
            continue;
        for (const CGroupMember& member : group.m_listMember)
            lstNumbered.push_back(member.m_lMemberId);
    }
    if (lstNumbered.size() != size_t(2000) || pSvc->NetKBSetCamera(lstNumbered) != 0)
        return false;
    for (int g = 0; g < kPickerGroups; ++g) {
        std::list<CCameraInfo> lstMembers;
        for (int i = 0; i < kGroupSize; ++i)
            lstMembers.push_back(vecCamera[size_t((g * kGroupSize + i) % vecCamera.size())]);
        if (addGroup("Picker " + std::to_string(g + 1), lstMembers) < 0)
            return false;
    }
    SimControl::WaitEventsDelivered();
    s_nState = 1;
    return true;
}

int RowsOf(KeyboardCameraCfg& list)
{
    return list.findChild<QTableView*>()->model()->rowCount();
}

void BM_CameraListLoadSort2000(benchmark::State& state)
{
    if (!SetUpSite()) {
        SetUpFailed(state, "the large site with 2,000 numbered cameras was not made");
        return;
    }
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        KeyboardCameraCfg list;
        const double dCpu = ThreadCpuSeconds() - d0;
        state.SetIterationTime(dCpu);
        if (RowsOf(list) != 2000) {
            SetUpFailed(state, "the list did not load its 2,000 cameras");
            return;
        }
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = 2000;
    state.counters["target_ms"] = 100;
    state.SetLabel("camera list read and sorted by name, GUI CPU (target < 100 ms)");
}
BENCHMARK(BM_CameraListLoadSort2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CameraListFilterKeystroke(benchmark::State& state)
{
    if (!SetUpSite()) {
        SetUpFailed(state, "the large site with 2,000 numbered cameras was not made");
        return;
    }
    KeyboardCameraCfg list;
    QTableView* pView = list.findChild<QTableView*>();
    QMetaObject::invokeMethod(&list, "onFilter", Q_ARG(QString, QStringLiteral("NVR-1")));
    for (auto _ : state) {
        // "NVR-1" becomes "NVR-12": one more character typed.
        const double d0 = ThreadCpuSeconds();
        QMetaObject::invokeMethod(&list, "onFilter", Q_ARG(QString, QStringLiteral("NVR-12")));
        const double dCpu = ThreadCpuSeconds() - d0;
        state.SetIterationTime(dCpu);
        int nShown = 0;
        for (int row = 0; row < RowsOf(list); ++row)
            nShown += pView->isRowHidden(row) ? 0 : 1;
        // NVR-12 and NVR-120 to NVR-129, in both groups.
        if (nShown != 22) {
            SetUpFailed(state, "the filter did not keep the rows it should");
            return;
        }
        QMetaObject::invokeMethod(&list, "onFilter", Q_ARG(QString, QStringLiteral("NVR-1")));
    }
    state.counters["target_ms"] = 30;
    state.SetLabel("one filter keystroke over 2,000 cameras, GUI CPU (target < 30 ms)");
}
BENCHMARK(BM_CameraListFilterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CameraPicker200x50(benchmark::State& state)
{
    if (!SetUpSite()) {
        SetUpFailed(state, "the large site with 200 groups of 50 was not made");
        return;
    }
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        Keyboard_Device_Dlg dlg;
        const double dCpu = ThreadCpuSeconds() - d0;
        state.SetIterationTime(dCpu);
        // The 200 picker groups (the numbered groups are left out: every member is numbered).
        if (dlg.findChild<QTreeView*>()->model()->rowCount() < kPickerGroups) {
            SetUpFailed(state, "the picker did not show the 200 groups");
            return;
        }
    }
    state.counters["members"] = kPickerGroups * kGroupSize;
    state.counters["target_ms"] = 300;
    state.SetLabel("camera picker over 200 groups of 50, GUI CPU (target < 300 ms)");
}
BENCHMARK(BM_CameraPicker200x50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
