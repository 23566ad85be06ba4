#pragma once
// A video window's playback controller: what the window plays back (channel, day, source and
// type), the day's recordings it has found, the play-time timer that drives the in-window
// slider, and the playback requests it sends to the window's worker.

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
    // Play-time refresh while something plays back.
    static const int kPlayTimerMs = 1000;

    VideoPlaybackMgr(VideoPlayStatusBean* pStatusBean, N_HWND hWnd, int nWndId, QObject* parent = nullptr);

    // Outside playback clears the cut, lock and download marks and stops the play-time timer;
    // in playback starts it.
    void UpdatePlayTimer();
    void StopPlayTimer();
    // Forgets the window's recordings.
    void Reset();
    // No record source holds a recording on the current date.
    bool IsDateEmpty() const;
    void PausePlay(bool bPause);
    QDate GetPlayDate() const { return m_oPlayDate; }
    // Plays a given list of recordings of a channel from lBeginTime in the window (instant
    // playback of a live window); the span lBeginTime-lEndTime is what the slider covers.
    void PlayRecords(CHN_ID lChnId, const RECORD_LIST& lstRecord, N_TIME_T lBeginTime, N_TIME_T lEndTime);

    // Plays one recording file from its begin (its end backward); the controller keeps the
    // recording for the worker to read.
    void PlayRecordFile(const CRecordBean& oRecord, int nSpeed);
    // Makes the queued connections between this controller and the window's worker, requests
    // and results alike; a connection that already exists is not made twice.
    void AttachWorker(VideoBackground* pWorker);

    // What the window has found for its day; the playback page reads them after the signals
    // below.
    const QMap<RECORD_SRC_E, RECORD_LIST>& GetRecords() const { return m_mapRecords; }
    const RECORD_LIST& GetSmartRecords() const { return m_lstSmartRecords; }
    const RECORDTAG_LIST& GetTags() const { return m_lstTags; }
    const RECORDLOCK_LIST& GetLocks() const { return m_lstLocks; }

    // channel played back, -1 for none
    CHN_ID m_lChnId;
    // record source and record type of the current playback
    int m_nRecSrc;
    int m_nRecType;
    // window index in the grid; the window sets it after a swap
    int m_nWndId;

