/*
 * Sets up the logic-device tree for the view editor and overrides its hooks. Channel lists for
 * devices and groups come from the service, with any error shown to the user. Devices outside
 * three device classes are dropped, and channels in the bind list get a bind mark before the base
 * filter runs.
 */
#include "viewconfig_panel.h"

#include "ServiceManager.h"

ViewConfigPanel::ViewConfigPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    SetTreeMode(true, true, true, false);
}

void ViewConfigPanel::AddBindChn(CHN_ID lChnId)
{
    m_lstBindChn.append(lChnId);
}

void ViewConfigPanel::RemoveBindChn(CHN_ID lChnId)
{
    m_lstBindChn.removeOne(lChnId);
}

void ViewConfigPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetChannelList(devId, 0, 1, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool ViewConfigPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if (dev.m_nDevClass != 0 && dev.m_nDevClass != 4 && dev.m_nDevClass != 5) {
        bForceNode = false;
        return false;
    }
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool ViewConfigPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    // The icon list is cleared first so that marks from an earlier channel never carry over.
    lstStatusIcon.clear();
    if (m_lstBindChn.contains(chn.m_lChnId))
        lstStatusIcon.append(QStringLiteral(":/pic/status/res_bind.png"));
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}

void ViewConfigPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, 0, 1, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}
