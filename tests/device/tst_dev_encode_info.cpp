// The add-encoding-device dialog and the credentials prompt: the checks of the input, the three
// adding modes, the limit of 64 encoding devices, groups, keys, and the stored credentials.

#include "TestMain.h"
#include "dev_add_encode_info.h"
#include "dev_credentials.h"
#include "dev_encode_info.h"
#include "dev_select_group_dlg.h"
#include "ip_address.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "widget_title.h"

#include "DeviceTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

// Finds a child of type T by object name, or null when none matches. Lookup goes through
// qobject_cast, so a custom widget is found only if it derives from T.
template <class T> T* Child(QWidget* pDlg, const char* pszName)
{
    return pDlg->findChild<T*>(QLatin1String(pszName));
}

// Also used for custom edits such as oDevNameEdit and oDevAddr, which are found this way only when
// their classes derive from QLineEdit.
QLineEdit* Edit(QWidget* pDlg, const char* pszName)
{
    return Child<QLineEdit>(pDlg, pszName);
}

// Lists the names of every device DevGetDeviceList returns for argument 0, in list order. Tests
// use the size as the encoder count and back() as the most recently added device. Return codes are
// ignored, so a failed DevGetElement shows up as an empty name.
std::vector<std::string> EncoderNames()
{
    std::list<DEV_ID> lstDev;
    CServiceManager::GetInstance()->DevGetDeviceList(0, lstDev);
    std::vector<std::string> names;
    for (DEV_ID id : lstDev) {
        CDeviceBean dev;
        CServiceManager::GetInstance()->DevGetElement(id, dev);
        names.push_back(dev.m_strName);
    }
    return names;
}

// Adds encoders straight through the library until nTotal are present.
void FillEncoders(int nTotal)
{
    // Counts the devices already present first, so asking for fewer than are present adds nothing.
    int n = static_cast<int>(EncoderNames().size());
    for (int i = 0; n < nTotal; ++i, ++n) {
        CDeviceBean dev;
        dev.m_strName = "Filler " + std::to_string(i);
        // i%200+1 keeps the last byte in 1..200 and i/200 steps the third byte, so no filler ends
        // in .0 or .255. For example, i=205 gives 10.200.1.6.
        dev.m_strIp = "10.200." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1);
        dev.m_nDevType = -1;
        // A failing QCOMPARE returns only from this helper, so the calling test keeps running with
        // fewer devices than asked for.
        QCOMPARE(CServiceManager::GetInstance()->DevAddElement(dev, -1), 0);
    }
}

// Leaves the mode untouched, so it serves both single mode and DDNS mode once oDdns has been
// clicked.
void FillSingle(DevEncodeInfo& dlg, const QString& strName, const QString& strAddr)
{
    Edit(&dlg, "oDevNameEdit")->setText(strName);
    Edit(&dlg, "oDevAddr")->setText(strAddr);
}

// Switches to range mode before setting the addresses, so the start and end rows are shown when
// they are filled.
void FillRange(DevEncodeInfo& dlg, const QString& strStart, const QString& strEnd)
{
    Child<QRadioButton>(&dlg, "oMultiple")->click();
    Child<IpAddress>(&dlg, "oIpStart")->SetIp(strStart);
    Child<IpAddress>(&dlg, "oIpEnd")->SetIp(strEnd);
}

