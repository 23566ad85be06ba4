#pragma once
// Every device other cloud accounts share with the logged-in one, in the device details window:
// which of them this client manages ("Add Manage", "Cancel"), renaming one, giving a sharing
// back, a filter by online state and the context menu of a reachable device. A press on its
// tool row asks the window to fold the list away or open it again.

#include "cloud_list_page.h"
#include "cloud_share_dev.h"

#include <QList>
#include <QModelIndex>
#include <QPoint>

namespace Ui {
class DevCloudShareManage;
}
class CloudShareDevManageModelEx;
class CloudShareManageDelegate;
class QAction;

class DevCloudShareManage : public CloudListPage
{
    Q_OBJECT

public:
    explicit DevCloudShareManage(QWidget* parent = nullptr);
    ~DevCloudShareManage() override;

    // Reloads the list from the service; the ticks go, the managed count stays.
    void RefreshList() override;
    // Shows the records of a status refresh with the number of managed own and shared devices.
    void UpdateDevStatus(std::list<CDeviceBean>& lstDev, int nManagedCount, bool bClearChecked);
    // The table folds away and opens again; the tool row stays.
    void SetListVisible(bool bVisible);
    bool IsListVisible() const;

    CloudShareDevManageModelEx* Model() const { return m_pModel; }

signals:
    void click_title();

public slots:
    void show_ViewContextMenu(QPoint pos);
    void onFilter(QString str);
    void on_oCancelShareBtn_clicked();
    void on_oRenameBtn_clicked();
    void on_oBatchManageBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void on_oTableView_doubleClicked(QModelIndex index);

protected:
    // A press anywhere on the tool row outside its buttons and status box is the title click.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Fill(const std::list<CDeviceBean>& lstDev);

    // the form
    Ui::DevCloudShareManage* ui;
    // every shared device, in the shown order, with the model and painter
    QList<CloudShareDev> m_lstDev;
    CloudShareDevManageModelEx* m_pModel;
    CloudShareManageDelegate* m_pDelegate;
    // the context menu's entries
    QAction* m_pActConfig;
    QAction* m_pActRestart;
    // managed own and shared devices, as the last status refresh told
    int m_nManagedCount;
};
