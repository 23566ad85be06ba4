#include "dev_cloud_mine.h"

#include "cloud_dev_model_ex.h"
#include "cloud_time_sync_thread.h"
#include "decode_cloud_delegate.h"
#include "dev_cloud_info.h"
#include "dev_encode_cfg.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_cloud_mine.h"

#include "ServiceManager.h"

#include <QHeaderView>

namespace {

void Notice(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

} // namespace

DevCloudMine::DevCloudMine(QWidget* parent)
    : QWidget(parent), ui(new Ui::DevCloudMine), m_pModel(nullptr), m_pDelegate(nullptr), m_pTimeSync(nullptr)
{
    ui->setupUi(this);
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    ui->oAddBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                          QString());
    ui->oDelBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                          QString());
    ui->btnTimeSync->SetIcons(QStringLiteral(":/pic/button/time_sync_normal.png"), QString(), QString());
    ui->oShareBtn->SetIcons(QStringLiteral(":/pic/button/share_normal.png"), QString(), QString());
    // Adding, deleting and sharing belong to the list of all own devices; editing is reached
    // through the row buttons and the double click.
    ui->oAddBtn->hide();
    ui->oModifyBtn->hide();
    ui->oDelBtn->hide();
    ui->oShareBtn->hide();
    ui->oRecordBtn->hide();

    m_pModel = new CloudDevModelEx(ui->oTableView, &m_lstDev, nullptr);
    ui->oTableView->setModel(m_pModel);
    m_pDelegate = new DecodeCloudDelegate(ui->oTableView);
    ui->oTableView->setItemDelegate(m_pDelegate);
    const int kWidths[][2] = {{0, 25}, {1, 150}, {2, 150}, {3, 150}, {5, 120}, {7, 120}};
    for (const auto& w : kWidths)
        ui->oTableView->setColumnWidth(w[0], w[1]);
    ui->oTableView->verticalHeader()->setDefaultSectionSize(36);

    connect(ui->oTableView, &DecodeManagerViewEx::sigDevEdit, this, &DevCloudMine::on_oModifyBtn_clicked);
    connect(ui->oTableView, &DecodeManagerViewEx::sigOpenCfgDlg, this, &DevCloudMine::doConfig);
    connect(ui->oTableView, &DecodeManagerViewEx::sigRemote, this, &DevCloudMine::doRemoteConfig);
    connect(ui->oTableView, &DecodeManagerViewEx::sigRestart, this, &DevCloudMine::doRestart);
    m_pTimeSync = new CloudTimeSyncThread();
    connect(ui->oTableView, &QAbstractItemView::entered, this, &DevCloudMine::mouseEnterView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &DevCloudMine::onTableViewHeaderClicked);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &DevCloudMine::onFilter);
    connect(m_pTimeSync, &QThread::finished, this, &DevCloudMine::TimeSyncfinished, Qt::QueuedConnection);
}

DevCloudMine::~DevCloudMine()
{
    // The table goes with the form; the model and painter it used go after it.
    delete ui;
    delete m_pDelegate;
    delete m_pModel;
    m_pTimeSync->Stop();
    m_pTimeSync->wait();
    delete m_pTimeSync;
}

void DevCloudMine::RefreshList()
{
    m_lstDev.clear();
    m_pModel->m_lstChecked.clear();
    std::list<CDeviceBean> lstDev;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(2, lstDev);
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(dev);
    m_pModel->Refresh();
    ui->lblNum->setText(tr("My Cloud Device(%1)").arg(m_lstDev.size()));
}

void DevCloudMine::UpdateDevStatus(std::list<CDeviceBean>& lstDev, bool bClearChecked)
{
    m_lstDev.clear();
    if (bClearChecked)
        m_pModel->m_lstChecked.clear();
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(dev);
    m_pModel->KeepListedChecks();
    m_pModel->Refresh();
    ui->lblNum->setText(tr("My Cloud Device(Added %1)").arg(m_lstDev.size()));
}

bool DevCloudMine::OneChecked(CDeviceBean& dev)
{
    if (m_pModel->m_lstChecked.size() != 1) {
        Notice(tr("Please select a device."));
        return false;
    }
    const DEV_ID lDevId = m_pModel->m_lstChecked.first();
    for (const CDeviceBean& d : m_lstDev) {
        if (d.m_lDevId == lDevId) {
            dev = d;
            return true;
        }
    }
    return false;
}

