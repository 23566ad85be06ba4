#include "video_playback_mgr.h"

#include "video_play_status_bean.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QFile>
#include <QTimer>

VideoPlaybackMgr::VideoPlaybackMgr(VideoPlayStatusBean* pStatusBean, N_HWND hWnd, int nWndId, QObject* parent)
    : QObject(parent), m_lChnId(-1), m_nRecSrc(0), m_nRecType(RECORD_TYPE_ALL), m_nWndId(nWndId),
      m_pStatusBean(pStatusBean), m_hWnd(hWnd), m_oPlayDate(QDate::currentDate()), m_lBeginTime(-1), m_lEndTime(-1),
      m_bCutMark(false), m_bLockMark(false), m_bDownloadMark(false), m_pPlayTimer(new QTimer(this))
{
    m_pPlayTimer->setInterval(kPlayTimerMs);
    connect(m_pPlayTimer, &QTimer::timeout, this, &VideoPlaybackMgr::OnPlayTimer);
}

void VideoPlaybackMgr::UpdatePlayTimer()
{
    const int nType = m_pStatusBean->m_status.enPlayType;
    if (nType < VIDEO_PLAY_FILE || nType > VIDEO_PLAY_TRANS) {
        m_bCutMark = false;
        m_bLockMark = false;
        m_bDownloadMark = false;
        m_pPlayTimer->stop();
        return;
    }
    if (!m_pPlayTimer->isActive())
        m_pPlayTimer->start();
}

void VideoPlaybackMgr::StopPlayTimer()
{
    m_pPlayTimer->stop();
    emit refresh_slider(-1);
}

void VideoPlaybackMgr::Reset()
{
    m_mapRecords.clear();
}

bool VideoPlaybackMgr::IsDateEmpty() const
{
    int tBegin = 0;
    int tEnd = 0;
    CCommonUtil::GetDayBeginEndTime(m_oPlayDate, tBegin, tEnd);
    for (const RECORD_LIST& lst : m_mapRecords) {
        for (const CRecordBean& rec : lst) {
            if (rec.lEndTime >= tBegin && rec.lBeginTime <= tEnd)
                return false;
        }
    }
    return true;
}

void VideoPlaybackMgr::PausePlay(bool bPause)
{
    emit pause_play(m_hWnd, bPause);
}

void VideoPlaybackMgr::OnSetPlayPos(int nPos)
{
    if (m_lBeginTime < 0 || m_lEndTime <= m_lBeginTime)
        return;
    const qint64 nSpan = static_cast<qint64>(m_lEndTime) - m_lBeginTime;
    const N_TIME_T lTime = m_lBeginTime + static_cast<N_TIME_T>(nSpan * qBound(0, nPos, 1000) / 1000);
    emit set_play_pos(lTime, m_hWnd);
}

void VideoPlaybackMgr::OnPlayFile(N_HWND hWnd, QString strFile)
{
    const int nRet = CServiceManager::GetInstance()->AvFilePlay(hWnd, QFile::encodeName(strFile).constData());
    if (nRet != 0)
        emit set_err_msg(nRet);
}

void VideoPlaybackMgr::OnFinishPlayback(int lRet, uint enSrc)
{
    m_nRecSrc = static_cast<int>(enSrc);
    if (lRet != 0)
        emit set_err_msg(lRet);
}

void VideoPlaybackMgr::OnFinishGetPlayTime(N_TIME_T lTime)
{
    if (lTime <= 0 || m_lBeginTime < 0 || m_lEndTime <= m_lBeginTime)
        return;
    const qint64 nSpan = static_cast<qint64>(m_lEndTime) - m_lBeginTime;
    const qint64 nPos = (static_cast<qint64>(qBound(m_lBeginTime, lTime, m_lEndTime)) - m_lBeginTime) * 1000 / nSpan;
    emit refresh_slider(static_cast<int>(nPos));
}

void VideoPlaybackMgr::OnPlayTimer()
{
    emit get_play_time(m_hWnd);
}
