#pragma once
// One video window: a widget whose inner video area is a native window into which the service
// library draws the video. It holds what it plays, owns its companions (the worker on its own
// thread, the strips, the state bean, the PTZ manager, the playback controller and its own
// sequence) and turns the library's play status into what the operator sees. It never decides
// by itself that it plays: it re-reads the status after the library reports a change.

#include "AvBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "ViewBeans.h"

#include <QMetaType>
#include <QPoint>
#include <QTime>
#include <QWidget>

#include <list>
#include <memory>
#include <mutex>
#include <vector>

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
    void SetFisheyeFixPtzMode(int nWndId, FISHEYE_FIX_MODE_E enFixMode, FISHEYE_PTZ_MODE_E enPtzMode, bool bOn);
    void SetFisheyeMode(bool bOn);
    bool IsFisheyePtzMode() const;
    void ResetFisheyeMouse();
    void RefreshAutoStream();

    int GetWndIndex() const { return m_nWndId; }
    int GetScreenId() const { return m_nScreenId; }
    bool IsLive() const { return m_bLive; }
    int GetDisplayMode() const { return m_nDisplayMode; }
    QString GetErrMsg() const { return m_strErrMsg; }

    // The companions, for the grid and the pages that complete them.
    VideoPlayCtrl* GetCtrl() const { return m_pCtrl; }
    VideoPlayStatus* GetStatusStrip() const { return m_pStatus; }
    VideoPlayStatusBean* GetStatusBean() const { return m_pStatusBean; }
    VideoPtzManager* GetPtzMgr() const { return m_pPtzMgr; }
    VideoPlaybackMgr* GetPlaybackMgr() const { return m_pPlaybackMgr; }
    VideoSeqDisplay* GetSeqDisplay() const { return m_pSeqDisplay; }
    VideoBackThread* GetBackThread() const { return m_pBackThread; }
    VideoBackground* GetBackground() const { return m_pBackground; }
    CustomSlider* GetSlider() const { return m_pSlider; }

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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateToolTip();
    void StartDrag();
    // Whether the window shows something the strips belong to.
    bool HasContent() const;
    bool ShowsStrips() const;

    // the form
    Ui_VideoPlay* m_pUi;
    // window index in its grid; library screen; live or playback window
    int m_nWndId;
    int m_nScreenId;
    bool m_bLive;
    // where the last non-right press happened, and when the last resize came
    QPoint m_ptPress;
    QTime m_tmLastResize;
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
    std::mutex m_eventMutex;
    std::vector<CEventBean*> m_vecPendingEvents;
};
