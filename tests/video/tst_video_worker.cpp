// A video window's worker against the stand-in: record searches over several sources (which
// source counts, what a failed source leaves), alarm, tag, lock, picture and local searches
// over several channels (failure codes carried), the month calendar's merge, the decision
// whether a playback request restarts or only moves the window, the step that keeps windows
// in sync, and the playback controller wired to a worker on its own thread.

#include "TestMain.h"
#include "video_background.h"
#include "video_playback_mgr.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QThread>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

using testsupport::LoggedInSite;

namespace {

// Drives one VideoBackground per test through its slots against the service manager and reads the
// answers back from the signals it emits, using QSignalSpy or directly connected lambdas. One
// shared site login, widget window handle and reference day (yesterday) serve every test. Each
// test gets a new worker in init(), and cleanup() clears injected faults and stops playback so
// nothing carries over. SimControl::FailNext makes the next N calls of a named library operation
// fail with a chosen code, so failure paths can be checked against the code each signal carries.
// Results come back as raw pointers that the receiver deletes or wraps in unique_ptr, while most
// request objects are handed to the worker with new.
const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);

// Shortcut to the process-wide service manager that the worker calls and the tests query directly
// to build expected values.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Converts a local wall-clock time on the given date to seconds since the epoch, e.g. At(day, 9,
// 30) is that day's 09:30 local time.
N_TIME_T At(const QDate& oDate, int nHour, int nMinute = 0)
{
    return static_cast<N_TIME_T>(QDateTime(oDate, QTime(nHour, nMinute)).toSecsSinceEpoch());
}

// Builds a bare recording with only channel, span and source set; the source defaults to the
// central one.
CRecordBean Record(CHN_ID lChn, N_TIME_T lBegin, N_TIME_T lEnd, int nSrc = RECORD_SRC_CENTER)
{
    CRecordBean r;
    r.lChnId = lChn;
    r.lBeginTime = lBegin;
    r.lEndTime = lEnd;
    r.enSrc = nSrc;
    return r;
}

// Asks the library directly for one channel's recordings from 00:00:00 to 23:59:59 of the date;
// the +59 turns 23:59 into the day's last second. This gives the expected lists that the worker's
// results are compared against.
RECORD_LIST DayRecords(CHN_ID lChn, int nSrc, const QDate& oDate, int nType = RECORD_TYPE_ALL)
{
    RECORD_LIST lst;
    Svc()->AvSearchRecord(lChn, nSrc, nType, At(oDate, 0), At(oDate, 23, 59) + 59, lst);
    return lst;
}

// Starts at -1, so a call that never writes the out value reports -1 instead of a valid time.
int PlayTime(N_HWND h)
{
    int t = -1;
    Svc()->AvGetPlayTime(h, t);
    return t;
}

// Reads argument nCol of emission nRow from a spy, converted from the stored QVariant to T.
template <typename T> T Arg(const QSignalSpy& spy, int nRow, int nCol)
{
    return spy.at(nRow).at(nCol).value<T>();
}

} // namespace

class TstVideoWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playableSource_data();
    void playableSource();
    void sourceFanOutOrder();
    void searchDayAcrossSources();
    void searchDayFailures_data();
    void searchDayFailures();
    void centerSearchBringsTagsAndLocks();
    void searchAndPlaybackNeedsOneChannel();
    void alarmSearchMergesChannelsAndSources();
    void multiChannelSearchCarriesFailure_data();
    void multiChannelSearchCarriesFailure();
    void monthMerge_data();
    void monthMerge();
    void monthStatusAcrossSources();
    void monthStatusWithoutSource();
    void recordToPlay_data();
    void recordToPlay();
    void sameDaySeek_data();
    void sameDaySeek();
    void syncDecision_data();
    void syncDecision();
    void playTimeOfIdleWindow();
    void filePlaybackBackwardStartsAtEnd();
    void tagsAndLocksRoundTrip();
    void controllerThroughWorkerThread();

private:
    // Logged-in session kept for the whole test case; every search and playback below depends on
    // it.
    std::unique_ptr<LoggedInSite> m_pSite;
    // Shown widget whose native handle is the playback window for every test.
    std::unique_ptr<QWidget> m_pArea;
    // Recreated in init() for each test, so no test sees state that an earlier one left in the
    // worker.
    std::unique_ptr<VideoBackground> m_pWorker;
    // Native handle of m_pArea, taken once in initTestCase.
    N_HWND m_hWnd = 0;
    // Reference day (yesterday), checked in initTestCase to have recordings on both the central
    // and the device source.
    QDate m_oDay;
};

void TstVideoWorker::initTestCase()
{
    m_pSite = std::make_unique<LoggedInSite>();
    QVERIFY(m_pSite->isLoggedIn());
    // Registers the worker's argument types so the spies and queued connections can carry its
    // pointer and bean types.
    VideoBackground::RegisterTypes();
    m_pArea = std::make_unique<QWidget>();
    m_pArea->resize(176, 144);
    // Shown before winId() so the widget has a real native window that playback can render into.
    m_pArea->show();
    m_hWnd = static_cast<N_HWND>(m_pArea->winId());
    // Yesterday: every source, the backup's office hours included, holds recordings.
    m_oDay = QDate::currentDate().addDays(-1);
    // Guards the fixture: without recordings on the reference day, most tests below would pass or
    // fail for the wrong reason.
    QVERIFY(!DayRecords(kLobby, RECORD_SRC_CENTER, m_oDay).empty());
    QVERIFY(!DayRecords(kLobby, RECORD_SRC_DEVICE, m_oDay).empty());
}

void TstVideoWorker::init()
{
    m_pWorker = std::make_unique<VideoBackground>();
}

void TstVideoWorker::cleanup()
{
    // Resets injected failures and latency so an unused FailNext count cannot hit the next test's
    // first call.
    SimControl::ClearFaults();
    SimControl::SetSearchLatency(0);
    // Stops any playback on the shared window; playTimeOfIdleWindow relies on the window being
    // idle at the start.
    Svc()->AvStopPlay(m_hWnd);
    m_pWorker.reset();
}

