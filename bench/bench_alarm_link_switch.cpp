// The Trigger Actions step switching between two alarm sources that each hold 16 live-view, 16
// go-to-preset and 16 alarm-output actions: the shown rows are saved into their rule and the
// other source's 48 rows built, each reading its channel's name from the library, and the
// alarm-to-wall tree rebuilt; then the events that posts (layouts, paints) are handled, as
// the event loop does before the next click.
//
// Target: one switch <= 30 ms (GUI-thread CPU time).
//
// Run from build/bench/: ./bench_alarm_link_switch (offscreen unless a platform is chosen).

#include "BenchSite.h"

#include "alarmconfig_linkaction.h"
#include "alarmconfig_linklive.h"
#include "alarmconfig_srclist.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>

using bench::SetUpFailed;

namespace {

const int kRowsPerTab = 16;

// A rule of the source with 16 actions in each channel tab, channels taken from nFirst on.
CAlarmLinkRule FullRule(const std::vector<CHN_ID>& vecChn, size_t nFirst)
{
    CAlarmLinkRule rule;
    rule.m_src.m_nAlarmType = 501;
    rule.m_src.m_lSrcId = vecChn.at(nFirst);
    for (int i = 0; i < kRowsPerTab; ++i) {
        const CHN_ID lChn = vecChn.at((nFirst + static_cast<size_t>(i)) % vecChn.size());
        CLinkLiveBean live;
        live.lChnId = lChn;
        live.nPlayTime = 60;
        rule.m_act.lstLive.push_back(live);
        CLinkPresetBean preset;
        preset.lChnId = lChn;
        preset.nPresetNo = i + 1;
        rule.m_act.lstPreset.push_back(preset);
        CLinkSwitchBean sw;
        sw.lChnId = lChn;
        rule.m_act.lstSwitch.push_back(sw);
    }
    return rule;
}

void BM_SwitchSources(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return;
    }
    std::vector<CHN_ID> vecChn;
    for (const CChannelBean& chn : bench::SiteVideoChannels())
        vecChn.push_back(chn.m_lChnId);
    if (vecChn.size() < kRowsPerTab) {
        SetUpFailed(state, "too few video channels");
        return;
    }
    const CAlarmLinkRule a = FullRule(vecChn, 0);
    const CAlarmLinkRule b = FullRule(vecChn, kRowsPerTab);
    AlarmConfigLinkAction page;
    page.resize(950, 635);
    page.show();
    page.SetLinkRules({a, b});
    QCoreApplication::processEvents();
    auto* pList = page.findChild<AlarmConfigSrcList*>();
    auto* pLiveTable = page.findChild<AlarmConfigLinkLive*>()->findChild<QTableWidget*>();
    CAlarmSrcBean srcA = a.m_src;
    CAlarmSrcBean srcB = b.m_src;
    bool bShowB = true;
    bench::MeasureCpu(state, "switch_ms", 30, [&]() {
        // as a click on the source's row announces it, with the layout and paint work it posts
        emit pList->click_alarm_src(bShowB ? srcB : srcA);
        QCoreApplication::processEvents();
        bShowB = !bShowB;
        return pLiveTable->rowCount() == kRowsPerTab;
    });
    std::list<CAlarmLinkRule> lstOut;
    page.GetLinkRules(lstOut);
    size_t nActions = 0;
    for (const CAlarmLinkRule& r : lstOut)
        nActions += r.m_act.lstLive.size() + r.m_act.lstPreset.size() + r.m_act.lstSwitch.size();
    if (nActions != 6 * kRowsPerTab) {
        SetUpFailed(state, "actions were lost between the sources");
        return;
    }
    state.counters["rows_per_source"] = 3 * kRowsPerTab;
    state.SetLabel("switch between two sources of 48 rows each (target: <= 30 ms)");
}
BENCHMARK(BM_SwitchSources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
