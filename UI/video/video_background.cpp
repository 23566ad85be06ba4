/*
 * The worker behind the video windows: each slot takes one request (live view, sound, intercom,
 * playback, record, picture, tag and lock searches, tag and lock edits), calls the service layer
 * through Svc() and answers through a finish_ signal. Searches over several record sources, or
 * over several channels and sources for alarms, fan out onto a private pool of up to 64 threads
 * and are all awaited, so a slot returns only with its answer. Objects passed in by pointer are
 * either freed here or handed on in the answer. m_bClosing turns almost every slot into a no-op.
 * m_started remembers one window's last day playback, so a repeat request for that same day and
 * source can just move the position.
 */
#include "video_background.h"
#include "svc_access.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <memory>

namespace {

// Each source is tested as a bit of the caller's source mask, and this order is the order of the
// fan-out and the preference of FindPlayableSource: with recordings in both, the center wins over
// the device, the device over the backup.
const RECORD_SRC_E kSources[] = {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP};
// One search per window and source of a full 64-window grid would be 192; 64 covers the usual
// rounds at once and bounds what a grid asks of the server at one time.
const int kSearchThreads = 64;

// The pool functions: each touches only its own element and result.

VideoBackground::SourceResult SearchSourceRecords(const CSearchRecordInfo& info)
{
    // The source is set before the empty-channel check, so even an early return can be matched to
    // its source. Only the first channel of the list is searched; SearchDay builds elements with
    // exactly one.
    VideoBackground::SourceResult result;
    result.enSrc = static_cast<RECORD_SRC_E>(info.enSrc);
    if (info.lstChnId.empty()) {
        UI_LOG(4, QStringLiteral("Channel list is empty, src[%1]").arg(info.enSrc));
        return result;
    }
    result.nCode = Svc()->AvSearchRecord(info.lstChnId.front(), info.enSrc, info.enType, info.lBeginTime, info.lEndTime,
                                         result.lstRecord);
    return result;
}

VideoBackground::ChannelSourceResult SearchAlarmSourceRecords(const CSearchRecordInfo& info)
{
    // The elements come from AppendPerChannelSource with one channel each; any other count yields
    // a default result with no search made.
    VideoBackground::ChannelSourceResult result;
    if (info.lstChnId.size() != 1) {
        UI_LOG(4, QStringLiteral("Invalid mapped alarm search  channels (%1)").arg(info.lstChnId.size()));
        return result;
    }
    result.lChnId = info.lstChnId.front();
    result.enSrc = static_cast<RECORD_SRC_E>(info.enSrc);
    result.nCode =
        Svc()->AvSearchRecord(result.lChnId, info.enSrc, info.enType, info.lBeginTime, info.lEndTime, result.lstRecord);
    // A failed search must not leave half a list behind: its recordings are unknown.
    if (result.nCode != 0)
        result.lstRecord.clear();
    return result;
}

CRecMonthResult QuerySourceMonthStatus(const CRecMonthInfo& query)
{
    // The fields are copied from the query after the service call, so each result names the
    // channels, source, year, month and mode it was asked for, whatever the service wrote there.
    CRecMonthResult result;
    Svc()->AvQureryRecordMonthStatus(query, result);
    result.lstChnId = query.lstChnId;
    result.nRecSrc = query.nRecSrc;
    result.nYear = query.nYear;
    result.nMonth = query.nMonth;
    result.nQueryMode = query.nQueryMode;
    return result;
}

// The searches spend their time waiting for the devices, not computing: on the global pool,
// sized to the processor count, sixteen windows of three sources each would queue up in rounds
// of a few (on a two-core machine, twenty-four rounds). Their own pool lets every search of a
// full round wait at once.
struct SearchThreadPool : QThreadPool
{
    SearchThreadPool() { setMaxThreadCount(kSearchThreads); }
};
// Built on first use and shared by every worker; an empty fan-out never creates it.
Q_GLOBAL_STATIC(SearchThreadPool, s_searchPool)

QThreadPool* SearchPool()
{
    return s_searchPool();
}

// Runs one fan-out on the search pool and waits for all of it; results in list order, whatever
// the order of completion.
template <typename In, typename Out> QList<Out> RunFanOut(const QList<In>& lstIn, Out (*pfn)(const In&))
{
    // Every search is queued before any result is read, so they wait on the devices side by side;
    // result() then blocks on each in turn. Example: three sources taking 2, 5 and 1 seconds take
    // about 5 seconds in all, not 8.
    QList<QFuture<Out>> lstFuture;
    lstFuture.reserve(lstIn.size());
    for (const In& in : lstIn)
        lstFuture.append(QtConcurrent::run(SearchPool(), pfn, in));
    QList<Out> lstOut;
    lstOut.reserve(lstFuture.size());
    for (QFuture<Out>& f : lstFuture)
        lstOut.append(f.result());
    return lstOut;
}

// The service's channel-list calls take a std::list.
std::list<CHN_ID> ToStdList(const QList<CHN_ID>& lst)
{
    return std::list<CHN_ID>(lst.begin(), lst.end());
}

} // namespace

VideoBackground::VideoBackground(QObject* parent) : QObject(parent), m_bSync(false), m_bClosing(false) {}