void TstVideoWorker::playableSource_data()
{
    QTest::addColumn<bool>("bCenter");
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<bool>("bBackup");
    QTest::addColumn<bool>("bCenterBeforeDay");
    QTest::addColumn<int>("nExpected");

    // Expected value is the chosen source's bit, 0 for none. The central source wins over the
    // device when both hold recordings, e.g. row 2 gives 1.
    QTest::newRow("none") << false << false << false << false << 0;
    QTest::newRow("center and device: center") << true << true << false << false << 1;
    QTest::newRow("device only") << false << true << false << false << 2;
    QTest::newRow("backup only") << false << false << true << false << 4;
    // A central recording ending one second before midnight does not count for the day, so the
    // choice falls to the device (2). With the device absent, nothing is playable (0).
    QTest::newRow("center ends before the day: device") << true << true << false << true << 2;
    QTest::newRow("only center, ending before the day") << true << false << false << true << 0;
}

void TstVideoWorker::playableSource()
{
    QFETCH(bool, bCenter);
    QFETCH(bool, bDevice);
    QFETCH(bool, bBackup);
    QFETCH(bool, bCenterBeforeDay);
    QFETCH(int, nExpected);

    // Midnight at the start of the reference day, the base for every span below.
    const N_TIME_T t0 = At(m_oDay, 0);
    SRC_RECORD_MAP map;
    if (bCenter) {
        map[RECORD_SRC_CENTER] = bCenterBeforeDay ? RECORD_LIST{Record(kLobby, t0 - 3600, t0 - 1)}
                                                  : RECORD_LIST{Record(kLobby, t0 + 60, t0 + 120)};
    }
    if (bDevice)
        map[RECORD_SRC_DEVICE] = RECORD_LIST{Record(kLobby, t0 + 3600, t0 + 7200, RECORD_SRC_DEVICE)};
    if (bBackup)
        map[RECORD_SRC_BACKUP] = RECORD_LIST{Record(kLobby, t0 + 86399, t0 + 90000, RECORD_SRC_BACKUP)};
    // An entry without recordings never makes a source playable.
    if (!bCenter)
        map[RECORD_SRC_CENTER] = RECORD_LIST();
    // Compared as int because the return value is a source bit and the table's expectations are
    // plain numbers.
    QCOMPARE(static_cast<int>(VideoBackground::FindPlayableSource(map, m_oDay)), nExpected);
}

void TstVideoWorker::sourceFanOutOrder()
{
    CSearchRecordInfo info;
    info.lstChnId = {kLobby, kSecond};
    QList<CSearchRecordInfo> lst;
    // Bit 8 and above are not searched; the order is always 1, 2, 4.
    VideoBackground::AppendPerSource(info, 4 | 1 | 8 | 16, lst);
    // Mask 29 is 16|8|4|1, so only bits 1 and 4 yield entries, each carrying both channels.
    QCOMPARE(lst.size(), 2);
    QCOMPARE(lst.at(0).enSrc, 1);
    QCOMPARE(lst.at(1).enSrc, 4);

    lst.clear();
    // Mask 5 (1|4) split per channel gives 2 channels × 2 sources = 4 entries. Channels form the
    // outer loop, as the expected order shows.
    VideoBackground::AppendPerChannelSource(info, 5, lst);
    QCOMPARE(lst.size(), 4);
    const QList<QPair<CHN_ID, int>> expected = {{kLobby, 1}, {kLobby, 4}, {kSecond, 1}, {kSecond, 4}};
    for (int i = 0; i < lst.size(); ++i) {
        QCOMPARE(lst.at(i).lstChnId.size(), size_t(1));
        QCOMPARE(lst.at(i).lstChnId.front(), expected.at(i).first);
        QCOMPARE(lst.at(i).enSrc, expected.at(i).second);
    }

    // A failed source has no entry and marks the search failed; the others stay.
    QList<VideoBackground::SourceResult> results;
    VideoBackground::SourceResult center;
    center.enSrc = RECORD_SRC_CENTER;
    center.nCode = SVC_ERR_TIMEOUT;
    center.lstRecord = {Record(kLobby, 1, 2)};
    VideoBackground::SourceResult device;
    device.enSrc = RECORD_SRC_DEVICE;
    device.lstRecord = {Record(kLobby, 3, 4, RECORD_SRC_DEVICE)};
    results << center << device;
    SRC_RECORD_MAP map;
    // Returns true to flag a failure: the central result carries SVC_ERR_TIMEOUT, so its recording
    // is dropped even though it has one.
    QVERIFY(VideoBackground::CollectSourceResults(results, map));
    QCOMPARE(map.keys(), QList<RECORD_SRC_E>{RECORD_SRC_DEVICE});
}

void TstVideoWorker::searchDayAcrossSources()
{
    QSignalSpy spy(m_pWorker.get(), &VideoBackground::finish_recsearch);
    m_pWorker->OnStartSearch(kLobby, m_oDay, RECORD_SRC_CENTER | RECORD_SRC_DEVICE | RECORD_SRC_BACKUP,
                             RECORD_TYPE_ALL);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Arg<CHN_ID>(spy, 0, 0), kLobby);
    // Arguments are channel, result code, day and a new map that the receiver must delete; pMap
    // takes it over.
    QCOMPARE(Arg<int>(spy, 0, 1), 0);
    QCOMPARE(Arg<QDate>(spy, 0, 2), m_oDay);
    std::unique_ptr<SRC_RECORD_MAP> pMap(Arg<SRC_RECORD_MAP*>(spy, 0, 3));
    // Mask 1|2|4 gives one entry per asked source.
    QCOMPARE(pMap->size(), 3);
    // Each source's list is exactly what that source holds: nothing lost, nothing mixed.
    for (RECORD_SRC_E enSrc : {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP})
        QVERIFY(pMap->value(enSrc) == DayRecords(kLobby, enSrc, m_oDay));

    // No source asked: an empty, successful answer.
    spy.clear();
    // A zero mask still produces exactly one emission, so a waiting receiver is always answered.
    m_pWorker->OnStartSearch(kLobby, m_oDay, 0, RECORD_TYPE_ALL);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Arg<int>(spy, 0, 1), 0);
    std::unique_ptr<SRC_RECORD_MAP> pEmpty(Arg<SRC_RECORD_MAP*>(spy, 0, 3));
    QVERIFY(pEmpty->isEmpty());
}

