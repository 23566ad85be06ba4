// Passenger-flow search of the service on the large site: sixty months of a thousand counting
// channels (every 64th camera counts), the report tab's largest search.
//
// - FlowSearch60Months: from AvSearchPassengerFlow, with the search time set to 0, until the
//   progress reports 100 and the results are fetched (target <= 200 ms). Manual time is that wall
//   time; "compute_cpu_ms" the CPU time the other threads spent meanwhile (the site's timer
//   thread counting), "fetch_ms" the fetch of the thousand records, "channels" the channels
//   searched and "points" the points of each.

#include "BenchSite.h"

#include <QDateTime>

#include <ctime>
#include <list>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

N_TIME_T Local(int nYear, int nMonth, int nDay, int nHour = 0)
{
    return static_cast<N_TIME_T>(
        QDateTime(QDate(nYear, nMonth, nDay), QTime(nHour, 0), Qt::LocalTime).toSecsSinceEpoch());
}

// The counting channels of the running site, each brought online (the large site has offline
// recorders and cameras, which a search would skip without counting).
std::list<CHN_ID> CountingChannels()
{
    std::list<CHN_ID> lst;
    for (const CChannelBean& chn : bench::SiteVideoChannels()) {
        if (!chn.m_bPeopleCount)
            continue;
        if (!IsOnlineStatus(chn.m_nStatus)) {
            SimControl::SetDeviceStatus(chn.m_lDevId, 0);
            SimControl::SetChannelStatus(chn.m_lChnId, 0);
        }
        lst.push_back(chn.m_lChnId);
    }
    return lst;
}

void BM_FlowSearch60Months(benchmark::State& state)
{
    if (!bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large"))) {
        SetUpFailed(state, "the large site did not start");
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::SetNow(Local(2026, 6, 10, 14));
    SimControl::SetFlowSearchTime(0);
    CTrafficStatisticsCond cond;
    cond.m_listChnId = CountingChannels();
    cond.m_nQueryType = 2;
    cond.m_nTimeUnit = 3;
    cond.m_tBegin = Local(2021, 6, 1);
    cond.m_tEnd = Local(2026, 6, 1);
    if (cond.m_listChnId.size() < 1000) {
        SetUpFailed(state, "the large site has fewer than 1,000 counting channels");
        return;
    }
    double dComputeTotal = 0;
    double dFetchTotal = 0;
    size_t nRecords = 0;
    unsigned int nPoints = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double dProc0 = ProcessCpuSeconds();
        const double dThread0 = ThreadCpuSeconds();
        long long lHandle = 0;
        if (pSvc->AvSearchPassengerFlow(cond, lHandle) != 0) {
            SetUpFailed(state, "the search did not start");
            return;
        }
        unsigned int nProgress = 0;
        bench::WaitUntil([&] { return pSvc->AvGetTreafficSearchPro(lHandle, nProgress) == 0 && nProgress == 100; },
                         10000, 1);
        QElapsedTimer fetch;
        fetch.start();
        std::list<CTrafficStatisticsData> lst;
        const int nFetch = pSvc->AvGetTrafficData(lHandle, lst);
        dFetchTotal += static_cast<double>(fetch.nsecsElapsed()) * 1e-6;
        state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) * 1e-9);
        dComputeTotal += ((ProcessCpuSeconds() - dProc0) - (ThreadCpuSeconds() - dThread0)) * 1000.0;
        pSvc->AvStopTrafficSearch(lHandle);
        if (nProgress != 100 || nFetch != 0 || lst.size() != cond.m_listChnId.size() || lst.front().m_nResult != 1) {
            SetUpFailed(state, "the search did not finish with every channel counted");
            return;
        }
        nRecords = lst.size();
        nPoints = lst.front().m_nPointNum;
    }
    SimControl::SetNow(0);
    SimControl::SetFlowSearchTime(1500);
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["compute_cpu_ms"] = dComputeTotal / dIterations;
    state.counters["fetch_ms"] = dFetchTotal / dIterations;
    state.counters["channels"] = static_cast<double>(nRecords);
    state.counters["points"] = nPoints;
    state.SetLabel("60 months of 1,000 counting channels until fetchable (target <= 200 ms)");
}
BENCHMARK(BM_FlowSearch60Months)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
