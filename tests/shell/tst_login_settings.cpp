// What the login remembers between runs: the saved server addresses and their delete mark,
// the languages offered and the translation loader, the automatic login and the client's
// settings files.

#include "TestMain.h"
#include "client_settings.h"
#include "login_cbx_delegate.h"
#include "login_dlg.h"
#include "shell_test_kit.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Reads the raw saved-server string from the application's config.ini under Login/Servers. A
// missing key comes back as an empty string, so an emptied list and an absent key compare the
// same.
QString StoredServers()
{
    QSettings settings(ClientSettings::AppConfigPath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Login/Servers")).toString();
}

// Writes the raw string exactly as a row gives it, with entries joined by '$', so each row
// controls what the dialog reads. The QSettings is destroyed on return, which writes the value out
// before any dialog is built.
void StoreServers(const QString& strValue)
{
    QSettings settings(ClientSettings::AppConfigPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Login/Servers"), strValue);
}

// Collects the item texts in row order and keeps empty ones, so rows with blank entries can be
// compared as well.
QStringList ComboItems(QComboBox* pCombo)
{
    QStringList lst;
    for (int i = 0; i < pCombo->count(); ++i)
        lst << pCombo->itemText(i);
    return lst;
}

} // namespace

// Each test runs on a fresh TestSite made in init and dropped in cleanup. Cleanup also restores
// the module folder variable and unloads the translation, because tests here change both for the
// whole process.
class TestLoginSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedServersRead_data();
    void savedServersRead();
    void savedServerAdded_data();
    void savedServerAdded();
    void savedServerRemoved_data();
    void savedServerRemoved();
    void deleteMarkRemovesEntry();
    void deleteMarkHitArea_data();
    void deleteMarkHitArea();
    void languagesOffered_data();
    void languagesOffered();
    void translationSwitch();
    void languageChangeRetranslates();
    void autoLogin_data();
    void autoLogin();
    void settingsFiles();

private:
    std::unique_ptr<testsupport::TestSite> m_pSite;
    // Holds the value of TORVEL_MODULE_DIR from before the test. It is kept because
    // languagesOffered points that variable at a temporary folder that is deleted when the test
    // returns.
    QByteArray m_oldModuleDir;
};

void TestLoginSettings::init()
{
    m_oldModuleDir = qgetenv("TORVEL_MODULE_DIR");
    m_pSite.reset(new testsupport::TestSite());
    // If the site fails to set up, the test function does not run.
    QVERIFY(m_pSite->isValid());
}

void TestLoginSettings::cleanup()
{
    // Puts the module folder back, so a later test does not search the deleted temporary folder.
    qputenv("TORVEL_MODULE_DIR", m_oldModuleDir);
    // translationSwitch shows that a name without a file leaves the source texts, so this drops
    // any translation a test loaded. It runs before the site is dropped.
    LoginDlg::LoadTranslation(QString());
    m_pSite.reset();
}

void TestLoginSettings::savedServersRead_data()
{
    // '$' splits the entries and empty entries are kept, so "a$$b" gives a, a blank item and b. An
    // empty string gives no item at all rather than one blank item.
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<QStringList>("lstItems");

    QTest::newRow("none") << "" << QStringList();
    QTest::newRow("one") << "10.0.0.1" << QStringList{"10.0.0.1"};
    QTest::newRow("two") << "a$b" << QStringList{"a", "b"};
    QTest::newRow("empty between") << "a$$b" << QStringList{"a", "", "b"};
    QTest::newRow("empty last") << "a$" << QStringList{"a", ""};
}

void TestLoginSettings::savedServersRead()
{
    QFETCH(QString, strStored);
    QFETCH(QStringList, lstItems);

    // Stored before the dialog is constructed, because the dialog reads the list when it is built.
    StoreServers(strStored);
    LoginDlg dlg(LoginDlg::MODE_STARTUP, nullptr);
    // Both widgets are found by their object names in the dialog's form, so renaming them there
    // breaks these lookups.
    auto* pCombo = dlg.findChild<QComboBox*>(QStringLiteral("cbxServer"));
    auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("EditIP"));
    QCOMPARE(ComboItems(pCombo), lstItems);
    // An empty list offers the plain address edit instead.
    QCOMPARE(pCombo->isHidden(), lstItems.isEmpty());
    // For every row exactly one of the two widgets is hidden.
    QCOMPARE(pEdit->isHidden(), !lstItems.isEmpty());
}

