#pragma once
// A video window's worker: every library call of the window that may wait on a device, a
// server or the network runs here, on the window's own thread, one request after another in
// the order the window emitted them. Requests arrive as queued signals; results leave as
// queued signals. Pointers that a request carries belong to the worker from the moment the
// signal is emitted; containers that a result carries belong to the receiver.

#include "AvBeans.h"
#include "EventBeans.h"
#include "SvcTypes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPair>

#include <atomic>
#include <map>

// Containers that travel between the window's threads, named so that they can be registered.
typedef QMap<RECORD_SRC_E, RECORD_LIST> SRC_RECORD_MAP;
typedef QMap<CHN_ID, SRC_RECORD_MAP> CHN_SRC_RECORD_MAP;
typedef QPair<RECORD_SRC_E, RECORD_LIST> SRC_RECORD_PAIR;
typedef std::map<CHN_ID, RECORD_LIST> CHN_RECORD_MAP;
typedef std::map<CHN_ID, SNAP_LIST> CHN_SNAP_MAP;
typedef std::map<CHN_ID, RECORDTAG_LIST> CHN_TAG_MAP;
typedef std::map<CHN_ID, RECORDLOCK_LIST> CHN_LOCK_MAP;

Q_DECLARE_METATYPE(CEventBean*)
Q_DECLARE_METATYPE(SRC_RECORD_MAP*)
Q_DECLARE_METATYPE(CHN_SRC_RECORD_MAP*)
Q_DECLARE_METATYPE(SRC_RECORD_PAIR*)
Q_DECLARE_METATYPE(CHN_RECORD_MAP*)
Q_DECLARE_METATYPE(CHN_SNAP_MAP*)
Q_DECLARE_METATYPE(CHN_TAG_MAP*)
Q_DECLARE_METATYPE(CHN_LOCK_MAP*)
Q_DECLARE_METATYPE(RECORD_LIST*)
Q_DECLARE_METATYPE(RECORDTAG_LIST*)
Q_DECLARE_METATYPE(RECORDLOCK_LIST*)
Q_DECLARE_METATYPE(CRecordBean*)
Q_DECLARE_METATYPE(CSearchRecordInfo*)
Q_DECLARE_METATYPE(CRecMonthInfo*)
Q_DECLARE_METATYPE(CRecMonthResult*)
Q_DECLARE_METATYPE(CPlaybackTagInfo*)
Q_DECLARE_METATYPE(CPlaybackLockInfo*)
Q_DECLARE_METATYPE(QList<CHN_ID>*)
Q_DECLARE_METATYPE(N_BOOL*)
// Copies that the playback controller hands on to its page.
Q_DECLARE_METATYPE(CHN_SRC_RECORD_MAP)
Q_DECLARE_METATYPE(CHN_RECORD_MAP)
Q_DECLARE_METATYPE(CHN_SNAP_MAP)
Q_DECLARE_METATYPE(CHN_TAG_MAP)
Q_DECLARE_METATYPE(CHN_LOCK_MAP)
Q_DECLARE_METATYPE(CRecMonthResult)
Q_DECLARE_METATYPE(RECORDTAG_LIST)
Q_DECLARE_METATYPE(RECORDLOCK_LIST)
Q_DECLARE_METATYPE(CPlaybackTagInfo)
Q_DECLARE_METATYPE(CPlaybackLockInfo)
Q_DECLARE_METATYPE(RECORD_SRC_E)

class VideoBackground : public QObject
{
    Q_OBJECT

public:
    // One source of a one-channel record search: the source, the library's code, what it found.
    struct SourceResult
    {
        RECORD_SRC_E enSrc = RECORD_SRC_NONE;
        int nCode = 0;
        RECORD_LIST lstRecord;
    };
    // One channel and source of an alarm record search.
    struct ChannelSourceResult
    {
        CHN_ID lChnId = 0;
        RECORD_SRC_E enSrc = RECORD_SRC_NONE;
        int nCode = 0;
        RECORD_LIST lstRecord;
    };

    explicit VideoBackground(QObject* parent = nullptr);

    // Registers the types that the window's queued requests and results carry.
    static void RegisterTypes();

    // From now on queued requests are not carried out; each only frees what it carries. The
    // window calls it (from the GUI thread) right before it ends the thread, so that the
    // requests still queued are drained without a library call and without a leak.
    void SetClosing() { m_bClosing = true; }
    bool IsClosing() const { return m_bClosing; }

