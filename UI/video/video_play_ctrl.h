#pragma once
// The control strip at the foot of a video window: one row of icon buttons and the stream's
// information label. The window shows it while the mouse is over it; the window's state bean
// decides which buttons show and how they are checked. The strip owns the pop-ups of its sound,
// two-way-audio and speed buttons.

#include "SvcTypes.h"

#include <QWidget>

class QPushButton;
class QTimer;
class VideoSpeed;
class VideoVolume;

namespace Ui {
class VideoPlayCtrl;
}

class VideoPlayCtrl : public QWidget
{
    Q_OBJECT

public:
    static const int kInfoRefreshMs = 200;

    VideoPlayCtrl(N_HWND hWnd, QWidget* parent = nullptr);
    ~VideoPlayCtrl() override;

    // The window showed the strip because the mouse entered it.
    void ShowStrip();
    // The mouse left the window.
    void HideStrip();
    // The library accepted a playback speed: show it on the speed button.
    void SetSpeedText(int nSpeed);
    // The information label from a bit-rate and a resolution text (either may be empty).
    void SetCamInfoText(const QString& strBitRate, const QString& strResolution);

    // The form's buttons, for the window's connections and the state bean's rules.
    Ui::VideoPlayCtrl* GetUi() const { return ui; }
    // The pop-ups, for the window and for checks. Each is made when first needed: a grid of 64
    // windows would otherwise make 192 top-level windows that most operators never open.
    VideoVolume* GetSpeakerPopup();
    VideoVolume* GetIntercomPopup();
    VideoSpeed* GetSpeedPopup();

    // true while the window has hidden the strip through HideStrip
    bool m_bHidden;

signals:
    void set_sound(bool bOn);
    void set_intercom(bool bOn);
    void setPlaySpeed(int nSpeed);

public slots:
    void on_btnSpeed_clicked();
    void OnSoundClicked(bool bOn);
    void OnIntercomClicked(bool bOn);
    void OnUpdateCamInfo();
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void enterEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Puts a pop-up right above a button of the strip, centred on it.
    void PlaceAbove(QWidget* pPopup, QPushButton* pButton);
    void HidePopups();

    // the form
    Ui::VideoPlayCtrl* ui;
    // the pop-ups: speaker only, speaker and microphone, speed
    VideoVolume* m_pSpeaker;
    VideoVolume* m_pIntercom;
    VideoSpeed* m_pSpeed;
    // the speed step the strip shows, for the speed pop-up when it is made (-1: none set)
    int m_nSpeedStep;
    // refreshes the information label while the strip is visible
    QTimer* m_pInfoTimer;
    // the window's video handle
    N_HWND m_hWnd;
};
