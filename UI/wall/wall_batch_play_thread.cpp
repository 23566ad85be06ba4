#include "wall_batch_play_thread.h"

#include "ServiceManager.h"

WallBatchPlayThread::WallBatchPlayThread(const QList<CVideoWallLiveParam>& lstParam) : m_listLiveParam(lstParam) {}

int WallBatchPlayThread::DoTask()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (CVideoWallLiveParam& param : m_listLiveParam) {
        // whatever the pane showed goes first; a pane that showed nothing is no failure
        pSvc->VideoWallStopPlay(param.m_lWallId, param.m_lWndId, param.m_nSubWndId);
        auto* pBean = new CVideoWallSceneSubWndInfo;
        pBean->m_nSubWndId = param.m_nSubWndId;
        pBean->m_lChnId = param.m_lChnId;
        pBean->m_nStream = param.m_nStream;
        const int rc = pSvc->VideoWallRealPlay(param);
        if (rc == 0) {
            pBean->m_nPlayKind = 2;
            pBean->m_nChnType = param.m_nChnType;
            // the decoder's handle of what now plays: the pane is then as the decoder reports
            // it, and the report that follows changes nothing
            pBean->m_nPlayHandle = param.m_nTaskNo;
        }
        emit play_finished(pBean, static_cast<int>(param.m_lWndId), rc);
    }
    return 0;
}
