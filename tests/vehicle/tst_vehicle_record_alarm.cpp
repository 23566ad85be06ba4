// The plate alarm record tab: the conditions a search sends, the quick time buttons, paging over
// the library's result set (and a reset that leaves no paging behind), the detail panel's
// pictures when fetches fail or bytes do not decode, and the tab's dark ground whether it stands in
// the vehicle page or on its own.

#include "CellsFit.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "VehicleRecordKit.h"
#include "facepic_fullscreen.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordalarmdetail.h"

#include "TestSite.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace vehiclerecordalarm {

// One fixed "now" for every test; init installs it as the page clock, so dates, day items and
// quick buttons do not depend on when the tests run.
const QDateTime kNow = vehiclerecordkit::Now();
const char* const kCamera = "Alarm Paging Gate";

// Stores nCount plate alarms of the clock's day at kCamera; record i is i seconds after 08:00.
void AddAlarms(int nCount, int nFlags = 2)
{
    // t0 is 08:00 local time on kNow's date, so every record falls on the clock's day and inside a
    // default day search.
    const N_TIME_T t0 = static_cast<N_TIME_T>(QDateTime(kNow.date(), QTime(8, 0)).toSecsSinceEpoch());
    for (int i = 0; i < nCount; ++i) {
        CVehicleRecordLogInfo record;
        record.recordFlags = nFlags;
        record.channelId = 4242;
        record.snapTime = t0 + i;
        record.auxTime = t0 + i;
        record.channelName = kCamera;
        // Causes cycle 0 to 4; for example, record 1 has cause 1, which the detail panel shows as
        // "Stolen Vehicle".
        record.cause = i % 5;
        // Zero-padded to five digits so the plates sort and read in insertion order; i = 44 gives
        // "B00044".
        record.plateNumber = QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
        record.plateColor = 4;
        record.platePicName = "plate.png";
        // A result above zero counts as stored.
        QVERIFY(SimControl::AddVehicleRecord(record) > 0);
    }
}

} // namespace vehiclerecordalarm

using namespace vehiclerecordalarm;
using namespace vehiclerecordkit;

class TestVehicleRecordAlarm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void conditions_data();
    void conditions();
    void startNotBeforeEndSearchesNothing();
    void quickButtons_data();
    void quickButtons();
    void quickButtonDraggedOffStillSetsDates();
    void pagingThroughFortyFive();
    void perPageChangeReadsWithoutCount();
    void typedPage_data();
    void typedPage();
    void resetPageLeavesNoPaging();
    void rowClickShowsRecord();
    void panelPictures_data();
    void panelPictures();
    void fullScreenClosesOnEscape();
    void darkGroundAloneAsInThePage();

