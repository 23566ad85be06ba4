// Placing a group on a busy map, on the e-map page in edit mode (target in brackets):
// - DropGroup50: a logical group of 50 cameras dropped on a map of 500 points, from the drop
//   until all 50 new points are drawn on the canvas (within 1 s). Each placed point makes the
//   service report the map as changed; "map_reloads" counts the canvas's reloads per drop, and
//   "gui_ms" is the GUI thread's CPU time of the whole drop.
// The large site is used: its "Region 1 Lobby" holds the first 50 cameras of its first recorder.
// A site that did not start, a map that could not be built or a page that did not come up stop
// the program with a message and exit code 1.

#include "BenchSite.h"
#include "map_form.h"
#include "mapwidget.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <set>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

const int kPoints = 500;
const int kGroupSize = 50;
const int kPicWidth = 2000;
const int kPicHeight = 1500;
const int kWidth = 1920;
const int kHeight = 1080;
const int kNodeLogicOrg = 0x100000;
const int kDrawnTimeoutMs = 20000;

struct BenchMap
{
    long long lMap = -1;
    long long lGroup = -1;
    std::set<long long> setGroupChn;
};

long long GroupNamed(const std::string& strName)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (long long lId = 1; lId < 200; ++lId) {
        COrgBean org;
        if (pSvc->OrgGetOrgBean(lId, org) == 0 && org.m_strOrgName == strName)
            return lId;
    }
    return -1;
}

// The map of 500 points (none of them a camera of the group), built once on the large site.
const BenchMap& TheMap()
{
    static BenchMap s_map = []() {
        BenchMap map;
        if (!bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large")))
            return map;
        CServiceManager* pSvc = CServiceManager::GetInstance();
        const long long lGroup = GroupNamed("Region 1 Lobby");
        std::list<CCameraInfo> cameras;
        if (lGroup < 0 || pSvc->GroupGetCameraList(lGroup, cameras, 1) != 0 || int(cameras.size()) != kGroupSize)
            return map;
        for (const CCameraInfo& camera : cameras)
            map.setGroupChn.insert(camera.m_lChnId);

        QImage image(kPicWidth, kPicHeight, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 90));
        const QString strPath = bench::ScratchDir().path() + QStringLiteral("/bench_drop.png");
        if (!image.save(strPath, "PNG"))
            return map;
        CEmapPic pic;
        pic.m_strName = QStringLiteral("bench_drop");
        pic.m_strPath = strPath;
        if (pSvc->PicAddElement(pic) != 0)
            return map;
        CEmapPointBean root;
        root.m_lParentId = 0;
        root.m_strName = "Bench Drop";
        root.m_nKind = 1;
        root.m_lLinkId = pic.m_lId;
        if (pSvc->EmapAddElement(root) != 0)
            return map;
        int nPlaced = 0;
        for (const CChannelBean& chn : bench::SiteVideoChannels()) {
            if (nPlaced == kPoints)
                break;
            if (DevIdOfChn(chn.m_lChnId) == DevIdOfChn(*map.setGroupChn.begin()))
                continue;
            CEmapPointBean point;
            point.m_lParentId = root.m_lId;
            point.m_strName = "Point " + std::to_string(nPlaced);
            point.m_lLinkId = chn.m_lChnId;
            point.m_nX = (nPlaced % 25) * (kPicWidth / 25) - kPicWidth / 2 + 40;
            point.m_nY = (nPlaced / 25) * (kPicHeight / 20) - kPicHeight / 2 + 40;
            if (pSvc->EmapAddElement(point) != 0)
                return map;
            ++nPlaced;
        }
        if (nPlaced != kPoints)
            return map;
        map.lMap = root.m_lId;
        map.lGroup = lGroup;
        return map;
    }();
    return s_map;
}

void SendDrop(QWidget* pTarget, long long lGroup, const QPoint& pt)
{
    QMimeData data;
    data.setProperty("lNodeType", kNodeLogicOrg);
    data.setProperty("id", lGroup);
    QDragEnterEvent enter(pt, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &enter);
    QDropEvent drop(pt, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
}

// Takes the group's points off the map again and waits until the canvas shows the 500.
bool RemoveGroupPoints(const BenchMap& map, MapWidget* pCanvas)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CEmapPointBean> elements;
    if (pSvc->EmapGetHotZone(map.lMap, elements) != 0)
        return false;
    std::list<CBatchTaskResult> lstDel;
    for (const CEmapPointBean& element : elements) {
        if (map.setGroupChn.count(element.m_lLinkId))
            lstDel.emplace_back(element.m_lId, 0);
    }
    if (!lstDel.empty() && pSvc->EmapDelHotPoints(lstDel) != 0)
        return false;
    return bench::WaitUntil([pCanvas]() { return pCanvas->Items().size() == kPoints; }, kDrawnTimeoutMs);
}

void BM_DropGroup50(benchmark::State& state)
{
    const BenchMap& map = TheMap();
    if (map.lMap < 0) {
        SetUpFailed(state, "the large site or its map of 500 points could not be set up");
        return;
    }
    MapForm page;
    page.resize(kWidth, kHeight);
    page.show();
    page.InitPage();
    QPushButton* pEdit = nullptr;
    for (QPushButton* pButton : page.findChildren<QPushButton*>()) {
        if (pButton->text() == QStringLiteral("Edit Map"))
            pEdit = pButton;
    }
    MapWidget* pCanvas = page.Canvas();
    if (pEdit == nullptr || !pEdit->isEnabled()) {
        SetUpFailed(state, "the page offered no edit mode");
        return;
    }
    pEdit->click();
    pCanvas->goToSelfMap(map.lMap);
    if (pCanvas->CurrentMap().m_lId != map.lMap || !bench::WaitUntil([&]() { return pCanvas->Items().size() == kPoints; }, kDrawnTimeoutMs)) {
        SetUpFailed(state, "the map of 500 points was not shown");
        return;
    }
    int nReloads = 0;
    QObject::connect(pCanvas, &MapWidget::current_map, [&nReloads](CEmapBean&) { ++nReloads; });
    double dCpu = 0;
    int nTotalReloads = 0;
    for (auto _ : state) {
        // At the left of the picture, so that the row runs right across it.
        const QPoint pt = pCanvas->mapFromScene(QPointF(-kPicWidth / 2 + 100, 0));
        nReloads = 0;
        QElapsedTimer timer;
        timer.start();
        const double dCpuStart = ThreadCpuSeconds();
        SendDrop(pCanvas->viewport(), map.lGroup, pt);
        const bool bDrawn = bench::WaitUntil(
            [&]() { return pCanvas->Items().size() == kPoints + kGroupSize; }, kDrawnTimeoutMs, 1);
        state.SetIterationTime(timer.nsecsElapsed() * 1e-9);
        dCpu += ThreadCpuSeconds() - dCpuStart;
        nTotalReloads += nReloads;
        if (!bDrawn) {
            SetUpFailed(state, "the dropped group was not drawn");
            return;
        }
        state.PauseTiming();
        if (!RemoveGroupPoints(map, pCanvas)) {
            SetUpFailed(state, "the group's points could not be taken off again");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["gui_ms"] = dCpu * 1000.0 / state.iterations();
    state.counters["map_reloads"] = double(nTotalReloads) / state.iterations();
}
BENCHMARK(BM_DropGroup50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
