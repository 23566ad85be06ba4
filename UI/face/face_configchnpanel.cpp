#include "face_configchnpanel.h"

#include "svc_access.h"

namespace {

// The device capability that face monitoring tasks need.
const int kFaceTaskAbility = 4;

} // namespace

FaceConfigChnPanel::FaceConfigChnPanel(QWidget* parent) : DevicePanel(parent, false)
{
    // Setting the mode loads the tree once, with this class's rules.
    SetTreeMode(true, false, false, false);
}

void FaceConfigChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult = Svc()->DevGetChannelList(devId, 0, 1, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool FaceConfigChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if ((dev.m_nSmartAbility & kFaceTaskAbility) == 0)
        return false;
    return DevicePanel::FilterDevice(dev, bForceNode);
}

bool FaceConfigChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    lstStatusIcon.clear();
    if (Svc()->isFaceChnMonitor(chn.m_lChnId) != 0)
        lstStatusIcon.append(QStringLiteral(":/pic/status/monitor_sign.png"));
    return DevicePanel::FilterChannel(chn, lstStatusIcon);
}
