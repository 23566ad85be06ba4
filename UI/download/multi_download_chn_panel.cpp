#include "multi_download_chn_panel.h"

#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

namespace {

// the right to download, as the library marks it in a channel's rights
const unsigned int kDownloadMask = 4;

void ShowError(int nCode)
{
    if (nCode != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

} // namespace

MultiDownloadChnPanel::MultiDownloadChnPanel(QWidget* parent) : PlaybackVideoChnPanel(parent)
{
    SetTreeMode(true, false, false, false);
}

void MultiDownloadChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    ShowError(CServiceManager::GetInstance()->DevGetChannelList(devId, 0, kDownloadMask, lstChn));
}

void MultiDownloadChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    ShowError(CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, 0, kDownloadMask, lstChn));
}
