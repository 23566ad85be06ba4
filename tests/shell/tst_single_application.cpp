// One client per user: a later start finds the running one, which brings its main window
// forward, and a socket left behind by a client that crashed does not block the next start.
// The test program is itself the first instance; later starts are copies of it started with
// "--probe", which answer with their exit status.

#include "TestMain.h"
#include "single_application.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Exit statuses of a probe.
const int kProbeFoundRunning = 10;
const int kProbeBecameFirst = 20;
const int kProbeNotListening = 30;

int RunProbe(int argc, char** argv)
{
    SingleApplication app(argc, argv);
    if (app.IsRunning())
        return kProbeFoundRunning;
    QLocalSocket socket;
    socket.connectToServer(SingleApplication::ServerName());
    return socket.waitForConnected(2000) ? kProbeBecameFirst : kProbeNotListening;
}

// Leaves a socket file of the name in the folder with nobody listening on it.
bool MakeStaleSocket(const QString& strPath)
{
    const QByteArray path = QFile::encodeName(strPath);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= static_cast<int>(sizeof(addr.sun_path)))
        return false;
    memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bOk = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && listen(fd, 1) == 0;
    close(fd);
    return bOk && QFileInfo::exists(strPath);
}

} // namespace

class TestSingleApplication : public QObject
{
    Q_OBJECT

public:
    explicit TestSingleApplication(SingleApplication* pApp) : m_pApp(pApp) {}

private slots:
    void firstInstance();
    void laterStartActivatesMainWindow();
    void staleSocketIsReplaced();
    void otherFolderIsAnotherInstance();

private:
    int StartProbe(const QString& strTempDir = QString());

    SingleApplication* m_pApp;
};

int TestSingleApplication::StartProbe(const QString& strTempDir)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!strTempDir.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), strTempDir);
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe")});
    if (!probe.waitForStarted(10000))
        return -1;
    // The running instance serves the probe from its event loop.
    QElapsedTimer timer;
    timer.start();
    while (probe.state() != QProcess::NotRunning && timer.elapsed() < 20000)
        QTest::qWait(20);
    return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -2;
}

void TestSingleApplication::firstInstance()
{
    QVERIFY(!m_pApp->IsRunning());
    const QString strName = SingleApplication::ServerName();
    QVERIFY(strName.startsWith(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    // Users sharing the socket folder do not meet.
    QVERIFY(strName.endsWith(QLatin1Char('-') + QString::number(getuid())));
}

void TestSingleApplication::laterStartActivatesMainWindow()
{
    QWidget mainWindow;
    QWidget other;
    mainWindow.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    m_pApp->SetMainWindow(&mainWindow);

    QCOMPARE(StartProbe(), kProbeFoundRunning);
    QTRY_VERIFY(mainWindow.isActiveWindow());

    // Without a main window a later start is still answered.
    m_pApp->SetMainWindow(nullptr);
    QCOMPARE(StartProbe(), kProbeFoundRunning);
}

void TestSingleApplication::staleSocketIsReplaced()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(MakeStaleSocket(dir.path() + QLatin1Char('/') + SingleApplication::ServerName()));
    QCOMPARE(StartProbe(dir.path()), kProbeBecameFirst);
}

void TestSingleApplication::otherFolderIsAnotherInstance()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(StartProbe(dir.path()), kProbeBecameFirst);
}

namespace {

int RunSingleApplicationTest(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return RunProbe(argc, argv);
    // The test program is the running instance that later starts find. Its socket lives in a
    // folder of its own, so that other runs of this test elsewhere on the machine are not found.
    QTemporaryDir socketDir;
    if (!socketDir.isValid())
        return 1;
    qputenv("TMPDIR", QFile::encodeName(socketDir.path()));
    SingleApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSingleApplication test(&app);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace

TORVEL_TEST_RUNNER(RunSingleApplicationTest)

#include "tst_single_application.moc"
