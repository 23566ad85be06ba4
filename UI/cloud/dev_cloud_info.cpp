#include "dev_cloud_info.h"

#include "dialog_title.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_cloud_info.h"

#include "ServiceManager.h"

namespace {

// Device names hold at most 63 characters, as everywhere in the system.
const int kMaxNameLength = 64;
// The type of a device added to the cloud account by its register code.
const int kCloudAddedType = 36867;

void Notice(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

} // namespace

DevCloudInfo::DevCloudInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::DevCloudInfo), m_bAdd(true)
{
    ui->setupUi(this);
    ui->oNameEdit->SetRule(1, kMaxNameLength, 1);
    ui->oRegNumEdit->SetRule(5, 30, 1);
    ui->syncCloud->setChecked(true);
    ui->syncCloud->setText(tr("Sync to Cloud"));
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->oAddCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->oAddOk->setObjectName(QStringLiteral("btnPublic"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

DevCloudInfo::~DevCloudInfo()
{
    delete ui;
}

void DevCloudInfo::SetDevInfo(const CDeviceBean* pDev)
{
    if (pDev == nullptr) {
        m_bAdd = true;
        ui->oAddOk->setText(tr("Add"));
        ui->syncCloud->hide();
        return;
    }
    m_bAdd = false;
    m_dev = *pDev;
    ui->oNameEdit->setText(QString::fromStdString(CServiceManager::GetInstance()->MyCloudGetAlias(pDev->m_lDevId)));
    ui->oRegNumEdit->setText(QString::fromStdString(pDev->m_strRegCode));
    ui->oMediaPortLabel->hide();
    ui->oRegNumEdit->hide();
}

void DevCloudInfo::on_oAddOk_clicked()
{
    const QString strName = ui->oNameEdit->text();
    if (strName.isEmpty()) {
        Notice(tr("The device name cannot be empty."));
        return;
    }
    if (strName.size() >= kMaxNameLength) {
        Notice(tr("The device name too long."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    int nResult = 0;
    if (m_bAdd) {
        const QString strCode = ui->oRegNumEdit->text();
        if (strCode.isEmpty()) {
            Notice(tr("Please enter the register code."));
            return;
        }
        CDeviceBean dev = m_dev;
        dev.m_nDevClass = 0;
        dev.m_nDevType = kCloudAddedType;
        dev.m_strName = strName.toUtf8().toStdString();
        dev.m_strRegCode = strCode.toUtf8().toStdString();
        nResult = pSvc->DevAddElement(dev, -1);
    } else {
        // A rename needs no register code: the hidden box would otherwise refuse devices that
        // were never given one.
        nResult = pSvc->MyCloudRenameDevice(m_dev.m_lDevId, strName.toUtf8().toStdString(),
                                            ui->syncCloud->isChecked() ? 1 : 0);
    }
    if (nResult != 0) {
        Notice(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    accept();
}

void DevCloudInfo::on_oAddCancel_clicked()
{
    reject();
}
