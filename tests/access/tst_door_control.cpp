// Manual door control: the door rows by online status and door status, commands reaching the
// door of their own row, batch results told only when an entry failed, the empty cases, the
// device tree and the check-column header.

#include "CtrlTableFixture.h"

#include "accessctrl_chnform.h"
#include "custom_icon_btn.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QtTest>

#include <memory>

using namespace ctrltable;
using testsupport::LoggedInSite;

namespace {

struct DoorTab
{
    // The panel, table and command buttons are found by object name once the form is shown; pick
    // clicks a tree node by its text and returns ClickNode's result.
    DoorTab()
    {
        form.resize(1000, 500);
        form.show();
        panel = form.findChild<DevicePanel*>(QStringLiteral("oDevicePanel"));
        table = form.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        open = form.findChild<CustomIconBtn*>(QStringLiteral("btnOpen"));
        close = form.findChild<CustomIconBtn*>(QStringLiteral("btnClose"));
    }
    bool pick(const QString& strNode) { return ClickNode(panel, strNode); }

    AccessCtrlChnForm form;
    DevicePanel* panel;
    QTableWidget* table;
    CustomIconBtn* open;
    CustomIconBtn* close;
};

} // namespace

class TestDoorControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowShowsStatusAndDoorState_data();
    void rowShowsStatusAndDoorState();
    void rowCommandActsOnItsOwnDoor();
    void pickingAgainRereadsRows();
    void checkedDoorsCommand_data();
    void checkedDoorsCommand();
    void nothingToActOn();
    void organisationNodeEmptiesTable();
    void treeListsDoorControllersAsLeaves();
    void headerTogglesChecks_data();
    void headerTogglesChecks();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<testsupport::Messages> m_pMessages;
    // Placeholders until init looks up the device and its two door channels.
    DEV_ID m_lDev = -1;
    CHN_ID m_lMain = 0;
    CHN_ID m_lSide = 0;
};

// Finds the "Door Controller" device through DeviceNamed with 7, then its "Main Door" and "Side
// Door" channels by name; both must be found.
void TestDoorControl::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    SimControl::ResetCallCounts();
    m_pMessages.reset(new testsupport::Messages());
    m_lDev = testsupport::DeviceNamed(7, "Door Controller").m_lDevId;
    m_lMain = ChannelNamed(m_lDev, CHN_TYPE_DOOR, "Main Door");
    m_lSide = ChannelNamed(m_lDev, CHN_TYPE_DOOR, "Side Door");
    QVERIFY(m_lMain != 0 && m_lSide != 0);
    // both doors share the device's low half: only the whole id tells them apart
    QCOMPARE(DevIdOfChn(m_lMain), DevIdOfChn(m_lSide));
}

void TestDoorControl::cleanup()
{
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

// 5 statuses times 3 door states give 15 rows. Statuses 0, 2014 and 5095 are expected Online; 1
// and -1 are expected Offline. Door state 0 reads "Open" and offers only Close, 1 reads "Closed"
// and offers only Open, and 2 reads "--" with no icon and offers both. An offline row expects no
// state text, icon or action.
void TestDoorControl::rowShowsStatusAndDoorState_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("doorStatus");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<QString>("stateIcon");
    QTest::addColumn<bool>("openShown");
    QTest::addColumn<bool>("closeShown");

    const struct
    {
        int nStatus;
        bool bOnline;
    } statuses[] = {{0, true}, {2014, true}, {5095, true}, {1, false}, {-1, false}};
    const struct
    {
        int nDoor;
        const char* pszText;
        const char* pszIcon;
        bool bOpenShown;
        bool bCloseShown;
    } doors[] = {{0, "Open", ":/pic/status/status_open.png", false, true},
                 {1, "Closed", ":/pic/status/status_close.png", true, false},
                 {2, "--", "", true, true}};
    for (const auto& s : statuses) {
        for (const auto& d : doors) {
            QTest::addRow("status %d, door %d", s.nStatus, d.nDoor)
                << s.nStatus << d.nDoor << (s.bOnline ? "Online" : "Offline") << (s.bOnline ? d.pszText : "")
                << (s.bOnline ? d.pszIcon : "") << (s.bOnline && d.bOpenShown) << (s.bOnline && d.bCloseShown);
        }
    }
}

