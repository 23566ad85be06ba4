/*
 * Builds the alarm-configuration device tree on the generic device panel. A device stays only when
 * its own record, read as a channel, carries the device alarm-configuration right, the optional
 * filter accepts it, the base filter keeps it and its class is 0. No channels are fetched, clicks
 * on device nodes go out as select_chn, and GetListedDevices gathers every device node's id for
 * callers such as the copy dialog.
 */
#include "alarmcfg_device_panel.h"

#include "ServiceManager.h"
#include "alarmcfg_tree_nodes.h"

AlarmCfgDevicePanel::AlarmCfgDevicePanel(QWidget* parent) : DevicePanel(parent), m_pFilter(nullptr)
{
    // Device nodes have no channels under them here, so counts would only read "(0/0)".
    m_bShowCount = false;
    SetTreeMode(false, false, false, false);
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AlarmCfgDevicePanel::SetFilter(bool bCheckable, bool bDrag, bool bDragAnyState, bool bDragParents,
                                    DeviceFilter pFilter)
{
    m_pFilter = pFilter;
    SetTreeMode(bCheckable, bDrag, bDragAnyState, bDragParents);
}

void AlarmCfgDevicePanel::GetListedDevices(std::list<DEV_ID>& lstDev) const
{
    alarmcfg::ListedIds(*m_pModel, TREE_NODE_DEVICE, lstDev);
}

void AlarmCfgDevicePanel::onTreeItemLeftClicked(long nButton, QModelIndex& index)
{
    DevicePanel::onTreeItemLeftClicked(nButton, index);
    qlonglong lId = 0;
    if (alarmcfg::ClickedId(index, TREE_NODE_DEVICE, lId))
        emit select_chn(lId);
}

void AlarmCfgDevicePanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    Q_UNUSED(devId);
    Q_UNUSED(lstChn);
}

bool AlarmCfgDevicePanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    bForceNode = false;
    CChannelBean own;
    // The record is looked up by the low 32 bits of the device id, and only its ability mask
    // decides this step.
    CServiceManager::GetInstance()->GetChnInfo(static_cast<CHN_ID>(static_cast<quint32>(dev.m_lDevId & 0xFFFFFFFF)),
                                               own);
    if ((own.m_nAbility & CHN_ABILITY_DEV_ALARM_CFG) == 0)
        return false;
    if (m_pFilter != nullptr && !m_pFilter(dev))
        return false;
    if (!DevicePanel::FilterDevice(dev, bForceNode) || dev.m_nDevClass != 0)
        return false;
    // Only an accepted device asks for a forced node; every rejection above leaves bForceNode
    // false.
    bForceNode = true;
    return true;
}