void TestLoginSettings::savedServerAdded_data()
{
    // Duplicates are matched case-sensitively, so "SRV" is appended beside "srv" while "b" is not
    // added twice. An empty address is stored once as a trailing empty entry: "a" becomes "a$",
    // and a second empty address leaves "a$" unchanged.
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<QString>("strServer");
    QTest::addColumn<QString>("strAfter");

    QTest::newRow("first") << ""
                           << "10.0.0.1"
                           << "10.0.0.1";
    QTest::newRow("appended") << "a"
                              << "b"
                              << "a$b";
    QTest::newRow("duplicate") << "a$b"
                               << "b"
                               << "a$b";
    QTest::newRow("other case") << "srv"
                                << "SRV"
                                << "srv$SRV";
    QTest::newRow("empty address once") << "a"
                                        << ""
                                        << "a$";
    QTest::newRow("empty address again") << "a$"
                                         << ""
                                         << "a$";
}

void TestLoginSettings::savedServerAdded()
{
    QFETCH(QString, strStored);
    QFETCH(QString, strServer);
    QFETCH(QString, strAfter);

    StoreServers(strStored);
    LoginDlg dlg(LoginDlg::MODE_STARTUP, nullptr);
    // AddServerToList adds whatever the combo's edit text holds, so setting that text is enough
    // and no item needs to be selected.
    dlg.findChild<QComboBox*>(QStringLiteral("cbxServer"))->setEditText(strServer);
    dlg.AddServerToList();
    QCOMPARE(StoredServers(), strAfter);
}

void TestLoginSettings::savedServerRemoved_data()
{
    // Removal drops every copy of the address and compares case-sensitively, so "A" leaves "a". An
    // absent address leaves the string untouched, and removing the last entry leaves an empty
    // string. The empty address removes the blank entry, turning "a$$b" into "a$b".
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<QString>("strServer");
    QTest::addColumn<QString>("strAfter");

    QTest::newRow("every copy") << "a$b$a"
                                << "a"
                                << "b";
    QTest::newRow("not listed") << "a$b"
                                << "c"
                                << "a$b";
    QTest::newRow("the last one") << "a"
                                  << "a"
                                  << "";
    QTest::newRow("case kept apart") << "a$A"
                                     << "A"
                                     << "a";
    QTest::newRow("empty entry") << "a$$b"
                                 << ""
                                 << "a$b";
}

void TestLoginSettings::savedServerRemoved()
{
    QFETCH(QString, strStored);
    QFETCH(QString, strServer);
    QFETCH(QString, strAfter);

    StoreServers(strStored);
    // Static and working on the stored string, so no dialog is needed.
    LoginDlg::RemoveServerFromList(strServer);
    QCOMPARE(StoredServers(), strAfter);
}

void TestLoginSettings::deleteMarkRemovesEntry()
{
    StoreServers(QStringLiteral("a$b"));
    LoginDlg dlg(LoginDlg::MODE_STARTUP, nullptr);
    // The window must really be shown, because later checks depend on widget visibility and
    // keyboard focus.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* pCombo = dlg.findChild<QComboBox*>(QStringLiteral("cbxServer"));
    auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("EditIP"));
    // The server rows are hidden in every mode; the operator reaches them through the
    // current-server row.
    dlg.on_btnLoginServe_clicked();

    // Row 0 is "a". Deleting it updates the combo and the stored string together.
    dlg.OnDeleteItem(pCombo->model()->index(0, 0));
    QCOMPARE(ComboItems(pCombo), QStringList{"b"});
    QCOMPARE(StoredServers(), QStringLiteral("b"));
    // An invalid index removes nothing.
    dlg.OnDeleteItem(QModelIndex());
    QCOMPARE(pCombo->count(), 1);

    // Deleting the last entry empties the storage, hides the combo and shows a blank edit that
    // takes the focus.
    dlg.OnDeleteItem(pCombo->model()->index(0, 0));
    QCOMPARE(pCombo->count(), 0);
    QCOMPARE(StoredServers(), QString());
    QVERIFY(pCombo->isHidden());
    QVERIFY(pEdit->isVisible());
    QVERIFY(pEdit->text().isEmpty());
    // Polled, because the focus can move only after pending events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pEdit));
    // What is typed there is what the login reads.
    QTest::keyClicks(pEdit, QStringLiteral("10.9.8.7"));
    // The edit's text is mirrored into the combo, and the combo's current text is what the login
    // reads.
    QCOMPARE(pCombo->currentText(), QStringLiteral("10.9.8.7"));
}

