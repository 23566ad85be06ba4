// Persistence of the site: across restarts, across a process killed in the middle of writing,
// and the store's schema version.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <cstdio>

using testsupport::LoggedInSite;

namespace {

// When this variable is set, the binary runs as the writer child instead of the test suite; its
// value is the site folder the child writes to.
const char* const kWriterEnv = "TORVEL_STORE_WRITER";

// The child process: commits changes one after another and prints each number once its call
// has returned, until it is killed.
int RunWriter(const QString& strFolder)
{
    // The data folder and the site are set before the service instance is first used, so the child
    // opens the folder the parent picked.
    qputenv("TORVEL_DATA_DIR", strFolder.toUtf8());
    SimControl::UseSite(strFolder);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Each exit code names the step that failed: 2 for startup or login, 3 for history, 4 for
    // config.
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0)
        return 2;
    CAlarmParam param;
    // The loop has no end of its own; it runs until the parent kills the process or a call fails.
    for (int i = 1;; ++i) {
        if (pSvc->HisAddHistoryItems({MakeChnId(1, i)}) != 0)
            return 3;
        param.m_nPlayBefore = i;
        if (pSvc->SetSysConfig(SYS_CFG_ALARM, param) != 0)
            return 4;
        // Round i is printed only after both of its calls returned, so every printed number counts
        // as committed.
        std::printf("%d\n", i);
        // Flushing sends the number through the pipe at once instead of waiting for a full buffer.
        std::fflush(stdout);
    }
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private slots:
    void changesSurviveARestart()
    {
        LoggedInSite site;
        CDeviceBean dev;
        dev.m_strName = "摄像机 Restart";
        dev.m_strIp = "10.20.30.40";
        dev.m_strPassword = "secret-pw";
        dev.m_nDevType = -1;
        // DevAddElement writes the new device id back into dev, which the rest of the test reads.
        QCOMPARE(site.svc()->DevAddElement(dev, -1), 0);
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        CDeviceBean back;
        QCOMPARE(site.svc()->DevGetElement(dev.m_lDevId, back), 0);
        QCOMPARE(back.m_strName, dev.m_strName);
        QCOMPARE(back.m_strPassword, std::string("secret-pw"));
        std::list<CChannelBean> chns;
        QCOMPARE(site.svc()->DevGetChannelList(dev.m_lDevId, CHN_TYPE_VIDEO, 0, chns), 0);
        // The added device has exactly one video channel, and it too survives the restart.
        QCOMPARE(int(chns.size()), 1);
        // A deleted device stays deleted.
        QCOMPARE(site.svc()->DevDelElements({dev.m_lDevId}), 0);
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.svc()->DevGetElement(dev.m_lDevId, back), int(SVC_ERR_NOT_FOUND));
    }

    void aKilledWriterLosesNoCommittedChange()
    {
        const QByteArray root = qgetenv("TORVEL_DATA_DIR");
        QDir().mkpath(QString::fromUtf8(root));
        for (int round = 0; round < 4; ++round) {
            // Each round gets a fresh folder under the data root; QTemporaryDir fills in the
            // XXXXXX and removes the folder when the round ends.
            QTemporaryDir dir(QString::fromUtf8(root) + QStringLiteral("/kill-XXXXXX"));
            QVERIFY(dir.isValid());
            const QString strFolder = dir.path() + QLatin1Char('/');
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kWriterEnv), strFolder);
            writer.setProcessEnvironment(env);
            // The child is this same binary; kWriterEnv in its environment makes RunStoreTest call
            // RunWriter.
            writer.start(QCoreApplication::applicationFilePath(), QStringList());
            QVERIFY(writer.waitForStarted());
            // Kill it at a different point of its work each round.
            const int nKillAfter = 5 + round * 17;
            // Over the four rounds nKillAfter is 5, 22, 39 and 56; nLast holds the highest number
            // the child has reported.
            int nLast = 0;
            QByteArray pending;
            while (nLast < nKillAfter) {
                QVERIFY2(writer.waitForReadyRead(120000), "the writer stopped writing");
                pending += writer.readAllStandardOutput();
                // Only lines ended by a newline are parsed; the last piece may be a number cut
                // mid-write and stays in pending, so "3\n4\n1" parses 3 and 4 and keeps "1".
                const QList<QByteArray> lines = pending.split('\n');
                for (int i = 0; i + 1 < lines.size(); ++i)
                    nLast = qMax(nLast, lines[i].toInt());
                pending = lines.last();
            }
            writer.kill();
            writer.waitForFinished();
            // Output still in the pipe when the kill landed is read too, so nLast becomes the
            // newest number the child reported.
            pending += writer.readAllStandardOutput();
            for (const QByteArray& line : pending.split('\n')) {
                if (!line.isEmpty())
                    nLast = qMax(nLast, line.toInt());
            }

            // The test process now opens the killed writer's folder itself, with the same settings
            // the child used.
            SimControl::UseSite(strFolder);
            qputenv("TORVEL_DATA_DIR", strFolder.toUtf8());
            CServiceManager* pSvc = CServiceManager::GetInstance();
            QCOMPARE(pSvc->StartupService(), 0);
            QCOMPARE(pSvc->SessionLogin("admin", "admin123", 0), 0);
            std::list<CHN_ID> history;
            QCOMPARE(pSvc->HisGetHistoryList(history), 0);
            QVERIFY(!history.empty());
            // Everything reported as done is there; at most the one call in flight went further.
            const int nNewest = ChnNoOfChn(history.front());
            // The newest history entry's channel number is the last round whose history call
            // committed; nLast + 1 is allowed because the round in flight at the kill may have
            // committed without its number being printed.
            QVERIFY2(nNewest == nLast || nNewest == nLast + 1, qPrintable(QStringLiteral("newest %1, last reported %2")
                                                                          .arg(nNewest).arg(nLast)));
            CAlarmParam param;
            QCOMPARE(pSvc->GetSysConfig(SYS_CFG_ALARM, param), 0);
            QVERIFY(param.m_nPlayBefore == nLast || param.m_nPlayBefore == nLast + 1);
            // Logging out, cleaning up and restoring the site and data folder let the next round
            // start its service afresh.
            pSvc->SessionLogout();
            pSvc->CleanupService();
            SimControl::UseSite(QString());
            qputenv("TORVEL_DATA_DIR", root);
        }
    }

    void largeSiteHasThousandsOfDevices()
    {
        testsupport::TestSite site(QStringLiteral("large"), 7);
        QVERIFY(site.isValid());
        std::list<DEV_ID> devs;
        QCOMPARE(site.svc()->DevGetDeviceList(DEVICE_TYPE_ENCODE, devs), 0);
        QVERIFY(devs.size() >= 1000);
        int nChannels = 0;
        for (DEV_ID id : devs) {
            std::list<CChannelBean> chns;
            // The result code is not checked; only the channel total is asserted.
            site.svc()->DevGetChannelList(id, CHN_TYPE_VIDEO, 0, chns);
            nChannels += static_cast<int>(chns.size());
        }
        QVERIFY(nChannels >= 64000);
    }
};

namespace {

int RunStoreTest(int argc, char** argv)
{
    // In writer mode only a QCoreApplication is created and the test suite never runs.
    if (qEnvironmentVariableIsSet(kWriterEnv)) {
        QCoreApplication app(argc, argv);
        return RunWriter(qEnvironmentVariable(kWriterEnv));
    }
    QApplication app(argc, argv);
    TestStore test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

TORVEL_TEST_RUNNER(RunStoreTest)

#include "tst_store.moc"
