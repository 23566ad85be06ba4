/*
 * Hosts a schedule editor in its template mode and stores the editor's working template through
 * the service when the editor's save asks for it. The result shows in a pop-up, and bResult tells
 * the editor whether the store succeeded.
 */
#include "template_dlg.h"
#include "ui_template_dlg.h"

#include "pop_info.h"
#include "recplan_edit.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

TemplateDlg::TemplateDlg(QWidget* pParent) : DialogEx(pParent), ui(new Ui::TemplateDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->widget->SetMode(1);
    setMinimumSize(minimumSizeHint().expandedTo(QSize(1100, 0)));
    resize(size().expandedTo(minimumSize()));
    connect(ui->widget, &RecPlanEdit::click_ok, this, &TemplateDlg::OnClickOk);
}

TemplateDlg::~TemplateDlg()
{
    delete ui;
}

void TemplateDlg::OnClickOk(bool& bResult)
{
    const int nCode = CServiceManager::GetInstance()->TempModifyElement(ui->widget->m_workTemplate);
    // Code 0 means stored; any other code shows its error text and leaves bResult false.
    if (nCode == 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded"), "", -1, ""));
        bResult = true;
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
    bResult = false;
}
