// The login dialog against the stand-in: what each mode shows and fills in, the outcomes of a
// server login, the lock, switching the user and the relogin forced by the service.

#include "TestMain.h"
#include "custom_check.h"
#include "login_dlg.h"
#include "shell_test_kit.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using shelltest::NoticeCatcher;

namespace {

// Reads the stored start-up record through the service manager. The return code of GetSysConfig is
// not checked, so callers compare whatever the record holds after the call.
CStartupParam StartupRecord()
{
    CStartupParam startup;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, startup);
    return startup;
}

// Each test stores the record before it puts the dialog into a mode, because the form's expected
// user, password and check states come from it.
void StoreStartupRecord(const CStartupParam& startup)
{
    CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_STARTUP, startup);
}

} // namespace

// Each test gets its own site, dialog and main window object from init, and cleanup tears them
// down. The tests drive the dialog as an operator would and read its outcome from its signals, its
// visibility, the notices raised, the session's login status and the stored start-up record.
class TestLoginDlg : public QObject
{
    Q_OBJECT

private slots:
    // Builds a new site for every test, so stored records and the session never carry over from
    // one test to the next.
    void init();
    // Deletes the dialog and the main window object before the site goes. It also discards any
    // pending exit request, so the next test's checks that no exit was asked for start clean.
    void cleanup();

    void modeWidgets_data();
    void modeWidgets();
    void serverLoginOutcome_data();
    void serverLoginOutcome();
    void storedPasswordFollowsChoice_data();
    void storedPasswordFollowsChoice();
    void closeAndKeys();
    void lockNeedsRightPassword();
    void switchUserHidesAndShowsMainWindow();
    void failedSwitchThenCloseEndsClient();
    void reloginReasons_data();
    void reloginReasons();
    void reloginWhileMainWindowHidden();
    void pushLossRelogsInOnlyWhenRenewalFails();
    void favouritesAnnouncement();
    void passwordClearButton();

private:
    // Finds a child by object name. Q_ASSERT stops a debug build when the name is missing; a
    // release build returns nullptr instead.
    template <class T> T* Child(const char* pszName) const
    {
        T* p = m_pDlg->findChild<T*>(QLatin1String(pszName));
        Q_ASSERT(p != nullptr);
        return p;
    }
    // These are object names from the dialog's form. Renaming a widget there breaks these lookups.
    QLineEdit* UserEdit() const { return Child<QLineEdit>("lineEdit_UserName"); }
    QLineEdit* PasswordEdit() const { return Child<QLineEdit>("lineEdit_Pwd"); }
    QPushButton* LoginButton() const { return Child<QPushButton>("btnLogin"); }
    CustomCheck* AutoCheck() const { return Child<CustomCheck>("checkAutoLogin"); }
    CustomCheck* SaveCheck() const { return Child<CustomCheck>("checkRemPsw"); }
    // Types the credentials and presses Login, then waits for the login call to come back.
    void Login(const QString& strUser, const QString& strPassword);

    std::unique_ptr<testsupport::TestSite> m_pSite;
    LoginDlg* m_pDlg = nullptr;
    MainWindowStandIn* m_pFrame = nullptr;
};

void TestLoginDlg::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
    // The dialog has no parent, so it is a top-level window that only cleanup deletes.
    m_pDlg = new LoginDlg(LoginDlg::MODE_STARTUP, nullptr);
    m_pFrame = new MainWindowStandIn();
}

void TestLoginDlg::cleanup()
{
    delete m_pDlg;
    m_pDlg = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
    // Anything a test left asking for an answer goes with the test.
    MyMessagBox::DelInstance();
    shelltest::TakeAppExitRequest();
    m_pSite.reset();
}

// Sets the texts directly rather than typing them. It waits up to 10 s for IsBusy to clear, checks
// no outcome itself, and leaves that to the caller.
void TestLoginDlg::Login(const QString& strUser, const QString& strPassword)
{
    UserEdit()->setText(strUser);
    PasswordEdit()->setText(strPassword);
    QTest::mouseClick(LoginButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDlg->IsBusy(), 10000);
}

