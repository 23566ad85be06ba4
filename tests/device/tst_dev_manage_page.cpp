// The device-management page (the device kinds it offers and the rights reaching every page) and
// its group panel (names, the default group, rights, events and refusals).

#include "TestMain.h"
#include "dev_cloud.h"
#include "dev_decoder.h"
#include "dev_encode.h"
#include "dev_manage_form.h"
#include "dev_manage_group.h"
#include "group_info.h"
#include "group_show_dev.h"
#include "keyboard_widget.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThreadPool>

#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

// Short name for the library singleton that every test here works through.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Collects only top-level rows, column 0, so group names nested under a node are not included.
QStringList GroupTexts(DevManageGroup& panel)
{
    QStringList lst;
    TreeModel* pModel = panel.GetModel();
    for (int row = 0; row < pModel->rowCount(); ++row)
        lst << pModel->index(row, 0).data().toString();
    return lst;
}

// Returns the first top-level row whose text matches exactly, or an invalid index. Tests poll
// isValid() on it to wait for a group to appear.
QModelIndex GroupIndex(DevManageGroup& panel, const QString& strText)
{
    TreeModel* pModel = panel.GetModel();
    for (int row = 0; row < pModel->rowCount(); ++row) {
        if (pModel->index(row, 0).data().toString() == strText)
            return pModel->index(row, 0);
    }
    return QModelIndex();
}

// An invalid index has a null internal pointer, so an unknown name yields null.
TreeItem* GroupItem(DevManageGroup& panel, const QString& strText)
{
    return static_cast<TreeItem*>(GroupIndex(panel, strText).internalPointer());
}

// A left click on a node, on one of its item buttons (-1 beside them).
void ClickNode(DevManageGroup& panel, const QString& strText, long nButton = -1)
{
    // The node is made current before the signal is emitted, as a real click would leave it.
    // Emitting click_left_button directly needs no widget geometry or visibility.
    QModelIndex index = GroupIndex(panel, strText);
    auto* pTree = panel.findChild<TreeViewEx*>(QStringLiteral("treeView"));
    pTree->setCurrentIndex(index);
    emit pTree->click_left_button(nButton, index);
}

QPushButton* Button(QWidget* pWidget, const char* pszName)
{
    return pWidget->findChild<QPushButton*>(QLatin1String(pszName));
}

// Adds the group through the library, usually before a panel is built, and returns the id
// GroupAddElement wrote into the bean. The return code is not checked.
long long AddGroup(const std::string& strName)
{
    CGroupBean group;
    group.m_strGroupName = strName;
    Svc()->GroupAddElement(group);
    return group.m_lGroupId;
}

} // namespace

// cleanup stops any watchers and restores the customized info that tests changed. It then drops
// Messages and waits up to 10 seconds for work on the global thread pool before the site goes.
class TestDevManagePage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        m_pMessages.reset(new Messages);
    }
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ResetCustomizedInfo();
        m_pMessages.reset();
        QThreadPool::globalInstance()->waitForDone(10000);
        m_pSite.reset();
    }

    void offeredKinds_data();
    void offeredKinds();
    void rightsReachHiddenPages();
    void choosingAGroupShowsItsMembers();

    void defaultGroupNameIsRefused();
    void defaultGroupHasNoButtonsAndNoCommands();
    void withoutTheRightClicksEnableNothing();
    void eachGroupEventRebuildsOnce();
    void refusedDeleteShowsItsText();
    void renameThroughTheNodeButton();
    void refusedRenameComesBack_data();
    void refusedRenameComesBack();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

// The three flags come from the bits of nMask: for example, 5 (binary 101) gives decoder 1, cloud
// 0, keyboard 1. The last row shows that a value of 2 counts as off; only 1 turns a kind on.
void TestDevManagePage::offeredKinds_data()
{
    QTest::addColumn<int>("nDecoder");
    QTest::addColumn<int>("nCloud");
    QTest::addColumn<int>("nKeyboard");
    for (int nMask = 0; nMask < 8; ++nMask) {
        const int nDecoder = (nMask & 1) ? 1 : 0;
        const int nCloud = (nMask & 2) ? 1 : 0;
        const int nKeyboard = (nMask & 4) ? 1 : 0;
        QTest::addRow("decoder %d cloud %d keyboard %d", nDecoder, nCloud, nKeyboard)
            << nDecoder << nCloud << nKeyboard;
    }
    QTest::newRow("a flag of 2 is off") << 2 << 2 << 1;
}

