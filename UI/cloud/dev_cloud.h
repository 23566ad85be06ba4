#pragma once
// The cloud area of device management: logs in to a cloud account (by itself at start when the
// password is remembered), shows the account with its own and shared devices under this
// client's management, opens the window of all the account's devices, and keeps every list
// current from the device events, one refresh per burst. Every blocking cloud call runs behind
// the page's busy overlay.

#include "waitingdlg.h"

#include "DeviceBeans.h"
#include "EventBeans.h"
#include "Observer.h"

#include <QPushButton>

#include <list>
#include <string>

namespace Ui {
class DevCloud;
}
class DevCloudDetail;
class QMenu;
class QTimer;

class DevCloud : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit DevCloud(QWidget* parent = nullptr);
    ~DevCloud() override;

    // Called with the other device pages' rights; the cloud page gates nothing by them.
    void UpdatePermission();

    DevCloudDetail* DetailWindow() const { return m_pDetail; }

signals:
    // A device event that may change the cloud lists arrived.
    void update_sig();
    // A device left the lists.
    void devDelete_sig(CHN_ID id);

public slots:
    void on_oLoginBtn_clicked();
    void on_btnSwitchUser_clicked();
    void on_oRegBtn_clicked();
    void on_btnLogout_clicked();
    void on_btnRefresh_clicked();
    void on_btnDevDetails_clicked();
    void on_pushButton_clicked();
    void OnAddElement();
    void OnDevManage(std::list<DEV_ID> oDevIdlist, bool bIsMange);
    void OnUpdate();
    void OnRefreshDevStatus();
    void OnTaskFinished(int nResult, TaskThread* pThread);

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override;
    // On a library thread: only signals go on from here.
    void Update(CEventBean& event) override;

private:
    void ShowLoggedIn(const std::string& strName);
    void ShowLoggedOut();
    void SetShareListOpen(bool bOpen);
    static void Failure(int nResult);

    // the form
    Ui::DevCloud* ui;
    // one status refresh per burst of device events
    QTimer* m_pTimer;
    bool m_bRefreshPending;
    // the window of all the account's devices (owned)
    DevCloudDetail* m_pDetail;
};

// A push button that opens its own pop-up menu below itself; the owner fills the menu.
class DevBatchMenu : public QPushButton
{
    Q_OBJECT

public:
    explicit DevBatchMenu(QWidget* parent = nullptr);

    QMenu* GetMenu() const { return m_pMenu; }

public slots:
    void popupMenu();

private:
    QMenu* m_pMenu;
};
