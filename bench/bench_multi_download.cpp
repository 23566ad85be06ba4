// The multi-channel download window under load (targets in brackets). Times are the GUI thread's
// own CPU time unless said otherwise, so a busy machine does not inflate them; the service's work
// (its search, its simulated latency) is measured apart and shown beside the page's.
// - FillByFile10000Rows: the result of 16 channels x 625 recordings, exactly 10,000 rows, into
//   "By File", laid out and painted (under 1 s);
// - FilterChange10000Rows: a change of the channel filter over those rows, repainted (under 50 ms);
// - SearchWeek16Channels: a real search of 16 channels over a whole week from "Search" to the
//   filled table; the site records about 480 files a channel a week, so this is the rows it has
//   (reported as "rows"), not 10,000;
// - SixteenChannelsAt50ms: the same search when every channel's search takes 50 ms, as a device
//   over the network does: wall time from "Search" to the results (within 1 s); the channels are
//   searched one after another, so 800 ms of it is latency, reported apart as "latency_ms".
// Any set-up that did not take place (no site, no 16 recording channels, a table without its
// rows) stops the program with a message and exit code 1.

#include "BenchSite.h"
#include "custom_date_time_edit.h"
#include "custom_table_wdt.h"
#include "multi_download_chn_panel.h"
#include "multi_download_window.h"
#include "search_record_thread.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

const int kChannels = 16;
const int kRowsPerChannel = 625;
const int kLatencyMs = 50;
// tree node type of a channel
const int kNodeChannel = 8;

using bench::g_bSetUpFailed;
using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

bool StartSite(const QTemporaryDir& dir)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    return pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
}

// The first 16 video channels that record on their device.
QList<qint64> RecordingChannels()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<qint64> lst;
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstChn;
        pSvc->DevGetChannelList(lDev, 0, 4, lstChn);
        for (const CChannelBean& chn : lstChn) {
            if (chn.m_nChnType == CHN_TYPE_VIDEO && (chn.m_nStoreSrc & RECORD_SRC_DEVICE) && lst.size() < kChannels)
                lst << chn.m_lChnId;
        }
    }
    return lst;
}

bool WaitUntil(const std::function<bool()>& done, int nTimeoutMs = 30000)
{
    return bench::WaitUntil(done, nTimeoutMs, 1);
}

// The window, with the GUI time of its result handling taken apart from its waiting.
class TimedWindow : public MultiDownloadWindow
{
public:
    double m_dResultCpu = 0;

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override
    {
        const double d0 = ThreadCpuSeconds();
        MultiDownloadWindow::OnTaskDone(nResult, pThread);
        m_dResultCpu += ThreadCpuSeconds() - d0;
    }
};

// A window with its tree loaded and the 16 channels searchable over the last week.
struct Window
{
    Window()
        : pTree(window.findChild<MultiDownloadChnPanel*>()),
          pSearch(window.findChild<QPushButton*>(QStringLiteral("btnPublic"))),
          pTable(window.findChild<CustomTableWdt*>(QStringLiteral("FileTableWdt"))),
          pChnFilter(window.findChild<QComboBox*>(QStringLiteral("cbxChnName"))), lstChn(RecordingChannels())
    {
        window.show();
        const QList<CustomDateTimeEdit*> lstEdit = window.findChildren<CustomDateTimeEdit*>();
        end = QDateTime::currentDateTime().addSecs(-60);
        if (lstEdit.size() >= 2) {
            lstEdit.value(0)->setDateTime(end.addSecs(-MultiDownloadWindow::kMaxSpan));
            lstEdit.value(1)->setDateTime(end);
        }
        bEdits = lstEdit.size() >= 2;
    }
    bool IsReady() const
    {
        return bEdits && pTree && pSearch && pTable && pChnFilter && lstChn.size() == kChannels && window.isVisible();
    }
    // Checks the channels and searches; false when the search did not end.
    bool Search()
    {
        pTree->SetCheckedItems(lstChn, kNodeChannel, true);
        pSearch->click();
        return WaitUntil([this] { return !window.IsBusy(); });
    }
    int VisibleRows() const
    {
        int n = 0;
        for (int row = 0; row < pTable->rowCount(); ++row)
            n += pTable->isRowHidden(row) ? 0 : 1;
        return n;
    }
    // The service's own search of the 16 channels over the week, latency aside (wall seconds).
    double ServiceSearchSeconds() const
    {
        QList<CRecordBean> lst;
        for (qint64 lChn : lstChn) {
            CRecordBean cond;
            cond.lChnId = lChn;
            cond.enSrc = RECORD_SRC_DEVICE;
            cond.lBeginTime = static_cast<N_TIME_T>(end.addSecs(-MultiDownloadWindow::kMaxSpan).toSecsSinceEpoch());
            cond.lEndTime = static_cast<N_TIME_T>(end.toSecsSinceEpoch());
            lst << cond;
        }
        SearchRecordThread search(lst);
        QElapsedTimer timer;
        timer.start();
        search.DoTask();
        return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    }

