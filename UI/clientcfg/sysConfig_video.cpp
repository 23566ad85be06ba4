/*
 * Shows and stores the client's video record. LoadConfig reads the record into the combo and check
 * boxes and keeps a copy in m_stParam. SaveConfig builds a new record from that copy and the
 * widgets, writes it only when it differs, and updates the copy only on success. GPU mode is
 * probed through the service when it loads as on or the operator checks it, and the last probe
 * decides whether switching it on is accepted.
 */
#include "sysConfig_video.h"
#include "ui_sysConfig_video.h"

#include "pop_info.h"
#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

#include <QListView>

using namespace SysConfigKit;

namespace {

// The log names this page by its own source.
const char* const kLogSource = "UI/sysConfig_video";

} // namespace

SysConfigVideo::SysConfigVideo(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigVideo)
{
    ui->setupUi(this);
    // The policy is not offered, yet its list still carries the stored value.
    ui->label_5->hide();
    ui->cbxPolicy->hide();

    CCustomizedInfo custom;
    Svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, static_cast<void*>(&custom));
    ui->cbxIVA->hide();
    // The VCA box is always hidden, while its value still round-trips through the record; the GPU
    // box is hidden when m_bVca is nonzero, and a hidden GPU box leaves the stored mode untouched
    // on save.
    if (custom.m_bVca != 0)
        ui->cbxGPU->hide();

    ui->cbxPTZ->setText(tr("Enable Short PTZ Control"));
    ui->cbxIVA->setText(tr("Enable VCA Rule"));
    ui->cbxGPU->setText(tr("Enable GPU Mode"));
    ui->label_3->setObjectName(QStringLiteral("TipText"));
    // The item data are the stored codes, and selection matches by data: a stored 3 selects
    // Ultra-low Delay.
    ui->cbxProcess->addItem(tr("Short Delay"), 0);
    ui->cbxProcess->addItem(tr("Fluent"), 1);
    ui->cbxProcess->addItem(tr("Ultra-low Delay"), 3);
    ui->cbxDisplay->addItem(tr("High Quality"), 0);
    ui->cbxDisplay->addItem(tr("Normal Quality"), 1);
    ui->cbxDisplay->addItem(tr("Auto"), 2);
    ui->cbxProto->addItem(tr("UDP"), 0);
    ui->cbxProto->addItem(tr("TCP"), 1);
    ui->cbxPolicy->addItem(tr("Forwarding First"), 0);
    ui->cbxPolicy->addItem(tr("Direct Connection First"), 1);
    ui->defaultBtn->setObjectName(QStringLiteral("btnPublic"));
    for (QComboBox* pCombo : {ui->cbxProcess, ui->cbxDisplay, ui->cbxProto, ui->cbxPolicy})
        pCombo->setView(new QListView(pCombo));
    ui->label_H264->hide();
    ui->label_H265->hide();
    // Loaded last, because selecting by data needs the items to exist.
    LoadConfig();
}

SysConfigVideo::~SysConfigVideo()
{
    delete ui;
}

void SysConfigVideo::LoadConfig()
{
    CVideoParam param;
    Svc()->GetSysConfig(SYS_CFG_VIDEO, static_cast<void*>(&param));
    SelectByData(ui->cbxProcess, param.m_nProcessMode);
    SelectByData(ui->cbxDisplay, param.m_nDisplayMode);
    SelectByData(ui->cbxProto, param.m_nStreamProtocol);
    SelectByData(ui->cbxPolicy, param.m_nStreamPolicy);
    ui->cbxIVA->setChecked(param.m_bEnableVca != 0);
    ui->cbxPTZ->setChecked(param.m_bShortPtz != 0);
    // This copy is the baseline that SaveConfig compares against and starts from.
    m_stParam = param;

    if (param.m_nGpuMode == 1) {
        ui->cbxGPU->setChecked(true);
        // When the mode is on, a probe runs at once, so a later save knows what the GPU can
        // decode.
        ProbeGpu();
    } else if (param.m_nGpuMode == 0) {
        ui->cbxGPU->setChecked(false);
    } else {
        // GPU mode is not available on this computer: the page leaves it as stored.
        ui->cbxGPU->setChecked(false);
        // A hidden box also keeps SaveConfig from overwriting this stored value.
        ui->cbxGPU->hide();
    }
}

