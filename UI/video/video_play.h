#pragma once
// One video window: a widget whose inner video area is a native window into which the service
// library draws the video. It holds what it plays, owns its companions (the worker on its own
// thread, the strips, the state bean, the PTZ manager, the playback controller and its own
// sequence) and turns the library's play status into what the operator sees. It never decides
// by itself that it plays: it re-reads the status after the library reports a change.
// A grid makes up to 64 windows at once, most of which stay idle: the strips and the right-click
// actions are made when first needed, and the worker's thread runs from the first request.

#include "AvBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "ViewBeans.h"
#include "pending_events.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QPoint>
#include <QWidget>

#include <list>
#include <memory>

class ActionManager;
class CSmartSearch;
class CustomSlider;
class QMenu;
class QTimer;
class VideoBackThread;
class VideoBackground;
class VideoPlayCtrl;
class VideoPlayStatus;
class VideoPlayStatusBean;
class VideoPlaybackMgr;
class VideoPtzManager;
class VideoSeqDisplay;

class Ui_VideoPlay;

Q_DECLARE_METATYPE(VIDEO_PLAY_TYPE_E)

class VideoPlay : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    VideoPlay(bool bLive, int nWndId, int nScreenId, QWidget* parent = nullptr, int nDisplayMode = 3);
    ~VideoPlay() override;

    // The library's event callback, on the library's thread: filters by handle and type and
    // hands a copy to the GUI thread.
    void Update(CEventBean& event) override;

    // The native handle of the video area, fixed for the window's life.
    N_HWND GetPlayWnd() const { return m_hPlayWnd; }
    // The last play status read from the library.
    const CPlayStatusBean& GetPlayStatus() const;

    void StopPlay();
    void StopPlayNow();
    void PlayLive(CHN_ID lChnId, int nStream);
    void PlayChannel(CHN_ID lChnId, int nStream);
    void PlayRes(const CViewRes& res);
    void GetViewRes(CViewRes& res);
    void PlaySequence(COMMON_ID lSeqId);

    void SetScreenId(int nScreenId) { m_nScreenId = nScreenId; }
    void SetWndIndex(int nWndId);
    void SetMaxState(bool bMax);
    void SetFullScreenState(bool bFull);
    bool IsPtzEnabled() const;
    bool IsLocking() const;
    // Capability flags the grid reads: PTZ offered, fisheye camera.
    unsigned int GetCapFlags() const;

    // Modes the grid switches.
    void SetZoomOff(int nKind);
    // Takes the library's digital-zoom state into the window's status at once, so that the
    // mouse controller does not wait for the next status refresh to know it.
    void SyncDigitalState();
    void SetFisheyeFixPtzMode(int nWndId, FISHEYE_FIX_MODE_E enFixMode, FISHEYE_PTZ_MODE_E enPtzMode, bool bOn);
    void SetFisheyeMode(bool bOn);
    bool IsFisheyePtzMode() const;
    // The frame's border: the selected window's, or every other window's. The looks are the
    // grid's style-sheet rules on the property "paneSelected".
    void SetSelectedLook(bool bSelected);
    void ResetFisheyeMouse();
    void RefreshAutoStream();

    // Snapshots and recording
    void StartCentralRecord();
    void StopCentralRecord();
    // While set, snapshots are taken for the manual snapshot dialog (the library's snapshot mode).
    void SetManualSnap(bool bOn) { m_bManualSnap = bOn; }
    bool IsManualSnap() const { return m_bManualSnap; }
    // A continuous series has pictures still to take.
    bool IsSnapSeriesRunning() const;
    // Rewrites a picture taken in area zoom: the whole picture with the zoom area framed, and the
    // area enlarged beside it. szVideo is the video area, pt1/pt2 the corners of the dragged
    // rectangle in its coordinates. Returns false when the file was left as it was.
    static bool ComposeAreaZoomSnapshot(const QString& strFile, const QSize& szVideo, const QPoint& pt1,
                                        const QPoint& pt2);

    int GetWndIndex() const { return m_nWndId; }
    int GetScreenId() const { return m_nScreenId; }
    bool IsLive() const { return m_bLive; }
    int GetDisplayMode() const { return m_nDisplayMode; }
    QString GetErrMsg() const { return m_strErrMsg; }

    // The companions, for the grid and the pages that complete them. The strips are made here
    // when they do not exist yet, carrying the state the window has so far.
    VideoPlayCtrl* GetCtrl();
    VideoPlayStatus* GetStatusStrip();
    VideoPlayStatusBean* GetStatusBean() const { return m_pStatusBean; }
    VideoPtzManager* GetPtzMgr() const { return m_pPtzMgr; }
    // The playback controller; whoever drives it may reach the worker, which starts here.
    VideoPlaybackMgr* GetPlaybackMgr();
    VideoSeqDisplay* GetSeqDisplay() const { return m_pSeqDisplay; }
    // The worker's thread, started here when it has not run yet.
    VideoBackThread* GetBackThread();
    bool IsWorkerRunning() const;
    VideoBackground* GetBackground();
    CustomSlider* GetSlider() const { return m_pSlider; }

    // Sound, two-way audio and playback inside the window
    void StartIntercom(CHN_ID lChnId);
    void StopIntercom();
    void StepBack();
    void StepForward();
    void SetSmartSearch(bool bOn, CSmartSearch* pSmartSearch);
    void SetSmartAreaStatus(bool bOn);
    CSmartSearch* GetSmartSearch() const { return m_pSmartSearch; }
    // A start or close of audio is still being processed; tells the operator so.
    bool IsVoiceRequestPending();
    // Whether the window's own sound or talk may start beside the audio already in use (may
    // ask the operator).
    bool ConfirmAudioConflict();
    // The clock instant playback reads (seconds since 1970); null restores the system clock.
    static void SetInstantClock(N_TIME_T (*pfnNow)());
    // Commands: the window's right-click actions, made on first use.
    ActionManager* GetActionMgr();

    // when set, the context menu is offered to the owner through screen_contextmenuevent
    bool m_bForwardMenu;