signals:
    // To the window.
    void record_cut(N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void set_err_msg(qint32 nCode);
    void reset_panel();
    void sig_norecord();
    void refresh_slider(int nPos);
    void smartplay_success();
    void finish_setchannel();
    // To the window's worker.
    void set_play_pos(N_TIME_T lTime, N_HWND hWnd);
    void pause_play(N_HWND hWnd, bool bPause);
    void set_play_speed(N_HWND hWnd, int nSpeed);
    void get_play_time(N_HWND hWnd);
    void sig_setsync(bool bSync);
    // Plays a list of recordings (the worker deletes the list) from a time at a speed.
    void play_record(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, N_HWND hWnd, int nSpeed);
    // Searches, playback and tag and lock edits: what a request passes by pointer belongs to the
    // worker from then on, except the macro-block array, the current recording and the tag and
    // lock records, which come back.
    void search_record(CHN_ID lChnId, QDate oDate, uint ulSrcMask, int nType);
    void search_and_playback(CSearchRecordInfo* pSearchInfo, uint ulSrcMask, QDate oDate, N_HWND hWnd, int nSpeed);
    void search_alarmrec(CSearchRecordInfo* pSearchInfo, uint ulSrcMask);
    void record_smartsearch(CHN_ID lChnId, QDate oDate, uint ulSrc, N_HWND hWnd, N_BOOL* pMacroBlock, int nSensitivity,
                            bool bSmartOnly);
    void search_record_local(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void search_picture(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void search_tags(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc, QString strKeyWords);
    void search_tags(CHN_ID lChnId, QDate oDate, uint enSrc);
    void search_locks(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, int enSrc);
    void search_locks(CHN_ID lChnId, QDate oDate, uint enSrc);
    void searchrec_dailystatus(uint ulSrcMask, CRecMonthInfo* pInfo);
    void play_record(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, int enType, N_HWND hWnd,
                     int nSpeed);
    void play_record(CRecordBean* pRecFile, N_HWND hWnd, int nSpeed);
    void play_smartrecord(CHN_ID lChnId, N_TIME_T lPlayTime, uint enSrc, N_HWND hWnd);
    void sync_play_time(N_HWND hWnd, N_TIME_T lStdTime, N_TIME_T lThreshold, int nSpeed);
    void add_tag(CPlaybackTagInfo* pTagInfo, uint enSrc);
    void modify_del_tag(CPlaybackTagInfo* pTagInfo, bool bDel, bool bNoDate);
    void add_lock(CPlaybackLockInfo* pLockInfo);
    void del_lock(CPlaybackLockInfo* pLockInfo);
    // To the playback page: what the searches found and what playback did, as copies.
    void records_found(CHN_ID lChnId, QDate oDate);
    void records_reset(int nWndId);
    void smart_records_found(CHN_ID lChnId, QDate oDate);
    void alarm_records_found(const CHN_SRC_RECORD_MAP& mapRecords);
    void local_records_found(const CHN_RECORD_MAP& mapRecords);
    void pictures_found(const CHN_SNAP_MAP& mapPictures);
    void tags_found(const CHN_TAG_MAP& mapTags);
    void locks_found(const CHN_LOCK_MAP& mapLocks);
    void tags_changed();
    void locks_changed();
    void month_status(const CRecMonthResult& oResult);
    void playback_finished(int nWndId, int lRet, uint enSrc);
    void play_time(int nWndId, N_TIME_T lTime);

public slots:
    // Slider position 0-1000 within the span played back.
    void OnSetPlayPos(int nPos);
    // Plays a local recording file in the window.
    void OnPlayFile(N_HWND hWnd, QString strFile);
    // Results of the worker.
    void OnFinishPlayback(int lRet, uint enSrc);
    void OnFinishGetPlayTime(N_TIME_T lTime);
    void OnFinishRecFilePlayback(CHN_ID lChnId, int lRet);
    void OnFinishSmartPlay(int lRet);
    void OnFinishRecSearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pResult);
    void OnFinishSearch(int lRet, std::map<CHN_ID, RECORD_LIST>* pResult);
    void OnFinishSearch(int lRet, std::map<CHN_ID, SNAP_LIST>* pResult);
    void OnFinishAlarmSearch(int lRet, QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pResult);
    void OnFinishSmartSearch(CHN_ID lChnId, int lRet, QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pComResult,
                             QPair<RECORD_SRC_E, RECORD_LIST>* pSmartResult, bool bSmartOnly);
    void OnFinishTagSearch(int lRet, QDate oDate, RECORDTAG_LIST* pResult);
    void OnFinishTagsSearch(int lRet, std::map<CHN_ID, RECORDTAG_LIST>* pResult);
    void OnFinishAddTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo);
    void OnFinishModifyDelTag(int lRet, QDate oDate, CPlaybackTagInfo* pTagInfo, bool bDel);
    void OnFinishModifyDelTag(int lRet, CPlaybackTagInfo* pTagInfo, bool bDel);
    void OnFinishLockSearch(int lRet, QDate oDate, RECORDLOCK_LIST* pResult);
    void OnFinishLockSearch(int lRet, std::map<CHN_ID, RECORDLOCK_LIST>* pResult);
    void OnFinishAddLock(int lRet, CPlaybackLockInfo* pLockInfo);
    void OnFinishDelLock(int lRet, CPlaybackLockInfo* pLockInfo);
    void OnFinshRecDailyStatus(CRecMonthResult* pResult);

private slots:
    void OnPlayTimer();

private:
    // the window's state; not owned
    VideoPlayStatusBean* m_pStatusBean;
    // the window's video handle
    N_HWND m_hWnd;
    // the day played back and the span of the recordings played
    QDate m_oPlayDate;
    N_TIME_T m_lBeginTime;
    N_TIME_T m_lEndTime;
    // the day's recordings per source, its smart-search hits, tags and locks
    QMap<RECORD_SRC_E, RECORD_LIST> m_mapRecords;
    RECORD_LIST m_lstSmartRecords;
    RECORDTAG_LIST m_lstTags;
    RECORDLOCK_LIST m_lstLocks;
    // the recording file played; the worker reads it through the request's pointer
    CRecordBean m_oCurRecord;
    // marks of a clip, a lock and a download being chosen on the slider
    bool m_bCutMark;
    bool m_bLockMark;
    bool m_bDownloadMark;
    // reads the play time while something plays back
    QTimer* m_pPlayTimer;
};
