// The people-counting report's table on the GUI thread, for 500 channels of 60 points (30,000
// rows) from synthetic records (targets in brackets). The records name the demo site's video
// channels in turn, so every channel lookup finds a channel and its name.
// - FillByChannel: the rows rebuilt channel by channel with one channel lookup each, and the
//   table told (<= 60 ms; "chninfo_calls" = 500 a fill).
// - RegroupByTime: the same rows point by point, no lookup (<= 40 ms).
// - Export: title, header and the 30,000 rows written to a CSV file and put in place (<= 150 ms).

#include "BenchSite.h"
#include "passenger_report.h"

#include "FlowBeans.h"
#include "SimControl.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <list>
#include <memory>

namespace flowreport {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

// The product, 30,000, is the row count that SetUp and every benchmark check the table against
// after a fill.
const int kChannels = 500;
const int kPoints = 60;
// Passed as the unit argument to both FillTableByChannel and FillTableByTime, so all three
// benchmarks fill the same table shape.
const int kMinuteUnit = 0;

// Builds one record per channel slot and cycles through the site's video channels, so with fewer
// than 500 channels the ids repeat. No video channels gives an empty list, and SetUp then fails
// its size check.
std::list<CTrafficStatisticsData> Records()
{
    std::list<CTrafficStatisticsData> lst;
    const std::list<CChannelBean> lstChn = bench::SiteVideoChannels();
    if (lstChn.empty())
        return lst;
    auto itChn = lstChn.cbegin();
    for (int c = 0; c < kChannels; ++c) {
        CTrafficStatisticsData data;
        data.m_lChnId = itChn->m_lChnId;
        data.m_nPointNum = kPoints;
        // Every 17th record (c = 0, 17, 34, ...) gets result 0 and the rest get 1. This gives the
        // fill rows of both result kinds.
        data.m_nResult = c % 17 == 0 ? 0 : 1;
        for (int i = 0; i < kPoints; ++i) {
            // The counts stay in 0..96 for enters and 0..88 for leaves. For example, c = 1, i = 2
            // gives (7 + 6) % 97 = 13 enters and (5 + 4) % 89 = 9 leaves.
            data.m_nEnter[i] = static_cast<unsigned int>((c * 7 + i * 3) % 97);
            data.m_nLeave[i] = static_cast<unsigned int>((c * 5 + i * 2) % 89);
        }
        lst.push_back(data);
        // Wraps the iterator back to the first channel, so record 500 never reads past the end of
        // the channel list.
        if (++itChn == lstChn.cend())
            itChn = lstChn.cbegin();
    }
    return lst;
}

// The page shown at the size of the main window's module area, its table filled once.
struct Fixture
{
    std::unique_ptr<PassengerReport> pPage;
    std::list<CTrafficStatisticsData> lstRecords;

    // Returns false when the demo site does not start, when the records are not 500, or when the
    // first fill does not give 30,000 rows. That first fill also makes the timed loops start from
    // a filled table.
    bool SetUp()
    {
        if (!bench::StartDemoSiteOnce())
            return false;
        lstRecords = Records();
        if (lstRecords.size() != static_cast<size_t>(kChannels))
            return false;
        pPage.reset(new PassengerReport);
        pPage->resize(1700, 900);
        pPage->show();
        // Handles the show and resize events before the first fill, so layout is not charged to
        // it.
        QCoreApplication::processEvents();
        pPage->FillTableByChannel(kMinuteUnit, kPoints, lstRecords);
        QCoreApplication::processEvents();
        return pPage->GetRows().size() == kChannels * kPoints;
    }
};

void BM_FillByChannel(benchmark::State& state)
{
    Fixture f;
    if (!f.SetUp()) {
        SetUpFailed(state, "the page or its 30,000 rows did not come up");
        return;
    }
    double dCpuTotal = 0;
    int nLookups = 0;
    for (auto _ : state) {
        // Clears the counts so that CallCount below sees only this iteration's fill.
        SimControl::ResetCallCounts();
        const double dStart = ThreadCpuSeconds();
        f.pPage->FillTableByChannel(kMinuteUnit, kPoints, f.lstRecords);
        // Drains the events the fill queued inside the timed span, so their GUI work counts as
        // part of the fill.
        QCoreApplication::processEvents();
        const double dCpu = ThreadCpuSeconds() - dStart;
        nLookups += SimControl::CallCount("GetChnInfo");
        dCpuTotal += dCpu;
        // The manual time is the thread's CPU time, not wall time, so time spent waiting is not
        // reported.
        state.SetIterationTime(dCpu);
    }
    if (f.pPage->GetRows().size() != kChannels * kPoints) {
        SetUpFailed(state, "the fill did not give 30,000 rows");
        return;
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / dIterations;
    // This is the average number of lookups per fill, with a target of 500, one per channel.
    state.counters["chninfo_calls"] = nLookups / dIterations;
    state.SetLabel("30,000 rows by channel, one lookup per channel (target <= 60 ms, 500 lookups)");
}
BENCHMARK(BM_FillByChannel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RegroupByTime(benchmark::State& state)
{
    Fixture f;
    if (!f.SetUp()) {
        SetUpFailed(state, "the page or its 30,000 rows did not come up");
        return;
    }
    double dCpuTotal = 0;
    for (auto _ : state) {
        const double dStart = ThreadCpuSeconds();
        // Uses the same 500 records as the channel fill, grouped by point instead of by channel.
        f.pPage->FillTableByTime(kMinuteUnit, kPoints, f.lstRecords);
        QCoreApplication::processEvents();
        const double dCpu = ThreadCpuSeconds() - dStart;
        dCpuTotal += dCpu;
        state.SetIterationTime(dCpu);
    }
    if (f.pPage->GetRows().size() != kChannels * kPoints) {
        SetUpFailed(state, "the regrouping did not give 30,000 rows");
        return;
    }
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / static_cast<double>(state.iterations());
    state.SetLabel("30,000 rows regrouped by time (target <= 40 ms)");
}
BENCHMARK(BM_RegroupByTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Export(benchmark::State& state)
{
    Fixture f;
    if (!f.SetUp()) {
        SetUpFailed(state, "the page or its 30,000 rows did not come up");
        return;
    }
    // Every iteration overwrites this one file, so the checks after the loop see only the last
    // export.
    const QString strPath = bench::ScratchDir().filePath(QStringLiteral("flow_report.csv"));
    double dCpuTotal = 0;
    bool bWritten = true;
    for (auto _ : state) {
        const double dStart = ThreadCpuSeconds();
        // ExportCsv runs before the && so that it runs even after an earlier failure, and any
        // false result stays false for the rest of the run.
        bWritten =
            f.pPage->ExportCsv(strPath, QStringLiteral("By Minute_2024-05-01 10-00_2024-05-01 11-00")) && bWritten;
        const double dCpu = ThreadCpuSeconds() - dStart;
        dCpuTotal += dCpu;
        state.SetIterationTime(dCpu);
    }
    // Requires at least 20 bytes per row, which is 500 x 60 x 20 = 600,000 bytes.
    if (!bWritten || QFile(strPath).size() < kChannels * kPoints * 20) {
        SetUpFailed(state, "the export did not write the rows");
        return;
    }
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / static_cast<double>(state.iterations());
    state.counters["file_kb"] = static_cast<double>(QFile(strPath).size()) / 1024.0;
    state.SetLabel("30,000 rows exported to CSV (target <= 150 ms)");
}
BENCHMARK(BM_Export)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace flowreport

// All three benchmarks registered above run through the shared runner.
int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
