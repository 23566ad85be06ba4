// The tree model with its view: check boxes whose parents follow their shown children, the
// filter, the order of children, rebuilds that keep checks, expansion, the current node and the
// scroll position, the ids of checked nodes, and nodes dropped in the middle of a rebuild.

#include "TestMain.h"
#include "treemodel.h"
#include "treeviewex.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// What a node is built from.
struct NodeDef
{
    // Id stored in the node's m_varData; it is the value that CheckedIds, SetCheckedIds,
    // GetShownIds and SetCurrentItem report or match.
    qlonglong lId;
    // Node type, a TREE_NODE_ value; the model compares it with the masks and type arguments used
    // below.
    int nType;
    QString strText;
    // Order number among siblings. In the sort check, smaller numbers come first and the text only
    // breaks ties between equal numbers.
    int nOrder = 0;
    int nState = 0;
};

// Fills a local prototype from def and hands it to AddItem under parent, where nullptr makes a
// top-level node. Callers keep the returned pointer, not the prototype: the later GetItemIndex
// lookups show it is the node the model actually uses.
TreeItem* Add(TreeModel& model, TreeItem* parent, const NodeDef& def)
{
    TreeItem prototype;
    prototype.m_bean.m_varData = def.lId;
    prototype.m_bean.m_nNodeType = def.nType;
    prototype.m_bean.m_strText = def.strText;
    prototype.m_bean.m_nOrder = def.nOrder;
    prototype.m_bean.m_nState = def.nState;
    return model.AddItem(prototype, parent);
}

// A view with its model, as the panels hold them.
struct Tree
{
    // Only the second constructor argument varies across this file. itemModelShape shows that it
    // decides whether nodes carry the check flag.
    explicit Tree(bool bCheckable)
    {
        view.resize(300, 200);
        model = new TreeModel(&view, bCheckable, false, true, false, 0, nullptr);
        view.setModel(model);
    }
    // The view is detached before the model is deleted, so the view never refers to a model that
    // is already gone while the Tree is torn down.
    ~Tree()
    {
        view.setModel(nullptr);
        delete model;
    }
    // Tree owns the raw model pointer, so a copy would delete the same model twice.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    TreeViewEx view;
    TreeModel* model;
};

// Org A(1) > Dev 1(10) > Camera 1(100), Door 1(101); Org A > Dev 2(20) > Camera 2(200),
// Camera 3(201), Camera 4(202).
struct SmallSite
{
    // Each BuildSmallSite call overwrites these pointers. After a rebuild they name the new nodes,
    // which the rebuild checks rely on.
    TreeItem* org = nullptr;
    TreeItem* dev1 = nullptr;
    TreeItem* cam1 = nullptr;
    TreeItem* door1 = nullptr;
    TreeItem* dev2 = nullptr;
    QVector<TreeItem*> dev2Cams;
};

// Adds the nodes without calling Refresh or BeginUpdate/EndUpdate. Each caller wraps the build in
// whichever of those it is checking.
void BuildSmallSite(TreeModel& model, SmallSite& s)
{
    s.org = Add(model, nullptr, {1, TREE_NODE_ORG, QStringLiteral("Org A")});
    s.dev1 = Add(model, s.org, {10, TREE_NODE_DEVICE, QStringLiteral("Dev 1")});
    s.cam1 = Add(model, s.dev1, {100, TREE_NODE_CAMERA, QStringLiteral("Camera 1")});
    s.door1 = Add(model, s.dev1, {101, TREE_NODE_DOOR, QStringLiteral("Door 1")});
    s.dev2 = Add(model, s.org, {20, TREE_NODE_DEVICE, QStringLiteral("Dev 2")});
    // Cleared so that a second build into the same SmallSite, as in the rebuild checks, holds
    // three cameras and not six; Camera 2..4 get ids 200..202.
    s.dev2Cams.clear();
    for (int i = 0; i < 3; ++i)
        s.dev2Cams << Add(model, s.dev2, {200 + i, TREE_NODE_CAMERA, QStringLiteral("Camera %1").arg(i + 2)});
}

// Reads through the Qt item-model interface instead of the node, so the value is the one the view
// would paint.
int CheckState(TreeModel& model, TreeItem* item)
{
    return model.data(model.GetItemIndex(item), Qt::CheckStateRole).toInt();
}

