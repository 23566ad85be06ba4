#pragma once
// The widget behind every resource tree of the client: a keyword box above a tree of
// organisations, their sub-organisations, devices and channels, read from the service library.
// Pages use it through subclasses that override the hooks (which devices and channels to list
// and show, which item buttons to draw, what a click does) and inherit the load, the online
// counts "(online/total)", the filter, the check boxes, the item-button signals and the reload
// once per burst of organisation-tree changes (event 35 of group 0).
//
// The library calls Update on its own thread until the panel detaches, which its destructor
// does first. A subclass whose Update override reads members of its own detaches in its own
// destructor (DetachServiceEvent with group 0), before those members go.

#include "DeviceBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "treemodel.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <atomic>

class QTimer;
#include <list>

namespace Ui {
class DevicePanel;
}

class DevicePanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit DevicePanel(QWidget* parent = nullptr);
    // bLoadNow false leaves the tree empty: for a subclass that builds it from its own
    // constructor, so that the panel is loaded once, with the subclass's hooks, and for a panel
    // that stays hidden, which need not read the whole site.
    DevicePanel(QWidget* parent, bool bLoadNow);
    ~DevicePanel() override;

    void SetTreeMode(bool bCheckable, bool bDrag, bool bDragAnyState, bool bDragParents);
    // From scratch: the keyword box cleared, remembered state dropped.
    void Reload();
    // One reload 500 ms later unless one is pending.
    void DelayRefresh();
    void ClearChecked();
    // Back to the checks before the last check change (after refusing a selection).
    void RestoreLastCheck();
    bool GetCheckedDevices(QList<DEV_ID>& lstDev, bool bWarn);
    // Video channels first, then decoding channels, alarm inputs, alarm outputs, audio
    // channels, access points and doors.
    bool GetCheckedChannels(QList<CHN_ID>& lstChn, bool bWarn);
    void SetCheckedItems(QList<qint64> lstId, int nNodeType, bool bCheck);
    // Checks every node of the type but the listed ones.
    void SetCheckedAllExcept(const QList<qint64>& lstExcept, int nNodeType);
    // The current node's id when its type is nNodeType, else -1.
    qint64 GetCurrentId(int nNodeType);
    // The panel's width that shows every node's name whole, collapsed ones too, with its
    // indentation, icon, check box and buttons, beside a vertical scroll bar.
    int NamesWidth() const;

    // Library thread: asks for a reload on event 35 while the panel is shown.
    void Update(CEventBean& event) override;

signals:
    void report_event();
    void check_changed();
    void sel_changed();
    void open_collect_dialog(CHN_ID lChnId);
    void del_collect_chn(CHN_ID lChnId);
    void refresh_device_chn(DEV_ID lDevId);

public slots:
    void OnSetSelectChn(CHN_ID lChnId);

protected slots:
    virtual void onTreeItemLeftClicked(long nButton, QModelIndex& index);
    virtual void onTreeItemDoubleClicked(QModelIndex& index);
    virtual void onTreeItemRightClicked(QVariant data, TREE_NODE_TYPE_E nType, QPoint pos);
    virtual void OnMouseOverTreeButton(int nButton);

private slots:
    void on_Filter(QString str);
    void onEventReport();
    void OnRefreshTree();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // hooks of the subclasses
    virtual void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn);
    virtual bool FilterDevice(const CDeviceBean& dev, bool& bForceNode);
    virtual bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon);
    virtual void GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                   QList<QString>& lstHoverIcon);
    virtual void GetDeviceButtons(const CDeviceBean& dev, QList<TreeItemButton>& lstButton,
                                  QList<QString>& lstHoverIcon);
    virtual bool IsShowDeviceNode(bool bForceNode, int nChannels, int nDevType);
    virtual bool IsRemoveDeviceNode(int nChildren, int nDevType, const CDeviceBean& dev);

    // loading
    virtual void RefreshTree(bool bReset);
    virtual void LoadTree();
    virtual TreeItem* AddChannelNode(const CChannelBean& chn, TreeItem* pParentItem);
    virtual TreeItem* AddOrgNode(const COrgBean& org, TreeItem* pParentItem, int& nOnline, int& nTotal);
    // The device node when it is shown, else null; the counts are those of its channel nodes.
    TreeItem* AddDeviceNode(const CDeviceBean& dev, TreeItem* pParentItem, int& nOnline, int& nTotal);

    // A failed library call, told in the message bar with the text of its code.
    void ShowError(int nCode);
    // The cloud sign of a channel whose device is of a cloud type.
    static void AppendCloudSign(int nDevType, QList<QString>& lstStatusIcon);
    // The favourite star of a channel node: orange (button 1, remove) on a favourite, white
    // (button 0, add) on any other channel.
    static void AppendFavoriteButton(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                     QList<QString>& lstHoverIcon);
    // Whether an organisation or group is already among the nodes above pParentItem: the tree
    // must not descend into it again.
    static bool IsOrgOnPath(qlonglong lOrgId, const TreeItem* pParentItem);

    // the form
    Ui::DevicePanel* ui;
    // state
    QString m_strFilter;         // the last keywords of the search box
    bool m_bRefreshPending;      // a delayed reload is scheduled
    QTimer* m_pEventReloadTimer; // the delayed reload, moved on by each change of a burst
    QElapsedTimer m_burstClock;  // since the first change the pending reload waits for
    bool m_bShowCount;           // organisation and device nodes read "name(online/total)"
    TreeModel* m_pModel;
    std::atomic<bool> m_bShown; // written on the GUI thread, read on the library's

private:
    // the device whose channels AddDeviceNode is adding, null otherwise
    const CDeviceBean* m_pLoadingDevice;
};
