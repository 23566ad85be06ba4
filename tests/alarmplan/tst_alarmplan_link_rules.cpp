// The trigger-actions step: one rule per selected source, the tabs' rows moving into the shown
// source's rule when another is shown or the plan is confirmed, the counts of the other sources
// answered to the tabs, and a new plan stored with every source's actions.

#include "alarmconfig_dialog.h"
#include "alarmconfig_linkaction.h"
#include "alarmconfig_linklive.h"
#include "alarmconfig_linkpreset.h"
#include "alarmconfig_linkswitch.h"
#include "alarmconfig_linkwall.h"
#include "alarmconfig_source.h"
#include "alarmtask_panel.h"
#include "treemodel.h"

#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::VideoChannelNamed;

namespace {

// The process-wide service manager, used only to read stored plans back after the dialog saves
// one.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The type is 501 unless given. m_c shares m_b's channel with type 503, so these tests rely on
// sources differing by alarm type alone.
CAlarmSrcBean Source(const QString& strChannel, int nType = 501)
{
    CAlarmSrcBean src;
    src.m_nAlarmType = nType;
    src.m_lSrcId = VideoChannelNamed(strChannel);
    return src;
}

// A live action for a channel, playing for nTime, which is 30 unless given.
CLinkLiveBean Live(CHN_ID lChn, int nTime = 30)
{
    CLinkLiveBean b;
    b.lChnId = lChn;
    b.nPlayTime = nTime;
    return b;
}

// A rule with nLive live views of made-up channels, and a carried recording action.
CAlarmLinkRule Rule(const CAlarmSrcBean& src, long long lId, int nLive)
{
    CAlarmLinkRule rule;
    rule.m_lRuleId = lId;
    rule.m_src = src;
    // Channel ids are 0x7700000000 + lId * 100 + i, unique per rule and row, each playing for 10.
    // Rule 2's first row is 0x7700000000 + 200, the id switchingSourcesSavesShownRows expects.
    for (int i = 0; i < nLive; ++i)
        rule.m_act.lstLive.push_back(Live(0x7700000000LL + lId * 100 + i, 10));
    // A recording action that no tab shows. Its count of one is checked after round trips, so rows
    // moving between tabs and rules must never drop it. m_lReserved1 records which rule it was
    // built for.
    rule.m_act.lstStore.emplace_back();
    rule.m_act.lstStore.back().m_lReserved1 = lId;
    return rule;
}

QTableWidget* LiveTable(QWidget* pPage)
{
    // The live tab's row table, found by object names. Both lookups are used unchecked.
    return pPage->findChild<AlarmConfigLinkLive*>(QStringLiteral("oLinkLive"))
        ->findChild<QTableWidget*>(QStringLiteral("oTable"));
}

// The live rows' channels.
QList<CHN_ID> LiveRows(QWidget* pPage)
{
    // Reads through GetLinkLive, so the result is the tab's current rows rather than any stored
    // rule.
    std::list<CLinkLiveBean> lst;
    pPage->findChild<AlarmConfigLinkLive*>(QStringLiteral("oLinkLive"))->GetLinkLive(lst);
    QList<CHN_ID> out;
    for (const CLinkLiveBean& b : lst)
        out << b.lChnId;
    return out;
}

void ClickSource(QWidget* pPage, int nRow)
{
    auto* pTable = pPage->findChild<QTableView*>(QStringLiteral("oAlarmSrcTable"));
    // Clicks the centre of column 2 in row nRow; rows follow the order of the page's sources.
    // Mouse input for item views goes to their viewport.
    const QRect rc = pTable->visualRect(pTable->model()->index(nRow, 2));
    QTest::mouseClick(pTable->viewport(), Qt::LeftButton, {}, rc.center());
}

// Checks the named channels in the tab's tree and adds them.
void AddFromTree(QWidget* pTab, const QStringList& lstNames, int nNodeType)
{
    auto* pTree = pTab->findChild<DevicePanel*>(QStringLiteral("oTree"));
    QList<qint64> lstId;
    // Gathers the ids of nodes of nNodeType whose text is listed. A name shared by two such nodes
    // adds two ids.
    testsupport::FindTreeNode(pTree->findChild<QTreeView*>()->model(), [&](const TreeItem& item) {
        if (item.m_bean.m_nNodeType == nNodeType && lstNames.contains(item.m_bean.m_strText))
            lstId << item.m_bean.m_varData.toLongLong();
        return false;
    });
    // Each name must match exactly one node. A failing QCOMPARE returns from this helper only, so
    // the calling test continues and fails on its own later checks.
    QCOMPARE(lstId.size(), lstNames.size());
    // Earlier checks are cleared so that only the listed channels are added.
    pTree->ClearChecked();
    pTree->SetCheckedItems(lstId, nNodeType, true);
    // btnStep1 adds the checked nodes to the tab as rows.
    QTest::mouseClick(pTab->findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
}

const CAlarmLinkRule* RuleOf(const std::list<CAlarmLinkRule>& lst, const CAlarmSrcBean& src)
{
    // Returns the first rule for src, or null. The pointer stays valid only while the list lives
    // and is not changed.
    auto it = std::find_if(lst.begin(), lst.end(), [&src](const CAlarmLinkRule& r) { return r.m_src == src; });
    return it == lst.end() ? nullptr : &*it;
}

} // namespace

// init and cleanup wrap every test, so each test gets a fresh login, message capture and sources.
class TestAlarmPlanLinkRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void alignsRulesWithSources_data();
    void alignsRulesWithSources();
    void switchingSourcesSavesShownRows();
    void clickingTheShownSourceKeepsRows();
    void countsLeaveTheShownSourceOut();
    void confirmWithoutSwitching();
    void newPlanStoresEverySource();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    // Collects the messages the pages show. Tests count them to tell a refused step from a silent
    // one.
    std::unique_ptr<testsupport::Messages> m_pMessages;
    // Three distinct sources. b and c share a channel and differ only by alarm type.
    CAlarmSrcBean m_a, m_b, m_c;
};

