/*
 * Fills the download window's channel tree: each device or group query asks the library only for
 * channels carrying the download right, and any nonzero result is shown by the inherited
 * ShowError.
 */
#include "multi_download_chn_panel.h"

#include "ServiceManager.h"

namespace {

// the right to download, as the library marks it in a channel's rights
const unsigned int kDownloadMask = 4;

} // namespace

MultiDownloadChnPanel::MultiDownloadChnPanel(QWidget* parent) : PlaybackVideoChnPanel(parent)
{
    SetTreeMode(true, false, false, false);
}

void MultiDownloadChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetChannelList(devId, 0, kDownloadMask, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

void MultiDownloadChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    // Groups use the logical-channel query, with the same right filter as devices.
    const int nResult = CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, 0, kDownloadMask, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}
