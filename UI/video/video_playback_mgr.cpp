/*
 * Drives record playback for one video window by sending queued requests to a background worker
 * and turning its answers into refresh signals for the window's panels. Day searches of records,
 * tags and locks are cached per date in m_mapRecords, m_mapTags and m_mapLocks, so returning to a
 * cached day only resets the panel. The Pending counters m_searches, m_tagSearches and
 * m_lockSearches set requests sent against answers arrived. Record answers that are marked stale
 * or belong to a channel other than m_lAskedChnId are dropped, and tag and lock day answers marked
 * stale are dropped too. Requests carry heap copies, and answer pointers are taken over here and
 * deleted once read.
 */
#include "video_playback_mgr.h"

#include "video_play_helpers.h"
#include "video_play_status_bean.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

using videoplay::ShowFailure;
using videoplay::Svc;

// Pops strText up through the shared PopInfo instance; the other PopMsg fields are passed as fixed
// values.
void ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, std::string(), -1, std::string()));
}

// QDateTime converts in local time, so a time near midnight lands on the local calendar day.
QDate DateOf(N_TIME_T t)
{
    return QDateTime::fromSecsSinceEpoch(t).date();
}

// Seconds of local 00:00:00 on oDate; IsDateEmpty pairs it with DayEnd, while GetRecordSource adds
// 86399 to it.
N_TIME_T DayStart(const QDate& oDate)
{
    return static_cast<N_TIME_T>(QDateTime(oDate, QTime(0, 0, 0)).toSecsSinceEpoch());
}

// Seconds of local 23:59:59, the last second of oDate, taken as inclusive by callers.
N_TIME_T DayEnd(const QDate& oDate)
{
    return static_cast<N_TIME_T>(QDateTime(oDate, QTime(23, 59, 59)).toSecsSinceEpoch());
}

// The days a lock spans, the first to the last.
QList<QDate> DaysOf(const CPlaybackLockInfo& oLock)
{
    // A lock from 23:00 one day to 01:00 the next yields both dates; an end before the begin
    // yields an empty list, and an invalid begin date stops the loop at once.
    QList<QDate> days;
    const QDate oLast = DateOf(oLock.lEndTime);
    for (QDate d = DateOf(oLock.lBeginTime); d.isValid() && d <= oLast; d = d.addDays(1))
        days << d;
    return days;
}

// Order in which GetRecordSource and IsDateEmpty check sources: centre comes first, so it wins
// when more than one source covers the day.
const RECORD_SRC_E kSources[] = {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP};

// Takes what a worker handed over: a copy (empty when it sent none), the original deleted.
template <typename T> T TakeResult(T* p)
{
    // Owning p deletes it on return whether it was null or not; the caller keeps only the copy.
    const std::unique_ptr<T> owned(p);
    return owned ? *owned : T();
}

// Takes a changed tag or lock the worker handed over; false after a failure, which is shown.
template <typename T> bool TakeChanged(int lRet, T* p, T& out)
{
    // The handed-over object is deleted on every path, the failed ones included.
    const std::unique_ptr<T> owned(p);
    if (lRet != 0)
        ShowFailure(lRet);
    // A success with a null pointer also gives false, but without a message.
    if (lRet != 0 || !owned)
        return false;
    out = *owned;
    return true;
}

// The tags or locks of a day the manager holds already; the caller then only resets its panel.
template <typename List> bool CachedDay(const QMap<QDate, List>& map, const QDate& oDate, List* pOut)
{
    // pOut is cleared first, so on a miss the caller holds an empty list rather than another
    // day's.
    if (pOut)
        pOut->clear();
    auto it = map.constFind(oDate);
    if (it == map.constEnd())
        return false;
    if (pOut)
        *pOut = it.value();
    return true;
}

// Keeps a day's search answer of tags or locks, sorted by time; false when the answer came too
// late or failed (shown), and a failed search leaves the cached list as it was: it says nothing
// about the day.
template <typename Pending, typename List>
bool KeepDayAnswer(Pending& searches, QMap<QDate, List>& map, int lRet, const QDate& oDate, List* pList, List& out)
{
    // The list is taken and its pointer freed before any early return, so a late or failed answer
    // still releases the worker's object.
    out = TakeResult(pList);
    // Arrived counts this answer; true means it answers a request made stale, so it is neither
    // cached nor shown.
    if (searches.Arrived())
        return false;
    if (lRet != 0) {
        ShowFailure(lRet);
        return false;
    }
    // Sorted before caching, so the cached list and the caller's copy hold the same order.
    SortByTime(out);
    // insert replaces any list cached earlier for the day.
    map.insert(oDate, out);
    return true;
}

// Every channel's list of a channel-list search, sorted by time.
template <typename List> std::map<CHN_ID, List> SortedPerChannel(std::map<CHN_ID, List>* pResult)
{
    // A null result gives an empty map; each channel's list is then sorted in place.
    std::map<CHN_ID, List> result = TakeResult(pResult);
    for (auto& entry : result)
        SortByTime(entry.second);
    return result;
}

} // namespace

// Counts one answer in: nExpected drops by one but never below zero. While nStale is positive the
// answer is one of those marked stale, so it uses up one mark and returns true; e.g. nStale 2
// makes the next two answers return true and the third false.
bool VideoPlaybackMgr::Pending::Arrived()
{
    nExpected = std::max(0, nExpected - 1);
    if (nStale <= 0)
        return false;
    --nStale;
    return true;
}

// Starts with no channel (-1), no play source, every record type and today's date; the cut and
// lock begin times are -1, meaning no open mark, and the slider timer is made lazily by
// UpdatePlayTimer.
VideoPlaybackMgr::VideoPlaybackMgr(VideoPlayStatusBean* pPlayStatus, N_HWND hWnd, int nWndId, QObject* parent)
    : QObject(parent), m_lChnId(-1), m_enPlaySrc(RECORD_SRC_NONE), m_enRecType(RECORD_TYPE_ALL), m_nWndId(nWndId),
      m_hWnd(hWnd), m_pPlayStatus(pPlayStatus), m_oDate(QDate::currentDate()), m_lCutBeginTime(-1),
      m_lLockBeginTime(-1), m_pPlayTimer(nullptr), m_bFilePlay(false), m_lAskedChnId(-1)
{
}