// Local midnight to 23:59:59 of the date, both ends inclusive, in seconds since the epoch; on an
// ordinary day lEnd - lBegin is 86399.
void VideoBackground::GetDayRange(const QDate& oDate, N_TIME_T& lBegin, N_TIME_T& lEnd)
{
    lBegin = static_cast<N_TIME_T>(QDateTime(oDate, QTime(0, 0, 0)).toSecsSinceEpoch());
    lEnd = static_cast<N_TIME_T>(QDateTime(oDate, QTime(23, 59, 59)).toSecsSinceEpoch());
}

// One copy per selected source, in kSources order. Example: a mask with the center and backup bits
// gives two elements, center first; a mask with no source bit gives none, and the fan-out then
// returns nothing.
void VideoBackground::AppendPerSource(const CSearchRecordInfo& info, uint ulSrcMask, QList<CSearchRecordInfo>& lstOut)
{
    for (RECORD_SRC_E enSrc : kSources) {
        if (!(ulSrcMask & static_cast<uint>(enSrc)))
            continue;
        CSearchRecordInfo copy = info;
        copy.enSrc = enSrc;
        lstOut.append(copy);
    }
}

// Channels times sources: two channels and a three-source mask give six elements, each holding one
// channel and one source.
void VideoBackground::AppendPerChannelSource(const CSearchRecordInfo& info, uint ulSrcMask,
                                             QList<CSearchRecordInfo>& lstOut)
{
    for (CHN_ID lChnId : info.lstChnId) {
        CSearchRecordInfo copy = info;
        copy.lstChnId = std::list<CHN_ID>(1, lChnId);
        AppendPerSource(copy, ulSrcMask, lstOut);
    }
}

// A failed source is left out of the map, so a missing key means either failed or not asked; a
// successful source is inserted even when its list is empty. Returns true if any source failed.
bool VideoBackground::CollectSourceResults(const QList<SourceResult>& lstResult, SRC_RECORD_MAP& mapOut)
{
    bool bFailed = false;
    for (const SourceResult& r : lstResult) {
        if (r.nCode != 0)
            bFailed = true;
        else
            mapOut.insert(r.enSrc, r.lstRecord);
    }
    return bFailed;
}

// The day test is an overlap, not containment: a recording from 23:30 to 00:30 counts for both
// days it touches. Sources are tried in kSources order, not map order.
RECORD_SRC_E VideoBackground::FindPlayableSource(const SRC_RECORD_MAP& mapRecords, const QDate& oDate)
{
    if (mapRecords.isEmpty())
        return RECORD_SRC_NONE;
    N_TIME_T lBegin = 0;
    N_TIME_T lEnd = 0;
    GetDayRange(oDate, lBegin, lEnd);
    for (RECORD_SRC_E enSrc : kSources) {
        auto it = mapRecords.constFind(enSrc);
        if (it == mapRecords.constEnd())
            continue;
        for (const CRecordBean& rec : it.value()) {
            if (rec.lEndTime >= lBegin && rec.lBeginTime <= lEnd)
                return enSrc;
        }
    }
    return RECORD_SRC_NONE;
}

// 1 outranks 2, and any other pair merges to 0. Example: (2, 1) gives 1, (2, 0) gives 2, (0, 3)
// gives 0.
int VideoBackground::MergeDayStatus(int nMark1, int nMark2)
{
    if (nMark1 == 1 || nMark2 == 1)
        return 1;
    if (nMark1 == 2 || nMark2 == 2)
        return 2;
    return 0;
}

// Only recordings touching the day of lPlayTime count. Forward needs one ending after the play
// time, backward one starting before it. Example: a recording 10:00 to 11:00 with play time 11:00
// fails forward (its end is not after 11:00) but passes backward.
bool VideoBackground::HasRecordToPlay(const RECORD_LIST& lstRecord, N_TIME_T lPlayTime, bool bForward)
{
    N_TIME_T lDayBegin = 0;
    N_TIME_T lDayEnd = 0;
    GetDayRange(QDateTime::fromSecsSinceEpoch(lPlayTime).date(), lDayBegin, lDayEnd);
    for (const CRecordBean& rec : lstRecord) {
        if (rec.lEndTime < lDayBegin || rec.lBeginTime > lDayEnd)
            continue;
        if (bForward ? rec.lEndTime > lPlayTime : rec.lBeginTime < lPlayTime)
            return true;
    }
    return false;
}

