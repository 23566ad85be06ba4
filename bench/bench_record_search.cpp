// Sixteen playback windows searching one day over three record sources at once, every result
// merged per window, against the stand-in answering each search after a simulated device
// latency of 50 ms. The windows' workers run on their own threads as in a playback grid and
// fan their sources out to the searches' own thread pool, so the searches overlap instead of
// adding up: the wall time of the whole round is what is measured. A round also waits for the
// centre's tags and locks of the round before (asked after each day search, in one overlapped
// wait): two latencies a round in all.

#include "BenchSite.h"
#include "video_background.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

const int kWindows = 16;
const int kLatencyMs = 50;
const uint kThreeSources = RECORD_SRC_CENTER | RECORD_SRC_DEVICE | RECORD_SRC_BACKUP;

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

// Video channels of the demo site stored in all three sources, as many as there are windows
// (repeating if fewer).
std::vector<CHN_ID> Channels()
{
    std::vector<CHN_ID> vec;
    for (int nDev = 1; nDev < 64 && static_cast<int>(vec.size()) < kWindows; ++nDev) {
        for (int nChn = 0; nChn < 16 && static_cast<int>(vec.size()) < kWindows; ++nChn) {
            CChannelBean chn;
            if (CServiceManager::GetInstance()->GetChnInfo(MakeChnId(nDev, nChn), chn) == 0 &&
                chn.m_nChnType == CHN_TYPE_VIDEO && (chn.m_nStoreSrc & 7) == 7)
                vec.push_back(chn.m_lChnId);
        }
    }
    for (size_t i = 0; !vec.empty() && vec.size() < static_cast<size_t>(kWindows); ++i)
        vec.push_back(vec[i]);
    return vec;
}

void BM_SearchDay16Windows(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("site did not start");
        return;
    }
    VideoBackground::RegisterTypes();
    const std::vector<CHN_ID> vecChn = Channels();
    if (vecChn.size() != static_cast<size_t>(kWindows)) {
        state.SkipWithError("no video channels");
        return;
    }
    SimControl::SetSearchLatency(kLatencyMs);

    // One worker per window on its own thread, answering on that thread.
    std::vector<std::unique_ptr<QThread>> vecThread;
    std::vector<VideoBackground*> vecWorker;
    QSemaphore done;
    std::atomic<int> nMerged{0};
    std::atomic<int> nRecordings{0};
    for (int i = 0; i < kWindows; ++i) {
        vecThread.push_back(std::make_unique<QThread>());
        auto* pWorker = new VideoBackground;
        QObject::connect(
            pWorker, &VideoBackground::finish_recsearch, pWorker,
            [&](CHN_ID, int lRet, QDate, SRC_RECORD_MAP* pMap) {
                if (lRet == 0 && pMap->size() == 3)
                    ++nMerged;
                for (const RECORD_LIST& lst : *pMap)
                    nRecordings += static_cast<int>(lst.size());
                delete pMap;
                done.release();
            },
            Qt::DirectConnection);
        pWorker->moveToThread(vecThread.back().get());
        vecThread.back()->start();
        vecWorker.push_back(pWorker);
    }

    const QDate oDay = QDate::currentDate().addDays(-1);
    for (auto _ : state) {
        nMerged = 0;
        nRecordings = 0;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kWindows; ++i) {
            VideoBackground* pWorker = vecWorker[i];
            const CHN_ID lChn = vecChn[i];
            // As the playback controller asks: a queued request to the window's worker.
            QMetaObject::invokeMethod(
                pWorker, [pWorker, lChn, oDay] { pWorker->OnStartSearch(lChn, oDay, kThreeSources, 18); },
                Qt::QueuedConnection);
        }
        done.acquire(kWindows);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (nMerged != kWindows) {
            state.SkipWithError("a window's search did not merge three sources");
            break;
        }
    }
    state.counters["windows"] = kWindows;
    state.counters["recordings_per_round"] = nRecordings.load();

    SimControl::SetSearchLatency(0);
    for (int i = 0; i < kWindows; ++i) {
        vecThread[i]->quit();
        vecThread[i]->wait();
        delete vecWorker[i];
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
    // Target: under 150 ms (three latencies) for the whole round of 16 windows x 3 sources at 50 ms each.
    benchmark::RegisterBenchmark("SearchDay16Windows3Sources", BM_SearchDay16Windows, &dir)
        ->UseManualTime()
        ->Iterations(10)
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