void TestLoginSettings::deleteMarkHitArea_data()
{
    // The rows bracket the square. x 99 to 111 and y 6 to 18 hit, while x 98, x 112 and y 19 miss,
    // so the mark is 13 pixels each way counting both edges. A press on the address text never
    // deletes.
    QTest::addColumn<QPoint>("ptPress");
    QTest::addColumn<bool>("bDelete");

    // An item 114 x 25 at the top of the list: the mark's square starts at (99, 6).
    QTest::newRow("mark corner") << QPoint(99, 6) << true;
    QTest::newRow("mark far corner") << QPoint(111, 18) << true;
    QTest::newRow("left of mark") << QPoint(98, 10) << false;
    QTest::newRow("right of mark") << QPoint(112, 10) << false;
    QTest::newRow("below mark") << QPoint(105, 19) << false;
    QTest::newRow("on the text") << QPoint(10, 10) << false;
}

void TestLoginSettings::deleteMarkHitArea()
{
    QFETCH(QPoint, ptPress);
    QFETCH(bool, bDelete);

    // The delegate is tested on its own, with a one-row model and a hand-made option and no combo
    // or view.
    LoginCbxDelegate delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("10.0.0.1")));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 114, 25);
    // The hint must equal the option rectangle, the 114 x 25 size the hit rows are worked out for.
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(114, 25));

    QSignalSpy spy(&delegate, &LoginCbxDelegate::deleteItem);
    // A right-button press inside the square emits deleteItem once.
    QMouseEvent press(QEvent::MouseButtonPress, ptPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    delegate.editorEvent(&press, &model, option, model.index(0, 0));
    QCOMPARE(spy.count(), bDelete ? 1 : 0);
    // The release that follows must add no signal, so one click deletes at most one entry.
    QMouseEvent release(QEvent::MouseButtonRelease, ptPress, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    delegate.editorEvent(&release, &model, option, model.index(0, 0));
    QCOMPARE(spy.count(), bDelete ? 1 : 0);
}

void TestLoginSettings::languagesOffered_data()
{
    // An empty file is never offered. A stored code that is not offered leaves GetLanguage empty.
    // With nothing installed, nothing is offered.
    QTest::addColumn<QStringList>("lstInstalled");
    QTest::addColumn<QStringList>("lstEmpty");
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<QStringList>("lstOffered");
    QTest::addColumn<QString>("strSelected");

    QTest::newRow("both") << QStringList{"Chs", "Eng"} << QStringList() << "Chs" << QStringList{"Chs", "Eng"} << "Chs";
    QTest::newRow("one missing") << QStringList{"Eng"} << QStringList() << "Eng" << QStringList{"Eng"} << "Eng";
    QTest::newRow("one empty") << QStringList{"Eng"} << QStringList{"Chs"} << "Eng" << QStringList{"Eng"} << "Eng";
    QTest::newRow("stored not offered") << QStringList{"Eng"} << QStringList() << "Chs" << QStringList{"Eng"} << "";
    QTest::newRow("none installed") << QStringList() << QStringList() << "Eng" << QStringList() << "";
    // A file the customisation does not list is not offered.
    QTest::newRow("unlisted file") << QStringList{"Eng", "Fra"} << QStringList() << "Eng" << QStringList{"Eng"}
                                   << "Eng";
}

void TestLoginSettings::languagesOffered()
{
    QFETCH(QStringList, lstInstalled);
    QFETCH(QStringList, lstEmpty);
    QFETCH(QString, strStored);
    QFETCH(QStringList, lstOffered);
    QFETCH(QString, strSelected);

    // Read before the module folder variable is redirected below. Every installed file is a copy
    // of the built English file, so only the file names and whether a file is empty differ between
    // codes.
    const QString strBuilt = LoginDlg::LanguageFolder();
    QTemporaryDir moduleDir;
    QVERIFY(QDir().mkpath(moduleDir.path() + QStringLiteral("/lang")));
    for (const QString& strCode : lstInstalled) {
        const QString strTarget = moduleDir.path() + QStringLiteral("/lang/lang_%1.qm").arg(strCode);
        QVERIFY(QFile::copy(strBuilt + QStringLiteral("lang_Eng.qm"), strTarget));
    }
    for (const QString& strCode : lstEmpty) {
        QFile file(moduleDir.path() + QStringLiteral("/lang/lang_%1.qm").arg(strCode));
        // Opening for writing creates a zero-length file, which is closed when file leaves scope
        // at the end of each pass.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Points the dialog at the temporary folder's lang subfolder. The dialog is declared after
    // moduleDir, so it is destroyed before the folder is removed.
    qputenv("TORVEL_MODULE_DIR", moduleDir.path().toUtf8());
    // 0 means the language was stored. The dialog reads this stored value when it is built.
    QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_LANGUAGE, strStored.toStdString()), 0);

    LoginDlg dlg(LoginDlg::MODE_STARTUP, nullptr);
    auto* pCombo = dlg.findChild<QComboBox*>(QStringLiteral("LangComboBox"));
    QStringList lstCodes;
    for (int i = 0; i < pCombo->count(); ++i)
        lstCodes << pCombo->itemData(i).toString();
    QCOMPARE(lstCodes, lstOffered);
    QCOMPARE(dlg.GetLanguage(), strSelected);
    if (lstOffered.contains(QStringLiteral("Chs")))
        QCOMPARE(pCombo->itemText(lstOffered.indexOf(QStringLiteral("Chs"))), QStringLiteral("简体中文"));
}

