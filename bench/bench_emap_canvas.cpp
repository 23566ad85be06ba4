// The map canvas with a map of 1,000 hot points, on the GUI thread (targets in brackets):
// - LoadMap1000: entering the map, its picture, stored position and 1,000 items (under 150 ms).
// - ReloadMap1000: the shown map reloaded after a change (its picture kept): the items alone.
// - AlarmRefresh1000: one alarm refresh of the 1,000 points in review mode (under 20 ms).
// - HandDrag1000: a 1,000-step drag of the picture by hand, the stored position included;
//   "gui_ms_per_step" is the GUI thread's CPU time a step (under 1 ms).
// A site that did not start or a map that could not be built stop the program with a message and
// exit code 1.

#include "BenchSite.h"
#include "map_graphicsitem.h"
#include "mapwidget.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <benchmark/benchmark.h>

#include <list>
#include <memory>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

// The 1,000 points are laid out by TheMap as a grid of 40 columns and 25 rows, which fills 40 × 25
// = 1,000 positions exactly.
const int kPoints = 1000;
// The picture size sets the grid spacing: 2000 / 40 = 50 px between columns and 1500 / 25 = 60 px
// between rows.
const int kPicWidth = 2000;
const int kPicHeight = 1500;
const int kWidth = 1920;
const int kHeight = 1080;
// Each drag leg lasts 100 steps before it turns back, so 1,000 steps make ten legs.
const int kDragSteps = 1000;

// A value of -1 means not built, and MapBuilt checks lMap for it; both ids are filled only after
// every point has been added, so a partial build still reads as not built.
struct BenchMap
{
    long long lRoot = -1;
    long long lMap = -1;
};

// The map of 1,000 points on the demo site's root map, built once.
const BenchMap& TheMap()
{
    // The lambda runs once because the map is a function-local static. A failed build is kept too,
    // so every later benchmark skips it without trying to build again.
    static BenchMap s_map = []() {
        BenchMap map;
        if (!bench::StartDemoSiteOnce())
            return map;
        CServiceManager* pSvc = CServiceManager::GetInstance();
        std::list<CEmapPointBean> roots;
        pSvc->EmapGetHotZone(0, roots);
        if (roots.empty())
            return map;
        // Points take these channels in turn, so when the site has fewer than 1,000 channels
        // several points link the same channel.
        const std::list<CChannelBean> lstChn = bench::SiteVideoChannels();
        if (lstChn.empty())
            return map;
        QImage image(kPicWidth, kPicHeight, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 90));
        const QString strPath = bench::ScratchDir().path() + QStringLiteral("/bench_canvas.png");
        if (!image.save(strPath, "PNG"))
            return map;
        CEmapPic pic;
        pic.m_strName = QStringLiteral("bench_canvas");
        pic.m_strPath = strPath;
        if (pSvc->PicAddElement(pic) != 0)
            return map;
        CEmapPointBean element;
        element.m_lParentId = roots.front().m_lId;
        element.m_strName = "Bench 1000";
        element.m_nKind = 1;
        // The new map element links the saved picture by the id that PicAddElement filled into
        // pic.
        element.m_lLinkId = pic.m_lId;
        if (pSvc->EmapAddElement(element) != 0)
            return map;
        auto itChn = lstChn.begin();
        for (int i = 0; i < kPoints; ++i) {
            CEmapPointBean point;
            point.m_lParentId = element.m_lId;
            point.m_strName = "Point " + std::to_string(i);
            point.m_lLinkId = itChn->m_lChnId;
            // The grid is centred on zero. Point 41, for example, sits in column 1 and row 1, so x
            // = 50 - 1000 + 20 = -930 and y = 60 - 750 + 20 = -670; x runs from -980 to 970 and y
            // from -730 to 710.
            point.m_nX = (i % 40) * (kPicWidth / 40) - kPicWidth / 2 + 20;
            point.m_nY = (i / 40) * (kPicHeight / 25) - kPicHeight / 2 + 20;
            if (pSvc->EmapAddElement(point) != 0)
                return map;
            if (++itChn == lstChn.end())
                itChn = lstChn.begin();
        }
        map.lRoot = roots.front().m_lId;
        map.lMap = element.m_lId;
        return map;
    }();
    return s_map;
}

std::unique_ptr<MapWidget> ShownCanvas()
{
    // Processing events once after show lets the first show and resize be handled before any timed
    // work.
    std::unique_ptr<MapWidget> pCanvas(new MapWidget);
    pCanvas->resize(kWidth, kHeight);
    pCanvas->show();
    QCoreApplication::processEvents();
    return pCanvas;
}

// Whether the map was built; otherwise the benchmark is marked as not set up.
bool MapBuilt(benchmark::State& state, const BenchMap& map)
{
    if (map.lMap >= 0)
        return true;
    SetUpFailed(state, "the map of 1,000 points could not be built");
    return false;
}