    TimedWindow window;
    MultiDownloadChnPanel* pTree;
    QPushButton* pSearch;
    CustomTableWdt* pTable;
    QComboBox* pChnFilter;
    QList<qint64> lstChn;
    QDateTime end;
    bool bEdits = false;
};

void Filter(QComboBox* pBox, int nIndex)
{
    pBox->setCurrentIndex(nIndex);
    emit pBox->activated(nIndex);
}

// Runs fn with a started site; a site that did not start fails the run.
void WithSite(benchmark::State& state, const std::function<void(Window&)>& fn)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !StartSite(dir)) {
        SetUpFailed(state, "the site did not start");
        return;
    }
    {
        Window w;
        if (!w.IsReady())
            SetUpFailed(state, "the window, its edits or 16 recording channels are missing");
        else
            fn(w);
    }
    CServiceManager::GetInstance()->CleanupService();
}

} // namespace

// Reaches the window's result as its search hands it over, at a size the site cannot record in a
// week.
class BenchMultiDownload
{
public:
    static std::map<CHN_ID, RECORD_LIST> TenThousandRows(const QList<qint64>& lstChn, const QDateTime& end)
    {
        std::map<CHN_ID, RECORD_LIST> map;
        const N_TIME_T tBegin = static_cast<N_TIME_T>(end.addSecs(-MultiDownloadWindow::kMaxSpan).toSecsSinceEpoch());
        const N_TIME_T nStep = MultiDownloadWindow::kMaxSpan / kRowsPerChannel;
        for (qint64 lChn : lstChn) {
            RECORD_LIST& lst = map[lChn];
            for (int i = 0; i < kRowsPerChannel; ++i) {
                CRecordBean rec;
                rec.lChnId = lChn;
                rec.enSrc = RECORD_SRC_DEVICE;
                rec.enType = i % 3 == 0 ? RECORD_TYPE_MOTION : RECORD_TYPE_NORMAL;
                rec.lBeginTime = tBegin + i * nStep;
                rec.lEndTime = rec.lBeginTime + nStep - 1;
                lst.push_back(rec);
            }
        }
        return map;
    }

    static void Fill(MultiDownloadWindow& window, const std::map<CHN_ID, RECORD_LIST>& map)
    {
        window.m_mapResult = map;
        window.FillFileTab();
    }

    static void Clear(MultiDownloadWindow& window) { window.ClearResults(); }
};

