// The decoding-device page and its dialog: the table's texts and colours, the limits, the
// commands with their rights and failures, and what the dialog sends and remembers.

#include "TestMain.h"
#include "client_settings.h"
#include "decoder_dev_model_ex.h"
#include "dev_decoder.h"
#include "dev_decoder_info.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"

#include "DeviceTestSupport.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QThreadPool>

#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::MenuCatcher;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Ids of list 1 of DevGetDeviceList, the list these tests count decoders by.
std::list<DEV_ID> Decoders()
{
    std::list<DEV_ID> lst;
    Svc()->DevGetDeviceList(1, lst);
    return lst;
}

// The demo site's ADU, which drives the DX walls.
DEV_ID DemoAdu()
{
    return testsupport::DeviceNamed(DEVICE_TYPE_DECODE, "ADU-01").m_lDevId;
}

// Returns the new id, or -1 if the service refuses the add. By default the decoder has class 1,
// type 130 and port 82.
DEV_ID AddDecoder(const std::string& strName, const std::string& strIp, int nType = 130)
{
    CDeviceBean dev;
    dev.m_strName = strName;
    dev.m_strIp = strIp;
    dev.m_nDevClass = 1;
    dev.m_nDevType = nType;
    dev.m_nPort = 82;
    if (Svc()->DevAddElement(dev, -1) != 0)
        return -1;
    return dev.m_lDevId;
}

void FillDecoders(int nTotal)
{
    for (int i = static_cast<int>(Decoders().size()); i < nTotal; ++i)
        QVERIFY(AddDecoder("Dec " + std::to_string(i), "10.8.0." + std::to_string(1 + i)) > 0);
}

// Linear search of the page's device list. -1 when the id is absent.
int RowOf(DevDecoder& page, DEV_ID lId)
{
    for (int row = 0; row < page.GetDevices().size(); ++row) {
        if (page.GetDevices().at(row).m_lDevId == lId)
            return row;
    }
    return -1;
}

QPushButton* Button(QWidget* pWidget, const char* pszName)
{
    return pWidget->findChild<QPushButton*>(QLatin1String(pszName));
}

QLineEdit* Edit(QWidget* pWidget, const char* pszName)
{
    return pWidget->findChild<QLineEdit*>(QLatin1String(pszName));
}

// A bean shaped like a discovery hit, named from its IP.
CDeviceBean Found(const std::string& strIp)
{
    CDeviceBean dev;
    dev.m_strName = "TX-A8_" + strIp;
    dev.m_strIp = strIp;
    dev.m_nDevClass = 1;
    dev.m_nDevType = 130;
    dev.m_nPort = 82;
    return dev;
}

} // namespace

class TestDevDecoder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The site must be logged in before any page is built.
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        // Created after the site, so only messages shown during the test are collected.
        m_pMessages.reset(new Messages);
    }
    void cleanup()
    {
        // Drops any WhenShown handler first. The pool is then given up to 10 s to finish
        // background work before the site is torn down.
        testsupport::StopWatching();
        m_pMessages.reset();
        QThreadPool::globalInstance()->waitForDone(10000);
        m_pSite.reset();
    }

    void typeCell_data();
    void typeCell();
    void statusCell_data();
    void statusCell();
    void addWithinTheLimit();
    void discoveryAddWithinTheRoom();
    void failedDeleteKeepsChecks();
    void headerToggleUnderAFilter();
    void withoutTheRight();
    void contextMenuOnlyForOnlineDecoders();
    void statusBurstCostsOneReload();

    void dialogChecksInOrder();
    void dialogSendsAndRemembers();
    void dialogRefusalKeepsItOpen();
    void editUsesTheDecodersOwnCredentials();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

