// Screen power of a DX wall: the serial ports and stored settings the page shows, saving them,
// switching every screen now, the delayed switch-off with its pending panel, and what the
// service does with a pending switch-off when its time comes.

#include "TestMain.h"
#include "wall_contral.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "txt_err_code.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

const WALL_ID kGridWall = 3; // a DX wall of the demo site
// A wall without serial ports: its port list comes back empty on the page and
// SVC_ERR_NOT_SUPPORTED from the service.
const WALL_ID kDcWall = 2;

// Looks a child of type T up by object name, searching all descendants as findChild does by
// default.
template <class T> T* Child(QWidget* pParent, const char* pszName)
{
    return pParent->findChild<T*>(QLatin1String(pszName));
}

// The text the error table gives for a service code, used to build the expected messages of failed
// calls.
QString TxtErrCodeText(int nCode)
{
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

// The page's push buttons carry the style name "btnFour"; they are found by their text.
QPushButton* Button(QWidget* pPage, const QString& strText)
{
    // Returns the first push button whose text matches exactly, or null; three page buttons share
    // the style name, as portsAndStoredSettings counts.
    for (QPushButton* p : pPage->findChildren<QPushButton*>()) {
        if (p->text() == strText)
            return p;
    }
    return nullptr;
}

QPushButton* SaveBtn(QWidget* p)
{
    return Button(p, QStringLiteral("Save"));
}

QPushButton* OffBtn(QWidget* p)
{
    return Button(p, QStringLiteral("Turn Off Screen"));
}

QPushButton* OnBtn(QWidget* p)
{
    return Button(p, QStringLiteral("Turn On Screen"));
}

// Reads the simulated wall's power and, when asked, its pending delay in minutes; after a
// switch-off the power reads 1 and after a switch-on 0, as switchNow checks.
int Power(WALL_ID lWall, int* pPendingMin = nullptr)
{
    int nPower = -1;
    int nPending = -1;
    SimControl::WallPowerState(lWall, nPower, nPending);
    if (pPendingMin)
        *pPendingMin = nPending;
    return nPower;
}

} // namespace

class TestWallPower : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void portsAndStoredSettings();
    void failedReadsShowNothing();
    void delayRange_data();
    void delayRange();
    void save_data();
    void save();
    void switchNow();
    void pendingPanel_data();
    void pendingPanel();
    void pendingPanelLeaves();
    void serviceRules();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

// Each test gets a fresh logged-in site, so settings stored by an earlier test do not carry over
// into the next.
void TestWallPower::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

