// Recordings, record searches and month status, playback and its clock, snapshots and local
// recording files.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QWidget>
#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

// Wall-clock seconds since the epoch. The searches below place their windows relative to this
// moment and expect the simulated store to hold recordings reaching up to it.
N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

// Observer that keeps a copy of every record-group event it is given. Update takes the lock before
// appending, and the test reads the events only after SimControl::WaitEventsDelivered has returned
// and the observer has been detached.
class RecordEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
    }
    std::mutex m;
    std::vector<CEventBean> events;
};

} // namespace

class TestRecordings : public QObject
{
    Q_OBJECT

private slots:
    // Runs the same three-day search twice on one site and requires the two lists to compare
    // equal, so the store must produce the records for a window reproducibly.
    void searchIsDeterministicOrderedAndInRange()
    {
        LoggedInSite site;
        const N_TIME_T tEnd = Now();
        const N_TIME_T tBegin = tEnd - 3 * 86400;
        RECORD_LIST first, second;
        QCOMPARE(site.svc()->AvSearchRecord(MakeChnId(1, 0), RECORD_SRC_CENTER, 18, tBegin, tEnd, first), 0);
        QCOMPARE(site.svc()->AvSearchRecord(MakeChnId(1, 0), RECORD_SRC_CENTER, 18, tBegin, tEnd, second), 0);
        QVERIFY(first.size() > 50);
        QCOMPARE(first, second);
        // Seeding an hour before tBegin lets the first record begin up to 3600 seconds before the
        // window and still pass the ordering check; a record beginning earlier than that fails it.
        N_TIME_T tPrevEnd = tBegin - 3600;
        for (const CRecordBean& r : first) {
            QVERIFY(r.lBeginTime <= r.lEndTime);
            QVERIFY(r.lBeginTime > tPrevEnd); // no overlap, time order
            QVERIFY(r.lEndTime >= tBegin && r.lBeginTime <= tEnd);
            // With the checks above, a record may begin before tBegin but must never end after
            // tEnd.
            QVERIFY(r.lEndTime <= tEnd);
            QCOMPARE(r.enSrc, int(RECORD_SRC_CENTER));
            tPrevEnd = r.lEndTime;
        }
    }

    void searchFilters_data()
    {
        // Each row gives a source, a type, and how many days back the one-day window ends;
        // expectAny says whether any record must come back.
        QTest::addColumn<int>("src");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<bool>("expectAny");
        QTest::newRow("motion only") << int(RECORD_SRC_CENTER) << int(RECORD_TYPE_MOTION) << 1 << true;
        QTest::newRow("device keeps a week") << int(RECORD_SRC_DEVICE) << 18 << 1 << true;
        QTest::newRow("device has nothing a fortnight ago") << int(RECORD_SRC_DEVICE) << 18 << 14 << false;
        QTest::newRow("nothing beyond thirty days") << int(RECORD_SRC_CENTER) << 18 << 40 << false;
        QTest::newRow("no analysis recordings") << int(RECORD_SRC_CENTER) << int(RECORD_TYPE_VCA) << 1 << false;
    }

    void searchFilters()
    {
        QFETCH(int, src);
        QFETCH(int, type);
        QFETCH(int, daysBack);
        QFETCH(bool, expectAny);
        LoggedInSite site;
        // The window is the 24 hours ending (daysBack - 1) days before now: daysBack 1 ends now,
        // 14 ends 13 days ago, and 40 ends 39 days ago.
        const N_TIME_T tEnd = Now() - (daysBack - 1) * 86400;
        RECORD_LIST lst;
        QCOMPARE(site.svc()->AvSearchRecord(MakeChnId(1, 1), src, type, tEnd - 86400, tEnd, lst), 0);
        QCOMPARE(!lst.empty(), expectAny);
        // With type 18 the records are not checked against the type; with any other type each
        // returned record must carry it. Rows expecting nothing reach this loop with an empty
        // list.
        for (const CRecordBean& r : lst) {
            if (type != 18)
                QCOMPARE(r.enType, type);
        }
    }