// The text depends on class and type together. Class 1 with 128 or 129 names ADU or CDU; class 1
// with 130, and class 0 with 128, give an empty text.
void TestDevDecoder::typeCell_data()
{
    QTest::addColumn<int>("nClass");
    QTest::addColumn<int>("nType");
    QTest::addColumn<QString>("strText");
    QTest::newRow("128") << 1 << 128 << "ADU";
    QTest::newRow("129") << 1 << 129 << "CDU";
    QTest::newRow("130, added by the client") << 1 << 130 << "";
    QTest::newRow("128 of another category") << 0 << 128 << "";
}

void TestDevDecoder::typeCell()
{
    QFETCH(int, nClass);
    QFETCH(int, nType);
    QFETCH(QString, strText);
    CDeviceBean dev;
    dev.m_nDevClass = nClass;
    dev.m_nDevType = nType;
    QCOMPARE(DecoderDevModelEx::TypeText(dev), strText);
}

void TestDevDecoder::statusCell_data()
{
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<bool>("bOnline");
    QTest::newRow("online") << 0 << true;
    QTest::newRow("server mode") << 2014 << true;
    QTest::newRow("alarm binding failed") << 5095 << true;
    QTest::newRow("time-out") << int(SVC_ERR_REQUEST_TIMEOUT) << false;
}

// Status 0 and two other codes show "Online" in white. The time-out shows "Offline(" plus its
// inline error text, in grey 0x939FB1.
void TestDevDecoder::statusCell()
{
    QFETCH(int, nStatus);
    QFETCH(bool, bOnline);
    const DEV_ID lAdu = DemoAdu();
    // For status 0 the demo ADU keeps its own status, which the "online" row expects to show as
    // online.
    if (nStatus != 0)
        QCOMPARE(SimControl::SetDeviceStatus(lAdu, nStatus), 0);
    DevDecoder page;
    const int nRow = RowOf(page, lAdu);
    QVERIFY(nRow >= 0);
    const QModelIndex status = page.GetModel()->index(nRow, DecoderDevModelEx::ColStatus);
    QCOMPARE(status.data().toString(),
             bOnline ? QStringLiteral("Online")
                     : QStringLiteral("Offline(%1)").arg(TxtErrCode::GetInstance()->GetErrorTextInline(nStatus)));
    const QColor colour = bOnline ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x93, 0x9F, 0xB1);
    QCOMPARE(status.data(Qt::ForegroundRole).value<QColor>(), colour);
    QCOMPARE(page.GetModel()->index(nRow, DecoderDevModelEx::ColType).data().toString(), QStringLiteral("ADU"));
}

