// The LAN discovery panel: which answers it lists and for how long, its check column, the
// hand-over of checked devices with the stored credentials, rights, the web page, the passes it
// starts; and its two dialogs, the discovery settings and the network address.

#include "TestMain.h"
#include "client_settings.h"
#include "dev_add_encode_info.h"
#include "dev_encode.h"
#include "dev_modify_ip_address_dlg.h"
#include "dev_search_config.h"
#include "dev_search_form.h"
#include "dev_select_group_dlg.h"
#include "encode_dev_model_ex.h"
#include "ip_address.h"
#include "online_dev_model_ex.h"
#include "search_edit.h"
#include "tableviewex.h"

#include "DeviceTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::MenuCatcher;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

CDiscoveryBean Device(const std::string& strIp, const std::string& strSerial, const std::string& strKind = "IPC",
                      int nWebPort = 80)
{
    CDiscoveryBean b;
    b.m_strIp = strIp;
    b.m_strSerial = strSerial;
    b.m_strModel = strKind == "ADU" ? "TX-A8" : "TC-D2";
    b.m_strDevCfg = "1CH";
    b.m_strVersion = "V1";
    b.m_strDevKind = strKind;
    b.m_nWebPort = nWebPort;
    return b;
}

// The fixtures split the LAN in two ways that the list rules rely on. kCamA sits in 192.168.0.x,
// while kCamB and kCamC sit in 192.168.1.x. kAdu is the only device of kind "ADU" and the only one
// with web port 82, which the decoder add test expects to see as the port.
const CDiscoveryBean kCamA = Device("192.168.0.11", "SA");
const CDiscoveryBean kCamB = Device("192.168.1.101", "SB");
const CDiscoveryBean kCamC = Device("192.168.1.102", "SC");
const CDiscoveryBean kAdu = Device("192.168.0.70", "SD", "ADU", 82);

// Writes the four keys that the discovery settings read, under the group for the mode. The tests
// read encoder mode 0 back from "DevSearch" and decoder mode 1 from "DevDcSearch". QSettings syncs
// when it is destroyed, so the values are on disk before the panel or dialog built next reads
// them.
void WriteSearchSettings(int nMode, bool bAuto, bool bSection, const QString& strStart, const QString& strEnd)
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(DevSearchConfig::GroupOf(nMode));
    settings.setValue(QStringLiteral("EnableAuto"), bAuto);
    settings.setValue(QStringLiteral("EnableSection"), bSection);
    settings.setValue(QStringLiteral("StartAddress"), strStart);
    settings.setValue(QStringLiteral("EndAddress"), strEnd);
}

// Opens a new QSettings on each call so it sees what other objects have written. For an absent key
// it returns an invalid QVariant, and the tests use that to prove nothing was written.
QVariant Setting(const QString& strGroup, const QString& strKey)
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    return settings.value(strGroup + QLatin1Char('/') + strKey);
}