// Clearing faults first keeps a FailNext that was not used up from reaching the next test.
void TestWallPower::cleanup()
{
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallPower::portsAndStoredSettings()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CVideoWallComCfgInfo> lstCom;
    // The grid wall reports two ports; the last one and protocol 2 are stored so the page has
    // values other than its defaults to show.
    QCOMPARE(pSvc->VideoWallGetComInfoList(kGridWall, lstCom), 0);
    QCOMPARE(int(lstCom.size()), 2);
    CVideoWallScreenCtrlInfo ctrl;
    ctrl.m_nPort = lstCom.back().m_nPort;
    ctrl.m_nProtocol = 2;
    QCOMPARE(pSvc->VideoWallSetScreenCtrlInfo(kGridWall, ctrl), 0);
    CVideoWallTimingSwitchInfo timing;
    timing.m_bOffEnable = 1;
    timing.m_strOffTime = "23:30:00";
    QCOMPARE(pSvc->VideoWallSetTimingSwitchInfo(kGridWall, timing), 0);

    // The page reads the ports, the port and protocol, and the timed switching when it is built.
    WallContral page(kGridWall);
    auto* pCom = Child<QComboBox>(&page, "oCOM");
    // named by position, whatever values the decoder gives its ports
    QCOMPARE(pCom->count(), 2);
    QCOMPARE(pCom->itemText(0), QStringLiteral("COM1"));
    QCOMPARE(pCom->itemText(1), QStringLiteral("COM2"));
    // The item data holds the decoder's own port value, not the position; here the first port's
    // value is not 1, the port serviceRules shows being refused.
    QVERIFY(pCom->itemData(0).toUInt() != 1);
    // Index 1 is selected because the last of the two ports was stored; protocol 2 shows as
    // MODBUS.
    QCOMPARE(pCom->currentIndex(), 1);
    QCOMPARE(Child<QComboBox>(&page, "oProtocal")->currentText(), QStringLiteral("MODBUS"));
    QVERIFY(!Child<QCheckBox>(&page, "oOnChk")->isChecked());
    QVERIFY(Child<QCheckBox>(&page, "oOffChk")->isChecked());
    // Each time edit is enabled only with its switch: on was stored disabled, off enabled with
    // 23:30.
    QVERIFY(!Child<QTimeEdit>(&page, "openTimeEdit")->isEnabled());
    QVERIFY(Child<QTimeEdit>(&page, "closeTimeEdit")->isEnabled());
    QCOMPARE(Child<QTimeEdit>(&page, "closeTimeEdit")->time(), QTime(23, 30));
    // The delay shows 10 minutes and stays disabled until the delayed check box is ticked.
    QCOMPARE(Child<QLineEdit>(&page, "oDelayTime")->text(), QStringLiteral("10"));
    QVERIFY(!Child<QLineEdit>(&page, "oDelayTime")->isEnabled());
    QVERIFY(Child<QFrame>(&page, "pop_delayclose")->isHidden());
    QCOMPARE(page.findChildren<QPushButton*>(QStringLiteral("btnFour")).size(), 3);

    // the switches enable their times
    Child<QCheckBox>(&page, "oOnChk")->setChecked(true);
    QVERIFY(Child<QTimeEdit>(&page, "openTimeEdit")->isEnabled());
    Child<CustomCheck>(&page, "delayedCheckBox")->setChecked(true);
    QVERIFY(Child<QLineEdit>(&page, "oDelayTime")->isEnabled());
}

void TestWallPower::failedReadsShowNothing()
{
    Messages msgs;
    // Both port reads fail once: the port list stays empty, the protocol stays at index 0, and the
    // timed switching is not read at all.
    SimControl::FailNext("VideoWallGetComInfoList", 1, SVC_ERR_TIMEOUT);
    SimControl::FailNext("VideoWallGetScreenCtrlInfo", 1, SVC_ERR_TIMEOUT);
    WallContral page(kGridWall);
    QCOMPARE(Child<QComboBox>(&page, "oCOM")->count(), 0);
    QCOMPARE(Child<QComboBox>(&page, "oProtocal")->currentIndex(), 0);
    QCOMPARE(SimControl::CallCount("VideoWallGetTimingSwitchInfo"), 0);
    // a wall without serial ports (a DC wall), and no wall at all
    WallContral dc(kDcWall);
    QCOMPARE(Child<QComboBox>(&dc, "oCOM")->count(), 0);
    // An id of -1 is logged as an invalid wall, and none of the three pages raises a message.
    WallContral none(-1);
    QVERIFY(msgs.All().isEmpty());
    QVERIFY(ClientLog().contains(QStringLiteral("Invalid wall")));
}

// Delays are kept between 1 and 720 minutes: 999 comes back as 720, 0 as 1, 45 as typed;
// serviceRules shows the service refusing 0 and 721.
void TestWallPower::delayRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above") << QStringLiteral("999") << QStringLiteral("720");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("1");
    QTest::newRow("inside") << QStringLiteral("45") << QStringLiteral("45");
}

void TestWallPower::delayRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    WallContral page(kGridWall);
    auto* pEdit = Child<CustomEdit>(&page, "oDelayTime");
    Child<CustomCheck>(&page, "delayedCheckBox")->setChecked(true);
    pEdit->setText(typed);
    // editingFinished is emitted by hand because setText alone does not send it, and the clamp
    // happens on that signal.
    emit pEdit->editingFinished();
    QCOMPARE(pEdit->text(), shown);

    // switched off with the value still being typed: the range holds as well
    pEdit->setText(typed);
    // Without editingFinished the Off click must clamp by itself: the pending minutes the service
    // stores equal the clamped text, so 999 arrives as 720.
    OffBtn(&page)->click();
    int nPending = 0;
    Power(kGridWall, &nPending);
    QCOMPARE(nPending, shown.toInt());
}

