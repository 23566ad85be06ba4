// The e-map page's trees, on the GUI thread (targets in brackets). Each tree has a section of its
// own below; main() at the end runs them all.
//
// A site that did not start or data that could not be built stop the program with a message and
// exit code 1.

#include "BenchSite.h"
#include "client_settings.h"
#include "map_chnpanel.h"
#include "map_relation.h"
#include "map_treewdt.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSettings>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

#include <functional>
#include <list>
#include <string>

// The two sections use different sites (the channel tree the large one, the map tree the demo
// one); each starts its own once, so each benchmark runs once per program.

// ---- map resources tree ----
// - MapResourcesRebuild: the "Map Resources" tree rebuilt over 50 maps of 200 hot points each, every
//   tenth point one of a cloud device (under 200 ms a rebuild). "config_reads" counts the reads of
//   config.ini a rebuild makes, seen from outside the client (1: once per rebuild).

namespace maptree {

using bench::SetUpFailed;

const int kMaps = 50;
const int kPointsPerMap = 200;
const int kCloudEvery = 10;
const char kCloudUser[] = "bench";

struct BenchMaps
{
    bool bBuilt = false;
    int nNodes = 0; // nodes the tree should hold: every map and every point
};

// The 50 maps on the demo site's root map, built once through the service as the client does.
const BenchMaps& TheMaps()
{
    static BenchMaps s_maps = []() {
        BenchMaps maps;
        if (!bench::StartDemoSiteOnce())
            return maps;
        CServiceManager* pSvc = CServiceManager::GetInstance();
        std::list<CEmapPointBean> roots;
        pSvc->EmapGetHotZone(0, roots);
        if (roots.empty())
            return maps;
        // Video channels of devices with a code: a cloud point needs its device found by code, and
        // the device's own id must read as a video channel.
        const std::list<CChannelBean> lstChn = bench::SiteVideoChannels();
        std::list<CDeviceBean> lstCodeDev;
        std::list<DEV_ID> lstDev;
        pSvc->DevGetDeviceList(0, lstDev);
        for (DEV_ID lDev : lstDev) {
            CDeviceBean dev;
            CChannelBean devChn;
            if (pSvc->DevGetElement(lDev, dev) == 0 && !dev.m_strDevCode.empty() &&
                pSvc->GetChnInfo(dev.m_lDevId, devChn) == 0 && devChn.m_nChnType == 0)
                lstCodeDev.push_back(dev);
        }
        if (lstChn.empty() || lstCodeDev.empty())
            return maps;
        {
            QSettings config(ClientSettings::DataConfigPath(), QSettings::IniFormat);
            config.setValue(QStringLiteral("DevCloudUser/User"), QString::fromLatin1(kCloudUser));
        }
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 90));
        const QString strPath = bench::ScratchDir().path() + QStringLiteral("/bench_trees.png");
        if (!image.save(strPath, "PNG"))
            return maps;
        CEmapPic pic;
        pic.m_strName = QStringLiteral("bench_trees");
        pic.m_strPath = strPath;
        if (pSvc->PicAddElement(pic) != 0)
            return maps;
        auto itChn = lstChn.begin();
        auto itDev = lstCodeDev.begin();
        for (int m = 0; m < kMaps; ++m) {
            CEmapPointBean map;
            map.m_lParentId = roots.front().m_lId;
            map.m_strName = (m % 2 ? "地图 " : "Map ") + std::to_string(m);
            map.m_nKind = 1;
            map.m_lLinkId = pic.m_lId;
            if (pSvc->EmapAddElement(map) != 0)
                return maps;
            for (int i = 0; i < kPointsPerMap; ++i) {
                CEmapPointBean point;
                point.m_lParentId = map.m_lId;
                point.m_strName = (i % 3 ? "Point " : "点位 ") + std::to_string(i);
                point.m_lLinkId = itChn->m_lChnId;
                if (i % kCloudEvery == 0) {
                    point.m_strDevCode = itDev->m_strDevCode;
                    point.m_strCloudUser = kCloudUser;
                    if (++itDev == lstCodeDev.end())
                        itDev = lstCodeDev.begin();
                }
                if (pSvc->EmapAddElement(point) != 0)
                    return maps;
                if (++itChn == lstChn.end())
                    itChn = lstChn.begin();
            }
        }
        // The tree lists the demo maps too: count what it should hold once, from the service.
        std::function<int(long long)> count = [&](long long lMap) {
            std::list<CEmapPointBean> lstElem;
            pSvc->EmapGetHotZone(lMap, lstElem);
            int n = 0;
            for (const CEmapPointBean& e : lstElem)
                n += 1 + (e.m_nKind != 0 ? count(e.m_lId) : 0);
            return n;
        };
        maps.nNodes = count(0);
        maps.bBuilt = true;
        return maps;
    }();
    return s_maps;
}