void TestAlarmPlanLinkRules::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new testsupport::Messages());
    m_a = Source(QStringLiteral("Lobby Entrance"));
    m_b = Source(QStringLiteral("Parking Lot"));
    m_c = Source(QStringLiteral("Parking Lot"), 503);
}

void TestAlarmPlanLinkRules::cleanup()
{
    // Watching stops before the message capture and the site are released.
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestAlarmPlanLinkRules::alignsRulesWithSources_data()
{
    // sources by letter: a, b, c
    QTest::addColumn<QString>("stored");   // the plan's rules, ids 1, 2, 3 in that order
    QTest::addColumn<QString>("selected"); // the second step's selection
    QTest::addColumn<QString>("rules");    // the rules after, with their ids
    QTest::addColumn<QString>("shown");    // whose live rows the tabs show

    // A new plan gets one rule per selected source in selection order. Each has id -1 and no
    // actions.
    QTest::newRow("new plan") << ""
                              << "ab"
                              << "a-1 b-1"
                              << "a";
    QTest::newRow("unchanged") << "abc"
                               << "abc"
                               << "a1 b2 c3"
                               << "a";
    // Dropping a source drops its rule and keeps the others with their ids.
    QTest::newRow("b dropped") << "abc"
                               << "ac"
                               << "a1 c3"
                               << "a";
    // Steps apply in turn. Once b is dropped its old rule is gone, so when b is selected again it
    // comes back as a new rule (-1) after the kept ones.
    QTest::newRow("b dropped, then back") << "abc"
                                          << "ac|abc"
                                          << "a1 c3 b-1"
                                          << "a";
    // Reordering keeps the rules in their stored order, but the shown source follows the
    // selection's first entry, here c.
    QTest::newRow("selection reordered") << "abc"
                                         << "cba"
                                         << "a1 b2 c3"
                                         << "c";
    // When the shown source is dropped, the first remaining selected source becomes the shown one.
    QTest::newRow("shown source dropped") << "ab"
                                          << "b"
                                          << "b2"
                                          << "b";
    // A new source goes after the kept rules even when selected first, yet it is the one shown.
    QTest::newRow("new source first") << "b"
                                      << "cb"
                                      << "b1 c-1"
                                      << "c";
}

void TestAlarmPlanLinkRules::alignsRulesWithSources()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    QFETCH(QString, rules);
    QFETCH(QString, shown);

    // Maps each letter to its source; at() throws on a letter that is not in the map.
    const std::map<QChar, CAlarmSrcBean> bySign{{'a', m_a}, {'b', m_b}, {'c', m_c}};
    std::list<CAlarmLinkRule> lstStored;
    long long lId = 1;
    // Each stored rule gets two live views, and ids count from 1 in string order, so a lone "b"
    // becomes b1.
    for (QChar c : stored)
        lstStored.push_back(Rule(bySign.at(c), lId++, 2));
    AlarmConfigLinkAction page;
    page.SetLinkRules(lstStored);
    // Each '|'-separated step calls SetAlarmSources once, as returning to the second step
    // repeatedly would.
    for (const QString& strStep : selected.split(QLatin1Char('|'))) {
        QList<CAlarmSrcBean> lstSrc;
        for (QChar c : strStep)
            lstSrc << bySign.at(c);
        page.SetAlarmSources(lstSrc);
    }
    std::list<CAlarmLinkRule> lstOut;
    page.GetLinkRules(lstOut);
    QStringList lstGot;
    for (const CAlarmLinkRule& r : lstOut) {
        for (const auto& e : bySign) {
            if (e.second == r.m_src)
                lstGot << QString(e.first) + QString::number(r.m_lRuleId);
        }
        // a kept rule keeps its actions, carried kinds included; a new one has none
        const size_t nLive = r.m_lRuleId == -1 ? 0 : 2;
        QCOMPARE(r.m_act.lstLive.size(), nLive);
        QCOMPARE(r.m_act.lstStore.size(), r.m_lRuleId == -1 ? size_t(0) : size_t(1));
    }
    QCOMPARE(lstGot.join(QLatin1Char(' ')), rules);
    // The shown source is the first letter of the shown column. The tabs must hold exactly its
    // rule's live channels, in order.
    const CAlarmLinkRule* pShown = RuleOf(lstOut, bySign.at(shown.at(0)));
    QVERIFY(pShown);
    QList<CHN_ID> lstWant;
    for (const CLinkLiveBean& b : pShown->m_act.lstLive)
        lstWant << b.lChnId;
    QCOMPARE(LiveRows(&page), lstWant);
}

