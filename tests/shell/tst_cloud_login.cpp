// A cloud-account login through the login dialog: the account login, the device picker and
// what is stored; and switching the cloud device from the main window.

#include "TestMain.h"
#include "login_cloud_device.h"
#include "login_dlg.h"
#include "shell_test_kit.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using shelltest::NoticeCatcher;
using shelltest::WhenShown;

namespace {

// Reads the stored startup record from the service on each call, so the checks see what the login
// code saved rather than what the test wrote.
CStartupParam StartupRecord()
{
    CStartupParam startup;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, startup);
    return startup;
}

// Picks the row of the named device (clicking it as the operator does) and presses OK.
std::function<void(LoginCloudDevice*)> Pick(const QString& strDevice, bool bDoubleClick = false)
{
    // The device name and click kind are captured by value, so the returned callback stays usable
    // after Pick returns and can be called more than once, as the reopening test does.
    return [strDevice, bDoubleClick](LoginCloudDevice* pPicker) {
        auto* pList = pPicker->findChild<QListWidget*>(QStringLiteral("cloudDevList"));
        const QList<QListWidgetItem*> lstFound = pList->findItems(strDevice, Qt::MatchExactly);
        // An empty or unknown name falls through to OK with no pick made, which is how the tests
        // press OK on an empty choice.
        if (!strDevice.isEmpty() && !lstFound.isEmpty()) {
            // The double-click path returns without pressing OK, yet the "double click" row still
            // expects the dialog accepted, so the double click alone logs in.
            if (bDoubleClick) {
                pPicker->onItemDoubleClicked(lstFound.first());
                return;
            }
            pPicker->onItemClicked(lstFound.first());
        }
        pPicker->onBtnOkClicked();
    };
}

void ClosePicker(LoginCloudDevice* pPicker)
{
    // Closes through the picker's own close handler, leaving no pick; the login tests then expect
    // the dialog still visible and nothing stored.
    pPicker->OnCloseWindow();
}

} // namespace

// Qt Test runs init before and cleanup after each slot and each data row, so every case gets a
// fresh site and frame.
class TestCloudLogin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pickerOutcome_data();
    void pickerOutcome();
    void accountLoginFails();
    void pickerRows();
    void failedDeviceLoginReopensPicker_data();
    void failedDeviceLoginReopensPicker();
    void pickerNeedsAChoice();
    void switchCloudDevice();
    void switchCloudDeviceClosed();

private:
    // Starts a cloud-account login from the dialog with the stored record of a cloud login.
    void StartCloudLogin(const QString& strPassword);

    std::unique_ptr<testsupport::TestSite> m_pSite;
    // The dialog is a single shared instance, not owned here; cleanup only hides it, so state set
    // on it carries from one test to the next.
    LoginDlg* m_pDlg = nullptr;
    // Owned by the test and deleted in cleanup; its lstCalls records the hide and show calls made
    // on it, as false and true.
    MainWindowStandIn* m_pFrame = nullptr;
};

void TestCloudLogin::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
    // The picker reaches the dialog as the single instance.
    m_pDlg = LoginDlg::GetInstance();
    m_pFrame = new MainWindowStandIn();
    // The switching tests rely on the dialog hiding and reshowing this frame.
    m_pDlg->SetMainFrame(m_pFrame);
}

void TestCloudLogin::cleanup()
{
    m_pDlg->hide();
    delete m_pFrame;
    m_pFrame = nullptr;
    // Message boxes are a single instance too; dropping it keeps one test's notices out of the
    // next.
    MyMessagBox::DelInstance();
    shelltest::TakeAppExitRequest();
    // The site goes last, after the UI objects that talk to the service.
    m_pSite.reset();
}

// Login type 1 is the cloud login throughout these tests; writing the record and setting the
// startup mode before show makes the dialog fill its fields from it, which the user-name check
// confirms. The click only starts the login, so callers must wait for IsBusy to clear.
void TestCloudLogin::StartCloudLogin(const QString& strPassword)
{
    CStartupParam startup;
    startup.m_nLoginType = 1;
    startup.m_bRememberPwd = 1;
    startup.m_strCloudUser = "cloudtest";
    startup.m_nCloudArea = 1;
    // A failed compare here returns from this helper only; the calling test still goes on to its
    // own checks.
    QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_STARTUP, startup), 0);
    m_pDlg->SetMode(LoginDlg::MODE_STARTUP);
    m_pDlg->show();
    auto* pUser = m_pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit_UserName"));
    QCOMPARE(pUser->text(), QStringLiteral("cloudtest"));
    m_pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit_Pwd"))->setText(strPassword);
    QTest::mouseClick(m_pDlg->findChild<QPushButton*>(QStringLiteral("btnLogin")), Qt::LeftButton);
}

void TestCloudLogin::pickerOutcome_data()
{
    QTest::addColumn<QString>("strDevice");
    QTest::addColumn<bool>("bDoubleClick");
    QTest::addColumn<bool>("bAccepted");
    QTest::addColumn<QString>("strDevId");

    QTest::newRow("online device") << "Shop NVR" << false << true << "TVC-100001";
    QTest::newRow("double click") << "Home Camera" << true << true << "TVC-100002";
    // An empty device name selects ClosePicker instead of Pick, so no device is chosen and no id
    // is stored.
    QTest::newRow("picker closed") << "" << false << false << "";
}