void TestLoginDlg::modeWidgets_data()
{
    QTest::addColumn<int>("nMode");
    QTest::addColumn<bool>("bSavePassword");
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<QString>("strPassword");
    QTest::addColumn<bool>("bUserEnabled");
    QTest::addColumn<bool>("bChecksShown");
    QTest::addColumn<bool>("bLanguageShown");
    QTest::addColumn<QString>("strFocus");

    // The stored login is operator's; the session is the administrator's.
    QTest::newRow("start-up, password saved") << 0 << true << "operator"
                                              << "operator123" << true << true << true << "";
    // Differs from the row above only in the remember flag: with it off, the password field stays
    // empty even though the record holds operator123.
    QTest::newRow("start-up, password not saved") << 0 << false << "operator"
                                                  << "" << true << true << true << "";
    // In switch-user mode the name starts empty and gets the focus. The language list is expected
    // only in the two start-up rows.
    QTest::newRow("switch user") << 1 << true << ""
                                 << "" << true << true << false << "lineEdit_UserName";
    // The lock row is the only one whose user edit is disabled and whose two checks are hidden.
    QTest::newRow("lock") << 3 << true << "admin"
                          << "" << false << false << false << "lineEdit_Pwd";
    // Relogin shows admin123, which is not in the stored record (operator123), so this password
    // does not come from that record. It still appears only when the remember flag is set.
    QTest::newRow("relogin, password saved") << 4 << true << "admin"
                                             << "admin123" << true << true << false << "lineEdit_Pwd";
    QTest::newRow("relogin, password not saved") << 4 << false << "admin"
                                                 << "" << true << true << false << "lineEdit_Pwd";
}

void TestLoginDlg::modeWidgets()
{
    QFETCH(int, nMode);
    QFETCH(bool, bSavePassword);
    QFETCH(QString, strUser);
    QFETCH(QString, strPassword);
    QFETCH(bool, bUserEnabled);
    QFETCH(bool, bChecksShown);
    QFETCH(bool, bLanguageShown);
    QFETCH(QString, strFocus);

    // Server and port are stored but never shown, as the hidden frames checked below confirm.
    // Auto-login is set in every row, which is why AutoCheck is expected to be ticked throughout.
    CStartupParam startup;
    startup.m_strServer = "10.1.2.3";
    startup.m_nPort = 8000;
    startup.m_strUser = "operator";
    startup.m_strPassword = "operator123";
    startup.m_bRememberPwd = bSavePassword ? 1 : 0;
    startup.m_bAutoLogin = 1;
    StoreStartupRecord(startup);
    QCOMPARE(m_pSite->login(), 0);

    // Clears the password first, so that whatever is expected in it was filled in by SetMode.
    PasswordEdit()->clear();
    m_pDlg->SetMode(nMode);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg));

    QCOMPARE(m_pDlg->GetMode(), nMode);
    QCOMPARE(UserEdit()->text(), strUser);
    QCOMPARE(PasswordEdit()->text(), strPassword);
    QCOMPARE(UserEdit()->isEnabled(), bUserEnabled);
    QCOMPARE(AutoCheck()->isVisible(), bChecksShown);
    QCOMPARE(SaveCheck()->isVisible(), bChecksShown);
    QCOMPARE(AutoCheck()->isChecked(), true);
    QCOMPARE(SaveCheck()->isChecked(), bSavePassword);
    QCOMPARE(Child<QComboBox>("LangComboBox")->isVisible(), bLanguageShown);
    // Only the lock has no way out but the password.
    QCOMPARE(Child<QPushButton>("FrameClose")->isVisible(), nMode != LoginDlg::MODE_LOCK);
    QVERIFY(LoginButton()->isVisible());
    QVERIFY(PasswordEdit()->isVisible());
    // Kind, server, port and area always come from the stored records.
    for (const char* pszHidden : {"PanelFrame6", "frame", "frame_2", "frame_serarea"})
        QVERIFY2(!Child<QWidget>(pszHidden)->isVisible(), pszHidden);
    // QTRY retries the check, because focus can arrive after show returns.
    if (!strFocus.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), strFocus);
}

