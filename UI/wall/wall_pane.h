#pragma once
// One pane of a wall window: what the decoder shows in one cell of the window's split. The pane
// keeps the decoder's record of the cell, shows its caption (channel name and the last result),
// takes channels, decoder inputs, sequences and channel lists dropped from the resource trees,
// starts and stops decoding on it, and hands every mouse press on to its window, which drags
// itself. While the mouse is over a pane that shows something, a close button at its top right
// stops it and gives its channel up.

#include "waitingdlg.h"

#include "SvcTypes.h"
#include "VideoWallBeans.h"
#include "ViewBeans.h"

#include "AvBeans.h"

#include <QDate>
#include <QList>
#include <QMap>

class QAction;
class VideoPlay;
class WallQueryRecord;
class QLabel;
class QMenu;
class WallGrid;
class WallPaneStatus;
class WallScreen;

namespace Ui {
class WallPane;
}

class WallPane : public WaitTaskWidget
{
    Q_OBJECT

public:
    WallPane(qint64 wallId, long long wndId, int mode, WallScreen* window);
    ~WallPane() override;

    const CVideoWallSceneSubWndInfo& GetSubWndInfo() const { return m_oSubWnd; }
    int GetPaneId() const { return m_oSubWnd.m_nSubWndId; }
    WallScreen* GetWindow() const { return m_pWindow; }
    qint64 GetWallId() const { return m_lWallId; }
    long long GetWndId() const { return m_lWndId; }
    int GetMode() const { return m_nMode; }
    int GetRights() const { return m_nRights; }

    void SetSelected(bool bSelected);
    bool IsSelected() const { return m_bSelected; }
    // Takes the decoder's record of the cell; a changed record resets the shown result.
    void SetSubWndInfo(const CVideoWallSceneSubWndInfo& info);
    // A result code of the last operation (0 fine) shown after the channel's name.
    void SetPlayStatus(int nStatus);
    int GetPlayStatus() const { return m_nStatus; }
    void RefreshStatus();
    QString GetCaption() const;
    // While on, the pane lets every event through to the canvas (right-button drawing).
    void SetPassThrough(bool bOn) { m_bPassThrough = bOn; }
    bool IsAlarmLive() const { return m_bAlarmLive; }
    bool IsHover() const { return m_bHover; }
    // The strip with the play-state icon and the alarm animation, and the one with the close
    // button that the mouse over the pane brings up (made when first asked for).
    WallPaneStatus* GetStatusStrip() const { return m_pStatus; }
    WallPaneStatus* GetCloseStrip();
    // The user's rights on the channel as last read: bit 0 live, bit 1 playback.
    void UpdateChnRight(CHN_ID lChnId);

    // Plays a channel after stopping what plays: 255 chooses the stream from the window's split.
    int PlayChannel(CHN_ID lChnId, int nStream, int nChnType);
    // A decoder's local channel dropped on the pane.
    void DropChannel(CHN_ID lChnId);
    // Plays the record's channel again.
    void ReplayLive();
    void RecoverPlay();
    // An alarm linkage takes the pane over; the alarm store learns of it.
    int StartAlarmLive(CHN_ID lChnId);
    // Runs a sequence in the pane's window.
    int PlayPatrol(int nSeqId);
    // Stops what plays and gives the channel up on the decoder.
    int StopAndUnbind();
    void EmitBatchPlay(QList<CHN_ID>& lstChn, int nStream, bool bScreen);
    // Sends the picture of a local video window to this pane.
    void PlayTransByWnd(N_HWND hWnd);
    void GotoPreset(CHN_ID lChnId, int nPreset);
    // What the pane shows, as a sequence list's resource.
    void GetViewRes(CViewRes& res) const;

    // The local preview of the pane's channel inside the pane, and its playback controls.
    void CreatePreview(bool bLive);
    VideoPlay* GetPreview() const { return m_pPreview; }
    void SetPreviewSpeed(int nSpeed);
    int GetPreviewSpeed() const;
    bool IsPreviewPaused() const;
    bool IsPtzEnabled() const;
    N_HWND GetPreviewWnd() const;
    void PlayPreviewRecord(N_TIME_T lStart, RECORD_SRC_E enSrc);
    void GetPreviewPlayTime();
    // Plays the recordings chosen in the search dialog on the wall, to the end of their day.
    void PlaybackOnWall(WallQueryRecord* pDlg);
    WallQueryRecord* GetQueryRecordDlg() const { return m_pQueryRecord; }
    // What the last wall playback played: its day's recordings, source and date.
    const QMap<RECORD_SRC_E, RECORD_LIST>& GetDayRecords() const { return m_mapRecords; }
    int GetRecordSource() const { return m_nRecordSrc; }
    QDate GetPlaybackDate() const { return m_oPlaybackDate; }

public slots:
    void OnClose();
    void OnPause();
    void OnResume();
    // Stops whatever the pane shows; the service code.
    int OnStop();
    void OnSearchRecord();
    void OnPreview();
    void OnWndInfo();
    void OnSetAlarmWnd();
    void OnCancelAlarmWnd();
    void OnHidePreview();
    void OnFinishPlayback();
    void OnRefreshPlayTime(N_TIME_T lTime, int nWndId);
    void OnClickPreview();
    void OnShowPtz();

signals:
    void pane_selected(WallPane* pPane, bool bMultiSel);
    void finish_playback(WallPane* pPane);
    void refresh_play_time(N_TIME_T lTime, WallPane* pPane);
    void batch_play(COMMON_ID lSubWndId, QList<CHN_ID>& lstChn, qint32 nStream, bool bScreen);
    void pane_double_click();
    void sel_chn(CHN_ID lChnId);
    void start_preview();
    void show_ptz(bool bShow);
    void recover_play();
    void screen_contextmenuevent(QMenu& menu);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    // Starts live decoding of a channel in the pane's background task.
    void StartLive(CHN_ID lChnId, int nStream, int nChnType);
    void UpdateStyle();
    void PlaceStrips();
    // The play-state icon of the strip, set only when it changes.
    void SetStatusIcon(const QString& strPicture);
    // Closes a shown local preview (it then leaves the pane).
    void ClosePreview();
    QString GetShowName() const;
    bool IsPatrolRunning() const;
    void Log(int nLevel, int nLine, const QString& strText) const;

    Ui::WallPane* ui;
    // the play-state strip and the close strip at the top right (null until first needed)
    WallPaneStatus* m_pStatus;
    WallPaneStatus* m_pClose;
    // where the pane lives
    WallScreen* m_pWindow;
    bool m_bSelected;
    int m_nMode;
    bool m_bHover;
    bool m_bStatusIcon;
    QString m_strStatusIcon;
    bool m_bAlarmLive;
    int m_nRights;
    qint64 m_lWallId;
    long long m_lWndId;
    // the decoder's record of the cell
    CVideoWallSceneSubWndInfo m_oSubWnd;
    // the last wall playback: the day's recordings, their source and the day
    QMap<RECORD_SRC_E, RECORD_LIST> m_mapRecords;
    int m_nRecordSrc;
    QDate m_oPlaybackDate;
    WallQueryRecord* m_pQueryRecord;
    VideoPlay* m_pPreview;
    QAction* m_pActSetAlarm;
    QAction* m_pActCancelAlarm;
    QAction* m_pActRecover;
    bool m_bPassThrough;
    int m_nWallType;
    // the last drop was a decoder's local input channel
    bool m_bLocalInput;
    // the result shown after the name
    int m_nStatus;
    WallGrid* m_pGrid;
    QLabel* m_pCaption;
};
