// The edit dialog of a managed encoding device (single and batch), and the add dialog's form as
// built, before its logic runs.

#include "TestMain.h"
#include "dev_credentials.h"
#include "dev_encode_manage_edit_dlg.h"
#include "ui_dev_encode_info.h"

#include "CommonUtil.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::Messages;
using testsupport::TestSite;

namespace {

// Fixture device for the single-edit tests: an address-type-1 device on port 8081 with known
// credentials. Each field is distinct so a check can tell which fields the dialog writes back and
// which it leaves alone (type 2 is the domain case in domainDevice).
CDeviceBean Camera()
{
    CDeviceBean dev;
    dev.m_lDevId = 3;
    dev.m_strName = "Fisheye Hall";
    dev.m_strIp = "192.168.1.22";
    dev.m_nPort = 8081;
    dev.m_strUser = "admin";
    dev.m_strPassword = "device123";
    dev.m_nAddrType = 1;
    return dev;
}

// Looks the edit up by object name and returns null when no QLineEdit child has that name. Callers
// dereference the result at once, so every name passed in must exist in the dialog.
QLineEdit* Edit(QWidget* pDlg, const char* pszName)
{
    return pDlg->findChild<QLineEdit*>(QLatin1String(pszName));
}

// Reads the credentials file raw. An absent or unreadable file reads as empty bytes, so a
// byte-for-byte snapshot still works before anything has been written.
QByteArray ConfigBytes()
{
    QFile file(DevCredentials::ConfigFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads one password back through DevCredentials::Load from the EncoderUserInfo group, with pszKey
// choosing the key ("Password" or "BatchPassword"). The user output is discarded. singleKeys shows
// Load returns the password as typed even though the raw file does not contain it.
QString StoredPassword(const char* pszKey)
{
    QString strUser;
    QString strPassword;
    DevCredentials::Load(QStringLiteral("EncoderUserInfo"), QStringLiteral("unused"), QLatin1String(pszKey), strUser,
                         strPassword);
    return strPassword;
}

} // namespace

// Each test gets a fresh TestSite and Messages from init. cleanup destroys them in the reverse
// order, so Messages never outlives the site it was made under.
class TestDevEncodeEdit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new TestSite);
        m_pMessages.reset(new Messages);
    }
    void cleanup()
    {
        m_pMessages.reset();
        m_pSite.reset();
    }

    void okChecks_data();
    void okChecks();
    void singleKeys();
    void batchKeys();
    void cancelWritesNothing();
    void domainDevice();
    void addFormAsBuilt();

private:
    // Environment for one test, replaced in init before every test function and data row.
    std::unique_ptr<TestSite> m_pSite;
    // Collects the messages shown during one test: All() gives their texts and Kinds() their
    // kinds, in the order shown.
    std::unique_ptr<Messages> m_pMessages;
};

// Each row sets name, address and user, then clicks OK. It gives the one expected message and its
// kind, or an empty message and kind -1 when the dialog should accept. The first row pins the
// check order: with name and address both empty, only the name message appears.
void TestDevEncodeEdit::okChecks_data()
{
    QTest::addColumn<bool>("bBatch");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strAddr");
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<int>("nKind");
    // These bracket the name limit: 63 characters pass and 64 give "too long".
    const QString str63(63, QLatin1Char('n'));
    const QString str64(64, QLatin1Char('n'));
    QTest::newRow("no name, no address") << false << ""
                                         << ""
                                         << "u"
                                         << "The device name cannot be empty." << 1;
    QTest::newRow("64 characters") << false << str64 << "1.2.3.4"
                                   << "u"
                                   << "The device name too long." << 1;
    // An empty address is reported with kind 0, unlike the other refusals, which use kind 1.
    QTest::newRow("no address") << false << "Cam"
                                << ""
                                << "u"
                                << "The IP/domain cannot be empty." << 0;
    QTest::newRow("no user") << false << "Cam"
                             << "1.2.3.4"
                             << ""
                             << "Please enter the username." << 1;
    QTest::newRow("63 characters") << false << str63 << "1.2.3.4"
                                   << "u" << QString() << -1;
    // Batch mode skips the name and address checks, so empty values pass as long as a user is
    // given.
    QTest::newRow("batch ignores name and address") << true << ""
                                                    << ""
                                                    << "u" << QString() << -1;
    QTest::newRow("batch without user") << true << ""
                                        << ""
                                        << ""
                                        << "Please enter the username." << 1;
}

