// Exports of the vehicle record tabs: the file read back as written (awkward camera names
// included), the snapshot time column, plate pictures inside the Image folder under safe and
// distinct names, records that could not be fetched counted, a file that cannot be written
// reported as a failure, paging after an export still reading the tab's own search, and the
// texts both tabs share (total, column titles, finish box, file header) shown in the language
// installed on either tab.

#include "TestMain.h"
#include "TextTranslator.h"
#include "UiWatch.h"
#include "VehicleRecordKit.h"
#include "csv_reader.h"
#include "my_messag_box.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"

#include "TestSite.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::TextTranslator;

namespace vehiclerecordexport {

const QDateTime kNow = vehiclerecordkit::Now();
const char* const kCamera = "Export Gate";

N_TIME_T At(int nSecond)
{
    return static_cast<N_TIME_T>(QDateTime(kNow.date(), QTime(8, 0)).toSecsSinceEpoch()) + nSecond;
}

// The camera names of the records by index: a CSV file must keep every one of them whole.
std::string CameraName(int i)
{
    static const char* const kNames[] = {"Export Gate, North", "Export Gate \"B\"", "Export Gate\nLine 2",
                                         "Export Gate 东门", "=Export Gate"};
    return i < 5 ? kNames[i] : std::string(kCamera) + " " + std::to_string(i);
}

// The plate picture names by index: unsafe, clashing, empty and plain.
std::string PictureName(int i)
{
    static const char* const kNames[] = {"../x.png", "/x/y.png", "a:b*.png", "..", "dup.png", "dup.png", ""};
    return i < 7 ? kNames[i] : "plate" + std::to_string(i) + ".png";
}

void AddAlarms(int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        CVehicleRecordLogInfo record;
        record.recordFlags = 2;
        record.channelId = 4343;
        record.snapTime = At(i);
        // Another time in the other field: the file must show the snapshot's.
        record.auxTime = At(i) - 3600 * 24 * 400;
        record.channelName = CameraName(i);
        record.cause = 1;
        record.plateNumber = "E" + std::to_string(10000 + i);
        record.plateColor = 1;
        record.plateType = 13;
        record.vehicleType = 1;
        record.vehicleColor = 3;
        record.speed = 80;
        record.speedUnit = i == 0 ? 2 : 1;
        record.platePicName = PictureName(i);
        QVERIFY(SimControl::AddVehicleRecord(record) > 0);
    }
}

using TabMaker = std::function<VehicleRecordQuery*()>;

QStringList HeaderTexts(QTableWidget* pTable)
{
    QStringList lst;
    for (int i = 0; i < pTable->columnCount(); ++i)
        lst << pTable->horizontalHeaderItem(i)->text();
    return lst;
}

} // namespace vehiclerecordexport

Q_DECLARE_METATYPE(vehiclerecordexport::TabMaker)

using namespace vehiclerecordexport;
using namespace vehiclerecordkit;

class TestVehicleRecordExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void alarmExportRoundTrip();
    void skippedRecordsCounted();
    void unwritablePath_data();
    void unwritablePath();
    void pagingAfterExportReadsTheSearch();
    void sharedTextsFollowTheLanguage_data();
    void sharedTextsFollowTheLanguage();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestVehicleRecordExport::init()
{
    VehicleRecordQuery::SetClock([]() { return kNow; });
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
}

void TestVehicleRecordExport::cleanup()
{
    testsupport::StopWatching();
    VehicleRecordQuery::SetFileChooser({});
    VehicleRecordQuery::SetClock({});
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    SimControl::ClearFaults();
    m_pDir.reset();
    m_pSite.reset();
}

