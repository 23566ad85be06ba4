// Exports of the face record tabs: every line through the CSV writer, read back as written;
// picture files inside the Image folder under safe, unique names; a file that cannot be written
// reported as a failure; records that could not be fetched counted in the finish message.

#include "TestMain.h"
#include "UiWatch.h"
#include "csv_reader.h"
#include "face_filechooser.h"
#include "face_recordblack.h"
#include "face_recordwhite.h"
#include "my_messag_box.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace facerecordsexport {

// Record i is stored at kRecordTime + i, so the 20 records are one second apart and strictly
// ordered; blackExportRoundTrip relies on this to map a CSV row back to its record (row nRow holds
// record 20 - nRow).
const N_TIME_T kRecordTime = 1767225600; // 2026-01-01 00:00 UTC
// Every stored alarm carries this source, and Export types the same text into the tab's source
// filter before exporting.
const char* const kSource = "Export Test Gate";

// The picture names of the records, by index: unsafe, clashing and plain ones.
QString SceneName(int i)
{
    // Indices 0 to 6 each test a naming rule: a parent step, a slash, a colon and a question mark,
    // two equal names (3 and 4), a bare "..", and "b.jpg", which clashes with what index 1 reduces
    // to; any index from 7 on gets a plain "sceneN.jpg".
    static const QStringList lstName = {"../x.jpg", "a/b.jpg", "c:d?.jpg", "dup.jpg", "dup.jpg", "..", "b.jpg"};
    // The list is a function-local static, so it is built once; for example, i = 9 gives
    // "scene9.jpg".
    return i < lstName.size() ? lstName.at(i) : QStringLiteral("scene%1.jpg").arg(i);
}

// Stores nCount alarms; record i's texts are awkward for a CSV file.
void AddAlarms(int nCount, int nLibType)
{
    for (int i = 0; i < nCount; ++i) {
        CFaceAlarmLogInfo record;
        record.m_nLibType = nLibType;
        record.m_strSrcName = kSource;
        record.m_tTime = kRecordTime + i;
        // The comma and the double quotes force the writer to quote the cell and double the inner
        // quotes; the index keeps every name distinct.
        record.m_strName = QString::fromUtf8("张, \"%1\"").arg(i).toStdString();
        // Odd indices give gender 1, which the black export shows as "Male"; even indices give 0,
        // shown as "Female".
        record.m_nGender = i % 2;
        record.m_strBirth = "1990/5/3";
        // The leading '=' is what the export guards, so the ID cell reads back as "'=IDi".
        record.m_strIdNo = QStringLiteral("=ID%1").arg(i).toStdString();
        record.m_strCountry = QString::fromUtf8("中国").toStdString();
        // The embedded newline has to survive inside one quoted cell, or the reader would see an
        // extra row.
        record.m_strProvince = "Line\nbreak";
        // An empty city must come back as an empty cell, not as a missing column; each row is
        // checked for 12 cells.
        record.m_strCity = "";
        record.m_strScenePicName = SceneName(i).toStdString();
        // Every third record has no face file name: its picture is not written.
        record.m_strFacePicName = i % 3 == 2 ? std::string() : QStringLiteral("face%1.jpg").arg(i).toStdString();
        record.m_strLibPhotoName = "photo.jpg";
        // A QVERIFY failure here returns only from AddAlarms; the calling test then continues to
        // its next check, which fails on the row count.
        QVERIFY(SimControl::AddFaceRecord(record, 1) > 0);
    }
}

} // namespace facerecordsexport

using namespace facerecordsexport;

// QtTest runs init before each private slot and cleanup after it, so every test gets a new
// logged-in site, message catcher and empty temporary folder.
class TestFaceRecordsExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void blackExportRoundTrip();
    void whiteExportHasFourColumns();
    void exportFailures_data();
    // Runs once for each row of exportFailures_data, taking that row's columns through QFETCH.
    void exportFailures();
    void cancelledDialogExportsNothing();