void TestAlarmPlanLinkRules::switchingSourcesSavesShownRows()
{
    AlarmConfigLinkAction page;
    page.resize(950, 635);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A has no live views and B has one. A is shown first, so the dome goes into A's rows.
    page.SetLinkRules({Rule(m_a, 1, 0), Rule(m_b, 2, 1)});
    auto* pLive = page.findChild<AlarmConfigLinkLive*>(QStringLiteral("oLinkLive"));
    AddFromTree(pLive, {QStringLiteral("PTZ Dome")}, TREE_NODE_CAMERA);
    const CHN_ID lDome = LiveRows(&page).value(0);
    QVERIFY(lDome > 0);

    ClickSource(&page, 1);
    // Showing B saves the dome into A's rule and loads B's single stored row.
    QCOMPARE(LiveRows(&page), QList<CHN_ID>{0x7700000000LL + 200});
    ClickSource(&page, 0);
    // Showing A again brings back the saved dome, not A's empty stored list.
    QCOMPARE(LiveRows(&page), QList<CHN_ID>{lDome});

    std::list<CAlarmLinkRule> lstOut;
    page.GetLinkRules(lstOut);
    QCOMPARE(RuleOf(lstOut, m_a)->m_act.lstLive.size(), size_t(1));
    QCOMPARE(RuleOf(lstOut, m_a)->m_act.lstLive.front().lChnId, lDome);
    // B was shown and saved again: its record comes back rebuilt from the row, with its time
    QCOMPARE(RuleOf(lstOut, m_b)->m_act.lstLive.front().nPlayTime, 10);
    // B's carried recording action survives B being shown and saved.
    QCOMPARE(RuleOf(lstOut, m_b)->m_act.lstStore.size(), size_t(1));
}

