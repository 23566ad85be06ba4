/*
 * Hosts the lists of all own and all shared devices in a frameless dialog and serves its title
 * bar's close and maximise signals. A management request from either list becomes a task behind
 * the window's overlay; only a failed one is answered here, with the service's error text. Reloads
 * and status refreshes come from the cloud page through RefreshLists and UpdateDevStatus.
 */
#include "dev_cloud_detail.h"

#include "dev_cloud_manage_thread.h"
#include "dev_cloud_mine_manage.h"
#include "dev_cloud_share_manage.h"
#include "dev_search_form.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_cloud_detail.h"

#include <QPushButton>
#include <QSpacerItem>

DevCloudDetail::DevCloudDetail(QWidget* parent) : WaitTaskDialog(parent), ui(new Ui::DevCloudDetail), m_bMax(false)
{
    ui->setupUi(this);
    // At least 960 x 550, and wider while the tool bars need it (their texts and counts, in the
    // fonts at hand): the width floor is a spacer, so that the window's minimum width stays the
    // layout's own and follows the tool bars.
    setMinimumHeight(550);
    ui->verticalLayout->addItem(new QSpacerItem(960, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    ui->Divider->setObjectName(QStringLiteral("SearchDivider"));
    ui->widgetTitle->SetTitle(tr("Device Details"));
    // Frameless, so the form's title widget provides closing and maximising.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetShareListOpen(true);
    connect(ui->oShareM, &DevCloudShareManage::click_title, this, &DevCloudDetail::on_pushButton_clicked);
    connect(ui->oMineM, &CloudListPage::devManage_sig, this, &DevCloudDetail::OnDevManage);
    connect(ui->oShareM, &CloudListPage::devManage_sig, this, &DevCloudDetail::OnDevManage);
    connect(ui->widgetTitle, &DialogTitle::closeWdtSig, this, &QWidget::close);
    connect(ui->widgetTitle, &DialogTitle::maxWdtSig, this, &DevCloudDetail::showMax);
}

DevCloudDetail::~DevCloudDetail()
{
    delete ui;
}

DevCloudMineManage* DevCloudDetail::MineList() const
{
    return ui->oMineM;
}

DevCloudShareManage* DevCloudDetail::ShareList() const
{
    return ui->oShareM;
}

void DevCloudDetail::RefreshLists()
{
    ui->oMineM->RefreshList();
    ui->oShareM->RefreshList();
}

void DevCloudDetail::UpdateDevStatus(std::list<CDeviceBean>& lstOwn, std::list<CDeviceBean>& lstShared,
                                     int nManagedCount)
{
    // Both lists get the same total, so the limit counts own and shared managed devices together.
    ui->oMineM->UpdateDevStatus(lstOwn, nManagedCount, false);
    ui->oShareM->UpdateDevStatus(lstShared, nManagedCount, false);
}

void DevCloudDetail::SetFoldArrow(QPushButton* pButton, bool bOpen)
{
    // Uses the search form's divider style, giving the same arrow look as there.
    pButton->setStyleSheet(DevSearchForm::DividerStyle(bOpen));
}

void DevCloudDetail::SetShareListOpen(bool bOpen)
{
    ui->oShareM->SetListVisible(bOpen);
    SetFoldArrow(ui->pushButton, bOpen);
}

void DevCloudDetail::on_pushButton_clicked()
{
    SetShareListOpen(!ui->oShareM->IsListVisible());
}

void DevCloudDetail::OnDevManage(std::list<DEV_ID> oDevIdlist, bool bIsMange)
{
    // No reload afterwards: the device events bring every list up to date.
    StartTask(new DevCloudManageThread(oDevIdlist, bIsMange));
}

void DevCloudDetail::OnTaskDone(int nResult, TaskThread* pThread)
{
    // Only a failed management task reaches the notice; success and every other task pass
    // silently.
    if (pThread == nullptr || nResult == 0 || qobject_cast<DevCloudManageThread*>(pThread) == nullptr)
        return;
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
}

void DevCloudDetail::showMax()
{
    // Each press of the title's maximise button switches between maximised and normal.
    if (m_bMax) {
        showNormal();
        m_bMax = false;
    } else {
        showMaximized();
        m_bMax = true;
    }
}
