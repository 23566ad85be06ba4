/*
 * Shows and stores the start-up record (SYS_CFG_STARTUP): automatic login to the client, and an
 * operating-system login with a user name and password. The constructor puts the product name from
 * the customised record into a check box's text, hides the operating-system controls and loads.
 * SaveConfig copies the kept record and takes the operating-system fields from the form only while
 * that part is shown; CheckInput follows the same rule. A save writes only when the record
 * changed, and the new record is adopted only on success.
 */
#include "sys_config_start.h"
#include "ui_sys_config_start.h"

#include "pop_info.h"
#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

using namespace SysConfigKit;

SysConfigStart::SysConfigStart(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigStart)
{
    ui->setupUi(this);
    CCustomizedInfo custom;
    Svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, static_cast<void*>(&custom));
    // The product name arrives as a UTF-8 std::string and is converted to QString.
    ui->EnableAutoLogin->setText(tr("Enable Auto Login to %1").arg(QString::fromUtf8(custom.m_strProductName.c_str())));
    ui->EnableAutoLoginSys->setText(tr("Enable Auto Login to Windows"));
    connect(ui->EnableAutoLoginSys, SIGNAL(clicked()), this, SLOT(changeSysInfoState()));
    ui->userNameEdit->SetRule(1, 32, 1);
    ui->passWordEdit->SetRule(4, 127, 1);
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    // SysPartShown reads this frame. While the frame stays hidden, saves and checks leave the
    // operating-system fields alone.
    ui->EnableAutoLoginSys->hide();
    ui->frameWinSysInfo->hide();
    LoadConfig();
}

SysConfigStart::~SysConfigStart()
{
    delete ui;
}

bool SysConfigStart::SysPartShown() const
{
    return !ui->frameWinSysInfo->isHidden();
}

void SysConfigStart::LoadConfig()
{
    CStartupParam param;
    Svc()->GetSysConfig(SYS_CFG_STARTUP, static_cast<void*>(&param));
    ui->EnableAutoLogin->setChecked(param.m_bAutoLogin == 1);
    ui->EnableAutoLoginSys->setChecked(param.m_bAutoLoginSys == 1);
    // The edits follow the stored flag, just as changeSysInfoState makes them follow a click.
    ui->userNameEdit->setEnabled(param.m_bAutoLoginSys == 1);
    ui->passWordEdit->setEnabled(param.m_bAutoLoginSys == 1);
    // Read as UTF-8 here, matching the toUtf8 conversion used when saving.
    ui->userNameEdit->setText(QString::fromUtf8(param.m_strSysUser.c_str()));
    ui->passWordEdit->setText(QString::fromUtf8(param.m_strSysPassword.c_str()));
    m_stParam = param;
}

void SysConfigStart::changeSysInfoState()
{
    const bool bOn = ui->EnableAutoLoginSys->isChecked();
    ui->userNameEdit->setEnabled(bOn);
    ui->passWordEdit->setEnabled(bOn);
}

int SysConfigStart::SaveConfig()
{
    CStartupParam param = m_stParam;
    // Always taken from the form, because its check box is never hidden.
    param.m_bAutoLogin = ui->EnableAutoLogin->isChecked() ? 1 : 0;
    // While the operator cannot see the operating-system part, what is stored there stays: the
    // edits would cut a long name and the reset empties the password.
    if (SysPartShown()) {
        param.m_bAutoLoginSys = ui->EnableAutoLoginSys->isChecked() ? 1 : 0;
        param.m_strSysUser = ui->userNameEdit->text().toUtf8().toStdString();
        param.m_strSysPassword = ui->passWordEdit->text().toUtf8().toStdString();
    }
    // An unchanged page sends nothing and counts as success.
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_STARTUP, static_cast<void*>(&param));
    // The copy is replaced only on success, so a failed write is retried at the next save.
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

bool SysConfigStart::CheckInput()
{
    // A hidden part cannot be corrected by the operator, so it cannot hold the dialog back.
    if (!SysPartShown())
        return true;
    // The password may be empty. Only a missing user name, while the login is ticked, stops the
    // dialog.
    if (ui->EnableAutoLoginSys->isChecked() && ui->userNameEdit->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please enter the username."), std::string(), -1, std::string()));
        return false;
    }
    return true;
}

void SysConfigStart::on_btnDefault_clicked()
{
    if (!AskAndReset(SYS_CFG_STARTUP, ClientTexts))
        return;
    LoadConfig();
    // LoadConfig has just filled the password edit from the record; clearing it leaves the page
    // showing no password after the reset.
    ui->passWordEdit->clear();
    ShowSaveSuccess(ClientTexts);
}
