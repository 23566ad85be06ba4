// The alarm-to-wall task tree and the wall tab over it: one task per wall, the choice read back
// by wall id, rebuilds on task events only, a chosen task deleted meanwhile un-chosen, a task
// added from a wall listed but not chosen, and the tab's records and play time.

#include "alarmconfig_linkwall.h"
#include "alarmconfig_walldlg.h"
#include "alarmtask_panel.h"
#include "custom_edit.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using testsupport::AlarmTaskNamed;
using testsupport::LoggedInSite;

namespace {

// The Chosen helper reads a task node's choice by comparing its icon path against these two paths,
// so a node with any other icon counts as not chosen.
const QString kRadio = QStringLiteral(":/pic/widget/radiobox.png");
const QString kRadioOn = QStringLiteral(":/pic/widget/radiobox_checked.png");

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Scans the service's wall list linearly and returns the first wall whose name matches. It returns
// -1 when no wall has the name, so init's check for a positive id catches a missing wall.
qint64 WallNamed(const std::string& strName)
{
    std::list<CVideoWallInfo> lstWall;
    Svc()->VideoWallGetList(lstWall);
    for (const CVideoWallInfo& wall : lstWall) {
        if (wall.m_strName == strName)
            return wall.m_lWallId;
    }
    return -1;
}

TreeViewEx* ViewOf(AlarmTaskPanel* pPanel)
{
    return pPanel->findChild<TreeViewEx*>(QStringLiteral("treeView"));
}

// Does a pre-order depth-first search over column 0 and returns the first node whose text matches.
// Each internal pointer is cast to TreeItem, so the view's model must store TreeItems. When
// nothing matches it returns an invalid index.
QModelIndex IndexNamed(AlarmTaskPanel* pPanel, const QString& strText, const QModelIndex& parent = {})
{
    const QAbstractItemModel* pModel = ViewOf(pPanel)->model();
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        const QModelIndex index = pModel->index(row, 0, parent);
        if (static_cast<const TreeItem*>(index.internalPointer())->m_bean.m_strText == strText)
            return index;
        const QModelIndex found = IndexNamed(pPanel, strText, index);
        if (found.isValid())
            return found;
    }
    return {};
}

// A left click on the node's text, or on its item button.
void ClickNode(AlarmTaskPanel* pPanel, const QString& strText, bool bButton = false)
{
    TreeViewEx* pView = ViewOf(pPanel);
    const QModelIndex index = IndexNamed(pPanel, strText);
    // QVERIFY2 returns only from this helper, so a missing node records a failure but the calling
    // test keeps running.
    QVERIFY2(index.isValid(), qPrintable(strText));
    // The view is expanded before scrolling so that a task under a collapsed wall gets a real
    // visual rect.
    pView->expandAll();
    pView->scrollTo(index);
    pView->viewport()->repaint();
    const QRect rc = pView->visualRect(index);
    const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
    // For the item button, the click lands 12 px past the item's m_nButtonStart. For text, it
    // lands 6 px inside the rect's left edge. Either way it is at the row's vertical centre.
    const int nX = bButton ? pItem->m_nButtonStart + 12 : rc.left() + 6;
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, QPoint(nX, rc.center().y()));
}

// "wall: task" of every task node whose radio is on.
QStringList Chosen(AlarmTaskPanel* pPanel)
{
    QStringList out;
    // The callback returns false for every node, so no node is ever found and the walk only serves
    // to visit nodes. Each chosen task is reported as "<parent text>: <task text>".
    testsupport::FindTreeNode(ViewOf(pPanel)->model(), [&out](const TreeItem& item) {
        if (item.m_strIcon == kRadioOn)
            out << item.Parent()->m_bean.m_strText + QStringLiteral(": ") + item.m_bean.m_strText;
        return false;
    });
    return out;
}

