/*
 * Runs the Copy To dialog. The constructor publishes the source device in the static list before
 * the form builds its tree, adds a hidden physical panel, and defers the group tree's refresh. OK
 * is refused while nothing is checked, and GetCheckedChannels then returns the checked cameras
 * without repeats.
 */
#include "rec_plan_copy_to.h"

#include "pop_info.h"
#include "rec_plan_copy_panel.h"
#include "ui_rec_plan_copy_to.h"

#include <QSet>

QList<qint64> RecPlanCopyTo::s_lstSourceDevice;

RecPlanCopyTo::RecPlanCopyTo(QList<qint64>& lstSourceDevice, QWidget* parent)
    : DialogEx(parent), ui(new Ui::RecPlanCopyTo), m_pDevicePanel(nullptr)
{
    // The tree is first built while the form is set up: it must already see this copy's source.
    s_lstSourceDevice = lstSourceDevice;
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The panel goes first in the layout but stays hidden, so only the group tree is seen.
    m_pDevicePanel = new DevicePanel(this, false);
    m_pDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    m_pDevicePanel->hide();
    ui->verticalLayout->insertWidget(0, m_pDevicePanel);

    ui->oGroupPanel->DelayRefresh();
    ui->btnOk->setObjectName(QStringLiteral("btnPublic"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

RecPlanCopyTo::~RecPlanCopyTo()
{
    delete ui;
}

void RecPlanCopyTo::GetCheckedChannels(QList<CHN_ID>& lstChn)
{
    lstChn.clear();
    QList<CHN_ID> lstChecked;
    ui->oGroupPanel->GetCheckedChannels(lstChecked, true);
    // A camera in two groups is checked twice.
    QSet<CHN_ID> setSeen;
    // The set keeps the first occurrence of each id, so the tree's order survives.
    for (CHN_ID lChn : lstChecked) {
        if (!setSeen.contains(lChn)) {
            setSeen.insert(lChn);
            lstChn.append(lChn);
        }
    }
}

void RecPlanCopyTo::on_btnOk_clicked()
{
    QList<CHN_ID> lstChn;
    ui->oGroupPanel->GetCheckedChannels(lstChn, true);
    // Only whether any camera is checked matters here, so repeats are not removed.
    if (lstChn.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a record."), "", -1, ""));
        return;
    }
    accept();
}

void RecPlanCopyTo::on_btnCancel_clicked()
{
    reject();
}
