/*
 * Loads one kind's four discovery settings from config.ini into the form, keeps the segment's
 * start and end on the same first three parts while either is edited, and writes the form back
 * only when OK passes its checks. The constructor loads kind 0; SetMode switches the kind and
 * reloads, so it must come before exec for the right group to be read and written.
 */
#include "dev_search_config.h"

#include "client_settings.h"
#include "dialog_title.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_search_config.h"

#include <QRegularExpression>
#include <QSettings>

DevSearchConfig::DevSearchConfig(QWidget* parent) : DialogEx(parent), ui(new Ui::DevSearchConfig), m_nMode(0)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    LoadConfig();
    connect(ui->oStartAddress, &IpAddress::text_changed, this, &DevSearchConfig::OnStartChanged);
    connect(ui->oEndAddress, &IpAddress::text_changed, this, &DevSearchConfig::OnEndChanged);
    m_pTitle->SetMaxBtnVisible(false);
}

DevSearchConfig::~DevSearchConfig()
{
    delete ui;
}

// Any mode other than 1 falls to "DevSearch".
QString DevSearchConfig::GroupOf(int nMode)
{
    return nMode == 1 ? QStringLiteral("DevDcSearch") : QStringLiteral("DevSearch");
}

bool DevSearchConfig::IsValidIp(const QString& strIp)
{
    static const QRegularExpression re(
        QStringLiteral("^(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|[1-9])\\.(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|\\d)\\."
                       "(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|\\d)\\.(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|\\d)$"));
    return re.match(strIp).hasMatch();
}

void DevSearchConfig::SetMode(int nMode)
{
    m_nMode = nMode;
    LoadConfig();
}

void DevSearchConfig::LoadConfig()
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(GroupOf(m_nMode));
    // Missing keys give unchecked boxes and empty addresses.
    ui->EnableAuto->setChecked(settings.value(QStringLiteral("EnableAuto"), false).toBool());
    ui->EnableSection->setChecked(settings.value(QStringLiteral("EnableSection"), false).toBool());
    ui->oStartAddress->SetIp(settings.value(QStringLiteral("StartAddress")).toString());
    ui->oEndAddress->SetIp(settings.value(QStringLiteral("EndAddress")).toString());
}

void DevSearchConfig::SaveConfig()
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(GroupOf(m_nMode));
    settings.setValue(QStringLiteral("EnableAuto"), ui->EnableAuto->isChecked());
    settings.setValue(QStringLiteral("EnableSection"), ui->EnableSection->isChecked());
    settings.setValue(QStringLiteral("StartAddress"), ui->oStartAddress->GetIp());
    settings.setValue(QStringLiteral("EndAddress"), ui->oEndAddress->GetIp());
}

// The segment entries are editable only while the segment box is checked.
void DevSearchConfig::on_EnableSection_toggled(bool bChecked)
{
    ui->oStartAddress->setEnabled(bChecked);
    ui->oEndAddress->setEnabled(bChecked);
}

// The two addresses share their first three parts, so a segment never spans more than 256
// addresses. Setting a part that already holds the text changes nothing and ends the echo.
void DevSearchConfig::OnStartChanged(QString strA, QString strB, QString strC, QString /*strD*/)
{
    ui->oEndAddress->SetSection(strA, 0);
    ui->oEndAddress->SetSection(strB, 1);
    ui->oEndAddress->SetSection(strC, 2);
}

void DevSearchConfig::OnEndChanged(QString strA, QString strB, QString strC, QString /*strD*/)
{
    ui->oStartAddress->SetSection(strA, 0);
    ui->oStartAddress->SetSection(strB, 1);
    ui->oStartAddress->SetSection(strC, 2);
}

void DevSearchConfig::on_btnOK_clicked()
{
    // With automatic probing checked the addresses are saved unchecked, even when the segment box
    // is checked too.
    if (ui->EnableAuto->isChecked()) {
        SaveConfig();
        accept();
        return;
    }
    // The parts as typed: an empty part is no address, whatever it would count as.
    if (!IsValidIp(ui->oStartAddress->GetIpText()) || !IsValidIp(ui->oEndAddress->GetIpText())) {
        // The text comes from the error-code table.
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, TxtErrCode::GetInstance()->GetErrorText(5045), "", -1, ""));
        return;
    }
    // With the first three parts shared this compares the last ones: start .200 and end .100 is
    // refused, equal ends pass.
    if (ui->oStartAddress->GetIpValue() > ui->oEndAddress->GetIpValue()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Start IP should be less than end IP."), "", -1, ""));
        return;
    }
    SaveConfig();
    accept();
}

void DevSearchConfig::on_btnCancel_clicked()
{
    reject();
}
