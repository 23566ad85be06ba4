// A playback window's controller against the stand-in, through a real playback window and its
// worker thread: the date cache and what a date switch sends, the source chosen to play, the
// merge of a re-search, results that arrive after the window moved to another channel, the
// clip and lock marks, the per-date tag and lock caches and the smart-search grid handed over.

#include "TestMain.h"
#include "video_background.h"
#include "video_play.h"
#include "video_playback_mgr.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);
typedef QMap<RECORD_SRC_E, RECORD_LIST> SrcMap;

N_TIME_T At(const QDate& oDate, int nHour, int nMinute = 0, int nSecond = 0)
{
    return static_cast<N_TIME_T>(QDateTime(oDate, QTime(nHour, nMinute, nSecond)).toSecsSinceEpoch());
}

CRecordBean Record(N_TIME_T lBegin, N_TIME_T lEnd, int nSrc)
{
    CRecordBean r;
    r.lChnId = kLobby;
    r.lBeginTime = lBegin;
    r.lEndTime = lEnd;
    r.enSrc = nSrc;
    return r;
}

// What refresh_record carried, copied during the emission.
struct RecordReports : QObject
{
    explicit RecordReports(VideoPlaybackMgr* pMgr)
    {
        connect(pMgr, QOverload<const QDate&, SrcMap*, int>::of(&VideoPlaybackMgr::refresh_record), this,
                [this](const QDate& d, SrcMap* p, int) {
                    dates << d;
                    maps << (p ? *p : SrcMap());
                });
    }
    QList<QDate> dates;
    QList<SrcMap> maps;
};

} // namespace

class TstPlaybackController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setDate_data();
    void setDate();
    void playAtTimeSendsNothing_data();
    void playAtTimeSendsNothing();
    void recordSource();
    void reSearchMergesAndErrorKeepsCache();
    void staleResultIsDropped();
    void marks_data();
    void marks();
    void lockAcrossMidnight();
    void tagsOfEqualTime();
    void failedTagSearchKeepsCache();
    void smartSearchCopiesGrid();
    void filePositionTick();

private:
    VideoPlaybackMgr* Mgr() const { return m_pWnd->GetPlaybackMgr(); }
    // The window's controller holds kLobby's recordings of m_oDay, searched for real.
    void SearchDay();
    // Every answer to what was asked so far has arrived: the worker answers in order.
    void Barrier();

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<VideoPlay> m_pWnd;
    std::unique_ptr<Messages> m_pMsgs;
    QDate m_oDay;
};

void TstPlaybackController::initTestCase()
{
    m_pSite = std::make_unique<LoggedInSite>();
    QVERIFY(m_pSite->isLoggedIn());
    m_oDay = QDate::currentDate().addDays(-1);
}

void TstPlaybackController::init()
{
    m_pMsgs = std::make_unique<Messages>();
    m_pWnd = std::make_unique<VideoPlay>(false, 2, 1, nullptr, 3);
    m_pWnd->resize(352, 288);
    m_pWnd->show();
}

void TstPlaybackController::cleanup()
{
    m_pWnd.reset();
    m_pMsgs.reset();
    SimControl::ClearFaults();
}

void TstPlaybackController::SearchDay()
{
    RecordReports reports(Mgr());
    Mgr()->SearchRecord(kLobby, RECORD_SRC_CENTER | RECORD_SRC_DEVICE, RECORD_TYPE_ALL, m_oDay);
    QTRY_COMPARE(reports.maps.size(), 1);
    QCOMPARE(Mgr()->GetChnId(), kLobby);
    // The worker follows a centre-storage day with its own tag and lock searches; under load
    // their answers could still be on their way when a test starts watching for its own.
    Barrier();
}

void TstPlaybackController::Barrier()
{
    QSignalSpy done(Mgr(), &VideoPlaybackMgr::refresh_dailyrecresult);
    Mgr()->SearchDailyStatus(0, CRecMonthInfo());
    QTRY_COMPARE(done.count(), 1);
}

void TstPlaybackController::setDate_data()
{
    QTest::addColumn<bool>("withChannel");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("resetPanels");
    QTest::addColumn<int>("searches");
    QTest::newRow("no channel") << false << false << true << 0 << 0;
    QTest::newRow("cached") << true << true << true << 1 << 0;
    QTest::newRow("not cached") << true << false << false << 0 << 1;
}