// A panel shown on its own, with a short period when asked (the first period is restarted
// with it).
struct Panel
{
    // SetMode comes before UpdatePermission and show, so the rights and the first pass apply to
    // the chosen mode. With nPeriodMs 0 the form keeps its own period, and tests using Panel(0)
    // rely only on the pass started when the panel is shown.
    explicit Panel(int nMode, int nPeriodMs = 0)
    {
        form.SetMode(nMode);
        form.UpdatePermission();
        form.show();
        if (nPeriodMs > 0) {
            Timer()->setInterval(nPeriodMs);
            Button("btnRefresh")->click();
        }
    }
    // Each accessor looks a child up by object name. findChild returns nullptr when nothing
    // matches, so these names must stay in step with the form's widgets.
    QTimer* Timer() { return form.findChild<QTimer*>(QStringLiteral("periodTimer")); }
    QPushButton* Button(const char* pszName) { return form.findChild<QPushButton*>(QLatin1String(pszName)); }
    TableViewEx* Table() { return form.findChild<TableViewEx*>(QStringLiteral("oOnlineEnctableView")); }
    OnLineDevModelEx* Model() { return form.GetModel(); }
    QString Label() { return form.findChild<QLabel*>(QStringLiteral("lblOnlineInfo"))->text(); }
    QStringList Ips()
    {
        QStringList lst;
        for (int row = 0; row < Model()->rowCount(); ++row)
            lst << Model()->index(row, OnLineDevModelEx::ColIp).data().toString();
        lst.sort();
        return lst;
    }
    // Returns -1 when no row shows that address. The rows that follow look up their row through
    // this.
    int RowOf(const QString& strIp)
    {
        for (int row = 0; row < Model()->rowCount(); ++row) {
            if (Model()->index(row, OnLineDevModelEx::ColIp).data().toString() == strIp)
                return row;
        }
        return -1;
    }
    // Sets the check state through setData on column 0 with CheckStateRole, with no click in the
    // view. That lets tests check rows the filter has hidden.
    void Check(const QString& strIp, bool bChecked = true)
    {
        Model()->setData(Model()->index(RowOf(strIp), 0), bChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    bool IsChecked(const QString& strIp)
    {
        return Model()->index(RowOf(strIp), 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    QString Added(const QString& strIp)
    {
        return Model()->index(RowOf(strIp), OnLineDevModelEx::ColAdded).data().toString();
    }
    // Types the text into the panel's only SearchEdit, the same way a user would filter the table.
    void Filter(const QString& strText) { TypeFilter(form.findChild<SearchEdit*>(), strText); }
    // Matches the menu text exactly and returns nullptr when no action matches. In encoder mode
    // the menu has "Add" and "Add to Group..."; in decoder mode it has one action.
    QAction* AddAction(const QString& strText)
    {
        for (QAction* pAction : Button("btnAdd")->menu()->actions()) {
            if (pAction->text() == strText)
                return pAction;
        }
        return nullptr;
    }
    // Waits for n more period ends and for the answers of the passes they started.
    bool WaitPeriods(int n)
    {
        // The spy is created here, so only period ends after the call are counted. After the wait,
        // the simulator's pending events and the Qt event queue are drained so pass results reach
        // the model before the caller reads it. Returns false after 10 s without n timeouts.
        QSignalSpy spy(Timer(), &QTimer::timeout);
        const bool bOk = testsupport::WaitFor([&] { return spy.count() >= n; }, 10000);
        SimControl::WaitEventsDelivered();
        QApplication::processEvents();
        return bOk;
    }

    DevSearchForm form;
};

// Mode 1 writes "DecoderUserInfo" and every other mode writes "EncoderUserInfo". The password goes
// through ClientSettings::WritePassword, whose stored form the credentials test shows differs from
// the plain text.
void StoreCredentials(int nMode, const QString& strUser, const QString& strPassword)
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(nMode == 1 ? QStringLiteral("DecoderUserInfo") : QStringLiteral("EncoderUserInfo"));
    settings.setValue(QStringLiteral("User"), strUser);
    ClientSettings::WritePassword(settings, QStringLiteral("Password"), strPassword);
}

// Receives what the desktop would open.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Keeps every URL handed to open(), in order, so a test can compare the full list.
    QList<QUrl> lstUrls;
public slots:
    // setUrlHandler is given this slot's name as a string, so the slot must stay named "open" and
    // take a const QUrl&.
    void open(const QUrl& url) { lstUrls << url; }
};

} // namespace

class TestDevSearchForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. Each gets a fresh logged-in site and an
    // empty message catcher, so counts such as Messages::All() start from nothing.
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        m_pMessages.reset(new Messages);
    }
    void cleanup()
    {
        // Teardown runs in reverse of init. The site is reset last, only after the thread pool has
        // drained.
        testsupport::StopWatching();
        m_pMessages.reset();
        // No pass of this test may answer into the next test's site.
        QThreadPool::globalInstance()->waitForDone(10000);
        // The site goes only once no pool task is left that could still use it.
        m_pSite.reset();
    }

    void listRules_data();
    void listRules();
    void periodsDropSilentDevicesAndKeepChecks();
    void demoNetworkMarksManagedDevices();
    void headerToggle();
    void addWithNothingChecked();
    void addAsksForCredentialsOnce();
    void cancelledPromptOrGroupAddsNothing();
    void decoderModeAddsDecoders();
    void addedFollowsThePage();
    void withoutTheRight();
    void webPageOfTheCurrentRow();
    void hangingPassDoesNotPileUp();
    void editNetworkAddress();
    void defaultMask_data();
    void defaultMask();

    void settingsDefaults();
    void validIp_data();
    void validIp();
    void settingsLinkTheFirstThreeParts();
    void settingsRefusals();
    void addressDialogChecks_data();
    void addressDialogChecks();

private:
    // Both are created in init and released in cleanup, so they exist only for the duration of one
    // test function.
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestDevSearchForm::listRules_data()
{
    QTest::addColumn<int>("nMode");
    QTest::addColumn<bool>("bAuto");
    QTest::addColumn<bool>("bSection");
    QTest::addColumn<QString>("strStart");
    QTest::addColumn<QString>("strEnd");
    QTest::addColumn<QStringList>("lstIps");
    // kCamA answers both the automatic probe and the 192.168.0.x segment, yet must appear once.
    // kCamB comes from the automatic probe alone.
    QTest::newRow("answering both probes, listed once")
        << 0 << true << true << "192.168.0.1"
        << "192.168.0.255" << QStringList{"192.168.0.11", "192.168.1.101"};
    QTest::newRow("encoders leave the decoder out") << 0 << true << false << "192.168.0.1"
                                                    << "192.168.0.255" << QStringList{"192.168.0.11", "192.168.1.101"};
    QTest::newRow("decoders keep only it") << 1 << true << false << "192.168.0.1"
                                           << "192.168.0.255" << QStringList{"192.168.0.70"};
    // Only the segment probe runs, over 192.168.1.x. kCamB (.1.101) is the only set device in it,
    // so kCamA and kAdu in .0.x stay out.
    QTest::newRow("segment only") << 0 << false << true << "192.168.1.1"
                                  << "192.168.1.255" << QStringList{"192.168.1.101"};
    QTest::newRow("decoder in a segment") << 1 << false << true << "192.168.0.1"
                                          << "192.168.0.255" << QStringList{"192.168.0.70"};
    // With both probes off, nothing is listed, even though three devices answer on the LAN.
    QTest::newRow("neither probe") << 0 << false << false << "192.168.0.1"
                                   << "192.168.0.255" << QStringList{};
}

