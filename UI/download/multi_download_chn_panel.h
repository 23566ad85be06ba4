#pragma once
// The download window's channel tree: the channels the user may download, asked of the library
// in one query per device or group.

#include "logic_device_panel.h"

class MultiDownloadChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit MultiDownloadChnPanel(QWidget* parent = nullptr);

public slots:
    void OnShowColFlag(bool bNeed);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
};
