#include "passenger_video_chn_panel.h"

#include "svc_access.h"

namespace {

// Encoders, cameras and the devices standing behind a recorder; decoders and the like count
// nobody.
bool IsCountingDeviceClass(int nDevClass)
{
    return nDevClass == 0 || nDevClass == 4 || nDevClass == 5;
}

} // namespace

PassengerVideoChnPanel::PassengerVideoChnPanel(QWidget* parent) : LogicDevicePanel(parent, false)
{
    // Setting the mode loads the tree once, with this class's rules.
    SetTreeMode(true, false, false, false);
}

void PassengerVideoChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    // Whatever the call left in the list is still shown.
    if (const int nResult = Svc()->DevGetChannelList(devId, CHN_TYPE_VIDEO, kAllRights, lstChn))
        ShowError(nResult);
}

void PassengerVideoChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = Svc()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO, kAllRights, lstChn))
        ShowError(nResult);
}

bool PassengerVideoChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    return IsCountingDeviceClass(dev.m_nDevClass) && LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool PassengerVideoChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    if (chn.m_bPeopleCount == 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
        return false;
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}
