// The sequence tree on the demo site: which sequences get nodes and in which order, following the
// service's change events, the filter and the current node across rebuilds, bound marks and
// delayed rebuilds, the selection a host reads, double click and drag, the tool bar, and
// deleting and editing from the tool bar.

#include "TestMain.h"
#include "my_messag_box.h"
#include "patrol_dlg.h"
#include "patrol_panel.h"
#include "pop_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "TreeDrag.h"
#include "UiWatch.h"
#include "ViewBeans.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WaitFor;

namespace {

// The one service instance the site logs into, shared by every test and helper.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// A stored sequence of one channel-less entry list; returns its id, -1 on failure.
COMMON_ID AddSequence(const QString& strName, bool bEnabled = true)
{
    CPatrolBean patrol;
    patrol.m_strName = strName.toStdString();
    // Only enabled sequences get a node in the panel, as listsEnabledSequencesByPinyin checks.
    patrol.m_nEnable = bEnabled ? 1 : 0;
    patrol.m_nInterval = 10;
    // On success PatrolAddElement fills m_lId, which is the id the tests then bind, select and
    // delete.
    return Svc()->PatrolAddElement(patrol) == 0 ? patrol.m_lId : -1;
}

// A one-element batch. The service's code is returned unchanged, and tests expect 0 for success.
int SetEnabled(COMMON_ID lId, bool bEnabled)
{
    std::list<CBatchTaskResult> lst(1);
    lst.front().m_lId = lId;
    return Svc()->PatrolEnable(bEnabled ? 1 : 0, lst);
}

// The same one-element batch shape as SetEnabled, returning the service's code.
int DeleteStored(COMMON_ID lId)
{
    std::list<CBatchTaskResult> lst(1);
    lst.front().m_lId = lId;
    return Svc()->PatrolDelElements(lst);
}

// True only when reading the sequence back succeeds.
bool IsStored(COMMON_ID lId)
{
    CPatrolBean patrol;
    return Svc()->PatrolGetElement(lId, patrol) == 0;
}

// The query's result and each delete's result are ignored, so a sequence that fails to delete
// stays stored.
void DeleteAllStored()
{
    std::list<CPatrolBean> lst;
    Svc()->PatrolQueryElement(lst, 1);
    for (const CPatrolBean& p : lst)
        DeleteStored(p.m_lId);
}

TreeViewEx* ViewOf(PatrolPanel& panel)
{
    return panel.findChild<TreeViewEx*>(QStringLiteral("treeView"));
}

TreeModel* ModelOf(PatrolPanel& panel)
{
    // Assumes the view's model is a TreeModel; the cast is not checked.
    return static_cast<TreeModel*>(ViewOf(panel)->model());
}

// Reads top-level rows only. Sequence nodes have no children, as nodeRecord checks.
QStringList Names(PatrolPanel& panel)
{
    TreeModel* pModel = ModelOf(panel);
    QStringList lst;
    for (int i = 0; i < pModel->rowCount(); ++i)
        lst << pModel->index(i, 0).data(Qt::DisplayRole).toString();
    return lst;
}

// Searches every item by its text and returns the first match, or null. Tests therefore give their
// sequences distinct names.
TreeItem* NodeNamed(PatrolPanel& panel, const QString& strName)
{
    TreeModel* pModel = ModelOf(panel);
    QList<TreeItem*> all;
    pModel->GetAllItems(nullptr, all);
    for (TreeItem* item : all) {
        if (item->m_bean.m_strText == strName)
            return item;
    }
    return nullptr;
}

QModelIndex IndexNamed(PatrolPanel& panel, const QString& strName)
{
    TreeItem* item = NodeNamed(panel, strName);
    // An invalid index when there is no such node, so MakeCurrent then clears the current node.
    return item ? ModelOf(panel)->GetItemIndex(item) : QModelIndex();
}

void MakeCurrent(PatrolPanel& panel, const QString& strName)
{
    ViewOf(panel)->setCurrentIndex(IndexNamed(panel, strName));
}

QString CurrentName(PatrolPanel& panel)
{
    TreeItem* item = ViewOf(panel)->GetCurrentItem();
    return item ? item->m_bean.m_strText : QString();
}

QStringList Bound(PatrolPanel& panel)
{
    QStringList lst;
    for (const QString& strName : Names(panel)) {
        // A bound sequence is one whose node carries the res_bind status icon.
        if (NodeNamed(panel, strName)->m_lstStatusIcon.contains(QStringLiteral(":/pic/status/res_bind.png")))
            lst << strName;
    }
    return lst;
}

QPushButton* Button(PatrolPanel& panel, const char* pszName)
{
    // Matches by object name, unlike the caption lookup in the list tests.
    return panel.findChild<QPushButton*>(QLatin1String(pszName));
}

} // namespace

class TestPatrolPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsEnabledSequencesByPinyin_data();
    void listsEnabledSequencesByPinyin();
    void nodeRecord();
    void noSequencesWithoutMessage_data();
    void noSequencesWithoutMessage();
    void followsChangeEvents();
    void rebuildKeepsCurrentAndFilter();
    void boundMarksCountUses();
    void eachDelayedResetRebuilds();
    void selectionReadByHost();
    void selectFromHostWindow();
    void doubleClickPlays();
    void dragCarriesSequence();
    void toolBarAndPlayButtons();
    void deleteFromToolBar_data();
    void deleteFromToolBar();
    void deleteWhileTreeChanges();
    void editNeedsReadableSequence_data();
    void editNeedsReadableSequence();
    void destructionDetaches();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestPatrolPanel::initTestCase()
{
    // Lets the spies on play_Patrol and delete_Patrol record COMMON_ID arguments.
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
}

void TestPatrolPanel::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    // Each test lists only the sequences it stores itself.
    DeleteAllStored();
    // Waiting makes sure the events of those deletions are delivered before this test builds any
    // panel.
    QVERIFY(SimControl::WaitEventsDelivered());
    m_pMessages.reset(new Messages);
}

void TestPatrolPanel::cleanup()
{
    SimControl::ClearFaults();
    // Handlers left by WhenShown or AnswerQuestion are removed, so they cannot answer a dialog in
    // the next test. The message box instance is dropped before the site.
    testsupport::StopWatching();
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    m_pSite.reset();
}

void TestPatrolPanel::listsEnabledSequencesByPinyin_data()
{
    QTest::addColumn<QStringList>("lstStored");
    QTest::addColumn<QList<bool>>("lstEnabled");
    QTest::addColumn<QStringList>("lstShown");
    // The service returns b, a, c in storage order, and the panel sorts them.
    QTest::newRow("latin, service order b a c")
        << QStringList{"b", "a", "c"} << QList<bool>{true, true, true} << QStringList{"a", "b", "c"};
    // Code-point order would give the reverse: zhong, bei, an.
    QTest::newRow("chinese by reading") << QStringList{"中心", "北门", "安检"} << QList<bool>{true, true, true}
                                        << QStringList{"安检", "北门", "中心"};
    QTest::newRow("latin before chinese, case ignored")
        << QStringList{"北门", "Gate", "apron"} << QList<bool>{true, true, true}
        << QStringList{"apron", "Gate", "北门"};
    // Disabled sequences stay stored but get no node.
    QTest::newRow("disabled get no node")
        << QStringList{"a", "b", "c"} << QList<bool>{true, false, true} << QStringList{"a", "c"};
    QTest::newRow("all disabled") << QStringList{"a", "b"} << QList<bool>{false, false} << QStringList{};
}