signals:
    // To the grid and the owning page.
    void double_click_pane(int nWndId);
    void click_pane(int nWndId);
    void show_ptz(int nWndId);
    void set_panestyle(int nWndId);
    void show_fisheye(int nWndId);
    void mouse_move_in_pane();
    void full_screen();
    void sys_config();
    void close_all_inthread();
    void snap_all();
    void close_wnd(int nWndId);
    void swap_wnd(int nSrc, int nDes);
    void view_CameraInfo(int nWndId);
    void show_WndInfo();
    void size_changed(int nWndId);
    void play_videochn(int nWndId, CHN_ID lChnId);
    void play_group(std::list<CHN_ID>& lstChn);
    void play_audio(CHN_ID lChnId);
    void play_record(int nWndId);
    void refresh_status(int nWndId);
    void report_event(CEventBean* pEvent);
    void snap_finished(QString& strFile);
    void record_cut(bool bStart, int nWndId);
    void download_event(N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void playstatus_changed(VIDEO_PLAY_TYPE_E enType, CHN_ID lChnId, N_HWND hWnd);
    void sigGetMultiSeqStatus(N_BOOL& bRunning, N_BOOL& bPaused);
    void sigSetMultiSeqStatus(N_BOOL bRunning, N_BOOL bPaused);
    void play_file(N_HWND hWnd, QString strFile);
    void screen_contextmenuevent(QMenu& menu);
    // To the window's worker (queued).
    void play_event(N_HWND hWnd, CEventBean* pEvent);
    void start_intercom(N_HWND hWnd);
    void start_intercom(CHN_ID lChnId);
    void stop_intercom();
    void start_sound(N_HWND hWnd);
    void stop_sound();
    void play_live(N_HWND hWnd, CHN_ID lChnId, int nStream);
    void change_stream(N_HWND hWnd, int nStream);
    void stop_play(N_HWND hWnd);
    void goto_preset(CHN_ID lChnId, int nPreset);
    void play_trans(N_HWND hWnd, CHN_ID lChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint lPlaySrc, uint ulSession);
    void step_back(N_HWND hWnd);
    void step_forward(N_HWND hWnd);
    // Sound, two-way audio and playback inside the window: the way back from instant playback
    // asks the grid to resume the whole-screen sequence that the instant playback paused.
    void resume_multi_seq();

public slots:
    void RefreshPlayStatus();
    void ResetPanel();
    void setErrMsg(int nCode);
    void resetErrorMsg();
    void OnSetCtrlPanel();
    void ResizeCtrlStatus();
    void OnReportEvent(CEventBean* pEvent);
    void mouseMoveSlot(QPoint pos);
    void onClickPtz();
    void onClickFisheye();
    void OnClickClose();
    void OnClickPlayRecord();
    void OnSetPlaySpeed(int lSpeed);
    void OnRefreshSlider(int nPos);
    void OnNoRecord();
    void OnFinishPlaySound(int nResult);
    // Sound, two-way audio and playback inside the window
    void OnSetSound(bool bOn);
    void OnSetIntercom(bool bOn);
    void OnToggleIntercom(bool bOn);
    void OnClickPlayback();
    void OnToggleInstant(bool bOn);
    void OnStopClicked();
    void OnPlayClicked(bool bChecked);
    void OnDownload();
    void OnPlayLocalVideo();
    // Sends this live window's picture to a pane of a video wall chosen in the picker.
    void OnPlayToVideoWall();
    void OnOpenSmartAreaDrea();
    // Commands: display ratio, maximise, streams, digital zoom, dialogs and the manual alarm.
    void onScale();
    void OnStretch();
    void OnMaximize();
    void OnClickAutoStream();
    void OnClickMainStream();
    void OnClickSubStream();
    void OnClickThirdStream();
    void onClickZoom();
    // An area zoom of the camera between two points of the window, as if dragged.
    void do3DZoom(QPoint ptStart, QPoint ptStop);
    void OnAlarmOut();
    void OnImageEnhance();
    void OnViewCameraInfo();
    void onClickAlarm();
    // Snapshots and recording
    void onClickSnap();
    void Snap();
    void onClickContinuousSnap();
    void ClickContinuousSnap();
    void ClickConSnap();
    void onClickRec(bool bOn);
    void OnRec();
    void OnManualRec();
    void onClickCut(bool bOn);
    void OnCut();
    void OnRecordCut(N_TIME_T lBeginTime, N_TIME_T lEndTime);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Commands: the right-click menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Set-up of each group of the window's behaviour, one per source file of this class
    // (video_play_<group>.cpp), called once from the constructor after the companions exist.
    void InitMouse();
    void InitCommands();
    void InitCapture();
    void InitAudio();
    // Snapshots and recording: a snapshot action in the configured mode (manual: through the
    // snapshot dialog).
    void RunSnapshotAction(bool bContinuous);

    // The strips, made once, hidden, placed and wired, showing the state bean's state.
    void MakeStrips();
    // Starts the worker's thread once; every request to the worker waits in its queue until then.
    void StartWorker();
    // Commands: the strip buttons' connections, made with the strips.
    void ConnectCommandButtons();
    // Snapshots and recording: the strip buttons' connections, made with the strips.
    void ConnectCaptureButtons();

    // Tells the playing-channel map what the window shows now.
    void UpdatePlayingMap(CHN_ID lChnId);
    void UpdateToolTip();
    void StartDrag();
    // Mouse: the playback page's smart-search grid takes the window's mouse while it draws.
    bool SmartSearchTakesMouse() const;
    // Sound and playback: a local recording file the window plays (suffix ts or mp4).
    static bool IsPlayableRecordingFile(const QString& strPath);
    // Whether the window shows something the strips belong to.
    bool HasContent() const;
    bool ShowsStrips() const;
    // Commands: render scale change and its effects.
    void SetRenderScale(int nScale);

    // the form
    Ui_VideoPlay* m_pUi;
    // window index in its grid; library screen; live or playback window
    int m_nWndId;
    int m_nScreenId;
    bool m_bLive;
    // where the last non-right press happened, and when the last resize came
    QPoint m_ptPress;
    QElapsedTimer m_tmLastResize;
    // the live channel shown before instant playback began
    CHN_ID m_nLastChnId;
    int m_nLastStream;
    // continuous snapshots
    QTimer* m_pConSnapTimer;
    int m_nSnapCount;
    int m_nSnapTotal;
    int m_nSnapInterval;
    bool m_bManualSnap;
    // a window resize whose new video-area size has still to reach the PTZ manager
    bool m_bResized;
    int m_nDisplayMode;
    // companions, owned
    VideoPlayCtrl* m_pCtrl;
    VideoPlayStatus* m_pStatus;
    VideoPlayStatusBean* m_pStatusBean;
    VideoPtzManager* m_pPtzMgr;
    VideoPlaybackMgr* m_pPlaybackMgr;
    VideoBackground* m_pBackground;
    VideoBackThread* m_pBackThread;
    VideoSeqDisplay* m_pSeqDisplay;
    CustomSlider* m_pSlider;
    // the error text shown in the centre label
    QString m_strErrMsg;
    // the video area's handle, read once on the GUI thread; the library's callback compares
    // events against it from its own thread
    N_HWND m_hPlayWnd;
    // copies of library events on their way to the GUI thread; whatever has not arrived when
    // the window goes is freed by the destructor
    PendingEvents m_pendingEvents;
    // sound, two-way audio and playback inside the window: the playback page's smart-search
    // grid (not owned), which sequences the running instant playback paused, and the clock it
    // reads
    CSmartSearch* m_pSmartSearch = nullptr;
    bool m_bInstantPausedOwnSeq = false;
    bool m_bInstantPausedGridSeq = false;
    static N_TIME_T (*s_pfnNow)();
    // Commands: the right-click actions, owned (deleted through a deleter defined beside them)
    struct ActionMgrDeleter
    {
        void operator()(ActionManager* p) const;
    };
    std::unique_ptr<ActionManager, ActionMgrDeleter> m_pActionMgr;
};