// Side Door's status and state are set before the tab exists, so the first pick reads them. Side
// Door is expected in row 1 of the two rows.
void TestDoorControl::rowShowsStatusAndDoorState()
{
    QFETCH(int, status);
    QFETCH(int, doorStatus);
    QFETCH(QString, statusText);
    QFETCH(QString, stateText);
    QFETCH(QString, stateIcon);
    QFETCH(bool, openShown);
    QFETCH(bool, closeShown);

    QCOMPARE(SimControl::SetChannelStatus(m_lSide, status), 0);
    QCOMPARE(SimControl::SetPointState(m_lSide, doorStatus), 0);
    DoorTab tab;
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    QCOMPARE(tab.table->rowCount(), 2);
    const int row = RowOf(tab.table, QStringLiteral("Side Door"));
    QCOMPARE(row, 1);
    QCOMPARE(tab.table->item(row, 2)->text(), QStringLiteral("Door Controller"));
    QCOMPARE(ButtonText(tab.table, row, 3), statusText);
    QVERIFY(SameIcon(ButtonIcon(tab.table, row, 3), statusText == QLatin1String("Online")
                                                        ? QStringLiteral(":/pic/status/status_online.png")
                                                        : QStringLiteral(":/pic/status/status_offline.png")));
    QCOMPARE(ButtonText(tab.table, row, 4), stateText);
    QVERIFY(SameIcon(ButtonIcon(tab.table, row, 4), stateIcon));
    QPushButton* pOpen = RowAction(tab.table, row, QStringLiteral("Action_Open"));
    QPushButton* pClose = RowAction(tab.table, row, QStringLiteral("Action_Close"));
    QCOMPARE(pOpen != nullptr && pOpen->isVisible(), openShown);
    QCOMPARE(pClose != nullptr && pClose->isVisible(), closeShown);
    // An offline row has no widget at all in the state and action columns, not merely hidden ones.
    if (statusText == QLatin1String("Offline")) {
        QVERIFY(tab.table->cellWidget(row, 4) == nullptr);
        QVERIFY(tab.table->cellWidget(row, 5) == nullptr);
    }
}

// Main Door is checked, yet the Open button in Side Door's row sends one command for Side Door
// alone. Side Door becomes 0 (open) and Main Door stays 1 (closed).
void TestDoorControl::rowCommandActsOnItsOwnDoor()
{
    DoorTab tab;
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    const int row = RowOf(tab.table, QStringLiteral("Side Door"));
    QPushButton* pOpen = RowAction(tab.table, row, QStringLiteral("Action_Open"));
    QVERIFY(pOpen != nullptr && pOpen->isVisible());
    // the check boxes play no part in a row's own command
    CheckRow(tab.table, RowOf(tab.table, QStringLiteral("Main Door")), true);
    QTest::mouseClick(pOpen, Qt::LeftButton);

    QCOMPARE(SimControl::CallCount("DoorSetCommand"), 1);
    QCOMPARE(ChannelInfo(m_lSide).m_nDoorStatus, 0);
    QCOMPARE(ChannelInfo(m_lMain).m_nDoorStatus, 1);
    QCOMPARE(m_pMessages->All(), QStringList());
    // no reload after a command: the row shows the state read when the device was picked
    QCOMPARE(ButtonText(tab.table, row, 4), QStringLiteral("Closed"));
    // Picking the device again rereads the states, so Side Door now reads "Open".
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    QCOMPARE(ButtonText(tab.table, row, 4), QStringLiteral("Open"));
    QCOMPARE(ButtonText(tab.table, RowOf(tab.table, QStringLiteral("Main Door")), 4), QStringLiteral("Closed"));
}

