// Vehicle records over 1,000,000 stored passing records of thirty days (targets: a count of all
// within 300 ms; a page of 50 within 5 ms at any index; one-record fetches at index 0 and at
// index 999,999 within 20 % of each other). Figures are the calling thread's CPU time, which
// holds the store's work: the machine's other load does not count.

#include "BenchSite.h"

#include <QDateTime>

using bench::SetUpFailed;

namespace {

const int kRecords = 1000000;

CServiceManager* Records(benchmark::State& state)
{
    return bench::VehicleRecordsSite(state, kRecords);
}

CAlarmQueryCond All()
{
    return bench::AllVehicleRecords(50);
}

// The passing records counted once, for the page and fetch benchmarks; their number.
int CountedAll(benchmark::State& state, CServiceManager*& pSvc)
{
    pSvc = Records(state);
    int nTotal = 0;
    if (pSvc && (pSvc->VehicleRecordQueryElement(All(), 0, nTotal) != 0 || nTotal < kRecords)) {
        SetUpFailed(state, "the passing records were not counted");
        pSvc = nullptr;
    }
    return nTotal;
}

void BM_CountAll(benchmark::State& state)
{
    CServiceManager* pSvc = Records(state);
    if (!pSvc)
        return;
    int nTotal = 0;
    for (auto _ : state) {
        const double dStart = bench::ThreadCpuSeconds();
        if (pSvc->VehicleRecordQueryElement(All(), 0, nTotal) != 0) {
            SetUpFailed(state, "the count failed");
            return;
        }
        state.SetIterationTime(bench::ThreadCpuSeconds() - dStart);
    }
    if (nTotal < kRecords)
        SetUpFailed(state, "the count missed records");
    state.counters["matches"] = nTotal;
}
BENCHMARK(BM_CountAll)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A page of 50 at the start, the middle and the end of everything.
void BM_PageOf50(benchmark::State& state)
{
    CServiceManager* pSvc = nullptr;
    const int nTotal = CountedAll(state, pSvc);
    if (!pSvc)
        return;
    const int nIndex = state.range(0) == 0 ? 0 : state.range(0) == 1 ? nTotal / 2 : nTotal - 50;
    std::list<CVehicleRecordLogInfo> lst;
    for (auto _ : state) {
        const double dStart = bench::ThreadCpuSeconds();
        pSvc->VehicleRecordGetElement(nIndex, 50, 0, lst);
        state.SetIterationTime(bench::ThreadCpuSeconds() - dStart);
    }
    if (lst.size() != 50)
        SetUpFailed(state, "the page was not full");
    state.counters["index"] = nIndex;
}
BENCHMARK(BM_PageOf50)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// An export's fetches: one record per call, the same list reused, at the first and at the last
// index of a million, taken in turns so that a change in the machine's load meets both alike.
void BM_FetchFirstAndLast(benchmark::State& state)
{
    CServiceManager* pSvc = nullptr;
    CountedAll(state, pSvc);
    if (!pSvc)
        return;
    std::list<CVehicleRecordLogInfo> lst;
    double dFirst = 0;
    double dLast = 0;
    bool bFull = true;
    for (auto _ : state) {
        const double dStart = bench::ThreadCpuSeconds();
        pSvc->VehicleRecordGetElement(0, 1, 0, lst);
        const double dMiddle = bench::ThreadCpuSeconds();
        bFull = bFull && lst.size() == 1;
        pSvc->VehicleRecordGetElement(kRecords - 1, 1, 0, lst);
        const double dEnd = bench::ThreadCpuSeconds();
        bFull = bFull && lst.size() == 1;
        dFirst += dMiddle - dStart;
        dLast += dEnd - dMiddle;
        state.SetIterationTime(dEnd - dStart);
    }
    if (!bFull)
        SetUpFailed(state, "a fetch came back empty");
    const double dCount = static_cast<double>(state.iterations());
    state.counters["first_us"] = dFirst / dCount * 1e6;
    state.counters["last_us"] = dLast / dCount * 1e6;
    state.counters["last_to_first"] = dFirst > 0 ? dLast / dFirst : 0;
}
BENCHMARK(BM_FetchFirstAndLast)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
