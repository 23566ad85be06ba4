// The cloud device picker on its own: which rows can be picked, what OK does with and without a
// pick, what the opening returns and stores, a reload forgetting the pick, and the network probe
// including closing or destroying the picker while it runs.

#include "TestMain.h"
#include "login_cloud_device.h"
#include "shell_test_kit.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using shelltest::NoticeCatcher;
using shelltest::WhenShown;

namespace {

// Reads the stored startup record fresh on each call, so the checks see what the picker saved.
CStartupParam StartupRecord()
{
    CStartupParam startup;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, startup);
    return startup;
}

// Returns the row whose text matches exactly, or nullptr when none does; onItemClicked is also fed
// nullptr directly to show that it is ignored.
QListWidgetItem* Row(LoginCloudDevice* pPicker, const QString& strText)
{
    auto* pList = pPicker->findChild<QListWidget*>(QStringLiteral("cloudDevList"));
    const QList<QListWidgetItem*> lstFound = pList->findItems(strText, Qt::MatchExactly);
    return lstFound.isEmpty() ? nullptr : lstFound.first();
}

} // namespace

// Each slot and data row gets a fresh site, a logged-in cloudtest account and a new picker with no
// parent.
class TestCloudPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsByOnlineState_data();
    void rowsByOnlineState();
    void builtForm();
    void outcome_data();
    void outcome();
    void onlyPickableRowsArePicked();
    void okWithoutPickAsksForOne();
    void reloadForgetsThePick();
    void probeResult_data();
    void probeResult();
    void closingDuringProbe();
    void destroyedDuringProbe();

private:
    // Opens the picker for the account and runs act once it shows; returns exec()'s result.
    int Run(const QString& strAccount, const std::function<void(LoginCloudDevice*)>& act);
    // The probe button's object name is "delect"; the probe tests find it by that name.
    QPushButton* ProbeButton() const { return m_pPicker->findChild<QPushButton*>(QStringLiteral("delect")); }
    QLabel* ProbeLabel() const { return m_pPicker->findChild<QLabel*>(QStringLiteral("label_mess")); }

    std::unique_ptr<testsupport::TestSite> m_pSite;
    // Owned by the test and deleted in cleanup; a test that deletes it itself must null it so that
    // the cleanup delete does nothing.
    LoginCloudDevice* m_pPicker = nullptr;
};

void TestCloudPicker::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The account is logged in before the picker exists, because the picker's rows come from the
    // account session.
    QCOMPARE(pSvc->SessionLoginCloud(1, "cloudtest", "cloud123"), 0);
    m_pPicker = new LoginCloudDevice(nullptr);
}

void TestCloudPicker::cleanup()
{
    delete m_pPicker;
    m_pPicker = nullptr;
    MyMessagBox::DelInstance();
    // Drops any FailNext or DelayNext a test did not use up, so it cannot fail or slow a call in
    // the next test.
    SimControl::ClearFaults();
    m_pSite.reset();
}

// exec runs a local event loop, inside which the WhenShown hook performs act; the result is 0
// after a device login, -1 after closing, or the failing code, such as SVC_ERR_TIMEOUT in
// outcome's refused row.
int TestCloudPicker::Run(const QString& strAccount, const std::function<void(LoginCloudDevice*)>& act)
{
    m_pPicker->SetCloudAccount(strAccount);
    // Every Run uses area 1; probeResult shows that the area changes the probe's result.
    m_pPicker->SetServiceArea(1);
    WhenShown<LoginCloudDevice>(act);
    return m_pPicker->exec();
}

