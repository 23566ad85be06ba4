// The library log: line format, thread safety, rotation and the stderr echo.

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <thread>
#include <vector>

namespace {

// The size limit the rotation test expects, 10 MiB; no log file may grow beyond it.
const qint64 kRotateBytes = 10 * 1024 * 1024;

// Fills in the real process id, thread id, source file and line, so a test chooses only the level
// and the text.
#define LOG_HERE(level, ...)                                                                                           \
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), level, __FILE__, __LINE__, \
                            __VA_ARGS__)

// time level pid tid file:line text
const QRegularExpression& LineRe()
{
    // Capture groups: 1 time to milliseconds, 2 level, 3 pid, 4 thread id in lowercase hex after
    // 0x, 5 file, 6 line, 7 text. The file group allows no spaces or colons, and group 7 may be
    // empty. Being static, the pattern is compiled once.
    static const QRegularExpression s_re(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}) (-?\d+) (\d+) 0x([0-9a-f]+) ([^ :]+):(-?\d+) (.*)$)"));
    return s_re;
}

// A missing or unreadable file reads as empty, so a test sees zero lines rather than an error.
QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The lines of a log file, without the empty remainder after the last newline.
QList<QByteArray> ReadLines(const QString& strPath)
{
    // "a\nb\n" splits into a, b and an empty piece, which is dropped; an empty file splits into
    // one empty piece and gives zero lines.
    QList<QByteArray> lstLines = ReadFile(strPath).split('\n');
    if (!lstLines.isEmpty() && lstLines.last().isEmpty())
        lstLines.removeLast();
    return lstLines;
}

} // namespace

class TestSysLog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, so each one starts with no
    // log file.
    void init();
    void cleanup();

    void lineCarriesCallerAndText();
    void textStaysOnOneLine();
    void printfFormatsAnyLength();
    void printfWithoutFormatWritesEmptyText();
    void linesFromManyThreadsStayWhole();
    void followsTheDataFolder();
    void recreatesRemovedLog();
    void rotatesAndKeepsFiveFiles();
    void echoesFromConfiguredLevel_data();
    void echoesFromConfiguredLevel();

private:
    // The log always lives at logs/client.log under the current data folder.
    QString LogPath() const { return m_pDir->path() + QStringLiteral("/logs/client.log"); }

    // Value of TORVEL_DATA_DIR before init, put back in cleanup.
    QByteArray m_savedDataDir;
    QScopedPointer<QTemporaryDir> m_pDir;
};

void TestSysLog::init()
{
    // Each case logs into a fresh data folder of its own.
    m_savedDataDir = qgetenv("TORVEL_DATA_DIR");
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
    // encodeName turns the path into the local 8-bit form the environment holds.
    qputenv("TORVEL_DATA_DIR", QFile::encodeName(m_pDir->path()));
}

void TestSysLog::cleanup()
{
    // The variable is restored before the folder is removed, so later log calls no longer point
    // into the folder being deleted.
    qputenv("TORVEL_DATA_DIR", m_savedDataDir);
    m_pDir.reset();
}

void TestSysLog::lineCarriesCallerAndText()
{
    // An explicit pid 4242, thread handle 0xbeef and level 3 make every field predictable; the
    // handle must show as "0xbeef" in lowercase hex.
    CServiceManager::SysLog(4242, reinterpret_cast<Qt::HANDLE>(quintptr(0xbeef)), 3, "UI/pop_info", 77,
                            QStringLiteral("camera 前门 offline"));

    const QList<QByteArray> lstLines = ReadLines(LogPath());
    QCOMPARE(lstLines.size(), 1);
    const QRegularExpressionMatch match = LineRe().match(QString::fromUtf8(lstLines.first()));
    QVERIFY2(match.hasMatch(), lstLines.first().constData());
    QCOMPARE(match.captured(2), QStringLiteral("3"));
    QCOMPARE(match.captured(3), QStringLiteral("4242"));
    QCOMPARE(match.captured(4), QStringLiteral("beef"));
    QCOMPARE(match.captured(5), QStringLiteral("UI/pop_info"));
    QCOMPARE(match.captured(6), QStringLiteral("77"));
    // Non-ASCII text must reach the file unchanged as UTF-8.
    QCOMPARE(match.captured(7), QStringLiteral("camera 前门 offline"));

    // The time is the local wall clock of the call.
    const QDateTime logged = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    QVERIFY(logged.isValid());
    // The one-minute window allows for a slow machine but still fails on a clock that is hours
    // off, such as one in another time zone.
    QVERIFY(qAbs(logged.msecsTo(QDateTime::currentDateTime())) < 60 * 1000);
}

