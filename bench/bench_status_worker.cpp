// The device-status window's pass on its worker thread over 64 recorders with 64 cameras each
// (4,160 rows, 64 disk queries) on the large site: a first pass where every recording camera is
// reported, and a second one over the flags the first left, which must report nothing but the
// 64 disk records.
//
// Targets: one pass under 150 ms (counter "pass_worst_ms", the pass's wall time from start to end,
// with "pass_cpu_worst_ms" the worker thread's CPU time beside it); the second pass emits only the 64
// disk reports (counters "rec_reports" 0 and "disk_reports" 64 on "SecondPass").
//
// Run from build/bench/: ./bench_status_worker

#include "dev_status_bean.h"
#include "refresh_status_thread.h"

#include "BenchSite.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <pthread.h>

namespace {

const int kRecorders = 64;
const int kCameras = 64;
const int kRows = kRecorders * (1 + kCameras);

// Set when a benchmark could not do its work: the program then ends with a non-zero code.
bool g_bFailed = false;

void Fail(benchmark::State& state, const std::string& strWhy)
{
    g_bFailed = true;
    std::fprintf(stderr, "bench_status_worker: %s\n", strWhy.c_str());
    state.SkipWithError(strWhy.c_str());
}

// The rows the window hands its pass: the first 64 recorders of the site with their cameras,
// read as the window reads them.
QList<CDevStatusBean> RecorderRows()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::map<DEV_ID, std::list<CCameraInfo>> mapDevCamera;
    QList<CDevStatusBean> rows;
    if (pSvc->DevGetAllDevAndCameraMap(mapDevCamera) != 0)
        return rows;
    int nRecorders = 0;
    for (const auto& kv : mapDevCamera) {
        if (nRecorders == kRecorders)
            break;
        CDevStatusBean device;
        if (pSvc->DevGetElement(kv.first, device.m_deviceInfo) != 0 || device.m_deviceInfo.m_nDevType != 1 ||
            static_cast<int>(kv.second.size()) != kCameras)
            continue;
        device.m_bIsDev = 1;
        device.m_bHasChild = true;
        rows.append(device);
        for (const CCameraInfo& camera : kv.second) {
            CDevStatusBean channel;
            channel.m_bIsDev = 0;
            channel.m_cameraInfo = camera;
            channel.m_nDevId = static_cast<int>(kv.first);
            rows.append(channel);
        }
        ++nRecorders;
    }
    return rows;
}

double ThreadCpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One pass of the worker thread as the window starts it; counts its reports, applies the
// recording flags to the rows as the window does, and frees the disk records.
struct PassRun
{
    RefreshStatusThread thread;
    QHash<QString, bool> reported;
    int nRecReports = 0;
    int nDiskReports = 0;
    double dCpuMs = 0;
    double dCpuStartMs = 0;

    PassRun()
    {
        // Both run on the pass's own thread: its CPU clock is read there.
        QObject::connect(
            &thread, &QThread::started, &thread, [this] { dCpuStartMs = ThreadCpuMs(CLOCK_THREAD_CPUTIME_ID); },
            Qt::DirectConnection);
        QObject::connect(
            &thread, &QThread::finished, &thread,
            [this] { dCpuMs = ThreadCpuMs(CLOCK_THREAD_CPUTIME_ID) - dCpuStartMs; }, Qt::DirectConnection);
        QObject::connect(
            &thread, &RefreshStatusThread::rec_status_changed, &thread,
            [this](QString strCode, bool bRecording) {
                ++nRecReports;
                reported.insert(strCode, bRecording);
            },
            Qt::DirectConnection);
        QObject::connect(
            &thread, &RefreshStatusThread::disk_status_changed, &thread,
            [this](long, quintptr pDisk) {
                ++nDiskReports;
                thread.TakeDisk(pDisk);
            },
            Qt::DirectConnection);
    }

