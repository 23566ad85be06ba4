// Face records over 1,000,000 stored records of a week, 600,000 pass-through and 400,000 alarms
// (targets: a one-day blacklist count within 50 ms, 400 ms with a member-name match; a page of
// 32 within 5 ms at any offset; one-record fetches at 20,000 a second or more), and the cost of
// 50 face captures a second at a subscribed face camera (target: 10 % of a core at most).

#include "BenchSite.h"

#include <QDateTime>
#include <QThread>

#include <sys/resource.h>

#include <chrono>
#include <thread>

using bench::SetUpFailed;

namespace {

const int kPassing = 600000;
const int kAlarms = 400000;

// The demo site with the records stored once per program run.
CServiceManager* Records(benchmark::State& state)
{
    static bool s_bSeeded = false;
    static bool s_bTried = false;
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return nullptr;
    }
    if (!s_bTried) {
        s_bTried = true;
        s_bSeeded = SimControl::SeedFaceRecords(0, kPassing, 7) && SimControl::SeedFaceRecords(1, kAlarms, 7);
    }
    if (!s_bSeeded) {
        SetUpFailed(state, "the face records were not stored");
        return nullptr;
    }
    return CServiceManager::GetInstance();
}

CAlarmQueryCond Cond(std::list<CAlarmQueryCondItem> items)
{
    CAlarmQueryCond cond;
    cond.pageSize = 32;
    items.emplace_back(1, 7, "");
    cond.items = items;
    return cond;
}

CAlarmQueryCond OneDayBlacklist(const std::string& strName)
{
    const qint64 tTo = QDateTime::currentSecsSinceEpoch() - 2 * 86400;
    std::list<CAlarmQueryCondItem> items = {{1, 3, std::to_string(tTo - 86400)}, {1, 4, std::to_string(tTo)}};
    if (!strName.empty())
        items.emplace_back(11, 5, strName);
    items.emplace_back(2, 0, "909");
    return Cond(items);
}

void Count(benchmark::State& state, const CAlarmQueryCond& cond)
{
    CServiceManager* pSvc = Records(state);
    if (!pSvc)
        return;
    int nTotal = 0;
    for (auto _ : state) {
        if (pSvc->FaceAlarmQueryElement(cond, 1, nTotal) != 0) {
            SetUpFailed(state, "the count failed");
            return;
        }
    }
    if (nTotal == 0)
        SetUpFailed(state, "the count matched nothing");
    state.counters["matches"] = nTotal;
}

void BM_BlacklistOneDay(benchmark::State& state)
{
    Count(state, OneDayBlacklist(std::string()));
}
BENCHMARK(BM_BlacklistOneDay)->Unit(benchmark::kMillisecond);

void BM_BlacklistOneDayName(benchmark::State& state)
{
    Count(state, OneDayBlacklist("wang"));
}
BENCHMARK(BM_BlacklistOneDayName)->Unit(benchmark::kMillisecond);

// A page of 32 pass-through records at the start, the middle and the end of everything.
void BM_PageOf32(benchmark::State& state)
{
    CServiceManager* pSvc = Records(state);
    int nTotal = 0;
    if (!pSvc || pSvc->FaceAlarmQueryElement(Cond({}), 0, nTotal) != 0 || nTotal < kPassing) {
        if (pSvc)
            SetUpFailed(state, "the pass-through records were not counted");
        return;
    }
    const int nOffset = state.range(0) == 0 ? 0 : state.range(0) == 1 ? nTotal / 2 : nTotal - 32;
    std::list<CFaceAlarmLogInfo> lst;
    for (auto _ : state)
        pSvc->FaceAlarmGetElement(nOffset, 32, 0, lst);
    if (lst.size() != 32)
        SetUpFailed(state, "the page was not full");
    state.counters["offset"] = nOffset;
}
BENCHMARK(BM_PageOf32)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// An export's fetches: one alarm record per call, the same list reused.
void BM_SingleFetches(benchmark::State& state)
{
    CServiceManager* pSvc = Records(state);
    int nTotal = 0;
    if (!pSvc || pSvc->FaceAlarmQueryElement(Cond({}), 1, nTotal) != 0 || nTotal < kAlarms) {
        if (pSvc)
            SetUpFailed(state, "the alarm records were not counted");
        return;
    }
    std::list<CFaceAlarmLogInfo> lst;
    int nAt = 0;
    for (auto _ : state) {
        pSvc->FaceAlarmGetElement(nAt, 1, 1, lst);
        nAt = (nAt + 7919) % nTotal;
    }
    if (lst.size() != 1)
        SetUpFailed(state, "a fetch came back empty");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SingleFetches)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

// Two seconds of 50 captures a second at the subscribed face gate, every one stored and sent
// to the live page; the figure is the process's CPU time over the wall time, in percent.
void BM_CapturesPerSecond(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CHN_ID lGate = 0;
    for (const CChannelBean& c : bench::SiteVideoChannels()) {
        if (c.m_strChnName == "人脸 Face Gate")
            lGate = c.m_lChnId;
    }
    if (lGate == 0) {
        SetUpFailed(state, "the face gate was not found");
        return;
    }
    pSvc->SmartSubscribe(0, lGate, 0x5001);
    const int kRate = 50;
    double dShare = 0;
    for (auto _ : state) {
        const double dCpu = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 2 * kRate; ++i) {
            if (SimControl::RaiseFaceCapture(lGate) == 0) {
                SetUpFailed(state, "a capture was not stored");
                return;
            }
            std::this_thread::sleep_until(start + std::chrono::milliseconds((i + 1) * 1000 / kRate));
        }
        SimControl::WaitEventsDelivered();
        const double dWall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dShare = (ProcessCpuSeconds() - dCpu) / dWall * 100.0;
    }
    pSvc->SmartUnsubscribe(0, 0x5001);
    state.counters["core_percent"] = dShare;
}
BENCHMARK(BM_CapturesPerSecond)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
