// The tree view and its delegates: the item-button hit test from either edge, the signals of
// presses and double clicks, hover over buttons, the expanded flag, the in-process drag of one
// node or of the checked cameras, and what the node delegates paint and measure.

#include "CellsFit.h"
#include "TestMain.h"
#include "TreeDrag.h"
#include "common_header.h"
#include "treemodel.h"
#include "treeviewex.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using testsupport::DragFrom;
using testsupport::DragPayload;
using testsupport::ForgetDrags;

namespace {

// Fills a prototype item with the id, node type, text and state and passes it to AddItem. The
// prototype only lives for this call, so callers work with the returned pointer.
TreeItem* Add(TreeModel& model, TreeItem* parent, qlonglong lId, int nType, const QString& strText, int nState = 0)
{
    TreeItem prototype;
    prototype.m_bean.m_varData = lId;
    prototype.m_bean.m_nNodeType = nType;
    prototype.m_bean.m_strText = strText;
    prototype.m_bean.m_nState = nState;
    return model.AddItem(prototype, parent);
}

// Holds a view and a model created on the heap with the view as its first argument. The three
// constructor parameters pick what varies between tests: whether the tree is checkable, which
// delegate it uses, and whether it uses auto width.
struct Tree
{
    explicit Tree(bool bCheckable, int nDelegateType = 0, bool bAutoWidth = false)
    {
        // At 500 by 300 the test rows sit near the top, so points such as y = 250 fall below every
        // row.
        view.resize(500, 300);
        // Only the checkable flag, the auto-width flag and the delegate type come from the test.
        // The remaining arguments stay the same for every tree built here.
        model = new TreeModel(&view, bCheckable, bAutoWidth, true, false, nDelegateType, nullptr);
        view.setModel(model);
    }
    ~Tree()
    {
        // Clearing the view's model before the delete means the view no longer refers to the model
        // while it is destroyed.
        view.setModel(nullptr);
        delete model;
    }
    // A copy would delete the same model a second time, so copying is forbidden.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // visualRect is in viewport coordinates, which is the space the Press and Hover helpers send
    // their events in.
    QPoint CenterOf(TreeItem* item) { return view.visualRect(model->GetItemIndex(item)).center(); }
    // Keeps the row's vertical centre and lets the test choose x, so a press can aim at a button
    // slot or at the text of the same row.
    QPoint At(TreeItem* item, int x) { return QPoint(x, CenterOf(item).y()); }

    TreeViewEx view;
    TreeModel* model;
};

void Press(QWidget* viewport, Qt::MouseButton button, const QPoint& pt)
{
    // The release comes at the same point as the press, with no move in between, so the view
    // treats this as a plain click and never as the start of a drag.
    QTest::mousePress(viewport, button, Qt::NoModifier, pt);
    QTest::mouseRelease(viewport, button, Qt::NoModifier, pt);
}

// A move without a pressed button.
void Hover(QWidget* viewport, const QPoint& pt)
{
    // Both the button and the buttons-held state are NoButton, so the view handles this as hover.
    // sendEvent delivers it synchronously, so the hover state can be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, pt, viewport->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// The left presses a view reported, by button id (the signal passes the index by reference).
struct LeftClicks : QObject
{
    explicit LeftClicks(TreeViewEx& view)
    {
        // Uses this object as the connection's context, so the connection ends when the LeftClicks
        // object is destroyed. The index argument is ignored and only the button id is recorded.
        connect(&view, &TreeViewEx::click_left_button, this, [this](long nButton, QModelIndex&) { lst << nButton; });
    }
    QList<long> lst;
};

// Builds QVariants of qlonglong, so the result compares equal to the list that toList() returns
// from a drag payload.
QVariantList Ids(std::initializer_list<qlonglong> ids)
{
    QVariantList lst;
    for (qlonglong l : ids)
        lst << l;
    return lst;
}

} // namespace

class TestTreeView : public QObject
{
    Q_OBJECT

private slots:
    void buttonHitTest_data();
    void buttonHitTest();
    void rightPressSendsDataTypeAndPosition();
    void pressOnNodeWithoutDataSendsNothing();
    void doubleClickOnlyReports();
    void expandOnClick();
    void hoverOverButtonsAndText();
    void expandedFlagFollowsTheView();

