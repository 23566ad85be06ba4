/*
 * Shows and stores the automatic time synchronisation record (SYS_CFG_SERVICE): a check box, and
 * an interval box whose item data are minutes. LoadConfig fills both from the record and keeps the
 * record in m_stParam. SaveConfig rebuilds the record from that copy and the two controls, writes
 * only when something changed, and adopts the new record only on success. Ticking the box asks for
 * confirmation before the interval becomes editable.
 */
#include "sys_config_service.h"
#include "ui_sys_config_service.h"

#include "my_messag_box.h"
#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

#include <QListView>

using namespace SysConfigKit;

SysConfigService::SysConfigService(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigService)
{
    ui->setupUi(this);
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    ui->oInterval->setView(new QListView(ui->oInterval));
    ui->EnableSync->setText(tr("Enable Auto Time Sync"));
    // The item data are minutes; for example, "2 Hours" stores 120 and "24 Hours" stores 1440.
    ui->oInterval->addItem(tr("5 Minutes"), 5);
    ui->oInterval->addItem(tr("15 Minutes"), 15);
    ui->oInterval->addItem(tr("30 Minutes"), 30);
    ui->oInterval->addItem(tr("1 Hour"), 60);
    ui->oInterval->addItem(tr("2 Hours"), 120);
    ui->oInterval->addItem(tr("4 Hours"), 240);
    ui->oInterval->addItem(tr("8 Hours"), 480);
    ui->oInterval->addItem(tr("12 Hours"), 720);
    ui->oInterval->addItem(tr("24 Hours"), 1440);
    LoadConfig();
    // Connected after loading, so that a stored synchronisation asks nothing.
    connect(ui->EnableSync, SIGNAL(clicked()), this, SLOT(EnableSync_clicked()));
}

SysConfigService::~SysConfigService()
{
    delete ui;
}

void SysConfigService::LoadConfig()
{
    CServiceParam param;
    Svc()->GetSysConfig(SYS_CFG_SERVICE, static_cast<void*>(&param));
    // Only 1 counts as on; any other stored value shows the box unticked and the interval
    // disabled.
    ui->EnableSync->setChecked(param.m_bAutoTimeSync == 1);
    ui->oInterval->setEnabled(param.m_bAutoTimeSync == 1);
    SelectByData(ui->oInterval, param.m_nSyncInterval);
    m_stParam = param;
}

void SysConfigService::EnableSync_clicked()
{
    // Unticking needs no confirmation; only turning synchronisation on does.
    if (!ui->EnableSync->isChecked()) {
        ui->oInterval->setEnabled(false);
        return;
    }
    // 1 is the confirming answer. Any other answer unticks the box again, so the next save keeps
    // synchronisation off.
    if (MyMessagBox::ShowMsg(1, tr("The device time will sync with your PC. Continue?")) == 1)
        ui->oInterval->setEnabled(true);
    else
        ui->EnableSync->setChecked(false);
}

int SysConfigService::SaveConfig()
{
    CServiceParam param = m_stParam;
    // Stored as 1 or 0, matching how LoadConfig reads it.
    param.m_bAutoTimeSync = ui->EnableSync->isChecked() ? 1 : 0;
    // The interval is read whether or not its box is enabled, so turning synchronisation off still
    // stores the shown interval.
    param.m_nSyncInterval = DataOrKept(ui->oInterval, m_stParam.m_nSyncInterval);
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_SERVICE, static_cast<void*>(&param));
    // The copy is replaced only on success, so a failed write is compared and sent again at the
    // next save.
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigService::on_btnDefault_clicked()
{
    // Nothing is reloaded or reported unless the reset went ahead.
    if (!AskAndReset(SYS_CFG_SERVICE, SystemTexts))
        return;
    LoadConfig();
    ShowSaveSuccess(SystemTexts);
}