void TstVideoWorker::searchDayFailures_data()
{
    QTest::addColumn<uint>("ulMask");
    QTest::addColumn<int>("nFailures");
    QTest::addColumn<int>("nExpectedCode");
    QTest::addColumn<int>("nExpectedEntries");

    // Mask 3 asks center and device. With one failure, one source still answers: code 0 and one
    // entry.
    QTest::newRow("one of two fails: still a day with recordings") << 3u << 1 << 0 << 1;
    // Mask 7 with three failures leaves every source failed, which gives code 1 and an empty map.
    QTest::newRow("all fail: flagged, nothing") << 7u << 3 << 1 << 0;
}

void TstVideoWorker::searchDayFailures()
{
    QFETCH(uint, ulMask);
    QFETCH(int, nFailures);
    QFETCH(int, nExpectedCode);
    QFETCH(int, nExpectedEntries);

    SimControl::FailNext("AvSearchRecord", nFailures, SVC_ERR_TIMEOUT);
    QSignalSpy spy(m_pWorker.get(), &VideoBackground::finish_recsearch);
    m_pWorker->OnStartSearch(kLobby, m_oDay, ulMask, RECORD_TYPE_ALL);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Arg<int>(spy, 0, 1), nExpectedCode);
    std::unique_ptr<SRC_RECORD_MAP> pMap(Arg<SRC_RECORD_MAP*>(spy, 0, 3));
    QCOMPARE(pMap->size(), nExpectedEntries);
    // No entry is ever an empty list: a failed source is left out instead of kept empty.
    for (const RECORD_LIST& lst : *pMap)
        QVERIFY(!lst.empty());
}

void TstVideoWorker::centerSearchBringsTagsAndLocks()
{
    QSignalSpy recSpy(m_pWorker.get(), &VideoBackground::finish_recsearch);
    QSignalSpy tagSpy(m_pWorker.get(), QOverload<int, QDate, RECORDTAG_LIST*>::of(&VideoBackground::finish_tagsearch));
    QSignalSpy lockSpy(m_pWorker.get(),
                       QOverload<int, QDate, RECORDLOCK_LIST*>::of(&VideoBackground::finish_locksearch));
    // The two follow-up searches overlap, but their reports keep their order: tags, then locks.
    QStringList order;
    // Direct connections run the lambdas inside the emitting call, so the list records the true
    // emission order before OnStartSearch returns.
    connect(m_pWorker.get(), &VideoBackground::finish_recsearch, this, [&order] { order << "records"; },
            Qt::DirectConnection);
    connect(m_pWorker.get(), QOverload<int, QDate, RECORDTAG_LIST*>::of(&VideoBackground::finish_tagsearch), this,
            [&order] { order << "tags"; }, Qt::DirectConnection);
    connect(m_pWorker.get(), QOverload<int, QDate, RECORDLOCK_LIST*>::of(&VideoBackground::finish_locksearch), this,
            [&order] { order << "locks"; }, Qt::DirectConnection);
    // Only the lock search fails, so the tag report still succeeds while the lock report carries
    // SVC_ERR_TIMEOUT.
    SimControl::FailNext("AvSearchLockedRecord", 1, SVC_ERR_TIMEOUT);
    m_pWorker->OnStartSearch(kLobby, m_oDay, RECORD_SRC_CENTER | RECORD_SRC_DEVICE, RECORD_TYPE_ALL);
    QCOMPARE(order, QStringList({"records", "tags", "locks"}));
    QCOMPARE(recSpy.count(), 1);
    // Each emitted list belongs to the receiver; deleting them here keeps the test from leaking.
    delete Arg<SRC_RECORD_MAP*>(recSpy, 0, 3);
    QCOMPARE(tagSpy.count(), 1);
    QCOMPARE(lockSpy.count(), 1);
    QCOMPARE(Arg<QDate>(tagSpy, 0, 1), m_oDay);
    QCOMPARE(Arg<int>(lockSpy, 0, 0), int(SVC_ERR_TIMEOUT));
    delete Arg<RECORDTAG_LIST*>(tagSpy, 0, 2);
    delete Arg<RECORDLOCK_LIST*>(lockSpy, 0, 2);
    // Removes the lambdas before the second search, so they stop appending to the list, which
    // lives only in this function while the worker lives on until cleanup.
    disconnect(m_pWorker.get(), nullptr, this, nullptr);

    // The device alone plays: no central tags or locks are asked for.
    recSpy.clear();
    tagSpy.clear();
    lockSpy.clear();
    // The device bit alone: the record search still reports, but no tag or lock search follows.
    m_pWorker->OnStartSearch(kLobby, m_oDay, RECORD_SRC_DEVICE, RECORD_TYPE_ALL);
    QCOMPARE(recSpy.count(), 1);
    delete Arg<SRC_RECORD_MAP*>(recSpy, 0, 3);
    QCOMPARE(tagSpy.count(), 0);
    QCOMPARE(lockSpy.count(), 0);
}

void TstVideoWorker::searchAndPlaybackNeedsOneChannel()
{
    QSignalSpy recSpy(m_pWorker.get(), &VideoBackground::finish_recsearch);
    QSignalSpy playSpy(m_pWorker.get(), &VideoBackground::finish_playback);
    auto* pTwo = new CSearchRecordInfo;
    pTwo->lstChnId = {kLobby, kSecond};
    // Two channels and, on the next line, none: both requests are dropped without any emission.
    m_pWorker->OnSearchAndPlayback(pTwo, RECORD_SRC_CENTER, m_oDay, m_hWnd, PLAYBACK_SPEED_NORMAL);
    m_pWorker->OnSearchAndPlayback(new CSearchRecordInfo, RECORD_SRC_CENTER, m_oDay, m_hWnd, PLAYBACK_SPEED_NORMAL);
    QCOMPARE(recSpy.count(), 0);
    QCOMPARE(playSpy.count(), 0);

    // One channel: the record list first, then the playback of the playable source.
    auto* pOne = new CSearchRecordInfo;
    pOne->lstChnId = {kLobby};
    // The worker takes ownership of the request object, so the test never deletes pOne.
    m_pWorker->OnSearchAndPlayback(pOne, RECORD_SRC_DEVICE, m_oDay, m_hWnd, PLAYBACK_SPEED_NORMAL);
    QCOMPARE(recSpy.count(), 1);
    delete Arg<SRC_RECORD_MAP*>(recSpy, 0, 3);
    QCOMPARE(playSpy.count(), 1);
    QCOMPARE(Arg<int>(playSpy, 0, 0), 0);
    // The second argument carries the source that was played, here the device bit.
    QCOMPARE(Arg<uint>(playSpy, 0, 1), uint(RECORD_SRC_DEVICE));
    RECORD_SRC_E enSrc = RECORD_SRC_NONE;
    // Asks the library which source the window plays, proving that playback really started and did
    // not only report success.
    QCOMPARE(Svc()->AvGetPlaySrc(m_hWnd, enSrc), 0);
    QCOMPARE(enSrc, RECORD_SRC_DEVICE);
}

