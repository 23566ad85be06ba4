#pragma once
// The camera tree of the alarm-configuration page: the video channels the operator may link
// alarms of (right 0x2000 on the channel), in the logical groups. The source picker reuses it
// with check boxes and a device filter of its own.

#include "logic_device_panel.h"

#include <list>

class AlarmCfgCameraPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    // Keeps a device (and all of its cameras) when it answers true.
    using DeviceFilter = bool (*)(const CDeviceBean&);

    explicit AlarmCfgCameraPanel(QWidget* parent = nullptr);

    // Stores the filter and rebuilds the tree in the given mode.
    void SetFilter(bool bCheckable, bool bDrag, bool bDragAnyState, bool bDragParents, DeviceFilter pFilter);
    // Every channel node, depth first, ticked or not and whatever the keyword box hides; appended.
    void GetListedChannels(std::list<CHN_ID>& lstChn) const;

signals:
    // The clicked camera, or -1 for any other node.
    void select_chn(CHN_ID lChnId);

protected slots:
    void onTreeItemLeftClicked(long nButton, QModelIndex& index) override;

protected:
    void LoadTree() override;
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

private:
    // the device filter, null for none
    DeviceFilter m_pFilter;
    // The device of the channel filtered last: channels come device by device, so one lookup
    // serves them all. Dropped at the start of every load.
    CDeviceBean m_lastDev;
    bool m_bLastDevRead;
};
