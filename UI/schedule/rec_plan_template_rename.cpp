/*
 * Dialog that edits one template name in a line edit; OK accepts, Cancel rejects, and the caller
 * reads the text back with GetName after exec returns.
 */
#include "rec_plan_template_rename.h"
#include "ui_rec_plan_template_rename.h"

namespace {
// Longest name the edit's rule allows.
const int kMaxNameLength = 64;
}

RecPlanTemplateRename::RecPlanTemplateRename(QWidget* pParent) : DialogEx(pParent), ui(new Ui::RecPlanTemplateRename)
{
    ui->setupUi(this);
    ui->lineEdit->SetRule(1, kMaxNameLength, 1);
    // The slots are connected under the form's names; the style sheet addresses these.
    ui->oOkBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->oCancelBtn->setObjectName(QStringLiteral("btnPublic"));
    // Drops the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

RecPlanTemplateRename::~RecPlanTemplateRename()
{
    delete ui;
}

void RecPlanTemplateRename::SetName(const QString& strName)
{
    ui->lineEdit->setText(strName);
}

QString RecPlanTemplateRename::GetName() const
{
    return ui->lineEdit->text();
}

void RecPlanTemplateRename::on_oOkBtn_clicked()
{
    accept();
}

void RecPlanTemplateRename::on_oCancelBtn_clicked()
{
    reject();
}
