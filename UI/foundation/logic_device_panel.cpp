/*
 * Fills the resource tree with logical groups on top of DevicePanel. LoadTree asks the service
 * manager for the root organisations. Root 1 goes to DevicePanel's organisation nodes and any
 * other root to AddLogicOrgNode, which recurses through sub-groups, adds channel nodes and sums
 * online and total counts upward. An empty root list falls back to DevicePanel's own tree.
 */
#include "logic_device_panel.h"

#include "ServiceManager.h"

LogicDevicePanel::LogicDevicePanel(QWidget* parent) : DevicePanel(parent) {}

LogicDevicePanel::LogicDevicePanel(QWidget* parent, bool bLoadNow) : DevicePanel(parent, bLoadNow) {}

void LogicDevicePanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    lstChn.clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Each of the types 0 to 9 is asked for on its own; a type that fails shows its error and is
    // skipped, while the others still add their channels.
    for (int nType = 0; nType <= 9; ++nType) {
        std::list<CChannelBean> lstType;
        const int nResult = pSvc->DevGetLogicChannelList(orgId, nType, 0, lstType);
        if (nResult != 0) {
            ShowError(nResult);
            continue;
        }
        // splice moves the nodes over without copying them.
        lstChn.splice(lstChn.end(), lstType);
    }
}

void LogicDevicePanel::LoadTree()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<ORG_ID> lstRoot;
    int nResult = pSvc->OrgGetRootOrgList(lstRoot);
    if (nResult != 0) {
        ShowError(nResult);
        return;
    }
    if (lstRoot.empty()) {
        DevicePanel::LoadTree();
        return;
    }
    for (ORG_ID lRoot : lstRoot) {
        int nOnline = 0;
        int nTotal = 0;
        if (lRoot == 1) {
            std::list<COrgBean> lstOrg;
            nResult = pSvc->OrgGetOrgList(0, lstOrg);
            if (nResult != 0) {
                // The roots after it are not shown; those before it stay.
                ShowError(nResult);
                return;
            }
            // The counts summed here are not used further.
            for (const COrgBean& org : lstOrg)
                DevicePanel::AddOrgNode(org, nullptr, nOnline, nTotal);
            continue;
        }
        COrgBean org;
        // A root whose record cannot be fetched is skipped without a message.
        if (pSvc->OrgGetLogicOrgBean(lRoot, org) == 0)
            AddLogicOrgNode(org, nullptr, nOnline, nTotal);
    }
}

TreeItem* LogicDevicePanel::AddLogicOrgNode(const COrgBean& org, TreeItem* pParentItem, int& nOnline, int& nTotal)
{
    // Zeroed first, so every early return adds 0/0 to the parent's sums.
    nOnline = 0;
    nTotal = 0;
    // A group listed among its own sub-groups would lead the load round in circles.
    if (IsOrgOnPath(org.m_lOrgId, pParentItem))
        return nullptr;
    std::list<CChannelBean> lstChn;
    GetOrgChannels(org.m_lOrgId, lstChn);
    std::list<COrgBean> lstSub;
    CServiceManager::GetInstance()->OrgGetSubOrgList(org.m_lOrgId, lstSub, 3);
    if (lstSub.empty() && lstChn.empty())
        return nullptr;

    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<qlonglong>(org.m_lOrgId);
    prototype.m_bean.m_nNodeType =
        org.m_nOrgType == 0 ? TREE_NODE_ORG : (org.m_nOrgType == 2 ? TREE_NODE_GROUP : TREE_NODE_ANY);
    prototype.m_bean.m_strText = org.m_lOrgId == -1 ? tr("Group") : QString::fromStdString(org.m_strOrgName);
    prototype.m_strIcon = QStringLiteral(":/pic/widget/org_normal.png");
    // The node is added before its children so the recursion can attach under it; it is removed
    // again below if nothing ends up there.
    TreeItem* pNode = m_pModel->AddItem(prototype, pParentItem);

    // Taken by value so the default group can be renamed without touching the list.
    for (COrgBean sub : lstSub) {
        if (sub.m_lOrgId == 1)
            sub.m_strOrgName = tr("Default Group").toStdString();
        int nSubOnline = 0;
        int nSubTotal = 0;
        AddLogicOrgNode(sub, pNode, nSubOnline, nSubTotal);
        nOnline += nSubOnline;
        nTotal += nSubTotal;
    }
    for (const CChannelBean& chn : lstChn) {
        DevicePanel::AddChannelNode(chn, pNode);
        ++nTotal;
        if (IsOnlineStatus(chn.m_nStatus))
            ++nOnline;
    }
    // Possible even with channels listed, when no channel got a node and every sub-group ended
    // empty.
    if (!pNode->HasChildren()) {
        m_pModel->DeleteItem(pNode, pParentItem);
        return nullptr;
    }
    if (m_bShowCount)
        pNode->m_bean.m_strText += QStringLiteral("(%1/%2)").arg(nOnline).arg(nTotal);
    return pNode;
}