void BM_LoadMap1000(benchmark::State& state)
{
    const BenchMap& map = TheMap();
    if (!MapBuilt(state, map))
        return;
    std::unique_ptr<MapWidget> pCanvas = ShownCanvas();
    for (auto _ : state) {
        // Going back to the root map first makes the timed call below load the bench map afresh in
        // each iteration. The events it queues are drained outside the timed window.
        pCanvas->goToSelfMap(map.lRoot);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        pCanvas->goToSelfMap(map.lMap);
        state.SetIterationTime(timer.nsecsElapsed() * 1e-9);
        // The timed call must leave exactly kPoints items on the canvas, or the run is reported as
        // not set up.
        if (pCanvas->Items().size() != kPoints) {
            SetUpFailed(state, "the map did not load its 1,000 items");
            return;
        }
        QCoreApplication::processEvents();
    }
    state.SetLabel("map with 1,000 items (target < 150 ms)");
}
BENCHMARK(BM_LoadMap1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReloadMap1000(benchmark::State& state)
{
    const BenchMap& map = TheMap();
    if (!MapBuilt(state, map))
        return;
    std::unique_ptr<MapWidget> pCanvas = ShownCanvas();
    // The map is entered once before the loop, so each timed OnMapChanged reloads a map that is
    // already shown.
    pCanvas->goToSelfMap(map.lMap);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pCanvas->OnMapChanged(map.lMap, 0);
        state.SetIterationTime(timer.nsecsElapsed() * 1e-9);
        // Events queued by the reload are processed outside the measured time, so they don't pile
        // up into the next iteration.
        QCoreApplication::processEvents();
    }
    state.SetLabel("reload of the shown map with 1,000 items");
}
BENCHMARK(BM_ReloadMap1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AlarmRefresh1000(benchmark::State& state)
{
    const BenchMap& map = TheMap();
    if (!MapBuilt(state, map))
        return;
    std::unique_ptr<MapWidget> pCanvas = ShownCanvas();
    // SetMode(true) comes before the map is entered, so the points are loaded in that mode before
    // OnRefreshAlarm is timed.
    pCanvas->SetMode(true);
    pCanvas->goToSelfMap(map.lMap);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pCanvas->OnRefreshAlarm();
        state.SetIterationTime(timer.nsecsElapsed() * 1e-9);
    }
    state.SetLabel("alarm refresh of 1,000 points (target < 20 ms)");
}
BENCHMARK(BM_AlarmRefresh1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HandDrag1000(benchmark::State& state)
{
    const BenchMap& map = TheMap();
    if (!MapBuilt(state, map))
        return;
    std::unique_ptr<MapWidget> pCanvas = ShownCanvas();
    pCanvas->SetMode(true);
    pCanvas->goToSelfMap(map.lMap);
    pCanvas->ZoomSlider()->setValue(450);
    QWidget* pViewport = pCanvas->viewport();
    for (auto _ : state) {
        QPoint pt(kWidth / 2, kHeight / 2);
        QMouseEvent press(QEvent::MouseButtonPress, pt, pViewport->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pViewport, &press);
        // Only the moves are counted, in thread CPU time: the press, the release and the event
        // processing after it stay outside the measurement.
        const double d0 = ThreadCpuSeconds();
        for (int i = 0; i < kDragSteps; ++i) {
            // Back and forth, so the picture never reaches its edge.
            pt += QPoint((i / 100) % 2 == 0 ? 1 : -1, (i / 100) % 2 == 0 ? 1 : -1);
            QMouseEvent move(QEvent::MouseMove, pt, pViewport->mapToGlobal(pt), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pViewport, &move);
        }
        const double dCpu = ThreadCpuSeconds() - d0;
        QMouseEvent release(QEvent::MouseButtonRelease, pt, pViewport->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pViewport, &release);
        QCoreApplication::processEvents();
        // With manual time, the CPU seconds become the iteration's reported time, not wall time.
        state.SetIterationTime(dCpu);
        // The counter is written in every iteration, so it shows the last one; the benchmark runs
        // a single iteration.
        state.counters["gui_ms_per_step"] = dCpu * 1000.0 / kDragSteps;
        // The stored position is read only after the release and processEvents, and it must match
        // both scroll bars exactly.
        CEmapBean stored;
        CServiceManager::GetInstance()->EmapGetElement(map.lMap, stored);
        if (stored.m_nHScroll != pCanvas->horizontalScrollBar()->value() ||
            stored.m_nVScroll != pCanvas->verticalScrollBar()->value()) {
            SetUpFailed(state, "the stored position is not the last one");
            return;
        }
    }
    state.SetLabel("hand drag, GUI time a step with the stored position (target < 1 ms)");
}
BENCHMARK(BM_HandDrag1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Starting the site, registering the benchmarks and the exit code are left to
    // bench::RunClientBenchmarks.
    return bench::RunClientBenchmarks(argc, argv);
}