void TestLoginDlg::serverLoginOutcome_data()
{
    // A nInjected of 0 means no failure is injected, and the service answers as it would for the
    // typed credentials.
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<QString>("strPassword");
    QTest::addColumn<int>("nInjected");
    QTest::addColumn<bool>("bAccepted");
    QTest::addColumn<QString>("strNotice");

    QTest::newRow("right password") << "admin"
                                    << "admin123" << 0 << true << "";
    QTest::newRow("wrong password") << "admin"
                                    << "nope" << 0 << false << "Incorrect username or password.";
    QTest::newRow("unknown user") << "nobody"
                                  << "x" << 0 << false << "Incorrect username or password.";
    // These rows take the expected notice from TxtErrCode itself, so they hold in whatever
    // language is loaded. The password rows expect fixed English texts.
    QTest::newRow("server unreachable") << "admin"
                                        << "admin123" << int(SVC_ERR_CONNECT_SERVER) << false
                                        << TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_CONNECT_SERVER);
    QTest::newRow("login timed out") << "admin"
                                     << "admin123" << int(SVC_ERR_LOGIN_TIMEOUT) << false
                                     << TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_LOGIN_TIMEOUT);
    // An empty user name is refused with a notice of its own, not the wrong-credentials text.
    QTest::newRow("no user name") << ""
                                  << "admin123" << 0 << false << "Please enter the username.";
}

void TestLoginDlg::serverLoginOutcome()
{
    QFETCH(QString, strUser);
    QFETCH(QString, strPassword);
    QFETCH(int, nInjected);
    QFETCH(bool, bAccepted);
    QFETCH(QString, strNotice);

    // Only server and port are set. On success the record keeps them and gains the user and login
    // type 0; on failure the whole record must compare equal to this one.
    CStartupParam before;
    before.m_strServer = "192.168.7.7";
    before.m_nPort = 81;
    StoreStartupRecord(before);
    // Makes SessionLogin return the injected code, so the dialog's handling of a service error is
    // tested with valid credentials.
    if (nInjected != 0)
        SimControl::FailNext("SessionLogin", 1, nInjected);

    m_pDlg->SetMode(LoginDlg::MODE_STARTUP);
    m_pDlg->show();
    QSignalSpy accepted(m_pDlg, &QDialog::accepted);
    NoticeCatcher notices;
    Login(strUser, strPassword);

    // A failure raises exactly one notice and a success raises none. QTRY allows the notice to
    // appear after Login has returned.
    QTRY_COMPARE(notices.texts.size(), strNotice.isEmpty() ? 0 : 1);
    if (!strNotice.isEmpty())
        QCOMPARE(notices.texts.first(), strNotice);
    QCOMPARE(accepted.count(), bAccepted ? 1 : 0);
    QCOMPARE(m_pDlg->isVisible(), !bAccepted);
    // The session counts as logged in (1) only in the rows that were accepted.
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), bAccepted ? 1 : 0);

    const CStartupParam after = StartupRecord();
    if (bAccepted) {
        QCOMPARE(QString::fromStdString(after.m_strUser), strUser);
        QCOMPARE(after.m_strServer, before.m_strServer);
        QCOMPARE(after.m_nPort, 81);
        QCOMPARE(after.m_nLoginType, 0);
    } else {
        // A failed login leaves the stored login as it was.
        QVERIFY(after == before);
    }
    // The form keeps what was typed.
    QCOMPARE(UserEdit()->text(), strUser);
}

void TestLoginDlg::storedPasswordFollowsChoice_data()
{
    QTest::addColumn<bool>("bSave");
    QTest::addColumn<bool>("bAuto");
    // The password the record should hold afterwards. With neither box ticked it is emptied, not
    // left at "older"; with either box ticked it becomes admin123.
    QTest::addColumn<QByteArray>("strStored");

    QTest::newRow("neither") << false << false << QByteArray();
    QTest::newRow("save password") << true << false << QByteArray("admin123");
    // Auto-login alone still stores the password, while m_bRememberPwd is written as 0.
    QTest::newRow("auto-login") << false << true << QByteArray("admin123");
    QTest::newRow("both") << true << true << QByteArray("admin123");
}

void TestLoginDlg::storedPasswordFollowsChoice()
{
    QFETCH(bool, bSave);
    QFETCH(bool, bAuto);
    QFETCH(QByteArray, strStored);

    CStartupParam before;
    before.m_strPassword = "older";
    before.m_bRememberPwd = 1;
    StoreStartupRecord(before);

    m_pDlg->SetMode(LoginDlg::MODE_STARTUP);
    m_pDlg->show();
    SaveCheck()->setChecked(bSave);
    AutoCheck()->setChecked(bAuto);
    QSignalSpy accepted(m_pDlg, &QDialog::accepted);
    Login(QStringLiteral("admin"), QStringLiteral("admin123"));
    QCOMPARE(accepted.count(), 1);

    const CStartupParam after = StartupRecord();
    QCOMPARE(QByteArray::fromStdString(after.m_strPassword), strStored);
    QCOMPARE(after.m_bRememberPwd, bSave ? 1 : 0);
    QCOMPARE(after.m_bAutoLogin, bAuto ? 1 : 0);
}