void VideoBackground::RegisterTypes()
{
    // A function-local static is initialised once, even with concurrent callers, so repeated calls
    // register nothing again. The strings are the spellings that queued signals and slots use for
    // these types.
    static const bool s_bDone = [] {
        qRegisterMetaType<CHN_ID>("CHN_ID");
        qRegisterMetaType<N_TIME_T>("N_TIME_T");
        qRegisterMetaType<N_HWND>("N_HWND");
        qRegisterMetaType<COMMON_ID>("COMMON_ID");
        qRegisterMetaType<CEventBean*>("CEventBean*");
        qRegisterMetaType<SRC_RECORD_MAP*>("QMap<RECORD_SRC_E,RECORD_LIST>*");
        qRegisterMetaType<CHN_SRC_RECORD_MAP*>("QMap<CHN_ID,QMap<RECORD_SRC_E,RECORD_LIST> >*");
        qRegisterMetaType<SRC_RECORD_PAIR*>("QPair<RECORD_SRC_E,RECORD_LIST>*");
        qRegisterMetaType<CHN_RECORD_MAP*>("std::map<CHN_ID,RECORD_LIST>*");
        qRegisterMetaType<CHN_SNAP_MAP*>("std::map<CHN_ID,SNAP_LIST>*");
        qRegisterMetaType<CHN_TAG_MAP*>("std::map<CHN_ID,RECORDTAG_LIST>*");
        qRegisterMetaType<CHN_LOCK_MAP*>("std::map<CHN_ID,RECORDLOCK_LIST>*");
        qRegisterMetaType<RECORD_LIST*>("RECORD_LIST*");
        qRegisterMetaType<RECORDTAG_LIST*>("RECORDTAG_LIST*");
        qRegisterMetaType<RECORDLOCK_LIST*>("RECORDLOCK_LIST*");
        qRegisterMetaType<CRecordBean*>("CRecordBean*");
        qRegisterMetaType<CSearchRecordInfo*>("CSearchRecordInfo*");
        qRegisterMetaType<CRecMonthInfo*>("CRecMonthInfo*");
        qRegisterMetaType<CRecMonthResult*>("CRecMonthResult*");
        qRegisterMetaType<CPlaybackTagInfo*>("CPlaybackTagInfo*");
        qRegisterMetaType<CPlaybackLockInfo*>("CPlaybackLockInfo*");
        qRegisterMetaType<QList<CHN_ID>*>("QList<CHN_ID>*");
        qRegisterMetaType<N_BOOL*>("N_BOOL*");
        qRegisterMetaType<CHN_SRC_RECORD_MAP>("CHN_SRC_RECORD_MAP");
        qRegisterMetaType<CHN_RECORD_MAP>("CHN_RECORD_MAP");
        qRegisterMetaType<CHN_SNAP_MAP>("CHN_SNAP_MAP");
        qRegisterMetaType<CHN_TAG_MAP>("CHN_TAG_MAP");
        qRegisterMetaType<CHN_LOCK_MAP>("CHN_LOCK_MAP");
        qRegisterMetaType<CRecMonthResult>("CRecMonthResult");
        qRegisterMetaType<RECORDTAG_LIST>("RECORDTAG_LIST");
        qRegisterMetaType<RECORDLOCK_LIST>("RECORDLOCK_LIST");
        qRegisterMetaType<CPlaybackTagInfo>("CPlaybackTagInfo");
        qRegisterMetaType<CPlaybackLockInfo>("CPlaybackLockInfo");
        qRegisterMetaType<RECORD_SRC_E>("RECORD_SRC_E");
        return true;
    }();
    Q_UNUSED(s_bDone);
}

void VideoBackground::OnPlayLive(N_HWND pPlayWnd, CHN_ID nChnId, int nStream)
{
    if (m_bClosing)
        return;
    // A live view replaces any playback, so the remembered day must not let a later day request
    // seek instead of starting afresh.
    ForgetPlayback(pPlayWnd);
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
    ForgetPlayback(pPlayWnd);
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
    // The intercom answer goes out through finish_playsound with the service's return code.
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
    // The event is freed on every path, closing or not.
    if (!m_bClosing)
        Svc()->AvOnReportEvent(pPlayWnd, pEvent);
    delete pEvent;
}

void VideoBackground::OnPlayTrans(N_HWND pPlayWnd, CHN_ID nChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint lPlaySrc,
                                  uint ulSession)
{
    if (m_bClosing)
        return;
    // Same reason as in OnPlayLive: the window now plays something other than the remembered day.
    ForgetPlayback(pPlayWnd);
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
    // Any failure is reported as time 0.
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
    // Read by PlayRecordList and OnPlaybackSmart: in sync mode a window with nothing to play is
    // stopped, otherwise sig_norecord is raised. Set even while closing.
    m_bSync = bSync;
}

// ---------------------------------------------------------------------------------------------
// Playback control

void VideoBackground::RememberPlayback(N_HWND pPlayWnd, CHN_ID lChnId, int enType, bool bSmart)
{
    // Only one window is remembered: starting another window's day playback replaces this entry,
    // and the first window's next day request then restarts instead of seeking.
    m_started.hWnd = pPlayWnd;
    m_started.lChnId = lChnId;
    m_started.enType = enType;
    m_started.bSmart = bSmart;
}

void VideoBackground::ForgetPlayback(N_HWND pPlayWnd)
{
    // Only the remembered window's entry is cleared; a stop on another window leaves it.
    if (m_started.hWnd == pPlayWnd)
        m_started = StartedPlayback();
}

