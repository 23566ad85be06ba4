/*
 * Runs the two-way audio tab: a channel tree, one live window, a picture widget for talks on
 * audio-only channels, and the talk bar. Each voice state decides whether the live window or the
 * picture fills the grid cell. It also decides whether a camera stream starts or stops. Talks
 * start from tree picks or drops through OnPlayAudio. They stop through StopTalk. m_lLiveChnId
 * ensures that a camera stream is started once per talk rather than once per report.
 */
#include "intercom_form.h"
#include "ui_intercom_form.h"

#include "intercom_device.h"
#include "intercom_panel.h"
#include "intercom_play_ctrl.h"
#include "intercom_status.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "ui_intercom_status.h"
#include "video_play.h"
#include "voice_state.h"

namespace {

// The tab's single live window: index 0 on library screen 6, display mode 3.
const int kScreenId = 6;
const int kDisplayMode = 3;

void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

} // namespace

IntercomForm::IntercomForm(QWidget* parent)
    : QWidget(parent), ui(new Ui::IntercomForm), m_pVideoPlay(nullptr), m_pDevice(nullptr), m_lTalkChnId(-1),
      m_bNoVideo(false), m_lLiveChnId(-1)
{
    ui->setupUi(this);
    // the style sheet styles these names
    ui->btnGroup->setObjectName(QStringLiteral("PanelCtrl"));
    ui->oLeftframe->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oRightPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->liveGroupPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oPlayCtrl->m_bIntercom = true;
    // Set to -1 so that RefreshView, called at the end of construction, shows no channel before
    // any state has arrived.
    m_oTalkChn.m_lChnId = -1;

    m_pDevice = new IntercomDevice(this);
    // Hidden at first; RefreshView places it in the grid only when a talk has no video.
    m_pDevice->hide();
    m_pVideoPlay = new VideoPlay(true, 0, kScreenId, this, kDisplayMode);

    connect(ui->oGroup, &IntercomPanel::play_audio, this, &IntercomForm::OnPlayAudio);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mute, this, &IntercomForm::OnSetMute);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_silent, this, &IntercomForm::OnSetSilent);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mic_vol, this, &IntercomForm::OnSetMicVol);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_speaker_vol, this, &IntercomForm::OnSetSpeakerVol);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::ctrl_intercom, this, &IntercomForm::OnCtrlIntercom);
    connect(m_pVideoPlay, &VideoPlay::play_audio, this, &IntercomForm::OnPlayAudio);
    connect(m_pDevice, &IntercomDevice::play_audio, this, &IntercomForm::OnPlayAudio);
    // However the window was closed, the next report of a talk with a camera plays it again.
    connect(m_pVideoPlay, &VideoPlay::close_wnd, this, [this] { m_lLiveChnId = -1; });
    RefreshView();
}

IntercomForm::~IntercomForm()
{
    delete ui;
}

// ---- operations of the audio page ----

void IntercomForm::UpdateVoiceState(const CVoiceStateInfo& state)
{
    m_oVoiceState = state;
    const bool bTalk = IsTalkRunning(m_oVoiceState);
    if (bTalk) {
        m_oTalkChn = CChannelBean();
        m_oTalkChn.m_nChnType = CHN_TYPE_AUDIO;
        m_oTalkChn.m_lChnId = m_oVoiceState.lTalkChnId;
        if (Svc()->GetChnInfo(m_oVoiceState.lTalkChnId, m_oTalkChn) != 0) {
            // Unknown channel: the bar still shows the talk so that it can be stopped; no video.
            m_oTalkChn.m_lChnId = -1;
            m_oTalkChn.m_bAudioCam = 1;
            m_oTalkChn.m_lCameraChnId = -1;
            m_bNoVideo = false;
        } else {
            // A known channel with no camera switches the view to the picture. The return skips
            // the camera branch below, and the video is closed.
            m_bNoVideo = m_oTalkChn.m_bAudioCam == 0;
            if (m_bNoVideo) {
                m_lTalkChnId = m_oTalkChn.m_lChnId;
                CloseVideo();
                RefreshView();
                return;
            }
        }
    } else {
        m_oTalkChn.m_lChnId = -1;
        m_bNoVideo = false;
    }
    // With an unknown channel this is -1, so RefreshView leaves the name and status labels empty.
    m_lTalkChnId = m_oTalkChn.m_lChnId;

    const CHN_ID lCamera = m_oTalkChn.m_lCameraChnId;
    // Example: a talk on a channel with camera 12 plays camera 12 on the first report and sets
    // m_lLiveChnId to 12; later reports of the same talk start nothing. When the talk ends, the
    // stream is closed and m_lLiveChnId goes back to -1.
    if (bTalk && lCamera > 0) {
        // Every report of the talk comes here: the stream starts once, not again per report.
        if (m_lLiveChnId != lCamera) {
            m_pVideoPlay->PlayLive(lCamera, 0);
            m_lLiveChnId = lCamera;
        }
    } else {
        CloseVideo();
    }
    RefreshView();
}

