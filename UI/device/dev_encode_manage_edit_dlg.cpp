/*
 * Fills the edit form from a device record. The address and port rows are hidden for a domain
 * device, and the name, address and port rows in batch mode. On OK the entries are checked, the
 * credentials are saved under keys that depend on the mode, and the dialog is accepted. The caller
 * then reads the entries with GetDevInfo. Cancel closes without saving.
 */
#include "dev_encode_manage_edit_dlg.h"

#include "dev_credentials.h"
#include "dialog_title.h"
#include "pop_info.h"
#include "ui_dev_encode_manage_edit_dlg.h"

DevEncodeManageEditDlg::DevEncodeManageEditDlg(const CDeviceBean& dev, QWidget* parent, bool bBatch)
    : DialogEx(parent), ui(new Ui::DevEncodeManageEditDlg), m_bBatch(bBatch)
{
    ui->setupUi(this);
    // A device added through the dynamic-DNS service is reached by its domain, on no port of ours.
    const bool bDomain = dev.m_nAddrType == 2;
    ui->lblAddr->setText(bDomain ? tr("Domain") : tr("IP/Domain"));
    ui->lblPort->setVisible(!bDomain);
    ui->portEdit->setVisible(!bDomain);
    // Batch mode edits only the credentials shared by the chosen devices, so the rows for each
    // device are hidden.
    if (m_bBatch) {
        for (QWidget* pWidget : {static_cast<QWidget*>(ui->lblPort), static_cast<QWidget*>(ui->portEdit),
                                 static_cast<QWidget*>(ui->lblAddr), static_cast<QWidget*>(ui->ipWidget),
                                 static_cast<QWidget*>(ui->label), static_cast<QWidget*>(ui->devNameEdit)})
            pWidget->hide();
    }
    // Drops the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ui->devNameEdit->SetRule(1, 64, 1);
    ui->userNameEdit->SetRule(3, 32, 1);
    ui->passWordEdit->SetRule(4, 32, 0);
    ui->portEdit->SetNumRange(65535, 1);

    // All fields are filled even when hidden; GetDevInfo reads the hidden ones only outside batch
    // mode.
    ui->devNameEdit->setText(QString::fromStdString(dev.m_strName));
    ui->ipWidget->setText(QString::fromStdString(dev.m_strIp));
    ui->userNameEdit->setText(QString::fromStdString(dev.m_strUser));
    ui->passWordEdit->setText(QString::fromStdString(dev.m_strPassword));
    ui->portEdit->setText(QString::number(dev.m_nPort));

    // Names for the style sheet; the slots stay connected by the form's names.
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    ui->okBtn->setObjectName(QStringLiteral("btnPublic"));
    m_pTitle->SetMaxBtnVisible(false);
}

DevEncodeManageEditDlg::~DevEncodeManageEditDlg()
{
    delete ui;
}

void DevEncodeManageEditDlg::GetDevInfo(CDeviceBean& dev) const
{
    if (!m_bBatch) {
        dev.m_strName = ui->devNameEdit->text().toStdString();
        dev.m_strIp = ui->ipWidget->text().toStdString();
        dev.m_nPort = ui->portEdit->text().toInt();
    }
    dev.m_strUser = ui->userNameEdit->text().toStdString();
    dev.m_strPassword = ui->passWordEdit->text().toStdString();
}

void DevEncodeManageEditDlg::on_okBtn_clicked()
{
    auto refuse = [](int nKind, const QString& strText) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
    };
    if (ui->devNameEdit->text().isEmpty() && !m_bBatch)
        return refuse(1, tr("The device name cannot be empty."));
    // The length limit also holds in batch mode, where it applies to the hidden name filled from
    // the record.
    if (ui->devNameEdit->text().size() >= 64)
        return refuse(1, tr("The device name too long."));
    if (ui->ipWidget->text().isEmpty() && !m_bBatch)
        return refuse(0, tr("The IP/domain cannot be empty."));
    if (ui->userNameEdit->text().isEmpty())
        return refuse(1, tr("Please enter the username."));
    // Batch entries go under BatchUser and BatchPassword, so they never replace the User and
    // Password entries that the add dialog loads.
    DevCredentials::Save(QLatin1String(DevCredentials::kEncoderGroup),
                         m_bBatch ? QStringLiteral("BatchUser") : QStringLiteral("User"),
                         m_bBatch ? QStringLiteral("BatchPassword") : QStringLiteral("Password"),
                         ui->userNameEdit->text(), ui->passWordEdit->text());
    // Reached only when every check passes; a refused entry returns earlier and leaves the dialog
    // open.
    accept();
}

void DevEncodeManageEditDlg::on_cancleBtn_clicked()
{
    close();
}