void TestDevDecoder::addWithinTheLimit()
{
    // At 31 decoders there is still room: Add opens the dialog, with port 82 filled in.
    FillDecoders(31);
    DevDecoder page;
    bool bOpened = false;
    WhenShown<DevDecoderInfo>([&](DevDecoderInfo* pDlg) {
        bOpened = true;
        QCOMPARE(Edit(pDlg, "oDcPortEdit")->text(), QStringLiteral("82"));
        pDlg->reject();
    });
    Button(&page, "btnAdd")->click();
    QVERIFY(bOpened);

    FillDecoders(32);
    // The 32nd decoder was added outside the page, so the wait lasts until the page has reloaded
    // it.
    QTRY_COMPARE(page.GetDevices().size(), 32);
    // Removes the first handler so that only the second one can set bOpened.
    testsupport::StopWatching();
    bOpened = false;
    WhenShown<DevDecoderInfo>([&](DevDecoderInfo* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    Button(&page, "btnAdd")->click();
    // Lets any queued dialog open before checking that none did.
    QApplication::processEvents();
    QVERIFY(!bOpened);
    QCOMPARE(m_pMessages->All(), QStringList{"The number of decoding devices reached the upper limit."});
}

void TestDevDecoder::discoveryAddWithinTheRoom()
{
    // 30 existing against the limit of 32 leaves room for 2.
    FillDecoders(30);
    DevDecoder page;
    QList<CDeviceBean> lstThree{Found("172.21.0.1"), Found("172.21.0.2"), Found("172.21.0.3")};
    // Three hits exceed the room. The message names the limit and the room left, and none of the
    // three is added.
    page.addToGroup_slot(-1, lstThree);
    QCOMPARE(m_pMessages->All(),
             QStringList{"Up to 32 devices are allowed and 2 more can be added. Please set the IP segment again."});
    QCOMPARE(Decoders().size(), size_t(30));

    QList<CDeviceBean> lstTwo = lstThree.mid(0, 2);
    page.addToGroup_slot(-1, lstTwo);
    // The add runs in the background. The page is idle again once it is done.
    QTRY_VERIFY(!page.IsBusy());
    QCOMPARE(Decoders().size(), size_t(32));
    // A decoder the client adds keeps its type code.
    CDeviceBean dev;
    Svc()->DevGetElement(Decoders().back(), dev);
    QCOMPARE(dev.m_nDevType, 130);
}

void TestDevDecoder::failedDeleteKeepsChecks()
{
    const DEV_ID lNew = AddDecoder("Dec A", "10.8.1.1");
    DevDecoder page;
    page.GetModel()->SetCheckedIds({lNew});
    SimControl::FailNext("DevDelElements", 1, SVC_ERR_DB_OPERATION);
    // Answers the delete confirmation with yes.
    AnswerQuestion(true);
    Button(&page, "btnDel")->click();
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    // The failed delete leaves the decoder checked. The retry both clears the checks and removes
    // the row.
    QCOMPARE(page.GetModel()->CheckedIds(), QList<qint64>{lNew});

    AnswerQuestion(true);
    Button(&page, "btnDel")->click();
    QVERIFY(page.GetModel()->CheckedIds().isEmpty());
    QTRY_VERIFY(RowOf(page, lNew) < 0);
}

void TestDevDecoder::headerToggleUnderAFilter()
{
    AddDecoder("Dec A", "10.8.1.1");
    AddDecoder("Dec B", "10.8.1.2");
    DevDecoder page;
    auto* pSearch = page.findChild<SearchEdit*>(QStringLiteral("oSearchWidget"));
    // The filter matches only the two decoders added here.
    TypeFilter(pSearch, QStringLiteral("10.8.1."));
    page.onTableViewHeaderClicked(0);
    QCOMPARE(page.GetModel()->CheckedIds().size(), 2);
    // Not every decoder is checked (the filter hid the others): the header checks the visible
    // ones again rather than clearing.
    page.onTableViewHeaderClicked(0);
    QCOMPARE(page.GetModel()->CheckedIds().size(), 2);
    TypeFilter(pSearch, QString());
    // With no filter, the header checks every decoder. The next click finds all checked and clears
    // them.
    page.onTableViewHeaderClicked(0);
    QCOMPARE(page.GetModel()->CheckedIds().size(), page.GetDevices().size());
    page.onTableViewHeaderClicked(0);
    QVERIFY(page.GetModel()->CheckedIds().isEmpty());
}

void TestDevDecoder::withoutTheRight()
{
    DevDecoder page;
    // Turns off one right of admin, then makes the page re-read its rights.
    SimControl::SetUserPermission("admin", 28, false);
    page.UpdatePermission();
    for (const char* pszName : {"btnAdd", "btnEdit", "btnDel", "btnCfg"}) {
        QVERIFY2(!Button(&page, pszName)->isEnabled(), pszName);
        QCOMPARE(Button(&page, pszName)->toolTip(), QStringLiteral("No Rights"));
    }
    page.GetModel()->SetCheckedIds({Decoders().back()});
    bool bOpened = false;
    WhenShown<DevDecoderInfo>([&](DevDecoderInfo* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    // Calling the edit and double-click slots directly must neither open the dialog nor show a
    // message.
    page.on_btnEdit_clicked();
    page.on_oTableView_doubleClicked(page.GetModel()->index(0, 1));
    QApplication::processEvents();
    QVERIFY(!bOpened);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestDevDecoder::contextMenuOnlyForOnlineDecoders()
{
    const DEV_ID lAdu = DemoAdu();
    DevDecoder page;
    page.show();
    auto* pTable = page.findChild<TableViewEx*>(QStringLiteral("oTableView"));
    // Selects the ADU's row so the context menu applies to it.
    pTable->setCurrentIndex(page.GetModel()->index(RowOf(page, lAdu), 1));
    {
        MenuCatcher catcher;
        // While the ADU is online, its menu offers just "Configuration".
        page.show_ViewContextMenu(QPoint(5, 5));
        QCOMPARE(catcher.lstTexts, QStringList{"Configuration"});
    }
    QCOMPARE(SimControl::SetDeviceStatus(lAdu, SVC_ERR_REQUEST_TIMEOUT), 0);
    QTRY_VERIFY(page.GetModel()
                    ->index(RowOf(page, lAdu), DecoderDevModelEx::ColStatus)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("Offline(")));
    // The row is looked up and selected again after the reload the status change caused.
    pTable->setCurrentIndex(page.GetModel()->index(RowOf(page, lAdu), 1));
    MenuCatcher catcher;
    page.show_ViewContextMenu(QPoint(5, 5));
    // Once offline, no menu item is offered.
    QVERIFY(catcher.lstTexts.isEmpty());
}

void TestDevDecoder::statusBurstCostsOneReload()
{
    DevDecoder page;
    const DEV_ID lAdu = DemoAdu();
    SimControl::ResetCallCounts();
    // Twenty status events for one device.
    for (int i = 0; i < 20; ++i)
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, lAdu, 0));
    QVERIFY(SimControl::WaitEventsDelivered());
    // The burst costs exactly one list reload.
    QTRY_COMPARE(SimControl::CallCount("DevGetDeviceList"), 1);
    QTRY_VERIFY(!page.findChild<QTimer*>(QStringLiteral("reloadTimer"))->isActive());
    // After the reload timer stops, still no second reload has happened.
    QCOMPARE(SimControl::CallCount("DevGetDeviceList"), 1);
}

// ---- the dialog ----

void TestDevDecoder::dialogChecksInOrder()
{
    DevDecoderInfo dlg;
    dlg.SetDevice(nullptr);
    // The username may start filled from remembered settings, so it is cleared for the last check.
    Edit(&dlg, "oDcUserNameEdit")->clear();
    QPushButton* pOk = Button(&dlg, "btnPublic");
    // Each click reports the first failing check. A name of only spaces passes the name check, so
    // the second click reports the empty IP.
    pOk->click();
    Edit(&dlg, "oDcNameEdit")->setText(QStringLiteral("  "));
    pOk->click();
    Edit(&dlg, "ipWidget")->setText(QStringLiteral("10.8.2.1"));
    pOk->click();
    QCOMPARE(m_pMessages->All(), (QStringList{"The device name cannot be empty.", "The IP/domain cannot be empty.",
                                              "The username cannot be empty."}));
    // Every click failed, so the dialog never accepted.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestDevDecoder::dialogSendsAndRemembers()
{
    DevDecoderInfo dlg;
    dlg.SetDevice(nullptr);
    Edit(&dlg, "oDcNameEdit")->setText(QStringLiteral("Lobby Decoder"));
    Edit(&dlg, "ipWidget")->setText(QStringLiteral("10.8.2.1"));
    // A cleared port is stored as 0.
    Edit(&dlg, "oDcPortEdit")->clear();
    Edit(&dlg, "oDcUserNameEdit")->setText(QStringLiteral("dec"));
    Edit(&dlg, "oDcPasswordEdit")->setText(QStringLiteral("pw 2"));
    Button(&dlg, "btnPublic")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    CDeviceBean dev;
    QCOMPARE(Svc()->DevGetElement(Decoders().back(), dev), 0);
    QCOMPARE(dev.m_strName, std::string("Lobby Decoder"));
    QCOMPARE(dev.m_nPort, 0);
    QCOMPARE(dev.m_nDevClass, 1);
    QCOMPARE(dev.m_nDevType, 130);
    // The device takes the password as typed; the remembered copy is encrypted.
    QCOMPARE(dev.m_strPassword, std::string("pw 2"));
    // The remembered credentials sit in the INI file at DataConfigPath. They are read back through
    // ClientSettings::ReadPassword.
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("DecoderUserInfo/User")).toString(), QStringLiteral("dec"));
    QVERIFY(settings.value(QStringLiteral("DecoderUserInfo/Password")).toString() != QStringLiteral("pw 2"));
    QCOMPARE(ClientSettings::ReadPassword(settings, QStringLiteral("DecoderUserInfo/Password")),
             QStringLiteral("pw 2"));

    // The next dialog starts with them.
    DevDecoderInfo next;
    next.SetDevice(nullptr);
    QCOMPARE(Edit(&next, "oDcUserNameEdit")->text(), QStringLiteral("dec"));
    // The next new-decoder dialog starts with the remembered user and password.
    QCOMPARE(Edit(&next, "oDcPasswordEdit")->text(), QStringLiteral("pw 2"));
}

void TestDevDecoder::dialogRefusalKeepsItOpen()
{
    DevDecoderInfo dlg;
    dlg.SetDevice(nullptr);
    Edit(&dlg, "oDcNameEdit")->setText(QStringLiteral("Lobby Decoder"));
    Edit(&dlg, "ipWidget")->setText(QStringLiteral("10.8.2.1"));
    Edit(&dlg, "oDcUserNameEdit")->setText(QStringLiteral("dec"));
    // The add fails once: the dialog stays open with the error text, and the user is not
    // remembered.
    SimControl::FailNext("DevAddElement", 1, SVC_ERR_DB_OPERATION);
    Button(&dlg, "btnPublic")->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    QVERIFY(!settings.contains(QStringLiteral("DecoderUserInfo/User")));
    // OK again sends again.
    Button(&dlg, "btnPublic")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestDevDecoder::editUsesTheDecodersOwnCredentials()
{
    // Credentials last used for another decoder are remembered...
    {
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        // The inner scope ends the QSettings object before the dialog reads the file.
        settings.setValue(QStringLiteral("DecoderUserInfo/User"), QStringLiteral("other"));
    }
    CDeviceBean dev;
    dev.m_strName = "Dec B";
    dev.m_strIp = "10.8.3.1";
    dev.m_nDevClass = 1;
    dev.m_nDevType = 128;
    dev.m_nPort = 82;
    dev.m_strUser = "owner";
    dev.m_strPassword = "secret";
    QCOMPARE(Svc()->DevAddElement(dev, -1), 0);
    // Reads back the stored bean so the final password comparison uses what the service keeps.
    QCOMPARE(Svc()->DevGetElement(dev.m_lDevId, dev), 0);
    // ...but editing a decoder shows and sends its own.
    DevDecoderInfo dlg;
    // With a device passed in, the button reads "OK", and its port and user come from the device
    // rather than the remembered "other".
    dlg.SetDevice(&dev);
    QCOMPARE(Button(&dlg, "btnPublic")->text(), QStringLiteral("OK"));
    QCOMPARE(Edit(&dlg, "oDcPortEdit")->text(), QStringLiteral("82"));
    QCOMPARE(Edit(&dlg, "oDcUserNameEdit")->text(), QStringLiteral("owner"));
    Edit(&dlg, "oDcNameEdit")->setText(QStringLiteral("Dec B renamed"));
    Button(&dlg, "btnPublic")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    CDeviceBean after;
    QCOMPARE(Svc()->DevGetElement(dev.m_lDevId, after), 0);
    QCOMPARE(after.m_strName, std::string("Dec B renamed"));
    QCOMPARE(after.m_strUser, std::string("owner"));
    // The rename leaves the decoder's own user and password unchanged.
    QCOMPARE(after.m_strPassword, dev.m_strPassword);
}

TORVEL_TEST_MAIN(TestDevDecoder)
#include "tst_dev_decoder.moc"
