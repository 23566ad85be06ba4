// The group picker and the camera import dialog against the demo site: the groups they list,
// the names they refuse, what they send to the library and what they show afterwards.

#include "TestMain.h"
#include "dev_select_group_dlg.h"
#include "group_import.h"
#include "group_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "DeviceTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::AnswerQuestion;
using testsupport::FindTreeNode;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

// Looks up a tree child by object name; the result is null when no child has that name.
TreeViewEx* Tree(QWidget* pDlg, const char* pszName)
{
    return pDlg->findChild<TreeViewEx*>(QLatin1String(pszName));
}

// Reads column 0 of the top-level rows only; children are not included.
QStringList TopTexts(TreeViewEx* pTree)
{
    QStringList lst;
    for (int row = 0; row < pTree->model()->rowCount(); ++row)
        lst << pTree->model()->index(row, 0).data().toString();
    return lst;
}

// Searches every node of the model by its text and returns an invalid index when none matches. The
// const_cast is needed because GetItemIndex takes a non-const item.
QModelIndex IndexOfText(TreeViewEx* pTree, const QString& strText)
{
    auto* pModel = static_cast<TreeModel*>(pTree->model());
    const TreeItem* pItem =
        FindTreeNode(pModel, [&](const TreeItem& item) { return item.m_bean.m_strText == strText; });
    return pItem ? pModel->GetItemIndex(const_cast<TreeItem*>(pItem)) : QModelIndex();
}

// The SearchEdit holds an inner QLineEdit named "lineEdit". A focus-in is delivered by hand before
// typing, so this works even when the dialog is not shown.
void TypeFilter(QWidget* pDlg, const char* pszBox, const QString& strText)
{
    auto* pBox = pDlg->findChild<SearchEdit*>(QLatin1String(pszBox))->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(pBox, &focusIn);
    QTest::keyClicks(pBox, strText);
}

// Names the next group-name dialog and confirms it.
void AnswerName(const QString& strName)
{
    // If Ok leaves the dialog open, for example after a refused name, it is rejected so a modal
    // dialog cannot block the test.
    WhenShown<GroupInfo>([strName](GroupInfo* pDlg) {
        auto* pEdit = pDlg->findChild<QLineEdit*>(QStringLiteral("oGroupInfoAddEdit"));
        pEdit->setText(strName);
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        if (pDlg->isVisible())
            pDlg->reject();
    });
}

// Returns the id that GroupAddElement wrote into the bean, or -1 when the library returns
// non-zero.
long long AddGroup(const std::string& strName)
{
    CGroupBean group;
    group.m_strGroupName = strName;
    return CServiceManager::GetInstance()->GroupAddElement(group) == 0 ? group.m_lGroupId : -1;
}

// A QVERIFY2 failure here returns from this helper only and names the missing text. The test then
// goes on and fails at its own checks.
void Check(TreeViewEx* pTree, const QString& strText)
{
    const QModelIndex index = IndexOfText(pTree, strText);
    QVERIFY2(index.isValid(), qPrintable(strText));
    pTree->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
}

} // namespace

class TestGroupDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Each test runs on a freshly logged-in demo site with a fresh message recorder.
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        m_pMessages.reset(new Messages);
    }
    void cleanup()
    {
        // Pending dialog handlers are dropped first, so answers queued by one test cannot reach
        // the next.
        testsupport::StopWatching();
        m_pMessages.reset();
        m_pSite.reset();
    }

    // the group picker
    void pickerListsGroupsWithTheDefaultNamed();
    void pickerRefusesTheDefaultName_data();
    void pickerRefusesTheDefaultName();
    void pickerAddsAGroupUnselected();
    void pickerOkNeedsAGroup();
    void pickerWithUnreadableGroups();

    // the import dialog
    void importTrees();
    void importAllSendsHiddenCameras();
    void importSelectedSpendsTheChecks_data();
    void importSelectedSpendsTheChecks();
    void importIntoTheGroupOfACurrentMember();
    void importRecorderCamera();
    void memberButtonsShowRefusals_data();
    void memberButtonsShowRefusals();
    void memberRename();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

