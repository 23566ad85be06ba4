// The favourites tree on the demo site: what a rebuild shows, one rebuild per burst of tree
// changes, the nesting limit, names of new folders, the rename rules, an editor closed without
// a name, deleting folders and entries with and without check boxes, adding channels (through
// the channel-selection dialog too), the checked channels, the embedding modes and the
// "Select Favorites" dialog.

#include "TestMain.h"
#include "add_channel_dialog.h"
#include "channel_collect_dialog.h"
#include "coll_chn_panel.h"
#include "collect_panel.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WaitFor;

namespace {

// Shorthand for the service manager singleton that every helper below goes through.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

ORG_ID FavouritesRoot()
{
    // Starts at -1, so if GetCollectRoot leaves it unset, the `>= 0` check in init() fails the
    // test.
    long long lRoot = -1;
    Svc()->GetCollectRoot(lRoot);
    return lRoot;
}

ORG_ID AddFolder(ORG_ID lParent, const QString& strName)
{
    // The folder is created with org type 3, the same type SubFolders asks for, so new folders
    // show up in its lists.
    COrgBean org;
    org.m_lParentId = lParent;
    org.m_nOrgType = 3;
    org.m_strOrgName = strName.toStdString();
    // Gives back org.m_lOrgId as it stands after AddOrgInfo. Any non-zero return gives -1, which
    // callers check with `>= 0`.
    return Svc()->AddOrgInfo(org) == 0 ? org.m_lOrgId : -1;
}

QList<COrgBean> SubFolders(ORG_ID lParent)
{
    // Keeps the library's order. newFolderNameIsUnused takes the last entry to be the folder just
    // created.
    std::list<COrgBean> lst;
    Svc()->OrgGetSubOrgList(lParent, lst, 3);
    return QList<COrgBean>(lst.begin(), lst.end());
}

QList<CHN_ID> ChannelsOf(ORG_ID lFolder)
{
    std::list<CChannelBean> lst;
    // Holds only the channels filed directly in this folder, not those in its sub-folders. A
    // channel filed in two folders appears once in each folder's list.
    Svc()->DevGetLogicChannelList(lFolder, 0, 0, lst);
    QList<CHN_ID> ids;
    for (const CChannelBean& c : lst)
        ids << c.m_lChnId;
    return ids;
}

QString FolderName(ORG_ID lFolder)
{
    COrgBean org;
    Svc()->OrgGetLogicOrgBean(lFolder, org);
    return QString::fromStdString(org.m_strOrgName);
}

// The stored favourites below a folder: "n" channels, then each sub-folder "name(n)" with its
// own sub-folders in braces.
QString StoredTree(ORG_ID lFolder)
{
    QString str = QString::number(ChannelsOf(lFolder).size());
    for (const COrgBean& sub : SubFolders(lFolder)) {
        str += QLatin1Char('|') + QString::fromStdString(sub.m_strOrgName);
        const QString strBelow = StoredTree(sub.m_lOrgId);
        // The sub-folder's own count is the text before its first bar, and the rest goes in
        // braces. Example from MakeFolders: StoredTree(Alpha Sub) is "0" with no bar, so
        // StoredTree(Alpha) is "1|Alpha Sub(0)". In the root this becomes "Alpha(1){Alpha
        // Sub(0)}".
        const int nBar = strBelow.indexOf(QLatin1Char('|'));
        str += QLatin1Char('(') + (nBar < 0 ? strBelow : strBelow.left(nBar)) + QLatin1Char(')');
        if (nBar >= 0)
            str += QLatin1Char('{') + strBelow.mid(nBar + 1) + QLatin1Char('}');
    }
    return str;
}

TreeViewEx* ViewOf(CollectPanel* pPanel)
{
    // Takes the first TreeViewEx child. Every helper assumes the panel has exactly one such view.
    return pPanel->findChild<TreeViewEx*>();
}

TreeModel* ModelOf(CollectPanel* pPanel)
{
    // static_cast relies on the view's model being the panel's TreeModel; nothing here checks it.
    return static_cast<TreeModel*>(ViewOf(pPanel)->model());
}

// The first node with this text and type (any type by default), in pre-order.
TreeItem* FindNode(TreeModel* pModel, const QString& strText, int nType = TREE_NODE_ANY, int nSkip = 0)
{
    QList<TreeItem*> all;
    // Passing nullptr as the start collects every node of the whole tree, so matches anywhere are
    // counted.
    pModel->GetAllItems(nullptr, all);
    for (TreeItem* item : all) {
        if (item->m_bean.m_strText == strText && (nType == TREE_NODE_ANY || item->m_bean.m_nNodeType == nType)) {
            // The post-decrement counts matches down. With nSkip 1, the first match tests 1 == 0
            // and fails, leaving 0, so the second match is returned.
            if (nSkip-- == 0)
                return item;
        }
    }
    return nullptr;
}

QModelIndex IndexOf(CollectPanel* pPanel, const QString& strText, int nType = TREE_NODE_ANY, int nSkip = 0)
{
    TreeModel* pModel = ModelOf(pPanel);
    TreeItem* item = FindNode(pModel, strText, nType, nSkip);
    // Gives an invalid index when nothing matches, which the tests read with isValid().
    return item ? pModel->GetItemIndex(item) : QModelIndex();
}

QModelIndex IndexOfFolder(CollectPanel* pPanel, ORG_ID lFolder)
{
    TreeModel* pModel = ModelOf(pPanel);
    QList<TreeItem*> all;
    pModel->GetAllItems(nullptr, all);
    for (TreeItem* item : all) {
        // Matches on the org id stored in m_varData rather than on the text. A folder is still
        // found after a rename or when it shares a name.
        if (item->m_bean.m_nNodeType == TREE_NODE_FOLDER && item->m_bean.m_varData.toLongLong() == lFolder)
            return pModel->GetItemIndex(item);
    }
    return QModelIndex();
}

// A click on an item button of a node, as the view reports it.
void ClickButton(CollectPanel* pPanel, const QModelIndex& index, long nButton)
{
    QModelIndex idx = index;
    // The view's signal is emitted directly, with no mouse involved. The panel reacts only through
    // its own connection to click_left_button.
    emit ViewOf(pPanel)->click_left_button(nButton, idx);
}

QLineEdit* OpenEditor(CollectPanel* pPanel)
{
    TreeViewEx* pView = ViewOf(pPanel);
    // Null when no widget sits on the current index or it is not a QLineEdit. The tests read null
    // as "no editor open".
    return qobject_cast<QLineEdit*>(pView->indexWidget(pView->currentIndex()));
}

// Lets the library's events so far reach the panel and a rebuild they may schedule run.
void SettleEvents()
{
    // QVERIFY in a void helper leaves only this helper on failure. The failure is still recorded
    // for the test.
    QVERIFY(SimControl::WaitEventsDelivered());
    // The fixed wait is meant to outlast any rebuild the panel schedules. Tests that count
    // rebuilds compare right after it.
    QTest::qWait(800);
}

// Text of the top favourites folder as the tree shows it.
const char* const kTop = "My Favorites";

} // namespace

