#pragma once
// The cloud account's own devices under this client's management: rename, image and encoding
// configuration, remote configuration and restart from each row's buttons, time
// synchronisation of the ticked devices, and their release from management. The cloud page
// reloads it, feeds it the status refresh and carries out the management changes it asks for.

#include "cloud_list_page.h"

#include <QList>
#include <QModelIndex>

namespace Ui {
class DevCloudMine;
}
class CloudDevModelEx;
class DecodeCloudDelegate;

class DevCloudMine : public CloudListPage
{
    Q_OBJECT

public:
    explicit DevCloudMine(QWidget* parent = nullptr);
    ~DevCloudMine() override;

    // Reloads the list from the service; the ticks go.
    void RefreshList() override;
    // Shows the records of a status refresh; the ticks of devices still listed stay unless
    // bClearChecked.
    void UpdateDevStatus(std::list<CDeviceBean>& lstDev, bool bClearChecked);

    CloudDevModelEx* Model() const { return m_pModel; }

signals:
    void click_AddBtn();

public slots:
    void on_oAddBtn_clicked();
    void on_oModifyBtn_clicked();
    void on_oDelBtn_clicked();
    void on_oShareBtn_clicked();
    void on_oRecordBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void onFilter(QString str);
    void on_oTableView_doubleClicked(QModelIndex index);
    void on_btnTimeSync_clicked();

private:
    // the form
    Ui::DevCloudMine* ui;
    // the devices shown, in the shown order, with their model and row painter
    QList<CDeviceBean> m_lstDev;
    CloudDevModelEx* m_pModel;
    DecodeCloudDelegate* m_pDelegate;
};
