/*
 * Builds the alarm-configuration page: a camera tree and a device tree. Each tree is wired so that
 * a click on a node hands its id to the linkage editor beside it. Two free functions tell whether
 * a device's camera, or the device itself, may have its alarms configured. InitPage resets both
 * editors before asking both trees for a delayed refresh.
 */
#include "vyalarmconfig_form.h"

#include "alarm_config_link_cfg.h"
#include "alarmcfg_camera_panel.h"
#include "alarmcfg_device_panel.h"
#include "ui_vyalarmconfig_form.h"

#include "ServiceManager.h"

namespace {

bool IsCloudDevice(const CDeviceBean& dev)
{
    return dev.m_nDevType == 36870 || dev.m_nDevType == 36871;
}

bool HasRight(CHN_ID lId, unsigned int nRight)
{
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(lId, chn);
    return (chn.m_nAbility & nRight) != 0;
}

} // namespace

bool IsAlarmCfgChannel(int nChnNo, const CDeviceBean& dev)
{
    if (IsCloudDevice(dev))
        return false;
    // The camera's channel id comes from MakeChnId on the device id and camera number, and the
    // camera right is tested on that channel's record.
    return HasRight(MakeChnId(dev.m_lDevId, nChnNo), CHN_ABILITY_CAM_ALARM_CFG);
}

bool IsAlarmCfgDevice(const CDeviceBean& dev)
{
    if (IsCloudDevice(dev))
        return false;
    // The device right is tested on the record looked up by the device id itself.
    return HasRight(dev.m_lDevId, CHN_ABILITY_DEV_ALARM_CFG);
}

VyAlarmConfigForm::VyAlarmConfigForm(QWidget* parent) : PageForm(parent), ui(new Ui::VyAlarmConfigForm)
{
    ui->setupUi(this);
    // Names for the style sheet.
    ui->frame_camera->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frame_device->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oCameraAlarmBtn->setObjectName(QStringLiteral("PanelCtrl"));
    ui->oDeviceAlarmBtn->setObjectName(QStringLiteral("PanelCtrl"));
    // Pane 0 keeps its size as the page widens; pane 1 takes all the extra room.
    for (QSplitter* pSplitter : {ui->frame_camera, ui->frame_device}) {
        pSplitter->setStretchFactor(0, 0);
        pSplitter->setStretchFactor(1, 1);
    }
    ui->oDeviceAlarmBtn->setText(tr("Device"));
    ui->oCameraAlarmBtn->setText(tr("Camera"));
    // The trees also emit -1 for a node of another kind, and the editors receive that value too.
    connect(ui->oGroupPanel, &AlarmCfgCameraPanel::select_chn, ui->oCameraLinkCfg, &AlarmConfigLinkCfg::OnSelCamera);
    connect(ui->oDevicePanel, &AlarmCfgDevicePanel::select_chn, ui->oDeviceLinkCfg, &AlarmConfigLinkCfg::OnSelDevice);
}

VyAlarmConfigForm::~VyAlarmConfigForm()
{
    delete ui;
}

void VyAlarmConfigForm::InitPage()
{
    ui->oCameraLinkCfg->Reset();
    ui->oDeviceLinkCfg->Reset();
    ui->oGroupPanel->DelayRefresh();
    ui->oDevicePanel->DelayRefresh();
}
