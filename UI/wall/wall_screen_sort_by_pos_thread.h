#pragma once
// Sends the windows' new numbers to the decoder off the GUI thread, reporting each accepted one.

#include "waitingdlg.h"

#include "VideoWallBeans.h"

#include <list>

class WallScreenSortByPosThread : public TaskThread
{
    Q_OBJECT

public:
    WallScreenSortByPosThread(COMMON_ID lWallId, const std::list<CVideoWallSceneWndBean>& lstWnd);
    int DoTask() override;

    COMMON_ID m_lWallId;
    std::list<CVideoWallSceneWndBean> m_listWnd;

signals:
    // A copy of the accepted window (the receiver deletes it).
    void edit_finished(CVideoWallSceneWndInfo* pBean);
};
