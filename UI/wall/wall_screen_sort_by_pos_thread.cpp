/*
 * Runs on the task thread and sends each window to the service in list order. For every call that
 * returns 0, it emits a heap copy of that window.
 */
#include "wall_screen_sort_by_pos_thread.h"

#include "ServiceManager.h"

WallScreenSortByPosThread::WallScreenSortByPosThread(COMMON_ID lWallId, const std::list<CVideoWallSceneWndBean>& lstWnd)
    : m_lWallId(lWallId), m_listWnd(lstWnd)
{
}

int WallScreenSortByPosThread::DoTask()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (const CVideoWallSceneWndBean& wnd : m_listWnd) {
        // A failed edit is skipped without report, and DoTask returns 0 either way.
        if (pSvc->VideoWallEditSceneWnd(m_lWallId, wnd) == 0)
            emit edit_finished(new CVideoWallSceneWndInfo(wnd));
    }
    return 0;
}
