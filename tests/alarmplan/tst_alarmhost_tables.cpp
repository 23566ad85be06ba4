// The partition and zone tables of the alarm-host page: rows by online status and point state,
// commands reaching the point of their own row, batch results, the empty cases and the
// check-column header of both tables.

#include "../access/CtrlTableFixture.h"

#include "alarmhost_chnform.h"
#include "alarmhost_groupform.h"
#include "ctrl_point_table.h"
#include "custom_icon_btn.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace ctrltable;
using testsupport::LoggedInSite;

namespace {

// Either tab, as the operator sees it: its tree, its table and its two batch buttons.
struct HostTab
{
    // bZones picks the zone form, whose batch buttons are Bypass and Cancel Bypass, or the
    // partition form, whose batch buttons are Arm and Disarm; the form is shown so that visibility
    // checks on its children mean something.
    explicit HostTab(bool bZones)
    {
        if (bZones)
            form.reset(new AlarmHostChnForm());
        else
            form.reset(new AlarmHostGroupForm());
        form->resize(1000, 500);
        form->show();
        panel = form->findChild<DevicePanel*>(QStringLiteral("oDevicePanel"));
        table = form->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        first = form->findChild<CustomIconBtn*>(bZones ? QStringLiteral("btnBypass") : QStringLiteral("btnArm"));
        second =
            form->findChild<CustomIconBtn*>(bZones ? QStringLiteral("btnCancelBypass") : QStringLiteral("btnDisarm"));
    }
    // Clicks a tree node, by default the alarm host device, and returns whatever ClickNode
    // reports.
    bool pick(const QString& strNode = QStringLiteral("Alarm Host")) { return ClickNode(panel, strNode); }

    // The only owner here; panel, table, first and second are children of the form and stay valid
    // only while it lives.
    std::unique_ptr<QWidget> form;
    DevicePanel* panel;
    QTableWidget* table;
    CustomIconBtn* first;
    CustomIconBtn* second;
};

// SameIcon compares row buttons against these resources; the open icon serves both Armed and
// Bypassed, and the close icon serves both Disarmed and Unbypassed.
const QString kOnline = QStringLiteral(":/pic/status/status_online.png");
const QString kOffline = QStringLiteral(":/pic/status/status_offline.png");
const QString kStateOn = QStringLiteral(":/pic/status/status_open.png");
const QString kStateOff = QStringLiteral(":/pic/status/status_close.png");

} // namespace

class TestAlarmHostTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowShowsStatusAndPointState_data();
    void rowShowsStatusAndPointState();
    void zoneRowCommandActsOnItsOwnZone();
    void checkedPointsCommand_data();
    void checkedPointsCommand();
    void nothingToActOn_data();
    void nothingToActOn();
    void headerTogglesChecks_data();
    void headerTogglesChecks();
    void longPanelDressesRowsAsTheyComeIntoView();

private:
    // Looks up an alarm-point channel on the host by name; init checks that two names resolve to a
    // non-zero id before any test relies on them.
    CHN_ID Point(const char* pszName) const { return ChannelNamed(m_lHost, CHN_TYPE_ALARM_POINT, pszName); }

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<testsupport::Messages> m_pMessages;
    DEV_ID m_lHost = -1;
};

void TestAlarmHostTables::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    // Counts start at zero and a fresh collector gathers the messages shown during this test.
    SimControl::ResetCallCounts();
    m_pMessages.reset(new testsupport::Messages());
    m_lHost = testsupport::DeviceNamed(6, "Alarm Host").m_lDevId;
    QVERIFY(Point("Partition 1") != 0 && Point("Zone 2") != 0);
}

