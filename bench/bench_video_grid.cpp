// A 64-window video grid: making it, tearing it down, and 64 windows playing live video at
// 25 frames a second (the stand-in's synthetic video included), measured as the share of one
// core the whole process uses. Runs on the offscreen platform unless another one is asked for.

#include "BenchSite.h"
#include "video_manager.h"
#include "video_play.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <ctime>
#include <list>
#include <memory>

namespace {

const int kWindows = 64;
const VIDEO_LAYOUT_E kLayout64 = static_cast<VIDEO_LAYOUT_E>(20);

bool StartSite(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    s_bStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
    return s_bStarted;
}

// Runs the event loop for a while without spinning: what it costs is the grid's own work.
void Spin(int nMs)
{
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}

double CpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

double ProcessCpuSeconds()
{
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// CPU time of the GUI thread: what the operator waits for, whatever else the machine runs.
double GuiCpuSeconds()
{
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// A page with its grid, as the live page holds it.
struct Page
{
    Page()
    {
        host.resize(1280, 720);
        grid = new VideoManager(&host);
        auto* pLayout = new QVBoxLayout(&host);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(grid);
        grid->Init(0, true, 0);
        grid->SetPaneLayout(kLayout64);
        host.show();
        QApplication::processEvents();
    }
    QWidget host;
    VideoManager* grid;
};

// Counts the paints of the windows' video areas.
class PaintCounter : public QObject
{
public:
    quint64 nPaints = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++nPaints;
        return QObject::eventFilter(pWatched, pEvent);
    }
};

std::list<CHN_ID> OnlineVideoChannels()
{
    std::list<CHN_ID> lst;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (DEV_ID lDev = 1; lDev < 64; ++lDev) {
        std::list<CChannelBean> chns;
        if (pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0xFFFFFFFFu, chns) != 0)
            continue;
        for (const CChannelBean& c : chns) {
            if (c.m_nChnType == CHN_TYPE_VIDEO && IsOnlineStatus(c.m_nStatus) && (c.m_nAbility & CHN_ABILITY_LIVE))
                lst.push_back(c.m_lChnId);
        }
    }
    return lst;
}

void BM_CreateGrid64(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("site did not start");
        return;
    }
    double dTotalMs = 0;
    double dCpuMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double dCpu0 = GuiCpuSeconds();
        auto page = std::make_unique<Page>();
        dCpuMs += (GuiCpuSeconds() - dCpu0) * 1000;
        const double dMs = t.nsecsElapsed() / 1e6;
        dTotalMs += dMs;
        state.SetIterationTime(dMs / 1000.0);
        page.reset();
        QApplication::processEvents();
    }
    state.counters["create_ms"] = benchmark::Counter(dTotalMs, benchmark::Counter::kAvgIterations);
    state.counters["create_gui_cpu_ms"] = benchmark::Counter(dCpuMs, benchmark::Counter::kAvgIterations);
}

void BM_TeardownGrid64(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("site did not start");
        return;
    }
    double dTotalMs = 0;
    double dCpuMs = 0;
    for (auto _ : state) {
        auto page = std::make_unique<Page>();
        Spin(50);
        QElapsedTimer t;
        t.start();
        const double dCpu0 = GuiCpuSeconds();
        page.reset();
        dCpuMs += (GuiCpuSeconds() - dCpu0) * 1000;
        const double dMs = t.nsecsElapsed() / 1e6;
        dTotalMs += dMs;
        state.SetIterationTime(dMs / 1000.0);
        QApplication::processEvents();
    }
    state.counters["teardown_ms"] = benchmark::Counter(dTotalMs, benchmark::Counter::kAvgIterations);
    state.counters["teardown_gui_cpu_ms"] = benchmark::Counter(dCpuMs, benchmark::Counter::kAvgIterations);
}

// 64 windows playing live video; the figure is the process's CPU time over wall time.
void BM_Play64(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("site did not start");
        return;
    }
    const int nSeconds = static_cast<int>(state.range(0));
    const std::list<CHN_ID> lstChn = OnlineVideoChannels();
    if (lstChn.empty()) {
        state.SkipWithError("no channel to play");
        return;
    }
    for (auto _ : state) {
        Page page;
        PaintCounter counter;
        auto it = lstChn.begin();
        for (int i = 0; i < kWindows; ++i) {
            page.grid->GetPane(i)->PlayChannel(*it, 255);
            if (++it == lstChn.end())
                it = lstChn.begin();
        }
        // Until every window shows video.
        QElapsedTimer wait;
        wait.start();
        int nPlaying = 0;
        while (wait.elapsed() < 20000) {
            Spin(20);
            nPlaying = 0;
            for (int i = 0; i < kWindows; ++i)
                nPlaying += page.grid->GetPane(i)->GetPlayStatus().bPlaying ? 1 : 0;
            if (nPlaying == kWindows)
                break;
        }
        Spin(500);
        // Installed after the stand-in's painter, so that it sees each paint first.
        for (int i = 0; i < kWindows; ++i)
            page.grid->GetPane(i)->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->installEventFilter(&counter);
        counter.nPaints = 0;
        const double dCpu0 = ProcessCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        Spin(nSeconds * 1000);
        const double dWall = wall.nsecsElapsed() / 1e9;
        const double dCpu = ProcessCpuSeconds() - dCpu0;
        state.SetIterationTime(dWall);
        state.counters["windows_playing"] = nPlaying;
        state.counters["cores"] = dCpu / dWall;
        state.counters["fps_per_window"] = counter.nPaints / dWall / kWindows;
        for (int i = 0; i < kWindows; ++i)
            page.grid->GetPane(i)->StopPlay();
        Spin(200);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    if (qEnvironmentVariableIsEmpty("TORVEL_ALARM_INTERVAL"))
        qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    // Targets: under 300 ms to make and to tear down the grid; under 0.5 cores for 64 windows
    // playing at 25 frames a second.
    benchmark::RegisterBenchmark("CreateGrid64", BM_CreateGrid64, &dir)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TeardownGrid64", BM_TeardownGrid64, &dir)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Play64Windows", BM_Play64, &dir)
        ->Arg(10)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
