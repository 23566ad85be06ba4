// The encoding-device page: how it follows the library's events, its limits, the commands on
// the checked devices with their rights and failures, and what a reload keeps.

#include "TestMain.h"
#include "c_status_window.h"
#include "dev_encode.h"
#include "dev_encode_cfg.h"
#include "dev_encode_info.h"
#include "dev_encode_manage_edit_dlg.h"
#include "dev_search_form.h"
#include "encode_dev_model_ex.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"

#include "DeviceTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

// Tests the encoding-device page against a simulated device library, one fresh logged-in site per
// test. Each test builds its own page, checks devices through the page's model, then clicks
// buttons or calls slots directly. Results are read from the page's rows and labels, from the
// texts and kinds recorded by Messages, from SimControl call counts, and from what the service
// layer stores afterwards. Dialogs are handled by WhenShown callbacks and questions by
// AnswerQuestion, and these must be registered before the click that shows them. The metatype
// declaration lets CEventBean travel in Qt variants.
Q_DECLARE_METATYPE(CEventBean)

namespace {

// The pages and the checks read the same device library through this singleton, so a change made
// here is one the page can observe.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Counts the list the service returns for argument 0. The tests take this as the library's own
// encoder count and compare the page's rows and label against it.
int EncoderCount()
{
    std::list<DEV_ID> lst;
    Svc()->DevGetDeviceList(0, lst);
    return static_cast<int>(lst.size());
}

// Adds encoding devices until there are nTotal.
void FillEncoders(int nTotal)
{
    // Starting from the current count means nothing is added when there are already nTotal or
    // more. With 60 present, FillEncoders(64) adds Filler 60 to Filler 63.
    for (int i = EncoderCount(); i < nTotal; ++i) {
        CDeviceBean dev;
        dev.m_strName = "Filler " + std::to_string(i);
        dev.m_strIp = "10.9." + std::to_string(i / 200) + "." + std::to_string(1 + i % 200);
        dev.m_nDevType = -1;
        // A failed QCOMPARE returns only from this helper, so the calling test keeps running after
        // a failed add.
        QCOMPARE(Svc()->DevAddElement(dev, -1), 0);
    }
}

// Searches GetDevices linearly by id and returns -1 when the device is absent, which tests use to
// check that a device is gone. StatusCell uses the same index as a model row.
int RowOf(DevEncode& page, DEV_ID lDevId)
{
    for (int row = 0; row < page.GetDevices().size(); ++row) {
        if (page.GetDevices().at(row).m_lDevId == lDevId)
            return row;
    }
    return -1;
}

// For an unlisted device the row is -1, so the index is invalid and the result is an empty string.
QString StatusCell(DevEncode& page, DEV_ID lDevId)
{
    return page.GetModel()->index(RowOf(page, lDevId), EncodeDevModelEx::ColStatus).data().toString();
}

// Looks the widget up by object name and returns nullptr if no child has that name.
QPushButton* Button(DevEncode& page, const char* pszName)
{
    return page.findChild<QPushButton*>(QLatin1String(pszName));
}

// Tests find the page's timers by name so a QSignalSpy can count how often they fire.
QTimer* Timer(DevEncode& page, const char* pszName)
{
    return page.findChild<QTimer*>(QLatin1String(pszName));
}

// Builds a device as discovery would hand it to addToGroup_slot. The IP makes both the name and
// the address unique, and no id is set.
CDeviceBean Found(const std::string& strIp)
{
    CDeviceBean dev;
    dev.m_strName = "TC-D2_" + strIp;
    dev.m_strIp = strIp;
    dev.m_nDevType = -1;
    dev.m_strUser = "admin";
    return dev;
}

// Removes one right from the device's first channel.
void DropRight(DEV_ID lDevId, unsigned int nRight)
{
    // Clears only the bits of nRight in channel 0's ability mask and keeps every other bit. For
    // example, 0b1011 with nRight 0b0010 becomes 0b1001.
    CChannelBean chn;
    Svc()->GetChnInfo(MakeChnId(lDevId, 0), chn);
    QCOMPARE(SimControl::SetChannelAbility(MakeChnId(lDevId, 0), chn.m_nAbility & ~nRight), 0);
}

} // namespace

