#pragma once
// The device tree of the alarm-configuration page: encoding devices the operator may link
// alarms of (right 0x4000 on the device's own record), without channel nodes or counts. The
// source picker reuses it with check boxes and a device filter of its own.

#include "device_panel.h"

#include <list>

class AlarmCfgDevicePanel : public DevicePanel
{
    Q_OBJECT

public:
    using DeviceFilter = bool (*)(const CDeviceBean&);

    explicit AlarmCfgDevicePanel(QWidget* parent = nullptr);

    void SetFilter(bool bCheckable, bool bDrag, bool bDragAnyState, bool bDragParents, DeviceFilter pFilter);
    // Every device node, depth first, ticked or not and whatever the keyword box hides; appended.
    void GetListedDevices(std::list<DEV_ID>& lstDev) const;

signals:
    // The clicked device, or -1 for any other node.
    void select_chn(DEV_ID lDevId);

protected slots:
    void onTreeItemLeftClicked(long nButton, QModelIndex& index) override;

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;

private:
    // the device filter, null for none
    DeviceFilter m_pFilter;
};