void TestAlarmPlanLinkRules::clickingTheShownSourceKeepsRows()
{
    AlarmConfigLinkAction page;
    page.resize(950, 635);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A holds one live view, and adding the dome makes two rows.
    page.SetLinkRules({Rule(m_a, 1, 1), Rule(m_b, 2, 0)});
    auto* pLive = page.findChild<AlarmConfigLinkLive*>(QStringLiteral("oLinkLive"));
    AddFromTree(pLive, {QStringLiteral("PTZ Dome")}, TREE_NODE_CAMERA);
    QCOMPARE(LiveTable(&page)->rowCount(), 2);
    // Clicking the source already shown must not reload its stored rule, which would fall back to
    // one row.
    ClickSource(&page, 0);
    QCOMPARE(LiveTable(&page)->rowCount(), 2);
    // and going back to the second step with the same first source keeps them too
    page.SetAlarmSources({m_a, m_b});
    QCOMPARE(LiveTable(&page)->rowCount(), 2);
}

void TestAlarmPlanLinkRules::countsLeaveTheShownSourceOut()
{
    AlarmConfigLinkAction page;
    // A is shown, so each count covers only B and C: live 5 + 0, preset 3 + 4, switch 0 + 2 (A's 7
    // left out), wall 1 + 0.
    CAlarmLinkRule a = Rule(m_a, 1, 10);
    CAlarmLinkRule b = Rule(m_b, 2, 5);
    CAlarmLinkRule c = Rule(m_c, 3, 0);
    b.m_act.lstPreset.resize(3);
    c.m_act.lstPreset.resize(4);
    c.m_act.lstSwitch.resize(2);
    a.m_act.lstSwitch.resize(7);
    b.m_act.lstWall.resize(1);
    page.SetLinkRules({a, b, c});

    // Emits the tab's count signal with n passed by reference. The page's answer overwrites it, so
    // -1 means nobody answered.
    auto ask = [&page](auto* pTab, auto signal) {
        qint32 n = -1;
        emit(pTab->*signal)(n);
        return n;
    };
    auto* pLive = page.findChild<AlarmConfigLinkLive*>();
    auto* pPreset = page.findChild<AlarmConfigLinkPreset*>();
    auto* pSwitch = page.findChild<AlarmConfigLinkSwitch*>();
    auto* pWall = page.findChild<AlarmConfigLinkWall*>();
    QCOMPARE(ask(pLive, &AlarmConfigLinkLive::link_live_changed), 5);
    QCOMPARE(ask(pPreset, &AlarmConfigLinkPreset::link_preset_changed), 7);
    QCOMPARE(ask(pSwitch, &AlarmConfigLinkSwitch::link_switch_changed), 2);
    QCOMPARE(ask(pWall, &AlarmConfigLinkWall::link_wall_changed), 1);

    // the page's answer reaches the limit check: A shows 10, B holds 5 and C 241 more
    c.m_act.lstLive.resize(241);
    // With C at 241, the other sources hold 246 and A shows 10, making 256 in all. Adding two
    // cameras is refused as a whole, leaving 10 rows and one message.
    page.SetLinkRules({a, b, c});
    AddFromTree(pLive, {QStringLiteral("PTZ Dome"), QStringLiteral("Aisle 2")}, TREE_NODE_CAMERA);
    QCOMPARE(LiveTable(&page)->rowCount(), 10);
    QCOMPARE(m_pMessages->All().size(), 1);
}

