/*
 * Keeps the custom views in a heap QList that the page owns and ViewConfigModel reads.
 * RefreshViews refills it at construction and whenever the base calls ReloadList. Edit opens the
 * editor on a copy of the one checked record, and Delete hands the checked ids to the library as
 * one batch through the model.
 */
#include "view_config_form.h"

#include "my_messag_box.h"
#include "no_focus_delegate.h"
#include "search_edit.h"
#include "ui_view_config_form.h"
#include "view_config_model.h"
#include "viewconfig_dlg.h"

#include "ServiceManager.h"
#include "ViewBeans.h"

namespace {

const int kEventViewChanged = 59;

} // namespace

// The base is given the view-change event number; m_lstView is created here and shared with the
// model.
ViewConfigForm::ViewConfigForm(QWidget* parent)
    : CheckedListPage(parent, kEventViewChanged), ui(new Ui::ViewConfigForm), m_lstView(new QList<CViewBean>),
      m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->TablePanelFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    CheckedIdModel::SetToolIcons({{ui->btnAdd, "add"}, {ui->btnEdit, "edit"}, {ui->btnDel, "del"}});

    // The model has no Qt parent, so the destructor deletes it itself.
    m_pModel = new ViewConfigModel(ui->oTableView, m_lstView, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setItemDelegate(new NoFocusDelegate(ui->oTableView));
    ui->oTableView->setColumnWidth(0, 20);
    ui->oTableView->setColumnWidth(1, 150);

    BindTable(ui->oTableView, ui->oSearchEdit, m_pModel);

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
    // The lambda empties the list and refills it with kind-1 views only, the same kind the view
    // panel's custom-only tree keeps. A failed query leaves the list empty, and its code goes back
    // to Reload.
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

void ViewConfigForm::ReloadList()
{
    RefreshViews();
}

// ---- tool row ----

void ViewConfigForm::on_btnAdd_clicked()
{
    ViewConfigDlg dlg(nullptr, this);
    dlg.exec();
}

void ViewConfigForm::on_btnEdit_clicked()
{
    int nId = 0;
    if (!m_pModel->OneCheckedId(nId))
        return;
    // The record is found by the same int cast as RowId, so an id that is no longer in the list
    // opens nothing.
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
    if (!m_pModel->RunOnChecked(tr("Deleting the item(s) may affect existing services. Continue?"),
                                [](std::list<CBatchTaskResult>& lstBatch) {
                                    return CServiceManager::GetInstance()->ViewDelElements(lstBatch);
                                }))
        return;
    // After the batch the old checks are dropped and the viewport is repainted, so no row still
    // shows one.
    m_pModel->m_lstCheckedId.clear();
    ui->oTableView->viewport()->update();
}