private:
    // Searches the tab for the test's source, then exports to strCsv; returns the text of the
    // finish box, empty when none showed.
    QString Export(FaceRecordQuery& tab, const QString& strCsv, const std::function<void()>& fnBefore = {});

    // The site is created first in init and destroyed last in cleanup, after everything that uses
    // it.
    std::unique_ptr<LoggedInSite> m_pSite;
    // Catches the messages the code under test shows; All() and Kinds() are compared against exact
    // lists.
    std::unique_ptr<Messages> m_pMessages;
    // The export target; resetting it in cleanup deletes the folder together with the CSV and the
    // Image folder.
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestFaceRecordsExport::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
}

// Order matters: watching stops and the file chooser is cleared first, so no handler or chooser
// set up by this test (which still holds its CSV path) can reach the next one. Queued faults are
// cleared too, so an unused FailNext cannot fire later.
void TestFaceRecordsExport::cleanup()
{
    testsupport::StopWatching();
    FaceFileChooser::SetFileChooser({});
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    SimControl::ClearFaults();
    m_pDir.reset();
    m_pSite.reset();
}

QString TestFaceRecordsExport::Export(FaceRecordQuery& tab, const QString& strCsv,
                                      const std::function<void()>& fnBefore)
{
    tab.findChild<QCheckBox*>("oAlarmSrcChk")->setChecked(true);
    tab.findChild<QLineEdit*>("oAlarmSrcEdit")->setText(kSource);
    // The chooser ignores its arguments and returns strCsv at once, so no save dialog is shown.
    FaceFileChooser::SetFileChooser([strCsv](QWidget*, FaceFileChooser::Purpose, const QString&, const QString&,
                                             const QString&) { return strCsv; });
    // The result is held in a shared pointer because WhenShown keeps the handler, which may run
    // after Export has returned; the handler then writes to storage it owns rather than to a dead
    // local.
    auto pAnswer = std::make_shared<QString>();
    // The label is read before OK is clicked, because clicking closes the box.
    testsupport::WhenShown<MyMessagBox>([pAnswer](MyMessagBox* pBox) {
        *pAnswer = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->text();
        pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // fnBefore runs after the chooser and watcher are set and just before the click, so faults it
    // arms apply to this export only.
    if (fnBefore)
        fnBefore();
    tab.findChild<QPushButton*>("exportBtn")->click();
    // Waits up to 20 s for the tab to go idle; the returned text "still busy" matches no expected
    // answer, so the calling QCOMPARE fails and shows it.
    if (!QTest::qWaitFor([&tab]() { return !tab.IsBusy(); }, 20000))
        return QStringLiteral("still busy");
    // The box, when there is one, shows as the task is delivered.
    QTest::qWaitFor([pAnswer]() { return !pAnswer->isEmpty(); }, 300);
    return *pAnswer;
}

void TestFaceRecordsExport::blackExportRoundTrip()
{
    AddAlarms(20, 0);
    FaceRecordBlack tab;
    const QString strCsv = m_pDir->filePath("records.csv");
    QCOMPARE(Export(tab, strCsv), QStringLiteral("Export finished."));
    QList<QStringList> lstRows;
    QString strError;
    QVERIFY2(CsvReader::ReadFile(strCsv, lstRows, &strError), qPrintable(strError));
    // 21 rows: one header and one row for each of the 20 records.
    QCOMPARE(lstRows.size(), 21);
    QCOMPARE(lstRows.first(),
             (QStringList{"Alarm Time", "Alarm Source", "Name", "Gender", "Date of Birth", "ID No.", "Country",
                          "Province", "City", "Snapshot Image", "Face Image", "Library Photo"}));
    // The trailing slash lets the folder be compared directly with QFileInfo::absolutePath() + "/"
    // below.
    const QString strImage = QDir(m_pDir->path()).absolutePath() + "/Image/";
    QSet<QString> setPicture;
    int nPictures = 0;
    for (int nRow = 1; nRow <= 20; ++nRow) {
        const QStringList& lstRow = lstRows.at(nRow);
        QCOMPARE(lstRow.size(), 12);
        // Newest first: row 1 is the last record stored.
        const int i = 20 - nRow;
        QCOMPARE(lstRow.at(0), QString::fromStdString(CCommonUtil::GetLocalTimeString(int(kRecordTime + i))));
        QCOMPARE(lstRow.at(1), QString::fromLatin1(kSource));
        QCOMPARE(lstRow.at(2), QString::fromUtf8("张, \"%1\"").arg(i));
        QCOMPARE(lstRow.at(3), i % 2 ? QStringLiteral("Male") : QStringLiteral("Female"));
        // A cell a spreadsheet would run comes back with its guard.
        QCOMPARE(lstRow.at(5), QStringLiteral("'=ID%1").arg(i));
        QCOMPARE(lstRow.at(6), QString::fromUtf8("中国"));
        QCOMPARE(lstRow.at(7), QStringLiteral("Line\nbreak"));
        QCOMPARE(lstRow.at(8), QString());
        QVERIFY(lstRow.at(9).startsWith(strImage));
        // The face cell is empty exactly for i = 2, 5, 8, 11, 14 and 17, so 14 of the 20 rows have
        // a face picture.
        QCOMPARE(lstRow.at(10).isEmpty(), i % 3 == 2);
        // The stand-in's records carry no library photo.
        QCOMPARE(lstRow.at(11), QString());
        // Only the snapshot (9) and face (10) cells name files; with 20 snapshots and 14 faces,
        // nPictures ends at 34.
        for (int c = 9; c <= 10; ++c) {
            if (lstRow.at(c).isEmpty())
                continue;
            ++nPictures;
            QCOMPARE(QFileInfo(lstRow.at(c)).absolutePath() + "/", strImage);
            QVERIFY2(QFileInfo(lstRow.at(c)).size() > 0, qPrintable(lstRow.at(c)));
            setPicture.insert(lstRow.at(c));
        }
    }
    // Every named picture has a file of its own, inside Image/.
    QCOMPARE(setPicture.size(), nPictures);
    // The number of files in Image/ also equals the count, so each cell has its own file and there
    // are no extra files.
    QCOMPARE(QDir(strImage).entryList(QDir::Files).size(), nPictures);
    // Only the CSV and the Image folder exist, so no unsafe name such as "../x.jpg" wrote a file
    // outside Image/.
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files), QStringList{"records.csv"});
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Image"});
    // Names are taken in the order of the file, newest record first; a name of no use gives
    // way to one made of the record's id.
    const QStringList lstScene = {lstRows.at(20).at(9), lstRows.at(19).at(9), lstRows.at(18).at(9),
                                  lstRows.at(17).at(9), lstRows.at(16).at(9), lstRows.at(14).at(9)};
    QCOMPARE(lstScene, (QStringList{strImage + "x.jpg", strImage + "b_2.jpg", strImage + "c_d_.jpg",
                                    strImage + "dup_2.jpg", strImage + "dup.jpg", strImage + "b.jpg"}));
    // Row 15 is record 5, named ".."; its name is made instead, and must start with a positive
    // number before the first '_' and end in "_snapshot.jpg".
    const QString strMade = QFileInfo(lstRows.at(15).at(9)).fileName();
    QVERIFY2(strMade.endsWith("_snapshot.jpg") && strMade.section('_', 0, 0).toLongLong() > 0, qPrintable(strMade));
}

