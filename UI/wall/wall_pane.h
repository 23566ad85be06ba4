#pragma once
// One pane of a wall window: what the decoder shows in one cell of the window's split. The pane
// keeps the decoder's record of the cell, shows its caption (channel name and the last result),
// starts and stops decoding on it, and hands every mouse press on to its window, which drags
// itself. The operation page adds the local preview, playback and hover tools.

#include "waitingdlg.h"

#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QList>

class QLabel;
class QMenu;
class WallGrid;
class WallPaneStatus;
class WallScreen;

class WallPane : public WaitTaskWidget
{
    Q_OBJECT

public:
    WallPane(qint64 wallId, long long wndId, int mode, WallScreen* window);
    ~WallPane() override;

    const CVideoWallSceneSubWndInfo& GetSubWndInfo() const { return m_oSubWnd; }
    int GetPaneId() const { return m_oSubWnd.m_nSubWndId; }
    WallScreen* GetWindow() const { return m_pWindow; }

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
    // The strip with the play-state icon and the alarm animation.
    WallPaneStatus* GetStatusStrip() const { return m_pStatus; }

    // Plays a channel after stopping what plays: 255 chooses the stream from the window's split.
    int PlayChannel(CHN_ID lChnId, int nStream, int nChnType);
    // A decoder's local channel dropped on the pane.
    void DropChannel(CHN_ID lChnId);
    // Plays the record's channel again.
    void RecoverPlay();
    // An alarm linkage takes the pane over; the alarm store learns of it.
    int StartAlarmLive(CHN_ID lChnId);

public slots:
    // Stops whatever the pane shows; the service code.
    int OnStop();

signals:
    void pane_selected(WallPane* pPane, bool bMultiSel);
    void show_ptz(bool bShow);
    void sel_chn(CHN_ID lChnId);
    void start_preview();
    void pane_double_click();
    void finish_playback(WallPane* pPane);
    void refresh_play_time(N_TIME_T lTime, WallPane* pPane);
    void batch_play(COMMON_ID lSubWndId, QList<CHN_ID>& lstChn, qint32 nStream, bool bScreen);
    void recover_play();
    void screen_contextmenuevent(QMenu& menu);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    // Starts live decoding of a channel in the pane's background task.
    void StartLive(CHN_ID lChnId, int nStream, int nChnType);
    void UpdateStyle();
    void PlaceStrips();
    QString GetShowName() const;
    void Log(int nLevel, int nLine, const QString& strText) const;

    // where the pane lives
    qint64 m_lWallId;
    long long m_lWndId;
    int m_nMode;
    WallScreen* m_pWindow;
    // the decoder's record of the cell and what is shown of it
    CVideoWallSceneSubWndInfo m_oSubWnd;
    int m_nStatus;
    bool m_bSelected;
    bool m_bPassThrough;
    bool m_bAlarmLive;
    // the play-state icon is shown
    bool m_bStatusIcon;
    bool m_bLocalInput;
    // the parts: the framed area, its caption and the play-state strip
    WallGrid* m_pGrid;
    QLabel* m_pCaption;
    WallPaneStatus* m_pStatus;
};