bool VideoBackground::SeekIfSameDay(N_HWND pPlayWnd, CHN_ID lChnId, uint enSrc, int enType, bool bSmart,
                                    const QDateTime& oTime, N_TIME_T lTime)
{
    // Starts at -1 so that, unless the service writes a time, the test below refuses to seek.
    int nPlayTime = -1;
    Svc()->AvGetPlayTime(pPlayWnd, nPlayTime);
    RECORD_SRC_E enPlaySrc = RECORD_SRC_NONE;
    Svc()->AvGetPlaySrc(pPlayWnd, enPlaySrc);
    if (nPlayTime < 0 || QDateTime::fromSecsSinceEpoch(nPlayTime).date() != oTime.date() ||
        static_cast<uint>(enPlaySrc) != enSrc)
        return false;
    // The same day from the same source may still be another channel, another record type or
    // the other of smart and ordinary playback: moving the position would then keep playing
    // the wrong recordings.
    CPlayStatusBean status;
    Svc()->AvPlayGetStatus(pPlayWnd, status);
    if (status.lChnId != lChnId || m_started.hWnd != pPlayWnd || m_started.lChnId != lChnId ||
        m_started.enType != enType || m_started.bSmart != bSmart)
        return false;
    // The seek's return code is reported as a fresh start would be, and true is returned even when
    // it is nonzero: the caller has then finished with the request.
    const int nRet = Svc()->AvSetPlayTime(pPlayWnd, lTime);
    emit finish_playback(nRet, enSrc);
    return true;
}

void VideoBackground::OnSyncPlayTime(N_HWND pPlayWnd, N_TIME_T lStdTime, N_TIME_T lThrethold, int nSpeed)
{
    if (m_bClosing)
        return;
    int nTime = 0;
    if (Svc()->AvGetPlayTime(pPlayWnd, nTime) != 0)
        return;
    // All three are widened to 64 bits so the threshold sums and comparisons happen in one type.
    const qint64 t = nTime;
    const qint64 lStd = lStdTime;
    const qint64 lThr = lThrethold;
    bool bAhead = false;
    bool bBehind = false;
    // Forward, ahead means later than the standard time by more than the threshold, and behind
    // means earlier; reverse flips both. Example: forward, standard 1000, threshold 5: time 1006
    // pauses, 994 jumps to 1000 and resumes at nSpeed, 995 through 1005 are left alone.
    if (CCommonUtil::IsPlayForward(nSpeed) == 1) {
        bAhead = t > lStd + lThr;
        bBehind = t < lStd - lThr;
    } else {
        bAhead = t < lStd - lThr;
        bBehind = t > lStd + lThr;
    }
    if (bAhead) {
        Svc()->AvPausePlay(pPlayWnd, 1);
    } else if (bBehind) {
        Svc()->AvSetPlayTime(pPlayWnd, lStdTime);
        Svc()->AvSpeedPlay(pPlayWnd, nSpeed);
    }
}

void VideoBackground::OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, int enType,
                                 N_HWND pPlayWnd, int nSpeed)
{
    // A search result is a day, so a later request for the same day may only move the position.
    PlayRecordList(lChnId, pRecordList, lPlayTime, enSrc, enType, pPlayWnd, nSpeed, true);
}

void VideoBackground::OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, N_HWND pPlayWnd,
                                 int nSpeed)
{
    // A given list always starts afresh: it is the list, not the day, that is played.
    PlayRecordList(lChnId, pRecordList, lPlayTime, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, pPlayWnd, nSpeed, false);
}

void VideoBackground::PlayRecordList(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc,
                                     int enType, N_HWND pPlayWnd, int nSpeed, bool bMaySeek)
{
    // The list is owned here and freed on every path; a null list means stop the window.
    if (m_bClosing) {
        delete pRecordList;
        return;
    }
    if (!pRecordList) {
        ForgetPlayback(pPlayWnd);
        Svc()->AvStopPlay(pPlayWnd);
        return;
    }
    const QDateTime oTime = QDateTime::fromSecsSinceEpoch(lPlayTime);
    // Direction comes from the speed: with a reverse speed the window needs a recording starting
    // before the play time.
    if (!HasRecordToPlay(*pRecordList, lPlayTime, CCommonUtil::IsPlayForward(nSpeed) == 1)) {
        delete pRecordList;
        if (m_bSync) {
            ForgetPlayback(pPlayWnd);
            Svc()->AvStopPlay(pPlayWnd);
        } else {
            emit sig_norecord();
        }
        return;
    }
    // bSmart false: a smart playback of the same day must not be moved into, because it plays
    // other segments.
    if (bMaySeek && SeekIfSameDay(pPlayWnd, lChnId, enSrc, enType, false, oTime, lPlayTime)) {
        delete pRecordList;
        return;
    }
    CVideoRecordParam param;
    param.lChnId = lChnId;
    GetDayRange(oTime.date(), param.lBeginTime, param.lEndTime);
    param.lPlayTime = lPlayTime;
    // The list is copied into the parameter before it is freed.
    param.listRecord = *pRecordList;
    delete pRecordList;
    param.enSrc = static_cast<int>(enSrc);
    param.enType = enType;
    const int nRet = Svc()->AvRecordPlay(pPlayWnd, param);
    // Only a started playback is remembered and given its speed; a failed one also clears any
    // older entry for the window. finish_playback goes out either way.
    if (nRet == 0) {
        RememberPlayback(pPlayWnd, lChnId, enType, false);
        Svc()->AvSpeedPlay(pPlayWnd, nSpeed);
    } else {
        ForgetPlayback(pPlayWnd);
    }
    emit finish_playback(nRet, enSrc);
}

