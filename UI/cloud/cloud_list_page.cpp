/*
 * Holds the actions shared by the cloud list pages, all working on the ticked ids in
 * m_pListModel's m_lstChecked. Single-device actions go through CheckedDevice, which needs exactly
 * one tick whose device is still listed. Delete, manage and release act on every tick; manage and
 * release only emit devManage_sig for the receiver to carry out. m_pListModel starts null and must
 * be set before any action or slot runs. The time-sync thread is created when the row buttons are
 * bound, and the destructor stops it and waits for it.
 */
#include "cloud_list_page.h"

#include "cloud_dev_model_ex.h"
#include "cloud_time_sync_thread.h"
#include "decode_manager_view_ex.h"
#include "dev_cloud_info.h"
#include "dev_cloud_share_info.h"
#include "dev_encode_cfg.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>

CloudListPage::CloudListPage(QWidget* parent) : QWidget(parent), m_pListModel(nullptr), m_pTimeSync(nullptr)
{
    // Registered so that a std::list<DEV_ID> can be carried by queued signal connections.
    qRegisterMetaType<std::list<DEV_ID>>();
}

CloudListPage::~CloudListPage()
{
    // Stop, then wait before deleting, because a QThread must not be destroyed while it is
    // running.
    if (m_pTimeSync) {
        m_pTimeSync->Stop();
        m_pTimeSync->wait();
        delete m_pTimeSync;
    }
}

CloudTimeSyncThread* CloudListPage::CreateTimeSync()
{
    // Created once; later calls return the same thread.
    if (!m_pTimeSync)
        m_pTimeSync = new CloudTimeSyncThread();
    return m_pTimeSync;
}

void CloudListPage::BindTable(QTableView* pTable)
{
    connect(pTable, &QAbstractItemView::entered, this, &CloudListPage::mouseEnterView);
    connect(pTable->horizontalHeader(), &QHeaderView::sectionPressed, this, &CloudListPage::onTableViewHeaderClicked);
}

void CloudListPage::BindRowButtons(DecodeManagerViewEx* pTable)
{
    connect(pTable, &DecodeManagerViewEx::sigOpenCfgDlg, this, &CloudListPage::doConfig);
    connect(pTable, &DecodeManagerViewEx::sigRemote, this, &CloudListPage::doRemoteConfig);
    connect(pTable, &DecodeManagerViewEx::sigRestart, this, &CloudListPage::doRestart);
    // Queued, so the notice is shown in the page's thread after the worker has finished.
    connect(CreateTimeSync(), &QThread::finished, this, &CloudListPage::TimeSyncfinished, Qt::QueuedConnection);
}

void CloudListPage::Notice(const QString& strText, int nKind)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

bool CloudListPage::CheckedDevice(CDeviceBean& dev)
{
    const int nFound = m_pListModel->OneCheckedDevice(dev);
    // Only the "not exactly one tick" case is announced; a tick whose device has left the list (2)
    // fails silently.
    if (nFound == 1)
        Notice(tr("Please select a device."));
    return nFound == 0;
}

void CloudListPage::EditChecked()
{
    CDeviceBean dev;
    if (!CheckedDevice(dev))
        return;
    DevCloudInfo dlg(this);
    dlg.SetDevInfo(&dev);
    if (dlg.exec() == QDialog::Accepted)
        RefreshList();
}

void CloudListPage::ShareChecked()
{
    CDeviceBean dev;
    if (!CheckedDevice(dev))
        return;
    DevCloudShareInfo dlg(this);
    dlg.SetDevice(&dev);
    if (dlg.exec() == QDialog::Accepted)
        RefreshList();
}

