#pragma once
// The "Device Details" window of the cloud page: every own and every shared device of the
// account, where the operator takes devices under this client's management or out of it. The
// page keeps its lists current from the device events; the window only carries out the
// management changes, behind its own busy overlay.

#include "waitingdlg.h"

#include "DeviceBeans.h"

#include <list>

namespace Ui {
class DevCloudDetail;
}
class DevCloudMineManage;
class DevCloudShareManage;
class QPushButton;

class DevCloudDetail : public WaitTaskDialog
{
    Q_OBJECT

public:
    explicit DevCloudDetail(QWidget* parent = nullptr);
    ~DevCloudDetail() override;

    // Reloads both lists from the service.
    void RefreshLists();
    // Hands a status refresh to both lists with the number of managed own and shared devices;
    // the ticks of devices still listed stay.
    void UpdateDevStatus(std::list<CDeviceBean>& lstOwn, std::list<CDeviceBean>& lstShared, int nManagedCount);

    DevCloudMineManage* MineList() const;
    DevCloudShareManage* ShareList() const;

    // The fold button's arrow: down while the list below it is open, up while it is folded.
    static void SetFoldArrow(QPushButton* pButton, bool bOpen);

public slots:
    void on_pushButton_clicked();
    void OnDevManage(std::list<DEV_ID> oDevIdlist, bool bIsMange);
    void showMax();

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    void SetShareListOpen(bool bOpen);

    // the form
    Ui::DevCloudDetail* ui;
    // the window is shown maximised
    bool m_bMax;
};