void TestPatrolPanel::listsEnabledSequencesByPinyin()
{
    QFETCH(QStringList, lstStored);
    QFETCH(QList<bool>, lstEnabled);
    QFETCH(QStringList, lstShown);
    // Each sequence is stored in the listed order, so the service's order differs from the shown
    // order.
    for (int i = 0; i < lstStored.size(); ++i)
        QVERIFY(AddSequence(lstStored.at(i), lstEnabled.at(i)) > 0);
    PatrolPanel panel;
    QCOMPARE(Names(panel), lstShown);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolPanel::nodeRecord()
{
    const COMMON_ID lId = AddSequence(QStringLiteral("Night Round"));
    QVERIFY(lId > 0);
    PatrolPanel panel;
    TreeItem* item = NodeNamed(panel, QStringLiteral("Night Round"));
    QVERIFY(item);
    // The node's data is an Int holding the sequence id, which is what the other tests read back
    // from m_varData.
    QCOMPARE(item->m_bean.m_varData.type(), QVariant::Int);
    QCOMPARE(item->m_bean.m_varData.toInt(), int(lId));
    QCOMPARE(item->m_bean.m_nNodeType, 0x4000);
    QCOMPARE(item->m_strIcon, QStringLiteral(":/pic/tree_node/patrol_res.png"));
    QVERIFY(item->m_lstStatusIcon.isEmpty());
    QVERIFY(item->m_lstButton.isEmpty());
    QCOMPARE(item->ChildCount(), 0);
}

void TestPatrolPanel::noSequencesWithoutMessage_data()
{
    QTest::addColumn<int>("nFailCode");
    QTest::newRow("empty list") << 0;
    QTest::newRow("query fails") << int(SVC_ERR_DB_OPERATION);
}

void TestPatrolPanel::noSequencesWithoutMessage()
{
    QFETCH(int, nFailCode);
    if (nFailCode != 0) {
        // The stored sequence and its delivered event come first. Only then is the next query made
        // to fail, so the panel's own query at construction is the one that fails.
        QVERIFY(AddSequence(QStringLiteral("a")) > 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        SimControl::FailNext("PatrolQueryElement", 1, nFailCode);
    }
    PatrolPanel panel;
    QCOMPARE(ModelOf(panel)->rowCount(), 0);
    QVERIFY(m_pMessages->All().isEmpty());
    // The next rebuild shows what is stored again.
    if (nFailCode != 0) {
        // The next query succeeds, so a rebuild brings the sequence back.
        panel.ResetModel();
        QCOMPARE(Names(panel), QStringList{"a"});
    }
}

void TestPatrolPanel::followsChangeEvents()
{
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    // Waiting keeps the addition's event from arriving after the spy below is attached.
    QVERIFY(SimControl::WaitEventsDelivered());
    PatrolPanel panel;
    QCOMPARE(Names(panel), QStringList{"a"});

    const COMMON_ID lB = AddSequence(QStringLiteral("b"), false);
    QVERIFY(lB > 0);
    QSignalSpy spyReset(ModelOf(panel), &QAbstractItemModel::modelReset);
    // Adding a disabled sequence still rebuilds once, but it brings no node.
    QTRY_COMPARE(spyReset.count(), 1);
    QCOMPARE(Names(panel), QStringList{"a"});

    // Enabled on the sequence page: its node comes with the event.
    QCOMPARE(SetEnabled(lB, true), 0);
    QTRY_COMPARE(Names(panel), QStringList({"a", "b"}));
    QCOMPARE(SetEnabled(lA, false), 0);
    QTRY_COMPARE(Names(panel), QStringList{"b"});
    QCOMPARE(DeleteStored(lB), 0);
    QTRY_COMPARE(Names(panel), QStringList{});

    // Other events of the group do not rebuild.
    QVERIFY(AddSequence(QStringLiteral("c")) > 0);
    QTRY_COMPARE(Names(panel), QStringList{"c"});
    spyReset.clear();
    // Of these three events, exactly one leads to a rebuild. The test waits for one reset, runs
    // the event loop again, and still counts one.
    SimControl::RaiseEvent(EVENT_GROUP_SEQUENCE, CEventBean(61));
    SimControl::RaiseEvent(EVENT_GROUP_VIEW, CEventBean(59));
    SimControl::RaiseEvent(EVENT_GROUP_SEQUENCE, CEventBean(60));
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_COMPARE(spyReset.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(spyReset.count(), 1);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolPanel::rebuildKeepsCurrentAndFilter()
{
    for (const char* name : {"north gate", "south gate", "lobby"})
        QVERIFY(AddSequence(QString::fromUtf8(name)) > 0);
    PatrolPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    TreeViewEx* pView = ViewOf(panel);
    // Looks the index up by name on every call, because a rebuild replaces the items.
    auto hidden = [&](const QString& strName) {
        const QModelIndex index = IndexNamed(panel, strName);
        return pView->isRowHidden(index.row(), index.parent());
    };

    MakeCurrent(panel, QStringLiteral("south gate"));
    // The upper-case filter still matches the lower-case names, so matching ignores case.
    emit panel.findChild<SearchEdit*>()->input_changed(QStringLiteral("GATE"));
    QVERIFY(hidden(QStringLiteral("lobby")));
    QVERIFY(!hidden(QStringLiteral("north gate")));

    // A sequence added elsewhere sorts in before the current one.
    QVERIFY(AddSequence(QStringLiteral("a gate")) > 0);
    // The rebuild from the change event keeps both the current node and the filter. The new "a
    // gate" passes the filter.
    QTRY_COMPARE(Names(panel), QStringList({"a gate", "lobby", "north gate", "south gate"}));
    QCOMPARE(CurrentName(panel), QStringLiteral("south gate"));
    QVERIFY(hidden(QStringLiteral("lobby")));
    QVERIFY(!hidden(QStringLiteral("a gate")));

    // The search box back at its hint shows everything, also after the next rebuild.
    emit panel.findChild<SearchEdit*>()->input_changed(QString());
    panel.ResetModel();
    QVERIFY(!hidden(QStringLiteral("lobby")));

    // The current sequence gone: no node is current.
    MakeCurrent(panel, QStringLiteral("lobby"));
    // The current node's data is the sequence id, so deleting by it removes the current sequence.
    QCOMPARE(DeleteStored(ViewOf(panel)->GetCurrentItem()->m_bean.m_varData.toInt()), 0);
    QTRY_COMPARE(Names(panel).size(), 3);
    COMMON_ID lId = -7;
    // After the rebuild no node is current, so GetSelPatrol returns false.
    QVERIFY(!panel.GetSelPatrol(lId, false));
}

void TestPatrolPanel::boundMarksCountUses()
{
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    const COMMON_ID lB = AddSequence(QStringLiteral("b"));
    PatrolPanel panel;

    // Nothing shows until a rebuild.
    panel.AddBindPatrol(int(lA));
    panel.AddBindPatrol(int(lA));
    panel.AddBindPatrol(int(lB));
    QCOMPARE(Bound(panel), QStringList{});
    panel.ResetModel();
    // The uses are counted: a has two and b has one.
    QCOMPARE(Bound(panel), QStringList({"a", "b"}));

    // Two uses of a: one removal keeps its mark, the second takes it at the next rebuild.
    panel.RemoveBindPatrol(int(lA));
    panel.RemoveBindPatrol(int(lB));
    panel.ResetModel();
    QCOMPARE(Bound(panel), QStringList{"a"});
    panel.RemoveBindPatrol(int(lA));
    QCOMPARE(Bound(panel), QStringList{"a"});
    panel.ResetModel();
    QCOMPARE(Bound(panel), QStringList{});
    // Removing an id that is not bound changes nothing.
    panel.RemoveBindPatrol(int(lA));
    panel.AddBindPatrol(int(lB));
    panel.ResetModel();
    QCOMPARE(Bound(panel), QStringList{"b"});

    // Marks survive the rebuilds of change events, on sequences added later too.
    const COMMON_ID lC = AddSequence(QStringLiteral("c"));
    panel.AddBindPatrol(int(lC));
    QTRY_COMPARE(Names(panel), QStringList({"a", "b", "c"}));
    QCOMPARE(Bound(panel), QStringList({"b", "c"}));
}

void TestPatrolPanel::eachDelayedResetRebuilds()
{
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    // The change event of that addition must not reach the panel and count as a rebuild.
    QVERIFY(SimControl::WaitEventsDelivered());
    PatrolPanel panel;
    QSignalSpy spyReset(ModelOf(panel), &QAbstractItemModel::modelReset);
    panel.AddBindPatrol(int(lA));
    // Three delayed calls give three separate resets, not one. A single pass of processEvents runs
    // none of them, and the marks appear only once the resets have run.
    panel.DelayResetModel();
    panel.DelayResetModel();
    panel.DelayResetModel();
    QCoreApplication::processEvents();
    QCOMPARE(spyReset.count(), 0);
    QCOMPARE(Bound(panel), QStringList{});
    QTRY_COMPARE(spyReset.count(), 3);
    QCOMPARE(Bound(panel), QStringList{"a"});
}

void TestPatrolPanel::selectionReadByHost()
{
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    const COMMON_ID lB = AddSequence(QStringLiteral("b"));
    PatrolPanel panel;

    // No current node: false, the id untouched, a notice only when asked for.
    COMMON_ID lId = 12345;
    QVERIFY(!panel.GetSelPatrol(lId, false));
    QCOMPARE(lId, COMMON_ID(12345));
    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(!panel.GetSelPatrol(lId, true));
    QCOMPARE(lId, COMMON_ID(12345));
    QCOMPARE(m_pMessages->All(), QStringList{PatrolPanel::tr("Please select one sequence resource.")});
    // A different message kind from the one the delete messages use.
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});

    // Selects by sequence id and makes that node current.
    panel.SelectPatrolItem(int(lB));
    QCOMPARE(CurrentName(panel), QStringLiteral("b"));
    QVERIFY(panel.GetSelPatrol(lId, true));
    QCOMPARE(lId, lB);
    // An id without a node changes nothing.
    panel.SelectPatrolItem(int(lB) + 100);
    QCOMPARE(CurrentName(panel), QStringLiteral("b"));
    panel.SelectPatrolItem(int(lA));
    QVERIFY(panel.GetSelPatrol(lId, false));
    QCOMPARE(lId, lA);
    // Only the notice asked for earlier has been recorded.
    QCOMPARE(m_pMessages->All().size(), 1);
}

void TestPatrolPanel::selectFromHostWindow()
{
    QVERIFY(AddSequence(QStringLiteral("a")) > 0);
    PatrolPanel panel;
    QSignalSpy spyReset(ModelOf(panel), &QAbstractItemModel::modelReset);
    // The window runs a sequence whose change event has not reached the tree yet: the rebuild
    // brings its node.
    const COMMON_ID lB = AddSequence(QStringLiteral("b"));
    // The rebuild happens during this call, as the reset count right after it shows. The node of b
    // is then current.
    panel.OnSetSelectPatrol(int(lB));
    QCOMPARE(spyReset.count(), 1);
    QCOMPARE(Names(panel), QStringList({"a", "b"}));
    QCOMPARE(CurrentName(panel), QStringLiteral("b"));
    // An id without a node keeps the current node.
    panel.OnSetSelectPatrol(-1);
    QCOMPARE(CurrentName(panel), QStringLiteral("b"));
}

void TestPatrolPanel::doubleClickPlays()
{
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    const COMMON_ID lB = AddSequence(QStringLiteral("b"));
    PatrolPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy spyPlay(&panel, &PatrolPanel::play_Patrol);
    TreeViewEx* pView = ViewOf(panel);
    const QPoint ptB = pView->visualRect(IndexNamed(panel, QStringLiteral("b"))).center();
    // The signal's first argument is the id of the node under the double click.
    QTest::mouseDClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, ptB);
    QCOMPARE(spyPlay.count(), 1);
    QCOMPARE(spyPlay.at(0).at(0).value<COMMON_ID>(), lB);
    // Below the last node: nothing.
    const QPoint ptA = pView->visualRect(IndexNamed(panel, QStringLiteral("a"))).center();
    // b sorts below a, so this point lies three row steps below b, which is past the last node.
    QTest::mouseDClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, ptB + (ptB - ptA) * 3);
    QCOMPARE(spyPlay.count(), 1);
    QTest::mouseDClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, ptA);
    QCOMPARE(spyPlay.count(), 2);
    QCOMPARE(spyPlay.at(1).at(0).value<COMMON_ID>(), lA);
}

