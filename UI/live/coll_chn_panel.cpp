/*
 * Narrows the logic-device panel to the favourites channel picker through its overrides: each
 * channel list is fetched with the stored use, and a failing fetch shows its error text instead of
 * stopping the load.
 */
#include "coll_chn_panel.h"

#include "ServiceManager.h"

CollChnPanel::CollChnPanel(QWidget* parent) : LogicDevicePanel(parent), m_nMode(0)
{
    SetTreeMode(true, false, false, false);
}

void CollChnPanel::SetMode(int nMode)
{
    m_nMode = nMode;
    // The use is 0 from construction until this runs, so the tree is rebuilt to fetch with the new
    // one.
    RefreshTree(true);
}

bool CollChnPanel::GetCheckedChannels(QList<CHN_ID>& lstOut, bool bTreeOrder)
{
    // Cleared first so earlier ids never remain; the result is false exactly when nothing is
    // ticked.
    lstOut.clear();
    m_pModel->GetCheckedIds(lstOut, TREE_NODE_CAMERA, bTreeOrder, false);
    return !lstOut.isEmpty();
}

void CollChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult =
        CServiceManager::GetInstance()->DevGetChannelList(devId, 0, static_cast<unsigned int>(m_nMode), lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool CollChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    // Only devices that deliver video to the operator can give favourites.
    if (dev.m_nDevClass != 0 && dev.m_nDevClass != 4 && dev.m_nDevClass != 5) {
        bForceNode = false;
        return false;
    }
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

void CollChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    const int nResult =
        CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, 0, static_cast<unsigned int>(m_nMode), lstChn);
    if (nResult != 0)
        ShowError(nResult);
}
