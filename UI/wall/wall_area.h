#pragma once
// The walls of the Operation tab: one tab per wall, each holding that wall's canvas, behind a
// hidden tab bar (the operator picks walls on the wall menu bar). The canvases' signals come out
// under this widget's own name, so the owner connects once for all walls; the service's window
// and LED reports are offered to every canvas; and one alarm window is kept across all walls.

#include "EventBeans.h"
#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QWidget>

#include <list>

class QTabWidget;
class WallPane;
class WallScreen;
class WallVideoWall;

namespace Ui {
class WallArea;
}

class WallArea : public QWidget
{
    Q_OBJECT

public:
    explicit WallArea(QWidget* parent = nullptr);
    ~WallArea() override;

    // Canvas mode handed to every wall tab made afterwards: 0 selection only, 1 operation,
    // 2 alarm-task editing.
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }

    // bLoadScene: the new canvas loads the wall's current scene from the service.
    void AddWall(const CVideoWallInfo& wall, bool bLoadScene);
    void RemoveWall(WALL_ID lWallId);
    void ClearWalls();
    int GetWallCount() const;
    WallVideoWall* GetCurWall() const;
    WallVideoWall* FindWall(WALL_ID lWallId) const;
    void SelectWall(WALL_ID lWallId);
    // The selected pane of the current wall's selected window; null when any of them is missing.
    WallPane* GetSelPane() const;
    void UpdateWall(const CVideoWallInfo& wall);
    void ReloadWallScene(WALL_ID lWallId);
    // Reports of changed windows and LEDs: every canvas takes the entries of its own wall (and
    // those for all walls); each wall that changed asks for its control panel to be refreshed.
    void UpdateScreens(const std::list<CEventEntry>& lstEntry, int nChange);
    void UpdateLeds(const std::list<CEventEntry>& lstEntry, int nChange);
    void RefreshScreens();
    void RefreshChnStatus();
    void ClearAlarmWnds();
    // An alarm linkage to the wall: the channel goes live in the recorded alarm window, if a tab
    // shows it.
    void StartAlarmLive(CHN_ID lChnId);

    QTabWidget* GetTabWidget() const;

signals:
    void select_changed();
    void finish_playback(WallPane* pPane);
    void refresh_play_time(N_TIME_T lTime, WallPane* pPane);
    void switch_wall();
    void refreshctrlpanel(WALL_ID lWallId);
    void sel_chn(CHN_ID lChnId);
    void show_ptz(WallScreen* pScreen, bool bShow);
    void sel_patrol(int nSeqId);

public slots:
    void OnCurrentChanged(int nIndex);
    void OnAlarmScreenChanged();

private:
    WallVideoWall* WallAt(int nIndex) const;

    // the form (its tab widget owns the wall tabs) and the canvas mode of new tabs
    Ui::WallArea* ui;
    int m_nMode;
};
