// The message history under a stream of messages: each message that the message
// bar hands on is put on top of the shown history window. The cost of one message must not grow
// with the number of messages already listed (one row inserted, no model reset and no re-sort).
//
// Run from build/bench/: ./bench_message_history (on the offscreen platform unless a display
// is set).

#include "msg_model.h"
#include "pop_info.h"
#include "pop_info_list.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

// A shown history window fed through the message bar's signal, as the shell connects it.
class History
{
public:
    explicit History(int nPrefill)
    {
        PopInfo::GetInstance()->pMainFrame = &m_main;
        m_pList.reset(new PopInfoList(nullptr));
        m_pList->resize(800, 400);
        m_pList->show();
        for (int i = 0; i < nPrefill; ++i)
            Push(i);
        QCoreApplication::processEvents();
    }
    ~History()
    {
        m_pList.reset();
        PopInfo::ReleaseInstance();
    }

    void Push(int i)
    {
        PopMsg msg(i % 2, QStringLiteral("Device %1 offline.").arg(i), "", -1, "");
        emit PopInfo::GetInstance()->already_show_msg(msg);
    }

    PopInfoList* List() const { return m_pList.get(); }

private:
    QWidget m_main;
    std::unique_ptr<PopInfoList> m_pList;
};

} // namespace

// One message (and the repaint it causes) into a history that already lists range(0) messages.
static void BM_HistoryAddOne(benchmark::State& state)
{
    const int nPrefill = static_cast<int>(state.range(0));
    History history(nPrefill);
    int i = nPrefill;
    for (auto _ : state) {
        history.Push(i++);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rows_at_end"] = history.List()->Model()->rowCount();
}
BENCHMARK(BM_HistoryAddOne)->Arg(0)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The history's own share of that cost: the row insertion and the view's bookkeeping, without
// the repaint.
static void BM_HistoryInsertOnly(benchmark::State& state)
{
    const int nPrefill = static_cast<int>(state.range(0));
    History history(nPrefill);
    int i = nPrefill;
    for (auto _ : state)
        history.Push(i++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HistoryInsertOnly)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

// For comparison, without the repaint: a model reset and re-applied filter per message (a full
// refresh; it also loses the operator's selection and scroll position).
static void BM_HistoryInsertWithReset(benchmark::State& state)
{
    const int nPrefill = static_cast<int>(state.range(0));
    History history(nPrefill);
    int i = nPrefill;
    for (auto _ : state) {
        history.Push(i++);
        history.List()->Model()->Refresh();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HistoryInsertWithReset)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// For comparison: the same with a model reset and re-applied filter per message (a full
// refresh).
static void BM_HistoryAddOneWithReset(benchmark::State& state)
{
    const int nPrefill = static_cast<int>(state.range(0));
    History history(nPrefill);
    int i = nPrefill;
    for (auto _ : state) {
        history.Push(i++);
        history.List()->Model()->Refresh();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HistoryAddOneWithReset)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// 10,000 messages arriving one by one into an empty shown history; the counters compare the
// cost per message of the first and of the last thousand.
static void BM_TenThousandOneByOne(benchmark::State& state)
{
    const int nCount = 10000;
    const int nSlice = 1000;
    double dFirstUs = 0;
    double dLastUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pHistory = std::make_unique<History>(0);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < nCount; ++i) {
            if (i == nSlice) {
                dFirstUs += clock.nsecsElapsed() / 1000.0 / nSlice;
            } else if (i == nCount - nSlice) {
                clock.restart();
            }
            pHistory->Push(i);
            QCoreApplication::processEvents();
        }
        dLastUs += clock.nsecsElapsed() / 1000.0 / nSlice;
        state.PauseTiming();
        pHistory.reset();
        state.ResumeTiming();
    }
    const double dRuns = static_cast<double>(state.iterations());
    state.counters["first_1k_us_per_msg"] = dFirstUs / dRuns;
    state.counters["last_1k_us_per_msg"] = dLastUs / dRuns;
    state.counters["last_over_first"] = dFirstUs > 0 ? dLastUs / dFirstUs : 0;
    state.SetItemsProcessed(state.iterations() * nCount);
}
BENCHMARK(BM_TenThousandOneByOne)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