    void dragOfCheckedCamerasCarriesTheIds();
    void dragOfOneNodeListsTheShownCameras();
    void dragRules_data();
    void dragRules();
    void noDragWithoutCurrentNode();

    void standardDelegatePaintsAndMeasures();
    void foldBoxOnlyInFrontOfTopLevelNodes();
    void nestedNodesWithChildrenShowAFoldMarkUnderTheClientStyle();
    void autoWidthWidensRows();
    void recordDelegatesPaintButtonsFromTheRight();
};

void TestTreeView::buttonHitTest_data()
{
    // In each row, button -1 means a press that hits no button.
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");

    // Buttons start at x = 200 (left-aligned) or the cell ends at x = 400 (right-aligned); the
    // node has the buttons 7 and 9.
    QTest::newRow("left: at the start") << false << 200 << -1;
    // The rows fix the slot edges. x = 200 itself is outside, 201 through 223 hit the first
    // button, and 224 already hits the second. Counted from the start, 224 - 200 = 24 is where the
    // second slot begins.
    QTest::newRow("left: just after the start") << false << 201 << 7;
    QTest::newRow("left: end of the first slot") << false << 223 << 7;
    QTest::newRow("left: second slot") << false << 224 << 9;
    QTest::newRow("left: beyond the buttons") << false << 250 << -1;
    QTest::newRow("left: on the text") << false << 120 << -1;
    // Right-aligned rows count inward from the cell's right edge at 400. x = 390 is 10 pixels in
    // and hits id 7; x = 376 is 24 pixels in and hits id 9. So the list order runs from right to
    // left here.
    QTest::newRow("right: rightmost slot") << true << 390 << 7;
    QTest::newRow("right: next slot") << true << 376 << 9;
    QTest::newRow("right: beyond the buttons") << true << 300 << -1;
}

void TestTreeView::buttonHitTest()
{
    QFETCH(bool, alignRight);
    QFETCH(int, x);
    QFETCH(int, button);

    Tree tree(false);
    TreeItem prototype;
    prototype.m_bean.m_varData = qlonglong(42);
    prototype.m_bean.m_nNodeType = TREE_NODE_CAMERA;
    prototype.m_bean.m_strText = QStringLiteral("Gate");
    // The order of this list decides which slot each id takes, from the left or from the right
    // depending on the alignment.
    prototype.m_lstButton = {{7, QStringLiteral(":/pic/button/add_normal.png")},
                             {9, QStringLiteral(":/pic/button/del_normal.png")}};
    TreeItem* item = tree.model->AddItem(prototype, nullptr);
    tree.model->Refresh();
    tree.view.SetButtonAlignRight(alignRight);
    // What the delegate would have stored on its last paint (the view is never painted here).
    item->m_nButtonStart = 200;
    // A width of 401 puts QRect::right() at 400, the edge the right-aligned rows count from.
    item->m_rcPaint = QRect(0, 0, 401, 28);

    LeftClicks clicks(tree.view);
    Press(tree.view.viewport(), Qt::LeftButton, tree.At(item, x));
    // A miss still emits exactly once, with -1, because this node carries data. The node without
    // data further down emits nothing at all. The static lookup on the next line must agree with
    // the signal for every row, including misses.
    QCOMPARE(clicks.lst, QList<long>({button}));
    QCOMPARE(TreeViewEx::GetButtonId(item, tree.view.GetButtonIndex(item, x)), button);
}

void TestTreeView::rightPressSendsDataTypeAndPosition()
{
    Tree tree(false);
    TreeItem* item = Add(*tree.model, nullptr, 42, TREE_NODE_DEVICE, QStringLiteral("Dev"));
    item->m_lstButton = {{2, QString()}};
    tree.model->Refresh();
    // With the button starting at 10, x = 20 lies on the button. The right press reports the node
    // anyway and no left-button id.
    item->m_nButtonStart = 10;

    QSignalSpy spyRight(&tree.view, &TreeViewEx::click_right_button);
    LeftClicks clicks(tree.view);
    // On the button: the right press still reports the node.
    const QPoint pt = tree.At(item, 20);
    Press(tree.view.viewport(), Qt::RightButton, pt);
    QCOMPARE(spyRight.count(), 1);
    // The signal's arguments are, in order: the node's data, its node type as the enum, and the
    // press point in global coordinates.
    QCOMPARE(spyRight.at(0).at(0).toLongLong(), 42LL);
    QCOMPARE(spyRight.at(0).at(1).value<TREE_NODE_TYPE_E>(), TREE_NODE_DEVICE);
    QCOMPARE(spyRight.at(0).at(2).toPoint(), tree.view.viewport()->mapToGlobal(pt));
    QVERIFY(clicks.lst.isEmpty());
    // A middle press emits neither the right-press signal nor a left click.
    Press(tree.view.viewport(), Qt::MiddleButton, pt);
    QCOMPARE(spyRight.count(), 1);
    QVERIFY(clicks.lst.isEmpty());
}

void TestTreeView::pressOnNodeWithoutDataSendsNothing()
{
    Tree tree(false);
    TreeItem prototype;
    // A null QVariant as data. Neither a press on this row nor a press at y = 250, below the only
    // row, may emit a left click.
    prototype.m_bean.m_varData = QVariant();
    prototype.m_bean.m_strText = QStringLiteral("No data");
    TreeItem* item = tree.model->AddItem(prototype, nullptr);
    tree.model->Refresh();
    LeftClicks clicks(tree.view);
    Press(tree.view.viewport(), Qt::LeftButton, tree.CenterOf(item));
    Press(tree.view.viewport(), Qt::LeftButton, QPoint(10, 250));
    QVERIFY(clicks.lst.isEmpty());
}

void TestTreeView::doubleClickOnlyReports()
{
    Tree tree(false);
    TreeItem* org = Add(*tree.model, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    Add(*tree.model, org, 2, TREE_NODE_DEVICE, QStringLiteral("Dev"));
    tree.model->Refresh();
    const QModelIndex index = tree.model->GetItemIndex(org);
    // Refresh leaves the top-level org expanded, so the double click starts from an open node.
    QVERIFY(tree.view.isExpanded(index));

    QList<QModelIndex> lstDouble;
    connect(&tree.view, &TreeViewEx::mouse_double_click, this, [&lstDouble](QModelIndex& i) { lstDouble << i; });
    const QPoint pt = tree.CenterOf(org);
    // A single hand-built double-click event with no press before it reaches only the double-click
    // handling. The test then expects the index to be reported, the node to stay expanded, and no
    // editor widget to open.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pt, tree.view.viewport()->mapToGlobal(pt), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.view.viewport(), &dbl);
    QCOMPARE(lstDouble, QList<QModelIndex>({index}));
    QVERIFY(tree.view.isExpanded(index));
    QVERIFY(!tree.view.indexWidget(index));
}

void TestTreeView::expandOnClick()
{
    Tree tree(false);
    TreeItem* org = Add(*tree.model, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    TreeItem* dev = Add(*tree.model, org, 2, TREE_NODE_DEVICE, QStringLiteral("Dev"));
    tree.model->Refresh();
    // Expand-on-click turns off itemsExpandable. From then on a press anywhere on the row toggles
    // the node: the first press collapses the already open org, and the second opens it again.
    // m_bExpanded follows each change.
    tree.view.SetExpandOnClick(true);
    QVERIFY(!tree.view.itemsExpandable());
    Press(tree.view.viewport(), Qt::LeftButton, tree.CenterOf(org));
    QVERIFY(!tree.view.isExpanded(tree.model->GetItemIndex(org)));
    QVERIFY(!org->m_bExpanded);
    Press(tree.view.viewport(), Qt::LeftButton, tree.CenterOf(org));
    QVERIFY(tree.view.isExpanded(tree.model->GetItemIndex(org)));
    // A node without children has nothing to toggle.
    Press(tree.view.viewport(), Qt::LeftButton, tree.CenterOf(dev));
    QVERIFY(!tree.view.isExpanded(tree.model->GetItemIndex(dev)));
}

void TestTreeView::hoverOverButtonsAndText()
{
    Tree tree(false);
    TreeItem* item = Add(*tree.model, nullptr, 5, TREE_NODE_CAMERA, QStringLiteral("A rather long camera name"));
    item->m_lstButton = {{0, QString()}, {1, QString()}};
    tree.model->Refresh();
    // Buttons start at 100, so x = 130 is 30 pixels in, which falls in the second 24-pixel slot.
    // The reported 1 is both that button's id and its index.
    item->m_nButtonStart = 100;

    QSignalSpy spy(&tree.view, &TreeViewEx::mouse_over_button);
    Hover(tree.view.viewport(), tree.At(item, 130));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(item->m_nHoverButton, 1);
    QCOMPARE(tree.view.viewport()->cursor().shape(), Qt::PointingHandCursor);

    // At x = 40, left of the buttons, the hover index returns to -1 and the cursor returns to the
    // arrow, without a further signal. QTRY_COMPARE polls because the node text may not appear as
    // a tooltip at once.
    Hover(tree.view.viewport(), tree.At(item, 40));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(item->m_nHoverButton, -1);
    QCOMPARE(tree.view.viewport()->cursor().shape(), Qt::ArrowCursor);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("A rather long camera name"));
    // Hiding the tooltip keeps it from showing during later tests in the same process.
    QToolTip::hideText();
}

void TestTreeView::expandedFlagFollowsTheView()
{
    Tree tree(false);
    TreeItem* org = Add(*tree.model, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    TreeItem* dev = Add(*tree.model, org, 2, TREE_NODE_DEVICE, QStringLiteral("Dev"));
    Add(*tree.model, dev, 3, TREE_NODE_CAMERA, QStringLiteral("Cam"));
    tree.model->Refresh();
    // Collapsing org must clear only org's flag. Dev keeps its own flag even though it is hidden
    // under a collapsed parent.
    QVERIFY(org->m_bExpanded);
    tree.view.expand(tree.model->GetItemIndex(dev));
    QVERIFY(dev->m_bExpanded);
    tree.view.collapse(tree.model->GetItemIndex(org));
    QVERIFY(!org->m_bExpanded);
    QVERIFY(dev->m_bExpanded);
}

void TestTreeView::dragOfCheckedCamerasCarriesTheIds()
{
    // Four checked camera nodes, two of them the same camera in two groups.
    Tree tree(true);
    TreeModel& m = *tree.model;
    TreeItem* g1 = Add(m, nullptr, 1, TREE_NODE_GROUP, QStringLiteral("Hall"));
    Add(m, g1, 100, TREE_NODE_CAMERA, QStringLiteral("Cam A"));
    Add(m, g1, 101, TREE_NODE_CAMERA, QStringLiteral("Cam B"));
    Add(m, g1, 900, TREE_NODE_DOOR, QStringLiteral("Door"));
    TreeItem* g2 = Add(m, nullptr, 2, TREE_NODE_GROUP, QStringLiteral("Gate"));
    Add(m, g2, 100, TREE_NODE_CAMERA, QStringLiteral("Cam A"));
    TreeItem* c = Add(m, g2, 102, TREE_NODE_CAMERA, QStringLiteral("Cam C"));
    m.Refresh();
    // Checking each group through CheckStateRole also checks its children. That is how the cameras
    // end up in the payload without being checked one by one.
    m.setData(m.GetItemIndex(g1), Qt::Checked, Qt::CheckStateRole);
    m.setData(m.GetItemIndex(g2), Qt::Checked, Qt::CheckStateRole);
    // The three flags are the ones dragRules varies: drag on, drag in any state, and drag parents.
    tree.view.SetDragEnabled(true, false, false);

    QSignalSpy spy(&m, &TreeModel::check_changed);
    // The drag starts on Cam C, but the tree is checkable and has checked nodes, so the payload
    // carries the checked cameras rather than the pressed node.
    DragFrom(tree.view.viewport(), tree.CenterOf(c));
    const QVariantMap payload = DragPayload(tree.view);
    QCOMPARE(payload.value("type").toInt(), TreeViewEx::kDragCheckedChannels);
    QCOMPARE(payload.value("nCount").toInt(), 3);
    QCOMPARE(payload.value("lNodeType").toInt(), int(TREE_NODE_ANY));
    // The ids come in tree order with the door left out and the duplicate 100 listed once. The
    // result is 100, 101, 102, not 100, 101, 100, 102, which makes nCount 3.
    QCOMPARE(payload.value("chnList").toList(), Ids({100, 101, 102}));
    QVERIFY(payload.value("formats").toStringList().isEmpty());
    // The list named by "id" is still there after the drag and holds the same ids.
    const auto* pList = reinterpret_cast<const QList<qlonglong>*>(payload.value("id").toLongLong());
    QVERIFY(pList);
    QCOMPARE(*pList, QList<qlonglong>({100, 101, 102}));
    // After the drop every node is unchecked.
    QList<qlonglong> lstChecked;
    // Every check is cleared once the drag ends, and check_changed fires a single time for the
    // whole clear rather than once per node.
    m.GetCheckedIds(lstChecked, 0x1FFFFFFF, false, false);
    QVERIFY(lstChecked.isEmpty());
    QCOMPARE(spy.count(), 1);
}

void TestTreeView::dragOfOneNodeListsTheShownCameras()
{
    Tree tree(false);
    TreeModel& m = *tree.model;
    TreeItem* org = Add(m, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    TreeItem* dev = Add(m, org, 10, TREE_NODE_DEVICE, QStringLiteral("Recorder"), 0);
    dev->m_strIcon = QStringLiteral(":/pic/tree_node/dev_nvr.png");
    Add(m, dev, 100, TREE_NODE_CAMERA, QStringLiteral("Cam 1"));
    Add(m, dev, 101, TREE_NODE_CAMERA, QStringLiteral("Cam 2"));
    Add(m, dev, 102, TREE_NODE_DOOR, QStringLiteral("Cam door"));
    Add(m, dev, 103, TREE_NODE_CAMERA, QStringLiteral("Cam 11"));
    m.Refresh();
    // The filter matches "Cam 1" and "Cam 11" regardless of case. It does not match "Cam 2" or the
    // door.
    m.SetFilter(QStringLiteral("cam 1"));
    // Parents must be draggable here, because the drag starts on the device, which has children.
    tree.view.SetDragEnabled(true, false, true);

    DragFrom(tree.view.viewport(), tree.CenterOf(dev));
    const QVariantMap payload = DragPayload(tree.view);
    QCOMPARE(payload.value("type").toInt(), TreeViewEx::kDragSingleNode);
    QCOMPARE(payload.value("id").toLongLong(), 10LL);
    // nCount is 4, the device's four children, while chnList holds only the cameras the filter
    // shows, 100 and 103. The door would be left out even if it matched.
    QCOMPARE(payload.value("nCount").toInt(), 4);
    QCOMPARE(payload.value("lNodeType").toInt(), int(TREE_NODE_DEVICE));
    QCOMPARE(payload.value("chnList").toList(), Ids({100, 103}));
}

void TestTreeView::dragRules_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("dragAnyState");
    QTest::addColumn<bool>("dragParents");
    QTest::addColumn<bool>("onParent");
    QTest::addColumn<bool>("dragged");

    // Each row sets the same state on both nodes, the two drag flags, which node the drag starts
    // from, and whether a payload is expected.
    QTest::newRow("online channel") << false << 0 << false << false << false << true;
    QTest::newRow("online in server mode") << false << 2014 << false << false << false << true;
    QTest::newRow("online, alarm binding failed") << false << 5095 << false << false << false << true;
    QTest::newRow("offline channel") << false << 7 << false << false << false << false;
    QTest::newRow("offline channel, any state") << false << 7 << true << false << false << true;
    // Allowing any state is not enough to drag a node with children; only the drag-parents flag
    // allows it.
    QTest::newRow("parent without drag parents") << false << 0 << true << false << true << false;
    QTest::newRow("parent with drag parents") << false << 0 << false << true << true << true;
    // A checkable tree with nothing checked falls back to dragging the pressed node on its own.
    QTest::newRow("checkable tree, nothing checked") << true << 0 << false << false << false << true;
}

void TestTreeView::dragRules()
{
    QFETCH(bool, checkable);
    QFETCH(int, state);
    QFETCH(bool, dragAnyState);
    QFETCH(bool, dragParents);
    QFETCH(bool, onParent);
    QFETCH(bool, dragged);

    Tree tree(checkable);
    TreeItem* dev = Add(*tree.model, nullptr, 10, TREE_NODE_DEVICE, QStringLiteral("Dev"), state);
    TreeItem* cam = Add(*tree.model, dev, 100, TREE_NODE_CAMERA, QStringLiteral("Cam"), state);
    tree.model->Refresh();
    tree.view.SetDragEnabled(true, dragAnyState, dragParents);
    DragFrom(tree.view.viewport(), tree.CenterOf(onParent ? dev : cam));
    const QVariantMap payload = DragPayload(tree.view);
    // An empty payload means no drag was started.
    QCOMPARE(!payload.isEmpty(), dragged);
    if (dragged) {
        QCOMPARE(payload.value("type").toInt(), TreeViewEx::kDragSingleNode);
        QCOMPARE(payload.value("id").toLongLong(), onParent ? 10LL : 100LL);
    }
    // Clears the recorded drag, so the check that follows sees only the second attempt.
    ForgetDrags(tree.view);
    // Drag switched off: nothing.
    tree.view.SetDragEnabled(false, true, true);
    DragFrom(tree.view.viewport(), tree.CenterOf(cam));
    QVERIFY(DragPayload(tree.view).isEmpty());
}

void TestTreeView::noDragWithoutCurrentNode()
{
    Tree tree(false);
    Add(*tree.model, nullptr, 10, TREE_NODE_CAMERA, QStringLiteral("Cam"));
    tree.model->Refresh();
    tree.view.SetDragEnabled(true, true, true);
    // A drag that starts below the last row has no node to carry.
    DragFrom(tree.view.viewport(), QPoint(20, 250));
    QVERIFY(DragPayload(tree.view).isEmpty());
}

void TestTreeView::standardDelegatePaintsAndMeasures()
{
    Tree tree(true);
    TreeModel& m = *tree.model;
    TreeItem* org = Add(m, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    org->m_strIcon = QStringLiteral(":/pic/widget/org_normal.png");
    TreeItem* cam = Add(m, org, 100, TREE_NODE_CAMERA, QStringLiteral("Camera"));
    cam->m_lstButton = {{0, QString()}};
    m.Refresh();
    tree.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));

    const QModelIndex camIndex = m.GetItemIndex(cam);
    // The checkable standard delegate gives top-level and nested rows the same 28-pixel height.
    QCOMPARE(tree.view.visualRect(camIndex).height(), 28);
    QCOMPARE(tree.view.visualRect(m.GetItemIndex(org)).height(), 28);
    tree.view.setCurrentIndex(camIndex);
    // grab() forces a paint, and the delegate stores m_rcPaint and m_nButtonStart on the item
    // during that paint. The button hit test relies on these two fields.
    tree.view.viewport()->grab();
    QCOMPARE(cam->m_rcPaint, tree.view.visualRect(camIndex));
    // Checkable, no icon: the text starts 20 pixels in; the buttons right after it.
    const int nText = QFontMetrics(tree.view.font()).horizontalAdvance(QStringLiteral("Camera")) + 6;
    QCOMPARE(cam->m_nButtonStart, cam->m_rcPaint.left() + 20 + nText);
}

void TestTreeView::foldBoxOnlyInFrontOfTopLevelNodes()
{
    Tree tree(false);
    TreeModel& m = *tree.model;
    TreeItem* org = Add(m, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    TreeItem* lone = Add(m, nullptr, 2, TREE_NODE_ORG, QStringLiteral("Empty"));
    TreeItem* dev = Add(m, org, 10, TREE_NODE_DEVICE, QStringLiteral("Dev"));
    m.Refresh();
    // A fixed background keeps the pixel sampled beside a nested row independent of the platform
    // palette.
    tree.view.setStyleSheet(QStringLiteral("QTreeView{background-color:#ffffff;}"));
    tree.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    const QImage img = tree.view.viewport()->grab().toImage();
    auto left = [&](TreeItem* item) {
        const QRect rc = tree.view.visualRect(m.GetItemIndex(item));
        // Samples the pixel 10 pixels left of the row and 10 below its top, inside the branch
        // area.
        return img.pixelColor(rc.left() - 10, rc.top() + 10);
    };
    // Only the box: a node with children also gets its fold arrow drawn over it.
    QCOMPARE(left(lone), g_clrItemNormal);
    QVERIFY(left(dev) != g_clrItemNormal);
    // Org's pixel is not compared, because its fold arrow covers the box. The test only confirms
    // that org is the node with children.
    QVERIFY(org->HasChildren());
}

void TestTreeView::nestedNodesWithChildrenShowAFoldMarkUnderTheClientStyle()
{
    // The client style must be loaded before the tree is built, so the view paints under that
    // theme.
    ClientStyle style;
    QVERIFY(style.Loaded());
    Tree tree(false);
    TreeModel& m = *tree.model;
    TreeItem* org = Add(m, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    TreeItem* dev = Add(m, org, 10, TREE_NODE_DEVICE, QStringLiteral("Dev"));
    TreeItem* cam = Add(m, dev, 100, TREE_NODE_CAMERA, QStringLiteral("Camera"));
    TreeItem* lone = Add(m, org, 20, TREE_NODE_DEVICE, QStringLiteral("Empty"));
    m.Refresh();
    tree.view.expand(m.GetItemIndex(org));
    tree.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    // A light mark in the branch area in front of the node (the theme's background is dark).
    auto marked = [&](TreeItem* item) {
        // Grabbing again on each call picks up the repaint after an expand. qMax keeps the scan
        // inside the image for rows whose indentation strip would start left of x = 0.
        const QImage img = tree.view.viewport()->grab().toImage();
        const QRect rc = tree.view.visualRect(m.GetItemIndex(item));
        // Scans the indentation-wide strip in front of the row for any pixel with lightness above
        // 150.
        for (int x = qMax(0, rc.left() - tree.view.indentation()); x < rc.left(); ++x) {
            for (int y = rc.top(); y <= rc.bottom(); ++y) {
                if (img.pixelColor(x, y).lightness() > 150)
                    return true;
            }
        }
        return false;
    };
    // A closed node with children must not look like a leaf.
    QVERIFY(marked(dev));
    QVERIFY(!marked(lone));
    // Opening dev must keep its mark, and the leaf camera under it must still show none.
    tree.view.expand(m.GetItemIndex(dev));
    QVERIFY(marked(dev));
    QVERIFY(!marked(cam));
}

void TestTreeView::autoWidthWidensRows()
{
    Tree tree(false, 0, true);
    // A 150-pixel view with a 60-character name forces the row wider than the viewport.
    tree.view.resize(150, 200);
    TreeItem* org = Add(*tree.model, nullptr, 1, TREE_NODE_ORG, QStringLiteral("Org"));
    Add(*tree.model, org, 2, TREE_NODE_CAMERA, QString(60, QLatin1Char('W')));
    tree.model->Refresh();
    tree.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    // QTRY_VERIFY polls until the horizontal scroll bar gains a range, since the wider row width
    // is applied after layout.
    QTRY_VERIFY(tree.view.horizontalScrollBar()->maximum() > 0);
    // Index (0,0) under the first top-level row is the camera. Widening must not change its
    // 28-pixel height.
    QCOMPARE(tree.view.visualRect(tree.model->index(0, 0, tree.model->index(0, 0))).height(), 28);
}

void TestTreeView::recordDelegatesPaintButtonsFromTheRight()
{
    // Each pass builds a fresh tree with one of the two delegate types, so the two checks do not
    // share state.
    for (int nType : {1, 2}) {
        Tree tree(false, nType);
        TreeItem* item = Add(*tree.model, nullptr, 7, TREE_NODE_ANY, QStringLiteral("09:00:00-10:00:00"));
        item->m_lstButton = {{4, QString()}, {5, QString()}};
        item->m_bHighlight = true;
        tree.model->Refresh();
        // The alignment is set before the first paint, so the delegate lays out the buttons from
        // the right edge on its first paint.
        tree.view.SetButtonAlignRight(true);
        tree.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
        tree.view.viewport()->grab();
        const QRect rc = tree.view.visualRect(tree.model->GetItemIndex(item));
        // Both record delegates keep the row from the viewport's left edge; a row without an
        // icon is one line (34 px) in the record-file delegate, and a row that is no tag is a
        // 34-px channel row in the tag delegate.
        QRect rcExpected = rc;
        rcExpected.setLeft(0);
        QCOMPARE(item->m_rcPaint, rcExpected);
        QCOMPARE(rc.height(), 34);
        LeftClicks clicks(tree.view);
        // 10 pixels in from the right edge hits the first button, id 4. 30 pixels in falls in the
        // next 24-pixel slot, id 5, which matches the right-to-left order of the hit test.
        Press(tree.view.viewport(), Qt::LeftButton, QPoint(rc.right() - 10, rc.center().y()));
        Press(tree.view.viewport(), Qt::LeftButton, QPoint(rc.right() - 30, rc.center().y()));
        QCOMPARE(clicks.lst, QList<long>({4, 5}));
    }
}

TORVEL_TEST_MAIN(TestTreeView)
#include "tst_tree_view.moc"