    // Returns the wall time in ms, or a negative value when the pass did not end.
    double Run(const QList<CDevStatusBean>& rows)
    {
        reported.clear();
        nRecReports = 0;
        nDiskReports = 0;
        thread.m_bStop = false;
        thread.m_listDev = rows;
        const auto t0 = std::chrono::steady_clock::now();
        thread.start();
        if (!thread.wait(60000))
            return -1;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

    // The flags the window holds after the reports of the last pass.
    void Apply(QList<CDevStatusBean>& rows) const
    {
        for (CDevStatusBean& row : rows) {
            const std::string& strCode =
                row.m_bIsDev ? row.m_deviceInfo.m_strDevCode : row.m_cameraInfo.m_strCameraCode;
            const auto it = reported.constFind(QString::fromStdString(strCode));
            if (it != reported.constEnd())
                row.m_bRecording = it.value() ? 1 : 0;
        }
    }
};

bool SetUp(const QTemporaryDir& dir, QList<CDevStatusBean>& rows, std::string& strError)
{
    static int s_nState = 0;
    static QList<CDevStatusBean> s_rows;
    static std::string s_strError;
    if (s_nState == 0) {
        if (!bench::StartSite(dir.path() + QStringLiteral("/large/"), QStringLiteral("large"))) {
            s_strError = "the large site did not start";
        } else {
            s_rows = RecorderRows();
            if (s_rows.size() != kRows)
                s_strError =
                    "expected " + std::to_string(kRows) + " rows of 64 recorders, got " + std::to_string(s_rows.size());
        }
        s_nState = s_strError.empty() ? 1 : -1;
    }
    rows = s_rows;
    strError = s_strError;
    return s_nState > 0;
}

// Every pass starts from flags all off: the recording cameras are all reported.
void BM_FirstPass(benchmark::State& state, const QTemporaryDir* pDir)
{
    QList<CDevStatusBean> rows;
    std::string strError;
    if (!SetUp(*pDir, rows, strError)) {
        Fail(state, strError);
        return;
    }
    PassRun run;
    double dWorstMs = 0;
    double dCpuMs = 0;
    for (auto _ : state) {
        const double dMs = run.Run(rows);
        if (dMs < 0) {
            Fail(state, "the pass did not end within 60 s");
            return;
        }
        state.SetIterationTime(dMs / 1e3);
        dWorstMs = std::max(dWorstMs, dMs);
        dCpuMs = std::max(dCpuMs, run.dCpuMs);
    }
    if (run.nDiskReports != kRecorders) {
        Fail(state, "the pass did not query every recorder's disks");
        return;
    }
    state.counters["rows"] = rows.size();
    state.counters["pass_worst_ms"] = dWorstMs;
    state.counters["pass_cpu_worst_ms"] = dCpuMs;
    state.counters["target_ms"] = 150;
    state.counters["rec_reports"] = run.nRecReports;
    state.counters["disk_reports"] = run.nDiskReports;
}

// A pass over the flags the previous one left: nothing changed, so only the disks are reported.
void BM_SecondPass(benchmark::State& state, const QTemporaryDir* pDir)
{
    QList<CDevStatusBean> rows;
    std::string strError;
    if (!SetUp(*pDir, rows, strError)) {
        Fail(state, strError);
        return;
    }
    PassRun run;
    if (run.Run(rows) < 0) {
        Fail(state, "the first pass did not end within 60 s");
        return;
    }
    if (run.nRecReports == 0) {
        Fail(state, "no camera records now: the first pass reported nothing to carry over");
        return;
    }
    run.Apply(rows);
    double dWorstMs = 0;
    double dCpuMs = 0;
    int nRecReports = 0;
    for (auto _ : state) {
        const double dMs = run.Run(rows);
        if (dMs < 0) {
            Fail(state, "the pass did not end within 60 s");
            return;
        }
        state.SetIterationTime(dMs / 1e3);
        dWorstMs = std::max(dWorstMs, dMs);
        dCpuMs = std::max(dCpuMs, run.dCpuMs);
        nRecReports = std::max(nRecReports, run.nRecReports);
        // A segment of the recordings may start or end between two passes: the window takes the
        // change over, and so does the next pass here.
        run.Apply(rows);
    }
    state.counters["rows"] = rows.size();
    state.counters["pass_worst_ms"] = dWorstMs;
    state.counters["pass_cpu_worst_ms"] = dCpuMs;
    state.counters["target_ms"] = 150;
    state.counters["rec_reports"] = nRecReports;
    state.counters["disk_reports"] = run.nDiskReports;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_status_worker: no scratch folder\n");
        return 2;
    }
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    benchmark::RegisterBenchmark("FirstPass64x64", BM_FirstPass, &dir)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SecondPass64x64", BM_SecondPass, &dir)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return g_bFailed ? 1 : 0;
}