void CloudListPage::DeleteChecked()
{
    if (m_pListModel->m_lstChecked.isEmpty()) {
        Notice(tr("Please select one or more devices."));
        return;
    }
    // 1 is the confirming answer; anything else leaves the devices and ticks as they are.
    if (MyMessagBox::ShowMsg(1, tr("Deleting the device may affect existing services. Continue?")) != 1)
        return;
    // Every tick is sent, including ids whose device is no longer listed.
    const std::list<DEV_ID> lstId(m_pListModel->m_lstChecked.begin(), m_pListModel->m_lstChecked.end());
    const int nResult = CServiceManager::GetInstance()->DevDelElements(lstId);
    // On failure the ticks and the list stay as they were.
    if (nResult != 0) {
        Notice(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    RefreshList();
}

void CloudListPage::ShowRefilled(bool bClearChecked)
{
    if (bClearChecked)
        m_pListModel->m_lstChecked.clear();
    // Even when ticks are kept, ids of devices gone from the refilled list are dropped before the
    // repaint.
    m_pListModel->KeepListedChecks();
    m_pListModel->Refresh();
}

void CloudListPage::doRestart()
{
    // The restart needs only the id: a device gone from the list is still asked for.
    if (m_pListModel->m_lstChecked.size() != 1) {
        Notice(tr("Please select a device."));
        return;
    }
    // Taken before the question, so the answer applies to this id.
    const DEV_ID lDevId = m_pListModel->m_lstChecked.first();
    if (MyMessagBox::ShowMsg(1, tr("Do you want to restart the device now?")) != 1)
        return;
    const int nResult = CServiceManager::GetInstance()->DevRebootSystem(std::list<DEV_ID>{lDevId});
    if (nResult != 0)
        Notice(TxtErrCode::GetInstance()->GetErrorText(nResult));
}

void CloudListPage::doRemoteConfig()
{
    CDeviceBean dev;
    if (CheckedDevice(dev))
        CServiceManager::GetInstance()->DevGotoRemoteConfig(dev.m_lDevId, 0);
}

void CloudListPage::doConfig()
{
    CDeviceBean dev;
    if (!CheckedDevice(dev))
        return;
    // Configuration needs a reachable device; the status is the one held in the list.
    if (!IsOnlineStatus(dev.m_nStatus)) {
        Notice(tr("The device is offline."));
        return;
    }
    CDevEncodeCfg dlg(nullptr);
    dlg.SetDevInfo(dev);
    dlg.exec();
}

void CloudListPage::ReleaseChecked(bool bKeepTicks)
{
    if (m_pListModel->m_lstChecked.isEmpty()) {
        Notice(tr("Please select one or more devices."));
        return;
    }
    // The ids are copied first, so clearing the ticks does not empty what is emitted.
    const std::list<DEV_ID> lstId(m_pListModel->m_lstChecked.begin(), m_pListModel->m_lstChecked.end());
    if (!bKeepTicks)
        m_pListModel->m_lstChecked.clear();
    emit devManage_sig(lstId, false);
}

void CloudListPage::ManageChecked(int nManagedCount)
{
    if (m_pListModel->m_lstChecked.isEmpty()) {
        Notice(tr("Please select one or more devices."));
        return;
    }
    // Only devices not yet managed add to the count.
    const int nManaged = qMax(nManagedCount, m_pListModel->ManagedRowCount());
    if (nManaged + m_pListModel->CheckedUnmanagedCount() > kMaxManaged) {
        Notice(tr("The number of managed cloud devices reached the upper limit."), 1);
        return;
    }
    const std::list<DEV_ID> lstId(m_pListModel->m_lstChecked.begin(), m_pListModel->m_lstChecked.end());
    // Ticks are cleared before the emit, so the receiver sees an empty tick list.
    m_pListModel->m_lstChecked.clear();
    emit devManage_sig(lstId, true);
}

void CloudListPage::ShowRowMenu(int nRow, QAction* pConfig, QAction* pRestart)
{
    // The menu appears only for a row whose device is reachable; its actions still work on the
    // ticked device, not on nRow.
    if (!m_pListModel->IsRowReachable(nRow))
        return;
    QMenu menu(this);
    menu.addAction(pConfig);
    menu.addAction(pRestart);
    menu.exec(QCursor::pos());
}

void CloudListPage::TimeSyncChecked()
{
    if (m_pListModel->m_lstChecked.isEmpty()) {
        Notice(tr("Please select one or more devices."));
        return;
    }
    // m_pTimeSync must exist here, which BindRowButtons ensures by creating it.
    if (m_pTimeSync->isRunning()) {
        Notice(tr("Time sync is in progress."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<qint64> lstQualified;
    for (DEV_ID lDevId : m_pListModel->m_lstChecked) {
        CDeviceBean dev;
        // Devices the service cannot return are skipped.
        if (pSvc->DevGetElement(lDevId, dev) != 0)
            continue;
        // The device's first channel tells whether its clock may be set.
        CChannelBean chn;
        // Only the low 32 bits of the device id are passed as the channel id.
        pSvc->GetChnInfo(lDevId & 0xFFFFFFFFLL, chn);
        // A device qualifies only when its channel offers time sync and the device is online.
        if ((chn.m_nAbility & CHN_ABILITY_TIME_SYNC) != 0 && IsOnlineStatus(dev.m_nStatus))
            lstQualified.append(lDevId);
    }
    // If nothing qualifies, nothing is asked and nothing runs, yet the ticks are still cleared
    // below.
    if (!lstQualified.isEmpty() &&
        MyMessagBox::ShowMsg(1, tr("The device time will sync with your PC. Continue?")) == 1) {
        // The list is handed over while the thread is idle, before start.
        m_pTimeSync->SetDevList(lstQualified);
        m_pTimeSync->start(QThread::InheritPriority);
    }
    m_pListModel->m_lstChecked.clear();
}

void CloudListPage::TimeSyncfinished()
{
    Notice(tr("Time sync completed."), 1);
}

void CloudListPage::mouseEnterView(QModelIndex index)
{
    // An invalid index gives row -1.
    m_pListModel->SetHoverRow(index.row());
}

void CloudListPage::onTableViewHeaderClicked(int column)
{
    // Only the check column's header toggles the ticks.
    if (column == 0)
        m_pListModel->CheckAllRows();
}

void CloudListPage::upateCheckedList(CHN_ID id)
{
    // removeOne drops only the first equal entry.
    m_pListModel->m_lstChecked.removeOne(id);
}