// Goes through setData as a click in the view would, so the model's propagation to children and
// parents runs.
void SetChecked(TreeModel& model, TreeItem* item, bool bChecked)
{
    model.setData(model.GetItemIndex(item), bChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Wraps the out-parameter call. With both flags false, ids come in check order and duplicates are
// kept, as checkedIdsInTreeOrderWithoutDuplicates shows.
QList<qlonglong> CheckedIds(TreeModel& model, int nMask, bool bTreeOrder = false, bool bNoDuplicates = false)
{
    QList<qlonglong> lst;
    model.GetCheckedIds(lst, nMask, bTreeOrder, bNoDuplicates);
    return lst;
}

// Shown in the view: neither the row nor any row above it is hidden.
bool IsShown(const QTreeView& view, const QModelIndex& index)
{
    // A row counts as hidden if any ancestor row is hidden, even when its own row is not. The walk
    // stops at the invalid root index.
    for (QModelIndex i = index; i.isValid(); i = i.parent()) {
        if (view.isRowHidden(i.row(), i.parent()))
            return false;
    }
    return true;
}

// The expected lists in filter_data show that GetAllItems from nullptr yields every node
// depth-first, parents before their children.
QStringList ShownTexts(Tree& tree)
{
    QStringList lst;
    QList<TreeItem*> all;
    tree.model->GetAllItems(nullptr, all);
    for (TreeItem* item : all) {
        if (IsShown(tree.view, tree.model->GetItemIndex(item)))
            lst << item->m_bean.m_strText;
    }
    return lst;
}

// Reads the node's children directly instead of going through the model, so it shows the stored
// order that sorting produced.
QStringList ChildTexts(const TreeItem* item)
{
    QStringList lst;
    for (int i = 0; i < item->ChildCount(); ++i)
        lst << item->Child(i)->m_bean.m_strText;
    return lst;
}

// Passed wherever the checks want nodes of every type in these trees reported.
const int kAllTypes = 0x1FFFFFFF;

} // namespace

// QtTest runs each private slot as one case. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void itemModelShape();

    void parentFollowsShownChildren();
    void checkingAParentChecksItsShownChildren();
    void checkListOrderFollowsTheWayNodesBecameChecked();
    void filteredOutChildrenKeepTheirState();
    void uncheckAllAndRestoreLastCheck();
    void setCheckedIds();
    void checkingAllExceptEqualsCheckingTheRest_data();
    void checkingAllExceptEqualsCheckingTheRest();
    void checkedIdsInTreeOrderWithoutDuplicates();
    void checkedItemsByExactType();

    void filter_data();
    void filter();
    void shownIdsFollowTheFilter();
    void keywordsKeepEveryShownRowOpen();

    void sortOrdersByTypeThenOrderNumberThenPinyin();
    void sortKeepsNodesOfUnusualTypes();
    void sortFollowsTextsChangedAfterAdding_data();
    void sortFollowsTextsChangedAfterAdding();

    void keepStateRebuildRestoresChecks();
    void childAddedUnderCheckedParentComesBackChecked();
    void keepStateRebuildRestoresCurrentExpansionAndScroll();
    void rebuildWithNothingExpandedExpandsTopLevel();
    void rebuildWithoutKeepingDropsTheState();
    void nodeDeletedDuringRebuildIsForgotten();

    void currentNode();
    void editingReportsTheTextWithoutStoringIt();
};

void TestTreeModel::itemModelShape()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    // Nodes were added outside BeginUpdate/EndUpdate, so Refresh is called before anything is read
    // through the model interface.
    tree.model->Refresh();
    TreeModel& m = *tree.model;

    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(m.columnCount(), 1);
    const QModelIndex org = m.index(0, 0);
    QCOMPARE(m.rowCount(org), 2);
    const QModelIndex dev2 = m.index(1, 0, org);
    QCOMPARE(m.data(dev2).toString(), QStringLiteral("Dev 2"));
    QCOMPARE(m.parent(dev2), org);
    QVERIFY(!m.parent(org).isValid());
    // The index's internal pointer is the TreeItem itself, so indexes and nodes can be converted
    // in both directions.
    QCOMPARE(m.index(2, 0, dev2).internalPointer(), static_cast<void*>(s.dev2Cams[2]));
    // A row past the end, or any column but 0, gives an invalid index, because the model has a
    // single column.
    QVERIFY(!m.index(3, 0, dev2).isValid());
    QVERIFY(!m.index(0, 1, dev2).isValid());
    QCOMPARE(m.GetItemIndex(s.dev2Cams[1]).row(), 1);
    // A checkable non-leaf node has exactly these flags. The camera has the same bits plus
    // ItemNeverHasChildren, so it is compared under a mask.
    QCOMPARE(int(m.flags(dev2)), 0x33);
    QCOMPARE(int(m.flags(m.GetItemIndex(s.cam1)) & 0x33), 0x33);
    QVERIFY(m.flags(m.GetItemIndex(s.cam1)) & Qt::ItemNeverHasChildren);
    QCOMPARE(int(m.flags(QModelIndex())), 0);
    // Turning checking off clears only the 0x10 bit: 0x33 becomes 0x23.
    m.SetCheckable(false);
    QCOMPARE(int(m.flags(dev2)), 0x23);
    QVERIFY(!m.data(dev2, Qt::DecorationRole).isValid());
}

void TestTreeModel::parentFollowsShownChildren()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;

    // Two of Dev 2's three cameras are now checked.
    SetChecked(m, s.dev2Cams[0], true);
    SetChecked(m, s.dev2Cams[1], true);
    // Some checked, some not: the device shows unchecked, never partly checked.
    QCOMPARE(CheckState(m, s.dev2), int(Qt::Unchecked));
    // A device that shows unchecked is not reported by GetCheckedIds either.
    QVERIFY(CheckedIds(m, TREE_NODE_DEVICE).isEmpty());

    // The third camera completes the set, so Dev 2 shows checked and id 20 is reported.
    SetChecked(m, s.dev2Cams[2], true);
    QCOMPARE(CheckState(m, s.dev2), int(Qt::Checked));
    QCOMPARE(CheckedIds(m, TREE_NODE_DEVICE), QList<qlonglong>({20}));
    // The organisation still has an unchecked device below it.
    QCOMPARE(CheckState(m, s.org), int(Qt::Unchecked));

    // Unchecking any one child is enough to take the parent back to unchecked.
    SetChecked(m, s.dev2Cams[0], false);
    QCOMPARE(CheckState(m, s.dev2), int(Qt::Unchecked));
    QVERIFY(CheckedIds(m, TREE_NODE_DEVICE).isEmpty());
}

void TestTreeModel::checkingAParentChecksItsShownChildren()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;
    QSignalSpy spy(&m, &TreeModel::check_changed);

    SetChecked(m, s.org, true);
    // One click emits one check_changed, even though it changes seven or more nodes.
    QCOMPARE(spy.count(), 1);
    for (TreeItem* item : {s.org, s.dev1, s.cam1, s.door1, s.dev2, s.dev2Cams[0], s.dev2Cams[2]})
        QCOMPARE(CheckState(m, item), int(Qt::Checked));
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA, true), QList<qlonglong>({100, 200, 201, 202}));

    // Unchecking Dev 1 unchecks both of its children. Dev 2 keeps its checks, and Org A drops to
    // unchecked because one of its devices is now unchecked.
    SetChecked(m, s.dev1, false);
    QCOMPARE(CheckState(m, s.cam1), int(Qt::Unchecked));
    QCOMPARE(CheckState(m, s.door1), int(Qt::Unchecked));
    QCOMPARE(CheckState(m, s.dev2), int(Qt::Checked));
    QCOMPARE(CheckState(m, s.org), int(Qt::Unchecked));
    // The organisation shows unchecked and is not reported as checked either.
    QCOMPARE(CheckedIds(m, TREE_NODE_ORG | TREE_NODE_DEVICE), QList<qlonglong>({20}));

    // Unchecking from the top leaves nothing above a channel reported as checked.
    SetChecked(m, s.org, true);
    SetChecked(m, s.org, false);
    // After a full uncheck from the top, no node of any type is reported.
    QVERIFY(CheckedIds(m, kAllTypes).isEmpty());
}

