#pragma once
// The playback page's checkable channel tree: only the video channels that the current record
// source can play (device storage or local files), with a mark on the channels the page's
// windows hold and a favourite star on each channel. The page writes the source, its playback
// type and the held channels directly and asks for a rebuild; the download window's tree
// derives from it with channel lists of its own.

#include "logic_device_panel.h"

#include <QList>

class PlaybackVideoChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit PlaybackVideoChnPanel(QWidget* parent = nullptr);
    ~PlaybackVideoChnPanel() override;

    // written by the page
    int m_nPlaybackType;         // the page's playback type
    int m_nRecordSource;         // 2 device storage, 8 local files: which channels are listed
    bool m_bShowCollect;         // channel nodes carry the favourite star (next rebuild)
    QList<CHN_ID> m_lstInUseChn; // channels held by the page's windows or its last range query

signals:
    void select_chn(CHN_ID lChnId);

public slots:
    void OnShowColFlag(bool bNeed);

protected slots:
    void onTreeItemLeftClicked(long nButton, QModelIndex& index) override;

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                           QList<QString>& lstHoverIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

    // The ability mask of the channel lists for the record source held now.
    unsigned int ChannelFilter() const;
};
