#pragma once
// A video window's worker: every library call of the window that may wait on a device, a
// server or the network runs here, on the window's own thread, one request after another in
// the order the window emitted them. Requests arrive as queued signals; results leave as
// queued signals. Pointers that a request carries belong to the worker from the moment the
// signal is emitted.

#include "EventBeans.h"
#include "SvcTypes.h"

#include <QMetaType>
#include <QObject>

#include <atomic>

Q_DECLARE_METATYPE(CEventBean*)

class VideoBackground : public QObject
{
    Q_OBJECT

public:
    explicit VideoBackground(QObject* parent = nullptr);

    // Registers the types that the window's queued requests and results carry.
    static void RegisterTypes();

    // From now on queued requests are not carried out; each only frees what it carries. The
    // window calls it (from the GUI thread) right before it ends the thread, so that the
    // requests still queued are drained without a library call and without a leak.
    void SetClosing() { m_bClosing = true; }
    bool IsClosing() const { return m_bClosing; }

signals:
    void finish_playback(int lRet, uint enSrc);
    void finish_playsound(int lRet);
    void finish_get_play_time(N_TIME_T lTime);
    void sig_norecord();

public slots:
    // Live video, stream, sound, talk and preset.
    void OnPlayLive(N_HWND pPlayWnd, CHN_ID nChnId, int nStream);
    void OnChangeStream(N_HWND pPlayWnd, int nStream);
    void OnStopPlay(N_HWND pPlayWnd);
    void OnStartSound(N_HWND pPlayWnd);
    void OnStopSound();
    void OnStartIntercom(N_HWND pPlayWnd);
    void OnStartIntercom(CHN_ID lChnId);
    void OnStopIntercom();
    void OnGotoPreset(CHN_ID nChn, int nPreset);
    // Events of the window handed back to the library; the event is deleted afterwards.
    void OnPlayEvent(N_HWND pPlayWnd, CEventBean* pEvent);
    // Playback by time and the plain playback controls.
    void OnPlayTrans(N_HWND pPlayWnd, CHN_ID nChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint lPlaySrc,
                     uint ulSession);
    void OnStepBack(N_HWND pPlayWnd);
    void OnStepForward(N_HWND pPlayWnd);
    void OnSetPlayPos(N_TIME_T lTime, N_HWND pPlayWnd);
    void OnGetPlayTime(N_HWND pPlayWnd);
    void OnSetPlaySpeed(N_HWND pPlayWnd, int nSpeed);
    void OnPausePlay(N_HWND pPlayWnd, bool bPause);
    void OnSetSync(bool bSync);

private:
    // the window plays in sync with other windows (worker thread only)
    bool m_bSync;
    // teardown has begun: drain, do not call the library
    std::atomic<bool> m_bClosing;
};
