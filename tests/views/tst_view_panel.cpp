// The views panel on the demo site (default views 1 to 5, the custom view "Entrances"): the
// trees of both modes, the current view's mark, playing, the two sequence displays, the tool
// bar's checks, deleting and renaming, the filter across rebuilds, following the library's
// view-change events and the tool tips of the node buttons.

#include "TestMain.h"
#include "group_info.h"
#include "multi_seq_edit_dlg.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "view_panel.h"
#include "viewconfig_dlg.h"

#include "UiWatch.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::MenuCatcher;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

// init() checks before every test that this id still holds the name "Entrances". fullTree relies
// on views added later getting larger ids than this one.
const int kEntrances = 6; // the demo site's custom view

CServiceManager* Svc()
{
    // Every helper below goes through this singleton, so they act on the same library data the
    // panel reads.
    return CServiceManager::GetInstance();
}

int AddView(const QString& strName)
{
    // The bean's id is filled in by ViewAddElement. The return is that id on success (call returns
    // 0) and -1 otherwise, which is why callers check for a positive id.
    CViewBean view;
    // The layout is set from a bare number cast to the enum. Only the name matters to these tests.
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(3);
    view.m_strName = strName.toStdString();
    return Svc()->ViewAddElement(view) == 0 ? static_cast<int>(view.m_lId) : -1;
}

bool ViewExists(int nId)
{
    CViewBean view;
    // A read that returns 0 means the library still has the view. deleteView and
    // editAndDeleteNeedAViewNode use this to see whether a delete reached the library.
    return Svc()->ViewGetElement(nId, view) == 0;
}

QString StoredName(int nId)
{
    CViewBean view;
    // The return code is ignored, so a failed read yields the default-constructed bean's name
    // rather than an error.
    Svc()->ViewGetElement(nId, view);
    return QString::fromStdString(view.m_strName);
}

