// The passing record tab: the conditions it sends (no cause), which records each record tab
// finds, paging that survives an export of other conditions, the detail panel's single picture,
// and its export's columns.

#include "TestMain.h"
#include "UiWatch.h"
#include "VehicleRecordKit.h"
#include "csv_reader.h"
#include "facepic_fullscreen.h"
#include "my_messag_box.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"
#include "vehicle_recordpassingdetail.h"

#include "TestSite.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace vehiclerecordpassing {

// Read once when the program loads. init installs a clock that returns it, so records stored on
// its date fall inside the day the tab searches by default.
const QDateTime kNow = vehiclerecordkit::Now();
const char* const kCamera = "Passing Test Lane";

// Stores nCount records of the clock's day at kCamera with those flags; returns the last id.
long long AddRecords(int nCount, int nFlags, const std::string& strPlatePrefix = "P", int nSpeedUnit = 0)
{
    // Record i is snapped i seconds after nine o'clock on kNow's day, so later records are newer.
    // For example, AddRecords(3, 1) stores P10000 at 09:00:00, P10001 at 09:00:01 and P10002 at
    // 09:00:02.
    const N_TIME_T t0 = static_cast<N_TIME_T>(QDateTime(kNow.date(), QTime(9, 0)).toSecsSinceEpoch());
    long long lId = 0;
    for (int i = 0; i < nCount; ++i) {
        CVehicleRecordLogInfo record;
        record.recordFlags = nFlags;
        record.channelId = 5151;
        record.snapTime = t0 + i;
        record.channelName = kCamera;
        record.plateNumber = strPlatePrefix + std::to_string(10000 + i);
        record.speed = 60;
        record.speedUnit = nSpeedUnit;
        record.platePicName = "p" + std::to_string(i) + ".png";
        // Overwritten on every pass, so the id returned is that of the last record stored, or 0
        // when nCount is 0.
        lId = SimControl::AddVehicleRecord(record);
    }
    return lId;
}

// Builds a fresh tab of the given type, searches by camera name and sorts the plates on the first
// page, so the result does not depend on display order. The template keyword is required because
// findChild is a member template of a dependent type.
template <typename Tab> QStringList PlatesFound(const QString& strCamera)
{
    Tab tab;
    tab.template findChild<QLineEdit*>("oNameEdit")->setText(strCamera);
    tab.template findChild<QPushButton*>("btnFirst")->click();
    QStringList lst;
    for (const CVehicleRecordLogInfo& record : tab.GetRecords())
        lst << QString::fromStdString(record.plateNumber);
    lst.sort();
    return lst;
}

} // namespace vehiclerecordpassing

using namespace vehiclerecordpassing;
using namespace vehiclerecordkit;

class TestVehicleRecordPassing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void conditions_data();
    void conditions();
    void recordTypes();
    void pagingSurvivesAnExport();
    void panelScene_data();
    void panelScene();
    void panelComesBackWithAGoodScene();
    void panelFullScreen();
    void exportColumns();
    void exportOfNothing();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestVehicleRecordPassing::init()
{
    VehicleRecordQuery::SetClock([]() { return kNow; });
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pDir.reset(new QTemporaryDir);
}

void TestVehicleRecordPassing::cleanup()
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

void TestVehicleRecordPassing::conditions_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nProvince");
    QTest::addColumn<QString>("strPlate");
    QTest::addColumn<int>("nVehicleType");
    QTest::addColumn<int>("nPlateColor");
    QTest::addColumn<int>("nVehicleColor");
    QTest::addColumn<QStringList>("lstItems");
    // Each row sets one field and leaves the rest at their defaults, which add no item. A
    // "<province>" placeholder stands for the province text FillConditions returns, which is
    // passed to DayItems together with the expected items.
    QTest::newRow("defaults") << "" << 0 << "" << 0 << 0 << 0 << QStringList();
    QTest::newRow("name") << " Lane " << 0 << "" << 0 << 0 << 0 << QStringList{"0,5, Lane "};
    QTest::newRow("plate") << "" << 1 << "K9" << 0 << 0 << 0 << QStringList{"15,5,<province>K9"};
    QTest::newRow("vehicle type") << "" << 0 << "" << 1 << 0 << 0 << QStringList{"16,0,0"};
    QTest::newRow("plate colour") << "" << 0 << "" << 0 << 5 << 0 << QStringList{"17,0,4"};
    QTest::newRow("vehicle colour") << "" << 0 << "" << 0 << 0 << 14 << QStringList{"18,0,99"};
}

void TestVehicleRecordPassing::conditions()
{
    QFETCH(QString, strName);
    QFETCH(int, nProvince);
    QFETCH(QString, strPlate);
    QFETCH(int, nVehicleType);
    QFETCH(int, nPlateColor);
    QFETCH(int, nVehicleColor);
    QFETCH(QStringList, lstItems);
    VehicleRecordPassing tab;
    const QString strProvince =
        FillConditions(tab, strName, nProvince, strPlate, nVehicleType, nPlateColor, nVehicleColor);
    CAlarmQueryCond cond;
    tab.GetQueryCond(cond);
    // The items built from the tab's conditions must equal the day items plus this row's items,
    // with no cause item, since the passing tab sends none.
    const QStringList lstGot = Items(cond);
    const QStringList lstExpected = DayItems(kNow.date(), lstItems, strProvince);
    QCOMPARE(lstGot, lstExpected);
}