QByteArray ConfigBytes()
{
    QFile file(DevCredentials::ConfigFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// init requires a logged-in site. cleanup calls StopWatching before dropping Messages and the
// site, ending any WhenShown watch a test armed.
class TestDevEncodeInfo : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        m_pMessages.reset(new Messages);
    }
    void cleanup()
    {
        testsupport::StopWatching();
        m_pMessages.reset();
        m_pSite.reset();
    }

    void formAsBuilt();
    void modesShowTheirRows();
    void checkOrder_data();
    void checkOrder();
    void singleAddAndCredentials();
    void rangeAddsEveryAddress();
    void rangeRefusalsAreShown();
    void capacity_data();
    void capacity();
    void ddnsMode();
    void keys_data();
    void keys();
    void addToGroup_data();
    void addToGroup();
    void promptNeedsAUser();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

// After construction the dialog has a fixed width of 425 with a height between 340 and 412, is
// frameless, is titled "Device Info" and has single mode checked. It defaults the port to 80,
// allows 64-character names (the bare form allows 32) and hides the password.
void TestDevEncodeInfo::formAsBuilt()
{
    DevEncodeInfo dlg;
    QCOMPARE(dlg.size(), QSize(425, 368));
    QCOMPARE(dlg.minimumSize(), QSize(425, 340));
    QCOMPARE(dlg.maximumSize(), QSize(425, 412));
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(Child<WidgetTitle>(&dlg, "widgetTitle")->GetTitle(), QStringLiteral("Device Info"));
    QVERIFY(Child<QFrame>(&dlg, "EncodePanelTitle"));
    QVERIFY(Child<QPushButton>(&dlg, "btnPublic"));
    // Two buttons share the name btnFour, so they are counted with findChildren; Child would
    // return only one of them.
    QCOMPARE(dlg.findChildren<QPushButton*>(QStringLiteral("btnFour")).size(), 2);
    QVERIFY(Child<QRadioButton>(&dlg, "oSingle")->isChecked());
    QCOMPARE(Edit(&dlg, "oPortEdit")->text(), QStringLiteral("80"));
    QCOMPARE(Edit(&dlg, "oDevNameEdit")->maxLength(), 64);
    QCOMPARE(Edit(&dlg, "oPasswordEdit")->echoMode(), QLineEdit::Password);
}

// Single mode shows name, address and port. Multiple mode replaces name and address with start and
// end but keeps port. DDNS brings back name and address, hides range and port, and relabels the
// address "Domain". Going back to single restores "IP/Domain".
void TestDevEncodeInfo::modesShowTheirRows()
{
    DevEncodeInfo dlg;
    dlg.show();
    auto shown = [&](const char* pszName) { return Child<QWidget>(&dlg, pszName)->isVisible(); };
    QVERIFY(shown("oDevNameEdit") && shown("oDevAddr") && shown("oPortEdit"));
    QVERIFY(!shown("oIpStart") && !shown("oIpEnd"));
    Child<QRadioButton>(&dlg, "oMultiple")->click();
    QVERIFY(!shown("oDevNameEdit") && !shown("oDevAddr") && shown("oIpStart") && shown("oIpEnd") && shown("oPortEdit"));
    Child<QRadioButton>(&dlg, "oDdns")->click();
    QVERIFY(shown("oDevNameEdit") && shown("oDevAddr") && !shown("oIpStart") && !shown("oPortEdit"));
    QCOMPARE(Child<QLabel>(&dlg, "lblAddr")->text(), QStringLiteral("Domain"));
    QVERIFY(shown("oUserEdit") && shown("oPasswordEdit"));
    Child<QRadioButton>(&dlg, "oSingle")->click();
    QCOMPARE(Child<QLabel>(&dlg, "lblAddr")->text(), QStringLiteral("IP/Domain"));
}

// Each row expects exactly one message, which pins the order of the checks. In "bad start before
// bad end" both addresses are invalid, yet only the start message appears. In "range without user"
// a range whose start equals its end passes the order check.
void TestDevEncodeInfo::checkOrder_data()
{
    QTest::addColumn<bool>("bRange");
    QTest::addColumn<QStringList>("fields"); // name, address or start, end, user
    QTest::addColumn<QString>("strMessage");
    QTest::newRow("no name, no address") << false << QStringList{"", "", "", ""} << "The device name cannot be empty.";
    QTest::newRow("no address") << false << QStringList{"Cam", "", "", ""} << "The IP/domain cannot be empty.";
    QTest::newRow("no user") << false << QStringList{"Cam", "1.2.3.4", "", ""} << "Please enter the username.";
    QTest::newRow("bad start before bad end")
        << true << QStringList{"127.0.0.1", "10.0.0.255", ""} << "Start IP is not a valid host address.";
    QTest::newRow("bad end") << true << QStringList{"10.0.0.1", "10.0.0.255", ""}
                             << "End IP is not a valid host address.";
    QTest::newRow("start above end") << true << QStringList{"10.0.0.9", "10.0.0.2", ""}
                                     << "Start IP should be less than end IP.";
    QTest::newRow("range without user") << true << QStringList{"10.0.0.2", "10.0.0.2", ""}
                                        << "Please enter the username.";
}

// Every refusal must show one message of kind 1 and keep the dialog open. It must make no
// DevAddElement call and leave the config bytes as they were, so failed validation saves no
// credentials. capacity shows the opposite for the limit refusal.
void TestDevEncodeInfo::checkOrder()
{
    QFETCH(bool, bRange);
    QFETCH(QStringList, fields);
    QFETCH(QString, strMessage);
    DevEncodeInfo dlg;
    dlg.show();
    // The user is always cleared, so once the name and address checks pass, every row ends at the
    // username message.
    Edit(&dlg, "oUserEdit")->clear();
    if (bRange)
        FillRange(dlg, fields.at(0), fields.at(1));
    else
        FillSingle(dlg, fields.at(0), fields.at(1));
    // Call counts and the config snapshot are taken after the fields are filled, so only the OK
    // click is measured.
    SimControl::ResetCallCounts();
    const QByteArray before = ConfigBytes();
    Child<QPushButton>(&dlg, "btnPublic")->click();
    QCOMPARE(m_pMessages->All(), QStringList{strMessage});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    QVERIFY(dlg.isVisible());
    QCOMPARE(SimControl::CallCount("DevAddElement"), 0);
    QCOMPARE(ConfigBytes(), before);
}

// The dialog lives in an inner scope, so it is destroyed before the stored device and file are
// read. The new device is taken as the last one in the list. "pässwort" must come back through
// fromStdString, which reads the bean's bytes as UTF-8.
void TestDevEncodeInfo::singleAddAndCredentials()
{
    {
        DevEncodeInfo dlg;
        dlg.show();
        FillSingle(dlg, QStringLiteral("Gate Cam"), QStringLiteral("192.168.9.9"));
        Edit(&dlg, "oUserEdit")->setText(QStringLiteral("operator1"));
        Edit(&dlg, "oPasswordEdit")->setText(QStringLiteral("pässwort"));
        QSignalSpy spyFinished(&dlg, &QDialog::finished);
        Child<QPushButton>(&dlg, "btnPublic")->click();
        QCOMPARE(spyFinished.count(), 1);
        QCOMPARE(dlg.result(), 1);
    }
    QVERIFY(m_pMessages->All().isEmpty());
    CDeviceBean dev;
    std::list<DEV_ID> lstDev;
    m_pSite->svc()->DevGetDeviceList(0, lstDev);
    QCOMPARE(m_pSite->svc()->DevGetElement(lstDev.back(), dev), 0);
    QCOMPARE(dev.m_strName, std::string("Gate Cam"));
    QCOMPARE(dev.m_strUser, std::string("operator1"));
    QCOMPARE(QString::fromStdString(dev.m_strPassword), QStringLiteral("pässwort"));
    QCOMPARE(dev.m_nAddrType, 1);
    QCOMPARE(dev.m_nPort, 80);
    // The password is in config.ini, not as typed.
    QVERIFY(!ConfigBytes().contains("pässwort"));
    QSettings settings(DevCredentials::ConfigFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("EncoderUserInfo/User")).toString(), QStringLiteral("operator1"));
    QVERIFY(!settings.value(QStringLiteral("EncoderUserInfo/Password")).toString().isEmpty());
    // The next dialog opens with them, empty name and address, and port 80.
    DevEncodeInfo next;
    QCOMPARE(Edit(&next, "oUserEdit")->text(), QStringLiteral("operator1"));
    QCOMPARE(Edit(&next, "oPasswordEdit")->text(), QStringLiteral("pässwort"));
    QVERIFY(Edit(&next, "oDevNameEdit")->text().isEmpty());
    QVERIFY(Edit(&next, "oDevAddr")->text().isEmpty());
    QCOMPARE(Edit(&next, "oPortEdit")->text(), QStringLiteral("80"));
}

