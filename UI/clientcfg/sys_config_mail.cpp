/*
 * Shows the e-mail record in edits and check boxes, reads it at construction and writes it from
 * SaveConfig only when some field differs from m_stParam. FillServerFields gathers the server,
 * log-in and sender for both the save and the test mail, which adds its recipient itself. The test
 * button checks the page with CheckInput and sends one letter per filled recipient through the
 * service, using the values on the page whether they are saved or not.
 */
#include "sys_config_mail.h"
#include "ui_sys_config_mail.h"

#include "pop_info.h"
#include "svc_access.h"
#include "sys_config_page_kit.h"
#include "txt_err_code.h"

#include "SvcTypes.h"

using namespace SysConfigKit;

namespace {

// Address edits take letters, digits, "_-+.", the at sign and no blanks.
const int kRuleAddress = 7;
const int kMaxText = 32;
const quint64 kMaxPort = 65535;

} // namespace

SysConfigMail::SysConfigMail(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigMail)
{
    ui->setupUi(this);
    ui->SMTPSvr->SetRule(kRuleAddress, kMaxText, 1);
    // The port edit is bounded by 65535, the highest TCP port number.
    ui->Port->SetNumRange(kMaxPort, 0);
    ui->Username->SetRule(kRuleAddress, kMaxText, 0);
    ui->Password->SetRule(4, kMaxText, 0);
    for (CustomEdit* pEdit : {ui->Sender, ui->Receiver1, ui->Receiver2, ui->Receiver3})
        pEdit->SetRule(kRuleAddress, kMaxText, 0);
    ui->EnableSSL->setText(tr("Enable TLS/SSL"));
    ui->UseAuth->setText(tr("Enable Server Authentication"));
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    ui->btnSend->setObjectName(QStringLiteral("btnPublic"));
    LoadConfig();
    EnableAuthEdits();
}

SysConfigMail::~SysConfigMail()
{
    delete ui;
}

void SysConfigMail::EnableAuthEdits()
{
    // Without authentication the user and password edits are disabled, yet FillServerFields still
    // copies their texts into the record.
    const bool bAuth = ui->UseAuth->isChecked();
    ui->Username->setEnabled(bAuth);
    ui->Password->setEnabled(bAuth);
}

void SysConfigMail::LoadConfig()
{
    // The service hands the password back in clear; it is enciphered only where it is kept.
    CEmailParam param;
    Svc()->GetSysConfig(SYS_CFG_EMAIL, static_cast<void*>(&param));
    ui->SMTPSvr->setText(QString::fromStdString(param.m_strSmtpServer));
    ui->Port->setText(QString::number(param.m_nPort));
    ui->EnableSSL->setChecked(param.m_bEnableSsl == 1);
    ui->UseAuth->setChecked(param.m_bServerAuth == 1);
    ui->Username->setText(QString::fromStdString(param.m_strUser));
    ui->Password->setText(QString::fromStdString(param.m_strPassword));
    ui->Sender->setText(QString::fromStdString(param.m_strSender));
    ui->Receiver1->setText(QString::fromStdString(param.m_strReceiver1));
    ui->Receiver2->setText(QString::fromStdString(param.m_strReceiver2));
    ui->Receiver3->setText(QString::fromStdString(param.m_strReceiver3));
    EnableAuthEdits();
    m_stParam = param;
}

void SysConfigMail::FillServerFields(CEmailParam& param) const
{
    param.m_strSmtpServer = ui->SMTPSvr->text().toStdString();
    // Text that is not a number, such as an empty port edit, gives 0.
    param.m_nPort = ui->Port->text().toInt(nullptr, 10);
    param.m_bEnableSsl = ui->EnableSSL->isChecked() ? 1 : 0;
    param.m_bServerAuth = ui->UseAuth->isChecked() ? 1 : 0;
    param.m_strUser = ui->Username->text().toStdString();
    param.m_strPassword = ui->Password->text().toStdString();
    param.m_strSender = ui->Sender->text().toStdString();
}

int SysConfigMail::SaveConfig()
{
    // Starting from the stored record keeps the fields this page does not show. m_stParam follows
    // only a successful save.
    CEmailParam param = m_stParam;
    FillServerFields(param);
    param.m_strReceiver1 = ui->Receiver1->text().toStdString();
    param.m_strReceiver2 = ui->Receiver2->text().toStdString();
    param.m_strReceiver3 = ui->Receiver3->text().toStdString();
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_EMAIL, static_cast<void*>(&param));
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigMail::on_UseAuth_clicked()
{
    EnableAuthEdits();
}

void SysConfigMail::on_btnDefault_clicked()
{
    if (!AskAndReset(SYS_CFG_EMAIL, SystemTexts))
        return;
    LoadConfig();
    // After a restore the password edit is left empty even when the reloaded record holds a
    // password. A later save then stores the empty edit if the record's password was not empty.
    ui->Password->clear();
    ShowSaveSuccess(SystemTexts);
}

bool SysConfigMail::CheckInput()
{
    // Only the first missing input is reported, in this order: the server, then the user and
    // password when authentication is on, then at least one recipient. The sender is not checked.
    QString strMissing;
    if (ui->SMTPSvr->text().isEmpty())
        strMissing = tr("Please enter the SMTP server address.");
    else if (ui->UseAuth->isChecked() && ui->Username->text().isEmpty())
        strMissing = tr("Please enter the username.");
    else if (ui->UseAuth->isChecked() && ui->Password->text().isEmpty())
        strMissing = tr("Please enter the password.");
    else if (ui->Receiver1->text().isEmpty() && ui->Receiver2->text().isEmpty() && ui->Receiver3->text().isEmpty())
        strMissing = tr("Please enter the recipient's address.");
    if (strMissing.isEmpty())
        return true;
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strMissing, std::string(), -1, std::string()));
    return false;
}

void SysConfigMail::on_btnSend_clicked()
{
    if (!CheckInput())
        return;
    // Each filled recipient gets a letter of its own and its own success or failure message; empty
    // edits are skipped.
    for (CustomEdit* pEdit : {ui->Receiver1, ui->Receiver2, ui->Receiver3}) {
        if (!pEdit->text().isEmpty())
            SendTestMail(pEdit->text());
    }
}

void SysConfigMail::SendTestMail(const QString& strReceiver)
{
    CEmailLetter letter;
    letter.m_strSubject = tr("Test Mail").toUtf8().toStdString();
    letter.m_strBody = tr("This is a test mail.").toUtf8().toStdString();

    // This is a fresh record rather than m_stParam, so the second and third recipients stay as
    // CEmailParam's constructor leaves them and only strReceiver is filled in.
    CEmailParam param;
    FillServerFields(param);
    // Each recipient gets a letter of its own, whichever edit it was typed into.
    param.m_strReceiver1 = strReceiver.toStdString();

    // A nonzero code is shown with its text from TxtErrCode, in the same message kind that
    // ShowFailure uses.
    const int lRet = Svc()->SendMail(param, letter);
    if (lRet == 0) {
        ShowInfo(tr("Successfully sent mail to [%1].").arg(strReceiver));
        return;
    }
    const QString strText =
        tr("Failed to send mail to [%1].(%2)").arg(strReceiver, TxtErrCode::GetInstance()->GetErrorText(lRet));
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}
