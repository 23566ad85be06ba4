/*
 * Drives one decoder record from a form. The constructor fills in the remembered decoder
 * credentials, and SetDevice chooses add or edit mode and fills the fields. OK validates the
 * input, builds m_device and hands a copy to the library; only on success does it save the
 * credentials and accept.
 */
#include "dev_decoder_info.h"

#include "dev_credentials.h"
#include "dialog_title.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_decoder_info.h"

#include "ServiceManager.h"

namespace {

// The type code the client gives the decoders it adds or edits.
const int kClientDecoderType = 130;

// Shows a refusal in the shared pop-up; the dialog stays open.
void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

} // namespace

// Starts in add mode with the decoder group of config.ini, so the credentials loaded below are the
// last ones this dialog saved.
DevDecoderInfo::DevDecoderInfo(QWidget* parent)
    : DialogEx(parent), ui(new Ui::DevDecoderInfo), m_strGroup(QLatin1String(DevCredentials::kDecoderGroup)),
      m_bAdd(true)
{
    ui->setupUi(this);
    ui->oDcNameEdit->SetRule(1, 64, 1);
    ui->oDcUserNameEdit->SetRule(3, 32, 1);
    ui->oDcPasswordEdit->SetRule(4, 32, 0);
    ui->oDcPortEdit->SetNumRange(65535, 1);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->addBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->CancleBtn->setObjectName(QStringLiteral("btnCancel"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pTitle->SetMaxBtnVisible(false);
    LoadUserInfo();
}

DevDecoderInfo::~DevDecoderInfo()
{
    delete ui;
}

void DevDecoderInfo::LoadUserInfo()
{
    QString strUser;
    QString strPassword;
    DevCredentials::Load(m_strGroup, QStringLiteral("User"), QStringLiteral("Password"), strUser, strPassword);
    ui->oDcUserNameEdit->setText(strUser);
    ui->oDcPasswordEdit->setText(strPassword);
}

void DevDecoderInfo::SaveUserInfo()
{
    DevCredentials::Save(m_strGroup, QStringLiteral("User"), QStringLiteral("Password"), ui->oDcUserNameEdit->text(),
                         ui->oDcPasswordEdit->text());
}

void DevDecoderInfo::SetDevice(const CDeviceBean* pDevice)
{
    if (!pDevice) {
        m_bAdd = true;
        // A new decoder starts with 82 in the port field, which the operator can change.
        ui->oDcPortEdit->setText(QStringLiteral("82"));
        ui->addBtn->setText(tr("Add"));
        return;
    }
    // Fields the form does not show, such as the id, stay in m_device and go back to the library
    // on modify.
    m_device = *pDevice;
    m_bAdd = false;
    ui->oDcNameEdit->setText(QString::fromStdString(pDevice->m_strName));
    ui->ipWidget->setText(QString::fromStdString(pDevice->m_strIp));
    ui->oDcPortEdit->setText(QString::number(pDevice->m_nPort));
    // The decoder's own credentials: the last ones used for another decoder would take this one
    // offline when saved.
    ui->oDcUserNameEdit->setText(QString::fromStdString(pDevice->m_strUser));
    ui->oDcPasswordEdit->setText(QString::fromStdString(pDevice->m_strPassword));
    ui->addBtn->setText(tr("OK"));
}

void DevDecoderInfo::on_addBtn_clicked()
{
    // Name, address and user name are required and are checked in that order; an empty password is
    // accepted.
    if (ui->oDcNameEdit->text().isEmpty()) {
        ShowFailure(tr("The device name cannot be empty."));
        return;
    }
    if (ui->ipWidget->text().isEmpty()) {
        ShowFailure(tr("The IP/domain cannot be empty."));
        return;
    }
    if (ui->oDcUserNameEdit->text().isEmpty()) {
        ShowFailure(tr("The username cannot be empty."));
        return;
    }
    m_device.m_strName = ui->oDcNameEdit->text().toStdString();
    // Class, type and address type are fixed for every decoder saved here, whatever the edited
    // record had.
    m_device.m_nDevClass = 1;
    m_device.m_nDevType = kClientDecoderType;
    m_device.m_strIp = ui->ipWidget->text().toStdString();
    m_device.m_strUser = ui->oDcUserNameEdit->text().toStdString();
    // The library takes the password as typed; only the remembered copy is encrypted.
    m_device.m_strPassword = ui->oDcPasswordEdit->text().toStdString();
    // Text that is not a number reads as port 0.
    m_device.m_nPort = ui->oDcPortEdit->text().toInt();
    m_device.m_nAddrType = 1;
    // The library gets a copy, so m_device stays as built from the form; -1 as the group adds the
    // decoder into no group.
    CDeviceBean copy = m_device;
    const int nResult = m_bAdd ? CServiceManager::GetInstance()->DevAddElement(copy, -1)
                               : CServiceManager::GetInstance()->DevModifyElement(copy);
    if (nResult != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    // This is reached only on success, so refused credentials are never remembered.
    SaveUserInfo();
    accept();
}

void DevDecoderInfo::on_CancleBtn_clicked()
{
    reject();
}
