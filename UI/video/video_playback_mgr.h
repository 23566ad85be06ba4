#pragma once
// A video window's playback controller: what the window plays back (channel, date, source and
// record type), the recordings, tags and locks it found per date, the clip and lock marks, and
// the position timer of file playback. It turns the page's requests into queued requests to the
// window's worker and the worker's results into signals that carry the window index.

#include "AvBeans.h"
#include "SvcTypes.h"
#include "video_background.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <map>

class QTimer;
class VideoPlayStatusBean;

class VideoPlaybackMgr : public QObject
{
    Q_OBJECT

public:
    // Cells of the smart-search grid (22 x 18).
    static const int kSmartCells = 22 * 18;
    // Position tick of file playback.
    static const int kPlayTimerMs = 1000;

    VideoPlaybackMgr(VideoPlayStatusBean* pPlayStatus, N_HWND hWnd, int nWndId, QObject* parent = nullptr);
    ~VideoPlaybackMgr() override;

    // Makes the queued connections between this controller and the window's worker, requests
    // and results alike; a connection that already exists is not made twice.
    void AttachWorker(VideoBackground* pWorker);

    CHN_ID GetChnId() const { return m_lChnId; }
    RECORD_SRC_E GetPlaySrc() const { return static_cast<RECORD_SRC_E>(m_enPlaySrc); }
    int GetRecType() const { return m_enRecType; }
    // The page sets the date before it starts a search.
    void SetPlayDate(const QDate& oDate) { m_oDate = oDate; }
    bool IsFilePlay() const { return m_bFilePlay; }
    const CRecordBean& GetRecFile() const { return m_oRecFile; }
    N_TIME_T GetCutBeginTime() const { return m_lCutBeginTime; }
    N_TIME_T GetLockBeginTime() const { return m_lLockBeginTime; }

