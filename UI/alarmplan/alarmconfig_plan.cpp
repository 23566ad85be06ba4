/*
 * Runs the alarm-plan tab. The page owns m_pPlans, and the model reads it through a pointer.
 * RefreshPlans refills the list through the model's Reload. Delete, Enable and Disable hand a
 * batch service call to the model's RunOnChecked for the checked ids, then reload when it returns
 * true. Add and Edit open AlarmConfigDialog with a plan id (-1 for a new plan) and reload only
 * when the dialog is accepted.
 */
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
    CheckedIdModel::SetToolIcons({{ui->btnAdd, "add"},
                                  {ui->btnEdit, "edit"},
                                  {ui->btnDel, "del"},
                                  {ui->btnEnable, "enable"},
                                  {ui->btnDisable, "disable"}});

    // The model gets no parent, so the destructor deletes it; it shares the page's list rather
    // than holding its own.
    m_pModel = new AlarmConfigPlanModel(ui->oTableView, m_pPlans, nullptr);
    ui->oTableView->setModel(m_pModel);
    // Widths of the check, name and time-template columns; the status column keeps its default.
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
    // The model is deleted before the list it reads.
    delete m_pModel;
    delete m_pPlans;
}

void AlarmConfigPlan::InitPage() {}

void AlarmConfigPlan::RefreshPlans()
{
    m_pModel->Reload(
        [this]() {
            // The list is cleared before the service call, so a failed load leaves the table empty
            // and Reload gets the nonzero code.
            m_pPlans->clear();
            std::list<CAlarmPlanInfo> lstPlan;
            const int nRet = CServiceManager::GetInstance()->AlarmGetAllPlans(lstPlan);
            if (nRet != 0)
                return nRet;
            for (const CAlarmPlanInfo& plan : lstPlan)
                m_pPlans->append(plan);
            return 0;
        },
        // The table empties: checks kept now would make the tool row act on plans nobody sees.
        CheckedIdModel::ClearChecks);
}

void AlarmConfigPlan::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void AlarmConfigPlan::onAlarmTableViewHeaderClicked(int nColumn)
{
    // Only the check column's header toggles the checks; the other headers do nothing here.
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
    int nChecked = 0;
    // Does nothing when OneCheckedId reports false.
    if (!m_pModel->OneCheckedId(nChecked))
        return;
    // Opens the wizard only when the checked id still belongs to a loaded plan; ids are compared
    // after the same int cast the model's RowId uses.
    for (const CAlarmPlanInfo& plan : *m_pPlans) {
        if (static_cast<int>(plan.m_lPlanId) == nChecked) {
            RunWizard(nChecked);
            return;
        }
    }
}

void AlarmConfigPlan::on_btnDel_clicked()
{
    // The question goes to RunOnChecked together with the batch delete; the table reloads only
    // when it returns true.
    if (!m_pModel->RunOnChecked(tr("Deleting the plan(s) may affect existing services. Continue?"),
                                [](std::list<CBatchTaskResult>& lstBatch) {
                                    return CServiceManager::GetInstance()->AlarmDelPlan(lstBatch);
                                }))
        return;
    RefreshPlans();
}

void AlarmConfigPlan::EnablePlans(int bEnable)
{
    // Passes an empty message where Delete passes a question; bEnable is captured by value, 1 from
    // Enable and 0 from Disable.
    if (!m_pModel->RunOnChecked(QString(), [bEnable](std::list<CBatchTaskResult>& lstBatch) {
            return CServiceManager::GetInstance()->AlarmEnablePlan(bEnable, lstBatch);
        }))
        return;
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
