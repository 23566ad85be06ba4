/*
 * Keeps the group tree in step with the library. The constructor builds the model, subscribes to
 * group events and fills the tree; refreshGroupList rebuilds every node from a fresh query, and
 * each add, rename or delete ends with such a rebuild. Events arrive on a library thread in
 * Update, are copied into m_pendingEvents and reach groupEventReport through a queued signal,
 * which takes the copy back on the GUI thread. UpdatePermission stores the operator's right in
 * m_bAllowed, which gates both the tool buttons and the node buttons; group 1 gets neither rename
 * nor delete.
 */
#include "dev_manage_group.h"
#include "device_page_util.h"
#include "svc_access.h"

#include "device_group_util.h"
#include "group_info.h"
#include "my_messag_box.h"
#include "pinyin_manager.h"
#include "pop_info.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_dev_manage_group.h"

#include "ServiceManager.h"

#include <list>

namespace {

// Item buttons of a group node.
const int kButtonRename = 0;
// Ids given to TreeItemButton in refreshGroupList and compared with the nButton that
// on_pushTreeItemButton receives.
const int kButtonDelete = 1;

// Shared by the edit, delete and no-selection paths to show one line in the pop-up area.
void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

} // namespace

DevManageGroup::DevManageGroup(QWidget* parent)
    : QWidget(parent), ui(new Ui::DevManageGroup), m_pModel(nullptr), m_bAllowed(true)
{
    // Registering the pointer type lets report_event carry it across the queued connection made
    // below.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    ui->setupUi(this);
    ui->ToolPanel->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->oAddGroupBtn->setObjectName(QStringLiteral("ScenebtnAdd"));
    ui->oAddGroupBtn->setToolTip(tr("Add"));
    ui->oModifyGroupBtn->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->oModifyGroupBtn->setToolTip(tr("Edit"));
    ui->oDelGroupBtn->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->oDelGroupBtn->setToolTip(tr("Delete"));

    m_pModel = new TreeModel(ui->treeView, false, false, false, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetDragEnabled(true, true, false);

    Svc()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
    // Update emits from the library's thread; the queued connection runs groupEventReport on this
    // widget's thread.
    connect(this, &DevManageGroup::report_event, this, &DevManageGroup::groupEventReport, Qt::QueuedConnection);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &DevManageGroup::on_pushTreeItemButton);
    refreshGroupList();
}

DevManageGroup::~DevManageGroup()
{
    // Detaching first stops further Update calls before the pending copies are dropped.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    m_pendingEvents.Clear();
    // The view lets go of the model before it is deleted, so it never points at a freed model.
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void DevManageGroup::refreshGroupList()
{
    m_pModel->BeginUpdate(true);
    std::list<CGroupBean> lstGroups;
    // A failing query adds no node, so the tree ends empty rather than stale.
    if (Svc()->GroupQueryElement(lstGroups, 1) == 0) {
        for (const CGroupBean& group : lstGroups) {
            TreeItem prototype;
            // The group id rides in m_varData as an int; every handler reads it back with toInt.
            prototype.m_bean.m_varData = static_cast<int>(group.m_lGroupId);
            prototype.m_bean.m_nNodeType = TREE_NODE_GROUP;
            prototype.m_bean.m_strText = DeviceGroupUtil::DisplayName(group.m_lGroupId, group.m_strGroupName);
            prototype.m_strIcon = QStringLiteral(":/pic/widget/folder_expand.png");
            // Group 1 gets no rename or delete button, matching EnableGroupCommands, which
            // disables Edit and Delete for it.
            if (group.m_lGroupId != 1) {
                prototype.m_lstButton << TreeItemButton(kButtonRename, QStringLiteral(":/pic/button/edit_normal.png"))
                                      << TreeItemButton(kButtonDelete, QStringLiteral(":/pic/button/del_normal.png"));
            }
            m_pModel->AddItem(prototype, nullptr);
        }
    }
    m_pModel->EndUpdate(false, true);
}

void DevManageGroup::Update(CEventBean& event)
{
    if (event.m_nEventType != EVENT_ORG_TREE && event.m_nEventType != EVENT_GROUP_CHANGED)
        return;
    // The library's reference is not kept; the copy is what crosses the thread.
    emit report_event(m_pendingEvents.Copy(event));
}

void DevManageGroup::groupEventReport(CEventBean* pEventBean)
{
    // Take hands the copy back; the unique_ptr frees it when this slot returns, whether or not the
    // tree is rebuilt.
    const std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEventBean);
    if (event && (event->m_nEventType == EVENT_ORG_TREE || event->m_nEventType == EVENT_GROUP_CHANGED))
        refreshGroupList();
}

