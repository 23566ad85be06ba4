/*
 * Collects a user name and password in a modal form. OK stores both and accepts only when the user
 * name is non-empty; Cancel closes without storing.
 */
#include "dev_add_encode_info.h"

#include "dialog_title.h"
#include "pop_info.h"
#include "ui_dev_add_encode_info.h"

Dev_AddEncodeInfo::Dev_AddEncodeInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::Dev_AddEncodeInfo)
{
    ui->setupUi(this);
    ui->oUserEdit->SetRule(3, 32, 1);
    ui->oPasswordEdit->SetRule(4, 32, 0);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    setWindowTitle(tr("Device Info"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pTitle->SetMaxBtnVisible(false);
}

Dev_AddEncodeInfo::~Dev_AddEncodeInfo()
{
    delete ui;
}

void Dev_AddEncodeInfo::on_btnOK_clicked()
{
    m_strUser = ui->oUserEdit->text();
    // Only the user name is required, and the dialog stays open after this refusal; an empty
    // password is let through.
    if (m_strUser.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The username cannot be empty."), "", -1, ""));
        return;
    }
    m_strPassword = ui->oPasswordEdit->text();
    accept();
}

void Dev_AddEncodeInfo::on_btnCancel_clicked()
{
    close();
}