void TestLoginDlg::closeAndKeys()
{
    m_pDlg->SetMode(LoginDlg::MODE_STARTUP);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg));
    // Frameless, yet managed by the window manager, so that its edits get the keyboard.
    QVERIFY(m_pDlg->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(m_pDlg->windowFlags() & Qt::X11BypassWindowManagerHint));
    QVERIFY(m_pDlg->isModal());

    // The window system's close request and Escape leave the dialog up.
    m_pDlg->close();
    QVERIFY(m_pDlg->isVisible());
    QTest::keyClick(m_pDlg, Qt::Key_Escape);
    QVERIFY(m_pDlg->isVisible());

    // Return logs in.
    QSignalSpy accepted(m_pDlg, &QDialog::accepted);
    UserEdit()->setText(QStringLiteral("admin"));
    PasswordEdit()->setText(QStringLiteral("admin123"));
    // Return in the password edit starts the same login as the button.
    QTest::keyClick(PasswordEdit(), Qt::Key_Return);
    QTRY_COMPARE(accepted.count(), 1);

    // The close button rejects.
    m_pDlg->SetMode(LoginDlg::MODE_STARTUP);
    m_pDlg->show();
    QSignalSpy rejected(m_pDlg, &QDialog::rejected);
    QTest::mouseClick(Child<QPushButton>("FrameClose"), Qt::LeftButton);
    // Checked without waiting: rejection happens within the click.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!m_pDlg->isVisible());
}

void TestLoginDlg::lockNeedsRightPassword()
{
    QCOMPARE(m_pSite->login(), 0);
    m_pFrame->show();
    m_pDlg->SetMainFrame(m_pFrame);
    // ShowLogin(3, 0) with a main window set opens the dialog in lock mode, as the next check
    // confirms.
    m_pDlg->ShowLogin(3, 0);
    QVERIFY(m_pDlg->isVisible());
    QCOMPARE(m_pDlg->GetMode(), int(LoginDlg::MODE_LOCK));

    NoticeCatcher notices;
    PasswordEdit()->setText(QStringLiteral("wrong"));
    QTest::keyClick(PasswordEdit(), Qt::Key_Return);
    // The lock's notice names only the password, not the user name or password as the start-up
    // login does.
    QTRY_COMPARE(notices.texts, QStringList{QStringLiteral("Incorrect password.")});
    QVERIFY(m_pDlg->isVisible());
    QTest::keyClick(m_pDlg, Qt::Key_Escape);
    m_pDlg->close();
    QVERIFY(m_pDlg->isVisible());

    QSignalSpy accepted(m_pDlg, &QDialog::accepted);
    PasswordEdit()->setText(QStringLiteral("admin123"));
    QTest::mouseClick(LoginButton(), Qt::LeftButton);
    // The right password is accepted within the click, without the wait that Login uses.
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!m_pDlg->isVisible());
    // The session and the main window went on as they were.
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 1);
    QVERIFY(m_pFrame->isVisible());
    // An empty lstCalls means the main window object was neither hidden nor shown again by
    // unlocking.
    QVERIFY(m_pFrame->lstCalls.isEmpty());
    QVERIFY(!shelltest::TakeAppExitRequest());
}

void TestLoginDlg::switchUserHidesAndShowsMainWindow()
{
    QCOMPARE(m_pSite->login(), 0);
    m_pFrame->show();
    m_pDlg->SetMainFrame(m_pFrame);
    // ShowLogin(1, 0) opens switch user and leaves the main window up until a login is attempted.
    m_pDlg->ShowLogin(1, 0);
    QVERIFY(m_pDlg->isVisible());
    // The main window stays until Login is pressed.
    QVERIFY(m_pFrame->isVisible());

    Login(QStringLiteral("operator"), QStringLiteral("operator123"));
    QTRY_VERIFY(!m_pDlg->isVisible());
    // The main window object is hidden and then shown, in that order, around a successful switch.
    QCOMPARE(m_pFrame->lstCalls, (QList<bool>{false, true}));
    QVERIFY(m_pFrame->isVisible());
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    // The session now belongs to the user who switched in, not to admin.
    QCOMPARE(user.m_strUserName, std::string("operator"));
    QVERIFY(!shelltest::TakeAppExitRequest());
}

