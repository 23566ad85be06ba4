/*
 * Runs the cloud login dialog. The constructor fills the form from the saved DevCloudUser
 * settings. A click checks the two fields and starts a DevCloudLoginThread. OnTaskDone then either
 * saves the settings and accepts, or shows the error and reports the failure through sig_Finish.
 * Nothing is written to the settings until a login succeeds, so a failed attempt leaves the stored
 * name and password as they were.
 */
#include "dev_cloud_login.h"

#include "client_settings.h"
#include "dev_cloud_login_thread.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_cloud_login.h"

#include "ServiceManager.h"

#include <QSettings>

namespace {

// Shows a text through the shared pop-up; both the empty-field checks and the service's error
// texts go through it.
void Failure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

} // namespace

DevCloudLogin::DevCloudLogin(QWidget* parent) : WaitTaskDialog(parent), ui(new Ui::DevCloudLogin)
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() | Qt::Dialog | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint);
    ui->widgetTitle->SetTitle(tr("Cloud Login"));
    ui->widgetTitle->HideMaxButton();
    ui->cbRemember->setText(tr("Auto Login"));
    ui->oNameEdit->SetRule(1, 64, 1);
    ui->oPasswordEdit->SetRule(4, 20, 1);
    ui->btnReg->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->btnForget->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->oLogin->setObjectName(QStringLiteral("btnPublic"));
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &QWidget::close);

    // Reads the same group that SaveSettings writes; with nothing saved, the fields stay empty and
    // the box stays unticked.
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("DevCloudUser"));
    ui->oPasswordEdit->setText(ClientSettings::ReadPassword(settings, QStringLiteral("Password")));
    ui->oNameEdit->setText(settings.value(QStringLiteral("User")).toString());
    ui->cbRemember->setChecked(settings.value(QStringLiteral("RememberPassword"), false).toBool());
}

DevCloudLogin::~DevCloudLogin()
{
    delete ui;
}

void DevCloudLogin::on_oLogin_clicked()
{
    if (ui->oNameEdit->text().isEmpty()) {
        Failure(tr("Please enter the username."));
        return;
    }
    if (ui->oPasswordEdit->text().isEmpty()) {
        Failure(tr("Please enter the password."));
        return;
    }
    // Sent as typed: a name of spaces is the account's business.
    StartTask(new DevCloudLoginThread(ui->oNameEdit->text(), ui->oPasswordEdit->text()));
}

void DevCloudLogin::on_btnReg_clicked()
{
    CServiceManager::GetInstance()->MyCloudGotoWebUrl(0);
}

void DevCloudLogin::on_btnForget_clicked()
{
    CServiceManager::GetInstance()->MyCloudGotoWebUrl(1);
}

void DevCloudLogin::OnTaskDone(int nResult, TaskThread* pThread)
{
    // Only 0 is success; sig_Finish is emitted for failures alone, after the message is shown.
    if (nResult == 0) {
        SaveSettings();
        accept();
        return;
    }
    Failure(TxtErrCode::GetInstance()->GetErrorText(nResult));
    emit sig_Finish(nResult, pThread);
}

void DevCloudLogin::SaveSettings()
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("DevCloudUser"));
    settings.setValue(QStringLiteral("User"), ui->oNameEdit->text());
    const bool bRemember = ui->cbRemember->isChecked();
    settings.setValue(QStringLiteral("RememberPassword"), bRemember);
    // Without the tick, an empty password is written over any password saved before, so the next
    // start has no password to log in with.
    ClientSettings::WritePassword(settings, QStringLiteral("Password"),
                                  bRemember ? ui->oPasswordEdit->text() : QString());
}
