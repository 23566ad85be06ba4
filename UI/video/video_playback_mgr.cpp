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
    m_lstSmartRecords.clear();
    m_lstTags.clear();
    m_lstLocks.clear();
    emit records_reset(m_nWndId);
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

void VideoPlaybackMgr::PlayRecords(CHN_ID lChnId, const RECORD_LIST& lstRecord, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    m_lChnId = lChnId;
    m_lBeginTime = lBeginTime;
    m_lEndTime = lEndTime;
    emit play_record(lChnId, new RECORD_LIST(lstRecord), lBeginTime, m_hWnd, PLAYBACK_SPEED_NORMAL);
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
    emit playback_finished(m_nWndId, lRet, enSrc);
}

void VideoPlaybackMgr::OnFinishGetPlayTime(N_TIME_T lTime)
{
    emit play_time(m_nWndId, lTime);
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

void VideoPlaybackMgr::PlayRecordFile(const CRecordBean& oRecord, int nSpeed)
{
    m_oCurRecord = oRecord;
    m_lChnId = oRecord.lChnId;
    m_nRecSrc = oRecord.enSrc;
    m_nRecType = oRecord.enType;
    m_lBeginTime = oRecord.lBeginTime;
    m_lEndTime = oRecord.lEndTime;
    emit play_record(&m_oCurRecord, m_hWnd, nSpeed);
}

void VideoPlaybackMgr::AttachWorker(VideoBackground* pWorker)
{
    VideoBackground::RegisterTypes();
    VideoBackground* w = pWorker;
    const auto q = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    // Requests.
    connect(this, &VideoPlaybackMgr::search_record, w, &VideoBackground::OnStartSearch, q);
    connect(this, &VideoPlaybackMgr::search_and_playback, w, &VideoBackground::OnSearchAndPlayback, q);
    connect(this, &VideoPlaybackMgr::search_alarmrec, w, &VideoBackground::OnAlarmRecordSearch, q);
    connect(this, &VideoPlaybackMgr::record_smartsearch, w, &VideoBackground::OnSmartSearchAndPlayback, q);
    connect(this, &VideoPlaybackMgr::search_record_local, w, &VideoBackground::OnStartSearchLocalRec, q);
    connect(this, &VideoPlaybackMgr::search_picture, w, &VideoBackground::OnStartSearchPic, q);
    connect(this, QOverload<QList<CHN_ID>*, N_TIME_T, N_TIME_T, uint, QString>::of(&VideoPlaybackMgr::search_tags), w,
            &VideoBackground::OnSearchRecordTags, q);
    connect(this, QOverload<CHN_ID, QDate, uint>::of(&VideoPlaybackMgr::search_tags), w,
            &VideoBackground::OnSearchOneChnIdTag, q);
    connect(this, QOverload<QList<CHN_ID>*, N_TIME_T, N_TIME_T, int>::of(&VideoPlaybackMgr::search_locks), w,
            &VideoBackground::OnSearchRecordLocks, q);
    connect(this, QOverload<CHN_ID, QDate, uint>::of(&VideoPlaybackMgr::search_locks), w,
            &VideoBackground::OnSearchOneChnLock, q);
    connect(this, &VideoPlaybackMgr::searchrec_dailystatus, w, &VideoBackground::OnSearchRecDailyStatus, q);
    connect(this, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(&VideoPlaybackMgr::play_record),
            w, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(&VideoBackground::OnPlayback), q);
    connect(this, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, N_HWND, int>::of(&VideoPlaybackMgr::play_record), w,
            QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, N_HWND, int>::of(&VideoBackground::OnPlayback), q);
    connect(this, QOverload<CRecordBean*, N_HWND, int>::of(&VideoPlaybackMgr::play_record), w,
            QOverload<CRecordBean*, N_HWND, int>::of(&VideoBackground::OnPlayback), q);
    connect(this, &VideoPlaybackMgr::play_smartrecord, w, &VideoBackground::OnPlaySmartRecord, q);
    connect(this, &VideoPlaybackMgr::set_play_pos, w, &VideoBackground::OnSetPlayPos, q);
    connect(this, &VideoPlaybackMgr::pause_play, w, &VideoBackground::OnPausePlay, q);
    connect(this, &VideoPlaybackMgr::set_play_speed, w, &VideoBackground::OnSetPlaySpeed, q);
    connect(this, &VideoPlaybackMgr::get_play_time, w, &VideoBackground::OnGetPlayTime, q);
    connect(this, &VideoPlaybackMgr::sync_play_time, w, &VideoBackground::OnSyncPlayTime, q);
    connect(this, &VideoPlaybackMgr::sig_setsync, w, &VideoBackground::OnSetSync, q);
    connect(this, &VideoPlaybackMgr::add_tag, w, &VideoBackground::OnAddTag, q);
    connect(this, &VideoPlaybackMgr::modify_del_tag, w, &VideoBackground::OnModifyOrDelTag, q);
    connect(this, &VideoPlaybackMgr::add_lock, w, &VideoBackground::OnAddLock, q);
    connect(this, &VideoPlaybackMgr::del_lock, w, &VideoBackground::OnDelLock, q);
    // Results.
    connect(w, &VideoBackground::finish_recsearch, this, &VideoPlaybackMgr::OnFinishRecSearch, q);
    connect(w, QOverload<int, CHN_RECORD_MAP*>::of(&VideoBackground::finish_search), this,
            QOverload<int, CHN_RECORD_MAP*>::of(&VideoPlaybackMgr::OnFinishSearch), q);
    connect(w, QOverload<int, CHN_SNAP_MAP*>::of(&VideoBackground::finish_search), this,
            QOverload<int, CHN_SNAP_MAP*>::of(&VideoPlaybackMgr::OnFinishSearch), q);
    connect(w, &VideoBackground::finish_alarmrec_search, this, &VideoPlaybackMgr::OnFinishAlarmSearch, q);
    connect(w, &VideoBackground::finish_smartsearch, this, &VideoPlaybackMgr::OnFinishSmartSearch, q);
    connect(w, &VideoBackground::finish_playback, this, &VideoPlaybackMgr::OnFinishPlayback, q);
    connect(w, &VideoBackground::finish_fileplayback, this, &VideoPlaybackMgr::OnFinishRecFilePlayback, q);
    connect(w, &VideoBackground::finish_smartplay, this, &VideoPlaybackMgr::OnFinishSmartPlay, q);
    connect(w, &VideoBackground::finish_get_play_time, this, &VideoPlaybackMgr::OnFinishGetPlayTime, q);
    connect(w, QOverload<int, QDate, RECORDTAG_LIST*>::of(&VideoBackground::finish_tagsearch), this,
            &VideoPlaybackMgr::OnFinishTagSearch, q);
    connect(w, QOverload<int, CHN_TAG_MAP*>::of(&VideoBackground::finish_tagsearch), this,
            &VideoPlaybackMgr::OnFinishTagsSearch, q);
    connect(w, &VideoBackground::finish_addtag, this, &VideoPlaybackMgr::OnFinishAddTag, q);
    connect(w, QOverload<int, QDate, CPlaybackTagInfo*, bool>::of(&VideoBackground::finish_modify_del), this,
            QOverload<int, QDate, CPlaybackTagInfo*, bool>::of(&VideoPlaybackMgr::OnFinishModifyDelTag), q);
    connect(w, QOverload<int, CPlaybackTagInfo*, bool>::of(&VideoBackground::finish_modify_del), this,
            QOverload<int, CPlaybackTagInfo*, bool>::of(&VideoPlaybackMgr::OnFinishModifyDelTag), q);
    connect(w, QOverload<int, QDate, RECORDLOCK_LIST*>::of(&VideoBackground::finish_locksearch), this,
            QOverload<int, QDate, RECORDLOCK_LIST*>::of(&VideoPlaybackMgr::OnFinishLockSearch), q);
    connect(w, QOverload<int, CHN_LOCK_MAP*>::of(&VideoBackground::finish_locksearch), this,
            QOverload<int, CHN_LOCK_MAP*>::of(&VideoPlaybackMgr::OnFinishLockSearch), q);
    connect(w, &VideoBackground::finish_addlock, this, &VideoPlaybackMgr::OnFinishAddLock, q);
    connect(w, &VideoBackground::finish_dellock, this, &VideoPlaybackMgr::OnFinishDelLock, q);
    connect(w, &VideoBackground::finish_rec_dailystatus, this, &VideoPlaybackMgr::OnFinshRecDailyStatus, q);
}

void VideoPlaybackMgr::OnFinishRecFilePlayback(CHN_ID lChnId, int lRet)
{
    Q_UNUSED(lChnId);
    m_nRecSrc = m_oCurRecord.enSrc;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit playback_finished(m_nWndId, lRet, static_cast<uint>(m_oCurRecord.enSrc));
}

void VideoPlaybackMgr::OnFinishSmartPlay(int lRet)
{
    if (lRet == 0)
        emit smartplay_success();
}

void VideoPlaybackMgr::OnFinishRecSearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pResult)
{
    const bool bChanged = lChnId != m_lChnId || oDate != m_oPlayDate;
    m_lChnId = lChnId;
    m_oPlayDate = oDate;
    m_mapRecords = pResult ? *pResult : SRC_RECORD_MAP();
    delete pResult;
    // Tags and locks of another day must not stay on this one's timeline.
    if (bChanged) {
        m_lstSmartRecords.clear();
        m_lstTags.clear();
        m_lstLocks.clear();
    }
    N_TIME_T lBegin = 0;
    N_TIME_T lEnd = 0;
    VideoBackground::GetDayRange(oDate, lBegin, lEnd);
    m_lBeginTime = lBegin;
    m_lEndTime = lEnd;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit records_found(lChnId, oDate);
    if (bChanged)
        emit finish_setchannel();
}

