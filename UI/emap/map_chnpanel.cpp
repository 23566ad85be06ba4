#include "map_chnpanel.h"

#include "ServiceManager.h"

namespace {

// The ability mask the service expects when a tree lists video channels; passed unchanged.
const unsigned int kVideoChannelMask = 3;

} // namespace

MapChnPanel::MapChnPanel(QWidget* parent) : LogicDevicePanel(parent, false), m_nDevTypeMask(0), m_bTreeCurrent(false)
{
    // With no channel type yet the build lists nothing; the owner's first tab fills the tree.
    SetTreeMode(false, true, true, true);
}

MapChnPanel::~MapChnPanel() = default;

void MapChnPanel::SetChannelFilter(int nDevTypeMask, QList<CHN_TYPE_E> types)
{
    m_lstChnType = types;
    m_nDevTypeMask = nDevTypeMask;
    Reload();
}

void MapChnPanel::RefreshTree(bool bReset)
{
    // A pending reload is the one a tree change asked for: it always runs.
    if (!bReset && !m_bRefreshPending && m_bTreeCurrent)
        return;
    LogicDevicePanel::RefreshTree(bReset);
    // A build while hidden may miss changes before the show, when changes are not followed.
    m_bTreeCurrent = isVisible();
}

void MapChnPanel::hideEvent(QHideEvent* event)
{
    // Changes are not followed while hidden: the next show must catch up.
    m_bTreeCurrent = false;
    LogicDevicePanel::hideEvent(event);
}

void MapChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (CHN_TYPE_E nType : m_lstChnType) {
        std::list<CChannelBean> lstOfType;
        const unsigned int nMask = nType == CHN_TYPE_VIDEO ? kVideoChannelMask : 0;
        const int nResult = pSvc->DevGetChannelList(devId, nType, nMask, lstOfType);
        if (nResult != 0)
            ShowError(nResult);
        // What a failed query did return is still listed; the next type is asked for all the same.
        lstChn.splice(lstChn.end(), lstOfType);
    }
}

bool MapChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if ((dev.m_nDevType & m_nDevTypeMask) == 0)
        return false;
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool MapChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    // No playing or on-map sign here; only the base's cloud sign.
    lstStatusIcon.clear();
    if (!m_lstChnType.contains(static_cast<CHN_TYPE_E>(chn.m_nChnType)))
        return false;
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}

void MapChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    // Groups hold cameras: in the other tabs FilterChannel refuses them.
    const int nResult =
        CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO, kVideoChannelMask, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}