void VideoBackground::OnPlayback(CRecordBean* pRecFile, N_HWND pPlayWnd, int nSpeed)
{
    // The record is this worker's own copy.
    std::unique_ptr<CRecordBean> pOwned(pRecFile);
    if (m_bClosing || !pRecFile)
        return;
    CVideoRecordParam param;
    param.lChnId = pRecFile->lChnId;
    param.lBeginTime = pRecFile->lBeginTime;
    param.lEndTime = pRecFile->lEndTime;
    // A reverse speed starts at the end of the file, so it can play backwards.
    param.lPlayTime = CCommonUtil::IsPlayForward(nSpeed) == 1 ? pRecFile->lBeginTime : pRecFile->lEndTime;
    param.listRecord = RECORD_LIST(1, *pRecFile);
    param.enSrc = pRecFile->enSrc;
    param.enType = pRecFile->enType;
    // One file is not a day: a later day request must start afresh, never seek within it.
    ForgetPlayback(pPlayWnd);
    const int nRet = Svc()->AvRecordPlay(pPlayWnd, param);
    if (nRet == 0)
        Svc()->AvSpeedPlay(pPlayWnd, nSpeed);
    // The file's answer names its channel, not its source.
    emit finish_fileplayback(pRecFile->lChnId, nRet);
}

void VideoBackground::OnPlaySmartRecord(CHN_ID lChnId, N_TIME_T lPlayTime, uint enSrc, N_HWND pPlayWnd)
{
    // Nothing but the day and source is passed: no record list, with bSmart set on the parameter.
    if (m_bClosing)
        return;
    const QDateTime oTime = QDateTime::fromSecsSinceEpoch(lPlayTime);
    if (SeekIfSameDay(pPlayWnd, lChnId, enSrc, RECORD_TYPE_ALL, true, oTime, lPlayTime))
        return;
    CVideoRecordParam param;
    param.lChnId = lChnId;
    param.lPlayTime = lPlayTime;
    param.enSrc = static_cast<int>(enSrc);
    param.enType = RECORD_TYPE_ALL;
    param.bSmart = 1;
    GetDayRange(oTime.date(), param.lBeginTime, param.lEndTime);
    const int nRet = Svc()->AvRecordPlay(pPlayWnd, param);
    // finish_smartplay(0) is sent only on success, before finish_playback, which is sent in both
    // cases.
    if (nRet == 0) {
        RememberPlayback(pPlayWnd, lChnId, RECORD_TYPE_ALL, true);
        emit finish_smartplay(0);
    } else {
        ForgetPlayback(pPlayWnd);
    }
    emit finish_playback(nRet, enSrc);
}

void VideoBackground::OnPlaybackSmart(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc,
                                      N_HWND pPlayWnd)
{
    if (m_bClosing) {
        delete pRecordList;
        return;
    }
    // Weaker than HasRecordToPlay: any recording ending after the play time counts, whatever its
    // day and the play direction. A null list counts as no recording.
    bool bFound = false;
    if (pRecordList) {
        for (const CRecordBean& rec : *pRecordList) {
            if (rec.lEndTime > lPlayTime) {
                bFound = true;
                break;
            }
        }
    }
    delete pRecordList;
    if (!bFound) {
        if (m_bSync) {
            ForgetPlayback(pPlayWnd);
            Svc()->AvStopPlay(pPlayWnd);
        } else {
            emit sig_norecord();
        }
        return;
    }
    OnPlaySmartRecord(lChnId, lPlayTime, enSrc, pPlayWnd);
}

// ---------------------------------------------------------------------------------------------
// Searches

bool VideoBackground::SearchDay(CHN_ID lChnId, int lType, const QDate& oDate, uint ulSrcMask, SRC_RECORD_MAP& mapOut)
{
    // One channel over one day, one search per selected source. Returns true if any source failed;
    // the map holds only the successful ones.
    CSearchRecordInfo info;
    info.lstChnId.push_back(lChnId);
    info.enType = lType;
    GetDayRange(oDate, info.lBeginTime, info.lEndTime);
    QList<CSearchRecordInfo> lstFan;
    AppendPerSource(info, ulSrcMask, lstFan);
    return CollectSourceResults(RunFanOut(lstFan, &SearchSourceRecords), mapOut);
}

void VideoBackground::OnStartSearch(CHN_ID lChnId, QDate oDate, uint enSrc, int lType)
{
    if (m_bClosing)
        return;
    // The map always goes to the receiver through finish_recsearch.
    auto* pMap = new SRC_RECORD_MAP;
    const bool bFailed = SearchDay(lChnId, lType, oDate, enSrc, *pMap);
    const RECORD_SRC_E enPlayable = FindPlayableSource(*pMap, oDate);
    if (enPlayable == RECORD_SRC_NONE) {
        // Code 1 is sent only when nothing is playable and some source failed; once some source is
        // playable, the code is 0 even if another one failed.
        emit finish_recsearch(lChnId, bFailed ? 1 : 0, oDate, pMap);
        return;
    }
    emit finish_recsearch(lChnId, 0, oDate, pMap);
    // Tags and locks are only looked up when the chosen source is the center.
    if (enPlayable == RECORD_SRC_CENTER)
        SearchCenterTagsAndLocks(lChnId, oDate);
}

