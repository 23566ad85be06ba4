// The stand-in's download tasks as the client relies on them: each task reported Waiting first,
// then Downloading with rising progress and Finished with its file in the configured folder; No
// Recording for an empty span; Stopped after a stop; a resume under the same id; silence after a
// clear; a channel without the download right refused; files that play as long as the span
// they cover; batch configurations reported channel by channel.

#include "ConfigBeans.h"
#include "DownloadReports.h"
#include "ScheduleBeans.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QFileInfo>
#include <QMutex>
#include <QtTest>

using testsupport::DownloadReports;
using testsupport::LoggedInSite;

namespace {

// Upper bound in milliseconds for each QTRY wait below; the polling returns as soon as its
// condition holds, so the full wait is spent only when a test is about to fail.
const int kWaitMs = 20000;

N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

// Collapses runs of equal statuses into one entry, so the result is the order of states and not
// the report count: reports with statuses 3,3,0,0,0,1 give {3, 0, 1}.
QList<int> Statuses(const QList<CDownloadTaskBean>& lst)
{
    QList<int> out;
    for (const CDownloadTaskBean& b : lst) {
        if (out.isEmpty() || out.last() != b.m_nStatus)
            out << b.m_nStatus;
    }
    return out;
}

// True only when the task's latest report carries nStatus; a task with no report yet gives false,
// so a QTRY around it keeps polling.
bool Ended(const DownloadReports& r, unsigned int nId, int nStatus)
{
    const QList<CDownloadTaskBean> lst = r.OfTask(nId);
    return !lst.isEmpty() && lst.last().m_nStatus == nStatus;
}

quint32 Le32(const QByteArray& b, int nOffset)
{
    // Assembles a little-endian 32-bit value from four bytes at nOffset, with no bounds check; the
    // caller must have at least nOffset + 4 bytes. Bytes 01 02 00 00 give 0x0201, which is 513.
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + nOffset);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The timing an AVI file gives its frames: microseconds per frame of the main header, the
// stream's scale and rate, and the frame count.
struct AviTiming
{
    quint32 nUsPerFrame = 0;
    quint32 nFrames = 0;
    quint32 nScale = 0;
    quint32 nRate = 0;
    quint32 nLength = 0;
};

// Reads only the first 224 bytes and takes each field at a fixed offset, so the stream header must
// sit at byte 100; an unopenable, short or non-RIFF file returns all zeros, and the comparisons in
// the test then fail.
AviTiming ReadTiming(const QString& strPath)
{
    QFile f(strPath);
    AviTiming t;
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QByteArray b = f.read(224);
    if (b.size() < 224 || !b.startsWith("RIFF") || b.mid(100, 4) != "strh")
        return t;
    t.nUsPerFrame = Le32(b, 32);
    t.nFrames = Le32(b, 48);
    t.nScale = Le32(b, 128);
    t.nRate = Le32(b, 132);
    t.nLength = Le32(b, 140);
    return t;
}

// The end of a span of nSpan seconds, some hours back, that the channel recorded without a gap.
N_TIME_T FullyRecordedEnd(CHN_ID lChn, int nSpan)
{
    // Tries ends from 3 up to 143 hours back, so the search covers a little under six days before
    // giving up with 0.
    for (int nHoursBack = 3; nHoursBack < 6 * 24; ++nHoursBack) {
        // Rounds down to a whole hour before stepping back: at 10:25 with nHoursBack 3 the end is
        // 07:00.
        const N_TIME_T tEnd = static_cast<N_TIME_T>((Now() / 3600 - nHoursBack) * 3600);
        RECORD_LIST lst;
        // A failed search does not end the scan; the next hour back is tried.
        if (CServiceManager::GetInstance()->AvSearchRecord(lChn, RECORD_SRC_CENTER, 18, tEnd - nSpan, tEnd, lst) != 0)
            continue;
        // tCovered is the first second not yet known to be recorded. With a 60 s span and records
        // [tEnd-60, tEnd-31] and [tEnd-30, tEnd], it moves to tEnd-30 and then to tEnd+1, which
        // passes the check below.
        N_TIME_T tCovered = tEnd - nSpan;
        for (const CRecordBean& r : lst) {
            // A record that begins after the covered point leaves a gap, and the scan stops there;
            // it also stops on a record listed out of begin-time order.
            if (r.lBeginTime > tCovered)
                break;
            // lEndTime + 1 counts the end second as recorded, and max keeps a record that lies
            // inside an earlier one from moving the point back.
            tCovered = std::max(tCovered, r.lEndTime + 1);
        }
        if (tCovered >= tEnd)
            return tEnd;
    }
    return 0;
}

// The batch-configuration reports (sub-codes 2 and 3) as they arrive.
class BatchReports : public IObserver<CEventBean>
{
public:
    // Listens only for as long as the object lives: the constructor attaches it to the task event
    // group and the destructor detaches it.
    BatchReports() { CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_TASK); }
    ~BatchReports() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_TASK); }
    // Update and the two readers lock the same mutex, so events may be delivered on another thread
    // while the test reads copies of the lists.
    void Update(CEventBean& e) override
    {
        QMutexLocker lock(&m_mutex);
        if (e.m_nEventType != EVENT_TASK_REPORT)
            return;
        // Sub-code 2 overwrites the started id on each such report and appends the object id of
        // every entry; sub-code 3 appends a copy of the result, and is ignored when it carries no
        // result pointer.
        if (e.m_lParam3 == 2) {
            m_nStartedId = e.m_lParam2;
            for (const CEventEntry& entry : e.m_listEntry)
                m_lstStarted << entry.m_lObjectId;
        } else if (e.m_lParam3 == 3 && e.m_pRecplanResult) {
            m_lstDone << *e.m_pRecplanResult;
        }
    }
    // Returns the batch id through lId; it stays -1 until a sub-code 2 report has arrived.
    QList<CHN_ID> Started(long long& lId)
    {
        QMutexLocker lock(&m_mutex);
        lId = m_nStartedId;
        return m_lstStarted;
    }
    QList<CNewSubRecplanBean> Done()
    {
        QMutexLocker lock(&m_mutex);
        return m_lstDone;
    }

