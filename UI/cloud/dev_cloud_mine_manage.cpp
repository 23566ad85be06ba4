/*
 * Lists every own cloud device through a CloudDevManageModelEx that reads m_lstDev by pointer, so
 * each reload refills the list before the model's Refresh. The managed count arrives only with
 * UpdateDevStatus and is kept for the batch-manage button; RefreshList leaves it alone. Edits,
 * deletes, sharing and management changes go to CloudListPage, and the context menu's two actions
 * go to its remote configuration and restart slots.
 */
#include "dev_cloud_mine_manage.h"

#include "cloud_dev_manage_model_ex.h"
#include "cloud_manage_delegate.h"
#include "dev_cloud_info.h"
#include "dev_cloud_share_list.h"
#include "ui_dev_cloud_mine_manage.h"

#include "ServiceManager.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>

DevCloudMineManage::DevCloudMineManage(QWidget* parent)
    : CloudListPage(parent), ui(new Ui::DevCloudMineManage), m_pModel(nullptr), m_pDelegate(nullptr),
      m_pActConfig(nullptr), m_pActRestart(nullptr), m_nManagedCount(0)
{
    ui->setupUi(this);
    ui->oBatchManageBtn->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    ui->oAddBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                          QString());
    ui->oModifyBtn->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"),
                             QStringLiteral(":/pic/button/edit_active.png"), QString());
    ui->oDelBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                          QString());
    ui->oShareBtn->SetIcons(QStringLiteral(":/pic/button/share_normal.png"), QString(), QString());
    ui->oRecordBtn->SetIcons(QStringLiteral(":/pic/button/share_records_normal.png"), QString(), QString());
    ui->filterBox->setView(new QListView(ui->filterBox));
    ui->filterBox->addItems({tr("All"), tr("Online"), tr("Offline")});

    m_pModel = new CloudDevManageModelEx(ui->oTableView, &m_lstDev, nullptr);
    SetListModel(m_pModel);
    ui->oTableView->setModel(m_pModel);
    // Created without a parent, so the destructor's delete is what frees it.
    m_pDelegate = new CloudManageDelegate(nullptr);
    ui->oTableView->setItemDelegate(m_pDelegate);
    m_pActConfig = new QAction(tr("Configuration"), this);
    m_pActRestart = new QAction(tr("Restart"), this);
    // Pairs of column and width in pixels; columns left out keep the default width, and the name
    // column stretches.
    const int kWidths[][2] = {{0, 25}, {1, 80}, {2, 150}, {3, 150}, {4, 150}, {5, 120}};
    for (const auto& w : kWidths)
        ui->oTableView->setColumnWidth(w[0], w[1]);
    // The names take the width the other columns leave.
    ui->oTableView->SetStretchColumn(CloudDevManageModelEx::ColCloudName);
    ui->oTableView->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(ui->oTableView, &QWidget::customContextMenuRequested, this, &DevCloudMineManage::show_ViewContextMenu);
    BindTable(ui->oTableView);
    connect(ui->filterBox, &QComboBox::currentTextChanged, this, &DevCloudMineManage::onFilter);
    connect(m_pActConfig, &QAction::triggered, this, &CloudListPage::doRemoteConfig);
    connect(m_pActRestart, &QAction::triggered, this, &CloudListPage::doRestart);
}

DevCloudMineManage::~DevCloudMineManage()
{
    delete ui;
    delete m_pDelegate;
    delete m_pModel;
}

void DevCloudMineManage::RefreshList()
{
    m_lstDev.clear();
    m_pModel->m_lstChecked.clear();
    std::list<CDeviceBean> lstDev;
    // The argument 0 picks this page's list from the service; the own-device page passes 2 and the
    // shared page 3.
    CServiceManager::GetInstance()->DevGetCloudDeviceList(0, lstDev);
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(dev);
    m_pModel->Refresh();
    ui->lblNum->setText(tr("My Cloud Device(%1)").arg(m_lstDev.size()));
}

void DevCloudMineManage::UpdateDevStatus(std::list<CDeviceBean>& lstDev, int nManagedCount, bool bClearChecked)
{
    m_nManagedCount = nManagedCount;
    m_lstDev.clear();
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(dev);
    ShowRefilled(bClearChecked);
    ui->lblNum->setText(tr("My Cloud Device(%1)").arg(m_lstDev.size()));
}

void DevCloudMineManage::on_oBatchManageBtn_clicked()
{
    // Uses the count from the last status refresh; before the first refresh it is 0.
    ManageChecked(m_nManagedCount);
}

void DevCloudMineManage::on_oCancelManageBtn_clicked()
{
    ReleaseChecked(false);
}

void DevCloudMineManage::on_oAddBtn_clicked()
{
    // With 1024 devices listed the dialog does not open; at 1023, one more add is still allowed.
    if (m_lstDev.size() >= kMaxOwnDevices) {
        Notice(tr("The number of cloud devices reached the upper limit."), 1);
        return;
    }
    DevCloudInfo dlg(this);
    dlg.SetDevInfo(nullptr);
    // Only an accepted dialog means the service took the device, so only then is the list read
    // again.
    if (dlg.exec() == QDialog::Accepted)
        RefreshList();
}

void DevCloudMineManage::on_oModifyBtn_clicked()
{
    EditChecked();
}

void DevCloudMineManage::on_oDelBtn_clicked()
{
    DeleteChecked();
}

void DevCloudMineManage::on_oShareBtn_clicked()
{
    ShareChecked();
}

void DevCloudMineManage::on_oRecordBtn_clicked()
{
    DevCloudShareList dlg(this);
    dlg.exec();
}

void DevCloudMineManage::show_ViewContextMenu(QPoint pos)
{
    Q_UNUSED(pos);
    // The menu follows the table's current row, not the click point; with no current index, the
    // row passed is -1.
    ShowRowMenu(ui->oTableView->currentIndex().row(), m_pActConfig, m_pActRestart);
}

void DevCloudMineManage::onFilter(QString str)
{
    // The translated All means no filter and is sent as an empty string; Online and Offline are
    // passed as their shown text.
    m_pModel->Filter(str == tr("All") ? QString() : str);
}

void DevCloudMineManage::on_oTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // Unlike the own-device page, a double click here always opens the edit.
    on_oModifyBtn_clicked();
}
