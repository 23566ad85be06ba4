// The user editor driven through its widgets, with the saved user read back from the service,
// and the rights it saves as a logged-in operator then meets them.

#include "permission_camera_panel.h"
#include "permission_device_panel.h"
#include "pop_info.h"
#include "privilege_model.h"
#include "privilege_view.h"
#include "treemodel.h"
#include "txt_err_code.h"
#include "user_info.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Reads the whole user list from the service and returns the first record whose name matches
// exactly. With no match it returns a default-constructed CUserBean, and
// refusedSaveKeepsDialogOpen takes an id of -1 from it to mean no such user.
CUserBean UserNamed(const std::string& strName)
{
    std::list<CUserBean> lst;
    CServiceManager::GetInstance()->UserQueryElement(lst);
    for (const CUserBean& u : lst) {
        if (u.m_strUserName == strName)
            return u;
    }
    return CUserBean();
}

// The editor's widgets by their object names.
struct Editor
{
    // Builds the dialog for pUser (nullptr for a new user) and shows it before the lookups, so
    // visibility checks and visualRect geometry see a laid-out dialog. Each pointer is null if no
    // child has that object name.
    explicit Editor(CUserBean* pUser) : dlg(pUser, nullptr)
    {
        dlg.show();
        level = dlg.findChild<QComboBox*>(QStringLiteral("cbUserLevel"));
        name = dlg.findChild<QLineEdit*>(QStringLiteral("editUsername"));
        password = dlg.findChild<QLineEdit*>(QStringLiteral("editPassword"));
        confirm = dlg.findChild<QLineEdit*>(QStringLiteral("editConfirm"));
        table = dlg.findChild<PrivilegeView*>(QStringLiteral("oPrivilege"));
        camera = dlg.findChild<PermissionCameraPanel*>(QStringLiteral("oCamera"));
        device = dlg.findChild<PermissionDevicePanel*>(QStringLiteral("oDevice"));
        ok = dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"));
    }
    // An unchecked static_cast: the view's model is taken to be a PrivilegeModel.
    PrivilegeModel* model() const { return static_cast<PrivilegeModel*>(table->model()); }
    // A linear search of the model's backing rows by capability id. It returns -1 when the current
    // level does not list that row, for example 300 after switching to level index 1.
    int row(int nCapability) const
    {
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (model()->m_pRows->at(r).nCapabilityId == nCapability)
                return r;
        }
        return -1;
    }
    // Capability ids in model order, read straight from m_pRows rather than through data().
    QList<int> rowIds() const
    {
        QList<int> lst;
        for (const PrivilegeItem& item : *model()->m_pRows)
            lst << item.nCapabilityId;
        return lst;
    }
    // A click on the row's check box (or, with bCheckBox false, on its name).
    void click(int nCapability, bool bCheckBox = true, Qt::MouseButton button = Qt::LeftButton)
    {
        // Column 0 holds the check box and column 2 the name, so bCheckBox picks which cell is
        // hit.
        const QModelIndex index = model()->index(row(nCapability), bCheckBox ? 0 : 2);
        // The indicator rect comes from the table's own style for an option built like the view's,
        // so the click lands inside the box whatever style is active. HasCheckIndicator asks the
        // style to lay out a check box in the cell.
        QStyleOptionViewItem opt;
        opt.initFrom(table);
        opt.rect = table->visualRect(index);
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        opt.widget = table;
        const QPoint pt =
            bCheckBox ? table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, table).center()
                      : opt.rect.center();
        // Clicks go to the viewport, which is the widget that receives an item view's mouse
        // events.
        QTest::mouseClick(table->viewport(), button, Qt::NoModifier, pt);
    }
    // Both fields are cleared first, so a second call replaces the text rather than appending to
    // it. The same text goes into each field, so the password and its confirmation match.
    void typePassword(const QString& str)
    {
        password->clear();
        confirm->clear();
        QTest::keyClicks(password, str);
        QTest::keyClicks(confirm, str);
    }

    // Declared first, so it is built before the pointers looked up inside it. As their parent it
    // owns those widgets, so the pointers are valid only while this Editor lives.
    UserInfo dlg;
    QComboBox* level;
    QLineEdit* name;
    QLineEdit* password;
    QLineEdit* confirm;
    PrivilegeView* table;
    PermissionCameraPanel* camera;
    PermissionDevicePanel* device;
    QPushButton* ok;
};

