#pragma once
// The strip of talk controls under the two-way audio video and in the broadcast panel. It keeps
// no audio state: the host feeds it the library's voice state through UpdateStatus, and every
// operator action leaves it as a signal that the host turns into a library call. In two-way
// audio mode it offers the talk's stop button, the speaker switch and volume and the microphone
// switch and volume; in broadcast mode the broadcast's start/stop button and the microphone.

#include <QWidget>

class CVoiceStateInfo;

namespace Ui {
class IntercomPlayCtrl;
}

class IntercomPlayCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit IntercomPlayCtrl(QWidget* parent = nullptr);
    ~IntercomPlayCtrl() override;

    // Shows the state: checked, enabled, tooltips and slider positions. No volume signal comes
    // out of it, and a slider the operator is dragging keeps the operator's value.
    void UpdateStatus(const CVoiceStateInfo& state);
    Ui::IntercomPlayCtrl* GetUi() const { return ui; }

    // true: two-way audio mode; false: broadcast mode. Written by the host before the first
    // UpdateStatus.
    bool m_bIntercom;

signals:
    void ctrl_intercom(bool bStart, bool bForce);
    void ctrl_broadcast(bool bStart);
    void set_mute(bool bMute);
    void set_silent(bool bSilent);
    void set_speaker_vol(int nValue);
    void set_mic_vol(int nValue);

private slots:
    void on_btnMic_clicked();
    void on_btnSpeaker_clicked();
    void on_btnMicVol_clicked();
    void on_btnSpeakerVol_clicked();
    void onMicVolChanged(int value);
    void onSpeakerVolChanged(int value);

private:
    // the form
    Ui::IntercomPlayCtrl* ui;
};
