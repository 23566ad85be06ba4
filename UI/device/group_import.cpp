/*
 * Builds the import dialog's two trees from the service. The left tree lists online devices with
 * their cameras, with single cameras placed under an "IPC" folder. The right tree lists the groups
 * with their members, each member carrying rename and remove buttons. Node data tells the node
 * kinds apart: camera codes are strings, groups are ints and members are unsigned 64-bit ids. An
 * import sends camera codes from the left tree to the group current on the right and then rebuilds
 * the group tree; renames and removals also end in a reload.
 */
#include "group_import.h"
#include "svc_access.h"

#include "device_group_util.h"
#include "dialog_title.h"
#include "group_info.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "ui_group_import.h"

#include "ServiceManager.h"

#include <QCursor>
#include <QToolTip>

#include <map>

namespace {

const char* const kFolderIcon = ":/pic/widget/folder_expand.png";
const char* const kCameraIcon = ":/pic/tree_node/chn_video.png";
const char* const kCameraOfflineIcon = ":/pic/tree_node/chn_video_offline.png";
const char* const kDeviceIcon = ":/pic/tree_node/encode_device.png";
const char* const kCloudSign = ":/pic/status/cloud_sign.png";

bool IsSingleCamera(int nDevType)
{
    return nDevType == 2 || nDevType == 36868;
}

bool IsCloudDevice(int nDevType)
{
    // Device types 36867 through 36871, inclusive, get the cloud sign.
    return nDevType >= 36867 && nDevType <= 36871;
}

// Member nodes alone carry an unsigned 64-bit id; group nodes carry an int.
bool IsMemberNode(const TreeItem* item)
{
    return item && item->m_bean.m_varData.type() == QVariant::ULongLong;
}

void ShowError(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

// The cameras of the nodes that carry a camera code.
void AppendCameras(const QList<TreeItem*>& lstItem, std::list<CCameraInfo>& lstCamera)
{
    // Each camera gets only its code, from the node's data, and its name, from the node's text;
    // folders and device nodes hold an empty string and are skipped.
    for (const TreeItem* item : lstItem) {
        const QString strCode = item->m_bean.m_varData.toString();
        if (strCode.isEmpty())
            continue;
        CCameraInfo cam;
        cam.m_strCameraCode = strCode.toStdString();
        cam.m_strName = item->m_bean.m_strText.toStdString();
        lstCamera.push_back(cam);
    }
}

} // namespace

GroupImport::GroupImport(QWidget* parent)
    : DialogEx(parent), ui(new Ui::GroupImport), m_pEncModel(nullptr), m_pGroupModel(nullptr)
{
    ui->setupUi(this);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->ImportLeftFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->ImportRightFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->ImportLeftTopFrame->setObjectName(QStringLiteral("PanelCtrl"));
    ui->ImportRightTopFrame->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnImportSel->setObjectName(QStringLiteral("btnStep1"));
    ui->btnImportAll->setObjectName(QStringLiteral("btnStep1"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pTitle->SetMaxBtnVisible(false);

    connect(ui->oGroupTree, &TreeViewEx::click_left_button, this, &GroupImport::on_pushTreeItemButton);
    connect(ui->oGroupTree, &TreeViewEx::mouse_over_button, this, &GroupImport::OnMouseOverTreeButton);
    connect(ui->oEncFilter, &SearchEdit::input_changed, this, &GroupImport::onFilterEnc);
    connect(ui->oGroupFilter, &SearchEdit::input_changed, this, &GroupImport::onFilterGroup);

    m_pEncModel = new TreeModel(ui->oEncTree, true, false, false, false, 0, nullptr);
    ui->oEncTree->setModel(m_pEncModel);
    // Each model is set on its view before it is filled.
    LoadEncoderTree();
    m_pGroupModel = new TreeModel(ui->oGroupTree, false, false, false, false, 0, nullptr);
    ui->oGroupTree->setModel(m_pGroupModel);
    LoadGroupTree();
}

GroupImport::~GroupImport()
{
    // The search boxes report their last text while they go; the models must not be reached then.
    disconnect(ui->oEncFilter, nullptr, this, nullptr);
    disconnect(ui->oGroupFilter, nullptr, this, nullptr);
    disconnect(ui->oGroupTree, nullptr, this, nullptr);
    // The views let go of their models before the models are deleted, so no view is left pointing
    // at a freed model.
    ui->oEncTree->setModel(nullptr);
    ui->oGroupTree->setModel(nullptr);
    delete m_pEncModel;
    delete m_pGroupModel;
    delete ui;
}

void GroupImport::SetCurrentGroup(int nGroupId)
{
    // Group nodes hold their id as an int QVariant, matching the data LoadGroupTree stores, so the
    // lookup can find them.
    m_pGroupModel->SetCurrentItem(QVariant(nGroupId), TREE_NODE_ANY);
}

void GroupImport::LoadEncoderTree()
{
    m_pEncModel->BeginUpdate(false);
    std::map<DEV_ID, std::list<CCameraInfo>> mapDev;
    if (Svc()->DevGetAllDevAndCameraMap(mapDev) != 0) {
        // The early return still ends the update that was begun.
        m_pEncModel->EndUpdate(false, false);
        return;
    }
    TreeItem folder;
    // An empty string as data keeps the folder out of AppendCameras.
    folder.m_bean.m_varData = QString();
    folder.m_bean.m_strText = tr("IPC");
    folder.m_strIcon = QLatin1String(kFolderIcon);
    // The folder is added even when no single camera follows it.
    TreeItem* pIpcFolder = m_pEncModel->AddItem(folder, nullptr);
    for (const auto& kv : mapDev) {
        CDeviceBean dev;
        // Devices that cannot be read, or whose status is not online, are left out along with all
        // their cameras.
        if (Svc()->DevGetElement(kv.first, dev) != 0 || !IsOnlineStatus(dev.m_nStatus))
            continue;
        const bool bCloud = IsCloudDevice(dev.m_nDevType);
        TreeItem device;
        device.m_bean.m_strText = QString::fromStdString(dev.m_strName);
        // Single cameras go under the "IPC" folder; other devices become top-level nodes (null
        // parent) with their cameras beneath them.
        TreeItem* pParent = nullptr;
        if (IsSingleCamera(dev.m_nDevType)) {
            // A camera without its code could never be imported.
            if (dev.m_strDevCode.empty())
                continue;
            // A single camera's own device code serves as its camera code.
            device.m_bean.m_varData = QString::fromStdString(dev.m_strDevCode);
            device.m_bean.m_nNodeType = TREE_NODE_CAMERA;
            device.m_strIcon = QLatin1String(kCameraIcon);
            if (bCloud)
                device.m_lstStatusIcon.append(QLatin1String(kCloudSign));
            pParent = pIpcFolder;
        } else {
            device.m_bean.m_varData = QString();
            device.m_strIcon = QLatin1String(kDeviceIcon);
        }
        TreeItem* pDevice = m_pEncModel->AddItem(device, pParent);
        for (const CCameraInfo& cam : kv.second) {
            TreeItem camera;
            camera.m_bean.m_varData = QString::fromStdString(cam.m_strCameraCode);
            camera.m_bean.m_strText = QString::fromStdString(cam.m_strName);
            camera.m_bean.m_nNodeType = TREE_NODE_CAMERA;
            // A camera status of 1 gets the online icon; any other value gets the offline icon.
            camera.m_strIcon = QLatin1String(cam.m_nStatus == 1 ? kCameraIcon : kCameraOfflineIcon);
            if (bCloud)
                camera.m_lstStatusIcon.append(QLatin1String(kCloudSign));
            m_pEncModel->AddItem(camera, pDevice);
        }
    }
    m_pEncModel->EndUpdate(false, false);
    // Reapplying the current filter makes the new nodes respect the text already typed in the
    // search box.
    m_pEncModel->SetFilter(m_pEncModel->GetFilter());
    ui->oEncTree->expandAll();
}

void GroupImport::LoadGroupTree()
{
    // The current group is read before the rebuild and restored after it, so a reload keeps the
    // selection.
    const QVariant current = m_pGroupModel->GetCurrentData();
    m_pGroupModel->BeginUpdate(false);
    std::list<CGroupBean> lstGroup;
    // If the query fails, no groups are added, but the update is still ended below.
    if (Svc()->GroupQueryElement(lstGroup, 1) == 0) {
        for (const CGroupBean& group : lstGroup) {
            TreeItem node;
            // Group ids are stored as int and member ids as qulonglong; IsMemberNode and
            // on_pushTreeItemButton rely on this difference.
            node.m_bean.m_varData = static_cast<int>(group.m_lGroupId);
            node.m_bean.m_strText = DeviceGroupUtil::DisplayName(group.m_lGroupId, group.m_strGroupName);
            node.m_strIcon = QLatin1String(kFolderIcon);
            TreeItem* pGroup = m_pGroupModel->AddItem(node, nullptr);
            for (const CGroupMember& member : group.m_listMember) {
                CDeviceBean dev;
                // A member whose device cannot be read is left out, while the members after it are
                // still added.
                if (Svc()->DevGetElement(DevIdOfChn(member.m_lMemberId), dev) != 0)
                    continue;
                TreeItem item;
                item.m_bean.m_varData = static_cast<qulonglong>(member.m_lMemberId);
                item.m_bean.m_strText = QString::fromStdString(member.m_strName);
                item.m_bean.m_nNodeType = TREE_NODE_CAMERA;
                item.m_strIcon = QLatin1String(IsOnlineStatus(dev.m_nStatus) ? kCameraIcon : kCameraOfflineIcon);
                if (IsCloudDevice(dev.m_nDevType))
                    item.m_lstStatusIcon.append(QLatin1String(kCloudSign));
                // Buttons and hover icons are appended in pairs, so the nth hover icon belongs to
                // the nth button.
                item.m_lstButton.append(TreeItemButton(ButtonRename, QStringLiteral(":/pic/button/edit_normal.png")));
                item.m_lstHoverIcon.append(QStringLiteral(":/pic/button/edit_active.png"));
                item.m_lstButton.append(TreeItemButton(ButtonRemove, QStringLiteral(":/pic/button/del_normal.png")));
                item.m_lstHoverIcon.append(QStringLiteral(":/pic/button/del_active.png"));
                m_pGroupModel->AddItem(item, pGroup);
            }
        }
    }
    m_pGroupModel->EndUpdate(false, false);
    m_pGroupModel->SetFilter(m_pGroupModel->GetFilter());
    m_pGroupModel->SetCurrentItem(current, TREE_NODE_ANY);
    ui->oGroupTree->viewport()->update();
}

void GroupImport::onFilterEnc(QString strText)
{
    m_pEncModel->SetFilter(strText);
}

void GroupImport::onFilterGroup(QString strText)
{
    m_pGroupModel->SetFilter(strText);
}

void GroupImport::on_btnImportAll_clicked()
{
    // Every camera, the ones the filter hides included.
    QList<TreeItem*> lstItem;
    m_pEncModel->GetAllItems(nullptr, lstItem);
    std::list<CCameraInfo> lstCamera;
    AppendCameras(lstItem, lstCamera);
    ImportCameras(lstCamera);
}

void GroupImport::on_btnImportSel_clicked()
{
    QList<TreeItem*> lstItem;
    // Only checked nodes of camera type are collected, so device and folder checks add nothing.
    m_pEncModel->GetCheckedItemsByType(lstItem, TREE_NODE_CAMERA);
    // The checks are spent on this import, whatever its outcome.
    m_pEncModel->UncheckAll();
    std::list<CCameraInfo> lstCamera;
    AppendCameras(lstItem, lstCamera);
    ImportCameras(lstCamera);
}

void GroupImport::ImportCameras(const std::list<CCameraInfo>& lstCamera)
{
    // With an empty list, nothing is sent and no message appears.
    if (lstCamera.empty())
        return;
    const TreeItem* item = ui->oGroupTree->GetCurrentItem();
    if (!item) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a group."), "", -1, ""));
        return;
    }
    // A member node stands for its group.
    if (!m_pGroupModel->IsRoot(item->Parent()))
        item = item->Parent();
    bool bOk = false;
    // The group's int data is read as a long long. If that conversion fails, group id 0 is sent.
    const long long lGroupId = item->m_bean.m_varData.toLongLong(&bOk);
    const int nResult = Svc()->GroupImportCamera(bOk ? lGroupId : 0, lstCamera);
    // The group tree is reloaded before the result is shown, whether the import succeeded or
    // failed.
    LoadGroupTree();
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(1, nResult != 0 ? tr("Import failed.") : tr("Imported successfully."), "", -1, ""));
}

void GroupImport::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    Q_UNUSED(index);
    const TreeItem* item = ui->oGroupTree->GetCurrentItem();
    // Buttons act only on a member node; a group node, or no current item, is ignored.
    if (!IsMemberNode(item))
        return;
    // The stored unsigned id is cast back to a signed id for the service calls below.
    const long long lMemberId = static_cast<long long>(item->m_bean.m_varData.toULongLong());
    if (nButton == ButtonRemove) {
        if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
            return;
        // Removal sends the member id as stored. A failure shows its error, but the tree is
        // reloaded either way.
        const int nResult = Svc()->GroupDeleteCamera({lMemberId});
        if (nResult != 0)
            ShowError(nResult);
        LoadGroupTree();
    } else if (nButton == ButtonRename) {
        GroupInfo dlg(this);
        dlg.SetGroupName(item->m_bean.m_strText);
        if (dlg.exec() != 1)
            return;
        // A rename writes the new name into the record of the member's device, found through
        // DevIdOfChn. If reading or writing fails, the tree is not reloaded.
        const DEV_ID lDevId = DevIdOfChn(lMemberId);
        CDeviceBean dev;
        if (Svc()->DevGetElement(lDevId, dev) != 0)
            return;
        dev.m_strName = dlg.GetGroupName().toStdString();
        const int nResult = Svc()->GroupSetCamera(lDevId, dev);
        if (nResult != 0) {
            ShowError(nResult);
            return;
        }
        LoadGroupTree();
    }
}

void GroupImport::OnMouseOverTreeButton(int nButton)
{
    // Only the two member buttons get a tooltip; any other button number shows none.
    if (nButton == ButtonRename)
        QToolTip::showText(QCursor::pos(), tr("Rename"));
    else if (nButton == ButtonRemove)
        QToolTip::showText(QCursor::pos(), tr("Delete"));
}
