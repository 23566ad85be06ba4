// The client as a process: its exit status at each way out, a second start while it runs, a
// socket left behind by a crash, and the termination signals ending it in order. Each run gets
// a data folder and a socket folder of its own.

#include "ConfigBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestMain.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The first start seeds the demo site, which takes a while on a loaded machine.
const int kStartTimeoutMs = 60000;

QString ClientProgram()
{
    const QString strModuleDir = qEnvironmentVariable("TORVEL_MODULE_DIR");
    if (!strModuleDir.isEmpty())
        return QDir(strModuleDir).filePath(QStringLiteral("torvel"));
    // Tests live in <build>/tests/bin, the client in <build>.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../torvel"));
}

QString ServerName()
{
    return QStringLiteral("torvel-") + QString::number(getuid());
}

bool WaitUntil(const std::function<bool()>& cond, int nTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > nTimeoutMs)
            return cond();
        QTest::qWait(20);
    }
    return true;
}

// One run of the client with its own folders.
class ClientRun
{
public:
    ClientRun()
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("TORVEL_DATA_DIR"), m_data.path());
        m_env.insert(QStringLiteral("TMPDIR"), m_sockets.path());
        m_env.insert(QStringLiteral("TORVEL_ALARM_INTERVAL"), QStringLiteral("0"));
        m_env.insert(QStringLiteral("TORVEL_LOG_LEVEL"), QStringLiteral("4"));
    }
    ~ClientRun()
    {
        for (auto& pProcess : m_lstProcess) {
            if (pProcess->state() != QProcess::NotRunning) {
                pProcess->kill();
                pProcess->waitForFinished(5000);
            }
        }
    }

    bool isValid() const { return m_data.isValid() && m_sockets.isValid(); }
    QString dataDir() const { return m_data.path(); }
    QString socketPath() const { return m_sockets.path() + QLatin1Char('/') + ServerName(); }
    void setEnv(const QString& strName, const QString& strValue) { m_env.insert(strName, strValue); }

    // Stores a start-up record in the run's site, as an earlier run of the client would have.
    bool storeAutoLogin(const std::string& strPassword)
    {
        const QByteArray oldDataDir = qgetenv("TORVEL_DATA_DIR");
        qputenv("TORVEL_DATA_DIR", QFile::encodeName(m_data.path()));
        CServiceManager* pSvc = CServiceManager::GetInstance();
        SimControl::UseSite(m_data.path() + QLatin1Char('/'));
        bool bOk = pSvc->StartupService() == 0;
        CStartupParam startup;
        startup.m_bAutoLogin = 1;
        startup.m_strUser = "admin";
        startup.m_strPassword = strPassword;
        bOk = bOk && pSvc->SetSysConfig(SYS_CFG_STARTUP, startup) == 0;
        pSvc->CleanupService();
        SimControl::UseSite(QString());
        qputenv("TORVEL_DATA_DIR", oldDataDir);
        return bOk;
    }

    QProcess* start()
    {
        m_lstProcess.emplace_back(new QProcess());
        QProcess* pProcess = m_lstProcess.back().get();
        pProcess->setProcessEnvironment(m_env);
        pProcess->start(ClientProgram(), QStringList());
        pProcess->waitForStarted(10000);
        return pProcess;
    }

    QString log() const
    {
        QFile file(m_data.path() + QStringLiteral("/logs/client.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The client is up as the first instance: its socket takes a connection.
    bool answers() const
    {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        return socket.waitForConnected(500);
    }
    // The client's event loop serves later starts: it takes a connection, waits a moment for
    // data that never comes and lets it go.
    bool serves() const
    {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        return socket.waitForConnected(500) && socket.waitForDisconnected(5000);
    }

private:
    QTemporaryDir m_data;
    QTemporaryDir m_sockets;
    QProcessEnvironment m_env;
    std::vector<std::unique_ptr<QProcess>> m_lstProcess;
};

bool Finished(QProcess* pProcess, int nTimeoutMs = kStartTimeoutMs)
{
    return WaitUntil([pProcess]() { return pProcess->state() == QProcess::NotRunning; }, nTimeoutMs);
}

} // namespace

class TestClientProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void terminationSignalQuitsInOrder_data();
    void terminationSignalQuitsInOrder();
    void secondStartEndsAtOnce();
    void staleSocketIsReplaced();
};

void TestClientProcess::initTestCase()
{
    QVERIFY2(QFileInfo(ClientProgram()).isExecutable(), qPrintable(ClientProgram()));
}

