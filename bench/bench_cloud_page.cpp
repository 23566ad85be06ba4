// The cloud page's status refresh after a burst of device events, for an account with 1,024 own
// devices and 64 shared with it, 64 of them under management (target: the four lists read and
// their models rebuilt within 20 ms of GUI-thread time).

#include "BenchSite.h"
#include "dev_cloud.h"

#include "ServiceManager.h"
#include "SessionBeans.h"
#include "SimControl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const int kOwn = 1024;
const int kShared = 64;

int CloudList(int nType)
{
    std::list<CDeviceBean> lst;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(nType, lst);
    return static_cast<int>(lst.size());
}

// "cloudmixed" shares 64 devices with "cloudtest", which owns 1,024; 32 of each are managed.
bool SeedAccounts()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The demo shares two; 62 generated devices make the rest.
    if (pSvc->MyCloudLogin("cloudmixed", "cloud456") != 0 || SimControl::SeedCloudDevices("cloudmixed", 62) != 62)
        return false;
    std::list<CDeviceBean> lstMixed;
    pSvc->DevGetCloudDeviceList(0, lstMixed);
    for (const CDeviceBean& dev : lstMixed) {
        if (dev.m_strName.rfind("Cloud Camera", 0) != 0)
            continue;
        CShareDevInfo info;
        info.m_strOtherUser = "cloudtest";
        info.m_strPermission = "Live View";
        info.m_nValidUntil = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch() + 365 * 86400);
        if (pSvc->MyCloudShareDevice(dev.m_lDevId, info) != 0)
            return false;
    }
    if (pSvc->MyCloudLogin("cloudtest", "cloud123") != 0 ||
        SimControl::SeedCloudDevices("cloudtest", kOwn - 6) != kOwn - 6)
        return false;
    std::list<CDeviceBean> lstOwn, lstShared;
    pSvc->DevGetCloudDeviceList(0, lstOwn);
    pSvc->DevGetCloudDeviceList(1, lstShared);
    std::list<DEV_ID> lstManage;
    for (const std::list<CDeviceBean>* pList : {&lstOwn, &lstShared}) {
        int nTaken = 0;
        for (auto it = pList->begin(); it != pList->end() && nTaken < 32; ++it, ++nTaken)
            lstManage.push_back(it->m_lDevId);
    }
    return pSvc->DevUpdateManageState(lstManage, 1) == 0 && CloudList(0) == kOwn && CloudList(1) == kShared &&
           CloudList(2) + CloudList(3) == 64;
}

// The logged-in page over the seeded accounts, made once for every run of the benchmark.
DevCloud* Page()
{
    static DevCloud* s_pPage = nullptr;
    static bool s_bTried = false;
    if (s_bTried)
        return s_pPage;
    s_bTried = true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0 || !SeedAccounts())
        return nullptr;
    s_pPage = new DevCloud;
    s_pPage->resize(1200, 700);
    s_pPage->show();
    QApplication::processEvents();
    return s_pPage;
}

void BM_StatusRefresh(benchmark::State& state)
{
    DevCloud* pPage = Page();
    if (pPage == nullptr) {
        state.SkipWithError("no cloud account");
        return;
    }
    for (auto _ : state)
        pPage->OnRefreshDevStatus();
    state.counters["own"] = CloudList(0);
    state.counters["shared"] = CloudList(1);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("StatusRefresh1024Own64Shared64Managed", BM_StatusRefresh)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Page();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
