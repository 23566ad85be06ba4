/*
 * Shows the audio record's compression and sampling rate in two lists whose item data are the
 * stored values. The page reads the record once at construction and writes it back from SaveConfig
 * only when a value differs. LoadConfig and the restore-defaults button fill the lists through
 * SelectByData, and changeRateState keeps the rate list usable only while AAC-LC is chosen.
 */
#include "sys_config_audio.h"
#include "ui_sys_config_audio.h"

#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

#include <QListView>

using namespace SysConfigKit;

namespace {

const int kCodecAacLc = 6;

} // namespace

SysConfigAudio::SysConfigAudio(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigAudio)
{
    ui->setupUi(this);
    ui->oEncode->setView(new QListView(ui->oEncode));
    ui->oEncode->addItem(tr("G.711U"), 2);
    ui->oEncode->addItem(tr("G.711A"), 1);
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    std::string strLanguage;
    Svc()->GetSysConfig(SYS_CFG_LANGUAGE, static_cast<void*>(&strLanguage));
    // AAC-LC is offered only when the language setting reads "Chs". In any other language a stored
    // AAC-LC record matches no item, so the list shows nothing and DataOrKept keeps the stored
    // value on save.
    if (strLanguage == "Chs")
        ui->oEncode->addItem(tr("AAC-LC"), kCodecAacLc);
    ui->oSample->setView(new QListView(ui->oSample));
    ui->oSample->addItem(QStringLiteral("8"), 0);
    ui->oSample->addItem(QStringLiteral("16"), 1);
    // LoadConfig must come after all the addItem calls, because SelectByData finds items by their
    // data.
    LoadConfig();
    // activated fires only on the operator's choice, not on setCurrentIndex, so LoadConfig calls
    // changeRateState itself after filling the lists.
    connect(ui->oEncode, QOverload<int>::of(&QComboBox::activated), this, &SysConfigAudio::changeRateState);
}

SysConfigAudio::~SysConfigAudio()
{
    delete ui;
}

void SysConfigAudio::LoadConfig()
{
    CAudioParam param;
    Svc()->GetSysConfig(SYS_CFG_AUDIO, static_cast<void*>(&param));
    SelectByData(ui->oEncode, param.m_nAudioCodec);
    SelectByData(ui->oSample, param.m_nSampleRate);
    changeRateState(0);
    m_stParam = param;
}

void SysConfigAudio::changeRateState(int)
{
    // The rate is a choice only for AAC-LC shown in the list. A compression the list does not
    // offer leaves the rate as read, so that a save keeps both, but offers no choice of it.
    if (ui->oEncode->currentIndex() < 0) {
        ui->oSample->setEnabled(false);
        return;
    }
    if (ui->oEncode->currentData().toInt() == kCodecAacLc) {
        ui->oSample->setEnabled(true);
        return;
    }
    SelectByData(ui->oSample, 0);
    ui->oSample->setEnabled(false);
}

int SysConfigAudio::SaveConfig()
{
    // Starting from the stored record keeps any field this page does not show. m_stParam changes
    // only on success, so a failed save is tried again the next time.
    CAudioParam param = m_stParam;
    param.m_nAudioCodec = DataOrKept(ui->oEncode, m_stParam.m_nAudioCodec);
    param.m_nSampleRate = DataOrKept(ui->oSample, m_stParam.m_nSampleRate);
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_AUDIO, static_cast<void*>(&param));
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigAudio::on_btnDefault_clicked()
{
    if (!AskAndReset(SYS_CFG_AUDIO, ClientTexts))
        return;
    LoadConfig();
    ShowSaveSuccess(ClientTexts);
}
