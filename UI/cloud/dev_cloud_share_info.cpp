#include "dev_cloud_share_info.h"

#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_cloud_share_info.h"

#include "ServiceManager.h"

#include <QDateTime>
#include <QListView>

namespace {

// The longest device name the dialog shows and sends.
const int kMaxDeviceName = 32;

void Notice(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

} // namespace

DevCloudShareInfo::DevCloudShareInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::DevCloudShareInfo), m_lDevId(-1)
{
    ui->setupUi(this);
    // The date edit's calendar has an "btnOk" of its own, which connecting by name may have
    // picked: only the dialog's own buttons reach its slots.
    for (QPushButton* pButton : findChildren<QPushButton*>()) {
        if (pButton != ui->btnOk && pButton != ui->btnCancel)
            disconnect(pButton, nullptr, this, nullptr);
    }
    disconnect(ui->btnOk, nullptr, this, nullptr);
    disconnect(ui->btnCancel, nullptr, this, nullptr);
    connect(ui->btnOk, &QPushButton::clicked, this, &DevCloudShareInfo::on_btnOk_clicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &DevCloudShareInfo::on_btnCancel_clicked);
    ui->oNameEdit->setEnabled(false);
    ui->oSharedToEdit->SetRule(1, 64, 1);
    ui->oDesc->SetLengthRange(30, 0);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnOk->setObjectName(QStringLiteral("btnPublic"));
    ui->cbxUsers->setView(new QListView(ui->cbxUsers));
    ui->dateTimeEdit->setObjectName(QStringLiteral("PopupDateTimeEdit"));
    // A month from today's midnight, clamped to the last day of a shorter month.
    ui->dateTimeEdit->setDateTime(QDateTime(QDate::currentDate().addMonths(1), QTime(0, 0)));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

DevCloudShareInfo::~DevCloudShareInfo()
{
    delete ui;
}

void DevCloudShareInfo::SetDevice(const CDeviceBean* pDev)
{
    if (pDev == nullptr)
        return;
    m_lDevId = pDev->m_lDevId;
    ui->oNameEdit->setText(QString::fromStdString(pDev->m_strName).left(kMaxDeviceName));
    const bool bWasEmpty = ui->cbxUsers->count() == 0;
    // Empty entries are offered too: what the device lists is what the operator may choose.
    ui->cbxUsers->addItems(QString::fromStdString(pDev->m_strRights).split(QLatin1Char(';'), Qt::KeepEmptyParts));
    if (bWasEmpty && ui->cbxUsers->count() > 0)
        ui->cbxUsers->setCurrentIndex(0);
}

void DevCloudShareInfo::on_btnOk_clicked()
{
    if (ui->oSharedToEdit->text().isEmpty()) {
        Notice(tr("Please enter the username to share with."));
        return;
    }
    if (ui->cbxUsers->currentText().isEmpty()) {
        Notice(tr("Please select the user rights."));
        return;
    }
    if (QDateTime::currentDateTime() >= ui->dateTimeEdit->dateTime()) {
        Notice(tr("The time when the sharing expires cannot be earlier than the current time."));
        return;
    }
    CShareDevInfo info;
    info.m_strDevName = ui->oNameEdit->text().toUtf8().toStdString();
    info.m_strOtherUser = ui->oSharedToEdit->text().toUtf8().toStdString();
    info.m_strPermission = ui->cbxUsers->currentText().toUtf8().toStdString();
    info.m_nValidUntil = static_cast<N_TIME_T>(ui->dateTimeEdit->dateTime().toSecsSinceEpoch());
    info.m_strDesc = ui->oDesc->GetText().toUtf8().toStdString();
    const int nResult = CServiceManager::GetInstance()->MyCloudShareDevice(m_lDevId, info);
    if (nResult != 0) {
        Notice(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    accept();
}

void DevCloudShareInfo::on_btnCancel_clicked()
{
    reject();
}
