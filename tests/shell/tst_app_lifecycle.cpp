// The steps of start-up and teardown on their own: the font of each language, the style sheet,
// starting the service with and without a facade, the exit status of a failed start, the
// identifier types, waiting for background tasks and the termination signals.

#include "TestMain.h"
#include "app_lifecycle.h"
#include "quit_signal_notifier.h"
#include "shell_test_kit.h"
#include "splash_screen.h"
#include "waitingdlg.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// A task that blocks until released.
class GateTask : public TaskThread
{
public:
    explicit GateTask(QSemaphore* pGate) : m_pGate(pGate) {}
    int DoTask() override
    {
        m_pGate->acquire();
        return 0;
    }

private:
    QSemaphore* m_pGate;
};

// What the code under test writes to the process's standard error while fn runs.
QByteArray CaptureStderr(const std::function<void()>& fn)
{
    QTemporaryFile file;
    if (!file.open())
        return QByteArray("cannot capture");
    std::fflush(stderr);
    const int nSaved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    fn();
    std::fflush(stderr);
    dup2(nSaved, STDERR_FILENO);
    close(nSaved);
    file.seek(0);
    return file.readAll();
}

} // namespace

class TestAppLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void fontForLanguage_data();
    void fontForLanguage();
    void storedLanguage_data();
    void storedLanguage();
    void styleSheet_data();
    void styleSheet();
    void startWithoutFacade();
    void startFailureCode();
    void startFailureStatus_data();
    void startFailureStatus();
    void identifierTypes();
    void waitForTasks();
    void terminationSignals_data();
    void terminationSignals();
    void splashWindow();
};

void TestAppLifecycle::fontForLanguage_data()
{
    QTest::addColumn<QString>("strCode");
    QTest::addColumn<QString>("strFamily");

    QTest::newRow("Chs") << "Chs" << QStringLiteral("微软雅黑");
    QTest::newRow("Eng") << "Eng"
                         << "Arial";
    QTest::newRow("empty") << ""
                           << "Arial";
    QTest::newRow("lower case") << "chs"
                                << "Arial";
    QTest::newRow("trailing space") << "Chs "
                                    << "Arial";
    QTest::newRow("other") << "Cht"
                           << "Arial";
}

void TestAppLifecycle::fontForLanguage()
{
    QFETCH(QString, strCode);
    QFETCH(QString, strFamily);
    const QFont font = AppLifecycle::FontForLanguage(strCode);
    QCOMPARE(font.family(), strFamily);
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(!font.italic());
    QCOMPARE(font.weight(), int(QFont::Normal));
}

// Every program of the client (the main window's and the module pages' viewer) starts in the
// language the site stores, not in the one it was built with.
void TestAppLifecycle::storedLanguage_data()
{
    QTest::addColumn<QString>("strCode");
    QTest::addColumn<QString>("strFamily");
    QTest::addColumn<bool>("bChinese");
    QTest::newRow("Chs") << "Chs" << QStringLiteral("微软雅黑") << true;
    QTest::newRow("Eng") << "Eng" << "Arial" << false;
}

void TestAppLifecycle::storedLanguage()
{
    QFETCH(QString, strCode);
    QFETCH(QString, strFamily);
    QFETCH(bool, bChinese);
    testsupport::TestSite site;
    QVERIFY(site.isValid());
    QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, strCode.toStdString()), 0);
    QCOMPARE(AppLifecycle::LoadStoredLanguage(site.svc()), strCode);
    QCOMPARE(QApplication::font().family(), strFamily);
    // dates and numbers follow the language too
    QCOMPARE(QLocale().language() == QLocale::Chinese, bChinese);
    AppLifecycle::LoadStoredLanguage(nullptr);
    QVERIFY(QLocale().language() != QLocale::Chinese);
}

void TestAppLifecycle::styleSheet_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("strSheet");

    QTest::newRow("plain") << QByteArray("QWidget { color: red; }") << "QWidget { color: red; }";
    QTest::newRow("cut at NUL") << QByteArray("#a { }\0#b { }", 13) << "#a { }";
    QTest::newRow("UTF-8") << QByteArray("/* 样式 */") << QStringLiteral("/* 样式 */");
    QTest::newRow("empty") << QByteArray() << "";
}

void TestAppLifecycle::styleSheet()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, strSheet);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(content);
    file.close();
    QCOMPARE(AppLifecycle::ReadStyleSheet(file.fileName()), strSheet);
    QCOMPARE(AppLifecycle::ReadStyleSheet(file.fileName() + QStringLiteral(".missing")), QString());
}

