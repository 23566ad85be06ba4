/*
 * Specialises the device tree's hooks for playback. Channel lists are fetched per device or
 * organisation with the ability mask of the current record source, and devices outside three
 * classes are dropped before the base filter. Under the smart-search type, channels without smart
 * support are hidden and a left click emits the clicked channel's id. Held channels get a status
 * icon ahead of the base filter, and the favourite button is added only while m_bShowCollect is
 * set.
 */
#include "playback_video_chn_panel.h"
#include "svc_access.h"

#include "ServiceManager.h"
#include "treemodel.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The smart-search type: one channel at a time, chosen by a click, among those that can search.
const int kChnTypeSmart = 300;

// Local files are played from channels that record locally; everything else from channels the
// user may play back or download.
const int kSourceLocal = 8;
const unsigned int kFilterLocal = CHN_ABILITY_LOCAL_RECORD;
const unsigned int kFilterStored = CHN_ABILITY_PLAYBACK | CHN_ABILITY_DOWNLOAD;
// Device classes that keep recordings (encoding, video and vehicle devices).
const int kDevClassEncoding = 0;
const int kDevClassVideo = 4;
const int kDevClassVehicle = 5;

} // namespace

PlaybackVideoChnPanel::PlaybackVideoChnPanel(QWidget* parent)
    : LogicDevicePanel(parent), m_nPlaybackType(0), m_nRecordSource(2), m_bShowCollect(true)
{
    SetTreeMode(true, false, false, false);
}

PlaybackVideoChnPanel::~PlaybackVideoChnPanel() = default;

void PlaybackVideoChnPanel::OnShowColFlag(bool bNeed)
{
    m_bShowCollect = bNeed;
}

unsigned int PlaybackVideoChnPanel::ChannelFilter() const
{
    // Only source 8 uses the local mask; any other value, including the default 2, uses the stored
    // mask.
    return m_nRecordSource == kSourceLocal ? kFilterLocal : kFilterStored;
}

void PlaybackVideoChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult =
        CServiceManager::GetInstance()->DevGetChannelList(devId, CHN_TYPE_VIDEO, ChannelFilter(), lstChn);
    // A failed query shows the error, and the list is used as the service left it.
    if (nResult != 0)
        ShowError(nResult);
}

void PlaybackVideoChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    const int nResult =
        CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO, ChannelFilter(), lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool PlaybackVideoChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    // Devices of other classes are rejected before the base filter ever sees them.
    if (dev.m_nDevClass != kDevClassEncoding && dev.m_nDevClass != kDevClassVideo &&
        dev.m_nDevClass != kDevClassVehicle)
        return false;
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool PlaybackVideoChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    // The icon list is emptied first, so it holds only this panel's mark plus whatever the base
    // adds.
    lstStatusIcon.clear();
    // Channels with no smart support are hidden only under the smart type; every other type lists
    // them.
    if (m_nPlaybackType == kChnTypeSmart && chn.m_nSmartSupport == 0)
        return false;
    if (m_lstInUseChn.contains(chn.m_lChnId))
        lstStatusIcon.append(QStringLiteral(":/pic/status/res_bind.png"));
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}

void PlaybackVideoChnPanel::GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                              QList<QString>& lstHoverIcon)
{
    if (m_bShowCollect)
        AppendFavoriteButton(chn, lstButton, lstHoverIcon);
}

void PlaybackVideoChnPanel::onTreeItemLeftClicked(long nButton, QModelIndex& index)
{
    LogicDevicePanel::onTreeItemLeftClicked(nButton, index);
    // The base handling always runs first; the selection signal is added only under the smart
    // type.
    if (m_nPlaybackType != kChnTypeSmart || !index.isValid())
        return;
    const TreeItem* item = static_cast<const TreeItem*>(index.internalPointer());
    if (!item) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    const bool bChannel = item->m_bean.m_nNodeType == TREE_NODE_CAMERA;
    // A click on a channel emits its id; a click on any other node, such as a device row, emits
    // -1.
    emit select_chn(bChannel ? item->m_bean.m_varData.toLongLong() : CHN_ID(-1));
}
