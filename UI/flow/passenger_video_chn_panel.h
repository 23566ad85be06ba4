#pragma once
// The channel tree of the report tab: the video channels that count people, under the devices
// that encode video, with check boxes to choose what a search covers. No dragging.

#include "logic_device_panel.h"

class PassengerVideoChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit PassengerVideoChnPanel(QWidget* parent = nullptr);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

private:
    // Every channel of a device, whatever right it was given: counting is not watching.
    static constexpr unsigned int kAllRights = 0xFFFFFFFFu;
};