    void monthStatusAgreesWithTheSearch()
    {
        LoggedInSite site;
        const QDate today = QDate::currentDate();
        CRecMonthInfo q;
        q.lstChnId = {MakeChnId(1, 0)};
        q.nRecSrc = RECORD_SRC_CENTER;
        q.nYear = today.year();
        q.nMonth = today.month();
        q.nQueryMode = 1;
        CRecMonthResult r;
        QCOMPARE(site.svc()->AvQureryRecordMonthStatus(q, r), 0);
        QCOMPARE(r.nYear, q.nYear);
        QCOMPARE(r.nQueryMode, 1);
        for (int d = 1; d <= today.daysInMonth(); ++d) {
            const QDate day(q.nYear, q.nMonth, d);
            RECORD_LIST lst;
            // Each day's search runs from 00:00:00 to 23:59:59 local time. Its return code is not
            // checked; only whether it listed anything matters.
            site.svc()->AvSearchRecord(MakeChnId(1, 0), RECORD_SRC_CENTER, 18,
                                       static_cast<N_TIME_T>(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch()),
                                       static_cast<N_TIME_T>(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch()),
                                       lst);
            // nDayStatus is indexed from zero: day 1 is at index 0 and day 31 at index 30.
            QCOMPARE(r.nDayStatus[d - 1] != 0, !lst.empty());
        }
        // Today must be flagged, since the recordings reach up to now.
        QVERIFY(r.nDayStatus[today.day() - 1] != 0);
    }

    void playbackClockFollowsSpeedPauseAndSeek()
    {
        LoggedInSite site;
        // The widget is shown so that winId gives a native window for playback to draw into; the
        // handle then names this playback in every later call.
        QWidget area;
        area.resize(320, 240);
        area.show();
        const N_HWND h = area.winId();
        const N_TIME_T tEnd = Now() - 3600;
        RECORD_LIST lst;
        QCOMPARE(site.svc()->AvSearchRecord(MakeChnId(1, 0), RECORD_SRC_CENTER, 18, tEnd - 7200, tEnd, lst), 0);
        QVERIFY(!lst.empty());
        CVideoRecordParam param;
        param.lChnId = MakeChnId(1, 0);
        param.listRecord = lst;
        param.lBeginTime = lst.front().lBeginTime;
        param.lEndTime = lst.back().lEndTime;
        param.lPlayTime = lst.front().lBeginTime + 60;
        QCOMPARE(site.svc()->AvRecordPlay(h, param), 0);
        CPlayStatusBean status;
        QCOMPARE(site.svc()->AvPlayGetStatus(h, status), 0);
        QCOMPARE(status.enPlayType, int(VIDEO_PLAY_RECORD));
        int t0 = 0, t1 = 0;
        QCOMPARE(site.svc()->AvGetPlayTime(h, t0), 0);
        QCOMPARE(t0, param.lPlayTime);

        QCOMPARE(site.svc()->AvSpeedPlay(h, PLAYBACK_SPEED_16X), 0);
        // At 16x, eight seconds of recording pass in about half a second of real time. QTRY_VERIFY
        // keeps polling until the clock has moved that far or its timeout runs out.
        QTRY_VERIFY(site.svc()->AvGetPlayTime(h, t1) == 0 && t1 >= t0 + 8);

        // Pausing must freeze the clock: at 16x an unpaused clock would move about 4.8 seconds
        // during the 300 ms wait.
        QCOMPARE(site.svc()->AvPausePlay(h, 1), 0);
        site.svc()->AvGetPlayTime(h, t0);
        QTest::qWait(300);
        site.svc()->AvGetPlayTime(h, t1);
        QCOMPARE(t1, t0);

        // A seek while paused is reported exactly. A seek 100 seconds past the requested end is
        // refused with SVC_ERR_RANGE.
        QCOMPARE(site.svc()->AvSetPlayTime(h, param.lBeginTime + 10), 0);
        site.svc()->AvGetPlayTime(h, t0);
        QCOMPARE(t0, param.lBeginTime + 10);
        QCOMPARE(site.svc()->AvSetPlayTime(h, param.lEndTime + 100), int(SVC_ERR_RANGE));

        int nSpeed = 0;
        QCOMPARE(site.svc()->AvGetPlaySpeed(h, nSpeed), 0);
        QCOMPARE(nSpeed, int(PLAYBACK_SPEED_16X));
        RECORD_SRC_E enSrc = RECORD_SRC_NONE;
        QCOMPARE(site.svc()->AvGetPlaySrc(h, enSrc), 0);
        QCOMPARE(enSrc, RECORD_SRC_CENTER);
        // After stopping, the handle has no playback any more, so reading its time fails.
        QCOMPARE(site.svc()->AvStopPlay(h), 0);
        QVERIFY(site.svc()->AvGetPlayTime(h, t0) != 0);
    }