class TestDevEncode : public QObject
{
    Q_OBJECT

private slots:
    // A new logged-in site for every test, so the devices, statuses and rights changed by one test
    // do not carry into the next.
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        m_pMessages.reset(new Messages);
    }
    // Stops the dialog watchers first so no callback fires during teardown. It then waits up to 10
    // s for pooled background work such as time sync or deletion, so that work finishes before the
    // site it uses is destroyed.
    void cleanup()
    {
        testsupport::StopWatching();
        m_pMessages.reset();
        QThreadPool::globalInstance()->waitForDone(10000);
        m_pSite.reset();
    }

    void listsTheEncoders();
    void events_data();
    void events();
    void addAsksTheLimitAtEachClick();
    void discoveryAddWithinTheRoom();
    void configuration_data();
    void configuration();
    void configurationOfAGoneDevice();
    void timeSyncKeepsQualifiedDevices();
    void timeSyncInProgressKeepsChecks();
    void timeSyncFailureIsShown();
    void withoutTheRight();
    void reloadKeepsFilterSortAndScroll();
    void deleteAndItsRefusal();
    void batchEditRefusalIsShown();
    void refusedEditKeepsWhatWasTyped_data();
    void refusedEditKeepsWhatWasTyped();
    void restartAndRemoteNeedOneDevice();
    void statusButtonTogglesTheWindow();

private:
    // Owns the simulated, logged-in environment for the current test.
    std::unique_ptr<LoggedInSite> m_pSite;
    // Records the messages the page shows. Tests read them with All() and Kinds() and empty them
    // with Clear().
    std::unique_ptr<Messages> m_pMessages;
};

void TestDevEncode::listsTheEncoders()
{
    DevEncode page;
    // The page lists exactly the library's encoders, and the label shows that same count.
    QCOMPARE(page.GetDevices().size(), EncoderCount());
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("lblNum"))->text(),
             QStringLiteral("Managed Device(%1)").arg(EncoderCount()));
    QVERIFY(RowOf(page, 1) >= 0);
    QCOMPARE(page.findChild<DevSearchForm*>(QStringLiteral("oSearch"))->GetMode(), 0);
    QVERIFY(page.findChild<QWidget*>(QStringLiteral("SearchDivider")));
    // No decoder is listed; every device shows what it reports itself to be.
    for (const CDeviceBean& dev : page.GetDevices()) {
        QVERIFY(dev.m_nDevClass != 1);
        const QString strConfig =
            page.GetModel()->index(RowOf(page, dev.m_lDevId), EncodeDevModelEx::ColConfig).data().toString();
        // The config column shows the device's own m_strDevCfg string unchanged, and no device may
        // leave it empty.
        QCOMPARE(strConfig, QString::fromStdString(dev.m_strDevCfg));
        QVERIFY2(!strConfig.isEmpty(), dev.m_strName.c_str());
    }
}

// Each row raises the listed event types for the matching device ids all at once. It states how
// often the repaint and reload timers must fire and the one message expected, if any. As the row
// names say, three statuses collapse into one repaint and three list events into one reload. A
// status for an unlisted device triggers neither.
void TestDevEncode::events_data()
{
    QTest::addColumn<QList<int>>("lstTypes");
    QTest::addColumn<QList<qint64>>("lstDevices");
    QTest::addColumn<bool>("bFailRead");
    QTest::addColumn<int>("nRepaints");
    QTest::addColumn<int>("nReloads");
    QTest::addColumn<QString>("strMessage");
    QTest::newRow("three statuses, one repaint")
        << QList<int>{0, 0, 0} << QList<qint64>{1, 2, 3} << false << 1 << 0 << QString();
    QTest::newRow("list events while a reload waits")
        << QList<int>{34, 34, 34} << QList<qint64>{0, 0, 0} << false << 0 << 1 << QString();
    QTest::newRow("status of an unlisted device")
        << QList<int>{0} << QList<qint64>{999} << false << 0 << 0 << QString();
    QTest::newRow("fresh read fails") << QList<int>{0} << QList<qint64>{2} << true << 1 << 0 << QString();
    QTest::newRow("no more channels") << QList<int>{94} << QList<qint64>{0} << false << 0 << 0
                                      << QStringLiteral("No more channels are allowed.");
}

