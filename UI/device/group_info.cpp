/*
 * Sets up the name dialog and checks the name on confirm. An empty name, or one of kMaxNameLength
 * or more characters, keeps the dialog open with a message; any other name accepts it. Cancel
 * closes the dialog without accepting, so callers that compare exec with 1 read no name.
 */
#include "group_info.h"

#include "dialog_title.h"
#include "pop_info.h"
#include "ui_group_info.h"

GroupInfo::GroupInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::GroupInfo)
{
    ui->setupUi(this);
    ui->oGroupInfoAddEdit->SetRule(1, kMaxNameLength, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pTitle->SetMaxBtnVisible(false);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->oOkBtn->setObjectName(QStringLiteral("btnOk"));
    ui->oCancelBtn->setObjectName(QStringLiteral("btnCancel"));
}

GroupInfo::~GroupInfo()
{
    delete ui;
}

void GroupInfo::SetGroupName(const QString& strName)
{
    ui->oGroupInfoAddEdit->setText(strName);
    ui->oOkBtn->setText(tr("OK"));
}

QString GroupInfo::GetGroupName() const
{
    return ui->oGroupInfoAddEdit->text();
}

void GroupInfo::on_oOkBtn_clicked()
{
    const QString strName = ui->oGroupInfoAddEdit->text();
    if (strName.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name cannot be empty."), "", -1, ""));
        return;
    }
    // The limit is exclusive: a 63-character name passes, while one of 64 is refused.
    if (strName.size() >= kMaxNameLength) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name too long."), "", -1, ""));
        return;
    }
    accept();
}

void GroupInfo::on_oCancelBtn_clicked()
{
    close();
}
