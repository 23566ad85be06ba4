/*
 * Loads the user editor's camera tree through LogicDevicePanel, with counts hidden and every check
 * change reported as a selection change. Channels come only from the devices. Each channel is kept
 * or dropped by its device's type, which is read once per device during a load.
 */
#include "permission_camera_panel.h"

#include "ServiceManager.h"

PermissionCameraPanel::PermissionCameraPanel(QWidget* parent, bool bCheckable) : LogicDevicePanel(parent, false)
{
    m_bShowCount = false;
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
    SetTreeMode(bCheckable, false, false, false);
}

void PermissionCameraPanel::LoadTree()
{
    // Emptied before and after the load, so types are read fresh each time and are not kept
    // between loads.
    m_hashDevType.clear();
    LogicDevicePanel::LoadTree();
    m_hashDevType.clear();
}

void PermissionCameraPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    // A failed read shows its error, and the device gets whatever the list holds.
    const int nResult = CServiceManager::GetInstance()->DevGetChannelList(devId, 0, 0xFFFFFFFFu, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool PermissionCameraPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    Q_UNUSED(lstStatusIcon);
    const qint64 lDevId = chn.m_lDevId;
    auto it = m_hashDevType.constFind(lDevId);
    if (it == m_hashDevType.constEnd()) {
        CDeviceBean dev;
        CServiceManager::GetInstance()->DevGetElement(static_cast<DEV_ID>(lDevId), dev);
        it = m_hashDevType.insert(lDevId, dev.m_nDevType);
    }
    // Cloud devices are left out; for every other device the base filter would only accept
    // the channel (its one status icon is the cloud sign).
    return it.value() != 36870 && it.value() != 36871;
}

void PermissionCameraPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    // Organisations contribute no channels of their own.
    Q_UNUSED(orgId);
    Q_UNUSED(lstChn);
}