void TestCloudPicker::rowsByOnlineState_data()
{
    QTest::addColumn<int>("nRow");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("nFlags");
    QTest::addColumn<bool>("bPickable");

    // Selectable and enabled add up to 33 (1 + 32), the flags of a row the operator can pick.
    const int nUsable = int(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QTest::newRow("account header") << 0 << "Cloud Account  cloudmixed" << 0 << false;
    QTest::newRow("online") << 1 << "Depot NVR" << nUsable << true;
    // Drawn as offline, yet its row carries the pickable flag.
    QTest::newRow("state 2") << 2 << "Gate Camera" << 0 << true;
    QTest::newRow("offline") << 3 << "Yard Camera" << 0 << false;
}

void TestCloudPicker::rowsByOnlineState()
{
    QFETCH(int, nRow);
    QFETCH(QString, strText);
    QFETCH(int, nFlags);
    QFETCH(bool, bPickable);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The mixed account is logged in first because SetCloudAccount builds the rows from the
    // current session: here four, the header plus three devices.
    QCOMPARE(pSvc->SessionLoginCloud(1, "cloudmixed", "cloud456"), 0);
    m_pPicker->SetCloudAccount(QStringLiteral("cloudmixed"));
    auto* pList = m_pPicker->findChild<QListWidget*>(QStringLiteral("cloudDevList"));
    QCOMPARE(pList->count(), 4);
    auto* pItem = dynamic_cast<CloudDevListItem*>(pList->item(nRow));
    QVERIFY(pItem != nullptr);
    QCOMPARE(pItem->text(), strText);
    QCOMPARE(int(pItem->flags()), nFlags);
    // m_bPickable is checked apart from the flags, since the state 2 row has flags 0 yet is
    // pickable.
    QCOMPARE(pItem->m_bPickable, bPickable);
    // Only the header row has no icon.
    QCOMPARE(pItem->icon().isNull(), nRow == 0);
}

void TestCloudPicker::builtForm()
{
    // Names the style sheet and the login dialog's tests rely on.
    QVERIFY(m_pPicker->findChild<QPushButton*>(QStringLiteral("IconToolBtn_Refresh")) != nullptr);
    QVERIFY(m_pPicker->findChild<QPushButton*>(QStringLiteral("btnOk")) != nullptr);
    QVERIFY(m_pPicker->findChild<QListWidget*>(QStringLiteral("cloudDevList")) != nullptr);
    // The probe result label stays hidden until a probe runs.
    QVERIFY(ProbeLabel()->isHidden());
    QVERIFY(m_pPicker->isModal());
    // The picker is built at a fixed 338 by 400.
    QCOMPARE(m_pPicker->size(), QSize(338, 400));
}

void TestCloudPicker::outcome_data()
{
    QTest::addColumn<QString>("strAction");
    QTest::addColumn<int>("nFailCode");
    QTest::addColumn<int>("nResult");
    QTest::addColumn<QString>("strDevId");

    // strAction holds a verb and a device name; taking the section from field 1 keeps the whole
    // name, so "click Home Camera" gives "Home Camera", while "close" gives an empty name.
    QTest::newRow("picked") << "click Home Camera" << 0 << 0 << "TVC-100002";
    QTest::newRow("double click") << "double Shop NVR" << 0 << 0 << "TVC-100001";
    // The failed device login returns its own code and leaves the record as it was.
    QTest::newRow("device login refused") << "click Shop NVR" << int(SVC_ERR_TIMEOUT) << int(SVC_ERR_TIMEOUT) << "";
    // A double click on an offline row does nothing, so the hook closes the picker and exec
    // returns -1.
    QTest::newRow("double click on offline row") << "double Cabin Camera" << 0 << -1 << "";
    QTest::newRow("close button") << "close" << 0 << -1 << "";
    QTest::newRow("escape") << "escape" << 0 << -1 << "";
}

void TestCloudPicker::outcome()
{
    QFETCH(QString, strAction);
    QFETCH(int, nFailCode);
    QFETCH(int, nResult);
    QFETCH(QString, strDevId);

    // Every field is set away from its default, so the equality check below notices any member the
    // picker changes besides the two expected.
    CStartupParam before;
    before.m_nLoginType = 1;
    before.m_strServer = "10.1.2.3";
    before.m_strUser = "cloudtest";
    before.m_strCloudUser = "cloudtest";
    before.m_strCloudPassword = "cloud123";
    before.m_strCloudDevId = "TVC-100003";
    QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_STARTUP, before), 0);
    // Arms a single failure of the next device login.
    if (nFailCode != 0)
        SimControl::FailNext("SessionLoginCloudDev", 1, nFailCode);

    const int nGot = Run(QStringLiteral("cloudtest"), [strAction](LoginCloudDevice* pPicker) {
        const QString strDevice = strAction.section(QLatin1Char(' '), 1);
        if (strAction.startsWith(QLatin1String("click"))) {
            pPicker->onItemClicked(Row(pPicker, strDevice));
            QTest::mouseClick(pPicker->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        } else if (strAction.startsWith(QLatin1String("double"))) {
            pPicker->onItemDoubleClicked(Row(pPicker, strDevice));
            // A double click on a pickable row has already closed the picker; only an offline row
            // leaves it open to close here.
            if (pPicker->isVisible())
                pPicker->OnCloseWindow();
        } else if (strAction == QLatin1String("escape")) {
            // Escape ends the dialog like the close button, giving -1.
            QTest::keyClick(pPicker, Qt::Key_Escape);
        } else {
            pPicker->OnCloseWindow();
        }
    });

    QCOMPARE(nGot, nResult);
    // The picker is hidden in every outcome.
    QVERIFY(!m_pPicker->isVisible());
    CStartupParam expected = before;
    if (!strDevId.isEmpty()) {
        // Exactly two members change: the device and its user.
        expected.m_strCloudDevId = strDevId.toStdString();
        expected.m_strUser = "admin";
    }
    QVERIFY(StartupRecord() == expected);
    // The login status is 1 only after a successful device login.
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), nResult == 0 ? 1 : 0);
}

