#pragma once
// The channel tree of a live page: organisations, groups, devices and the video channels the
// user may watch live. Playing channels carry the playing sign (read from the live pages'
// playing-channel map), channels a favourite star and recorders a refresh button. A double
// click asks to play one channel or every shown channel below a node; a right click on a
// channel offers its streams and renaming, on a group renaming. The tree plays nothing itself:
// the page connects play_stream and play_group to its grid. The face, vehicle and
// passenger-flow trees derive from it.

#include "logic_device_panel.h"

#include <QString>

#include <list>

class QAction;
class QMenu;

class LiveVideoChnPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit LiveVideoChnPanel(QWidget* parent = nullptr);
    ~LiveVideoChnPanel() override;

signals:
    // nStream: 0 main, 1 sub, 2 third, 255 automatic.
    void play_stream(CHN_ID lChnId, int nStream);
    void play_group(std::list<CHN_ID>& lstChn);

public slots:
    void onTreeItemDoubleClicked(QModelIndex& index) override;

protected slots:
    void OnMain();
    void OnSub();
    void OnThird();
    void onTreeItemRightClicked(QVariant data, TREE_NODE_TYPE_E nType, QPoint pos) override;
    // Channel nodes carry favourite stars; applies at the next rebuild.
    void OnShowColFlag(bool bNeed);
    void OnModifyCamera();
    void OnModifyGroup();

protected:
    // bLoadNow false: a subclass with hooks of its own sets the tree mode, and so loads the tree
    // once, from its own constructor.
    LiveVideoChnPanel(QWidget* parent, bool bLoadNow);

    // which devices and channels the tree lists, and how they look
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                           QList<QString>& lstHoverIcon) override;
    void GetDeviceButtons(const CDeviceBean& dev, QList<TreeItemButton>& lstButton,
                          QList<QString>& lstHoverIcon) override;
    bool IsShowDeviceNode(bool bForceNode, int nChannels, int nDevType) override;
    bool IsRemoveDeviceNode(int nChildren, int nDevType, const CDeviceBean& dev) override;

    // Asks the operator for a new name (1 to 63 characters), starting from strName; false when
    // the operator cancels.
    virtual bool AskName(const QString& strTitle, QString& strName);

    // stream and rename actions of the context menus
    QAction* m_pMainAction;
    QAction* m_pSubAction;
    QAction* m_pThirdAction;
    QAction* m_pModifyCameraAction;
    QAction* m_pModifyGroupAction;
    // the channel or group under the last context menu; -1 before the first
    qint64 m_lMenuId;
    // node buttons
    bool m_bShowCollect;      // channel nodes carry the favourite star
    const bool m_bRefreshDev; // recorder nodes carry the refresh button
};