void TestFaceRecordsExport::whiteExportHasFourColumns()
{
    // The three records of library type 1 should appear on the white tab; the two of type 0 share
    // the same source and are there to be left out.
    AddAlarms(3, 1);
    AddAlarms(2, 0);
    FaceRecordWhite tab;
    const QString strCsv = m_pDir->filePath("white.csv");
    QCOMPARE(Export(tab, strCsv), QStringLiteral("Export finished."));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    // Header plus the three type-1 records; the type-0 records add no row.
    QCOMPARE(lstRows.size(), 4);
    QCOMPARE(lstRows.first(), (QStringList{"Alarm Time", "Alarm Source", "Snapshot Image", "Face Image"}));
    for (const QStringList& lstRow : lstRows)
        QCOMPARE(lstRow.size(), 4);
    // The first data row's snapshot path (column 2) points to a file that exists.
    QVERIFY(QFile::exists(lstRows.at(1).at(2)));
}

void TestFaceRecordsExport::exportFailures_data()
{
    // nRows -1 means no CSV should exist; strAnswer is the finish box text, and strMessage is the
    // single caught message, or none when empty.
    QTest::addColumn<QString>("strCsv");
    QTest::addColumn<int>("nFailingFetches");
    QTest::addColumn<QString>("strAnswer");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<int>("nRows");
    // Two failing fetches leave 18 of the 20 records, so 19 rows including the header, and the
    // finish box counts the 2 skipped.
    QTest::newRow("two records not fetched") << "out.csv" << 2 << "Export finished, 2 skipped."
                                             << "" << 19;
    // The folder "missing" is never created, so the CSV cannot be opened; no finish box shows, and
    // the failure arrives as a message instead.
    QTest::newRow("folder missing") << "missing/out.csv" << 0 << ""
                                    << "Export failed: out.csv could not be written." << -1;
}

