/*
 * Shows the managed shared devices as CloudShareDev entries that Fill builds from the service's
 * CDeviceBean records. The CloudShareDevModelEx reads that list by pointer, so Fill runs before
 * both the model's Refresh and ShowRefilled. Reloads and status refreshes both replace the whole
 * list, and actions go to CloudListPage. An event filter on the tool row turns a press there into
 * click_title for the page that folds the table.
 */
#include "dev_cloud_share.h"

#include "cloud_share_dev_model_ex.h"
#include "decode_cloud_share_delegate.h"
#include "ui_dev_cloud_share.h"

#include "ServiceManager.h"

#include <QHeaderView>

DevCloudShare::DevCloudShare(QWidget* parent)
    : CloudListPage(parent), ui(new Ui::DevCloudShare), m_pModel(nullptr), m_pDelegate(nullptr)
{
    ui->setupUi(this);
    ui->oCancelShareBtn->SetIcons(QStringLiteral(":/pic/button/share_cancel_normal.png"), QString(), QString());
    ui->btnTimeSync->SetIcons(QStringLiteral(":/pic/button/time_sync_normal.png"), QString(), QString());
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    m_pModel = new CloudShareDevModelEx(ui->oTableView, &m_lstDev, nullptr);
    SetListModel(m_pModel);
    ui->oTableView->setModel(m_pModel);
    m_pDelegate = new DecodeCloudShareDelegate(ui->oTableView);
    ui->oTableView->setItemDelegate(m_pDelegate);
    // Renaming is reached through the row buttons and the double click; giving a device back
    // belongs to the list of all shared devices.
    ui->oCancelShareBtn->hide();
    ui->oRenameBtn->hide();
    // Pairs of column and width in pixels; column 3 keeps the default width, and the name column
    // stretches.
    const int kWidths[][2] = {{0, 25}, {1, 120}, {2, 120}, {4, 120}, {5, 120}, {6, 100}, {7, 150}, {8, 120}};
    for (const auto& w : kWidths)
        ui->oTableView->setColumnWidth(w[0], w[1]);
    // The names take the width the other columns leave.
    ui->oTableView->SetStretchColumn(CloudShareDevModelEx::ColName);
    ui->oTableView->verticalHeader()->setDefaultSectionSize(36);

    connect(ui->oTableView, &DecodeManagerViewEx::sigDevEdit, this, &DevCloudShare::on_oRenameBtn_clicked);
    BindRowButtons(ui->oTableView);
    BindTable(ui->oTableView);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &DevCloudShare::onFilter);
    ui->ToolPanel->installEventFilter(this);
}

DevCloudShare::~DevCloudShare()
{
    delete ui;
    delete m_pDelegate;
    delete m_pModel;
}

void DevCloudShare::Fill(const std::list<CDeviceBean>& lstDev)
{
    m_lstDev.clear();
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(CloudShareDev(dev));
}

void DevCloudShare::RefreshList()
{
    // The ticks go before the refill; a status refresh leaves that choice to bClearChecked
    // instead.
    m_pModel->m_lstChecked.clear();
    std::list<CDeviceBean> lstDev;
    // 3 picks this page's list from the service, as 2 does for the managed own devices.
    CServiceManager::GetInstance()->DevGetCloudDeviceList(3, lstDev);
    Fill(lstDev);
    m_pModel->Refresh();
    ui->lblNum->setText(tr("Shared Cloud Device(%1)").arg(m_lstDev.size()));
}

void DevCloudShare::UpdateDevStatus(std::list<CDeviceBean>& lstDev, bool bClearChecked)
{
    Fill(lstDev);
    ShowRefilled(bClearChecked);
    // A status refresh writes, for example, Shared Cloud Device(Added 4), while a reload writes
    // Shared Cloud Device(4).
    ui->lblNum->setText(tr("Shared Cloud Device(Added %1)").arg(m_lstDev.size()));
}

void DevCloudShare::SetListVisible(bool bVisible)
{
    ui->oTableView->setVisible(bVisible);
}

bool DevCloudShare::IsListVisible() const
{
    // isHidden reads the table's own flag, so this stays true while the whole page is off screen.
    return !ui->oTableView->isHidden();
}

bool DevCloudShare::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == ui->ToolPanel && pEvent->type() == QEvent::MouseButtonPress)
        emit click_title();
    // Returning false lets the press go on to the tool row as usual; the filter only watches.
    return false;
}

void DevCloudShare::on_oRenameBtn_clicked()
{
    EditChecked();
}

void DevCloudShare::on_oTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // The index is not used: every double click opens the rename through EditChecked.
    on_oRenameBtn_clicked();
}

void DevCloudShare::on_oCancelShareBtn_clicked()
{
    // The button stays hidden: devices are given back from the list of all shared devices.
}

void DevCloudShare::on_oCancelManageBtn_clicked()
{
    ReleaseChecked(true);
}

void DevCloudShare::on_btnTimeSync_clicked()
{
    TimeSyncChecked();
}

void DevCloudShare::onFilter(QString str)
{
    m_pModel->Filter(str);
}
