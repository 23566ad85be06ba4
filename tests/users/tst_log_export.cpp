// The operation-log export: every record of the last query, whatever page is on show, in a
// file that reads back field for field, with a result column; a failed fetch or write leaves no
// file and any old one as it was.

#include "LogFixture.h"
#include "csv_reader.h"
#include "log_form.h"
#include "log_model.h"
#include "txt_err_code.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using testsupport::Messages;
using testsupport::TestSite;

namespace {

using logfixture::kNow;

// Sets the span and then presses the first-page button, so the page runs its count before an
// export takes the result of that last query.
void TimeSpan(LogForm& page, N_TIME_T tFrom, N_TIME_T tTo)
{
    logfixture::SetTimeSpan(page, tFrom, tTo);
    page.findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
}

// The file chooser is replaced in initTestCase, so this click writes straight to the chosen path
// without a dialog.
void Export(LogForm& page)
{
    page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
}

// Leaves a known marker that a failed export must not touch. A failing QVERIFY here returns from
// this helper only, so the calling test goes on.
void WriteOld(const QString& strPath)
{
    QFile old(strPath);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old export\n");
}

// An unreadable file gives an empty array, so the comparisons fail instead of the test stopping.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files beyond this size cannot grow while the object lives, as on a full disk.
class FileSizeLimit
{
public:
    // Lowers only the soft limit and keeps the hard one. SIGXFSZ is ignored first so that a write
    // past the limit fails with an error instead of ending the process.
    explicit FileSizeLimit(rlim_t nBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the saved limit and the earlier handler, so the tests that follow can write files
    // of any size again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// Every slot shares one site, one temporary folder and one target path; init gives each test a
// clean file and a fresh log-in.
class TestLogExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSite> m_pSite;
    QTemporaryDir m_dir;
    QString m_strPath;

private slots:
    // The device record is added three days on, apart from the day of the 45 records, so a narrow
    // span can pick it out alone.
    void initTestCase()
    {
        m_pSite = logfixture::StartSite();
        QVERIFY(m_pSite);
        // One record whose texts hold everything a CSV field must keep, three days on.
        SimControl::SetNow(kNow + 3 * 86400);
        CDeviceBean dev;
        // A comma, a double quote, a line break and non-ASCII text all in one field, so the CSV
        // writer has to quote, double the quotes and encode.
        dev.m_strName = "Hall, \"A\"\n二层";
        dev.m_strIp = "10.9.9.9";
        // A return of 0 means the device was added, and the service logs that as one more record.
        QCOMPARE(m_pSite->svc()->DevAddElement(dev, -1), 0);
        SimControl::SetNow(kNow);
        m_strPath = m_dir.filePath(QStringLiteral("log.csv"));
        // Stands in for the save dialog: each export writes to m_strPath unless a test sets
        // another chooser.
        LogForm::SetFileChooser([this](QWidget*) { return m_strPath; });
    }

    void cleanupTestCase()
    {
        // An empty FileChooser hands the page back its own dialog.
        LogForm::SetFileChooser(LogForm::FileChooser());
        m_pSite.reset();
        SimControl::SetNow(0);
    }

    void init()
    {
        // Faults left over from an earlier test would fail this one's calls.
        SimControl::ClearFaults();
        // Each test checks only the file that its own export wrote.
        QFile::remove(m_strPath);
        // Logs the super administrator in again, because other tests log in as an operator.
        QCOMPARE(m_pSite->login(), 0);
    }

    // Every record of the query, not only the page on show, each field as the table composes it
    // but without the result sentence, and the result in a column of its own.
    void everyRecordReadsBack()
    {
        Messages msgs;
        LogForm page;
        // The whole day of the 45 records. The end is the last minute before the next day, because
        // the editors show minutes.
        TimeSpan(page, kNow + 86400, kNow + 2 * 86400 - 60);
        Export(page);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Logs exported successfully.")});
        QList<QStringList> lstRows;
        QVERIFY(CsvReader::ReadFile(m_strPath, lstRows));
        // One header row plus the 45 records.
        QCOMPARE(lstRows.size(), 46);
        QCOMPARE(lstRows.first(), (QStringList{QStringLiteral("Log Time"), QStringLiteral("Username"),
                                               QStringLiteral("Log Description"), QStringLiteral("Result")}));
        std::list<CLogBean> lstLog;
        // Reads back the result the page's query left in the service. The file rows are then
        // matched against it in order, so the export has to keep the query's order.
        QCOMPARE(m_pSite->svc()->LogGetElement(0, 0, lstLog), 0);
        int nRow = 1;
        int nFailed = 0;
        bool bComma = false;
        bool bQuote = false;
        bool bChinese = false;
        for (const CLogBean& log : lstLog) {
            const QStringList& row = lstRows.at(nRow++);
            QCOMPARE(row.size(), 4);
            QCOMPARE(row.at(0), QString::fromStdString(log.m_strTime));
            QCOMPARE(row.at(1), QString::fromStdString(log.m_strUser));
            // The description column is the body alone, as Describe gives it with false, and not
            // the wrapped text the table shows.
            QCOMPARE(row.at(2), LogModel::Describe(log, false));
            if (log.m_nResult == 0) {
                QCOMPARE(row.at(3), QStringLiteral("Succeeded"));
            } else {
                ++nFailed;
                // A failed record reads "Failed: …" and ends with its code in brackets, e.g.
                // "(2020)".
                QVERIFY2(row.at(3).startsWith(QStringLiteral("Failed: ")), qPrintable(row.at(3)));
                QVERIFY(row.at(3).endsWith(QStringLiteral("(%1)").arg(log.m_nResult)));
            }
            // The seeded records hold these texts; the flags make sure that quoting is exercised
            // and not merely allowed.
            bComma |= row.at(2).contains(QStringLiteral("Parking, East"));
            bQuote |= row.at(2).contains(QStringLiteral("Warehouse \"B\""));
            bChinese |= row.join(QString()).contains(QStringLiteral("停车场"));
        }
        QVERIFY(nFailed > 0);
        QVERIFY(bComma && bQuote && bChinese);
    }

    void awkwardTextRoundTrips()
    {
        Messages msgs;
        LogForm page;
        // Two minutes around the device record from initTestCase, so only that record is found.
        TimeSpan(page, kNow + 3 * 86400 - 60, kNow + 3 * 86400 + 60);
        Export(page);
        QList<QStringList> lstRows;
        QVERIFY(CsvReader::ReadFile(m_strPath, lstRows));
        QCOMPARE(lstRows.size(), 2);
        // The reader has to rebuild the comma, the doubled quotes and the line break exactly.
        QCOMPARE(lstRows.at(1).value(2), QStringLiteral("add device(Hall, \"A\"\n二层)(10.9.9.9)"));
        // The file starts with the UTF-8 byte-order mark.
        QVERIFY(ReadAll(m_strPath).startsWith("\xEF\xBB\xBF"));
    }

    void holdsOnlyTheNewUsersRecords()
    {
        Messages msgs;
        LogForm page;
        QCOMPARE(m_pSite->login("operator", "operator123"), 0);
        // InitPage runs the query again for the operator; no time span is set, so the export holds
        // all that the operator may see.
        page.InitPage();
        Export(page);
        QList<QStringList> lstRows;
        QVERIFY(CsvReader::ReadFile(m_strPath, lstRows));
        QVERIFY(lstRows.size() > 1);
        for (int r = 1; r < lstRows.size(); ++r)
            QCOMPARE(lstRows.at(r).value(1), QStringLiteral("operator"));
    }

    void failedFetchWritesNothing()
    {
        Messages msgs;
        LogForm page;
        // Only the next fetch fails, and the export reaches it because the chooser gave a path.
        SimControl::FailNext("LogGetElement", 1, SVC_ERR_DB_OPERATION);
        Export(page);
        // Exactly one message, the service's text for that error.
        QCOMPARE(msgs.All().join(QLatin1Char('|')), TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION));
        QVERIFY(!QFile::exists(m_strPath));
    }