void TestTreeModel::checkListOrderFollowsTheWayNodesBecameChecked()
{
    // A device checked by a click drops out of the list while its first channels get checked
    // and comes back after the last one, followed by the organisation: callers that read the
    // ids in check order see exactly that sequence.
    Tree tree(true);
    TreeModel& m = *tree.model;
    TreeItem* org = Add(m, nullptr, {1, TREE_NODE_ORG, QStringLiteral("Org")});
    TreeItem* dev = Add(m, org, {10, TREE_NODE_DEVICE, QStringLiteral("Dev")});
    for (int i = 0; i < 3; ++i)
        Add(m, dev, {100 + i, TREE_NODE_CAMERA, QStringLiteral("Cam %1").arg(i)});
    m.Refresh();

    SetChecked(m, dev, true);
    // Check order: the cameras first, then device 10 once its last camera is checked, then org 1
    // once its only device is checked.
    QCOMPARE(CheckedIds(m, kAllTypes), QList<qlonglong>({100, 101, 102, 10, 1}));
    // Tree order lists parents before their children, whatever the order in which they were
    // checked.
    QCOMPARE(CheckedIds(m, kAllTypes, true), QList<qlonglong>({1, 10, 100, 101, 102}));

    m.UncheckAll();
    // Checking the cameras singly in the order 2, 0, 1 gives ids 102, 100, 101. The third check
    // completes the device, then the org.
    SetChecked(m, dev->Child(2), true);
    SetChecked(m, dev->Child(0), true);
    SetChecked(m, dev->Child(1), true);
    QCOMPARE(CheckedIds(m, kAllTypes), QList<qlonglong>({102, 100, 101, 10, 1}));
}

void TestTreeModel::filteredOutChildrenKeepTheirState()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;

    // "Camera" hides Door 1: checking Dev 1 checks only Camera 1.
    m.SetFilter(QStringLiteral("Camera"));
    SetChecked(m, s.dev1, true);
    QCOMPARE(CheckState(m, s.cam1), int(Qt::Checked));
    QCOMPARE(CheckState(m, s.dev1), int(Qt::Checked));
    QCOMPARE(CheckedIds(m, TREE_NODE_DEVICE), QList<qlonglong>({10}));
    // With the filter gone, Door 1 counts again. It is unchecked, so Dev 1 is recomputed as
    // unchecked and no longer reported, while Camera 1 keeps its check.
    m.SetFilter(QString());
    QCOMPARE(CheckState(m, s.door1), int(Qt::Unchecked));
    QCOMPARE(CheckState(m, s.dev1), int(Qt::Unchecked));
    QVERIFY(CheckedIds(m, TREE_NODE_DEVICE).isEmpty());
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA), QList<qlonglong>({100}));

    // A checked child that is filtered out stays checked through an uncheck of its parent.
    SetChecked(m, s.dev2, true);
    // Only Camera 2 is shown, so the uncheck below reaches only id 200. Cameras 201 and 202 keep
    // the checks they got from Dev 2.
    m.SetFilter(QStringLiteral("Camera 2"));
    SetChecked(m, s.dev2, false);
    m.SetFilter(QString());
    QCOMPARE(CheckState(m, s.dev2Cams[0]), int(Qt::Unchecked));
    QCOMPARE(CheckState(m, s.dev2Cams[1]), int(Qt::Checked));
    QCOMPARE(CheckState(m, s.dev2Cams[2]), int(Qt::Checked));
}

void TestTreeModel::uncheckAllAndRestoreLastCheck()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;

    SetChecked(m, s.cam1, true);
    SetChecked(m, s.dev2, true);
    // An owner refusing the last change goes back to the checks before it.
    m.RestoreLastCheck();
    // The state goes back to the one after Camera 1 was checked, before Dev 2 was clicked.
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA), QList<qlonglong>({100}));
    QCOMPARE(CheckState(m, s.dev2), int(Qt::Unchecked));

    SetChecked(m, s.dev2, true);
    QSignalSpy spy(&m, &TreeModel::check_changed);
    // UncheckAll emits a single check_changed however many nodes it clears.
    m.UncheckAll();
    QCOMPARE(spy.count(), 1);
    QVERIFY(CheckedIds(m, kAllTypes).isEmpty());
    QCOMPARE(CheckState(m, s.org), int(Qt::Unchecked));
    // Nothing to uncheck: nothing reported; the copy was dropped, so nothing comes back.
    m.UncheckAll();
    QCOMPARE(spy.count(), 1);
    m.RestoreLastCheck();
    QVERIFY(CheckedIds(m, kAllTypes).isEmpty());
}

