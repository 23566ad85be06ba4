#pragma once
// The channel tree of the live plate page: only plate-recognition devices, with the playing
// sign on the channels that play in the page's grid. Double clicks and stream menus play
// channels as on the live tree; channels carry no favourite stars.

#include "live_video_chn_panel.h"

class VehicleLiveChnPanel : public LiveVideoChnPanel
{
    Q_OBJECT

public:
    explicit VehicleLiveChnPanel(QWidget* parent = nullptr);
    ~VehicleLiveChnPanel() override;

protected:
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                           QList<QString>& lstHoverIcon) override;
};