void TestPatrolPanel::dragCarriesSequence()
{
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    PatrolPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    TreeViewEx* pView = ViewOf(panel);
    const QPoint pt = pView->visualRect(IndexNamed(panel, QStringLiteral("a"))).center();
    // Exactly one QDrag must exist below the view, and its mime data describes the node.
    testsupport::DragFrom(pView->viewport(), pt);

    const QList<QDrag*> drags = pView->findChildren<QDrag*>();
    QCOMPARE(drags.size(), 1);
    const QMimeData* pData = drags.first()->mimeData();
    QVERIFY(pData);
    QCOMPARE(pData->property("type").toInt(), 1002);
    QCOMPARE(pData->property("id").toLongLong(), lA);
    QCOMPARE(pData->property("nCount").toInt(), 0);
    // The same node type nodeRecord reads from the item.
    QCOMPARE(pData->property("lNodeType").toInt(), 0x4000);
    QVERIFY(pData->property("chnList").toList().isEmpty());
    QVERIFY(!drags.first()->pixmap().isNull());
}

void TestPatrolPanel::toolBarAndPlayButtons()
{
    PatrolPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QFrame* pBar = panel.findChild<QFrame*>(QStringLiteral("ScenePanelFrame"));
    QVERIFY(pBar);
    const char* const names[] = {"ScenebtnAdd", "ScenebtnEdit", "ScenebtnDel", "btnPlayToScreen", "btnPlayToWall"};
    const QStringList tips{PatrolPanel::tr("Add"), PatrolPanel::tr("Edit"), PatrolPanel::tr("Delete"),
                           PatrolPanel::tr("Play on Screen"), PatrolPanel::tr("Play on Wall")};
    // Five buttons, all inside the tool bar frame, each with a tooltip and no text.
    for (int i = 0; i < 5; ++i) {
        QPushButton* pButton = Button(panel, names[i]);
        QVERIFY2(pButton, names[i]);
        QCOMPARE(pButton->parentWidget(), static_cast<QWidget*>(pBar));
        QCOMPARE(pButton->toolTip(), tips.at(i));
        QVERIFY(pButton->text().isEmpty());
        // The edit buttons show with the bar; the play buttons only when the host asks.
        QCOMPARE(pButton->isVisible(), i < 3);
    }

    QSignalSpy spySel(&panel, &PatrolPanel::PatrolToSel);
    QSignalSpy spyAll(&panel, &PatrolPanel::PatrolToAll);
    // Shows only the screen button. The wall button stays hidden.
    panel.ShowPatrolToSelBtn();
    QVERIFY(Button(panel, "btnPlayToScreen")->isVisible());
    QVERIFY(!Button(panel, "btnPlayToWall")->isVisible());
    QTest::mouseClick(Button(panel, "btnPlayToScreen"), Qt::LeftButton);
    QCOMPARE(spySel.count(), 1);
    // click() emits PatrolToAll even though the wall button is hidden.
    Button(panel, "btnPlayToWall")->click();
    QCOMPARE(spyAll.count(), 1);

    // Hiding the bar hides all five buttons. Showing it again brings back the screen button too,
    // once ShowPatrolToSelBtn has shown it.
    panel.SetToolBarVisible(false);
    for (const char* name : names)
        QVERIFY2(!Button(panel, name)->isVisible(), name);
    panel.SetToolBarVisible(true);
    QVERIFY(Button(panel, "btnPlayToScreen")->isVisible());
    QVERIFY(Button(panel, "ScenebtnDel")->isVisible());
}