void TestAppLifecycle::startWithoutFacade()
{
    int nResult = 0;
    const QByteArray err = CaptureStderr([&nResult]() { nResult = AppLifecycle::StartService(nullptr); });
    QCOMPARE(nResult, 1);
    QVERIFY2(err.contains("service starup failed"), err.constData());
}

void TestAppLifecycle::startFailureCode()
{
    testsupport::TestSite site;
    QVERIFY(site.isValid());
    site.svc()->CleanupService();
    SimControl::FailNext("StartupService", 1, 7);
    QCOMPARE(AppLifecycle::StartService(site.svc()), 7);
    const QStringList lstLines = shelltest::ClientLog().split(QLatin1Char('\n'));
    bool bLogged = false;
    for (const QString& strLine : lstLines)
        bLogged = bLogged || (strLine.contains(QStringLiteral("service starup failed")) &&
                              strLine.section(QLatin1Char(' '), 2, 2) == QLatin1String("5"));
    QVERIFY(bLogged);
    QCOMPARE(AppLifecycle::StartService(site.svc()), 0);
}

void TestAppLifecycle::startFailureStatus_data()
{
    QTest::addColumn<int>("nResult");
    QTest::addColumn<int>("nStatus");

    QTest::newRow("7") << 7 << 7;
    QTest::newRow("255") << 255 << 255;
    QTest::newRow("1000") << 1000 << 1000;
    // These would reach the parent as 0, a success.
    QTest::newRow("256") << 256 << 1;
    QTest::newRow("2048") << 2048 << 1;
    QTest::newRow("-1") << -1 << -1;
}

void TestAppLifecycle::startFailureStatus()
{
    QFETCH(int, nResult);
    QFETCH(int, nStatus);
    QCOMPARE(AppLifecycle::StartFailureStatus(nResult), nStatus);
}

void TestAppLifecycle::identifierTypes()
{
    AppLifecycle::RegisterIdTypes();
    QCOMPARE(QMetaType::type("CHN_ID"), qMetaTypeId<qint64>());
    QCOMPARE(QMetaType::type("N_TIME_T"), qMetaTypeId<int>());
    QCOMPARE(QMetaType::type("COMMON_ID"), qMetaTypeId<qint64>());
    QCOMPARE(QMetaType::type("N_HWND"), qMetaTypeId<N_HWND>());
    QCOMPARE(QMetaType::type("DEV_ID"), qMetaTypeId<qint64>());
}

void TestAppLifecycle::waitForTasks()
{
    QVERIFY(AppLifecycle::WaitForTasks(0));
    QSemaphore gate;
    auto* pHost = new WaitTaskDialog();
    pHost->StartTask(new GateTask(&gate));
    QVERIFY(!AppLifecycle::WaitForTasks(50));
    // The host goes first, as the main window does at teardown; its task still counts.
    delete pHost;
    QVERIFY(!AppLifecycle::WaitForTasks(50));
    gate.release();
    QVERIFY(AppLifecycle::WaitForTasks(10000));
}

void TestAppLifecycle::terminationSignals_data()
{
    QTest::addColumn<int>("nSignal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestAppLifecycle::terminationSignals()
{
    QFETCH(int, nSignal);
    // As in the client: the signal is blocked, so it waits to be read instead of ending the
    // process.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, nSignal);
    QCOMPARE(pthread_sigmask(SIG_BLOCK, &set, nullptr), 0);

    QuitSignalNotifier notifier;
    QVERIFY(notifier.IsValid());
    QSignalSpy spy(&notifier, &QuitSignalNotifier::quit_requested);
    QCOMPARE(pthread_kill(pthread_self(), nSignal), 0);
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), nSignal);
}

void TestAppLifecycle::splashWindow()
{
    SplashScreen splash;
    QCOMPARE(splash.size(), QSize(500, 200));
    // The style sheet draws the splash through this frame.
    QVERIFY(splash.findChild<QFrame*>(QStringLiteral("LoadingPic")) != nullptr);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    // Bypassing the window manager would keep the windows that follow from getting the keyboard.
    QVERIFY(!(splash.windowFlags() & Qt::X11BypassWindowManagerHint));
}

TORVEL_TEST_MAIN(TestAppLifecycle)
#include "tst_app_lifecycle.moc"
