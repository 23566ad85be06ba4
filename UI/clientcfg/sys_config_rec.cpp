/*
 * Shows the recording record: the local and download file formats as two lists of mp4 and ts, and
 * the two folders. Unlike the other pages, the formats are stored as item indexes, and each has a
 * twin field that SaveConfig sets to the same value. LoadConfig reads the record into m_stParam.
 * SaveConfig writes only when something differs and keeps m_stParam in step on success.
 */
#include "sys_config_rec.h"
#include "ui_sys_config_rec.h"

#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

#include <QListView>

using namespace SysConfigKit;

SysConfigRec::SysConfigRec(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigRec)
{
    ui->setupUi(this);
    for (QComboBox* pCombo : {ui->oLocalFmt, ui->oDownFmt}) {
        pCombo->setView(new QListView(pCombo));
        // File-format names, not words: never translated.
        pCombo->addItem(QStringLiteral("mp4"), 0);
        pCombo->addItem(QStringLiteral("ts"), 1);
    }
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    ui->btnDownBrowse->setObjectName(QStringLiteral("btnPublic"));
    ui->btnLocalBrowse->setObjectName(QStringLiteral("btnPublic"));
    LoadConfig();
}

SysConfigRec::~SysConfigRec()
{
    delete ui;
}

void SysConfigRec::LoadConfig()
{
    CRecordParam param;
    Svc()->GetSysConfig(SYS_CFG_RECORD, static_cast<void*>(&param));
    // The format is the item's index; one outside the list leaves no item current.
    ui->oLocalFmt->setCurrentIndex(
        param.m_nLocalFormat >= 0 && param.m_nLocalFormat < ui->oLocalFmt->count() ? param.m_nLocalFormat : -1);
    ui->oDownFmt->setCurrentIndex(
        param.m_nDownFormat >= 0 && param.m_nDownFormat < ui->oDownFmt->count() ? param.m_nDownFormat : -1);
    ui->oLocalPath->setText(QString::fromUtf8(param.m_strLocalPath.c_str()));
    ui->oDownPath->setText(QString::fromUtf8(param.m_strDownPath.c_str()));
    m_stParam = param;
}

int SysConfigRec::SaveConfig()
{
    CRecordParam param = m_stParam;
    // A format the list does not offer stays as stored, with its twin.
    if (ui->oLocalFmt->currentIndex() >= 0) {
        param.m_nLocalFormat = ui->oLocalFmt->currentIndex();
        param.m_nLocalFormat2 = param.m_nLocalFormat;
    }
    if (ui->oDownFmt->currentIndex() >= 0) {
        param.m_nDownFormat = ui->oDownFmt->currentIndex();
        param.m_nDownFormat2 = param.m_nDownFormat;
    }
    // Paths are stored as UTF-8, matching the fromUtf8 in LoadConfig.
    param.m_strLocalPath = ui->oLocalPath->text().toUtf8().toStdString();
    param.m_strDownPath = ui->oDownPath->text().toUtf8().toStdString();
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_RECORD, static_cast<void*>(&param));
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigRec::on_btnLocalBrowse_clicked()
{
    // Cancelling the chooser, or choosing a path longer than the record takes, leaves the field
    // unchanged.
    const QString strFolder = ChooseFolder(this, tr("Local Recording Path"), ui->oLocalPath->text());
    if (!strFolder.isEmpty())
        ui->oLocalPath->setText(strFolder);
}

void SysConfigRec::on_btnDownBrowse_clicked()
{
    const QString strFolder = ChooseFolder(this, tr("Downloaded Recording Path"), ui->oDownPath->text());
    if (!strFolder.isEmpty())
        ui->oDownPath->setText(strFolder);
}

void SysConfigRec::on_btnDefault_clicked()
{
    // On success the page re-reads the restored record, so the form shows the defaults before the
    // success message.
    if (!AskAndReset(SYS_CFG_RECORD, ClientTexts))
        return;
    LoadConfig();
    ShowSaveSuccess(ClientTexts);
}
