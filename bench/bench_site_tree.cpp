// Loading the site's tree through the organisation and device queries, and starting the
// service on an existing store.

#include "ServiceManager.h"
#include "SimControl.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds "<temp dir>/<kind>/" with a trailing slash, so the large and demo sites each get their
// own folder under the one temporary directory.
QString SiteFolder(const QTemporaryDir& dir, const char* kind)
{
    return dir.path() + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/');
}

// Walks organisations, their devices and all ten channel types of every device.
void WalkOrg(CServiceManager* pSvc, ORG_ID lOrg, long long& nChannels)
{
    std::list<CDeviceBean> devs;
    pSvc->OrgGetDevList(lOrg, devs);
    for (const CDeviceBean& d : devs) {
        for (int t = 0; t < CHN_TYPE_DEVICE_ONLY; ++t) {
            std::list<CChannelBean> chns;
            // nChannels is passed by reference, so the channels of every device in the subtree add
            // up in the caller's counter.
            pSvc->DevGetChannelList(d.m_lDevId, t, 0, chns);
            nChannels += static_cast<long long>(chns.size());
        }
    }
    std::list<COrgBean> subs;
    pSvc->OrgGetOrgList(lOrg, subs);
    // Recurses into sub-organisations after this one's devices, so the whole subtree is counted;
    // the recursion depth equals the nesting of organisations.
    for (const COrgBean& o : subs)
        WalkOrg(pSvc, o.m_lOrgId, nChannels);
}

void BM_LargeSiteTreeWalk(benchmark::State& state, const QTemporaryDir* pDir)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The site must be chosen before StartupService below.
    SimControl::UseSite(SiteFolder(*pDir, "large"), 1, QStringLiteral("large"));
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0) {
        state.SkipWithError("the large site did not start");
        return;
    }
    long long nChannels = 0;
    for (auto _ : state) {
        // Reset each iteration so the counter reports the total of one walk, not the sum over all
        // iterations.
        nChannels = 0;
        std::list<COrgBean> top;
        // Starts from the organisations listed under id 0 and walks each of their subtrees.
        pSvc->OrgGetOrgList(0, top);
        for (const COrgBean& o : top)
            WalkOrg(pSvc, o.m_lOrgId, nChannels);
        benchmark::DoNotOptimize(nChannels);
    }
    state.counters["channels"] = static_cast<double>(nChannels);
    pSvc->SessionLogout();
    pSvc->CleanupService();
}

void BM_DemoSiteStartup(benchmark::State& state, const QTemporaryDir* pDir)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(SiteFolder(*pDir, "demo"), 1, QStringLiteral("demo"));
    // The first start seeds the store; the measured ones open it.
    if (pSvc->StartupService() != 0) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    // Stops the service again so that each measured start reopens the seeded store instead of
    // seeding it.
    pSvc->CleanupService();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pSvc->StartupService());
        // Cleanup runs with timing paused, so only StartupService is measured.
        state.PauseTiming();
        pSvc->CleanupService();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before any benchmark starts the service, so the stores are created in the temporary
    // directory.
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("LargeSiteTreeWalk", BM_LargeSiteTreeWalk, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DemoSiteStartup", BM_DemoSiteStartup, &dir)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deletes the singleton only after every benchmark has finished with it.
    CServiceManager::DelInstance();
    return 0;
}
