// The task window under load, shown, in the GUI thread's own CPU time so a busy machine does not
// inflate the figures (targets in brackets):
// - ProgressReports: 100 downloads each reporting progress (synthetic reports, as the library
//   hands them to its observers): time per report from the observer's callback to the redrawn
//   rows (under 50 us); "resets" counts model resets while reporting (0: only a new row resets
//   the model);
// - ClearFinished: "Clear Finished Tasks" over 5,000 rows, half of them finished (under 20 ms, one
//   pass, one refresh: "resets" counts the model's resets per click);
// - BatchResults: a batch of 1,000 channels, each channel's result taken in and redrawn (under
//   2 ms each);
// - PaintRows: one paint of 20 download rows (under 2 ms; "progress_bars" counts progress-bar
//   widgets in the table, which should be none).
// A site that did not start, rows that did not arrive, or a paint that did not happen stop the
// program with a message and exit code 1.

#include "download_info_model.h"
#include "rec_download_table_view.h"
#include "task_window.h"

#include "ScheduleBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include "BenchSite.h"
#include "task_tree_model.h"
#include "task_tree_view_ex.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

namespace {

using bench::g_bSetUpFailed;
using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return QObject::eventFilter(pWatched, pEvent);
    }
};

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
        SetUpFailed(state, "the site did not start");
        return;
    }
    const int kTasks = 100;
    {
        TaskWindow window;
        window.show();
        Fill(window, kTasks, 0);
        if (ModelOf(window)->rowCount() != kTasks) {
            SetUpFailed(state, "the 100 downloads did not all get a row");
            return;
        }
        int nResets = 0;
        QObject::connect(ModelOf(window), &QAbstractItemModel::modelReset, [&nResets] { ++nResets; });
        int nProgress = 0;
        // One iteration: every download reports once, then the rows are redrawn.
        for (auto _ : state) {
            nProgress = (nProgress + 1) % 100;
            const double d0 = ThreadCpuSeconds();
            for (int i = 1; i <= kTasks; ++i)
                Report(window, static_cast<unsigned int>(i), 0, nProgress);
            QCoreApplication::processEvents();
            state.SetIterationTime((ThreadCpuSeconds() - d0) / kTasks);
        }
        state.counters["resets"] = nResets;
        state.counters["target_us"] = 50;
        state.SetLabel("GUI CPU per progress report, 100 downloads (target < 50 us)");
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_ProgressReports)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_ClearFinished(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        SetUpFailed(state, "the site did not start");
        return;
    }
    int nResets = 0;
    for (auto _ : state) {
        // Filled hidden: a new row resets the model, and 5,000 resets of a shown table would
        // take most of the run before the click that is measured.
        auto* pWindow = new TaskWindow;
        Fill(*pWindow, 5000, 2);
        pWindow->show();
        QCoreApplication::processEvents();
        QPushButton* pClear = pWindow->findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"));
        if (pClear == nullptr || ModelOf(*pWindow)->rowCount() != 5000) {
            SetUpFailed(state, "no 5,000 rows or no clear button");
            delete pWindow;
            break;
        }
        QObject::connect(ModelOf(*pWindow), &QAbstractItemModel::modelReset, [&nResets] { ++nResets; });
        const double d0 = ThreadCpuSeconds();
        pClear->click();
        QCoreApplication::processEvents();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        const bool bRight = ModelOf(*pWindow)->rowCount() == 2500;
        delete pWindow;
        if (!bRight) {
            SetUpFailed(state, "the wrong rows went");
            break;
        }
    }
    state.counters["resets"] = benchmark::Counter(nResets, benchmark::Counter::kAvgIterations);
    state.counters["target_ms"] = 20;
    state.SetLabel("GUI CPU per Clear Finished Tasks, 5,000 rows (target < 20 ms)");
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_ClearFinished)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BatchResults(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        SetUpFailed(state, "the site did not start");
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
        auto* pTree = window.findChild<TaskTreeViewEx*>(QStringLiteral("treeView_device"));
        QAbstractItemModel* pModel = pTree != nullptr ? pTree->model() : nullptr;
        if (pModel == nullptr || pModel->rowCount() != 1 || pModel->rowCount(pModel->index(0, 0)) != kChannels) {
            SetUpFailed(state, "the batch did not list its 1,000 channels");
            return;
        }
        // Each iteration takes in the next channel's result: every channel once.
        int i = 0;
        for (auto _ : state) {
            CEventBean done(EVENT_TASK_REPORT, 0, 777, 3);
            auto pResult = std::make_shared<CNewSubRecplanBean>();
            pResult->m_nBatchTaskId = 777;
            pResult->m_lChnId = MakeChnId(1 + i % 8, (i / 8) % (kChannels / 8));
            pResult->m_nResult = i % 3 == 0 ? 2020 : 0;
            done.m_pRecplanResult = pResult;
            const double d0 = ThreadCpuSeconds();
            window.Update(done);
            QCoreApplication::processEvents();
            state.SetIterationTime(ThreadCpuSeconds() - d0);
            ++i;
        }
        state.counters["target_ms"] = 2;
        state.SetLabel("GUI CPU per channel result, batch of 1,000 (target < 2 ms)");
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_BatchResults)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

int RowHeight(TaskWindow& window)
{
    auto* pTable = window.findChild<RecDownloadTableView*>(QStringLiteral("tableView_RecDownload"));
    return pTable->rowHeight(0);
}

void BM_PaintRows(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        SetUpFailed(state, "the site did not start");
        return;
    }
    {
        TaskWindow window;
        window.show();
        Fill(window, 20, 3);
        // Tall enough for the 20 rows under the header and the buttons.
        window.resize(1200, window.height() + 20 * RowHeight(window));
        QCoreApplication::processEvents();
        auto* pTable = window.findChild<RecDownloadTableView*>(QStringLiteral("tableView_RecDownload"));
        QWidget* pViewport = pTable->viewport();
        if (!pViewport->isVisible() || ModelOf(window)->rowCount() != 20 ||
            pTable->rowAt(pViewport->height() - 1) >= 0 && pTable->rowAt(pViewport->height() - 1) < 19) {
            SetUpFailed(state, "the 20 rows are not all shown");
            return;
        }
        PaintCounter counter;
        pViewport->installEventFilter(&counter);
        pViewport->repaint();
        for (auto _ : state) {
            const double d0 = ThreadCpuSeconds();
            pViewport->repaint();
            state.SetIterationTime(ThreadCpuSeconds() - d0);
        }
        if (counter.m_nPaints < static_cast<int>(state.iterations())) {
            SetUpFailed(state, "the rows were not painted");
            return;
        }
        state.counters["progress_bars"] = pTable->findChildren<QProgressBar*>().size();
        state.counters["target_ms"] = 2;
        state.SetLabel("GUI CPU per paint of 20 rows (target < 2 ms)");
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_PaintRows)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    bench::UseClientLook();
    return bench::RunRegistered(argc, argv);
}