void TestPatrolPanel::deleteFromToolBar_data()
{
    QTest::addColumn<bool>("bSelect");
    QTest::addColumn<bool>("bAnswerYes");
    QTest::addColumn<int>("nFailCode");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<bool>("bDeleted");
    // bSelect makes b current first, and bAnswerYes answers the confirmation. nFailCode makes the
    // delete call fail, strMessage is the expected message, and bDeleted says whether b is gone.
    QTest::newRow("yes") << true << true << 0 << QString() << true;
    QTest::newRow("no") << true << false << 0 << QString() << false;
    QTest::newRow("no node current") << false << true << 0 << PatrolPanel::tr("Please select one item.") << false;
    QTest::newRow("call fails") << true << true << int(SVC_ERR_DB_OPERATION)
                                << TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION) << false;
}

void TestPatrolPanel::deleteFromToolBar()
{
    QFETCH(bool, bSelect);
    QFETCH(bool, bAnswerYes);
    QFETCH(int, nFailCode);
    QFETCH(QString, strMessage);
    QFETCH(bool, bDeleted);

    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    const COMMON_ID lB = AddSequence(QStringLiteral("b"));
    PatrolPanel panel;
    if (bSelect)
        panel.SelectPatrolItem(int(lB));
    if (nFailCode != 0)
        SimControl::FailNext("PatrolDelElements", 1, nFailCode);
    QSignalSpy spyDeleted(&panel, &PatrolPanel::delete_Patrol);
    QString strAsked;
    // The confirmation is asked only when a node is current, so without a selection no answer is
    // set and strAsked stays empty.
    if (bSelect)
        AnswerQuestion(bAnswerYes, &strAsked);
    Button(panel, "ScenebtnDel")->click();

    QCOMPARE(strAsked, bSelect ? PatrolPanel::tr("Do you want to delete it?") : QString());
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList{} : QStringList{strMessage});
    if (!strMessage.isEmpty())
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // The unselected sequence is never touched.
    QVERIFY(IsStored(lA));
    QCOMPARE(IsStored(lB), !bDeleted);
    QCOMPARE(spyDeleted.count(), bDeleted ? 1 : 0);
    if (bDeleted) {
        QCOMPARE(spyDeleted.at(0).at(0).value<COMMON_ID>(), lB);
        // The deletion reaches the tree through the change event, hence the retrying comparison.
        QTRY_COMPARE(Names(panel), QStringList{"a"});
    } else {
        // Delivering the pending events first means the tree check below cannot pass merely
        // because a rebuild has not run yet.
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
        QCOMPARE(Names(panel), QStringList({"a", "b"}));
    }
}