// The looks the process takes at one file: Qt's settings read an ini file through a cache that
// asks the file system only whether the file changed (one statx a read), so a read shows as that
// call rather than as an open. The program's own statx stands in front of the C library's.
std::atomic<int> g_nStatCalls{0};
std::string g_strWatched;

} // namespace maptree

extern "C" int statx(int nDirFd, const char* pszPath, int nFlags, unsigned int nMask, struct statx* pBuf)
{
    using StatxFn = int (*)(int, const char*, int, unsigned int, struct statx*);
    static const StatxFn s_pNext = reinterpret_cast<StatxFn>(dlsym(RTLD_NEXT, "statx"));
    if (pszPath != nullptr && !maptree::g_strWatched.empty() && maptree::g_strWatched == pszPath)
        ++maptree::g_nStatCalls;
    if (s_pNext == nullptr) {
        errno = ENOSYS;
        return -1;
    }
    return s_pNext(nDirFd, pszPath, nFlags, nMask, pBuf);
}

namespace maptree {

// How many times the client looked at config.ini since the last call.
int TakeConfigReads()
{
    return g_nStatCalls.exchange(0);
}

void BM_MapResourcesRebuild(benchmark::State& state)
{
    const BenchMaps& maps = TheMaps();
    if (!maps.bBuilt) {
        SetUpFailed(state, "the 50 maps of 200 points could not be built");
        return;
    }
    MapRelation panel;
    panel.resize(285, 1000);
    panel.show();
    panel.SetMode(false);
    QCoreApplication::processEvents();
    TreeModel* pModel = qobject_cast<TreeModel*>(panel.findChild<TreeViewEx*>()->model());
    g_strWatched = ClientSettings::DataConfigPath().toLocal8Bit().toStdString();
    // The counter must see a read of the file: one read by hand, one look.
    TakeConfigReads();
    {
        QSettings config(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        config.value(QStringLiteral("DevCloudUser/User"));
    }
    if (TakeConfigReads() != 1) {
        SetUpFailed(state, "reads of config.ini cannot be counted");
        return;
    }
    int nRebuilds = 0;
    int nReads = 0;
    for (auto _ : state) {
        TakeConfigReads();
        QElapsedTimer timer;
        timer.start();
        panel.InitModel();
        state.SetIterationTime(timer.nsecsElapsed() * 1e-9);
        nReads += TakeConfigReads();
        ++nRebuilds;
        QList<TreeItem*> lstAll;
        pModel->GetAllItems(nullptr, lstAll);
        if (lstAll.size() != maps.nNodes) {
            SetUpFailed(state, "the tree does not hold every map and point");
            return;
        }
        QCoreApplication::processEvents();
    }
    state.counters["config_reads"] = nRebuilds > 0 ? double(nReads) / nRebuilds : 0.0;
    state.counters["nodes"] = maps.nNodes;
    state.SetLabel("50 maps of 200 points (target < 200 ms, config.ini read once)");
}
BENCHMARK(BM_MapResourcesRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace maptree

namespace chntree {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

// The large site, started by the first benchmark that asks; whether it runs.
bool StartLargeSiteOnce()
{
    return bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large"));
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

} // namespace chntree

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