void TstPlaybackController::setDate()
{
    QFETCH(bool, withChannel);
    QFETCH(bool, cached);
    QFETCH(bool, result);
    QFETCH(int, resetPanels);
    QFETCH(int, searches);
    if (withChannel)
        SearchDay();
    QSignalSpy panels(Mgr(), &VideoPlaybackMgr::reset_panel);
    QSignalSpy sent(Mgr(), &VideoPlaybackMgr::search_record);
    SrcMap out;
    out.insert(RECORD_SRC_BACKUP, RECORD_LIST(1, Record(1, 2, RECORD_SRC_BACKUP)));
    const QDate oDate = cached ? m_oDay : m_oDay.addDays(-1);
    QCOMPARE(Mgr()->SetDate(oDate, &out), result);
    QCOMPARE(panels.count(), resetPanels);
    QCOMPARE(sent.count(), searches);
    QCOMPARE(out.isEmpty(), !cached);
    if (cached)
        QVERIFY(out.contains(RECORD_SRC_CENTER) && out.contains(RECORD_SRC_DEVICE));
    if (searches) {
        // The answer comes later and is cached: the same date again needs no search.
        RecordReports reports(Mgr());
        QTRY_COMPARE(reports.maps.size(), 1);
        QVERIFY(Mgr()->SetDate(oDate, &out));
        QCOMPARE(sent.count(), 1);
    }
}

void TstPlaybackController::playAtTimeSendsNothing_data()
{
    QTest::addColumn<bool>("withChannel");
    QTest::addColumn<int>("src");
    QTest::newRow("source 0") << true << 0;
    QTest::newRow("source 65535") << true << 65535;
    QTest::newRow("no channel") << false << int(RECORD_SRC_CENTER);
}

void TstPlaybackController::playAtTimeSendsNothing()
{
    QFETCH(bool, withChannel);
    QFETCH(int, src);
    if (withChannel)
        SearchDay();
    QSignalSpy played(
        Mgr(), QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(&VideoPlaybackMgr::play_record));
    QSignalSpy searched(Mgr(), &VideoPlaybackMgr::search_and_playback);
    Mgr()->PlayAtTime(At(m_oDay, 10), static_cast<RECORD_SRC_E>(src), PLAYBACK_SPEED_NORMAL);
    QCOMPARE(played.count(), 0);
    QCOMPARE(searched.count(), 0);
}

void TstPlaybackController::recordSource()
{
    // Device only, and a centre recording that ends exactly at the day's first second.
    SrcMap* pMap = new SrcMap;
    pMap->insert(RECORD_SRC_CENTER, RECORD_LIST(1, Record(At(m_oDay, 0) - 600, At(m_oDay, 0), RECORD_SRC_CENTER)));
    pMap->insert(RECORD_SRC_BACKUP, RECORD_LIST(1, Record(At(m_oDay, 9), At(m_oDay, 10), RECORD_SRC_BACKUP)));
    Mgr()->OnFinishRecSearch(kLobby, 0, m_oDay, pMap);
    RECORD_SRC_E enSrc = RECORD_SRC_NONE;
    Mgr()->GetRecordSource(m_oDay, enSrc);
    QCOMPARE(enSrc, RECORD_SRC_CENTER); // the inclusive form takes the midnight record
    // The strict form does not: only the backup record makes the day non-empty.
    QVERIFY(!Mgr()->IsDateEmpty());
    SrcMap* pOnlyCenter = new SrcMap;
    pOnlyCenter->insert(RECORD_SRC_BACKUP, RECORD_LIST());
    Mgr()->OnFinishRecSearch(kLobby, 0, m_oDay, pOnlyCenter);
    QVERIFY(Mgr()->IsDateEmpty());

    // A date never searched leaves the source as passed in.
    enSrc = RECORD_SRC_DEVICE;
    Mgr()->GetRecordSource(m_oDay.addDays(-3), enSrc);
    QCOMPARE(enSrc, RECORD_SRC_DEVICE);

    // What the window plays wins over the cache; source 3 counts as nothing played.
    Mgr()->OnFinishPlayback(0, RECORD_SRC_BACKUP);
    Mgr()->GetRecordSource(m_oDay, enSrc);
    QCOMPARE(enSrc, RECORD_SRC_BACKUP);
    Mgr()->OnFinishPlayback(0, 3);
    enSrc = RECORD_SRC_NONE;
    Mgr()->GetRecordSource(m_oDay, enSrc);
    QCOMPARE(enSrc, RECORD_SRC_CENTER);
}

