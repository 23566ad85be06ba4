#pragma once
// One wall's tab on the TV-wall page: the wall's canvas, the wall record and its decoder's
// capability, and the scene commands of the wall (save what it shows, add, rename, delete).
// The tab refreshes nothing after a command: the scene list follows the service's report.

#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QWidget>

class WallScene;

namespace Ui {
class WallVideoWall;
}

class WallVideoWall : public QWidget
{
    Q_OBJECT

public:
    WallVideoWall(int nMode, CVideoWallInfo& wall, bool bLoadCurrent, QWidget* parent = nullptr);
    ~WallVideoWall() override;

    void SetWall(CVideoWallInfo& wall);
    const CVideoWallInfo& GetWall() const { return m_oWall; }
    WALL_ID GetWallId() const { return m_oWall.m_lWallId; }
    const CADUCapability& GetCapability() const { return m_oCapability; }
    WallScene* GetScene() const { return m_pScene; }

    void SaveScene();
    // nCount: the scenes the scene tree lists.
    void AddScene(COMMON_ID nCount);
    void EditScene(COMMON_ID lSceneId);
    void DelScene(COMMON_ID lSceneId);
    void RefreshChnStatus();

private:
    // the form, the wall and its decoder's capability, the canvas
    Ui::WallVideoWall* ui;
    CVideoWallInfo m_oWall;
    CADUCapability m_oCapability;
    WallScene* m_pScene;
};
