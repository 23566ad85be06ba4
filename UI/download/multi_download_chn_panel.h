#pragma once
// The download window's channel tree: the playback page's tree, listing the channels the user
// may download, asked of the library in one query per device or group.

#include "playback_video_chn_panel.h"

class MultiDownloadChnPanel : public PlaybackVideoChnPanel
{
    Q_OBJECT

public:
    explicit MultiDownloadChnPanel(QWidget* parent = nullptr);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
};
