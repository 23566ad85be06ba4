// The live plate page under a steady feed and its alarm table in use. Targets:
// - 20 vehicles a second for 60 s, half of them plate alarms, the table shown: at most 2 ms of
//   GUI-thread time per vehicle on average, no single vehicle over 16 ms;
// - holding Down over 100 alarm rows (each step fetches and shows the alarm): at most 25 ms a
//   step; a Next step of the open alarm dialog likewise;
// - painting the plate column of 100 rows: at most 100 µs a cell.

#include "BenchSite.h"
#include "vehicle_alarmrecorddelegate.h"
#include "vehicle_alarmrecordmodel.h"
#include "vehicle_liveform.h"

#include "EventBeans.h"
#include "RecognitionBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using bench::ThreadCpuSeconds;

const int kFeedSeconds = 60;
const int kVehiclesPerSecond = 20;
const int kRows = 100;
const N_TIME_T kT0 = 1700000000;

QByteArray Jpeg(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(
        QRect(QPoint(0, 0), size).adjusted(size.width() / 8, size.height() / 4, -size.width() / 8, -size.height() / 4));
    painter.end();
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return ba;
}

CHN_ID PlateChannel()
{
    // The demo site's plate cameras are its devices of class 5.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(5, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstChn;
        pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lstChn);
        for (const CChannelBean& chn : lstChn) {
            if (chn.m_nChnType == CHN_TYPE_VIDEO)
                return chn.m_lChnId;
        }
    }
    return 0;
}

CEventBean VehicleEvent(int n, CHN_ID lChn, const QByteArray& baPlate, const QByteArray& baScene)
{
    auto record = std::make_shared<CVehicleRecordLogInfo>();
    record->recordFlags = n % 2 == 0 ? 3 : 1;
    record->recordId = 1000000 + n;
    record->channelId = lChn;
    record->channelName = "Plate Gate";
    record->snapTime = kT0 + n;
    record->plateNumber = "B" + std::to_string(10000 + n);
    record->speed = 40;
    record->platePic = baPlate;
    record->snapPic = baScene;
    CEventBean event(EVENT_VEHICLE_RECORD, lChn);
    event.m_pVehicleRecord = record;
    return event;
}

// A shown page with a hundred stored alarms of a subscribed plate channel in its table, the
// first selected; null (the run marked failed) when that did not come about.
std::unique_ptr<VehicleLiveForm> PageWithAlarms(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        bench::SetUpFailed(state, "the demo site did not start");
        return nullptr;
    }
    const CHN_ID lChn = PlateChannel();
    std::unique_ptr<VehicleLiveForm> page(new VehicleLiveForm);
    page->resize(1280, 800);
    page->InitPage();
    page->show();
    page->OnPanelPlayChange(VIDEO_PLAY_LIVE, lChn, 4242);
    for (int i = 0; i < kRows && lChn != 0; ++i) {
        SimControl::SetNow(kT0 + i);
        SimControl::RecognizeVehicle(lChn, 2);
    }
    bench::WaitUntil([&page] { return page->GetShownAlarms().size() == kRows; }, 10000);
    if (page->GetShownAlarms().size() != kRows) {
        bench::SetUpFailed(state, "the alarms were not recognised");
        return nullptr;
    }
    page->findChild<QTableView*>()->selectRow(0);
    QCoreApplication::processEvents();
    return page;
}

// The running demo site's plate channel and the pictures each vehicle of a feed carries.
struct FeedSite
{
    CHN_ID lChn = 0;
    QByteArray baPlate;
    QByteArray baScene;
};

// The demo site started for a feed; a channel of 0 when that failed (the run marked failed).
FeedSite StartFeedSite(benchmark::State& state)
{
    FeedSite feed;
    if (!bench::StartDemoSiteOnce()) {
        bench::SetUpFailed(state, "the demo site did not start");
        return feed;
    }
    feed.lChn = PlateChannel();
    if (feed.lChn == 0) {
        bench::SetUpFailed(state, "the site has no plate channel");
        return feed;
    }
    feed.baPlate = Jpeg(QSize(260, 90), QColor(20, 60, 200));
    feed.baScene = Jpeg(QSize(1920, 1080), QColor(60, 90, 120));
    return feed;
}

