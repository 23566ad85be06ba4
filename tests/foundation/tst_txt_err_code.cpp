// Error-code texts.

#include "TestMain.h"
#include "txt_err_code.h"
#include "waitingdlg.h"

#include "TestSite.h"

#include <QApplication>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <thread>
#include <vector>

using testsupport::WaitFor;

namespace {

// Translates a few texts of the context TxtErrCode.
class FakeTranslator : public QTranslator
{
public:
    // A QTranslator with nothing loaded reports itself empty, and
    // QCoreApplication::installTranslator then returns false; answering false here lets the
    // QVERIFY on installation pass.
    bool isEmpty() const override { return false; }
    // Only the context TxtErrCode and four source texts get an answer. An empty QString for
    // everything else tells Qt to keep the source text, so all other codes stay in English.
    QString translate(const char* pszContext, const char* pszSource, const char* pszDisambiguation,
                      int n) const override
    {
        Q_UNUSED(pszDisambiguation);
        Q_UNUSED(n);
        if (qstrcmp(pszContext, "TxtErrCode") != 0)
            return QString();
        const QString strSource = QString::fromUtf8(pszSource);
        if (strSource == QLatin1String("Failed."))
            return QStringLiteral("失败。");
        if (strSource == QLatin1String("Invalid parameter."))
            return QStringLiteral("Échec du paramètre.");
        // A prefix match is enough for code 15's two-sentence text, whose translation also has two
        // sentences, each with its own final full stop.
        if (strSource.startsWith(QLatin1String("Storage in MJPEG")))
            return QStringLiteral("不支持此格式。请检查视频压缩格式。");
        // The translated summary names %2 before %1, so the test can see that each count goes to
        // its own numbered placeholder and not simply to the first one in the text.
        if (strSource == QLatin1String("Result: %1 succeeded, %2 failed."))
            return QStringLiteral("%2 failed and %1 succeeded.");
        return QString();
    }
};

// Reads the shared table from a task thread and stops halfway. It takes the instance, announces
// that it holds it, then waits on the gate before reading code 2020, so the test can release the
// table while that read is still pending.
class ReadTask : public TaskThread
{
public:
    explicit ReadTask(QSemaphore* pGate) : m_pGate(pGate) {}
    int DoTask() override
    {
        TxtErrCode* pTexts = TxtErrCode::GetInstance();
        m_pSeen = pTexts;
        // Set after m_pSeen; because the flag is atomic, a thread that sees it true also sees the
        // stored pointer.
        m_bHolding = true;
        // The gate is created with no resources, so this blocks until the test calls release.
        m_pGate->acquire();
        m_strText = pTexts->GetErrorText(2020);
        return 0;
    }
    QSemaphore* m_pGate;
    TxtErrCode* m_pSeen = nullptr;
    std::atomic<bool> m_bHolding{false};
    QString m_strText;
};

// Runs one ReadTask. OnTaskDone copies the task's text into strText and raises bDone, which the
// test polls.
class ReadHost : public WaitTaskWidget
{
public:
    ReadHost() : WaitTaskWidget(nullptr, false) {}
    QString strText;
    bool bDone = false;

protected:
    void OnTaskDone(int, TaskThread* pThread) override
    {
        // pThread is the ReadTask handed to StartTask, so the downcast holds.
        strText = static_cast<ReadTask*>(pThread)->m_strText;
        bDone = true;
    }
};

} // namespace

class TestTxtErrCode : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void tableHoldsEveryCode();
    void errorText_data();
    void errorText();
    void inlineText_data();
    void inlineText();
    void batchSummary_data();
    void batchSummary();
    void releaseTranslatesAnew();
    void firstUseFromManyThreads();
    void notReleasedWhileTaskReads();
};

// Runs after every test function, so each test starts without a table and builds a new one on its
// first GetInstance, under whatever translator that test has installed.
void TestTxtErrCode::cleanup()
{
    TxtErrCode::ReleaseInstance();
}

// Two calls give the same pointer. The table holds 225 codes, has no parent and lives on the
// application thread.
void TestTxtErrCode::tableHoldsEveryCode()
{
    TxtErrCode* pTexts = TxtErrCode::GetInstance();
    QVERIFY(pTexts != nullptr);
    QCOMPARE(pTexts, TxtErrCode::GetInstance());
    QCOMPARE(pTexts->Count(), 225);
    QVERIFY(pTexts->parent() == nullptr);
    QCOMPARE(pTexts->thread(), qApp->thread());
}

