#pragma once
// The devices other cloud accounts share with the logged-in one that are under this client's
// management, with their owner and the end of the sharing. The same row buttons, time
// synchronisation and release as the own list; a press on its tool row asks the account page
// to fold the list away or open it again.

#include "cloud_list_page.h"
#include "cloud_share_dev.h"

#include <QList>
#include <QModelIndex>

namespace Ui {
class DevCloudShare;
}
class CloudShareDevModelEx;
class DecodeCloudShareDelegate;

class DevCloudShare : public CloudListPage
{
    Q_OBJECT

public:
    explicit DevCloudShare(QWidget* parent = nullptr);
    ~DevCloudShare() override;

    // Reloads the list from the service; the ticks go.
    void RefreshList() override;
    // Shows the records of a status refresh; the ticks of devices still listed stay unless
    // bClearChecked.
    void UpdateDevStatus(std::list<CDeviceBean>& lstDev, bool bClearChecked);
    // The table folds away and opens again; the tool row stays.
    void SetListVisible(bool bVisible);
    bool IsListVisible() const;

    CloudShareDevModelEx* Model() const { return m_pModel; }

signals:
    void click_title();

public slots:
    void on_oRenameBtn_clicked();
    void on_oTableView_doubleClicked(QModelIndex index);
    void on_oCancelShareBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void on_btnTimeSync_clicked();
    void onFilter(QString str);

protected:
    // A press anywhere on the tool row outside its buttons is the title click.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Fill(const std::list<CDeviceBean>& lstDev);

    // the form
    Ui::DevCloudShare* ui;
    // the entries shown, in the shown order, with their model and row painter
    QList<CloudShareDev> m_lstDev;
    CloudShareDevModelEx* m_pModel;
    DecodeCloudShareDelegate* m_pDelegate;
};
