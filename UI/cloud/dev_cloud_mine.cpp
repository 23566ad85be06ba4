/*
 * Shows the managed own devices through a CloudDevModelEx that reads m_lstDev by pointer, so every
 * reload refills that list before the model is redrawn. Both ways in replace the whole list:
 * RefreshList reads from the service and UpdateDevStatus takes a status refresh. The row actions
 * and the actions on ticked devices are carried out by CloudListPage; the buttons and the row
 * signal only forward to it.
 */
#include "dev_cloud_mine.h"

#include "cloud_dev_model_ex.h"
#include "decode_cloud_delegate.h"
#include "dev_cloud_share_list.h"
#include "ui_dev_cloud_mine.h"

#include "ServiceManager.h"

#include <QHeaderView>

DevCloudMine::DevCloudMine(QWidget* parent)
    : CloudListPage(parent), ui(new Ui::DevCloudMine), m_pModel(nullptr), m_pDelegate(nullptr)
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
    SetListModel(m_pModel);
    ui->oTableView->setModel(m_pModel);
    m_pDelegate = new DecodeCloudDelegate(ui->oTableView);
    ui->oTableView->setItemDelegate(m_pDelegate);
    // Pairs of column and width in pixels; columns 4 and 6 keep the view's default width.
    const int kWidths[][2] = {{0, 25}, {1, 150}, {2, 150}, {3, 150}, {5, 120}, {7, 120}};
    for (const auto& w : kWidths)
        ui->oTableView->setColumnWidth(w[0], w[1]);
    // The names take the width the other columns leave.
    ui->oTableView->SetStretchColumn(CloudDevModelEx::ColCloudName);
    ui->oTableView->verticalHeader()->setDefaultSectionSize(36);

    connect(ui->oTableView, &DecodeManagerViewEx::sigDevEdit, this, &DevCloudMine::on_oModifyBtn_clicked);
    BindRowButtons(ui->oTableView);
    BindTable(ui->oTableView);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &DevCloudMine::onFilter);
}

DevCloudMine::~DevCloudMine()
{
    // The table goes with the form; the model and painter it used go after it.
    delete ui;
    delete m_pDelegate;
    delete m_pModel;
}

void DevCloudMine::RefreshList()
{
    m_lstDev.clear();
    m_pModel->m_lstChecked.clear();
    std::list<CDeviceBean> lstDev;
    // The first argument selects which of the service's cloud lists is read; this page passes 2,
    // the list of all own devices 0 and the shared page 3.
    CServiceManager::GetInstance()->DevGetCloudDeviceList(2, lstDev);
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(dev);
    m_pModel->Refresh();
    // After a reload the count reads, for example, My Cloud Device(5), while a status refresh
    // writes My Cloud Device(Added 5).
    ui->lblNum->setText(tr("My Cloud Device(%1)").arg(m_lstDev.size()));
}

void DevCloudMine::UpdateDevStatus(std::list<CDeviceBean>& lstDev, bool bClearChecked)
{
    m_lstDev.clear();
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(dev);
    // The base page settles the ticks from bClearChecked once the list has been replaced.
    ShowRefilled(bClearChecked);
    ui->lblNum->setText(tr("My Cloud Device(Added %1)").arg(m_lstDev.size()));
}

void DevCloudMine::on_oAddBtn_clicked()
{
    emit click_AddBtn();
}

void DevCloudMine::on_oModifyBtn_clicked()
{
    EditChecked();
}

void DevCloudMine::on_oDelBtn_clicked()
{
    DeleteChecked();
}

void DevCloudMine::on_oShareBtn_clicked()
{
    ShareChecked();
}

void DevCloudMine::on_oRecordBtn_clicked()
{
    // Modal: exec returns only when the records dialog closes, and the dialog is destroyed on
    // return.
    DevCloudShareList dlg(this);
    dlg.exec();
}

void DevCloudMine::on_oCancelManageBtn_clicked()
{
    ReleaseChecked(true);
}

void DevCloudMine::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void DevCloudMine::on_oTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // A hidden button can still be enabled, so only the add button's enabled state decides whether
    // a double click opens the edit.
    if (ui->oAddBtn->isEnabled())
        on_oModifyBtn_clicked();
}

void DevCloudMine::on_btnTimeSync_clicked()
{
    TimeSyncChecked();
}
