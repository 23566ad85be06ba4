/*
 * Drives the cloud page through login, logout, refresh and management tasks: StartTask starts each
 * one, and OnTaskDone answers it according to the task's class and result. Device events reach
 * Update on a library thread and leave it only as signals. update_sig starts a single-shot timer
 * at most once per burst, and its timeout fetches all four cloud lists in one call, then hands
 * them to the detail window and to both managed lists. devDelete_sig goes straight to both managed
 * lists. The login dialog reports its task to the same handler as the page's own tasks.
 */
#include "dev_cloud.h"

#include "client_settings.h"
#include "dev_cloud_detail.h"
#include "dev_cloud_info.h"
#include "dev_cloud_login.h"
#include "dev_cloud_login_thread.h"
#include "dev_cloud_logout_thread.h"
#include "dev_cloud_manage_thread.h"
#include "dev_cloud_mine.h"
#include "dev_cloud_refresh_thread.h"
#include "dev_cloud_share.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_cloud.h"

#include "ServiceManager.h"

#include <QMenu>
#include <QSettings>
#include <QTimer>

namespace {

// How long the page waits after a device event for the others of its burst.
const int kRefreshDelayMs = 500;

} // namespace

DevCloud::DevCloud(QWidget* parent)
    : WaitTaskWidget(parent, false, false), ui(new Ui::DevCloud), m_pTimer(nullptr), m_bRefreshPending(false),
      m_pDetail(nullptr)
{
    // Registered so that CHN_ID can travel in signals queued from the library thread that Update
    // runs on.
    qRegisterMetaType<CHN_ID>("CHN_ID");
    ui->setupUi(this);
    ui->oLoginBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->oRegBtn->setObjectName(QStringLiteral("btnFour"));
    ui->oAccount->setObjectName(QStringLiteral("ToolPanel3"));
    ui->Divider->setObjectName(QStringLiteral("SearchDivider"));
    for (QPushButton* pButton : {ui->btnRefresh, ui->btnDevDetails, ui->btnSwitchUser, ui->btnLogout})
        pButton->setObjectName(QStringLiteral("CommandLinkBtn"));
    // Owned by the page (and deleted by it), so that it opens over the page's window.
    m_pDetail = new DevCloudDetail(this);
    ui->oUnregPanel->show();
    ui->oRegPanel->hide();
    // Starts with the shared list open and its arrow pointing down.
    SetShareListOpen(true);

    connect(ui->oShare, &DevCloudShare::click_title, this, &DevCloud::on_pushButton_clicked);
    connect(this, &DevCloud::update_sig, this, &DevCloud::OnUpdate);
    connect(ui->oMine, &DevCloudMine::click_AddBtn, this, &DevCloud::OnAddElement);
    connect(ui->oMine, &CloudListPage::devManage_sig, this, &DevCloud::OnDevManage);
    connect(ui->oShare, &CloudListPage::devManage_sig, this, &DevCloud::OnDevManage);
    // Deletions go to both lists directly, not through the timed refresh, so their checked lists
    // hear of a removed device at once.
    connect(this, &DevCloud::devDelete_sig, ui->oMine, &DevCloudMine::upateCheckedList);
    connect(this, &DevCloud::devDelete_sig, ui->oShare, &DevCloudShare::upateCheckedList);
    // From here on Update may be called; the destructor detaches before any member is deleted.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);

    // A remembered password logs in at once, without the dialog; the stored form is written
    // again as it was read.
    TaskThread* pAutoLogin = nullptr;
    {
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("DevCloudUser"));
        if (settings.value(QStringLiteral("RememberPassword"), false).toBool()) {
            const QString strPassword = ClientSettings::ReadPassword(settings, QStringLiteral("Password"));
            pAutoLogin = new DevCloudLoginThread(settings.value(QStringLiteral("User")).toString(), strPassword);
            ClientSettings::WritePassword(settings, QStringLiteral("Password"), strPassword);
        }
    }
    m_bRefreshPending = false;
    m_pTimer = new QTimer(this);
    // Single-shot: a burst of events gets one timeout, and OnUpdate starts nothing while one is
    // pending.
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &DevCloud::OnRefreshDevStatus);
    if (pAutoLogin != nullptr)
        StartTask(pAutoLogin);
}

DevCloud::~DevCloud()
{
    // Detached first, so that no event reaches a page whose members are being deleted.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    delete m_pDetail;
    delete ui;
}

void DevCloud::UpdatePermission() {}

// Shows the service's error text for nResult as a pop-up notice.
void DevCloud::Failure(int nResult)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
}

void DevCloud::on_oLoginBtn_clicked()
{
    DevCloudLogin dlg(this);
    // A failed attempt shows the page logged out behind the dialog, also when switching.
    connect(&dlg, &DevCloudLogin::sig_Finish, this, &DevCloud::OnTaskFinished);
    // A cancelled dialog leaves the page as it was; after acceptance the logged-in name is read
    // back from the service.
    if (dlg.exec() != QDialog::Accepted)
        return;
    std::string strName;
    const int nResult = CServiceManager::GetInstance()->MyCloudGetLoginUser(strName);
    // When the name cannot be read, the error is shown and the page does not switch to logged in.
    if (nResult != 0) {
        Failure(nResult);
        return;
    }
    ShowLoggedIn(strName);
}

void DevCloud::on_btnSwitchUser_clicked()
{
    // Switching user opens the same dialog; a successful login replaces the account shown.
    on_oLoginBtn_clicked();
}

void DevCloud::on_oRegBtn_clicked()
{
    CServiceManager::GetInstance()->MyCloudGotoWebUrl(0);
}

void DevCloud::on_btnLogout_clicked()
{
    // Runs in the background; OnTaskDone shows the logged-out panel on success, else the error.
    StartTask(new DevCloudLogoutThread);
}