// Each test function, and each data row, gets a new logged-in site from init(). Each builds its
// own CollectPanel on the stack, so no panel state carries over between rows.
class TestCollectPanel : public QObject
{
    Q_OBJECT

private slots:
    // CHN_ID must be a registered meta-type for QSignalSpy to record select_chn's argument and for
    // queued signals to carry it.
    void initTestCase();
    void init();
    void cleanup();

    void rebuildShowsStoredFavourites();
    void missingRootGivesEmptyTree();
    void burstOfEventsRebuildsOnce_data();
    void burstOfEventsRebuildsOnce();
    void folderDepthLimit_data();
    void folderDepthLimit();
    void newFolderNameIsUnused_data();
    void newFolderNameIsUnused();
    void newFolderOpensEditorAndHoldsRebuilds();
    void renameRules_data();
    void renameRules();
    void closedEditorKeepsPanelFollowing_data();
    void closedEditorKeepsPanelFollowing();
    void editorOpenedWhileARebuildIsPendingStaysOpen();
    void deleteWithoutCheckBoxes_data();
    void deleteWithoutCheckBoxes();
    void deleteCheckedItems_data();
    void deleteCheckedItems();
    void checkedChannelsOncePerChannel();
    void addChannelsGoesToFolder();
    void addChannelNeedsFolder();
    void removeFavouriteFromChannelTree();
    void filterSurvivesRebuild();
    void doubleClickPlaysOnlyOnLivePage_data();
    void doubleClickPlaysOnlyOnLivePage();
    void selectFavoritesDialog_data();
    void selectFavoritesDialog();

private:
    // Folders "Alpha" (with "Alpha Sub" and the channel "Parking Lot") and "Beta" (with
    // "Lobby Entrance") under the top folder, which holds three channels of its own.
    void MakeFolders();

    // Owns the login for one test; reset in cleanup() after the message recorder.
    std::unique_ptr<LoggedInSite> m_pSite;
    // Records the message boxes shown: All() gives their texts in order and Kinds() their kinds.
    std::unique_ptr<Messages> m_pMessages;
    // Filled by init(). The fields below stay -1 unless the test calls MakeFolders().
    ORG_ID m_lRoot = -1;
    ORG_ID m_lAlpha = -1;
    ORG_ID m_lAlphaSub = -1;
    ORG_ID m_lBeta = -1;
    CHN_ID m_lLobby = -1;
    CHN_ID m_lParking = -1;
};

void TestCollectPanel::initTestCase()
{
    // As the program registers it at start-up.
    qRegisterMetaType<CHN_ID>("CHN_ID");
}

void TestCollectPanel::init()
{
    // A fresh site per row lets each test start from the demo favourites: three channels in the
    // top folder and no sub-folders.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    // The root id is read once here, and the tests use it to add folders and read the stored tree.
    m_lRoot = FavouritesRoot();
    QVERIFY(m_lRoot >= 0);
}

void TestCollectPanel::cleanup()
{
    // Torn down before the next init(). MyMessagBox's shared instance is dropped while the site
    // still exists.
    testsupport::StopWatching();
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    m_pSite.reset();
}

void TestCollectPanel::MakeFolders()
{
    const QList<CHN_ID> lstTop = ChannelsOf(m_lRoot);
    // Fails only MakeFolders on a mismatch. Every later expectation assumes exactly these three
    // channels.
    QCOMPARE(lstTop.size(), 3);
    for (CHN_ID id : lstTop) {
        CChannelBean chn;
        Svc()->GetChnInfo(id, chn);
        // The two ids are picked by name; a name not found leaves its field at -1.
        if (chn.m_strChnName == "Lobby Entrance")
            m_lLobby = id;
        else if (chn.m_strChnName == "Parking Lot")
            m_lParking = id;
    }
    m_lAlpha = AddFolder(m_lRoot, QStringLiteral("Alpha"));
    m_lAlphaSub = AddFolder(m_lAlpha, QStringLiteral("Alpha Sub"));
    m_lBeta = AddFolder(m_lRoot, QStringLiteral("Beta"));
    // Parking Lot is now filed in both the top folder and Alpha. Lobby Entrance likewise ends up
    // in both the top folder and Beta.
    QCOMPARE(Svc()->AvAddChnsByOrg(m_lAlpha, {m_lParking}), 0);
    QCOMPARE(Svc()->AvAddChnsByOrg(m_lBeta, {m_lLobby}), 0);
    // Checks the starting tree that every delete and add expectation is written against.
    QCOMPARE(StoredTree(m_lRoot), QStringLiteral("3|Alpha(1){Alpha Sub(0)}|Beta(1)"));
}