void TstVideoWorker::alarmSearchMergesChannelsAndSources()
{
    QSignalSpy spy(m_pWorker.get(), &VideoBackground::finish_alarmrec_search);
    auto* pInfo = new CSearchRecordInfo;
    pInfo->lstChnId = {kLobby, kSecond};
    pInfo->lBeginTime = At(m_oDay, 9);
    pInfo->lEndTime = At(m_oDay, 11);
    m_pWorker->OnAlarmRecordSearch(pInfo, RECORD_SRC_CENTER | RECORD_SRC_BACKUP);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Arg<int>(spy, 0, 0), 0);
    // The outer map is keyed by channel and the inner map by source; the receiver owns the outer
    // map.
    std::unique_ptr<CHN_SRC_RECORD_MAP> pMap(Arg<CHN_SRC_RECORD_MAP*>(spy, 0, 1));
    QCOMPARE(pMap->keys(), (QList<CHN_ID>{kLobby, kSecond}));
    for (CHN_ID lChn : {kLobby, kSecond}) {
        const SRC_RECORD_MAP& inner = (*pMap)[lChn];
        QCOMPARE(inner.keys(), (QList<RECORD_SRC_E>{RECORD_SRC_CENTER, RECORD_SRC_BACKUP}));
        RECORD_LIST expected;
        // Backup recordings are compared against a direct search over the same 09:00–11:00 window,
        // so the worker must pass the request's times through unchanged.
        Svc()->AvSearchRecord(lChn, RECORD_SRC_BACKUP, RECORD_TYPE_ALL, At(m_oDay, 9), At(m_oDay, 11), expected);
        QVERIFY(inner.value(RECORD_SRC_BACKUP) == expected);
    }

    // A record without channels is dropped silently.
    spy.clear();
    // A request with no channels gives no emission at all, unlike the zero-mask day search, which
    // still answers.
    m_pWorker->OnAlarmRecordSearch(new CSearchRecordInfo, RECORD_SRC_CENTER);
    QCOMPARE(spy.count(), 0);
}

void TstVideoWorker::multiChannelSearchCarriesFailure_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<int>("nChannelsOnFailure");

    // Alarm and local searches ask per channel and keep every channel; tags and locks are
    // filled in per channel; pictures hold what the library gave.
    QTest::newRow("alarm recordings") << "alarm"
                                      << "AvSearchRecord" << 2;
    QTest::newRow("local recordings") << "local"
                                      << "AvSearchRecord" << 2;
    QTest::newRow("pictures") << "pictures"
                              << "AvSearchSnap" << 0;
    QTest::newRow("tags") << "tags"
                          << "AvSearchChnsRecTags" << 2;
    QTest::newRow("locks") << "locks"
                           << "AvSearchLockedRecord" << 2;
}

void TstVideoWorker::multiChannelSearchCarriesFailure()
{
    QFETCH(QString, strKind);
    QFETCH(QString, strOperation);
    QFETCH(int, nChannelsOnFailure);
    const N_TIME_T tBegin = At(m_oDay, 9);
    const N_TIME_T tEnd = At(m_oDay, 11);
    VideoBackground* w = m_pWorker.get();

    // Run the search once as it is and once with the library failing; answers the carried
    // code and the number of channels with an entry.
    auto run = [&](int& nCode, int& nChannels) {
        // -1 marks "not filled in" if a branch returns early.
        nChannels = -1;
        // Handed to the worker by the branches that take a channel list; the alarm branch takes a
        // CSearchRecordInfo instead and deletes the list itself.
        auto* pList = new QList<CHN_ID>{kLobby, kSecond};
        if (strKind == QLatin1String("alarm")) {
            QSignalSpy spy(w, &VideoBackground::finish_alarmrec_search);
            auto* pInfo = new CSearchRecordInfo;
            pInfo->lstChnId = {kLobby, kSecond};
            pInfo->lBeginTime = tBegin;
            pInfo->lEndTime = tEnd;
            delete pList;
            w->OnAlarmRecordSearch(pInfo, RECORD_SRC_CENTER);
            QCOMPARE(spy.count(), 1);
            nCode = Arg<int>(spy, 0, 0);
            std::unique_ptr<CHN_SRC_RECORD_MAP> p(Arg<CHN_SRC_RECORD_MAP*>(spy, 0, 1));
            nChannels = p->size();
        } else if (strKind == QLatin1String("local")) {
            QSignalSpy spy(w, QOverload<int, CHN_RECORD_MAP*>::of(&VideoBackground::finish_search));
            w->OnStartSearchLocalRec(pList, tBegin, tEnd);
            QCOMPARE(spy.count(), 1);
            nCode = Arg<int>(spy, 0, 0);
            std::unique_ptr<CHN_RECORD_MAP> p(Arg<CHN_RECORD_MAP*>(spy, 0, 1));
            nChannels = static_cast<int>(p->size());
        } else if (strKind == QLatin1String("pictures")) {
            QSignalSpy spy(w, QOverload<int, CHN_SNAP_MAP*>::of(&VideoBackground::finish_search));
            w->OnStartSearchPic(pList, tBegin, tEnd);
            QCOMPARE(spy.count(), 1);
            nCode = Arg<int>(spy, 0, 0);
            std::unique_ptr<CHN_SNAP_MAP> p(Arg<CHN_SNAP_MAP*>(spy, 0, 1));
            nChannels = static_cast<int>(p->size());
        } else if (strKind == QLatin1String("tags")) {
            QSignalSpy spy(w, QOverload<int, CHN_TAG_MAP*>::of(&VideoBackground::finish_tagsearch));
            w->OnSearchRecordTags(pList, tBegin, tEnd, RECORD_SRC_CENTER, QString());
            QCOMPARE(spy.count(), 1);
            nCode = Arg<int>(spy, 0, 0);
            std::unique_ptr<CHN_TAG_MAP> p(Arg<CHN_TAG_MAP*>(spy, 0, 1));
            nChannels = static_cast<int>(p->size());
        } else {
            QSignalSpy spy(w, QOverload<int, CHN_LOCK_MAP*>::of(&VideoBackground::finish_locksearch));
            w->OnSearchRecordLocks(pList, tBegin, tEnd, RECORD_SRC_CENTER);
            QCOMPARE(spy.count(), 1);
            nCode = Arg<int>(spy, 0, 0);
            std::unique_ptr<CHN_LOCK_MAP> p(Arg<CHN_LOCK_MAP*>(spy, 0, 1));
            nChannels = static_cast<int>(p->size());
        }
    };

    int nCode = -1;
    int nChannels = -1;
    run(nCode, nChannels);
    QCOMPARE(nCode, 0);
    QCOMPARE(nChannels, 2);

    // The failure reaches the receiver instead of looking like channels without any.
    SimControl::FailNext(strOperation.toStdString(), 1, SVC_ERR_DISCONNECTED);
    run(nCode, nChannels);
    QCOMPARE(nCode, int(SVC_ERR_DISCONNECTED));
    QCOMPARE(nChannels, nChannelsOnFailure);
}