void TestTreeModel::setCheckedIds()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;
    QSignalSpy spy(&m, &TreeModel::check_changed);

    // A parent id does not check the children; all children make the parent checked.
    m.SetCheckedIds({10, 200, 201, 202}, TREE_NODE_DEVICE | TREE_NODE_CAMERA, true);
    QCOMPARE(CheckState(m, s.cam1), int(Qt::Unchecked));
    QCOMPARE(CheckState(m, s.dev1), int(Qt::Unchecked));
    QCOMPARE(CheckState(m, s.dev2), int(Qt::Checked));
    // Naming all three of Dev 2's cameras makes Dev 2 checked and reported, although id 20 was not
    // named.
    QVERIFY(CheckedIds(m, TREE_NODE_DEVICE).contains(20));

    // The mask decides which nodes an id may name.
    m.SetCheckedIds({100, 101}, TREE_NODE_CAMERA, true);
    // Door 101 is outside the camera mask and stays unchecked. The ids from the previous call are
    // gone as well, so each SetCheckedIds call replaces the checks before it.
    QCOMPARE(CheckedIds(m, kAllTypes), QList<qlonglong>({100}));

    m.SetFilter(QStringLiteral("Camera"));
    // An empty list clears every check.
    m.SetCheckedIds({}, TREE_NODE_CAMERA, true);
    QVERIFY(CheckedIds(m, kAllTypes).isEmpty());
    // The spy was connected before the first SetCheckedIds. None of the three calls emitted
    // check_changed.
    QCOMPARE(spy.count(), 0);
    // The reset that clears the checks keeps the filter in force.
    QVERIFY(!IsShown(tree.view, m.GetItemIndex(s.door1)));
}

void TestTreeModel::checkingAllExceptEqualsCheckingTheRest_data()
{
    // Each row names the ids to leave unchecked, the type mask that decides which nodes take part,
    // and the filter in force when the checks are set.
    QTest::addColumn<QList<qlonglong>>("withheld");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("filter");
    const int cams = TREE_NODE_CAMERA;
    QTest::newRow("nothing withheld") << QList<qlonglong>() << cams << QString();
    QTest::newRow("one camera withheld") << QList<qlonglong>({201}) << cams << QString();
    QTest::newRow("a device's only camera withheld") << QList<qlonglong>({100}) << cams << QString();
    QTest::newRow("every camera withheld") << QList<qlonglong>({100, 200, 201, 202}) << cams << QString();
    // Device ids are outside the camera mask, so withholding them changes nothing: every camera is
    // checked.
    QTest::newRow("ids of other types ignored") << QList<qlonglong>({10, 20}) << cams << QString();
    QTest::newRow("devices and cameras, a device withheld")
        << QList<qlonglong>({10}) << int(TREE_NODE_DEVICE | TREE_NODE_CAMERA) << QString();
    QTest::newRow("the door filtered out") << QList<qlonglong>() << cams << QStringLiteral("Camera");
    // Only Camera 2 is shown, and it is the withheld one.
    QTest::newRow("one camera shown, another withheld")
        << QList<qlonglong>({201}) << cams << QStringLiteral("Camera 2");
}

void TestTreeModel::checkingAllExceptEqualsCheckingTheRest()
{
    QFETCH(QList<qlonglong>, withheld);
    QFETCH(int, mask);
    QFETCH(QString, filter);

    // The same checks set two ways: the one-pass "all but" and the list of the rest.
    Tree fast(true);
    Tree slow(true);
    SmallSite a;
    SmallSite b;
    BuildSmallSite(*fast.model, a);
    BuildSmallSite(*slow.model, b);
    fast.model->Refresh();
    slow.model->Refresh();
    fast.model->SetFilter(filter);
    slow.model->SetFilter(filter);
    // Checks made before are replaced.
    SetChecked(*fast.model, a.dev1, true);
    SetChecked(*slow.model, b.dev1, true);

    // Only the fast model is spied on. SetCheckedAllExcept, like SetCheckedIds, emits no
    // check_changed.
    QSignalSpy spy(fast.model, &TreeModel::check_changed);
    fast.model->SetCheckedAllExcept(QSet<qlonglong>(withheld.begin(), withheld.end()), mask);
    QList<qlonglong> rest;
    // Builds the list for SetCheckedIds: every id of the site whose type is in the mask and which
    // is not withheld. With the camera mask and 201 withheld, for example, rest is {100, 200,
    // 202}.
    for (qlonglong id : {1, 10, 100, 101, 20, 200, 201, 202}) {
        // Types follow BuildSmallSite: id 1 is the org, 10 and 20 are devices, 101 is the door,
        // and every other id is a camera.
        const int type = id == 1     ? TREE_NODE_ORG
                         : id < 100  ? TREE_NODE_DEVICE
                         : id == 101 ? TREE_NODE_DOOR
                                     : TREE_NODE_CAMERA;
        if ((type & mask) != 0 && !withheld.contains(id))
            rest << id;
    }
    slow.model->SetCheckedIds(rest, mask, true);
    QCOMPARE(spy.count(), 0);

    // Both lists hold the same nodes in the same order, so index i names the same node in both
    // models.
    const QVector<TreeItem*> fastItems = {a.org,  a.dev1,        a.cam1,        a.door1,
                                          a.dev2, a.dev2Cams[0], a.dev2Cams[1], a.dev2Cams[2]};
    const QVector<TreeItem*> slowItems = {b.org,  b.dev1,        b.cam1,        b.door1,
                                          b.dev2, b.dev2Cams[0], b.dev2Cams[1], b.dev2Cams[2]};
    for (int i = 0; i < fastItems.size(); ++i) {
        QVERIFY2(CheckState(*fast.model, fastItems[i]) == CheckState(*slow.model, slowItems[i]),
                 qPrintable(fastItems[i]->m_bean.m_strText));
    }
    QList<qlonglong> fastIds = CheckedIds(*fast.model, kAllTypes);
    QList<qlonglong> slowIds = CheckedIds(*slow.model, kAllTypes);
    // The two routes may check nodes in different orders, so only the sets of ids are compared.
    std::sort(fastIds.begin(), fastIds.end());
    std::sort(slowIds.begin(), slowIds.end());
    QCOMPARE(fastIds, slowIds);

    // Both go on alike: clearing the filter, then unchecking a device.
    fast.model->SetFilter(QString());
    slow.model->SetFilter(QString());
    SetChecked(*fast.model, a.dev2, false);
    SetChecked(*slow.model, b.dev2, false);
    for (int i = 0; i < fastItems.size(); ++i)
        QCOMPARE(CheckState(*fast.model, fastItems[i]), CheckState(*slow.model, slowItems[i]));
}

