/*
 * Dialog that picks the targets a linkage is copied to. SetMode shows either the camera tree or
 * the device tree. OK closes the dialog once either tree lists something, and GetTargetIds then
 * turns the node ids of the shown tree into device ids.
 */
#include "copy_alarm_cfg_dlg.h"

#include "alarmcfg_camera_panel.h"
#include "alarmcfg_device_panel.h"
#include "pop_info.h"
#include "ui_copy_alarm_cfg_dlg.h"

CopyAlarmCfgDlg::CopyAlarmCfgDlg(const std::list<long long>& lstIds, QWidget* parent)
    : DialogEx(parent), ui(new Ui::CopyAlarmCfgDlg), m_bDevice(false)
{
    Q_UNUSED(lstIds);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOk->setObjectName(QStringLiteral("btnPublic"));
}

CopyAlarmCfgDlg::~CopyAlarmCfgDlg()
{
    delete ui;
}

void CopyAlarmCfgDlg::SetMode(bool bDevice, int nDevType)
{
    Q_UNUSED(nDevType);
    m_bDevice = bDevice;
    ui->oGroupPanel->setVisible(!bDevice);
    ui->oDevicePanel->setVisible(bDevice);
}

void CopyAlarmCfgDlg::GetTargetIds(QList<qint64>& lstIds)
{
    lstIds.clear();
    std::list<long long> lstListed;
    if (m_bDevice)
        ui->oDevicePanel->GetListedDevices(lstListed);
    else
        ui->oGroupPanel->GetListedChannels(lstListed);
    for (long long lId : lstListed) {
        // The low 32 bits of a node id, read as a signed 32-bit value, give its device id, so a
        // device's several cameras collapse into one entry. contains() keeps first-seen order and
        // drops repeats: two cameras of device 5 yield 5 once.
        const qint64 lDev = static_cast<qint64>(static_cast<qint32>(lId & 0xFFFFFFFF));
        if (!lstIds.contains(lDev))
            lstIds << lDev;
    }
}

void CopyAlarmCfgDlg::on_btnOk_clicked()
{
    std::list<long long> lstChn;
    std::list<long long> lstDev;
    ui->oGroupPanel->GetListedChannels(lstChn);
    ui->oDevicePanel->GetListedDevices(lstDev);
    // Both trees are counted here, whichever one is shown.
    if (lstChn.empty() && lstDev.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one record."), "", -1, ""));
        return;
    }
    accept();
}

void CopyAlarmCfgDlg::on_btnCancel_clicked()
{
    reject();
}