void TestPatrolPanel::deleteWhileTreeChanges()
{
    // The sequence goes elsewhere while the question waits: the change event rebuilds the tree
    // under the open question, and the answer must still name the sequence that was asked about.
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    const COMMON_ID lB = AddSequence(QStringLiteral("b"));
    const COMMON_ID lC = AddSequence(QStringLiteral("c"));
    PatrolPanel panel;
    panel.SelectPatrolItem(int(lB));
    QSignalSpy spyDeleted(&panel, &PatrolPanel::delete_Patrol);
    bool bRebuilt = false;
    // Runs while the question box is open. It deletes b, waits for the rebuild, makes c current
    // and then presses OK.
    testsupport::WhenShown<MyMessagBox>([&](MyMessagBox* pBox) {
        DeleteStored(lB);
        bRebuilt = WaitFor([&]() { return Names(panel) == QStringList({"a", "c"}); });
        ViewOf(panel)->setCurrentIndex(IndexNamed(panel, QStringLiteral("c")));
        pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Button(panel, "ScenebtnDel")->click();
    QVERIFY(bRebuilt);

    QVERIFY(IsStored(lA));
    QVERIFY(IsStored(lC));
    // Neither a nor c is deleted, and no delete_Patrol is emitted, because the answer still
    // targets b's id.
    QCOMPARE(spyDeleted.count(), 0);
    // The element's own code tells the failure.
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NOT_FOUND)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
}

void TestPatrolPanel::editNeedsReadableSequence_data()
{
    QTest::addColumn<bool>("bSelect");
    QTest::addColumn<int>("nFailCode");
    QTest::addColumn<QString>("strMessage");
    QTest::newRow("no node current") << false << 0 << PatrolPanel::tr("Please select one item.");
    // A failed read opens no editor and, unlike the selection case, shows no message.
    QTest::newRow("read fails") << true << int(SVC_ERR_NOT_FOUND) << QString();
    QTest::newRow("read succeeds") << true << 0 << QString();
}

void TestPatrolPanel::editNeedsReadableSequence()
{
    QFETCH(bool, bSelect);
    QFETCH(int, nFailCode);
    QFETCH(QString, strMessage);
    const COMMON_ID lA = AddSequence(QStringLiteral("a"));
    PatrolPanel panel;
    if (bSelect)
        panel.SelectPatrolItem(int(lA));
    // Only the next read fails, which is the read the edit button makes.
    if (nFailCode != 0)
        SimControl::FailNext("PatrolGetElement", 1, nFailCode);
    // Only a readable sequence reaches the editor, which shows it.
    const QString strNotOpened = QStringLiteral("(not opened)");
    QString strEdited = strNotOpened;
    // Copies the name field and then cancels, so the editor stores nothing.
    const auto readName = [](PatrolDlg* pDlg, QString* pName) {
        *pName = pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->text();
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    };
    testsupport::WhenShown<PatrolDlg>([&](PatrolDlg* pDlg) { readName(pDlg, &strEdited); });
    Button(panel, "ScenebtnEdit")->click();
    QCOMPARE(strEdited, bSelect && nFailCode == 0 ? QStringLiteral("a") : strNotOpened);
    // The first handler is removed before the one for the Add editor is set up.
    testsupport::StopWatching();
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList{} : QStringList{strMessage});
    if (!strMessage.isEmpty())
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // Add opens an empty editor; cancelled editors store nothing.
    QString strAdded = strNotOpened;
    testsupport::WhenShown<PatrolDlg>([&](PatrolDlg* pDlg) { readName(pDlg, &strAdded); });
    Button(panel, "ScenebtnAdd")->click();
    QCOMPARE(strAdded, QString());
    std::list<CPatrolBean> lst;
    QCOMPARE(Svc()->PatrolQueryElement(lst, 1), 0);
    // Only a is stored after both cancelled editors.
    QCOMPARE(int(lst.size()), 1);
}

void TestPatrolPanel::destructionDetaches()
{
    QVERIFY(AddSequence(QStringLiteral("a")) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    auto* pPanel = new PatrolPanel;
    // The panel is an observer of the service's events. The pointer is kept only to ask SimControl
    // about it after the delete.
    IObserver<CEventBean>* pObserver = pPanel;
    QVERIFY(SimControl::IsObserverAttached(pObserver));
    // An event copy still queued when the panel goes dies with it.
    SimControl::RaiseEvent(EVENT_GROUP_SEQUENCE, CEventBean(60));
    QVERIFY(SimControl::WaitEventsDelivered());
    // Deleting the panel must detach it from the service.
    delete pPanel;
    QVERIFY(!SimControl::IsObserverAttached(pObserver));
    // The queued copy, and the events of a later addition, must not reach the deleted panel; the
    // test passes if this runs through.
    QCoreApplication::processEvents();
    QVERIFY(AddSequence(QStringLiteral("b")) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
}

TORVEL_TEST_MAIN(TestPatrolPanel)
#include "tst_patrol_panel.moc"