void TestTreeModel::checkedIdsInTreeOrderWithoutDuplicates()
{
    // One camera under two groups of a logical tree.
    Tree tree(true);
    TreeModel& m = *tree.model;
    TreeItem* g1 = Add(m, nullptr, {5, TREE_NODE_GROUP, QStringLiteral("Hall")});
    TreeItem* g2 = Add(m, nullptr, {6, TREE_NODE_GROUP, QStringLiteral("Gate")});
    TreeItem* a = Add(m, g1, {100, TREE_NODE_CAMERA, QStringLiteral("Cam A")});
    Add(m, g1, {101, TREE_NODE_CAMERA, QStringLiteral("Cam B")});
    // The same camera id, 100, appears under a second group.
    TreeItem* a2 = Add(m, g2, {100, TREE_NODE_CAMERA, QStringLiteral("Cam A")});
    m.Refresh();

    // Check order is 100 from Gate's copy, then Hall's click adds 100 and 101. That matches the
    // check-order list {100, 100, 101} below.
    SetChecked(m, a2, true);
    SetChecked(m, g1, true);
    // Refresh does not sort, so Hall comes before Gate. In tree order that gives 100, 101, 100;
    // dropping duplicates keeps the first occurrence.
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA, true, true), QList<qlonglong>({100, 101}));
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA, true, false), QList<qlonglong>({100, 101, 100}));
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA, false, false), QList<qlonglong>({100, 100, 101}));
    // a is kept only to name Hall's Cam A and is never read.
    Q_UNUSED(a);
}

void TestTreeModel::checkedItemsByExactType()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;
    // Checking Dev 1 checks both Camera 1 and Door 1.
    SetChecked(m, s.dev1, true);
    QList<TreeItem*> lst;
    m.GetCheckedItemsByType(lst, TREE_NODE_DOOR);
    QCOMPARE(lst, QList<TreeItem*>({s.door1}));
    // A mask of two types matches no node, because the type is compared exactly and not bit by
    // bit. The list comes back empty, so the call clears it before filling it.
    m.GetCheckedItemsByType(lst, TREE_NODE_CAMERA | TREE_NODE_DOOR);
    QVERIFY(lst.isEmpty());
}

void TestTreeModel::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");

    const QStringList all = {QStringLiteral("Org A"),    QStringLiteral("Dev 1"),   QStringLiteral("Camera 1"),
                             QStringLiteral("Door 1"),   QStringLiteral("Dev 2"),   QStringLiteral("Camera 2"),
                             QStringLiteral("Camera 3"), QStringLiteral("Camera 4")};
    QTest::newRow("empty shows everything") << QString() << all;
    // "cam" matches every camera. Their devices and the org stay shown as ancestors, while Door 1
    // is hidden.
    QTest::newRow("match below keeps the rows above")
        << QStringLiteral("cam")
        << QStringList{"Org A", "Dev 1", "Camera 1", "Dev 2", "Camera 2", "Camera 3", "Camera 4"};
    // "CAMERA 3" still finds Camera 3, so matching ignores case.
    QTest::newRow("case-insensitive") << QStringLiteral("CAMERA 3") << QStringList{"Org A", "Dev 2", "Camera 3"};
    // The org itself matches, so every node below it is shown.
    QTest::newRow("a matching row shows all below it") << QStringLiteral("org a") << all;
    // "or 1" matches inside "Door 1". Dev 1 does not contain it and stays only as an ancestor.
    QTest::newRow("substring in the middle") << QStringLiteral("or 1") << QStringList{"Org A", "Dev 1", "Door 1"};
    QTest::newRow("no match hides everything") << QStringLiteral("xyz") << QStringList();
}

void TestTreeModel::filter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    // A narrower filter first, so that the rows it hid have to come back.
    tree.model->SetFilter(QStringLiteral("Door"));
    tree.model->SetFilter(filter);
    QCOMPARE(ShownTexts(tree), shown);
    // An empty filter means no keywords, so there is no expansion rule to check.
    if (filter.isEmpty())
        return;
    // Keywords open the tree down to every match.
    QList<TreeItem*> all;
    tree.model->GetAllItems(nullptr, all);
    // Every shown node that has children must be expanded.
    for (TreeItem* item : all) {
        const QModelIndex index = tree.model->GetItemIndex(item);
        if (item->HasChildren() && IsShown(tree.view, index))
            QVERIFY2(tree.view.isExpanded(index), qPrintable(item->m_bean.m_strText));
    }
}

void TestTreeModel::keywordsKeepEveryShownRowOpen()
{
    Tree tree(false);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;
    auto isOpen = [&](TreeItem* item) { return tree.view.isExpanded(m.GetItemIndex(item)); };

    // A node closed by hand opens again with the next, narrower keywords.
    m.SetFilter(QStringLiteral("cam"));
    QVERIFY(isOpen(s.dev1) && isOpen(s.dev2));
    // A device closed by hand after "cam" opened it.
    tree.view.collapse(m.GetItemIndex(s.dev2));
    m.SetFilter(QStringLiteral("came"));
    QVERIFY(isOpen(s.dev2));

    // After a rebuild the same keywords open the new nodes.
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    // The rebuilt Dev 1 comes back closed.
    QVERIFY(!isOpen(s.dev1));
    // The same keywords as before are applied again, and they open the new nodes.
    m.SetFilter(QStringLiteral("came"));
    QVERIFY(isOpen(s.dev1) && isOpen(s.dev2));

    // Wider keywords bring back rows that were hidden; they are open too.
    m.SetFilter(QStringLiteral("camera 3"));
    QVERIFY(!IsShown(tree.view, m.GetItemIndex(s.dev1)));
    // "1" brings back Dev 1 and Camera 1, and Dev 1 is opened as well.
    m.SetFilter(QStringLiteral("1"));
    QVERIFY(IsShown(tree.view, m.GetItemIndex(s.cam1)));
    QVERIFY(isOpen(s.dev1));
}

