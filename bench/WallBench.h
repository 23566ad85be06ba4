#pragma once
// What the wall benchmarks share: the GUI thread's own CPU time and context switches read around
// the measured work (so a figure taken on a busy machine still says what the page's code costs,
// and whether the thread ever waited), the load the run saw, and set-up checks that end the
// program with a message and a non-zero status instead of timing work that never took place.

#include "BenchSite.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace wallbench {

inline long long ThreadCpuNs()
{
    return static_cast<long long>(bench::ThreadCpuSeconds() * 1e9);
}

inline long long WallNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Voluntary switches count the times the thread blocked (a sleep, a lock, a wait on another
// thread); involuntary ones count the times the machine's load took the core away.
struct Switches
{
    long nVoluntary = 0;
    long nInvoluntary = 0;
};

inline Switches ThreadSwitches()
{
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    return Switches{ru.ru_nvcsw, ru.ru_nivcsw};
}

inline std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Set when any benchmark could not do its work; main returns non-zero then.
inline bool& SetupFailed()
{
    static bool bFailed = false;
    return bFailed;
}

[[noreturn]] inline void Fatal(const QString& strWhy)
{
    std::fprintf(stderr, "BENCHMARK SET-UP FAILED: %s\n", strWhy.toLocal8Bit().constData());
    std::fflush(stderr);
    std::exit(2);
}

inline void Fail(benchmark::State& state, const QString& strWhy)
{
    std::fprintf(stderr, "BENCHMARK FAILED: %s\n", strWhy.toLocal8Bit().constData());
    SetupFailed() = true;
    state.SkipWithError(strWhy.toLocal8Bit().constData());
}

// Without a screen no widget is laid out or painted, and the figures would leave that work out.
inline void RequireScreen()
{
    if (!QGuiApplication::primaryScreen())
        Fatal(QStringLiteral("no screen: the platform plugin gave none"));
}

// A widget the benchmark measures must be on screen, as the page shows it.
inline void RequireShown(QWidget* pWidget, const QString& strWhat)
{
    if (!pWidget || !pWidget->isVisible() || pWidget->width() <= 0 || pWidget->height() <= 0)
        Fatal(strWhat + QStringLiteral(" is not shown"));
}

// The common start of every wall benchmark's main(): the environment, the demo site logged in,
// a screen, and the load printed beside the figures.
inline void StartDemoSite(const QString& strDataDir)
{
    bench::UseBuildModuleDir();
    qputenv("TORVEL_DATA_DIR", strDataDir.toUtf8());
    if (!bench::StartSite(strDataDir + QStringLiteral("/demo/"), QStringLiteral("demo")))
        Fatal(QStringLiteral("the demo site did not start or the log-in failed"));
    RequireScreen();
    benchmark::AddCustomContext("load at start", LoadAverage());
}

// Reports what one iteration cost: the GUI thread's CPU time as the iteration time when the
// benchmark runs with UseManualTime, wall time and waits as counters averaged over iterations.
struct Meter
{
    long long nCpu = 0;
    long long nWall = 0;
    Switches sw;
    void Start()
    {
        sw = ThreadSwitches();
        nWall = WallNs();
        nCpu = ThreadCpuNs();
    }
    // Returns the CPU seconds of the iteration.
    double Stop(benchmark::State& state, long long& nWallSum, long& nWaits)
    {
        const long long nCpuEnd = ThreadCpuNs();
        const long long nWallEnd = WallNs();
        const Switches end = ThreadSwitches();
        nWallSum += nWallEnd - nWall;
        nWaits += end.nVoluntary - sw.nVoluntary;
        const double dCpu = static_cast<double>(nCpuEnd - nCpu) / 1e9;
        state.SetIterationTime(dCpu);
        return dCpu;
    }
};

// Counters for a benchmark measured with Meter: wall milliseconds and blocking waits per
// iteration, and the load at the end of the run.
inline void ReportWall(benchmark::State& state, long long nWallSum, long nWaits)
{
    const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["wall_ms"] = static_cast<double>(nWallSum) / 1e6 / n;
    state.counters["waits"] = static_cast<double>(nWaits) / n;
    state.SetLabel("GUI-thread CPU; load " + LoadAverage());
}

} // namespace wallbench