// Starts from the current customized config and overrides the three flags. Encoding Device is
// always first and its page is shown first. Choosing each row switches the stack to the matching
// page class, in the same order as the list.
void TestDevManagePage::offeredKinds()
{
    QFETCH(int, nDecoder);
    QFETCH(int, nCloud);
    QFETCH(int, nKeyboard);
    CCustomizedInfo info;
    Svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, info);
    info.m_bDecoder = nDecoder;
    info.m_bCloud = nCloud;
    info.m_bNetKeyboard = nKeyboard;
    SimControl::SetCustomizedInfo(info);
    DevManageForm page;
    auto* pList = page.findChild<QListWidget*>(QStringLiteral("oDevType"));
    auto* pStack = page.findChild<QStackedWidget*>(QStringLiteral("oDevList"));
    QStringList lstExpected{"Encoding Device"};
    QList<const char*> lstPages{"DevEncode"};
    if (nDecoder == 1) {
        lstExpected << "Decoding Device";
        lstPages << "DevDecoder";
    }
    if (nCloud == 1) {
        lstExpected << "Cloud Device";
        lstPages << "DevCloud";
    }
    if (nKeyboard == 1) {
        lstExpected << "Network Keyboard";
        lstPages << "KeyboardWidget";
    }
    QStringList lstTexts;
    for (int row = 0; row < pList->count(); ++row)
        lstTexts << pList->item(row)->text();
    QCOMPARE(lstTexts, lstExpected);
    QCOMPARE(pStack->currentWidget()->metaObject()->className(), "DevEncode");
    for (int row = 0; row < pList->count(); ++row) {
        pList->setCurrentRow(row);
        QCOMPARE(pStack->currentWidget()->metaObject()->className(), lstPages.at(row));
    }
}

// Decoding is switched off, so its page is not offered, yet InitPage still applies the rights to
// it. With right 28 off, all four decoder buttons are disabled with "No Rights", as are the add
// buttons of the encoder page, group view and group panel. Turning the right on and calling
// InitPage again re-enables them.
void TestDevManagePage::rightsReachHiddenPages()
{
    CCustomizedInfo info;
    Svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, info);
    info.m_bDecoder = 0;
    SimControl::SetCustomizedInfo(info);
    DevManageForm page;
    SimControl::SetUserPermission("admin", 28, false);
    page.InitPage();
    // The decoder page is not offered, and still takes the rights.
    for (const char* pszName : {"btnAdd", "btnEdit", "btnDel", "btnCfg"}) {
        QPushButton* pButton = Button(page.GetDecodePage(), pszName);
        QVERIFY2(!pButton->isEnabled(), pszName);
        QCOMPARE(pButton->toolTip(), QStringLiteral("No Rights"));
    }
    QVERIFY(!Button(page.GetEncodePage(), "oAddEncDevBtn")->isEnabled());
    QVERIFY(!Button(page.GetGroupView(), "oGroupAddBtn")->isEnabled());
    QVERIFY(!Button(page.GetGroupPanel(), "ScenebtnAdd")->isEnabled());
    SimControl::SetUserPermission("admin", 28, true);
    page.InitPage();
    QVERIFY(Button(page.GetDecodePage(), "btnAdd")->isEnabled());
}

void TestDevManagePage::choosingAGroupShowsItsMembers()
{
    const long long lGroup = AddGroup("Lobby");
    DevManageForm page;
    DevManageGroup* pPanel = page.GetGroupPanel();
    // The group is added before the page exists, and the tree may fill in later, hence the wait.
    QTRY_VERIFY(GroupIndex(*pPanel, QStringLiteral("Lobby")).isValid());
    ClickNode(*pPanel, QStringLiteral("Lobby"));
    QCOMPARE(page.GetGroupView()->GetCurrentGroup(), lGroup);
}