// Rows set both switches and times, a service call to fail once, the expected messages and whether
// the timed switching reaches the service.
void TestWallPower::save_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("off");
    QTest::addColumn<QTime>("onTime");
    QTest::addColumn<QTime>("offTime");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("messages"); // empty: the failing call's error text
    QTest::addColumn<bool>("stored");          // the timed switching reached the service

    const QString ok = QStringLiteral("Operation succeeded.");
    const QString clash = QStringLiteral("The turn on/off times must be different.");
    QTest::newRow("both on, different times")
        << true << true << QTime(7, 0) << QTime(22, 0) << QString() << QStringList{ok} << true;
    QTest::newRow("both on, same time") << true << true << QTime(7, 0) << QTime(7, 0) << QString() << QStringList{clash}
                                        << false;
    // the times only clash when both switches would run
    QTest::newRow("both off, same time") << false << false << QTime(7, 0) << QTime(7, 0) << QString() << QStringList{ok}
                                         << true;
    QTest::newRow("on only, same time") << true << false << QTime(7, 0) << QTime(7, 0) << QString() << QStringList{ok}
                                        << true;
    // one answer for one Save: no success after a failed part
    QTest::newRow("port and protocol fail") << true << true << QTime(7, 0) << QTime(22, 0)
                                            << QStringLiteral("VideoWallSetScreenCtrlInfo") << QStringList() << true;
    QTest::newRow("timed switching fails") << true << true << QTime(7, 0) << QTime(22, 0)
                                           << QStringLiteral("VideoWallSetTimingSwitchInfo") << QStringList() << false;
}

// Port and protocol are set to index 1 so a stored record can be told apart from the fresh site's
// protocol 0.
void TestWallPower::save()
{
    QFETCH(bool, on);
    QFETCH(bool, off);
    QFETCH(QTime, onTime);
    QFETCH(QTime, offTime);
    QFETCH(QString, failing);
    QFETCH(QStringList, messages);
    QFETCH(bool, stored);
    Messages msgs;
    WallContral page(kGridWall);
    Child<QComboBox>(&page, "oCOM")->setCurrentIndex(1);
    Child<QComboBox>(&page, "oProtocal")->setCurrentIndex(1);
    Child<QCheckBox>(&page, "oOnChk")->setChecked(on);
    Child<QCheckBox>(&page, "oOffChk")->setChecked(off);
    Child<QTimeEdit>(&page, "openTimeEdit")->setTime(onTime);
    Child<QTimeEdit>(&page, "closeTimeEdit")->setTime(offTime);
    // FailNext makes the named service call fail once with a timeout.
    if (!failing.isEmpty())
        SimControl::FailNext(failing.toStdString(), 1, SVC_ERR_TIMEOUT);
    SaveBtn(&page)->click();

    // One Save yields exactly one message: success, the clash text, or the timeout text of the
    // failing call.
    QCOMPARE(msgs.All(), messages.isEmpty() ? QStringList{TxtErrCodeText(SVC_ERR_TIMEOUT)} : messages);
    CVideoWallTimingSwitchInfo timing;
    CServiceManager::GetInstance()->VideoWallGetTimingSwitchInfo(kGridWall, timing);
    // The on switch reads as enabled only when the record was stored and the switch was ticked.
    QCOMPARE(timing.m_bOnEnable == 1, stored && on);
    if (stored) {
        // a switch that is off keeps the time the record was made with
        QCOMPARE(QString::fromStdString(timing.m_strOnTime),
                 on ? onTime.toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("00:00:00"));
        QCOMPARE(QString::fromStdString(timing.m_strOffTime),
                 off ? offTime.toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("00:00:00"));
    }
    // Protocol 1 in the service shows the port and protocol record was written.
    CVideoWallScreenCtrlInfo ctrl;
    CServiceManager::GetInstance()->VideoWallGetScreenCtrlInfo(kGridWall, ctrl);
    // A clash refuses the whole Save, so neither record is written; a failing port and protocol
    // write leaves protocol 0 while the timing record still goes through, as that row's stored
    // value of true expects.
    const bool bCtrlStored = messages != QStringList{QStringLiteral("The turn on/off times must be different.")} &&
                             failing != QStringLiteral("VideoWallSetScreenCtrlInfo");
    QCOMPARE(ctrl.m_nProtocol, bCtrlStored ? 1 : 0);
}

