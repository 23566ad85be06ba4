#pragma once
// The encoding-device page of device management: the managed cameras and recorders with their
// commands (add, edit, delete, time sync, status, configuration, restart), kept current by the
// library's device events, and the LAN discovery panel below from which found devices are added.

#include "waitingdlg.h"

#include "DeviceBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QModelIndex>

class CStatusWindow;
class DecodeDelegate;
class EncodeDevModelEx;
class QTimer;
class TimeSyncThread;

namespace Ui {
class DevEncode;
}

class DevEncode : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // At most this many encoding devices are managed.
    static const int kMaxDevices = 64;

    explicit DevEncode(QWidget* parent = nullptr);
    ~DevEncode() override;

    // Library thread: hands the device events on to the GUI thread.
    void Update(CEventBean& event) override;
    // Enables the gated commands by the operator's right to manage devices.
    void UpdatePermission();
    void SetSearchListVisible(bool bVisible);

    // For the page and the tests: the listed devices, the model over them, the status window.
    const QList<CDeviceBean>& GetDevices() const { return m_lstDevices; }
    EncodeDevModelEx* GetModel() const { return m_pModel; }
    CStatusWindow* GetStatusWindow() const { return m_pStatusWnd; }

signals:
    void dev_status_changed(DEV_ID lDevId, long lStatus);
    void refresh_all();
    void notifyBindedFullChn();

public slots:
    void OnRefreshAllDelay();
    void OnRefreshDevStatus();
    void on_oAddEncDevBtn_clicked();
    void on_oModifyEncDevBtn_clicked();
    void on_oDelBtn_clicked();
    void on_oEncConfigBtn_clicked();
    void on_pushButton_clicked();
    void onEncTableViewHeaderClicked(int nColumn);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);
    void doRemoteConfig();
    void doRestart();
    void on_oEncTableView_doubleClicked(QModelIndex index);
    void OnDevStatusChanged(DEV_ID lDevId, long lStatus);
    void OnRefreshAll();
    void addToGroup_slot(ORG_ID lGroupId, QList<CDeviceBean>& oDevList);
    void on_btnShowStatus_clicked();
    void on_btnTimeSync_clicked();
    void TimeSyncfinished();
    void OnNotifyBindedFullChn();

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    // The rights word of the device's first channel for the logged-in user.
    static unsigned int DeviceRights(DEV_ID lDevId);

    // the form, the listed devices, their model and row painter
    Ui::DevEncode* ui;
    QList<CDeviceBean> m_lstDevices;
    EncodeDevModelEx* m_pModel;
    DecodeDelegate* m_pDelegate;
    // companions: the status window and the time-sync worker
    CStatusWindow* m_pStatusWnd;
    TimeSyncThread* m_pTimeSync;
    // coalescing of events: one reload and one repaint at a time, 500 ms after the first
    QTimer* m_pReloadTimer;
    QTimer* m_pRepaintTimer;
    bool m_bReloadPending;
    bool m_bRepaintPending;
};