void TestSysLog::textStaysOnOneLine()
{
    // Line breaks in the text are written as a backslash followed by n or r, so one call always
    // yields one line, for both the QString and the printf overloads.
    LOG_HERE(2, QStringLiteral("first\nsecond\r\nthird"));
    LOG_HERE(2, "%s", "a\nb");

    const QList<QByteArray> lstLines = ReadLines(LogPath());
    QCOMPARE(lstLines.size(), 2);
    QVERIFY(lstLines.at(0).endsWith(" first\\nsecond\\r\\nthird"));
    QVERIFY(lstLines.at(1).endsWith(" a\\nb"));
}

void TestSysLog::printfFormatsAnyLength()
{
    // Longer than any fixed buffer a formatter might use.
    const std::string strLong(100000, 'x');
    // 100000 characters rule out cutting at a fixed buffer size; %.2f of 2.5 must give "2.50".
    LOG_HERE(2, "begin %d %s end %.2f", 17, strLong.c_str(), 2.5);

    const QList<QByteArray> lstLines = ReadLines(LogPath());
    QCOMPARE(lstLines.size(), 1);
    const QByteArray expected = "begin 17 " + QByteArray::fromStdString(strLong) + " end 2.50";
    QVERIFY(lstLines.first().endsWith(" " + expected));
}

void TestSysLog::printfWithoutFormatWritesEmptyText()
{
    const char* pszNoFormat = nullptr;
    // A null format and a null file name must still produce a line that matches the full pattern,
    // with empty text.
    CServiceManager::SysLog(1, nullptr, 4, nullptr, 0, pszNoFormat);

    const QList<QByteArray> lstLines = ReadLines(LogPath());
    QCOMPARE(lstLines.size(), 1);
    const QRegularExpressionMatch match = LineRe().match(QString::fromUtf8(lstLines.first()));
    QVERIFY2(match.hasMatch(), lstLines.first().constData());
    QVERIFY(match.captured(7).isEmpty());
}

void TestSysLog::linesFromManyThreadsStayWhole()
{
    // 8 threads of 500 lines give 4000 lines; even lines use the printf overload and odd ones the
    // QString overload.
    const int nThreads = 8;
    const int nLines = 500;
    // Long enough that a line could be cut by a second writer if writes were not serialised.
    const std::string strPad(300, 'p');
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < nThreads; ++t) {
        vecThreads.emplace_back([t, &strPad] {
            for (int n = 0; n < nLines; ++n) {
                if (n % 2 == 0)
                    LOG_HERE(2, "thread %d line %d %s", t, n, strPad.c_str());
                else
                    LOG_HERE(2,
                             QStringLiteral("thread %1 line %2 %3").arg(t).arg(n).arg(QString::fromStdString(strPad)));
            }
        });
    }
    for (std::thread& thread : vecThreads)
        thread.join();

    const QList<QByteArray> lstLines = ReadLines(LogPath());
    QCOMPARE(lstLines.size(), nThreads * nLines);
    // The text must be exactly the thread, the line number and 300 p's, so any line cut or mixed
    // with another fails the match.
    const QRegularExpression textRe(QStringLiteral("^thread (\\d+) line (\\d+) p{300}$"));
    std::vector<int> vecNext(nThreads, 0);
    for (const QByteArray& line : lstLines) {
        const QRegularExpressionMatch match = LineRe().match(QString::fromUtf8(line));
        QVERIFY2(match.hasMatch(), line.left(200).constData());
        const QRegularExpressionMatch text = textRe.match(match.captured(7));
        QVERIFY2(text.hasMatch(), line.left(200).constData());
        // Every thread's lines arrive complete and in the order it wrote them.
        const int t = text.captured(1).toInt();
        QVERIFY(t >= 0 && t < nThreads);
        // vecNext holds the next line number expected from each thread; lines of different threads
        // may interleave, but each thread's must appear as 0, 1, 2 and so on.
        QCOMPARE(text.captured(2).toInt(), vecNext[t]);
        ++vecNext[t];
    }
}