int SysConfigVideo::ProbeGpu()
{
    // Cleared first, so a failed call leaves no decoding ability recorded.
    m_stGpuState.bH264Able = 0;
    m_stGpuState.bH265Able = 0;
    const int nRet = Svc()->SetGpuMode(1, m_stGpuState);
    if (nRet != 0)
        LogAt(kLogSource, 1, __LINE__, QStringLiteral("SetGpuMode failed(lRet:%1)").arg(nRet));
    return nRet;
}

int SysConfigVideo::SaveConfig()
{
    CVideoParam param = m_stParam;
    // Each combo's item data goes into the record, with the stored value passed as the fallback.
    param.m_nProcessMode = DataOrKept(ui->cbxProcess, m_stParam.m_nProcessMode);
    param.m_nDisplayMode = DataOrKept(ui->cbxDisplay, m_stParam.m_nDisplayMode);
    param.m_nStreamProtocol = DataOrKept(ui->cbxProto, m_stParam.m_nStreamProtocol);
    param.m_nStreamPolicy = DataOrKept(ui->cbxPolicy, m_stParam.m_nStreamPolicy);
    param.m_bEnableVca = ui->cbxIVA->isChecked() ? 1 : 0;
    param.m_bShortPtz = ui->cbxPTZ->isChecked() ? 1 : 0;
    if (!ui->cbxGPU->isHidden())
        param.m_nGpuMode = ui->cbxGPU->isChecked() ? 1 : 0;
    // An unchanged record returns 0 and writes nothing.
    if (param == m_stParam)
        return 0;

    if (param.m_nGpuMode != m_stParam.m_nGpuMode) {
        const bool bAble = m_stGpuState.bH264Able != 0 || m_stGpuState.bH265Able != 0;
        // Switching off is always accepted, while switching on needs a probe that found H264 or
        // H265; with both zero, the box and the mode revert to off and a message explains why.
        if (param.m_nGpuMode == 0 || bAble) {
            ShowInfo(tr("GPU mode will take effect after software restart."));
        } else {
            ui->cbxGPU->setChecked(false);
            param.m_nGpuMode = 0;
            PopInfo::GetInstance()->ShowMsg(
                PopMsg(0, tr("GPU mode is not supported by the computer."), std::string(), -1, std::string()));
            // After reverting, the record may match the stored one again, so there is nothing left
            // to write.
            if (param == m_stParam)
                return 0;
        }
    }

    const int nRet = Svc()->SetSysConfig(SYS_CFG_VIDEO, static_cast<void*>(&param));
    // The baseline moves only on success, so a failed change is seen as pending on the next save.
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigVideo::on_defaultBtn_clicked()
{
    if (!AskAndReset(SYS_CFG_VIDEO, ClientTexts))
        return;
    // After a confirmed reset, the page reloads the record so the widgets show the reset values.
    LoadConfig();
    ShowSaveSuccess(ClientTexts);
}

void SysConfigVideo::on_cbxGPU_clicked()
{
    // Cleared first, so unchecking leaves no ability recorded and the next save accepts only a
    // fresh probe.
    m_stGpuState.bH264Able = 0;
    m_stGpuState.bH265Able = 0;
    if (!ui->cbxGPU->isChecked()) {
        ui->label_H264->hide();
        ui->label_H265->hide();
        return;
    }
    // A failed probe shows no codec label.
    if (ProbeGpu() != 0)
        return;
    // Here only the value 1 shows a label, while SaveConfig treats any nonzero value as able.
    if (m_stGpuState.bH264Able == 1) {
        ui->label_H264->setText(tr("√  H264"));
        ui->label_H264->show();
    }
    if (m_stGpuState.bH265Able == 1) {
        ui->label_H265->setText(tr("√  H265"));
        ui->label_H265->show();
    }
}
