// The decoder trees of the wall definition at their largest, on a site of fifty decoders with 64
// outputs each: the decoder tree of a DC wall beside a 36 x 36 binding grid (every channel asks
// the grid for its bound mark), and the signal-source tree of a 36 x 36 wall bound to twenty of
// the decoders. Targets: the decoder tree under 100 ms; the signal-source tree under 50 ms.

#include "BenchSite.h"
#include "decoder_panel.h"
#include "wall_local_chn.h"
#include "wall_wnd.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int kSide = 36;
const int kBoundDecoders = 20;

std::vector<CHN_ID> DecodingChannels(int nDecoders)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> devs;
    pSvc->DevGetDeviceList(DEVICE_TYPE_DECODE, devs);
    std::vector<CHN_ID> chns;
    for (DEV_ID lDev : devs) {
        if (nDecoders-- == 0)
            break;
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, CHN_TYPE_DECODE, 0, lst);
        for (const CChannelBean& c : lst)
            chns.push_back(c.m_lChnId);
    }
    return chns;
}

// A 36 x 36 DC wall whose screens are bound, in order, to the outputs of the first decoders.
CVideoWallInfo BigWall(const std::vector<CHN_ID>& chns)
{
    CVideoWallInfo wall;
    wall.m_strName = "Big";
    wall.m_nWallType = VIDEOWALL_TYPE_DC;
    wall.m_nRows = kSide;
    wall.m_nCols = kSide;
    wall.m_nOutFmt = 14;
    for (size_t i = 0; i < chns.size() && i < size_t(kSide * kSide); ++i)
        wall.m_mapBind[static_cast<long long>(i + 1)].m_lChnId = chns[i];
    return wall;
}

void BM_DecoderTreeBesideGrid(benchmark::State& state)
{
    const CVideoWallInfo wall = BigWall(DecodingChannels(kBoundDecoders));
    WallWnd grid;
    grid.SetWall(wall);
    DecoderPanel panel;
    QObject::connect(&panel, &DecoderPanel::get_decchn_status, &grid, &WallWnd::GetChannelStatus, Qt::DirectConnection);
    for (auto _ : state) {
        panel.InitPanel(VIDEOWALL_TYPE_DC, true);
        panel.SetResolution(14);
    }
    std::list<CHN_ID> shown;
    panel.GetShownChannels(shown);
    state.counters["channels"] = static_cast<double>(shown.size());
}

void BM_SignalSourceTree(benchmark::State& state)
{
    // the benchmark body runs more than once; the wall is stored on the first run
    static CVideoWallInfo wall = BigWall(DecodingChannels(kBoundDecoders));
    if (wall.m_lWallId < 0) {
        if (int rc = CServiceManager::GetInstance()->VideoWallAddWall(wall)) {
            state.SkipWithError(("the wall was not stored: " + std::to_string(rc)).c_str());
            return;
        }
    }
    WallLocalChn tree;
    for (auto _ : state)
        tree.SetWall(wall.m_lWallId);
    state.counters["screens"] = static_cast<double>(wall.m_mapBind.size());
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
    if (!bench::StartSite(dir.path() + QStringLiteral("/decoders/"), QStringLiteral("decoders")))
        return 1;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    benchmark::RegisterBenchmark("DecoderTree50x64Beside36x36Grid", BM_DecoderTreeBesideGrid)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SignalSourceTree36x36On20Decoders", BM_SignalSourceTree)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pSvc->CleanupService();
    return 0;
}
