// The audio page under voice reports (targets in brackets):
// - BroadcastTableBuild / BroadcastTableUpdate: one voice state of a running broadcast to 128
//   channels applied to the broadcast panel's table, on the GUI thread, when the table is empty
//   and when it holds the rows of the report before (at most 15 ms each). The page never shows
//   the panel, and rows get their widgets only when seen; BroadcastTableBuildShown is the empty
//   table's case with the panel on screen, where the rows in view get theirs.
// - BroadcastBurst: 20 such reports in a burst through the page; "max_wait_ms" is the longest
//   any GUI event waited meanwhile, read from a 1 ms timer (at most 50 ms).
// - TreeBurst: 50 reports in a burst during a talk; "reloads" counts the two-way tree's reloads
//   they cause (exactly 1).

#include "BenchSite.h"
#include "audio_form.h"
#include "broadcast_form.h"

#include <QElapsedTimer>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

#include <memory>
#include <vector>

namespace audiobench {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;
using bench::WaitUntil;

const int kChannels = 128;

// The recorder of the demo site with 128 audio channels that take a broadcast; their ids.
std::vector<CHN_ID> BroadcastChannels()
{
    static std::vector<CHN_ID> s_ids;
    if (!s_ids.empty() || !bench::StartDemoSiteOnce())
        return s_ids;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        CDeviceBean dev;
        if (pSvc->DevGetElement(lDev, dev) == 0 && dev.m_strName == "NVR-HQ") {
            SimControl::AddAudioChannels(lDev, kChannels, CHN_ABILITY_BROADCAST, &s_ids);
            break;
        }
    }
    return s_ids;
}

// The microphone volume the broadcast panel's bar shows (its speaker slider is hidden).
int MicVolumeShown(QWidget* pForm)
{
    for (QSlider* pSlider : pForm->findChildren<QSlider*>()) {
        if (!pSlider->isHidden())
            return pSlider->value();
    }
    return -1;
}

// The id of the demo site's audio channel of that name; 0 when there is none.
CHN_ID AudioChannelNamed(const std::string& strName)
{
    std::list<DEV_ID> lstDev;
    CServiceManager::GetInstance()->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstChn;
        CServiceManager::GetInstance()->DevGetChannelList(lDev, CHN_TYPE_AUDIO, 0, lstChn);
        for (const CChannelBean& chn : lstChn) {
            if (chn.m_strChnName == strName)
                return chn.m_lChnId;
        }
    }
    return 0;
}

CVoiceStateInfo RunningBroadcast(const std::vector<CHN_ID>& ids)
{
    CVoiceStateInfo state;
    state.lBroadcastHandle = 7;
    state.nBroadcastMicOn = 1;
    for (size_t i = 0; i < ids.size(); ++i)
        state.listBroadcastChn.emplace_back(ids[i], i % 10 == 0 ? 2020 : 0);
    return state;
}

// bBuild: each state meets an empty table (the first report of a broadcast builds its rows);
// else it meets the rows of the report before, with other results.
void BroadcastTable(benchmark::State& state, bool bBuild, bool bShown = false)
{
    const std::vector<CHN_ID> ids = BroadcastChannels();
    if (ids.size() != size_t(kChannels)) {
        SetUpFailed(state, "the 128 audio channels were not added");
        return;
    }
    AudioForm page(nullptr);
    page.InitPage();
    QCoreApplication::processEvents();
    BroadcastForm* pForm = page.GetBroadcastForm();
    if (bShown) {
        // the page never shows the panel; shown, the rows in view get their widgets
        page.resize(1280, 800);
        page.show();
        pForm->setGeometry(0, 0, 1200, 760);
        pForm->show();
        QCoreApplication::processEvents();
    }
    CVoiceStateInfo voice = RunningBroadcast(ids);
    const CVoiceStateInfo idle;
    auto* pTable = pForm->findChild<QTableWidget*>();
    double dCpuTotal = 0;
    int n = 0;
    for (auto _ : state) {
        if (bBuild) {
            pForm->UpdateVoiceState(idle);
        } else {
            for (CBatchTaskResult& r : voice.listBroadcastChn)
                r.m_nErrCode = (n + static_cast<int>(r.m_lId >> 32)) % 7 == 0 ? 2020 : 0;
        }
        ++n;
        const double dStart = ThreadCpuSeconds();
        pForm->UpdateVoiceState(voice);
        const double dCpu = ThreadCpuSeconds() - dStart;
        dCpuTotal += dCpu;
        state.SetIterationTime(dCpu);
        // what the rebuild queued (deferred deletions, layout requests) runs outside the figure
        QCoreApplication::processEvents();
    }
    if (!pTable || pTable->rowCount() != kChannels) {
        SetUpFailed(state, "the table does not hold the 128 channels");
        return;
    }
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / static_cast<double>(state.iterations());
    if (bShown && pTable->cellWidget(0, 0) == nullptr) {
        SetUpFailed(state, "the shown table's first row has no widgets");
        return;
    }
    state.SetLabel(bBuild ? (bShown ? "the same on an empty table of the panel on screen (target <= 15 ms)"
                                    : "a 128-channel broadcast state on an empty table (target <= 15 ms)")
                          : "a 128-channel broadcast state on the rows of the last (target <= 15 ms)");
}