void TstPlaybackController::reSearchMergesAndErrorKeepsCache()
{
    SearchDay();
    SrcMap cached;
    QVERIFY(Mgr()->SetDate(m_oDay, &cached));
    const RECORD_LIST lstCenter = cached.value(RECORD_SRC_CENTER);
    QVERIFY(!lstCenter.empty());

    RecordReports reports(Mgr());
    SrcMap* pDevice = new SrcMap;
    pDevice->insert(RECORD_SRC_DEVICE, RECORD_LIST(1, Record(At(m_oDay, 3), At(m_oDay, 4), RECORD_SRC_DEVICE)));
    Mgr()->OnFinishRecSearch(kLobby, 0, m_oDay, pDevice);
    QCOMPARE(reports.maps.size(), 1);
    QCOMPARE(reports.maps[0].value(RECORD_SRC_CENTER), lstCenter);
    QCOMPARE(reports.maps[0].value(RECORD_SRC_DEVICE).size(), size_t(1));

    // A failed search: no report, the cache stays, the date is the result's.
    QSignalSpy errors(Mgr(), &VideoPlaybackMgr::set_err_msg);
    Mgr()->OnFinishRecSearch(kLobby, SVC_ERR_DISCONNECTED, m_oDay.addDays(-2), nullptr);
    QCOMPARE(reports.maps.size(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(SVC_ERR_DISCONNECTED));
    QCOMPARE(Mgr()->GetChnId(), kLobby);
    QCOMPARE(Mgr()->GetPlayDate(), m_oDay.addDays(-2));
    QVERIFY(Mgr()->SetDate(m_oDay, &cached));
    QCOMPARE(cached.value(RECORD_SRC_CENTER), lstCenter);
}

void TstPlaybackController::staleResultIsDropped()
{
    // The first channel's search is slow; the window is reset and searches another channel.
    SimControl::DelayNext("AvSearchRecord", 1, 400);
    RecordReports reports(Mgr());
    QSignalSpy tags(Mgr(),
                    QOverload<const QDate&, const RECORDTAG_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordTags));
    Mgr()->SearchRecord(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, m_oDay);
    Mgr()->Reset();
    reports.maps.clear();
    tags.clear();
    Mgr()->SearchRecord(kSecond, RECORD_SRC_CENTER, RECORD_TYPE_ALL, m_oDay);
    QTRY_COMPARE(reports.maps.size(), 1);
    // Let the worker's tag and lock answers of both searches arrive too.
    QTRY_COMPARE(tags.count(), 1);
    Barrier();
    QCOMPARE(tags.count(), 1);
    QCOMPARE(reports.maps.size(), 1);
    for (const CRecordBean& r : reports.maps[0].value(RECORD_SRC_CENTER))
        QCOMPARE(r.lChnId, kSecond);
    QCOMPARE(Mgr()->GetChnId(), kSecond);
    SrcMap cached;
    QVERIFY(Mgr()->SetDate(m_oDay, &cached));
    QVERIFY(!cached.value(RECORD_SRC_CENTER).empty());
    for (const CRecordBean& r : cached.value(RECORD_SRC_CENTER))
        QCOMPARE(r.lChnId, kSecond);
}

void TstPlaybackController::marks_data()
{
    QTest::addColumn<QString>("steps");  // c/C: open/close clip, l/L: open/close lock, at given times
    QTest::addColumn<QString>("cut");    // expected record_cut "begin-end" or ""
    QTest::addColumn<QString>("locked"); // expected record_Lock "begin-end" or ""
    QTest::addColumn<int>("invalid");    // "Invalid parameters." messages
    QTest::newRow("clip forward") << "c100 C160"
                                  << "100-160"
                                  << "" << 0;
    QTest::newRow("clip backward") << "c160 C100"
                                   << "100-160"
                                   << "" << 0;
    QTest::newRow("close unopened clip") << "C100"
                                         << ""
                                         << "" << 1;
    QTest::newRow("lock drops clip") << "c100 l120 C150"
                                     << ""
                                     << "" << 1;
    QTest::newRow("clip drops lock") << "l100 c120 L150"
                                     << ""
                                     << "" << 1;
    QTest::newRow("lock") << "l100 L200"
                          << ""
                          << "100-200" << 0;
}

