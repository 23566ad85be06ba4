/*
 * Loads the user editor's device tree through DevicePanel, with counts hidden and check changes
 * reported as selection changes. Devices are shown without channels.
 */
#include "permission_device_panel.h"

PermissionDevicePanel::PermissionDevicePanel(QWidget* parent, bool bCheckable) : DevicePanel(parent, false)
{
    m_bShowCount = false;
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
    SetTreeMode(bCheckable, false, false, false);
}

void PermissionDevicePanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    Q_UNUSED(devId);
    Q_UNUSED(lstChn);
}

bool PermissionDevicePanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    // Only device class 0 is kept, minus the types 36867 to 36869, and each kept device becomes a
    // node of its own.
    if (dev.m_nDevClass != 0)
        return false;
    if (dev.m_nDevType >= 36867 && dev.m_nDevType <= 36869)
        return false;
    bForceNode = true;
    return true;
}
