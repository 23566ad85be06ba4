// Bursts of device status events reaching the encoding- and decoding-device lists: however many
// arrive, each list repaints or reloads once, 500 ms after the first.
//
// Targets: a burst of 1,000 status events costs the encoding list under 100 ms of GUI time in
// all and the decoding list under 50 ms, each with one repaint or reload (counter "coalesced").
//
// Run from build/bench/: ./bench_device_lists (offscreen unless a display is set).

#include "dev_decoder.h"
#include "dev_encode.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <list>

namespace {

const int kBurst = 1000;

bool SetUpSite(const QTemporaryDir& dir)
{
    static int s_nState = 0;
    if (s_nState == 0) {
        CServiceManager* pSvc = CServiceManager::GetInstance();
        SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
        s_nState = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0 ? 1 : -1;
    }
    return s_nState > 0;
}

// Raises the burst for one device, lets every event reach the list and its coalescing timer fire;
// the time counted is the GUI thread's work on the events (the timer's wait is not).
template <class Page> void Burst(benchmark::State& state, DEV_ID lDevId, const char* pszTimer)
{
    Page page;
    auto* pTimer = page.template findChild<QTimer*>(QLatin1String(pszTimer));
    int nFired = 0;
    QObject::connect(pTimer, &QTimer::timeout, [&nFired] { ++nFired; });
    double dCoalesced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nFired = 0;
        for (int i = 0; i < kBurst; ++i)
            SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, lDevId, 0));
        SimControl::WaitEventsDelivered();
        state.ResumeTiming();
        QCoreApplication::processEvents();
        state.PauseTiming();
        QElapsedTimer wait;
        wait.start();
        while (pTimer->isActive() && wait.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        dCoalesced = nFired;
        state.ResumeTiming();
    }
    state.counters["events"] = kBurst;
    state.counters["coalesced"] = dCoalesced;
}

void BM_EncodeListBurst(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!SetUpSite(*pDir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    Burst<DevEncode>(state, 1, "repaintTimer");
}

void BM_DecodeListBurst(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!SetUpSite(*pDir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    std::list<DEV_ID> lstDecoders;
    CServiceManager::GetInstance()->DevGetDeviceList(1, lstDecoders);
    Burst<DevDecoder>(state, lstDecoders.empty() ? 0 : lstDecoders.back(), "reloadTimer");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    benchmark::RegisterBenchmark("EncodeListBurst1000", BM_EncodeListBurst, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DecodeListBurst1000", BM_DecodeListBurst, &dir)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