// The page at the client's size, started as at a login and shown with its alarm table; false
// (the run marked failed) when the table does not show.
bool ShowFeedPage(VehicleLiveForm& page, benchmark::State& state)
{
    page.resize(1280, 800);
    page.InitPage();
    page.show();
    if (!page.findChild<QTableView*>()->isVisible()) {
        bench::SetUpFailed(state, "the alarm table is not shown");
        return false;
    }
    return true;
}

void BM_Feed(benchmark::State& state)
{
    const FeedSite feed = StartFeedSite(state);
    if (feed.lChn == 0)
        return;
    for (auto _ : state) {
        VehicleLiveForm page;
        if (!ShowFeedPage(page, state))
            return;
        bench::WaitUntil([] { return false; }, 500);
        // What the idle page costs the GUI thread (its video windows' status refreshes, the
        // waiting loop), so that the vehicles' share can be told apart.
        const double dIdle0 = ThreadCpuSeconds();
        QElapsedTimer idle;
        idle.start();
        bench::WaitUntil([] { return false; }, 5000, 20);
        const double dIdlePerSecond = (ThreadCpuSeconds() - dIdle0) / (idle.elapsed() / 1000.0);
        // Each vehicle's handling timed on its own, the queued delivery kept.
        double dMax = 0;
        double dHandling = 0;
        int nHandled = 0;
        QObject::disconnect(&page, &VehicleLiveForm::report_event, &page, &VehicleLiveForm::OnReportEvent);
        QObject::connect(
            &page, &VehicleLiveForm::report_event, &page,
            [&](CEventBean* pEvent) {
                const double d0 = ThreadCpuSeconds();
                page.OnReportEvent(pEvent);
                const double d = ThreadCpuSeconds() - d0;
                dMax = std::max(dMax, d);
                dHandling += d;
                ++nHandled;
            },
            Qt::QueuedConnection);

        std::atomic<bool> bDone{false};
        const double dCpu0 = ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        std::thread feeder([&] {
            const auto tStart = std::chrono::steady_clock::now();
            for (int i = 0; i < kFeedSeconds * kVehiclesPerSecond; ++i) {
                std::this_thread::sleep_until(tStart + std::chrono::milliseconds(i * 1000 / kVehiclesPerSecond));
                CEventBean event = VehicleEvent(i, feed.lChn, feed.baPlate, feed.baScene);
                page.Update(event);
            }
            bDone = true;
        });
        bench::WaitUntil([&] { return bDone.load(); }, (kFeedSeconds + 10) * 1000, 20);
        feeder.join();
        bench::WaitUntil([] { return false; }, 300);
        const double dCpu = ThreadCpuSeconds() - dCpu0;
        const int nEvents = kFeedSeconds * kVehiclesPerSecond;
        state.SetIterationTime(dCpu);
        state.counters["avg_ms_per_vehicle"] = dCpu / nEvents * 1000.0;
        state.counters["idle_ms_per_s"] = dIdlePerSecond * 1000.0;
        state.counters["net_ms_per_vehicle"] = (dCpu - dIdlePerSecond * (wall.elapsed() / 1000.0)) / nEvents * 1000.0;
        state.counters["max_handling_ms"] = dMax * 1000.0;
        // the handling alone, without the repainting it causes
        state.counters["avg_handling_ms"] = dHandling / nEvents * 1000.0;
        if (nHandled != nEvents || page.GetShownAlarms().size() != kRows ||
            page.findChild<QListWidget*>(QStringLiteral("ListWidget"))->count() != 20) {
            bench::SetUpFailed(state, "the feed did not reach the page");
            return;
        }
    }
    state.SetLabel("60 s of 20 vehicles a second, half alarms, table shown (target: avg <= 2 ms, max <= 16 ms; "
                   "net: without the idle page's own cost)");
}
BENCHMARK(BM_Feed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same vehicles handed to the page one after another, each handled, laid out and painted
// before the next: the page's own cost per vehicle, without the idle page's and without the
// waits of a timed feed, so that two builds compare on a busy machine.
void BM_FeedSteps(benchmark::State& state)
{
    const FeedSite feed = StartFeedSite(state);
    if (feed.lChn == 0)
        return;
    VehicleLiveForm page;
    if (!ShowFeedPage(page, state))
        return;
    bench::WaitUntil([] { return false; }, 500);
    int n = 0;
    double dTotal = 0;
    double dMax = 0;
    for (auto _ : state) {
        CEventBean event = VehicleEvent(n++, feed.lChn, feed.baPlate, feed.baScene);
        const double d0 = ThreadCpuSeconds();
        page.Update(event);
        // the copy delivered, then the layouts and repaints it asked for
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const double d = ThreadCpuSeconds() - d0;
        state.SetIterationTime(d);
        dTotal += d;
        dMax = std::max(dMax, d);
    }
    if (page.GetShownAlarms().size() != kRows ||
        page.findChild<QListWidget*>(QStringLiteral("ListWidget"))->count() != 20) {
        bench::SetUpFailed(state, "the vehicles did not reach the page");
        return;
    }
    state.counters["avg_ms_per_vehicle"] = dTotal / n * 1000.0;
    state.counters["max_ms"] = dMax * 1000.0;
    state.SetLabel("a vehicle handled and painted, one after another, half alarms, table shown");
}
BENCHMARK(BM_FeedSteps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFeedSeconds* kVehiclesPerSecond);

// Down held over the table: each step selects the next alarm, whose scene and details are
// fetched and shown, and the table repaints.
void BM_HoldDown(benchmark::State& state)
{
    const std::unique_ptr<VehicleLiveForm> page = PageWithAlarms(state);
    if (!page)
        return;
    auto* pTable = page->findChild<QTableView*>();
    pTable->setFocus();
    for (auto _ : state) {
        if (pTable->currentIndex().row() >= kRows - 1) {
            pTable->selectRow(0);
            QCoreApplication::processEvents();
        }
        const int nRow = pTable->currentIndex().row();
        const double d0 = ThreadCpuSeconds();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(pTable, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(pTable, &release);
        QCoreApplication::processEvents();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        if (pTable->currentIndex().row() != nRow + 1) {
            bench::SetUpFailed(state, "Down did not move the selection");
            return;
        }
    }
    state.SetLabel("a Down step over 100 alarm rows (target <= 25 ms)");
}
BENCHMARK(BM_HoldDown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Next in the open alarm dialog: the row above selected and the dialog filled.
void BM_NextAlarm(benchmark::State& state)
{
    const std::unique_ptr<VehicleLiveForm> page = PageWithAlarms(state);
    if (!page)
        return;
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        page->OnAlarmNextDetailShow();
        QCoreApplication::processEvents();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
    }
    state.SetLabel("a Next step of the alarm dialog over 100 rows (target <= 25 ms)");
}
BENCHMARK(BM_NextAlarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The plate column of 100 rows painted: with range 0 a first paint, each cell decoding and
// scaling its plate; with range 1 a repaint, as alarms keep the table repainting, drawing the
// thumbnails kept from the paint before.
void BM_PaintPlateColumn(benchmark::State& state)
{
    const bool bRepaint = state.range(0) == 1;
    QList<CVehicleRecordLogInfo> records;
    for (int i = 0; i < kRows; ++i) {
        CVehicleRecordLogInfo record;
        record.recordId = i;
        record.platePic = Jpeg(QSize(260, 90), QColor(20 + i, 60, 200));
        records << record;
    }
    VehicleAlarmRecordModel model(nullptr, &records);
    QImage canvas(150, 100 * kRows, QImage::Format_RGB32);
    const auto paintColumn = [&](VehicleAlarmRecordDelegate& delegate) {
        QPainter painter(&canvas);
        for (int row = 0; row < kRows; ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, row * 100, 150, 100);
            delegate.paint(&painter, option, model.index(row, 0));
        }
    };
    // the program's first paint loads the picture formats and the style's resources
    std::unique_ptr<VehicleAlarmRecordDelegate> delegate(new VehicleAlarmRecordDelegate);
    paintColumn(*delegate);
    for (auto _ : state) {
        if (!bRepaint)
            delegate.reset(new VehicleAlarmRecordDelegate);
        const double d0 = ThreadCpuSeconds();
        paintColumn(*delegate);
        state.SetIterationTime((ThreadCpuSeconds() - d0) / kRows);
    }
    state.SetLabel(bRepaint ? "a plate cell repainted, per cell of 100 rows"
                            : "a plate cell first painted, per cell of 100 rows (target <= 100 us)");
}
BENCHMARK(BM_PaintPlateColumn)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    // Only the vehicles the benchmarks send: the site's own live plates would move the rows.
    qputenv("TORVEL_PLATE_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
