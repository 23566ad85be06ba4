// The multi-channel download window under load (targets in brackets):
// - a search of 16 channels over a whole week and the "By File" list it fills, about 10,000
//   rows: from "Search" to the filled table (under 1 s);
// - a change of the channel filter over those rows (under 50 ms);
// - the same 16 channels when every search takes 50 ms, as a device over the network does:
//   from "Search" to the results (within 1 s; the channels are searched one after another).

#include "custom_date_time_edit.h"
#include "custom_table_wdt.h"
#include "multi_download_chn_panel.h"
#include "multi_download_window.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

const int kChannels = 16;
// tree node type of a channel
const int kNodeChannel = 8;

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
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > nTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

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
        const QDateTime end = QDateTime::currentDateTime().addSecs(-60);
        lstEdit.value(0)->setDateTime(end.addSecs(-MultiDownloadWindow::kMaxSpan));
        lstEdit.value(1)->setDateTime(end);
    }
    bool IsReady() const { return pTree && pSearch && pTable && pChnFilter && lstChn.size() == kChannels; }
    // Checks the channels and searches; false when the search did not end.
    bool Search()
    {
        pTree->SetCheckedItems(lstChn, kNodeChannel, true);
        pSearch->click();
        return WaitUntil([this] { return !window.IsBusy(); });
    }

    MultiDownloadWindow window;
    MultiDownloadChnPanel* pTree;
    QPushButton* pSearch;
    CustomTableWdt* pTable;
    QComboBox* pChnFilter;
    QList<qint64> lstChn;
};

void Filter(QComboBox* pBox, int nIndex)
{
    pBox->setCurrentIndex(nIndex);
    emit pBox->activated(nIndex);
}

void BM_SearchAWeekIntoByFile(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    {
        Window w;
        if (!w.IsReady()) {
            state.SkipWithError("no 16 recording channels");
            return;
        }
        for (auto _ : state) {
            if (!w.Search()) {
                state.SkipWithError("the search did not end");
                break;
            }
        }
        state.counters["rows"] = w.pTable->rowCount();
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_SearchAWeekIntoByFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilterChange(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    {
        Window w;
        if (!w.IsReady() || !w.Search() || w.pChnFilter->count() < 2) {
            state.SkipWithError("no results to filter");
            return;
        }
        // One channel, then "All" again: every row changes its state twice.
        int nIndex = 0;
        for (auto _ : state) {
            nIndex = nIndex == 0 ? 1 : 0;
            Filter(w.pChnFilter, nIndex);
        }
        state.counters["rows"] = w.pTable->rowCount();
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond);

void BM_SixteenChannelsAt50ms(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    {
        Window w;
        if (!w.IsReady()) {
            state.SkipWithError("no 16 recording channels");
            return;
        }
        SimControl::SetSearchLatency(50);
        for (auto _ : state) {
            if (!w.Search()) {
                state.SkipWithError("the search did not end");
                break;
            }
        }
        SimControl::SetSearchLatency(0);
        state.counters["rows"] = w.pTable->rowCount();
    }
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_SixteenChannelsAt50ms)->Unit(benchmark::kMillisecond)->Iterations(3);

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