void TestAlarmPlanLinkRules::confirmWithoutSwitching()
{
    AlarmConfigLinkAction page;
    // One source and no switching, so GetLinkRules itself must pick up what the tabs hold.
    page.SetLinkRules({Rule(m_a, 1, 0)});
    auto* pSwitch = page.findChild<AlarmConfigLinkSwitch*>();
    AddFromTree(pSwitch, {QStringLiteral("Siren")}, TREE_NODE_ALARM_OUT);
    auto* pWallPanel = page.findChild<AlarmTaskPanel*>();
    // Checking a task in the wall panel is enough to produce a wall action, whose play time comes
    // out as 60.
    pWallPanel->SetCheckedTasks({testsupport::AlarmTaskNamed("Lobby Alarm")});
    std::list<CAlarmLinkRule> lstOut;
    page.GetLinkRules(lstOut);
    QCOMPARE(lstOut.size(), size_t(1));
    QCOMPARE(lstOut.front().m_act.lstSwitch.size(), size_t(1));
    QCOMPARE(lstOut.front().m_act.lstWall.size(), size_t(1));
    QCOMPARE(lstOut.front().m_act.lstWall.front().lTaskId, testsupport::AlarmTaskNamed("Lobby Alarm"));
    QCOMPARE(lstOut.front().m_act.lstWall.front().nPlayTime, 60);
    // nothing carried is lost
    QCOMPARE(lstOut.front().m_act.lstStore.size(), size_t(1));
}

void TestAlarmPlanLinkRules::newPlanStoresEverySource()
{
    // The dialog opened with -1 stores a plan, which is found below by its name.
    AlarmConfigDialog dlg(-1);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Two Sources"));
    CAlarmLinkRule ruleA, ruleB;
    ruleA.m_src = m_a;
    ruleB.m_src = m_b;
    // The sources enter through the source page as rules. btnLink then moves on to the
    // trigger-actions step.
    dlg.findChild<AlarmConfigSource*>()->SetLinkRules({ruleA, ruleB});
    QTest::mouseClick(dlg.findChild<QWidget*>(QStringLiteral("btnLink")), Qt::LeftButton);
    auto* pPage = dlg.findChild<AlarmConfigLinkAction*>();
    QVERIFY(pPage->isVisible());

    // A is shown first, so the camera goes into A's live rows. Clicking row 1 then shows B for the
    // switch and preset.
    AddFromTree(pPage->findChild<AlarmConfigLinkLive*>(), {QStringLiteral("大厅入口")}, TREE_NODE_CAMERA);
    ClickSource(pPage, 1);
    AddFromTree(pPage->findChild<AlarmConfigLinkSwitch*>(), {QStringLiteral("Siren")}, TREE_NODE_ALARM_OUT);
    AddFromTree(pPage->findChild<AlarmConfigLinkPreset*>(), {QStringLiteral("Aisle 2")}, TREE_NODE_CAMERA);
    // OK must save without showing any message and accept the dialog. This is also when B's rows
    // move into its rule.
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));

    std::list<CAlarmPlanInfo> lstPlan;
    // Both service calls must return zero. The plan is found by name, then read in full by its id.
    QCOMPARE(Svc()->AlarmGetAllPlans(lstPlan), 0);
    auto it = std::find_if(lstPlan.begin(), lstPlan.end(),
                           [](const CAlarmPlanInfo& p) { return p.m_strName == "Two Sources"; });
    QVERIFY(it != lstPlan.end());
    CAlarmPlanBean plan;
    QCOMPARE(Svc()->AlarmGetPlan(it->m_lPlanId, plan), 0);
    const CAlarmLinkRule* pA = RuleOf(plan.m_listRule, m_a);
    const CAlarmLinkRule* pB = RuleOf(plan.m_listRule, m_b);
    QVERIFY(pA && pB);
    QCOMPARE(pA->m_act.lstLive.size(), size_t(1));
    QCOMPARE(pA->m_act.lstLive.front().lChnId, VideoChannelNamed(QStringLiteral("大厅入口")));
    QVERIFY(pA->m_act.lstSwitch.empty() && pA->m_act.lstPreset.empty());
    QVERIFY(pB->m_act.lstLive.empty());
    QCOMPARE(pB->m_act.lstSwitch.size(), size_t(1));
    QCOMPARE(pB->m_act.lstPreset.size(), size_t(1));
    QVERIFY(pB->m_act.lstPreset.front().lChnId > 0xFFFFFFFFLL);
}

TORVEL_TEST_MAIN(TestAlarmPlanLinkRules)
#include "tst_alarmplan_link_rules.moc"