void VideoBackground::OnSearchAndPlayback(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc, QDate oDate,
                                          N_HWND pPlayWnd, int nSpeed)
{
    // Exactly one channel is required; in every case the search info is freed here, after its
    // channel and type are taken.
    if (m_bClosing || !pSearchInfo || pSearchInfo->lstChnId.size() != 1) {
        delete pSearchInfo;
        return;
    }
    const CHN_ID lChnId = pSearchInfo->lstChnId.front();
    const int enType = pSearchInfo->enType;
    delete pSearchInfo;

    auto* pMap = new SRC_RECORD_MAP;
    const bool bFailed = SearchDay(lChnId, enType, oDate, ulSearchSrc, *pMap);
    const RECORD_SRC_E enPlayable = FindPlayableSource(*pMap, oDate);
    if (enPlayable == RECORD_SRC_NONE) {
        emit finish_recsearch(lChnId, bFailed ? 1 : 0, oDate, pMap);
        return;
    }
    // Copied before the emit, because once emitted the map belongs to the receiver.
    auto* pPlayList = new RECORD_LIST(pMap->value(enPlayable));
    emit finish_recsearch(lChnId, 0, oDate, pMap);
    if (enPlayable == RECORD_SRC_CENTER)
        SearchCenterTagsAndLocks(lChnId, oDate);
    N_TIME_T lDayBegin = 0;
    N_TIME_T lDayEnd = 0;
    GetDayRange(oDate, lDayBegin, lDayEnd);
    // Playback starts at the day's beginning through the day path, so a window already playing
    // this day from this source only seeks.
    OnPlayback(lChnId, pPlayList, lDayBegin, enPlayable, enType, pPlayWnd, nSpeed);
}

void VideoBackground::OnAlarmRecordSearch(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc)
{
    if (m_bClosing || !pSearchInfo || pSearchInfo->lstChnId.empty()) {
        delete pSearchInfo;
        return;
    }
    // Copied so the request can be freed at once; the fan-out reads only the copy.
    const CSearchRecordInfo info = *pSearchInfo;
    delete pSearchInfo;

    QList<CSearchRecordInfo> lstFan;
    AppendPerChannelSource(info, ulSearchSrc, lstFan);
    const QList<ChannelSourceResult> lstResult = RunFanOut(lstFan, &SearchAlarmSourceRecords);
    auto* pMap = new CHN_SRC_RECORD_MAP;
    int nFirstFailure = 0;
    // Failed elements come back with empty lists and are still inserted, so every channel and
    // source asked for appears in the map. The code sent is the first nonzero one in fan-out
    // order, or 0.
    for (const ChannelSourceResult& r : lstResult) {
        if (r.nCode != 0 && nFirstFailure == 0)
            nFirstFailure = r.nCode;
        (*pMap)[r.lChnId].insert(r.enSrc, r.lstRecord);
    }
    emit finish_alarmrec_search(nFirstFailure, pMap);
}

void VideoBackground::OnSmartSearchAndPlayback(CHN_ID lChnId, QDate oDate, uint ulSearchSrc, N_HWND pPlayWnd,
                                               N_BOOL* pMacroBlock, int lSensitiveValue, bool bSmartOnly)
{
    // The grid is this worker's own copy, read once below.
    std::unique_ptr<N_BOOL[]> pOwnedCells(pMacroBlock);
    // The grid is freed when this method returns, after the smart search has read it.
    if (m_bClosing)
        return;
    N_TIME_T lDayBegin = 0;
    N_TIME_T lDayEnd = 0;
    GetDayRange(oDate, lDayBegin, lDayEnd);
    auto* pMap = new SRC_RECORD_MAP;
    uint enSmartSrc = ulSearchSrc;
    // Without bSmartOnly the day search picks the source and its map is sent along; with it, the
    // given value is used directly as the source and the map goes out empty.
    if (!bSmartOnly) {
        const bool bFailed = SearchDay(lChnId, RECORD_TYPE_ALL, oDate, ulSearchSrc, *pMap);
        const RECORD_SRC_E enPlayable = FindPlayableSource(*pMap, oDate);
        if (enPlayable == RECORD_SRC_NONE) {
            emit finish_recsearch(lChnId, bFailed ? 1 : 0, oDate, pMap);
            return;
        }
        enSmartSrc = enPlayable;
    }
    // The pair is created with the source, and the smart search fills its list; the receiver takes
    // the pair.
    auto* pPair = new SRC_RECORD_PAIR(static_cast<RECORD_SRC_E>(enSmartSrc), RECORD_LIST());
    const int nRet = Svc()->AvSmartRecordSearch(lChnId, static_cast<int>(enSmartSrc), lDayBegin, lDayEnd, pMacroBlock,
                                                lSensitiveValue, pPair->second);
    emit finish_smartsearch(lChnId, nRet, oDate, pMap, pPair, bSmartOnly);
    // On success the smart result is played from the start of the day.
    if (nRet == 0)
        OnPlaySmartRecord(lChnId, lDayBegin, enSmartSrc, pPlayWnd);
}