void TestVehicleRecordExport::alarmExportRoundTrip()
{
    AddAlarms(45);
    VehicleRecordAlarm page;
    page.findChild<QLineEdit*>("oNameEdit")->setText("Export Gate");
    const QString strCsv = m_pDir->filePath("alarms.csv");
    QStringList lstAsked;
    VehicleRecordQuery::SetFileChooser(
        [&lstAsked](QWidget*, const QString& strTitle, const QString& strFile, const QString& strFilter) {
            lstAsked << strTitle << strFile << strFilter;
            return QString();
        });
    page.findChild<QPushButton*>("exportBtn")->click();
    QCOMPARE(lstAsked, (QStringList{"Export Alarm Records", "Alarm Records", "Alarm Records(*.csv)"}));
    QVERIFY(!QFileInfo::exists(strCsv));

    QCOMPARE(Export(page, strCsv), QStringLiteral("Export finished."));
    QList<QStringList> lstRows;
    QString strError;
    QVERIFY2(CsvReader::ReadFile(strCsv, lstRows, &strError), qPrintable(strError));
    QCOMPARE(lstRows.size(), 46);
    QCOMPARE(lstRows.first(), (QStringList{"Plate Image", "Plate No.", "Plate Color", "Plate Type", "Vehicle Type",
                                           "Vehicle Color", "Camera Name", "Snapshot Time", "Speed"}));
    const QString strImage = QDir(m_pDir->path()).absolutePath() + "/Image/";
    QSet<QString> setPicture;
    QMap<int, QString> mapPicture;
    for (int nRow = 1; nRow <= 45; ++nRow) {
        const QStringList& lstRow = lstRows.at(nRow);
        QCOMPARE(lstRow.size(), 9);
        // Newest first.
        const int i = 45 - nRow;
        QCOMPARE(lstRow.at(1), QStringLiteral("E%1").arg(10000 + i));
        QCOMPARE(lstRow.at(2), QStringLiteral("White"));
        QCOMPARE(lstRow.at(3), QStringLiteral("Tractor"));
        QCOMPARE(lstRow.at(4), QStringLiteral("Bus"));
        QCOMPARE(lstRow.at(5), QStringLiteral("Red"));
        // Commas, quotes, line breaks and Chinese come back whole; a formula is made plain text.
        const QString strName = QString::fromUtf8(CameraName(i).c_str());
        QCOMPARE(lstRow.at(6), strName.startsWith('=') ? "'" + strName : strName);
        QCOMPARE(lstRow.at(7), QString::fromStdString(CCommonUtil::GetLocalTimeString(At(i))));
        QCOMPARE(lstRow.at(8), i == 0 ? QStringLiteral("80") : QStringLiteral("80mph"));
        if (PictureName(i).empty()) {
            QCOMPARE(lstRow.at(0), QString());
            continue;
        }
        QCOMPARE(QFileInfo(lstRow.at(0)).absolutePath() + "/", strImage);
        QVERIFY2(QFileInfo(lstRow.at(0)).size() > 0, qPrintable(lstRow.at(0)));
        setPicture.insert(lstRow.at(0));
        mapPicture.insert(i, QFileInfo(lstRow.at(0)).fileName());
    }
    // Every picture has a file of its own inside Image/, and nothing lies outside it.
    QCOMPARE(setPicture.size(), 44);
    QCOMPARE(QDir(strImage).entryList(QDir::Files).size(), 44);
    QStringList lstTop = QDir(m_pDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    lstTop.sort();
    QCOMPARE(lstTop, (QStringList{"Image", "alarms.csv"}));
    QCOMPARE(mapPicture.value(0), QStringLiteral("x.png"));
    QCOMPARE(mapPicture.value(1), QStringLiteral("y.png"));
    QCOMPARE(mapPicture.value(2), QStringLiteral("a_b_.png"));
    QVERIFY2(mapPicture.value(3).endsWith("_plate.jpg"), qPrintable(mapPicture.value(3)));
    // The file is written newest first, so the later record takes the name first.
    QCOMPARE(mapPicture.value(5), QStringLiteral("dup.png"));
    QCOMPARE(mapPicture.value(4), QStringLiteral("dup_2.png"));
}

void TestVehicleRecordExport::skippedRecordsCounted()
{
    AddAlarms(10);
    VehicleRecordAlarm page;
    page.findChild<QLineEdit*>("oNameEdit")->setText("Export Gate");
    const QString strCsv = m_pDir->filePath("some.csv");
    QCOMPARE(Export(page, strCsv, []() { SimControl::FailNext("VehicleRecordGetElement", 1, 8); }),
             QStringLiteral("Export finished, 1 skipped."));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    // The record whose fetch failed is missing, not written twice in the place of another.
    QCOMPARE(lstRows.size(), 10);
    QSet<QString> setPlate;
    for (int nRow = 1; nRow < lstRows.size(); ++nRow)
        setPlate.insert(lstRows.at(nRow).at(1));
    QCOMPARE(setPlate.size(), 9);
    QVERIFY(!setPlate.contains("E10009"));
}

void TestVehicleRecordExport::unwritablePath_data()
{
    QTest::addColumn<QString>("strCsv");
    QTest::addColumn<bool>("bExisting");
    QTest::newRow("missing folder") << "missing/out.csv" << false;
    // A folder stands where the file would go: it cannot be replaced by a file.
    QTest::newRow("a folder in the way") << "taken.csv" << true;
}

void TestVehicleRecordExport::unwritablePath()
{
    QFETCH(QString, strCsv);
    QFETCH(bool, bExisting);
    AddAlarms(3);
    const QString strPath = m_pDir->filePath(strCsv);
    if (bExisting)
        QVERIFY(QDir(m_pDir->path()).mkdir(strCsv));
    VehicleRecordAlarm page;
    QCOMPARE(Export(page, strPath), QString());
    QCOMPARE(m_pMessages->All(),
             QStringList{QStringLiteral("Export failed: %1 could not be written.").arg(QFileInfo(strPath).fileName())});
    QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Open file [%1] failed").arg(strPath)));
    QCOMPARE(QFileInfo(strPath).isDir(), bExisting);
    QVERIFY(!QFileInfo(strPath).isFile());
    QVERIFY(!QFileInfo::exists(m_pDir->filePath("Image")));
}

void TestVehicleRecordExport::pagingAfterExportReadsTheSearch()
{
    AddAlarms(45);
    VehicleRecordAlarm page;
    page.findChild<QLineEdit*>("oNameEdit")->setText("Export Gate");
    page.findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(page.GetTotal(), 45);
    // The conditions change, and the export counts them: the library's set now holds one record.
    page.findChild<QLineEdit*>("oNameEdit")->setText("Export Gate 东门");
    QCOMPARE(Export(page, m_pDir->filePath("one.csv")), QStringLiteral("Export finished."));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(m_pDir->filePath("one.csv"), lstRows));
    QCOMPARE(lstRows.size(), 2);
    page.findChild<QPushButton*>("NextPage")->click();
    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(page.findChild<QLabel*>("labelTotal")->text(), QStringLiteral("21 - 40 Total 45"));
    auto* pTable = page.findChild<QTableWidget*>("tableWidget");
    QCOMPARE(pTable->rowCount(), 20);
    QCOMPARE(pTable->item(0, 1)->text(), QStringLiteral("E10024"));
    // One recount brought the set back; the next page reads it without another.
    SimControl::ResetCallCounts();
    page.findChild<QPushButton*>("NextPage")->click();
    QCOMPARE(SimControl::CallCount("VehicleRecordQueryElement"), 0);
    QCOMPARE(page.findChild<QLabel*>("labelTotal")->text(), QStringLiteral("41 - 45 Total 45"));
}

