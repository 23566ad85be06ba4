// The zones table of the alarm-host page filled from 512 zone records, with the client's style
// sheet: the first pick of a panel on a fresh tab, and a second pick of the same panel, which
// also frees the rows of the first. Each pick is timed until the table has laid itself out and
// painted, the rows' widgets polished by the style sheet. Rows get their widgets as they come into
// view, so the figure per row is the pick's cost over all 512 rows; the cost of then scrolling the
// whole table through, page by page, is reported beside it (no target), per row it dressed.
//
// Targets: at most 0.4 ms per row; the second pick no slower than the first (GUI-thread CPU time).
//
// Run from build/bench/: ./bench_alarmhost_zones (offscreen unless a platform is chosen).

#include "BenchSite.h"

#include "alarmhost_chnform.h"

#include <QScrollBar>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <list>
#include <string>

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

namespace {

const int kZones = 512;

// Zones of one panel in every state the table tells apart, a few of them offline.
std::list<CChannelBean> SyntheticZones(CDeviceBean& dev)
{
    dev.m_lDevId = 4242;
    dev.m_strName = "Alarm Host";
    std::list<CChannelBean> lst;
    for (int i = 0; i < kZones; ++i) {
        CChannelBean chn;
        chn.m_nChnType = CHN_TYPE_ALARM_POINT;
        chn.m_lChnId = (static_cast<long long>(i + 1) << 32) | dev.m_lDevId;
        chn.m_strChnName = "Zone " + std::to_string(i + 1);
        chn.m_lDevId = dev.m_lDevId;
        chn.m_nStatus = i % 16 == 15 ? 5023 : 0;
        chn.m_alarmPt.nIsGroup = 0;
        chn.m_alarmPt.nAlarmStatus = i % 4;
        lst.push_back(chn);
    }
    return lst;
}

// One pick: the table filled, the rows it dropped freed, laid out and painted. GUI CPU seconds.
double Pick(AlarmHostChnForm& form, const CDeviceBean& dev, std::list<CChannelBean>& lst)
{
    const double d0 = ThreadCpuSeconds();
    form.ShowZones(dev, lst);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return ThreadCpuSeconds() - d0;
}

void BM_ShowZones512(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return;
    }
    if (qApp->styleSheet().isEmpty()) {
        SetUpFailed(state, "the style sheet is not loaded");
        return;
    }
    CDeviceBean dev;
    std::list<CChannelBean> lst = SyntheticZones(dev);
    double dFirst = 0;
    double dAgain = 0;
    double dScroll = 0;
    int nPicks = 0;
    for (auto _ : state) {
        AlarmHostChnForm form;
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
        const double dOne = Pick(form, dev, lst);
        const double dTwo = Pick(form, dev, lst);
        state.SetIterationTime(dOne);
        auto* pTable = form.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        if (pTable == nullptr || pTable->rowCount() != kZones) {
            SetUpFailed(state, "the table did not show the 512 zones");
            return;
        }
        // Page by page to the end: every row must have its widgets by then.
        const double dScroll0 = ThreadCpuSeconds();
        QScrollBar* pBar = pTable->verticalScrollBar();
        while (pBar->value() < pBar->maximum()) {
            pBar->setValue(pBar->value() + pBar->pageStep());
            QCoreApplication::processEvents();
        }
        dScroll += ThreadCpuSeconds() - dScroll0;
        for (int row = 0; row < kZones; ++row) {
            if (pTable->cellWidget(row, 0) == nullptr) {
                SetUpFailed(state, "a row scrolled through has no check box");
                return;
            }
        }
        dFirst += dOne;
        dAgain += dTwo;
        ++nPicks;
    }
    if (nPicks == 0)
        return;
    state.counters["rows"] = kZones;
    state.counters["first_ms_per_row"] = dFirst * 1000.0 / nPicks / kZones;
    state.counters["again_ms_per_row"] = dAgain * 1000.0 / nPicks / kZones;
    state.counters["again_to_first"] = dAgain / dFirst;
    state.counters["scroll_ms_per_row"] = dScroll * 1000.0 / nPicks / kZones;
    state.counters["target_ms_per_row"] = 0.4;
    state.SetLabel("512 zones shown, GUI CPU per pick (targets: <= 0.4 ms per row; again_to_first <= 1)");
}
BENCHMARK(BM_ShowZones512)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
