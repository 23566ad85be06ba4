/*
 * Manages the encoding-device page, where the table lists m_lstDevices through EncodeDevModelEx
 * and Update re-emits library events as queued signals. List events schedule a full reload, and
 * status events replace one record and schedule a repaint. Each of these sits behind its own
 * pending flag and single-shot timer, so a burst costs one. Deletion, adding discovered devices
 * and time sync run off the GUI thread, and OnTaskDone and TimeSyncfinished report how they ended.
 */
#include "dev_encode.h"
#include "svc_access.h"

#include "c_status_window.h"
#include "decode_delegate.h"
#include "decode_manager_view_ex.h"
#include "dev_add_thread.h"
#include "dev_credentials.h"
#include "dev_delete_thread.h"
#include "dev_encode_cfg.h"
#include "dev_encode_info.h"
#include "dev_encode_manage_edit_dlg.h"
#include "dev_search_form.h"
#include "device_page_util.h"
#include "encode_dev_model_ex.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "search_edit.h"
#include "time_sync_thread.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_dev_encode.h"

#include "ServiceManager.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

#include <list>

DevEncode::DevEncode(QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::DevEncode), m_pModel(nullptr), m_pDelegate(nullptr),
      m_pStatusWnd(nullptr), m_pTimeSync(nullptr), m_pReloadTimer(nullptr), m_pRepaintTimer(nullptr),
      m_bReloadPending(false), m_bRepaintPending(false)
{
    // Device ids cross threads in queued signals.
    qRegisterMetaType<DEV_ID>("DEV_ID");

    ui->setupUi(this);
    ui->oSearch->SetMode(0);
    ui->Divider->setObjectName(QStringLiteral("SearchDivider"));
    ui->oAddEncDevBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->oModifyEncDevBtn->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->oDelBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                          QString());
    ui->btnTimeSync->SetIcons(QStringLiteral(":/pic/button/time_sync_normal.png"), QString(), QString());

    SetSearchListVisible(true);

    ui->oEncTableView->verticalHeader()->setDefaultSectionSize(36);
    // The model reads m_lstDevices through a pointer, so every rebuild of the list is followed by
    // Refresh.
    m_pModel = new EncodeDevModelEx(ui->oEncTableView, &m_lstDevices, nullptr);
    ui->oEncTableView->setModel(m_pModel);
    m_pDelegate = new DecodeDelegate(ui->oEncTableView);
    ui->oEncTableView->setItemDelegate(m_pDelegate);
    // One width per column in column order; the loop reads ColCount entries, so the array needs at
    // least that many.
    const int aWidths[] = {25, 250, 150, 150, 150, 100, 150, 150};
    for (int nColumn = 0; nColumn < EncodeDevModelEx::ColCount; ++nColumn)
        ui->oEncTableView->setColumnWidth(nColumn, aWidths[nColumn]);
    // The names take the width left; the row buttons keep theirs.
    ui->oEncTableView->SetStretchColumn(EncodeDevModelEx::ColName);

    // Hidden until the status button shows it; this page deletes it.
    m_pStatusWnd = new CStatusWindow(this);
    m_pStatusWnd->hide();
    // It has no parent: the destructor stops it, waits for it and deletes it.
    m_pTimeSync = new TimeSyncThread;

    // The table view's own row actions go to the same handlers as the buttons.
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigDevEdit, this, &DevEncode::on_oModifyEncDevBtn_clicked);
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigOpenCfgDlg, this, &DevEncode::on_oEncConfigBtn_clicked);
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigRemote, this, &DevEncode::doRemoteConfig);
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigRestart, this, &DevEncode::doRestart);
    connect(ui->oEncTableView, &QAbstractItemView::entered, this, &DevEncode::mouseEnterEncView);
    connect(ui->oEncTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &DevEncode::onEncTableViewHeaderClicked);
    connect(ui->oEncSearch, &SearchEdit::input_changed, this, &DevEncode::onFilter);
    // Queued so the slots run on the page's thread whichever thread Update is called on.
    connect(this, &DevEncode::dev_status_changed, this, &DevEncode::OnDevStatusChanged, Qt::QueuedConnection);
    connect(this, &DevEncode::refresh_all, this, &DevEncode::OnRefreshAll, Qt::QueuedConnection);
    connect(ui->oSearch, &DevSearchForm::add_to_group, this, &DevEncode::addToGroup_slot);
    connect(ui->oSearch, &DevSearchForm::click_title, this, &DevEncode::on_pushButton_clicked);
    // Queued so the failures are read on the GUI thread once the sync thread has finished.
    connect(m_pTimeSync, &QThread::finished, this, &DevEncode::TimeSyncfinished, Qt::QueuedConnection);
    connect(this, &DevEncode::notifyBindedFullChn, this, &DevEncode::OnNotifyBindedFullChn);

    // The first list is read directly rather than through the timer, which does not exist yet.
    m_bReloadPending = false;
    OnRefreshAllDelay();

    // Signals emitted from here on are queued. With the page built on the GUI thread, their slots
    // run only after the constructor has created both timers below.
    Svc()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);

    m_pReloadTimer = new QTimer(this);
    m_pReloadTimer->setObjectName(QStringLiteral("reloadTimer"));
    // Single shot with no interval set here; OnRefreshAll starts it with kCoalesceMs.
    m_pReloadTimer->setSingleShot(true);
    connect(m_pReloadTimer, &QTimer::timeout, this, &DevEncode::OnRefreshAllDelay);
    m_bRepaintPending = false;
    m_pRepaintTimer = new QTimer(this);
    m_pRepaintTimer->setObjectName(QStringLiteral("repaintTimer"));
    m_pRepaintTimer->setSingleShot(true);
    connect(m_pRepaintTimer, &QTimer::timeout, this, &DevEncode::OnRefreshDevStatus);
}