void TestSysLog::followsTheDataFolder()
{
    LOG_HERE(2, "in the first folder");

    QTemporaryDir other;
    QVERIFY(other.isValid());
    // The log path is resolved from TORVEL_DATA_DIR at each call, so changing the variable moves
    // the output, and switching back lands in the first file again.
    qputenv("TORVEL_DATA_DIR", QFile::encodeName(other.path()));
    LOG_HERE(2, "in the second folder");
    qputenv("TORVEL_DATA_DIR", QFile::encodeName(m_pDir->path()));
    LOG_HERE(2, "back in the first");

    const QList<QByteArray> lstFirst = ReadLines(LogPath());
    QCOMPARE(lstFirst.size(), 2);
    QVERIFY(lstFirst.at(0).endsWith(" in the first folder"));
    QVERIFY(lstFirst.at(1).endsWith(" back in the first"));
    const QList<QByteArray> lstSecond = ReadLines(other.path() + QStringLiteral("/logs/client.log"));
    QCOMPARE(lstSecond.size(), 1);
    QVERIFY(lstSecond.at(0).endsWith(" in the second folder"));
}

void TestSysLog::recreatesRemovedLog()
{
    LOG_HERE(2, "before removal");
    // Removing the folder after a write checks that the next call recreates both folder and file,
    // so only the later line is found.
    QVERIFY(QDir(m_pDir->path() + QStringLiteral("/logs")).removeRecursively());
    LOG_HERE(2, "after removal");

    const QList<QByteArray> lstLines = ReadLines(LogPath());
    QCOMPARE(lstLines.size(), 1);
    QVERIFY(lstLines.at(0).endsWith(" after removal"));
}

void TestSysLog::rotatesAndKeepsFiveFiles()
{
    // Older generations already present: the oldest must be dropped, the others move up one.
    const QString strLog = LogPath();
    // Generations 1 to 5 are made by hand so the test can see where each one ends up.
    QVERIFY(QDir().mkpath(QFileInfo(strLog).path()));
    for (int n = 1; n <= 5; ++n) {
        QFile old(strLog + QStringLiteral(".%1").arg(n));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("generation " + QByteArray::number(n) + "\n");
    }

    // Long lines keep the number of calls, and the time, small.
    const std::string strChunk(64 * 1024, 'r');
    int nWritten = 0;
    qint64 nBytes = 0;
    // Each round counts 64 KiB of text plus 64 bytes as an estimate of the line prefix; at 65600
    // bytes a round the total first exceeds 10485760 after 160 rounds, so nWritten ends at 160.
    while (nBytes <= kRotateBytes) {
        LOG_HERE(2, "chunk %d %s", nWritten, strChunk.c_str());
        nBytes += static_cast<qint64>(strChunk.size()) + 64;
        ++nWritten;
    }
    LOG_HERE(2, "after rotation");

    QVERIFY(QFile::exists(strLog + QStringLiteral(".1")));
    QVERIFY(!QFile::exists(strLog + QStringLiteral(".6")));
    const QDir logDir(QFileInfo(strLog).path());
    // Exactly five rotated files exist, with no sixth.
    QCOMPARE(logDir.entryList(QStringList() << QStringLiteral("client.log.*"), QDir::Files).size(), 5);

    // The former .1 now sits in .2 and the former .4 in .5, so the former .5 has been dropped.
    QCOMPARE(ReadFile(strLog + QStringLiteral(".2")), QByteArray("generation 1\n"));
    QCOMPARE(ReadFile(strLog + QStringLiteral(".5")), QByteArray("generation 4\n"));

    // No file outgrows the limit, and no chunk is lost or split across files.
    const QList<QByteArray> lstRotated = ReadLines(strLog + QStringLiteral(".1"));
    const QList<QByteArray> lstCurrent = ReadLines(strLog);
    QVERIFY(QFileInfo(strLog + QStringLiteral(".1")).size() <= kRotateBytes);
    QVERIFY(QFileInfo(strLog).size() <= kRotateBytes);
    // The 160 chunks and the closing line, 161 lines in all, must be split between .1 and the
    // current file with none missing or cut.
    QCOMPARE(lstRotated.size() + lstCurrent.size(), nWritten + 1);
    for (const QByteArray& line : lstRotated + lstCurrent)
        QVERIFY(line.endsWith(" after rotation") || line.endsWith(QByteArray::fromStdString(strChunk)));
    // The closing line is written after the rotation and so lands in the current file.
    QVERIFY(lstCurrent.last().endsWith(" after rotation"));
}