// Each row maps a code to its English text. Several codes share a text (2033 with 7, 5071 with
// 5011), and texts keep apostrophes and trailing blanks exactly. Any code without an entry,
// including 0 and negatives, comes back as "Unknown error(n)." with the number as given.
void TestTxtErrCode::errorText_data()
{
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QString>("strText");
    QTest::newRow("1") << 1 << "Failed.";
    QTest::newRow("7") << 7 << "The name already exists.";
    QTest::newRow("2033 same as 7") << 2033 << "The name already exists.";
    QTest::newRow("15") << 15
                        << "Storage in MJPEG and JPEG format is not supported. Please check the video compression "
                           "format.";
    QTest::newRow("19") << 19 << "No more devices are allowed.";
    QTest::newRow("1000") << 1000 << "Failed to connect to database.";
    QTest::newRow("1003") << 1003 << "Database operation exception.";
    QTest::newRow("2000") << 2000 << "SDK initialization failed.";
    QTest::newRow("2004") << 2004 << "Connecting...";
    QTest::newRow("2042 apostrophe") << 2042 << "Failed to send the email. Please check the recipient's address.";
    QTest::newRow("2056 trailing blank") << 2056 << "Invalid window number. ";
    QTest::newRow("2107") << 2107 << "The camera is in use by a monitoring task.";
    QTest::newRow("5000") << 5000 << "Operation failed.";
    QTest::newRow("5011") << 5011 << "The number of users reached the upper limit.";
    QTest::newRow("5071 same as 5011") << 5071 << "The number of users reached the upper limit.";
    QTest::newRow("5092") << 5092 << "Incorrect Username or Password.";
    QTest::newRow("5113") << 5113 << "P2P access failed. Please contact technical support.";
    QTest::newRow("8000") << 8000 << "Failed to initialize player.";
    QTest::newRow("8020") << 8020 << "Capacity is full.";
    QTest::newRow("11000") << 11000 << "The storage stopped abnormally.";
    QTest::newRow("11006") << 11006
                           << "The system detected that slot 1 disk has been removed. Please insert the disk first.";
    // codes without an entry
    QTest::newRow("0") << 0 << "Unknown error(0).";
    QTest::newRow("-1") << -1 << "Unknown error(-1).";
    QTest::newRow("42") << 42 << "Unknown error(42).";
    QTest::newRow("2002") << 2002 << "Unknown error(2002).";
    QTest::newRow("5017") << 5017 << "Unknown error(5017).";
    QTest::newRow("5095") << 5095 << "Unknown error(5095).";
    QTest::newRow("8005") << 8005 << "Unknown error(8005).";
    QTest::newRow("8014") << 8014 << "Unknown error(8014).";
    QTest::newRow("11007") << 11007 << "Unknown error(11007).";
}

void TestTxtErrCode::errorText()
{
    QFETCH(int, nCode);
    QFETCH(QString, strText);
    QCOMPARE(TxtErrCode::GetInstance()->GetErrorText(nCode), strText);
}

// The inline form lowers only the first character of a one-sentence text and drops a single final
// full stop: 1 "Failed." becomes "failed", and 2000 lowers only the leading S. A final "..." or a
// trailing blank keeps its stop, and two-sentence texts come back unchanged.
void TestTxtErrCode::inlineText_data()
{
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QString>("strInline");
    QTest::newRow("1") << 1 << "failed";
    QTest::newRow("42 unknown") << 42 << "unknown error(42)";
    QTest::newRow("2004 keeps ...") << 2004 << "connecting...";
    QTest::newRow("2056 ends in a blank") << 2056 << "invalid window number. ";
    QTest::newRow("15 two sentences")
        << 15 << "Storage in MJPEG and JPEG format is not supported. Please check the video compression format.";
    QTest::newRow("2040 two sentences") << 2040
                                        << "Failed to connect to the SMTP server. Please check server settings.";
    QTest::newRow("2063 two sentences")
        << 2063 << "Login failed. Please change the password into a strong one locally and try again.";
    QTest::newRow("2094 two sentences") << 2094 << "Failure. Too may windows overlap.";
    QTest::newRow("2000 abbreviation") << 2000 << "sDK initialization failed";
    QTest::newRow("5113 two sentences") << 5113 << "P2P access failed. Please contact technical support.";
}

void TestTxtErrCode::inlineText()
{
    QFETCH(int, nCode);
    QFETCH(QString, strInline);
    QCOMPARE(TxtErrCode::GetInstance()->GetErrorTextInline(nCode), strInline);
}

// Code 0 counts as success and any other code as failure. A list with no failure, including an
// empty one, gives an empty text; otherwise both counts are filled, so {0, 2020, 0, 5000, 0}
// yields 3 succeeded and 2 failed.
void TestTxtErrCode::batchSummary_data()
{
    QTest::addColumn<QList<int>>("lstCodes");
    QTest::addColumn<QString>("strText");
    QTest::newRow("empty") << QList<int>() << QString();
    QTest::newRow("all succeeded") << QList<int>{0, 0, 0} << QString();
    QTest::newRow("3 of 5") << QList<int>{0, 2020, 0, 5000, 0} << "Result: 3 succeeded, 2 failed.";
    QTest::newRow("1 of 4 failed") << QList<int>{0, 0, 1, 0} << "Result: 3 succeeded, 1 failed.";
    QTest::newRow("all failed") << QList<int>{-1, 7} << "Result: 0 succeeded, 2 failed.";
}

void TestTxtErrCode::batchSummary()
{
    QFETCH(QList<int>, lstCodes);
    QFETCH(QString, strText);
    // Each result gets an increasing id starting at 1, together with one code from the row.
    std::list<CBatchTaskResult> lstResult;
    long long lId = 1;
    for (int nCode : lstCodes)
        lstResult.emplace_back(lId++, nCode);
    QCOMPARE(TxtErrCode::GetInstance()->GetBatchResultText(lstResult), strText);
}