// Every node id of a kind in a tree, and the ids of the checked ones.
QList<qint64> TreeIds(TreeModel* pModel, int nNodeType, bool bCheckedOnly)
{
    QList<TreeItem*> lstItems;
    pModel->GetAllItems(nullptr, lstItems);
    QList<qint64> lst;
    for (TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType != nNodeType)
            continue;
        const QModelIndex index = pModel->GetItemIndex(pItem);
        // The check state is read through data() with CheckStateRole, the path the view uses. With
        // bCheckedOnly false, every node of the type is kept whatever its state.
        if (bCheckedOnly && pModel->data(index, Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        // The node id is m_varData as a 64-bit integer, so the result compares directly with the
        // qint64 ids the service stores.
        lst << pItem->m_bean.m_varData.toLongLong();
    }
    return lst;
}

// Sets a node's check as a click on its check box does.
void CheckNode(TreeModel* pModel, qint64 lId, bool bOn, int nNodeType = 8)
{
    // Only the first node whose type and id both match is changed, and the helper returns right
    // after it.
    QList<TreeItem*> lstItems;
    pModel->GetAllItems(nullptr, lstItems);
    for (TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType == nNodeType && pItem->m_bean.m_varData.toLongLong() == lId) {
            // setData goes through the model, so sel_changed fires as it would for a user click;
            // settingChecksIsSilent counts exactly one.
            pModel->setData(pModel->GetItemIndex(pItem), bOn ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            return;
        }
    }
    // QFAIL records the failure and returns from this helper only, so the calling test keeps
    // running.
    QFAIL("no such node");
}

} // namespace

class TestUserEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void adminAddsAdministratorThenOperator();
    void administratorWithholdsOneCamera();
    void operatorGrantedTwoCamerasSeesOnlyThose();
    void choosingCameraChecksRow();
    void passwordKeptUnlessEdited();
    void refusedSaveKeepsDialogOpen_data();
    void refusedSaveKeepsDialogOpen();
    void noLevelNoSave();
    void viewSignals();
    void settingChecksIsSilent();

private:
    // A fresh site per test function, made in init() and destroyed in cleanup().
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestUserEditor::init()
{
    m_pSite.reset(new LoggedInSite());
    // Each test starts only from a site that reports a successful login.
    QVERIFY(m_pSite->isLoggedIn());
}

void TestUserEditor::cleanup()
{
    // The site is destroyed before the next init() builds another.
    m_pSite.reset();
}

void TestUserEditor::adminAddsAdministratorThenOperator()
{
    Editor ed(nullptr);
    // Two levels are offered to the site's default login, with Administrator preselected at index
    // 0.
    QCOMPARE(ed.level->count(), 2);
    QCOMPARE(ed.level->currentText(), QStringLiteral("Administrator"));
    const int nAllRows = ed.model()->rowCount();
    QVERIFY(nAllRows > 20);
    // A new administrator starts with every offered row checked.
    QCOMPARE(ed.model()->m_lstChecked.size(), nAllRows);

    // Index 1 removes five rows, the same five ids offeredRows expects an operator to lack, and
    // clears all checks.
    ed.level->setCurrentIndex(1);
    QCOMPARE(ed.model()->rowCount(), nAllRows - 5);
    QVERIFY(ed.model()->m_lstChecked.isEmpty());
    for (int nId : {300, 605, 900, 1000, 1100})
        QVERIFY(!ed.rowIds().contains(nId));

    // The editor is switched back to index 0 before saving, so the saved record carries level 1.
    ed.level->setCurrentIndex(0);
    QTest::keyClicks(ed.name, QStringLiteral("boss"));
    ed.typePassword(QStringLiteral("boss123"));
    ed.ok->click();
    QCOMPARE(ed.dlg.result(), int(QDialog::Accepted));
    const CUserBean saved = UserNamed("boss");
    QCOMPARE(saved.m_nLevel, 1);
    // Right 29 appears exactly once in the menu list, so switching the level away and back does
    // not duplicate it.
    QVERIFY(std::count(saved.m_listMenuPerm.begin(), saved.m_listMenuPerm.end(), 29) == 1);
    QVERIFY(saved.m_mapResPerm.count(5) && saved.m_mapResPerm.count(6));
    // Key 0 is present with an empty list. For an administrator that list records withheld
    // cameras, as the next test shows by withholding one.
    QVERIFY(saved.m_mapResPerm.at(0).m_listResId.empty());
}

