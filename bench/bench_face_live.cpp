// The live face page under a steady feed, as a busy gate gives it: 50 snapshots and 10
// blacklist alarms a second for 60 seconds, arriving through the page's observer from a thread
// of their own, as the library sends them. Targets: the GUI thread busy at most 20 % with the
// alarm area hidden and at most 35 % with the blacklist table shown; at most 2 ms per
// snapshot; memory flat (the strip keeps 10 snapshots and each list 100 alarms).

#include "BenchSite.h"
#include "face_liveform.h"

#include "EventBeans.h"
#include "RecognitionBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::ThreadCpuSeconds;

// A run is 60 × 50 = 3000 ticks, 20 ms apart.
const int kFeedSeconds = 60;
const int kSnapsPerSecond = 50;
// An alarm goes out on every 50 / 10 = 5th tick, so a run sends 600 alarms, far more than the 100
// the blacklist list holds.
const int kAlarmsPerSecond = 10;
// Stored alarms the feed cycles through, so that a selected row's detail can be read.
const int kStoredAlarms = 20;
const N_TIME_T kT0 = 1700000000;

// Fills a picture of the given size with one colour, draws a white ellipse outline on it and
// encodes it as JPEG at quality 85. For 160 × 200 the ellipse's box is inset 40 pixels left, right
// and top, and reaches the bottom edge.
QByteArray Jpeg(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawEllipse(QRect(QPoint(0, 0), size).adjusted(size.width() / 4, size.height() / 5, -size.width() / 4, 0));
    painter.end();
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return ba;
}