void TestCollectPanel::rebuildShowsStoredFavourites()
{
    MakeFolders();
    CollectPanel panel;
    TreeModel* pModel = ModelOf(&panel);
    // The model's single row is the top folder; everything else hangs below it.
    QCOMPARE(pModel->rowCount(), 1);
    const TreeItem* top = FindNode(pModel, QLatin1String(kTop));
    QVERIFY(top);
    QCOMPARE(top->m_bean.m_nNodeType, int(TREE_NODE_FOLDER));
    QCOMPARE(top->m_bean.m_varData.toLongLong(), m_lRoot);
    // Folders before channels, each kind by name.
    QStringList lstChildren;
    for (int i = 0; i < top->ChildCount(); ++i)
        lstChildren << top->Child(i)->m_bean.m_strText;
    QCOMPARE(lstChildren, QStringList({"Alpha", "Beta", "Lobby Entrance", "Parking Lot", "PTZ Dome"}));
    // The top folder only offers a new folder; the others may be renamed too.
    QCOMPARE(top->m_lstButton.size(), 1);
    QCOMPARE(top->m_lstButton.at(0).first, 0);
    const TreeItem* alpha = FindNode(pModel, QStringLiteral("Alpha"));
    QCOMPARE(alpha->m_lstButton.size(), 2);
    QCOMPARE(alpha->m_lstButton.at(1).first, 1);
    QVERIFY(FindNode(pModel, QStringLiteral("Alpha Sub"), TREE_NODE_FOLDER));
    const TreeItem* parking = FindNode(pModel, QStringLiteral("Parking Lot"), TREE_NODE_CAMERA);
    QVERIFY(parking);
    // Parking Lot filed in Alpha is found first in pre-order, so this is Alpha's copy, not the top
    // folder's.
    QCOMPARE(parking->Parent(), alpha);
    QVERIFY(parking->m_lstButton.isEmpty());
}

void TestCollectPanel::missingRootGivesEmptyTree()
{
    // Only the next GetCollectRoot call fails, so the panel's first rebuild gets no root.
    SimControl::FailNext("GetCollectRoot", 1, SVC_ERR_NOT_FOUND);
    CollectPanel panel;
    QCOMPARE(ModelOf(&panel)->rowCount(), 0);
    // A missing root gives an empty tree without any message box.
    QVERIFY(m_pMessages->All().isEmpty());
    // The next rebuild finds it again.
    panel.ResetModel();
    QCOMPARE(ModelOf(&panel)->rowCount(), 1);
}

void TestCollectPanel::burstOfEventsRebuildsOnce_data()
{
    QTest::addColumn<bool>("bShown");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestCollectPanel::burstOfEventsRebuildsOnce()
{
    QFETCH(bool, bShown);
    CollectPanel panel;
    if (bShown) {
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }
    // check_changed is counted as the rebuild signal throughout these tests.
    QSignalSpy spyRebuild(&panel, &CollectPanel::check_changed);
    // Ten changes of the organisation tree and ten of the groups, as fast as the library can.
    for (int i = 0; i < 10; ++i) {
        // Twenty tree-change events in all, raised back to back.
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_GROUP_CHANGED));
    }
    // Other events of the group do not concern the favourites.
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_GROUP_DEVICE + 1));
    // The whole burst is queued for the panel before it handles the first: on a busy machine the
    // library's thread could otherwise hand the last ones over after the rebuild, which then
    // rightly follows them with a second one.
    QVERIFY(SimControl::WaitEventsDelivered());
    // A shown panel must rebuild once for the whole burst; QTRY waits for that first rebuild.
    if (bShown)
        QTRY_COMPARE(spyRebuild.count(), 1);
    SettleEvents();
    // After the settle, no second rebuild followed. A hidden panel does not rebuild at all.
    QCOMPARE(spyRebuild.count(), bShown ? 1 : 0);

    // A second burst later on is followed again.
    const ORG_ID lNew = AddFolder(m_lRoot, QStringLiteral("Later"));
    QVERIFY(lNew >= 0);
    SettleEvents();
    QCOMPARE(spyRebuild.count(), bShown ? 2 : 0);
    // Only the shown panel has the new folder in its tree.
    QCOMPARE(IndexOfFolder(&panel, lNew).isValid(), bShown);

    // Showing a panel rebuilds it whatever it missed.
    if (!bShown) {
        panel.show();
        // Checked without any wait: show() alone triggers the catch-up rebuild.
        QCOMPARE(spyRebuild.count(), 1);
        QVERIFY(IndexOfFolder(&panel, lNew).isValid());
    }
}

void TestCollectPanel::folderDepthLimit_data()
{
    QTest::addColumn<int>("nLevel");
    QTest::addColumn<bool>("bCreated");
    QTest::newRow("top folder") << 1 << true;
    QTest::newRow("level 9") << 9 << true;
    QTest::newRow("level 10") << 10 << false;
}

void TestCollectPanel::folderDepthLimit()
{
    QFETCH(int, nLevel);
    QFETCH(bool, bCreated);
    // A chain of folders down to level 10, the top folder being level 1.
    QVector<ORG_ID> vecChain{m_lRoot};
    // Builds folders "Level 2" to "Level 10" one under the other, each under the previous one.
    for (int nDepth = 2; nDepth <= CollectPanel::kMaxFolderLevel; ++nDepth) {
        vecChain << AddFolder(vecChain.last(), QStringLiteral("Level %1").arg(nDepth));
        QVERIFY(vecChain.last() >= 0);
    }
    CollectPanel panel;
    // Level n is vecChain[n - 1]. Row "level 9" clicks "Level 9", whose new child would be level
    // 10; row "level 10" clicks the deepest folder, where creation is refused.
    const ORG_ID lClicked = vecChain.at(nLevel - 1);
    const int nBefore = SubFolders(lClicked).size();
    ClickButton(&panel, IndexOfFolder(&panel, lClicked), 0);
    QCOMPARE(SubFolders(lClicked).size(), nBefore + (bCreated ? 1 : 0));
    if (bCreated) {
        QVERIFY(m_pMessages->All().isEmpty());
    } else {
        QCOMPARE(m_pMessages->All(), QStringList{"The level of folders reached the upper limit."});
        // The limit message must come as a single box of kind 1.
        QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    }
}