void TestDevEncode::events()
{
    QFETCH(QList<int>, lstTypes);
    QFETCH(QList<qint64>, lstDevices);
    QFETCH(bool, bFailRead);
    QFETCH(int, nRepaints);
    QFETCH(int, nReloads);
    QFETCH(QString, strMessage);
    DevEncode page;
    // The spies are attached before any event is raised, so every timer firing caused by the
    // events is counted.
    QSignalSpy repaints(Timer(page, "repaintTimer"), &QTimer::timeout);
    QSignalSpy reloads(Timer(page, "reloadTimer"), &QTimer::timeout);
    // Resetting the counts means DevGetDeviceList calls counted below come only from the reloads
    // these events cause.
    SimControl::ResetCallCounts();
    if (bFailRead)
        SimControl::FailNext("DevGetElement", 1, SVC_ERR_DB_OPERATION);
    // The library has the device offline, but the page cannot read it.
    for (int i = 0; i < lstTypes.size(); ++i)
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(lstTypes.at(i), lstDevices.at(i), 5023));
    // Every event carries status 5023 and the device id from the row.
    QVERIFY(SimControl::WaitEventsDelivered());
    QApplication::processEvents();
    // QTRY_COMPARE retries until the count matches or its timeout runs out. The inactive-timer
    // checks that follow make sure no further firing is still pending.
    QTRY_COMPARE(repaints.count(), nRepaints);
    QTRY_COMPARE(reloads.count(), nReloads);
    QVERIFY(!Timer(page, "repaintTimer")->isActive());
    QVERIFY(!Timer(page, "reloadTimer")->isActive());
    // Each reload fetches the list exactly once, so the call count must equal the reload count.
    QCOMPARE(SimControl::CallCount("DevGetDeviceList"), nReloads);
    if (bFailRead)
        QCOMPARE(StatusCell(page, 2), QStringLiteral("Online"));
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
}