void TestCloudPicker::onlyPickableRowsArePicked()
{
    const int nGot = Run(QStringLiteral("cloudtest"), [](LoginCloudDevice* pPicker) {
        // Shop NVR is the pick; the three calls after it must leave it in place, so OK logs in to
        // TVC-100001.
        pPicker->onItemClicked(Row(pPicker, QStringLiteral("Shop NVR")));
        // The header, an offline row and no row at all leave the pick as it was.
        pPicker->onItemClicked(Row(pPicker, QStringLiteral("Cloud Account  cloudtest")));
        pPicker->onItemClicked(Row(pPicker, QStringLiteral("Cabin Camera")));
        pPicker->onItemClicked(nullptr);
        pPicker->onBtnOkClicked();
    });
    QCOMPARE(nGot, 0);
    QCOMPARE(StartupRecord().m_strCloudDevId, std::string("TVC-100001"));
}

void TestCloudPicker::okWithoutPickAsksForOne()
{
    NoticeCatcher notices;
    bool bStillOpen = false;
    const int nGot = Run(QStringLiteral("cloudtest"), [&bStillOpen](LoginCloudDevice* pPicker) {
        // OK with nothing picked shows the notice and keeps the picker open; closing it then
        // returns -1 with no login.
        pPicker->onBtnOkClicked();
        bStillOpen = pPicker->isVisible();
        pPicker->OnCloseWindow();
    });
    QCOMPARE(notices.texts, QStringList{"Please select one device."});
    QVERIFY(bStillOpen);
    QCOMPARE(nGot, -1);
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 0);

    // After a login the pick is spent: the next OK asks again.
    QCOMPARE(Run(QStringLiteral("cloudtest"),
                 [](LoginCloudDevice* pPicker) {
                     pPicker->onItemClicked(Row(pPicker, QStringLiteral("Shop NVR")));
                     pPicker->onBtnOkClicked();
                 }),
             0);
    // The successful login cleared the pick, so this OK shows a second notice.
    Run(QStringLiteral("cloudtest"), [](LoginCloudDevice* pPicker) {
        pPicker->onBtnOkClicked();
        pPicker->OnCloseWindow();
    });
    QCOMPARE(notices.texts.size(), 2);
}

void TestCloudPicker::reloadForgetsThePick()
{
    NoticeCatcher notices;
    // A pick, then the list is refreshed: OK must not log in to a device of the old list.
    int nGot = Run(QStringLiteral("cloudtest"), [](LoginCloudDevice* pPicker) {
        pPicker->onItemClicked(Row(pPicker, QStringLiteral("Shop NVR")));
        // The refresh rebuilds the list and clears the pick, so the following OK asks for one.
        QTest::mouseClick(pPicker->findChild<QPushButton*>(QStringLiteral("IconToolBtn_Refresh")), Qt::LeftButton);
        pPicker->onBtnOkClicked();
        pPicker->OnCloseWindow();
    });
    QCOMPARE(nGot, -1);
    QCOMPARE(notices.texts, QStringList{"Please select one device."});

    // A pick, the picker closed, then opened for another account.
    Run(QStringLiteral("cloudtest"), [](LoginCloudDevice* pPicker) {
        // The pick made here is dropped by closing.
        pPicker->onItemClicked(Row(pPicker, QStringLiteral("Home Camera")));
        pPicker->OnCloseWindow();
    });
    // The session moves to another account before the next opening.
    QCOMPARE(CServiceManager::GetInstance()->SessionLoginCloud(1, "cloudmixed", "cloud456"), 0);
    nGot = Run(QStringLiteral("cloudmixed"), [](LoginCloudDevice* pPicker) {
        pPicker->onBtnOkClicked();
        pPicker->OnCloseWindow();
    });
    QCOMPARE(nGot, -1);
    // Two notices, one for each OK without a pick; no device login happened and no device id was
    // stored in this test.
    QCOMPARE(notices.texts.size(), 2);
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 0);
    QCOMPARE(StartupRecord().m_strCloudDevId, std::string());
}