void TestCloudLogin::pickerOutcome()
{
    QFETCH(QString, strDevice);
    QFETCH(bool, bDoubleClick);
    QFETCH(bool, bAccepted);
    QFETCH(QString, strDevId);

    // The hook must be armed before the login click, since the picker opens from within that
    // login.
    if (strDevice.isEmpty())
        WhenShown<LoginCloudDevice>(ClosePicker);
    else
        WhenShown<LoginCloudDevice>(Pick(strDevice, bDoubleClick));
    // The spy has to exist before the click to catch the accepted signal.
    QSignalSpy accepted(m_pDlg, &QDialog::accepted);
    StartCloudLogin(QStringLiteral("cloud123"));
    // The account and device logins finish asynchronously; the dialog reports busy until the whole
    // chain, picker included, is over.
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDlg->IsBusy(), 10000);

    QCOMPARE(accepted.count(), bAccepted ? 1 : 0);
    // An accepted dialog hides; a closed picker leaves the dialog up for another try.
    QCOMPARE(m_pDlg->isVisible(), !bAccepted);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QCOMPARE(pSvc->SessionGetLoginStatus(), bAccepted ? 1 : 0);
    const CStartupParam after = StartupRecord();
    QCOMPARE(QString::fromStdString(after.m_strCloudDevId), strDevId);
    if (bAccepted) {
        // The record keeps login type 1 and the account credentials typed into the dialog.
        QCOMPARE(after.m_nLoginType, 1);
        QCOMPARE(after.m_strCloudUser, std::string("cloudtest"));
        QCOMPARE(after.m_strCloudPassword, std::string("cloud123"));
        // The device's user becomes the stored user name.
        QCOMPARE(after.m_strUser, std::string("admin"));
    } else {
        // Nothing saved; the account stays logged in for another try.
        QCOMPARE(after.m_strCloudPassword, std::string());
        std::list<CCloudDevBean> lstDev;
        // A zero result shows the account session survived the closed picker.
        QCOMPARE(pSvc->SessiongGetCloudDeviceInfo(lstDev), 0);
    }
}

void TestCloudLogin::accountLoginFails()
{
    NoticeCatcher notices;
    // A wrong password makes the account login fail before any picker opens.
    StartCloudLogin(QStringLiteral("wrong"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDlg->IsBusy(), 10000);
    // A cloud account tells its own reason.
    QCOMPARE(notices.texts, QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_AUTH)});
    QVERIFY(m_pDlg->isVisible());
}