// Manual switching: off sets power to 1, on sets it back to 0, and a failed off leaves it at 0
// with the timeout text after two successes.
void TestWallPower::switchNow()
{
    Messages msgs;
    WallContral page(kGridWall);
    OffBtn(&page)->click();
    QCOMPARE(Power(kGridWall), 1);
    OnBtn(&page)->click();
    QCOMPARE(Power(kGridWall), 0);
    SimControl::FailNext("VideoWallManualSwitchPower", 1, SVC_ERR_TIMEOUT);
    OffBtn(&page)->click();
    QCOMPARE(Power(kGridWall), 0);
    QCOMPARE(msgs.All(), QStringList({QStringLiteral("Operation succeeded."), QStringLiteral("Operation succeeded."),
                                      TxtErrCodeText(SVC_ERR_TIMEOUT)}));
    QCOMPARE(msgs.Kinds(), QList<int>({1, 1, 0}));
}

void TestWallPower::pendingPanel_data()
{
    QTest::addColumn<int>("failCode");
    QTest::addColumn<bool>("shown");
    QTest::newRow("success") << 0 << true;
    QTest::newRow("failure") << int(SVC_ERR_TIMEOUT) << false;
}

// With the delayed box ticked, Off asks for a delayed switch-off instead of switching now.
void TestWallPower::pendingPanel()
{
    QFETCH(int, failCode);
    QFETCH(bool, shown);
    Messages msgs;
    WallContral page(kGridWall);
    page.show();
    Child<CustomCheck>(&page, "delayedCheckBox")->setChecked(true);
    if (failCode)
        SimControl::FailNext("VideoWallDelaySwitchPower", 1, failCode);
    OffBtn(&page)->click();
    QCOMPARE(Child<QFrame>(&page, "pop_delayclose")->isVisible(), shown);
    // The timer runs for the default delay: 10 minutes * 60000 ms = 600000.
    QCOMPARE(page.GetDelayTimer()->isActive(), shown);
    if (shown)
        QCOMPARE(page.GetDelayTimer()->interval(), 600000);
    // success tells nothing: the panel is the answer
    QCOMPARE(msgs.All(), shown ? QStringList() : QStringList{TxtErrCodeText(failCode)});
    int nPending = -1;
    // Power does not change at once; only the pending minutes record the request, 10 on success
    // and 0 on failure.
    QCOMPARE(Power(kGridWall, &nPending), 0);
    QCOMPARE(nPending, shown ? 10 : 0);
    // The panel's label and animation are set up whether or not the panel is shown.
    QCOMPARE(Child<QLabel>(&page, "delaylabel")->text(), QStringLiteral("A timer has been set."));
    QVERIFY(Child<QLabel>(&page, "icon")->movie() != nullptr);
}