void TestDevEncodeInfo::rangeAddsEveryAddress()
{
    DevEncodeInfo dlg;
    dlg.show();
    FillRange(dlg, QStringLiteral("192.168.1.254"), QStringLiteral("192.168.2.1"));
    Edit(&dlg, "oUserEdit")->setText(QStringLiteral("admin"));
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    Child<QPushButton>(&dlg, "btnPublic")->click();
    // QTRY_COMPARE waits, because the range adds may finish after click() returns.
    QTRY_COMPARE(spyFinished.count(), 1);
    QCOMPARE(dlg.result(), 1);
    const std::vector<std::string> names = EncoderNames();
    QCOMPARE(std::vector<std::string>(names.end() - 4, names.end()),
             (std::vector<std::string>{"192.168.1.254", "192.168.1.255", "192.168.2.0", "192.168.2.1"}));
    QVERIFY(m_pMessages->All().isEmpty());
}

// One address in the range is refused, yet the addresses after it are still added and the dialog
// still closes. Exactly one kind-0 message carries the text for SVC_ERR_IP_EXISTS.
void TestDevEncodeInfo::rangeRefusalsAreShown()
{
    DevEncodeInfo dlg;
    dlg.show();
    // 192.168.1.10 is NVR-HQ's address: the library refuses it, the others go in.
    FillRange(dlg, QStringLiteral("192.168.1.9"), QStringLiteral("192.168.1.11"));
    Edit(&dlg, "oUserEdit")->setText(QStringLiteral("admin"));
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    Child<QPushButton>(&dlg, "btnPublic")->click();
    QTRY_COMPARE(spyFinished.count(), 1);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_IP_EXISTS)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    const std::vector<std::string> names = EncoderNames();
    QCOMPARE(names.back(), std::string("192.168.1.11"));
}

