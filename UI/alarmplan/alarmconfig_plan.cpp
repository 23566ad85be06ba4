#include "alarmconfig_plan.h"

#include "ui_alarmconfig_plan.h"

#include "alarmconfig_dialog.h"
#include "alarmconfig_plan_model.h"
#include "my_messag_box.h"
#include "search_edit.h"

#include "AlarmBeans.h"
#include "ServiceManager.h"

#include <QHeaderView>

AlarmConfigPlan::AlarmConfigPlan(QWidget* parent)
    : QWidget(parent), m_pPlans(new QList<CAlarmPlanInfo>), ui(new Ui::AlarmConfigPlan), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->ToolPanel->setObjectName(QStringLiteral("frame_bkg_white"));
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                         QString());
    ui->btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"),
                          QStringLiteral(":/pic/button/edit_active.png"), QString());
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    ui->btnEnable->SetIcons(QStringLiteral(":/pic/button/enable_normal.png"),
                            QStringLiteral(":/pic/button/enable_active.png"), QString());
    ui->btnDisable->SetIcons(QStringLiteral(":/pic/button/disable_normal.png"),
                             QStringLiteral(":/pic/button/disable_active.png"), QString());

    m_pModel = new AlarmConfigPlanModel(ui->oTableView, m_pPlans, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setColumnWidth(0, 20);
    ui->oTableView->setColumnWidth(1, 150);
    ui->oTableView->setColumnWidth(2, 150);

    connect(ui->oTableView, &QTableView::entered, this, &AlarmConfigPlan::mouseEnterEncView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigPlan::onAlarmTableViewHeaderClicked);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigPlan::onFilter);
}

AlarmConfigPlan::~AlarmConfigPlan()
{
    delete ui;
    delete m_pModel;
    delete m_pPlans;
}

void AlarmConfigPlan::InitPage() {}

void AlarmConfigPlan::RefreshPlans()
{
    m_pModel->Reload([this]() {
        m_pPlans->clear();
        std::list<CAlarmPlanInfo> lstPlan;
        const int nRet = CServiceManager::GetInstance()->AlarmGetAllPlans(lstPlan);
        if (nRet != 0) {
            // The table empties: checks kept now would make Delete, Enable and Disable act on
            // plans nobody sees.
            m_pModel->m_lstCheckedId.clear();
            return nRet;
        }
        for (const CAlarmPlanInfo& plan : lstPlan)
            m_pPlans->append(plan);
        return 0;
    });
}

void AlarmConfigPlan::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void AlarmConfigPlan::onAlarmTableViewHeaderClicked(int nColumn)
{
    if (nColumn == 0)
        m_pModel->CheckAll();
}

void AlarmConfigPlan::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void AlarmConfigPlan::showContextMenu(QPoint pos)
{
    Q_UNUSED(pos);
    // No menu: the tool row holds every command.
    const QModelIndex index = ui->oTableView->currentIndex();
    Q_UNUSED(index);
}

void AlarmConfigPlan::RunWizard(int nPlanId)
{
    AlarmConfigDialog dlg(nPlanId, this);
    if (dlg.exec() == QDialog::Accepted)
        RefreshPlans();
}

void AlarmConfigPlan::on_btnAdd_clicked()
{
    RunWizard(-1);
}

void AlarmConfigPlan::on_btnEdit_clicked()
{
    if (m_pModel->m_lstCheckedId.size() != 1) {
        CheckedIdModel::ShowFailure(tr("Please select one item."));
        return;
    }
    for (const CAlarmPlanInfo& plan : *m_pPlans) {
        const int nId = static_cast<int>(plan.m_lPlanId);
        if (m_pModel->m_lstCheckedId.contains(nId)) {
            RunWizard(nId);
            return;
        }
    }
}

void AlarmConfigPlan::on_btnDel_clicked()
{
    if (m_pModel->m_lstCheckedId.isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please select at least one item."));
        return;
    }
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo,
                             tr("Deleting the plan(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> lstBatch;
    m_pModel->BuildBatch(lstBatch);
    const int nRet = CServiceManager::GetInstance()->AlarmDelPlan(lstBatch);
    CheckedIdModel::ShowBatchOutcome(nRet, lstBatch);
    RefreshPlans();
}

void AlarmConfigPlan::EnablePlans(int bEnable)
{
    if (m_pModel->m_lstCheckedId.isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please select at least one item."));
        return;
    }
    std::list<CBatchTaskResult> lstBatch;
    m_pModel->BuildBatch(lstBatch);
    const int nRet = CServiceManager::GetInstance()->AlarmEnablePlan(bEnable, lstBatch);
    CheckedIdModel::ShowBatchOutcome(nRet, lstBatch);
    RefreshPlans();
}

void AlarmConfigPlan::on_btnEnable_clicked()
{
    EnablePlans(1);
}

void AlarmConfigPlan::on_btnDisable_clicked()
{
    EnablePlans(0);
}