void DevCloud::on_btnRefresh_clicked()
{
    // On success OnTaskDone reloads both managed lists; the detail window is not reloaded by this
    // path.
    StartTask(new DevCloudRefreshThread);
}

void DevCloud::on_btnDevDetails_clicked()
{
    // Modal; between openings the window keeps its lists, which OnRefreshDevStatus keeps current.
    m_pDetail->exec();
}

void DevCloud::SetShareListOpen(bool bOpen)
{
    // The list and its arrow change together, so the arrow always shows the fold state.
    ui->oShare->SetListVisible(bOpen);
    DevCloudDetail::SetFoldArrow(ui->pushButton, bOpen);
}

void DevCloud::on_pushButton_clicked()
{
    SetShareListOpen(!ui->oShare->IsListVisible());
}

void DevCloud::OnAddElement()
{
    DevCloudInfo dlg(this);
    // nullptr puts the dialog in add mode: the Add button, a register code asked for, and no sync
    // box.
    dlg.SetDevInfo(nullptr);
    // Only a stored device reloads the own managed list.
    if (dlg.exec() == QDialog::Accepted)
        ui->oMine->RefreshList();
}

void DevCloud::OnDevManage(std::list<DEV_ID> oDevIdlist, bool bIsMange)
{
    // Takes devices under management (true) or releases them (false) in the background; only a
    // failure is answered, in OnTaskDone.
    StartTask(new DevCloudManageThread(oDevIdlist, bIsMange));
}

void DevCloud::Update(CEventBean& event)
{
    // A list event whose m_lParam2 is 1 is treated as a removal, with m_lParam1 as the removed
    // device's id.
    if (event.m_nEventType == EVENT_DEV_LIST && event.m_lParam2 == 1)
        emit devDelete_sig(event.m_lParam1);
    // Status, cloud and list events all lead to the same deferred refresh; a removal leads to it
    // as well, after its own signal.
    if (event.m_nEventType == EVENT_DEV_STATUS || event.m_nEventType == EVENT_CLOUD_DEV ||
        event.m_nEventType == EVENT_DEV_LIST)
        emit update_sig();
}

void DevCloud::OnUpdate()
{
    // Events during a pending refresh fold into it: for example, ten events within 500 ms give a
    // single timeout, 500 ms after the first.
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    m_pTimer->start(kRefreshDelayMs);
}

void DevCloud::OnRefreshDevStatus()
{
    // Cleared first, so that events handled after this start a new burst.
    m_bRefreshPending = false;
    std::list<CDeviceBean> lstOwn, lstShared, lstOwnManaged, lstSharedManaged;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(lstOwn, lstShared, lstOwnManaged, lstSharedManaged);
    // The count spans both kinds: 5 own and 3 shared managed devices give 8, the total the detail
    // lists check the limit against.
    const int nManaged = static_cast<int>(lstOwnManaged.size() + lstSharedManaged.size());
    // The detail window gets every device of the account; the page's two lists get only the
    // managed ones.
    m_pDetail->UpdateDevStatus(lstOwn, lstShared, nManaged);
    ui->oMine->UpdateDevStatus(lstOwnManaged, false);
    ui->oShare->UpdateDevStatus(lstSharedManaged, false);
}

void DevCloud::OnTaskFinished(int nResult, TaskThread* pThread)
{
    // The login dialog's tasks go through the page's own handler.
    OnTaskDone(nResult, pThread);
}

void DevCloud::OnTaskDone(int nResult, TaskThread* pThread)
{
    if (pThread == nullptr)
        return;
    // Dispatches on the task's class; tasks of any other class are ignored.
    if (qobject_cast<DevCloudLoginThread*>(pThread) != nullptr) {
        if (nResult == 0) {
            std::string strName;
            CServiceManager::GetInstance()->MyCloudGetLoginUser(strName);
            ShowLoggedIn(strName);
        } else {
            // A failed login, including the automatic one at start, shows the logged-out panel
            // without a notice.
            ShowLoggedOut();
        }
    } else if (qobject_cast<DevCloudLogoutThread*>(pThread) != nullptr) {
        if (nResult == 0)
            ShowLoggedOut();
        else
            Failure(nResult);
    } else if (qobject_cast<DevCloudRefreshThread*>(pThread) != nullptr) {
        if (nResult == 0) {
            ui->oMine->RefreshList();
            ui->oShare->RefreshList();
        } else {
            Failure(nResult);
        }
    } else if (qobject_cast<DevCloudManageThread*>(pThread) != nullptr && nResult != 0) {
        // Success shows through the device events.
        Failure(nResult);
    }
}

void DevCloud::ShowLoggedIn(const std::string& strName)
{
    ui->oUnregPanel->hide();
    ui->oRegPanel->show();
    // All four lists reload at login, so the detail window already shows the new account when it
    // is opened.
    m_pDetail->RefreshLists();
    ui->oMine->RefreshList();
    ui->oShare->RefreshList();
    // UTF-8, as every other text of the service.
    ui->lblAccount->setText(QString::fromUtf8(strName.c_str()));
}

void DevCloud::ShowLoggedOut()
{
    // The lists keep their rows until the next device event.
    ui->oUnregPanel->show();
    ui->oRegPanel->hide();
}

// The menu is a child of the button and is deleted with it.
DevBatchMenu::DevBatchMenu(QWidget* parent) : QPushButton(parent), m_pMenu(new QMenu(this))
{
    connect(this, &QPushButton::clicked, this, &DevBatchMenu::popupMenu);
}

void DevBatchMenu::popupMenu()
{
    // Opens modally just below the button's bottom-left corner, in screen coordinates.
    m_pMenu->exec(mapToGlobal(QPoint(0, height())));
}