// "DEFAULT GROUP" is refused even though the default group is displayed as "Default Group". The
// refusal shows the text for error 2033, and GroupAddElement is never reached.
void TestDevManagePage::defaultGroupNameIsRefused()
{
    DevManageGroup panel;
    SimControl::ResetCallCounts();
    WhenShown<GroupInfo>([](GroupInfo* pDlg) {
        pDlg->findChild<QLineEdit*>()->setText(QStringLiteral("DEFAULT GROUP"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Button(&panel, "ScenebtnAdd")->click();
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(2033)});
    QCOMPARE(SimControl::CallCount("GroupAddElement"), 0);
}

// The default group is the first row and has no item buttons; an ordinary group has two. Selecting
// the default group still emits sendGroupId with id 1, but disables edit and delete.
void TestDevManagePage::defaultGroupHasNoButtonsAndNoCommands()
{
    AddGroup("Lobby");
    DevManageGroup panel;
    panel.UpdatePermission();
    QCOMPARE(GroupTexts(panel).first(), QStringLiteral("Default Group"));
    QVERIFY(GroupItem(panel, QStringLiteral("Default Group"))->m_lstButton.isEmpty());
    QCOMPARE(GroupItem(panel, QStringLiteral("Lobby"))->m_lstButton.size(), 2);
    // Registering ORG_ID lets QSignalSpy store the signal's argument so value<ORG_ID>() can read
    // it.
    qRegisterMetaType<ORG_ID>("ORG_ID");
    QSignalSpy spy(&panel, &DevManageGroup::sendGroupId);
    ClickNode(panel, QStringLiteral("Lobby"));
    QVERIFY(Button(&panel, "ScenebtnEdit")->isEnabled());
    ClickNode(panel, QStringLiteral("Default Group"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().at(0).value<ORG_ID>(), 1LL);
    QVERIFY(!Button(&panel, "ScenebtnEdit")->isEnabled());
    QVERIFY(!Button(&panel, "ScenebtnDel")->isEnabled());
}

// Without the right, selecting a group leaves edit and delete disabled, with delete showing "No
// Rights". The node's buttons open no GroupInfo dialog and delete nothing. GroupGetElement
// returning 0 shows the group is still stored.
void TestDevManagePage::withoutTheRightClicksEnableNothing()
{
    const long long lGroup = AddGroup("Lobby");
    DevManageGroup panel;
    SimControl::SetUserPermission("admin", 28, false);
    panel.UpdatePermission();
    bool bAsked = false;
    WhenShown<GroupInfo>([&](GroupInfo* pDlg) {
        bAsked = true;
        pDlg->reject();
    });
    ClickNode(panel, QStringLiteral("Lobby"));
    QVERIFY(!Button(&panel, "ScenebtnEdit")->isEnabled());
    QVERIFY(!Button(&panel, "ScenebtnDel")->isEnabled());
    QCOMPARE(Button(&panel, "ScenebtnDel")->toolTip(), QStringLiteral("No Rights"));
    // The node's own buttons do nothing either.
    ClickNode(panel, QStringLiteral("Lobby"), 0);
    ClickNode(panel, QStringLiteral("Lobby"), 1);
    // Delivers any queued events, so a dialog the node buttons had queued would appear before
    // bAsked is read.
    QApplication::processEvents();
    QVERIFY(!bAsked);
    CGroupBean group;
    QCOMPARE(Svc()->GroupGetElement(lGroup, group), 0);
}

// Three events are raised. Together they must cause exactly two GroupQueryElement calls. The
// second check, made after processing the remaining events, shows that no late extra rebuild
// follows.
void TestDevManagePage::eachGroupEventRebuildsOnce()
{
    DevManageGroup panel;
    SimControl::ResetCallCounts();
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_GROUP_CHANGED));
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, 1, 0));
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_COMPARE(SimControl::CallCount("GroupQueryElement"), 2);
    QApplication::processEvents();
    QCOMPARE(SimControl::CallCount("GroupQueryElement"), 2);
}

void TestDevManagePage::refusedDeleteShowsItsText()
{
    AddGroup("Lobby");
    DevManageGroup panel;
    // FailNext makes only the next GroupDelElement call fail, so the second delete below succeeds.
    SimControl::FailNext("GroupDelElement", 1, SVC_ERR_DB_OPERATION);
    SimControl::ResetCallCounts();
    // Pre-answers the delete confirmation with yes.
    AnswerQuestion(true);
    ClickNode(panel, QStringLiteral("Lobby"), 1);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    // The list is rebuilt all the same, the group still in it.
    QVERIFY(SimControl::CallCount("GroupQueryElement") >= 1);
    QVERIFY(GroupTexts(panel).contains(QStringLiteral("Lobby")));

    AnswerQuestion(true);
    ClickNode(panel, QStringLiteral("Lobby"), 1);
    QTRY_VERIFY(!GroupTexts(panel).contains(QStringLiteral("Lobby")));
}

void TestDevManagePage::renameThroughTheNodeButton()
{
    AddGroup("Lobby");
    DevManageGroup panel;
    WhenShown<GroupInfo>([](GroupInfo* pDlg) {
        QCOMPARE(pDlg->GetGroupName(), QStringLiteral("Lobby"));
        pDlg->findChild<QLineEdit*>()->setText(QStringLiteral("Lobby East"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // Button 0 opens GroupInfo filled with the current name; confirming a new name renames the
    // group without any message.
    ClickNode(panel, QStringLiteral("Lobby"), 0);
    QTRY_VERIFY(GroupTexts(panel).contains(QStringLiteral("Lobby East")));
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestDevManagePage::refusedRenameComesBack_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("store failed") << int(SVC_ERR_DB_OPERATION);
    QTest::newRow("no right") << int(SVC_ERR_NO_RIGHT);
}

// When the rename is refused, GroupInfo opens again showing the rejected text "Lobby East", the
// message for the code appears, and the stored name stays "Lobby". The inner WhenShown is armed
// inside the first hook, before OK is clicked, so it catches the second dialog and not the first.
void TestDevManagePage::refusedRenameComesBack()
{
    QFETCH(int, nCode);
    const long long lGroup = AddGroup("Lobby");
    DevManageGroup panel;
    SimControl::FailNext("GroupModifyElement", 1, nCode);
    QString strBack;
    WhenShown<GroupInfo>([&strBack](GroupInfo* pDlg) {
        pDlg->findChild<QLineEdit*>()->setText(QStringLiteral("Lobby East"));
        WhenShown<GroupInfo>([&strBack](GroupInfo* pAgain) {
            strBack = pAgain->GetGroupName();
            pAgain->reject();
        });
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    ClickNode(panel, QStringLiteral("Lobby"), 0);
    QCOMPARE(strBack, QStringLiteral("Lobby East"));
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    CGroupBean group;
    QCOMPARE(Svc()->GroupGetElement(lGroup, group), 0);
    QCOMPARE(group.m_strGroupName, std::string("Lobby"));
}

TORVEL_TEST_MAIN(TestDevManagePage)
#include "tst_dev_manage_page.moc"