void TstVideoWorker::monthMerge_data()
{
    QTest::addColumn<int>("nMark1");
    QTest::addColumn<int>("nMark2");
    QTest::addColumn<int>("nExpected");

    QTest::newRow("1 over 2") << 2 << 1 << 1;
    QTest::newRow("1 over 0") << 0 << 1 << 1;
    QTest::newRow("2 over 0") << 2 << 0 << 2;
    QTest::newRow("0 and 0") << 0 << 0 << 0;
    QTest::newRow("2 and 2") << 2 << 2 << 2;
}

void TstVideoWorker::monthMerge()
{
    QFETCH(int, nMark1);
    QFETCH(int, nMark2);
    QFETCH(int, nExpected);
    // Checked in both argument orders, so the merge must be symmetric: 1 wins over 2 and 0, 2 wins
    // over 0, equal marks stay.
    QCOMPARE(VideoBackground::MergeDayStatus(nMark1, nMark2), nExpected);
    QCOMPARE(VideoBackground::MergeDayStatus(nMark2, nMark1), nExpected);
}

void TstVideoWorker::monthStatusAcrossSources()
{
    const QDate today = QDate::currentDate();
    CRecMonthInfo query;
    query.lstChnId = {kLobby, kSecond};
    query.nYear = today.year();
    query.nMonth = today.month();
    // Mode 1 must come back unchanged in the result, as checked below.
    query.nQueryMode = 1;

    QSignalSpy spy(m_pWorker.get(), &VideoBackground::finish_rec_dailystatus);
    // Asks device and backup; the worker takes over the heap copy of the query.
    m_pWorker->OnSearchRecDailyStatus(RECORD_SRC_DEVICE | RECORD_SRC_BACKUP, new CRecMonthInfo(query));
    QCOMPARE(spy.count(), 1);
    std::unique_ptr<CRecMonthResult> pResult(Arg<CRecMonthResult*>(spy, 0, 0));

    CRecMonthResult device;
    CRecMonthResult backup;
    CRecMonthInfo q = query;
    q.nRecSrc = RECORD_SRC_DEVICE;
    Svc()->AvQureryRecordMonthStatus(q, device);
    q.nRecSrc = RECORD_SRC_BACKUP;
    Svc()->AvQureryRecordMonthStatus(q, backup);
    bool bAnyMark = false;
    // Each of the 32 day slots must equal the merge of the two sources' own answers for that slot,
    // e.g. device 2 with backup 1 gives 1.
    for (int d = 0; d < 32; ++d) {
        QCOMPARE(pResult->nDayStatus[d], VideoBackground::MergeDayStatus(device.nDayStatus[d], backup.nDayStatus[d]));
        bAnyMark = bAnyMark || pResult->nDayStatus[d] != 0;
    }
    // At least one marked day keeps the comparison from passing on two all-zero months.
    QVERIFY(bAnyMark);
    // The query words are those of the lowest source asked.
    QCOMPARE(pResult->nRecSrc, int(RECORD_SRC_DEVICE));
    QCOMPARE(pResult->nYear, today.year());
    QCOMPARE(pResult->nMonth, today.month());
    QCOMPARE(pResult->nQueryMode, 1);
    QVERIFY(pResult->lstChnId == query.lstChnId);
}

void TstVideoWorker::monthStatusWithoutSource()
{
    CRecMonthInfo query;
    query.lstChnId = {kLobby};
    query.nYear = 2026;
    query.nMonth = 11;
    QSignalSpy spy(m_pWorker.get(), &VideoBackground::finish_rec_dailystatus);
    // Only bits outside 1, 2, 4: nothing to ask, an empty month of the month asked for.
    m_pWorker->OnSearchRecDailyStatus(RECORD_SRC_LOCAL, new CRecMonthInfo(query));
    QCOMPARE(spy.count(), 1);
    std::unique_ptr<CRecMonthResult> pResult(Arg<CRecMonthResult*>(spy, 0, 0));
    for (int d = 0; d < 32; ++d)
        QCOMPARE(pResult->nDayStatus[d], 0);
    QCOMPARE(pResult->nYear, 2026);
    QCOMPARE(pResult->nMonth, 11);
    QVERIFY(pResult->lstChnId == query.lstChnId);
}

void TstVideoWorker::recordToPlay_data()
{
    QTest::addColumn<int>("nSpeed");
    QTest::addColumn<bool>("bSync");
    QTest::addColumn<bool>("bPlays");
    QTest::addColumn<bool>("bNoRecord");

    // Every row asks 10:00 while the only recording runs 08:00–09:30. Forward outside sync reports
    // no recording and leaves the earlier playback running.
    QTest::newRow("forward after the recording: no recording") << int(PLAYBACK_SPEED_NORMAL) << false << false << true;
    // In sync mode the same miss stops the window with no signal, which the check for
    // VIDEO_PLAY_NONE sees.
    QTest::newRow("forward, in sync: silent stop") << int(PLAYBACK_SPEED_NORMAL) << true << false << false;
    // Backward playback from 10:00 reaches back into the 08:00–09:30 recording, so it plays.
    QTest::newRow("backward: the recording began before") << int(PLAYBACK_SPEED_BACK_1X) << false << true << false;
}

