#pragma once
// The channel tree of the view editor: groups with the video channels of devices that deliver
// video, checkable and draggable, with a mark on every channel bound to a cell.

#include "logic_device_panel.h"

#include <QList>

class ViewConfigPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit ViewConfigPanel(QWidget* parent = nullptr);

    // Once per binding: a channel bound to two cells is marked until both let it go.
    void AddBindChn(CHN_ID lChnId);
    void RemoveBindChn(CHN_ID lChnId);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

private:
    // the channels bound to cells, once per binding
    QList<CHN_ID> m_lstBindChn;
};