void TestDevSearchForm::listRules()
{
    QFETCH(int, nMode);
    QFETCH(bool, bAuto);
    QFETCH(bool, bSection);
    QFETCH(QString, strStart);
    QFETCH(QString, strEnd);
    QFETCH(QStringList, lstIps);
    SimControl::SetLanDevices({kCamA, kCamB, kAdu});
    WriteSearchSettings(nMode, bAuto, bSection, strStart, strEnd);
    // A 150 ms period keeps the two extra periods waited on below short.
    Panel panel(nMode, 150);
    QTRY_COMPARE(panel.Ips(), lstIps);
    // Two whole periods later the same devices, each once.
    QVERIFY(panel.WaitPeriods(2));
    QCOMPARE(panel.Ips(), lstIps);
    // The label shows the count of listed devices; with two it reads "Online Device (2)".
    QCOMPARE(panel.Label(), QStringLiteral("Online Device (%1)").arg(lstIps.size()));
}

void TestDevSearchForm::periodsDropSilentDevicesAndKeepChecks()
{
    SimControl::SetLanDevices({kCamA, kCamB, kCamC});
    // A 200 ms period lets a device be dropped and come back within the default QTRY wait.
    Panel panel(0, 200);
    QTRY_COMPARE(panel.Ips().size(), 3);
    panel.Check("192.168.0.11");
    panel.Check("192.168.1.101");

    // The second camera falls silent: gone after the first period without its answer.
    SimControl::SetLanDevices({kCamA, kCamC});
    QTRY_COMPARE(panel.Ips(), (QStringList{"192.168.0.11", "192.168.1.102"}));
    QVERIFY(panel.IsChecked("192.168.0.11"));
    QVERIFY(!panel.IsChecked("192.168.1.102"));

    // It answers again and comes back unchecked; the kept row still has its check.
    SimControl::SetLanDevices({kCamA, kCamB, kCamC});
    QTRY_COMPARE(panel.Ips().size(), 3);
    QVERIFY(!panel.IsChecked("192.168.1.101"));
    QVERIFY(panel.IsChecked("192.168.0.11"));

    // The count includes rows the filter hides.
    panel.Filter(QStringLiteral("192.168.1."));
    QVERIFY(panel.Table()->isRowHidden(panel.RowOf("192.168.0.11")));
    // A whole period passes under the filter. Its recount must not unhide the filtered row, and
    // the label must still include it.
    QVERIFY(panel.WaitPeriods(1));
    QCOMPARE(panel.Label(), QStringLiteral("Online Device (3)"));
    QVERIFY(panel.Table()->isRowHidden(panel.RowOf("192.168.0.11")));

    // Silence empties the table; a hidden panel stops its period and starts afresh when shown.
    SimControl::SetLanDevices({});
    QTRY_COMPARE(panel.Ips().size(), 0);
    panel.form.hide();
    // Hiding alone stops the timer; no refresh click is needed.
    QVERIFY(!panel.Timer()->isActive());
    SimControl::SetLanDevices({kCamA});
    panel.form.show();
    // Showing restarts the timer, and the new pass finds the camera that answers since.
    QVERIFY(panel.Timer()->isActive());
    QTRY_COMPARE(panel.Ips(), QStringList{"192.168.0.11"});
}

void TestDevSearchForm::demoNetworkMarksManagedDevices()
{
    // No LAN devices are set here, so the panel lists the simulator's demo network as it stands.
    Panel panel(0);
    // Managed devices answer as well, marked as added; the recorder is one of them.
    QTRY_VERIFY(panel.RowOf("192.168.1.10") >= 0 && panel.RowOf("192.168.1.101") >= 0);
    // A row carries its mark as soon as it is listed.
    QCOMPARE(panel.Added("192.168.1.10"), QStringLiteral("Yes"));
    QCOMPARE(panel.Added("192.168.1.101"), QStringLiteral("No"));
    QCOMPARE(panel.RowOf("192.168.0.70"), -1);
    // The check column's header shows a check mark rather than a word.
    QCOMPARE(panel.Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("√"));
    // Sorted by address as numbers: .0.x before .1.x before .1.10x.
    panel.Model()->sort(OnLineDevModelEx::ColIp, Qt::AscendingOrder);
    const QModelIndex first = panel.Model()->index(0, OnLineDevModelEx::ColIp);
    QVERIFY(first.data().toString().startsWith(QStringLiteral("192.168.0.")));
    QVERIFY(panel.RowOf("192.168.1.10") < panel.RowOf("192.168.1.101"));
}