// Stops the timer before deleting it; deleting a child QObject also removes it from this parent,
// so it is not deleted twice.
VideoPlaybackMgr::~VideoPlaybackMgr()
{
    if (m_pPlayTimer)
        m_pPlayTimer->stop();
    delete m_pPlayTimer;
}

// Each status accessor returns a neutral value when no status bean was given, so callers need not
// test m_pPlayStatus.
int VideoPlaybackMgr::PlayType() const
{
    return m_pPlayStatus ? m_pPlayStatus->m_status.enPlayType : VIDEO_PLAY_NONE;
}

int VideoPlaybackMgr::StatusSpeed() const
{
    return m_pPlayStatus ? m_pPlayStatus->m_status.enSpeed : PLAYBACK_SPEED_NORMAL;
}

CHN_ID VideoPlaybackMgr::StatusChannel() const
{
    return m_pPlayStatus ? m_pPlayStatus->m_status.lChnId : -1;
}

void VideoPlaybackMgr::AttachWorker(VideoBackground* pWorker)
{
    // Called before connecting: queued connections can only copy argument types known to Qt's
    // meta-type system.
    VideoBackground::RegisterTypes();
    VideoBackground* w = pWorker;
    // Queued, so every request and answer runs in the receiver's thread; UniqueConnection keeps a
    // repeated AttachWorker with the same worker from linking twice, so each answer is handled
    // once.
    const auto q = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    // Requests.
    connect(this, &VideoPlaybackMgr::search_record, w, &VideoBackground::OnStartSearch, q);
    connect(this, &VideoPlaybackMgr::search_and_playback, w, &VideoBackground::OnSearchAndPlayback, q);
    connect(this, &VideoPlaybackMgr::search_alarmrec, w, &VideoBackground::OnAlarmRecordSearch, q);
    connect(this, &VideoPlaybackMgr::record_smartsearch, w, &VideoBackground::OnSmartSearchAndPlayback, q);
    connect(this, &VideoPlaybackMgr::search_record_local, w, &VideoBackground::OnStartSearchLocalRec, q);
    connect(this, &VideoPlaybackMgr::search_picture, w, &VideoBackground::OnStartSearchPic, q);
    // search_tags and search_locks each have two overloads, a channel list over a time span and
    // one channel on one day; QOverload picks the worker slot for each.
    connect(this, QOverload<QList<CHN_ID>*, N_TIME_T, N_TIME_T, uint, QString>::of(&VideoPlaybackMgr::search_tags), w,
            &VideoBackground::OnSearchRecordTags, q);
    connect(this, QOverload<CHN_ID, QDate, uint>::of(&VideoPlaybackMgr::search_tags), w,
            &VideoBackground::OnSearchOneChnIdTag, q);
    connect(this, QOverload<QList<CHN_ID>*, N_TIME_T, N_TIME_T, int>::of(&VideoPlaybackMgr::search_locks), w,
            &VideoBackground::OnSearchRecordLocks, q);
    connect(this, QOverload<CHN_ID, QDate, uint>::of(&VideoPlaybackMgr::search_locks), w,
            &VideoBackground::OnSearchOneChnLock, q);
    connect(this, &VideoPlaybackMgr::searchrec_dailystatus, w, &VideoBackground::OnSearchRecDailyStatus, q);
    // play_record has three overloads: date playback with source and type, a record list from a
    // begin time, and a single record file.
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
    // The channel-list answers come back as maps keyed by channel and go to separate handlers, not
    // the day caches.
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

// ---------------------------------------------------------------------------------------------
// Search, cache and play

void VideoPlaybackMgr::Reset()
{
    // Forgets the channel, the source and every cached day, resets the three Pending counters,
    // then sends empty lists so every panel clears.
    m_lChnId = -1;
    m_lAskedChnId = -1;
    m_enPlaySrc = RECORD_SRC_NONE;
    m_searches.ResetAll();
    m_tagSearches.ResetAll();
    m_lockSearches.ResetAll();
    m_mapRecords.clear();
    QMap<RECORD_SRC_E, RECORD_LIST> mapEmpty;
    // The pointer is valid only while the emit runs, just as in OnFinishRecSearch, which deletes
    // its map right after.
    emit refresh_record(GetPlayDate(), &mapEmpty, m_nWndId);
    m_mapTags.clear();
    emit refresh_recordTags(m_oDate, RECORDTAG_LIST(), m_nWndId);
    m_mapLocks.clear();
    emit refresh_recordLocks(m_oDate, RECORDLOCK_LIST(), m_nWndId);
    emit finish_setchannel();
    emit finish_close_playback();
    emit set_err_msg(0);
}

QDate VideoPlaybackMgr::GetPlayDate()
{
    // Only during record playback is the date read from the player: a positive time replaces
    // m_oDate, while a failed call or a time of 0 keeps the stored date.
    if (PlayType() == VIDEO_PLAY_RECORD) {
        int t = 0;
        if (Svc()->AvGetPlayTime(m_hWnd, t) == 0 && t > 0)
            m_oDate = DateOf(t);
    }
    return m_oDate;
}

bool VideoPlaybackMgr::SetDate(QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pOut)
{
    // Returns true when pOut can be shown at once (no channel, or the day is cached) and false
    // when a search was sent whose answer will reach OnFinishRecSearch.
    m_oDate = oDate;
    if (pOut)
        pOut->clear();
    if (m_lChnId < 0)
        return true;
    auto it = m_mapRecords.constFind(oDate);
    if (it != m_mapRecords.constEnd()) {
        // QMap shares its data: the copy costs nothing whatever the day holds.
        if (pOut)
            *pOut = it.value();
        emit reset_panel();
        return true;
    }
    // Counted and tied to the current channel before the emit, so TakeSearchResult can tell this
    // answer from one asked for a channel chosen later.
    m_searches.Sent();
    m_lAskedChnId = m_lChnId;
    // All three sources are asked, so GetRecordSource can choose among them later.
    emit search_record(m_lChnId, oDate, RECORD_SRC_CENTER | RECORD_SRC_DEVICE | RECORD_SRC_BACKUP, m_enRecType);
    return false;
}

void VideoPlaybackMgr::SearchRecord(CHN_ID lChnId, uint ulSrcMask, int enType, QDate oDate)
{
    // The type is kept, so later SetDate searches and PlayAtTime requests use it.
    m_enRecType = enType;
    m_searches.Sent();
    m_lAskedChnId = lChnId;
    emit search_record(lChnId, oDate, ulSrcMask, enType);
}

void VideoPlaybackMgr::SearchAndPlay(CHN_ID lChnId, uint ulSrcMask, int enType, QDate oDate)
{
    // Date playback, not file playback: UpdatePlayTimer then stops the slider timer.
    m_bFilePlay = false;
    m_enRecType = enType;
    SearchAndPlayRequest(lChnId, ulSrcMask, enType, oDate, StatusSpeed());
}

void VideoPlaybackMgr::SearchAndPlayRequest(CHN_ID lChnId, uint ulSrcMask, int enType, QDate oDate, int nSpeed)
{
    // Only the channel and type go inside pInfo; the date and source mask travel as separate
    // arguments.
    auto* pInfo = new CSearchRecordInfo;
    pInfo->lstChnId.push_back(lChnId);
    pInfo->enType = enType;
    m_searches.Sent();
    m_lAskedChnId = lChnId;
    emit search_and_playback(pInfo, ulSrcMask, oDate, m_hWnd, nSpeed);
}

void VideoPlaybackMgr::GetRecordSource(const QDate& oDate, RECORD_SRC_E& enSrc)
{
    // A source the worker reported as played wins. Otherwise the first source in kSources with a
    // record touching the day is taken, and enSrc is left as the caller passed it when the day is
    // not cached or no record touches it.
    if (m_enPlaySrc == RECORD_SRC_CENTER || m_enPlaySrc == RECORD_SRC_DEVICE || m_enPlaySrc == RECORD_SRC_BACKUP) {
        enSrc = static_cast<RECORD_SRC_E>(m_enPlaySrc);
        return;
    }
    auto it = m_mapRecords.constFind(oDate);
    if (it == m_mapRecords.constEnd()) {
        UI_LOG(3, QStringLiteral("fail find Chn record [%1]  playSrc[%2]")
                      .arg(oDate.toString())
                      .arg(static_cast<int>(enSrc)));
        return;
    }
    // The day runs from 00:00:00 to 00:00:00 + 86399 s, which is 23:59:59.
    const N_TIME_T lDayStart = DayStart(oDate);
    const N_TIME_T lDayEnd = lDayStart + 86399;
    for (RECORD_SRC_E src : kSources) {
        auto itSrc = it->constFind(src);
        if (itSrc == it->constEnd())
            continue;
        for (const CRecordBean& rec : itSrc.value()) {
            // Inclusive overlap: a record from 23:30 to 00:30 the next day counts for both days.
            if (rec.lEndTime >= lDayStart && lDayEnd >= rec.lBeginTime) {
                enSrc = src;
                return;
            }
        }
    }
}

// An uncached day gives false silently; only a cached day without records of enSrc emits
// sig_norecord.
bool VideoPlaybackMgr::HasSourceRecords(const QDate& oDate, const RECORD_SRC_E& enSrc)
{
    auto it = m_mapRecords.constFind(oDate);
    if (it == m_mapRecords.constEnd())
        return false;
    auto itSrc = it->constFind(enSrc);
    if (itSrc != it->constEnd() && !itSrc->empty())
        return true;
    emit sig_norecord();
    return false;
}

void VideoPlaybackMgr::PlayAtTime(N_TIME_T lTime, RECORD_SRC_E enSrc, int nSpeed)
{
    // An early return leaves the stored speed and file mode untouched.
    if (m_lChnId == -1 || enSrc == RECORD_SRC_NONE || static_cast<int>(enSrc) == 65535)
        return;
    m_bFilePlay = false;
    // The speed is stored before any request, so StatusSpeed reports it while a search runs.
    if (m_pPlayStatus)
        m_pPlayStatus->m_status.enSpeed = nSpeed;
    const QDate oDate = DateOf(lTime);
    auto it = m_mapRecords.constFind(oDate);
    // An uncached day, or one without enSrc, goes to the worker to search and play in one step;
    // otherwise the cached list of that source is played directly.
    if (it == m_mapRecords.constEnd()) {
        SearchAndPlayRequest(m_lChnId, enSrc, m_enRecType, oDate, nSpeed);
        return;
    }
    auto itSrc = it->constFind(enSrc);
    if (itSrc == it->constEnd()) {
        UI_LOG(3, QStringLiteral("chn[%1] of src [%2] no record").arg(m_lChnId).arg(static_cast<int>(enSrc)));
        SearchAndPlayRequest(m_lChnId, enSrc, m_enRecType, oDate, nSpeed);
        return;
    }
    // A heap copy is sent, so the worker's list stays valid if the cache is cleared before it
    // runs.
    emit play_record(m_lChnId, new RECORD_LIST(itSrc.value()), lTime, static_cast<uint>(enSrc), m_enRecType, m_hWnd,
                     nSpeed);
}

void VideoPlaybackMgr::PlayRecords(CHN_ID lChnId, const RECORD_LIST& lstRecord, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    // File mode over a given span: OnTimeOut and OnSetPlayPos map play time to a 0 to 1000 slider
    // between lBeginTime and lEndTime. Setting the asked channel makes a pending answer for
    // another channel stale.
    auto* pList = new RECORD_LIST(lstRecord);
    m_lChnId = lChnId;
    m_lAskedChnId = lChnId;
    m_bFilePlay = true;
    m_oRecFile.lBeginTime = lBeginTime;
    m_oRecFile.lEndTime = lEndTime;
    emit play_record(lChnId, pList, lBeginTime, m_hWnd, PLAYBACK_SPEED_NORMAL);
}

void VideoPlaybackMgr::PlayRecordFile(const CRecordBean& oRecord)
{
    // The record's own begin and end become the slider span.
    m_bFilePlay = true;
    m_oRecFile = oRecord;
    // The worker owns its copy: a later file request cannot change the one being played.
    emit play_record(new CRecordBean(m_oRecFile), m_hWnd, StatusSpeed());
}

void VideoPlaybackMgr::PausePlay(bool bPause)
{
    emit pause_play(m_hWnd, bPause);
}

void VideoPlaybackMgr::SetPlaySpeed(int nSpeed)
{
    // Ignores a repeat of the stored speed and any call while nothing plays, so the worker only
    // hears real changes.
    if (!m_pPlayStatus || nSpeed == StatusSpeed() || PlayType() == VIDEO_PLAY_NONE)
        return;
    m_pPlayStatus->m_status.enSpeed = nSpeed;
    emit set_play_speed(m_hWnd, nSpeed);
}

void VideoPlaybackMgr::SetSync(bool bSync)
{
    emit sig_setsync(bSync);
}

void VideoPlaybackMgr::SyncPlayTime(RECORD_SRC_E enSrc, N_TIME_T lStdTime, N_TIME_T lThreshold, int nSpeed)
{
    // When the player already plays lStdTime's day, the worker only moves the time within
    // lThreshold; otherwise the date changes and PlayAtTime starts afresh, which may search first.
    const int nType = PlayType();
    // Types from VIDEO_PLAY_FILE to VIDEO_PLAY_TRANS count as playing; RequestPlayTime and
    // UpdatePlayTimer test the same range.
    if (nType >= VIDEO_PLAY_FILE && nType <= VIDEO_PLAY_TRANS) {
        int t = 0;
        if (Svc()->AvGetPlayTime(m_hWnd, t) == 0 && DateOf(t) == DateOf(lStdTime)) {
            emit sync_play_time(m_hWnd, lStdTime, lThreshold, nSpeed);
            return;
        }
    }
    m_oDate = DateOf(lStdTime);
    PlayAtTime(lStdTime, enSrc, nSpeed);
    emit reset_panel();
}

void VideoPlaybackMgr::RequestPlayTime()
{
    // Without a channel no time is sent at all, not even 0.
    if (m_lChnId < 0)
        return;
    const int nType = PlayType();
    // Outside the playing range the answer is 0 at once; otherwise the worker's time arrives
    // through OnFinishGetPlayTime.
    if (nType < VIDEO_PLAY_FILE || nType > VIDEO_PLAY_TRANS) {
        emit refresh_play_time(0, m_nWndId);
        return;
    }
    emit get_play_time(m_hWnd);
}

void VideoPlaybackMgr::DropCutMark()
{
    // -1 means no open mark; MarkRecordCut treats it as a missing begin.
    m_lCutBeginTime = -1;
    if (m_pPlayStatus)
        m_pPlayStatus->SetClipping(false);
    emit resetDownloadStatus(m_nWndId);
}

void VideoPlaybackMgr::DropLockMark()
{
    if (m_pPlayStatus)
        m_pPlayStatus->SetLocking(false);
    emit setBtnLockStatus(false);
    m_lLockBeginTime = -1;
    emit setRecordLockBeginTime(-1, m_nWndId);
}

void VideoPlaybackMgr::UpdatePlayTimer()
{
    // Leaving the playing range drops both marks as well as the timer, so a half-made cut or lock
    // does not outlive the playback.
    const int nType = PlayType();
    if (nType < VIDEO_PLAY_FILE || nType > VIDEO_PLAY_TRANS) {
        DropCutMark();
        DropLockMark();
        StopPlayTimer();
        return;
    }
    if (!m_bFilePlay) {
        // Date playback has no file position: a tick left over from a file would move the
        // slider of something no longer played.
        StopPlayTimer();
        return;
    }
    // Made once and parented to this object; start restarts an already running timer.
    if (!m_pPlayTimer) {
        m_pPlayTimer = new QTimer(this);
        connect(m_pPlayTimer, &QTimer::timeout, this, &VideoPlaybackMgr::OnTimeOut);
    }
    m_pPlayTimer->start(kPlayTimerMs);
}

void VideoPlaybackMgr::StopPlayTimer()
{
    // refresh_slider(-1) only goes out when a running timer stops, so repeated calls do not keep
    // resetting the slider.
    if (m_pPlayTimer && m_pPlayTimer->isActive()) {
        m_pPlayTimer->stop();
        emit refresh_slider(-1);
    }
}

bool VideoPlaybackMgr::IsDateEmpty() const
{
    // A day that is not cached, or cached with no sources, counts as empty.
    auto it = m_mapRecords.constFind(m_oDate);
    if (it == m_mapRecords.constEnd() || it->isEmpty())
        return true;
    const N_TIME_T lDayStart = DayStart(m_oDate);
    const N_TIME_T lDayEnd = DayEnd(m_oDate);
    for (RECORD_SRC_E src : kSources) {
        auto itSrc = it->constFind(src);
        if (itSrc == it->constEnd())
            continue;
        for (const CRecordBean& rec : itSrc.value()) {
            // Strict overlap: a record ending exactly at 00:00:00 or starting at 23:59:59 does not
            // count, unlike the inclusive test in GetRecordSource.
            if (lDayStart < rec.lEndTime && rec.lBeginTime < lDayEnd)
                return false;
        }
    }
    return true;
}

bool VideoPlaybackMgr::TakeSearchResult(CHN_ID lChnId, int lRet, const QDate& oDate,
                                        const QMap<RECORD_SRC_E, RECORD_LIST>* pResult)
{
    // Arrived runs first and on every answer, since each one must be counted even when the channel
    // alone makes it stale. A different channel means, e.g., asked for 5 and then 7: a late answer
    // for 5 is dropped; m_lAskedChnId of -1 accepts any channel.
    const bool bStale = m_searches.Arrived() || (m_lAskedChnId >= 0 && lChnId != m_lAskedChnId);
    // The worker searches the day's tags and locks itself when centre storage is the one it
    // would play; those answers follow this one and share its fate.
    if (lRet == 0 && pResult && VideoBackground::FindPlayableSource(*pResult, oDate) == RECORD_SRC_CENTER) {
        // The follow-up answers are counted as expected; when this answer is stale they are marked
        // stale too, so KeepDayAnswer drops them.
        m_tagSearches.Sent();
        m_lockSearches.Sent();
        if (bStale) {
            ++m_tagSearches.nStale;
            ++m_lockSearches.nStale;
        }
    }
    if (bStale)
        UI_LOG(4, QStringLiteral("drop the search result of chn[%1] asked before the window changed").arg(lChnId));
    return !bStale;
}

void VideoPlaybackMgr::OnFinishRecSearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pResult)
{
    // A stale answer is freed without touching channel, date or cache.
    if (!TakeSearchResult(lChnId, lRet, oDate, pResult)) {
        delete pResult;
        return;
    }
    // A fresh answer sets the channel and date even when it failed, so the window follows the
    // latest request.
    m_lChnId = lChnId;
    m_oDate = oDate;
    if (lRet != 0) {
        emit set_err_msg(lRet);
        delete pResult;
        return;
    }
    // A success without a map is cached as an empty day, so SetDate will not search that day
    // again.
    if (!pResult)
        pResult = new QMap<RECORD_SRC_E, RECORD_LIST>;
    // Merging: cached {centre, device} and an answer {device2} give {centre, device2}, and the
    // merged map replaces pResult for the refresh.
    auto it = m_mapRecords.find(oDate);
    if (it == m_mapRecords.end()) {
        m_mapRecords.insert(oDate, *pResult);
    } else {
        // A source the new answer left out keeps what an earlier search found.
        for (auto itSrc = pResult->constBegin(); itSrc != pResult->constEnd(); ++itSrc)
            it->insert(itSrc.key(), itSrc.value());
        *pResult = it.value();
    }
    emit refresh_record(oDate, pResult, m_nWndId);
    emit set_err_msg(0);
    delete pResult;
}