// Group 1 is renamed "Stuff" in the library, yet the picker still lists it as "Default Group". The
// filter "reco" hides row 0 and keeps Recorders. Picking row 1 and pressing btnPublic accepts with
// id 2, where the id started at 1.
void TestGroupDialogs::pickerListsGroupsWithTheDefaultNamed()
{
    CGroupBean def;
    QCOMPARE(m_pSite->svc()->GroupGetElement(1, def), 0);
    def.m_strGroupName = "Stuff";
    QCOMPARE(m_pSite->svc()->GroupModifyElement(def), 0);
    DevSelectGroupDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Group"));
    QCOMPARE(dlg.m_nGroupId, 1LL);
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnPublic")));
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")));
    QCOMPARE(TopTexts(Tree(&dlg, "oGroupTree")), (QStringList{"Default Group", "Recorders"}));
    // The filter hides what does not match.
    TypeFilter(&dlg, "oGroupFilter", QStringLiteral("reco"));
    QVERIFY(Tree(&dlg, "oGroupTree")->isRowHidden(0, QModelIndex()));
    QVERIFY(!Tree(&dlg, "oGroupTree")->isRowHidden(1, QModelIndex()));
    // Choosing a group and confirming gives its id.
    dlg.show();
    Tree(&dlg, "oGroupTree")->setCurrentIndex(Tree(&dlg, "oGroupTree")->model()->index(1, 0));
    dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(dlg.m_nGroupId, 2LL);
}

// Every casing of the default group's name must be refused.
void TestGroupDialogs::pickerRefusesTheDefaultName_data()
{
    QTest::addColumn<QString>("strName");
    QTest::newRow("lower case") << "default group";
    QTest::newRow("upper case") << "DEFAULT GROUP";
    QTest::newRow("mixed") << "Default Group";
}

// The call counts are reset before the click, so the zero count covers only this attempt. The
// refusal shows error 2033's text as kind 0, never calls the library, and leaves the two groups.
void TestGroupDialogs::pickerRefusesTheDefaultName()
{
    QFETCH(QString, strName);
    DevSelectGroupDlg dlg;
    SimControl::ResetCallCounts();
    AnswerName(strName);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("addBtn")), Qt::LeftButton);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(2033)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(SimControl::CallCount("GroupAddElement"), 0);
    QCOMPARE(Tree(&dlg, "oGroupTree")->model()->rowCount(), 2);
}

// A new group is appended as the third row, and the tree's current item is cleared.
void TestGroupDialogs::pickerAddsAGroupUnselected()
{
    DevSelectGroupDlg dlg;
    Tree(&dlg, "oGroupTree")->setCurrentIndex(Tree(&dlg, "oGroupTree")->model()->index(1, 0));
    AnswerName(QStringLiteral("Lobby"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("addBtn")), Qt::LeftButton);
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(TopTexts(Tree(&dlg, "oGroupTree")), (QStringList{"Default Group", "Recorders", "Lobby"}));
    QVERIFY(!Tree(&dlg, "oGroupTree")->GetCurrentItem());

    // A refusal of the library is shown, the name comes back in the dialog, and the list stays.
    for (int nCode : {int(SVC_ERR_DB_OPERATION), int(SVC_ERR_NO_RIGHT)}) {
        m_pMessages->Clear();
        // FailNext makes only the next GroupAddElement fail with nCode.
        SimControl::FailNext("GroupAddElement", 1, nCode);
        QString strBack;
        WhenShown<GroupInfo>([&strBack](GroupInfo* pDlg) {
            pDlg->findChild<QLineEdit*>(QStringLiteral("oGroupInfoAddEdit"))->setText(QStringLiteral("Yard"));
            // The second handler is registered before Ok is clicked, because the click reopens the
            // dialog from inside this handler. It reads the name handed back and cancels.
            WhenShown<GroupInfo>([&strBack](GroupInfo* pAgain) {
                strBack = pAgain->GetGroupName();
                pAgain->reject();
            });
            pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("addBtn")), Qt::LeftButton);
        QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
        QCOMPARE(strBack, QStringLiteral("Yard"));
        QCOMPARE(Tree(&dlg, "oGroupTree")->model()->rowCount(), 3);
    }
}

