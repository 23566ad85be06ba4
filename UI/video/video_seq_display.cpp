/*
 * Steps a window through a sequence's resources. Start fetches the sequence from the library,
 * plays its first entry and asks for a timer of the sequence's interval. Each timeout, Next or
 * Prev moves the index, and ShowCurrent wraps it around before it plays that entry. The timer is
 * driven only through the start_timer and stop_timer signals. While no sequence runs, the same
 * timer fires at the retry interval, and OnTimeout replays a live channel that was requested but
 * is not playing.
 */
#include "video_seq_display.h"
#include "svc_access.h"

#include "video_play.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>

VideoSeqDisplay::VideoSeqDisplay(VideoPlay* pPlay, QObject* parent)
    : QObject(parent), m_nIndex(0), m_bPaused(false), m_pWnd(pPlay)
{
    // Id -1 marks that no sequence runs; the other methods test whether the id is positive before
    // they touch the resource list.
    m_oPatrol.m_lId = -1;
}

int VideoSeqDisplay::IntervalMs() const
{
    // Converts seconds to milliseconds in unsigned arithmetic, then casts back; an interval of 10
    // gives 10000 ms.
    return static_cast<int>(static_cast<unsigned int>(m_oPatrol.m_nInterval) * 1000u);
}

void VideoSeqDisplay::Start(COMMON_ID lSeqId)
{
    CPatrolBean patrol;
    // A failed lookup or a sequence with no resources stops any running sequence and falls back to
    // the live retry timer.
    if (CServiceManager::GetInstance()->PatrolGetElement(lSeqId, patrol) != 0 || patrol.m_vecRes.empty()) {
        Stop();
        return;
    }
    m_oPatrol = patrol;
    // The running state takes its id from the argument, not from whatever id the library filled
    // in.
    m_oPatrol.m_lId = lSeqId;
    m_nIndex = 0;
    m_bPaused = false;
    UI_LOG(2, QStringLiteral("Start wnd [%1] seq display [%2][%3]")
                  .arg(static_cast<qulonglong>(m_pWnd->GetPlayWnd()), 0, 16)
                  .arg(QString::fromStdString(m_oPatrol.m_strName))
                  .arg(lSeqId));
    // The first entry plays at once, and the timer moves on to the next entry only after one full
    // interval.
    ShowCurrent();
    emit start_timer(IntervalMs());
}

void VideoSeqDisplay::Stop()
{
    // A window that ran no sequence has nothing to report: every new window resets its sequence.
    if (m_oPatrol.m_lId > 0)
        UI_LOG(2, QStringLiteral("Stop wnd [%1] seq display [%2][%3]")
                      .arg(static_cast<qulonglong>(m_pWnd->GetPlayWnd()), 0, 16)
                      .arg(QString::fromStdString(m_oPatrol.m_strName))
                      .arg(m_oPatrol.m_lId));
    m_oPatrol.m_lId = -1;
    m_nIndex = 0;
    m_bPaused = false;
    // Stopping restarts the timer at the retry interval instead of halting it, so OnTimeout goes
    // on to do live retries.
    emit start_timer(m_nRetryMs);
}

void VideoSeqDisplay::SetRetryInterval(int nMsec)
{
    if (nMsec <= 0)
        return;
    m_nRetryMs = nMsec;
    // A running sequence keeps its own interval; the new retry interval takes effect when the
    // sequence stops.
    if (m_oPatrol.m_lId <= 0)
        emit start_timer(m_nRetryMs);
}

void VideoSeqDisplay::ShowCurrent()
{
    if (m_oPatrol.m_lId <= 0) {
        UI_LOG(3, QStringLiteral("Invalid res [%1]").arg(m_oPatrol.m_lId));
        return;
    }
    const int nCount = static_cast<int>(m_oPatrol.m_vecRes.size());
    if (nCount == 0)
        return;
    // Wraps the index at both ends: with three entries, Prev from entry 0 shows entry 2, and Next
    // from entry 2 shows entry 0.
    if (m_nIndex < 0)
        m_nIndex = nCount - 1;
    else if (m_nIndex >= nCount)
        m_nIndex = 0;
    const CPatrolRes& res = m_oPatrol.m_vecRes[static_cast<size_t>(m_nIndex)];
    CViewRes view;
    view.m_nResType = 0;
    view.m_lChnId = res.m_lChnId;
    view.m_nStream = res.m_nStream;
    view.m_nPreset = res.m_nPreset;
    view.m_strDevCode = res.m_strDevCode;
    m_pWnd->PlayRes(view);
}

void VideoSeqDisplay::Next()
{
    if (m_oPatrol.m_lId <= 0)
        return;
    ++m_nIndex;
    ShowCurrent();
    // A manual step restarts the full interval unless the sequence is paused; while paused, the
    // entry is shown but no timer starts.
    if (!m_bPaused)
        emit start_timer(IntervalMs());
}

void VideoSeqDisplay::Prev()
{
    if (m_oPatrol.m_lId <= 0) {
        UI_LOG(3, QStringLiteral("Invalid res [%1]").arg(m_oPatrol.m_lId));
        return;
    }
    --m_nIndex;
    ShowCurrent();
    if (!m_bPaused)
        emit start_timer(IntervalMs());
}

void VideoSeqDisplay::PauseResume()
{
    if (m_oPatrol.m_lId <= 0) {
        UI_LOG(3, QStringLiteral("Invalid res [%1]").arg(m_oPatrol.m_lId));
        return;
    }
    m_bPaused = !m_bPaused;
    if (m_bPaused)
        emit stop_timer();
    else
        emit start_timer(IntervalMs());
}

void VideoSeqDisplay::OnTimeout()
{
    if (m_oPatrol.m_lId > 0) {
        ++m_nIndex;
        ShowCurrent();
        return;
    }
    const CPlayStatusBean& status = m_pWnd->GetPlayStatus();
    // Only a live window whose status still says requested is replayed; when the status asks for
    // automatic stream choice, 255 is passed instead of the stored stream.
    if (m_pWnd->IsLive() && status.enPlayType == VIDEO_PLAY_LIVE_REQUESTED)
        m_pWnd->PlayLive(status.lChnId, status.bAutoStream ? 255 : status.nStream);
}
