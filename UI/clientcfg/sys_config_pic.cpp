/*
 * Shows the snapshot record: format and mode as two exclusive button groups whose ids are the
 * stored values, interval and count as lists whose item data are the stored numbers, and the save
 * folder as text. LoadConfig fills them and keeps the record in m_stParam. SaveConfig writes a
 * record only when something differs and keeps m_stParam in step on success.
 */
#include "sys_config_pic.h"
#include "ui_sys_config_pic.h"

#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

#include <QButtonGroup>
#include <QListView>

using namespace SysConfigKit;

SysConfigPic::SysConfigPic(QWidget* parent)
    : QWidget(parent), ui(new Ui::SysConfigPic), m_pModeGroup(nullptr), m_pFormatGroup(nullptr)
{
    ui->setupUi(this);
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    ui->btnImgBrowse->setObjectName(QStringLiteral("btnPublic"));

    ui->SnapInterval->setView(new QListView(ui->SnapInterval));
    // Item data is the number of seconds, 1 to 10. The count list below runs from 2 to 10, so a
    // stored count of 1 matches no item and is kept on save.
    ui->SnapInterval->addItem(tr("1 second"), 1);
    for (int n = 2; n <= 10; ++n)
        ui->SnapInterval->addItem(tr("%1 seconds").arg(n), n);
    ui->SnapNumber->setView(new QListView(ui->SnapNumber));
    for (int n = 2; n <= 10; ++n)
        ui->SnapNumber->addItem(tr("%1 pcs").arg(n), n);

    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->addButton(ui->rbtnModeAuto, 0);
    m_pModeGroup->addButton(ui->rbtnModeManual, 1);
    m_pModeGroup->setExclusive(true);
    // These defaults stand when the stored mode or format is neither 0 nor 1. A save then stores
    // the checked default's id, so a stored format of 5 becomes 1.
    ui->rbtnModeAuto->setChecked(true);
    m_pFormatGroup = new QButtonGroup(this);
    m_pFormatGroup->addButton(ui->rbtnFormatBMP, 0);
    m_pFormatGroup->addButton(ui->rbtnFormatJPEG, 1);
    m_pFormatGroup->setExclusive(true);
    ui->rbtnFormatJPEG->setChecked(true);
    LoadConfig();
}

SysConfigPic::~SysConfigPic()
{
    delete ui;
}

void SysConfigPic::LoadConfig()
{
    CSnapshotParam param;
    Svc()->GetSysConfig(SYS_CFG_SNAPSHOT, static_cast<void*>(&param));
    if (param.m_nFormat == 1)
        ui->rbtnFormatJPEG->setChecked(true);
    else if (param.m_nFormat == 0)
        ui->rbtnFormatBMP->setChecked(true);
    if (param.m_nSnapMode == 0)
        ui->rbtnModeAuto->setChecked(true);
    else if (param.m_nSnapMode == 1)
        ui->rbtnModeManual->setChecked(true);
    SelectByData(ui->SnapNumber, param.m_nSnapCount);
    SelectByData(ui->SnapInterval, param.m_nSnapInterval);
    ui->oImgPath->setText(QString::fromUtf8(param.m_strSavePath.c_str()));
    m_stParam = param;
}

int SysConfigPic::SaveConfig()
{
    CSnapshotParam param = m_stParam;
    param.m_nSnapInterval = DataOrKept(ui->SnapInterval, m_stParam.m_nSnapInterval);
    param.m_nSnapCount = DataOrKept(ui->SnapNumber, m_stParam.m_nSnapCount);
    // Each group is exclusive and has a button checked from the start, so checkedId is 0 or 1
    // here.
    param.m_nFormat = m_pFormatGroup->checkedId();
    param.m_strSavePath = ui->oImgPath->text().toUtf8().toStdString();
    param.m_nSnapMode = m_pModeGroup->checkedId();
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_SNAPSHOT, static_cast<void*>(&param));
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigPic::on_btnImgBrowse_clicked()
{
    // The chooser starts at the current text; cancelling it or choosing a path that is too long
    // leaves the field unchanged.
    const QString strFolder = ChooseFolder(this, tr("Select folder"), ui->oImgPath->text());
    if (!strFolder.isEmpty())
        ui->oImgPath->setText(strFolder);
}

void SysConfigPic::on_btnDefault_clicked()
{
    if (!AskAndReset(SYS_CFG_SNAPSHOT, ClientTexts))
        return;
    LoadConfig();
    ShowSaveSuccess(ClientTexts);
}
