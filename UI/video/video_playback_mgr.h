#pragma once
// A video window's playback controller: what the window plays back (channel, day, source and
// type), the day's recordings it has found, the play-time timer that drives the in-window
// slider, and the playback requests it sends to the window's worker.

#include "AvBeans.h"
#include "SvcTypes.h"

#include <QDate>
#include <QMap>
#include <QObject>

class QTimer;
class VideoPlayStatusBean;

class VideoPlaybackMgr : public QObject
{
    Q_OBJECT

public:
    // Play-time refresh while something plays back.
    static const int kPlayTimerMs = 1000;

    VideoPlaybackMgr(VideoPlayStatusBean* pStatusBean, N_HWND hWnd, int nWndId, QObject* parent = nullptr);

    // Outside playback clears the cut, lock and download marks and stops the play-time timer;
    // in playback starts it.
    void UpdatePlayTimer();
    void StopPlayTimer();
    // Forgets the window's recordings.
    void Reset();
    // No record source holds a recording on the current date.
    bool IsDateEmpty() const;
    void PausePlay(bool bPause);
    QDate GetPlayDate() const { return m_oPlayDate; }

    // channel played back, -1 for none
    CHN_ID m_lChnId;
    // record source and record type of the current playback
    int m_nRecSrc;
    int m_nRecType;
    // window index in the grid; the window sets it after a swap
    int m_nWndId;

signals:
    // To the window.
    void record_cut(N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void set_err_msg(qint32 nCode);
    void reset_panel();
    void sig_norecord();
    void refresh_slider(int nPos);
    void smartplay_success();
    void finish_setchannel();
    // To the window's worker.
    void set_play_pos(N_TIME_T lTime, N_HWND hWnd);
    void pause_play(N_HWND hWnd, bool bPause);
    void set_play_speed(N_HWND hWnd, int nSpeed);
    void get_play_time(N_HWND hWnd);
    void sig_setsync(bool bSync);

public slots:
    // Slider position 0-1000 within the span played back.
    void OnSetPlayPos(int nPos);
    // Plays a local recording file in the window.
    void OnPlayFile(N_HWND hWnd, QString strFile);
    // Results of the worker.
    void OnFinishPlayback(int lRet, uint enSrc);
    void OnFinishGetPlayTime(N_TIME_T lTime);

private slots:
    void OnPlayTimer();

private:
    // the window's state; not owned
    VideoPlayStatusBean* m_pStatusBean;
    // the window's video handle
    N_HWND m_hWnd;
    // the day played back and the span of the recordings played
    QDate m_oPlayDate;
    N_TIME_T m_lBeginTime;
    N_TIME_T m_lEndTime;
    // the day's recordings per source
    QMap<RECORD_SRC_E, RECORD_LIST> m_mapRecords;
    // marks of a clip, a lock and a download being chosen on the slider
    bool m_bCutMark;
    bool m_bLockMark;
    bool m_bDownloadMark;
    // reads the play time while something plays back
    QTimer* m_pPlayTimer;
};
