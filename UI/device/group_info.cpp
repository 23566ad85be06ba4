#include "group_info.h"

#include "pop_info.h"
#include "ui_group_info.h"

GroupInfo::GroupInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::GroupInfo)
{
    ui->setupUi(this);
    ui->oName->SetRule(1, kMaxNameLength, 1);
}

GroupInfo::~GroupInfo()
{
    delete ui;
}

void GroupInfo::SetGroupName(const QString& strName)
{
    ui->oName->setText(strName);
    ui->oOkBtn->setText(tr("OK"));
}

QString GroupInfo::GetGroupName() const
{
    return ui->oName->text();
}

void GroupInfo::on_oOkBtn_clicked()
{
    const QString strName = ui->oName->text();
    if (strName.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name cannot be empty."), "", -1, ""));
        return;
    }
    if (strName.size() >= kMaxNameLength) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name too long."), "", -1, ""));
        return;
    }
    accept();
}

void GroupInfo::on_oCancelBtn_clicked()
{
    reject();
}
