#include "view_config_form.h"

#include "my_messag_box.h"
#include "no_focus_delegate.h"
#include "search_edit.h"
#include "ui_view_config_form.h"
#include "view_config_model.h"
#include "viewconfig_dlg.h"

#include "ServiceManager.h"
#include "ViewBeans.h"

#include <QHeaderView>

namespace {

const int kEventViewChanged = 59;

} // namespace

ViewConfigForm::ViewConfigForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::ViewConfigForm), m_lstView(new QList<CViewBean>), m_pModel(nullptr),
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

    m_pModel = new ViewConfigModel(ui->oTableView, m_lstView, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setItemDelegate(new NoFocusDelegate(ui->oTableView));
    ui->oTableView->setColumnWidth(0, 20);
    ui->oTableView->setColumnWidth(1, 150);

    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(ui->oTableView, &QTableView::entered, this, &ViewConfigForm::mouseEnterEncView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &ViewConfigForm::onTableViewHeaderClicked);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &ViewConfigForm::onFilter);
    connect(this, &ViewConfigForm::report_event, this, &ViewConfigForm::OnReportEvent, Qt::QueuedConnection);

    RefreshViews();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_VIEW);
}

ViewConfigForm::~ViewConfigForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_VIEW);
    delete ui;
    delete m_pModel;
    delete m_lstView;
}

void ViewConfigForm::InitPage() {}

void ViewConfigForm::RefreshViews()
{
    m_pModel->Reload([this]() {
        m_lstView->clear();
        std::list<CViewBean> lstView;
        const int nRet = CServiceManager::GetInstance()->ViewQueryElement(lstView, 1);
        if (nRet == 0) {
            for (const CViewBean& view : lstView) {
                if (view.m_nKind == 1)
                    m_lstView->append(view);
            }
        }
        return nRet;
    });
}

// ---- events ----

void ViewConfigForm::Update(CEventBean& event)
{
    if (event.m_nEventType != kEventViewChanged)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void ViewConfigForm::OnReportEvent(CEventBean* pEvent)
{
    m_pendingEvents.Take(pEvent);
    // The library reports each changed view apart; the copies of one batch arrive together and
    // are served by one reload.
    if (m_bReloadQueued)
        return;
    m_bReloadQueued = true;
    QMetaObject::invokeMethod(this, "OnQueuedReload", Qt::QueuedConnection);
}

void ViewConfigForm::OnQueuedReload()
{
    m_bReloadQueued = false;
    RefreshViews();
}

// ---- table ----

void ViewConfigForm::onTableViewHeaderClicked(int nColumn)
{
    if (nColumn == 0)
        m_pModel->ToggleAllChecks();
}

void ViewConfigForm::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void ViewConfigForm::onFilter(QString str)
{
    m_pModel->Filter(str);
}

// ---- tool row ----

void ViewConfigForm::on_btnAdd_clicked()
{
    ViewConfigDlg dlg(nullptr, this);
    dlg.exec();
}

void ViewConfigForm::on_btnEdit_clicked()
{
    if (m_pModel->m_lstCheckedId.size() != 1) {
        CheckedIdModel::ShowFailure(tr("Please select one item."));
        return;
    }
    const int nId = m_pModel->m_lstCheckedId.first();
    for (const CViewBean& view : *m_lstView) {
        if (static_cast<int>(view.m_lId) != nId)
            continue;
        // The editor copies the record: a reload while it is open does not reach it.
        CViewBean bean = view;
        ViewConfigDlg dlg(&bean, this);
        dlg.exec();
        return;
    }
}

void ViewConfigForm::on_btnDel_clicked()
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
    const int nRet = CServiceManager::GetInstance()->ViewDelElements(lstBatch);
    CheckedIdModel::ShowBatchOutcome(nRet, lstBatch);
    m_pModel->m_lstCheckedId.clear();
    ui->oTableView->viewport()->update();
}