// Lets the library's events so far reach the panel.
void Settle()
{
    // QVERIFY inside a void helper returns only from the helper, but the failure is still recorded
    // against the running test.
    QVERIFY(SimControl::WaitEventsDelivered());
    // Posted events are sent and then processed after delivery, so the panel handles the library's
    // events before the test inspects the tree.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TreeViewEx* ViewOf(ViewPanel* pPanel)
{
    // Takes the first TreeViewEx child, so the helpers assume the panel holds a single tree view.
    return pPanel->findChild<TreeViewEx*>();
}

TreeModel* ModelOf(ViewPanel* pPanel)
{
    // static_cast with no check: the tree's model is taken to be a TreeModel.
    return static_cast<TreeModel*>(ViewOf(pPanel)->model());
}

TreeItem* Node(ViewPanel* pPanel, int nId)
{
    QList<TreeItem*> all;
    // Collects every item from the root down and matches the id stored in each item's data. The
    // test rows use -1 for the default group node and -2 for the custom group node.
    ModelOf(pPanel)->GetAllItems(nullptr, all);
    for (TreeItem* item : all) {
        if (item->m_bean.m_varData.toInt() == nId)
            return item;
    }
    // nullptr when no node has the id. Tests use this to check that a deleted view left the tree.
    return nullptr;
}

QModelIndex IndexOf(ViewPanel* pPanel, int nId)
{
    TreeItem* item = Node(pPanel, nId);
    // A missing node gives an invalid index, which the panel and view then treat as no node at
    // all.
    return item ? ModelOf(pPanel)->GetItemIndex(item) : QModelIndex();
}

// The texts of the top-level nodes, or of the children of a node.
QStringList Texts(ViewPanel* pPanel, int nParentId = 0)
{
    TreeModel* pModel = ModelOf(pPanel);
    // A parent id of 0 means the top level. No node is ever looked up under id 0.
    const QModelIndex parent = nParentId == 0 ? QModelIndex() : IndexOf(pPanel, nParentId);
    QStringList lst;
    // Rows are read through the model's display role, so the texts are exactly what the tree
    // shows, in row order.
    for (int i = 0; i < pModel->rowCount(parent); ++i)
        lst << pModel->data(pModel->index(i, 0, parent), Qt::DisplayRole).toString();
    return lst;
}

QList<int> ButtonsOf(const TreeItem* item)
{
    QList<int> lst;
    // Keeps only the first member of each button pair, the button's number. The tool tip rows map
    // 0 to Menu, 1 to Play, 2 to Add View and 3 to Sequence Display.
    for (const TreeItemButton& button : item->m_lstButton)
        lst << button.first;
    return lst;
}

QString IconOf(ViewPanel* pPanel, int nId)
{
    const TreeItem* item = Node(pPanel, nId);
    // A null QString when the node is absent, so comparisons against an icon path fail instead of
    // crashing.
    return item ? item->m_strIcon : QString();
}

// A click on a node as the view reports it, with the item button hit (-1 for none).
void ClickButton(ViewPanel* pPanel, int nId, long nButton)
{
    // The index is made current before the signal is emitted, so code in the panel that reads the
    // current node agrees with the clicked index.
    QModelIndex index = IndexOf(pPanel, nId);
    ViewOf(pPanel)->setCurrentIndex(index);
    // The click is simulated by emitting the tree's own signal rather than sending mouse events.
    // This keeps button hit-testing out of the tests.
    emit ViewOf(pPanel)->click_left_button(nButton, index);
}

void DoubleClick(ViewPanel* pPanel, int nId)
{
    QModelIndex index = IndexOf(pPanel, nId);
    // Unlike ClickButton, the current index is left unchanged, so a double click must act on the
    // index it carries.
    emit ViewOf(pPanel)->mouse_double_click(index);
}

void MakeCurrent(ViewPanel* pPanel, int nId)
{
    // Changes only the current node, with no click signal. The tool bar's Edit and Delete act on
    // this node.
    ViewOf(pPanel)->setCurrentIndex(IndexOf(pPanel, nId));
}

// Keywords typed into the panel's search box.
void TypeFilter(ViewPanel* pPanel, const QString& strText)
{
    // The search widget's inner line edit is found by its object name "lineEdit".
    auto* pBox = pPanel->findChild<SearchEdit*>()->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // A FocusIn is delivered first, as a real click into the box would, so whatever the box does
    // on focus runs before the keys arrive.
    QApplication::sendEvent(pBox, &focusIn);
    QTest::keyClicks(pBox, strText);
}

QPushButton* ToolButton(ViewPanel* pPanel, const QString& strName)
{
    // Looked up by object name. The result is null if the panel has no such button, which
    // toolBarFollowsPageButNotViewsOnlyMode checks for the add button.
    return pPanel->findChild<QPushButton*>(strName);
}

QFrame* ToolBar(ViewPanel* pPanel)
{
    return pPanel->findChild<QFrame*>(QStringLiteral("ScenePanelFrame"));
}

// Answers the next interval dialog: OK with the text typed (none: untouched), or cancel.
void AnswerInterval(bool bOk, const QString& strTyped = QString())
{
    // Registered before the click that opens the dialog. The tests read the emitted results right
    // after that click.
    WhenShown<MultiSeqEditDlg>([bOk, strTyped](MultiSeqEditDlg* pDlg) {
        if (!bOk) {
            pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            return;
        }
        // An empty text leaves the dialog's own value, which the sequence rows expect to be 5.
        if (!strTyped.isEmpty()) {
            auto* pEdit = pDlg->findChild<QLineEdit*>(QStringLiteral("oInterval"));
            pEdit->clear();
            QTest::keyClicks(pEdit, strTyped);
        }
        // OK is clicked through the button rather than by accepting the dialog directly, so the
        // dialog's own OK handling runs.
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
}

QString ErrorText(int nCode)
{
    // The expected message comes from the same code-to-text table the panel uses, so the tests do
    // not hard-code error wording.
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

// The icon of a custom view that is not current.
const char* const kCustomItemIcon = ":/pic/custom_view/custom_view_item.png";
// The icon a custom view takes while it is the current view. Only one node carries a current icon
// at a time in currentViewIsMarked.
const char* const kCustomCurrentIcon = ":/pic/custom_view/custom_view_sel.png";

} // namespace

// QtTest runs each private slot as a test between init() and cleanup(). Each *_data slot supplies
// rows for the slot of the same name without the suffix.
class TestViewPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullTree();
    void viewsOnlyTree();
    void toolBarFollowsPageButNotViewsOnlyMode();
    void failedQueryKeepsGroups_data();
    void failedQueryKeepsGroups();
    void currentViewIsMarked();
    void playView_data();
    void playView();
    void playNothing_data();
    void playNothing();
    void invalidIndexIsLogged();
    void customViewSequence_data();
    void customViewSequence();
    void defaultViewSequence_data();
    void defaultViewSequence();
    void editAndDeleteNeedAViewNode_data();
    void editAndDeleteNeedAViewNode();
    void editReportsFailedRead();
    void editorOpensFromPanel_data();
    void editorOpensFromPanel();
    void deleteView_data();
    void deleteView();
    void deleteSurvivesRebuildDuringQuestion();
    void renameView_data();
    void renameView();
    void filterSurvivesRebuilds();
    void followsViewEventsOnly();
    void pendingEventsDieWithPanel();
    void clickReportsSelection_data();
    void clickReportsSelection();
    void buttonToolTips_data();
    void buttonToolTips();

private:
    // A fresh logged-in site per test, so every test starts from the demo data with no changes
    // left by the previous test.
    std::unique_ptr<LoggedInSite> m_pSite;
    // Records the text and kind of every message box the panel shows. In these tests kind 1
    // appears only with "View modified successfully." and every other expected message has kind 0.
    std::unique_ptr<Messages> m_pMessages;
};

void TestViewPanel::init()
{
    // The site comes before the message catcher, and login is verified before any panel is built,
    // since a panel reads the library when constructed.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    QCOMPARE(StoredName(kEntrances), QStringLiteral("Entrances"));
}

void TestViewPanel::cleanup()
{
    // Dialog watchers are stopped first, so a callback a test left unused cannot answer a dialog
    // during teardown or in the next test.
    testsupport::StopWatching();
    m_pMessages.reset();
    // The message box singleton is deleted between tests so no box instance carries over.
    MyMessagBox::DelInstance();
    // Clears faults armed by FailNext that a test did not use up, so they cannot fail a later
    // test's library call.
    SimControl::ClearFaults();
    // The site goes last, after everything that might still talk to the library.
    m_pSite.reset();
}

void TestViewPanel::fullTree()
{
    // The default views are named by their split, whatever the library stores.
    CViewBean first;
    // View 1 is renamed in the library only to show that the tree ignores the stored name for
    // default views.
    QCOMPARE(Svc()->ViewGetElement(1, first), 0);
    first.m_strName = "Stored name";
    QCOMPARE(Svc()->ViewModifyElement(first), 0);
    // Added after "Entrances" and kept there: the views keep the library's order.
    const int nAlpha = AddView(QStringLiteral("Alpha"));
    // Added views take ids after the custom view "Entrances". The tree must list them in that same
    // order.
    QVERIFY(nAlpha > kEntrances);
    // The add's event is settled before the panel exists, so the panel is built from the final
    // data.
    Settle();

    ViewPanel panel;
    // Mode 0, the full tree with both groups and the tool bar, is what a new panel starts in.
    QCOMPARE(panel.m_nMode, 0);
    QCOMPARE(Texts(&panel), QStringList({"Default View", "Custom View"}));
    QCOMPARE(Texts(&panel, ViewPanel::kDefaultGroupId),
             QStringList({"1-Split", "4-Split", "9-Split", "16-Split", "25-Split"}));
    QCOMPARE(Texts(&panel, ViewPanel::kCustomGroupId), QStringList({"Entrances", "Alpha"}));

    const TreeItem* defaultGroup = Node(&panel, ViewPanel::kDefaultGroupId);
    QVERIFY(ButtonsOf(defaultGroup).isEmpty());
    QCOMPARE(defaultGroup->m_strIcon, QStringLiteral(":/pic/custom_view/custom_view.png"));
    const TreeItem* customGroup = Node(&panel, ViewPanel::kCustomGroupId);
    // The custom group offers sequence display (3) and add view (2), in that order. The hover
    // icons below follow the same order.
    QCOMPARE(ButtonsOf(customGroup), QList<int>({3, 2}));
    QCOMPARE(customGroup->m_lstHoverIcon,
             QList<QString>({":/pic/tree/patrol_active.png", ":/pic/tree/add_active.png"}));
    QCOMPARE(customGroup->m_strIcon, QStringLiteral(":/pic/custom_view/custom_view.png"));

    const int nSplits[] = {1, 4, 9, 16, 25};
    for (int nId = 1; nId <= 5; ++nId) {
        const TreeItem* item = Node(&panel, nId);
        QCOMPARE(item->Parent(), defaultGroup);
        // Every default view offers sequence display and play.
        QCOMPARE(ButtonsOf(item), QList<int>({3, 1}));
        // Icon names are built from the split count: view 3 maps to 9, so its icon is view_9.png.
        QCOMPARE(item->m_strIcon, QStringLiteral(":/pic/custom_view/view_%1.png").arg(nSplits[nId - 1]));
    }
    const TreeItem* entrances = Node(&panel, kEntrances);
    QCOMPARE(entrances->Parent(), customGroup);
    // A custom view offers the menu (0) and play (1). The second member of each button pair is the
    // button's normal icon.
    QCOMPARE(ButtonsOf(entrances), QList<int>({0, 1}));
    QCOMPARE(entrances->m_lstButton.at(0).second, QStringLiteral(":/pic/tree/menu_normal.png"));
    QCOMPARE(entrances->m_lstHoverIcon, QList<QString>({":/pic/tree/menu_active.png", ":/pic/tree/play_active.png"}));
    QCOMPARE(entrances->m_strIcon, QLatin1String(kCustomItemIcon));
    // Both groups are expanded after a build.
    QVERIFY(ViewOf(&panel)->isExpanded(IndexOf(&panel, ViewPanel::kDefaultGroupId)));
    QVERIFY(ViewOf(&panel)->isExpanded(IndexOf(&panel, ViewPanel::kCustomGroupId)));
    // -1 means nothing is selected yet. Note that clickReportsSelection shows the default group
    // node also reports -1.
    QCOMPARE(panel.GetSelViewId(), -1);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestViewPanel::viewsOnlyTree()
{
    const int nAlpha = AddView(QStringLiteral("Alpha"));
    ViewPanel panel;
    // The mode is only read when the tree is rebuilt, so RefreshTree must follow the change.
    panel.m_nMode = 1;
    panel.RefreshTree();
    QCOMPARE(Texts(&panel), QStringList({"Custom View"}));
    QCOMPARE(Texts(&panel, ViewPanel::kCustomGroupId), QStringList({"Entrances", "Alpha"}));
    QVERIFY(ButtonsOf(Node(&panel, ViewPanel::kCustomGroupId)).isEmpty());
    QVERIFY(ButtonsOf(Node(&panel, kEntrances)).isEmpty());
    QVERIFY(ButtonsOf(Node(&panel, nAlpha)).isEmpty());
    // In this mode the default views are not in the tree at all, not just hidden.
    QVERIFY(!Node(&panel, 1));
    QVERIFY(ToolBar(&panel)->isHidden());

    // The selected view of the playback page's query.
    MakeCurrent(&panel, nAlpha);
    QCOMPARE(panel.GetSelViewId(), nAlpha);
}

void TestViewPanel::toolBarFollowsPageButNotViewsOnlyMode()
{
    ViewPanel panel;
    QVERIFY(!ToolBar(&panel)->isHidden());
    QVERIFY(ToolButton(&panel, QStringLiteral("ScenebtnAdd")));
    QCOMPARE(ToolButton(&panel, QStringLiteral("ScenebtnAdd"))->toolTip(), QStringLiteral("Add"));
    QCOMPARE(ToolButton(&panel, QStringLiteral("ScenebtnEdit"))->toolTip(), QStringLiteral("Edit"));
    QCOMPARE(ToolButton(&panel, QStringLiteral("ScenebtnDel"))->toolTip(), QStringLiteral("Delete"));
    // In full mode the tool bar follows SetToolBarVisible both ways.
    panel.SetToolBarVisible(false);
    QVERIFY(ToolBar(&panel)->isHidden());
    panel.SetToolBarVisible(true);
    QVERIFY(!ToolBar(&panel)->isHidden());

    // In views-only mode every rebuild hides it again.
    panel.m_nMode = 1;
    panel.RefreshTree();
    QVERIFY(ToolBar(&panel)->isHidden());
    panel.SetToolBarVisible(true);
    // A rebuild caused by the library's event must hide the bar again, after it was shown on
    // purpose just before.
    QVERIFY(AddView(QStringLiteral("Yard")) > 0);
    Settle();
    QVERIFY(ToolBar(&panel)->isHidden());
    panel.SetToolBarVisible(true);
    CViewBean view;
    QCOMPARE(Svc()->ViewGetElement(kEntrances, view), 0);
    // setCurView also rebuilds the tree, and that rebuild hides the bar too.
    panel.setCurView(view);
    QVERIFY(ToolBar(&panel)->isHidden());
}

void TestViewPanel::failedQueryKeepsGroups_data()
{
    // Both modes are run, since each mode builds a different set of groups.
    QTest::addColumn<int>("nMode");
    QTest::addColumn<QStringList>("lstGroups");
    QTest::newRow("full") << 0 << QStringList({"Default View", "Custom View"});
    QTest::newRow("views only") << 1 << QStringList({"Custom View"});
}

void TestViewPanel::failedQueryKeepsGroups()
{
    QFETCH(int, nMode);
    QFETCH(QStringList, lstGroups);
    ViewPanel panel;
    panel.m_nMode = nMode;
    // The next ViewQueryElement call returns SVC_ERR_TIMEOUT, once only, so the second RefreshTree
    // succeeds.
    SimControl::FailNext("ViewQueryElement", 1, SVC_ERR_TIMEOUT);
    panel.RefreshTree();
    QCOMPARE(Texts(&panel), lstGroups);
    // The failure leaves the group nodes in place but empty. In full mode the default views
    // disappear as well, because they come from the same query.
    QCOMPARE(ModelOf(&panel)->rowCount(IndexOf(&panel, ViewPanel::kCustomGroupId)), 0);
    QVERIFY(!Node(&panel, 1));
    // A failed query is not reported to the user.
    QVERIFY(m_pMessages->All().isEmpty());
    // The next rebuild shows the views again.
    panel.RefreshTree();
    QCOMPARE(Texts(&panel, ViewPanel::kCustomGroupId), QStringList({"Entrances"}));
}

void TestViewPanel::currentViewIsMarked()
{
    ViewPanel panel;
    CViewBean entrances;
    QCOMPARE(Svc()->ViewGetElement(kEntrances, entrances), 0);
    panel.setCurView(entrances);
    // Marking a custom view leaves default view 4 on its plain icon view_16.png.
    QCOMPARE(IconOf(&panel, kEntrances), QLatin1String(kCustomCurrentIcon));
    QCOMPARE(IconOf(&panel, 4), QStringLiteral(":/pic/custom_view/view_16.png"));

    CViewBean sixteen;
    QCOMPARE(Svc()->ViewGetElement(4, sixteen), 0);
    panel.setCurView(sixteen);
    // A current default view gets default_view_<split>_sel.png. Here view 4 has 16 splits.
    QCOMPARE(IconOf(&panel, 4), QStringLiteral(":/pic/custom_view/default_view_16_sel.png"));
    // Marking view 4 takes the mark off Entrances, so only one node is marked at a time.
    QCOMPARE(IconOf(&panel, kEntrances), QLatin1String(kCustomItemIcon));

    // The mark survives the library's rebuilds; a deleted current view leaves no mark behind.
    QVERIFY(AddView(QStringLiteral("Yard")) > 0);
    Settle();
    // The rebuild triggered by adding "Yard" keeps the mark on view 4.
    QCOMPARE(IconOf(&panel, 4), QStringLiteral(":/pic/custom_view/default_view_16_sel.png"));
    panel.setCurView(entrances);
    // A one-entry batch request for Entrances. The result field starts at 0.
    std::list<CBatchTaskResult> lstDel{CBatchTaskResult(kEntrances, 0)};
    QCOMPARE(Svc()->ViewDelElements(lstDel), 0);
    Settle();
    // After the delete event the current view's node is gone, and the test checks that the rebuild
    // completes without it.
    QVERIFY(!Node(&panel, kEntrances));
}

void TestViewPanel::playView_data()
{
    QTest::addColumn<bool>("bDoubleClick");
    QTest::addColumn<int>("nId");
    QTest::addColumn<QString>("strMarkedIcon");
    // strMarkedIcon is the icon the played node must already show at the moment play_view is
    // emitted. View 2 has 4 splits and view 5 has 25.
    QTest::newRow("double click, custom view") << true << kEntrances << kCustomCurrentIcon;
    QTest::newRow("play button, custom view") << false << kEntrances << kCustomCurrentIcon;
    QTest::newRow("double click, default view") << true << 2 << ":/pic/custom_view/default_view_4_sel.png";
    QTest::newRow("play button, default view") << false << 5 << ":/pic/custom_view/default_view_25_sel.png";
}

void TestViewPanel::playView()
{
    QFETCH(bool, bDoubleClick);
    QFETCH(int, nId);
    QFETCH(QString, strMarkedIcon);
    ViewPanel panel;
    CViewBean expected;
    QCOMPARE(Svc()->ViewGetElement(nId, expected), 0);
    // What the grid receives, and how the tree looks when it does.
    QList<qlonglong> lstPlayed;
    QStringList lstIconAtPlay;
    // The handler receives the view read from the library, and checks its name and resource count
    // against a read made before the click.
    connect(&panel, &ViewPanel::play_view, this, [&](CViewBean& view) {
        lstPlayed << view.m_lId;
        // A QCOMPARE inside the lambda returns only from the lambda, but its failure still fails
        // the test.
        QCOMPARE(view.m_strName, expected.m_strName);
        QCOMPARE(view.m_mapRes.size(), expected.m_mapRes.size());
        // The icon is recorded while the signal is handled. This proves the node is marked before
        // play_view is emitted, not after.
        lstIconAtPlay << IconOf(&panel, nId);
    });
    if (bDoubleClick)
        DoubleClick(&panel, nId);
    else
        ClickButton(&panel, nId, ViewPanel::ButtonPlay);
    // Exactly one emission, with the clicked view's id.
    QCOMPARE(lstPlayed, QList<qlonglong>{nId});
    QCOMPARE(lstIconAtPlay, QStringList{strMarkedIcon});
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestViewPanel::playNothing_data()
{
    QTest::addColumn<bool>("bDoubleClick");
    QTest::addColumn<int>("nId");
    QTest::addColumn<long>("nButton");
    QTest::addColumn<bool>("bReadFails");
    // Each row must end with no play: group nodes, a failed read of the view, a click with no
    // button hit (-1), or a play button number on a group.
    QTest::newRow("double click, default group") << true << -1 << -1L << false;
    QTest::newRow("double click, custom group") << true << -2 << -1L << false;
    QTest::newRow("double click, read fails") << true << kEntrances << -1L << true;
    QTest::newRow("play button, read fails") << false << kEntrances << 1L << true;
    QTest::newRow("click beside the buttons") << false << kEntrances << -1L << false;
    QTest::newRow("play button on the default group") << false << -1 << 1L << false;
}

void TestViewPanel::playNothing()
{
    QFETCH(bool, bDoubleClick);
    QFETCH(int, nId);
    QFETCH(long, nButton);
    QFETCH(bool, bReadFails);
    ViewPanel panel;
    QSignalSpy spyPlay(&panel, &ViewPanel::play_view);
    // The reset spy stands in for any re-marking, since marking rebuilds the model.
    QSignalSpy spyReset(ModelOf(&panel), &QAbstractItemModel::modelReset);
    if (bReadFails)
        SimControl::FailNext("ViewGetElement", 1, SVC_ERR_TIMEOUT);
    if (bDoubleClick)
        DoubleClick(&panel, nId);
    else
        ClickButton(&panel, nId, nButton);
    QCOMPARE(spyPlay.count(), 0);
    // Nothing is marked.
    QCOMPARE(spyReset.count(), 0);
    QCOMPARE(IconOf(&panel, kEntrances), QLatin1String(kCustomItemIcon));
    // A failed read is not shown to the user.
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestViewPanel::invalidIndexIsLogged()
{
    ViewPanel panel;
    QSignalSpy spyPlay(&panel, &ViewPanel::play_view);
    QModelIndex none;
    // An invalid index is passed straight through the double-click signal.
    emit ViewOf(&panel)->mouse_double_click(none);
    QCOMPARE(spyPlay.count(), 0);
    // Polls the client log until the line appears or QTRY's default timeout ends.
    QTRY_VERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid index")));
}

void TestViewPanel::customViewSequence_data()
{
    QTest::addColumn<QString>("strFilter");
    QTest::addColumn<bool>("bNoCustomViews");
    QTest::addColumn<bool>("bOk");
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<int>("nInterval");
    // The untouched interval is the dialog's prefilled 5. In the cancelled row the 0 is never
    // compared.
    QTest::newRow("untouched interval") << QString() << false << true << QString() << 5;
    QTest::newRow("typed interval") << QString() << false << true << "12" << 12;
    // "Alp" hides Entrances in the tree, yet both custom views are still expected: the filter does
    // not narrow the sequence.
    QTest::newRow("filter hides one") << "Alp" << false << true << "30" << 30;
    // With no custom views the signal still comes, carrying an empty id list and the interval 5.
    QTest::newRow("no custom views") << QString() << true << true << QString() << 5;
    QTest::newRow("cancelled") << QString() << false << false << QString() << 0;
}

void TestViewPanel::customViewSequence()
{
    QFETCH(QString, strFilter);
    QFETCH(bool, bNoCustomViews);
    QFETCH(bool, bOk);
    QFETCH(QString, strTyped);
    QFETCH(int, nInterval);
    QList<qint32> lstExpected;
    if (bNoCustomViews) {
        // Deletes the only custom view, so lstExpected stays empty for this row.
        std::list<CBatchTaskResult> lstDel{CBatchTaskResult(kEntrances, 0)};
        QCOMPARE(Svc()->ViewDelElements(lstDel), 0);
    } else {
        // Expected in library order: Entrances first, then the newly added Alpha.
        lstExpected << kEntrances << AddView(QStringLiteral("Alpha"));
    }
    Settle();
    ViewPanel panel;
    if (!strFilter.isEmpty()) {
        TypeFilter(&panel, strFilter);
        // Row 0 under the custom group is Entrances. It must be hidden for the filter to count as
        // applied.
        QVERIFY(ViewOf(&panel)->isRowHidden(0, IndexOf(&panel, ViewPanel::kCustomGroupId)));
    }
    QList<QList<qint32>> lstIds;
    QList<int> lstInterval;
    // Every emission is recorded, so a second emission would also show up in the comparison.
    connect(&panel, &ViewPanel::seq_display_custom_views, this, [&](QList<qint32>& ids, int n) {
        lstIds << ids;
        lstInterval << n;
    });
    AnswerInterval(bOk, strTyped);
    // Sequence display is pressed on the custom group node itself.
    ClickButton(&panel, ViewPanel::kCustomGroupId, ViewPanel::ButtonSeqDisplay);
    if (!bOk) {
        QVERIFY(lstIds.isEmpty());
        return;
    }
    // One emission carrying every custom view in the library, whatever the tree shows.
    QCOMPARE(lstIds, QList<QList<qint32>>{lstExpected});
    QCOMPARE(lstInterval, QList<int>{nInterval});
}

void TestViewPanel::defaultViewSequence_data()
{
    QTest::addColumn<bool>("bOk");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestViewPanel::defaultViewSequence()
{
    QFETCH(bool, bOk);
    ViewPanel panel;
    CViewBean entrances;
    QCOMPARE(Svc()->ViewGetElement(kEntrances, entrances), 0);
    // Entrances is marked first so the test can see the mark move, or stay put when the dialog is
    // cancelled.
    panel.setCurView(entrances);
    QList<qlonglong> lstViews;
    QList<int> lstInterval;
    QStringList lstIconAtSignal;
    connect(&panel, &ViewPanel::seq_display_default_view, this, [&](CViewBean& view, int n) {
        lstViews << view.m_lId;
        lstInterval << n;
        // The icon of view 3 is read while the signal is handled.
        lstIconAtSignal << IconOf(&panel, 3);
    });
    AnswerInterval(bOk, QStringLiteral("20"));
    ClickButton(&panel, 3, ViewPanel::ButtonSeqDisplay);
    if (!bOk) {
        QVERIFY(lstViews.isEmpty());
        // Cancelling leaves the earlier mark on Entrances.
        QCOMPARE(IconOf(&panel, kEntrances), QLatin1String(kCustomCurrentIcon));
        return;
    }
    QCOMPARE(lstViews, QList<qlonglong>{3});
    QCOMPARE(lstInterval, QList<int>{20});
    // Marked once the grid was told.
    QCOMPARE(lstIconAtSignal, QStringList{":/pic/custom_view/view_9.png"});
    QCOMPARE(IconOf(&panel, 3), QStringLiteral(":/pic/custom_view/default_view_9_sel.png"));
    QCOMPARE(IconOf(&panel, kEntrances), QLatin1String(kCustomItemIcon));
}

void TestViewPanel::editAndDeleteNeedAViewNode_data()
{
    QTest::addColumn<QString>("strButton");
    // For each of the two tool bar buttons there are four rows: no current node, either group, and
    // a default view. Only the first and last rows produce a message.
    QTest::addColumn<int>("nNode"); // 0: no current node
    QTest::addColumn<QStringList>("lstMessages");
    for (const char* pszButton : {"ScenebtnEdit", "ScenebtnDel"}) {
        const QString strButton = QLatin1String(pszButton);
        QTest::addRow("%s, no node", pszButton) << strButton << 0 << QStringList{"Please select one item."};
        QTest::addRow("%s, default group", pszButton) << strButton << -1 << QStringList();
        QTest::addRow("%s, custom group", pszButton) << strButton << -2 << QStringList();
        QTest::addRow("%s, default view", pszButton)
            << strButton << 3 << QStringList{"Cannot edit or delete a default view."};
    }
}

void TestViewPanel::editAndDeleteNeedAViewNode()
{
    QFETCH(QString, strButton);
    QFETCH(int, nNode);
    QFETCH(QStringList, lstMessages);
    ViewPanel panel;
    if (nNode != 0)
        MakeCurrent(&panel, nNode);
    QSignalSpy spyDelete(&panel, &ViewPanel::delete_view);
    // No question may be asked; should one come, it is refused.
    QString strQuestion;
    // Any question is refused and its text recorded. An empty text afterwards proves none was
    // asked.
    AnswerQuestion(false, &strQuestion);
    ToolButton(&panel, strButton)->click();
    QCOMPARE(m_pMessages->All(), lstMessages);
    // Kind 0 for each of the single expected messages, and no kinds when no message is expected.
    QCOMPARE(m_pMessages->Kinds(), lstMessages.isEmpty() ? QList<int>() : QList<int>{0});
    QCOMPARE(spyDelete.count(), 0);
    QVERIFY(strQuestion.isEmpty());
    // The default view used in the last row must survive the Delete press.
    QVERIFY(ViewExists(3));
}

void TestViewPanel::editReportsFailedRead()
{
    ViewPanel panel;
    MakeCurrent(&panel, kEntrances);
    // Edit reads the view from the library before opening the editor. That read fails once here.
    SimControl::FailNext("ViewGetElement", 1, SVC_ERR_TIMEOUT);
    ToolButton(&panel, QStringLiteral("ScenebtnEdit"))->click();
    // The timeout's error text is shown, and no editor dialog appears.
    QCOMPARE(m_pMessages->All(), QStringList{ErrorText(SVC_ERR_TIMEOUT)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
}

void TestViewPanel::editorOpensFromPanel_data()
{
    QTest::addColumn<QString>("strHow");
    QTest::addColumn<QString>("strName");
    // strName is what the editor's name field must show: empty for a new view, the view's name
    // when editing.
    QTest::newRow("tool bar add") << "add"
                                  << "";
    QTest::newRow("tool bar edit") << "edit"
                                   << "Entrances";
    QTest::newRow("group button") << "add view"
                                  << "";
}

void TestViewPanel::editorOpensFromPanel()
{
    QFETCH(QString, strHow);
    QFETCH(QString, strName);
    ViewPanel panel;
    // Starts with a text no row expects, so an editor that never opened fails the comparison.
    QString strShown = QStringLiteral("(not opened)");
    QWidget* pParent = nullptr;
    testsupport::WhenShown<ViewConfigDlg>([&](ViewConfigDlg* pDlg) {
        strShown = pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->text();
        // The parent is recorded to check that the editor is parented to the panel.
        pParent = pDlg->parentWidget();
        // Rejected at once, so no view is created or changed.
        pDlg->reject();
    });
    if (strHow == QLatin1String("add")) {
        ToolButton(&panel, QStringLiteral("ScenebtnAdd"))->click();
    } else if (strHow == QLatin1String("edit")) {
        MakeCurrent(&panel, kEntrances);
        ToolButton(&panel, QStringLiteral("ScenebtnEdit"))->click();
    } else {
        // The custom group's add-view button opens the same editor as the tool bar's Add.
        ClickButton(&panel, ViewPanel::kCustomGroupId, ViewPanel::ButtonAddView);
    }
    QCOMPARE(strShown, strName);
    QCOMPARE(pParent, static_cast<QWidget*>(&panel));
}

void TestViewPanel::deleteView_data()
{
    QTest::addColumn<bool>("bFromMenu");
    QTest::addColumn<bool>("bYes");
    // "request" makes the whole delete call fail. "item" deletes the view beforehand, and the test
    // then expects the not-found error text.
    QTest::addColumn<QString>("strFailure"); // "request", "item" or none
    QTest::addColumn<int>("nError");
    QTest::newRow("tool bar, yes") << false << true << QString() << 0;
    QTest::newRow("menu, yes") << true << true << QString() << 0;
    QTest::newRow("tool bar, no") << false << false << QString() << 0;
    QTest::newRow("menu, no") << true << false << QString() << 0;
    QTest::newRow("request fails") << false << true << "request" << int(SVC_ERR_DB_OPERATION);
    QTest::newRow("item refused") << false << true << "item" << int(SVC_ERR_NOT_FOUND);
}

void TestViewPanel::deleteView()
{
    QFETCH(bool, bFromMenu);
    QFETCH(bool, bYes);
    QFETCH(QString, strFailure);
    QFETCH(int, nError);
    ViewPanel panel;
    QSignalSpy spyDelete(&panel, &ViewPanel::delete_view);
    if (strFailure == QLatin1String("request")) {
        // The next ViewDelElements call fails once with nError, so the view stays in the library.
        SimControl::FailNext("ViewDelElements", 1, nError);
    } else if (strFailure == QLatin1String("item")) {
        // Gone from the library while the panel still shows it.
        std::list<CBatchTaskResult> lstDel{CBatchTaskResult(kEntrances, 0)};
        // The delete made by the test uses up the view, so the panel's own delete finds it gone.
        QCOMPARE(Svc()->ViewDelElements(lstDel), 0);
    }
    QString strQuestion;
    AnswerQuestion(bYes, &strQuestion);
    std::unique_ptr<MenuCatcher> pMenu;
    if (bFromMenu) {
        // The catcher picks "Delete" from the popup and records every entry it saw.
        pMenu.reset(new MenuCatcher(QStringLiteral("Delete")));
        ClickButton(&panel, kEntrances, ViewPanel::ButtonMenu);
        QVERIFY(pMenu->bSeen);
        QCOMPARE(pMenu->lstTexts, QStringList({"Rename", "Delete"}));
    } else {
        MakeCurrent(&panel, kEntrances);
        ToolButton(&panel, QStringLiteral("ScenebtnDel"))->click();
    }
    // The same question is asked on both paths and in every row, before any library call.
    QCOMPARE(strQuestion, QStringLiteral("Do you want to delete it?"));
    if (nError != 0) {
        QCOMPARE(m_pMessages->All(), QStringList{ErrorText(nError)});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        QCOMPARE(spyDelete.count(), 0);
        // After a failed request the view is still there. In the "item" row it was already gone
        // before the click.
        QCOMPARE(ViewExists(kEntrances), strFailure == QLatin1String("request"));
        return;
    }
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(ViewExists(kEntrances), !bYes);
    // delete_view is emitted only after a confirmed delete that succeeded.
    QCOMPARE(spyDelete.count(), bYes ? 1 : 0);
    if (!bYes)
        return;
    // The signal's first argument is the deleted view's id.
    QCOMPARE(spyDelete.at(0).at(0).toInt(), kEntrances);
    // The panel does not rebuild by itself; the library's event does it.
    QVERIFY(Node(&panel, kEntrances));
    // The library's delete event is what removes the node.
    Settle();
    QVERIFY(!Node(&panel, kEntrances));
}

void TestViewPanel::deleteSurvivesRebuildDuringQuestion()
{
    ViewPanel panel;
    MakeCurrent(&panel, kEntrances);
    QSignalSpy spyDelete(&panel, &ViewPanel::delete_view);
    QSignalSpy spyReset(ModelOf(&panel), &QAbstractItemModel::modelReset);
    int nLate = -1;
    // Another operator adds a view while the question is open: the tree is rebuilt under it.
    WhenShown<MyMessagBox>([&](MyMessagBox* pBox) {
        // The add and its event complete while the question is still showing, so the tree is
        // rebuilt under the open box.
        nLate = AddView(QStringLiteral("Late"));
        Settle();
        // Waits until exactly one reset has happened before answering OK.
        QTRY_COMPARE(spyReset.count(), 1);
        pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    ToolButton(&panel, QStringLiteral("ScenebtnDel"))->click();
    QVERIFY(nLate > 0);
    // The delete still targets the node that was current before the rebuild, not whatever the
    // rebuilt tree holds, so "Late" survives.
    QCOMPARE(spyDelete.count(), 1);
    QCOMPARE(spyDelete.at(0).at(0).toInt(), kEntrances);
    QVERIFY(!ViewExists(kEntrances));
    QVERIFY(ViewExists(nLate));
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestViewPanel::renameView_data()
{
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<QString>("strFailing"); // operation made to fail once after the dialog
    QTest::addColumn<int>("nCode");          // with this code
    QTest::addColumn<bool>("bConfirm");      // OK, else Cancel
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<QStringList>("lstMessages");
    QTest::addColumn<QList<int>>("lstKinds");
    QTest::addColumn<QString>("strBack"); // the name the dialog comes back with after a refusal
    // A non-ASCII name given as UTF-8 bytes.
    const QString strChinese = QString::fromUtf8("\xE5\xA4\xA7\xE9\x97\xA8");
    const int kTimeout = SVC_ERR_TIMEOUT;
    QTest::newRow("new name") << "Gate" << QString() << 0 << true << "Gate"
                              << QStringList{"View modified successfully."} << QList<int>{1} << QString();
    QTest::newRow("Chinese name") << strChinese << QString() << 0 << true << strChinese
                                  << QStringList{"View modified successfully."} << QList<int>{1} << QString();
    // "Alpha" is added in renameView, so this rename hits the duplicate-name error and the stored
    // name stays Entrances.
    QTest::newRow("name of another view")
        << "Alpha" << QString() << 0 << true << "Entrances" << QStringList{ErrorText(SVC_ERR_VIEW_NAME_EXISTS)}
        << QList<int>{0} << "Alpha";
    QTest::newRow("modify fails") << "Gate"
                                  << "ViewModifyElement" << kTimeout << true << "Entrances"
                                  << QStringList{ErrorText(SVC_ERR_TIMEOUT)} << QList<int>{0} << "Gate";
    QTest::newRow("no right") << "Gate"
                              << "ViewModifyElement" << int(SVC_ERR_NO_RIGHT) << true << "Entrances"
                              << QStringList{ErrorText(SVC_ERR_NO_RIGHT)} << QList<int>{0} << "Gate";
    // A failed read after OK gives no message and brings no dialog back.
    QTest::newRow("read fails") << "Gate"
                                << "ViewGetElement" << kTimeout << true << "Entrances" << QStringList() << QList<int>()
                                << QString();
    // The empty-name and 64-character rows are refused by the dialog itself: it stays open and the
    // library keeps the old name.
    QTest::newRow("empty name") << QString() << QString() << 0 << true << "Entrances"
                                << QStringList{"The name cannot be empty."} << QList<int>{0} << QString();
    QTest::newRow("64 characters") << QString(64, QLatin1Char('g')) << QString() << 0 << true << "Entrances"
                                   << QStringList{"The name too long."} << QList<int>{0} << QString();
    QTest::newRow("cancelled") << "Gate" << QString() << 0 << false << "Entrances" << QStringList() << QList<int>()
                               << QString();
}

void TestViewPanel::renameView()
{
    QFETCH(QString, strTyped);
    QFETCH(QString, strFailing);
    QFETCH(bool, bConfirm);
    QFETCH(QString, strStored);
    QFETCH(QStringList, lstMessages);
    QFETCH(QList<int>, lstKinds);
    QFETCH(int, nCode);
    QFETCH(QString, strBack);
    // Provides the existing name that the duplicate-name row collides with.
    QVERIFY(AddView(QStringLiteral("Alpha")) > 0);
    Settle();
    ViewPanel panel;
    bool bDialogSeen = false;
    bool bStayedOpen = false;
    QString strSeenBack;
    WhenShown<GroupInfo>([&](GroupInfo* pDlg) {
        bDialogSeen = true;
        QCOMPARE(pDlg->windowTitle(), QStringLiteral("Edit View Name"));
        QCOMPARE(pDlg->GetGroupName(), QStringLiteral("Entrances"));
        QCOMPARE(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("OK"));
        auto* pEdit = pDlg->findChild<QLineEdit*>(QStringLiteral("oGroupInfoAddEdit"));
        pEdit->clear();
        // As typed: the field's length limit applies.
        pEdit->insert(strTyped);
        // Armed only once the dialog is showing, so the read that fills the dialog is not the call
        // that fails.
        if (!strFailing.isEmpty())
            SimControl::FailNext(strFailing.toStdString(), 1, nCode);
        // A refused rename brings the dialog back with the typed name; Cancel gives it up.
        WhenShown<GroupInfo>([&](GroupInfo* pAgain) {
            strSeenBack = pAgain->GetGroupName();
            pAgain->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        if (bConfirm)
            pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        // A refused name leaves the dialog open.
        if (pDlg->isVisible()) {
            // Only counted when OK was pressed. The cancelled row closes the dialog without
            // pressing OK.
            bStayedOpen = bConfirm;
            pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }
    });
    MenuCatcher menu(QStringLiteral("Rename"));
    // The menu button opens the popup, and the catcher picks Rename from it.
    ClickButton(&panel, kEntrances, ViewPanel::ButtonMenu);
    QVERIFY(menu.bSeen);
    QCOMPARE(menu.lstTexts, QStringList({"Rename", "Delete"}));
    QVERIFY(bDialogSeen);
    // The dialog stays open exactly for an empty name or one of 64 characters or more.
    QCOMPARE(bStayedOpen, strTyped.isEmpty() || strTyped.size() >= 64);
    QCOMPARE(strSeenBack, strBack);
    // Stops the nested watcher, which most rows never use, before checking the results.
    testsupport::StopWatching();
    QCOMPARE(StoredName(kEntrances), strStored);
    QCOMPARE(m_pMessages->All(), lstMessages);
    QCOMPARE(m_pMessages->Kinds(), lstKinds);
    // The library's event brings the new name into the tree.
    Settle();
    // After the event the node's text matches what the library stored, changed or not.
    QCOMPARE(Node(&panel, kEntrances)->m_bean.m_strText, strStored);
}

void TestViewPanel::filterSurvivesRebuilds()
{
    const int nAlpha = AddView(QStringLiteral("Alpha"));
    Settle();
    ViewPanel panel;
    TreeViewEx* pView = ViewOf(&panel);
    // A node counts as hidden when its row is hidden under its own parent.
    auto hidden = [&](int nId) {
        const QModelIndex index = IndexOf(&panel, nId);
        return pView->isRowHidden(index.row(), index.parent());
    };
    // Upper-case "ENTR" matches "Entrances", so the match ignores case.
    TypeFilter(&panel, QStringLiteral("ENTR"));
    QVERIFY(!hidden(kEntrances));
    QVERIFY(hidden(nAlpha));
    // No default view matches: their group goes.
    QVERIFY(hidden(ViewPanel::kDefaultGroupId));

    // A rebuild by the library's event and one by a new current view keep filtering.
    const int nEntry = AddView(QStringLiteral("Entry Hall"));
    Settle();
    QVERIFY(Node(&panel, nEntry));
    QVERIFY(!hidden(nEntry));
    QVERIFY(hidden(nAlpha));
    CViewBean view;
    QCOMPARE(Svc()->ViewGetElement(nAlpha, view), 0);
    // setCurView rebuilds the tree, and the filter must survive that rebuild too.
    panel.setCurView(view);
    QVERIFY(hidden(nAlpha));
    QVERIFY(!hidden(kEntrances));

    // Back to the whole tree, every group open.
    pView->collapse(IndexOf(&panel, ViewPanel::kDefaultGroupId));
    panel.ResetFilter();
    for (int nId : {kEntrances, nAlpha, nEntry, 1, 5, int(ViewPanel::kDefaultGroupId)})
        QVERIFY(!hidden(nId));
    QVERIFY(pView->isExpanded(IndexOf(&panel, ViewPanel::kDefaultGroupId)));
    QVERIFY(pView->isExpanded(IndexOf(&panel, ViewPanel::kCustomGroupId)));
    // And it stays so after the next rebuild.
    panel.RefreshTree();
    QVERIFY(!hidden(nAlpha));
    QVERIFY(pView->isExpanded(IndexOf(&panel, ViewPanel::kDefaultGroupId)));
}

void TestViewPanel::followsViewEventsOnly()
{
    ViewPanel panel;
    QSignalSpy spyReset(ModelOf(&panel), &QAbstractItemModel::modelReset);
    // Events with codes 58 and 60 cause no rebuild. Among the codes raised here, only 59 rebuilds
    // the tree.
    SimControl::RaiseEvent(EVENT_GROUP_VIEW, CEventBean(58));
    SimControl::RaiseEvent(EVENT_GROUP_VIEW, CEventBean(60));
    Settle();
    QCOMPARE(spyReset.count(), 0);
    // Every change rebuilds at once, without merging.
    SimControl::RaiseEvent(EVENT_GROUP_VIEW, CEventBean(59));
    // Two identical events give two rebuilds, so events are not merged.
    SimControl::RaiseEvent(EVENT_GROUP_VIEW, CEventBean(59));
    Settle();
    QCOMPARE(spyReset.count(), 2);
    const int nYard = AddView(QStringLiteral("Yard"));
    Settle();
    // The library's own event for an added view rebuilds once more.
    QCOMPARE(spyReset.count(), 3);
    QCOMPARE(Node(&panel, nYard)->m_bean.m_strText, QStringLiteral("Yard"));
}

void TestViewPanel::pendingEventsDieWithPanel()
{
    auto* pPanel = new ViewPanel;
    // The panel itself is the observer the library attaches on construction.
    IObserver<CEventBean>* pObserver = pPanel;
    QVERIFY(SimControl::IsObserverAttached(pObserver));
    // Copies on their way when the panel goes must not reach it.
    SimControl::RaiseEvent(EVENT_GROUP_VIEW, CEventBean(59));
    // The event is handed over before the delete, so a copy may still be on its way to the panel.
    QVERIFY(SimControl::WaitEventsDelivered());
    delete pPanel;
    // Destruction detaches the panel from the library.
    QVERIFY(!SimControl::IsObserverAttached(pObserver));
    // Flushing afterwards runs anything still posted. The test passes only if nothing reaches the
    // destroyed panel.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestViewPanel::clickReportsSelection_data()
{
    QTest::addColumn<int>("nId");
    QTest::addColumn<bool>("bReported");
    // Every click is reported except one on the default group.
    QTest::newRow("default group") << -1 << false;
    QTest::newRow("custom group") << -2 << true;
    QTest::newRow("default view") << 3 << true;
    QTest::newRow("custom view") << kEntrances << true;
}

void TestViewPanel::clickReportsSelection()
{
    QFETCH(int, nId);
    QFETCH(bool, bReported);
    ViewPanel panel;
    QSignalSpy spySel(&panel, &ViewPanel::selview_changed);
    const QModelIndex index = IndexOf(&panel, nId);
    ViewOf(&panel)->setCurrentIndex(index);
    emit ViewOf(&panel)->clicked(index);
    QCOMPARE(spySel.count(), bReported ? 1 : 0);
    // The selected id follows the click in every row. For the default group that id is -1, the
    // same value as no selection.
    QCOMPARE(panel.GetSelViewId(), nId);
}

void TestViewPanel::buttonToolTips_data()
{
    QTest::addColumn<int>("nButton");
    QTest::addColumn<QString>("strTip");
    QTest::newRow("menu") << 0 << "Menu";
    QTest::newRow("play") << 1 << "Play";
    QTest::newRow("add view") << 2 << "Add View";
    QTest::newRow("sequence display") << 3 << "Sequence Display";
    // Button number 7 has no tip, so no tool tip is shown.
    QTest::newRow("no button") << 7 << QString();
}

void TestViewPanel::buttonToolTips()
{
    QFETCH(int, nButton);
    QFETCH(QString, strTip);
    ViewPanel panel;
    // Tool tips only appear for a shown, exposed widget.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Any tip left from before is hidden and the test waits until it is gone, so a visible tip
    // afterwards is new.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    emit ViewOf(&panel)->mouse_over_button(nButton);
    if (strTip.isEmpty()) {
        // Checked at once, without polling, since no tip should appear at all.
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), strTip);
    }
}

// The class is declared in this .cpp, so moc's output is included at the end of the file.
TORVEL_TEST_MAIN(TestViewPanel)
#include "tst_view_panel.moc"
