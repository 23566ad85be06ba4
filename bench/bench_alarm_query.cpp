// The alarm history over 1,000,000 stored alarms of a week (targets: a count over one day within
// 50 ms; a count with a source-text match within 400 ms; a page of 50 within 5 ms, at offset 0
// and at offset 999,950 of a count of everything).

#include "ServiceManager.h"
#include "SimControl.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

namespace {

// Number of alarms seeded into the site; the last-page offset in BM_PageOfFifty is computed from
// the actual count, not from this constant.
const int kAlarms = 1000000;

// Starts, logs in and seeds the site on first use; returns null if any of those fails, and each
// benchmark then skips with "no site".
CServiceManager* Site()
{
    // Static, so the site's directory lasts until the process exits.
    static QTemporaryDir s_dir;
    static bool s_bStarted = false;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (!s_bStarted) {
        SimControl::UseSite(s_dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
        s_bStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0 &&
                     SimControl::SeedAlarms(kAlarms, 7);
    }
    return s_bStarted ? pSvc : nullptr;
}

CAlarmQueryCond Cond(std::list<CAlarmQueryCondItem> items)
{
    CAlarmQueryCond cond;
    // The caller's items come first, then this same item is appended, so even an empty list gives
    // a one-item condition.
    items.emplace_back(1, 7, "");
    cond.items = items;
    return cond;
}

void BM_CountOneDay(benchmark::State& state)
{
    CServiceManager* pSvc = Site();
    if (!pSvc) {
        state.SkipWithError("no site");
        return;
    }
    // The window runs from two days ago to one day ago: with now at 1,000,000 it spans 827,200 to
    // 913,600.
    const qint64 tTo = QDateTime::currentSecsSinceEpoch() - 86400;
    const CAlarmQueryCond cond = Cond({{1, 3, std::to_string(tTo - 86400)}, {1, 4, std::to_string(tTo)}});
    int nTotal = 0;
    // nTotal is overwritten on each run, so the counter shows the last count.
    for (auto _ : state)
        pSvc->AlarmQueryElement(cond, nTotal);
    state.counters["matches"] = nTotal;
}
BENCHMARK(BM_CountOneDay)->Unit(benchmark::kMillisecond);

void BM_CountSourceText(benchmark::State& state)
{
    CServiceManager* pSvc = Site();
    if (!pSvc) {
        state.SkipWithError("no site");
        return;
    }
    const CAlarmQueryCond cond = Cond({{3, 5, "parking"}});
    int nTotal = 0;
    for (auto _ : state)
        pSvc->AlarmQueryElement(cond, nTotal);
    state.counters["matches"] = nTotal;
}
BENCHMARK(BM_CountSourceText)->Unit(benchmark::kMillisecond);

void BM_PageOfFifty(benchmark::State& state)
{
    CServiceManager* pSvc = Site();
    int nTotal = 0;
    if (!pSvc || pSvc->AlarmQueryElement(Cond({}), nTotal) != 0) {
        state.SkipWithError("no site");
        return;
    }
    // Argument 0 reads the first page; any other reads the last 50 of the full count, e.g.
    // 1,000,000 gives offset 999,950.
    const int nOffset = state.range(0) == 0 ? 0 : nTotal - 50;
    size_t nGot = 0;
    for (auto _ : state) {
        // A fresh list on each run, so nGot counts only this page.
        std::list<CAlarmBean> lst;
        pSvc->AlarmGetElement(nOffset, 50u, lst);
        nGot = lst.size();
    }
    state.counters["offset"] = nOffset;
    state.counters["records"] = static_cast<double>(nGot);
}
BENCHMARK(BM_PageOfFifty)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
