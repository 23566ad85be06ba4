// Recording downloads: task reports, files, stopping, resuming and forgetting.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

// Keeps copies of download-task reports only: events of type 69 whose third parameter is 1 and
// that carry a task; Update may run on another thread, so every access takes the mutex.
class TaskEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        if (e.m_nEventType != 69 || e.m_lParam3 != 1 || !e.m_pDownloadTask)
            return;
        std::lock_guard<std::mutex> lock(m);
        reports.push_back(*e.m_pDownloadTask);
    }
    // Returns a copy and clears nothing, so reports only accumulate: front() stays the first
    // report and back() the newest across repeated calls.
    std::vector<CDownloadTaskBean> take()
    {
        std::lock_guard<std::mutex> lock(m);
        return reports;
    }
    // False before any report arrives; true once the newest report has that status.
    bool finished(int nStatus)
    {
        std::lock_guard<std::mutex> lock(m);
        return !reports.empty() && reports.back().m_nStatus == nStatus;
    }
    std::mutex m;
    std::vector<CDownloadTaskBean> reports;
};

N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

// The end of a span of nSpan seconds, two hours back or earlier, that the site recorded: the
// simulated recorders are off for some hours, so the test does not depend on the hour it runs.
N_TIME_T RecordedSpanEnd(CServiceManager* pSvc, CHN_ID lChn, N_TIME_T nSpan)
{
    // Steps back an hour at a time from two hours ago: k = 0 ends the window at Now() - 7200, k =
    // 47 at Now() - 176400, 49 hours back.
    for (int k = 0; k < 48; ++k) {
        const N_TIME_T tEnd = Now() - 7200 - k * 3600;
        RECORD_LIST lstRecords;
        if (pSvc->AvSearchRecord(lChn, RECORD_SRC_CENTER, 18, tEnd - nSpan, tEnd, lstRecords) == 0 &&
            !lstRecords.empty())
            return tEnd;
    }
    // No recorded span in any of the 48 windows; callers QVERIFY against 0.
    return 0;
}

} // namespace

class TestDownloads : public QObject
{
    Q_OBJECT

private slots:
    void downloadReportsAndWritesAFile()
    {
        LoggedInSite site;
        // events is declared after site and so destroyed first; it is detached before the test
        // ends so the service is left holding no pointer to it.
        TaskEvents events;
        // Attached before the download starts, so the first report, with status 3, is not missed.
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_TASK);
        const N_TIME_T tEnd = RecordedSpanEnd(site.svc(), MakeChnId(1, 0), 600);
        QVERIFY(tEnd != 0);
        QCOMPARE(site.svc()->AvRecordStartDownload(MakeChnId(1, 0), RECORD_SRC_CENTER, 18, tEnd - 600, tEnd, 2), 0);
        QTRY_VERIFY_WITH_TIMEOUT(events.finished(1), 20000);
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_TASK);
        const auto reports = events.take();
        QCOMPARE(reports.front().m_nStatus, 3); // waiting first
        int nLast = -1;
        for (const CDownloadTaskBean& r : reports) {
            QCOMPARE(r.m_nTaskId, reports.front().m_nTaskId);
            QVERIFY(r.m_nProgress >= nLast); // progress only rises
            nLast = r.m_nProgress;
        }
        const CDownloadTaskBean& done = reports.back();
        QCOMPARE(done.m_nProgress, 100);
        // The folder ends in a slash, so it is joined to the file name without a separator on the
        // next line.
        QVERIFY(QString::fromStdString(done.m_strFolder).endsWith(QLatin1Char('/')));
        QFile f(QFile::decodeName((done.m_strFolder + done.m_strFileName).c_str()));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QCOMPARE(f.read(4), QByteArray("RIFF"));
        QVERIFY(f.size() > 1000);
    }

    void noRecordingInTheSpan()
    {
        LoggedInSite site;
        TaskEvents events;
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_TASK);
        const N_TIME_T tBegin = Now() - 60 * 86400; // beyond what is kept
        QCOMPARE(site.svc()->AvRecordStartDownload(MakeChnId(1, 0), RECORD_SRC_CENTER, 18, tBegin, tBegin + 600, 0), 0);
        QTRY_VERIFY(events.finished(4));
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_TASK);
    }

    void stopThenResumeUnderTheSameId()
    {
        LoggedInSite site;
        TaskEvents events;
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_TASK);
        const N_TIME_T tEnd = RecordedSpanEnd(site.svc(), MakeChnId(1, 1), 6 * 3600);
        QVERIFY(tEnd != 0);
        // A long span at normal speed stays in progress long enough to be stopped.
        QCOMPARE(site.svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0),
                 0);
        // take() accumulates, so front() is the task's first report even after more arrive; its id
        // names the task to stop, resume and clear.
        QTRY_VERIFY(!events.take().empty());
        const unsigned int nId = events.take().front().m_nTaskId;
        QCOMPARE(site.svc()->BatchTaskStop(nId), 0);
        QTRY_VERIFY(events.finished(2));
        // The stopped task is sent back with progress 0, status 3 and another file name but the
        // same id, which the resumed reports must keep.
        CDownloadTaskBean again = events.take().back();
        again.m_nProgress = 0;
        again.m_nStatus = 3;
        again.m_strFileName = "resumed.avi";
        QCOMPARE(site.svc()->AvRecordReDownload(again), 0);
        // Either status 0 or 1 on the newest report ends the wait, whichever it shows first.
        QTRY_VERIFY(events.take().back().m_nStatus == 0 || events.finished(1));
        QCOMPARE(events.take().back().m_nTaskId, nId);
        QCOMPARE(site.svc()->AvRecordDownloadTaskClear(nId), 0);
        // Reports raised before the clear are all delivered before counting; after 300 ms and a
        // second delivery wait the count must be unchanged.
        QVERIFY(SimControl::WaitEventsDelivered());
        const size_t nReports = events.take().size();
        QTest::qWait(300);
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_TASK);
        QCOMPARE(events.take().size(), nReports); // a forgotten task reports nothing more
    }
};

TORVEL_TEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