void VideoBackground::OnStartSearchLocalRec(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    if (m_bClosing || !pList) {
        delete pList;
        return;
    }
    auto* pMap = new CHN_RECORD_MAP;
    int nFirstFailure = 0;
    // Channels are searched one after another here, not on the pool. A failed channel still gets
    // an empty list, and the code sent is the first failure, or 0.
    for (CHN_ID lChnId : *pList) {
        RECORD_LIST lst;
        const int nRet = Svc()->AvSearchRecord(lChnId, RECORD_SRC_LOCAL, RECORD_TYPE_ALL, lBeginTime, lEndTime, lst);
        if (nRet != 0) {
            if (nFirstFailure == 0)
                nFirstFailure = nRet;
            lst.clear();
        }
        pMap->insert(std::make_pair(lChnId, lst));
    }
    delete pList;
    emit finish_search(nFirstFailure, pMap);
}

void VideoBackground::OnStartSearchPic(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    if (m_bClosing || !pList) {
        delete pList;
        return;
    }
    auto* pMap = new CHN_SNAP_MAP;
    // One call covers all channels; its single return code is sent for the whole map.
    const int nRet = Svc()->AvSearchSnap(ToStdList(*pList), lBeginTime, lEndTime, *pMap);
    delete pList;
    emit finish_search(nRet, pMap);
}

void VideoBackground::OnSearchRecordTags(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc,
                                         QString strKeyWords)
{
    if (m_bClosing || !pChnList) {
        delete pChnList;
        return;
    }
    auto* pMap = new CHN_TAG_MAP;
    const int nRet = Svc()->AvSearchChnsRecTags(ToStdList(*pChnList), static_cast<int>(enSrc), lBeginTime, lEndTime,
                                                strKeyWords.toUtf8().toStdString(), *pMap);
    // std::map::insert does not overwrite, so only channels the answer left out get an empty list,
    // and every asked channel appears in the map.
    for (CHN_ID lChnId : *pChnList)
        pMap->insert(std::make_pair(lChnId, RECORDTAG_LIST()));
    delete pChnList;
    emit finish_tagsearch(nRet, pMap);
}

void VideoBackground::OnSearchOneChnIdTag(CHN_ID lChnId, QDate oDate, uint src)
{
    // Only the center source is searched; other sources are dropped with no answer.
    if (m_bClosing || src != RECORD_SRC_CENTER)
        return;
    N_TIME_T lBegin = 0;
    N_TIME_T lEnd = 0;
    GetDayRange(oDate, lBegin, lEnd);
    auto* pList = new RECORDTAG_LIST;
    const int nRet = Svc()->AvSearchRecordTags(lChnId, RECORD_SRC_CENTER, lBegin, lEnd, std::string(), *pList);
    emit finish_tagsearch(nRet, oDate, pList);
}

void VideoBackground::SearchCenterTagsAndLocks(CHN_ID lChnId, const QDate& oDate)
{
    if (m_bClosing)
        return;
    N_TIME_T lBegin = 0;
    N_TIME_T lEnd = 0;
    GetDayRange(oDate, lBegin, lEnd);
    // Shared between this thread and the pool task, so the lock list lives as long as either needs
    // it.
    auto pLocks = std::make_shared<RECORDLOCK_LIST>();
    QFuture<int> lockSearch = QtConcurrent::run(SearchPool(), [lChnId, lBegin, lEnd, pLocks] {
        return Svc()->AvSearchLockedRecord(lChnId, lBegin, lEnd, RECORD_SRC_CENTER, *pLocks);
    });
    auto* pTags = new RECORDTAG_LIST;
    // The tag search runs here while the lock search runs on the pool; the tags are reported
    // before waiting for the locks.
    const int nTagRet = Svc()->AvSearchRecordTags(lChnId, RECORD_SRC_CENTER, lBegin, lEnd, std::string(), *pTags);
    emit finish_tagsearch(nTagRet, oDate, pTags);
    const int nLockRet = lockSearch.result();
    // A window closed meanwhile takes no more reports, as when the searches ran one by one.
    if (m_bClosing)
        return;
    // The locks are moved into a fresh list owned by the receiver, leaving the shared one to be
    // freed with its last holder.
    emit finish_locksearch(nLockRet, oDate, new RECORDLOCK_LIST(std::move(*pLocks)));
}

void VideoBackground::OnSearchRecordLocks(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc)
{
    if (m_bClosing || !pChnList) {
        delete pChnList;
        return;
    }
    auto* pMap = new CHN_LOCK_MAP;
    const int nRet =
        Svc()->AvSearchLockedRecord(ToStdList(*pChnList), lBeginTime, lEndTime, static_cast<int>(enSrc), *pMap);
    for (CHN_ID lChnId : *pChnList)
        pMap->insert(std::make_pair(lChnId, RECORDLOCK_LIST()));
    delete pChnList;
    emit finish_locksearch(nRet, pMap);
}