void TestCollectPanel::newFolderNameIsUnused_data()
{
    QTest::addColumn<QStringList>("lstExisting");
    QTest::addColumn<QString>("strExpected");
    // The expected name is the lowest unused "My Favorites" number. Example "gap at 2": with 3 and
    // 1 taken, 2 is free.
    QTest::newRow("empty folder") << QStringList() << "My Favorites1";
    QTest::newRow("1 and 2") << QStringList{"My Favorites1", "My Favorites2"} << "My Favorites3";
    QTest::newRow("2 before 1") << QStringList{"My Favorites2", "My Favorites1"} << "My Favorites3";
    QTest::newRow("gap at 1") << QStringList{"My Favorites2", "My Favorites3"} << "My Favorites1";
    QTest::newRow("gap at 2") << QStringList{"My Favorites3", "My Favorites1"} << "My Favorites2";
    QStringList lstEleven;
    for (int i = 1; i <= 11; ++i)
        lstEleven << QStringLiteral("My Favorites%1").arg(i);
    // Sorted, these come as 1, 10, 11, 2, ... 9.
    QTest::newRow("1 to 11") << lstEleven << "My Favorites12";
    // None of these equals "My Favorites" followed by a number exactly, so 1 is still free.
    QTest::newRow("other names") << QStringList{"My Favorites", "My Favorites01", "my favorites1", "My Favorites 1"}
                                 << "My Favorites1";
}