// Stops playback at once, without waiting for the next full state. This happens when the given
// state shows no talk, or when the running talk has no video.
void IntercomForm::StopVideoAtOnce(const CVoiceStateInfo& state)
{
    if (!IsTalkRunning(state)) {
        m_lTalkChnId = -1;
        m_bNoVideo = false;
        m_pVideoPlay->StopPlayNow();
    } else if (m_bNoVideo) {
        m_pVideoPlay->StopPlayNow();
    }
}

void IntercomForm::StopIntercomOnClose()
{
    // Stops only a talk whose lTalkExternal is 0; any other talk is left running.
    if (IsTalkRunning(m_oVoiceState) && m_oVoiceState.lTalkExternal == 0)
        StopTalk();
}

void IntercomForm::ResetPage()
{
    // Stops the talk before the tree reloads.
    if (IsTalkRunning(m_oVoiceState))
        StopTalk();
    ui->oGroup->Reload();
}

// ---- slots ----

void IntercomForm::OnSetMute(bool bMute)
{
    // The bar follows the next report, whatever the result.
    if (bMute)
        Svc()->AvMicClose();
    else
        Svc()->AvMicOpen();
}

void IntercomForm::OnSetSilent(bool bSilent)
{
    if (bSilent)
        Svc()->AvSpeakerClose();
    else
        Svc()->AvSpeakerOpen();
}

void IntercomForm::OnCtrlIntercom(bool bStart, bool bForce)
{
    // Talks start from the tree and by drops only.
    if (bStart)
        return;
    // bForce stops any running talk; without it, only a talk whose lTalkExternal is 0 is stopped.
    if (IsTalkRunning(m_oVoiceState) && (bForce || m_oVoiceState.lTalkExternal == 0))
        StopTalk();
}

void IntercomForm::OnSetMicVol(int nValue)
{
    if (const int nResult = Svc()->AvSetMicVolume(nValue))
        ShowFailure(nResult);
}

void IntercomForm::OnSetSpeakerVol(int nValue)
{
    if (const int nResult = Svc()->AvSetSpeakerVolume(nValue))
        ShowFailure(nResult);
}

void IntercomForm::OnPlayAudio(CHN_ID lChnId)
{
    // The window reports an unreadable drop as channel 0.
    if (lChnId <= 0)
        return;
    // A running broadcast must be confirmed off first; a refusal starts nothing.
    if (!ConfirmBroadcastStop())
        return;
    m_pVideoPlay->StartIntercom(lChnId);
}

void IntercomForm::showEvent(QShowEvent* event)
{
    // The state is fetched from the library each time the tab is shown, so the view does not rely
    // on reports received while it was hidden.
    Svc()->AvGetVoiceStatus(m_oVoiceState);
    RefreshView();
    QWidget::showEvent(event);
}

// ---- private ----

void IntercomForm::StopTalk()
{
    // Both go to the window's one worker, the talk's stop first.
    m_pVideoPlay->StopIntercom();
    CloseVideo();
    m_bNoVideo = false;
    RefreshView();
}

void IntercomForm::CloseVideo()
{
    m_pVideoPlay->OnClickClose();
    // Clearing the id lets the next talk report with a camera start the stream again.
    m_lLiveChnId = -1;
}

bool IntercomForm::ConfirmBroadcastStop()
{
    if (!IsBroadcastRunning(m_oVoiceState))
        return true;
    return MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Broadcast is in use. Stop now?")) == 1;
}

void IntercomForm::RefreshView()
{
    QString strName;
    QString strStatus;
    // Both conditions are needed: a running talk on a channel the library did not know leaves
    // m_lTalkChnId at -1 and shows no labels.
    if (IsTalkRunning(m_oVoiceState) && m_lTalkChnId != -1) {
        strName = tr("Channel: %1").arg(QString::fromStdString(m_oTalkChn.m_strChnName));
        strStatus = tr("Two-way audio in use");
    }
    ui->oStatus->ui->lblName->setText(strName);
    ui->oStatus->ui->lblStatus->setText(strStatus);
    ui->oStatus->update();

    // Only one of the two widgets sits in the grid cell at a time: the other is hidden and taken
    // out of the layout, and the shown one is added only if it is not there already.
    QWidget* pShown = m_bNoVideo ? static_cast<QWidget*>(m_pDevice) : m_pVideoPlay;
    QWidget* pHidden = m_bNoVideo ? static_cast<QWidget*>(m_pVideoPlay) : m_pDevice;
    pHidden->hide();
    ui->gridLayout->removeWidget(pHidden);
    if (ui->gridLayout->indexOf(pShown) < 0)
        ui->gridLayout->addWidget(pShown, 0, 0);
    pShown->show();

    ui->oPlayCtrl->UpdateStatus(m_oVoiceState);
}