// Resident memory of the program in MB.
double ResidentMb()
{
    // The second field of statm is the resident page count. Multiplied by the page size it gives
    // bytes.
    QFile file(QStringLiteral("/proc/self/statm"));
    // When the file cannot be read, the figure is 0, and so is any growth taken from it.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A missing field gives an empty value, which converts to 0.
    const QList<QByteArray> lstFields = file.readAll().split(' ');
    return lstFields.value(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Holds the two encoded pictures that every event carries, the channel the events name, and the
// ids of the alarms stored for the run.
struct Feed
{
    QByteArray baFace = Jpeg(QSize(160, 200), QColor(120, 90, 60));
    QByteArray baScene = Jpeg(QSize(1280, 720), QColor(40, 60, 90));
    std::vector<long long> vecAlarmIds;
    CHN_ID lChn = 0;

    // Stores kStoredAlarms alarms on the first site video channel, with similarities 80 to 99. It
    // fails when any store returns id 0 or when the site has no video channel.
    bool Prepare()
    {
        // Without a video channel lChn stays 0. The alarms are still stored, but Prepare then
        // reports failure.
        lChn = bench::SiteVideoChannels().empty() ? 0 : bench::SiteVideoChannels().front().m_lChnId;
        for (int i = 0; i < kStoredAlarms; ++i) {
            CFaceAlarmLogInfo alarm;
            alarm.m_nLibType = 0;
            alarm.m_lChnId = lChn;
            alarm.m_tTime = kT0 + i;
            alarm.m_nSimilarity = 80 + i;
            alarm.m_strName = "Member " + std::to_string(i);
            alarm.m_strSrcName = "Gate";
            const long long lId = SimControl::AddFaceRecord(alarm, 1);
            if (lId == 0)
                return false;
            vecAlarmIds.push_back(lId);
        }
        return lChn != 0;
    }

    // The snapshot's id and time both follow n, so successive snapshots differ.
    CEventBean SnapEvent(int n) const
    {
        auto snap = std::make_shared<CFaceSnapLogInfo>();
        snap->m_lId = n;
        snap->m_tTime = kT0 + n;
        snap->m_strCameraName = "Gate";
        snap->m_baFacePic = baFace;
        snap->m_baScenePic = baScene;
        snap->m_nFaceLeft = 4000;
        snap->m_nFaceTop = 2000;
        snap->m_nFaceRight = 6000;
        snap->m_nFaceBottom = 7000;
        CEventBean event(EVENT_FACE_SNAP, lChn);
        event.m_pFaceSnap = snap;
        return event;
    }

    CEventBean AlarmEvent(int n) const
    {
        auto alarm = std::make_shared<CFaceAlarmLogInfo>();
        // The feed passes only multiples of 5. So n % 20 takes the values 0, 5, 10 and 15, and
        // four of the stored ids recur.
        alarm->m_lId = vecAlarmIds[static_cast<size_t>(n) % vecAlarmIds.size()];
        alarm->m_tTime = kT0 + n;
        alarm->m_nLibType = 0;
        alarm->m_lChnId = lChn;
        alarm->m_nSimilarity = 90;
        alarm->m_strName = "Member";
        alarm->m_strSrcName = "Gate";
        alarm->m_baFacePic = baFace;
        alarm->m_baScenePic = baScene;
        CEventBean event(EVENT_FACE_ALARM, lChn);
        event.m_pFaceAlarm = alarm;
        return event;
    }
};

// Feeds the page for the whole time from a thread of its own; the GUI thread meanwhile runs its
// event loop. Fills the busy share of the GUI thread and the memory growth.
void RunFeed(benchmark::State& state, bool bTableShown)
{
    if (!bench::StartDemoSiteOnce()) {
        bench::SetUpFailed(state, "the demo site did not start");
        return;
    }
    Feed feed;
    if (!feed.Prepare()) {
        bench::SetUpFailed(state, "the stored alarms were not made");
        return;
    }
    // Each iteration builds a fresh page, so the strip and the lists start empty.
    for (auto _ : state) {
        FaceLiveForm page;
        page.resize(1280, 800);
        page.InitPage();
        // The record frame is shown before the page itself, so the table inside it is visible once
        // the page shows.
        if (bTableShown)
            page.findChild<QFrame*>(QStringLiteral("frameRecord"))->show();
        page.show();
        auto* pTable = page.findChild<QTableView*>(QStringLiteral("tableViewBlack"));
        // Guards the mode: a mismatch would measure the wrong case.
        if (bTableShown != pTable->isVisible()) {
            bench::SetUpFailed(state, "the blacklist table is not as asked");
            return;
        }
        // The predicate never holds, so this waits the full 500 ms and lets the page finish its
        // start-up work before measuring begins.
        bench::WaitUntil([] { return false; }, 500);

        // The feeder thread writes these and the GUI thread reads them, hence atomics.
        std::atomic<bool> bDone{false};
        std::atomic<int> nSent{0};
        double dRssAt10 = 0;
        // Reads CPU time of the calling GUI thread only. The feeder's own work is not counted.
        const double dCpu0 = ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // Captures the page and the feed by reference and calls Update from this thread, the way
        // the library delivers events.
        std::thread feeder([&] {
            const auto tStart = std::chrono::steady_clock::now();
            const int nTicks = kFeedSeconds * kSnapsPerSecond;
            for (int i = 0; i < nTicks; ++i) {
                // Sleeps to an absolute schedule, tick i at i × 20 ms, so a late tick does not
                // push back the ticks after it.
                std::this_thread::sleep_until(tStart + std::chrono::milliseconds(i * 1000 / kSnapsPerSecond));
                CEventBean snap = feed.SnapEvent(i);
                page.Update(snap);
                if (i % (kSnapsPerSecond / kAlarmsPerSecond) == 0) {
                    CEventBean alarm = feed.AlarmEvent(i);
                    page.Update(alarm);
                }
                // Set after each tick's events, so at the end it equals the number of ticks fully
                // sent.
                nSent = i + 1;
            }
            bDone = true;
        });
        // The memory baseline is taken 10 s in, so allocations made while the page warms up do not
        // count as growth.
        bench::WaitUntil([&] { return wall.elapsed() >= 10000; }, 11000, 20);
        dRssAt10 = ResidentMb();
        // Allows the 60 s feed 10 s of slack before giving up.
        bench::WaitUntil([&] { return bDone.load(); }, (kFeedSeconds + 10) * 1000, 20);
        feeder.join();
        // What is still queued arrives.
        bench::WaitUntil([] { return false; }, 200);
        // Busy share is GUI CPU time over wall time. For example, 12 s of CPU over 60.2 s gives
        // about 20 %.
        const double dCpu = ThreadCpuSeconds() - dCpu0;
        const double dWall = wall.elapsed() / 1000.0;
        state.SetIterationTime(dCpu);
        state.counters["gui_busy_pct"] = dCpu / dWall * 100.0;
        state.counters["rss_growth_mb"] = ResidentMb() - dRssAt10;
        state.counters["strip"] = page.findChild<QListWidget*>(QStringLiteral("ListWidget"))->count();
        state.counters["black_rows"] = static_cast<double>(page.GetAllBlackAlarms().size());
        // Requires all 3000 ticks sent and the blacklist list at its cap of 100.
        if (nSent.load() != kFeedSeconds * kSnapsPerSecond || page.GetAllBlackAlarms().size() != 100) {
            bench::SetUpFailed(state, "the feed did not reach the page");
            return;
        }
    }
}

void BM_FeedAlarmAreaHidden(benchmark::State& state)
{
    RunFeed(state, false);
    state.SetLabel("60 s of 50 snapshots and 10 alarms a second, alarm area hidden (target: busy <= 20 %, memory "
                   "flat)");
}
// One iteration only, since a run lasts over a minute.
BENCHMARK(BM_FeedAlarmAreaHidden)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FeedBlacklistShown(benchmark::State& state)
{
    RunFeed(state, true);
    state.SetLabel("60 s of 50 snapshots and 10 alarms a second, blacklist table shown (target: busy <= 35 %, "
                   "memory flat)");
}
BENCHMARK(BM_FeedBlacklistShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One snapshot into a full strip, picture decoding and scaling included.
void BM_OneSnapshot(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        bench::SetUpFailed(state, "the demo site did not start");
        return;
    }
    // Prepare is not called: only snapshots are built here, so lChn stays 0 and the alarm ids are
    // never needed.
    Feed feed;
    FaceLiveForm page;
    page.InitPage();
    int n = 0;
    // Ten snapshots first fill the strip, so every measured snapshot enters a full strip.
    for (; n < 10; ++n)
        page.AddSnapshot(*feed.SnapEvent(n).m_pFaceSnap);
    for (auto _ : state) {
        // n carries on from 10, so each measured snapshot has a new id and time. The event is
        // built before the clock starts.
        const CEventBean event = feed.SnapEvent(n++);
        const double d0 = ThreadCpuSeconds();
        page.AddSnapshot(*event.m_pFaceSnap);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
    }
    // After 510 additions the strip must still hold 10.
    if (page.findChild<QListWidget*>(QStringLiteral("ListWidget"))->count() != 10) {
        bench::SetUpFailed(state, "the strip does not hold 10 snapshots");
        return;
    }
    state.SetLabel("a snapshot into a full strip (target <= 2 ms)");
}
BENCHMARK(BM_OneSnapshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