void DevCloudMine::on_oAddBtn_clicked()
{
    emit click_AddBtn();
}

void DevCloudMine::on_oModifyBtn_clicked()
{
    CDeviceBean dev;
    if (!OneChecked(dev))
        return;
    DevCloudInfo dlg(this);
    dlg.SetDevInfo(&dev);
    if (dlg.exec() == QDialog::Accepted)
        RefreshList();
}

void DevCloudMine::on_oDelBtn_clicked()
{
    if (m_pModel->m_lstChecked.isEmpty()) {
        Notice(tr("Please select one or more devices."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Deleting the device may affect existing services. Continue?")) != 1)
        return;
    const std::list<DEV_ID> lstId(m_pModel->m_lstChecked.begin(), m_pModel->m_lstChecked.end());
    const int nResult = CServiceManager::GetInstance()->DevDelElements(lstId);
    if (nResult != 0) {
        Notice(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    RefreshList();
    m_pModel->m_lstChecked.clear();
}

void DevCloudMine::on_oShareBtn_clicked()
{
    // Sharing is offered by the list of all own devices.
}

void DevCloudMine::on_oRecordBtn_clicked()
{
    // The sharing records are offered by the list of all own devices.
}

void DevCloudMine::on_oCancelManageBtn_clicked()
{
    if (m_pModel->m_lstChecked.isEmpty()) {
        Notice(tr("Please select one or more devices."));
        return;
    }
    emit devManage_sig(std::list<DEV_ID>(m_pModel->m_lstChecked.begin(), m_pModel->m_lstChecked.end()), false);
}

void DevCloudMine::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevCloudMine::doRemoteConfig()
{
    CDeviceBean dev;
    if (!OneChecked(dev))
        return;
    CServiceManager::GetInstance()->DevGotoRemoteConfig(dev.m_lDevId, 0);
}

void DevCloudMine::doRestart()
{
    if (m_pModel->m_lstChecked.size() != 1) {
        Notice(tr("Please select a device."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to restart the device now?")) != 1)
        return;
    const int nResult =
        CServiceManager::GetInstance()->DevRebootSystem(std::list<DEV_ID>{m_pModel->m_lstChecked.first()});
    if (nResult != 0)
        Notice(TxtErrCode::GetInstance()->GetErrorText(nResult));
}

void DevCloudMine::doConfig()
{
    CDeviceBean dev;
    if (!OneChecked(dev))
        return;
    if (!IsOnlineStatus(dev.m_nStatus)) {
        Notice(tr("The device is offline."));
        return;
    }
    CDevEncodeCfg dlg(nullptr);
    dlg.SetDevInfo(dev);
    dlg.exec();
}

void DevCloudMine::onTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->CheckAllRows();
}

void DevCloudMine::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void DevCloudMine::on_oTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    if (ui->oAddBtn->isEnabled())
        on_oModifyBtn_clicked();
}

void DevCloudMine::on_btnTimeSync_clicked()
{
    if (m_pModel->m_lstChecked.isEmpty()) {
        Notice(tr("Please select one or more devices."));
        return;
    }
    if (m_pTimeSync->isRunning()) {
        Notice(tr("Time sync is in progress."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<qint64> lstQualified;
    for (DEV_ID lDevId : m_pModel->m_lstChecked) {
        CDeviceBean dev;
        if (pSvc->DevGetElement(lDevId, dev) != 0)
            continue;
        CChannelBean chn;
        pSvc->GetChnInfo(lDevId & 0xFFFFFFFFLL, chn);
        if ((chn.m_nAbility & CHN_ABILITY_TIME_SYNC) != 0 && IsOnlineStatus(dev.m_nStatus))
            lstQualified.append(lDevId);
    }
    if (!lstQualified.isEmpty() &&
        MyMessagBox::ShowMsg(1, tr("The device time will sync with your PC. Continue?")) == 1) {
        m_pTimeSync->SetDevList(lstQualified);
        m_pTimeSync->start(QThread::InheritPriority);
    }
    m_pModel->m_lstChecked.clear();
}

void DevCloudMine::TimeSyncfinished()
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Time sync completed."), "", -1, ""));
}

void DevCloudMine::upateCheckedList(CHN_ID id)
{
    m_pModel->m_lstChecked.removeOne(id);
}