void TestVehicleRecordPassing::recordTypes()
{
    CVehicleRecordLogInfo record;
    record.channelName = kCamera;
    record.snapTime = static_cast<N_TIME_T>(QDateTime(kNow.date(), QTime(10, 0)).toSecsSinceEpoch());
    // The records are stored one second apart under three flag values. The passing tab must find
    // flags 1 and 3, and the alarm tab flags 2 and 3, so a record with flags 3 shows on both tabs.
    for (int nFlags : {1, 2, 3}) {
        record.recordFlags = nFlags;
        record.plateNumber = "F" + std::to_string(nFlags);
        record.snapTime += 1;
        QVERIFY(SimControl::AddVehicleRecord(record) > 0);
    }
    QCOMPARE(PlatesFound<VehicleRecordPassing>(kCamera), (QStringList{"F1", "F3"}));
    QCOMPARE(PlatesFound<VehicleRecordAlarm>(kCamera), (QStringList{"F2", "F3"}));
}

void TestVehicleRecordPassing::pagingSurvivesAnExport()
{
    // The 3 Q records share the camera and the 09:00 start with the P records, so only the plate
    // text separates the two searches.
    AddRecords(45, 1);
    AddRecords(3, 1, "Q");
    VehicleRecordPassing tab;
    tab.findChild<QLineEdit*>("oNameEdit")->setText(kCamera);
    tab.findChild<QLineEdit*>("oPlatelineEdit")->setText("P");
    tab.findChild<QPushButton*>("btnFirst")->click();
    // 45 records at 20 rows a page, as the later "41 - 45" label shows, round up to 3 pages.
    QCOMPARE(tab.findChild<QLabel*>("totalNumberLable")->text(), QStringLiteral("/3"));
    QCOMPARE(tab.findChild<QTableWidget*>("tableWidget")->columnCount(), 9);
    // The plate text is changed but not searched again. The export uses the new text, yet LastPage
    // must still page the earlier P search.
    tab.findChild<QLineEdit*>("oPlatelineEdit")->setText("Q");
    QCOMPARE(Export(tab, m_pDir->filePath("q.csv")), QStringLiteral("Export finished."));
    tab.findChild<QPushButton*>("LastPage")->click();
    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(tab.findChild<QLabel*>("labelTotal")->text(), QStringLiteral("41 - 45 Total 45"));
    // Records are listed newest first, so the last row of the last page is the oldest, P10000.
    QCOMPARE(QString::fromStdString(tab.GetRecords().back().plateNumber), QStringLiteral("P10000"));
}

void TestVehicleRecordPassing::panelScene_data()
{
    QTest::addColumn<QSize>("scene");
    QTest::addColumn<bool>("bUndecodable");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("bButton");
    // The expected size keeps the picture's proportions at a width of 260. For full HD, 1080 * 260
    // / 1920 = 146.25, which truncates to 146. Both failing rows scale the load-failure picture
    // the same way.
    const QSize fail = QPixmap(":/pic/status/load_pic_fail_2.png").size();
    QTest::newRow("full HD") << QSize(1920, 1080) << false << QSize(260, 146) << true;
    QTest::newRow("not a picture") << QSize() << true << QSize(260, fail.height() * 260 / fail.width()) << false;
    QTest::newRow("none") << QSize() << false << QSize(260, fail.height() * 260 / fail.width()) << false;
}

void TestVehicleRecordPassing::panelScene()
{
    QFETCH(QSize, scene);
    QFETCH(bool, bUndecodable);
    QFETCH(QSize, shown);
    QFETCH(bool, bButton);
    // Not in the store: the fetch fails and the panel shows the bytes the record holds.
    CVehicleRecordLogInfo record;
    record.recordId = 88888888;
    record.speed = 60;
    record.speedUnit = 2;
    // A valid size gives an encoded picture of that size. Otherwise the record holds either
    // undecodable bytes or nothing at all.
    record.snapPic = scene.isValid() ? Picture(scene) : bUndecodable ? QByteArray("garbage") : QByteArray();
    VehicleRecordPassingDetail panel;
    panel.SetPassingInfo(record);
    const QPixmap* pPic = panel.findChild<QLabel*>("labelPic")->pixmap();
    QVERIFY(pPic);
    QCOMPARE(pPic->size(), shown);
    // The grey frame along the picture's edge.
    QCOMPARE(pPic->toImage().pixelColor(0, shown.height() / 2), QColor(210, 210, 210));
    // The button shows only when the scene could be decoded.
    QCOMPARE(ButtonByText(&panel, "Show Original Snapshot")->isHidden(), !bButton);
    QStringList lstValues;
    for (QLabel* pLabel : panel.findChildren<QLabel*>("OptionValueLabel"))
        lstValues << pLabel->text();
    // Exactly 8 value labels are expected. A speed unit of 2 shows the bare "60" with no unit
    // word.
    QCOMPARE(lstValues.size(), 8);
    QVERIFY(lstValues.contains("60"));
}

