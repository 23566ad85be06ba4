#include "alarmcfg_camera_panel.h"

#include "ServiceManager.h"
#include "alarmcfg_tree_nodes.h"

AlarmCfgCameraPanel::AlarmCfgCameraPanel(QWidget* parent)
    : LogicDevicePanel(parent), m_pFilter(nullptr), m_bLastDevRead(false)
{
    SetTreeMode(false, false, false, false);
    // A change of a tick counts as a change of selection for the dialogs that tick.
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AlarmCfgCameraPanel::SetFilter(bool bCheckable, bool bDrag, bool bDragAnyState, bool bDragParents,
                                    DeviceFilter pFilter)
{
    m_pFilter = pFilter;
    SetTreeMode(bCheckable, bDrag, bDragAnyState, bDragParents);
}

void AlarmCfgCameraPanel::GetListedChannels(std::list<CHN_ID>& lstChn) const
{
    alarmcfg::ListedIds(*m_pModel, TREE_NODE_CAMERA, lstChn);
}

void AlarmCfgCameraPanel::onTreeItemLeftClicked(long nButton, QModelIndex& index)
{
    LogicDevicePanel::onTreeItemLeftClicked(nButton, index);
    qlonglong lId = 0;
    if (alarmcfg::ClickedId(index, TREE_NODE_CAMERA, lId))
        emit select_chn(lId);
}

void AlarmCfgCameraPanel::LoadTree()
{
    m_bLastDevRead = false;
    LogicDevicePanel::LoadTree();
    m_bLastDevRead = false;
}

void AlarmCfgCameraPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult =
        CServiceManager::GetInstance()->DevGetChannelList(devId, CHN_TYPE_VIDEO, CHN_ABILITY_CAM_ALARM_CFG, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

void AlarmCfgCameraPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO,
                                                                               CHN_ABILITY_CAM_ALARM_CFG, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool AlarmCfgCameraPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    // The listed record is the channel as this user sees it, rights applied: the same record a
    // lookup by id would give, without a second call per channel on a large site.
    if ((chn.m_nAbility & CHN_ABILITY_CAM_ALARM_CFG) == 0)
        return false;
    const DEV_ID lDev = static_cast<DEV_ID>(static_cast<qint32>(chn.m_lChnId & 0xFFFFFFFF));
    if (!m_bLastDevRead || m_lastDev.m_lDevId != lDev) {
        m_lastDev = CDeviceBean();
        CServiceManager::GetInstance()->DevGetElement(lDev, m_lastDev);
        // A device that cannot be read keeps its id here, so its next channel does not ask again.
        m_lastDev.m_lDevId = lDev;
        m_bLastDevRead = true;
    }
    if (m_lastDev.m_nDevType == 36870 || m_lastDev.m_nDevType == 36871)
        lstStatusIcon.append(QStringLiteral(":/pic/status/cloud_sign.png"));
    return m_pFilter == nullptr || m_pFilter(m_lastDev);
}
