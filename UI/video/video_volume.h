#pragma once
// The sound pop-up of a video window's control strip: speaker and microphone on/off buttons and
// volume sliders (0-255) acting directly on the library's sound output and microphone. A pop-up
// with one part shows its slider alone. It hides itself when it loses activation.

#include <QWidget>

namespace Ui {
class VideoVolume;
}

class VideoVolume : public QWidget
{
    Q_OBJECT

public:
    VideoVolume(bool bShowSpeaker, bool bShowMic, QWidget* parent = nullptr);
    ~VideoVolume() override;

    // Fills the pop-up with the library's voice state; called each time the strip opens it.
    void SetState(bool bSpeakerOn, int nSpeakerVolume, bool bMicOn, int nMicVolume);

private slots:
    void on_btnSpeaker_clicked(bool bOn);
    void on_btnMic_clicked(bool bOn);
    void OnSldSpeakerValueChanged(int nValue);
    void OnSldMicValueChanged(int nValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtonTips();

    // the form
    Ui::VideoVolume* ui;
};
