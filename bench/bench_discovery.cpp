// LAN discovery with 500 devices answering: the first period after a restart, where every new
// answer enters the table at once and the "Added" marks are asked again, and a period end that
// replaces the table with the period's answers. A few of the answers come from managed devices'
// addresses, so that the marks are seen to be right, not merely present.
//
// Targets: all 500 listed and marked within 200 ms of the last answer ("settle_ms": from the
// moment the library handed over its last answer to the moment the table lists every device with
// its right mark, wall time), with no stall of the GUI thread over 50 ms ("max_stall_cpu_ms":
// the most CPU time the GUI thread spent between two returns to its event loop, measured by a
// 1-ms probe; "max_stall_ms" is the same gap in wall time, which a loaded machine lengthens by
// whatever it takes the thread away); "gui_cpu_ms" is all the GUI thread's work from the click
// on. A period end with 500 rows under 20 ms (the time column of "PeriodEnd500", GUI thread).
//
// Run from build/bench/: ./bench_discovery (offscreen unless a display is set). It ends with a
// non-zero code when the site, the screen or the answers were missing.

#include "dev_search_form.h"
#include "online_dev_model_ex.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <list>
#include <set>

namespace {

const int kDevices = 500;
// Answers under the addresses of managed devices: their rows must read "Yes".
const int kManagedAnswers = 8;

bool g_bFailed = false;
std::set<std::string> g_managedIps;

void Fail(benchmark::State& state, const std::string& strWhy)
{
    g_bFailed = true;
    std::fprintf(stderr, "bench_discovery: %s\n", strWhy.c_str());
    state.SkipWithError(strWhy.c_str());
}

double GuiCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Watches the answers as the library hands them over, on its own thread: how many, and when the
// last one came.
class AnswerClock : public IObserver<CDiscoveryBean>
{
public:
    void Update(CDiscoveryBean& /*bean*/) override
    {
        m_dLastMs = NowMs();
        ++m_nCount;
    }
    void Reset()
    {
        m_nCount = 0;
        m_dLastMs = 0;
    }
    std::atomic<int> m_nCount{0};
    std::atomic<double> m_dLastMs{0};
};

AnswerClock g_answers;

bool SetUpSite(const QTemporaryDir& dir)
{
    static int s_nState = 0;
    if (s_nState != 0)
        return s_nState > 0;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    s_nState = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0 ? 1 : -1;
    if (s_nState < 0)
        return false;
    std::list<DEV_ID> lstManaged;
    pSvc->DevGetDeviceList(0, lstManaged);
    std::vector<CDiscoveryBean> lst;
    for (int i = 0; i < kDevices; ++i) {
        CDiscoveryBean b;
        b.m_strIp = "10.1." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250);
        b.m_strSerial = "BENCH" + std::to_string(100000 + i);
        b.m_strModel = "TC-D2";
        b.m_strDevCfg = "1CH";
        b.m_strVersion = "V1";
        b.m_strDevKind = "IPC";
        // A few answers, spread over the burst, come from devices already managed.
        if (i % (kDevices / kManagedAnswers) == 0 && !lstManaged.empty()) {
            CDeviceBean dev;
            if (pSvc->DevGetElement(lstManaged.front(), dev) == 0 && !dev.m_strIp.empty() &&
                !g_managedIps.count(dev.m_strIp)) {
                b.m_strIp = dev.m_strIp;
                g_managedIps.insert(dev.m_strIp);
            }
            lstManaged.pop_front();
        }
        lst.push_back(b);
    }
    SimControl::SetLanDevices(lst);
    pSvc->DevOnvifAttachEvent(&g_answers);
    if (g_managedIps.empty())
        s_nState = -1;
    return s_nState > 0;
}

// Every device listed once, with its right "Added" mark, and the count in the label.
bool Settled(DevSearchForm& form, QLabel* pLabel)
{
    OnLineDevModelEx* pModel = form.GetModel();
    if (pModel->rowCount() != kDevices || g_answers.m_nCount.load() < kDevices)
        return false;
    if (!pLabel->text().endsWith(QStringLiteral("(%1)").arg(kDevices)))
        return false;
    const QString strYes = OnLineDevModelEx::tr("Yes");
    for (int row = 0; row < kDevices; ++row) {
        const bool bManaged =
            g_managedIps.count(pModel->index(row, OnLineDevModelEx::ColIp).data().toString().toStdString()) != 0;
        if ((pModel->index(row, OnLineDevModelEx::ColAdded).data().toString() == strYes) != bManaged)
            return false;
    }
    return true;
}