void TestUserEditor::administratorWithholdsOneCamera()
{
    Editor ed(nullptr);
    QTest::keyClicks(ed.name, QStringLiteral("boss"));
    ed.typePassword(QStringLiteral("boss123"));
    // Clicking the name of row 100, not its box, selects the row and shows the camera panel alone.
    ed.click(100, false);
    QVERIFY(ed.camera->isVisible());
    QVERIFY(!ed.device->isVisible());
    const QList<qint64> lstAll = TreeIds(ed.camera->GetTreeModel(), 8, false);
    QVERIFY(lstAll.size() > 3);
    // For an administrator, every camera in row 100's tree starts checked.
    QCOMPARE(TreeIds(ed.camera->GetTreeModel(), 8, true), lstAll);

    // Unchecking the third camera is what becomes the withheld id on save.
    CheckNode(ed.camera->GetTreeModel(), lstAll.at(2), false);
    // Two-way audio shows both trees, everything checked.
    ed.click(500, false);
    // findChild without a name takes the first QTabWidget under the dialog.
    auto* pTabs = ed.dlg.findChild<QTabWidget*>();
    QCOMPARE(pTabs->count(), 2);
    QCOMPARE(pTabs->tabText(0), QStringLiteral("Camera"));
    QCOMPARE(pTabs->tabText(1), QStringLiteral("Device"));
    QCOMPARE(TreeIds(ed.device->GetTreeModel(), 4, true), TreeIds(ed.device->GetTreeModel(), 4, false));
    // The camera tree now shows row 500's own selection, fully checked. The camera unchecked
    // earlier stays withheld only under row 100's key 0, as the saved record shows.
    QCOMPARE(TreeIds(ed.camera->GetTreeModel(), 8, true), lstAll);

    ed.ok->click();
    QCOMPARE(ed.dlg.result(), int(QDialog::Accepted));
    // Key 0 holds just the unchecked camera, not the granted ones.
    QCOMPARE(UserNamed("boss").m_mapResPerm.at(0).m_listResId, std::list<long long>{lstAll.at(2)});
}

void TestUserEditor::operatorGrantedTwoCamerasSeesOnlyThose()
{
    Editor ed(nullptr);
    ed.level->setCurrentIndex(1);
    QTest::keyClicks(ed.name, QStringLiteral("op3"));
    ed.typePassword(QStringLiteral("op3pass"));
    // For an operator, ticking row 100's box checks the row but leaves every camera unchecked.
    ed.click(100);
    QVERIFY(ed.model()->m_lstChecked.contains(100));
    QVERIFY(TreeIds(ed.camera->GetTreeModel(), 8, true).isEmpty());
    const QList<qint64> lstAll = TreeIds(ed.camera->GetTreeModel(), 8, false);
    CheckNode(ed.camera->GetTreeModel(), lstAll.at(0), true);
    CheckNode(ed.camera->GetTreeModel(), lstAll.at(1), true);
    ed.ok->click();
    QCOMPARE(ed.dlg.result(), int(QDialog::Accepted));
    // The lists are converted to QList for QCOMPARE, and the order must match too.
    const std::list<long long> lstGranted{lstAll.at(0), lstAll.at(1)};
    const std::list<long long> lstStored = UserNamed("op3").m_mapResPerm.at(0).m_listResId;
    QCOMPARE(QList<long long>(lstStored.begin(), lstStored.end()),
             QList<long long>(lstGranted.begin(), lstGranted.end()));

    // The operator, logged in, has live view on those two only.
    QCOMPARE(m_pSite->login("op3", "op3pass"), 0);
    int nLive = 0;
    for (qint64 lChn : lstAll) {
        // The channel id's low 32 bits are cast to the device id, which is needed for the
        // channel-list query.
        const DEV_ID lDev = static_cast<qint32>(lChn & 0xFFFFFFFF);
        std::list<CChannelBean> lstChn;
        QCOMPARE(m_pSite->svc()->DevGetChannelList(lDev, 0, 0xFFFFFFFFu, lstChn), 0);
        for (const CChannelBean& chn : lstChn) {
            if (chn.m_lChnId != lChn)
                continue;
            // The live-view ability is read under the operator's session, so it reflects that
            // user's rights.
            const bool bLive = (chn.m_nAbility & CHN_ABILITY_LIVE) != 0;
            QCOMPARE(bLive, lChn == lstAll.at(0) || lChn == lstAll.at(1));
            nLive += bLive;
        }
    }
    // The count also catches a granted channel that no channel list returned, which the
    // per-channel check alone would miss.
    QCOMPARE(nLive, 2);
}

