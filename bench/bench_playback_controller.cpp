// A playback window's controller with a busy day: three sources of 5,000 recordings each
// arriving from the worker, merged into the date cache and handed to a page that copies them
// (target: at most 1 us per recording), and a return to the cached date (target: at most
// 0.2 ms, whatever the day holds, since the cache shares its lists).

#include "video_playback_mgr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>

namespace {

const int kPerSource = 5000;
const CHN_ID kChn = MakeChnId(1, 0);

QMap<RECORD_SRC_E, RECORD_LIST> BusyDay(const QDate& oDate)
{
    QMap<RECORD_SRC_E, RECORD_LIST> map;
    const N_TIME_T lStart = static_cast<N_TIME_T>(QDateTime(oDate, QTime(0, 0)).toSecsSinceEpoch());
    for (RECORD_SRC_E enSrc : {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP}) {
        RECORD_LIST& lst = map[enSrc];
        for (int i = 0; i < kPerSource; ++i) {
            CRecordBean r;
            r.lChnId = kChn;
            r.lBeginTime = lStart + i * 17;
            r.lEndTime = r.lBeginTime + 16;
            r.enSrc = enSrc;
            r.enType = i % 7 == 0 ? RECORD_TYPE_MOTION : RECORD_TYPE_NORMAL;
            lst.push_back(r);
        }
    }
    return map;
}

void SearchResultMergeAndReport(benchmark::State& state)
{
    VideoPlaybackMgr mgr(nullptr, 0, 0);
    const QDate oDate = QDate::currentDate().addDays(-1);
    const QMap<RECORD_SRC_E, RECORD_LIST> day = BusyDay(oDate);
    // The page keeps a copy of what it is shown.
    QMap<RECORD_SRC_E, RECORD_LIST> shown;
    QObject::connect(
        &mgr, QOverload<const QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>::of(&VideoPlaybackMgr::refresh_record),
        [&shown](const QDate&, QMap<RECORD_SRC_E, RECORD_LIST>* p, int) {
            shown = *p;
            shown.detach();
        });
    for (auto _ : state) {
        state.PauseTiming();
        auto* pResult = new QMap<RECORD_SRC_E, RECORD_LIST>(day);
        pResult->detach();
        state.ResumeTiming();
        // The first round stores the date, every later one merges into it.
        mgr.OnFinishRecSearch(kChn, 0, oDate, pResult);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kPerSource);
}
BENCHMARK(SearchResultMergeAndReport)->Unit(benchmark::kMillisecond);

void CachedDateSwitch(benchmark::State& state)
{
    VideoPlaybackMgr mgr(nullptr, 0, 0);
    const QDate oDate = QDate::currentDate().addDays(-1);
    mgr.OnFinishRecSearch(kChn, 0, oDate, new QMap<RECORD_SRC_E, RECORD_LIST>(BusyDay(oDate)));
    QMap<RECORD_SRC_E, RECORD_LIST> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mgr.SetDate(oDate, &out));
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(CachedDateSwitch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