DevEncode::~DevEncode()
{
    // Events are detached first, so no new one is queued while the page is torn down.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    delete m_pReloadTimer;
    delete m_pRepaintTimer;
    delete m_pStatusWnd;
    disconnect(ui->oEncSearch, nullptr, this, nullptr);
    // The view lets go of the model before the model is deleted.
    ui->oEncTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
    // The sync thread is stopped and waited for before deletion, so it is never destroyed while
    // running.
    m_pTimeSync->Stop();
    m_pTimeSync->wait();
    delete m_pTimeSync;
}

// ---- events ----

void DevEncode::Update(CEventBean& event)
{
    switch (event.m_nEventType) {
    case EVENT_DEV_STATUS:
        // The first parameter is the device id and the second its status; the slot uses only the
        // id.
        emit dev_status_changed(event.m_lParam1, static_cast<long>(event.m_lParam2));
        break;
    case EVENT_DEV_LIST:
        emit refresh_all();
        break;
    case EVENT_CHN_BIND_LIMIT:
        emit notifyBindedFullChn();
        break;
    default:
        break;
    }
}

// The first list event of a burst starts the timer, and the rest are dropped until it fires. For
// example, events at 0, 100 and 300 ms with a 500 ms interval give one reload at 500 ms.
void DevEncode::OnRefreshAll()
{
    if (m_bReloadPending)
        return;
    m_bReloadPending = true;
    m_pReloadTimer->start(kCoalesceMs);
}

void DevEncode::OnRefreshAllDelay()
{
    // The flag is cleared first, so an event that arrives during this reload schedules another.
    m_bReloadPending = false;
    // The scroll position is kept across the rebuild and put back after Refresh.
    const int nScroll = ui->oEncTableView->verticalScrollBar()->value();
    m_lstDevices.clear();
    std::list<DEV_ID> lstIds;
    // If the id list is refused, the table is left empty and the error is shown; ids whose record
    // cannot be read are skipped.
    const int nResult = Svc()->DevGetDeviceList(0, lstIds);
    if (nResult != 0) {
        DevicePageUtil::ShowMessage(0, DevicePageUtil::ErrorText(nResult));
        lstIds.clear();
    }
    for (DEV_ID lId : lstIds) {
        CDeviceBean dev;
        if (Svc()->DevGetElement(lId, dev) == 0)
            m_lstDevices.append(dev);
    }
    m_pModel->Refresh();
    ui->oEncTableView->verticalScrollBar()->setValue(nScroll);
    ui->lblNum->setText(tr("Managed Device(%1)").arg(m_lstDevices.size()));
}