void VideoPlaybackMgr::OnFinishSearch(int lRet, std::map<CHN_ID, RECORD_LIST>* pResult)
{
    if (lRet != 0)
        emit set_err_msg(lRet);
    if (pResult)
        emit local_records_found(*pResult);
    delete pResult;
}

void VideoPlaybackMgr::OnFinishSearch(int lRet, std::map<CHN_ID, SNAP_LIST>* pResult)
{
    if (lRet != 0)
        emit set_err_msg(lRet);
    if (pResult)
        emit pictures_found(*pResult);
    delete pResult;
}

void VideoPlaybackMgr::OnFinishAlarmSearch(int lRet, QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pResult)
{
    if (lRet != 0)
        emit set_err_msg(lRet);
    if (pResult)
        emit alarm_records_found(*pResult);
    delete pResult;
}

void VideoPlaybackMgr::OnFinishSmartSearch(CHN_ID lChnId, int lRet, QDate oDate,
                                           QMap<RECORD_SRC_E, RECORD_LIST>* pComResult,
                                           QPair<RECORD_SRC_E, RECORD_LIST>* pSmartResult, bool bSmartOnly)
{
    m_lChnId = lChnId;
    m_oPlayDate = oDate;
    // A smart-only search ran no ordinary search: the day's ordinary recordings stay.
    if (!bSmartOnly && pComResult)
        m_mapRecords = *pComResult;
    m_lstSmartRecords = pSmartResult ? pSmartResult->second : RECORD_LIST();
    delete pComResult;
    delete pSmartResult;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit smart_records_found(lChnId, oDate);
}