void TstVideoWorker::recordToPlay()
{
    QFETCH(int, nSpeed);
    QFETCH(bool, bSync);
    QFETCH(bool, bPlays);
    QFETCH(bool, bNoRecord);

    // Something plays first, so that a silent stop can be seen.
    RECORD_LIST* pFirst = new RECORD_LIST(DayRecords(kSecond, RECORD_SRC_CENTER, m_oDay));
    // Starts the second camera at 12:00 so each row can tell "left alone" (still kSecond) from
    // "stopped" or "replaced".
    m_pWorker->OnPlayback(kSecond, pFirst, At(m_oDay, 12), RECORD_SRC_CENTER, RECORD_TYPE_ALL, m_hWnd,
                          PLAYBACK_SPEED_NORMAL);
    QVERIFY(PlayTime(m_hWnd) > 0);

    m_pWorker->OnSetSync(bSync);
    QSignalSpy noRecord(m_pWorker.get(), &VideoBackground::sig_norecord);
    QSignalSpy played(m_pWorker.get(), &VideoBackground::finish_playback);
    auto* pList = new RECORD_LIST{Record(kLobby, At(m_oDay, 8), At(m_oDay, 9, 30))};
    m_pWorker->OnPlayback(kLobby, pList, At(m_oDay, 10), RECORD_SRC_CENTER, RECORD_TYPE_ALL, m_hWnd, nSpeed);
    // Spies are created after the first playback, so they count only the reaction to the 10:00
    // request.
    QCOMPARE(noRecord.count(), bNoRecord ? 1 : 0);
    QCOMPARE(played.count(), bPlays ? 1 : 0);
    CPlayStatusBean status;
    Svc()->AvPlayGetStatus(m_hWnd, status);
    if (bPlays) {
        QCOMPARE(Arg<int>(played, 0, 0), 0);
        QCOMPARE(status.lChnId, kLobby);
    } else if (bSync) {
        QCOMPARE(status.enPlayType, int(VIDEO_PLAY_NONE));
    } else {
        QCOMPARE(status.lChnId, kSecond);
    }
}

void TstVideoWorker::sameDaySeek_data()
{
    QTest::addColumn<bool>("bFirstSmart");
    QTest::addColumn<bool>("bSecondSmart");
    QTest::addColumn<bool>("bOtherChannel");
    QTest::addColumn<bool>("bOtherSource");
    QTest::addColumn<bool>("bOtherType");
    QTest::addColumn<bool>("bOtherDay");
    QTest::addColumn<bool>("bSeeks");

    // The request moves within the running playback only when day, channel, source, record type
    // and the smart/ordinary kind all match the previous one.
    QTest::newRow("same day, channel, source, type: moves")
        << false << false << false << false << false << false << true;
    QTest::newRow("smart, same day again: moves") << true << true << false << false << false << false << true;
    QTest::newRow("other day: restarts") << false << false << false << false << false << true << false;
    QTest::newRow("other source: restarts") << false << false << false << true << false << false << false;
    QTest::newRow("other channel: restarts") << false << false << true << false << false << false << false;
    QTest::newRow("other record type: restarts") << false << false << false << false << true << false << false;
    QTest::newRow("smart, then ordinary: restarts") << true << false << false << false << false << false << false;
    QTest::newRow("ordinary, then smart: restarts") << false << true << false << false << false << false << false;
}

void TstVideoWorker::sameDaySeek()
{
    QFETCH(bool, bFirstSmart);
    QFETCH(bool, bSecondSmart);
    QFETCH(bool, bOtherChannel);
    QFETCH(bool, bOtherSource);
    QFETCH(bool, bOtherType);
    QFETCH(bool, bOtherDay);
    QFETCH(bool, bSeeks);

    VideoBackground* w = m_pWorker.get();
    QSignalSpy played(w, &VideoBackground::finish_playback);
    if (bFirstSmart) {
        // The first request always plays at 11:00, before any fault is injected.
        w->OnPlaySmartRecord(kLobby, At(m_oDay, 11), RECORD_SRC_CENTER, m_hWnd);
    } else {
        w->OnPlayback(kLobby, new RECORD_LIST(DayRecords(kLobby, RECORD_SRC_CENTER, m_oDay)), At(m_oDay, 11),
                      RECORD_SRC_CENTER, RECORD_TYPE_ALL, m_hWnd, PLAYBACK_SPEED_NORMAL);
    }
    QCOMPARE(played.count(), 1);
    QCOMPARE(Arg<int>(played, 0, 0), 0);

    const CHN_ID lChn = bOtherChannel ? kSecond : kLobby;
    const int nSrc = bOtherSource ? RECORD_SRC_DEVICE : RECORD_SRC_CENTER;
    const int nType = bOtherType ? int(RECORD_TYPE_NORMAL) : int(RECORD_TYPE_ALL);
    // One day earlier than the reference day, so "other day" differs only in date.
    const QDate oDay = bOtherDay ? m_oDay.addDays(-1) : m_oDay;
    const N_TIME_T tPlay = At(oDay, 12);
    // A restart goes through the library's playback start, which is made to fail here with a
    // code of its own; a move never reaches it.
    SimControl::FailNext("AvRecordPlay", 1, SVC_ERR_SERVER_BUSY);
    played.clear();
    if (bSecondSmart) {
        w->OnPlaySmartRecord(lChn, tPlay, static_cast<uint>(nSrc), m_hWnd);
    } else {
        w->OnPlayback(lChn, new RECORD_LIST(DayRecords(lChn, nSrc, oDay, nType)), tPlay, static_cast<uint>(nSrc), nType,
                      m_hWnd, PLAYBACK_SPEED_NORMAL);
    }
    // Both paths answer exactly once: a move with 0, a restart with the injected
    // SVC_ERR_SERVER_BUSY.
    QCOMPARE(played.count(), 1);
    if (bSeeks) {
        QCOMPARE(Arg<int>(played, 0, 0), 0);
        // Moved from 11:00 to 12:00 (the clock runs on meanwhile).
        const int t = PlayTime(m_hWnd);
        // The window must stand at or after 12:00 and less than 600 s past it; the message prints
        // the gap if it does not.
        QVERIFY2(t >= tPlay && t < tPlay + 600, qPrintable(QString::number(t - tPlay)));
    } else {
        QCOMPARE(Arg<int>(played, 0, 0), int(SVC_ERR_SERVER_BUSY));
    }
}

