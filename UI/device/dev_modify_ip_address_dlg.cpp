/*
 * Fills three address entries, checks them with the two credential entries on OK, and leaves all
 * five values for the caller to read through the getters after exec accepts. Nothing is sent to
 * the device from here.
 */
#include "dev_modify_ip_address_dlg.h"

#include "dialog_title.h"
#include "pop_info.h"
#include "ui_dev_modify_ip_address_dlg.h"

DevModifyIpAddressDlg::DevModifyIpAddressDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::DevModifyIpAddressDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->UserNameEdit->SetRule(3, 32, 0);
    ui->passwordEdit->SetRule(4, 32, 0);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    ui->okBtn->setObjectName(QStringLiteral("btnPublic"));
    // The title bar shows no maximize button for this fixed dialog.
    m_pTitle->SetMaxBtnVisible(false);
}

DevModifyIpAddressDlg::~DevModifyIpAddressDlg()
{
    delete ui;
}

void DevModifyIpAddressDlg::SetNetworkInfo(const QString& strIp, const QString& strMask, const QString& strGateway)
{
    ui->ipwidget->SetIp(strIp);
    ui->maskWidget->SetIp(strMask);
    ui->gatewaWidget->SetIp(strGateway);
}

QString DevModifyIpAddressDlg::GetIp() const
{
    return ui->ipwidget->GetIp();
}

QString DevModifyIpAddressDlg::GetMask() const
{
    return ui->maskWidget->GetIp();
}

QString DevModifyIpAddressDlg::GetGateway() const
{
    return ui->gatewaWidget->GetIp();
}

QString DevModifyIpAddressDlg::GetUserName() const
{
    return ui->UserNameEdit->text();
}

QString DevModifyIpAddressDlg::GetPassword() const
{
    return ui->passwordEdit->text();
}

void DevModifyIpAddressDlg::on_okBtn_clicked()
{
    // One message at a time, the first failing check's.
    QString strFailure;
    // Checked in order address, mask, gateway, user name; the password may be empty.
    if (!ui->ipwidget->IsValidHostIp())
        strFailure = tr("Please enter a valid host IP.");
    else if (!ui->maskWidget->IsValidMask())
        strFailure = tr("Please enter a valid subnet mask address.");
    else if (!ui->gatewaWidget->IsValidHostIp())
        strFailure = tr("The default gateway should be a valid host IP.");
    else if (ui->UserNameEdit->text().isEmpty())
        strFailure = tr("The username cannot be empty.");
    if (!strFailure.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, strFailure, "", -1, ""));
        return;
    }
    // Reached only when every check passed, so exec returns Accepted only with usable values.
    accept();
}

void DevModifyIpAddressDlg::on_cancleBtn_clicked()
{
    // Cancel never calls accept, so exec does not return Accepted.
    close();
}
