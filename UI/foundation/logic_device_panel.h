#pragma once
// The resource tree of logical groups: for the library's root 1 the physical organisations as
// the device tree shows them, for every other root a tree of groups with their channels
// directly under them. Every channel tree of a module page derives from it.

#include "device_panel.h"

class LogicDevicePanel : public DevicePanel
{
    Q_OBJECT

public:
    // The tree filled while the panel is built is the physical one; the logical tree comes with
    // the first refresh after construction.
    explicit LogicDevicePanel(QWidget* parent = nullptr);

protected:
    // bLoadNow false: the subclass builds the tree from its own constructor (see DevicePanel).
    LogicDevicePanel(QWidget* parent, bool bLoadNow);

    void LoadTree() override;
    // The channels of a group (subclasses list only the types they need).
    virtual void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn);

    // The group node, or null when it ends without anything below it; the counts include every
    // channel listed, with or without a node.
    TreeItem* AddLogicOrgNode(const COrgBean& org, TreeItem* pParentItem, int& nOnline, int& nTotal);
};
