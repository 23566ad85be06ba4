// Device groups on the large site (1,000 recorders of 64 cameras each): building the camera
// import dialog over all 64,000 cameras, loading a group of 1,000 members into the group device
// list, and a burst of group-change events reaching that list.
//
// Targets: the import dialog under 500 ms; one load of the 1,000-member group under 30 ms; 50
// group-change events under 0.5 s of GUI-thread time in all.
//
// Run from build/bench/: ./bench_groups (offscreen unless a display is set).

#include "group_dev_model_ex.h"
#include "group_import.h"
#include "group_show_dev.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kBurst = 50;

// The large site, started once, with one group holding every recorder.
long long SetUpSite(const QTemporaryDir& dir)
{
    static long long s_lGroup = -1;
    if (s_lGroup > 0)
        return s_lGroup;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/large/"), 1, QStringLiteral("large"));
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0)
        return -1;
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    std::list<CCameraInfo> lstCamera;
    for (DEV_ID id : lstDev) {
        CDeviceBean dev;
        pSvc->DevGetElement(id, dev);
        CCameraInfo cam;
        cam.m_strCameraCode = dev.m_strDevCode;
        lstCamera.push_back(cam);
    }
    CGroupBean group;
    group.m_strGroupName = "All Recorders";
    if (pSvc->GroupAddElement(group) != 0 || pSvc->GroupImportCamera(group.m_lGroupId, lstCamera) != 0)
        return -1;
    SimControl::WaitEventsDelivered();
    return s_lGroup = group.m_lGroupId;
}

void BM_ImportDialogBuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (SetUpSite(*pDir) < 0) {
        state.SkipWithError("the large site did not start");
        return;
    }
    for (auto _ : state) {
        GroupImport dlg;
        benchmark::DoNotOptimize(&dlg);
    }
    state.counters["cameras"] = 64000;
}

void BM_ShowLargeGroup(benchmark::State& state, const QTemporaryDir* pDir)
{
    const long long lGroup = SetUpSite(*pDir);
    if (lGroup < 0) {
        state.SkipWithError("the large site did not start");
        return;
    }
    GroupShowDev list;
    for (auto _ : state)
        list.showCamera(lGroup);
    state.counters["rows"] = list.GetModel()->rowCount();
}

// The GUI thread's time from the first of the burst's events to the last one handled.
void BM_GroupEventBurst(benchmark::State& state, const QTemporaryDir* pDir)
{
    const long long lGroup = SetUpSite(*pDir);
    if (lGroup < 0) {
        state.SkipWithError("the large site did not start");
        return;
    }
    GroupShowDev list;
    list.showCamera(lGroup);
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
        SimControl::WaitEventsDelivered();
        QCoreApplication::processEvents();
    }
    state.counters["events"] = kBurst;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    benchmark::RegisterBenchmark("ImportDialogBuild", BM_ImportDialogBuild, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ShowLargeGroup", BM_ShowLargeGroup, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupEventBurst", BM_GroupEventBurst, &dir)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