// Shows the panel on the screen; an empty text when it is there.
std::string ShowPanel(DevSearchForm& form)
{
    form.SetMode(0);
    form.resize(1000, 400);
    form.show();
    QElapsedTimer wait;
    wait.start();
    while ((!form.windowHandle() || !form.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!form.windowHandle() || !form.windowHandle()->isExposed())
        return "the discovery panel was not exposed on the screen";
    if (!form.findChild<QPushButton*>(QStringLiteral("btnRefresh")) ||
        !form.findChild<QLabel*>(QStringLiteral("lblOnlineInfo")))
        return "the panel has no Refresh button or count label";
    return std::string();
}

// From the restart to the last answer listed and marked.
void BM_FirstPeriod(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!SetUpSite(*pDir)) {
        Fail(state, "the site did not start or has no managed device to answer for");
        return;
    }
    DevSearchForm form;
    std::string strError = ShowPanel(form);
    if (!strError.empty()) {
        Fail(state, strError);
        return;
    }
    auto* pRefresh = form.findChild<QPushButton*>(QStringLiteral("btnRefresh"));
    auto* pLabel = form.findChild<QLabel*>(QStringLiteral("lblOnlineInfo"));
    double dMaxStallMs = 0;
    double dMaxStallCpuMs = 0;
    double dSettleMs = 0;
    double dGuiCpuMs = 0;
    // The probe: every return of the GUI thread to its event loop that lets a 1-ms timer fire
    // closes one gap.
    double dGapWall = NowMs();
    double dGapCpu = GuiCpuMs();
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double dWall = NowMs();
        const double dCpu = GuiCpuMs();
        dMaxStallMs = std::max(dMaxStallMs, dWall - dGapWall);
        dMaxStallCpuMs = std::max(dMaxStallCpuMs, dCpu - dGapCpu);
        dGapWall = dWall;
        dGapCpu = dCpu;
    });
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass ends and its answers are through before this one starts.
        QThreadPool::globalInstance()->waitForDone();
        SimControl::WaitEventsDelivered();
        QCoreApplication::processEvents();
        g_answers.Reset();
        state.ResumeTiming();
        const double dStartCpu = GuiCpuMs();
        dGapWall = NowMs();
        dGapCpu = dStartCpu;
        probe.start();
        pRefresh->click();
        QElapsedTimer limit;
        limit.start();
        bool bSettled = false;
        while (!(bSettled = Settled(form, pLabel)) && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double dEnd = NowMs();
        probe.stop();
        dGuiCpuMs = std::max(dGuiCpuMs, GuiCpuMs() - dStartCpu);
        if (!bSettled) {
            Fail(state, "the panel did not list and mark the 500 answers within 10 s (rows " +
                            std::to_string(form.GetModel()->rowCount()) + ", answers " +
                            std::to_string(g_answers.m_nCount.load()) + ")");
            return;
        }
        dSettleMs = std::max(dSettleMs, dEnd - g_answers.m_dLastMs.load());
    }
    state.counters["rows"] = form.GetModel()->rowCount();
    state.counters["settle_ms"] = dSettleMs;
    state.counters["max_stall_ms"] = dMaxStallMs;
    state.counters["max_stall_cpu_ms"] = dMaxStallCpuMs;
    state.counters["gui_cpu_ms"] = dGuiCpuMs;
}

// One period end with every device answering again.
void BM_PeriodEnd(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!SetUpSite(*pDir)) {
        Fail(state, "the site did not start or has no managed device to answer for");
        return;
    }
    DevSearchForm form;
    std::string strError = ShowPanel(form);
    if (!strError.empty()) {
        Fail(state, strError);
        return;
    }
    auto* pLabel = form.findChild<QLabel*>(QStringLiteral("lblOnlineInfo"));
    QElapsedTimer limit;
    limit.start();
    while (!Settled(form, pLabel) && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (form.GetModel()->rowCount() != kDevices) {
        Fail(state, "the first period did not list the 500 answers");
        return;
    }
    double dWorstCpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        CServiceManager::GetInstance()->DevOnvifDiscovery();
        SimControl::WaitEventsDelivered();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const double t0 = GuiCpuMs();
        form.OnTimeOut();
        dWorstCpuMs = std::max(dWorstCpuMs, GuiCpuMs() - t0);
        if (form.GetModel()->rowCount() != kDevices) {
            Fail(state, "a period end lost rows");
            return;
        }
    }
    state.counters["rows"] = form.GetModel()->rowCount();
    state.counters["worst_cpu_ms"] = dWorstCpuMs;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QGuiApplication::primaryScreen()) {
        std::fprintf(stderr, "bench_discovery: no screen\n");
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_discovery: no scratch folder\n");
        return 2;
    }
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    benchmark::RegisterBenchmark("FirstPeriod500", BM_FirstPeriod, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PeriodEnd500", BM_PeriodEnd, &dir)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QThreadPool::globalInstance()->waitForDone();
    CServiceManager::GetInstance()->DevOnvifDetachEvent(&g_answers);
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return g_bFailed ? 1 : 0;
}