void TestUserEditor::choosingCameraChecksRow()
{
    Editor ed(nullptr);
    ed.level->setCurrentIndex(1);
    // Clicking the name only selects row 102; the row stays unchecked.
    ed.click(102, false);
    QVERIFY(!ed.model()->m_lstChecked.contains(102));
    const QList<qint64> lstAll = TreeIds(ed.camera->GetTreeModel(), 8, false);
    CheckNode(ed.camera->GetTreeModel(), lstAll.at(0), true);
    // Checking one camera in the tree checks the row it belongs to, and no other row.
    QCOMPARE(ed.model()->m_lstChecked, QList<int>{102});
    QCOMPARE(ed.model()->data(ed.model()->index(ed.row(102), 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestUserEditor::passwordKeptUnlessEdited()
{
    // Collects the messages shown during the test; they are read with All() and Kinds().
    testsupport::Messages msgs;
    CUserBean manager = UserNamed("manager");
    {
        Editor ed(&manager);
        // An existing user's password field opens empty, and saving it untouched keeps the stored
        // password, as the login below proves.
        QVERIFY(ed.password->text().isEmpty());
        ed.ok->click();
        QCOMPARE(ed.dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(m_pSite->login("manager", "manager123"), 0);
    // login() without arguments returns to the site's default account before the second edit.
    QCOMPARE(m_pSite->login(), 0);
    {
        // The record is read again so the editor starts from what the first save stored.
        manager = UserNamed("manager");
        Editor ed(&manager);
        // An edited administrator password may not be emptied.
        QTest::keyClicks(ed.password, QStringLiteral("x"));
        // Typing one character and erasing it leaves the field empty but edited, and the dialog
        // refuses that for an administrator.
        QTest::keyClick(ed.password, Qt::Key_Backspace);
        ed.ok->click();
        QVERIFY(ed.dlg.result() != int(QDialog::Accepted));
        QVERIFY(msgs.All().contains(QStringLiteral("The admin password must be set.")));
        ed.typePassword(QStringLiteral("fresh42"));
        ed.ok->click();
        QCOMPARE(ed.dlg.result(), int(QDialog::Accepted));
    }
    // After the second save the old password fails and the new one works.
    QVERIFY(m_pSite->login("manager", "manager123") != 0);
    QCOMPARE(m_pSite->login("manager", "fresh42"), 0);
}

void TestUserEditor::refusedSaveKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("strEdited"); // empty: a new user
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<int>("nCode");
    // Each row makes the named service operation fail once with nCode. The first two rows differ
    // only in the code.
    QTest::newRow("add, name in use") << QString() << "UserAddElement" << 5072;
    QTest::newRow("add, no right") << QString() << "UserAddElement" << 2026;
    QTest::newRow("edit, no right") << "operator2"
                                    << "UserModifyElement" << 2026;
}

void TestUserEditor::refusedSaveKeepsDialogOpen()
{
    QFETCH(QString, strEdited);
    QFETCH(QString, strOperation);
    QFETCH(int, nCode);
    testsupport::Messages msgs;
    // With strEdited empty, UserNamed("") yields a default bean that is never passed to the
    // editor.
    CUserBean edited = UserNamed(strEdited.toStdString());
    const CUserBean before = edited;
    Editor ed(strEdited.isEmpty() ? nullptr : &edited);
    if (strEdited.isEmpty()) {
        ed.level->setCurrentIndex(1);
        QTest::keyClicks(ed.name, QStringLiteral("dup"));
    }
    ed.typePassword(QStringLiteral("fresh42"));
    // Arms a single failure of strOperation right before the click.
    SimControl::FailNext(strOperation.toStdString(), 1, nCode);
    ed.ok->click();
    QVERIFY(ed.dlg.isVisible());
    QVERIFY(ed.dlg.result() != int(QDialog::Accepted));
    // Exactly one message is shown: the error text for nCode.
    QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    // What was typed is still there to save again.
    QCOMPARE(ed.name->text(), strEdited.isEmpty() ? QStringLiteral("dup") : strEdited);
    QCOMPARE(ed.password->text(), QStringLiteral("fresh42"));
    QCOMPARE(ed.confirm->text(), QStringLiteral("fresh42"));
    // The refused add left no user named dup.
    QCOMPARE(UserNamed("dup").m_lUserId, -1LL);
    // The refused modify left the stored password unchanged.
    if (!strEdited.isEmpty())
        QCOMPARE(UserNamed(strEdited.toStdString()).m_strPassword, before.m_strPassword);
}

void TestUserEditor::noLevelNoSave()
{
    // Logged in as operator, the editor offers no level at all, and the save button stays
    // disabled.
    QCOMPARE(m_pSite->login("operator", "operator123"), 0);
    Editor ed(nullptr);
    QCOMPARE(ed.level->count(), 0);
    QVERIFY(!ed.ok->isEnabled());
}

void TestUserEditor::viewSignals()
{
    Editor ed(nullptr);
    ed.level->setCurrentIndex(1);
    QStringList lstOrder;
    connect(ed.table, &PrivilegeView::switch_row, this, [&](QModelIndex) { lstOrder << "switch"; });
    connect(ed.table, &PrivilegeView::click_check, this, [&](QModelIndex) { lstOrder << "check"; });
    // A left click on the box emits switch_row first, then click_check.
    ed.click(101);
    QCOMPARE(lstOrder, (QStringList{"switch", "check"}));
    lstOrder.clear();
    // A click on the name selects the row without toggling it.
    ed.click(101, false);
    QCOMPARE(lstOrder, QStringList{"switch"});
    lstOrder.clear();
    // The right button on the box emits the same two signals as the left one.
    ed.click(101, true, Qt::RightButton);
    QCOMPARE(lstOrder, (QStringList{"switch", "check"}));
    QVERIFY(ed.model()->m_lstChecked.contains(101));
    lstOrder.clear();
    // The table is made tall enough that a point 200 pixels below the last row's top is empty
    // viewport. A click there hits no index and must emit nothing.
    ed.table->resize(ed.table->width(), 2000);
    const QPoint ptBelow(10, ed.table->rowViewportPosition(ed.model()->rowCount() - 1) + 200);
    QTest::mouseClick(ed.table->viewport(), Qt::LeftButton, Qt::NoModifier, ptBelow);
    QVERIFY(lstOrder.isEmpty());
}

void TestUserEditor::settingChecksIsSilent()
{
    PermissionCameraPanel camera(nullptr, true);
    PermissionDevicePanel device(nullptr, true);
    QSignalSpy spyCamera(&camera, &DevicePanel::sel_changed);
    QSignalSpy spyDevice(&device, &DevicePanel::sel_changed);
    const QList<qint64> lstChn = TreeIds(camera.GetTreeModel(), 8, false);
    const QList<qint64> lstDev = TreeIds(device.GetTreeModel(), 4, false);
    QVERIFY(!lstChn.isEmpty() && !lstDev.isEmpty());
    // SetCheckedItems changes checks without emitting sel_changed, whereas the setData in
    // CheckNode below emits it once.
    camera.SetCheckedItems(lstChn.mid(0, 2), 8, true);
    device.SetCheckedItems(lstDev.mid(0, 1), 4, true);
    QCOMPARE(TreeIds(camera.GetTreeModel(), 8, true), lstChn.mid(0, 2));
    QCOMPARE(spyCamera.count(), 0);
    QCOMPARE(spyDevice.count(), 0);
    CheckNode(device.GetTreeModel(), lstDev.at(0), false, 4);
    QCOMPARE(spyDevice.count(), 1);
    // the device tree holds devices only
    QVERIFY(TreeIds(device.GetTreeModel(), 8, false).isEmpty());
}

// The test class is declared in this .cpp, so its moc output is included right after the main
// macro.
TORVEL_TEST_MAIN(TestUserEditor)
#include "tst_user_editor.moc"
