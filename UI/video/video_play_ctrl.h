#pragma once
// The control strip at the foot of a video window: one row of icon buttons and the stream's
// information label. The window shows it while the mouse is over it; the window's state bean
// decides which buttons show and how they are checked.

#include "SvcTypes.h"

#include <QWidget>

namespace Ui {
class VideoPlayCtrl;
}

class VideoPlayCtrl : public QWidget
{
    Q_OBJECT

public:
    VideoPlayCtrl(N_HWND hWnd, QWidget* parent = nullptr);
    ~VideoPlayCtrl() override;

    // The window showed the strip because the mouse entered it.
    void ShowStrip();
    // The mouse left the window.
    void HideStrip();
    // The library accepted a playback speed: show it on the speed button.
    void SetSpeedText(int nSpeed);

    // The form's buttons, for the window's connections and the state bean's rules.
    Ui::VideoPlayCtrl* GetUi() const { return ui; }

    // true while the window has hidden the strip through HideStrip
    bool m_bHidden;

signals:
    void set_sound(bool bOn);
    void set_intercom(bool bOn);
    void setPlaySpeed(int nSpeed);

public slots:
    void OnSoundClicked(bool bOn);
    void OnIntercomClicked(bool bOn);

protected:
    void enterEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // the form
    Ui::VideoPlayCtrl* ui;
    // the window's video handle
    N_HWND m_hWnd;
};
