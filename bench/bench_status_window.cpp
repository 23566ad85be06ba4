// The device-status window over 64 recorders with 64 cameras each (4,160 rows), and over twice
// as many for the scale: a reload on the GUI thread, and the recording reports its pass sends
// back, applied one by one.
//
// Targets:
// - a reload under 50 ms of GUI time (counter "gui_ms": the GUI thread's CPU time in the reload
//   and the paint that follows it; "svc_ms" is what the same service queries cost on their own,
//   part of "reload_ms"; "reload_in_pass_worst_ms" is the wall time of a reload that first stops
//   a running pass), the carried-over flags looked up by a hash, so that twice the rows at
//   most double it (the line "reload scale" printed at the end: 128 over 64 recorders, <= 2);
// - each report applied in O(1) through an index by code (counter "report_us" stays flat from 64
//   to 128 recorders: the line "report scale" at the end, ~1).
//
// The site is the large one cut down to the recorders named; the window is shown on a real
// screen (offscreen unless a display is set). Run from build/bench/: ./bench_status_window

#include "c_status_window.h"
#include "dev_status_table_view.h"
#include "encode_dev_status_model_ex.h"

#include "BenchSite.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <list>
#include <map>
#include <vector>

namespace {

const int kCameras = 64;

bool g_bFailed = false;
// The fastest reload and report cost seen for each size, for the scale lines.
std::map<int, double> g_reloadMs;
std::map<int, double> g_reportUs;

void Fail(benchmark::State& state, const std::string& strWhy)
{
    g_bFailed = true;
    std::fprintf(stderr, "bench_status_window: %s\n", strWhy.c_str());
    state.SkipWithError(strWhy.c_str());
}

double GuiCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

bool StartOnce(const QTemporaryDir& dir)
{
    static int s_nState = 0;
    if (s_nState == 0)
        s_nState = bench::StartSite(dir.path() + QStringLiteral("/large/"), QStringLiteral("large")) ? 1 : -1;
    return s_nState > 0;
}

// Leaves the first nRecorders recorders with 64 cameras on the site and deletes every other
// device; false when fewer are left than asked.
bool CutSiteTo(int nRecorders)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::map<DEV_ID, std::list<CCameraInfo>> mapDevCamera;
    if (pSvc->DevGetAllDevAndCameraMap(mapDevCamera) != 0)
        return false;
    std::list<DEV_ID> lstGone;
    int nKept = 0;
    for (const auto& kv : mapDevCamera) {
        CDeviceBean dev;
        const bool bRecorder = pSvc->DevGetElement(kv.first, dev) == 0 && dev.m_nDevType == 1 &&
                               static_cast<int>(kv.second.size()) == kCameras;
        if (bRecorder && nKept < nRecorders)
            ++nKept;
        else
            lstGone.push_back(kv.first);
    }
    std::list<DEV_ID> lstAll;
    pSvc->DevGetDeviceList(0, lstAll);
    for (DEV_ID id : lstAll) {
        if (!mapDevCamera.count(id))
            lstGone.push_back(id);
    }
    if (!lstGone.empty() && pSvc->DevDelElements(lstGone) != 0)
        return false;
    return nKept == nRecorders;
}

// What the reload asks of the service, on its own.
double ServiceQueriesMs()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const double t0 = GuiCpuMs();
    std::map<DEV_ID, std::list<CCameraInfo>> mapDevCamera;
    pSvc->DevGetAllDevAndCameraMap(mapDevCamera);
    for (const auto& kv : mapDevCamera) {
        CDeviceBean dev;
        pSvc->DevGetElement(kv.first, dev);
    }
    return GuiCpuMs() - t0;
}

// Shows the window and reloads it once; its pass ended and its reports applied. An empty text
// when all took place.
std::string ShowWindow(CStatusWindow& window, int nRecorders)
{
    window.show();
    QElapsedTimer wait;
    wait.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!window.windowHandle() || !window.windowHandle()->isExposed())
        return "the status window was not exposed on the screen";
    if (int rc = window.RefreshStatus())
        return "the reload failed with " + std::to_string(rc);
    if (!window.GetStatusThread()->wait(60000))
        return "the status pass did not end";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const int nRows = window.AllRows().size();
    if (nRows != nRecorders * (1 + kCameras))
        return "expected " + std::to_string(nRecorders * (1 + kCameras)) + " rows, got " + std::to_string(nRows);
    if (window.GetModel()->rowCount() != nRecorders)
        return "the table does not show the recorders";
    return std::string();
}