void VideoPlaybackMgr::OnFinishPlayback(int lRet, uint ulPlaySrc)
{
    // The played source is kept so GetRecordSource prefers it; finish_playback is sent in two
    // forms, with and without source and window.
    m_enPlaySrc = static_cast<int>(ulPlaySrc);
    emit set_err_msg(lRet);
    emit finish_playback(static_cast<RECORD_SRC_E>(ulPlaySrc), m_nWndId);
    emit finish_playback();
    // Only file playback resets the slider to its start.
    if (lRet == 0 && m_bFilePlay)
        emit refresh_slider(0);
}

void VideoPlaybackMgr::OnFinishRecFilePlayback(CHN_ID lChnId, int lRet)
{
    // The asked channel follows too, so a pending answer for an older channel is then stale.
    m_lChnId = lChnId;
    m_lAskedChnId = lChnId;
    if (lRet == 0)
        emit refresh_slider(0);
    emit set_err_msg(lRet);
}

void VideoPlaybackMgr::OnFinishGetPlayTime(N_TIME_T lTime)
{
    emit refresh_play_time(lTime, m_nWndId);
}

void VideoPlaybackMgr::OnTimeOut()
{
    // A tick after switching to date playback stops the timer instead of moving the slider.
    if (!m_bFilePlay) {
        StopPlayTimer();
        return;
    }
    int t = 0;
    if (Svc()->AvGetPlayTime(m_hWnd, t) != 0)
        return;
    // A failed read leaves the slider as it is; an equal begin and end would divide by zero below,
    // so that tick is skipped.
    if (m_oRecFile.lBeginTime == m_oRecFile.lEndTime)
        return;
    // In 64 bits: a span of weeks times 1000 would overflow 32.
    const qint64 nSpan = static_cast<qint64>(m_oRecFile.lEndTime) - m_oRecFile.lBeginTime;
    const qint64 nPos = (static_cast<qint64>(t) - m_oRecFile.lBeginTime) * 1000 / nSpan;
    // E.g. span 3600 s and t 900 s past begin give 900 * 1000 / 3600 = 250; the clamp keeps a time
    // just outside the span on the slider ends.
    emit refresh_slider(static_cast<int>(qBound<qint64>(0, nPos, 1000)));
}

