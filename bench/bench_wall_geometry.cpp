// The wall canvas's arithmetic on the largest wall a decoder drives, 36 x 36 screens of 3840 x
// 2160 pixels: loading the wall, converting between wall units, canvas pixels and real pixels,
// and the unbound-screen test over all 1,296 screens.
// Targets: SetWall under 2 ms; a million conversions under 50 ms; TouchesUnboundScreen under
// 20 microseconds.

#include "BenchSite.h"
#include "wall_scene.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int U = VIDEOWALL_SCREEN_UNITS;

// A DX wall of 36 x 36 screens on the demo site's decoding device, every screen bound but the
// last, so the unbound-screen test walks the whole list.
CVideoWallInfo BigWall()
{
    static CVideoWallInfo s_wall;
    if (s_wall.m_nCols)
        return s_wall;
    std::list<CVideoWallInfo> walls;
    CServiceManager::GetInstance()->VideoWallGetList(walls);
    s_wall.m_lWallId = 1;
    s_wall.m_nWallType = 1;
    s_wall.m_lDecoderId = walls.empty() ? 0 : walls.front().m_lDecoderId;
    s_wall.m_nCols = 36;
    s_wall.m_nRows = 36;
    s_wall.m_nOutFmt = 26;
    for (long long n = 1; n < 36 * 36; ++n)
        s_wall.m_mapBind[n].m_lChnId = n;
    return s_wall;
}

void BM_SetWall(benchmark::State& state)
{
    WallScene scene(false);
    scene.resize(1600, 900);
    const CVideoWallInfo wall = BigWall();
    CADUCapability cap;
    cap.m_nMaxDecodePane = 32;
    for (auto _ : state)
        scene.SetWall(wall, cap);
}

void BM_Conversions(benchmark::State& state)
{
    WallScene scene(false);
    scene.resize(1600, 900);
    scene.SetWall(BigWall(), CADUCapability());
    long long nSum = 0;
    for (auto _ : state) {
        // a million conversions: a quarter each way on each axis
        for (int i = 0; i < 250000; ++i) {
            nSum += scene.Pos2ScreenX(i * 1451 % (36 * U));
            nSum += scene.Pos2ScreenY(i * 1453 % (36 * U));
            nSum += scene.Screen2PosX(i % 1600);
            nSum += scene.Screen2PosY(i % 900);
        }
        benchmark::DoNotOptimize(nSum);
    }
}

void BM_RealPixels(benchmark::State& state)
{
    WallScene scene(false);
    scene.resize(1600, 900);
    scene.SetWall(BigWall(), CADUCapability());
    QRect out;
    for (auto _ : state) {
        for (int i = 0; i < 500000; ++i) {
            const QRect area(QPoint(i % (35 * U), i % (35 * U)), QPoint(i % (35 * U) + U, i % (35 * U) + U));
            scene.OnPos2Pixel(area, out);
            scene.OnPixel2Pos(out, out);
        }
        benchmark::DoNotOptimize(out);
    }
}

void BM_TouchesUnboundScreen(benchmark::State& state)
{
    WallScene scene(false);
    scene.SetWall(BigWall(), CADUCapability());
    // only the last screen is unbound: every screen is looked at
    const QRect area(QPoint(35 * U + 10, 35 * U + 10), QPoint(36 * U - 10, 36 * U - 10));
    bool bTouches = false;
    for (auto _ : state) {
        bTouches = scene.TouchesUnboundScreen(area);
        benchmark::DoNotOptimize(bTouches);
    }
    if (!bTouches)
        state.SkipWithError("the unbound screen was not found");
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
    benchmark::RegisterBenchmark("SetWall36x36", BM_SetWall)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MillionConversions36x36", BM_Conversions)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MillionRealPixelConversions36x36", BM_RealPixels)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TouchesUnboundScreen1296", BM_TouchesUnboundScreen)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pSvc->CleanupService();
    return 0;
}