void TestCloudLogin::pickerRows()
{
    QStringList lstRows;
    QList<Qt::ItemFlags> lstFlags;
    // Reading every row inside the hook while the picker is open, then closing it, lets the login
    // end without a device.
    WhenShown<LoginCloudDevice>([&](LoginCloudDevice* pPicker) {
        auto* pList = pPicker->findChild<QListWidget*>(QStringLiteral("cloudDevList"));
        for (int i = 0; i < pList->count(); ++i) {
            lstRows << pList->item(i)->text();
            lstFlags << pList->item(i)->flags();
        }
        pPicker->OnCloseWindow();
    });
    StartCloudLogin(QStringLiteral("cloud123"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDlg->IsBusy(), 10000);
    // The header joins "Cloud Account" and the account name with two spaces; the devices follow in
    // the order the simulated account returns them.
    QCOMPARE(lstRows, (QStringList{"Cloud Account  cloudtest", "Shop NVR", "Home Camera", "Cabin Camera"}));
    // No flags make the header unselectable, while an online row like Shop NVR is selectable and
    // enabled.
    QCOMPARE(lstFlags.value(0), Qt::ItemFlags(Qt::NoItemFlags));
    QCOMPARE(lstFlags.value(1), Qt::ItemFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    QCOMPARE(lstFlags.value(3), Qt::ItemFlags(Qt::NoItemFlags));
}

void TestCloudLogin::failedDeviceLoginReopensPicker_data()
{
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QString>("strNotice");

    // A refused device login shows this fixed text, unlike the account login, which shows the
    // error table's text for the same code.
    QTest::newRow("refused") << int(SVC_ERR_AUTH) << "Incorrect username or password.";
    QTest::newRow("unreachable") << int(SVC_ERR_TIMEOUT) << TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_TIMEOUT);
}

void TestCloudLogin::failedDeviceLoginReopensPicker()
{
    QFETCH(int, nCode);
    QFETCH(QString, strNotice);

    // Only the next device login fails with nCode, so the second pick succeeds.
    SimControl::FailNext("SessionLoginCloudDev", 1, nCode);
    int nOpened = 0;
    NoticeCatcher notices;
    // First opening: pick and fail; second: pick again and succeed.
    std::function<void(LoginCloudDevice*)> pick = Pick(QStringLiteral("Shop NVR"));
    // nOpened and pick are captured by reference; they outlive both openings because the test
    // blocks in the wait below until the login chain ends.
    WhenShown<LoginCloudDevice>([&](LoginCloudDevice* pPicker) {
        ++nOpened;
        pick(pPicker);
        // The second hook is armed only from within the first, so it fires on the reopening and
        // not on the picker already shown.
        WhenShown<LoginCloudDevice>(
            [&](LoginCloudDevice* pAgain) {
                ++nOpened;
                pick(pAgain);
            },
            50);
    });
    QSignalSpy accepted(m_pDlg, &QDialog::accepted);
    StartCloudLogin(QStringLiteral("cloud123"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDlg->IsBusy(), 10000);
    // Two openings prove that one failed device login reopens the picker once.
    QCOMPARE(nOpened, 2);
    QCOMPARE(notices.texts, QStringList{strNotice});
    QCOMPARE(accepted.count(), 1);
}

void TestCloudLogin::pickerNeedsAChoice()
{
    NoticeCatcher notices;
    // OK without a pick asks for one and keeps the picker; an offline row cannot be picked.
    WhenShown<LoginCloudDevice>([&](LoginCloudDevice* pPicker) {
        // An empty name presses OK with no pick; Cabin Camera is offline, so its click is ignored
        // and OK asks again.
        Pick(QString())(pPicker);
        Pick(QStringLiteral("Cabin Camera"))(pPicker);
        // With the picker as the timer's context, the check is dropped if the picker is gone
        // before the timer fires.
        QTimer::singleShot(100, pPicker, [pPicker]() {
            // Still open after both answers.
            QVERIFY(pPicker->isVisible());
            pPicker->OnCloseWindow();
        });
    });
    StartCloudLogin(QStringLiteral("cloud123"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDlg->IsBusy(), 10000);
    // One notice for each OK press, two in all.
    QCOMPARE(notices.texts, (QStringList{"Please select one device.", "Please select one device."}));
    QVERIFY(m_pDlg->isVisible());
}

void TestCloudLogin::switchCloudDevice()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The session is set up straight through the service, as after an earlier login, so only the
    // switch goes through the dialog.
    QCOMPARE(pSvc->SessionLoginCloud(1, "cloudtest", "cloud123"), 0);
    CStartupParam startup;
    startup.m_nLoginType = 1;
    startup.m_strUser = "admin";
    // The stored user is admin while the account is cloudtest, which lets the header check tell
    // the two apart.
    QCOMPARE(pSvc->SetSysConfig(SYS_CFG_STARTUP, startup), 0);
    std::list<CCloudDevBean> lstDev;
    pSvc->SessiongGetCloudDeviceInfo(lstDev);
    // Logs in to the first device of the account so that a device session already exists before
    // the switch.
    QCOMPARE(pSvc->SessionLoginCloudDev(lstDev.front()), 0);
    m_pFrame->show();

    QString strHeader;
    WhenShown<LoginCloudDevice>([&](LoginCloudDevice* pPicker) {
        strHeader = pPicker->findChild<QListWidget*>(QStringLiteral("cloudDevList"))->item(0)->text();
        Pick(QStringLiteral("Home Camera"))(pPicker);
    });
    // ShowLogin runs the picker to its end before returning, so the checks below need no wait.
    m_pDlg->ShowLogin(2, 0);
    // The account shown is the stored user's.
    QCOMPARE(strHeader, QStringLiteral("Cloud Account  admin"));
    // Picking Home Camera stores its id, TVC-100002.
    QCOMPARE(StartupRecord().m_strCloudDevId, std::string("TVC-100002"));
    // The main window was hidden for the device login and came back after it.
    QCOMPARE(m_pFrame->lstCalls, (QList<bool>{false, true}));
    QVERIFY(!m_pDlg->isVisible());
}

void TestCloudLogin::switchCloudDeviceClosed()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Only the account is logged in here; no stored record or device session is set up.
    QCOMPARE(pSvc->SessionLoginCloud(1, "cloudtest", "cloud123"), 0);

    // Closed while the main window shows: nothing changes.
    m_pFrame->show();
    WhenShown<LoginCloudDevice>(ClosePicker);
    m_pDlg->ShowLogin(2, 0);
    // With the frame showing, closing leaves the frame up and the dialog hidden.
    QVERIFY(m_pFrame->isVisible());
    QVERIFY(!m_pDlg->isVisible());

    // Closed while the main window is hidden: the login dialog takes over.
    m_pFrame->hide();
    // Clears the frame's recorded calls before the second opening.
    m_pFrame->lstCalls.clear();
    WhenShown<LoginCloudDevice>(ClosePicker);
    m_pDlg->ShowLogin(2, 0);
    QVERIFY(m_pDlg->isVisible());
    // With no window to return to, the dialog shows in its switch-user mode.
    QCOMPARE(m_pDlg->GetMode(), int(LoginDlg::MODE_SWITCH_USER));
}

TORVEL_TEST_MAIN(TestCloudLogin)
#include "tst_cloud_login.moc"