    // Search helpers, kept apart from the slots because their rules decide what the operator
    // sees: the order of sources, which failures count and which source is played.
    // Local 00:00:00 and 23:59:59 of a date.
    static void GetDayRange(const QDate& oDate, N_TIME_T& lBegin, N_TIME_T& lEnd);
    // One copy of the search per source bit 1, 2, 4 of the mask, in that order.
    static void AppendPerSource(const CSearchRecordInfo& info, uint ulSrcMask, QList<CSearchRecordInfo>& lstOut);
    // For each channel in order, one copy per source bit 1, 2, 4 of the mask.
    static void AppendPerChannelSource(const CSearchRecordInfo& info, uint ulSrcMask, QList<CSearchRecordInfo>& lstOut);
    // Successful sources into the map; true when any source failed.
    static bool CollectSourceResults(const QList<SourceResult>& lstResult, SRC_RECORD_MAP& mapOut);
    // The first of the sources 1, 2, 4 with a recording touching the day, or 0.
    static RECORD_SRC_E FindPlayableSource(const SRC_RECORD_MAP& mapRecords, const QDate& oDate);
    // A day mark of two merged months: 1 over 2 over 0.
    static int MergeDayStatus(int nMark1, int nMark2);
    // Whether a record list holds something to play from the time in the direction.
    static bool HasRecordToPlay(const RECORD_LIST& lstRecord, N_TIME_T lPlayTime, bool bForward);
    // Plays a list of recordings from lPlayTime (owns the list); bMaySeek lets a request for what
    // the window already plays move it within the day instead of starting afresh.
    void PlayRecordList(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, int enType,
                        N_HWND pPlayWnd, int nSpeed, bool bMaySeek);

signals:
    void finish_playback(int lRet, uint enSrc);
    void finish_fileplayback(CHN_ID lChnId, int lRet);
    void finish_playsound(int lRet);
    void finish_get_play_time(N_TIME_T lTime);
    void finish_smartplay(int lRet);
    void sig_norecord();
    // Searches. A result container belongs to the receiver, which deletes it. The searches
    // over several channels carry the first failure code (0 when every search succeeded), so
    // that a failure does not look like a channel without recordings.
    void finish_recsearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pResult);
    void finish_search(int lRet, std::map<CHN_ID, RECORD_LIST>* pResult);
    void finish_search(int lRet, std::map<CHN_ID, SNAP_LIST>* pResult);
    void finish_alarmrec_search(int lRet, QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pResult);
    void finish_smartsearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pComResult,
                            QPair<RECORD_SRC_E, RECORD_LIST>* pSmartResult, bool bSmartOnly);
    void finish_tagsearch(int lRet, QDate oDate, RECORDTAG_LIST* pResult);
    void finish_tagsearch(int lRet, std::map<CHN_ID, RECORDTAG_LIST>* pResult);
    void finish_locksearch(int lRet, QDate oDate, RECORDLOCK_LIST* pResult);
    void finish_locksearch(int lRet, std::map<CHN_ID, RECORDLOCK_LIST>* pResult);
    void finish_rec_dailystatus(CRecMonthResult* pResult);
    // Tag and lock edits; the record travels back to the requester.
    void finish_addtag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo);
    void finish_modify_del(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo, bool bDel);
    void finish_modify_del(int lRet, CPlaybackTagInfo* pTagInfo, bool bDel);
    void finish_addlock(int lRet, CPlaybackLockInfo* pLockInfo);
    void finish_dellock(int lRet, CPlaybackLockInfo* pLockInfo);