QList<qint64> CheckedTasks(AlarmTaskPanel* pPanel)
{
    QList<qint64> lst;
    // GetCheckedTasks fills an output list; this wrapper turns that list into a value that
    // QCOMPARE can use.
    pPanel->GetCheckedTasks(lst);
    return lst;
}

} // namespace

class TestAlarmPlanTaskTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void treeListsWallsAndTasks();
    void oneTaskPerWall();
    void setCheckedTasks_data();
    void setCheckedTasks();
    void rebuildsOnTaskEventsOnly();
    void deletedChoiceIsDropped();
    void taskAddedFromWallIsNotChosen();
    void wallTabRecords();
    void wallTabPlayTime_data();
    void wallTabPlayTime();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    // Each id starts at -1 and is filled in init, which fails the test unless every one is
    // positive.
    qint64 m_lTv = -1, m_lControl = -1, m_lLobby = -1;
    qint64 m_lLobbyAlarm = -1, m_lControlTask = -1, m_lLobbyTask = -1, m_lSecondOnTv = -1;
};

void TestAlarmPlanTaskTree::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_lTv = WallNamed("TV Wall 1");
    m_lControl = WallNamed("Control Room");
    m_lLobby = WallNamed("Lobby Wall");
    QVERIFY(m_lTv > 0 && m_lControl > 0 && m_lLobby > 0);
    // "Lobby Alarm" already exists on TV Wall 1. The three added tasks give each wall one task of
    // its own, and "Fire Drill" gives TV Wall 1 a second task to choose between.
    m_lLobbyAlarm = AlarmTaskNamed("Lobby Alarm");
    m_lControlTask = testsupport::AddAlarmTask("Control Alarm", m_lControl);
    m_lLobbyTask = testsupport::AddAlarmTask("大厅 Alarm", m_lLobby);
    m_lSecondOnTv = testsupport::AddAlarmTask("Fire Drill", m_lTv);
    QVERIFY(m_lLobbyAlarm > 0 && m_lControlTask > 0 && m_lLobbyTask > 0 && m_lSecondOnTv > 0);
    // Waiting here lets the task-added events land before a test builds its panel, so they cannot
    // trigger a rebuild in the middle of a test.
    QVERIFY(SimControl::WaitEventsDelivered());
}

