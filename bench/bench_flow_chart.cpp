// The report chart under the mouse, on the GUI thread (targets in brackets): a bar chart of 60
// points with both series, thirty in view, in a 1200 x 400 chart as the report page sizes it.
// - HoverMove: one mouse move over the bars, the note and the highlight updated; its replot is
//   queued and not counted here (under 0.3 ms a move).
// - HoverBurst: 100 moves before the next frame; "replots" counts the replots they cause
//   (at most 2 a burst).
// - FullReplot: one immediate replot of the whole chart, offscreen (under 10 ms).

#include "BenchSite.h"
#include "customplot_ex.h"

#include "FlowBeans.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace flowchart {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

const int kPoints = 60;

// The chart as the report page leaves it after a search: bars, both series, the first window.
std::unique_ptr<CustomPlotEx> MakeChart()
{
    CTrafficStatisticsData data;
    data.m_nPointNum = kPoints;
    data.m_nResult = 1;
    for (int i = 0; i < kPoints; ++i) {
        data.m_nEnter[i] = static_cast<unsigned int>(40 + 35 * std::sin(i / 4.0));
        data.m_nLeave[i] = static_cast<unsigned int>(38 + 30 * std::cos(i / 5.0));
    }
    std::unique_ptr<CustomPlotEx> pChart(new CustomPlotEx);
    pChart->resize(1200, 400);
    pChart->show();
    pChart->SetShowEnter(true);
    pChart->SetShowLeft(true);
    pChart->SetCurveMode(false);
    pChart->UpdateGridVisible();
    pChart->SetTrafficData(data);
    pChart->SetStatisticsType(1);
    pChart->SetStartTime(static_cast<quint32>(QDateTime(QDate(2026, 4, 14), QTime(0, 0)).toSecsSinceEpoch()));
    pChart->InitAxis(kPoints, CustomPlotEx::GetMaxValue(data.m_nEnter, data.m_nLeave, kPoints));
    pChart->ShowGraph(true, true, false, data);
    QCoreApplication::processEvents();
    return pChart;
}

// The n-th position of a sweep over the keys in view, left and right of each centre in turn.
QPoint SweepPoint(const CustomPlotEx& chart, int n)
{
    const int nKey = 1 + (n / 2) % 30;
    const double dKey = nKey + (n % 2 == 0 ? -0.15 : 0.15);
    return QPoint(static_cast<int>(chart.xAxis->coordToPixel(dKey)), static_cast<int>(chart.yAxis->coordToPixel(20)));
}

void Move(CustomPlotEx* pChart, const QPoint& pt)
{
    QMouseEvent move(QEvent::MouseMove, pt, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pChart, &move);
}

void BM_HoverMove(benchmark::State& state)
{
    std::unique_ptr<CustomPlotEx> pChart = MakeChart();
    if (!pChart->isVisible()) {
        SetUpFailed(state, "the chart did not show");
        return;
    }
    int n = 0;
    double dCpuTotal = 0;
    for (auto _ : state) {
        const QPoint pt = SweepPoint(*pChart, n++);
        const double dStart = ThreadCpuSeconds();
        Move(pChart.get(), pt);
        const double dCpu = ThreadCpuSeconds() - dStart;
        dCpuTotal += dCpu;
        state.SetIterationTime(dCpu);
        // The queued replot runs outside the measured move.
        QCoreApplication::processEvents();
    }
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / static_cast<double>(state.iterations());
    state.SetLabel("one hover move over a 60-point bar chart (target <= 0.3 ms)");
}
BENCHMARK(BM_HoverMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_HoverBurst(benchmark::State& state)
{
    std::unique_ptr<CustomPlotEx> pChart = MakeChart();
    int nReplots = 0;
    QObject::connect(pChart.get(), &QCustomPlot::afterReplot, [&nReplots] { ++nReplots; });
    int n = 0;
    double dCpuTotal = 0;
    for (auto _ : state) {
        const double dStart = ThreadCpuSeconds();
        for (int i = 0; i < 100; ++i)
            Move(pChart.get(), SweepPoint(*pChart, n++));
        // The next frame: whatever the moves queued is drawn now.
        QCoreApplication::processEvents();
        const double dCpu = ThreadCpuSeconds() - dStart;
        dCpuTotal += dCpu;
        state.SetIterationTime(dCpu);
    }
    if (!pChart->findChild<QWidget*>() || !pChart->findChild<QWidget*>()->isVisible()) {
        SetUpFailed(state, "the hover note did not show");
        return;
    }
    state.counters["replots"] = static_cast<double>(nReplots) / static_cast<double>(state.iterations());
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / static_cast<double>(state.iterations());
    state.SetLabel("100 hover moves within one frame, with their replot (target <= 2 replots)");
}
BENCHMARK(BM_HoverBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_FullReplot(benchmark::State& state)
{
    std::unique_ptr<CustomPlotEx> pChart = MakeChart();
    Move(pChart.get(), SweepPoint(*pChart, 11));
    double dCpuTotal = 0;
    for (auto _ : state) {
        const double dStart = ThreadCpuSeconds();
        pChart->replot(QCustomPlot::rpImmediateRefresh);
        const double dCpu = ThreadCpuSeconds() - dStart;
        dCpuTotal += dCpu;
        state.SetIterationTime(dCpu);
    }
    state.counters["gui_cpu_ms"] = dCpuTotal * 1000.0 / static_cast<double>(state.iterations());
    state.SetLabel("one full replot of the 60-point bar chart, offscreen (target <= 10 ms)");
}
BENCHMARK(BM_FullReplot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace flowchart

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