void TstVideoWorker::syncDecision_data()
{
    QTest::addColumn<int>("nSpeed");
    QTest::addColumn<int>("nOffset");
    QTest::addColumn<QString>("strAction");

    // Threshold 30 s: the edges are exact, and a moved window is told from one left alone
    // even on a slow machine.
    const int fwd = PLAYBACK_SPEED_NORMAL;
    const int back = PLAYBACK_SPEED_BACK_1X;
    // The offset is window time minus reference time. Forward, a window 31 s ahead pauses to wait,
    // while one 31 s behind is moved to the reference.
    QTest::newRow("forward, ahead by 31: pause") << fwd << 31 << "pause";
    QTest::newRow("forward, ahead by 30: alone") << fwd << 30 << "none";
    QTest::newRow("forward, behind by 30: alone") << fwd << -30 << "none";
    QTest::newRow("forward, behind by 31: move") << fwd << -31 << "move";
    // Backward, the sign flips: a window 31 s below the reference is ahead in its direction of
    // play and pauses, while one 31 s above is behind and is moved.
    QTest::newRow("backward, ahead by 31: pause") << back << -31 << "pause";
    QTest::newRow("backward, ahead by 30: alone") << back << -30 << "none";
    QTest::newRow("backward, behind by 30: alone") << back << 30 << "none";
    QTest::newRow("backward, behind by 31: move") << back << 31 << "move";
}

void TstVideoWorker::syncDecision()
{
    QFETCH(int, nSpeed);
    QFETCH(int, nOffset);
    QFETCH(QString, strAction);

    const N_TIME_T tRef = At(m_oDay, 12);
    // Playback starts at 12:00 on the reference day, so every offset stays inside that day's
    // recordings.
    m_pWorker->OnPlayback(kLobby, new RECORD_LIST(DayRecords(kLobby, RECORD_SRC_CENTER, m_oDay)), tRef,
                          RECORD_SRC_CENTER, RECORD_TYPE_ALL, m_hWnd, PLAYBACK_SPEED_NORMAL);
    // Frozen at the offset, so that the clock does not move while the step decides.
    QCOMPARE(Svc()->AvPausePlay(m_hWnd, 1), 0);
    QCOMPARE(Svc()->AvSetPlayTime(m_hWnd, tRef + nOffset), 0);

    // Parameters are window, reference time, threshold in seconds (30) and the speed of the
    // playback being followed.
    m_pWorker->OnSyncPlayTime(m_hWnd, tRef, 30, nSpeed);
    CPlayStatusBean status;
    Svc()->AvPlayGetStatus(m_hWnd, status);
    if (strAction == QLatin1String("move")) {
        QCOMPARE(status.bPaused, 0);
        QCOMPARE(status.enSpeed, nSpeed);
        // A moved window is running again at the given speed and within 15 s of the reference,
        // which is well inside the 30 s threshold, so a window left alone cannot pass by chance.
        QVERIFY(qAbs(PlayTime(m_hWnd) - tRef) < 15);
    } else {
        // Paused by the step or left paused as it was: either way exactly where it stood.
        QCOMPARE(status.bPaused, 1);
        // Exact equality holds because the window was paused before the step, so its clock has not
        // run.
        QCOMPARE(PlayTime(m_hWnd), tRef + nOffset);
    }
}

void TstVideoWorker::playTimeOfIdleWindow()
{
    QSignalSpy spy(m_pWorker.get(), &VideoBackground::finish_get_play_time);
    m_pWorker->OnGetPlayTime(m_hWnd);
    QCOMPARE(spy.count(), 1);
    // With cleanup having stopped the window, an idle window reports time 0.
    QCOMPARE(Arg<N_TIME_T>(spy, 0, 0), N_TIME_T(0));
}

void TstVideoWorker::filePlaybackBackwardStartsAtEnd()
{
    RECORD_LIST lst = DayRecords(kLobby, RECORD_SRC_CENTER, m_oDay);
    QVERIFY(!lst.empty());
    // The longest recording is picked so that "nearer the end than the begin" still holds after
    // the clock has moved during the test.
    CRecordBean rec = *std::max_element(lst.begin(), lst.end(), [](const CRecordBean& a, const CRecordBean& b) {
        return a.lEndTime - a.lBeginTime < b.lEndTime - b.lBeginTime;
    });
    QSignalSpy spy(m_pWorker.get(), &VideoBackground::finish_fileplayback);
    m_pWorker->OnPlayback(new CRecordBean(rec), m_hWnd, PLAYBACK_SPEED_BACK_1X); // the worker owns the copy
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Arg<CHN_ID>(spy, 0, 0), kLobby);
    QCOMPARE(Arg<int>(spy, 0, 1), 0);
    // Backward from the end: nearer the end than the begin, whatever the clock did since.
    const int t = PlayTime(m_hWnd);
    // E.g. for 10:00–11:00 the time must be at most 11:00 and after 10:30.
    QVERIFY(t <= rec.lEndTime && rec.lEndTime - t < t - rec.lBeginTime);
}