// On acceptance the dialog must emit finished exactly once with result 1 and show no message. On
// refusal it must show exactly one message, stay open, and keep the typed name.
void TestDevEncodeEdit::okChecks()
{
    QFETCH(bool, bBatch);
    QFETCH(QString, strName);
    QFETCH(QString, strAddr);
    QFETCH(QString, strUser);
    QFETCH(QString, strMessage);
    QFETCH(int, nKind);
    // Only the three fields below are overwritten, so port and password keep Camera()'s values and
    // never trigger a check.
    DevEncodeManageEditDlg dlg(Camera(), nullptr, bBatch);
    dlg.show();
    Edit(&dlg, "devNameEdit")->setText(strName);
    Edit(&dlg, "ipWidget")->setText(strAddr);
    Edit(&dlg, "userNameEdit")->setText(strUser);
    // The spy is created after the fields are filled, so only a finished emitted by the OK click
    // is counted.
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    if (strMessage.isEmpty()) {
        QCOMPARE(spyFinished.count(), 1);
        QCOMPARE(dlg.result(), 1);
        QVERIFY(m_pMessages->All().isEmpty());
        return;
    }
    QCOMPARE(m_pMessages->All(), QStringList{strMessage});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{nKind});
    QVERIFY(dlg.isVisible());
    QCOMPARE(Edit(&dlg, "devNameEdit")->text(), strName);
}

// A single edit stores the user under EncoderUserInfo/User and never writes BatchUser. The typed
// password "s3cret" does not appear in the file bytes, yet Load returns it unchanged.
void TestDevEncodeEdit::singleKeys()
{
    DevEncodeManageEditDlg dlg(Camera(), nullptr, false);
    dlg.show();
    // The port box is filled from the bean handed to the constructor, here 8081.
    QCOMPARE(Edit(&dlg, "portEdit")->text(), QStringLiteral("8081"));
    Edit(&dlg, "userNameEdit")->setText(QStringLiteral("installer"));
    Edit(&dlg, "passWordEdit")->setText(QStringLiteral("s3cret"));
    Edit(&dlg, "devNameEdit")->setText(QStringLiteral("Hall"));
    dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    QCOMPARE(dlg.result(), 1);
    QSettings settings(DevCredentials::ConfigFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("EncoderUserInfo/User")).toString(), QStringLiteral("installer"));
    QVERIFY(!settings.contains(QStringLiteral("EncoderUserInfo/BatchUser")));
    QVERIFY(!ConfigBytes().contains("s3cret"));
    QCOMPARE(StoredPassword("Password"), QStringLiteral("s3cret"));
    // GetDevInfo writes into a fresh copy whose m_strModel is set to "kept". The checks then
    // separate fields the dialog fills (name, user, password, port) from fields it must leave as
    // the caller had them.
    CDeviceBean dev = Camera();
    dev.m_strModel = "kept";
    dlg.GetDevInfo(dev);
    QCOMPARE(dev.m_strName, std::string("Hall"));
    QCOMPARE(dev.m_strUser, std::string("installer"));
    QCOMPARE(dev.m_strPassword, std::string("s3cret"));
    QCOMPARE(dev.m_nPort, 8081);
    QCOMPARE(dev.m_strModel, std::string("kept"));
}

// Batch mode starts from an empty bean and keeps only the user and password rows. It stores the
// user under BatchUser and writes neither User nor Password. Because the password box was left
// empty, Load yields an empty BatchPassword.
void TestDevEncodeEdit::batchKeys()
{
    CDeviceBean preset;
    DevEncodeManageEditDlg dlg(preset, nullptr, true);
    dlg.show();
    // Visibility is checked only after show(), because every child of an unshown dialog reports
    // isVisible() false.
    for (const char* pszHidden : {"devNameEdit", "ipWidget", "portEdit"})
        QVERIFY2(!Edit(&dlg, pszHidden)->isVisible(), pszHidden);
    QVERIFY(Edit(&dlg, "userNameEdit")->isVisible() && Edit(&dlg, "passWordEdit")->isVisible());
    Edit(&dlg, "userNameEdit")->setText(QStringLiteral("fleet"));
    dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    QCOMPARE(dlg.result(), 1);
    QSettings settings(DevCredentials::ConfigFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("EncoderUserInfo/BatchUser")).toString(), QStringLiteral("fleet"));
    QVERIFY(!settings.contains(QStringLiteral("EncoderUserInfo/User")));
    QVERIFY(!settings.contains(QStringLiteral("EncoderUserInfo/Password")));
    QVERIFY(StoredPassword("BatchPassword").isEmpty());
    // In batch mode GetDevInfo sets only user and password. The name stays "Fisheye Hall" from
    // Camera(), and the password becomes empty because nothing was typed.
    CDeviceBean dev = Camera();
    dlg.GetDevInfo(dev);
    QCOMPARE(dev.m_strName, std::string("Fisheye Hall"));
    QCOMPARE(dev.m_strUser, std::string("fleet"));
    QCOMPARE(dev.m_strPassword, std::string());
}

void TestDevEncodeEdit::cancelWritesNothing()
{
    // The snapshot is taken before the dialog is built, so the constructor, the refused OK and the
    // Cancel must together leave the file unchanged.
    const QByteArray before = ConfigBytes();
    DevEncodeManageEditDlg dlg(Camera(), nullptr, false);
    dlg.show();
    // An empty user makes the OK click a refusal, which must leave the dialog open for the Cancel
    // that follows.
    Edit(&dlg, "userNameEdit")->clear();
    dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    QVERIFY(dlg.isVisible());
    dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(dlg.result(), 0);
    QCOMPARE(ConfigBytes(), before);
}

