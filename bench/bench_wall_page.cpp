// The TV-wall page on the large site (1,000 recorders, 64,000 cameras): the wall's channel tree
// built, against the full load of the shared device tree, with the device reads it makes.

#include "device_panel.h"
#include "wall_channel_panel.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>

namespace {

bool StartLargeSite(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/large/"), 1, QStringLiteral("large"));
    s_bStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
    return s_bStarted;
}

int DeviceCount()
{
    std::list<DEV_ID> lstDev;
    CServiceManager::GetInstance()->DevGetDeviceList(0, lstDev);
    return static_cast<int>(lstDev.size());
}

// The shared device tree's full load, as the resource-tree benchmark measures it: the yardstick.
void BM_SharedTreeFullLoad(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    DevicePanel panel;
    panel.resize(300, 800);
    for (auto _ : state)
        panel.Reload();
}

// The wall's channel tree as the Operation tab builds it (constructed, which loads it); the
// counters give the device reads of one build and "vs_shared_tree", its mean time over the
// shared tree's full load, measured alternately in the same run so that the machine's load
// weighs on both alike.
void BM_WallChannelPanelBuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    DevicePanel shared;
    shared.resize(300, 800);
    qint64 nWallNs = 0;
    qint64 nSharedNs = 0;
    int nReadsMax = 0;
    for (auto _ : state) {
        SimControl::ResetCallCounts();
        QElapsedTimer clock;
        clock.start();
        auto* pPanel = new WallChannelPanel();
        nWallNs += clock.nsecsElapsed();
        nReadsMax = std::max(nReadsMax, SimControl::CallCount("DevGetElement"));
        state.PauseTiming();
        delete pPanel;
        clock.restart();
        shared.Reload();
        nSharedNs += clock.nsecsElapsed();
        state.ResumeTiming();
    }
    const int nDevices = DeviceCount();
    state.counters["devices"] = nDevices;
    state.counters["device_reads"] = nReadsMax;
    state.counters["vs_shared_tree"] = nSharedNs ? double(nWallNs) / double(nSharedNs) : 0.0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Run by hand from build/bench/: the pinyin readings lie in the build folder above.
    if (qEnvironmentVariableIsEmpty("TORVEL_MODULE_DIR") &&
        !QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/res/Unihan_Readings.txt")))
        qputenv("TORVEL_MODULE_DIR",
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath().toUtf8());
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("SharedTreeFullLoad", BM_SharedTreeFullLoad, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WallChannelPanelBuild", BM_WallChannelPanelBuild, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