void TestLoginDlg::failedSwitchThenCloseEndsClient()
{
    QCOMPARE(m_pSite->login(), 0);
    m_pFrame->show();
    m_pDlg->SetMainFrame(m_pFrame);
    m_pDlg->ShowLogin(1, 0);

    NoticeCatcher notices;
    Login(QStringLiteral("operator"), QStringLiteral("wrong"));
    QTRY_COMPARE(notices.texts.size(), 1);
    // The previous login has ended and the main window is gone.
    QVERIFY(!m_pFrame->isVisible());
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 0);
    QVERIFY(m_pDlg->isVisible());
    QVERIFY(!shelltest::TakeAppExitRequest());

    // Unlike start-up, where the close button only rejects, closing after a failed switch asks the
    // application to exit.
    QTest::mouseClick(Child<QPushButton>("FrameClose"), Qt::LeftButton);
    QVERIFY(shelltest::TakeAppExitRequest());
}

void TestLoginDlg::reloginReasons_data()
{
    // Reasons 0 to 6 each have their own notice. Rows 7 and -1 expect no notice, only a log line,
    // yet the dialog still opens in relogin mode.
    QTest::addColumn<int>("nReason");
    QTest::addColumn<QString>("strNotice");

    QTest::newRow("0") << 0 << "Your permission has been changed. Please log in again.";
    QTest::newRow("1") << 1 << "User information changed. Please log in again.";
    QTest::newRow("2") << 2 << "Server is restarting. Please log in again.";
    QTest::newRow("3") << 3 << "Disconnected from server. Please log in again.";
    QTest::newRow("4") << 4 << "User role has been changed. Please log in again.";
    QTest::newRow("5") << 5
                       << "The relevant organization(s) assigned to your role(s) has changed. Please log in again.";
    QTest::newRow("6") << 6 << "An alarm subscription exception has occurred. Please log in again.";
    QTest::newRow("7") << 7 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestLoginDlg::reloginReasons()
{
    QFETCH(int, nReason);
    QFETCH(QString, strNotice);

    // The remember flag is set, so the ended login's password is expected back in the form.
    CStartupParam startup;
    startup.m_bRememberPwd = 1;
    StoreStartupRecord(startup);
    QCOMPARE(m_pSite->login(), 0);
    m_pFrame->show();
    m_pDlg->SetMainFrame(m_pFrame);
    // Another window of the client is closed by the relogin.
    QWidget other;
    other.show();

    NoticeCatcher notices;
    // Pushes a forced logout with the given reason; the dialog reacts to it asynchronously, hence
    // the QTRY checks below.
    SimControl::ForceLogout(nReason);
    QTRY_VERIFY(m_pDlg->isVisible());
    QTRY_VERIFY(!m_pFrame->isVisible());
    QCOMPARE(m_pDlg->GetMode(), int(LoginDlg::MODE_RELOGIN));
    QVERIFY(!other.isVisible());
    QCOMPARE(notices.texts, strNotice.isEmpty() ? QStringList() : QStringList{strNotice});
    if (strNotice.isEmpty())
        QVERIFY(shelltest::ClientLog().contains(QStringLiteral("Invalid relogin reason %1").arg(nReason)));
    // The name and the saved password of the ended login are filled in.
    QCOMPARE(UserEdit()->text(), QStringLiteral("admin"));
    QCOMPARE(PasswordEdit()->text(), QStringLiteral("admin123"));

    // Logging in again brings the main window back. The log-in hashes the password, which can
    // take seconds on a loaded machine.
    QTest::mouseClick(LoginButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDlg->isVisible(), 20000);
    QTRY_VERIFY(m_pFrame->isVisible());
    QVERIFY(!shelltest::TakeAppExitRequest());
}

// With no main window ever shown, a forced logout only writes the log line. No dialog and no
// notice appear.
void TestLoginDlg::reloginWhileMainWindowHidden()
{
    QCOMPARE(m_pSite->login(), 0);
    m_pDlg->SetMainFrame(m_pFrame);
    NoticeCatcher notices;
    SimControl::ForceLogout(2);
    // Waits until the event has been delivered, so the checks that nothing appeared are not made
    // too early.
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_VERIFY(shelltest::ClientLog().contains(
        QStringLiteral("NetWork Disconnect or system permission change, user has logout.")));
    QVERIFY(!m_pDlg->isVisible());
    QVERIFY(notices.texts.isEmpty());
}

void TestLoginDlg::pushLossRelogsInOnlyWhenRenewalFails()
{
    QCOMPARE(m_pSite->login(), 0);
    m_pFrame->show();
    m_pDlg->SetMainFrame(m_pFrame);
    QSignalSpy relogin(m_pDlg, &LoginDlg::relogin_event);

    // A lost push is first renewed by subscribing again. This time the renewal succeeds, so no
    // relogin follows and the session stays logged in.
    SimControl::RaiseEvent(EVENT_GROUP_PUSH, CEventBean(EVENT_PUSH_LOST, 0, 3));
    QVERIFY(SimControl::WaitEventsDelivered());
    // Lets queued handling run before checking that nothing happened.
    QCoreApplication::processEvents();
    QCOMPARE(relogin.count(), 0);
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 1);

    NoticeCatcher notices;
    // With the renewal failing, the dialog sends relogin_event with reason 3 and shows reason 3's
    // notice, the same text as that reloginReasons row, and the session ends.
    SimControl::FailNext("SubscribePushInfo", 1, SVC_ERR_DISCONNECTED);
    SimControl::RaiseEvent(EVENT_GROUP_PUSH, CEventBean(EVENT_PUSH_LOST, 0, 3));
    QTRY_COMPARE(relogin.count(), 1);
    QCOMPARE(relogin.first().first().toInt(), 3);
    QTRY_COMPARE(notices.texts, QStringList{QStringLiteral("Disconnected from server. Please log in again.")});
    QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 0);

    // A logout that fails brings no relogin.
    QCOMPARE(m_pSite->login(), 0);
    // When the logout itself fails, relogin_event is not sent again, so the count stays at 1.
    SimControl::FailNext("SessionLogout", 1, SVC_ERR_FAILED);
    SimControl::RaiseEvent(EVENT_GROUP_RELOGIN, CEventBean(EVENT_FORCED_LOGOUT, 0, 1));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(relogin.count(), 1);
}

