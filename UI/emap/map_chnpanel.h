#pragma once
// The e-map's channel tree: the organisation tree of its base narrowed to the devices and channels
// of one kind (video channels, alarm inputs or doors), from which the operator drags channels,
// devices and organisations onto the map canvas.

#include "logic_device_panel.h"

#include "SvcTypes.h"

#include <QList>

class MapChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit MapChnPanel(QWidget* parent = nullptr);
    ~MapChnPanel() override;

    // The kind listed from now on: devices whose type shares a bit with the mask, channels of the
    // types given (in that order under each device); rebuilds the tree from scratch.
    void SetChannelFilter(int nDevTypeMask, QList<CHN_TYPE_E> types);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

    // Skips the catch-up reload that follows a show when the tree was rebuilt while shown and no
    // tree change has been reported since: the owner rebuilds it as it shows it.
    void RefreshTree(bool bReset) override;
    void hideEvent(QHideEvent* event) override;

private:
    // the filter of the current tab
    int m_nDevTypeMask;
    QList<CHN_TYPE_E> m_lstChnType;
    // state: the tree was built while shown and nothing reported since has made it stale
    bool m_bTreeCurrent;
};