void TestDevEncode::addAsksTheLimitAtEachClick()
{
    // 63 encoders leaves room for one more under the 64-device limit that the discovery message
    // names.
    FillEncoders(63);
    DevEncode page;
    SimControl::ResetCallCounts();
    bool bOpened = false;
    WhenShown<DevEncodeInfo>([&](DevEncodeInfo* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    Button(page, "oAddEncDevBtn")->click();
    QVERIFY(bOpened);
    // Even when a device can be added, the click re-reads the library list once to check the
    // limit.
    QCOMPARE(SimControl::CallCount("DevGetDeviceList"), 1);

    // One more arrives behind the table's back: the next click asks again.
    FillEncoders(64);
    SimControl::ResetCallCounts();
    // Drops the first watcher so only the new one below reacts to a dialog.
    testsupport::StopWatching();
    bOpened = false;
    WhenShown<DevEncodeInfo>([&](DevEncodeInfo* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    Button(page, "oAddEncDevBtn")->click();
    QApplication::processEvents();
    // The page's own table still holds 63 rows, but the click counts the library's 64 and refuses
    // without opening the dialog. The refusal is recorded as kind 1.
    QVERIFY(!bOpened);
    QCOMPARE(SimControl::CallCount("DevGetDeviceList"), 1);
    QCOMPARE(m_pMessages->All(), QStringList{"The number of encoding devices reached the upper limit."});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
}

void TestDevEncode::discoveryAddWithinTheRoom()
{
    // 60 of 64 leaves room for 4. A batch of five is refused as a whole, the message names the
    // room left, and nothing is added.
    FillEncoders(60);
    DevEncode page;
    QList<CDeviceBean> lstFive;
    for (int i = 0; i < 5; ++i)
        lstFive << Found("172.20.0." + std::to_string(10 + i));
    page.addToGroup_slot(-1, lstFive);
    QCOMPARE(m_pMessages->All(),
             QStringList{"Up to 64 devices are allowed and 4 more can be added. Please set the IP segment again."});
    QCOMPARE(EncoderCount(), 60);
    QVERIFY(!page.IsBusy());

    QList<CDeviceBean> lstFour = lstFive.mid(0, 4);
    page.addToGroup_slot(-1, lstFour);
    // Adding four fills the room exactly. The page is busy until the adds finish and then reloads
    // to 64 rows.
    QTRY_VERIFY(!page.IsBusy());
    QCOMPARE(EncoderCount(), 64);
    QTRY_COMPARE(page.GetDevices().size(), 64);

    // Full: the next add says so.
    m_pMessages->Clear();
    QList<CDeviceBean> lstOne{Found("172.20.0.99")};
    page.addToGroup_slot(-1, lstOne);
    // With the library full, even a single found device is refused with the limit message.
    QCOMPARE(m_pMessages->All(), QStringList{"The number of encoding devices reached the upper limit."});
}

void TestDevEncode::configuration_data()
{
    // Each row gives device 2 a status and either keeps or drops its image-config right. An empty
    // message means the configuration dialog must open. The last row shows the right is checked
    // before the offline status.
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<bool>("bRight");
    QTest::addColumn<QString>("strMessage"); // empty: the dialog opens
    const QString kNoRight = QStringLiteral("You do not have device or operate permission.");
    QTest::newRow("online") << 0 << true << QString();
    QTest::newRow("server mode") << 2014 << true << QString();
    QTest::newRow("alarm binding failed") << 5095 << true << QString();
    QTest::newRow("offline") << 5023 << true << QStringLiteral("The device is offline.");
    QTest::newRow("no right, online") << 0 << false << kNoRight;
    QTest::newRow("no right, offline: the right first") << 5023 << false << kNoRight;
}

void TestDevEncode::configuration()
{
    QFETCH(int, nStatus);
    QFETCH(bool, bRight);
    QFETCH(QString, strMessage);
    // Confirms that error text 2026 matches kNoRight, so the rows compare against the text the
    // page actually shows.
    QCOMPARE(TxtErrCode::GetInstance()->GetErrorText(2026),
             QStringLiteral("You do not have device or operate permission."));
    const DEV_ID kDome = 2;
    if (!bRight)
        DropRight(kDome, CHN_ABILITY_IMAGE_CFG);
    // Rows with status 0 leave device 2 as the site sets it up.
    if (nStatus != 0)
        QCOMPARE(SimControl::SetDeviceStatus(kDome, nStatus), 0);
    DevEncode page;
    page.GetModel()->SetCheckedIds({kDome});
    bool bOpened = false;
    WhenShown<CDevEncodeCfg>([&](CDevEncodeCfg* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    // The slot is called directly, and processEvents lets the WhenShown callback run if the dialog
    // appears.
    page.on_oEncConfigBtn_clicked();
    QApplication::processEvents();
    // The dialog opens exactly when no message is expected.
    QCOMPARE(bOpened, strMessage.isEmpty());
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
}

void TestDevEncode::configurationOfAGoneDevice()
{
    DevEncode page;
    // Checked, then gone from the library and the list.
    page.GetModel()->SetCheckedIds({3});
    QCOMPARE(Svc()->DevDelElements({3}), 0);
    QTRY_VERIFY(RowOf(page, 3) < 0);
    page.on_oEncConfigBtn_clicked();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select a device."});
}

void TestDevEncode::timeSyncKeepsQualifiedDevices()
{
    // 2 online with the right, 3 offline, 4 without the right.
    QCOMPARE(SimControl::SetDeviceStatus(3, 5023), 0);
    // Device 2 qualifies, device 3 is offline, and device 4 lacks the time-sync right.
    DropRight(4, CHN_ABILITY_TIME_SYNC);
    DevEncode page;
    page.GetModel()->SetCheckedIds({2, 3, 4});
    AnswerQuestion(true);
    Button(page, "btnTimeSync")->click();
    // The checks are cleared as soon as the sync is confirmed, before it completes.
    QVERIFY(page.GetModel()->CheckedIds().isEmpty());
    QTRY_COMPARE(m_pMessages->All(), QStringList{"Time sync completed."});
    // Only the qualifying device gets a sync time, and the offline and right-less devices stay at
    // 0.
    QVERIFY(SimControl::SyncedTime(2) != 0);
    QCOMPARE(SimControl::SyncedTime(3), 0);
    QCOMPARE(SimControl::SyncedTime(4), 0);

    // Nothing qualifies: no question, no message, the checks are spent.
    m_pMessages->Clear();
    page.GetModel()->SetCheckedIds({3, 4});
    QString strAsked;
    // strAsked receives the text of any question shown, so an empty string proves nothing was
    // asked.
    AnswerQuestion(true, &strAsked);
    Button(page, "btnTimeSync")->click();
    QApplication::processEvents();
    QVERIFY(strAsked.isEmpty());
    QVERIFY(page.GetModel()->CheckedIds().isEmpty());
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestDevEncode::timeSyncInProgressKeepsChecks()
{
    // Holding the first DevSyncTime call for 1.5 s keeps the first sync running while the second
    // click arrives.
    SimControl::DelayNext("DevSyncTime", 1, 1500);
    DevEncode page;
    page.GetModel()->SetCheckedIds({2});
    AnswerQuestion(true);
    Button(page, "btnTimeSync")->click();
    page.GetModel()->SetCheckedIds({1, 2});
    Button(page, "btnTimeSync")->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Time sync is in progress."});
    // A click refused because a sync is still running keeps the new checks, unlike a confirmed
    // sync, which clears them.
    QCOMPARE(page.GetModel()->CheckedIds(), (QList<qint64>{1, 2}));
    // The second message is the completion of the first sync, so up to 10 s is allowed for it.
    QTRY_COMPARE_WITH_TIMEOUT(m_pMessages->All().size(), 2, 10000);
    QCOMPARE(m_pMessages->All().last(), QStringLiteral("Time sync completed."));
}

void TestDevEncode::timeSyncFailureIsShown()
{
    // Only the first DevSyncTime call fails. Device 2 is still synced, so one failure does not
    // stop the others.
    SimControl::FailNext("DevSyncTime", 1, SVC_ERR_REQUEST_TIMEOUT);
    DevEncode page;
    page.GetModel()->SetCheckedIds({1, 2});
    AnswerQuestion(true);
    Button(page, "btnTimeSync")->click();
    const QString strText = TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_REQUEST_TIMEOUT);
    QTRY_COMPARE(m_pMessages->All(), QStringList{QStringLiteral("Time sync failed on 1 device(s): %1").arg(strText)});
    // The failure summary is recorded as kind 0, unlike the kind 1 of the limit refusal.
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QVERIFY(SimControl::SyncedTime(2) != 0);
}

void TestDevEncode::withoutTheRight()
{
    DevEncode page;
    // Turns off permission 28 for admin, and UpdatePermission makes the page re-read its rights.
    SimControl::SetUserPermission("admin", 28, false);
    page.UpdatePermission();
    for (const char* pszName : {"oAddEncDevBtn", "oDelBtn", "btnShowStatus"}) {
        QVERIFY2(!Button(page, pszName)->isEnabled(), pszName);
        QCOMPARE(Button(page, pszName)->toolTip(), QStringLiteral("No Rights"));
    }
    // Modify and time sync stay enabled, so only the add, delete and status actions follow this
    // right.
    QVERIFY(Button(page, "oModifyEncDevBtn")->isEnabled());
    QVERIFY(Button(page, "btnTimeSync")->isEnabled());
    // The discovery panel follows the same right.
    QVERIFY(!page.findChild<DevSearchForm*>()->findChild<QPushButton*>(QStringLiteral("btnAdd"))->isEnabled());

    page.GetModel()->SetCheckedIds({2});
    int nOpened = 0;
    WhenShown<DevEncodeManageEditDlg>([&](DevEncodeManageEditDlg* pDlg) {
        ++nOpened;
        pDlg->reject();
    });
    // A double-click on row 2 does not open the edit dialog without the right, but the modify
    // button below still does.
    page.on_oEncTableView_doubleClicked(page.GetModel()->index(RowOf(page, 2), 1));
    QApplication::processEvents();
    QCOMPARE(nOpened, 0);
    Button(page, "oModifyEncDevBtn")->click();
    QCOMPARE(nOpened, 1);
}

void TestDevEncode::reloadKeepsFilterSortAndScroll()
{
    FillEncoders(40);
    DevEncode page;
    // The page is sized and shown so the table gets a real vertical scroll range.
    page.resize(900, 300);
    page.show();
    page.GetModel()->sort(EncodeDevModelEx::ColName, Qt::DescendingOrder);
    TypeFilter(page.findChild<SearchEdit*>(QStringLiteral("oEncSearch")), QStringLiteral("Filler"));
    auto* pTable = page.findChild<TableViewEx*>(QStringLiteral("oEncTableView"));
    QScrollBar* pBar = pTable->verticalScrollBar();
    // Waits for layout to give the scroll bar a range beyond 3 before setting it.
    QTRY_VERIFY(pBar->maximum() > 3);
    pBar->setValue(3);
    const QString strFirst = page.GetModel()->index(0, EncodeDevModelEx::ColName).data().toString();

    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST));
    QSignalSpy reloads(Timer(page, "reloadTimer"), &QTimer::timeout);
    QTRY_COMPARE(reloads.count(), 1);
    // After the list event's reload, the scroll position, the descending sort and the Filler
    // filter are all kept.
    QCOMPARE(pBar->value(), 3);
    QCOMPARE(page.GetModel()->index(0, EncodeDevModelEx::ColName).data().toString(), strFirst);
    // Device 1 stays in the model but is hidden because the filter does not match it.
    QVERIFY(pTable->isRowHidden(RowOf(page, 1)));
    // The count is of devices, not of the rows the filter leaves.
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("lblNum"))->text(), QStringLiteral("Managed Device(40)"));
}

void TestDevEncode::deleteAndItsRefusal()
{
    DevEncode page;
    // Only the first delete fails. The row stays, and the error text is shown on its own with no
    // added wording.
    SimControl::FailNext("DevDelElements", 1, SVC_ERR_DB_OPERATION);
    page.GetModel()->SetCheckedIds({3});
    AnswerQuestion(true);
    Button(page, "oDelBtn")->click();
    // The checks are spent at once.
    QVERIFY(page.GetModel()->CheckedIds().isEmpty());
    QTRY_VERIFY(!page.IsBusy());
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QVERIFY(RowOf(page, 3) >= 0);

    m_pMessages->Clear();
    page.GetModel()->SetCheckedIds({3});
    AnswerQuestion(true);
    Button(page, "oDelBtn")->click();
    // The second delete succeeds, the row disappears, and nothing is shown.
    QTRY_VERIFY(RowOf(page, 3) < 0);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestDevEncode::batchEditRefusalIsShown()
{
    DevEncode page;
    page.GetModel()->SetCheckedIds({2, 3, 4});
    SimControl::FailNext("DevModifyElement", 1, SVC_ERR_DB_OPERATION);
    // Fills every visible password field with batchpw and every other visible line edit with
    // batchuser, then submits.
    WhenShown<DevEncodeManageEditDlg>([](DevEncodeManageEditDlg* pDlg) {
        const QList<QLineEdit*> lstEdits = pDlg->findChildren<QLineEdit*>();
        for (QLineEdit* pEdit : lstEdits) {
            if (pEdit->isVisible() && pEdit->echoMode() == QLineEdit::Password)
                pEdit->setText(QStringLiteral("batchpw"));
            else if (pEdit->isVisible())
                pEdit->setText(QStringLiteral("batchuser"));
        }
        pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    });
    Button(page, "oModifyEncDevBtn")->click();
    const QString strText = TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION);
    // The first DevModifyElement call fails. The message counts that one device, and devices 3 and
    // 4 still store the new user.
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("1 device(s) could not be modified: %1").arg(strText)});
    // The others took the pair.
    for (DEV_ID lId : {3, 4}) {
        CDeviceBean dev;
        Svc()->DevGetElement(lId, dev);
        QCOMPARE(dev.m_strUser, std::string("batchuser"));
    }
}