private:
    QMutex m_mutex;
    long long m_nStartedId = -1;
    QList<CHN_ID> m_lstStarted;
    QList<CNewSubRecplanBean> m_lstDone;
};

} // namespace

class TestDownloadEngine : public QObject
{
    Q_OBJECT

private slots:
    // Each slot starts with a freshly logged-in site, so no task, right or setting carries over
    // from the test before.
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
    }
    void cleanup()
    {
        // Faults are cleared before the site is released, so an injected failure that went unused
        // cannot reach the next test.
        SimControl::ClearFaults();
        m_pSite.reset();
    }

    void finishesInTheConfiguredFolder()
    {
        CRecordParam param;
        QCOMPARE(m_pSite->svc()->GetSysConfig(SYS_CFG_RECORD, param), 0);
        // The folder name holds a space and a '#', and the finished report must give it back
        // character for character.
        param.m_strDownPath = (m_pSite->folder() + "clips #1/").toStdString();
        QCOMPARE(m_pSite->svc()->SetSysConfig(SYS_CFG_RECORD, param), 0);
        DownloadReports reports;
        const N_TIME_T tEnd = Now() - 3 * 3600;
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 1800, tEnd, 2),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.WithStatus(1).isEmpty(), kWaitMs);
        // Only one task was started, so the first report names it.
        const unsigned int nId = reports.All().first().m_nTaskId;
        const QList<CDownloadTaskBean> lst = reports.OfTask(nId);
        QCOMPARE(Statuses(lst), (QList<int>{3, 0, 1}));
        int nLast = -1;
        // Progress is checked only on status 0 reports, and it must never fall between two of
        // them.
        for (const CDownloadTaskBean& b : lst) {
            if (b.m_nStatus == 0) {
                QVERIFY(b.m_nProgress >= nLast);
                nLast = b.m_nProgress;
            }
        }
        const CDownloadTaskBean& done = lst.last();
        QCOMPARE(done.m_nProgress, 100);
        QCOMPARE(QString::fromStdString(done.m_strFolder), m_pSite->folder() + "clips #1/");
        QVERIFY(QFileInfo(QString::fromStdString(done.m_strFolder + done.m_strFileName)).size() > 0);
        QCOMPARE(done.m_nSpeed, 2);
        QCOMPARE(done.m_nRecSrc, int(RECORD_SRC_CENTER));
    }

    void emptySpanHasNoRecording()
    {
        DownloadReports reports;
        // Forty days back gives a span with no recording, and the task must go straight from 3 to
        // 4.
        const N_TIME_T tEnd = Now() - 40 * 86400;
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_DEVICE, 18, tEnd - 600, tEnd, 1), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.WithStatus(4).isEmpty(), kWaitMs);
        QCOMPARE(Statuses(reports.All()), (QList<int>{3, 4}));
    }

    void stopResumeAndClear()
    {
        DownloadReports reports;
        const N_TIME_T tEnd = Now() - 7200;
        QCOMPARE(
            m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 2), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.WithStatus(0).isEmpty(), kWaitMs);
        const unsigned int nId = reports.All().first().m_nTaskId;
        QCOMPARE(m_pSite->svc()->BatchTaskStop(nId), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Ended(reports, nId, 2), kWaitMs);

        // Resumed under the same id, it starts over as Waiting at 0 %.
        const CDownloadTaskBean stopped = reports.OfTask(nId).last();
        // Old reports are dropped so that OfTask below sees only what the resumed run reports.
        reports.Clear();
        QCOMPARE(m_pSite->svc()->AvRecordReDownload(stopped), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.OfTask(nId).isEmpty(), kWaitMs);
        QCOMPARE(reports.OfTask(nId).first().m_nStatus, 3);
        QCOMPARE(reports.OfTask(nId).first().m_nProgress, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.WithStatus(0).isEmpty(), kWaitMs);

        // Cleared while downloading: not a word more of it.
        QCOMPARE(m_pSite->svc()->AvRecordDownloadTaskClear(nId), 0);
        // The count is taken once delivery has settled, and again 300 ms later; any report that
        // arrived in between would make the two counts differ.
        QVERIFY(SimControl::WaitEventsDelivered());
        const int nCount = reports.All().size();
        QTest::qWait(300);
        QVERIFY(SimControl::WaitEventsDelivered());
        QCOMPARE(reports.All().size(), nCount);
        // Once its run has ended the library holds nothing of it.
        QTRY_COMPARE_WITH_TIMEOUT(m_pSite->svc()->BatchTaskStop(nId), int(SVC_ERR_NOT_FOUND), kWaitMs);
    }

    void stoppedWhileWaiting()
    {
        DownloadReports reports;
        const N_TIME_T tEnd = Now() - 7200;
        // Three run at once; the fourth waits its turn.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(
                m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, i), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0),
                0);
        QVERIFY(SimControl::WaitEventsDelivered());
        // Delivery is awaited first, so all four waiting reports are present before they are
        // counted.
        const QList<CDownloadTaskBean> waiting = reports.WithStatus(3);
        QCOMPARE(waiting.size(), 4);
        const unsigned int nLast = waiting.last().m_nTaskId;
        QCOMPARE(m_pSite->svc()->BatchTaskStop(nLast), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Ended(reports, nLast, 2), kWaitMs);
        // {3, 2} shows the stopped task never reached status 0.
        QCOMPARE(Statuses(reports.OfTask(nLast)), (QList<int>{3, 2}));
        // Stops every task, the one already stopped included, with the results ignored, so no
        // download is left running when the site is torn down.
        for (const CDownloadTaskBean& b : waiting)
            m_pSite->svc()->BatchTaskStop(b.m_nTaskId);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("nCase");
        QTest::addColumn<int>("code");
        QTest::newRow("no download right") << 0 << int(SVC_ERR_NO_RIGHT);
        QTest::newRow("unknown channel") << 1 << int(SVC_ERR_CAMERA_NOT_EXIST);
        QTest::newRow("reversed span") << 2 << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("local source") << 3 << int(SVC_ERR_INVALID_PARAM);
    }
    void refusals()
    {
        QFETCH(int, nCase);
        QFETCH(int, code);
        DownloadReports reports;
        CHN_ID lChn = MakeChnId(1, 1);
        N_TIME_T tBegin = Now() - 7200;
        N_TIME_T tEnd = Now() - 3600;
        int nSrc = RECORD_SRC_CENTER;
        // Each case changes exactly one argument from a request that would otherwise be accepted;
        // every refusal must return its code and produce no report at all.
        if (nCase == 0)
            QCOMPARE(SimControl::SetChannelAbility(lChn, CHN_ABILITY_LIVE | CHN_ABILITY_PLAYBACK), 0);
        else if (nCase == 1)
            lChn = MakeChnId(999, 1);
        else if (nCase == 2)
            std::swap(tBegin, tEnd);
        else
            nSrc = RECORD_SRC_LOCAL;
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(lChn, nSrc, 18, tBegin, tEnd, 0), code);
        QVERIFY(SimControl::WaitEventsDelivered());
        QVERIFY(reports.All().isEmpty());
    }

    // A player gives each frame its share of the recorded span, so the file plays as long as
    // the span it covers; a long span thinned to fewer frames keeps its length.
    void fileLastsAsLongAsItsSpan_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<quint32>("frames");
        QTest::addColumn<quint32>("scale");
        QTest::addColumn<quint32>("rate");
        QTest::newRow("one minute: a frame every 5 s") << 60 << 12u << 5u << 1u;
        QTest::newRow("two hours thinned to 720 frames") << 7200 << 720u << 10u << 1u;
        QTest::newRow("three hours thinned") << 10800 << 720u << 15u << 1u;
    }
    void fileLastsAsLongAsItsSpan()
    {
        QFETCH(int, span);
        QFETCH(quint32, frames);
        QFETCH(quint32, scale);
        QFETCH(quint32, rate);
        DownloadReports reports;
        // Needs an unbroken recorded span; 0 means none was found within the search window, and
        // the test fails there.
        const N_TIME_T tEnd = FullyRecordedEnd(MakeChnId(1, 1), span);
        QVERIFY(tEnd != 0);
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - span, tEnd, 2),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.WithStatus(1).isEmpty(), kWaitMs);
        const CDownloadTaskBean done = reports.WithStatus(1).last();
        const AviTiming t = ReadTiming(QString::fromStdString(done.m_strFolder + done.m_strFileName));
        QCOMPARE(t.nFrames, frames);
        QCOMPARE(t.nLength, frames);
        QCOMPARE(t.nScale, scale);
        QCOMPARE(t.nRate, rate);
        QCOMPARE(quint64(t.nUsPerFrame), quint64(scale) * 1000000 / rate);
        // The file's play time is frames × scale / rate seconds: 720 × 10 / 1 = 7200 for two
        // hours, and 12 × 5 / 1 = 60 for one minute, at 5,000,000 µs per frame.
        QCOMPARE(quint64(t.nFrames) * t.nScale / t.nRate, quint64(span));
    }

    void batchReportsEveryChannelInOrder()
    {
        BatchReports reports;
        const std::vector<CHN_ID> lstChn{MakeChnId(1, 1), MakeChnId(1, 2), MakeChnId(1, 3)};
        // The second channel is set to fail with the camera-offline code, so only index 1 below
        // expects a non-zero result.
        const unsigned int nId = SimControl::StartBatchConfig(lstChn, {MakeChnId(1, 2)}, SVC_ERR_CAMERA_OFFLINE);
        QTRY_COMPARE_WITH_TIMEOUT(reports.Done().size(), 3, kWaitMs);
        long long lStartedId = -1;
        QCOMPARE(reports.Started(lStartedId), (QList<CHN_ID>{lstChn[0], lstChn[1], lstChn[2]}));
        QCOMPARE(lStartedId, static_cast<long long>(nId));
        const QList<CNewSubRecplanBean> done = reports.Done();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(done[i].m_nBatchTaskId, static_cast<int>(nId));
            QCOMPARE(done[i].m_lChnId, lstChn[i]);
            QCOMPARE(done[i].m_nResult, i == 1 ? int(SVC_ERR_CAMERA_OFFLINE) : 0);
        }
        // Finished, the batch is no longer there to stop.
        QCOMPARE(m_pSite->svc()->BatchTaskStop(nId), int(SVC_ERR_NOT_FOUND));
    }

    void stoppedBatchReportsTheRestAsStopped()
    {
        BatchReports reports;
        const std::vector<CHN_ID> lstChn{MakeChnId(1, 1), MakeChnId(1, 2), MakeChnId(1, 3), MakeChnId(1, 4)};
        const unsigned int nId = SimControl::StartBatchConfig(lstChn);
        // Stops the batch once its first channel is done, so the channels still pending must be
        // reported with the stopped result.
        QTRY_VERIFY_WITH_TIMEOUT(!reports.Done().isEmpty(), kWaitMs);
        QCOMPARE(m_pSite->svc()->BatchTaskStop(nId), 0);
        QTRY_COMPARE_WITH_TIMEOUT(reports.Done().size(), 4, kWaitMs);
        const QList<CNewSubRecplanBean> done = reports.Done();
        QCOMPARE(done.first().m_nResult, 0);
        QCOMPARE(done.last().m_nResult, int(SVC_ERR_STOPPED_MANUALLY));
        QCOMPARE(done.last().m_lChnId, lstChn.back());
    }

    // Downloads and batches share one id space, so a stop names exactly one task.
    void taskIdsNeverCollide()
    {
        DownloadReports reports;
        const unsigned int nBatch = SimControl::StartBatchConfig({MakeChnId(1, 1)});
        const N_TIME_T tEnd = Now() - 7200;
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 60, tEnd, 2), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.All().isEmpty(), kWaitMs);
        // The batch and the download were both started before this check, so the download's id
        // must differ from the batch's.
        QVERIFY(reports.All().first().m_nTaskId != nBatch);
    }

    void faultsReachStopAndClear_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("stop") << "BatchTaskStop";
        QTest::newRow("clear") << "AvRecordDownloadTaskClear";
    }
    void faultsReachStopAndClear()
    {
        QFETCH(QString, op);
        // One failure is injected for the next call of the named operation; the call is expected
        // to return the timeout code even for id 1, whether or not such a task exists.
        SimControl::FailNext(op.toStdString(), 1, SVC_ERR_TIMEOUT);
        const int rc = op == QLatin1String("BatchTaskStop") ? m_pSite->svc()->BatchTaskStop(1)
                                                            : m_pSite->svc()->AvRecordDownloadTaskClear(1);
        QCOMPARE(rc, int(SVC_ERR_TIMEOUT));
    }

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

TORVEL_TEST_MAIN(TestDownloadEngine)
#include "tst_download_engine.moc"