void VideoPlaybackMgr::OnSetPlayPos(int nPos)
{
    // The inverse of OnTimeOut: slider 250 over a 3600 s span gives begin + 900; an empty span
    // gives the begin itself.
    const qint64 nSpan = static_cast<qint64>(m_oRecFile.lEndTime) - m_oRecFile.lBeginTime;
    const N_TIME_T lTime = m_oRecFile.lBeginTime + static_cast<N_TIME_T>(nSpan * nPos / 1000);
    emit set_play_pos(lTime, m_hWnd);
}

void VideoPlaybackMgr::OnPlayFile(N_HWND hWnd, QString szFilePath)
{
    if (Svc()->AvFilePlay(hWnd, QFile::encodeName(szFilePath).constData()) != 0)
        return;
    // If AvGetFileTime leaves nLength as it is, the span is 0 to 1; a length of 0 would make
    // OnTimeOut skip every tick.
    int nLength = 1;
    Svc()->AvGetFileTime(hWnd, &nLength);
    m_oRecFile = CRecordBean();
    m_oRecFile.lBeginTime = 0;
    m_oRecFile.lEndTime = nLength;
    int nSpeed = PLAYBACK_SPEED_NORMAL;
    // The player's current speed is stored through SetPlaySpeed, which also tells the worker when
    // it differs and something plays.
    if (Svc()->AvGetPlaySpeed(hWnd, nSpeed) == 0)
        SetPlaySpeed(nSpeed);
    // File mode is set before UpdatePlayTimer, which only runs the timer in file mode.
    m_bFilePlay = true;
    UpdatePlayTimer();
}