void DevEncode::OnDevStatusChanged(DEV_ID lDevId, long /*lStatus*/)
{
    int nRow = -1;
    // The search stops at the first match, and an unlisted id is ignored.
    for (int i = 0; i < m_lstDevices.size() && nRow < 0; ++i) {
        if (m_lstDevices.at(i).m_lDevId == lDevId)
            nRow = i;
    }
    if (nRow < 0)
        return;
    CDeviceBean dev;
    // The record is replaced at once, but the repaint is coalesced behind its own flag and timer.
    if (Svc()->DevGetElement(lDevId, dev) == 0)
        m_lstDevices[nRow] = dev;
    if (m_bRepaintPending)
        return;
    m_bRepaintPending = true;
    m_pRepaintTimer->start(kCoalesceMs);
}

void DevEncode::OnRefreshDevStatus()
{
    m_bRepaintPending = false;
    ui->oEncTableView->viewport()->update();
}

void DevEncode::OnNotifyBindedFullChn()
{
    DevicePageUtil::ShowMessage(1, tr("No more channels are allowed."));
}

// ---- commands ----

unsigned int DevEncode::DeviceRights(DEV_ID lDevId)
{
    CChannelBean chn;
    // Only the low 32 bits of the device id are passed, and the ability bits of the channel read
    // decide the rights.
    Svc()->GetChnInfo(lDevId & 0xFFFFFFFFLL, chn);
    return chn.m_nAbility;
}

void DevEncode::on_oAddEncDevBtn_clicked()
{
    // Counted through DevicePageUtil rather than the local list; a count of kMaxDevices or more
    // opens no dialog.
    if (DevicePageUtil::DeviceCount(0) > kMaxDevices - 1) {
        DevicePageUtil::ShowMessage(1, tr("The number of encoding devices reached the upper limit."));
        return;
    }
    DevEncodeInfo dlg(this);
    dlg.exec();
}

void DevEncode::on_oModifyEncDevBtn_clicked()
{
    const QList<qint64> lstChecked = m_pModel->CheckedIds();
    if (lstChecked.isEmpty()) {
        DevicePageUtil::ShowMessage(0, tr("Please select one or more devices."));
        return;
    }
    // A single checked device is edited in full; several go through the batch form below, which
    // applies one set of fields to each.
    if (lstChecked.size() == 1) {
        const CDeviceBean* pDev = m_pModel->FirstCheckedDevice();
        if (!pDev)
            return;
        CDeviceBean copy = *pDev;
        DevEncodeManageEditDlg dlg(copy, this, false);
        // A refused change brings the dialog back with what was typed, as any failed save keeps
        // its input; Cancel then gives it up.
        for (;;) {
            if (dlg.exec() != QDialog::Accepted)
                return;
            dlg.GetDevInfo(copy);
            const int nResult = Svc()->DevModifyElement(copy);
            if (nResult == 0)
                return;
            DevicePageUtil::ShowMessage(0, DevicePageUtil::ErrorText(nResult));
        }
    }
    CDeviceBean batch;
    QString strUser;
    QString strPassword;
    // The batch form starts from the last batch credentials kept in the encoder group.
    DevCredentials::Load(QLatin1String(DevCredentials::kEncoderGroup), QStringLiteral("BatchUser"),
                         QStringLiteral("BatchPassword"), strUser, strPassword);
    batch.m_strUser = strUser.toStdString();
    batch.m_strPassword = strPassword.toStdString();
    DevEncodeManageEditDlg dlg(batch, this, true);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Every checked device is tried; the operator learns of the first refusal once, at the end.
    int nFirstFailure = 0;
    int nFailures = 0;
    for (qint64 lId : lstChecked) {
        // Each checked id is looked up in the list; ids that have left it are skipped without
        // counting as failures.
        for (const CDeviceBean& dev : qAsConst(m_lstDevices)) {
            if (dev.m_lDevId != lId)
                continue;
            CDeviceBean copy = dev;
            dlg.GetDevInfo(copy);
            const int nResult = Svc()->DevModifyElement(copy);
            if (nResult != 0) {
                ++nFailures;
                if (nFirstFailure == 0)
                    nFirstFailure = nResult;
            }
            break;
        }
    }
    if (nFailures > 0)
        DevicePageUtil::ShowMessage(
            0,
            tr("%1 device(s) could not be modified: %2").arg(nFailures).arg(DevicePageUtil::ErrorText(nFirstFailure)));
}

