/*
 * Gives the counting tab's channel tree its own rules by overriding the hooks of the live-video
 * tree. Device channels are fetched with every right bit set, and logical groups yield no
 * channels. Only channels flagged for people counting pass the filter, and no item buttons are
 * offered. The filter adds two signs: the counting sign comes from the list the tab sets, and the
 * playing sign from PassengerReal's playing-channel map. Both are read only while the tree is
 * built, so a change shows after the next rebuild.
 */
#include "passenger_real_chn_panel.h"

#include "passenger_real.h"

#include "ServiceManager.h"

namespace {

// Every channel of a device, whatever right it was given: counting is not watching.
const unsigned int kAllRights = 0xFFFFFFFFu;

} // namespace

PassengerRealChnPanel::PassengerRealChnPanel(QWidget* parent) : LiveVideoChnPanel(parent, false)
{
    // Check boxes for counting, dragging for playing; setting the mode loads the tree once, with
    // this class's rules.
    SetTreeMode(true, true, false, true);
}

PassengerRealChnPanel::~PassengerRealChnPanel()
{
    // The library must not reach Update while this class's members go.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
}

// The counting sign is drawn by FilterChannel, so storing the list changes nothing on screen until
// the delayed refresh rebuilds the tree.
void PassengerRealChnPanel::SetCountingChannels(const QList<CHN_ID>& lstChn)
{
    m_lstCounting = lstChn;
    DelayRefresh();
}

void PassengerRealChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    // All video channels are asked for, whatever the user's rights; a nonzero result is shown as
    // an error.
    const int nResult = CServiceManager::GetInstance()->DevGetChannelList(devId, CHN_TYPE_VIDEO, kAllRights, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

void PassengerRealChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    Q_UNUSED(orgId);
    // Groups contribute no channels: whatever the list held is dropped.
    lstChn.clear();
}

bool PassengerRealChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    // Channels without the people-counting flag leave the tree before any sign is set.
    if (chn.m_bPeopleCount == 0)
        return false;
    // Icons are rebuilt from nothing for each channel, counting sign first and playing sign
    // second. The base filter then decides whether the channel is kept.
    lstStatusIcon.clear();
    if (m_lstCounting.contains(chn.m_lChnId))
        lstStatusIcon.append(QStringLiteral(":/pic/status/chn_counting.png"));
    if (PassengerReal::IsChannelPlaying(chn.m_lChnId))
        lstStatusIcon.append(QStringLiteral(":/pic/status/playing_sign.png"));
    return DevicePanel::FilterChannel(chn, lstStatusIcon);
}

void PassengerRealChnPanel::GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                              QList<QString>& lstHoverIcon)
{
    // Channels and devices get no buttons or hover icons in this tree.
    Q_UNUSED(chn);
    Q_UNUSED(lstButton);
    Q_UNUSED(lstHoverIcon);
}

void PassengerRealChnPanel::GetDeviceButtons(const CDeviceBean& dev, QList<TreeItemButton>& lstButton,
                                             QList<QString>& lstHoverIcon)
{
    Q_UNUSED(dev);
    Q_UNUSED(lstButton);
    Q_UNUSED(lstHoverIcon);
}

bool PassengerRealChnPanel::IsShowDeviceNode(bool bForceNode, int nChannels, int nDevType)
{
    return DevicePanel::IsShowDeviceNode(bForceNode, nChannels, nDevType);
}

bool PassengerRealChnPanel::IsRemoveDeviceNode(int nChildren, int nDevType, const CDeviceBean& dev)
{
    return DevicePanel::IsRemoveDeviceNode(nChildren, nDevType, dev);
}