void TestCollectPanel::newFolderNameIsUnused()
{
    QFETCH(QStringList, lstExisting);
    QFETCH(QString, strExpected);
    // A separate parent folder keeps these rows apart from the top folder's own children.
    const ORG_ID lParent = AddFolder(m_lRoot, QStringLiteral("Parent"));
    for (const QString& strName : lstExisting)
        QVERIFY(AddFolder(lParent, strName) >= 0);
    CollectPanel panel;
    ClickButton(&panel, IndexOfFolder(&panel, lParent), 0);
    const QList<COrgBean> lstSub = SubFolders(lParent);
    QCOMPARE(lstSub.size(), lstExisting.size() + 1);
    // The new folder is read as the last sub-folder the library lists.
    QCOMPARE(QString::fromStdString(lstSub.last().m_strOrgName), strExpected);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestCollectPanel::newFolderOpensEditorAndHoldsRebuilds()
{
    CollectPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // select_chn is expected once, carrying -1, when a folder is created.
    QSignalSpy spySelect(&panel, &CollectPanel::select_chn);
    ClickButton(&panel, IndexOf(&panel, QLatin1String(kTop)), 0);
    QCOMPARE(spySelect.count(), 1);
    QCOMPARE(spySelect.at(0).at(0).toLongLong(), -1LL);
    const QList<COrgBean> lstSub = SubFolders(m_lRoot);
    // The top folder had no sub-folders, so the only one now is the new folder.
    QCOMPARE(lstSub.size(), 1);
    // The new folder is current, in rename mode.
    TreeViewEx* pView = ViewOf(&panel);
    const TreeItem* current = pView->GetCurrentItem();
    QVERIFY(current);
    QCOMPARE(current->m_bean.m_varData.toLongLong(), lstSub.first().m_lOrgId);
    QLineEdit* pEditor = OpenEditor(&panel);
    QVERIFY(pEditor);
    // The editor opens pre-filled with the new folder's generated name.
    QCOMPARE(pEditor->text(), QStringLiteral("My Favorites1"));

    // A change meanwhile does not take the editor away.
    QSignalSpy spyRebuild(&panel, &CollectPanel::check_changed);
    const ORG_ID lOther = AddFolder(m_lRoot, QStringLiteral("Other"));
    SettleEvents();
    // No rebuild while the editor is open: the change is held back and "Other" stays out of the
    // tree.
    QCOMPARE(spyRebuild.count(), 0);
    QVERIFY(OpenEditor(&panel));
    QVERIFY(!IndexOfFolder(&panel, lOther).isValid());

    // Naming it stores the name and rebuilds at once.
    pEditor->setText(QStringLiteral("Gate Cameras"));
    QTest::keyClick(pEditor, Qt::Key_Return);
    // The name is committed from the event loop.
    QTRY_VERIFY(!OpenEditor(&panel));
    // Return stores the typed name for the new folder's id.
    QCOMPARE(FolderName(lstSub.first().m_lOrgId), QStringLiteral("Gate Cameras"));
    QTRY_VERIFY(IndexOf(&panel, QStringLiteral("Gate Cameras"), TREE_NODE_FOLDER).isValid());
    // After the commit, the held-back change is shown too.
    QVERIFY(IndexOfFolder(&panel, lOther).isValid());
}

void TestCollectPanel::renameRules_data()
{
    QTest::addColumn<QString>("strTyped");
    // Empty means no failure; otherwise FailNext makes that one library call fail.
    QTest::addColumn<QString>("strFailing"); // operation made to fail once
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<QString>("strMessage");

    // Fifty characters; the expected stored name keeps only the first 42.
    const QString strFifty = QStringLiteral("0123456789").repeated(5);
    // Placeholder that renameRules swaps for the library's text for SVC_ERR_DB_OPERATION.
    const QString strError = QStringLiteral("<error>");
    QTest::newRow("new name") << "Gate Cameras"
                              << ""
                              << "Gate Cameras"
                              << "";
    QTest::newRow("chinese name") << "大门 Gate"
                                  << ""
                                  << "大门 Gate"
                                  << "";
    // An empty name is refused with a message, and Alpha keeps its name.
    QTest::newRow("empty") << ""
                           << ""
                           << "Alpha"
                           << "The name cannot be empty.";
    QTest::newRow("50 characters") << strFifty << "" << strFifty.left(42) << "";
    QTest::newRow("43 characters, pair at the cut")
        << QString(41, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x93\xB7") + QStringLiteral("b") << ""
        << QString(41, QLatin1Char('a')) << "";
    QTest::newRow("unchanged") << "Alpha"
                               << ""
                               << "Alpha"
                               << "";
    // Only a sibling folder's name is refused. A sibling channel's name, or a folder's name
    // elsewhere in the tree (Alpha Sub is Alpha's own child), is accepted.
    QTest::newRow("name of sibling folder") << "Beta"
                                            << ""
                                            << "Alpha"
                                            << "The folder already exists. Please try another one.";
    QTest::newRow("name of sibling channel") << "Lobby Entrance"
                                             << ""
                                             << "Lobby Entrance"
                                             << "";
    QTest::newRow("name of folder elsewhere") << "Alpha Sub"
                                              << ""
                                              << "Alpha Sub"
                                              << "";
    // When reading or storing the record fails, Alpha is kept and the library's error text is
    // shown.
    QTest::newRow("record not read") << "Gate Cameras"
                                     << "OrgGetLogicOrgBean"
                                     << "Alpha" << strError;
    QTest::newRow("not stored") << "Gate Cameras"
                                << "ModifyOrgInfo"
                                << "Alpha" << strError;
}

void TestCollectPanel::renameRules()
{
    QFETCH(QString, strTyped);
    QFETCH(QString, strFailing);
    QFETCH(QString, strStored);
    QFETCH(QString, strMessage);
    MakeFolders();
    CollectPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QModelIndex alpha = IndexOfFolder(&panel, m_lAlpha);
    // The rename editor opens on the current index, so Alpha is made current before its rename
    // button is clicked.
    ViewOf(&panel)->setCurrentIndex(alpha);
    ClickButton(&panel, alpha, 1);
    QLineEdit* pEditor = OpenEditor(&panel);
    QVERIFY(pEditor);
    // Armed only after the editor opened, so the failure hits the commit's call and not anything
    // opening the editor did.
    if (!strFailing.isEmpty())
        SimControl::FailNext(strFailing.toStdString(), 1, SVC_ERR_DB_OPERATION);
    pEditor->setText(strTyped);
    QTest::keyClick(pEditor, Qt::Key_Return);
    // The name is committed from the event loop.
    QTRY_VERIFY(!OpenEditor(&panel));

    QCOMPARE(FolderName(m_lAlpha), strStored);
    if (strMessage == QLatin1String("<error>"))
        strMessage = TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION);
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
    // The tree shows what is stored, and follows the library again.
    QTRY_VERIFY(IndexOf(&panel, strStored, TREE_NODE_FOLDER).isValid());
    const ORG_ID lLater = AddFolder(m_lRoot, QStringLiteral("Later"));
    // A later change still reaches the tree, so no hold on rebuilds is left behind by the rename.
    QTRY_VERIFY(IndexOfFolder(&panel, lLater).isValid());
}

void TestCollectPanel::closedEditorKeepsPanelFollowing_data()
{
    QTest::addColumn<int>("nButton");
    QTest::addColumn<bool>("bChangeWhileOpen");
    QTest::newRow("rename, quiet") << 1 << false;
    QTest::newRow("rename, change while open") << 1 << true;
    QTest::newRow("new folder, quiet") << 0 << false;
    QTest::newRow("new folder, change while open") << 0 << true;
}

void TestCollectPanel::closedEditorKeepsPanelFollowing()
{
    QFETCH(int, nButton);
    QFETCH(bool, bChangeWhileOpen);
    MakeFolders();
    CollectPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QModelIndex alpha = IndexOfFolder(&panel, m_lAlpha);
    ViewOf(&panel)->setCurrentIndex(alpha);
    // Button 0 adds a new folder under Alpha and opens its editor; button 1 opens Alpha's rename
    // editor.
    ClickButton(&panel, alpha, nButton);
    QLineEdit* pEditor = OpenEditor(&panel);
    QVERIFY(pEditor);
    // The new folder's own change has been told by now.
    SettleEvents();

    ORG_ID lWhileOpen = -1;
    if (bChangeWhileOpen) {
        lWhileOpen = AddFolder(m_lBeta, QStringLiteral("While Open"));
        SettleEvents();
        // While the editor is open, the change made under Beta is not shown.
        QVERIFY(!IndexOfFolder(&panel, lWhileOpen).isValid());
    }
    QTest::keyClick(pEditor, Qt::Key_Escape);
    // Checked at once, unlike Return: Escape closes the editor without waiting for the event loop.
    QVERIFY(!OpenEditor(&panel));
    // Escape stores nothing, so Alpha keeps its name.
    QCOMPARE(FolderName(m_lAlpha), QStringLiteral("Alpha"));
    // A change missed while the editor was open shows up once it is closed.
    if (bChangeWhileOpen)
        QTRY_VERIFY(IndexOfFolder(&panel, lWhileOpen).isValid());

    // Later changes are followed.
    const ORG_ID lLater = AddFolder(m_lRoot, QStringLiteral("Later"));
    QTRY_VERIFY(IndexOfFolder(&panel, lLater).isValid());
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestCollectPanel::editorOpenedWhileARebuildIsPendingStaysOpen()
{
    MakeFolders();
    CollectPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    SettleEvents();
    // A change reaches the panel, which schedules its rebuild; the operator starts renaming
    // before that rebuild is due.
    const ORG_ID lPending = AddFolder(m_lBeta, QStringLiteral("Pending"));
    // The change is delivered and handled, so the panel has scheduled its rebuild before the
    // rename starts.
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    const QModelIndex alpha = IndexOfFolder(&panel, m_lAlpha);
    ViewOf(&panel)->setCurrentIndex(alpha);
    ClickButton(&panel, alpha, 1);
    QVERIFY(OpenEditor(&panel));
    // The rebuild's time passes: the editor is not closed under the operator's typing.
    QTest::qWait(800);
    QVERIFY(OpenEditor(&panel));
    // The pending rebuild did not run while the editor was open.
    QVERIFY(!IndexOfFolder(&panel, lPending).isValid());
    // Closed, the panel catches up.
    QTest::keyClick(OpenEditor(&panel), Qt::Key_Escape);
    // Closing the editor lets the held rebuild run, and "Pending" appears.
    QTRY_VERIFY(IndexOfFolder(&panel, lPending).isValid());
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestCollectPanel::deleteWithoutCheckBoxes_data()
{
    QTest::addColumn<bool>("bYes");
    QTest::addColumn<QString>("strCurrent"); // "folder:" or "channel:" and the text; empty for none
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<QString>("strMessage");

    // MakeFolders' starting tree; rows expecting it mean nothing was deleted.
    const QString strStart = QStringLiteral("3|Alpha(1){Alpha Sub(0)}|Beta(1)");
    const QString strSubFolders =
        QStringLiteral("The organization contains other organization(s) and cannot be deleted.");
    // Answering no changes nothing and shows no message, whether or not a node is current.
    QTest::newRow("answer no") << false << "folder:Beta" << strStart << "";
    QTest::newRow("answer no, nothing current") << false << "" << strStart << "";
    // With yes and nothing current, only the "select at least one item" message appears.
    QTest::newRow("nothing current") << true << "" << strStart << "Please select at least one item.";
    QTest::newRow("folder of channels") << true << "folder:Beta"
                                        << "3|Alpha(1){Alpha Sub(0)}"
                                        << "";
    QTest::newRow("empty folder") << true << "folder:Alpha Sub"
                                  << "3|Alpha(1)|Beta(1)"
                                  << "";
    // A folder holding sub-folders is refused with a message, the top folder included.
    QTest::newRow("folder with sub-folder") << true << "folder:Alpha" << strStart << strSubFolders;
    QTest::newRow("top folder with sub-folders") << true << "folder:My Favorites" << strStart << strSubFolders;
    // Nodes of one name count in pre-order: the one in "Beta" comes before the top folder's own.
    QTest::newRow("channel in folder") << true << "channel:Lobby Entrance:0"
                                       << "3|Alpha(1){Alpha Sub(0)}|Beta(0)"
                                       << "";
    QTest::newRow("channel in top folder") << true << "channel:Lobby Entrance:1"
                                           << "2|Alpha(1){Alpha Sub(0)}|Beta(1)"
                                           << "";
}

void TestCollectPanel::deleteWithoutCheckBoxes()
{
    QFETCH(bool, bYes);
    QFETCH(QString, strCurrent);
    QFETCH(QString, strStored);
    QFETCH(QString, strMessage);
    MakeFolders();
    CollectPanel panel;
    if (!strCurrent.isEmpty()) {
        // "channel:Lobby Entrance:1" splits into three parts; "folder:Beta" into two, which
        // selects the first match.
        const QStringList parts = strCurrent.split(QLatin1Char(':'));
        const int nType = parts.at(0) == QLatin1String("folder") ? TREE_NODE_FOLDER : TREE_NODE_CAMERA;
        // Channels are named with the position of the node among those of the same name.
        const QModelIndex index = IndexOf(&panel, parts.at(1), nType, parts.size() > 2 ? parts.at(2).toInt() : 0);
        QVERIFY(index.isValid());
        ViewOf(&panel)->setCurrentIndex(index);
        // Guards the pre-order assumption: index 0 must sit in Beta and index 1 in the top folder.
        if (parts.size() > 2) {
            const TreeItem* item = static_cast<TreeItem*>(index.internalPointer());
            QCOMPARE(item->Parent()->m_bean.m_varData.toLongLong(),
                     parts.at(2) == QLatin1String("0") ? m_lBeta : m_lRoot);
        }
    }
    // The answer is set before the call because OnMutiDeleteCollection asks its confirmation while
    // it runs.
    AnswerQuestion(bYes);
    panel.OnMutiDeleteCollection();
    QCOMPARE(StoredTree(m_lRoot), strStored);
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
}

void TestCollectPanel::deleteCheckedItems_data()
{
    QTest::addColumn<QStringList>("lstChecked"); // texts of nodes, with ":n" for the n-th of that name
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<int>("nSubFolderMessages");

    QTest::newRow("nothing") << QStringList() << "3|Alpha(1){Alpha Sub(0)}|Beta(1)" << 0;
    // Parking Lot:0 is Alpha's copy and :1 the top folder's. Checking both removes it from both
    // folders.
    QTest::newRow("channel in two folders")
        << QStringList{"Parking Lot:0", "Parking Lot:1"} << "2|Alpha(0){Alpha Sub(0)}|Beta(1)" << 0;
    // A folder whose every entry is checked counts as checked itself.
    QTest::newRow("only channel of a folder")
        << QStringList{"Lobby Entrance:0", "Lobby Entrance:1"} << "2|Alpha(1){Alpha Sub(0)}" << 0;
    // Checking a folder checks what is below it.
    QTest::newRow("folder and its sub-folder") << QStringList{"Alpha"} << "3|Alpha(0)|Beta(1)" << 1;
    QTest::newRow("folder of channels") << QStringList{"Beta"} << "3|Alpha(1){Alpha Sub(0)}" << 0;
    // Every channel, Beta and Alpha Sub are removed. Alpha and the top folder are each refused,
    // giving two messages and "0|Alpha(0)".
    QTest::newRow("top folder") << QStringList{"My Favorites"} << "0|Alpha(0)" << 2;
}

void TestCollectPanel::deleteCheckedItems()
{
    QFETCH(QStringList, lstChecked);
    QFETCH(QString, strStored);
    QFETCH(int, nSubFolderMessages);
    MakeFolders();
    CollectPanel panel;
    panel.SetCheckable(true);
    // Check boxes appear only after a rebuild, so ResetModel follows SetCheckable.
    panel.ResetModel();
    TreeModel* pModel = ModelOf(&panel);
    for (const QString& strNode : lstChecked) {
        const QStringList parts = strNode.split(QLatin1Char(':'));
        const QModelIndex index =
            IndexOf(&panel, parts.at(0), TREE_NODE_ANY, parts.size() > 1 ? parts.at(1).toInt() : 0);
        QVERIFY(index.isValid());
        pModel->setData(index, Qt::Checked, Qt::CheckStateRole);
    }
    AnswerQuestion(true);
    panel.OnMutiDeleteCollection();
    QCOMPARE(StoredTree(m_lRoot), strStored);
    const QStringList lstMessages = m_pMessages->All();
    QCOMPARE(lstMessages.size(), nSubFolderMessages);
    for (const QString& str : lstMessages)
        QCOMPARE(str, QStringLiteral("The organization contains other organization(s) and cannot be deleted."));
}

void TestCollectPanel::checkedChannelsOncePerChannel()
{
    MakeFolders();
    CollectPanel panel;
    panel.SetCheckable(true);
    panel.ResetModel();
    // The list starts non-empty to show that a false result also clears it.
    QList<CHN_ID> lstChn{12345};
    // The false argument asks for no message; true shows one box of kind 1.
    QVERIFY(!panel.GetCheckedChannels(lstChn, false));
    QVERIFY(lstChn.isEmpty());
    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(!panel.GetCheckedChannels(lstChn, true));
    QCOMPARE(m_pMessages->All(), QStringList{"Please select at least one channel."});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});

    // Set from a page, then read back: a channel in two folders counts once.
    QSignalSpy spyCheck(&panel, &CollectPanel::check_changed);
    // Both channels are filed in two folders each, yet the result holds each once: two ids, not
    // four.
    panel.SetCheckedItems({m_lLobby, m_lParking}, TREE_NODE_CAMERA, true);
    QVERIFY(panel.GetCheckedChannels(lstChn, true));
    QCOMPARE(lstChn.size(), 2);
    QVERIFY(lstChn.contains(m_lLobby));
    QVERIFY(lstChn.contains(m_lParking));
    panel.ClearChecked();
    // check_changed fired at least once across setting and clearing the checks.
    QVERIFY(spyCheck.count() >= 1);
    QVERIFY(!panel.GetCheckedChannels(lstChn, false));
}

void TestCollectPanel::addChannelsGoesToFolder()
{
    MakeFolders();
    CollectPanel panel;
    // Mode 1 is the value the double-click test treats as the live page.
    panel.SetMode(1);
    ViewOf(&panel)->setCurrentIndex(IndexOfFolder(&panel, m_lAlphaSub));
    // The add button opens the channel-selection dialog for the current folder.
    bool bSeen = false;
    // The Add click blocks in the dialog's own event loop, so this zero-delay timer runs inside
    // it. A QVERIFY failure here leaves only the lambda.
    QTimer::singleShot(0, [&]() {
        QVERIFY(WaitFor([] { return qobject_cast<AddChannelDialog*>(QApplication::activeModalWidget()); }));
        auto* pDlg = qobject_cast<AddChannelDialog*>(QApplication::activeModalWidget());
        bSeen = true;
        // Checks the two channels in the dialog's panel, then accepts the dialog.
        pDlg->findChild<CollChnPanel*>()->SetCheckedItems({m_lLobby, m_lParking}, TREE_NODE_CAMERA, true);
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    panel.findChild<QPushButton*>(QStringLiteral("AddChannel"))->click();
    QVERIFY(bSeen);
    QList<CHN_ID> lstStored = ChannelsOf(m_lAlphaSub);
    // Both lists are sorted because the library's order of stored channels is not relied on.
    std::sort(lstStored.begin(), lstStored.end());
    QList<CHN_ID> lstExpected{m_lLobby, m_lParking};
    std::sort(lstExpected.begin(), lstExpected.end());
    QCOMPARE(lstStored, lstExpected);

    // An empty list adds nothing and says nothing; a refusal of the library is told.
    QList<CHN_ID> lstNone;
    // An empty list leaves Beta's one channel and shows no message.
    panel.OnMultiAddChns(m_lBeta, lstNone);
    QCOMPARE(ChannelsOf(m_lBeta).size(), 1);
    // Only this add fails; Beta still holds just Lobby Entrance, and the error text is shown.
    SimControl::FailNext("AvAddChnsByOrg", 1, SVC_ERR_DB_OPERATION);
    QList<CHN_ID> lstOne{m_lParking};
    panel.OnMultiAddChns(m_lBeta, lstOne);
    QCOMPARE(ChannelsOf(m_lBeta).size(), 1);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
}

void TestCollectPanel::addChannelNeedsFolder()
{
    MakeFolders();
    CollectPanel panel;
    // First click: nothing is current. The second click is made with a channel current. Each must
    // give the folder message with kind 0.
    panel.findChild<QPushButton*>(QStringLiteral("AddChannel"))->click();
    ViewOf(&panel)->setCurrentIndex(IndexOf(&panel, QStringLiteral("Parking Lot"), TREE_NODE_CAMERA));
    panel.findChild<QPushButton*>(QStringLiteral("AddChannel"))->click();
    QCOMPARE(m_pMessages->All(), QStringList({"Please select one folder.", "Please select one folder."}));
    QCOMPARE(m_pMessages->Kinds(), QList<int>({0, 0}));
}

void TestCollectPanel::removeFavouriteFromChannelTree()
{
    MakeFolders();
    CollectPanel panel;
    // -1 matches no channel, so nothing is removed.
    panel.OnDeleteOneChn(-1);
    QCOMPARE(StoredTree(m_lRoot), QStringLiteral("3|Alpha(1){Alpha Sub(0)}|Beta(1)"));
    SimControl::FailNext("AvDelOneChn", 1, SVC_ERR_DB_OPERATION);
    // With AvDelOneChn failing once, nothing is removed and the library's error text is shown.
    panel.OnDeleteOneChn(m_lLobby);
    QCOMPARE(StoredTree(m_lRoot), QStringLiteral("3|Alpha(1){Alpha Sub(0)}|Beta(1)"));
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    // The channel leaves every folder that held it.
    panel.OnDeleteOneChn(m_lLobby);
    // Lobby Entrance leaves both the top folder and Beta.
    QCOMPARE(StoredTree(m_lRoot), QStringLiteral("2|Alpha(1){Alpha Sub(0)}|Beta(0)"));
}

void TestCollectPanel::filterSurvivesRebuild()
{
    MakeFolders();
    CollectPanel panel;
    panel.SetCheckable(true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // "Parking" hides PTZ Dome and leaves Parking Lot visible.
    panel.OnFilter(QStringLiteral("Parking"));
    TreeViewEx* pView = ViewOf(&panel);
    auto hidden = [&](const QString& strText) {
        const QModelIndex index = IndexOf(&panel, strText, TREE_NODE_CAMERA);
        return pView->isRowHidden(index.row(), index.parent());
    };
    QTRY_VERIFY(hidden(QStringLiteral("PTZ Dome")));
    QVERIFY(!hidden(QStringLiteral("Parking Lot")));
    QSignalSpy spyRebuild(&panel, &CollectPanel::check_changed);
    QVERIFY(AddFolder(m_lRoot, QStringLiteral("Later")) >= 0);
    // A rebuild caused by the new folder has happened. The filter must still hide the same rows
    // afterwards.
    QTRY_VERIFY(spyRebuild.count() >= 1);
    QVERIFY(hidden(QStringLiteral("PTZ Dome")));
    QVERIFY(!hidden(QStringLiteral("Parking Lot")));
}

void TestCollectPanel::doubleClickPlaysOnlyOnLivePage_data()
{
    QTest::addColumn<int>("nMode");
    QTest::addColumn<bool>("bPlays");
    QTest::newRow("live page") << 1 << true;
    QTest::newRow("playback page") << 6 << false;
    QTest::newRow("TV wall") << 3 << false;
    QTest::newRow("download window") << 4 << false;
}

void TestCollectPanel::doubleClickPlaysOnlyOnLivePage()
{
    QFETCH(int, nMode);
    QFETCH(bool, bPlays);
    CollectPanel panel;
    panel.SetMode(nMode);
    // Drag is enabled for the live page and the TV wall only. The TV wall row then shows that drag
    // mode alone does not play.
    panel.SetDragMode(nMode == 1 || nMode == 3, false, false);
    int nLive = 0;
    // The lambda takes QModelIndex& to match connect_live's argument and only counts calls.
    connect(&panel, &CollectPanel::connect_live, this, [&nLive](QModelIndex&) { ++nLive; });
    QModelIndex index = IndexOf(&panel, QStringLiteral("PTZ Dome"), TREE_NODE_CAMERA);
    QVERIFY(index.isValid());
    // The double-click is emitted on the view directly, like ClickButton.
    emit ViewOf(&panel)->mouse_double_click(index);
    QCOMPARE(nLive, bPlays ? 1 : 0);
}

void TestCollectPanel::selectFavoritesDialog_data()
{
    QTest::addColumn<QString>("strCurrent"); // "folder:" or "channel:" and the text; empty for none
    QTest::addColumn<bool>("bOk");
    QTest::addColumn<QString>("strStored");
    QTest::newRow("nothing current") << "" << true << "3|Alpha(1){Alpha Sub(0)}|Beta(1)";
    // The dome is filed in the current folder. If the current node is a channel, it is filed in
    // that channel's folder.
    QTest::newRow("folder") << "folder:Alpha Sub" << true << "3|Alpha(1){Alpha Sub(1)}|Beta(1)";
    // The first "Parking Lot" in pre-order is the one in "Alpha".
    QTest::newRow("channel goes to its folder")
        << "channel:Parking Lot:0" << true << "3|Alpha(2){Alpha Sub(0)}|Beta(1)";
    // Cancel stores nothing even with a folder current. OK with nothing current also stores
    // nothing.
    QTest::newRow("cancel") << "folder:Alpha Sub" << false << "3|Alpha(1){Alpha Sub(0)}|Beta(1)";
}

void TestCollectPanel::selectFavoritesDialog()
{
    QFETCH(QString, strCurrent);
    QFETCH(bool, bOk);
    QFETCH(QString, strStored);
    MakeFolders();
    CChannelBean dome;
    CHN_ID lDome = -1;
    // Finds PTZ Dome's id among the top folder's channels; lDome stays -1 if it is missing.
    for (CHN_ID id : ChannelsOf(m_lRoot)) {
        Svc()->GetChnInfo(id, dome);
        if (dome.m_strChnName == "PTZ Dome")
            lDome = id;
    }
    QVERIFY(lDome >= 0);
    // The dialog is built around the dome's id; 1 is passed as given here.
    ChannelCollectDialog dlg(lDome, 1);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Favorites"));
    auto* pPanel = dlg.findChild<CollectPanel*>();
    QVERIFY(pPanel);
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")));
    // Without its button bar.
    QVERIFY(pPanel->findChild<QFrame*>(QStringLiteral("ScenePanelFrame"))->isHidden());
    if (!strCurrent.isEmpty()) {
        const QStringList parts = strCurrent.split(QLatin1Char(':'));
        const int nType = parts.at(0) == QLatin1String("folder") ? TREE_NODE_FOLDER : TREE_NODE_CAMERA;
        const QModelIndex index = IndexOf(pPanel, parts.at(1), nType, parts.size() > 2 ? parts.at(2).toInt() : 0);
        QVERIFY(index.isValid());
        ViewOf(pPanel)->setCurrentIndex(index);
    }
    dlg.findChild<QPushButton*>(bOk ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"))->click();
    // result() is 1 when accepted and 0 when cancelled, the values of QDialog's Accepted and
    // Rejected.
    QCOMPARE(dlg.result(), bOk ? 1 : 0);
    QCOMPARE(StoredTree(m_lRoot), strStored);
}

TORVEL_TEST_MAIN(TestCollectPanel)
#include "tst_collect_panel.moc"
