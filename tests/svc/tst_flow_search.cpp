// People counting: the search cycle (progress, partial and final records, stopping, the limit of
// open searches, refused conditions, injected failures), the consistency of the counts across
// units and the local calendar, and the sub-devices of the demo mall's recorder.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "TimeZoneScope.h"

#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::TimeZoneScope;
using testsupport::VideoChannelNamed;
using testsupport::WaitFor;

namespace flowcases {

// Converts a local wall-clock time to seconds since the epoch, so the result follows whatever time
// zone the process has at that moment; under TimeZoneScope("Europe/Berlin") the same call gives
// Berlin times.
N_TIME_T Local(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0)
{
    return static_cast<N_TIME_T>(
        QDateTime(QDate(nYear, nMonth, nDay), QTime(nHour, nMinute), Qt::LocalTime).toSecsSinceEpoch());
}

// Local midnight of a date. Across a daylight-saving change two of these are 23 or 25 hours apart
// rather than 24, which is what the calendar tests rely on.
N_TIME_T LocalDay(const QDate& date)
{
    return Local(date.year(), date.month(), date.day());
}

// Query type is always 2 here. The unit is 0 for minutes, 1 for hours, 2 for days and 3 for
// months, as the refused-condition rows show; the range runs from tBegin up to tEnd.
CTrafficStatisticsCond Cond(const std::list<CHN_ID>& lstChn, int nUnit, N_TIME_T tBegin, N_TIME_T tEnd)
{
    CTrafficStatisticsCond cond;
    cond.m_listChnId = lstChn;
    cond.m_nQueryType = 2;
    cond.m_nTimeUnit = nUnit;
    cond.m_tBegin = tBegin;
    cond.m_tEnd = tEnd;
    return cond;
}

// Runs a whole search cycle as the client does and returns its records; empty on any failure.
std::vector<CTrafficStatisticsData> Run(const CTrafficStatisticsCond& cond)
{
    // Uses the singleton rather than the fixture's site, so it can be called from any test while
    // the site is logged in.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    long long lHandle = 0;
    if (pSvc->AvSearchPassengerFlow(cond, lHandle) != 0)
        return {};
    unsigned int nProgress = 0;
    // The wait's own result is ignored: after a timeout nProgress still holds the last polled
    // value, and the check below turns that into an empty answer.
    WaitFor([&] { return pSvc->AvGetTreafficSearchPro(lHandle, nProgress) == 0 && nProgress == 100; });
    std::list<CTrafficStatisticsData> lst;
    const int nFetch = pSvc->AvGetTrafficData(lHandle, lst);
    // Stopped before the results are judged, so a failed fetch or an unfinished search still
    // closes its handle and cleanup's open-search count stays at zero.
    pSvc->AvStopTrafficSearch(lHandle);
    if (nFetch != 0 || nProgress != 100)
        return {};
    return std::vector<CTrafficStatisticsData>(lst.begin(), lst.end());
}

// One channel's record of a search; a record with no points when the search failed.
CTrafficStatisticsData RunOne(CHN_ID lChn, int nUnit, N_TIME_T tBegin, N_TIME_T tEnd)
{
    // A one-channel condition should give exactly one record; any other count yields a default
    // record, whose point count the callers' comparisons then reject.
    const std::vector<CTrafficStatisticsData> lst = Run(Cond({lChn}, nUnit, tBegin, tEnd));
    return lst.size() == 1 ? lst.front() : CTrafficStatisticsData();
}

// Adds into 64 bits so that many 32-bit counts cannot wrap. The caller must keep nCount within the
// array; the tests read at most 60 slots.
unsigned long long Sum(const unsigned int* pValues, unsigned int nCount)
{
    unsigned long long n = 0;
    for (unsigned int i = 0; i < nCount; ++i)
        n += pValues[i];
    return n;
}

} // namespace flowcases

using namespace flowcases;

// Logs in once for all tests and looks up four channels by name. Before each test it pins the
// simulated clock and the search time, and after each it clears injected faults and requires that
// no search is left open.
class TestFlowSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<LoggedInSite> m_site;
    CHN_ID m_lDoor = 0;  // counts
    CHN_ID m_lLobby = 0; // counts
    CHN_ID m_lUp = 0;    // counts, one of two on its camera
    CHN_ID m_lDome = 0;  // does not count
    // A Wednesday afternoon, 14:30 local, away from any daylight-saving change.
    N_TIME_T m_tNow = 0;

    // The fixture's manager, valid only between initTestCase and cleanupTestCase.
    CServiceManager* svc() const { return m_site->svc(); }