void TestAlarmPlanTaskTree::cleanup()
{
    // Drops any dialog hooks and injected failures a test left behind, so they cannot reach the
    // next test.
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmPlanTaskTree::treeListsWallsAndTasks()
{
    AlarmTaskPanel panel;
    QCOMPARE(ViewOf(&panel)->model()->rowCount(), 0);
    panel.LoadTree();
    const QStringList lstTexts = testsupport::TreeTexts(ViewOf(&panel)->model());
    // walls and their tasks by pinyin; a task sits under its own wall only
    QCOMPARE(lstTexts, (QStringList{"Control Room", "  Control Alarm", "Lobby Wall", "  大厅 Alarm", "TV Wall 1",
                                    "  Fire Drill", "  Lobby Alarm"}));
    QCOMPARE(Chosen(&panel), QStringList());
    // a failed read leaves the tree empty
    SimControl::FailNext("AlarmGetAllTasks", 1, SVC_ERR_DB_OPERATION);
    panel.LoadTree();
    QCOMPARE(ViewOf(&panel)->model()->rowCount(), 0);
}

void TestAlarmPlanTaskTree::oneTaskPerWall()
{
    AlarmTaskPanel panel;
    // A fixed size and an exposed window give ClickNode real geometry to aim at.
    panel.resize(341, 524);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.LoadTree();

    ClickNode(&panel, QStringLiteral("Lobby Alarm"));
    QCOMPARE(Chosen(&panel), QStringList{"TV Wall 1: Lobby Alarm"});
    // Both tasks sit on TV Wall 1, so choosing "Fire Drill" un-chooses "Lobby Alarm".
    ClickNode(&panel, QStringLiteral("Fire Drill"));
    QCOMPARE(Chosen(&panel), QStringList{"TV Wall 1: Fire Drill"});
    ClickNode(&panel, QStringLiteral("大厅 Alarm"));
    ClickNode(&panel, QStringLiteral("Control Alarm"));
    QCOMPARE(Chosen(&panel),
             (QStringList{"Control Room: Control Alarm", "Lobby Wall: 大厅 Alarm", "TV Wall 1: Fire Drill"}));
    // by wall id, whatever the order of the clicks
    QList<qint64> lstWant;
    // std::map iterates in ascending wall id order, so lstWant lists the chosen task ids in that
    // order. The click order does not matter.
    std::map<qint64, qint64> byWall{{m_lTv, m_lSecondOnTv}, {m_lControl, m_lControlTask}, {m_lLobby, m_lLobbyTask}};
    for (const auto& e : byWall)
        lstWant << e.second;
    QCOMPARE(CheckedTasks(&panel), lstWant);
    // clicking the chosen one un-chooses it; a click on a wall changes nothing
    ClickNode(&panel, QStringLiteral("Fire Drill"));
    ClickNode(&panel, QStringLiteral("Lobby Wall"));
    QCOMPARE(Chosen(&panel), (QStringList{"Control Room: Control Alarm", "Lobby Wall: 大厅 Alarm"}));
}

void TestAlarmPlanTaskTree::setCheckedTasks_data()
{
    QTest::addColumn<QStringList>("given"); // task names; "?" a task that does not exist
    QTest::addColumn<QStringList>("chosen");

    // "Fire Drill" is given before "Lobby Alarm", so it wins even though "Lobby Alarm" appears
    // later in the tree.
    QTest::newRow("two of one wall: the first stays")
        << QStringList{"Fire Drill", "Lobby Alarm"} << QStringList{"TV Wall 1: Fire Drill"};
    QTest::newRow("unknown ids dropped") << QStringList{"?", "Control Alarm", "?"}
                                         << QStringList{"Control Room: Control Alarm"};
    QTest::newRow("three walls") << QStringList{"Lobby Alarm", "大厅 Alarm", "Control Alarm"}
                                 << QStringList{"Control Room: Control Alarm", "Lobby Wall: 大厅 Alarm",
                                                "TV Wall 1: Lobby Alarm"};
    QTest::newRow("none") << QStringList() << QStringList();
}

void TestAlarmPlanTaskTree::setCheckedTasks()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, chosen);

    AlarmTaskPanel panel;
    panel.LoadTree();
    // an earlier choice is replaced, not merged
    panel.SetCheckedTasks({m_lSecondOnTv, m_lLobbyTask});
    QList<qint64> lstIds;
    for (const QString& strName : given)
        lstIds << (strName == QLatin1String("?") ? 0x7FFFFF00LL : AlarmTaskNamed(strName.toStdString()));
    panel.SetCheckedTasks(lstIds);
    // The choice is made on a built tree and then survives a reload.
    panel.LoadTree();
    QCOMPARE(Chosen(&panel), chosen);
    // Only the count is compared here, because the names are already checked through Chosen.
    QCOMPARE(CheckedTasks(&panel).size(), chosen.size());

    // a failed read of the tasks leaves nothing chosen
    SimControl::FailNext("AlarmGetAllTasks", 1, SVC_ERR_DB_OPERATION);
    // SetCheckedTasks reads the task list itself, so failing that read empties the choice even
    // though the ids are the same as before.
    panel.SetCheckedTasks(lstIds);
    QCOMPARE(CheckedTasks(&panel), QList<qint64>());
}

