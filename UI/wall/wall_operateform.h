#pragma once
// The "Operation" tab of the TV-wall page: the resource panels on the left (channels,
// favourites, a wall's signal sources, sequences, scenes) and, on the right, the wall menu bar,
// one tab per wall and the control panel under it. It loads the walls, adds, edits, deletes and
// switches them, keeps them in step with the service's reports, runs scene work, splicing and
// renumbering on the current wall, plays channels and sequences on it, and lets the PTZ panel
// follow the selected pane.

#include "waitingdlg.h"

#include "AvBeans.h"
#include "EventBeans.h"
#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <list>

class VideoPtz;
class PanelCtrlBtnGroupPanel;
class WallAddWallBtn;
class WallPatrolProgress;
class WallScreen;
class WallPane;
class WallScene;
class WallVideoWall;

namespace Ui {
class WallOperateForm;
}

// Switches the current wall to a saved scene on a thread of its own.
class SwitchSceneThread : public TaskThread
{
    Q_OBJECT

public:
    SwitchSceneThread(WALL_ID lWallId, COMMON_ID lSceneId);
    int DoTask() override;

private:
    WALL_ID m_lWallId;
    COMMON_ID m_lSceneId;
};

class WallOperateForm : public WaitTaskWidget
{
    Q_OBJECT

public:
    explicit WallOperateForm(QWidget* parent = nullptr);
    ~WallOperateForm() override;

    // After every login: the permissions, the channel tree and the walls.
    void InitPage();
    // The service's reports, handed on by the page.
    void RefreshWalls();
    void OnWallChanged(WALL_ID lWallId, int nChange);
    void OnSceneChanged(WALL_ID lWallId, int nChange);
    void UpdateScreens(const std::list<CEventEntry>& lstEntry, int nChange);
    void UpdateLeds(const std::list<CEventEntry>& lstEntry, int nChange);
    void RefreshScreens();
    void RefreshChnStatus();
    void StartAlarmLive(CHN_ID lChnId);

    WALL_ID GetCurWallId() const { return m_lCurWallId; }
    bool IsPatrolMode() const { return m_bPatrolMode; }
    WallAddWallBtn* FindWallBtn(WALL_ID lWallId) const { return m_hashWallBtn.value(lWallId, nullptr); }
    int GetWallBtnCount() const { return m_hashWallBtn.size(); }
    WallPatrolProgress* GetPatrolProgress() const { return m_pPatrolProgress; }
    WaitWidget* GetStopWait() const { return m_pWaitWidget.data(); }
    VideoPtz* GetPtz() const { return m_pPtz; }

public slots:
    void OnPlayPatrol(COMMON_ID lResId);
    void OnSelChanged();
    void OnSelCamera(CHN_ID lChnId);
    void OnPlayRecord(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void OnGetPlayTime();
    void OnPlayToSelScreen();
    void OnPlayToWall();
    void OnPatrolToSelScreen();
    void OnPatrolToWall();
    void OnSwitchWall();
    void OnSwitchWall(CVideoWallInfo wall);
    void OnSaveScene();
    void OnAddScene(COMMON_ID lCount);
    void OnEditScene(COMMON_ID lSceneId);
    void OnDelScene(COMMON_ID lSceneId);
    void OnSwitchscene(COMMON_ID lSceneId);
    void OnAddWallDC();
    void OnAddWallDX();
    void OnAddWallCard();
    void OnEditWall(WALL_ID lWallId);
    void OnDelWall(WALL_ID lWallId);
    void OnDelWallBtn(WALL_ID lWallId);
    void OnEditWallBtn(CVideoWallInfo wall);
    void OnClearWalls();
    void OnRefreshCtrlpanel(WALL_ID lWallId);
    void OnSplitJoint();
    void OnSortByPos();
    void OnOpenCollectDialog(CHN_ID lChnId);
    void OnHideShowCollectPanel(bool bShow);
    void OnPausePatrol(bool bPause);
    void OnStopPatrol();
    void OnRefreshScreen();
    void OnShowPtz(WallScreen* pScreen, bool bShow);

protected:
    void hideEvent(QHideEvent* event) override;
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    void AddWall(const CVideoWallInfo& wall, bool bQueryPatrol);
    void UpdateWallView();
    void ShowResourcePanel(bool bShow);
    void RefreshSelection();
    void OnWallAdded(const CVideoWallInfo& wall);
    void RefreshCurScene();
    void UpdatePatrolStatus(bool bRunning, int nState);
    void SetPatrolMode(bool bOn);
    void QueryPatrolStatus(WALL_ID lWallId);
    void AddWallOfType(int nWallType);
    void BatchPlay(bool bScreen);
    void HidePtz();
    // The scene commands' target: the current wall tab and its canvas. Without a tab the command
    // is logged as such (strNoWall; empty: silently dropped), without a canvas as "pScene is null".
    void WithCurWall(int nLine, const std::function<void(WallVideoWall*)>& fnCommand);
    WallScene* CurScene(int nLine, const QString& strNoWall);
    void Log(int nLevel, int nLine, const QString& strText) const;

    // the form and the panel that keeps the two button groups exclusive
    Ui::WallOperateForm* ui;
    PanelCtrlBtnGroupPanel* m_pBtnGroupPanel;
    // permission 8 (play on walls) and 7 (define walls)
    bool m_bOperate;
    bool m_bConfigure;
    // one button per wall
    QHash<WALL_ID, WallAddWallBtn*> m_hashWallBtn;
    // a sequence runs on the whole current wall, under its progress bar
    WallPatrolProgress* m_pPatrolProgress;
    bool m_bPatrolMode;
    WALL_ID m_lCurWallId;
    // the cover over the window while a stopped sequence settles
    QPointer<WaitWidget> m_pWaitWidget;
    int m_nWaitFlag;
    // the PTZ panel following the selected pane
    VideoPtz* m_pPtz;
};
