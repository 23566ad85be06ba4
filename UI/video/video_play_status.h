#pragma once
// The status strip in the top-right corner of a video window: instant-playback marker, pause,
// recording and two-way-audio animations and the close button shown while the mouse is over
// the window. 16 px per indicator shown; hidden with nothing to show.

#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

namespace Ui {
class VideoPlayStatus;
}

class VideoPlayStatus : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPlayStatus(QWidget* parent = nullptr);
    ~VideoPlayStatus() override;

    void SetLocalRecording(bool bOn);
    void SetCentralRecording(bool bOn);
    void SetPaused(bool bOn);
    void SetInstantPlayback(bool bOn);
    void SetTalk(bool bOn);
    void SetHover(bool bHover);
    bool IsHover() const { return m_bHover; }

    // The close button, which the window connects to its own close.
    QPushButton* CloseButton() const;

signals:
    void size_changed();
    void setCtrlPanel();

public slots:
    void OnTimeOut();

protected:
    void enterEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateLayout();
    static void StartMovie(QMovie*& pMovie, QLabel* pLabel, const char* pszPath);

    // the form
    Ui::VideoPlayStatus* ui;
    // what the indicators show
    bool m_bHover;
    bool m_bLocalRecording;
    bool m_bCentralRecording;
    bool m_bPaused;
    bool m_bInstant;
    bool m_bTalk;
    // the animations, running from the first time their indicator shows
    QMovie* m_pRecMovie;
    QMovie* m_pPauseMovie;
    QMovie* m_pTalkMovie;
};
