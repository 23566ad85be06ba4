/*
 * Lists the cloud devices shared with this account in a table built on the CloudListPage base, and
 * routes the page's buttons to the base operations. RefreshList reads the device list from the
 * service manager (the query with argument 1), copies it into m_lstDev, which the model reads
 * through a pointer, and updates the count label. UpdateDevStatus does the same from records
 * handed in, together with the managed count that the batch-manage button passes on. Cancelling a
 * sharing needs one checked device and a yes in a message box, then reloads the list.
 */
#include "dev_cloud_share_manage.h"

#include "cloud_share_dev_manage_model_ex.h"
#include "cloud_share_manage_delegate.h"
#include "my_messag_box.h"
#include "txt_err_code.h"
#include "ui_dev_cloud_share_manage.h"

#include "ServiceManager.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>

DevCloudShareManage::DevCloudShareManage(QWidget* parent)
    : CloudListPage(parent), ui(new Ui::DevCloudShareManage), m_pModel(nullptr), m_pDelegate(nullptr),
      m_pActConfig(nullptr), m_pActRestart(nullptr), m_nManagedCount(0)
{
    ui->setupUi(this);
    ui->oBatchManageBtn->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    ui->oRenameBtn->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"),
                             QStringLiteral(":/pic/button/edit_active.png"), QString());
    ui->oCancelShareBtn->SetIcons(QStringLiteral(":/pic/button/share_cancel_normal.png"), QString(), QString());
    // Filled before the filter is connected: construction applies no filter.
    ui->filterBox->addItems({tr("All"), tr("Online"), tr("Offline")});
    ui->filterBox->setView(new QListView(ui->filterBox));

    // The model is given the address of m_lstDev, so Fill changes the rows in place and the
    // model's Refresh makes the view read them again.
    m_pModel = new CloudShareDevManageModelEx(ui->oTableView, &m_lstDev, nullptr);
    SetListModel(m_pModel);
    ui->oTableView->setModel(m_pModel);
    // Created without a parent, so the destructor deletes it together with the model.
    m_pDelegate = new CloudShareManageDelegate(nullptr);
    ui->oTableView->setItemDelegate(m_pDelegate);
    m_pActConfig = new QAction(tr("Configuration"), this);
    m_pActRestart = new QAction(tr("Restart"), this);
    // Both actions are parented to the page, so Qt deletes them with it; they are handed to
    // ShowRowMenu for the context menu.
    connect(m_pActConfig, &QAction::triggered, this, &CloudListPage::doRemoteConfig);
    connect(m_pActRestart, &QAction::triggered, this, &CloudListPage::doRestart);
    ui->oTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->oTableView, &QWidget::customContextMenuRequested, this, &DevCloudShareManage::show_ViewContextMenu);
    const int kWidths[][2] = {{0, 25}, {1, 80}, {2, 120}, {3, 120}, {4, 120}, {5, 100}, {6, 120}};
    for (const auto& w : kWidths)
        ui->oTableView->setColumnWidth(w[0], w[1]);
    // The names take the width the other columns leave.
    ui->oTableView->SetStretchColumn(CloudShareDevManageModelEx::ColName);
    BindTable(ui->oTableView);
    // The filter follows the shown text, so onFilter compares it with the translated "All".
    connect(ui->filterBox, &QComboBox::currentTextChanged, this, &DevCloudShareManage::onFilter);
    // Lets eventFilter see presses on the tool panel.
    ui->ToolPanel->installEventFilter(this);
}

DevCloudShareManage::~DevCloudShareManage()
{
    delete ui;
    // The model and the delegate have no parent, so they are deleted here by hand.
    delete m_pDelegate;
    delete m_pModel;
}

void DevCloudShareManage::Fill(const std::list<CDeviceBean>& lstDev)
{
    // Each record is wrapped in a CloudShareDev, in the order the service gave them.
    m_lstDev.clear();
    for (const CDeviceBean& dev : lstDev)
        m_lstDev.append(CloudShareDev(dev));
}

void DevCloudShareManage::RefreshList()
{
    // The ticks are dropped before the reload; UpdateDevStatus leaves that choice to its
    // bClearChecked argument.
    m_pModel->m_lstChecked.clear();
    std::list<CDeviceBean> lstDev;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(1, lstDev);
    Fill(lstDev);
    m_pModel->Refresh();
    // The count is the number of records read, not the number of rows the filter leaves.
    ui->lblNum->setText(tr("Shared Cloud Device(%1)").arg(m_lstDev.size()));
}

void DevCloudShareManage::UpdateDevStatus(std::list<CDeviceBean>& lstDev, int nManagedCount, bool bClearChecked)
{
    // Kept for the batch-manage button, which passes it to ManageChecked.
    m_nManagedCount = nManagedCount;
    Fill(lstDev);
    ShowRefilled(bClearChecked);
    ui->lblNum->setText(tr("Shared Cloud Device(%1)").arg(m_lstDev.size()));
}

void DevCloudShareManage::SetListVisible(bool bVisible)
{
    ui->oTableView->setVisible(bVisible);
}

bool DevCloudShareManage::IsListVisible() const
{
    // Whether the list is folded away, also while the window holding it is not shown.
    return !ui->oTableView->isHidden();
}

bool DevCloudShareManage::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == ui->ToolPanel && pEvent->type() == QEvent::MouseButtonPress)
        emit click_title();
    // Returning false lets the press reach the tool panel as well.
    return false;
}

void DevCloudShareManage::on_oBatchManageBtn_clicked()
{
    ManageChecked(m_nManagedCount);
}

void DevCloudShareManage::on_oCancelManageBtn_clicked()
{
    ReleaseChecked(false);
}

void DevCloudShareManage::on_oCancelShareBtn_clicked()
{
    CDeviceBean dev;
    // Nothing happens unless CheckedDevice yields a device.
    if (!CheckedDevice(dev))
        return;
    // Only the answer 1 from the message box goes on to withdraw the sharing.
    if (MyMessagBox::ShowMsg(1, tr("Do you want to cancel sharing the device?")) != 1)
        return;
    // Only the device id is passed here, where the sharing-records dialog passes a whole record.
    const int nResult = CServiceManager::GetInstance()->MyCloudUnShareDevice(static_cast<long long>(dev.m_lDevId));
    if (nResult != 0) {
        // A failure shows the error text and leaves the list as it was.
        Notice(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    RefreshList();
}

void DevCloudShareManage::on_oRenameBtn_clicked()
{
    EditChecked();
}

void DevCloudShareManage::on_oTableView_doubleClicked(QModelIndex index)
{
    // The ticked device is renamed, whichever row was double-clicked.
    Q_UNUSED(index);
    on_oRenameBtn_clicked();
}

void DevCloudShareManage::show_ViewContextMenu(QPoint pos)
{
    Q_UNUSED(pos);
    ShowRowMenu(ui->oTableView->currentIndex().row(), m_pActConfig, m_pActRestart);
}

void DevCloudShareManage::onFilter(QString str)
{
    // The translated "All" becomes a null QString; any other entry reaches the model's Filter as
    // its shown text.
    m_pModel->Filter(str == tr("All") ? QString() : str);
}