void TestDoorControl::pickingAgainRereadsRows()
{
    DoorTab tab;
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    CheckRow(tab.table, 0, true);
    CheckRow(tab.table, 1, true);
    const int nMain = RowOf(tab.table, QStringLiteral("Main Door"));
    const int nSide = RowOf(tab.table, QStringLiteral("Side Door"));

    // the doors change behind the table: one goes offline, the other opens
    QCOMPARE(SimControl::SetChannelStatus(m_lSide, 5023), 0);
    QCOMPARE(SimControl::SetPointState(m_lMain, 0), 0);
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    // Rereading the rows also clears every check box.
    QCOMPARE(CheckStates(tab.table), (QList<bool>{false, false}));
    QCOMPARE(ButtonText(tab.table, nSide, 3), QStringLiteral("Offline"));
    QVERIFY(tab.table->cellWidget(nSide, 4) == nullptr);
    QVERIFY(tab.table->cellWidget(nSide, 5) == nullptr);
    QCOMPARE(ButtonText(tab.table, nMain, 4), QStringLiteral("Open"));
    QVERIFY(!RowAction(tab.table, nMain, QStringLiteral("Action_Open"))->isVisible());
    QVERIFY(RowAction(tab.table, nMain, QStringLiteral("Action_Close"))->isVisible());

    // back online in a state of its own; then one click is one command, however often picked
    QCOMPARE(SimControl::SetChannelStatus(m_lSide, 0), 0);
    QCOMPARE(SimControl::SetPointState(m_lSide, 2), 0);
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    // Picking twice must not connect a row's actions twice; the click below must make exactly one
    // call and change only Main Door.
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    QCOMPARE(ButtonText(tab.table, nSide, 4), QStringLiteral("--"));
    QVERIFY(SameIcon(ButtonIcon(tab.table, nSide, 4), QString()));
    QVERIFY(RowAction(tab.table, nSide, QStringLiteral("Action_Open"))->isVisible());
    QVERIFY(RowAction(tab.table, nSide, QStringLiteral("Action_Close"))->isVisible());
    SimControl::ResetCallCounts();
    QTest::mouseClick(RowAction(tab.table, nMain, QStringLiteral("Action_Close")), Qt::LeftButton);
    QCOMPARE(SimControl::CallCount("DoorSetCommand"), 1);
    QCOMPARE(ChannelInfo(m_lMain).m_nDoorStatus, 1);
    QCOMPARE(ChannelInfo(m_lSide).m_nDoorStatus, 2);
}

void TestDoorControl::checkedDoorsCommand_data()
{
    // Columns: Main Door set offline, Side Door refused inside the batch, an error code for the
    // whole call, the two checks, the expected message, the call count, and each door's state
    // afterwards (0 open, 1 closed). Full success is silent. Any failed entry gives "Result: 1
    // succeeded, 1 failed.". Nothing checked prompts without a call. A refused call shows
    // TxtErrCode's text for its code and changes neither door.
    QTest::addColumn<bool>("mainOffline");
    QTest::addColumn<bool>("sideRefused");
    QTest::addColumn<int>("callRefused");
    QTest::addColumn<bool>("checkMain");
    QTest::addColumn<bool>("checkSide");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("mainAfter");
    QTest::addColumn<int>("sideAfter");

    QTest::newRow("both succeed") << false << false << 0 << true << true << QString() << 1 << 0 << 0;
    QTest::newRow("one checked") << false << false << 0 << false << true << QString() << 1 << 1 << 0;
    QTest::newRow("checked offline door")
        << true << false << 0 << true << true << "Result: 1 succeeded, 1 failed." << 1 << 1 << 0;
    QTest::newRow("one refused by its door")
        << false << true << 0 << true << true << "Result: 1 succeeded, 1 failed." << 1 << 0 << 1;
    QTest::newRow("none checked") << false << false << 0 << false << false << "Please select at least one item." << 0
                                  << 1 << 1;
    QTest::newRow("call refused") << false << false << 2020 << true << true
                                  << TxtErrCode::GetInstance()->GetErrorText(2020) << 1 << 1 << 1;
}

