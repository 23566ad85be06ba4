#pragma once
// The camera tree of the recording-schedule page: the cameras whose plan can be set, in the
// physical and in the logical groups alike, without check boxes or dragging.

#include "logic_device_panel.h"

class RecPlanChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit RecPlanChnPanel(QWidget* parent = nullptr);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
};