// Confirming with no group chosen shows a kind-1 message, unlike the kind-0 refusals, and keeps
// the dialog open without sending finished. Cancel then finishes it with result 0.
void TestGroupDialogs::pickerOkNeedsAGroup()
{
    DevSelectGroupDlg dlg;
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select a group."});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    QVERIFY(dlg.isVisible());
    QCOMPARE(spyFinished.count(), 0);
    dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(dlg.result(), 0);
}

// A failed group query leaves the picker empty and shows no message.
void TestGroupDialogs::pickerWithUnreadableGroups()
{
    SimControl::FailNext("GroupQueryElement", 1, SVC_ERR_DB_OPERATION);
    DevSelectGroupDlg dlg;
    QCOMPARE(Tree(&dlg, "oGroupTree")->model()->rowCount(), 0);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestGroupDialogs::importTrees()
{
    GroupImport dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Import Camera"));
    TreeViewEx* pEnc = Tree(&dlg, "oEncTree");
    const QStringList lstTop = TopTexts(pEnc);
    // The single cameras sit in the first folder; recorders are top-level nodes.
    QCOMPARE(lstTop, (QStringList{"IPC", "NVR-HQ", "NVR-Warehouse", "NVR-Mall"}));
    const QModelIndex ipc = pEnc->model()->index(0, 0);
    QStringList lstIpc;
    for (int row = 0; row < pEnc->model()->rowCount(ipc); ++row)
        lstIpc << pEnc->model()->index(row, 0, ipc).data().toString();
    // An offline device is left out with its camera.
    QCOMPARE(lstIpc, (QStringList{"PTZ Dome", "Fisheye Hall", "Door Counter", "Face Camera", "Lobby Counter",
                                  "Mall North Gate", "Mall South Gate", "Mall Escalators"}));
    QVERIFY(!IndexOfText(pEnc, QStringLiteral("Back Gate Cam")).isValid());
    QCOMPARE(pEnc->model()->rowCount(pEnc->model()->index(1, 0)), 8);

    // Groups with their members, the default group named as such.
    TreeViewEx* pGroups = Tree(&dlg, "oGroupTree");
    QCOMPARE(TopTexts(pGroups), (QStringList{"Default Group", "Recorders"}));
    QCOMPARE(pGroups->model()->rowCount(pGroups->model()->index(0, 0)), 6);
    const auto* pMember =
        static_cast<const TreeItem*>(pGroups->model()->index(0, 0, pGroups->model()->index(1, 0)).internalPointer());
    QCOMPARE(pMember->m_bean.m_varData.type(), QVariant::ULongLong);
    // The member's data is the group id in the high 32 bits and the device id in the low ones. For
    // Recorders (2) and device 1 that is (2 << 32) | 1 = 8589934593.
    QCOMPARE(pMember->m_bean.m_varData.toULongLong(), (2ULL << 32) | 1ULL);
    // Each member carries two buttons, which the tests below use as ButtonRename and ButtonRemove.
    QCOMPARE(pMember->m_lstButton.size(), 2);

    dlg.SetCurrentGroup(2);
    QCOMPARE(pGroups->GetCurrentItem()->m_bean.m_strText, QStringLiteral("Recorders"));
}

// The encoder filter is narrowed to one camera, yet "Import All" still sends every camera, hidden
// ones included. The members are listed in the order the library stores them.
void TestGroupDialogs::importAllSendsHiddenCameras()
{
    const long long lGroup = AddGroup("Lobby");
    GroupImport dlg;
    dlg.SetCurrentGroup(static_cast<int>(lGroup));
    TypeFilter(&dlg, "oEncFilter", QStringLiteral("Lobby Entrance"));
    ButtonByText(&dlg, QStringLiteral("Import All"))->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Imported successfully."});
    // The mall's recorder comes with the one camera wired to it; its counting cameras stand
    // behind it as devices of their own.
    QCOMPARE(Members(lGroup), (std::vector<DEV_ID>{2, 3, 4, 5, 15, 17, 18, 19, 1, 6, 16}));
    // The group tree shows the new members under the group, still current.
    TreeViewEx* pGroups = Tree(&dlg, "oGroupTree");
    QCOMPARE(pGroups->GetCurrentItem()->m_bean.m_strText, QStringLiteral("Lobby"));
    // The new group is the third top-level node, so it sits at row 2, with all 11 members beneath
    // it.
    QCOMPARE(pGroups->model()->rowCount(pGroups->model()->index(2, 0)), 11);
}

void TestGroupDialogs::importSelectedSpendsTheChecks_data()
{
    QTest::addColumn<int>("nFail");
    QTest::addColumn<QString>("strMessage");
    QTest::newRow("imported") << 0 << "Imported successfully.";
    QTest::newRow("refused") << int(SVC_ERR_DB_OPERATION) << "Import failed.";
}

// Two cameras are checked and the import may be made to fail. Either way the checks are spent, and
// a second press with nothing checked sends nothing and shows nothing.
void TestGroupDialogs::importSelectedSpendsTheChecks()
{
    QFETCH(int, nFail);
    QFETCH(QString, strMessage);
    const long long lGroup = AddGroup("Lobby");
    GroupImport dlg;
    dlg.SetCurrentGroup(static_cast<int>(lGroup));
    TreeViewEx* pEnc = Tree(&dlg, "oEncTree");
    Check(pEnc, QStringLiteral("Fisheye Hall"));
    Check(pEnc, QStringLiteral("Door Counter"));
    if (nFail)
        SimControl::FailNext("GroupImportCamera", 1, nFail);
    ButtonByText(&dlg, QStringLiteral("Import Selected"))->click();
    QCOMPARE(m_pMessages->All(), QStringList{strMessage});
    // A refused import adds no member; a successful one adds ids 3 and 4.
    QCOMPARE(Members(lGroup), nFail ? std::vector<DEV_ID>{} : (std::vector<DEV_ID>{3, 4}));
    QList<TreeItem*> lstChecked;
    static_cast<TreeModel*>(pEnc->model())->GetCheckedItemsByType(lstChecked, TREE_NODE_CAMERA);
    QVERIFY(lstChecked.isEmpty());
    QCOMPARE(IndexOfText(pEnc, QStringLiteral("Door Counter")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Nothing checked: nothing is sent, nothing is said.
    m_pMessages->Clear();
    SimControl::ResetCallCounts();
    ButtonByText(&dlg, QStringLiteral("Import Selected"))->click();
    QCOMPARE(SimControl::CallCount("GroupImportCamera"), 0);
    QVERIFY(m_pMessages->All().isEmpty());
}

// With no current group the import asks for one. With a member node current, here NVR-Warehouse
// under Recorders, the camera (id 5) goes into that member's group 2, after the existing 1 and 6.
void TestGroupDialogs::importIntoTheGroupOfACurrentMember()
{
    GroupImport dlg;
    TreeViewEx* pGroups = Tree(&dlg, "oGroupTree");
    // No group chosen: the operator is asked for one.
    Check(Tree(&dlg, "oEncTree"), QStringLiteral("Face Camera"));
    ButtonByText(&dlg, QStringLiteral("Import Selected"))->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select a group."});
    m_pMessages->Clear();

    pGroups->setCurrentIndex(IndexOfText(pGroups, QStringLiteral("NVR-Warehouse")));
    Check(Tree(&dlg, "oEncTree"), QStringLiteral("Face Camera"));
    ButtonByText(&dlg, QStringLiteral("Import Selected"))->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Imported successfully."});
    QCOMPARE(Members(2), (std::vector<DEV_ID>{1, 6, 5}));
    // The member stays current after the rebuild.
    QCOMPARE(pGroups->GetCurrentItem()->m_bean.m_strText, QStringLiteral("NVR-Warehouse"));
}

// Both cameras belong to recorder NVR-HQ, so only device 1 joins, and the group tree shows it
// once.
void TestGroupDialogs::importRecorderCamera()
{
    const long long lGroup = AddGroup("Lobby");
    GroupImport dlg;
    dlg.SetCurrentGroup(static_cast<int>(lGroup));
    Check(Tree(&dlg, "oEncTree"), QStringLiteral("Parking Lot"));
    Check(Tree(&dlg, "oEncTree"), QStringLiteral("Lobby Entrance"));
    ButtonByText(&dlg, QStringLiteral("Import Selected"))->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Imported successfully."});
    // Two cameras of one recorder: the recorder joins once.
    QCOMPARE(Members(lGroup), std::vector<DEV_ID>{1});
    TreeViewEx* pGroups = Tree(&dlg, "oGroupTree");
    const QModelIndex lobby = pGroups->model()->index(2, 0);
    QCOMPARE(pGroups->model()->rowCount(lobby), 1);
    QCOMPARE(pGroups->model()->index(0, 0, lobby).data().toString(), QStringLiteral("NVR-HQ"));
}

// Each member button is paired with the library call it makes.
void TestGroupDialogs::memberButtonsShowRefusals_data()
{
    QTest::addColumn<int>("nButton");
    QTest::addColumn<QString>("strOperation");
    QTest::newRow("rename") << int(GroupImport::ButtonRename) << "GroupSetCamera";
    QTest::newRow("remove") << int(GroupImport::ButtonRemove) << "GroupDeleteCamera";
}

// The member's button click is emitted directly, with the called operation set to fail. The error
// text is shown as kind 0, the member stays in the tree and the default group keeps all six
// members.
void TestGroupDialogs::memberButtonsShowRefusals()
{
    QFETCH(int, nButton);
    QFETCH(QString, strOperation);
    GroupImport dlg;
    TreeViewEx* pGroups = Tree(&dlg, "oGroupTree");
    QModelIndex index = IndexOfText(pGroups, QStringLiteral("PTZ Dome"));
    pGroups->setCurrentIndex(index);
    // Rename goes through the name dialog, and removal through the confirmation question.
    if (nButton == GroupImport::ButtonRename)
        AnswerName(QStringLiteral("Dome 2"));
    else
        AnswerQuestion(true);
    SimControl::FailNext(strOperation.toStdString(), 1, SVC_ERR_DB_OPERATION);
    emit pGroups->click_left_button(nButton, index);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QVERIFY(IndexOfText(pGroups, QStringLiteral("PTZ Dome")).isValid());
    QCOMPARE(Members(1).size(), size_t(6));
}

// Renaming NVR-HQ updates device 1 in the library and the text in the tree.
void TestGroupDialogs::memberRename()
{
    GroupImport dlg;
    TreeViewEx* pGroups = Tree(&dlg, "oGroupTree");
    QModelIndex index = IndexOfText(pGroups, QStringLiteral("NVR-HQ"));
    pGroups->setCurrentIndex(index);
    AnswerName(QStringLiteral("NVR-Main"));
    emit pGroups->click_left_button(GroupImport::ButtonRename, index);
    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(IndexOfText(pGroups, QStringLiteral("NVR-Main")).isValid());
    CDeviceBean dev;
    QCOMPARE(m_pSite->svc()->DevGetElement(1, dev), 0);
    QCOMPARE(dev.m_strName, std::string("NVR-Main"));

    // A removal after the question: the member leaves its group.
    index = IndexOfText(pGroups, QStringLiteral("NVR-Main"));
    pGroups->setCurrentIndex(index);
    AnswerQuestion(true);
    emit pGroups->click_left_button(GroupImport::ButtonRemove, index);
    // Only NVR-Warehouse (6) is left in Recorders.
    QCOMPARE(Members(2), std::vector<DEV_ID>{6});
    QVERIFY(!IndexOfText(pGroups, QStringLiteral("NVR-Main")).isValid());
}

TORVEL_TEST_MAIN(TestGroupDialogs)
#include "tst_group_dialogs.moc"
