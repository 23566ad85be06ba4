/*
 * Fills a checkable tree with every decoding device and, under each online one, the walls the
 * service has not numbered yet. On OK it sends the ids of the checked walls to the service in one
 * call. LoadTree runs once, from the constructor, between the model's BeginUpdate and EndUpdate.
 * Only wall nodes get TREE_NODE_DECODE, so on_btnOK_clicked collects walls and never devices.
 */
#include "keyboard_xwwall_dlg.h"

#include "pop_info.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "ui_keyboard_xwwall_dlg.h"

#include "ServiceManager.h"

#include <QSet>

#include <list>

Keyboard_XWWall_Dlg::Keyboard_XWWall_Dlg(QWidget* parent)
    : DialogEx(parent), ui(new Ui::Keyboard_XWWall_Dlg), m_pModel(nullptr)
{
    ui->setupUi(this);
    // The TreeModel is created without a parent and deleted in the destructor after the tree lets
    // go of it.
    m_pModel = new TreeModel(ui->XWWallTree, true, false, false, false, 0, nullptr);
    ui->XWWallTree->setModel(m_pModel);
    LoadTree();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Add Item"));
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
}

Keyboard_XWWall_Dlg::~Keyboard_XWWall_Dlg()
{
    ui->XWWallTree->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void Keyboard_XWWall_Dlg::LoadTree()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    m_pModel->BeginUpdate(false);
    std::list<DEV_ID> lstDev;
    // Without a device list the tree stays empty, but the update begun above is still ended.
    if (pSvc->DevGetDeviceList(DEVICE_TYPE_DECODE, lstDev) != 0) {
        m_pModel->EndUpdate(false, false);
        return;
    }
    std::list<CNetKBXWWallInfo> lstNumbered;
    pSvc->NetKBGetXWWall(lstNumbered);
    // Numbered walls are gathered by id, so each wall below is tested with one set lookup.
    QSet<long long> setNumbered;
    for (const CNetKBXWWallInfo& info : lstNumbered)
        setNumbered.insert(info.llWallId);

    for (DEV_ID lDev : lstDev) {
        CDeviceBean dev;
        if (pSvc->DevGetElement(lDev, dev) != 0)
            continue;
        // Only these three status codes count as online; any other gets the offline picture and no
        // walls.
        const bool bOnline = dev.m_nStatus == 0 || dev.m_nStatus == 2014 || dev.m_nStatus == 5095;
        TreeItem devProto;
        // A device node keeps only the low 32 bits of its id, as an int; a wall node keeps its
        // full id.
        devProto.m_bean.m_varData = static_cast<int>(dev.m_lDevId & 0xFFFFFFFFLL);
        devProto.m_bean.m_strText = QString::fromStdString(dev.m_strName);
        devProto.m_strIcon = bOnline ? QStringLiteral(":/pic/tree_node/dev_ADU.png")
                                     : QStringLiteral(":/pic/tree_node/dev_ADU_offline.png");
        TreeItem* pDev = m_pModel->AddItem(devProto, nullptr);
        // An offline device cannot tell its walls; a device whose walls are all numbered is
        // still shown, bare.
        if (!bOnline)
            continue;
        std::list<CVideoWallInfo> lstWall;
        pSvc->VideoWallGetListOfDev(dev.m_lDevId, lstWall);
        for (const CVideoWallInfo& wall : lstWall) {
            if (setNumbered.contains(wall.m_lWallId))
                continue;
            TreeItem wallProto;
            wallProto.m_bean.m_varData = static_cast<qlonglong>(wall.m_lWallId);
            wallProto.m_bean.m_strText = QString::fromStdString(wall.m_strName);
            wallProto.m_bean.m_nNodeType = TREE_NODE_DECODE;
            wallProto.m_strIcon = QStringLiteral(":/pic/tree_node/wall.png");
            m_pModel->AddItem(wallProto, pDev);
        }
    }
    m_pModel->EndUpdate(false, false);
    ui->XWWallTree->expandAll();
}

void Keyboard_XWWall_Dlg::on_btnOK_clicked()
{
    QList<TreeItem*> lstChecked;
    // Collects the checked nodes of the wall type, across all devices.
    m_pModel->GetCheckedItemsByType(lstChecked, TREE_NODE_DECODE);
    std::list<long long> lstIds;
    for (const TreeItem* item : lstChecked)
        lstIds.push_back(item->m_bean.m_varData.toLongLong());
    // A checked device without walls numbers nothing: it counts as no choice.
    if (lstIds.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a DX video wall."), "", -1, ""));
        return;
    }
    const int rc = CServiceManager::GetInstance()->NetKBSetXWWall(lstIds);
    if (rc != 0) {
        // The checks stay, so that the operator can send them again.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
        return;
    }
    // Checks are cleared only after the service accepted them.
    m_pModel->UncheckAll();
    accept();
}

void Keyboard_XWWall_Dlg::on_btnCancel_clicked()
{
    // Closing a QDialog rejects it, so the opener's exec returns something other than Accepted.
    close();
}
