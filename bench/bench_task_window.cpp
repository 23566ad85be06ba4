// The task window under load (targets in brackets):
// - 100 downloads each reporting progress: GUI-thread time per report, from the library's
//   callback to the redrawn row (under 50 us); "resets" counts model resets while reporting (0:
//   only a new row resets the model);
// - "Clear Finished Tasks" over 5,000 rows, half of them finished (under 20 ms);
// - a batch of 1,000 channels: the time to take in one channel's result (under 2 ms);
// - one paint of 20 download rows (under 2 ms).

#include "download_info_model.h"
#include "rec_download_table_view.h"
#include "task_window.h"

#include "ScheduleBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

bool StartSite(const QTemporaryDir& dir)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    return pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
}

// A download report as the library hands it to its observers.
void Report(TaskWindow& window, unsigned int nId, int nStatus, int nProgress)
{
    CDownloadTaskBean task;
    task.m_nTaskId = nId;
    task.m_nStatus = nStatus;
    task.m_nProgress = nProgress;
    task.m_lChnId = MakeChnId(1, static_cast<int>(nId % 4));
    task.m_lBeginTime = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()) - 3600;
    task.m_lEndTime = task.m_lBeginTime + 1800;
    task.m_strFolder = "/tmp/downloads/";
    task.m_strFileName = "Lobby Entrance_20261212080000_20261212083000.avi";
    CEventBean event(EVENT_TASK_REPORT, nId, nStatus, 1);
    event.m_pDownloadTask = std::make_shared<const CDownloadTaskBean>(task);
    window.Update(event);
}

// Rows 1..nRows, entered as Waiting; every nFinishedEvery-th then Finished (0: none).
void Fill(TaskWindow& window, int nRows, int nFinishedEvery)
{
    for (int i = 1; i <= nRows; ++i) {
        Report(window, static_cast<unsigned int>(i), 3, 0);
        if (nFinishedEvery > 0 && i % nFinishedEvery == 0)
            Report(window, static_cast<unsigned int>(i), 1, 100);
        else
            Report(window, static_cast<unsigned int>(i), 0, 10);
        if (i % 500 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

DownloadInfoModel* ModelOf(TaskWindow& window)
{
    return qobject_cast<DownloadInfoModel*>(
        window.findChild<RecDownloadTableView*>(QStringLiteral("tableView_RecDownload"))->model());
}

void BM_ProgressReports(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    const int kTasks = 100;
    {
        TaskWindow window;
        window.show();
        Fill(window, kTasks, 0);
        int nResets = 0;
        QObject::connect(ModelOf(window), &QAbstractItemModel::modelReset, [&nResets] { ++nResets; });
        int nProgress = 0;
        for (auto _ : state) {
            nProgress = (nProgress + 1) % 100;
            for (int i = 1; i <= kTasks; ++i)
                Report(window, static_cast<unsigned int>(i), 0, nProgress);
            QCoreApplication::processEvents();
        }
        state.SetItemsProcessed(state.iterations() * kTasks);
        state.counters["us_per_report"] = benchmark::Counter(static_cast<double>(state.iterations() * kTasks),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["resets"] = nResets;
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_ProgressReports)->Unit(benchmark::kMillisecond);

void BM_ClearFinished(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* pWindow = new TaskWindow;
        pWindow->show();
        Fill(*pWindow, 5000, 2);
        QPushButton* pClear = pWindow->findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"));
        state.ResumeTiming();
        pClear->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (ModelOf(*pWindow)->rowCount() != 2500)
            state.SkipWithError("the wrong rows went");
        delete pWindow;
        state.ResumeTiming();
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_ClearFinished)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BatchResults(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    const int kChannels = 1000;
    {
        TaskWindow window;
        window.ShowTab(2);
        window.show();
        CEventBean started(EVENT_TASK_REPORT, 0, 777, 2);
        for (int i = 0; i < kChannels; ++i)
            started.m_listEntry.emplace_back(MakeChnId(1 + i % 8, i / 8));
        window.Update(started);
        QCoreApplication::processEvents();
        int i = 0;
        for (auto _ : state) {
            CEventBean done(EVENT_TASK_REPORT, 0, 777, 3);
            auto pResult = std::make_shared<CNewSubRecplanBean>();
            pResult->m_nBatchTaskId = 777;
            pResult->m_lChnId = MakeChnId(1 + i % 8, (i / 8) % (kChannels / 8));
            pResult->m_nResult = i % 3 == 0 ? 2020 : 0;
            done.m_pRecplanResult = pResult;
            window.Update(done);
            QCoreApplication::processEvents();
            ++i;
        }
        state.SetItemsProcessed(state.iterations());
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_BatchResults)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_PaintRows(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    {
        TaskWindow window;
        window.show();
        Fill(window, 20, 3);
        QWidget* pViewport =
            window.findChild<RecDownloadTableView*>(QStringLiteral("tableView_RecDownload"))->viewport();
        pViewport->repaint();
        for (auto _ : state)
            pViewport->repaint();
        state.SetItemsProcessed(state.iterations() * 20);
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