void TestSysLog::echoesFromConfiguredLevel_data()
{
    QTest::addColumn<QByteArray>("level");
    QTest::addColumn<QByteArray>("echoed");

    // A null level removes TORVEL_LOG_LEVEL and leaves the default threshold of 4; "echoed" lists
    // the levels expected on stderr. A value that is not a number acts as the default, and 6 is
    // above every level logged, so nothing is echoed.
    QTest::newRow("default is 4") << QByteArray() << QByteArray("45");
    QTest::newRow("from 2") << QByteArray("2") << QByteArray("2345");
    QTest::newRow("from 5") << QByteArray("5") << QByteArray("5");
    QTest::newRow("none") << QByteArray("6") << QByteArray();
    QTest::newRow("not a number") << QByteArray("loud") << QByteArray("45");
}

void TestSysLog::echoesFromConfiguredLevel()
{
    QFETCH(QByteArray, level);
    QFETCH(QByteArray, echoed);

    // stderr of this process belongs to the test runner, so a child process does the logging.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child logs into this case's folder, so the line count at the end reads the child's file.
    env.insert(QStringLiteral("TORVEL_DATA_DIR"), m_pDir->path());
    if (level.isNull())
        env.remove(QStringLiteral("TORVEL_LOG_LEVEL"));
    else
        env.insert(QStringLiteral("TORVEL_LOG_LEVEL"), QString::fromLatin1(level));
    QProcess child;
    child.setProcessEnvironment(env);
    // The flag makes RunSysLogTest in the child write one line at each level from 1 to 5 and then
    // exit with 0.
    child.start(QCoreApplication::applicationFilePath(), QStringList() << QStringLiteral("--log-each-level"));
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);

    const QByteArray err = child.readAllStandardError();
    for (char c = '1'; c <= '5'; ++c) {
        const QByteArray text = QByteArray("level-") + c + " message";
        // Each level's message must be on stderr exactly when the row lists that level.
        QCOMPARE(err.contains(text), echoed.contains(c));
    }
    // The file gets every line whatever is echoed.
    QCOMPARE(ReadLines(LogPath()).size(), 5);
}

namespace {

// Exactly one argument equal to --log-each-level selects child mode; any other command line runs
// the test suite.
int RunSysLogTest(int argc, char** argv)
{
    // Child mode of echoesFromConfiguredLevel: one line at each level.
    if (argc == 2 && std::strcmp(argv[1], "--log-each-level") == 0) {
        QCoreApplication app(argc, argv);
        for (int nLevel = 1; nLevel <= 5; ++nLevel)
            LOG_HERE(nLevel, "level-%d message", nLevel);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestSysLog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace

TORVEL_TEST_RUNNER(RunSysLogTest)

#include "tst_syslog.moc"
