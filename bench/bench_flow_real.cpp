// The real-time counting tab on the large site (1,000 counting channels among 64,000): what
// building its tree costs beside a plain live tree, how many rebuilds a whole grid changing play
// status at once causes, and a check change with 200 channels checked. Targets: one load,
// within 1.2 times a plain live tree's; exactly one rebuild for 64 windows; a check change at
// most 20 ms on the GUI thread.

#include "BenchSite.h"
#include "live_video_chn_panel.h"
#include "passenger_real.h"
#include "passenger_real_chn_panel.h"
#include "treemodel.h"
#include "video_playing_map.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

using bench::ThreadCpuSeconds;

// Screen number passed with every play report below.
const int kFlowScreen = 7;
const int kWindows = 64;
const int kChecked = 200;
// A rebuild comes 500 ms after the first change; waiting this long sees any second one.
const int kSettleMs = 1500;

bool LargeSite()
{
    // Starts the site named "large" in the scratch directory.
    return bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large"));
}

// The counting channels of the site, device by device.
QList<CHN_ID> CountingChannels()
{
    // Walks every device's video channels in device order and keeps those with people counting on.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<CHN_ID> lstChn;
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstDevChn;
        // The all-ones mask passes no filter, so each video channel of the device is listed.
        pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0xFFFFFFFFu, lstDevChn);
        for (const CChannelBean& chn : lstDevChn) {
            if (chn.m_bPeopleCount != 0)
                lstChn.append(chn.m_lChnId);
        }
    }
    return lstChn;
}

// Times a plain live tree and the counting tree one after the other. Each panel is built and
// destroyed inside its own braces, so its teardown falls inside its timed span.
void BM_CountingTreeBuild(benchmark::State& state)
{
    if (!LargeSite()) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    double dLive = 0;
    double dCounting = 0;
    int nLoads = 0;
    int nNodes = 0;
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        {
            LiveVideoChnPanel live;
        }
        const double d1 = ThreadCpuSeconds();
        // Resetting between the two spans leaves only the counting panel's calls in the count. The
        // root-organisation fetch stands for one load of the tree.
        SimControl::ResetCallCounts();
        const double d2 = ThreadCpuSeconds();
        {
            PassengerRealChnPanel counting;
            nLoads += SimControl::CallCount("OrgGetRootOrgList");
            QList<TreeItem*> lstItems;
            qobject_cast<TreeModel*>(counting.findChild<QTreeView*>()->model())->GetAllItems(nullptr, lstItems);
            // Reset each time, so the check after the loop sees the last build's camera nodes.
            nNodes = 0;
            for (const TreeItem* pItem : lstItems)
                nNodes += pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA ? 1 : 0;
        }
        const double d3 = ThreadCpuSeconds();
        dLive += d1 - d0;
        dCounting += d3 - d2;
        state.SetIterationTime(d3 - d2);
    }
    if (nNodes != 1000) {
        bench::SetUpFailed(state, "the counting tree did not hold the 1,000 counting channels");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["loads"] = nLoads / n;
    state.counters["live_tree_ms"] = dLive / n * 1000.0;
    // Total over total. For example, 360 ms of counting tree against 300 ms of live tree gives
    // 1.2.
    state.counters["ratio"] = dCounting / dLive;
    state.SetLabel("the counting tree built (target: 1 load, ratio <= 1.2 x a plain live tree)");
}
BENCHMARK(BM_CountingTreeBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridStatusBurst(benchmark::State& state)
{
    if (!LargeSite()) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    const QList<CHN_ID> lstChn = CountingChannels();
    if (lstChn.size() < kWindows) {
        bench::SetUpFailed(state, "too few counting channels");
        return;
    }
    PassengerReal tab;
    // A rebuild caused by building the tab falls within this pause, before any call count is
    // reset.
    bench::WaitUntil([] { return false; }, kSettleMs);
    int nRebuilds = 0;
    // Shifts which channel each window reports each round. Round 0 gives windows lstChn[0..63] and
    // round 1 gives lstChn[1..64], so every window's channel changes.
    int nRound = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        const double d0 = ThreadCpuSeconds();
        // Every window starts playing another channel at once, as after a layout of 64 is filled.
        for (int i = 0; i < kWindows; ++i)
            VideoPlayingMap::Report(kFlowScreen, 7000 + i, lstChn[(i + nRound) % lstChn.size()], true);
        // The pause stays inside the timed span, so the delayed rebuild's CPU time is counted with
        // the burst.
        bench::WaitUntil([] { return false; }, kSettleMs);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        // Each rebuild fetches the root organisations once, so the call count is the rebuild
        // count.
        nRebuilds += SimControl::CallCount("OrgGetRootOrgList");
        ++nRound;
    }
    // Reports every bench window gone, leaving the play map without them.
    for (int i = 0; i < kWindows; ++i)
        VideoPlayingMap::WindowGone(kFlowScreen, 7000 + i);
    state.counters["rebuilds"] = static_cast<double>(nRebuilds) / static_cast<double>(state.iterations());
    state.SetLabel("64 windows changing play status in one burst, with the rebuild (target: 1 rebuild)");
}
BENCHMARK(BM_GridStatusBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckChange200(benchmark::State& state)
{
    if (!LargeSite()) {
        bench::SetUpFailed(state, "the large site did not start");
        return;
    }
    const QList<CHN_ID> lstChn = CountingChannels();
    // The 200th channel is used below, and the check asks for one more than that.
    if (lstChn.size() < kChecked + 1) {
        bench::SetUpFailed(state, "too few counting channels");
        return;
    }
    // The searches stay open while measured: what the check change costs is its own work.
    SimControl::SetFlowSearchTime(600000);
    PassengerReal tab;
    auto* pTree = tab.findChild<PassengerRealChnPanel*>();
    auto* pModel = qobject_cast<TreeModel*>(pTree->findChild<QTreeView*>()->model());
    QList<TreeItem*> lstItems;
    pModel->GetAllItems(nullptr, lstItems);
    // Maps channel id to its camera node, so the 200th channel's node can be found.
    QHash<qlonglong, TreeItem*> hashNode;
    for (TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA)
            hashNode.insert(pItem->m_bean.m_varData.toLongLong(), pItem);
    }
    // Checks the first 199 channels and starts counting them, so each timed change moves the total
    // between 199 and 200.
    pTree->SetCheckedItems(QList<qint64>(lstChn.begin(), lstChn.begin() + kChecked - 1), TREE_NODE_CAMERA, true);
    tab.OnSelChanged();
    TreeItem* pLast = hashNode.value(lstChn[kChecked - 1]);
    if (!pLast || tab.GetCountedChannels().size() != kChecked - 1) {
        bench::SetUpFailed(state, "the first 199 channels were not counted");
        return;
    }
    // Odd iterations check the 200th channel and even ones uncheck it. Ten iterations end
    // unchecked.
    bool bOn = true;
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        // Sets the check state through the model, as a click on the box would.
        pModel->setData(pModel->GetItemIndex(pLast), bOn ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        if (tab.GetCountedChannels().size() != (bOn ? kChecked : kChecked - 1)) {
            bench::SetUpFailed(state, "the check change was not counted");
            break;
        }
        bOn = !bOn;
    }
    // Stops counting and sets the search time back to 1500, so other runs start from there.
    tab.StopCounting();
    SimControl::SetFlowSearchTime(1500);
    state.SetLabel("a check change with 200 channels checked (target <= 20 ms)");
}
BENCHMARK(BM_CheckChange200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