void TestLoginSettings::translationSwitch()
{
    // Requires the real Chinese translation to be built beside the program. A missing or empty
    // file fails here with this message rather than at the text comparisons.
    QVERIFY2(QFileInfo(LoginDlg::LanguageFolder() + QStringLiteral("lang_Chs.qm")).size() > 0,
             "the translations are built beside the program");
    // Moves the working folder away from the program, so a relative lookup cannot succeed by
    // chance.
    QDir::setCurrent(QDir::tempPath());
    LoginDlg::LoadTranslation(QStringLiteral("Chs"));
    QCOMPARE(QCoreApplication::translate("LoginDlg", "Login"), QStringLiteral("登录"));
    // Files named relative to the program are found from its folder.
    QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
    LoginDlg::LoadTranslation(QStringLiteral("Eng"));
    QCOMPARE(QCoreApplication::translate("LoginDlg", "Login"), QStringLiteral("Login"));
    // Chinese is loaded again, so the next step starts from a translated state.
    LoginDlg::LoadTranslation(QStringLiteral("Chs"));
    // A language without a file shows the source texts, not the previous translation.
    LoginDlg::LoadTranslation(QStringLiteral("Xyz"));
    QCOMPARE(QCoreApplication::translate("LoginDlg", "Login"), QStringLiteral("Login"));
}

void TestLoginSettings::languageChangeRetranslates()
{
    CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Eng"));
    LoginDlg dlg(LoginDlg::MODE_STARTUP, nullptr);
    dlg.show();
    auto* pCombo = dlg.findChild<QComboBox*>(QStringLiteral("LangComboBox"));
    // Looks the entry up by its code in the item data. A negative index means Chinese is not
    // installed beside the program.
    const int nChs = pCombo->findData(QStringLiteral("Chs"));
    QVERIFY(nChs >= 0);
    pCombo->setCurrentIndex(nChs);
    // The handler is called directly, with the display text it takes as its argument.
    dlg.OnLanguageChanged(pCombo->currentText());
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnLogin"))->text(), QStringLiteral("登录"));
    QCOMPARE(dlg.GetLanguage(), QStringLiteral("Chs"));
    // The choice is the dialog's until start-up stores it.
    std::string strStored;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_LANGUAGE, strStored);
    QCOMPARE(strStored, std::string("Eng"));

    pCombo->setCurrentIndex(pCombo->findData(QStringLiteral("Eng")));
    dlg.OnLanguageChanged(pCombo->currentText());
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnLogin"))->text(), QStringLiteral("Login"));
}

void TestLoginSettings::autoLogin_data()
{
    // nKind 0 is a server login and 1 is a cloud login. A cloud login needs an exact, existing,
    // online device id: an unknown id, an offline device and a prefix of a real id all fail, as
    // does a wrong password for either kind.
    QTest::addColumn<int>("nAuto");
    QTest::addColumn<int>("nKind");
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<QString>("strPassword");
    QTest::addColumn<QString>("strDevice");
    QTest::addColumn<bool>("bLoggedIn");

    QTest::newRow("off") << 0 << 0 << "admin"
                         << "admin123"
                         << "" << false;
    QTest::newRow("server") << 1 << 0 << "admin"
                            << "admin123"
                            << "" << true;
    QTest::newRow("server, wrong password") << 1 << 0 << "admin"
                                            << "bad"
                                            << "" << false;
    QTest::newRow("cloud device") << 1 << 1 << "cloudtest"
                                  << "cloud123"
                                  << "TVC-100002" << true;
    QTest::newRow("cloud device gone") << 1 << 1 << "cloudtest"
                                       << "cloud123"
                                       << "TVC-999999" << false;
    QTest::newRow("cloud device offline") << 1 << 1 << "cloudtest"
                                          << "cloud123"
                                          << "TVC-100003" << false;
    QTest::newRow("cloud, prefix of an id") << 1 << 1 << "cloudtest"
                                            << "cloud123"
                                            << "TVC-10000" << false;
    QTest::newRow("cloud, wrong password") << 1 << 1 << "cloudtest"
                                           << "bad"
                                           << "TVC-100001" << false;
}

