#pragma once
// The channel tree of the live face page: the devices that analyse faces, with the playing sign
// on the channels that play in the page's grid. Double clicks, stream menus and drags play
// channels as on the live tree; channels carry no favourite stars.

#include "live_video_chn_panel.h"

class FaceLiveChnPanel : public LiveVideoChnPanel
{
    Q_OBJECT

public:
    explicit FaceLiveChnPanel(QWidget* parent = nullptr);
    ~FaceLiveChnPanel() override;

protected:
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                           QList<QString>& lstHoverIcon) override;
};