void VideoPlaybackMgr::OnFinishTagSearch(int lRet, QDate oDate, RECORDTAG_LIST* pResult)
{
    if (oDate == m_oPlayDate)
        m_lstTags = (lRet == 0 && pResult) ? *pResult : RECORDTAG_LIST();
    delete pResult;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit tags_changed();
}

void VideoPlaybackMgr::OnFinishTagsSearch(int lRet, std::map<CHN_ID, RECORDTAG_LIST>* pResult)
{
    if (lRet != 0)
        emit set_err_msg(lRet);
    if (pResult)
        emit tags_found(*pResult);
    delete pResult;
}

void VideoPlaybackMgr::OnFinishAddTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo)
{
    if (lRet == 0 && pTagInfo && oDate == m_oPlayDate && pTagInfo->lChnId == m_lChnId)
        m_lstTags.push_back(*pTagInfo);
    delete pTagInfo;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit tags_changed();
}

void VideoPlaybackMgr::OnFinishModifyDelTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo, bool bDel)
{
    Q_UNUSED(oDate);
    OnFinishModifyDelTag(lRet, pTagInfo, bDel);
}

void VideoPlaybackMgr::OnFinishModifyDelTag(int lRet, CPlaybackTagInfo* pTagInfo, bool bDel)
{
    if (lRet == 0 && pTagInfo) {
        for (auto it = m_lstTags.begin(); it != m_lstTags.end(); ++it) {
            if (it->strTagId != pTagInfo->strTagId)
                continue;
            if (bDel)
                m_lstTags.erase(it);
            else
                it->strTagName = pTagInfo->strTagName;
            break;
        }
    }
    delete pTagInfo;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit tags_changed();
}

void VideoPlaybackMgr::OnFinishLockSearch(int lRet, QDate oDate, RECORDLOCK_LIST* pResult)
{
    if (oDate == m_oPlayDate)
        m_lstLocks = (lRet == 0 && pResult) ? *pResult : RECORDLOCK_LIST();
    delete pResult;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit locks_changed();
}

void VideoPlaybackMgr::OnFinishLockSearch(int lRet, std::map<CHN_ID, RECORDLOCK_LIST>* pResult)
{
    if (lRet != 0)
        emit set_err_msg(lRet);
    if (pResult)
        emit locks_found(*pResult);
    delete pResult;
}

void VideoPlaybackMgr::OnFinishAddLock(int lRet, CPlaybackLockInfo* pLockInfo)
{
    if (lRet == 0 && pLockInfo && pLockInfo->lChnId == m_lChnId)
        m_lstLocks.push_back(*pLockInfo);
    delete pLockInfo;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit locks_changed();
}

void VideoPlaybackMgr::OnFinishDelLock(int lRet, CPlaybackLockInfo* pLockInfo)
{
    if (lRet == 0 && pLockInfo) {
        for (auto it = m_lstLocks.begin(); it != m_lstLocks.end(); ++it) {
            if (it->strLockId == pLockInfo->strLockId) {
                m_lstLocks.erase(it);
                break;
            }
        }
    }
    delete pLockInfo;
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit locks_changed();
}

void VideoPlaybackMgr::OnFinshRecDailyStatus(CRecMonthResult* pResult)
{
    if (pResult)
        emit month_status(*pResult);
    delete pResult;
}
