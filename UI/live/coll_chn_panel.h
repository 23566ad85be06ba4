#pragma once
// The checkable channel tree of the channel-selection dialog: organisation groups with their
// devices and video channels only, filtered by the use of the page the favourites belong to.

#include "logic_device_panel.h"

class CollChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit CollChnPanel(QWidget* parent = nullptr);

    // Stores the use and rebuilds the tree with it.
    void SetMode(int nMode);
    // The ticked video channels in tree order; a channel ticked in two nodes comes twice.
    bool GetCheckedChannels(QList<CHN_ID>& lstOut, bool bTreeOrder);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

private:
    // the use handed to the library's channel lists
    int m_nMode;
};