void TestTreeModel::shownIdsFollowTheFilter()
{
    Tree tree(true);
    SmallSite s;
    BuildSmallSite(*tree.model, s);
    tree.model->Refresh();
    TreeModel& m = *tree.model;
    m.SetFilter(QStringLiteral("camera 3"));
    QList<qlonglong> lst;
    // Starting at the org index, only cameras that are still shown are collected: with "camera 3"
    // that is 201 alone.
    m.GetShownIds(TREE_NODE_CAMERA, lst, m.GetItemIndex(s.org));
    QCOMPARE(lst, QList<qlonglong>({201}));
    lst.clear();
    m.SetFilter(QString());
    // An invalid index means the whole tree.
    m.GetShownIds(TREE_NODE_CAMERA, lst, QModelIndex());
    QCOMPARE(lst, QList<qlonglong>({100, 200, 201, 202}));
    // Only the exact type counts.
    lst.clear();
    // The type is matched exactly, so a combined mask finds nothing.
    m.GetShownIds(TREE_NODE_CAMERA | TREE_NODE_DOOR, lst, QModelIndex());
    QVERIFY(lst.isEmpty());
}

void TestTreeModel::sortOrdersByTypeThenOrderNumberThenPinyin()
{
    Tree tree(false);
    TreeModel& m = *tree.model;
    m.BeginUpdate(false);
    TreeItem* root = Add(m, nullptr, {1, TREE_NODE_ORG, QStringLiteral("Root")});
    Add(m, root, {50, TREE_NODE_CAMERA, QStringLiteral("A camera")});
    TreeItem* dev = Add(m, root, {10, TREE_NODE_DEVICE, QStringLiteral("Zeta recorder")});
    Add(m, root, {2, TREE_NODE_ORG, QStringLiteral("Zoo")});
    Add(m, root, {3, TREE_NODE_ORG, QStringLiteral("apple")});
    Add(m, root, {4, TREE_NODE_ORG, QStringLiteral("西")});
    Add(m, root, {5, TREE_NODE_ORG, QStringLiteral("北")});
    Add(m, root, {6, TREE_NODE_ORG, QStringLiteral("南")});
    Add(m, root, {11, TREE_NODE_DEVICE, QStringLiteral("Alpha recorder")});
    Add(m, dev, {100, TREE_NODE_CAMERA, QStringLiteral("a"), 2});
    Add(m, dev, {101, TREE_NODE_CAMERA, QStringLiteral("c"), 1});
    Add(m, dev, {102, TREE_NODE_CAMERA, QStringLiteral("b"), 3});
    Add(m, dev, {103, TREE_NODE_ALARM_IN, QStringLiteral("Input"), 0});
    Add(m, dev, {104, TREE_NODE_CAMERA, QStringLiteral("d"), 1});
    // Passing true sorts the tree. The rebuilds elsewhere pass false and keep the order of adding,
    // which is why "New org" is still at row 5 in
    // keepStateRebuildRestoresCurrentExpansionAndScroll.
    m.EndUpdate(true, false);

    // Organisations before devices before cameras whatever the names; Latin names before
    // Chinese ones, these by their readings (bei, nan, xi).
    QCOMPARE(ChildTexts(root),
             QStringList({"apple", "Zoo", "北", "南", "西", "Alpha recorder", "Zeta recorder", "A camera"}));
    // Under a device the order numbers decide first, the names only between equal numbers.
    QCOMPARE(ChildTexts(dev), QStringList({"c", "d", "a", "b", "Input"}));
    // After sorting, the model's row 1 under the device is the node's Child(1), so model rows and
    // node order agree.
    QCOMPARE(m.index(1, 0, m.GetItemIndex(dev)).internalPointer(), static_cast<void*>(dev->Child(1)));
}

void TestTreeModel::sortKeepsNodesOfUnusualTypes()
{
    Tree tree(false);
    TreeModel& m = *tree.model;
    m.BeginUpdate(false);
    // Types with mixed bits, zero and TREE_NODE_ANY are all kept by the sort.
    Add(m, nullptr, {1, TREE_NODE_CAMERA | TREE_NODE_DOOR, QStringLiteral("mixed")});
    Add(m, nullptr, {2, 0, QStringLiteral("none")});
    Add(m, nullptr, {3, TREE_NODE_ANY, QStringLiteral("view")});
    Add(m, nullptr, {4, TREE_NODE_ORG, QStringLiteral("org")});
    m.EndUpdate(true, false);
    QCOMPARE(m.rowCount(), 4);
    // The org sorts first and the TREE_NODE_ANY node second. The order of the other two is not
    // checked.
    QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("org"));
    QCOMPARE(m.data(m.index(1, 0)).toString(), QStringLiteral("view"));
}

void TestTreeModel::sortFollowsTextsChangedAfterAdding_data()
{
    QTest::addColumn<QString>("strRenamed");
    QTest::addColumn<QStringList>("expected");
    // Each row gives the new text for "Beta" and the order expected after sorting.
    QTest::newRow("latin, to the end") << QStringLiteral("Zulu") << QStringList({"Alpha", "Gamma", "Zulu", "南"});
    QTest::newRow("chinese, after a reading") << QStringLiteral("西") << QStringList({"Alpha", "Gamma", "南", "西"});
    QTest::newRow("chinese, before a reading") << QStringLiteral("北") << QStringList({"Alpha", "Gamma", "北", "南"});
    QTest::newRow("latin, to the front") << QStringLiteral("aardvark")
                                         << QStringList({"aardvark", "Alpha", "Gamma", "南"});
}