private slots:
    void initTestCase()
    {
        // Set before the site is built, so the variable is already in the environment when the
        // site starts.
        qputenv("TORVEL_ALARM_INTERVAL", "0");
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
        m_lDoor = VideoChannelNamed(QStringLiteral("Door Counter"));
        m_lLobby = VideoChannelNamed(QStringLiteral("Lobby Counter"));
        m_lUp = VideoChannelNamed(QStringLiteral("Escalator Up"));
        m_lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
        // VideoChannelNamed gives 0 for a name it does not find, so one missing camera stops the
        // whole suite here.
        QVERIFY(m_lDoor && m_lLobby && m_lUp && m_lDome);
    }
    void init()
    {
        // Each test starts from the same instant, so "today" and "the hour under way" mean the
        // same thing in every test.
        m_tNow = Local(2026, 6, 10, 14, 30);
        SimControl::SetNow(m_tNow);
        // Search time 0 is the default; tests that need to watch progress or keep searches open
        // set their own.
        SimControl::SetFlowSearchTime(0);
    }
    void cleanup()
    {
        // A fault a test armed but never triggered would otherwise hit the first matching call of
        // the next test.
        SimControl::ClearFaults();
        // A search a test left open is a leak of the test or of the service.
        QCOMPARE(SimControl::OpenFlowSearches(), 0);
    }
    void cleanupTestCase()
    {
        SimControl::SetNow(0);
        SimControl::SetFlowSearchTime(1500);
        m_site.reset();
    }

    // --- the search cycle

    void searchCycle_data()
    {
        // Each row names the call whose next invocation fails; the empty row runs the cycle with
        // no fault at all.
        QTest::addColumn<QString>("failing");
        QTest::newRow("runs to 100") << QString();
        QTest::newRow("start fails") << "AvSearchPassengerFlow";
        QTest::newRow("progress fails") << "AvGetTreafficSearchPro";
        QTest::newRow("fetch fails") << "AvGetTrafficData";
        QTest::newRow("stop fails") << "AvStopTrafficSearch";
    }
    void searchCycle()
    {
        QFETCH(QString, failing);
        // The injected code is compared on return, which shows that the failure reaching the
        // caller is the injected one.
        const int kCode = 2035;
        // A nonzero search time makes progress pass through values below 100, so the monotonic
        // check has something to check.
        SimControl::SetFlowSearchTime(300);
        if (!failing.isEmpty())
            SimControl::FailNext(failing.toStdString(), 1, kCode);
        // A door counter, the non-counting dome and the up escalator over one day in hours.
        // Records must come back in this order.
        const CTrafficStatisticsCond cond = Cond({m_lDoor, m_lDome, m_lUp}, 1, Local(2026, 6, 9), Local(2026, 6, 10));

        // Sentinel value: a refused start must leave the handle exactly as it was.
        long long lHandle = -7;
        const int nStart = svc()->AvSearchPassengerFlow(cond, lHandle);
        if (failing == QLatin1String("AvSearchPassengerFlow")) {
            QCOMPARE(nStart, kCode);
            QCOMPARE(lHandle, -7LL);
            return;
        }
        QCOMPARE(nStart, 0);
        QCOMPARE(SimControl::OpenFlowSearches(), 1);

        // Progress only grows, and reaches 100; a failed poll leaves the search running.
        unsigned int nLast = 0;
        bool bSawFailure = false;
        // Returning true ends the wait. That happens at 100 and also at a backwards or
        // out-of-range value, so such a value fails quickly on the nLast check instead of running
        // into the timeout. A failed poll returns false and polling goes on.
        QVERIFY(WaitFor([&] {
            unsigned int nProgress = 0;
            const int rc = svc()->AvGetTreafficSearchPro(lHandle, nProgress);
            if (rc != 0) {
                // Recorded so the test can confirm the poll failure really occurred, and only in
                // the row that injected it.
                bSawFailure = rc == kCode;
                return false;
            }
            if (nProgress < nLast || nProgress > 100)
                return true;
            nLast = nProgress;
            return nProgress == 100;
        }));
        QCOMPARE(nLast, 100u);
        QCOMPARE(bSawFailure, failing == QLatin1String("AvGetTreafficSearchPro"));

        std::list<CTrafficStatisticsData> lst;
        // A failed fetch hands back nothing. The fetch repeated after it must succeed, showing
        // that the failure did not close the search.
        if (failing == QLatin1String("AvGetTrafficData")) {
            QCOMPARE(svc()->AvGetTrafficData(lHandle, lst), kCode);
            QVERIFY(lst.empty());
        }
        QCOMPARE(svc()->AvGetTrafficData(lHandle, lst), 0);
        QCOMPARE(int(lst.size()), 3);
        auto it = lst.begin();
        QCOMPARE(it->m_lChnId, m_lDoor);
        QCOMPARE(it->m_nResult, 1);
        // One day in hourly units gives 24 points.
        QCOMPARE(it->m_nPointNum, 24u);
        QVERIFY(Sum(it->m_nEnter, 24) > 0);
        ++it;
        QCOMPARE(it->m_lChnId, m_lDome);
        // A channel that does not count still gets a record, with result 0 and all 60 slots zero.
        QCOMPARE(it->m_nResult, 0);
        QCOMPARE(Sum(it->m_nEnter, 60) + Sum(it->m_nLeave, 60), 0ULL);
        ++it;
        QCOMPARE(it->m_lChnId, m_lUp);
        QCOMPARE(it->m_nResult, 1);

        // A failed stop leaves the search counted as open, so the second stop below still has
        // something to close.
        if (failing == QLatin1String("AvStopTrafficSearch")) {
            QCOMPARE(svc()->AvStopTrafficSearch(lHandle), kCode);
            QCOMPARE(SimControl::OpenFlowSearches(), 1);
        }
        QCOMPARE(svc()->AvStopTrafficSearch(lHandle), 0);
        // A stopped handle names nothing any more.
        unsigned int nProgress = 0;
        std::list<CTrafficStatisticsData> after;
        // Every call on a stopped handle gives 8, and so does a stop on a handle that was never
        // issued.
        QCOMPARE(svc()->AvGetTreafficSearchPro(lHandle, nProgress), 8);
        QCOMPARE(svc()->AvGetTrafficData(lHandle, after), 8);
        QVERIFY(after.empty());
        QCOMPARE(svc()->AvStopTrafficSearch(lHandle), 8);
        QCOMPARE(svc()->AvStopTrafficSearch(lHandle + 1000), 8);
    }

    void earlyFetchGivesTheChannelsDoneSoFar()
    {
        // A long search lets the fetch land mid-way. The eight channels repeat the same four, and
        // each repetition gets its own record.
        SimControl::SetFlowSearchTime(3000);
        const std::list<CHN_ID> lstChn{m_lDoor, m_lLobby, m_lUp, m_lDome, m_lDoor, m_lLobby, m_lUp, m_lDome};
        long long lHandle = 0;
        QCOMPARE(svc()->AvSearchPassengerFlow(Cond(lstChn, 2, Local(2026, 6, 1), Local(2026, 6, 8)), lHandle), 0);
        unsigned int nProgress = 0;
        // Fetches as soon as any progress shows, so at least one record is done but not all eight.
        QVERIFY(WaitFor([&] { return svc()->AvGetTreafficSearchPro(lHandle, nProgress) == 0 && nProgress > 0; }));
        std::list<CTrafficStatisticsData> lst;
        QCOMPARE(svc()->AvGetTrafficData(lHandle, lst), 0);
        QVERIFY2(!lst.empty() && lst.size() < lstChn.size(), qPrintable(QString::number(lst.size())));
        // The records done so far are the first channels of the condition, complete.
        auto chn = lstChn.begin();
        for (const CTrafficStatisticsData& r : lst) {
            QCOMPARE(r.m_lChnId, *chn++);
            // 1 to 8 June in days gives 7 points, even in a partial answer.
            QCOMPARE(r.m_nPointNum, 7u);
            QCOMPARE(r.m_nResult, r.m_lChnId == m_lDome ? 0 : 1);
        }
        QCOMPARE(svc()->AvStopTrafficSearch(lHandle), 0);
        QCOMPARE(svc()->AvGetTrafficData(lHandle, lst), 8);
    }

    void fifthOpenSearchIsRefused()
    {
        // Long enough that none of the four searches finishes during the test.
        SimControl::SetFlowSearchTime(60000);
        const CTrafficStatisticsCond cond = Cond({m_lDoor}, 1, Local(2026, 6, 9), Local(2026, 6, 10));
        std::vector<long long> handles(4);
        for (long long& h : handles)
            QCOMPARE(svc()->AvSearchPassengerFlow(cond, h), 0);
        QCOMPARE(SimControl::OpenFlowSearches(), 4);
        long long lFifth = -1;
        // The fifth open search is refused with 11, and its handle is left untouched.
        QCOMPARE(svc()->AvSearchPassengerFlow(cond, lFifth), 11);
        QCOMPARE(lFifth, -1LL);
        // Stopping one makes room again; handles are never handed out twice.
        QCOMPARE(svc()->AvStopTrafficSearch(handles[1]), 0);
        QCOMPARE(svc()->AvSearchPassengerFlow(cond, lFifth), 0);
        for (long long h : handles)
            QVERIFY(h != lFifth);
        // The replacement handle goes into the freed slot so the loop below closes every open
        // search and cleanup finds none.
        handles[1] = lFifth;
        for (long long h : handles)
            QCOMPARE(svc()->AvStopTrafficSearch(h), 0);
    }

    void offlineAndNonCountingChannelsGiveEmptyRecords()
    {
        // Status 5023 puts the lobby offline for this search. It is set back before any assertion,
        // so a failing check cannot leave the lobby offline for later tests.
        QCOMPARE(SimControl::SetChannelStatus(m_lLobby, 5023), 0);
        const std::vector<CTrafficStatisticsData> lst =
            Run(Cond({m_lLobby, m_lDome, m_lDoor}, 2, Local(2026, 6, 1), Local(2026, 6, 8)));
        QCOMPARE(SimControl::SetChannelStatus(m_lLobby, 0), 0);
        QCOMPARE(int(lst.size()), 3);
        // Index 0 is the offline lobby and index 1 the non-counting dome; both give empty records
        // while the door beside them still counts.
        for (int i : {0, 1}) {
            QCOMPARE(lst[i].m_nResult, 0);
            QCOMPARE(Sum(lst[i].m_nEnter, 60) + Sum(lst[i].m_nLeave, 60), 0ULL);
        }
        QCOMPARE(lst[2].m_nResult, 1);
        QVERIFY(Sum(lst[2].m_nEnter, 7) > 0);
    }

    void refusedConditions_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qlonglong>("begin");
        QTest::addColumn<qlonglong>("end");
        QTest::addColumn<int>("code");
        // Each window is measured in its own unit: 60 units are accepted and 61 refused with 2.
        // For days, 1 June to 31 July is 60 days and 1 August makes 61; for months, 2021-01-01 to
        // 2026-01-01 is 60 and February makes 61.
        const qlonglong t = Local(2026, 6, 1);
        QTest::newRow("unknown channel") << "unknown" << 1 << t << t + 3600 << 2;
        QTest::newRow("no channel") << "none" << 1 << t << t + 3600 << 2;
        QTest::newRow("unit 4") << "door" << 4 << t << t + 3600 << 2;
        QTest::newRow("unit -1") << "door" << -1 << t << t + 3600 << 2;
        QTest::newRow("start at end") << "door" << 1 << t << t << 2;
        QTest::newRow("start after end") << "door" << 1 << t + 3600 << t << 2;
        QTest::newRow("61 minutes") << "door" << 0 << t << t + 61 * 60 << 2;
        QTest::newRow("61 hours") << "door" << 1 << t << t + 61 * 3600 << 2;
        QTest::newRow("61 days") << "door" << 2 << t << qlonglong(Local(2026, 8, 1)) << 2;
        QTest::newRow("61 months") << "door" << 3 << qlonglong(Local(2021, 1, 1)) << qlonglong(Local(2026, 2, 1)) << 2;
        QTest::newRow("60 minutes") << "door" << 0 << t << t + 60 * 60 << 0;
        QTest::newRow("60 hours") << "door" << 1 << t << t + 60 * 3600 << 0;
        QTest::newRow("60 days") << "door" << 2 << t << qlonglong(Local(2026, 7, 31)) << 0;
        QTest::newRow("60 months") << "door" << 3 << qlonglong(Local(2021, 1, 1)) << qlonglong(Local(2026, 1, 1)) << 0;
    }
    void refusedConditions()
    {
        QFETCH(QString, channel);
        QFETCH(int, unit);
        QFETCH(qlonglong, begin);
        QFETCH(qlonglong, end);
        QFETCH(int, code);
        std::list<CHN_ID> lstChn{m_lDoor};
        // An id that matches no channel, added beside the door, so one bad id refuses the whole
        // list.
        if (channel == QLatin1String("unknown"))
            lstChn.push_back(0x7FFF0000LL);
        else if (channel == QLatin1String("none"))
            lstChn.clear();
        long long lHandle = -1;
        QCOMPARE(svc()->AvSearchPassengerFlow(
                     Cond(lstChn, unit, static_cast<N_TIME_T>(begin), static_cast<N_TIME_T>(end)), lHandle),
                 code);
        if (code != 0) {
            QCOMPARE(lHandle, -1LL);
            return;
        }
        unsigned int nProgress = 0;
        QVERIFY(WaitFor([&] { return svc()->AvGetTreafficSearchPro(lHandle, nProgress) == 0 && nProgress == 100; }));
        std::list<CTrafficStatisticsData> lst;
        QCOMPARE(svc()->AvGetTrafficData(lHandle, lst), 0);
        // Every accepted row is exactly 60 units long, so it must give 60 points.
        QCOMPARE(lst.front().m_nPointNum, 60u);
        QCOMPARE(svc()->AvStopTrafficSearch(lHandle), 0);
    }

    // --- the counts

    void hoursAndMinutesAddUp_data()
    {
        QTest::addColumn<int>("day");
        // 9 June is a past Wednesday's neighbour workday and 7 June a Sunday. 10 June is the
        // pinned "today", counted only up to 14:30.
        QTest::newRow("past workday") << 9;
        QTest::newRow("past Sunday") << 7;
        QTest::newRow("today, under way") << 10;
    }
    void hoursAndMinutesAddUp()
    {
        QFETCH(int, day);
        const N_TIME_T tDay = Local(2026, 6, day);
        const CTrafficStatisticsData whole = RunOne(m_lDoor, 2, tDay, Local(2026, 6, day + 1));
        const CTrafficStatisticsData hours = RunOne(m_lDoor, 1, tDay, Local(2026, 6, day + 1));
        QCOMPARE(whole.m_nPointNum, 1u);
        QCOMPARE(hours.m_nPointNum, 24u);
        QCOMPARE(Sum(hours.m_nEnter, 24), static_cast<unsigned long long>(whole.m_nEnter[0]));
        QCOMPARE(Sum(hours.m_nLeave, 24), static_cast<unsigned long long>(whole.m_nLeave[0]));
        QVERIFY(whole.m_nEnter[0] > 0);
        QVERIFY(whole.m_nLeave[0] <= whole.m_nEnter[0]);

        // The minutes of every hour split it, the one under way included.
        for (int h : {3, 12, 14, 18}) {
            const N_TIME_T tHour = Local(2026, 6, day, h);
            const CTrafficStatisticsData minutes = RunOne(m_lDoor, 0, tHour, tHour + 3600);
            QCOMPARE(minutes.m_nPointNum, 60u);
            QCOMPARE(Sum(minutes.m_nEnter, 60), static_cast<unsigned long long>(hours.m_nEnter[h]));
            QCOMPARE(Sum(minutes.m_nLeave, 60), static_cast<unsigned long long>(hours.m_nLeave[h]));
        }
        // Opening hours are busy and nights quiet.
        QVERIFY2(hours.m_nEnter[3] * 5 < hours.m_nEnter[12], qPrintable(QString::number(hours.m_nEnter[12])));
    }

    void daysAddUpToTheirMonth()
    {
        // May 2026 in days gives 31 points. Index 1 is Saturday 2 May and index 5 is Wednesday 6
        // May.
        const CTrafficStatisticsData month = RunOne(m_lUp, 3, Local(2026, 5, 1), Local(2026, 6, 1));
        const CTrafficStatisticsData days = RunOne(m_lUp, 2, Local(2026, 5, 1), Local(2026, 6, 1));
        QCOMPARE(month.m_nPointNum, 1u);
        QCOMPARE(days.m_nPointNum, 31u);
        QCOMPARE(Sum(days.m_nEnter, 31), static_cast<unsigned long long>(month.m_nEnter[0]));
        QCOMPARE(Sum(days.m_nLeave, 31), static_cast<unsigned long long>(month.m_nLeave[0]));
        // Weekends are not workdays: Saturday 2 May against Wednesday 6 May.
        QVERIFY(days.m_nEnter[1] != days.m_nEnter[5]);
        // Months follow the calendar: February has its 28 days, whatever its length in seconds.
        const CTrafficStatisticsData months = RunOne(m_lUp, 3, Local(2026, 1, 1), Local(2026, 6, 1));
        const CTrafficStatisticsData february = RunOne(m_lUp, 2, Local(2026, 2, 1), Local(2026, 3, 1));
        QCOMPARE(months.m_nPointNum, 5u);
        QCOMPARE(february.m_nPointNum, 28u);
        QCOMPARE(Sum(february.m_nEnter, 28), static_cast<unsigned long long>(months.m_nEnter[1]));
        QCOMPARE(static_cast<unsigned long long>(months.m_nEnter[4]), Sum(days.m_nEnter, 31));
    }

    void futureIsZeroAndTodayGrows()
    {
        const N_TIME_T tToday = Local(2026, 6, 10);
        const CTrafficStatisticsData hours = RunOne(m_lDoor, 1, tToday, tToday + 24 * 3600);
        // At 14:30, hours 15 to 23 have not started and must be zero.
        for (int h = 15; h < 24; ++h) {
            QCOMPARE(hours.m_nEnter[h], 0u);
            QCOMPARE(hours.m_nLeave[h], 0u);
        }
        const CTrafficStatisticsData before = RunOne(m_lDoor, 2, tToday, tToday + 24 * 3600);
        // Half an hour later the hour under way is complete and the next one has begun.
        SimControl::SetNow(m_tNow + 1800);
        const CTrafficStatisticsData later = RunOne(m_lDoor, 1, tToday, tToday + 24 * 3600);
        const CTrafficStatisticsData after = RunOne(m_lDoor, 2, tToday, tToday + 24 * 3600);
        QVERIFY(later.m_nEnter[14] > hours.m_nEnter[14]);
        QCOMPARE(hours.m_nEnter[13], later.m_nEnter[13]);
        QVERIFY(after.m_nEnter[0] > before.m_nEnter[0]);
        QVERIFY(after.m_nLeave[0] <= after.m_nEnter[0]);
        // A range wholly ahead counts nothing, and still succeeds.
        const CTrafficStatisticsData ahead = RunOne(m_lDoor, 2, Local(2026, 7, 1), Local(2026, 7, 8));
        // A range wholly in the future still succeeds with result 1, and all of its counts are
        // zero.
        QCOMPARE(ahead.m_nResult, 1);
        QCOMPARE(Sum(ahead.m_nEnter, 7) + Sum(ahead.m_nLeave, 7), 0ULL);
    }

    void sameQueryGivesTheSameAnswer()
    {
        const CTrafficStatisticsCond cond = Cond({m_lDoor, m_lLobby, m_lUp}, 2, Local(2026, 4, 20), Local(2026, 6, 10));
        const std::vector<CTrafficStatisticsData> first = Run(cond);
        const std::vector<CTrafficStatisticsData> second = Run(cond);
        QCOMPARE(int(first.size()), 3);
        QCOMPARE(int(second.size()), 3);
        for (int i = 0; i < 3; ++i) {
            // 20 to 30 April (11 days), all of May (31) and 1 to 9 June (9) make 51 daily points.
            QCOMPARE(first[i].m_nPointNum, 51u);
            // All 60 slots are compared, so the unused ones past the 51st must match as well.
            QVERIFY(std::equal(first[i].m_nEnter, first[i].m_nEnter + 60, second[i].m_nEnter));
            QVERIFY(std::equal(first[i].m_nLeave, first[i].m_nLeave + 60, second[i].m_nLeave));
        }
        // Channels differ from one another.
        QVERIFY(!std::equal(first[0].m_nEnter, first[0].m_nEnter + 51, first[1].m_nEnter) ||
                !std::equal(first[0].m_nEnter, first[0].m_nEnter + 51, first[2].m_nEnter));
        // Over every day, nobody leaves who did not enter.
        for (const CTrafficStatisticsData& r : first) {
            for (unsigned int i = 0; i < r.m_nPointNum; ++i)
                QVERIFY2(r.m_nLeave[i] <= r.m_nEnter[i], qPrintable(QString::number(i)));
        }
    }

    void daylightSavingDaysFollowTheLocalCalendar_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hours");
        // Berlin switches on 29 March and 25 October 2026, giving local days of 23 and 25 hours.
        QTest::newRow("spring forward") << 3 << 29 << 23;
        QTest::newRow("fall back") << 10 << 25 << 25;
    }
    void daylightSavingDaysFollowTheLocalCalendar()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hours);
        // Local and LocalDay now compute Berlin times. The clock is moved to December so both
        // changes lie fully in the past.
        TimeZoneScope zone("Europe/Berlin");
        SimControl::SetNow(Local(2026, 12, 1));
        const QDate date(2026, month, day);
        const CTrafficStatisticsData hourly = RunOne(m_lDoor, 1, LocalDay(date), LocalDay(date.addDays(1)));
        QCOMPARE(int(hourly.m_nPointNum), hours);

        // Days step from local midnight to local midnight: each day of a fortnight around the
        // change holds exactly the hours of its own calendar day.
        const QDate first = date.addDays(-3);
        const int kDays = 14;
        const CTrafficStatisticsData daily = RunOne(m_lDoor, 2, LocalDay(first), LocalDay(first.addDays(kDays)));
        QCOMPARE(int(daily.m_nPointNum), kDays);
        for (int i = 0; i < kDays; ++i) {
            const CTrafficStatisticsData h =
                RunOne(m_lDoor, 1, LocalDay(first.addDays(i)), LocalDay(first.addDays(i + 1)));
            QCOMPARE(int(h.m_nPointNum), i == 3 ? hours : 24);
            // Summed over the day's own point count (23, 24 or 25), which must match the daily
            // value at the same index.
            QCOMPARE(Sum(h.m_nEnter, h.m_nPointNum), static_cast<unsigned long long>(daily.m_nEnter[i]));
            QCOMPARE(Sum(h.m_nLeave, h.m_nPointNum), static_cast<unsigned long long>(daily.m_nLeave[i]));
        }
    }

    // --- sub-devices

    void subDevicesOfARecorder_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("names");
        // "0" names no device, so the parent stays 0. "unknown" uses an id no device has. Both
        // still succeed with an empty list.
        QTest::newRow("NVR-Mall") << "NVR-Mall" << QStringList{"Mall North Gate", "Mall South Gate", "Mall Escalators"};
        QTest::newRow("0") << "0" << QStringList();
        QTest::newRow("unknown") << "unknown" << QStringList();
        QTest::newRow("a recorder without") << "NVR-HQ" << QStringList();
        QTest::newRow("a sub-device itself") << "Mall Escalators" << QStringList();
    }
    void subDevicesOfARecorder()
    {
        QFETCH(QString, parent);
        QFETCH(QStringList, names);
        // Starting parent id, replaced below if a device with the row's name is found.
        long long lParent = parent == QLatin1String("unknown") ? 0x7FFF0000LL : 0;
        std::list<DEV_ID> lstDev;
        QCOMPARE(svc()->DevGetDeviceList(0, lstDev), 0);
        for (DEV_ID lDev : lstDev) {
            CDeviceBean dev;
            svc()->DevGetElement(lDev, dev);
            if (QString::fromStdString(dev.m_strName) == parent)
                lParent = lDev;
        }
        std::list<CDeviceBean> lstSub;
        QCOMPARE(svc()->GetSubDevList(lParent, lstSub), 0);
        QStringList got;
        for (const CDeviceBean& dev : lstSub) {
            got << QString::fromStdString(dev.m_strName);
            // Each sub-device must report the parent it was asked for.
            QCOMPARE(dev.m_llParentId, lParent);
            // Every camera behind the mall's recorder counts people.
            std::list<CChannelBean> lstChn;
            QCOMPARE(svc()->DevGetChannelList(dev.m_lDevId, 0, 0, lstChn), 0);
            QVERIFY(!lstChn.empty());
            for (const CChannelBean& chn : lstChn)
                QVERIFY(chn.m_bPeopleCount != 0);
        }
        QCOMPARE(got, names);
        // One injected failure with code 3: it must come back as-is and leave the list empty.
        SimControl::FailNext("GetSubDevList", 1, 3);
        std::list<CDeviceBean> lstFailed;
        QCOMPARE(svc()->GetSubDevList(lParent, lstFailed), 3);
        QVERIFY(lstFailed.empty());
    }
};

TORVEL_TEST_MAIN(TestFlowSearch)
#include "tst_flow_search.moc"