void TestLoginSettings::autoLogin()
{
    QFETCH(int, nAuto);
    QFETCH(int, nKind);
    QFETCH(QString, strUser);
    QFETCH(QString, strPassword);
    QFETCH(QString, strDevice);
    QFETCH(bool, bLoggedIn);

    CStartupParam startup;
    startup.m_bAutoLogin = nAuto;
    // The stored password is used whatever "Save Password" says.
    startup.m_bRememberPwd = 0;
    startup.m_nLoginType = nKind;
    startup.m_strServer = "10.0.0.9";
    startup.m_nPort = 8080;
    // Server and port are always filled in. Only the chosen kind's credentials are set, and the
    // other kind's fields keep their defaults.
    if (nKind == 1) {
        startup.m_strCloudUser = strUser.toStdString();
        startup.m_strCloudPassword = strPassword.toStdString();
        startup.m_strCloudDevId = strDevice.toStdString();
    } else {
        startup.m_strUser = strUser.toStdString();
        startup.m_strPassword = strPassword.toStdString();
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // AutoLogin is static and reads this stored record, so no dialog is needed.
    QCOMPARE(pSvc->SetSysConfig(SYS_CFG_STARTUP, startup), 0);

    // The return value and the session's login status must both match the row.
    QCOMPARE(LoginDlg::AutoLogin(), bLoggedIn);
    QCOMPARE(pSvc->SessionGetLoginStatus(), bLoggedIn ? 1 : 0);
    if (nAuto != 1)
        QVERIFY(shelltest::ClientLog().contains(QStringLiteral("Auto-login is false")));
    // A server login carries the address and port from the startup record into the session.
    if (bLoggedIn && nKind == 0) {
        CUserBean user;
        pSvc->SessionQueryUserInfo(user);
        QCOMPARE(user.m_strServer, std::string("10.0.0.9"));
        QCOMPARE(user.m_nPort, 8080);
    }
    if (nKind == 1 && strPassword == QLatin1String("cloud123")) {
        // A failed device choice leaves the account logged in, ready for the picker.
        std::list<CCloudDevBean> lstDev;
        QCOMPARE(pSvc->SessiongGetCloudDeviceInfo(lstDev), 0);
    }
}

void TestLoginSettings::settingsFiles()
{
    // Both settings files are named config.ini, one in the default data folder and one for the
    // application, and their paths must differ.
    const QString strData = CCommonUtil::GetDefaultDataPath();
    QCOMPARE(ClientSettings::DataConfigPath(), strData + QStringLiteral("config.ini"));
    QVERIFY(ClientSettings::AppConfigPath() != ClientSettings::DataConfigPath());
    QCOMPARE(QFileInfo(ClientSettings::AppConfigPath()).fileName(), QStringLiteral("config.ini"));
    QCOMPARE(ClientSettings::UserGroup(QStringLiteral("10.0.0.1"), QStringLiteral("李四")),
             QStringLiteral("10.0.0.1_李四"));

    {
        // The inner block destroys the QSettings, which writes the file before it is read raw
        // below.
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("DevCloudUser"));
        ClientSettings::WritePassword(settings, QStringLiteral("Password"), QStringLiteral("s3cret-密码"));
        ClientSettings::WritePassword(settings, QStringLiteral("Empty"), QString());
        settings.endGroup();
    }
    QFile raw(ClientSettings::DataConfigPath());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray content = raw.readAll();
    // The key is in the file, but the ASCII part of the password's plain text is not.
    QVERIFY(content.contains("Password="));
    QVERIFY(!content.contains("s3cret"));

    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("DevCloudUser"));
    // The stored form reads back as the same text, including its non-ASCII part. An empty password
    // and a missing key both read back as an empty string.
    QCOMPARE(ClientSettings::ReadPassword(settings, QStringLiteral("Password")), QStringLiteral("s3cret-密码"));
    QCOMPARE(ClientSettings::ReadPassword(settings, QStringLiteral("Empty")), QString());
    QCOMPARE(ClientSettings::ReadPassword(settings, QStringLiteral("Missing")), QString());
}

TORVEL_TEST_MAIN(TestLoginSettings)
#include "tst_login_settings.moc"