void TestDevEncode::refusedEditKeepsWhatWasTyped_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("store failed") << int(SVC_ERR_DB_OPERATION);
    QTest::newRow("no right") << int(SVC_ERR_NO_RIGHT);
}

void TestDevEncode::refusedEditKeepsWhatWasTyped()
{
    QFETCH(int, nCode);
    CDeviceBean before;
    Svc()->DevGetElement(2, before);
    DevEncode page;
    page.GetModel()->SetCheckedIds({2});
    SimControl::FailNext("DevModifyElement", 1, nCode);
    QStringList lstSeen;
    WhenShown<DevEncodeManageEditDlg>([&](DevEncodeManageEditDlg* pDlg) {
        auto* pName = pDlg->findChild<QLineEdit*>(QStringLiteral("devNameEdit"));
        lstSeen << pName->text();
        pName->setText(QStringLiteral("Renamed NVR"));
        // This inner watcher is registered before submitting, so it catches the dialog shown again
        // after the refusal. It records the name it shows and cancels.
        WhenShown<DevEncodeManageEditDlg>([&](DevEncodeManageEditDlg* pAgain) {
            lstSeen << pAgain->findChild<QLineEdit*>(QStringLiteral("devNameEdit"))->text();
            pAgain->reject();
        });
        pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    });
    Button(page, "oModifyEncDevBtn")->click();
    // Refused, the dialog came back with the typed name; cancelled then, nothing was stored.
    QCOMPARE(lstSeen, (QStringList{QString::fromStdString(before.m_strName), QStringLiteral("Renamed NVR")}));
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    CDeviceBean after;
    Svc()->DevGetElement(2, after);
    // Cancelling the reopened dialog stores nothing, so the old name remains.
    QCOMPARE(after.m_strName, before.m_strName);
}