void BM_Reload(benchmark::State& state, const QTemporaryDir* pDir)
{
    const int nRecorders = static_cast<int>(state.range(0));
    if (!StartOnce(*pDir) || !CutSiteTo(nRecorders)) {
        Fail(state, "no large site with " + std::to_string(nRecorders) + " recorders of 64 cameras");
        return;
    }
    CStatusWindow window;
    const std::string strError = ShowWindow(window, nRecorders);
    if (!strError.empty()) {
        Fail(state, strError);
        return;
    }
    double dBestGui = 1e9;
    double dWorstGui = 0;
    double dBestReload = 1e9;
    double dSvc = 1e9;
    double dDuringPass = 0;
    for (auto _ : state) {
        dSvc = std::min(dSvc, ServiceQueriesMs());
        const double t0 = GuiCpuMs();
        const int rc = window.RefreshStatus();
        const double t1 = GuiCpuMs();
        window.repaint();
        const double t2 = GuiCpuMs();
        if (rc != 0) {
            Fail(state, "a reload failed with " + std::to_string(rc));
            return;
        }
        state.SetIterationTime((t2 - t0) / 1e3);
        dBestGui = std::min(dBestGui, t2 - t0);
        dWorstGui = std::max(dWorstGui, t2 - t0);
        dBestReload = std::min(dBestReload, t1 - t0);
        // A Refresh while the pass runs stops it first: the GUI thread waits for the pass to
        // reach its next row, which must stay short.
        const auto w0 = std::chrono::steady_clock::now();
        window.RefreshStatus();
        dDuringPass = std::max(
            dDuringPass, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
        // The pass of this reload runs on and reports back outside the measure, so that the next
        // reload does not stop it.
        window.GetStatusThread()->wait();
        QCoreApplication::processEvents();
    }
    g_reloadMs[nRecorders] = dBestReload;
    state.counters["rows"] = window.AllRows().size();
    state.counters["gui_ms"] = dBestGui;
    state.counters["gui_worst_ms"] = dWorstGui;
    state.counters["reload_ms"] = dBestReload;
    state.counters["svc_ms"] = dSvc;
    state.counters["reload_in_pass_worst_ms"] = dDuringPass;
    state.counters["target_ms"] = 50;
}

// Reports for every camera in turn, each a change, applied as they arrive from the pass.
void BM_Reports(benchmark::State& state, const QTemporaryDir* pDir)
{
    const int nRecorders = static_cast<int>(state.range(0));
    if (!StartOnce(*pDir) || !CutSiteTo(nRecorders)) {
        Fail(state, "no large site with " + std::to_string(nRecorders) + " recorders of 64 cameras");
        return;
    }
    CStatusWindow window;
    const std::string strError = ShowWindow(window, nRecorders);
    if (!strError.empty()) {
        Fail(state, strError);
        return;
    }
    std::vector<QString> codes;
    for (const CDevStatusBean& row : window.AllRows()) {
        if (!row.m_bIsDev)
            codes.push_back(QString::fromStdString(row.m_cameraInfo.m_strCameraCode));
    }
    bool bRecording = true;
    double dBestUs = 1e9;
    for (auto _ : state) {
        const double t0 = GuiCpuMs();
        for (const QString& strCode : codes)
            window.OnRecStatusChanged(strCode, bRecording);
        const double t1 = GuiCpuMs();
        state.SetIterationTime((t1 - t0) / 1e3);
        dBestUs = std::min(dBestUs, (t1 - t0) * 1e3 / codes.size());
        bRecording = !bRecording;
        QCoreApplication::processEvents();
    }
    // The reports reached their rows.
    for (const CDevStatusBean& row : window.AllRows()) {
        if (!row.m_bIsDev && row.m_bRecording != (bRecording ? 0 : 1)) {
            Fail(state, "a report did not reach its row");
            return;
        }
    }
    g_reportUs[nRecorders] = dBestUs;
    state.counters["reports"] = static_cast<double>(codes.size());
    state.counters["report_us"] = dBestUs;
}

void PrintScale(const char* pszWhat, const std::map<int, double>& figures, const char* pszTarget)
{
    if (figures.count(64) && figures.count(128) && figures.at(64) > 0)
        std::printf("%s: 128 over 64 recorders = %.2f (%.3f / %.3f; target %s)\n", pszWhat,
                    figures.at(128) / figures.at(64), figures.at(128), figures.at(64), pszTarget);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QGuiApplication::primaryScreen()) {
        std::fprintf(stderr, "bench_status_window: no screen\n");
        return 2;
    }
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_status_window: no scratch folder\n");
        return 2;
    }
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    // The site only shrinks: the larger size runs first.
    for (int nRecorders : {128, 64}) {
        benchmark::RegisterBenchmark("Reload", BM_Reload, &dir)
            ->Arg(nRecorders)
            ->ArgName("recorders")
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Reports", BM_Reports, &dir)
            ->Arg(nRecorders)
            ->ArgName("recorders")
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintScale("reload scale", g_reloadMs, "<= 2");
    PrintScale("report scale", g_reportUs, "~1, flat");
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return g_bFailed ? 1 : 0;
}