    // Search, cache and play.
    void Reset();
    QDate GetPlayDate();
    bool SetDate(QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pOut);
    void SearchRecord(CHN_ID lChnId, uint ulSrcMask, int enType, QDate oDate);
    void SearchAndPlay(CHN_ID lChnId, uint ulSrcMask, int enType, QDate oDate);
    void GetRecordSource(const QDate& oDate, RECORD_SRC_E& enSrc);
    bool HasSourceRecords(const QDate& oDate, const RECORD_SRC_E& enSrc);
    void PlayAtTime(N_TIME_T lTime, RECORD_SRC_E enSrc, int nSpeed);
    void PlayRecords(CHN_ID lChnId, const RECORD_LIST& lstRecord, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void PlayRecordFile(const CRecordBean& oRecord);
    void PausePlay(bool bPause);
    void SetPlaySpeed(int nSpeed);
    void SetSync(bool bSync);
    void SyncPlayTime(RECORD_SRC_E enSrc, N_TIME_T lStdTime, N_TIME_T lThreshold, int nSpeed);
    void RequestPlayTime();
    void UpdatePlayTimer();
    void StopPlayTimer();
    bool IsDateEmpty() const;

    // Tags, locks, marks and the searches over several channels.
    void MarkRecordCut(bool bCutting, bool bReset, bool bUseGiven, N_TIME_T lGivenTime);
    void MarkRecordLock(bool bLocking, bool bReset, bool bUseGiven, N_TIME_T lGivenTime);
    void SetTagDate(QDate oDate, RECORDTAG_LIST* pOut);
    void SetLockDate(QDate oDate, RECORDLOCK_LIST* pOut);
    void AddTag(const CPlaybackTagInfo& oTag, uint enSrc);
    void ModifyOrDelTag(const CPlaybackTagInfo& oTag, bool bDel, bool bNoDate);
    void AddLock(const CPlaybackLockInfo& oLock);
    void DelLock(const CPlaybackLockInfo& oLock);
    void SearchLocalRecords(const QList<CHN_ID>& lstChn, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void SearchPictures(const QList<CHN_ID>& lstChn, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void SearchAlarmRecords(const QList<CHN_ID>& lstChn, uint ulSrcMask, int enType, N_TIME_T lBeginTime,
                            N_TIME_T lEndTime);
    void SearchDailyStatus(uint ulSrcMask, const CRecMonthInfo& oInfo);

    // Smart search and the channel-list tag and lock searches. The grid (kSmartCells cells) is
    // copied into the request: the overlay may change its cells while the worker searches.
    void SmartSearch(CHN_ID lChnId, uint enSrc, QDate oDate, const N_BOOL* pMacroBlock, int lSensitiveValue,
                     bool bSmartOnly);
    void PlaySmartRecord(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void SearchTags(const QList<CHN_ID>& lstChn, uint enSrc, N_TIME_T lBeginTime, N_TIME_T lEndTime,
                    const QString& strKeyWords);
    void SearchLocks(const QList<CHN_ID>& lstChn, uint enSrc, N_TIME_T lBeginTime, N_TIME_T lEndTime);

    // channel whose recordings the window plays; -1 none
    CHN_ID m_lChnId;
    // source played now (from play results), 0 none; record type of searches and play requests
    int m_enPlaySrc;
    int m_enRecType;
    // window index in the grid; the window sets it after a swap
    int m_nWndId;

signals:
    // To the page.
    void refresh_play_time(N_TIME_T lTime, int nWndId);
    void finish_playback();
    void finish_playback(RECORD_SRC_E enSrc, int nWndId);
    // The map lives only during the emission.
    void refresh_record(const QDate& oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pRecords, int nWndId);
    void finish_setchannel();
    void finish_close_playback();
    // To the window.
    void set_err_msg(int nCode);
    void reset_panel();
    void refresh_slider(int nPos);
    void sig_norecord();
    void smartplay_success();
    void record_cut(N_TIME_T lBeginTime, N_TIME_T lEndTime);
    // Marks, tags and locks, to the page and the play-control bar.
    void setDownloadBeginTime(N_TIME_T lTime, int nWndId);
    void resetDownloadStatus(int nWndId);
    void setRecordLockBeginTime(N_TIME_T lTime, int nWndId);
    void record_Lock(N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void setBtnLockStatus(bool bCheck);
    void refresh_record(const std::map<CHN_ID, RECORD_LIST>& mapRecords);
    void refresh_picture(const std::map<CHN_ID, SNAP_LIST>& mapPictures);
    // The map lives only during the emission.
    void refresh_alarmrecord(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pRecords);
    void refresh_recordTags(const QDate& oDate, const RECORDTAG_LIST& lstTags, int nWndId);
    void refresh_recordLocks(const QDate& oDate, const RECORDLOCK_LIST& lstLocks, int nWndId);
    void refresh_recordTags(const std::map<CHN_ID, RECORDTAG_LIST>& mapTags);
    void refresh_recordLocks(const std::map<CHN_ID, RECORDLOCK_LIST>& mapLocks);
    void add_taginfo(const CPlaybackTagInfo& oTag, int nWndId);
    void add_lockinfo(const CPlaybackLockInfo& oLock, int nWndId);
    void finish_del_lock(int nWndId, const CPlaybackLockInfo& oLock);
    void finish_tag_modify(const CPlaybackTagInfo& oTag, bool bDel);
    void refresh_dailyrecresult(const CRecMonthResult& oResult);

    // To the window's worker. What a request passes by pointer belongs to the worker from then
    // on, except the tag and lock records, which come back in the result.
    void search_and_playback(CSearchRecordInfo* pSearchInfo, uint ulSrcMask, QDate oDate, N_HWND hWnd, int nSpeed);
    void search_record(CHN_ID lChnId, QDate oDate, uint ulSrcMask, int nType);
    void play_record(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, int enType, N_HWND hWnd,
                     int nSpeed);
    void play_record(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, N_HWND hWnd, int nSpeed);
    void get_play_time(N_HWND hWnd);
    void sync_play_time(N_HWND hWnd, N_TIME_T lStdTime, N_TIME_T lThreshold, int nSpeed);
    void set_play_speed(N_HWND hWnd, int nSpeed);
    void play_record(CRecordBean* pRecFile, N_HWND hWnd, int nSpeed);
    void set_play_pos(N_TIME_T lTime, N_HWND hWnd);
    void pause_play(N_HWND hWnd, bool bPause);
    void sig_setsync(bool bSync);
    void search_record_local(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void search_picture(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void search_alarmrec(CSearchRecordInfo* pSearchInfo, uint ulSrcMask);
    void add_tag(CPlaybackTagInfo* pTagInfo, uint enSrc);
    void modify_del_tag(CPlaybackTagInfo* pTagInfo, bool bDel, bool bNoDate);
    void search_tags(CHN_ID lChnId, QDate oDate, uint enSrc);
    void searchrec_dailystatus(uint ulSrcMask, CRecMonthInfo* pInfo);
    void search_locks(CHN_ID lChnId, QDate oDate, uint enSrc);
    void add_lock(CPlaybackLockInfo* pLockInfo);
    void del_lock(CPlaybackLockInfo* pLockInfo);
    // The grid is a heap array of kSmartCells cells that the worker deletes.
    void record_smartsearch(CHN_ID lChnId, QDate oDate, uint ulSrc, N_HWND hWnd, N_BOOL* pMacroBlock, int nSensitivity,
                            bool bSmartOnly);
    void play_smartrecord(CHN_ID lChnId, N_TIME_T lPlayTime, uint enSrc, N_HWND hWnd);
    void search_tags(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc, QString strKeyWords);
    void search_locks(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, int enSrc);

public slots:
    void OnFinishRecSearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pResult);
    // Plays a local file from disk in the window (its local-video action).
    void OnPlayFile(N_HWND hWnd, QString szFilePath);
    // The window's position slider, 0-1000 over the current file.
    void OnSetPlayPos(int nPos);
    // The worker's results (queued from its thread); each deletes what it receives.
    void OnFinishPlayback(int lRet, uint ulPlaySrc);
    void OnFinishRecFilePlayback(CHN_ID lChnId, int lRet);
    void OnFinishGetPlayTime(N_TIME_T lTime);
    void OnFinishSearch(int lRet, std::map<CHN_ID, RECORD_LIST>* pResult);
    void OnFinishSearch(int lRet, std::map<CHN_ID, SNAP_LIST>* pResult);
    void OnFinishAlarmSearch(int lRet, QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pResult);
    void OnFinishTagSearch(int lRet, QDate oDate, RECORDTAG_LIST* pTagList);
    void OnFinishAddTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo);
    void OnFinishModifyDelTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo, bool bDel);
    void OnFinshRecDailyStatus(CRecMonthResult* pResult);
    void OnFinishLockSearch(int lRet, QDate oDate, RECORDLOCK_LIST* pLockList);
    void OnFinishAddLock(int lRet, CPlaybackLockInfo* pLockInfo);
    void OnFinishDelLock(int lRet, CPlaybackLockInfo* pLockInfo);
    void OnFinishSmartSearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pComResult,
                             QPair<RECORD_SRC_E, RECORD_LIST>* pSmartResult, bool bSmartOnly);
    void OnFinishSmartPlay(int lRet);
    void OnFinishTagsSearch(int lRet, std::map<CHN_ID, RECORDTAG_LIST>* pResult);
    void OnFinishLockSearch(int lRet, std::map<CHN_ID, RECORDLOCK_LIST>* pResult);
    void OnFinishModifyDelTag(int lRet, CPlaybackTagInfo* pTagInfo, bool bDel);

private slots:
    void OnTimeOut();

private:
    // Results that the worker sends in answer, in the order of the requests (one worker thread,
    // queued both ways): those still expected when the window is reset belong to the old channel
    // and are dropped on arrival.
    struct Pending
    {
        int nExpected = 0;
        int nStale = 0;
        void Sent() { ++nExpected; }
        void ResetAll() { nStale = nExpected; }
        // One result arrived; true when it is stale.
        bool Arrived();
    };

    int PlayType() const;
    int StatusSpeed() const;
    CHN_ID StatusChannel() const;
    void SearchAndPlayRequest(CHN_ID lChnId, uint ulSrcMask, int enType, QDate oDate, int nSpeed);
    // A record search result is taken unless it answers a request made before the last Reset or
    // names another channel than the one last asked for; it tells whether the worker goes on to
    // search that day's tags and locks, whose answers then follow it.
    bool TakeSearchResult(CHN_ID lChnId, int lRet, const QDate& oDate, const QMap<RECORD_SRC_E, RECORD_LIST>* pResult);
    // The mark time: the given time, or the window's play time; false (with a message) when the
    // play time cannot be read.
    bool MarkTime(bool bUseGiven, N_TIME_T lGivenTime, N_TIME_T& t);
    void DropCutMark();
    void DropLockMark();

    // the window's video area and index; its status object (not owned)
    N_HWND m_hWnd;
    VideoPlayStatusBean* m_pPlayStatus;
    // current playback date and the two marks (-1 none)
    QDate m_oDate;
    N_TIME_T m_lCutBeginTime;
    N_TIME_T m_lLockBeginTime;
    // per-date caches of the window's channel
    QMap<QDate, RECORDTAG_LIST> m_mapTags;
    QMap<QDate, RECORDLOCK_LIST> m_mapLocks;
    QMap<QDate, QMap<RECORD_SRC_E, RECORD_LIST>> m_mapRecords;
    // position timer of file playback; the current file and the playing kind
    QTimer* m_pPlayTimer;
    CRecordBean m_oRecFile;
    bool m_bFilePlay;
    // answers still to come from the worker, and the channel last asked for
    Pending m_searches;
    Pending m_tagSearches;
    Pending m_lockSearches;
    CHN_ID m_lAskedChnId;
};