void TstPlaybackController::marks()
{
    QFETCH(QString, steps);
    QFETCH(QString, cut);
    QFETCH(QString, locked);
    QFETCH(int, invalid);
    // The window plays the day, so that its status names a channel.
    Mgr()->SearchAndPlay(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, m_oDay);
    QTRY_COMPARE(m_pWnd->GetPlayStatus().enPlayType, int(VIDEO_PLAY_RECORD));
    m_pMsgs->Clear();
    // A closed clip mark opens the window's modal clip dialog; here only the span it is given
    // matters.
    disconnect(Mgr(), &VideoPlaybackMgr::record_cut, m_pWnd.get(), nullptr);
    QStringList cuts, locks;
    QObject ctx; // the lambdas below live no longer than this test's locals
    connect(Mgr(), &VideoPlaybackMgr::record_cut, &ctx,
            [&cuts](N_TIME_T b, N_TIME_T e) { cuts << QStringLiteral("%1-%2").arg(b).arg(e); });
    connect(Mgr(), &VideoPlaybackMgr::record_Lock, &ctx,
            [&locks](N_TIME_T b, N_TIME_T e) { locks << QStringLiteral("%1-%2").arg(b).arg(e); });
    QSignalSpy lockBtn(Mgr(), &VideoPlaybackMgr::setBtnLockStatus);
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        const N_TIME_T t = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 'c':
            Mgr()->MarkRecordCut(true, false, true, t);
            break;
        case 'C':
            Mgr()->MarkRecordCut(false, false, true, t);
            break;
        case 'l':
            Mgr()->MarkRecordLock(true, false, true, t);
            break;
        case 'L':
            Mgr()->MarkRecordLock(false, false, true, t);
            break;
        }
    }
    QCOMPARE(cuts, cut.isEmpty() ? QStringList() : QStringList(cut));
    QCOMPARE(locks, locked.isEmpty() ? QStringList() : QStringList(locked));
    QCOMPARE(m_pMsgs->All().count(QStringLiteral("Invalid parameters.")), invalid);
    // Given times never ask the library for the play time.
    QCOMPARE(m_pMsgs->All().count(QStringLiteral("Failed to get playing time.")), 0);
    if (steps.startsWith(QLatin1String("l100 c")))
        QVERIFY(!lockBtn.isEmpty() && !lockBtn.last().at(0).toBool());
}

void TstPlaybackController::lockAcrossMidnight()
{
    SearchDay();
    CPlaybackLockInfo lock;
    lock.lChnId = kLobby;
    lock.lBeginTime = At(m_oDay.addDays(-1), 22);
    lock.lEndTime = At(m_oDay, 2);
    lock.strRemarks = "night";
    QList<QDate> dates;
    QObject ctx;
    connect(Mgr(), QOverload<const QDate&, const RECORDLOCK_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordLocks),
            &ctx, [&dates](const QDate& d, const RECORDLOCK_LIST& lst, int) {
                if (!lst.empty())
                    dates << d;
            });
    QSignalSpy added(Mgr(), &VideoPlaybackMgr::add_lockinfo);
    Mgr()->AddLock(lock);
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(dates, (QList<QDate>{m_oDay.addDays(-1), m_oDay}));
    const CPlaybackLockInfo stored = added.at(0).at(0).value<CPlaybackLockInfo>();
    QVERIFY(!stored.strLockId.empty());
    // Both dates are cached now: no search for either.
    QSignalSpy sent(Mgr(), QOverload<CHN_ID, QDate, uint>::of(&VideoPlaybackMgr::search_locks));
    RECORDLOCK_LIST out;
    Mgr()->SetLockDate(m_oDay.addDays(-1), &out);
    QCOMPARE(out.size(), size_t(1));
    QCOMPARE(sent.count(), 0);

    QSignalSpy deleted(Mgr(), &VideoPlaybackMgr::finish_del_lock);
    Mgr()->DelLock(stored);
    QTRY_COMPARE(deleted.count(), 2);
    Mgr()->SetLockDate(m_oDay, &out);
    for (const CPlaybackLockInfo& l : out)
        QVERIFY(l.strLockId != stored.strLockId);
}

