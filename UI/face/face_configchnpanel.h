#pragma once
// The camera tree of the monitoring task dialog: the devices that analyse faces with check boxes
// on their channels. A channel that a monitoring task already watches carries the monitor sign
// and can still be checked; the library decides whether a camera may serve a second task.

#include "device_panel.h"

class FaceConfigChnPanel : public DevicePanel
{
    Q_OBJECT

public:
    explicit FaceConfigChnPanel(QWidget* parent = nullptr);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
};