// The limit is 64 encoders. 60 present plus 4 new fits exactly. 5 new is refused with the
// remainder, 64 minus 60 = 4, filled into %1. With 64 present, a single add closes the dialog
// after its message and adds nothing, while a one-address range keeps the dialog open with 0
// remaining.
void TestDevEncodeInfo::capacity_data()
{
    QTest::addColumn<int>("nPresent");
    QTest::addColumn<bool>("bRange");
    QTest::addColumn<int>("nAddresses");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<bool>("bClosed");
    QTest::addColumn<int>("nAdded");
    const QString strRange =
        QStringLiteral("Up to 64 devices are allowed and %1 more can be added. Please set the IP segment again.");
    QTest::newRow("60 present, range of 4") << 60 << true << 4 << QString() << true << 4;
    QTest::newRow("60 present, range of 5") << 60 << true << 5 << strRange.arg(4) << false << 0;
    QTest::newRow("64 present, single") << 64 << false << 1 << "The number of encoding devices reached the upper limit."
                                        << true << 0;
    QTest::newRow("64 present, range of 1") << 64 << true << 1 << strRange.arg(0) << false << 0;
}

void TestDevEncodeInfo::capacity()
{
    QFETCH(int, nPresent);
    QFETCH(bool, bRange);
    QFETCH(int, nAddresses);
    QFETCH(QString, strMessage);
    QFETCH(bool, bClosed);
    QFETCH(int, nAdded);
    FillEncoders(nPresent);
    DevEncodeInfo dlg;
    dlg.show();
    if (bRange)
        FillRange(dlg, QStringLiteral("172.20.0.1"), QStringLiteral("172.20.0.%1").arg(nAddresses));
    else
        FillSingle(dlg, QStringLiteral("One More"), QStringLiteral("172.20.0.1"));
    Edit(&dlg, "oUserEdit")->setText(QStringLiteral("admin"));
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    Child<QPushButton>(&dlg, "btnPublic")->click();
    if (bClosed)
        QTRY_COMPARE(spyFinished.count(), 1);
    else
        QVERIFY(dlg.isVisible());
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
    QCOMPARE(static_cast<int>(EncoderNames().size()), nPresent + nAdded);
    // The credentials are saved even when the limit refused the add.
    QSettings settings(DevCredentials::ConfigFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("EncoderUserInfo/User")).toString(), QStringLiteral("admin"));
}

// The port row is hidden in DDNS mode, yet the stored device still gets port 80. The domain goes
// into m_strIp as typed, with address type 2.
void TestDevEncodeInfo::ddnsMode()
{
    DevEncodeInfo dlg;
    dlg.show();
    Child<QRadioButton>(&dlg, "oDdns")->click();
    QVERIFY(!Edit(&dlg, "oPortEdit")->isVisible());
    FillSingle(dlg, QStringLiteral("Remote Shop"), QStringLiteral("shop7.ddns.example"));
    Edit(&dlg, "oUserEdit")->setText(QStringLiteral("admin"));
    Child<QPushButton>(&dlg, "btnPublic")->click();
    QCOMPARE(dlg.result(), 1);
    std::list<DEV_ID> lstDev;
    m_pSite->svc()->DevGetDeviceList(0, lstDev);
    CDeviceBean dev;
    QCOMPARE(m_pSite->svc()->DevGetElement(lstDev.back(), dev), 0);
    QCOMPARE(dev.m_strIp, std::string("shop7.ddns.example"));
    QCOMPARE(dev.m_nAddrType, 2);
    QCOMPARE(dev.m_nPort, 80);
}

