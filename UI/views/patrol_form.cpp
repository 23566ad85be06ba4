/*
 * Builds the sequence page on a PatrolModel over a list of CPatrolBean that the page owns. The
 * page loads once, and after that only on change events with the sequence code, which ReloadList
 * turns into RefreshPatrols. Edit needs exactly one checked record and opens the dialog on a copy
 * of it. Delete, Enable and Disable pass all checked ids to a single service call.
 */
#include "patrol_form.h"

#include "my_messag_box.h"
#include "patrol_dlg.h"
#include "patrol_model.h"
#include "search_edit.h"
#include "ui_patrol_form.h"

#include "ServiceManager.h"
#include "ViewBeans.h"

namespace {

const int kEventSequenceChanged = 60;

} // namespace

PatrolForm::PatrolForm(QWidget* parent)
    : CheckedListPage(parent, kEventSequenceChanged), ui(new Ui::PatrolForm), m_lstPatrol(new QList<CPatrolBean>),
      m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->TablePanelFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    CheckedIdModel::SetToolIcons({{ui->btnAdd, "add"},
                                  {ui->btnEdit, "edit"},
                                  {ui->btnDel, "del"},
                                  {ui->btnEnable, "enable"},
                                  {ui->btnDisable, "disable"}});

    // The model reads m_lstPatrol through this pointer and has no parent, so the destructor
    // deletes it.
    m_pModel = new PatrolModel(ui->oTableView, m_lstPatrol, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setColumnWidth(0, 20);
    ui->oTableView->setColumnWidth(1, 150);
    ui->oTableView->setColumnWidth(2, 200);

    BindTable(ui->oTableView, ui->oSearchEdit, m_pModel);

    RefreshPatrols();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_SEQUENCE);
}

PatrolForm::~PatrolForm()
{
    // Detaching comes first, so no new Update arrives while ui, model and list are deleted; the
    // model goes before the list it reads.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_SEQUENCE);
    delete ui;
    delete m_pModel;
    delete m_lstPatrol;
}

void PatrolForm::InitPage() {}

void PatrolForm::RefreshPatrols()
{
    m_pModel->Reload([this]() {
        // The list is cleared before the query, so a failed query leaves no rows; the nonzero
        // result goes back to Reload, which reports it.
        m_lstPatrol->clear();
        std::list<CPatrolBean> lstPatrol;
        const int nRet = CServiceManager::GetInstance()->PatrolQueryElement(lstPatrol, 1);
        if (nRet == 0) {
            for (const CPatrolBean& patrol : lstPatrol)
                m_lstPatrol->append(patrol);
        }
        return nRet;
    });
}

void PatrolForm::ReloadList()
{
    RefreshPatrols();
}

// ---- tool row ----

void PatrolForm::on_btnAdd_clicked()
{
    PatrolDlg dlg(nullptr, this);
    dlg.exec();
}

void PatrolForm::on_btnEdit_clicked()
{
    int nId = 0;
    if (!m_pModel->OneCheckedId(nId))
        return;
    for (const CPatrolBean& patrol : *m_lstPatrol) {
        // Ids are compared on their low 32 bits, as the model keeps them; if the record is gone
        // since it was checked, no dialog opens.
        if (static_cast<int>(patrol.m_lId) != nId)
            continue;
        // The dialog copies the record: a reload while it is open does not reach it.
        CPatrolBean bean = patrol;
        PatrolDlg dlg(&bean, this);
        dlg.exec();
        return;
    }
}

void PatrolForm::on_btnDel_clicked()
{
    if (!m_pModel->RunOnChecked(tr("Deleting the item(s) may affect existing services. Continue?"),
                                [](std::list<CBatchTaskResult>& lstBatch) {
                                    return CServiceManager::GetInstance()->PatrolDelElements(lstBatch);
                                }))
        return;
    // This runs whenever the call ran, even when some elements failed: the checks are dropped and
    // the table repainted before the reload arrives.
    m_pModel->m_lstCheckedId.clear();
    ui->oTableView->viewport()->update();
}

void PatrolForm::EnableChecked(int nEnable)
{
    // The empty text skips the question; nEnable 1 enables the checked sequences and 0 disables
    // them.
    m_pModel->RunOnChecked(QString(), [nEnable](std::list<CBatchTaskResult>& lstBatch) {
        return CServiceManager::GetInstance()->PatrolEnable(nEnable, lstBatch);
    });
}

void PatrolForm::on_btnEnable_clicked()
{
    EnableChecked(1);
}

void PatrolForm::on_btnDisable_clicked()
{
    EnableChecked(0);
}