// A builder may change a node's text after adding it (the panels append counts); the order is
// that of the texts the nodes have when the tree is sorted.
void TestTreeModel::sortFollowsTextsChangedAfterAdding()
{
    QFETCH(QString, strRenamed);
    QFETCH(QStringList, expected);
    Tree tree(false);
    TreeModel& m = *tree.model;
    m.BeginUpdate(false);
    Add(m, nullptr, {1, TREE_NODE_ORG, QStringLiteral("南")});
    Add(m, nullptr, {2, TREE_NODE_ORG, QStringLiteral("Gamma")});
    TreeItem* renamed = Add(m, nullptr, {3, TREE_NODE_ORG, QStringLiteral("Beta")});
    Add(m, nullptr, {4, TREE_NODE_ORG, QStringLiteral("Alpha")});
    // The text changes between AddItem and EndUpdate, so the sort has to read the current text.
    // For example, "西" (xi) lands after "南" (nan).
    renamed->m_bean.m_strText = strRenamed;
    m.EndUpdate(true, false);
    QStringList lstShown;
    for (int i = 0; i < m.rowCount(); ++i)
        lstShown << m.data(m.index(i, 0)).toString();
    QCOMPARE(lstShown, expected);
    // Row() reports the node's position after the sort.
    QCOMPARE(renamed->Row(), expected.indexOf(strRenamed));
}

void TestTreeModel::keepStateRebuildRestoresChecks()
{
    Tree tree(true);
    TreeModel& m = *tree.model;
    SmallSite s;
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    SetChecked(m, s.cam1, true);
    SetChecked(m, s.dev2Cams[1], true);
    // A filter is in force when the rebuild starts.
    m.SetFilter(QStringLiteral("camera"));

    // true keeps the checks and view state across the rebuild. The matching EndUpdate passes true
    // as its second argument to put them back.
    m.BeginUpdate(true);
    BuildSmallSite(m, s);
    m.EndUpdate(false, true);
    // The new nodes for ids 100 and 201 come back checked, in tree order.
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA, true), QList<qlonglong>({100, 201}));
    QCOMPARE(CheckState(m, s.dev2Cams[1]), int(Qt::Checked));
    // Dev 1 stays unchecked because Door 1 was never checked.
    QCOMPARE(CheckState(m, s.dev1), int(Qt::Unchecked));
    // The rebuild's own SetFilter("") left every row shown; the owner applies its filter again.
    QVERIFY(m.GetFilter().isEmpty());
}

void TestTreeModel::childAddedUnderCheckedParentComesBackChecked()
{
    Tree tree(true);
    TreeModel& m = *tree.model;
    SmallSite s;
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    SetChecked(m, s.dev2, true);

    m.BeginUpdate(true);
    BuildSmallSite(m, s);
    // Both the camera and its child are new under Dev 2, which was checked before the rebuild.
    // They come back checked, and Dev 2 stays checked because all its children are.
    TreeItem* added = Add(m, s.dev2, {203, TREE_NODE_CAMERA, QStringLiteral("Camera 5")});
    TreeItem* below = Add(m, added, {204, TREE_NODE_CAM_AUDIO, QStringLiteral("Camera 5 audio")});
    m.EndUpdate(false, true);
    QCOMPARE(CheckState(m, added), int(Qt::Checked));
    QCOMPARE(CheckState(m, below), int(Qt::Checked));
    QCOMPARE(CheckState(m, s.dev2), int(Qt::Checked));
    QCOMPARE(CheckedIds(m, TREE_NODE_CAMERA, true), QList<qlonglong>({200, 201, 202, 203}));
}

void TestTreeModel::keepStateRebuildRestoresCurrentExpansionAndScroll()
{
    Tree tree(false);
    TreeModel& m = *tree.model;
    // Five orgs, four devices each and six cameras per device. Device ids are (o+1)*100+d and
    // camera ids are (o+1)*10000+d*100+c.
    auto build = [&m](bool bWithExtra) {
        for (int o = 0; o < 5; ++o) {
            TreeItem* org = Add(m, nullptr, {o + 1, TREE_NODE_ORG, QStringLiteral("Org %1").arg(o)});
            for (int d = 0; d < 4; ++d) {
                TreeItem* dev = Add(m, org, {(o + 1) * 100 + d, TREE_NODE_DEVICE, QStringLiteral("Dev %1").arg(d)});
                for (int c = 0; c < 6; ++c)
                    Add(m, dev, {(o + 1) * 10000 + d * 100 + c, TREE_NODE_CAMERA, QStringLiteral("Cam %1").arg(c)});
            }
        }
        if (bWithExtra)
            Add(m, nullptr, {99, TREE_NODE_ORG, QStringLiteral("New org")});
    };
    // The view is shown so that it lays out rows and gets a scroll range.
    tree.view.show();
    m.BeginUpdate(false);
    build(false);
    m.EndUpdate(false, false);

    // Collapse one organisation, open two devices, make a camera current and scroll.
    tree.view.collapse(m.index(1, 0));
    const QModelIndex dev = m.index(2, 0, m.index(3, 0));
    tree.view.expand(dev);
    tree.view.expand(m.index(0, 0, m.index(4, 0)));
    // Camera 4 of device 2 under org 3 has id 4*10000 + 2*100 + 4 = 40204.
    const QModelIndex cam = m.index(4, 0, dev);
    tree.view.setCurrentIndex(cam);
    // Waits until the layout gives a scroll range large enough for value 7.
    QTRY_VERIFY(tree.view.verticalScrollBar()->maximum() > 10);
    tree.view.verticalScrollBar()->setValue(7);

    m.BeginUpdate(true);
    build(true);
    m.EndUpdate(false, true);

    // The current node is found again by its data.
    QCOMPARE(m.GetCurrentData().toLongLong(), 40204LL);
    QVERIFY(!tree.view.isExpanded(m.index(1, 0)));
    QVERIFY(tree.view.isExpanded(m.index(0, 0)));
    QVERIFY(tree.view.isExpanded(m.index(2, 0, m.index(3, 0))));
    QVERIFY(tree.view.isExpanded(m.index(0, 0, m.index(4, 0))));
    QVERIFY(!tree.view.isExpanded(m.index(1, 0, m.index(3, 0))));
    // A node that is new comes collapsed.
    QVERIFY(!tree.view.isExpanded(m.index(5, 0)));
    QCOMPARE(tree.view.verticalScrollBar()->value(), 7);
}

