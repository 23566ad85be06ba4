#pragma once
// The device tree of the user editor: the organisations with their encoding devices as nodes
// of their own, without channels, check boxes on the nodes.

#include "device_panel.h"

class PermissionDevicePanel : public DevicePanel
{
    Q_OBJECT

public:
    // The tree is loaded once, in the given check mode: with check boxes unless told otherwise,
    // as the user editor shows it.
    explicit PermissionDevicePanel(QWidget* parent = nullptr, bool bCheckable = true);

    // The tree's nodes, for reading every node of a kind.
    TreeModel* GetTreeModel() const { return m_pModel; }

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
};
