#include "video_background.h"

#include "ServiceManager.h"

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

} // namespace

VideoBackground::VideoBackground(QObject* parent) : QObject(parent), m_bSync(false), m_bClosing(false) {}

void VideoBackground::RegisterTypes()
{
    static const bool s_bDone = [] {
        qRegisterMetaType<CHN_ID>("CHN_ID");
        qRegisterMetaType<N_TIME_T>("N_TIME_T");
        qRegisterMetaType<N_HWND>("N_HWND");
        qRegisterMetaType<COMMON_ID>("COMMON_ID");
        qRegisterMetaType<CEventBean*>("CEventBean*");
        return true;
    }();
    Q_UNUSED(s_bDone);
}

void VideoBackground::OnPlayLive(N_HWND pPlayWnd, CHN_ID nChnId, int nStream)
{
    if (m_bClosing)
        return;
    Svc()->AvPlayLive(nChnId, pPlayWnd, nStream);
}

void VideoBackground::OnChangeStream(N_HWND pPlayWnd, int nStream)
{
    if (m_bClosing)
        return;
    Svc()->AvRealPlayChangeStream(pPlayWnd, nStream);
}

void VideoBackground::OnStopPlay(N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    Svc()->AvStopPlay(pPlayWnd);
}

void VideoBackground::OnStartSound(N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    Svc()->AvStartSound(pPlayWnd);
}

void VideoBackground::OnStopSound()
{
    if (m_bClosing)
        return;
    Svc()->AvStopSound();
}

void VideoBackground::OnStartIntercom(N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    emit finish_playsound(Svc()->AvStartIntercom(pPlayWnd));
}

void VideoBackground::OnStartIntercom(CHN_ID lChnId)
{
    if (m_bClosing)
        return;
    emit finish_playsound(Svc()->AvStartIntercom(lChnId));
}

void VideoBackground::OnStopIntercom()
{
    if (m_bClosing)
        return;
    emit finish_playsound(Svc()->AvStopIntercom());
}

void VideoBackground::OnGotoPreset(CHN_ID nChn, int nPreset)
{
    if (m_bClosing)
        return;
    Svc()->PtzGotoPreset(nChn, nPreset);
}

void VideoBackground::OnPlayEvent(N_HWND pPlayWnd, CEventBean* pEvent)
{
    if (!m_bClosing)
        Svc()->AvOnReportEvent(pPlayWnd, pEvent);
    delete pEvent;
}

void VideoBackground::OnPlayTrans(N_HWND pPlayWnd, CHN_ID nChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint lPlaySrc,
                                  uint ulSession)
{
    if (m_bClosing)
        return;
    const int nRet = Svc()->AvPlayTransByTime(pPlayWnd, nChnId, lBeginTime, lEndTime, lPlaySrc, ulSession);
    emit finish_playback(nRet, lPlaySrc);
}

void VideoBackground::OnStepBack(N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    Svc()->AvStepBack(pPlayWnd);
}

void VideoBackground::OnStepForward(N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    Svc()->AvStepForward(pPlayWnd);
}

void VideoBackground::OnSetPlayPos(N_TIME_T lTime, N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    Svc()->AvSetPlayTime(pPlayWnd, lTime);
}

void VideoBackground::OnGetPlayTime(N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    int nTime = 0;
    if (Svc()->AvGetPlayTime(pPlayWnd, nTime) != 0)
        nTime = 0;
    emit finish_get_play_time(nTime);
}

void VideoBackground::OnSetPlaySpeed(N_HWND pPlayWnd, int nSpeed)
{
    if (m_bClosing)
        return;
    Svc()->AvSpeedPlay(pPlayWnd, nSpeed);
}

void VideoBackground::OnPausePlay(N_HWND pPlayWnd, bool bPause)
{
    if (m_bClosing)
        return;
    Svc()->AvPausePlay(pPlayWnd, bPause ? 1 : 0);
}

void VideoBackground::OnSetSync(bool bSync)
{
    m_bSync = bSync;
}