// ---------------------------------------------------------------------------------------------
// Marks

bool VideoPlaybackMgr::MarkTime(bool bUseGiven, N_TIME_T lGivenTime, N_TIME_T& t)
{
    // Gives the given time, or the player's current one; false, with a popup, only when the player
    // cannot be asked.
    if (bUseGiven) {
        t = lGivenTime;
        return true;
    }
    int nTime = 0;
    if (Svc()->AvGetPlayTime(m_hWnd, nTime) != 0) {
        ShowInfo(tr("Failed to get playing time."));
        return false;
    }
    t = nTime;
    return true;
}

void VideoPlaybackMgr::MarkRecordCut(bool bCutting, bool bReset, bool bUseGiven, N_TIME_T lGivenTime)
{
    // A first call with bCutting true stores the begin; a later call with false closes the span
    // and emits record_cut. Starting a cut drops an open lock mark, as MarkRecordLock does for a
    // cut.
    if (bReset) {
        DropCutMark();
        return;
    }
    N_TIME_T t = -1;
    if (!MarkTime(bUseGiven, lGivenTime, t))
        return;
    if (m_pPlayStatus)
        m_pPlayStatus->SetClipping(bCutting);
    if (bCutting) {
        if (m_pPlayStatus && m_pPlayStatus->m_bLocking)
            DropLockMark();
        m_lCutBeginTime = t;
        emit setDownloadBeginTime(t, m_nWndId);
        return;
    }
    // The mark is cleared before the check, so even an invalid span leaves no mark open.
    const N_TIME_T lBegin = m_lCutBeginTime;
    m_lCutBeginTime = -1;
    emit resetDownloadStatus(m_nWndId);
    // E.g. begin 1000 and end 400 emit record_cut(400, 1000); a missing begin or channel shows a
    // popup instead.
    if (lBegin != -1 && StatusChannel() != -1 && t != -1)
        // Played backward the second press comes first in time: the span is still begin to end.
        emit record_cut(std::min(lBegin, t), std::max(lBegin, t));
    else
        ShowInfo(tr("Invalid parameters."));
}

