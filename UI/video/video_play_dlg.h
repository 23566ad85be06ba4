#pragma once
// The dialog that holds exactly one video window, filling it; the pop-up video window shows
// one under its title bar, for the live video or the recordings of one channel.

#include "AvBeans.h"
#include "SvcTypes.h"

#include <QDialog>

class Ui_VideoPlayDlg;
class VideoPlay;

class VideoPlayDlg : public QDialog
{
    Q_OBJECT

public:
    // The library screen of the pop-up's video window.
    static const int kScreenId = 14;

    explicit VideoPlayDlg(bool bLive, QWidget* parent = nullptr);
    ~VideoPlayDlg() override;

    // Stops what the window shows and plays the channel live on the sub stream.
    void PlayLive(CHN_ID lChnId);
    // Plays recordings the caller has searched, from lBeginTime.
    void PlayRecord(CHN_ID lChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, const RECORD_LIST& lstRecord);

    bool IsLive() const { return m_bLive; }
    VideoPlay* GetVideoWidget() const { return m_pPlay; }

signals:
    // Relayed by the pop-up window that holds the dialog.
    void closePlayView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui_VideoPlayDlg* m_pUi;
    // live video (true) or recordings (false)
    bool m_bLive;
    // the video window, always the dialog's full size; owned
    VideoPlay* m_pPlay;
};