void TestAlarmPlanTaskTree::rebuildsOnTaskEventsOnly()
{
    AlarmTaskPanel panel;
    panel.LoadTree();
    // The spy is attached after the first LoadTree, so the initial build is not counted.
    QSignalSpy resets(ViewOf(&panel)->model(), &QAbstractItemModel::modelReset);
    SimControl::RaiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(EVENT_ALARM_PLAN_ADDED, 1));
    SimControl::RaiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(EVENT_ALARM_PLAN_CHANGED, 1));
    // one event of the task kind: the events come in order, so the plan events have been seen by then
    SimControl::RaiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(EVENT_ALARM_TASK_CHANGED, 0));
    QTRY_COMPARE(resets.count(), 1);
    // Waiting for delivery and then draining the queue makes sure no late second reset arrives
    // after the first.
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(resets.count(), 1);
}

void TestAlarmPlanTaskTree::deletedChoiceIsDropped()
{
    AlarmTaskPanel panel;
    // The choice is given before any tree exists, and LoadTree applies it.
    panel.SetCheckedTasks({m_lSecondOnTv, m_lControlTask});
    panel.LoadTree();
    QCOMPARE(Chosen(&panel).size(), 2);

    std::list<CBatchTaskResult> lstDel{{m_lSecondOnTv, -1}};
    // The delete goes through the service, so the panel learns of it only by event. QTRY_VERIFY
    // therefore waits for the rebuild.
    QCOMPARE(Svc()->AlarmDelTask(lstDel), 0);
    QTRY_VERIFY(!testsupport::TreeTexts(ViewOf(&panel)->model()).contains(QStringLiteral("  Fire Drill")));
    // no longer shown, so it could not be un-chosen: it is no longer chosen either
    QCOMPARE(CheckedTasks(&panel), QList<qint64>{m_lControlTask});
    QCOMPARE(Chosen(&panel), QStringList{"Control Room: Control Alarm"});
}

