#pragma once
// The wall's channel tree: only the video channels of devices that a decoder can show (encoding,
// video and vehicle devices, never a cloud device), with check boxes, dragging onto wall panes
// and a favourite star on each channel while favourites are available.

#include "logic_device_panel.h"

#include <QHash>

class WallChannelPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit WallChannelPanel(QWidget* parent = nullptr);

    // Makes the channel's node current and scrolls to it; an id not in the tree changes nothing.
    void SelectChn(CHN_ID lChnId);

protected slots:
    // Whether channel nodes carry the star; read while nodes are built, so it shows at the next build.
    void OnShowColFlag(bool bNeed);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                           QList<QString>& lstHoverIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
    void LoadTree() override;

private:
    // The device type of a channel's device, read once per build of the tree.
    int DeviceTypeOf(DEV_ID lDevId);

    // state
    bool m_bShowCollect;
    // device types seen during the build under way (device id -> type)
    QHash<DEV_ID, int> m_mapDevType;

    friend class WallChnPanel;
};
