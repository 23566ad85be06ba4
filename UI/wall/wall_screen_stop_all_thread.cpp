/*
 * Runs on the task thread. It stops each listed pane or sequence, emits the ids of each one that
 * stopped, and keeps the last error code.
 */
#include "wall_screen_stop_all_thread.h"

#include "ServiceManager.h"

WallScreenStopAllThread::WallScreenStopAllThread(const QList<CVideoWallStopParam>& lstParam)
    : m_listStopParam(lstParam), m_nErrCode(0)
{
}

int WallScreenStopAllThread::DoTask()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (const CVideoWallStopParam& param : m_listStopParam) {
        // A sequence is stopped on the whole window with sub-window 0. Plain playback is stopped
        // on the given sub-window.
        const int rc = param.m_bStopSeq ? pSvc->VideoWallStopSeqDisplay(param.m_lWallId, param.m_lWndId, 0)
                                        : pSvc->VideoWallStopPlay(param.m_lWallId, param.m_lWndId, param.m_nSubWndId);
        if (rc != 0) {
            // A later failure overwrites an earlier one, and the loop goes on to the remaining
            // panes.
            m_nErrCode = rc;
            continue;
        }
        emit stop_play_finished(static_cast<int>(param.m_lWndId), param.m_nSubWndId);
    }
    return 0;
}