void VideoBackground::OnSearchOneChnLock(CHN_ID lChnId, QDate oDate, uint src)
{
    if (m_bClosing || src != RECORD_SRC_CENTER)
        return;
    N_TIME_T lBegin = 0;
    N_TIME_T lEnd = 0;
    GetDayRange(oDate, lBegin, lEnd);
    auto* pList = new RECORDLOCK_LIST;
    const int nRet = Svc()->AvSearchLockedRecord(lChnId, lBegin, lEnd, RECORD_SRC_CENTER, *pList);
    emit finish_locksearch(nRet, oDate, pList);
}

void VideoBackground::OnSearchRecDailyStatus(uint ulSearchSrc, CRecMonthInfo* pInfo)
{
    if (m_bClosing || !pInfo) {
        delete pInfo;
        return;
    }
    const CRecMonthInfo query = *pInfo;
    delete pInfo;

    QList<CRecMonthInfo> lstFan;
    // One month query per selected source, in kSources order.
    for (RECORD_SRC_E enSrc : kSources) {
        if (!(ulSearchSrc & static_cast<uint>(enSrc)))
            continue;
        CRecMonthInfo copy = query;
        copy.nRecSrc = enSrc;
        lstFan.append(copy);
    }
    auto* pResult = new CRecMonthResult;
    // Without a source there is nothing to ask: an empty month, still naming the month asked
    // for, so that the calendar shows it cleared rather than keeping stale marks.
    pResult->lstChnId = query.lstChnId;
    // 0 names no source; it stays so when the mask selects none.
    pResult->nRecSrc = 0;
    pResult->nYear = query.nYear;
    pResult->nMonth = query.nMonth;
    pResult->nQueryMode = query.nQueryMode;
    const QList<CRecMonthResult> lstResult = RunFanOut(lstFan, &QuerySourceMonthStatus);
    // With results, the header comes from the first one, so nRecSrc names the first source asked,
    // in kSources order.
    if (!lstResult.isEmpty()) {
        const CRecMonthResult& first = lstResult.first();
        pResult->nLeadWord = first.nLeadWord;
        pResult->lstChnId = first.lstChnId;
        pResult->nRecSrc = first.nRecSrc;
        pResult->nYear = first.nYear;
        pResult->nMonth = first.nMonth;
        pResult->nQueryMode = first.nQueryMode;
    }
    for (const CRecMonthResult& r : lstResult) {
        // Each of the 32 day marks is merged over all sources. Example: a day marked 2 by the
        // center and 1 by the device ends as 1.
        for (int d = 0; d < 32; ++d)
            pResult->nDayStatus[d] = MergeDayStatus(pResult->nDayStatus[d], r.nDayStatus[d]);
    }
    emit finish_rec_dailystatus(pResult);
}

// ---------------------------------------------------------------------------------------------
// Tags and locks

void VideoBackground::OnAddTag(CPlaybackTagInfo* pTagInfo, uint enSrc)
{
    if (m_bClosing) {
        // The record would have come back in the answer, and the receiver frees it there; with no
        // answer coming any more, it is freed here.
        delete pTagInfo;
        return;
    }
    // A null tag is dropped with no answer.
    if (!pTagInfo)
        return;
    std::string strTagId;
    const int nRet = Svc()->AvAddChnTag(*pTagInfo, enSrc, strTagId);
    // The answer is dated by the tag's own time and hands the tag back to the receiver.
    emit finish_addtag(nRet, QDateTime::fromSecsSinceEpoch(pTagInfo->lTagTime).date(), pTagInfo);
}

void VideoBackground::OnModifyOrDelTag(CPlaybackTagInfo* pTagInfo, bool bDel, bool bNoDate)
{
    if (m_bClosing) {
        // No answer will bring the record back: free it here (see OnAddTag).
        delete pTagInfo;
        return;
    }
    if (!pTagInfo)
        return;
    // Both edits go to the center source. bNoDate picks the answer without a date.
    const int nRet =
        bDel ? Svc()->AvDeleteTag(*pTagInfo, RECORD_SRC_CENTER) : Svc()->AvModifyTagName(*pTagInfo, RECORD_SRC_CENTER);
    if (bNoDate)
        emit finish_modify_del(nRet, pTagInfo, bDel);
    else
        emit finish_modify_del(nRet, QDateTime::fromSecsSinceEpoch(pTagInfo->lTagTime).date(), pTagInfo, bDel);
}

void VideoBackground::OnAddLock(CPlaybackLockInfo* pLockInfo)
{
    if (m_bClosing) {
        // No answer will bring the record back: free it here (see OnAddTag).
        delete pLockInfo;
        return;
    }
    if (!pLockInfo)
        return;
    // The lock travels back with the service's return code; the receiver frees it.
    emit finish_addlock(Svc()->AvAddRecordLock(*pLockInfo), pLockInfo);
}

void VideoBackground::OnDelLock(CPlaybackLockInfo* pLockInfo)
{
    if (m_bClosing) {
        // No answer will bring the record back: free it here (see OnAddTag).
        delete pLockInfo;
        return;
    }
    if (!pLockInfo)
        return;
    // Same as OnAddLock: the lock travels back with the code, for the receiver to free.
    emit finish_dellock(Svc()->AvDeleteReordLock(*pLockInfo), pLockInfo);
}