void TestDoorControl::checkedDoorsCommand()
{
    QFETCH(bool, mainOffline);
    QFETCH(bool, sideRefused);
    QFETCH(int, callRefused);
    QFETCH(bool, checkMain);
    QFETCH(bool, checkSide);
    QFETCH(QString, message);
    QFETCH(int, calls);
    QFETCH(int, mainAfter);
    QFETCH(int, sideAfter);

    if (mainOffline)
        QCOMPARE(SimControl::SetChannelStatus(m_lMain, 5023), 0);
    if (sideRefused)
        SimControl::FailBatchIds("DoorSetCommand", {m_lSide}, 2020);
    if (callRefused != 0)
        SimControl::FailNext("DoorSetCommand", 1, callRefused);
    DoorTab tab;
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    QVERIFY(tab.open->isEnabled());
    CheckRow(tab.table, RowOf(tab.table, QStringLiteral("Main Door")), checkMain);
    CheckRow(tab.table, RowOf(tab.table, QStringLiteral("Side Door")), checkSide);
    SimControl::ResetCallCounts();
    QTest::mouseClick(tab.open, Qt::LeftButton);

    QCOMPARE(m_pMessages->All(), message.isEmpty() ? QStringList() : QStringList{message});
    // Every expected message must come with kind 0.
    if (!message.isEmpty())
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(SimControl::CallCount("DoorSetCommand"), calls);
    QCOMPARE(ChannelInfo(m_lMain).m_nDoorStatus, mainAfter);
    QCOMPARE(ChannelInfo(m_lSide).m_nDoorStatus, sideAfter);
}

void TestDoorControl::nothingToActOn()
{
    // before any device was picked: enabled buttons, no rows, no call and no message
    DoorTab tab;
    QVERIFY(tab.open->isEnabled());
    QTest::mouseClick(tab.open, Qt::LeftButton);
    QTest::mouseClick(tab.close, Qt::LeftButton);
    QCOMPARE(SimControl::CallCount("DoorSetCommand"), 0);
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestDoorControl::organisationNodeEmptiesTable()
{
    DoorTab tab;
    QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    QCOMPARE(tab.table->rowCount(), 2);
    const TreeItem* pDevice =
        testsupport::FindTreeNode(tab.panel->findChild<TreeViewEx*>()->model(), [](const TreeItem& item) {
            return item.m_bean.m_strText == QLatin1String("Door Controller");
        });
    QVERIFY(pDevice != nullptr && pDevice->Parent() != nullptr);
    QVERIFY(tab.pick(pDevice->Parent()->m_bean.m_strText));
    QCOMPARE(tab.table->rowCount(), 0);
    QVERIFY(!tab.open->isEnabled());
    QVERIFY(!tab.close->isEnabled());
    SimControl::ResetCallCounts();
    QTest::mouseClick(tab.open, Qt::LeftButton);
    QCOMPARE(SimControl::CallCount("DoorSetCommand"), 0);
}

void TestDoorControl::treeListsDoorControllersAsLeaves()
{
    DoorTab tab;
    // Texts are trimmed so that the checks compare bare names. Door channels must not appear as
    // nodes, another device class must be absent, and no node may carry a count with a slash.
    QStringList texts = testsupport::TreeTexts(tab.panel->findChild<TreeViewEx*>()->model());
    for (QString& text : texts)
        text = text.trimmed();
    // the one device of the access-control classes, without channel nodes or "(online/total)"
    QVERIFY(texts.contains(QStringLiteral("Door Controller")));
    QVERIFY(!texts.contains(QStringLiteral("Main Door")));
    QVERIFY(!texts.contains(QStringLiteral("Alarm Host")));
    QVERIFY(texts.filter(QStringLiteral("/")).isEmpty());
}

void TestDoorControl::headerTogglesChecks_data()
{
    // Pressing the header checks every row unless all are already checked, in which case it clears
    // them all. An empty table stays empty.
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<QList<bool>>("after");
    QTest::newRow("empty table") << false << QList<bool>{} << QList<bool>{};
    QTest::newRow("none checked") << true << QList<bool>{false, false} << QList<bool>{true, true};
    QTest::newRow("partly checked") << true << QList<bool>{false, true} << QList<bool>{true, true};
    QTest::newRow("all checked") << true << QList<bool>{true, true} << QList<bool>{false, false};
}

void TestDoorControl::headerTogglesChecks()
{
    QFETCH(bool, pick);
    QFETCH(QList<bool>, before);
    QFETCH(QList<bool>, after);
    DoorTab tab;
    if (pick)
        QVERIFY(tab.pick(QStringLiteral("Door Controller")));
    for (int row = 0; row < before.size(); ++row)
        CheckRow(tab.table, row, before.at(row));
    ClickCheckHeader(tab.table);
    QCOMPARE(CheckStates(tab.table), after);
}

TORVEL_TEST_MAIN(TestDoorControl)
#include "tst_door_control.moc"