void TestVehicleRecordPassing::panelComesBackWithAGoodScene()
{
    // The panel first gets a record whose scene cannot be decoded, then a stored one. The button
    // must come back, so a failed scene must not leave the panel stuck.
    VehicleRecordPassingDetail panel;
    CVehicleRecordLogInfo bad;
    bad.recordId = 88888887;
    bad.snapPic = QByteArray("garbage");
    panel.SetPassingInfo(bad);
    QVERIFY(ButtonByText(&panel, "Show Original Snapshot")->isHidden());
    // A stored record: its scene comes with the fetch.
    const long long lId = AddRecords(1, 1);
    VehicleRecordPassing tab;
    tab.findChild<QLineEdit*>("oNameEdit")->setText(kCamera);
    tab.findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(tab.GetRecords().size(), size_t(1));
    CVehicleRecordLogInfo good = tab.GetRecords().front();
    QCOMPARE(good.recordId, lId);
    panel.SetPassingInfo(good);
    QVERIFY(!good.snapPic.isEmpty());
    QVERIFY(!ButtonByText(&panel, "Show Original Snapshot")->isHidden());
}

void TestVehicleRecordPassing::panelFullScreen()
{
    CVehicleRecordLogInfo record;
    record.recordId = 88888886;
    record.snapPic = Picture(QSize(800, 600));
    VehicleRecordPassingDetail panel;
    panel.SetPassingInfo(record);
    // ClearInfo empties the label's picture, but the button below must still open the full-screen
    // view with the original 800x600 picture.
    panel.ClearInfo();
    QVERIFY(!panel.findChild<QLabel*>("labelPic")->pixmap() ||
            panel.findChild<QLabel*>("labelPic")->pixmap()->isNull());
    ButtonByText(&panel, "Show Original Snapshot")->click();
    FacePicFullScreen* pFull = panel.GetFullScreen();
    QVERIFY(pFull->isVisible());
    QCOMPARE(panel.GetOrgPixmap().size(), QSize(800, 600));
    // Releasing Escape hides the full-screen view, and a second click must show it again. It is
    // hidden at the end so it does not outlive the test.
    QTest::keyRelease(pFull, Qt::Key_Escape);
    QVERIFY(!pFull->isVisible());
    ButtonByText(&panel, "Show Original Snapshot")->click();
    QVERIFY(pFull->isVisible());
    pFull->hide();
}

void TestVehicleRecordPassing::exportColumns()
{
    // Two records with unit 2. Listed newest first, row 1 is U10001.
    AddRecords(2, 1, "U", 2);
    VehicleRecordPassing tab;
    tab.findChild<QLineEdit*>("oNameEdit")->setText(kCamera);
    QStringList lstAsked;
    // The chooser records its title, default file name and filter. Returning an empty string means
    // no file was chosen, so this click writes nothing.
    VehicleRecordQuery::SetFileChooser(
        [&lstAsked](QWidget*, const QString& strTitle, const QString& strFile, const QString& strFilter) {
            lstAsked << strTitle << strFile << strFilter;
            return QString();
        });
    tab.findChild<QPushButton*>("exportBtn")->click();
    QCOMPARE(lstAsked, (QStringList{"Export Passing Records", "Passing Records", "Passing Records(*.csv)"}));
    const QString strCsv = m_pDir->filePath("passing.csv");
    QCOMPARE(Export(tab, strCsv), QStringLiteral("Export finished."));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    QCOMPARE(lstRows.size(), 3);
    QCOMPARE(lstRows.first(), (QStringList{"Plate Image", "Plate No.", "Plate Color", "Plate Type", "Vehicle Type",
                                           "Vehicle Color", "Camera Name", "Snapshot Time", "Speed"}));
    QCOMPARE(lstRows.at(1).size(), 9);
    QCOMPARE(lstRows.at(1).at(1), QStringLiteral("U10001"));
    // A unit of no known words: the bare number.
    QCOMPARE(lstRows.at(1).at(8), QStringLiteral("60"));
    // Column 0 holds the path of the plate picture written beside the file, and that path must
    // exist.
    QVERIFY(QFile::exists(lstRows.at(1).at(0)));
}

void TestVehicleRecordPassing::exportOfNothing()
{
    VehicleRecordPassing tab;
    tab.findChild<QLineEdit*>("oNameEdit")->setText("no such camera");
    const QString strCsv = m_pDir->filePath("none.csv");
    // A search that finds nothing still writes the header row and creates an empty Image folder.
    QCOMPARE(Export(tab, strCsv), QStringLiteral("Export finished."));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    QCOMPARE(lstRows.size(), 1);
    QVERIFY(QFileInfo(m_pDir->filePath("Image")).isDir());
    QCOMPARE(QDir(m_pDir->filePath("Image")).entryList(QDir::Files), QStringList());
}

TORVEL_TEST_MAIN(TestVehicleRecordPassing)
#include "tst_vehicle_record_passing.moc"