void TestDevSearchForm::headerToggle()
{
    SimControl::SetLanDevices({kCamA, kCamB, kCamC});
    Panel panel(0);
    QTRY_COMPARE(panel.Ips().size(), 3);
    panel.Filter(QStringLiteral("192.168.1."));
    // The hidden row and one visible row are checked; the other visible one is not.
    panel.Check("192.168.0.11");
    panel.Check("192.168.1.101");
    QHeaderView* pHeader = panel.Table()->horizontalHeader();
    // Points 5 px into section 0, at half the header's height. A press and release on the viewport
    // count as a header click. Before it, .0.11 (hidden) and .1.101 are checked and .1.102 is not.
    // Because a visible row was unchecked, the click checks every visible row and clears the
    // hidden one.
    const QPoint where(pHeader->sectionViewportPosition(0) + 5, pHeader->height() / 2);
    QTest::mousePress(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QVERIFY(panel.IsChecked("192.168.1.101"));
    QVERIFY(panel.IsChecked("192.168.1.102"));
    QVERIFY(!panel.IsChecked("192.168.0.11"));
    // Every visible row checked: the header unchecks all.
    panel.Check("192.168.0.11");
    QTest::mousePress(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    for (const QString& strIp : {"192.168.0.11", "192.168.1.101", "192.168.1.102"})
        QVERIFY2(!panel.IsChecked(strIp), qPrintable(strIp));
}

void TestDevSearchForm::addWithNothingChecked()
{
    SimControl::SetLanDevices({kCamA});
    Panel panel(0);
    QTRY_COMPARE(panel.Ips().size(), 1);
    // The spy shows that neither action hands anything over when no row is checked.
    QSignalSpy spy(&panel.form, &DevSearchForm::add_to_group);
    panel.AddAction("Add")->trigger();
    panel.AddAction("Add to Group...")->trigger();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_pMessages->All(),
             (QStringList{"Please select the desired device to add.", "Please select the desired device to add."}));
    // Both refusals are of the same message kind.
    QCOMPARE(m_pMessages->Kinds(), (QList<int>{1, 1}));
}

void TestDevSearchForm::addAsksForCredentialsOnce()
{
    SimControl::SetLanDevices({kCamA, kCamB});
    Panel panel(0);
    QTRY_COMPARE(panel.Ips().size(), 2);
    QList<QList<CDeviceBean>> lstAdded;
    QList<ORG_ID> lstGroups;
    // The lambda copies the list and group from each emission, so the test can inspect every
    // hand-over after the emitting call has returned.
    connect(&panel.form, &DevSearchForm::add_to_group, this, [&](ORG_ID lGroup, QList<CDeviceBean>& lst) {
        lstGroups << lGroup;
        lstAdded << lst;
    });
    panel.Check("192.168.0.11");
    panel.Check("192.168.1.101");
    int nPrompts = 0;
    // The hook answers each credentials prompt as soon as it appears. It fills user and password
    // and confirms, and counts the prompts so the second add can prove none came.
    WhenShown<Dev_AddEncodeInfo>([&](Dev_AddEncodeInfo* pPrompt) {
        ++nPrompts;
        pPrompt->findChild<QLineEdit*>(QStringLiteral("oUserEdit"))->setText(QStringLiteral("ops"));
        pPrompt->findChild<QLineEdit*>(QStringLiteral("oPasswordEdit"))->setText(QStringLiteral("pw1"));
        pPrompt->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    });
    panel.AddAction("Add")->trigger();
    QCOMPARE(nPrompts, 1);
    // The plain "Add" action hands over group -1, with no group chosen.
    QCOMPARE(lstGroups, QList<ORG_ID>{-1});
    // Both checked devices arrive in one emission, in the order the assertions below assume, with
    // kCamA first.
    QCOMPARE(lstAdded.at(0).size(), 2);
    const CDeviceBean& dev = lstAdded.at(0).at(0);
    QCOMPARE(dev.m_strIp, std::string("192.168.0.11"));
    QCOMPARE(dev.m_strName, std::string("TC-D2_192.168.0.11"));
    QCOMPARE(dev.m_strUser, std::string("ops"));
    QCOMPARE(dev.m_strPassword, std::string("pw1"));
    // These pins follow kCamA's fields. The class is 0 for an encoder, the port is its web port
    // 80, and the channel config is copied. The type is the -1 that an encoder is given here.
    QCOMPARE(dev.m_nDevClass, 0);
    QCOMPARE(dev.m_nDevType, -1);
    QCOMPARE(dev.m_nPort, 80);
    QCOMPARE(dev.m_strDevCfg, std::string("1CH"));
    // The checks are spent; the password is kept encrypted.
    QVERIFY(!panel.IsChecked("192.168.0.11"));
    QCOMPARE(Setting("EncoderUserInfo", "User").toString(), QStringLiteral("ops"));
    // The raw ini value differs from "pw1", yet ReadPassword turns it back into "pw1".
    QVERIFY(Setting("EncoderUserInfo", "Password").toString() != QStringLiteral("pw1"));
    {
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        QCOMPARE(ClientSettings::ReadPassword(settings, QStringLiteral("EncoderUserInfo/Password")),
                 QStringLiteral("pw1"));
    }

    // The next add asks nothing.
    panel.Check("192.168.1.101");
    panel.AddAction("Add")->trigger();
    // Lets any queued prompt appear before the count is checked, so a late prompt would be caught.
    QApplication::processEvents();
    QCOMPARE(nPrompts, 1);
    QCOMPARE(lstAdded.size(), 2);
    // The second hand-over reuses the stored password without asking.
    QCOMPARE(lstAdded.at(1).at(0).m_strPassword, std::string("pw1"));
}

void TestDevSearchForm::cancelledPromptOrGroupAddsNothing()
{
    SimControl::SetLanDevices({kCamA});
    Panel panel(0);
    QTRY_COMPARE(panel.Ips().size(), 1);
    QSignalSpy spy(&panel.form, &DevSearchForm::add_to_group);
    panel.Check("192.168.0.11");
    // Cancelling the prompt stops the add before any emission or settings write.
    WhenShown<Dev_AddEncodeInfo>([](Dev_AddEncodeInfo* pPrompt) { pPrompt->reject(); });
    panel.AddAction("Add")->trigger();
    QCOMPARE(spy.count(), 0);
    // A cancelled add keeps the checks, unlike a completed one, which spends them.
    QVERIFY(panel.IsChecked("192.168.0.11"));
    QVERIFY(!Setting("EncoderUserInfo", "User").isValid());

    // With credentials stored, a cancelled group choice adds nothing either.
    StoreCredentials(0, "ops", "pw1");
    bool bChoiceShown = false;
    // With credentials stored, the group dialog is the first and only dialog shown, and rejecting
    // it stops the add.
    WhenShown<DevSelectGroupDlg>([&](DevSelectGroupDlg* pDlg) {
        bChoiceShown = true;
        pDlg->reject();
    });
    panel.AddAction("Add to Group...")->trigger();
    QVERIFY(bChoiceShown);
    QCOMPARE(spy.count(), 0);
}

void TestDevSearchForm::decoderModeAddsDecoders()
{
    SimControl::SetLanDevices({kCamA, kAdu});
    // Decoder credentials are stored ahead, so no prompt is expected in this test.
    StoreCredentials(1, "dec", "pw2");
    Panel panel(1);
    QTRY_COMPARE(panel.Ips(), QStringList{"192.168.0.70"});
    // Decoder mode offers only "Add", with no group choice.
    QCOMPARE(panel.Button("btnAdd")->menu()->actions().size(), 1);
    QList<CDeviceBean> lstAdded;
    ORG_ID lGroup = 0;
    connect(&panel.form, &DevSearchForm::add_to_group, this, [&](ORG_ID lId, QList<CDeviceBean>& lst) {
        lGroup = lId;
        lstAdded = lst;
    });
    panel.Check("192.168.0.70");
    panel.AddAction("Add")->trigger();
    QCOMPARE(lGroup, -1LL);
    QCOMPARE(lstAdded.size(), 1);
    // Class 1 and type 130 are the values pinned for a decoder. Port 82 is copied from kAdu's web
    // port, so the port follows the answer and not a fixed default.
    QCOMPARE(lstAdded.at(0).m_nDevClass, 1);
    QCOMPARE(lstAdded.at(0).m_nDevType, 130);
    QCOMPARE(lstAdded.at(0).m_nPort, 82);
    QCOMPARE(lstAdded.at(0).m_strUser, std::string("dec"));
    QCOMPARE(lstAdded.at(0).m_strPassword, std::string("pw2"));
}

void TestDevSearchForm::addedFollowsThePage()
{
    SimControl::SetLanDevices({kCamA, kCamB});
    StoreCredentials(0, "ops", "pw1");
    // The encoding-device page hosts the panel and adds what it hands over.
    DevEncode page;
    page.UpdatePermission();
    page.show();
    // The page holds the panel under the object name "oSearch" and connects its hand-over to its
    // own add.
    auto* pForm = page.findChild<DevSearchForm*>(QStringLiteral("oSearch"));
    QTRY_COMPARE(pForm->GetModel()->rowCount(), 2);
    OnLineDevModelEx* pModel = pForm->GetModel();
    const auto added = [&](const QString& strIp) {
        for (int row = 0; row < pModel->rowCount(); ++row) {
            if (pModel->index(row, OnLineDevModelEx::ColIp).data().toString() == strIp)
                return pModel->index(row, OnLineDevModelEx::ColAdded).data().toString();
        }
        return QString();
    };
    QCOMPARE(added("192.168.0.11"), QStringLiteral("No"));
    for (int row = 0; row < pModel->rowCount(); ++row) {
        if (pModel->index(row, OnLineDevModelEx::ColIp).data().toString() == QLatin1String("192.168.0.11"))
            pModel->setData(pModel->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    // The first menu action is "Add". Stored credentials mean no prompt appears, and the page
    // takes the device.
    pForm->findChild<QPushButton*>(QStringLiteral("btnAdd"))->menu()->actions().at(0)->trigger();

    CDeviceBean probe;
    probe.m_strIp = "192.168.0.11";
    // Waits until the service reports the value 7 for kCamA's address, once the page's add has
    // reached it.
    QTRY_COMPARE(m_pSite->svc()->DevCheckExist(probe), 7);
    QTRY_VERIFY(!page.IsBusy());
    // The mark follows at the next period end, or when the host asks.
    pForm->RefreshAddedState();
    QCOMPARE(added("192.168.0.11"), QStringLiteral("Yes"));
    QCOMPARE(added("192.168.1.101"), QStringLiteral("No"));

    // Deleted through the page: "No" once its task is done.
    std::list<DEV_ID> lstDev;
    m_pSite->svc()->DevGetDeviceList(0, lstDev);
    // Checks the last device the service lists, which the test takes to be the one just added.
    page.GetModel()->SetCheckedIds({lstDev.back()});
    // Answers the delete confirmation ahead of the click, so the click does not block on a
    // question.
    testsupport::AnswerQuestion(true);
    page.findChild<QPushButton*>(QStringLiteral("oDelBtn"))->click();
    // QTRY is needed because the mark returns to "No" only after the delete task ends.
    QTRY_COMPARE(added("192.168.0.11"), QStringLiteral("No"));
}

void TestDevSearchForm::withoutTheRight()
{
    SimControl::SetLanDevices({kCamA});
    Panel panel(0);
    QTRY_COMPARE(panel.Ips().size(), 1);
    // Lets the first pass's results settle in the view before a current row is set.
    QApplication::processEvents();
    panel.Table()->setCurrentIndex(panel.Model()->index(0, 1));

    // Takes permission 28 from the logged-in user. The next UpdatePermission must disable all
    // three buttons.
    SimControl::SetUserPermission("admin", 28, false);
    panel.form.UpdatePermission();
    for (const char* pszName : {"btnAdd", "btnRefresh", "btnConfig"}) {
        QVERIFY2(!panel.Button(pszName)->isEnabled(), pszName);
        QCOMPARE(panel.Button(pszName)->toolTip(), QStringLiteral("No Rights"));
    }
    {
        // The catcher is scoped so it stops watching before the second catcher below is made.
        MenuCatcher catcher;
        panel.form.show_OnlineViewContextMenu(QPoint(5, 5));
        QApplication::processEvents();
        // Without the right, no context menu appears even with a current row.
        QVERIFY(!catcher.bSeen);
    }

    SimControl::SetUserPermission("admin", 28, true);
    panel.form.UpdatePermission();
    QVERIFY(panel.Button("btnAdd")->isEnabled());
    // The current row is set again after the permission update, before the menu is asked for.
    panel.Table()->setCurrentIndex(panel.Model()->index(0, 1));
    MenuCatcher catcher;
    panel.form.show_OnlineViewContextMenu(QPoint(5, 5));
    QVERIFY(catcher.bSeen);
    // With the right, the menu holds exactly one entry.
    QCOMPARE(catcher.lstTexts, QStringList{"Access Web Page"});
}

void TestDevSearchForm::webPageOfTheCurrentRow()
{
    // The demo network has one camera serving its page on 8080.
    Panel panel(0);
    QTRY_VERIFY(panel.RowOf("192.168.1.103") >= 0);
    UrlSink sink;
    // http URLs are routed to the sink for the length of the call. The handler is removed at once,
    // so later tests open nothing through it.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "open");
    panel.Table()->setCurrentIndex(panel.Model()->index(panel.RowOf("192.168.1.103"), 1));
    panel.form.doBrowseWebPage();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(sink.lstUrls, QList<QUrl>{QUrl(QStringLiteral("http://192.168.1.103:8080"))});
}

void TestDevSearchForm::hangingPassDoesNotPileUp()
{
    SimControl::SetLanDevices({kCamA});
    // Counts start at zero, so the first discovery call of this panel is call 1.
    SimControl::ResetCallCounts();
    // Holds back the next discovery call, so the first pass hangs for a time.
    SimControl::DelayNext("DevOnvifDiscovery", 1, 3000);
    Panel panel(0);
    QTRY_COMPARE(SimControl::CallCount("DevOnvifDiscovery"), 1);
    for (int i = 0; i < 3; ++i) {
        // Three refreshes while the pass hangs must not start three more passes.
        panel.Button("btnRefresh")->click();
        QApplication::processEvents();
    }
    // The first pass hangs: nothing more is asked of the network meanwhile.
    QCOMPARE(SimControl::CallCount("DevOnvifDiscovery"), 1);
    QVERIFY(panel.Ips().isEmpty());
    // Once it ends, the one waiting pass runs, and no other.
    QTRY_COMPARE_WITH_TIMEOUT(SimControl::CallCount("DevOnvifDiscovery"), 2, 10000);
    QTRY_COMPARE(panel.Ips(), QStringList{"192.168.0.11"});
    // Draining the pool before the last count proves that no third pass was waiting behind the
    // second.
    QThreadPool::globalInstance()->waitForDone(5000);
    QApplication::processEvents();
    QCOMPARE(SimControl::CallCount("DevOnvifDiscovery"), 2);
}

void TestDevSearchForm::editNetworkAddress()
{
    SimControl::SetLanDevices({kCamA});
    Panel panel(0);
    QTRY_COMPARE(panel.Ips().size(), 1);
    panel.Table()->setCurrentIndex(panel.Model()->index(0, 1));
    QString strOfferedMask;
    WhenShown<DevModifyIpAddressDlg>([&](DevModifyIpAddressDlg* pDlg) {
        strOfferedMask = pDlg->GetMask();
        pDlg->SetNetworkInfo(QStringLiteral("192.168.0.99"), QStringLiteral("255.255.255.0"),
                             QStringLiteral("192.168.0.1"));
        pDlg->findChild<QLineEdit*>(QStringLiteral("UserNameEdit"))->setText(QStringLiteral("admin"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    });
    panel.form.doEditNetworkAddress();
    // The offered mask is DefaultMaskFor of the current address, and 192.168.x gives
    // 255.255.255.0.
    QCOMPARE(strOfferedMask, QStringLiteral("255.255.255.0"));
    // A successful change shows exactly one message.
    QCOMPARE(m_pMessages->All(), QStringList{"Configuration succeeded"});
    // The panel starts again and the camera answers under its new address.
    QTRY_COMPARE(panel.Ips(), QStringList{"192.168.0.99"});
}

void TestDevSearchForm::defaultMask_data()
{
    // The rows pin where each default mask applies. A first part of 1, 10 or 126 gives 255.0.0.0.
    // 172.16 and 191 give 255.255.0.0. 192.168 gives 255.255.255.0. Text that is not an address
    // also falls back to 255.255.255.0.
    QTest::addColumn<QString>("strIp");
    QTest::addColumn<QString>("strMask");
    QTest::newRow("10.x") << "10.1.2.3"
                          << "255.0.0.0";
    QTest::newRow("1.x") << "1.2.3.4"
                         << "255.0.0.0";
    QTest::newRow("126.x") << "126.0.0.1"
                           << "255.0.0.0";
    QTest::newRow("172.16.x") << "172.16.0.1"
                              << "255.255.0.0";
    QTest::newRow("191.x") << "191.1.1.1"
                           << "255.255.0.0";
    QTest::newRow("192.168.x") << "192.168.1.5"
                               << "255.255.255.0";
    QTest::newRow("not an address") << "camera.local"
                                    << "255.255.255.0";
}

void TestDevSearchForm::defaultMask()
{
    QFETCH(QString, strIp);
    QFETCH(QString, strMask);
    // DefaultMaskFor is static and needs no form.
    QCOMPARE(DevSearchForm::DefaultMaskFor(strIp), strMask);
}

// ---- the discovery settings ----

void TestDevSearchForm::settingsDefaults()
{
    {
        // A form set to mode 1 is built and destroyed first. After that, only the decoder group
        // "DevDcSearch" holds EnableAuto, as the last two checks show.
        DevSearchForm form;
        form.SetMode(1);
    }
    DevSearchConfig dlg;
    dlg.SetMode(1);
    QVERIFY(dlg.findChild<QRadioButton*>(QStringLiteral("EnableAuto"))->isChecked());
    QVERIFY(!dlg.findChild<QRadioButton*>(QStringLiteral("EnableSection"))->isChecked());
    auto* pStart = dlg.findChild<IpAddress*>(QStringLiteral("oStartAddress"));
    auto* pEnd = dlg.findChild<IpAddress*>(QStringLiteral("oEndAddress"));
    QCOMPARE(pStart->GetIp(), QStringLiteral("192.168.0.1"));
    QCOMPARE(pEnd->GetIp(), QStringLiteral("192.168.0.255"));
    QVERIFY(!pStart->isEnabled());
    QVERIFY(!pEnd->isEnabled());
    // The encoders' group was never written.
    QVERIFY(!Setting("DevSearch", "EnableAuto").isValid());
    QCOMPARE(Setting("DevDcSearch", "EnableAuto").toBool(), true);
}

void TestDevSearchForm::validIp_data()
{
    QTest::addColumn<QString>("strIp");
    QTest::addColumn<bool>("bValid");
    QTest::newRow("plain") << "192.168.0.1" << true;
    QTest::newRow("zeros after the first") << "10.0.0.0" << true;
    QTest::newRow("top") << "255.255.255.255" << true;
    QTest::newRow("first part 0") << "0.1.2.3" << false;
    QTest::newRow("empty part") << "192..0.1" << false;
    QTest::newRow("empty last part") << "192.168.0." << false;
    QTest::newRow("leading zero") << "192.168.01.1" << false;
    QTest::newRow("above 255") << "192.168.256.1" << false;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("trailing text") << "192.168.0.1x" << false;
}

void TestDevSearchForm::validIp()
{
    QFETCH(QString, strIp);
    QFETCH(bool, bValid);
    QCOMPARE(DevSearchConfig::IsValidIp(strIp), bValid);
}

void TestDevSearchForm::settingsLinkTheFirstThreeParts()
{
    WriteSearchSettings(0, false, true, "10.0.0.5", "10.0.0.9");
    // Built without SetMode, the dialog shows the mode-0 group written just above. With the
    // segment enabled there, the address fields start enabled.
    DevSearchConfig dlg;
    auto* pStart = dlg.findChild<IpAddress*>(QStringLiteral("oStartAddress"));
    auto* pEnd = dlg.findChild<IpAddress*>(QStringLiteral("oEndAddress"));
    QVERIFY(pStart->isEnabled());
    pStart->SetSection(QStringLiteral("7"), 2);
    QCOMPARE(pEnd->GetIp(), QStringLiteral("10.0.7.9"));
    // The link works both ways. The end's part 1 set to 3 turns the start into 10.3.7.5.
    pEnd->SetSection(QStringLiteral("3"), 1);
    QCOMPARE(pStart->GetIp(), QStringLiteral("10.3.7.5"));
    // Stored addresses of two segments: both take the end's first three parts.
    WriteSearchSettings(1, false, true, "10.0.0.5", "172.16.4.9");
    dlg.SetMode(1);
    QCOMPARE(pStart->GetIp(), QStringLiteral("172.16.4.5"));
    QCOMPARE(pEnd->GetIp(), QStringLiteral("172.16.4.9"));
}

void TestDevSearchForm::settingsRefusals()
{
    WriteSearchSettings(0, true, false, "192.168.0.1", "192.168.0.255");
    DevSearchConfig dlg;
    auto* pStart = dlg.findChild<IpAddress*>(QStringLiteral("oStartAddress"));
    auto* pEnd = dlg.findChild<IpAddress*>(QStringLiteral("oEndAddress"));
    auto* pOk = dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"));
    // Choosing the segment enables the address fields, though the stored setting had it off.
    dlg.findChild<QRadioButton*>(QStringLiteral("EnableSection"))->setChecked(true);
    QVERIFY(pStart->isEnabled());

    // Start above the end.
    pStart->SetIp(QStringLiteral("192.168.1.200"));
    pEnd->SetSection(QStringLiteral("100"), 3);
    pOk->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Start IP should be less than end IP."});
    // A refused confirm leaves the dialog open, with its result still Rejected.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // An empty part.
    pEnd->SetSection(QString(), 3);
    pOk->click();
    QCOMPARE(m_pMessages->All().last(), QStringLiteral("Invalid IP."));
    // Both refusals are of the same message kind.
    QCOMPARE(m_pMessages->Kinds(), (QList<int>{1, 1}));
    // Nothing was written, and Cancel writes nothing either.
    dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    // The values from the WriteSearchSettings call above survive both refusals and the cancel.
    QCOMPARE(Setting("DevSearch", "EnableSection").toBool(), false);
    QCOMPARE(Setting("DevSearch", "StartAddress").toString(), QStringLiteral("192.168.0.1"));

    // One address for both ends passes and is saved.
    DevSearchConfig again;
    again.findChild<QRadioButton*>(QStringLiteral("EnableSection"))->setChecked(true);
    again.findChild<IpAddress*>(QStringLiteral("oStartAddress"))->SetIp(QStringLiteral("10.0.0.5"));
    again.findChild<IpAddress*>(QStringLiteral("oEndAddress"))->SetSection(QStringLiteral("5"), 3);
    again.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    QCOMPARE(again.result(), int(QDialog::Accepted));
    QCOMPARE(Setting("DevSearch", "EnableSection").toBool(), true);
    QCOMPARE(Setting("DevSearch", "StartAddress").toString(), QStringLiteral("10.0.0.5"));
    QCOMPARE(Setting("DevSearch", "EndAddress").toString(), QStringLiteral("10.0.0.5"));
}

// ---- the network-address dialog ----

void TestDevSearchForm::addressDialogChecks_data()
{
    QTest::addColumn<QString>("strIp");
    QTest::addColumn<QString>("strMask");
    QTest::addColumn<QString>("strGateway");
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<QString>("strMessage"); // empty: accepted
    const QString kHost = QStringLiteral("Please enter a valid host IP.");
    const QString kMask = QStringLiteral("Please enter a valid subnet mask address.");
    const QString kGateway = QStringLiteral("The default gateway should be a valid host IP.");
    QTest::newRow("address and mask bad: the first only") << "0.1.2.3"
                                                          << "255.0.255.0"
                                                          << "10.0.0.1"
                                                          << "u" << kHost;
    QTest::newRow("broadcast address") << "10.0.0.255"
                                       << "255.0.0.0"
                                       << "10.0.0.1"
                                       << "u" << kHost;
    QTest::newRow("mask 0.0.0.0") << "10.0.0.5"
                                  << "0.0.0.0"
                                  << "10.0.0.1"
                                  << "u" << QString();
    QTest::newRow("mask all ones") << "10.0.0.5"
                                   << "255.255.255.255"
                                   << "10.0.0.1"
                                   << "u" << QString();
    QTest::newRow("mask with a hole") << "10.0.0.5"
                                      << "255.0.255.0"
                                      << "10.0.0.1"
                                      << "u" << kMask;
    QTest::newRow("empty mask") << "10.0.0.5"
                                << ""
                                << "10.0.0.1"
                                << "u" << QString();
    QTest::newRow("gateway 0.0.0.0") << "10.0.0.5"
                                     << "255.0.0.0"
                                     << "0.0.0.0"
                                     << "u" << kGateway;
    QTest::newRow("gateway loopback") << "10.0.0.5"
                                      << "255.0.0.0"
                                      << "127.0.0.1"
                                      << "u" << kGateway;
    QTest::newRow("gateway broadcast") << "10.0.0.5"
                                       << "255.0.0.0"
                                       << "10.0.0.255"
                                       << "u" << kGateway;
    // All addresses are valid here, so the empty user name alone is refused.
    QTest::newRow("no user") << "10.0.0.5"
                             << "255.0.0.0"
                             << "10.0.0.1"
                             << ""
                             << "The username cannot be empty.";
}

void TestDevSearchForm::addressDialogChecks()
{
    QFETCH(QString, strIp);
    QFETCH(QString, strMask);
    QFETCH(QString, strGateway);
    QFETCH(QString, strUser);
    QFETCH(QString, strMessage);
    DevModifyIpAddressDlg dlg;
    // The dialog is filled directly rather than from a panel row, so its checks run without a
    // device.
    dlg.SetNetworkInfo(strIp, strMask, strGateway);
    dlg.findChild<QLineEdit*>(QStringLiteral("UserNameEdit"))->setText(strUser);
    dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    if (strMessage.isEmpty()) {
        QVERIFY(m_pMessages->All().isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.GetIp(), strIp);
        // The password field is never filled, so it comes back empty on accept.
        QVERIFY(dlg.GetPassword().isEmpty());
    } else {
        QCOMPARE(m_pMessages->All(), QStringList{strMessage});
        // Each refusal is exactly one message, and its kind is 0. That differs from the kind 1
        // seen from the panel and the settings dialog.
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
}

// The moc file included after this line supplies the meta-object code for UrlSink and the test
// class, both declared with Q_OBJECT in this .cpp.
TORVEL_TEST_MAIN(TestDevSearchForm)
#include "tst_dev_search_form.moc"
