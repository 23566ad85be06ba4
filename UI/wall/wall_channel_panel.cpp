#include "wall_channel_panel.h"

#include "ServiceManager.h"
#include "treemodel.h"

namespace {

// Devices whose channels carry video a decoder can show: encoding, video and vehicle devices.
const int kDevClassEncoding = 0;
const int kDevClassVideo = 4;
const int kDevClassVehicle = 5;
// Cloud devices stream through their cloud account, which no decoder reaches.
const int kDevTypeCloud1 = 36870;
const int kDevTypeCloud2 = 36871;
// The ability mask the service expects for channels a wall may show; passed unchanged.
const unsigned int kChannelMask = 3;

} // namespace

WallChannelPanel::WallChannelPanel(QWidget* parent) : LogicDevicePanel(parent, false), m_bShowCollect(true)
{
    // The one build of the tree, with this panel's hooks.
    SetTreeMode(true, true, true, false);
}

void WallChannelPanel::SelectChn(CHN_ID lChnId)
{
    m_pModel->SetCurrentItem(QVariant(static_cast<qlonglong>(lChnId)), TREE_NODE_CAMERA);
}

void WallChannelPanel::OnShowColFlag(bool bNeed)
{
    m_bShowCollect = bNeed;
}

void WallChannelPanel::LoadTree()
{
    m_mapDevType.clear();
    LogicDevicePanel::LoadTree();
    // A later build reads the devices again: their type may have changed meanwhile.
    m_mapDevType.clear();
}

void WallChannelPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetChannelList(devId, CHN_TYPE_VIDEO, kChannelMask, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

void WallChannelPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    const int nResult =
        CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO, kChannelMask, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool WallChannelPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if (dev.m_nDevClass != kDevClassEncoding && dev.m_nDevClass != kDevClassVideo &&
        dev.m_nDevClass != kDevClassVehicle)
        return false;
    // The device's channels follow at once: their filter needs no second read of it.
    m_mapDevType.insert(dev.m_lDevId, dev.m_nDevType);
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

int WallChannelPanel::DeviceTypeOf(DEV_ID lDevId)
{
    auto it = m_mapDevType.constFind(lDevId);
    if (it != m_mapDevType.constEnd())
        return it.value();
    // An unreadable device keeps the record's defaults, which no cloud type matches.
    CDeviceBean dev;
    CServiceManager::GetInstance()->DevGetElement(lDevId, dev);
    m_mapDevType.insert(lDevId, dev.m_nDevType);
    return dev.m_nDevType;
}

bool WallChannelPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    Q_UNUSED(lstStatusIcon);
    const DEV_ID lDevId = static_cast<DEV_ID>(static_cast<qint32>(chn.m_lChnId & 0xFFFFFFFF));
    const int nDevType = DeviceTypeOf(lDevId);
    return nDevType != kDevTypeCloud1 && nDevType != kDevTypeCloud2;
}

void WallChannelPanel::GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                         QList<QString>& lstHoverIcon)
{
    if (m_bShowCollect)
        AppendFavoriteButton(chn, lstButton, lstHoverIcon);
}
