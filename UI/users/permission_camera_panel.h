#pragma once
// The camera tree of the user editor: the organisations with their devices' video channels,
// check boxes on the nodes, no logical groups and no channels of cloud devices.

#include "logic_device_panel.h"

#include <QHash>

class PermissionCameraPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    // The tree is loaded once, in the given check mode: with check boxes unless told otherwise,
    // as the user editor shows it.
    explicit PermissionCameraPanel(QWidget* parent = nullptr, bool bCheckable = true);

    // The tree's nodes, for reading every node of a kind.
    TreeModel* GetTreeModel() const { return m_pModel; }

protected:
    void LoadTree() override;
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

private:
    // device type by device id, for the load in progress: one device read per device, not
    // per channel
    QHash<qint64, int> m_hashDevType;
};
