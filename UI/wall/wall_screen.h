#pragma once
// One window that a wall's decoder shows, drawn on the wall canvas at its area in wall units: a
// movable frame with a status bar on top and its panes in the window's split layout below. It
// keeps its own copy of the decoder's window record in step with the service (layout, lock,
// maximise, sequences) and can be the alarm window, which an alarm linkage takes over and later
// gives back what it showed before.

#include "wall_panebase.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "VideoWallBeans.h"
#include "pending_events.h"

#include <QList>
#include <QRect>
#include <QVector>

#include <list>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class WallPane;
class WallScreenStatus;

namespace Ui {
class WallScreen;
}

class WallScreen : public WallPaneBase, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // One pane's cell in a layout's grid: column, row and spans (x, y, width, height).
    typedef QVector<QRect> Cells;

    // The grid of a split layout: rows, columns and one cell per pane in pane order; false for a
    // layout the windows cannot take.
    static bool LayoutGrid(int nLayout, int& nRows, int& nCols, Cells& cells);

    WallScreen(const int* wallWidth, const int* wallHeight, qint64 wallId, CVideoWallSceneWndBean& wnd,
               CADUCapability* cap, int wallType, int mode, QWidget* canvas);
    ~WallScreen() override;

    // The service's events, on a library thread.
    void Update(CEventBean& event) override;

    const CVideoWallSceneWndBean& GetWndInfo() const { return m_oWnd; }
    long long GetWndId() const { return m_oWnd.m_lWndId; }
    QRect GetWndArea() const;
    const QList<WallPane*>& GetPanes() const { return m_listPane; }
    WallPane* GetSelPane() const { return m_pSelPane; }
    bool IsPatrolRunning() const { return m_oWnd.m_lSeqId > 0; }
    bool IsMaximized() const { return m_oWnd.m_bMaximized != 0; }
    bool IsAlarmWnd() const { return m_bAlarmWnd; }
    bool IsAlarmLive() const { return m_bAlarmLive; }
    int GetMode() const { return m_nMode; }
    int GetWallType() const { return m_nWallType; }
    qint64 GetWallId() const { return m_lWallId; }
    QLabel* GetWndNoLabel() const { return m_pWndNo; }
    QPushButton* GetAlarmButton() const { return m_pAlarmBtn; }
    // The status bar over the panes (made when first needed: most windows are never selected).
    QWidget* GetStatusBar();
    // The widget the pane grid lays out in: panes are made its children at once, since a pane
    // moved there by the grid would have its whole style worked out again.
    QWidget* GetPaneHost() const;

    void SetWndInfo(const CVideoWallSceneWndBean& wnd);
    const CVideoWallSceneWndBean& CollectPanes();
    void RebuildPanes();
    void SetArea(const QRect& area, bool bStore);
    void SetSelected(bool bSelected);
    void UpdateStatus();
    void SetLayout(int nLayout);
    bool GetLayoutItems(std::list<int>& lstLayout);
    void ToggleLock();
    void GetLockState(bool& bShownLocked, bool& bEnabled) const;
    void GetMaxState(bool& bMaximized, bool& bAllowed);
    void ToggleMax();
    void ExitMax();
    int StartPatrol(qint64 lSeqId);
    void PausePatrol(bool bPause);
    QString GetPatrolName() const;
    void SetAlarmWnd(bool bAlarm);
    void CancelAlarmWnd();
    void EmitAlarmScreenChanged();
    void StartAlarmLive(CHN_ID lChnId);
    void ClearAlarmLive();
    void ResumePrevious();
    void SetToBottom();
    void SetLayer(int nLayer) { m_oWnd.m_nLayer = nLayer; }
    void RaiseAll();
    void UpdateSubWnd(const CVideoWallSceneSubWndInfo& info, int nStatus);
    void SetPassThrough(bool bOn);
    void RefreshPaneStatus();
    void Refresh() {}
    bool Reload();
    int ReloadKeepMax();
    void StopAll();
    void SetMaxView(bool bOn);
    void UpdateAlarmIcon();

signals:
    void ScreenSelected(WallScreen* pScreen, bool bMultiSel);
    void finish_playback(WallPane* pPane);
    void refresh_play_time(N_TIME_T lTime, WallPane* pPane);
    void screen_moved(CVideoWallSceneWndInfo& wnd);
    void close_screen(WallScreen* pScreen);
    void edit_screen(CVideoWallSceneWndInfo& wnd);
    void wnd_to_top(WallScreen* pScreen);
    void wnd_to_bottom(WallScreen* pScreen);
    void batch_play(WallScreen* pScreen, COMMON_ID lSubWndId, QList<CHN_ID>& lstChn, qint32 nStream, bool bScreen);
    void pane_double_click(WallScreen* pScreen);
    void sel_chn(CHN_ID lChnId);
    void start_preview();
    void show_ptz(WallScreen* pScreen, bool bShow);
    void alarm_screen_changed();
    void maximize_wnd(WallScreen* pScreen);
    void report_event(CEventBean* pEvent);

public slots:
    void onPaneSelected(WallPane* pPane, bool bMultiSel);
    void OnScreenMoved(QRect& oArea);
    void OnBatchPlay(COMMON_ID lSubWndId, QList<CHN_ID>& oChnList, int lStream, bool bScreen);
    void OnPaneDoubleClicked();
    void OnShowPtz(bool bShow);
    void OnRecoverPlay();
    void MaxScreen();
    void OnContextMenu(QMenu& menu);
    void OnSetBottom();
    void OnSetLock();
    void OnShowCoord(bool bShow);
    void OnReportEvent(CEventBean* pEvent);
    void OnClose();
    void OnEdit();
    int OnStopPatrol();

protected:
    bool event(QEvent* event) override;

private:
    void UpdateLayout(int nLayout);
    // Puts n panes (made or deleted to that count) into the grid as the layout places them.
    void ArrangePanes(int nLayout, int n);
    void UpdateWndNo();
    void LoadAlarmState();
    void SaveToAlarmIni();
    void RestorePanes();
    // The window shows as locked and its frame takes no moves.
    bool LockRule() const;
    WallScreenStatus* TitleBar();
    // The status bar's buttons as the lock rule and the maximised flag have them.
    void ShowTitleButtons(bool bLock);
    void Log(int nLevel, int nLine, const QString& strText) const;

    // the form, and its status bar (null until first needed)
    Ui::WallScreen* ui;
    WallScreenStatus* m_pTitle = nullptr;
    // the selected pane and the canvas's editing mode
    WallPane* m_pSelPane;
    int m_nMode;
    // the window as the decoder knows it, and what the decoder can do
    qint64 m_lWallId;
    CVideoWallSceneWndBean m_oWnd;
    CADUCapability* m_pCap;
    int m_nWallType;
    bool m_bPassThrough;
    QLabel* m_pWndNo;
    // the panes; list position is the pane index
    QList<WallPane*> m_listPane;
    // how the grid holds the panes now: the layout it was arranged for (-1 one pane over the
    // window, that pane in m_pGridSingle; -2 not arranged yet)
    int m_nGridArranged = -2;
    WallPane* m_pGridSingle = nullptr;
    bool m_bShowCoord;
    // the context-menu entries the window adds
    QAction* m_pBottomAction;
    QAction* m_pLockAction;
    QAction* m_pFullAction;
    // the alarm-window role
    bool m_bAlarmLive;
    bool m_bAlarmWnd;
    QPushButton* m_pAlarmBtn;
    int m_nEventGroup;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};