void TestAlarmPlanTaskTree::taskAddedFromWallIsNotChosen()
{
    AlarmTaskPanel panel;
    panel.resize(341, 524);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetCheckedTasks({m_lControlTask});
    panel.LoadTree();

    bool bShown = false;
    // The hook runs only if the editor appears, which bShown records. It names the new task and
    // presses OK.
    testsupport::WhenShown<AlarmConfigWallDlg>([&bShown](AlarmConfigWallDlg* pDlg) {
        bShown = true;
        pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Evacuation"));
        QTest::mouseClick(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    // The item button on a wall node opens the editor for a new task on that wall.
    ClickNode(&panel, QStringLiteral("Lobby Wall"), true);
    QVERIFY(bShown);
    const qint64 lNew = AlarmTaskNamed("Evacuation");
    QVERIFY(lNew > 0);
    // The new task is placed under the wall it was created from.
    QVERIFY(IndexNamed(&panel, QStringLiteral("Evacuation")).parent() ==
            IndexNamed(&panel, QStringLiteral("Lobby Wall")));
    QCOMPARE(CheckedTasks(&panel), QList<qint64>{m_lControlTask});

    // an editor left with Cancel changes nothing
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    testsupport::WhenShown<AlarmConfigWallDlg>([](AlarmConfigWallDlg* pDlg) { pDlg->reject(); });
    QSignalSpy resets(ViewOf(&panel)->model(), &QAbstractItemModel::modelReset);
    // The item button on a task node opens the editor for that task. The hook rejects it, so no
    // rebuild may follow.
    ClickNode(&panel, QStringLiteral("Control Alarm"), true);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(CheckedTasks(&panel), QList<qint64>{m_lControlTask});
}

void TestAlarmPlanTaskTree::wallTabRecords()
{
    AlarmConfigLinkWall tab;
    auto* pPanel = tab.findChild<AlarmTaskPanel*>(QStringLiteral("oTaskPanel"));
    auto* pTime = tab.findChild<QLineEdit*>(QStringLiteral("oTime"));
    // The play-time field starts at 60.
    QCOMPARE(pTime->text(), QStringLiteral("60"));
    pPanel->SetCheckedTasks({m_lLobbyTask, m_lLobbyAlarm, m_lControlTask});
    pPanel->LoadTree();
    pTime->setText(QStringLiteral("120"));
    std::list<CLinkWallBean> lst;
    tab.GetLinkWall(lst);
    // GetLinkWall returns one record per chosen task, in ascending wall id order, each carrying
    // the field's time.
    std::map<qint64, qint64> byWall{{m_lTv, m_lLobbyAlarm}, {m_lControl, m_lControlTask}, {m_lLobby, m_lLobbyTask}};
    QCOMPARE(lst.size(), size_t(3));
    auto it = lst.begin();
    for (const auto& e : byWall) {
        QCOMPARE(it->lTaskId, e.second);
        QCOMPARE(it->nPlayTime, 120);
        ++it;
    }

    // loading shows the last record's time and chooses the tasks that still exist
    CLinkWallBean a, b, gone;
    a.lTaskId = m_lControlTask;
    a.nPlayTime = 300;
    gone.lTaskId = 0x7FFFFF00LL;
    gone.nPlayTime = 90;
    b.lTaskId = m_lLobbyAlarm;
    b.nPlayTime = 45;
    // The records carry different times, and the field shows the last one (45), not the first
    // (300). The record for the missing id is dropped.
    tab.SetLinkWall({a, gone, b});
    QCOMPARE(pTime->text(), QStringLiteral("45"));
    QCOMPARE(Chosen(pPanel), (QStringList{"Control Room: Control Alarm", "TV Wall 1: Lobby Alarm"}));
    // lst held three records before this call and two after, so GetLinkWall replaces the list
    // rather than appending to it.
    tab.GetLinkWall(lst);
    QCOMPARE(lst.size(), size_t(2));
    QVERIFY(std::all_of(lst.begin(), lst.end(), [](const CLinkWallBean& w) { return w.nPlayTime == 45; }));

    // a source without wall actions chooses nothing and keeps the time shown
    tab.SetLinkWall({});
    QCOMPARE(pTime->text(), QStringLiteral("45"));
    tab.GetLinkWall(lst);
    QVERIFY(lst.empty());
}

void TestAlarmPlanTaskTree::wallTabPlayTime_data()
{
    // The columns cover saving and loading. A typed value is saved within 30..3600, and an empty
    // field saves 60. A loaded time is likewise shown within 30..3600, so a loaded 0 shows "30"
    // and a loaded 7200 shows "3600".
    QTest::addColumn<QString>("typed"); // "" typed: cleared
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("loaded");    // a stored record's time ...
    QTest::addColumn<QString>("shown"); // ... as the field shows it

    QTest::newRow("empty") << "" << 60 << 30 << "30";
    QTest::newRow("in range") << "3600" << 3600 << 3600 << "3600";
    // The field accepts "5" as typed text. The clamp to 30 happens only when GetLinkWall builds
    // the record.
    QTest::newRow("below, not yet clamped by the field") << "5" << 30 << 0 << "30";
    QTest::newRow("above") << "9999" << 3600 << 7200 << "3600";
}

void TestAlarmPlanTaskTree::wallTabPlayTime()
{
    QFETCH(QString, typed);
    QFETCH(int, saved);
    QFETCH(int, loaded);
    QFETCH(QString, shown);

    AlarmConfigLinkWall tab;
    auto* pTime = tab.findChild<QLineEdit*>(QStringLiteral("oTime"));
    CLinkWallBean rec;
    rec.lTaskId = m_lLobbyAlarm;
    rec.nPlayTime = loaded;
    // A single record sets the shown time, as in wallTabRecords, where the last record's time is
    // the one shown.
    tab.SetLinkWall({rec});
    QCOMPARE(pTime->text(), shown);

    pTime->setText(typed);
    std::list<CLinkWallBean> lst;
    tab.GetLinkWall(lst);
    QCOMPARE(lst.size(), size_t(1));
    QCOMPARE(lst.front().nPlayTime, saved);
}

TORVEL_TEST_MAIN(TestAlarmPlanTaskTree)
#include "tst_alarmplan_task_tree.moc"
