// Wall panes at their largest: composing the caption of every pane of 20 walls of four
// 64-pane windows (5,120 panes, each bound to a channel the service is asked about), and
// repainting a pane frame that draws the dotted split lines of the 64-pane layout.
// Targets: all 5,120 captions under 100 ms (under 20 us a pane); one repaint under 50 us.

#include "BenchSite.h"
#include "wall_grid.h"
#include "wall_pane.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const int kWalls = 20;
const int kWindows = 4;
const int kPanes = 64;

// Every video channel of the site, so the panes ask the service about many channels.
std::vector<CHN_ID> VideoChannels()
{
    std::vector<CHN_ID> chns;
    std::list<DEV_ID> devs;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->DevGetDeviceList(DEVICE_TYPE_ENCODE, devs);
    for (DEV_ID lDev : devs) {
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0xFFFFFFFF, lst);
        for (const CChannelBean& c : lst)
            chns.push_back(c.m_lChnId);
    }
    return chns;
}

void BM_RefreshAllPanes(benchmark::State& state)
{
    const std::vector<CHN_ID> chns = VideoChannels();
    if (chns.empty()) {
        state.SkipWithError("no video channels");
        return;
    }
    QWidget host;
    std::vector<WallPane*> panes;
    panes.reserve(kWalls * kWindows * kPanes);
    for (int w = 0; w < kWalls; ++w) {
        for (int n = 0; n < kWindows; ++n) {
            for (int p = 0; p < kPanes; ++p) {
                auto* pPane = new WallPane(w + 1, n + 1, 1, nullptr);
                pPane->setParent(&host);
                CVideoWallSceneSubWndInfo info;
                info.m_nSubWndId = p;
                info.m_lChnId = chns[panes.size() % chns.size()];
                info.m_nPlayKind = 2;
                pPane->SetSubWndInfo(info);
                panes.push_back(pPane);
            }
        }
    }
    for (auto _ : state) {
        for (WallPane* pPane : panes)
            pPane->RefreshStatus();
    }
    state.counters["panes"] = static_cast<double>(panes.size());
}

void BM_RepaintGrid64(benchmark::State& state)
{
    QWidget host;
    host.resize(480, 270);
    WallGrid grid(&host);
    grid.setGeometry(0, 0, 480, 270);
    grid.SetLayoutType(20);
    grid.SetShowSplitLines(true);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        grid.render(&image);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    if (!bench::StartSite(dir.path() + QStringLiteral("/demo/"), QStringLiteral("demo")))
        return 1;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    benchmark::RegisterBenchmark("RefreshStatus5120BoundPanes", BM_RefreshAllPanes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RepaintGridLayout20", BM_RepaintGrid64)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pSvc->CleanupService();
    return 0;
}
