#pragma once
// The checkable channel tree of the sequence editor: groups with the video channels of devices
// that deliver video to the operator (decoders stay out).

#include "logic_device_panel.h"

class PatrolChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit PatrolChnPanel(QWidget* parent = nullptr);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
};