public slots:
    // Live video, stream, sound, talk and preset.
    void OnPlayLive(N_HWND pPlayWnd, CHN_ID nChnId, int nStream);
    void OnChangeStream(N_HWND pPlayWnd, int nStream);
    void OnStopPlay(N_HWND pPlayWnd);
    void OnStartSound(N_HWND pPlayWnd);
    void OnStopSound();
    void OnStartIntercom(N_HWND pPlayWnd);
    void OnStartIntercom(CHN_ID lChnId);
    void OnStopIntercom();
    void OnGotoPreset(CHN_ID nChn, int nPreset);
    // Events of the window handed back to the library; the event is deleted afterwards.
    void OnPlayEvent(N_HWND pPlayWnd, CEventBean* pEvent);
    // Playback by time and the plain playback controls.
    void OnPlayTrans(N_HWND pPlayWnd, CHN_ID nChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint lPlaySrc,
                     uint ulSession);
    void OnStepBack(N_HWND pPlayWnd);
    void OnStepForward(N_HWND pPlayWnd);
    void OnSetPlayPos(N_TIME_T lTime, N_HWND pPlayWnd);
    void OnGetPlayTime(N_HWND pPlayWnd);
    void OnSetPlaySpeed(N_HWND pPlayWnd, int nSpeed);
    void OnPausePlay(N_HWND pPlayWnd, bool bPause);
    void OnSetSync(bool bSync);
    void OnSyncPlayTime(N_HWND pPlayWnd, N_TIME_T lStdTime, N_TIME_T lThrethold, int nSpeed);
    // Playback of recordings.
    void OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, int enType,
                    N_HWND pPlayWnd, int nSpeed);
    void OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, N_HWND pPlayWnd, int nSpeed);
    // Plays one record from its begin (its end backward); the record is deleted here.
    void OnPlayback(CRecordBean* pRecFile, N_HWND pPlayWnd, int nSpeed);
    void OnPlaySmartRecord(CHN_ID lChnId, N_TIME_T lPlayTime, uint enSrc, N_HWND pPlayWnd);
    void OnPlaybackSmart(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, N_HWND pPlayWnd);
    // Record, picture, tag, lock and calendar searches.
    void OnStartSearch(CHN_ID lChnId, QDate oDate, uint enSrc, int lType);
    void OnSearchAndPlayback(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc, QDate oDate, N_HWND pPlayWnd,
                             int nSpeed);
    void OnAlarmRecordSearch(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc);
    // pMacroBlock: a heap array (new[]) of the grid's cells, deleted here.
    void OnSmartSearchAndPlayback(CHN_ID lChnId, QDate oDate, uint ulSearchSrc, N_HWND pPlayWnd, N_BOOL* pMacroBlock,
                                  int lSensitiveValue, bool bSmartOnly);
    void OnStartSearchLocalRec(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void OnStartSearchPic(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void OnSearchRecordTags(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc,
                            QString strKeyWords);
    void OnSearchOneChnIdTag(CHN_ID lChnId, QDate oDate, uint src);
    void OnSearchRecordLocks(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc);
    void OnSearchOneChnLock(CHN_ID lChnId, QDate oDate, uint src);
    void OnSearchRecDailyStatus(uint ulSearchSrc, CRecMonthInfo* pInfo);
    // Tag and lock edits.
    void OnAddTag(CPlaybackTagInfo* pTagInfo, uint enSrc);
    void OnModifyOrDelTag(CPlaybackTagInfo* pTagInfo, bool bDel, bool bNoDate);
    void OnAddLock(CPlaybackLockInfo* pLockInfo);
    void OnDelLock(CPlaybackLockInfo* pLockInfo);

private:
    // What this worker last started with AvRecordPlay in a window: the library tells the play
    // time, source and channel, but not the record type or whether the playback is smart.
    struct StartedPlayback
    {
        N_HWND hWnd = 0;
        CHN_ID lChnId = -1;
        int enType = RECORD_TYPE_ALL;
        bool bSmart = false;
    };

    // Moves a window that already plays the requested day, channel, source, type and mode;
    // true when it did (and reported it).
    bool SeekIfSameDay(N_HWND pPlayWnd, CHN_ID lChnId, uint enSrc, int enType, bool bSmart, const QDateTime& oTime,
                       N_TIME_T lTime);
    // One day's recordings of a channel over the sources of the mask; true when any failed.
    bool SearchDay(CHN_ID lChnId, int lType, const QDate& oDate, uint ulSrcMask, SRC_RECORD_MAP& mapOut);
    // The centre's tags and locks of the day searched, both searches waited for at once; the tags
    // are reported first.
    void SearchCenterTagsAndLocks(CHN_ID lChnId, const QDate& oDate);
    void RememberPlayback(N_HWND pPlayWnd, CHN_ID lChnId, int enType, bool bSmart);
    void ForgetPlayback(N_HWND pPlayWnd);

    // the window plays in sync with other windows (worker thread only)
    bool m_bSync;
    // teardown has begun: drain, do not call the library
    std::atomic<bool> m_bClosing;
    // the playback this worker started last (worker thread only)
    StartedPlayback m_started;
};
