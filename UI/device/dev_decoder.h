#pragma once
// The decoding-device page of device management: the managed decoders with add, edit, delete
// and configuration, kept current by the library's device events, and the LAN discovery panel
// below from which found decoders are added.

#include "waitingdlg.h"

#include "DeviceBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QModelIndex>
#include <QPoint>

class DecoderDevModelEx;
class QAction;
class QTimer;

namespace Ui {
class DevDecoder;
}

class DevDecoder : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // At most this many decoding devices are managed.
    static const int kMaxDevices = 32;

    explicit DevDecoder(QWidget* parent = nullptr);
    ~DevDecoder() override;

    // Library thread: device status and list events ask for a reload.
    void Update(CEventBean& event) override;
    void UpdatePermission();
    void ReloadDevList();
    void SetSearchListVisible(bool bVisible);

    // For the page and the tests.
    const QList<CDeviceBean>& GetDevices() const { return m_lstDevices; }
    DecoderDevModelEx* GetModel() const { return m_pModel; }

signals:
    void update_signal();

public slots:
    void addToGroup_slot(ORG_ID lGroupId, QList<CDeviceBean>& oDevList);
    void mouseEnterRecView(QModelIndex index);
    void onTableViewHeaderClicked(int nColumn);
    void onFilter(QString str);
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void on_btnEdit_clicked();
    void on_oTableView_doubleClicked(QModelIndex index);
    void on_btnCfg_clicked();
    void OnUpdate();
    void on_remoteCfg();
    void show_ViewContextMenu(QPoint pos);
    void on_pushButton_clicked();

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    // the form, the listed decoders, their model and the context action
    Ui::DevDecoder* ui;
    QList<CDeviceBean> m_lstDevices;
    DecoderDevModelEx* m_pModel;
    QAction* m_pActCfg;
    // a burst of events costs one reload, 500 ms after its first event
    QTimer* m_pReloadTimer;
};
