/*
 * Fills the sequence editor's channel tree from the service: device and group channel lists come
 * from the service manager, failures are shown, and only devices of class 0, 4 or 5 reach the base
 * filter.
 */
#include "patrol_chn_panel.h"

#include "ServiceManager.h"

PatrolChnPanel::PatrolChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    SetTreeMode(true, false, false, false);
}

void PatrolChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetChannelList(devId, 0, 1, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool PatrolChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if (dev.m_nDevClass != 0 && dev.m_nDevClass != 4 && dev.m_nDevClass != 5) {
        // Every other class is dropped and is not forced into the tree as a node.
        bForceNode = false;
        return false;
    }
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

void PatrolChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, 0, 1, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}