namespace {

void BM_FillByFile10000Rows(benchmark::State& state)
{
    WithSite(state, [&state](Window& w) {
        const auto map = BenchMultiDownload::TenThousandRows(w.lstChn, w.end);
        for (auto _ : state) {
            BenchMultiDownload::Clear(w.window);
            QCoreApplication::processEvents();
            const double d0 = ThreadCpuSeconds();
            BenchMultiDownload::Fill(w.window, map);
            QCoreApplication::processEvents();
            state.SetIterationTime(ThreadCpuSeconds() - d0);
            if (w.pTable->rowCount() != kChannels * kRowsPerChannel) {
                SetUpFailed(state, "the table does not hold 10,000 rows");
                break;
            }
        }
        state.counters["rows"] = w.pTable->rowCount();
        state.counters["target_ms"] = 1000;
        state.SetLabel("GUI CPU per fill of 10,000 rows (target < 1 s)");
    });
}
BENCHMARK(BM_FillByFile10000Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilterChange10000Rows(benchmark::State& state)
{
    WithSite(state, [&state](Window& w) {
        BenchMultiDownload::Fill(w.window, BenchMultiDownload::TenThousandRows(w.lstChn, w.end));
        QCoreApplication::processEvents();
        if (w.pTable->rowCount() != kChannels * kRowsPerChannel || w.pChnFilter->count() != kChannels + 1) {
            SetUpFailed(state, "no 10,000 rows of 16 channels to filter");
            return;
        }
        // One channel, then "All" again: every row changes its state twice.
        int nIndex = 0;
        for (auto _ : state) {
            nIndex = nIndex == 0 ? 1 : 0;
            const double d0 = ThreadCpuSeconds();
            Filter(w.pChnFilter, nIndex);
            QCoreApplication::processEvents();
            state.SetIterationTime(ThreadCpuSeconds() - d0);
            const int nExpected = nIndex == 1 ? kRowsPerChannel : kChannels * kRowsPerChannel;
            if (w.VisibleRows() != nExpected) {
                SetUpFailed(state, "the filter did not show the chosen channel's rows");
                break;
            }
        }
        state.counters["rows"] = w.pTable->rowCount();
        state.counters["target_ms"] = 50;
        state.SetLabel("GUI CPU per filter change over 10,000 rows (target < 50 ms)");
    });
}
BENCHMARK(BM_FilterChange10000Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

// One search of the week through the window per iteration; the wall time from "Search" to the
// filled table is the figure; the GUI thread's part, the result handling and the service's own
// search are counters.
void SearchWeek(benchmark::State& state, int nLatencyMs, double dTargetMs)
{
    WithSite(state, [&](Window& w) {
        const double dService = w.ServiceSearchSeconds();
        SimControl::SetSearchLatency(nLatencyMs);
        double dGui = 0;
        w.window.m_dResultCpu = 0;
        for (auto _ : state) {
            QElapsedTimer wall;
            const double d0 = ThreadCpuSeconds();
            wall.start();
            const bool bEnded = w.Search();
            state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) * 1e-9);
            dGui += ThreadCpuSeconds() - d0;
            if (!bEnded || w.pTable->rowCount() == 0) {
                SetUpFailed(state, "the search did not end with rows");
                break;
            }
        }
        SimControl::SetSearchLatency(0);
        const double dIterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["rows"] = w.pTable->rowCount();
        state.counters["latency_ms"] = kChannels * nLatencyMs;
        state.counters["service_ms"] = dService * 1e3;
        state.counters["gui_cpu_ms"] = dGui * 1e3 / dIterations;
        state.counters["result_cpu_ms"] = w.window.m_dResultCpu * 1e3 / dIterations;
        state.counters["target_ms"] = dTargetMs;
    });
}

void BM_SearchWeek16Channels(benchmark::State& state)
{
    SearchWeek(state, 0, 1000);
    state.SetLabel("wall time Search to table, the week's rows (target < 1 s at 10,000)");
}
BENCHMARK(BM_SearchWeek16Channels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SixteenChannelsAt50ms(benchmark::State& state)
{
    SearchWeek(state, kLatencyMs, 1000);
    state.SetLabel("wall time Search to results, 16 x 50 ms latency (target < 1 s)");
}
BENCHMARK(BM_SixteenChannelsAt50ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    return bench::RunRegistered(argc, argv);
}