void TestTreeModel::rebuildWithNothingExpandedExpandsTopLevel()
{
    Tree tree(true);
    TreeModel& m = *tree.model;
    SmallSite s;
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    // Nothing is left open before the rebuild that keeps state.
    tree.view.collapseAll();

    m.BeginUpdate(true);
    BuildSmallSite(m, s);
    m.EndUpdate(false, true);
    // With nothing expanded to restore, the top level is opened while the devices stay closed.
    QVERIFY(tree.view.isExpanded(m.GetItemIndex(s.org)));
    QVERIFY(!tree.view.isExpanded(m.GetItemIndex(s.dev1)));
}

void TestTreeModel::rebuildWithoutKeepingDropsTheState()
{
    Tree tree(true);
    TreeModel& m = *tree.model;
    SmallSite s;
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    SetChecked(m, s.dev1, true);

    // A rebuild that keeps no state clears the checks.
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    QVERIFY(CheckedIds(m, kAllTypes).isEmpty());
    // With the view's expand-all flag a plain rebuild opens every node.
    tree.view.SetExpandAll(1);
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    QVERIFY(tree.view.isExpanded(m.GetItemIndex(s.dev2)));
}

void TestTreeModel::nodeDeletedDuringRebuildIsForgotten()
{
    Tree tree(true);
    TreeModel& m = *tree.model;
    SmallSite s;
    m.BeginUpdate(false);
    BuildSmallSite(m, s);
    m.EndUpdate(false, false);
    SetChecked(m, s.dev1, true);
    tree.view.expand(m.GetItemIndex(s.dev1));

    // Dev 1 comes back with its checked, expanded key, then is dropped again before the end.
    m.BeginUpdate(true);
    BuildSmallSite(m, s);
    TreeItem* dropped = s.dev1;
    // dropped is not dereferenced after this call. Its index becomes invalid at once.
    m.DeleteItem(dropped, s.org);
    QVERIFY(!m.GetItemIndex(dropped).isValid());
    m.EndUpdate(false, true);
    // The saved checked, expanded state for Dev 1 is applied to nothing, so no node ends up
    // checked.
    QCOMPARE(m.rowCount(m.GetItemIndex(s.org)), 1);
    QVERIFY(CheckedIds(m, kAllTypes).isEmpty());
    // The same through the node itself.
    s.dev2->RemoveChild(s.dev2Cams[0]);
    QCOMPARE(s.dev2->ChildCount(), 2);
    QCOMPARE(s.dev2->Child(1)->Row(), 1);
    // After a change made on the node itself, Refresh is needed before the model reports it.
    m.Refresh();
    QCOMPARE(m.rowCount(m.GetItemIndex(s.dev2)), 2);
}

void TestTreeModel::currentNode()
{
    Tree tree(false);
    TreeModel& m = *tree.model;
    // With no current node, the data is an int -1 and the item is null.
    QCOMPARE(m.GetCurrentData(), QVariant(int(-1)));
    QVERIFY(!m.GetCurrentItem());
    TreeItem* g1 = Add(m, nullptr, {5, TREE_NODE_GROUP, QStringLiteral("Hall")});
    TreeItem* a1 = Add(m, g1, {100, TREE_NODE_CAMERA, QStringLiteral("Cam A")});
    TreeItem* g2 = Add(m, nullptr, {6, TREE_NODE_GROUP, QStringLiteral("Gate")});
    TreeItem* a2 = Add(m, g2, {100, TREE_NODE_CAMERA, QStringLiteral("Cam A")});
    Add(m, g2, {5, TREE_NODE_DEVICE, QStringLiteral("Dev 5")});
    m.Refresh();

    // With several matches the last one reached wins.
    m.SetCurrentItem(QVariant(qlonglong(100)), TREE_NODE_CAMERA);
    QCOMPARE(m.GetCurrentItem(), a2);
    // The third argument limits the search to Hall's subtree.
    m.SetCurrentItem(QVariant(qlonglong(100)), TREE_NODE_CAMERA, m.GetItemIndex(g1));
    QCOMPARE(m.GetCurrentItem(), a1);
    // The type must match unless it is the wildcard.
    m.SetCurrentItem(QVariant(qlonglong(5)), TREE_NODE_DEVICE);
    QCOMPARE(m.GetCurrentData().toLongLong(), 5LL);
    QCOMPARE(m.GetCurrentItem()->m_bean.m_nNodeType, int(TREE_NODE_DEVICE));
    m.SetCurrentItem(QVariant(qlonglong(6)), TREE_NODE_ANY);
    QCOMPARE(m.GetCurrentItem(), g2);
    // No node has id 7, so the current node stays Gate.
    m.SetCurrentItem(QVariant(qlonglong(7)), TREE_NODE_ANY);
    QCOMPARE(m.GetCurrentItem(), g2);
}

void TestTreeModel::editingReportsTheTextWithoutStoringIt()
{
    Tree tree(false);
    TreeModel& m = *tree.model;
    TreeItem* g = Add(m, nullptr, {5, TREE_NODE_GROUP, QStringLiteral("Hall")});
    m.Refresh();
    QSignalSpy spy(&m, &TreeModel::text_changed);
    // setData with EditRole succeeds and emits text_changed with the new text as its second
    // argument. The node still shows "Hall", so storing the text is left to the slot's owner.
    QVERIFY(m.setData(m.GetItemIndex(g), QStringLiteral("Lobby"), Qt::EditRole));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Lobby"));
    QCOMPARE(m.data(m.GetItemIndex(g)).toString(), QStringLiteral("Hall"));
}

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
TORVEL_TEST_MAIN(TestTreeModel)
#include "tst_tree_model.moc"
