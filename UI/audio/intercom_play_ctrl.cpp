/*
 * Drives the talk control bar from the reported voice state and turns button and slider actions
 * into signals. UpdateStatus picks the two-way or the broadcast layout by m_bIntercom and sets
 * checked and enabled states from whether a talk or a broadcast runs. It then derives the tooltips
 * and which sliders are enabled from the checked mute buttons. ShowVolume writes volumes with
 * signals blocked. Qt toggles a checkable button before its clicked slot runs, so each click emits
 * the state the operator asked for.
 */
#include "intercom_play_ctrl.h"
#include "ui_intercom_play_ctrl.h"

#include "voice_state.h"

#include <QSignalBlocker>

namespace {

// Both sliders span 0 to 255.
const int kMaxVolume = 255;

// Puts a reported volume on a slider without telling anyone: only the operator's moves are
// sent to the library, or a late report would undo a newer setting. A slider held by the
// operator keeps the operator's value.
void ShowVolume(QSlider* pSlider, int nValue)
{
    if (pSlider->isSliderDown())
        return;
    const QSignalBlocker blocker(pSlider);
    // The slider clamps to its range, so the tooltip reads value() back: a report of 300 shows
    // 255.
    pSlider->setValue(nValue);
    pSlider->setToolTip(QString::number(pSlider->value()));
}

} // namespace

// m_bIntercom starts true, so the bar is in two-way audio mode unless the host switches it.
IntercomPlayCtrl::IntercomPlayCtrl(QWidget* parent) : QWidget(parent), m_bIntercom(true), ui(new Ui::IntercomPlayCtrl)
{
    ui->setupUi(this);
    // the style sheet draws the controls by these names
    ui->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnMicVol->setObjectName(QStringLiteral("Mic1"));
    ui->btnSpeakerVol->setObjectName(QStringLiteral("Speaker1"));
    ui->sldMic->setObjectName(QStringLiteral("hsliderPublic"));
    ui->sldSpeaker->setObjectName(QStringLiteral("hsliderPublic"));
    ui->btnSpeaker->setObjectName(QStringLiteral("SpeakerOn"));
    ui->btnMic->setObjectName(QStringLiteral("MicOn"));
    // Checkable, so a click toggles the button and isChecked gives the requested state.
    for (QPushButton* pButton : {ui->btnMic, ui->btnSpeaker, ui->btnMicVol, ui->btnSpeakerVol})
        pButton->setCheckable(true);
    for (QSlider* pSlider : {ui->sldMic, ui->sldSpeaker}) {
        pSlider->setRange(0, kMaxVolume);
        pSlider->setSingleStep(1);
    }
    // Only the operator's moves reach these slots, because ShowVolume blocks the signals of its
    // own writes.
    connect(ui->sldMic, &QSlider::valueChanged, this, &IntercomPlayCtrl::onMicVolChanged);
    connect(ui->sldSpeaker, &QSlider::valueChanged, this, &IntercomPlayCtrl::onSpeakerVolChanged);
}

IntercomPlayCtrl::~IntercomPlayCtrl()
{
    delete ui;
}

void IntercomPlayCtrl::UpdateStatus(const CVoiceStateInfo& state)
{
    if (m_bIntercom) {
        if (IsTalkRunning(state)) {
            // A checked volume button means off: a report with nTalkMicOn 0 checks it.
            ui->btnMicVol->setChecked(state.nTalkMicOn == 0);
            ui->btnMicVol->setEnabled(true);
            ui->btnSpeakerVol->setChecked(state.nTalkSpeakerOn == 0);
            ui->btnSpeakerVol->setEnabled(true);
            // The mic button is checked while a talk runs, so the next click unchecks it and asks
            // for a stop.
            ui->btnMic->setChecked(true);
            ui->btnMic->setEnabled(true);
            ui->btnMic->setToolTip(tr("Stop Two-way Audio"));
        } else {
            // The bar cannot start a talk: talks start from the tree and by drops.
            ui->btnMicVol->setChecked(true);
            ui->btnMicVol->setEnabled(false);
            ui->btnSpeakerVol->setChecked(true);
            ui->btnSpeakerVol->setEnabled(false);
            ui->btnMic->setChecked(false);
            ui->btnMic->setEnabled(false);
            ui->btnMic->setToolTip(tr("Start Two-way Audio"));
        }
        ui->btnMic->show();
        ui->btnSpeaker->hide();
        // The tooltip offers the opposite of the current state, and a silenced speaker locks its
        // slider.
        ui->btnSpeakerVol->setToolTip(ui->btnSpeakerVol->isChecked() ? tr("Turn Audio On") : tr("Turn Audio Off"));
        ui->sldSpeaker->setEnabled(!ui->btnSpeakerVol->isChecked());
        ShowVolume(ui->sldSpeaker, state.nSpeakerVolume);
    } else {
        if (IsBroadcastRunning(state)) {
            ui->btnMicVol->setChecked(state.nBroadcastMicOn == 0);
            ui->btnMicVol->setEnabled(true);
            ui->btnSpeaker->setChecked(true);
            ui->btnSpeaker->setToolTip(tr("Stop Voice Broadcast"));
        } else {
            ui->btnMicVol->setChecked(true);
            ui->btnMicVol->setEnabled(false);
            ui->btnSpeaker->setChecked(false);
            ui->btnSpeaker->setToolTip(tr("Start Voice Broadcast"));
        }
        // In broadcast mode the button stays enabled whether a broadcast runs or not, so the bar
        // can both start and stop one.
        ui->btnSpeaker->setEnabled(true);
        ui->btnSpeakerVol->hide();
        ui->sldSpeaker->hide();
        ui->btnSpeaker->show();
        ui->btnMic->hide();
    }
    // The microphone part is shared by both modes and is set after either branch.
    ui->btnMicVol->setToolTip(ui->btnMicVol->isChecked() ? tr("Turn MIC On") : tr("Turn MIC Off"));
    ui->sldMic->setEnabled(!ui->btnMicVol->isChecked());
    ShowVolume(ui->sldMic, state.nMicVolume);
}

void IntercomPlayCtrl::on_btnMic_clicked()
{
    // bForce is always true from the bar; a checked button asks for a start, an unchecked one for
    // a stop.
    emit ctrl_intercom(ui->btnMic->isChecked(), true);
}

void IntercomPlayCtrl::on_btnSpeaker_clicked()
{
    emit ctrl_broadcast(ui->btnSpeaker->isChecked());
}

void IntercomPlayCtrl::on_btnMicVol_clicked()
{
    emit set_mute(ui->btnMicVol->isChecked());
}

void IntercomPlayCtrl::on_btnSpeakerVol_clicked()
{
    emit set_silent(ui->btnSpeakerVol->isChecked());
}

void IntercomPlayCtrl::onMicVolChanged(int value)
{
    // A disabled slider sends nothing, so the volume of a switched-off microphone or speaker is
    // not set.
    if (!ui->sldMic->isEnabled())
        return;
    ui->sldMic->setToolTip(QString::number(value));
    emit set_mic_vol(value);
}

void IntercomPlayCtrl::onSpeakerVolChanged(int value)
{
    if (!ui->sldSpeaker->isEnabled())
        return;
    ui->sldSpeaker->setToolTip(QString::number(value));
    emit set_speaker_vol(value);
}
