#pragma once
// Every device the cloud account owns, in the device details window: which of them this client
// manages ("Add Manage", "Cancel"), adding, renaming, deleting and sharing them, the sharing
// records, a filter by online state, and a context menu with the remote configuration and a
// restart of a reachable device. The window carries out the management changes it asks for.

#include "cloud_list_page.h"

#include <QList>
#include <QModelIndex>
#include <QPoint>

namespace Ui {
class DevCloudMineManage;
}
class CloudDevManageModelEx;
class CloudManageDelegate;
class QAction;

class DevCloudMineManage : public CloudListPage
{
    Q_OBJECT

public:
    // Devices one account may own.
    static const int kMaxOwnDevices = 1024;

    explicit DevCloudMineManage(QWidget* parent = nullptr);
    ~DevCloudMineManage() override;

    // Reloads the list from the service; the ticks go, the managed count stays.
    void RefreshList() override;
    // Shows the records of a status refresh with the number of managed own and shared devices.
    void UpdateDevStatus(std::list<CDeviceBean>& lstDev, int nManagedCount, bool bClearChecked);

    CloudDevManageModelEx* Model() const { return m_pModel; }

public slots:
    void on_oBatchManageBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void on_oAddBtn_clicked();
    void on_oModifyBtn_clicked();
    void on_oDelBtn_clicked();
    void on_oShareBtn_clicked();
    void on_oRecordBtn_clicked();
    void show_ViewContextMenu(QPoint pos);
    void onFilter(QString str);
    void on_oTableView_doubleClicked(QModelIndex index);

private:
    // the form
    Ui::DevCloudMineManage* ui;
    // every own device, in the shown order, with the model and painter
    QList<CDeviceBean> m_lstDev;
    CloudDevManageModelEx* m_pModel;
    CloudManageDelegate* m_pDelegate;
    // the context menu's entries
    QAction* m_pActConfig;
    QAction* m_pActRestart;
    // managed own and shared devices, as the last status refresh told
    int m_nManagedCount;
};