void TestClientProcess::exitStatus_data()
{
    QTest::addColumn<QString>("strCase");
    QTest::addColumn<int>("nStatus");

    // A data folder that cannot be made: the service does not start; the status is its code.
    QTest::newRow("service does not start") << "no-site" << (SVC_ERR_DB_CONNECT & 0xFF);
    // The login dialog is up when the end is asked for: the login is cancelled.
    QTest::newRow("login cancelled") << "cancel" << 0;
    // Logged in automatically, the event loop runs until the end is asked for.
    QTest::newRow("normal end") << "end" << 0;
}

void TestClientProcess::exitStatus()
{
    QFETCH(QString, strCase);
    QFETCH(int, nStatus);

    ClientRun run;
    QVERIFY(run.isValid());
    if (strCase == QLatin1String("no-site")) {
        QFile blocker(run.dataDir() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        run.setEnv(QStringLiteral("TORVEL_DATA_DIR"), blocker.fileName() + QStringLiteral("/data"));
    }
    if (strCase == QLatin1String("end"))
        QVERIFY(run.storeAutoLogin("admin123"));

    QProcess* pClient = run.start();
    if (strCase == QLatin1String("cancel")) {
        QVERIFY(
            WaitUntil([&run]() { return run.log().contains(QStringLiteral("Auto-login is false")); }, kStartTimeoutMs));
        kill(static_cast<pid_t>(pClient->processId()), SIGTERM);
    } else if (strCase == QLatin1String("end")) {
        QVERIFY(WaitUntil([&run]() { return run.serves(); }, kStartTimeoutMs));
        kill(static_cast<pid_t>(pClient->processId()), SIGTERM);
    }
    QVERIFY(Finished(pClient));
    QCOMPARE(pClient->exitStatus(), QProcess::NormalExit);
    QCOMPARE(pClient->exitCode(), nStatus);
    if (strCase == QLatin1String("no-site"))
        QVERIFY(pClient->readAllStandardError().contains("service starup failed"));
    else
        QVERIFY(run.log().contains(QStringLiteral("Quit requested by signal %1").arg(SIGTERM)));
}

void TestClientProcess::terminationSignalQuitsInOrder_data()
{
    QTest::addColumn<int>("nSignal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestClientProcess::terminationSignalQuitsInOrder()
{
    QFETCH(int, nSignal);
    ClientRun run;
    QVERIFY(run.storeAutoLogin("admin123"));
    QProcess* pClient = run.start();
    QVERIFY(WaitUntil([&run]() { return run.serves(); }, kStartTimeoutMs));

    kill(static_cast<pid_t>(pClient->processId()), nSignal);
    QVERIFY(Finished(pClient));
    // Not killed by the signal: it left its event loop and tore down.
    QCOMPARE(pClient->exitStatus(), QProcess::NormalExit);
    QCOMPARE(pClient->exitCode(), 0);
    QVERIFY(run.log().contains(QStringLiteral("Quit requested by signal %1").arg(nSignal)));
    // The socket goes with the client.
    QVERIFY(!QFileInfo::exists(run.socketPath()));
}

void TestClientProcess::secondStartEndsAtOnce()
{
    ClientRun run;
    QVERIFY(run.storeAutoLogin("admin123"));
    QProcess* pFirst = run.start();
    QVERIFY(WaitUntil([&run]() { return run.answers(); }, kStartTimeoutMs));

    QProcess* pSecond = run.start();
    QVERIFY(Finished(pSecond, 20000));
    QCOMPARE(pSecond->exitStatus(), QProcess::NormalExit);
    QCOMPARE(pSecond->exitCode(), 0);
    QCOMPARE(pFirst->state(), QProcess::Running);

    kill(static_cast<pid_t>(pFirst->processId()), SIGTERM);
    QVERIFY(Finished(pFirst));
    QCOMPARE(pFirst->exitCode(), 0);
}

void TestClientProcess::staleSocketIsReplaced()
{
    ClientRun run;
    QVERIFY(run.storeAutoLogin("admin123"));
    // What a crashed client leaves behind: the socket file with nobody listening.
    {
        const QByteArray path = QFile::encodeName(run.socketPath());
        sockaddr_un addr = {};
        addr.sun_family = AF_UNIX;
        QVERIFY(path.size() < static_cast<int>(sizeof(addr.sun_path)));
        memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        close(fd);
    }
    QVERIFY(QFileInfo::exists(run.socketPath()));
    QVERIFY(!run.answers());

    QProcess* pClient = run.start();
    QVERIFY(WaitUntil([&run]() { return run.serves(); }, kStartTimeoutMs));
    QCOMPARE(pClient->state(), QProcess::Running);
    kill(static_cast<pid_t>(pClient->processId()), SIGTERM);
    QVERIFY(Finished(pClient));
    QCOMPARE(pClient->exitCode(), 0);
}

TORVEL_TEST_MAIN(TestClientProcess)
#include "tst_client_process.moc"