void TestTxtErrCode::releaseTranslatesAnew()
{
    // QPointer clears itself when the table is deleted, which is how the test observes
    // ReleaseInstance.
    QPointer<TxtErrCode> pOld = TxtErrCode::GetInstance();
    FakeTranslator translator;
    // The translator is installed only after the table was built, so lookups on the old table
    // still give English.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The table keeps the language it was filled in.
    QCOMPARE(pOld->GetErrorText(1), QStringLiteral("Failed."));

    TxtErrCode::ReleaseInstance();
    QVERIFY(pOld.isNull());
    TxtErrCode* pTexts = TxtErrCode::GetInstance();
    QCOMPARE(pTexts->GetErrorText(1), QStringLiteral("失败。"));
    // One translated sentence loses its final "。"; two stay as they are.
    QCOMPARE(pTexts->GetErrorTextInline(1), QStringLiteral("失败"));
    QCOMPARE(pTexts->GetErrorTextInline(15), QStringLiteral("不支持此格式。请检查视频压缩格式。"));
    // An upper-case letter beyond ASCII is lowered too.
    QCOMPARE(pTexts->GetErrorTextInline(2), QStringLiteral("échec du paramètre"));
    // A translation may reorder the placeholders; both are filled in one pass.
    std::list<CBatchTaskResult> lstResult{{1, 0}, {2, 0}, {3, 9}};
    // Two results with code 0 and one with code 9 give 2 succeeded and 1 failed; the translated
    // template names %2 first, so the text reads "1 failed and 2 succeeded."
    QCOMPARE(pTexts->GetBatchResultText(lstResult), QStringLiteral("1 failed and 2 succeeded."));

    // The translator is a local, so it is removed before it goes out of scope; the release after
    // that makes the next table English again.
    QCoreApplication::removeTranslator(&translator);
    TxtErrCode::ReleaseInstance();
    QCOMPARE(TxtErrCode::GetInstance()->GetErrorText(1), QStringLiteral("Failed."));
}

void TestTxtErrCode::firstUseFromManyThreads()
{
    // The table is released first, so the eight threads race to build it and not merely to read
    // it.
    TxtErrCode::ReleaseInstance();
    const int nThreads = 8;
    std::vector<TxtErrCode*> vecSeen(nThreads, nullptr);
    std::vector<int> vecCount(nThreads, 0);
    std::atomic<int> nReady{0};
    std::vector<std::thread> vecThreads;
    for (int i = 0; i < nThreads; ++i) {
        vecThreads.emplace_back([&, i] {
            // Each thread checks in and spins until all eight have done so, so their GetInstance
            // calls start as close together as possible.
            ++nReady;
            while (nReady.load() < nThreads) {
            }
            // Each thread writes only its own slot, and join orders these writes before the checks
            // below.
            vecSeen[size_t(i)] = TxtErrCode::GetInstance();
            vecCount[size_t(i)] = vecSeen[size_t(i)]->Count();
        });
    }
    for (std::thread& t : vecThreads)
        t.join();
    // Every thread must get the same pointer to a table that already held all 225 entries when it
    // was handed out.
    for (int i = 0; i < nThreads; ++i) {
        QCOMPARE(vecSeen[size_t(i)], vecSeen[0]);
        QCOMPARE(vecCount[size_t(i)], 225);
    }
    // Whoever built it, it belongs to the GUI thread, which releases it.
    QCOMPARE(vecSeen[0]->thread(), qApp->thread());
}

// A table released while a task still reads it must stay alive until no task runs. It is then
// deleted by the next GetInstance, not by the release itself.
void TestTxtErrCode::notReleasedWhileTaskReads()
{
    QSemaphore gate;
    ReadHost host;
    ReadTask* pTask = new ReadTask(&gate);
    host.StartTask(pTask);
    // Waits until the task holds the table and is blocked on the gate.
    QVERIFY(WaitFor([&] { return pTask->m_bHolding.load(); }));
    QPointer<TxtErrCode> pHeld = pTask->m_pSeen;
    QVERIFY(!pHeld.isNull());

    // The language switch releases the table while the task still holds it.
    TxtErrCode::ReleaseInstance();
    QVERIFY(!pHeld.isNull());
    // A new table is built at once, while the old one is still alive for the task.
    TxtErrCode* pNew = TxtErrCode::GetInstance();
    QVERIFY(pNew != pHeld.data());
    QVERIFY(!pHeld.isNull());

    // Lets the task read code 2020 from the old table.
    gate.release();
    QVERIFY(WaitFor([&] { return host.bDone; }));
    QCOMPARE(host.strText, QStringLiteral("Camera offline."));
    QCOMPARE(TaskThread::RunningCount(), 0);
    // Once no task runs, the next use on the GUI thread lets the old table go.
    QCOMPARE(TxtErrCode::GetInstance(), pNew);
    QVERIFY(pHeld.isNull());
}

TORVEL_TEST_MAIN(TestTxtErrCode)
#include "tst_txt_err_code.moc"
