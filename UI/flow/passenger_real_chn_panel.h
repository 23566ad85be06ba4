#pragma once
// The channel tree of the real-time counting tab: the people-counting video channels under their
// devices, with check boxes to choose what is counted. A counted channel carries the counting
// sign, a channel playing in the tab's grid the playing sign. Double clicks, stream menus and
// drags play channels as on the live tree. Logical groups offer no channels here.

#include "live_video_chn_panel.h"

#include <QList>

class PassengerRealChnPanel : public LiveVideoChnPanel
{
    Q_OBJECT

public:
    explicit PassengerRealChnPanel(QWidget* parent = nullptr);
    ~PassengerRealChnPanel() override;

    // The channels being counted; the signs follow at the next delayed rebuild.
    void SetCountingChannels(const QList<CHN_ID>& lstChn);
    const QList<CHN_ID>& GetCountingChannels() const { return m_lstCounting; }

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                           QList<QString>& lstHoverIcon) override;
    void GetDeviceButtons(const CDeviceBean& dev, QList<TreeItemButton>& lstButton,
                          QList<QString>& lstHoverIcon) override;
    bool IsShowDeviceNode(bool bForceNode, int nChannels, int nDevType) override;
    bool IsRemoveDeviceNode(int nChildren, int nDevType, const CDeviceBean& dev) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

private:
    // the channels the tab counts
    QList<CHN_ID> m_lstCounting;
};
