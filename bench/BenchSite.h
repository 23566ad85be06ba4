#pragma once
// What the benchmark programs set up before their first measurement: run by hand from
// build/bench/, they find the client's module folder (pictures, pinyin readings) in the build
// folder above; most of them start the service on a site of their own in a scratch folder.

#include "ServiceManager.h"
#include "SimControl.h"
#include "app_lifecycle.h"
#include "CommonUtil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <list>
#include <string>

namespace bench {

// Set once a benchmark's set-up did not take place; main() then ends with a non-zero status.
inline bool g_bSetUpFailed = false;

// Marks the run failed: a figure for work that did not take place is no figure.
inline void SetUpFailed(benchmark::State& state, const char* pWhat)
{
    std::fprintf(stderr, "SET-UP FAILED: %s\n", pWhat);
    g_bSetUpFailed = true;
    state.SkipWithError(pWhat);
}

// Runs the event loop until done() holds or nTimeoutMs passed, checking every nPollMs; waiting,
// not spinning, so the GUI thread's CPU time holds only the work the events bring. Returns done().
inline bool WaitUntil(const std::function<bool()>& done, int nTimeoutMs, int nPollMs = 2)
{
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(nPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || timer.elapsed() > nTimeoutMs)
            loop.quit();
    });
    if (!done()) {
        poll.start();
        loop.exec();
    }
    return done();
}

// CPU time of the calling thread: work measured on the GUI thread without the waiting.
inline double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Points the client at the build folder's module files unless the caller chose a folder or the
// program sits next to them.
inline void UseBuildModuleDir()
{
    if (qEnvironmentVariableIsEmpty("TORVEL_MODULE_DIR") &&
        !QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/res/Unihan_Readings.txt")))
        qputenv("TORVEL_MODULE_DIR",
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath().toUtf8());
}

// Gives the program the client's own look, its style sheet and font, as the client starts with:
// a page painted without them is not the page the operator sees. Call after UseBuildModuleDir().
inline bool UseClientLook()
{
    QApplication::setFont(AppLifecycle::FontForLanguage(QStringLiteral("en")));
    const QString strSheet =
        AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss"));
    if (strSheet.isEmpty()) {
        std::fprintf(stderr, "SET-UP FAILED: the client's style sheet was not found\n");
        g_bSetUpFailed = true;
        return false;
    }
    qApp->setStyleSheet(strSheet);
    return true;
}

// The scratch folder of a benchmark program: its data folder and its sites live there and go
// with the program.
inline QTemporaryDir& ScratchDir()
{
    static QTemporaryDir s_dir;
    return s_dir;
}

// Runs the benchmarks the program registered, after reading benchmark's own options and
// printing the load, then stops the service. The program's exit status: 1 when an option was
// not understood or a benchmark's set-up failed (its figures do not count), else 0.
inline int RunRegistered(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (QFile loadavg(QStringLiteral("/proc/loadavg")); loadavg.open(QIODevice::ReadOnly))
        std::fprintf(stderr, "load: %s", loadavg.readAll().constData());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    if (g_bSetUpFailed)
        std::fprintf(stderr, "a benchmark's set-up failed: its figures do not count\n");
    return g_bSetUpFailed ? 1 : 0;
}

// The whole main() of a benchmark of the client's pages: offscreen unless a platform is chosen,
// the build folder's module files, the client's look, a data folder in the scratch folder, then
// the registered benchmarks; the program's exit status.
inline int RunClientBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseBuildModuleDir();
    UseClientLook();
    qputenv("TORVEL_DATA_DIR", ScratchDir().path().toUtf8());
    return RunRegistered(argc, argv);
}

// Starts the service on a fresh site of that kind in strFolder and logs the administrator in.
inline bool StartSite(const QString& strFolder, const QString& strKind, quint32 nSeed = 1)
{
    SimControl::UseSite(strFolder, nSeed, strKind);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    return pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
}

// Makes the site of that kind in strRoot/<kind>/ the running one: nothing when it already runs,
// else the running site is stopped and this one started (its store kept from an earlier run of
// the program's benchmarks). Benchmarks of one program on different sites take turns this way.
inline bool SwitchToSite(const QString& strRoot, const QString& strKind)
{
    static QString s_strRunning;
    const QString strFolder = strRoot + QLatin1Char('/') + strKind + QLatin1Char('/');
    if (s_strRunning == strFolder)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (!s_strRunning.isEmpty()) {
        pSvc->SessionLogout();
        pSvc->CleanupService();
    }
    s_strRunning.clear();
    if (!StartSite(strFolder, strKind))
        return false;
    s_strRunning = strFolder;
    return true;
}

// The demo site in the scratch folder, started by the first benchmark that asks (and again after
// another site ran); whether it runs.
inline bool StartDemoSiteOnce()
{
    return SwitchToSite(ScratchDir().path(), QStringLiteral("demo"));
}

// The video channels of the running site's encoding devices, device by device: what hot points
// of a benchmark's maps stand for.
inline std::list<CChannelBean> SiteVideoChannels()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CChannelBean> lstChn;
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstOfDev;
        pSvc->DevGetChannelList(lDev, 0, 0, lstOfDev);
        for (const CChannelBean& chn : lstOfDev) {
            if (chn.m_nChnType == 0)
                lstChn.push_back(chn);
        }
    }
    return lstChn;
}

// Runs the work once per iteration, taking its GUI-thread CPU time as the iteration time (for
// UseManualTime), and reports the mean in ms as the counter strName beside its target; a work
// that returns false did not take place and marks the run failed.
inline void MeasureCpu(benchmark::State& state, const char* pszName, double dTargetMs, const std::function<bool()>& work)
{
    double dTotal = 0;
    int nRuns = 0;
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        const bool bOk = work();
        const double d = ThreadCpuSeconds() - d0;
        if (!bOk) {
            SetUpFailed(state, pszName);
            return;
        }
        state.SetIterationTime(d);
        dTotal += d;
        ++nRuns;
    }
    if (nRuns == 0)
        return;
    state.counters[pszName] = dTotal * 1000.0 / nRuns;
    state.counters["target_ms"] = dTargetMs;
}

// The demo site with nRecords vehicle records of the last thirty days, one in twenty also a plate
// alarm, and nAlarms plate alarms alone (not passing records) of the same days, stored once per
// program run (the first call's counts hold); null, with the benchmark failed, when either does
// not happen.
inline CServiceManager* VehicleRecordsSite(benchmark::State& state, int nRecords, int nAlarms = 0)
{
    static bool s_bSeeded = false;
    static bool s_bTried = false;
    if (!StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return nullptr;
    }
    if (!s_bTried) {
        s_bTried = true;
        const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        s_bSeeded = SimControl::SeedVehicleRecords(nRecords, tNow - 30 * 86400, tNow) &&
                    (nAlarms <= 0 || SimControl::SeedVehicleRecords(nAlarms, tNow - 30 * 86400, tNow, 2));
    }
    if (!s_bSeeded) {
        SetUpFailed(state, "the vehicle records were not stored");
        return nullptr;
    }
    return CServiceManager::GetInstance();
}

// Every vehicle record up to a day from now, nPageSize a page.
inline CAlarmQueryCond AllVehicleRecords(int nPageSize)
{
    CAlarmQueryCond cond;
    cond.pageSize = nPageSize;
    cond.items = {{1, 3, "0"}, {1, 4, std::to_string(QDateTime::currentSecsSinceEpoch() + 86400)}, {1, 7, ""}};
    return cond;
}

} // namespace bench