void TestAlarmHostTables::cleanup()
{
    // Faults injected by a test are cleared so they cannot leak into the next one, and messages
    // are dropped before the site.
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestAlarmHostTables::rowShowsStatusAndPointState_data()
{
    QTest::addColumn<bool>("zones");
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<QString>("stateIcon");
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<bool>("secondShown");

    // Maps a point state to its row text, icon and shown buttons: partition 0 (Armed) shows only
    // Disarm, 1 (Disarmed) shows only Arm, and 7 shows "--" with both buttons; zone states 0 and 1
    // show "--", 2 (Bypassed) shows only Cancel Bypass, and 3 (Unbypassed) shows only Bypass.
    const struct
    {
        bool bZones;
        int nState;
        const char* pszText;
        QString strIcon;
        bool bFirst;
        bool bSecond;
    } looks[] = {{false, 0, "Armed", kStateOn, false, true},     {false, 1, "Disarmed", kStateOff, true, false},
                 {false, 7, "--", QString(), true, true},        {true, 0, "--", QString(), true, true},
                 {true, 1, "--", QString(), true, true},         {true, 2, "Bypassed", kStateOn, false, true},
                 {true, 3, "Unbypassed", kStateOff, true, false}};
    // Only 0, 2014 and 5095 count as online; for 1 and -1 every row expects empty state text, no
    // icon and both buttons hidden.
    const int statuses[] = {0, 2014, 5095, 1, -1};
    for (const auto& look : looks) {
        for (int nStatus : statuses) {
            const bool bOnline = nStatus == 0 || nStatus == 2014 || nStatus == 5095;
            // 7 looks times 5 statuses give 35 rows; for example, "zone 2, status 1" expects
            // Offline, empty text and no buttons, while "zone 2, status 0" expects Bypassed with
            // only the second button.
            QTest::addRow("%s %d, status %d", look.bZones ? "zone" : "partition", look.nState, nStatus)
                << look.bZones << (look.bZones ? "Zone 2" : "Partition 1") << nStatus << look.nState
                << (bOnline ? look.pszText : "") << (bOnline ? look.strIcon : QString()) << (bOnline && look.bFirst)
                << (bOnline && look.bSecond);
        }
    }
}

void TestAlarmHostTables::rowShowsStatusAndPointState()
{
    QFETCH(bool, zones);
    QFETCH(QString, point);
    QFETCH(int, status);
    QFETCH(int, state);
    QFETCH(QString, stateText);
    QFETCH(QString, stateIcon);
    QFETCH(bool, firstShown);
    QFETCH(bool, secondShown);

    const CHN_ID lPoint = Point(point.toUtf8().constData());
    QCOMPARE(SimControl::SetChannelStatus(lPoint, status), 0);
    QCOMPARE(SimControl::SetPointState(lPoint, state), 0);
    HostTab tab(zones);
    QVERIFY(tab.pick());
    // partitions and zones each in their own tab
    QCOMPARE(tab.table->rowCount(), zones ? 3 : 1);
    const int row = RowOf(tab.table, point);
    QVERIFY(row >= 0);
    QCOMPARE(tab.table->item(row, 2)->text(), QStringLiteral("Alarm Host"));
    // Online is inferred from the expected text: every look has non-empty text, "--" included, and
    // only offline rows were given an empty string.
    const bool bOnline = !stateText.isEmpty();
    QCOMPARE(ButtonText(tab.table, row, 3), bOnline ? QStringLiteral("Online") : QStringLiteral("Offline"));
    QVERIFY(SameIcon(ButtonIcon(tab.table, row, 3), bOnline ? kOnline : kOffline));
    QCOMPARE(ButtonText(tab.table, row, 4), stateText);
    QVERIFY(SameIcon(ButtonIcon(tab.table, row, 4), stateIcon));
    const QStringList names = zones
                                  ? QStringList{QStringLiteral("Action_Bypass"), QStringLiteral("Action_CancelBypass")}
                                  : QStringList{QStringLiteral("Action_Arm"), QStringLiteral("Action_Disarm")};
    QPushButton* pFirst = RowAction(tab.table, row, names.at(0));
    QPushButton* pSecond = RowAction(tab.table, row, names.at(1));
    // A missing action button counts as not shown.
    QCOMPARE(pFirst != nullptr && pFirst->isVisible(), firstShown);
    QCOMPARE(pSecond != nullptr && pSecond->isVisible(), secondShown);
    if (!bOnline) {
        // Offline rows get no state widget and no action widget.
        QVERIFY(tab.table->cellWidget(row, 4) == nullptr);
        QVERIFY(tab.table->cellWidget(row, 5) == nullptr);
    }
}

// The zones start Unbypassed (3) and the partition starts Armed (0); bypassing from Zone 2's own
// row must change only Zone 2 and must show no message.
void TestAlarmHostTables::zoneRowCommandActsOnItsOwnZone()
{
    HostTab tab(true);
    QVERIFY(tab.pick());
    const int row = RowOf(tab.table, QStringLiteral("Zone 2"));
    QPushButton* pBypass = RowAction(tab.table, row, QStringLiteral("Action_Bypass"));
    QVERIFY(pBypass != nullptr && pBypass->isVisible());
    QTest::mouseClick(pBypass, Qt::LeftButton);

    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(ChannelInfo(Point("Zone 2")).m_alarmPt.nAlarmStatus, 2);
    QCOMPARE(ChannelInfo(Point("Zone 1")).m_alarmPt.nAlarmStatus, 3);
    QCOMPARE(ChannelInfo(Point("Zone 3")).m_alarmPt.nAlarmStatus, 3);
    QCOMPARE(ChannelInfo(Point("Partition 1")).m_alarmPt.nAlarmStatus, 0);
    // shown as read until the panel is picked again
    QCOMPARE(ButtonText(tab.table, row, 4), QStringLiteral("Unbypassed"));
    QVERIFY(tab.pick());
    QCOMPARE(ButtonText(tab.table, row, 4), QStringLiteral("Bypassed"));
    // Once the row reads Bypassed, its Bypass action is hidden, as the look table expects for
    // state 2.
    QVERIFY(!RowAction(tab.table, row, QStringLiteral("Action_Bypass"))->isVisible());
}

void TestAlarmHostTables::checkedPointsCommand_data()
{
    QTest::addColumn<bool>("zones");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("offline");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("changed");

    QTest::newRow("unbypass two zones") << true << true << QStringList{"Zone 1", "Zone 3"} << QString() << QString()
                                        << QString() << QStringList{"Zone 1", "Zone 3"};
    // One zone is made to fail inside the batch, so the result message counts 2 successes and 1
    // failure, and only the other two zones change.
    QTest::newRow("bypass all, one refused")
        << true << false << QStringList{"Zone 1", "Zone 2", "Zone 3"} << QString() << "Zone 2"
        << "Result: 2 succeeded, 1 failed." << QStringList{"Zone 1", "Zone 3"};
    QTest::newRow("bypass with an offline zone")
        << true << false << QStringList{"Zone 1", "Zone 2"} << "Zone 1" << QString() << "Result: 1 succeeded, 1 failed."
        << QStringList{"Zone 2"};
    QTest::newRow("disarm the partition") << false << true << QStringList{"Partition 1"} << QString() << QString()
                                          << QString() << QStringList{"Partition 1"};
    // The batch call is still made (one call, since a row is checked), but the offline partition
    // fails, so nothing changes.
    QTest::newRow("arm an offline partition") << false << false << QStringList{"Partition 1"} << "Partition 1"
                                              << QString() << "Result: 0 succeeded, 1 failed." << QStringList{};
    // With nothing checked, the form shows a prompt and makes no batch call at all.
    QTest::newRow("zones, none checked") << true << false << QStringList{} << QString() << QString()
                                         << "Please select at least one item." << QStringList{};
}

void TestAlarmHostTables::checkedPointsCommand()
{
    QFETCH(bool, zones);
    QFETCH(bool, second);
    QFETCH(QStringList, checked);
    QFETCH(QString, offline);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    QFETCH(QStringList, changed);

    const QStringList points = {"Partition 1", "Zone 1", "Zone 2", "Zone 3"};
    // zones stand unbypassed: bypassing changes them; cancelling needs them bypassed first
    if (zones && second) {
        for (const char* pszZone : {"Zone 1", "Zone 2", "Zone 3"})
            QCOMPARE(SimControl::SetPointState(Point(pszZone), 2), 0);
    }
    QMap<QString, int> before;
    for (const QString& strPoint : points)
        before[strPoint] = ChannelInfo(Point(strPoint.toUtf8().constData())).m_alarmPt.nAlarmStatus;
    if (!offline.isEmpty())
        QCOMPARE(SimControl::SetChannelStatus(Point(offline.toUtf8().constData()), 5023), 0);
    if (!refused.isEmpty())
        SimControl::FailBatchIds("AlarmPointSetCommand", {Point(refused.toUtf8().constData())}, 2020);

    HostTab tab(zones);
    QVERIFY(tab.pick());
    for (const QString& strPoint : checked)
        CheckRow(tab.table, RowOf(tab.table, strPoint), true);
    // Counts are reset after loading, so only the button click is counted.
    SimControl::ResetCallCounts();
    QTest::mouseClick(second ? tab.second : tab.first, Qt::LeftButton);

    QCOMPARE(m_pMessages->All(), message.isEmpty() ? QStringList() : QStringList{message});
    // All checked rows go out in one batch call, and no call is made when nothing is checked.
    QCOMPARE(SimControl::CallCount("AlarmPointSetCommand"), checked.isEmpty() ? 0 : 1);
    // The command value the points take: arm 0, disarm 1, bypass 2, cancel bypass 3; for example,
    // cancelling bypass on zones gives 2 + 1 = 3 (Unbypassed).
    const int nAction = (zones ? 2 : 0) + (second ? 1 : 0);
    for (const QString& strPoint : points) {
        const int nNow = ChannelInfo(Point(strPoint.toUtf8().constData())).m_alarmPt.nAlarmStatus;
        // Points that changed take the command value, and every other point keeps the state read
        // before the click.
        QCOMPARE(nNow, changed.contains(strPoint) ? nAction : before[strPoint]);
    }
}

void TestAlarmHostTables::nothingToActOn_data()
{
    QTest::addColumn<bool>("zones");
    QTest::addColumn<int>("pick"); // 0 nothing, 1 the panel's organisation
    QTest::newRow("partitions, nothing picked") << false << 0;
    QTest::newRow("zones, nothing picked") << true << 0;
    QTest::newRow("partitions, organisation") << false << 1;
    QTest::newRow("zones, organisation") << true << 1;
}

// Neither case may send a command or show a message: with nothing picked the buttons stay enabled
// but have no rows, and picking the organisation empties the table and disables both buttons.
void TestAlarmHostTables::nothingToActOn()
{
    QFETCH(bool, zones);
    QFETCH(int, pick);
    HostTab tab(zones);
    if (pick == 1) {
        QVERIFY(tab.pick());
        QVERIFY(tab.table->rowCount() > 0);
        const QModelIndex device = FindNode(tab.panel->findChild<TreeViewEx*>()->model(), QStringLiteral("Alarm Host"));
        // The parent of the device's tree index is its organisation node, whose bean text is the
        // label to click.
        const auto* pOrg = static_cast<const TreeItem*>(device.parent().internalPointer());
        QVERIFY(pOrg != nullptr);
        QVERIFY(tab.pick(pOrg->m_bean.m_strText));
        QCOMPARE(tab.table->rowCount(), 0);
        QVERIFY(!tab.first->isEnabled());
        QVERIFY(!tab.second->isEnabled());
    } else {
        QVERIFY(tab.first->isEnabled());
    }
    SimControl::ResetCallCounts();
    QTest::mouseClick(tab.first, Qt::LeftButton);
    QTest::mouseClick(tab.second, Qt::LeftButton);
    QCOMPARE(SimControl::CallCount("AlarmPointSetCommand"), 0);
    QCOMPARE(m_pMessages->All(), QStringList());
}

// A header click checks every row unless all are already checked, in which case it unchecks them
// all; an empty table stays empty.
void TestAlarmHostTables::headerTogglesChecks_data()
{
    QTest::addColumn<bool>("zones");
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<QList<bool>>("after");
    QTest::newRow("partitions, empty") << false << QList<bool>{} << QList<bool>{};
    QTest::newRow("partitions, unchecked") << false << QList<bool>{false} << QList<bool>{true};
    QTest::newRow("partitions, all checked") << false << QList<bool>{true} << QList<bool>{false};
    QTest::newRow("zones, empty") << true << QList<bool>{} << QList<bool>{};
    QTest::newRow("zones, partly") << true << QList<bool>{true, false, true} << QList<bool>{true, true, true};
    QTest::newRow("zones, all checked") << true << QList<bool>{true, true, true} << QList<bool>{false, false, false};
}

void TestAlarmHostTables::headerTogglesChecks()
{
    QFETCH(bool, zones);
    QFETCH(QList<bool>, before);
    QFETCH(QList<bool>, after);
    HostTab tab(zones);
    // Without a pick the table is empty, matching the rows given as empty.
    if (!before.isEmpty())
        QVERIFY(tab.pick());
    QCOMPARE(tab.table->rowCount(), before.size());
    for (int row = 0; row < before.size(); ++row)
        CheckRow(tab.table, row, before.at(row));
    ClickCheckHeader(tab.table);
    QCOMPARE(CheckStates(tab.table), after);
}

// A panel of many zones: rows out of view wait for their widgets, yet check marks and batch
// commands reach every row, and a row scrolled into view shows its own zone as read.
void TestAlarmHostTables::longPanelDressesRowsAsTheyComeIntoView()
{
    const int nZones = 200;
    CDeviceBean dev;
    dev.m_lDevId = m_lHost;
    dev.m_strName = "Alarm Host";
    std::list<CChannelBean> zones;
    std::list<qint64> allIds;
    for (int i = 0; i < nZones; ++i) {
        CChannelBean chn;
        chn.m_nChnType = CHN_TYPE_ALARM_POINT;
        // The index plus 1000 fills the upper 32 bits and the host id the lower bits; for example,
        // i = 0 gives (1000 << 32) | host id.
        chn.m_lChnId = (static_cast<long long>(i + 1000) << 32) | dev.m_lDevId;
        chn.m_strChnName = "Far Zone " + std::to_string(i + 1);
        chn.m_lDevId = dev.m_lDevId;
        chn.m_nStatus = 0;
        chn.m_alarmPt.nIsGroup = 0;
        // Even indexes are Bypassed and odd ones Unbypassed, so "Far Zone 1" (i = 0) reads
        // Bypassed and "Far Zone 200" (i = 199) reads Unbypassed.
        chn.m_alarmPt.nAlarmStatus = i % 2 == 0 ? 2 : 3;
        zones.push_back(chn);
        allIds.push_back(chn.m_lChnId);
    }
    HostTab tab(true);
    auto* pForm = static_cast<AlarmHostChnForm*>(tab.form.get());
    pForm->ShowZones(dev, zones);
    QCOMPARE(tab.table->rowCount(), nZones);
    // Rows in view get their cell widgets at once, while the last row has plain items but no
    // widget until it is scrolled into view.
    QVERIFY(tab.table->cellWidget(0, 0) != nullptr);
    QCOMPARE(ButtonText(tab.table, 0, 4), QStringLiteral("Bypassed"));
    QVERIFY(tab.table->cellWidget(nZones - 1, 0) == nullptr);
    QCOMPARE(tab.table->item(nZones - 1, 1)->text(), QStringLiteral("Far Zone 200"));

    // the header checks rows with and without widgets alike, and unchecks them all again
    ClickCheckHeader(tab.table);
    // CheckedIds returns ids in row order, including rows that have no widgets yet.
    QCOMPARE(CtrlPointTable::CheckedIds(tab.table), allIds);
    tab.table->verticalScrollBar()->setValue(tab.table->verticalScrollBar()->maximum());
    // Lets the table dress the rows that have just scrolled into view.
    QCoreApplication::processEvents();
    QVERIFY(tab.table->cellWidget(nZones - 1, 0) != nullptr);
    // The newly dressed row shows the check set while it had no widget.
    QCOMPARE(CheckStates(tab.table).last(), true);
    QCOMPARE(ButtonText(tab.table, nZones - 1, 4), QStringLiteral("Unbypassed"));
    // An Unbypassed row offers Bypass only, so its Cancel Bypass action is hidden.
    QVERIFY(!RowAction(tab.table, nZones - 1, QStringLiteral("Action_CancelBypass"))->isVisible());
    CheckRow(tab.table, nZones - 1, false);
    ClickCheckHeader(tab.table);
    // With one row unchecked, the header checks all rows again rather than clearing them; the next
    // click then clears every row.
    QCOMPARE(CtrlPointTable::CheckedIds(tab.table), allIds);
    ClickCheckHeader(tab.table);
    QCOMPARE(CtrlPointTable::CheckedIds(tab.table), std::list<qint64>());

    // a new reading starts unchecked, rows kept from the last one included
    ClickCheckHeader(tab.table);
    zones.front().m_strChnName = "Renamed Zone";
    pForm->ShowZones(dev, zones);
    QCOMPARE(CtrlPointTable::CheckedIds(tab.table), std::list<qint64>());
    tab.table->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    // Scrolling back dresses row 0 again from the new reading, with its new name and no check.
    QCOMPARE(tab.table->item(0, 1)->text(), QStringLiteral("Renamed Zone"));
    QCOMPARE(CheckStates(tab.table).first(), false);
}

TORVEL_TEST_MAIN(TestAlarmHostTables)
#include "tst_alarmhost_tables.moc"