private:
    // A page searched for kCamera.
    std::unique_ptr<VehicleRecordAlarm> Searched();

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestVehicleRecordAlarm::init()
{
    // The clock is static on VehicleRecordQuery, so cleanup clears it by passing an empty
    // function.
    VehicleRecordQuery::SetClock([]() { return kNow; });
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

void TestVehicleRecordAlarm::cleanup()
{
    // Ends any UI watch a test started, before the site goes away.
    testsupport::StopWatching();
    VehicleRecordQuery::SetClock({});
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

// Typing the camera name and pressing btnFirst runs a real search, so the returned page already
// holds the first result page.
std::unique_ptr<VehicleRecordAlarm> TestVehicleRecordAlarm::Searched()
{
    std::unique_ptr<VehicleRecordAlarm> pPage(new VehicleRecordAlarm);
    pPage->findChild<QLineEdit*>("oNameEdit")->setText(kCamera);
    pPage->findChild<QPushButton*>("btnFirst")->click();
    return pPage;
}

void TestVehicleRecordAlarm::conditions_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nProvince");
    QTest::addColumn<QString>("strPlate");
    QTest::addColumn<int>("nVehicleType");
    QTest::addColumn<int>("nPlateColor");
    QTest::addColumn<int>("nVehicleColor");
    QTest::addColumn<int>("nCause");
    // The items between the time pair and the closing item.
    QTest::addColumn<QStringList>("lstItems");
    // With every field at its first item, only the item starting with 19 is sent, and its value
    // changes with the cause box (index 2 sends 1, index 5 sends 4).
    QTest::newRow("defaults") << "" << 0 << "" << 0 << 0 << 0 << 0 << QStringList{"19,0,5"};
    // The name goes out exactly as typed, leading and trailing spaces included.
    QTest::newRow("name with spaces kept")
        << "  Gate 7 " << 0 << "" << 0 << 0 << 0 << 0 << QStringList{"0,5,  Gate 7 ", "19,0,5"};
    QTest::newRow("plate under All") << "" << 0 << "A12" << 0 << 0 << 0 << 0 << QStringList{"15,5,A12", "19,0,5"};
    // "<province>" stands for the text FillConditions returns; it is passed on to DayItems
    // together with the rows.
    QTest::newRow("province alone") << "" << 1 << "" << 0 << 0 << 0 << 0 << QStringList{"15,5,<province>", "19,0,5"};
    QTest::newRow("province and plate") << "" << 1 << "B7" << 0 << 0 << 0 << 0
                                        << QStringList{"15,5,<province>B7", "19,0,5"};
    QTest::newRow("vehicle type Other") << "" << 0 << "" << 3 << 0 << 0 << 0 << QStringList{"16,0,999", "19,0,5"};
    QTest::newRow("plate colour 99") << "" << 0 << "" << 0 << 14 << 0 << 0 << QStringList{"17,0,99", "19,0,5"};
    QTest::newRow("vehicle colour 0") << "" << 0 << "" << 0 << 0 << 1 << 0 << QStringList{"18,0,0", "19,0,5"};
    QTest::newRow("cause stolen") << "" << 0 << "" << 0 << 0 << 0 << 2 << QStringList{"19,0,1"};
    QTest::newRow("all together") << "N" << 0 << "C1" << 1 << 1 << 13 << 5
                                  << QStringList{"0,5,N", "15,5,C1", "16,0,0", "17,0,0", "18,0,12", "19,0,4"};
}

void TestVehicleRecordAlarm::conditions()
{
    QFETCH(QString, strName);
    QFETCH(int, nProvince);
    QFETCH(QString, strPlate);
    QFETCH(int, nVehicleType);
    QFETCH(int, nPlateColor);
    QFETCH(int, nVehicleColor);
    QFETCH(int, nCause);
    QFETCH(QStringList, lstItems);
    VehicleRecordAlarm page;
    // The province rows need the plate box to have more than its first item.
    QVERIFY(page.findChild<QComboBox*>("oplateBox")->count() > 1);
    const QString strProvince =
        FillConditions(page, strName, nProvince, strPlate, nVehicleType, nPlateColor, nVehicleColor);
    page.findChild<QComboBox*>("oConReasonBox")->setCurrentIndex(nCause);

    CAlarmQueryCond cond;
    page.GetQueryCond(cond);
    const QStringList lstGot = Items(cond);
    // DayItems adds the time pair for kNow's day and the closing item around the row's items, so
    // lstItems lists only the middle part.
    const QStringList lstExpected = DayItems(kNow.date(), lstItems, strProvince);
    QCOMPARE(lstGot, lstExpected);
    // A new search starts at record 0 and reads 20 rows per page.
    QCOMPARE(cond.pageStart, 0);
    QCOMPARE(cond.pageSize, 20);
}

void TestVehicleRecordAlarm::startNotBeforeEndSearchesNothing()
{
    VehicleRecordAlarm page;
    auto* pStart = page.findChild<QDateTimeEdit*>("oStartTimeEdit");
    auto* pEnd = page.findChild<QDateTimeEdit*>("oEndTimeEdit");
    // Equal start and end times are refused too, not only a start that comes after the end.
    pStart->setDateTime(pEnd->dateTime());
    page.findChild<QLineEdit*>("pageEdit")->setText("7");
    SimControl::ResetCallCounts();
    page.findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(m_pMessages->All(), QStringList{"The start time should be earlier than the end time."});
    QCOMPARE(SimControl::CallCount("VehicleRecordQueryElement"), 0);
    // The refused search leaves the page edit as it was, so it does not reset paging either.
    QCOMPARE(page.findChild<QLineEdit*>("pageEdit")->text(), QStringLiteral("7"));
}

void TestVehicleRecordAlarm::quickButtons_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<int>("nButton");
    QTest::addColumn<QDate>("startDate");
    // Today's date is kNow's date; Last 7 days starts six days earlier, so the seven days include
    // today.
    QTest::newRow("today") << "btnToday" << int(Qt::LeftButton) << QDate(2024, 3, 10);
    QTest::newRow("last 7 days") << "btnLast7Days" << int(Qt::LeftButton) << QDate(2024, 3, 4);
    // 29 days back over a leap February.
    QTest::newRow("last 30 days") << "btnLast1Month" << int(Qt::LeftButton) << QDate(2024, 2, 10);
    // The right button moves the dates as well; its checked state is asserted only for a left
    // click.
    QTest::newRow("right button") << "btnLast7Days" << int(Qt::RightButton) << QDate(2024, 3, 4);
}