void BM_BroadcastTableBuild(benchmark::State& state)
{
    BroadcastTable(state, true);
}
BENCHMARK(BM_BroadcastTableBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BroadcastTableBuildShown(benchmark::State& state)
{
    BroadcastTable(state, true, true);
}
BENCHMARK(BM_BroadcastTableBuildShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BroadcastTableUpdate(benchmark::State& state)
{
    BroadcastTable(state, false);
}
BENCHMARK(BM_BroadcastTableUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_BroadcastBurst(benchmark::State& state)
{
    const std::vector<CHN_ID> ids = BroadcastChannels();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    AudioForm page(nullptr);
    page.InitPage();
    const std::list<long long> lstChn(ids.begin(), ids.end());
    if (ids.size() != size_t(kChannels) || pSvc->AvStartBroadcast(lstChn) != 0) {
        SetUpFailed(state, "no broadcast to 128 channels");
        return;
    }
    auto* pTable = page.GetBroadcastForm()->findChild<QTableWidget*>();
    if (!WaitUntil([&] { return pTable->rowCount() == kChannels; }, 5000)) {
        SetUpFailed(state, "the broadcast did not reach the table");
        return;
    }
    // Every wait of a GUI event shows as a gap between the ticks of a 1 ms timer.
    QElapsedTimer clock;
    qint64 nLastTick = 0;
    qint64 nMaxGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 nNow = clock.nsecsElapsed();
        nMaxGap = std::max(nMaxGap, nNow - nLastTick);
        nLastTick = nNow;
    });
    // reports the page has handed to its tabs, counted on the GUI thread after the tabs
    int nHandled = 0;
    QObject::connect(
        &page, &AudioForm::voice_status, &page, [&nHandled] { ++nHandled; }, Qt::QueuedConnection);
    int nVolume = 0;
    for (auto _ : state) {
        const int nTarget = nHandled + 20;
        clock.start();
        nLastTick = 0;
        ticker.start();
        for (int i = 0; i < 20; ++i)
            pSvc->AvSetMicVolume(++nVolume % 256);
        const int nLast = nVolume % 256;
        if (!WaitUntil([&] { return nHandled >= nTarget && MicVolumeShown(page.GetBroadcastForm()) == nLast; }, 10000,
                       1)) {
            SetUpFailed(state, "the reports did not reach the table");
            return;
        }
        ticker.stop();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    pSvc->AvStopBroadcast();
    state.counters["rows"] = pTable->rowCount();
    state.counters["max_wait_ms"] = static_cast<double>(nMaxGap) / 1e6;
    state.SetLabel("20 reports of a 128-channel broadcast: longest GUI event wait (target <= 50 ms)");
}
BENCHMARK(BM_BroadcastBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TreeBurst(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "no demo site");
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const CHN_ID lAudio = AudioChannelNamed("PTZ Dome Audio");
    AudioForm page(nullptr);
    page.resize(1280, 800);
    page.InitPage();
    page.show();
    if (lAudio <= 0 || pSvc->AvStartIntercom(lAudio) != 0) {
        SetUpFailed(state, "no talk with the dome");
        return;
    }
    // the reload the talk's own report causes is over before the burst
    WaitUntil([] { return false; }, 1200);
    int nReloads = 0;
    int nVolume = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 50; ++i)
            pSvc->AvSetMicVolume(++nVolume % 256);
        // the reload comes 500 ms after the first report; a second one would come 500 ms later
        WaitUntil([] { return false; }, 1500);
        nReloads += SimControl::CallCount("OrgGetRootOrgList");
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    pSvc->AvStopIntercom();
    state.counters["reloads"] = static_cast<double>(nReloads) / static_cast<double>(state.iterations());
    state.SetLabel("50 reports in a burst during a talk: two-way tree reloads (target 1)");
}
BENCHMARK(BM_TreeBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace audiobench

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