void DevManageGroup::EnableGroupCommands(ORG_ID lGroupId)
{
    // With the right, id 5 enables both buttons, id 1 disables both, and -1 enables both, after
    // which the click handlers find no current item and say so.
    const bool bEnabled = m_bAllowed && lGroupId != 1;
    if (m_bAllowed) {
        ui->oModifyGroupBtn->setEnabled(bEnabled);
        ui->oDelGroupBtn->setEnabled(bEnabled);
    } else {
        TxtRc::SetRight(ui->oModifyGroupBtn, false);
        TxtRc::SetRight(ui->oDelGroupBtn, false);
    }
}

void DevManageGroup::UpdatePermission()
{
    m_bAllowed = Svc()->SessionQueryUserPermission(kPermManageDevices) == 1;
    TxtRc::SetRight(ui->oAddGroupBtn, m_bAllowed);
    TxtRc::SetRight(ui->oDelGroupBtn, m_bAllowed);
    TxtRc::SetRight(ui->oModifyGroupBtn, m_bAllowed);
    TreeItem* pItem = ui->treeView->GetCurrentItem();
    // Re-applied for the current node so the default group stays disabled after the right changes.
    EnableGroupCommands(pItem ? pItem->m_bean.m_varData.toInt() : -1);
}

void DevManageGroup::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    auto* pItem = static_cast<TreeItem*>(index.internalPointer());
    if (!pItem)
        return;
    const ORG_ID lId = pItem->m_bean.m_varData.toInt();
    // Sent before the right is checked, so the member list follows the chosen group for every
    // operator.
    emit sendGroupId(lId);
    EnableGroupCommands(lId);
    // Without the right the node's own buttons do nothing either.
    if (!m_bAllowed)
        return;
    if (nButton == kButtonDelete)
        DeleteGroup(lId);
    else if (nButton == kButtonRename)
        EditGroup(lId);
}

void DevManageGroup::on_oAddGroupBtn_clicked()
{
    // AddGroupByName reports whether a group was added; only then is the tree rebuilt.
    if (DeviceGroupUtil::AddGroupByName(this))
        refreshGroupList();
}

void DevManageGroup::EditGroup(ORG_ID lGroupId)
{
    CGroupBean group;
    // The stored group is fetched so GroupModifyElement receives its other fields unchanged.
    if (Svc()->GroupGetElement(lGroupId, group) != 0)
        return;
    GroupInfo dlg(this);
    dlg.SetGroupName(QString::fromStdString(group.m_strGroupName));
    // A refused rename brings the dialog back with the typed name; Cancel gives it up.
    for (;;) {
        if (dlg.exec() != 1)
            return;
        const QString strName = dlg.GetGroupName();
        // A refused name ends the edit with nothing saved and no rebuild.
        if (DeviceGroupUtil::RefuseDefaultName(strName))
            return;
        group.m_strGroupName = strName.toStdString();
        const int nResult = Svc()->GroupModifyElement(group);
        if (nResult == 0)
            break;
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
    }
    // Reached only after a successful rename.
    refreshGroupList();
}

void DevManageGroup::DeleteGroup(ORG_ID lGroupId)
{
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    const int nResult = Svc()->GroupDelElement(lGroupId);
    if (nResult != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
    // Rebuilt even after a failure, so the tree shows what the library holds.
    refreshGroupList();
}

void DevManageGroup::on_oModifyGroupBtn_clicked()
{
    TreeItem* pItem = ui->treeView->GetCurrentItem();
    if (!pItem) {
        ShowFailure(tr("Please select one item."));
        return;
    }
    EditGroup(pItem->m_bean.m_varData.toInt());
}

void DevManageGroup::on_oDelGroupBtn_clicked()
{
    TreeItem* pItem = ui->treeView->GetCurrentItem();
    if (!pItem) {
        ShowFailure(tr("Please select one item."));
        return;
    }
    DeleteGroup(pItem->m_bean.m_varData.toInt());
}