    // "disk full" writes over an existing file under a 64-byte size limit. "no such folder" points
    // into a folder that does not exist, so the open fails first.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk full") << "log.csv"
                                   << "Failed to write file.";
        QTest::newRow("no such folder") << "missing/log.csv"
                                        << "Failed to open file.";
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, where);
        QFETCH(QString, message);
        const QString strTarget = m_dir.filePath(where);
        // Only a target directly in the temporary folder can have an old file; the missing
        // subfolder cannot hold one.
        const bool bOld = !where.contains(QLatin1Char('/'));
        if (bOld)
            WriteOld(strTarget);
        Messages msgs;
        LogForm page;
        // The 45 records make a file well past 64 bytes, so the limit is sure to cut the write.
        TimeSpan(page, kNow + 86400, kNow + 2 * 86400 - 60);
        LogForm::SetFileChooser([strTarget](QWidget*) { return strTarget; });
        {
            FileSizeLimit limit(64);
            Export(page);
        }
        LogForm::SetFileChooser([this](QWidget*) { return m_strPath; });
        QCOMPARE(msgs.All().join(QLatin1Char('|')), message);
        if (bOld)
            QCOMPARE(ReadAll(strTarget), QByteArray("old export\n"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), bOld ? 1 : 0);
    }

    void cancelledChooserDoesNothing()
    {
        Messages msgs;
        LogForm page;
        // An empty path is how a cancelled dialog reaches the page.
        LogForm::SetFileChooser([](QWidget*) { return QString(); });
        SimControl::ResetCallCounts();
        Export(page);
        LogForm::SetFileChooser([this](QWidget*) { return m_strPath; });
        // The page does not fetch at all after a cancel, and it says nothing.
        QCOMPARE(SimControl::CallCount("LogGetElement"), 0);
        QVERIFY(msgs.All().isEmpty());
    }
};

TORVEL_TEST_MAIN(TestLogExport)
#include "tst_log_export.moc"
