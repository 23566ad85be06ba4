// Blinking hot points on the map canvas, on the GUI thread (target in brackets):
// - BlinkingPoints1000: 1,000 points, every one with alarms, in a 1920 x 1080 canvas for a few
//   seconds of wall time; "cpu_percent" is the GUI thread's CPU time over that wall time, in
//   percent of one core (under 15 %).
// A site that did not start, points that were not all placed and blinking, or a canvas that
// never repainted stop the program with a message and exit code 1.

#include "BenchSite.h"
#include "map_graphicsitem.h"
#include "mapwidget.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

const int kPoints = 1000;
const int kColumns = 40;
const int kWidth = 1920;
const int kHeight = 1080;
const int kWallMs = 4000;

// Counts the canvas's repaints: a measure of a canvas that drew nothing is no measure.
class PaintCounter : public QObject
{
public:
    int nPaints = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++nPaints;
        return QObject::eventFilter(pWatched, event);
    }
};

void BM_BlinkingPoints1000(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the site did not start");
        return;
    }
    // The points stand for the site's video channels, in turn.
    const std::list<CChannelBean> lstChn = bench::SiteVideoChannels();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (lstChn.empty()) {
        SetUpFailed(state, "the site has no video channel");
        return;
    }

    MapWidget canvas;
    canvas.setFrameShape(QFrame::NoFrame);
    canvas.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas.Scene()->setSceneRect(-kWidth / 2, -kHeight / 2, kWidth, kHeight);
    canvas.Scene()->setBackgroundBrush(QColor(52, 66, 87));
    canvas.resize(kWidth, kHeight);
    auto itChn = lstChn.begin();
    for (int i = 0; i < kPoints; ++i) {
        CEmapPointBean point;
        point.m_lId = 100000 + i;
        point.m_strName = "Point " + std::to_string(i);
        point.m_lLinkId = itChn->m_lChnId;
        point.m_nX = (i % kColumns) * (kWidth / kColumns) - kWidth / 2 + 10;
        point.m_nY = (i / kColumns) * (kHeight / (kPoints / kColumns)) - kHeight / 2 + 10;
        point.m_nColor = i % 7;
        canvas.AddItem(point)->SetAlarmState(true);
        if (++itChn == lstChn.end())
            itChn = lstChn.begin();
    }
    int nBlinking = 0;
    for (const MapGraphicsItem* pItem : canvas.Items())
        nBlinking += pItem->m_pBlinkTimer->isActive() ? 1 : 0;
    if (nBlinking != kPoints) {
        SetUpFailed(state, "not every one of the 1,000 points was placed and blinking");
        return;
    }
    PaintCounter counter;
    canvas.viewport()->installEventFilter(&counter);
    canvas.show();
    // The first full paint is loading, not blinking.
    bench::WaitUntil([&counter]() { return counter.nPaints > 0; }, 5000);

    for (auto _ : state) {
        const int nPaintsBefore = counter.nPaints;
        QEventLoop loop;
        QTimer::singleShot(kWallMs, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        wall.start();
        const double d0 = ThreadCpuSeconds();
        loop.exec();
        const double dCpu = ThreadCpuSeconds() - d0;
        const double dWall = wall.nsecsElapsed() * 1e-9;
        // Each point shows and hides its dot about every 600 ms: fewer repaints than that is a
        // canvas that did not draw the blinking.
        const int nPaints = counter.nPaints - nPaintsBefore;
        if (nPaints < kWallMs / 600 / 2) {
            SetUpFailed(state, "the canvas did not repaint the blinking dots");
            return;
        }
        state.SetIterationTime(dWall);
        state.counters["cpu_percent"] = 100.0 * dCpu / dWall;
        state.counters["repaints"] = nPaints;
    }
    state.counters["target_percent"] = 15;
    state.SetLabel("GUI CPU share, 1,000 blinking points in 1920 x 1080 (target < 15 % of one core)");
}
BENCHMARK(BM_BlinkingPoints1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