// Both signals carry whether GetCollectRoot returned 0, so the test does not depend on the site
// having a favourites root.
void TestLoginDlg::favouritesAnnouncement()
{
    QSignalSpy collect(m_pDlg, &LoginDlg::hide_collect);
    QSignalSpy button(m_pDlg, &LoginDlg::hide_chn_col_btn);
    QCOMPARE(m_pSite->login(), 0);
    long long lRoot = -1;
    const bool bHas = CServiceManager::GetInstance()->GetCollectRoot(lRoot) == 0;
    m_pDlg->CheckCollectRoot();
    QCOMPARE(collect.count(), 1);
    QCOMPARE(collect.first().first().toBool(), bHas);
    QCOMPARE(button.count(), 1);
    QCOMPARE(button.first().first().toBool(), bHas);

    // A failing lookup sends false on both signals.
    SimControl::FailNext("GetCollectRoot", 1, SVC_ERR_NOT_FOUND);
    m_pDlg->CheckCollectRoot();
    QCOMPARE(collect.last().first().toBool(), false);
    QCOMPARE(button.last().first().toBool(), false);
}

void TestLoginDlg::passwordClearButton()
{
    m_pDlg->SetMode(LoginDlg::MODE_STARTUP);
    m_pDlg->show();
    auto* pClear = Child<QPushButton>("clearPassword");
    // Clears the field first, because start-up mode may fill in a saved password.
    PasswordEdit()->clear();
    QVERIFY(!pClear->isVisible());
    // Types key by key rather than calling setText, so the clear button reacts to each edit as it
    // would for an operator.
    QTest::keyClicks(PasswordEdit(), QStringLiteral("abc"));
    QVERIFY(pClear->isVisible());
    QTest::mouseClick(pClear, Qt::LeftButton);
    QCOMPARE(PasswordEdit()->text(), QString());
    QVERIFY(!pClear->isVisible());
}

TORVEL_TEST_MAIN(TestLoginDlg)
#include "tst_login_dlg.moc"
