// Recorded playback, snapshots, local and central recording, and record searches.

#include "ServiceManager.h"

#include "media/Downloads.h"
#include "media/MediaEngine.h"
#include "media/Recordings.h"
#include "site/Rights.h"
#include "site/Site.h"
#include "store/Store.h"

#include "SimControl.h"

#include <QDateTime>
#include <QFile>

#include <atomic>

namespace {

// The simulation decodes nothing; it reports a light, steady load unless a test sets another.
std::atomic<int> g_nCpuPercent{12};

} // namespace

// Sets the value that QueryCpuUtilization reports, with no range check. The atomic lets a test set
// it while other threads read it.
void SimControl::SetCpuUtilization(int nPercent)
{
    g_nCpuPercent = nPercent;
}

int CServiceManager::AvRecordPlay(N_HWND hWnd, const CVideoRecordParam& param)
{
    if (int rc = m_pSite->enter("AvRecordPlay"))
        return rc;
    // The Guard is built on the played channel. The channel name and the time span are handed to
    // it as log parameters before refused() is asked.
    torvel::Guard guard(m_pSite, "AvRecordPlay", {param.lChnId});
    guard.params(torvel::PlaybackLogParam(guard.resourceName(), param.lBeginTime, param.lEndTime), std::string(),
                 guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    // The media engine's result goes through guard.done, and what guard.done returns is this
    // method's result.
    return guard.done(m_pSite->media()->playRecord(hWnd, param));
}

int CServiceManager::AvPlayTransByTime(N_HWND hWnd, CHN_ID lChn, N_TIME_T tBegin, N_TIME_T tEnd, unsigned int nSrc,
                                       unsigned int nSession)
{
    // The session number plays no part; nSrc reaches the media engine as an int.
    Q_UNUSED(nSession);
    if (int rc = m_pSite->enter("AvPlayTransByTime"))
        return rc;
    torvel::Guard guard(m_pSite, "AvPlayTransByTime", {lChn});
    guard.params(torvel::PlaybackLogParam(guard.resourceName(), tBegin, tEnd), std::string(), guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    return guard.done(m_pSite->media()->playTrans(hWnd, lChn, tBegin, tEnd, static_cast<int>(nSrc)));
}

int CServiceManager::AvFilePlay(N_HWND hWnd, const char* pszPath)
{
    if (int rc = m_pSite->enter("AvFilePlay"))
        return rc;
    // Checked after enter, so a refusal from enter comes first even for a null path.
    if (!pszPath)
        return SVC_ERR_INVALID_PARAM;
    // The path arrives in the local 8-bit encoding; decodeName turns it into a QString.
    return m_pSite->media()->playFile(hWnd, QFile::decodeName(pszPath));
}

int CServiceManager::AvGetFileTime(N_HWND hWnd, int* pnSeconds)
{
    // This call, like most playback controls below, goes straight to the media engine without
    // enter.
    if (!pnSeconds)
        return SVC_ERR_INVALID_PARAM;
    return m_pSite->media()->fileTime(hWnd, *pnSeconds);
}

int CServiceManager::AvSpeedPlay(N_HWND hWnd, int nSpeed)
{
    // Speed changes pass only the fault check, not enter.
    if (int rc = m_pSite->faults().check("AvSpeedPlay"))
        return rc;
    return m_pSite->media()->setSpeed(hWnd, nSpeed);
}

int CServiceManager::AvGetPlaySpeed(N_HWND hWnd, int& nSpeed)
{
    return m_pSite->media()->speed(hWnd, nSpeed);
}

int CServiceManager::AvPausePlay(N_HWND hWnd, int nPause)
{
    return m_pSite->media()->pause(hWnd, nPause != 0);
}

int CServiceManager::AvStepBack(N_HWND hWnd)
{
    return m_pSite->media()->step(hWnd, -1);
}

int CServiceManager::AvStepForward(N_HWND hWnd)
{
    return m_pSite->media()->step(hWnd, 1);
}

int CServiceManager::AvSetPlayTime(N_HWND hWnd, N_TIME_T tTime)
{
    return m_pSite->media()->setTime(hWnd, tTime);
}

int CServiceManager::AvGetPlayTime(N_HWND hWnd, int& tTime)
{
    return m_pSite->media()->time(hWnd, tTime);
}

int CServiceManager::AvGetPlaySrc(N_HWND hWnd, RECORD_SRC_E& enSrc)
{
    int nSrc = 0;
    const int rc = m_pSite->media()->source(hWnd, nSrc);
    // enSrc is written only on success; otherwise it keeps its old value.
    if (rc == 0)
        enSrc = static_cast<RECORD_SRC_E>(nSrc);
    return rc;
}

int CServiceManager::AvSnapshot(N_HWND hWnd, int nMode, std::string& strFile)
{
    // The snapshot mode has no effect.
    Q_UNUSED(nMode);
    if (int rc = m_pSite->enter("AvSnapshot"))
        return rc;
    return m_pSite->media()->snapshot(hWnd, strFile);
}

int CServiceManager::AvStartRecord(N_HWND hWnd)
{
    if (int rc = m_pSite->enter("AvStartRecord"))
        return rc;
    return m_pSite->media()->startRecord(hWnd);
}

int CServiceManager::AvStopRecord(N_HWND hWnd)
{
    return m_pSite->media()->stopRecord(hWnd);
}

int CServiceManager::AvStartManualRec(N_HWND hWnd)
{
    if (int rc = m_pSite->enter("AvStartManualRec"))
        return rc;
    return m_pSite->media()->manualRecord(hWnd, true);
}

int CServiceManager::AvStopManualRec(N_HWND hWnd)
{
    return m_pSite->media()->manualRecord(hWnd, false);
}

int CServiceManager::QueryCpuUtilization(int* pnPercent)
{
    // A null pointer is refused before the fault check, so that check is skipped for it.
    if (!pnPercent)
        return SVC_ERR_INVALID_PARAM;
    if (int rc = m_pSite->faults().check("QueryCpuUtilization"))
        return rc;
    *pnPercent = g_nCpuPercent;
    return SVC_OK;
}

// The channel must exist and be a video channel. Results are appended to lstRecord, not put in its
// place.
int CServiceManager::AvSearchRecord(CHN_ID lChn, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd,
                                    RECORD_LIST& lstRecord)
{
    if (int rc = m_pSite->enter("AvSearchRecord"))
        return rc;
    CChannelBean chn;
    if (GetChnInfo(lChn, chn) != 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
        return SVC_ERR_CAMERA_NOT_EXIST;
    // A local search reads the index kept in the store and does not depend on the channel's
    // storage sources.
    if (nSrc == RECORD_SRC_LOCAL) {
        // The recordings this client made itself, as AvStopRecord indexed them.
        RECORD_LIST found;
        m_pSite->store().read([&](sqlite3* db) { found = torvel::recordings::SearchLocal(db, lChn, tBegin, tEnd); });
        lstRecord.insert(lstRecord.end(), found.begin(), found.end());
        return SVC_OK;
    }
    // Any bit shared by nSrc and m_nStoreSrc passes. A source the channel does not store to gives
    // SVC_ERR_NO_MATCH.
    if (!(chn.m_nStoreSrc & nSrc))
        return SVC_ERR_NO_MATCH;
    torvel::recordings::SimulateSearchLatency();
    // The simulated search is given the system clock and whether the channel is an analysis
    // channel.
    const RECORD_LIST found = torvel::recordings::Search(lChn, nSrc, nType, tBegin, tEnd,
                                                         static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()),
                                                         torvel::recordings::IsAnalysisChannel(lChn));
    lstRecord.insert(lstRecord.end(), found.begin(), found.end());
    return SVC_OK;
}

// An impossible year or month, such as month 13, is refused. The result is reset and echoes the
// query's fields. Channels that are not found, or do not store to nRecSrc, are skipped without
// error.
int CServiceManager::AvQureryRecordMonthStatus(const CRecMonthInfo& query, CRecMonthResult& result)
{
    if (int rc = m_pSite->enter("AvQureryRecordMonthStatus"))
        return rc;
    const QDate first(query.nYear, query.nMonth, 1);
    if (!first.isValid())
        return SVC_ERR_INVALID_PARAM;
    torvel::recordings::SimulateSearchLatency();
    result = CRecMonthResult();
    result.lstChnId = query.lstChnId;
    result.nRecSrc = query.nRecSrc;
    result.nYear = query.nYear;
    result.nMonth = query.nMonth;
    result.nQueryMode = query.nQueryMode;
    const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    for (CHN_ID lChn : query.lstChnId) {
        CChannelBean chn;
        if (GetChnInfo(lChn, chn) != 0 || !(chn.m_nStoreSrc & query.nRecSrc))
            continue;
        const bool bAnalysis = torvel::recordings::IsAnalysisChannel(lChn);
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            // nDayStatus is indexed from 0, so day d goes to slot d - 1.
            const int n = torvel::recordings::DayStatus(lChn, query.nRecSrc, QDate(query.nYear, query.nMonth, d), tNow,
                                                        bAnalysis);
            // Normal recordings mark a day over event ones, which mark it over none.
            int& cur = result.nDayStatus[d - 1];
            // 1 wins over 2, which wins over 0. If one channel gives 2 on a day and another gives
            // 1, the day ends as 1 in either order. A 0 never overwrites.
            if (n == 1 || (n == 2 && cur == 0))
                cur = n;
        }
    }
    return SVC_OK;
}

int CServiceManager::AvRecordStartDownload(CHN_ID lChn, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, int nSpeed)
{
    if (int rc = m_pSite->enter("AvRecordStartDownload"))
        return rc;
    torvel::Guard guard(m_pSite, "AvRecordStartDownload", {lChn});
    if (int rc = guard.refused())
        return rc;
    CChannelBean chn;
    // The checks run in order: the channel must be video, then allow downloads, then have a
    // positive span and a center, device or backup source.
    if (GetChnInfo(lChn, chn) != 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
        return guard.done(SVC_ERR_CAMERA_NOT_EXIST);
    if (!(chn.m_nAbility & CHN_ABILITY_DOWNLOAD))
        return guard.done(SVC_ERR_NO_RIGHT);
    // A zero-length span, where tEnd equals tBegin, is refused.
    if (tEnd <= tBegin || (nSrc != RECORD_SRC_CENTER && nSrc != RECORD_SRC_DEVICE && nSrc != RECORD_SRC_BACKUP))
        return guard.done(SVC_ERR_INVALID_PARAM);
    // SVC_OK is reported once the download has been handed to start.
    m_pSite->downloads()->start(lChn, nSrc, nType, tBegin, tEnd, nSpeed);
    return guard.done(SVC_OK);
}

int CServiceManager::BatchTaskStop(unsigned int nTaskId)
{
    if (int rc = m_pSite->enter("BatchTaskStop"))
        return rc;
    // Downloads and batch configurations share one id space: the id names one or the other.
    const int rc = m_pSite->downloads()->stop(nTaskId);
    // Only SVC_ERR_NOT_FOUND from the downloads passes the id on to the batch stop; any other
    // result is returned as it is.
    return rc == SVC_ERR_NOT_FOUND ? m_pSite->stopBatch(nTaskId) : rc;
}

int CServiceManager::AvRecordReDownload(const CDownloadTaskBean& task)
{
    if (int rc = m_pSite->enter("AvRecordReDownload"))
        return rc;
    // The task is handed whole to the downloads, which decide whether it can resume.
    return m_pSite->downloads()->resume(task);
}

int CServiceManager::AvRecordDownloadTaskClear(unsigned int nTaskId)
{
    if (int rc = m_pSite->enter("AvRecordDownloadTaskClear"))
        return rc;
    // Takes the task off the downloads' list; the result is theirs.
    return m_pSite->downloads()->forget(nTaskId);
}
