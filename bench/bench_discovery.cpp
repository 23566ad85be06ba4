// LAN discovery with 500 devices answering: the first period after a restart, where every new
// answer enters the table at once and the "Added" marks are asked again, and a period end that
// replaces the table with the period's answers.
//
// Targets: all 500 listed and marked within 200 ms of the last answer, with no stall of the GUI
// thread over 50 ms (counters "settle_ms" and "max_stall_ms"); a period end with 500 rows under
// 20 ms.
//
// Run from build/bench/: ./bench_discovery (offscreen unless a display is set).

#include "dev_search_form.h"
#include "online_dev_model_ex.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

const int kDevices = 500;

bool SetUpSite(const QTemporaryDir& dir)
{
    static int s_nState = 0;
    if (s_nState != 0)
        return s_nState > 0;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    s_nState = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0 ? 1 : -1;
    std::vector<CDiscoveryBean> lst;
    for (int i = 0; i < kDevices; ++i) {
        CDiscoveryBean b;
        b.m_strIp = "10.1." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250);
        b.m_strSerial = "BENCH" + std::to_string(100000 + i);
        b.m_strModel = "TC-D2";
        b.m_strDevCfg = "1CH";
        b.m_strVersion = "V1";
        b.m_strDevKind = "IPC";
        lst.push_back(b);
    }
    SimControl::SetLanDevices(lst);
    return s_nState > 0;
}

// Processes events until the panel lists every device and nothing is queued; meanwhile a 1-ms
// timer measures the longest the GUI thread went without returning to its event loop.
void Settle(DevSearchForm& form, double& dMaxStallMs)
{
    QElapsedTimer gap;
    gap.start();
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        dMaxStallMs = std::max(dMaxStallMs, gap.nsecsElapsed() / 1e6);
        gap.restart();
    });
    probe.start();
    while (form.GetModel()->rowCount() < kDevices)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    SimControl::WaitEventsDelivered();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// From the restart to the last answer listed and marked.
void BM_FirstPeriod(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!SetUpSite(*pDir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    DevSearchForm form;
    form.SetMode(0);
    form.show();
    auto* pRefresh = form.findChild<QPushButton*>(QStringLiteral("btnRefresh"));
    double dMaxStallMs = 0;
    double dSettleMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        pRefresh->click();
        Settle(form, dMaxStallMs);
        dSettleMs = std::max(dSettleMs, clock.nsecsElapsed() / 1e6);
        QThreadPool::globalInstance()->waitForDone();
    }
    state.counters["rows"] = form.GetModel()->rowCount();
    state.counters["settle_ms"] = dSettleMs;
    state.counters["max_stall_ms"] = dMaxStallMs;
}

// One period end with every device answering again.
void BM_PeriodEnd(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!SetUpSite(*pDir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    DevSearchForm form;
    form.SetMode(0);
    form.show();
    double dMaxStallMs = 0;
    Settle(form, dMaxStallMs);
    for (auto _ : state) {
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        CServiceManager::GetInstance()->DevOnvifDiscovery();
        SimControl::WaitEventsDelivered();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.OnTimeOut();
    }
    state.counters["rows"] = form.GetModel()->rowCount();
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
    benchmark::RegisterBenchmark("FirstPeriod500", BM_FirstPeriod, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PeriodEnd500", BM_PeriodEnd, &dir)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QThreadPool::globalInstance()->waitForDone();
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
