#pragma once
// The panel under a device list that shows the devices answering on the local network: a
// discovery pass every period while it is shown, the table of what answered during the last
// period with the devices already managed marked, and the hand-over of checked devices, with
// the stored credentials, to the hosting page that adds them.

#include "online_dev_item.h"
#include "waitingdlg.h"

#include "DeviceBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QMetaType>
#include <QModelIndex>

#include <atomic>

class OnLineDevModelEx;
class QAction;
class QTimer;
class SendProbeParam;

namespace Ui {
class DevSearchForm;
}

Q_DECLARE_METATYPE(CDiscoveryBean)

class DevSearchForm : public WaitTaskWidget, public IObserver<CDiscoveryBean>
{
    Q_OBJECT

public:
    explicit DevSearchForm(QWidget* parent = nullptr);
    ~DevSearchForm() override;

    // Library thread: passes an answer on to the GUI thread while the panel is shown.
    void Update(CDiscoveryBean& bean) override;

    // 0 encoding devices, 1 decoding devices ("ADU"); set once, right after construction.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // Enables adding, refreshing and the settings by the operator's right to manage devices.
    void UpdatePermission();
    void SetListVisible(bool bVisible);
    bool IsListVisible() const;
    // Recomputes the "Added" column (the host calls it after deleting devices).
    void RefreshAddedState();

    // The style of the hosts' divider button that shows or hides the table: its pictures point
    // the way the next click moves the divider.
    static QString DividerStyle(bool bListShown);
    // The default mask offered for an address: by the class its first part falls in.
    static QString DefaultMaskFor(const QString& strIp);

    // For the host and the tests: the model over the shown devices.
    OnLineDevModelEx* GetModel() const { return m_pModel; }

signals:
    void add_to_group(ORG_ID lGroupId, QList<CDeviceBean>& oList);
    void click_title();
    void updateDate_sig(CDiscoveryBean oBean);

public slots:
    void onLineDevUpdate_slot(CDiscoveryBean oBean);
    void mouseEnterOnlineView(QModelIndex index);
    void onOnlineTableViewHeaderClicked(int nColumn);
    void show_OnlineViewContextMenu(QPoint pos);
    void onLineDevFilter(QString strText);
    void doEditNetworkAddress();
    void doBrowseWebPage();
    void addToDefaultGroup_slot();
    void addToGroup_slot();
    void OnTimeOut();
    void on_btnRefresh_clicked();
    void on_btnConfig_clicked();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private slots:
    void OnPassFinished();
    void OnRefreshDue();

private:
    void InitSearchConfig();
    // Empties both lists, restarts the period and starts a pass.
    void Restart();
    void StartDiscovery();
    void RefreshOnlineInfo();
    // Asks for one RefreshOnlineInfo once control is back in the event loop: a burst of answers
    // costs one.
    void ScheduleRefresh();
    void GetCheckedDevices(QList<CDeviceBean>& lstDevices);
    static bool Contains(const QList<OnLineDevItem>& lst, const CDiscoveryBean& bean);
    static void SendProbe(SendProbeParam* pParam);

    // the form, its model and action, and the period timer
    Ui::DevSearchForm* ui;
    OnLineDevModelEx* m_pModel;
    QAction* m_pActWeb;
    QTimer* m_pTimer;
    // what the table shows, and the distinct answers of the running period
    QList<OnLineDevItem> m_lstShown;
    QList<OnLineDevItem> m_lstPeriod;
    // state: shown (read by library threads), first period, kind of device
    std::atomic<bool> m_bAccepting;
    bool m_bDirectInsert;
    int m_nMode;
    bool m_bRefreshPending;
    // the pass now running, and whether another must follow it
    QFuture<void> m_futurePass;
    QFutureWatcher<void>* m_pPassWatcher;
    bool m_bPassWaiting;
};