    void snapshotWritesARealPicture()
    {
        LoggedInSite site;
        QWidget area;
        area.show();
        const N_HWND h = area.winId();
        std::string strFile;
        // With nothing playing on the window there is no picture, so this first snapshot fails
        // with SVC_ERR_NO_PICTURE.
        QCOMPARE(site.svc()->AvSnapshot(h, 0, strFile), int(SVC_ERR_NO_PICTURE));
        QCOMPARE(site.svc()->AvPlayLive(MakeChnId(1, 1), h, 1), 0);
        CPlayStatusBean status;
        QTRY_VERIFY(site.svc()->AvPlayGetStatus(h, status) == 0 && status.bPlaying);
        QCOMPARE(site.svc()->AvSnapshot(h, 0, strFile), 0);
        // decodeName turns the returned 8-bit name into a QString the way Qt decodes local file
        // names, so the non-ASCII path checked below round-trips.
        const QString strPath = QFile::decodeName(strFile.c_str());
        QVERIFY2(QFileInfo::exists(strPath), qPrintable(strPath));
        QVERIFY(strPath.endsWith(QStringLiteral(".jpg")));
        QVERIFY(strPath.contains(QString::fromUtf8("大厅入口")));
        QImage img(strPath);
        // QImage must decode the file, and the picture must be 704 by 576 pixels. A file that
        // fails to load gives a null size and fails here.
        QCOMPARE(img.size(), QSize(704, 576));
        // A second one in the same second gets a name of its own.
        std::string strSecond;
        QCOMPARE(site.svc()->AvSnapshot(h, 0, strSecond), 0);
        QVERIFY(strSecond != strFile);
        QVERIFY(QFileInfo::exists(QFile::decodeName(strSecond.c_str())));
    }

    void localRecordingWritesAnAviAndReportsIt()
    {
        LoggedInSite site;
        RecordEvents events;
        // The observer is attached before recording starts, so the event raised on stop cannot be
        // missed.
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_RECORD);
        QWidget area;
        area.show();
        const N_HWND h = area.winId();
        QCOMPARE(site.svc()->AvPlayLive(MakeChnId(1, 0), h, 1), 0);
        CPlayStatusBean status;
        QTRY_VERIFY(site.svc()->AvPlayGetStatus(h, status) == 0 && status.bPlaying);
        // A second start on the same window while the first recording runs is refused with
        // SVC_ERR_RECORD_OPEN. The status then reports the local recording.
        QCOMPARE(site.svc()->AvStartRecord(h), 0);
        QCOMPARE(site.svc()->AvStartRecord(h), int(SVC_ERR_RECORD_OPEN));
        QCOMPARE(site.svc()->AvPlayGetStatus(h, status), 0);
        QCOMPARE(status.bLocalRecord, 1);
        QTest::qWait(1000);
        QCOMPARE(site.svc()->AvStopRecord(h), 0);
        // Events arrive apart from the stop call, so the test waits for delivery and detaches
        // before reading the vector.
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_RECORD);
        // Exactly one event must arrive: type 67, with the window handle as its first parameter
        // and the path of the written file as its text.
        QCOMPARE(int(events.events.size()), 1);
        QCOMPARE(events.events[0].m_nEventType, 67);
        QCOMPARE(events.events[0].m_lParam1, static_cast<long long>(h));
        QFile f(QString::fromStdString(events.events[0].m_strText));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(12);
        QCOMPARE(head.left(4), QByteArray("RIFF"));
        QCOMPARE(head.mid(8, 4), QByteArray("AVI "));
        const QByteArray all = head + f.readAll();
        // The RIFF size covers the whole file, and frames were written.
        const quint32 nRiff =
            quint8(all[4]) | quint8(all[5]) << 8 | quint8(all[6]) << 16 | quint32(quint8(all[7])) << 24;
        QCOMPARE(qint64(nRiff) + 8, qint64(all.size()));
        // "00dc" marks the compressed video frames of stream 0, and "idx1" is the AVI index.
        QVERIFY(all.count("00dc") >= 2);
        QVERIFY(all.contains("idx1"));
    }
};

TORVEL_TEST_MAIN(TestRecordings)
#include "tst_recordings.moc"