void TestWallPower::pendingPanelLeaves()
{
    Messages msgs;
    WallContral page(kGridWall);
    page.show();
    auto* pPanel = Child<QFrame>(&page, "pop_delayclose");
    Child<CustomCheck>(&page, "delayedCheckBox")->setChecked(true);
    OffBtn(&page)->click();
    QVERIFY(pPanel->isVisible());

    // a failed cancel keeps it; a cancel drops it here and in the service
    SimControl::FailNext("VideoWallDelDelaySwitchPower", 1, SVC_ERR_TIMEOUT);
    // The first cancel fails through FailNext and keeps the panel; the second one succeeds.
    Child<QPushButton>(&page, "oCancelBtn")->click();
    QVERIFY(pPanel->isVisible());
    Child<QPushButton>(&page, "oCancelBtn")->click();
    QVERIFY(!pPanel->isVisible());
    QVERIFY(!page.GetDelayTimer()->isActive());
    int nPending = -1;
    Power(kGridWall, &nPending);
    QCOMPARE(nPending, 0);

    // an immediate switch-off while one is pending ends it
    OffBtn(&page)->click();
    QVERIFY(pPanel->isVisible());
    // Unticking makes the next Off immediate; it hides the panel, stops the timer and clears the
    // pending minutes in the service.
    Child<CustomCheck>(&page, "delayedCheckBox")->setChecked(false);
    OffBtn(&page)->click();
    QVERIFY(!pPanel->isVisible());
    QVERIFY(!page.GetDelayTimer()->isActive());
    QCOMPARE(Power(kGridWall, &nPending), 1);
    QCOMPARE(nPending, 0);

    // when the time comes the panel goes by itself
    Child<CustomCheck>(&page, "delayedCheckBox")->setChecked(true);
    OffBtn(&page)->click();
    QVERIFY(pPanel->isVisible());
    // The page's timer is restarted with a 1 ms interval so its timeout comes now; GetDelayTimer
    // gives a const pointer, hence the const_cast.
    const_cast<QTimer*>(page.GetDelayTimer())->start(1);
    QTRY_VERIFY(!pPanel->isVisible());

    // an empty delay is refused before anything is sent
    msgs.Clear();
    // Counts are zeroed so the check below sees only the refused click.
    SimControl::ResetCallCounts();
    Child<CustomEdit>(&page, "oDelayTime")->clear();
    OffBtn(&page)->click();
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please set a timer to turn off the screen.")});
    QCOMPARE(SimControl::CallCount("VideoWallDelaySwitchPower"), 0);
}

void TestWallPower::serviceRules()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoWallDelaySwitchInfo info;
    // 0 and 721 lie just outside the 1 to 720 range the page clamps to.
    for (int nMin : {0, 721}) {
        info.m_nDelayMin = nMin;
        QCOMPARE(pSvc->VideoWallDelaySwitchPower(kGridWall, info), int(SVC_ERR_RANGE));
    }
    info.m_nDelayMin = 5;
    QCOMPARE(pSvc->VideoWallDelaySwitchPower(kGridWall, info), 0);
    // the pending switch-off happens when its time comes, and only then
    QCOMPARE(Power(kGridWall), 0);
    // ElapseWallPowerDelay lets the pending time pass in the simulator; only then does power read
    // 1, with nothing left pending.
    QCOMPARE(SimControl::ElapseWallPowerDelay(kGridWall), 0);
    int nPending = -1;
    QCOMPARE(Power(kGridWall, &nPending), 1);
    QCOMPARE(nPending, 0);
    // serial ports and power belong to DX walls
    std::list<CVideoWallComCfgInfo> lstCom;
    QCOMPARE(pSvc->VideoWallGetComInfoList(kDcWall, lstCom), int(SVC_ERR_NOT_SUPPORTED));
    // Wall 99 is unknown to the demo site, so even a manual switch is refused with
    // SVC_ERR_NOT_FOUND.
    QCOMPARE(pSvc->VideoWallManualSwitchPower(99, 0), int(SVC_ERR_NOT_FOUND));
    // a port the decoder does not have, and times that cannot be read, are refused
    CVideoWallScreenCtrlInfo ctrl;
    ctrl.m_nPort = 1;
    // Port 1 is refused as not one of the decoder's ports.
    QCOMPARE(pSvc->VideoWallSetScreenCtrlInfo(kGridWall, ctrl), int(SVC_ERR_INVALID_PARAM));
    CVideoWallTimingSwitchInfo timing;
    timing.m_bOnEnable = 1;
    // An hour of 25 cannot be read as a time and is refused even with only the on switch enabled.
    timing.m_strOnTime = "25:00:00";
    QCOMPARE(pSvc->VideoWallSetTimingSwitchInfo(kGridWall, timing), int(SVC_ERR_INVALID_PARAM));
}

TORVEL_TEST_MAIN(TestWallPower)
#include "tst_wall_power.moc"