void VideoPlaybackMgr::MarkRecordLock(bool bLocking, bool bReset, bool bUseGiven, N_TIME_T lGivenTime)
{
    if (bReset) {
        DropLockMark();
        return;
    }
    N_TIME_T t = -1;
    if (!MarkTime(bUseGiven, lGivenTime, t))
        return;
    if (m_pPlayStatus)
        m_pPlayStatus->SetLocking(bLocking);
    if (bLocking) {
        // Clears the cut with the same three steps as DropCutMark.
        if (m_pPlayStatus && m_pPlayStatus->m_bClipping) {
            m_lCutBeginTime = -1;
            m_pPlayStatus->SetClipping(false);
            emit resetDownloadStatus(m_nWndId);
        }
        m_lLockBeginTime = t;
        emit setRecordLockBeginTime(t, m_nWndId);
        return;
    }
    // As for cuts, the mark is cleared first and the span is ordered, so a lock marked backward
    // still runs begin to end.
    const N_TIME_T lBegin = m_lLockBeginTime;
    m_lLockBeginTime = -1;
    emit setRecordLockBeginTime(-1, m_nWndId);
    if (lBegin != -1 && StatusChannel() != -1 && t != -1)
        emit record_Lock(std::min(lBegin, t), std::max(lBegin, t));
    else
        ShowInfo(tr("Invalid parameters."));
}

// ---------------------------------------------------------------------------------------------
// Tags and locks

void VideoPlaybackMgr::SetTagDate(QDate oDate, RECORDTAG_LIST* pOut)
{
    // As SetDate, but for tags of centre storage only: a hit fills pOut and resets the panel, a
    // miss leaves pOut cleared and the answer comes to OnFinishTagSearch.
    m_oDate = oDate;
    if (m_lChnId < 0) {
        if (pOut)
            pOut->clear();
        return;
    }
    if (CachedDay(m_mapTags, oDate, pOut)) {
        emit reset_panel();
        return;
    }
    // Counted before the emit, so Arrived in KeepDayAnswer pairs this request with its answer.
    m_tagSearches.Sent();
    emit search_tags(m_lChnId, oDate, static_cast<uint>(RECORD_SRC_CENTER));
}

void VideoPlaybackMgr::SetLockDate(QDate oDate, RECORDLOCK_LIST* pOut)
{
    m_oDate = oDate;
    if (m_lChnId < 0) {
        if (pOut)
            pOut->clear();
        return;
    }
    if (CachedDay(m_mapLocks, oDate, pOut)) {
        emit reset_panel();
        return;
    }
    m_lockSearches.Sent();
    emit search_locks(m_lChnId, oDate, static_cast<uint>(RECORD_SRC_CENTER));
}

void VideoPlaybackMgr::AddTag(const CPlaybackTagInfo& oTag, uint enSrc)
{
    // Each of these requests sends a heap copy, so the caller's object may change or go away once
    // the call returns.
    emit add_tag(new CPlaybackTagInfo(oTag), enSrc);
}

void VideoPlaybackMgr::ModifyOrDelTag(const CPlaybackTagInfo& oTag, bool bDel, bool bNoDate)
{
    emit modify_del_tag(new CPlaybackTagInfo(oTag), bDel, bNoDate);
}

void VideoPlaybackMgr::AddLock(const CPlaybackLockInfo& oLock)
{
    emit add_lock(new CPlaybackLockInfo(oLock));
}

void VideoPlaybackMgr::DelLock(const CPlaybackLockInfo& oLock)
{
    emit del_lock(new CPlaybackLockInfo(oLock));
}

void VideoPlaybackMgr::SearchLocalRecords(const QList<CHN_ID>& lstChn, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    emit search_record_local(new QList<CHN_ID>(lstChn), lBeginTime, lEndTime);
}

void VideoPlaybackMgr::SearchPictures(const QList<CHN_ID>& lstChn, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    emit search_picture(new QList<CHN_ID>(lstChn), lBeginTime, lEndTime);
}

void VideoPlaybackMgr::SearchAlarmRecords(const QList<CHN_ID>& lstChn, uint ulSrcMask, int enType, N_TIME_T lBeginTime,
                                          N_TIME_T lEndTime)
{
    auto* pInfo = new CSearchRecordInfo;
    // The Qt channel list is copied into pInfo's own list; the span goes inside pInfo too.
    pInfo->lstChnId.assign(lstChn.begin(), lstChn.end());
    pInfo->enType = enType;
    pInfo->lBeginTime = lBeginTime;
    pInfo->lEndTime = lEndTime;
    emit search_alarmrec(pInfo, ulSrcMask);
}

