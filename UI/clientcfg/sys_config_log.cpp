/*
 * Shows how long operation and alarm logs are kept, as two lists with item data 0 to 3 running
 * from 10 days to permanent, read from the log record at construction. SaveConfig writes the
 * record only when a value differs and keeps a stored value that the lists do not offer.
 */
#include "sys_config_log.h"
#include "ui_sys_config_log.h"

#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

#include <QListView>

using namespace SysConfigKit;

SysConfigLog::SysConfigLog(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigLog)
{
    ui->setupUi(this);
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    for (QComboBox* pCombo : {ui->oOpLog, ui->oAlarmLog}) {
        pCombo->setView(new QListView(pCombo));
        pCombo->addItem(tr("10 Days"), 0);
        pCombo->addItem(tr("30 Days"), 1);
        pCombo->addItem(tr("60 Days"), 2);
        pCombo->addItem(tr("Permanent"), 3);
    }
    LoadConfig();
}

SysConfigLog::~SysConfigLog()
{
    delete ui;
}

void SysConfigLog::LoadConfig()
{
    CLogParam param;
    Svc()->GetSysConfig(SYS_CFG_LOG, static_cast<void*>(&param));
    SelectByData(ui->oOpLog, param.m_nOperLogKeep);
    SelectByData(ui->oAlarmLog, param.m_nAlarmLogKeep);
    m_stParam = param;
}

int SysConfigLog::SaveConfig()
{
    // Starting from the stored record keeps the fields this page does not show. m_stParam follows
    // only a successful save.
    CLogParam param = m_stParam;
    param.m_nOperLogKeep = DataOrKept(ui->oOpLog, m_stParam.m_nOperLogKeep);
    param.m_nAlarmLogKeep = DataOrKept(ui->oAlarmLog, m_stParam.m_nAlarmLogKeep);
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_LOG, static_cast<void*>(&param));
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigLog::on_btnDefault_clicked()
{
    if (!AskAndReset(SYS_CFG_LOG, SystemTexts))
        return;
    LoadConfig();
    ShowSaveSuccess(SystemTexts);
}
