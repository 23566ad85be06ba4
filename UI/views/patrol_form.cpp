#include "patrol_form.h"

#include "my_messag_box.h"
#include "patrol_dlg.h"
#include "patrol_model.h"
#include "search_edit.h"
#include "ui_patrol_form.h"

#include "ServiceManager.h"
#include "ViewBeans.h"

#include <QHeaderView>

namespace {

const int kEventSequenceChanged = 60;

} // namespace

PatrolForm::PatrolForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::PatrolForm), m_lstPatrol(new QList<CPatrolBean>), m_pModel(nullptr),
      m_bReloadQueued(false)
{
    ui->setupUi(this);
    ui->TablePanelFrame->setObjectName(QStringLiteral("PanelBackgroud"));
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

    m_pModel = new PatrolModel(ui->oTableView, m_lstPatrol, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setColumnWidth(0, 20);
    ui->oTableView->setColumnWidth(1, 150);
    ui->oTableView->setColumnWidth(2, 200);

    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(ui->oTableView, &QTableView::entered, this, &PatrolForm::mouseEnterEncView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &PatrolForm::onTableViewHeaderClicked);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &PatrolForm::onFilter);
    connect(this, &PatrolForm::report_event, this, &PatrolForm::OnReportEvent, Qt::QueuedConnection);

    RefreshPatrols();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_SEQUENCE);
}

PatrolForm::~PatrolForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_SEQUENCE);
    delete ui;
    delete m_pModel;
    delete m_lstPatrol;
}

void PatrolForm::InitPage() {}

void PatrolForm::RefreshPatrols()
{
    m_pModel->Reload([this]() {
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

// ---- events ----

void PatrolForm::Update(CEventBean& event)
{
    if (event.m_nEventType != kEventSequenceChanged)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void PatrolForm::OnReportEvent(CEventBean* pEvent)
{
    m_pendingEvents.Take(pEvent);
    // The library reports each changed sequence apart; the copies of one batch arrive together
    // and are served by one reload.
    if (m_bReloadQueued)
        return;
    m_bReloadQueued = true;
    QMetaObject::invokeMethod(this, "OnQueuedReload", Qt::QueuedConnection);
}

void PatrolForm::OnQueuedReload()
{
    m_bReloadQueued = false;
    RefreshPatrols();
}

// ---- table ----

void PatrolForm::onTableViewHeaderClicked(int nColumn)
{
    if (nColumn == 0)
        m_pModel->ToggleAllChecks();
}

void PatrolForm::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void PatrolForm::onFilter(QString str)
{
    m_pModel->Filter(str);
}

// ---- tool row ----

void PatrolForm::on_btnAdd_clicked()
{
    PatrolDlg dlg(nullptr, this);
    dlg.exec();
}

void PatrolForm::on_btnEdit_clicked()
{
    if (m_pModel->m_lstCheckedId.size() != 1) {
        CheckedIdModel::ShowFailure(tr("Please select one item."));
        return;
    }
    const int nId = m_pModel->m_lstCheckedId.first();
    for (const CPatrolBean& patrol : *m_lstPatrol) {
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
    if (m_pModel->m_lstCheckedId.isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please select at least one item."));
        return;
    }
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo,
                             tr("Deleting the item(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> lstBatch;
    m_pModel->BuildBatch(lstBatch);
    const int nRet = CServiceManager::GetInstance()->PatrolDelElements(lstBatch);
    CheckedIdModel::ShowBatchOutcome(nRet, lstBatch);
    m_pModel->m_lstCheckedId.clear();
    ui->oTableView->viewport()->update();
}

void PatrolForm::EnableChecked(int nEnable)
{
    if (m_pModel->m_lstCheckedId.isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please select at least one item."));
        return;
    }
    std::list<CBatchTaskResult> lstBatch;
    m_pModel->BuildBatch(lstBatch);
    const int nRet = CServiceManager::GetInstance()->PatrolEnable(nEnable, lstBatch);
    CheckedIdModel::ShowBatchOutcome(nRet, lstBatch);
}

void PatrolForm::on_btnEnable_clicked()
{
    EnableChecked(1);
}

void PatrolForm::on_btnDisable_clicked()
{
    EnableChecked(0);
}