void TestVehicleRecordAlarm::quickButtons()
{
    QFETCH(QString, strButton);
    QFETCH(int, nButton);
    const Qt::MouseButton button = static_cast<Qt::MouseButton>(nButton);
    QFETCH(QDate, startDate);
    VehicleRecordAlarm page;
    auto* pStart = page.findChild<QDateTimeEdit*>("oStartTimeEdit");
    auto* pEnd = page.findChild<QDateTimeEdit*>("oEndTimeEdit");
    // The start's time of day is the operator's; the buttons move only its date.
    pStart->setDateTime(QDateTime(QDate(2023, 1, 1), QTime(8, 30, 0)));
    pEnd->setDateTime(QDateTime(QDate(2023, 1, 2), QTime(1, 0, 0)));
    QPushButton* pBtn = nullptr;
    // strButton is only a row key, mapped here to the visible label text the button is found by.
    for (QPushButton* p : page.findChildren<QPushButton*>())
        if (p->text() == (strButton == "btnToday"       ? "Today"
                          : strButton == "btnLast7Days" ? "Last 7 days"
                                                        : "Last 30 days"))
            pBtn = p;
    QVERIFY(pBtn);
    SimControl::ResetCallCounts();
    QTest::mouseClick(pBtn, button);
    QCOMPARE(pStart->dateTime(), QDateTime(startDate, QTime(8, 30, 0)));
    // Each button sets the end to the last second of the clock's day, whatever the end held
    // before.
    QCOMPARE(pEnd->dateTime(), QDateTime(kNow.date(), QTime(23, 59, 59)));
    // A quick button never searches.
    QCOMPARE(SimControl::CallCount("VehicleRecordQueryElement"), 0);
    if (button == Qt::LeftButton)
        QVERIFY(pBtn->isChecked());
}