void TestVehicleRecordExport::sharedTextsFollowTheLanguage_data()
{
    QTest::addColumn<TabMaker>("makeTab");
    QTest::newRow("alarm records") << TabMaker([]() -> VehicleRecordQuery* { return new VehicleRecordAlarm; });
    QTest::newRow("passing records") << TabMaker([]() -> VehicleRecordQuery* { return new VehicleRecordPassing; });
}

void TestVehicleRecordExport::sharedTextsFollowTheLanguage()
{
    QFETCH(TabMaker, makeTab);
    TextTranslator translator({{"VehicleRecordQuery", "Total 0", QStringLiteral("共 0 条")},
                               {"VehicleRecordQuery", "Plate No.", QStringLiteral("车牌号码")},
                               {"VehicleRecordQuery", "Snapshot Time", QStringLiteral("抓拍时间")},
                               {"VehicleRecordQuery", "Export finished.", QStringLiteral("导出完成。")}});
    std::unique_ptr<VehicleRecordQuery> pTab(makeTab());

    QCOMPARE(pTab->findChild<QLabel*>("labelTotal")->text(), QStringLiteral("共 0 条"));
    const QStringList lstShown = HeaderTexts(pTab->findChild<QTableWidget*>("tableWidget"));
    QVERIFY2(lstShown.contains(QStringLiteral("车牌号码")), qPrintable(lstShown.join('|')));
    QVERIFY2(lstShown.contains(QStringLiteral("抓拍时间")), qPrintable(lstShown.join('|')));

    pTab->findChild<QLineEdit*>("oNameEdit")->setText("no such camera");
    const QString strCsv = m_pDir->filePath("records.csv");
    QCOMPARE(Export(*pTab, strCsv), QStringLiteral("导出完成。"));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    QCOMPARE(lstRows.size(), 1);
    QCOMPARE(lstRows.first().value(1), QStringLiteral("车牌号码"));
    QCOMPARE(lstRows.first().value(7), QStringLiteral("抓拍时间"));
    // Titles the translation does not know stay in English.
    QCOMPARE(lstRows.first().value(2), QStringLiteral("Plate Color"));
}

TORVEL_TEST_MAIN(TestVehicleRecordExport)
#include "tst_vehicle_record_export.moc"