void TestCloudPicker::probeResult_data()
{
    QTest::addColumn<int>("nArea");
    QTest::addColumn<bool>("bFail");
    QTest::addColumn<QString>("strText");

    // The simulated probe gives one NAT result for area 1 and another for area 0.
    QTest::newRow("international area") << 1 << false << "NAT Type: Restricted cone NAT";
    QTest::newRow("other area") << 0 << false << "NAT Type: Port restricted cone NAT";
    QTest::newRow("probe fails") << 1 << true << "Failed";
}

void TestCloudPicker::probeResult()
{
    QFETCH(int, nArea);
    QFETCH(bool, bFail);
    QFETCH(QString, strText);

    // Makes the next probe call fail, which the label shows as "Failed".
    if (bFail)
        SimControl::FailNext("GetNatType", 1, SVC_ERR_TIMEOUT);
    m_pPicker->SetCloudAccount(QStringLiteral("cloudtest"));
    m_pPicker->SetServiceArea(nArea);
    m_pPicker->show();
    QTest::mouseClick(ProbeButton(), Qt::LeftButton);
    // The label appears as soon as the probe starts, before any result.
    QVERIFY(ProbeLabel()->isVisible());
    // The result arrives asynchronously, so the check retries until the text matches.
    QTRY_COMPARE(ProbeLabel()->text(), strText);
    // The button is disabled while the probe runs and enabled again once the result is in.
    QTRY_VERIFY(ProbeButton()->isEnabled());
    // OK does not hide the result.
    m_pPicker->onItemClicked(Row(m_pPicker, QStringLiteral("Shop NVR")));
    m_pPicker->onBtnOkClicked();
    // isVisibleTo checks the label against the picker itself, showing that OK did not hide it.
    QCOMPARE(ProbeLabel()->isVisibleTo(m_pPicker), true);
}

void TestCloudPicker::closingDuringProbe()
{
    // Delays the next probe call so the picker can be closed while the probe is still running.
    SimControl::DelayNext("GetNatType", 1, 300);
    bool bDetecting = false;
    bool bButtonDisabled = false;
    const int nGot = Run(QStringLiteral("cloudtest"), [&](LoginCloudDevice* pPicker) {
        QTest::mouseClick(pPicker->findChild<QPushButton*>(QStringLiteral("delect")), Qt::LeftButton);
        // During the probe the label shows a waiting text and the button is disabled.
        bDetecting = pPicker->findChild<QLabel*>(QStringLiteral("label_mess"))->text() ==
                     QLatin1String("Detecting... Please wait.");
        bButtonDisabled = !pPicker->findChild<QPushButton*>(QStringLiteral("delect"))->isEnabled();
        // Closing mid-probe ends exec with -1 while the probe keeps running.
        pPicker->OnCloseWindow();
    });
    QCOMPARE(nGot, -1);
    QVERIFY(bDetecting);
    QVERIFY(bButtonDisabled);
    // The result still arrives, into the hidden label, and the probe is usable again.
    QVERIFY(ProbeLabel()->isHidden());
    // The result still lands in the label after the close, though the label stays hidden.
    QTRY_COMPARE(ProbeLabel()->text(), QStringLiteral("NAT Type: Restricted cone NAT"));
    QTRY_VERIFY(ProbeButton()->isEnabled());
    QVERIFY(ProbeLabel()->isHidden());

    // The next opening starts without the label; a new probe runs.
    bool bLabelHidden = false;
    Run(QStringLiteral("cloudtest"), [&](LoginCloudDevice* pPicker) {
        // Each opening starts with the label hidden, whatever the last probe left in it.
        bLabelHidden = pPicker->findChild<QLabel*>(QStringLiteral("label_mess"))->isHidden();
        // Starts a probe directly and closes at once; the wait below lets it finish before cleanup
        // deletes the picker.
        pPicker->OnGetNatType();
        pPicker->OnCloseWindow();
    });
    QVERIFY(bLabelHidden);
    QTRY_VERIFY(ProbeButton()->isEnabled());
}

void TestCloudPicker::destroyedDuringProbe()
{
    // Delays the probe so the picker is deleted while the probe still runs.
    SimControl::DelayNext("GetNatType", 1, 300);
    m_pPicker->SetCloudAccount(QStringLiteral("cloudtest"));
    m_pPicker->show();
    m_pPicker->OnGetNatType();
    // The disabled button confirms the probe is running at the moment of deletion.
    QVERIFY(!ProbeButton()->isEnabled());
    // The probe is waited for, never destroyed under its own feet.
    delete m_pPicker;
    // Nulling the member makes cleanup's delete a no-op.
    m_pPicker = nullptr;
    // Processes pending events at once, so any late delivery for the deleted picker happens inside
    // this test.
    QCoreApplication::processEvents();
}

TORVEL_TEST_MAIN(TestCloudPicker)
#include "tst_cloud_picker.moc"