void TestVehicleRecordAlarm::quickButtonDraggedOffStillSetsDates()
{
    VehicleRecordAlarm page;
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* pStart = page.findChild<QDateTimeEdit*>("oStartTimeEdit");
    auto* pEnd = page.findChild<QDateTimeEdit*>("oEndTimeEdit");
    // Both buttons are found by their visible text.
    QPushButton* pMonth = ButtonByText(&page, "Last 30 days");
    QPushButton* pToday = ButtonByText(&page, "Today");
    QTest::mouseClick(pToday, Qt::LeftButton);
    QVERIFY(pToday->isChecked());
    // The dates change on press: the 30-day start appears before any release.
    QTest::mousePress(pMonth, Qt::LeftButton);
    // Released outside the button: no click, but the dates have moved already.
    QTest::mouseRelease(pMonth, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
    QCOMPARE(pStart->date(), QDate(2024, 2, 10));
    QCOMPARE(pEnd->dateTime(), QDateTime(kNow.date(), QTime(23, 59, 59)));
    // With no click there is no toggle, so Today keeps its check and Last 30 days stays unchecked.
    QVERIFY(pToday->isChecked());
    QVERIFY(!pMonth->isChecked());
}

void TestVehicleRecordAlarm::pagingThroughFortyFive()
{
    AddAlarms(45);
    std::unique_ptr<VehicleRecordAlarm> pPage = Searched();
    auto* pTotal = pPage->findChild<QLabel*>("labelTotal");
    auto* pPages = pPage->findChild<QLabel*>("totalNumberLable");
    auto* pTable = pPage->findChild<QTableWidget*>("tableWidget");
    auto* pHome = pPage->findChild<QPushButton*>("FirstPage");
    auto* pPrev = pPage->findChild<QPushButton*>("PrevPage");
    auto* pNext = pPage->findChild<QPushButton*>("NextPage");
    auto* pLast = pPage->findChild<QPushButton*>("LastPage");
    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(pPage->GetTotal(), 45);
    // 45 records at 20 per page round up to 3 pages: 1-20, 21-40 and 41-45.
    QCOMPARE(pPages->text(), QStringLiteral("/3"));
    QCOMPARE(pTotal->text(), QStringLiteral("1 - 20 Total 45"));
    QCOMPARE(pTable->rowCount(), 20);
    QCOMPARE(pTable->columnCount(), 10);
    // On the first page First and Prev are disabled, and Next and Last are enabled.
    QVERIFY(!pHome->isEnabled() && !pPrev->isEnabled() && pNext->isEnabled() && pLast->isEnabled());
    // Newest first: the first row is the last record stored.
    QCOMPARE(pTable->item(0, 1)->text(), QStringLiteral("B00044"));
    QCOMPARE(pTable->item(0, 6)->text(), QString::fromLatin1(kCamera));
    // Column 0 shows an icon, not text.
    QVERIFY(!pTable->item(0, 0)->icon().isNull());

    pNext->click();
    QCOMPARE(pTotal->text(), QStringLiteral("21 - 40 Total 45"));
    QVERIFY(pHome->isEnabled() && pPrev->isEnabled() && pNext->isEnabled() && pLast->isEnabled());
    // The last page holds the remaining 45 - 40 = 5 rows, ending with the oldest record, B00000.
    pLast->click();
    QCOMPARE(pTotal->text(), QStringLiteral("41 - 45 Total 45"));
    QCOMPARE(pTable->rowCount(), 5);
    QCOMPARE(pTable->item(4, 1)->text(), QStringLiteral("B00000"));
    QVERIFY(pHome->isEnabled() && pPrev->isEnabled() && !pNext->isEnabled() && !pLast->isEnabled());
    SimControl::ResetCallCounts();
    // Next is disabled on the last page, so the click reads nothing from the result set.
    pNext->click();
    QCOMPARE(SimControl::CallCount("VehicleRecordGetElement"), 0);
    pPrev->click();
    QCOMPARE(pTotal->text(), QStringLiteral("21 - 40 Total 45"));
    pHome->click();
    QCOMPARE(pTotal->text(), QStringLiteral("1 - 20 Total 45"));
}

void TestVehicleRecordAlarm::perPageChangeReadsWithoutCount()
{
    AddAlarms(45);
    std::unique_ptr<VehicleRecordAlarm> pPage = Searched();
    pPage->findChild<QPushButton*>("LastPage")->click();
    QCOMPARE(pPage->GetCurPage(), 3);
    SimControl::ResetCallCounts();
    // Changing to 50 per page re-reads the held result without a new query and goes back to page
    // 1, so all 45 rows fit on one page, "/1".
    pPage->findChild<QComboBox*>("perPageNumberCombo")->setCurrentText("50");
    QCOMPARE(SimControl::CallCount("VehicleRecordQueryElement"), 0);
    QCOMPARE(pPage->GetCurPage(), 1);
    QCOMPARE(pPage->findChild<QLabel*>("labelTotal")->text(), QStringLiteral("1 - 45 Total 45"));
    QCOMPARE(pPage->findChild<QLabel*>("totalNumberLable")->text(), QStringLiteral("/1"));
    QCOMPARE(pPage->findChild<QTableWidget*>("tableWidget")->rowCount(), 45);
}

void TestVehicleRecordAlarm::typedPage_data()
{
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<int>("nPage");
    QTest::addColumn<QString>("strEdit");
    // A page below 1, or no page at all, is taken as 1 and written back to the edit.
    QTest::newRow("zero") << "0" << 1 << "1";
    QTest::newRow("negative") << "-3" << 1 << "1";
    QTest::newRow("empty") << "" << 1 << "1";
    // A page past the end is clamped to the last page, 3, and the edit shows 3.
    QTest::newRow("beyond the last") << "99" << 3 << "3";
    QTest::newRow("a middle page") << "2" << 2 << "2";
}

void TestVehicleRecordAlarm::typedPage()
{
    QFETCH(QString, strTyped);
    QFETCH(int, nPage);
    QFETCH(QString, strEdit);
    AddAlarms(45);
    std::unique_ptr<VehicleRecordAlarm> pPage = Searched();
    // Start on page 2, so that page 1 is a change too.
    pPage->findChild<QPushButton*>("NextPage")->click();
    auto* pEdit = pPage->findChild<QLineEdit*>("pageEdit");
    pEdit->setText(strTyped);
    SimControl::ResetCallCounts();
    // Sent by hand, so no focus change is needed to finish the edit.
    emit pEdit->editingFinished();
    QCOMPARE(pEdit->text(), strEdit);
    QCOMPARE(pPage->GetCurPage(), nPage);
    // Typing the page already shown, 2, reads nothing; any other page is read once.
    QCOMPARE(SimControl::CallCount("VehicleRecordGetElement"), nPage == 2 ? 0 : 1);
    // Page n begins with record 44 - 20(n - 1); for example, page 3 begins with B00004.
    QCOMPARE(pPage->findChild<QTableWidget*>("tableWidget")->item(0, 1)->text(),
             QStringLiteral("B%1").arg(44 - 20 * (nPage - 1), 5, 10, QLatin1Char('0')));
}

void TestVehicleRecordAlarm::resetPageLeavesNoPaging()
{
    AddAlarms(45);
    std::unique_ptr<VehicleRecordAlarm> pPage = Searched();
    pPage->findChild<QPushButton*>("NextPage")->click();
    // Opens the detail panel, so the reset is also checked for hiding it.
    pPage->findChild<QTableWidget*>("tableWidget")->cellClicked(0, 3);
    pPage->findChild<QLineEdit*>("oPlatelineEdit")->setText("Q");
    // Empties the table, the totals, the plate condition and the detail panel, and leaves only one
    // empty page.
    pPage->ResetPage();
    QCOMPARE(pPage->findChild<QTableWidget*>("tableWidget")->rowCount(), 0);
    QCOMPARE(pPage->findChild<QLabel*>("labelTotal")->text(), QStringLiteral("Total 0"));
    QCOMPARE(pPage->findChild<QLabel*>("totalNumberLable")->text(), QStringLiteral("/1"));
    QCOMPARE(pPage->findChild<QLineEdit*>("oPlatelineEdit")->text(), QString());
    QVERIFY(pPage->findChild<VehicleRecordAlarmDetail*>()->parentWidget()->isHidden());
    const QStringList lstPaging{"FirstPage", "PrevPage", "NextPage", "LastPage"};
    SimControl::ResetCallCounts();
    for (const QString& strName : lstPaging) {
        auto* pBtn = pPage->findChild<QPushButton*>(strName);
        QVERIFY2(!pBtn->isEnabled(), qPrintable(strName));
        // Even pressed in code, no button reads the forgotten result.
        pBtn->click();
    }
    // Emitted directly to bypass the combo, standing in for a change of rows per page after the
    // reset.
    emit pPage->findChild<QComboBox*>("perPageNumberCombo")->currentIndexChanged(1);
    QCOMPARE(SimControl::CallCount("VehicleRecordGetElement"), 0);
    QCOMPARE(SimControl::CallCount("VehicleRecordQueryElement"), 0);
    QCOMPARE(pPage->findChild<QTableWidget*>("tableWidget")->rowCount(), 0);
}

void TestVehicleRecordAlarm::rowClickShowsRecord()
{
    AddAlarms(3);
    std::unique_ptr<VehicleRecordAlarm> pPage = Searched();
    pPage->resize(1400, 800);
    pPage->show();
    auto* pTable = pPage->findChild<QTableWidget*>("tableWidget");
    auto* pDetail = pPage->findChild<VehicleRecordAlarmDetail*>();
    QVERIFY(!pDetail->isVisibleTo(pPage.get()));
    // With three records newest first, row 1 is B00001, whose cause 1 shows as "Stolen Vehicle".
    emit pTable->cellClicked(1, 7);
    QVERIFY(pDetail->isVisibleTo(pPage.get()));
    // The button is checked while the panel is shown; clicking it hides the panel again.
    QVERIFY(pPage->findChild<QPushButton*>("btnHideVertical")->isChecked());
    QStringList lstValues;
    for (QLabel* pLabel : pDetail->findChildren<QLabel*>("OptionValueLabel"))
        lstValues << pLabel->text();
    QVERIFY2(lstValues.contains("B00001"), qPrintable(lstValues.join('|')));
    QVERIFY(lstValues.contains(QString::fromLatin1(kCamera)));
    QVERIFY(lstValues.contains("Stolen Vehicle"));
    // The stored record's scene came with the fetch and stays with the page's copy.
    auto it = pPage->GetRecords().begin();
    ++it;
    QVERIFY(!it->snapPic.isEmpty());
    pPage->findChild<QPushButton*>("btnHideVertical")->click();
    QVERIFY(!pDetail->isVisibleTo(pPage.get()));
}

void TestVehicleRecordAlarm::panelPictures_data()
{
    QTest::addColumn<QSize>("sceneHeld");
    QTest::addColumn<int>("nPhoto"); // 0 no task, 1 a task with a picture, 2 one with bytes that do not decode
    QTest::addColumn<QSize>("sceneShown");
    QTest::addColumn<bool>("bSnapButton");
    QTest::addColumn<bool>("bPhotoFrame");
    QTest::addColumn<int>("nPhotoWidth");
    QTest::addColumn<bool>("bPhotoButton");
    // The failure picture is shown 260 wide, its height scaled by the same ratio.
    const QSize fail = QPixmap(":/pic/status/load_pic_fail_2.png").size();
    const QSize failShown(260, fail.height() * 260 / fail.width());
    QTest::newRow("no scene, no task") << QSize() << 0 << failShown << false << false << 0 << false;
    // 750 × 260 / 1000 gives a height of 195; the task's 400 × 300 photo is shown 160 wide and
    // gets a photo button.
    QTest::newRow("fetch failed, bytes held")
        << QSize(1000, 750) << 1 << QSize(260, 195) << true << true << 160 << true;
    // 100 × 260 / 333 is 78.07 and shows as 78; undecodable photo bytes still show the frame, but
    // no photo button.
    QTest::newRow("narrow scene, photo undecodable")
        << QSize(333, 100) << 2 << QSize(260, 78) << true << true << 160 << false;
}

void TestVehicleRecordAlarm::panelPictures()
{
    QFETCH(QSize, sceneHeld);
    QFETCH(int, nPhoto);
    QFETCH(QSize, sceneShown);
    QFETCH(bool, bSnapButton);
    QFETCH(bool, bPhotoFrame);
    QFETCH(int, nPhotoWidth);
    QFETCH(bool, bPhotoButton);
    // The plate ties the stored task to the record, and differs on each row (A7K0, A7K1, A7K2).
    const std::string strPlate = "A7K" + std::to_string(nPhoto);
    if (nPhoto > 0) {
        CVehicleTaskInfo task;
        task.taskName = "watch";
        task.plateNumber = strPlate;
        task.startTime = 1000000000;
        task.endTime = 2000000000;
        task.photo = nPhoto == 1 ? Picture(QSize(400, 300)) : QByteArray("not a picture");
        QVERIFY(SimControl::StoreRawVehicleTask(task) > 0);
    }
    // Not in the store: the scene fetch fails and the panel shows what the record holds.
    CVehicleRecordLogInfo record;
    record.recordId = 99999999;
    record.channelId = 31337;
    record.plateNumber = strPlate;
    record.speed = 80;
    record.speedUnit = 1;
    record.cause = 3;
    // An invalid size leaves snapPic empty, so the panel falls back to the failure picture and
    // hides the snapshot button.
    if (sceneHeld.isValid())
        record.snapPic = Picture(sceneHeld);
    VehicleRecordAlarmDetail panel;
    panel.SetAlarmInfo(record);
    QLabel* pPic = panel.findChild<QLabel*>("labelPic");
    QCOMPARE(pPic->pixmap()->size(), sceneShown);
    QCOMPARE(ButtonByText(&panel, "Show Original Snapshot")->isHidden(), !bSnapButton);
    auto* pPhotoFrame = panel.findChild<QFrame*>("frameConPic");
    QCOMPARE(pPhotoFrame->isHidden(), !bPhotoFrame);
    QCOMPARE(ButtonByText(&panel, "Show Vehicle Photo")->isHidden(), !bPhotoButton);
    if (bPhotoFrame) {
        const QPixmap* pPhoto = pPhotoFrame->findChild<QLabel*>("OptionValueLabel")->pixmap();
        QVERIFY(pPhoto);
        QCOMPARE(pPhoto->width(), nPhotoWidth);
    }
    // The values are filled whatever the pictures did.
    QStringList lstValues;
    for (QLabel* pLabel : panel.findChildren<QLabel*>("OptionValueLabel"))
        lstValues << pLabel->text();
    QVERIFY(lstValues.contains("80mph"));
    QVERIFY(lstValues.contains("Traffic Violation"));
    panel.ClearInfo();
    // After ClearInfo the label either has no pixmap or an empty one.
    QVERIFY(!pPic->pixmap() || pPic->pixmap()->isNull());
}

void TestVehicleRecordAlarm::fullScreenClosesOnEscape()
{
    CVehicleRecordLogInfo record;
    record.recordId = 99999998;
    record.snapPic = Picture(QSize(640, 480));
    VehicleRecordAlarmDetail panel;
    panel.SetAlarmInfo(record);
    panel.ClearInfo();
    // After ClearInfo the button still opens the last record's picture at full size.
    ButtonByText(&panel, "Show Original Snapshot")->click();
    FacePicFullScreen* pFull = panel.GetFullScreen();
    QVERIFY(pFull->isVisible());
    // ClearInfo keeps the original picture at its full 640 × 480.
    QCOMPARE(panel.GetOrgPixmap().size(), QSize(640, 480));
    // Releasing Escape hides the full-screen view, and the same button opens it again afterwards.
    QTest::keyRelease(pFull, Qt::Key_Escape);
    QVERIFY(!pFull->isVisible());
    ButtonByText(&panel, "Show Original Snapshot")->click();
    QVERIFY(pFull->isVisible());
    pFull->hide();
}

// The search area's ground beside "Camera Name", where no control covers it: on a tab of the
// vehicle page it is the page's dark ground, and the tab shown on its own (as the module viewer
// shows it) has the same ground, dark under its white labels, not the light grey of a bare window.
void TestVehicleRecordAlarm::darkGroundAloneAsInThePage()
{
    ClientStyle style;
    QVERIFY(style.Loaded());
    // Samples the grabbed window 2 pixels in from the page's left edge, at the height of label_3's
    // center, mapped into the window that was grabbed.
    const auto groundAt = [](QWidget* pShown, VehicleRecordAlarm* pPage) {
        auto* pLabel = pPage->findChild<QLabel*>(QStringLiteral("label_3"));
        const QPoint ptGround(2, pLabel->mapTo(pPage, pLabel->rect().center()).y());
        return pShown->grab().toImage().pixelColor(pPage->mapTo(pShown, ptGround));
    };

    QTabWidget tabs;
    // addTab reparents the page, so the tab widget owns it and deletes it.
    auto* pInTab = new VehicleRecordAlarm;
    tabs.addTab(pInTab, QStringLiteral("Alarm Records"));
    tabs.resize(1280, 800);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    const QColor colourInPage = groundAt(&tabs, pInTab);

    VehicleRecordAlarm alone;
    alone.resize(1280, 800);
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    const QColor colourAlone = groundAt(&alone, &alone);

    // Both grounds must be the page's dark #192433, not the light grey of a bare window.
    QCOMPARE(colourInPage.name(), QStringLiteral("#192433"));
    QCOMPARE(colourAlone.name(), colourInPage.name());
    // The white label text has to be more than 100 lightness points above the ground it sits on.
    QVERIFY(alone.findChild<QLabel*>(QStringLiteral("label_3"))->palette().color(QPalette::WindowText).lightness() >
            colourAlone.lightness() + 100);
}

TORVEL_TEST_MAIN(TestVehicleRecordAlarm)
#include "tst_vehicle_record_alarm.moc"