void VideoPlaybackMgr::SearchDailyStatus(uint ulSrcMask, const CRecMonthInfo& oInfo)
{
    // Only the channels, year, month and query mode are copied into the new request.
    auto* pInfo = new CRecMonthInfo;
    pInfo->lstChnId = oInfo.lstChnId;
    pInfo->nYear = oInfo.nYear;
    pInfo->nMonth = oInfo.nMonth;
    pInfo->nQueryMode = oInfo.nQueryMode;
    emit searchrec_dailystatus(ulSrcMask, pInfo);
}

void VideoPlaybackMgr::OnFinishTagSearch(int lRet, QDate oDate, RECORDTAG_LIST* pTagList)
{
    RECORDTAG_LIST lst;
    if (!KeepDayAnswer(m_tagSearches, m_mapTags, lRet, oDate, pTagList, lst))
        return;
    // m_oDate only moves for a kept answer, so a dropped one cannot change the day shown.
    m_oDate = oDate;
    emit refresh_recordTags(oDate, lst, m_nWndId);
}

void VideoPlaybackMgr::OnFinishLockSearch(int lRet, QDate oDate, RECORDLOCK_LIST* pLockList)
{
    RECORDLOCK_LIST lst;
    if (!KeepDayAnswer(m_lockSearches, m_mapLocks, lRet, oDate, pLockList, lst))
        return;
    m_oDate = oDate;
    emit refresh_recordLocks(oDate, lst, m_nWndId);
}

void VideoPlaybackMgr::OnFinishAddTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo)
{
    CPlaybackTagInfo oTag;
    if (!TakeChanged(lRet, pTagInfo, oTag))
        return;
    RECORDTAG_LIST lst;
    // A cached day gets the tag inserted by time and the whole list resent; an uncached day
    // becomes cached with only this tag, which SetTagDate will later return without searching.
    auto it = m_mapTags.find(oDate);
    if (it != m_mapTags.end()) {
        InsertByTime(it.value(), oTag);
        lst = it.value();
    } else {
        lst.push_back(oTag);
        m_mapTags.insert(oDate, lst);
    }
    emit add_taginfo(oTag, m_nWndId);
    emit refresh_recordTags(oDate, lst, m_nWndId);
}

void VideoPlaybackMgr::OnFinishModifyDelTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo, bool bDel)
{
    CPlaybackTagInfo oTag;
    if (!TakeChanged(lRet, pTagInfo, oTag))
        return;
    auto it = m_mapTags.find(oDate);
    if (it == m_mapTags.end()) {
        UI_LOG(3, QStringLiteral("modify del tag not find in map"));
        return;
    }
    RECORDTAG_LIST& lst = it.value();
    // Matches by strTagId and changes only the first match; break follows erase, so the erased
    // iterator is never advanced. An unknown id leaves the list as it was, but it is still resent.
    for (auto itTag = lst.begin(); itTag != lst.end(); ++itTag) {
        if (itTag->strTagId != oTag.strTagId)
            continue;
        if (bDel)
            lst.erase(itTag);
        else
            *itTag = oTag;
        break;
    }
    emit refresh_recordTags(oDate, RECORDTAG_LIST(lst), m_nWndId);
}

void VideoPlaybackMgr::OnFinishAddLock(int lRet, CPlaybackLockInfo* pLockInfo)
{
    CPlaybackLockInfo oLock;
    if (!TakeChanged(lRet, pLockInfo, oLock))
        return;
    // A lock spanning several days goes into each day's list, created for uncached days, and each
    // day's panel is refreshed; e.g. 22:00 to 02:00 touches two days.
    for (const QDate& d : DaysOf(oLock)) {
        auto it = m_mapLocks.find(d);
        if (it == m_mapLocks.end())
            it = m_mapLocks.insert(d, RECORDLOCK_LIST());
        InsertByTime(it.value(), oLock);
        emit refresh_recordLocks(d, RECORDLOCK_LIST(it.value()), m_nWndId);
    }
    emit add_lockinfo(oLock, m_nWndId);
}

void VideoPlaybackMgr::OnFinishDelLock(int lRet, CPlaybackLockInfo* pLockInfo)
{
    CPlaybackLockInfo oLock;
    if (!TakeChanged(lRet, pLockInfo, oLock))
        return;
    // Removes the first lock equal to oLock from each cached day it spans; finish_del_lock goes
    // out once per day, uncached days included.
    for (const QDate& d : DaysOf(oLock)) {
        auto it = m_mapLocks.find(d);
        if (it != m_mapLocks.end()) {
            RECORDLOCK_LIST& lst = it.value();
            auto itLock = std::find(lst.begin(), lst.end(), oLock);
            if (itLock != lst.end())
                lst.erase(itLock);
        }
        emit finish_del_lock(m_nWndId, oLock);
    }
}

void VideoPlaybackMgr::OnFinishSearch(int lRet, std::map<CHN_ID, RECORD_LIST>* pResult)
{
    // The result is copied out and freed first; a null one becomes an empty map.
    const std::map<CHN_ID, RECORD_LIST> mapRecords = TakeResult(pResult);
    // A failed channel must not look like one without recordings.
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit refresh_record(mapRecords);
}

void VideoPlaybackMgr::OnFinishSearch(int lRet, std::map<CHN_ID, SNAP_LIST>* pResult)
{
    const std::map<CHN_ID, SNAP_LIST> mapPictures = TakeResult(pResult);
    if (lRet != 0)
        emit set_err_msg(lRet);
    emit refresh_picture(mapPictures);
}

void VideoPlaybackMgr::OnFinishAlarmSearch(int lRet, QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pResult)
{
    if (lRet != 0)
        emit set_err_msg(lRet);
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> mapEmpty;
    // A null result is replaced by an empty map for the emit; deleting null does nothing.
    emit refresh_alarmrecord(pResult ? pResult : &mapEmpty);
    delete pResult;
}

void VideoPlaybackMgr::OnFinshRecDailyStatus(CRecMonthResult* pResult)
{
    // The answer is copied and freed; a null one sends a default-built result.
    emit refresh_dailyrecresult(TakeResult(pResult));
}

// ---------------------------------------------------------------------------------------------
// Smart search and the channel-list searches

