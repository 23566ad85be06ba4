#include "vehicle_livechnpanel.h"

#include "vehicle_liveform.h"

#include "ServiceManager.h"

namespace {

// The device class of plate-recognition cameras.
const int kPlateDeviceClass = 5;

} // namespace

VehicleLiveChnPanel::VehicleLiveChnPanel(QWidget* parent) : LiveVideoChnPanel(parent, false)
{
    // Dragging for playing; setting the mode loads the tree once, with this class's rules.
    SetTreeMode(false, true, false, true);
}

VehicleLiveChnPanel::~VehicleLiveChnPanel()
{
    // The library must not reach Update while the panel goes.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
}

bool VehicleLiveChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if (dev.m_nDevClass != kPlateDeviceClass)
        return false;
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool VehicleLiveChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    lstStatusIcon.clear();
    if (VehicleLiveForm::IsChannelPlaying(chn.m_lChnId))
        lstStatusIcon.append(QStringLiteral(":/pic/status/playing_sign.png"));
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}

void VehicleLiveChnPanel::GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                            QList<QString>& lstHoverIcon)
{
    Q_UNUSED(chn);
    Q_UNUSED(lstButton);
    Q_UNUSED(lstHoverIcon);
}
