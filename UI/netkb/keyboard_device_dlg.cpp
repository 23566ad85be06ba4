/*
 * Builds a checkable tree of camera groups and the cameras in them that can still be numbered, and
 * hands the checked cameras to the service on OK. LoadTree runs once, from the constructor. It
 * first reads the cameras already numbered, then walks each group. It skips members that are
 * already numbered, whose device cannot be read, whose status IsOnline rejects, or whose type
 * IsCloudDevice matches. The search box feeds the tree model's filter.
 */
#include "keyboard_device_dlg.h"

#include "device_group_util.h"
#include "pop_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "ui_keyboard_device_dlg.h"

#include "ServiceManager.h"

#include <QSet>

#include <algorithm>
#include <list>

namespace {

// A status counts as online only when it equals one of these three codes.
bool IsOnline(int nStatus)
{
    return nStatus == 0 || nStatus == 2014 || nStatus == 5095;
}

// Device types inside this closed range are left out of the picker.
bool IsCloudDevice(int nDevType)
{
    return nDevType >= 36867 && nDevType <= 36871;
}

} // namespace

Keyboard_Device_Dlg::Keyboard_Device_Dlg(QWidget* parent)
    : DialogEx(parent), ui(new Ui::Keyboard_Device_Dlg), m_pModel(nullptr)
{
    ui->setupUi(this);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    // The model has no parent; the destructor deletes it after the view lets go of it.
    m_pModel = new TreeModel(ui->cameraTree, true, false, false, false, 0, nullptr);
    ui->cameraTree->setModel(m_pModel);
    LoadTree();
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &Keyboard_Device_Dlg::on_Filter);
    setWindowTitle(tr("Add Item"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Expanded after LoadTree, so every group shows its cameras at once.
    ui->cameraTree->expandAll();
}

Keyboard_Device_Dlg::~Keyboard_Device_Dlg()
{
    // The search box reports its last text while it goes; the model must not be reached then.
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    ui->cameraTree->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void Keyboard_Device_Dlg::LoadTree()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CNetKBCameraInfo> lstNumbered;
    // The return code is not checked: a failed read leaves the set empty, and then no camera is
    // skipped as already numbered.
    pSvc->NetKBGetCamera(lstNumbered);
    QSet<long long> setNumbered;
    for (const CNetKBCameraInfo& info : lstNumbered)
        setNumbered.insert(info.llCameraId);

    // Every AddItem and DeleteItem below happens between BeginUpdate and EndUpdate, and the early
    // return on a failed query also closes the update.
    m_pModel->BeginUpdate(false);
    std::list<CGroupBean> lstGroup;
    if (pSvc->GroupQueryElement(lstGroup, 1) != 0) {
        m_pModel->EndUpdate(false, false);
        return;
    }
    for (const CGroupBean& group : lstGroup) {
        TreeItem groupProto;
        // The group node keeps only the low 32 bits of the group id.
        groupProto.m_bean.m_varData = static_cast<int>(group.m_lGroupId & 0xFFFFFFFFLL);
        groupProto.m_bean.m_strText = DeviceGroupUtil::DisplayName(group.m_lGroupId, group.m_strGroupName);
        groupProto.m_bean.m_nNodeType = TREE_NODE_ORG;
        groupProto.m_strIcon = QStringLiteral(":/pic/widget/folder_expand.png");
        TreeItem* pGroup = m_pModel->AddItem(groupProto, nullptr);
        for (const CGroupMember& member : group.m_listMember) {
            if (setNumbered.contains(member.m_lMemberId))
                continue;
            // The low 32 bits of a member id give its device id, the same split the Edit dialog
            // uses.
            const DEV_ID lDev = static_cast<DEV_ID>(static_cast<qint32>(member.m_lMemberId & 0xFFFFFFFFLL));
            CDeviceBean dev;
            if (pSvc->DevGetElement(lDev, dev) != 0)
                continue;
            if (!IsOnline(dev.m_nStatus) || IsCloudDevice(dev.m_nDevType))
                continue;
            TreeItem cameraProto;
            // The group id goes into the high 32 bits and the device id into the low 32. For group
            // 3 and device 17 this gives (3<<32)|17 = 12884901905, the camera id that OK sends to
            // the service.
            cameraProto.m_bean.m_varData =
                static_cast<qlonglong>((group.m_lGroupId << 32) | (dev.m_lDevId & 0xFFFFFFFFLL));
            cameraProto.m_bean.m_strText = QString::fromStdString(member.m_strName);
            cameraProto.m_bean.m_nNodeType = TREE_NODE_CAMERA;
            cameraProto.m_strIcon = QStringLiteral(":/pic/tree_node/dev_ipc.png");
            m_pModel->AddItem(cameraProto, pGroup);
        }
        // A group with nothing left to number is not offered.
        if (pGroup->ChildCount() == 0)
            m_pModel->DeleteItem(pGroup, nullptr);
    }
    m_pModel->EndUpdate(false, false);
}

void Keyboard_Device_Dlg::on_Filter(QString str)
{
    m_strFilter = str;
    m_pModel->SetFilter(str);
}

void Keyboard_Device_Dlg::on_btnOK_clicked()
{
    QList<TreeItem*> lstChecked;
    // Only camera nodes are collected; checked group nodes add nothing.
    m_pModel->GetCheckedItemsByType(lstChecked, TREE_NODE_CAMERA);
    // The checked list is walked from its end, so the service gets the cameras last checked
    // first.
    std::list<long long> lstIds;
    for (auto it = lstChecked.crbegin(); it != lstChecked.crend(); ++it)
        lstIds.push_back((*it)->m_bean.m_varData.toLongLong());
    if (lstIds.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Select a camera."), "", -1, ""));
        return;
    }
    const int rc = CServiceManager::GetInstance()->NetKBSetCamera(lstIds);
    if (rc != 0) {
        // The checks stay, so that the operator can send them again.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
        return;
    }
    // The checks are cleared only after the service has accepted the cameras.
    m_pModel->UncheckAll();
    accept();
}

void Keyboard_Device_Dlg::on_btnCancel_clicked()
{
    close();
}
