// The stand-in's download tasks as the client relies on them: each task reported Waiting first,
// then Downloading with rising progress and Finished with its file in the configured folder; No
// Recording for an empty span; Stopped after a stop; a resume under the same id; silence after a
// clear; a channel without the download right refused.

#include "ConfigBeans.h"
#include "DownloadReports.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QFileInfo>
#include <QtTest>

using testsupport::DownloadReports;
using testsupport::LoggedInSite;

namespace {

const int kWaitMs = 20000;

N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

QList<int> Statuses(const QList<CDownloadTaskBean>& lst)
{
    QList<int> out;
    for (const CDownloadTaskBean& b : lst) {
        if (out.isEmpty() || out.last() != b.m_nStatus)
            out << b.m_nStatus;
    }
    return out;
}

bool Ended(const DownloadReports& r, unsigned int nId, int nStatus)
{
    const QList<CDownloadTaskBean> lst = r.OfTask(nId);
    return !lst.isEmpty() && lst.last().m_nStatus == nStatus;
}

} // namespace

class TestDownloadEngine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        m_pSite.reset();
    }

    void finishesInTheConfiguredFolder()
    {
        CRecordParam param;
        QCOMPARE(m_pSite->svc()->GetSysConfig(SYS_CFG_RECORD, param), 0);
        param.m_strDownPath = (m_pSite->folder() + "clips #1/").toStdString();
        QCOMPARE(m_pSite->svc()->SetSysConfig(SYS_CFG_RECORD, param), 0);
        DownloadReports reports;
        const N_TIME_T tEnd = Now() - 3 * 3600;
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 1800, tEnd, 2),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.WithStatus(1).isEmpty(), kWaitMs);
        const unsigned int nId = reports.All().first().m_nTaskId;
        const QList<CDownloadTaskBean> lst = reports.OfTask(nId);
        QCOMPARE(Statuses(lst), (QList<int>{3, 0, 1}));
        int nLast = -1;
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
        reports.Clear();
        QCOMPARE(m_pSite->svc()->AvRecordReDownload(stopped), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.OfTask(nId).isEmpty(), kWaitMs);
        QCOMPARE(reports.OfTask(nId).first().m_nStatus, 3);
        QCOMPARE(reports.OfTask(nId).first().m_nProgress, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.WithStatus(0).isEmpty(), kWaitMs);

        // Cleared while downloading: not a word more of it.
        QCOMPARE(m_pSite->svc()->AvRecordDownloadTaskClear(nId), 0);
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
        const QList<CDownloadTaskBean> waiting = reports.WithStatus(3);
        QCOMPARE(waiting.size(), 4);
        const unsigned int nLast = waiting.last().m_nTaskId;
        QCOMPARE(m_pSite->svc()->BatchTaskStop(nLast), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Ended(reports, nLast, 2), kWaitMs);
        QCOMPARE(Statuses(reports.OfTask(nLast)), (QList<int>{3, 2}));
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

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

QTEST_MAIN(TestDownloadEngine)
#include "tst_download_engine.moc"