void VideoPlaybackMgr::SmartSearch(CHN_ID lChnId, uint enSrc, QDate oDate, const N_BOOL* pMacroBlock,
                                   int lSensitiveValue, bool bSmartOnly)
{
    m_bFilePlay = false;
    m_enRecType = RECORD_TYPE_SMART;
    // A new zero-filled array of kSmartCells entries: a null pMacroBlock sends every cell false,
    // and a given one must hold kSmartCells entries.
    auto* pCells = new N_BOOL[kSmartCells]();
    if (pMacroBlock)
        std::copy(pMacroBlock, pMacroBlock + kSmartCells, pCells);
    m_searches.Sent();
    m_lAskedChnId = lChnId;
    emit record_smartsearch(lChnId, oDate, enSrc, m_hWnd, pCells, lSensitiveValue, bSmartOnly);
}

void VideoPlaybackMgr::OnFinishSmartSearch(CHN_ID lChnId, int lRet, QDate oDate,
                                           QMap<RECORD_SRC_E, RECORD_LIST>* pComResult,
                                           QPair<RECORD_SRC_E, RECORD_LIST>* pSmartResult, bool bSmartOnly)
{
    // Passes 1 with no map, so only staleness is checked and no tag or lock answers are counted,
    // unlike a plain record search.
    if (!TakeSearchResult(lChnId, 1, oDate, nullptr)) {
        delete pComResult;
        delete pSmartResult;
        return;
    }
    m_lChnId = lChnId;
    m_oDate = oDate;
    if (lRet != 0) {
        emit set_err_msg(lRet);
        delete pComResult;
        delete pSmartResult;
        return;
    }
    if (!pComResult)
        pComResult = new QMap<RECORD_SRC_E, RECORD_LIST>;
    // Smart-only takes the common records from the day's cache, not from the answer; otherwise the
    // answer replaces the whole cache, other days included.
    if (bSmartOnly) {
        auto it = m_mapRecords.constFind(oDate);
        if (it != m_mapRecords.constEnd())
            *pComResult = it.value();
        else
            UI_LOG(
                4,
                QStringLiteral("fail find common record(date: %1)").arg(oDate.toString(QStringLiteral("dd.MM.yyyy"))));
    } else {
        m_mapRecords.clear();
        m_mapRecords.insert(oDate, *pComResult);
    }
    // Smart records are appended to the list of their own source; without that source the day is
    // sent without them.
    const RECORD_SRC_E enSmartSrc = pSmartResult ? pSmartResult->first : RECORD_SRC_NONE;
    auto itSrc = pComResult->find(enSmartSrc);
    if (itSrc != pComResult->end() && pSmartResult)
        itSrc->insert(itSrc->end(), pSmartResult->second.begin(), pSmartResult->second.end());
    else
        UI_LOG(4, QStringLiteral("fail find related src record(date: %1, src: %2)")
                      .arg(oDate.toString(QStringLiteral("dd.MM.yyyy")))
                      .arg(static_cast<int>(enSmartSrc)));
    emit refresh_record(oDate, pComResult, m_nWndId);
    delete pComResult;
    delete pSmartResult;
}

void VideoPlaybackMgr::OnFinishSmartPlay(int lRet)
{
    if (lRet == 0 && m_enRecType == RECORD_TYPE_SMART)
        emit smartplay_success();
}

void VideoPlaybackMgr::PlaySmartRecord(N_TIME_T lTime, RECORD_SRC_E enSrc)
{
    // Needs a channel and a cached list of enSrc for lTime's day; each miss is logged and nothing
    // is played.
    if (m_lChnId == -1) {
        UI_LOG(3, QStringLiteral("Invalid Chn [%1]").arg(m_lChnId));
        return;
    }
    auto it = m_mapRecords.constFind(DateOf(lTime));
    if (it == m_mapRecords.constEnd()) {
        UI_LOG(3, QStringLiteral("smart record can't find (date = %1).")
                      .arg(QDateTime::fromSecsSinceEpoch(lTime).toString()));
        return;
    }
    auto itSrc = it->constFind(enSrc);
    if (itSrc == it->constEnd()) {
        UI_LOG(3, QStringLiteral("smart record can't find (src = %1).").arg(static_cast<int>(enSrc)));
        return;
    }
    // Plays once any record ends after lTime, sending only the time and source; if none does,
    // sig_norecord is emitted.
    for (const CRecordBean& rec : itSrc.value()) {
        if (lTime < rec.lEndTime) {
            emit play_smartrecord(m_lChnId, lTime, static_cast<uint>(enSrc), m_hWnd);
            return;
        }
    }
    emit sig_norecord();
}

void VideoPlaybackMgr::SearchTags(const QList<CHN_ID>& lstChn, uint enSrc, N_TIME_T lBeginTime, N_TIME_T lEndTime,
                                  const QString& strKeyWords)
{
    // Channel-list searches skip the Pending counters and the day caches; their answers reach the
    // map forms of the handlers without a staleness check.
    emit search_tags(new QList<CHN_ID>(lstChn), lBeginTime, lEndTime, enSrc, strKeyWords);
}

void VideoPlaybackMgr::SearchLocks(const QList<CHN_ID>& lstChn, uint enSrc, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    emit search_locks(new QList<CHN_ID>(lstChn), lBeginTime, lEndTime, static_cast<int>(enSrc));
}

void VideoPlaybackMgr::OnFinishTagsSearch(int lRet, std::map<CHN_ID, RECORDTAG_LIST>* pResult)
{
    // The result is sent sorted even after a failure, as a possibly empty map.
    Q_UNUSED(lRet);
    emit refresh_recordTags(SortedPerChannel(pResult));
}

void VideoPlaybackMgr::OnFinishLockSearch(int lRet, std::map<CHN_ID, RECORDLOCK_LIST>* pResult)
{
    Q_UNUSED(lRet);
    emit refresh_recordLocks(SortedPerChannel(pResult));
}

void VideoPlaybackMgr::OnFinishModifyDelTag(int lRet, CPlaybackTagInfo* pTagInfo, bool bDel)
{
    // This form touches no cache: success passes a copy on, failure shows the error, and the
    // object is freed either way.
    if (lRet != 0)
        ShowFailure(lRet);
    else if (pTagInfo)
        emit finish_tag_modify(CPlaybackTagInfo(*pTagInfo), bDel);
    delete pTagInfo;
}