void TestFaceRecordsExport::exportFailures()
{
    QFETCH(QString, strCsv);
    QFETCH(int, nFailingFetches);
    QFETCH(QString, strAnswer);
    QFETCH(QString, strMessage);
    QFETCH(int, nRows);
    AddAlarms(20, 0);
    FaceRecordBlack tab;
    const QString strPath = m_pDir->filePath(strCsv);
    // nFailingFetches is captured by value, and the fault is armed only after Export has set up
    // its chooser and watcher.
    QCOMPARE(Export(tab, strPath,
                    [nFailingFetches]() {
                        if (nFailingFetches > 0)
                            SimControl::FailNext("FaceAlarmGetElement", nFailingFetches, 8);
                    }),
             strAnswer);
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
    QList<QStringList> lstRows;
    // The failure case also checks that nothing is left behind and that the log names the path
    // that could not be opened.
    if (nRows < 0) {
        // Nothing was made: no file, no folder.
        QVERIFY(!QFileInfo::exists(strPath));
        QCOMPARE(QDir(m_pDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Open file [%1] failed").arg(strPath)));
        return;
    }
    QVERIFY(CsvReader::ReadFile(strPath, lstRows));
    QCOMPARE(lstRows.size(), nRows);
}

// Export is not used here, so no source filter is set; the chooser returns an empty string, which
// the tab treats as cancelled.
void TestFaceRecordsExport::cancelledDialogExportsNothing()
{
    AddAlarms(2, 0);
    FaceRecordBlack tab;
    QStringList lstAsked;
    // Records every argument the tab passes, so their values and order can be checked after the
    // click.
    FaceFileChooser::SetFileChooser([&lstAsked](QWidget*, FaceFileChooser::Purpose purpose, const QString& strTitle,
                                                const QString& strFile, const QString& strFilter) {
        lstAsked << QString::number(purpose) << strTitle << strFile << strFilter;
        return QString();
    });
    // Counting starts here, so the zero below covers only calls made by the click.
    SimControl::ResetCallCounts();
    tab.findChild<QPushButton*>("exportBtn")->click();
    QCOMPARE(lstAsked, (QStringList{QString::number(FaceFileChooser::Save), "Export Alarm Records",
                                    "Alarm Records(Blacklist)", "Alarm Records(*.csv)"}));
    // No query is sent once the save is cancelled, the tab is not left busy, and the temporary
    // folder stays empty.
    QCOMPARE(SimControl::CallCount("FaceAlarmQueryElement"), 0);
    QVERIFY(!tab.IsBusy());
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TORVEL_TEST_MAIN(TestFaceRecordsExport)
#include "tst_face_records_export.moc"