void DevEncode::on_oEncTableView_doubleClicked(QModelIndex /*index*/)
{
    // Editing by double click follows the add button's enabled state.
    if (!ui->oAddEncDevBtn->isEnabled())
        return;
    on_oModifyEncDevBtn_clicked();
}

void DevEncode::on_oDelBtn_clicked()
{
    const QList<qint64> lstChecked = m_pModel->CheckedIds();
    if (lstChecked.isEmpty()) {
        DevicePageUtil::ShowMessage(0, tr("Please select one or more devices."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Deleting the device may affect existing services. Continue?")) != 1)
        return;
    // Deletion runs on a task thread, and the checks are cleared right away without waiting for
    // its outcome.
    StartTask(new DevDeleteThread(lstChecked));
    m_pModel->SetCheckedIds(QList<qint64>());
    ui->oEncTableView->viewport()->update();
}

void DevEncode::OnTaskDone(int /*nResult*/, TaskThread* pThread)
{
    if (auto* pDelete = qobject_cast<DevDeleteThread*>(pThread)) {
        // Once a deletion finishes, the discovery panel re-marks which found devices are already
        // added.
        ui->oSearch->RefreshAddedState();
        if (pDelete->GetRefusedCount() > 0)
            DevicePageUtil::ShowMessage(0, DevicePageUtil::ErrorText(pDelete->GetFirstRefusal()));
        return;
    }
    // Decoder add tasks also match here, since DevAddDcThread derives from DevAddThread.
    if (auto* pAdd = qobject_cast<DevAddThread*>(pThread)) {
        if (pAdd->GetRefusedCount() > 0) {
            DevicePageUtil::ShowMessage(0, tr("%1 device(s) could not be added: %2")
                                               .arg(pAdd->GetRefusedCount())
                                               .arg(DevicePageUtil::ErrorText(pAdd->GetFirstRefusal())));
        }
    }
}

void DevEncode::doRestart()
{
    if (m_pModel->CheckedIds().size() != 1) {
        DevicePageUtil::ShowMessage(0, tr("Please select a device."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to restart the device now?")) != 1)
        return;
    // The single checked id is sent as a one-element list.
    const int nResult = Svc()->DevRebootSystem({m_pModel->CheckedIds().first()});
    if (nResult != 0)
        DevicePageUtil::ShowMessage(0, DevicePageUtil::ErrorText(nResult));
}

void DevEncode::doRemoteConfig()
{
    if (m_pModel->CheckedIds().size() != 1) {
        DevicePageUtil::ShowMessage(0, tr("Please select a device."));
        return;
    }
    if (const CDeviceBean* pDev = m_pModel->FirstCheckedDevice())
        Svc()->DevGotoRemoteConfig(pDev->m_lDevId, 0);
}

void DevEncode::on_oEncConfigBtn_clicked()
{
    const CDeviceBean* pDev = m_pModel->CheckedIds().size() == 1 ? m_pModel->FirstCheckedDevice() : nullptr;
    // A checked device that has left the list is no device to configure.
    if (!pDev) {
        DevicePageUtil::ShowMessage(0, tr("Please select a device."));
        return;
    }
    // The ability check comes before the online check, so a device without image configuration
    // gets that refusal whatever its status.
    if ((DeviceRights(pDev->m_lDevId) & CHN_ABILITY_IMAGE_CFG) == 0) {
        DevicePageUtil::ShowMessage(0, DevicePageUtil::ErrorText(2026));
        return;
    }
    if (!IsOnlineStatus(pDev->m_nStatus)) {
        DevicePageUtil::ShowMessage(0, tr("The device is offline."));
        return;
    }
    CDeviceBean dev = *pDev;
    // The dialog gets a copy of the record and no parent.
    CDevEncodeCfg dlg(nullptr);
    dlg.SetDevInfo(dev);
    dlg.exec();
}

void DevEncode::on_btnTimeSync_clicked()
{
    const QList<qint64> lstChecked = m_pModel->CheckedIds();
    if (lstChecked.isEmpty()) {
        DevicePageUtil::ShowMessage(0, tr("Please select one or more devices."));
        return;
    }
    // Only one sync runs at a time; a second request is turned away while the thread is running.
    if (m_pTimeSync->isRunning()) {
        DevicePageUtil::ShowMessage(0, tr("Time sync is in progress."));
        return;
    }
    QList<qint64> lstSync;
    for (qint64 lId : lstChecked) {
        CDeviceBean dev;
        if (Svc()->DevGetElement(lId, dev) != 0)
            continue;
        // Only readable, online devices whose channel has the time-sync ability are synced; the
        // rest are dropped without a message.
        if ((DeviceRights(lId) & CHN_ABILITY_TIME_SYNC) != 0 && IsOnlineStatus(dev.m_nStatus))
            lstSync.append(lId);
    }
    // If no device is left, or the prompt is declined, nothing starts, but the checks are still
    // cleared below.
    if (!lstSync.isEmpty() && MyMessagBox::ShowMsg(1, tr("The device time will sync with your PC. Continue?")) == 1) {
        m_pTimeSync->SetDevList(lstSync);
        m_pTimeSync->start(QThread::InheritPriority);
    }
    m_pModel->SetCheckedIds(QList<qint64>());
    ui->oEncTableView->viewport()->update();
}

void DevEncode::TimeSyncfinished()
{
    // Failures are pairs of id and code; the message shows their number and only the first code.
    const QList<QPair<qint64, int>> lstFailed = m_pTimeSync->GetFailures();
    if (lstFailed.isEmpty()) {
        DevicePageUtil::ShowMessage(1, tr("Time sync completed."));
        return;
    }
    DevicePageUtil::ShowMessage(0, tr("Time sync failed on %1 device(s): %2")
                                       .arg(lstFailed.size())
                                       .arg(DevicePageUtil::ErrorText(lstFailed.first().second)));
}

void DevEncode::on_btnShowStatus_clicked()
{
    // The button toggles the window; each showing raises it and refreshes its status.
    if (m_pStatusWnd->isHidden()) {
        m_pStatusWnd->show();
        m_pStatusWnd->setWindowState(m_pStatusWnd->windowState() | Qt::WindowActive);
        m_pStatusWnd->activateWindow();
        m_pStatusWnd->RefreshStatus();
    } else {
        m_pStatusWnd->hide();
    }
}

// ---- discovery ----

void DevEncode::SetSearchListVisible(bool bVisible)
{
    ui->oSearch->SetListVisible(bVisible);
    ui->pushButton->setStyleSheet(DevSearchForm::DividerStyle(bVisible));
}

void DevEncode::on_pushButton_clicked()
{
    SetSearchListVisible(!ui->oSearch->IsListVisible());
}

void DevEncode::addToGroup_slot(ORG_ID lGroupId, QList<CDeviceBean>& oDevList)
{
    // A negative result means there is no room and starts nothing; otherwise the places left cap
    // the task, which adds into the chosen group.
    const int nFree = DevicePageUtil::RoomFor(0, kMaxDevices, oDevList.size(),
                                              tr("The number of encoding devices reached the upper limit."));
    if (nFree >= 0)
        StartTask(new DevAddThread(oDevList, lGroupId, nFree));
}

// ---- table ----

void DevEncode::onEncTableViewHeaderClicked(int nColumn)
{
    // Only the check column's header toggles the checks.
    if (nColumn == EncodeDevModelEx::ColCheck)
        m_pModel->ToggleCheckAll();
}

void DevEncode::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevEncode::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void DevEncode::UpdatePermission()
{
    // A query result of 1 enables add, delete and status, and double-click editing follows the add
    // button's state.
    const bool bAllowed = Svc()->SessionQueryUserPermission(kPermManageDevices) == 1;
    TxtRc::SetRight(ui->oAddEncDevBtn, bAllowed);
    TxtRc::SetRight(ui->oDelBtn, bAllowed);
    TxtRc::SetRight(ui->btnShowStatus, bAllowed);
    ui->oSearch->UpdatePermission();
}