void TstPlaybackController::tagsOfEqualTime()
{
    SearchDay();
    RECORDTAG_LIST out;
    Mgr()->SetTagDate(m_oDay, &out); // cached by the day's search (centre storage)
    QSignalSpy added(Mgr(), &VideoPlaybackMgr::add_taginfo);
    QList<RECORDTAG_LIST> lists;
    QObject ctx;
    connect(Mgr(), QOverload<const QDate&, const RECORDTAG_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordTags), &ctx,
            [&lists](const QDate&, const RECORDTAG_LIST& lst, int) { lists << lst; });
    for (const char* name : {"first", "second"}) {
        CPlaybackTagInfo tag;
        tag.lChnId = kLobby;
        tag.lTagTime = At(m_oDay, 11, 11, 11);
        tag.strTagName = name;
        Mgr()->AddTag(tag, RECORD_SRC_CENTER);
    }
    QTRY_COMPARE(added.count(), 2);
    QVERIFY(!lists.isEmpty());
    QStringList names;
    for (const CPlaybackTagInfo& t : lists.last()) {
        if (t.lTagTime == At(m_oDay, 11, 11, 11))
            names << QString::fromStdString(t.strTagName);
    }
    QCOMPARE(names, (QStringList{"first", "second"}));
    RECORDTAG_LIST sorted = lists.last();
    SortByTime(sorted);
    QCOMPARE(sorted.size(), lists.last().size());
    QVERIFY(std::equal(sorted.begin(), sorted.end(), lists.last().begin(),
                       [](const CPlaybackTagInfo& a, const CPlaybackTagInfo& b) { return a.strTagId == b.strTagId; }));
}

void TstPlaybackController::failedTagSearchKeepsCache()
{
    SearchDay();
    RECORDTAG_LIST before;
    Mgr()->SetTagDate(m_oDay, &before);
    m_pMsgs->Clear();
    SimControl::FailNext("AvSearchRecordTags", 1, SVC_ERR_DISCONNECTED);
    QSignalSpy tags(Mgr(),
                    QOverload<const QDate&, const RECORDTAG_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordTags));
    // A date that is not cached asks the worker; its failure is shown, nothing is cached.
    RECORDTAG_LIST out;
    Mgr()->SetTagDate(m_oDay.addDays(-1), &out);
    QTRY_COMPARE(m_pMsgs->Kinds().count(0), 1);
    QCOMPARE(tags.count(), 0);
    QSignalSpy sent(Mgr(), QOverload<CHN_ID, QDate, uint>::of(&VideoPlaybackMgr::search_tags));
    Mgr()->SetTagDate(m_oDay, &out);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(out.size(), before.size());
}

void TstPlaybackController::smartSearchCopiesGrid()
{
    std::vector<N_BOOL> cells(VideoPlaybackMgr::kSmartCells, 0);
    for (int i = 0; i < VideoPlaybackMgr::kSmartCells; i += 3)
        cells[static_cast<size_t>(i)] = 1;
    const std::vector<N_BOOL> asked = cells;
    SimControl::DelayNext("AvSmartRecordSearch", 1, 200);
    RecordReports reports(Mgr());
    Mgr()->SmartSearch(kLobby, RECORD_SRC_CENTER, m_oDay, cells.data(), 5, false);
    // The overlay goes on drawing while the worker searches.
    std::fill(cells.begin(), cells.end(), 1);
    QTRY_COMPARE(reports.maps.size(), 1);
    const std::vector<int> got = SimControl::LastSmartSearchCells();
    QCOMPARE(got, std::vector<int>(asked.begin(), asked.end()));
    QCOMPARE(Mgr()->GetRecType(), int(RECORD_TYPE_SMART));
}

void TstPlaybackController::filePositionTick()
{
    // One recording of the day played as a file: the slider follows; date playback stops it.
    SearchDay();
    SrcMap cached;
    Mgr()->SetDate(m_oDay, &cached);
    const CRecordBean rec = cached.value(RECORD_SRC_CENTER).front();
    QSignalSpy slider(Mgr(), &VideoPlaybackMgr::refresh_slider);
    Mgr()->PlayRecordFile(rec);
    QTRY_VERIFY(!slider.isEmpty());
    QTRY_COMPARE(m_pWnd->GetPlayStatus().enPlayType, int(VIDEO_PLAY_RECORD));
    m_pWnd->RefreshPlayStatus();
    QTRY_VERIFY_WITH_TIMEOUT(slider.count() >= 2, 3000);
    for (const QList<QVariant>& args : slider) {
        const int n = args.at(0).toInt();
        QVERIFY(n >= -1 && n <= 1000);
    }
    Mgr()->PlayAtTime(At(m_oDay, 12), RECORD_SRC_CENTER, PLAYBACK_SPEED_NORMAL);
    m_pWnd->RefreshPlayStatus();
    QVERIFY(!Mgr()->IsFilePlay());
    QCOMPARE(slider.last().at(0).toInt(), -1);
}

TORVEL_TEST_MAIN(TstPlaybackController)
#include "tst_playback_controller.moc"