// Only keypad Enter, which is Key_Enter with KeypadModifier, triggers the add. Return and Escape
// must neither close the dialog nor add a device.
void TestDevEncodeInfo::keys_data()
{
    QTest::addColumn<int>("nKey");
    QTest::addColumn<bool>("bAdds");
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestDevEncodeInfo::keys()
{
    QFETCH(int, nKey);
    QFETCH(bool, bAdds);
    DevEncodeInfo dlg;
    dlg.show();
    FillSingle(dlg, QStringLiteral("Key Cam"), QStringLiteral("192.168.9.19"));
    Edit(&dlg, "oUserEdit")->setText(QStringLiteral("admin"));
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    // The key goes straight to the address edit, and the modifier matches the key: KeypadModifier
    // for Key_Enter, none otherwise.
    QTest::keyClick(Edit(&dlg, "oDevAddr"), static_cast<Qt::Key>(nKey),
                    nKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(spyFinished.count(), bAdds ? 1 : 0);
    QCOMPARE(EncoderNames().back() == "Key Cam", bAdds);
}

void TestDevEncodeInfo::addToGroup_data()
{
    QTest::addColumn<bool>("bChoose");
    QTest::newRow("cancelled") << false;
    QTest::newRow("chosen") << true;
}

// The WhenShown hook is armed before the click that opens the group picker. It either rejects the
// picker or selects row 1 of oGroupTree and confirms. Cancelling keeps the dialog open with its
// fields intact, adds nothing and writes no credentials. Choosing adds the device, closes the
// dialog, and puts the device last in Members(2).
void TestDevEncodeInfo::addToGroup()
{
    QFETCH(bool, bChoose);
    DevEncodeInfo dlg;
    dlg.show();
    FillSingle(dlg, QStringLiteral("Group Cam"), QStringLiteral("192.168.9.29"));
    Edit(&dlg, "oUserEdit")->setText(QStringLiteral("someone"));
    const QByteArray before = ConfigBytes();
    WhenShown<DevSelectGroupDlg>([bChoose](DevSelectGroupDlg* pPicker) {
        if (!bChoose) {
            pPicker->reject();
            return;
        }
        auto* pTree = pPicker->findChild<TreeViewEx*>(QStringLiteral("oGroupTree"));
        pTree->setCurrentIndex(pTree->model()->index(1, 0));
        pPicker->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    });
    ButtonByText(&dlg, QStringLiteral("Add to Group..."))->click();
    if (!bChoose) {
        QVERIFY(dlg.isVisible());
        QCOMPARE(ConfigBytes(), before);
        QCOMPARE(Edit(&dlg, "oDevNameEdit")->text(), QStringLiteral("Group Cam"));
        QVERIFY(EncoderNames().back() != "Group Cam");
        return;
    }
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(EncoderNames().back(), std::string("Group Cam"));
    std::list<DEV_ID> lstDev;
    m_pSite->svc()->DevGetDeviceList(0, lstDev);
    QCOMPARE(Members(2).back(), lstDev.back());
}

// With an empty user, OK shows one kind-1 message and does not finish. With a user it accepts,
// GetUser returns the typed name, and the untouched password comes back empty. A second prompt
// shows that Cancel after a refused OK still ends with result 0.
void TestDevEncodeInfo::promptNeedsAUser()
{
    Dev_AddEncodeInfo prompt;
    prompt.show();
    QCOMPARE(prompt.windowTitle(), QStringLiteral("Device Info"));
    QSignalSpy spyFinished(&prompt, &QDialog::finished);
    Child<QPushButton>(&prompt, "btnPublic")->click();
    QCOMPARE(m_pMessages->All(), QStringList{"The username cannot be empty."});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    QCOMPARE(spyFinished.count(), 0);
    Edit(&prompt, "oUserEdit")->setText(QStringLiteral("installer"));
    Child<QPushButton>(&prompt, "btnPublic")->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(prompt.result(), 1);
    QCOMPARE(prompt.GetUser(), QStringLiteral("installer"));
    QVERIFY(prompt.GetPassword().isEmpty());

    // Cancel after a refused OK: nothing.
    Dev_AddEncodeInfo other;
    other.show();
    Child<QPushButton>(&other, "btnPublic")->click();
    Child<QPushButton>(&other, "btnCancel")->click();
    QCOMPARE(other.result(), 0);
}

TORVEL_TEST_MAIN(TestDevEncodeInfo)
#include "tst_dev_encode_info.moc"