void TstVideoWorker::tagsAndLocksRoundTrip()
{
    // The second camera: the demo site marks the first one's recordings of yesterday.
    VideoBackground* w = m_pWorker.get();
    CPlaybackTagInfo tag;
    tag.lChnId = kSecond;
    tag.lTagTime = At(m_oDay, 10, 15);
    tag.strTagName = "door";
    QSignalSpy added(w, &VideoBackground::finish_addtag);
    // The tag is a stack object passed by address; the worker fills its id and emits the same
    // pointer back.
    w->OnAddTag(&tag, RECORD_SRC_CENTER);
    QCOMPARE(added.count(), 1);
    QCOMPARE(Arg<int>(added, 0, 0), 0);
    // The reported date is the day of the tag's time, 10:15 on the reference day.
    QCOMPARE(Arg<QDate>(added, 0, 1), m_oDay);
    QCOMPARE(Arg<CPlaybackTagInfo*>(added, 0, 2), &tag);
    QVERIFY(!tag.strTagId.empty());

    QSignalSpy found(w, QOverload<int, QDate, RECORDTAG_LIST*>::of(&VideoBackground::finish_tagsearch));
    // Tags are searched only on the central source: asking the device gives no emission.
    w->OnSearchOneChnIdTag(kSecond, m_oDay, RECORD_SRC_DEVICE);
    QCOMPARE(found.count(), 0);
    w->OnSearchOneChnIdTag(kSecond, m_oDay, RECORD_SRC_CENTER);
    QCOMPARE(found.count(), 1);
    std::unique_ptr<RECORDTAG_LIST> pTags(Arg<RECORDTAG_LIST*>(found, 0, 2));
    // Exactly one tag shows that the second camera had none before this test added one.
    QCOMPARE(pTags->size(), size_t(1));
    QCOMPARE(pTags->front().strTagName, std::string("door"));

    // Without the date the short form of the answer comes back.
    QSignalSpy shortForm(w, QOverload<int, CPlaybackTagInfo*, bool>::of(&VideoBackground::finish_modify_del));
    QSignalSpy longForm(w, QOverload<int, QDate, CPlaybackTagInfo*, bool>::of(&VideoBackground::finish_modify_del));
    tag.strTagName = "gate";
    // The short form carries only the code and the tag; nothing else is checked here.
    w->OnModifyOrDelTag(&tag, false, true);
    QCOMPARE(shortForm.count(), 1);
    QCOMPARE(longForm.count(), 0);
    QCOMPARE(Arg<int>(shortForm, 0, 0), 0);
    // The long form adds the tag's day, which must again be the reference day.
    w->OnModifyOrDelTag(&tag, true, false);
    QCOMPARE(longForm.count(), 1);
    QCOMPARE(Arg<int>(longForm, 0, 0), 0);
    QCOMPARE(Arg<QDate>(longForm, 0, 1), m_oDay);

    CPlaybackLockInfo lock;
    lock.lChnId = kSecond;
    lock.lBeginTime = At(m_oDay, 10);
    lock.lEndTime = At(m_oDay, 10, 5);
    QSignalSpy locked(w, &VideoBackground::finish_addlock);
    w->OnAddLock(&lock);
    // The lock's id is filled in on the caller's object, as with the tag.
    QCOMPARE(Arg<int>(locked, 0, 0), 0);
    QVERIFY(!lock.strLockId.empty());
    QSignalSpy locks(w, QOverload<int, QDate, RECORDLOCK_LIST*>::of(&VideoBackground::finish_locksearch));
    w->OnSearchOneChnLock(kSecond, m_oDay, RECORD_SRC_CENTER);
    std::unique_ptr<RECORDLOCK_LIST> pLocks(Arg<RECORDLOCK_LIST*>(locks, 0, 2));
    // One lock on the second camera for the day shows that the add was stored and can be searched.
    QCOMPARE(pLocks->size(), size_t(1));
    QSignalSpy unlocked(w, &VideoBackground::finish_dellock);
    w->OnDelLock(&lock);
    QCOMPARE(Arg<int>(unlocked, 0, 0), 0);
    // The delete reports the same object that was passed in.
    QCOMPARE(Arg<CPlaybackLockInfo*>(unlocked, 0, 1), &lock);
}

void TstVideoWorker::controllerThroughWorkerThread()
{
    // The window's arrangement: the controller on this thread, the worker on its own.
    QThread thread;
    auto* pWorker = new VideoBackground;
    // The controller lives on the test thread with no parent, bound to the shared window.
    VideoPlaybackMgr mgr(nullptr, m_hWnd, 0);
    mgr.AttachWorker(pWorker);
    // A second attach must not connect the worker again; otherwise each search would report twice.
    mgr.AttachWorker(pWorker); // made once only
    // Moved before the thread starts, so from here on every slot runs on the worker thread and its
    // replies arrive through queued connections.
    pWorker->moveToThread(&thread);
    thread.start();

    QList<SRC_RECORD_MAP> found;
    QObject ctx;
    connect(&mgr, QOverload<const QDate&, SRC_RECORD_MAP*, int>::of(&VideoPlaybackMgr::refresh_record), &ctx,
            [&found](const QDate&, SRC_RECORD_MAP* p, int) { found << *p; });
    QSignalSpy errors(&mgr, &VideoPlaybackMgr::set_err_msg);
    QSignalSpy month(&mgr, &VideoPlaybackMgr::refresh_dailyrecresult);
    QSignalSpy alarms(&mgr, &VideoPlaybackMgr::refresh_alarmrecord);

    mgr.SearchRecord(kLobby, RECORD_SRC_CENTER | RECORD_SRC_DEVICE, RECORD_TYPE_ALL, m_oDay);
    // QTRY_COMPARE spins the event loop until the queued reply arrives or the wait times out.
    QTRY_COMPARE(found.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 0); // a search clears the window's error
    // The controller keeps the searched channel and date, which later playback requests use.
    QCOMPARE(mgr.m_lChnId, kLobby);
    QCOMPARE(mgr.GetPlayDate(), m_oDay);
    QCOMPARE(found.at(0).keys(), (QList<RECORD_SRC_E>{RECORD_SRC_CENTER, RECORD_SRC_DEVICE}));
    QVERIFY(!mgr.IsDateEmpty());
    errors.clear();

    // A failed search over several channels reaches the window as an error, not as silence.
    SimControl::FailNext("AvSearchRecord", 1, SVC_ERR_DISCONNECTED);
    auto* pInfo = new CSearchRecordInfo;
    pInfo->lstChnId = {kLobby, kSecond};
    pInfo->lBeginTime = At(m_oDay, 9);
    pInfo->lEndTime = At(m_oDay, 10);
    // Emitted from the controller as a signal; it reaches the worker's alarm search across
    // threads.
    emit mgr.search_alarmrec(pInfo, RECORD_SRC_CENTER);
    QTRY_COMPARE(alarms.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(SVC_ERR_DISCONNECTED));

    CRecMonthInfo oQuery;
    oQuery.lstChnId = {kLobby};
    oQuery.nYear = m_oDay.year();
    oQuery.nMonth = m_oDay.month();
    // Mask 0 still gets a month back, the same as with no source bit in the direct worker test.
    mgr.SearchDailyStatus(0, oQuery);
    QTRY_COMPARE(month.count(), 1);
    // The controller passes the month on by value, so nothing here needs deleting.
    const CRecMonthResult oMonth = month.at(0).at(0).value<CRecMonthResult>();
    QCOMPARE(oMonth.nMonth, m_oDay.month());

    // The thread is stopped and joined before the worker is deleted, so no slot can still be
    // running on it.
    thread.quit();
    thread.wait();
    delete pWorker;
}

TORVEL_TEST_MAIN(TstVideoWorker)
#include "tst_video_worker.moc"
