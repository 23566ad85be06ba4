#pragma once
// The camera tree of the recording-schedule page: the cameras whose plan can be set (video
// channels with the recording-plan ability), in the physical and in the logical groups alike,
// without check boxes or dragging. The Copy To tree lists the same cameras.

#include "logic_device_panel.h"

class RecPlanChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit RecPlanChnPanel(QWidget* parent = nullptr);

protected:
    // bLoadNow false: the subclass builds the tree from its own constructor, with its own hooks.
    RecPlanChnPanel(QWidget* parent, bool bLoadNow);

    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
};