// With address type 2 the address label reads "Domain" and both the port label and the port edit
// are hidden.
void TestDevEncodeEdit::domainDevice()
{
    CDeviceBean dev = Camera();
    dev.m_nAddrType = 2;
    dev.m_strIp = "shop7.ddns.example";
    DevEncodeManageEditDlg dlg(dev, nullptr, false);
    dlg.show();
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblAddr"))->text(), QStringLiteral("Domain"));
    QVERIFY(!Edit(&dlg, "portEdit")->isVisible());
    QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("lblPort"))->isVisible());
    // back starts as a default bean, so a port of 8081 can only come from the bean the dialog was
    // built with, even though the port row is hidden.
    CDeviceBean back;
    back.m_strModel = "kept";
    dlg.GetDevInfo(back);
    QCOMPARE(back.m_nPort, 8081);
    QCOMPARE(back.m_strIp, std::string("shop7.ddns.example"));
    QCOMPARE(back.m_strModel, std::string("kept"));
}

// Builds only the generated form on a bare QDialog and checks each named widget's class, each
// named layout, the 425x368 size and a name limit of 32. After show no mode is checked and all
// rows are visible. The full dialog in tst_dev_encode_info expects a limit of 64 and single mode
// preselected.
void TestDevEncodeEdit::addFormAsBuilt()
{
    // The form alone, as the add dialog's logic finds it.
    QDialog host;
    Ui::DevEncodeInfo form;
    form.setupUi(&host);
    const QList<QPair<QString, QString>> widgets{{"widgetTitle", "WidgetTitle"},
                                                 {"frame_2", "QFrame"},
                                                 {"frame", "QFrame"},
                                                 {"label", "QLabel"},
                                                 {"oSingle", "QRadioButton"},
                                                 {"oMultiple", "QRadioButton"},
                                                 {"oDdns", "QRadioButton"},
                                                 {"oDevNameLabel", "QLabel"},
                                                 {"oDevNameEdit", "CustomEdit"},
                                                 {"lblAddr", "QLabel"},
                                                 {"oDevAddr", "DevAddrEdit"},
                                                 {"lblStartIP", "QLabel"},
                                                 {"oIpStart", "IpAddress"},
                                                 {"lblEndIP", "QLabel"},
                                                 {"oIpEnd", "IpAddress"},
                                                 {"label_2", "QLabel"},
                                                 {"oPortEdit", "CustomEdit"},
                                                 {"oUserLabel", "QLabel"},
                                                 {"oUserEdit", "CustomEdit"},
                                                 {"oPasswordLabel", "QLabel"},
                                                 {"oPasswordEdit", "CustomEdit"},
                                                 {"addBtn", "QPushButton"},
                                                 {"btnAddToGroup", "QPushButton"},
                                                 {"oCancelBtn", "QPushButton"}};
    for (const auto& w : widgets) {
        QWidget* pWidget = host.findChild<QWidget*>(w.first);
        QVERIFY2(pWidget, qPrintable(w.first));
        // Compares the meta-object class name, so swapping a widget for another Q_OBJECT class
        // fails here even when that class derives from the listed one.
        QCOMPARE(QString::fromLatin1(pWidget->metaObject()->className()), w.second);
    }
    for (const char* pszLayout :
         {"verticalLayout_2", "verticalLayout_3", "verticalLayout", "gridLayout", "horizontalLayout_2",
          "horizontalLayout_3", "horizontalLayout_4", "horizontalLayout_5"})
        QVERIFY2(host.findChild<QLayout*>(QLatin1String(pszLayout)), pszLayout);
    QCOMPARE(host.size(), QSize(425, 368));
    QCOMPARE(form.oDevNameEdit->maxLength(), 32);
    host.show();
    // None of the three modes is preselected by the form itself.
    for (QRadioButton* pRadio : {form.oSingle, form.oMultiple, form.oDdns})
        QVERIFY(!pRadio->isChecked());
    // Every row is visible at once, including both range rows; hiding rows per mode is not part of
    // the form.
    for (QWidget* pRow : {static_cast<QWidget*>(form.oDevNameEdit), static_cast<QWidget*>(form.oDevAddr),
                          static_cast<QWidget*>(form.oIpStart), static_cast<QWidget*>(form.oIpEnd),
                          static_cast<QWidget*>(form.oPortEdit), static_cast<QWidget*>(form.oUserEdit),
                          static_cast<QWidget*>(form.oPasswordEdit)})
        QVERIFY(pRow->isVisible());
}

TORVEL_TEST_MAIN(TestDevEncodeEdit)
#include "tst_dev_encode_edit.moc"
