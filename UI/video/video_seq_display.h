#pragma once
// A video window's own channel sequence: the channels of a sequence resource played in the
// window one after another at the sequence's interval. While no sequence runs, its timer asks
// a live window whose video was requested but does not play to play again every 30 seconds.
// The object lives on the GUI thread; its timer belongs to the window's worker thread.

#include "ViewBeans.h"

#include <QObject>

class VideoPlay;

class VideoSeqDisplay : public QObject
{
    Q_OBJECT

public:
    // Default interval of the live retry while no sequence runs.
    static const int kRetryMs = 30000;

    VideoSeqDisplay(VideoPlay* pPlay, QObject* parent = nullptr);

    void Start(COMMON_ID lSeqId);
    void Stop();
    void Next();
    void Prev();
    void PauseResume();

    // The live retry interval; applied at once while no sequence runs. Lets a caller that
    // cannot wait half a minute (a test) see the retry.
    void SetRetryInterval(int nMsec);
    int GetRetryInterval() const { return m_nRetryMs; }

    // The running sequence's id; -1 (or 0) while none runs.
    COMMON_ID GetSeqId() const { return m_oPatrol.m_lId; }
    bool IsPaused() const { return m_bPaused; }
    int GetIndex() const { return m_nIndex; }

signals:
    void start_timer(int msec);
    void stop_timer();

public slots:
    void OnTimeout();

private:
    void ShowCurrent();
    int IntervalMs() const;

    // index of the current resource
    int m_nIndex;
    // the sequence as the library gave it; id -1 while none runs
    CPatrolBean m_oPatrol;
    // the sequence is paused
    bool m_bPaused;
    // the window it plays in; not owned
    VideoPlay* m_pWnd;
    // the live retry interval while no sequence runs
    int m_nRetryMs = kRetryMs;
};