void TestDevEncode::restartAndRemoteNeedOneDevice()
{
    DevEncode page;
    page.GetModel()->SetCheckedIds({2, 3});
    // With two devices checked, both restart and remote configuration refuse. No remote
    // configuration reaches the simulator, so the last target stays -1.
    page.doRestart();
    page.doRemoteConfig();
    QCOMPARE(m_pMessages->All(), (QStringList{"Please select a device.", "Please select a device."}));
    QCOMPARE(SimControl::LastRemoteConfigDevice(), -1LL);

    page.GetModel()->SetCheckedIds({2});
    page.doRemoteConfig();
    QCOMPARE(SimControl::LastRemoteConfigDevice(), 2LL);
    AnswerQuestion(true);
    // Once confirmed, the restart makes device 2 show an Offline(...) status, and it shows Online
    // again within 10 s.
    page.doRestart();
    QTRY_VERIFY(StatusCell(page, 2).startsWith(QStringLiteral("Offline(")));
    QTRY_COMPARE_WITH_TIMEOUT(StatusCell(page, 2), QStringLiteral("Online"), 10000);
}

void TestDevEncode::statusButtonTogglesTheWindow()
{
    DevEncode page;
    // The page must be shown, because a child window only counts as visible when its parent is.
    page.show();
    CStatusWindow* pWindow = page.GetStatusWindow();
    QVERIFY(pWindow->isHidden());
    Button(page, "btnShowStatus")->click();
    QVERIFY(pWindow->isVisible());
    // Opening the status window fills it with rows, and a second click hides it again.
    QVERIFY(!pWindow->AllRows().isEmpty());
    Button(page, "btnShowStatus")->click();
    QVERIFY(pWindow->isHidden());
}

TORVEL_TEST_MAIN(TestDevEncode)
#include "tst_dev_encode.moc"
