// Entry/exit records of the service: the seeded month of passages, the conditions and their
// refusals, slices at offsets that stay stable over ties, the total written only on success,
// counts of time ranges, the record a door command leaves, and seeding many records at once.

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using testsupport::LoggedInSite;

namespace {

// Later than anything the seeded month reaches, so a lower bound here selects the test's own.
const N_TIME_T kBase = 1924992000; // 2031-01-01 00:00:00 UTC
// No bound on that side of a time range.
const qint64 kOpen = std::numeric_limits<qint64>::min();

CAcsLogQueryCond Cond(int nField, int nCompare, const std::string& strValue)
{
    CAcsLogQueryCond cond;
    cond.m_nField = nField;
    cond.m_nCompare = nCompare;
    cond.m_strValue = strValue;
    return cond;
}

CAcsLogQueryInfo Query(int nCount, int nOffset, std::list<CAcsLogQueryCond> lstCond)
{
    CAcsLogQueryInfo query;
    query.m_nCount = nCount;
    query.m_nOffset = nOffset;
    query.m_nCondCount = static_cast<int>(lstCond.size());
    query.m_listCond = lstCond;
    return query;
}

CAcsLogQueryCond FromBase()
{
    return Cond(ACS_LOG_FIELD_TIME, ACS_LOG_TIME_FROM, std::to_string(kBase));
}

bool Add(N_TIME_T t, const std::string& strPerson, const std::string& strDoor = "Main Door",
         const std::string& strCard = "100", int nType = 100402)
{
    CAcsLog log;
    log.m_nAlarmType = nType;
    log.m_tEventTime = t;
    log.m_strDoorName = strDoor;
    log.m_strDoorNo = "1";
    log.m_strPersonName = strPerson;
    log.m_strCardNo = strCard;
    return SimControl::AddAccessLog(log);
}

std::vector<std::string> Persons(const std::list<CAcsLog>& lst)
{
    std::vector<std::string> out;
    for (const CAcsLog& log : lst)
        out.push_back(log.m_strPersonName);
    return out;
}

} // namespace

class TestAccessLogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new LoggedInSite());
        QVERIFY(m_pSite->isLoggedIn());
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        SimControl::SetNow(0);
        m_pSite.reset();
    }

    // The demo's month: a few hundred records at its two doors, newest first, door sub-types,
    // persons with their cards and some without any authorisation.
    void seededMonth()
    {
        std::list<CAcsLog> lst;
        int nTotal = -1;
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(100000, 0, {}), lst, &nTotal), 0);
        QVERIFY2(nTotal >= 200 && nTotal <= 1000, qPrintable(QString::number(nTotal)));
        QCOMPARE(static_cast<int>(lst.size()), nTotal);
        const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        N_TIME_T tPrev = tNow + 1;
        int nNoRights = 0, nWithPerson = 0;
        for (const CAcsLog& log : lst) {
            QVERIFY(log.m_strDoorName == "Main Door" || log.m_strDoorName == "Side Door");
            QVERIFY(log.m_nAlarmType >= 100400 && log.m_nAlarmType <= 100999);
            QVERIFY(log.m_tEventTime <= tPrev);
            QVERIFY(log.m_tEventTime >= tNow - 31 * 86400);
            tPrev = log.m_tEventTime;
            nNoRights += log.m_strPeriod.empty() && log.m_strLocks.empty();
            if (!log.m_strPersonName.empty()) {
                ++nWithPerson;
                QVERIFY(!log.m_strCardNo.empty());
            }
        }
        QVERIFY(nNoRights > 0 && nNoRights < nTotal);
        QVERIFY(nWithPerson > 0);
        // the seeded names are the persons' names
        std::list<CAcsPerson> persons;
        QCOMPARE(m_pSite->svc()->GetACSPersonlist(persons), 0);
        const CAcsLog* pWith = nullptr;
        for (const CAcsLog& log : lst)
            pWith = !log.m_strPersonName.empty() ? &log : pWith;
        QVERIFY(std::any_of(persons.begin(), persons.end(),
                            [pWith](const CAcsPerson& p) { return p.strName == pWith->m_strPersonName; }));
    }

    void conditions_data()
    {
        QTest::addColumn<int>("nField");
        QTest::addColumn<int>("nCompare");
        QTest::addColumn<QString>("strValue");
        QTest::addColumn<QStringList>("expected"); // persons, newest first

        QTest::newRow("name, any case") << 0 << 5 << "ANNA" << QStringList{"anna smith", "Anna"};
        QTest::newRow("percent is itself") << 0 << 5 << "%" << QStringList{"100% sure"};
        QTest::newRow("underscore is itself") << 0 << 5 << "_" << QStringList{"a_b"};
        QTest::newRow("chinese") << 0 << 5 << "王" << QStringList{"王伟"};
        QTest::newRow("door") << 1 << 5 << "side" << QStringList{"王伟"};
        QTest::newRow("card") << 3 << 5 << "77" << QStringList{"a_b"};
        QTest::newRow("untrimmed") << 0 << 5 << " smith" << QStringList{"anna smith"};
        QTest::newRow("upper bound inclusive") << 2 << 4 << QString::number(kBase + 1) << QStringList{"a_b", "Anna"};
        QTest::newRow("lower bound inclusive") << 2 << 3 << QString::number(kBase + 4) << QStringList{"王伟", "100% sure"};
    }
    void conditions()
    {
        QFETCH(int, nField);
        QFETCH(int, nCompare);
        QFETCH(QString, strValue);
        QFETCH(QStringList, expected);
        QVERIFY(Add(kBase, "Anna"));
        QVERIFY(Add(kBase + 1, "a_b", "Main Door", "87770"));
        QVERIFY(Add(kBase + 2, "ab"));
        QVERIFY(Add(kBase + 3, "anna smith"));
        QVERIFY(Add(kBase + 4, "100% sure"));
        QVERIFY(Add(kBase + 5, "王伟", "Side Door"));
        std::list<CAcsLog> lst;
        int nTotal = -1;
        const CAcsLogQueryInfo query = Query(50, 0, {FromBase(), Cond(nField, nCompare, strValue.toStdString())});
        QCOMPARE(m_pSite->svc()->FindACSLogs(query, lst, &nTotal), 0);
        QStringList got;
        for (const std::string& s : Persons(lst))
            got << QString::fromStdString(s);
        QCOMPARE(got, expected);
        QCOMPARE(nTotal, expected.size());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("nField");
        QTest::addColumn<int>("nCompare");
        QTest::addColumn<QString>("strValue");
        QTest::addColumn<int>("nOffset");
        QTest::newRow("unknown field") << 9 << 5 << "x" << 0;
        QTest::newRow("text compared as time") << 0 << 3 << "5" << 0;
        QTest::newRow("time compared as text") << 2 << 5 << "5" << 0;
        QTest::newRow("unknown comparison") << 2 << 0 << "5" << 0;
        QTest::newRow("time no number") << 2 << 3 << "5; DROP TABLE acs_log" << 0;
        QTest::newRow("negative offset") << 0 << 5 << "x" << -1;
    }
    void refusals()
    {
        QFETCH(int, nField);
        QFETCH(int, nCompare);
        QFETCH(QString, strValue);
        QFETCH(int, nOffset);
        std::list<CAcsLog> lst;
        int nTotal = 12345;
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(20, nOffset, {Cond(nField, nCompare, strValue.toStdString())}), lst,
                                              &nTotal),
                 static_cast<int>(SVC_ERR_INVALID_PARAM));
        QCOMPARE(nTotal, 12345);
        QVERIFY(lst.empty());
        // the table is still there
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(1, 0, {}), lst, &nTotal), 0);
        QVERIFY(nTotal > 0);
    }

    // Records of one second keep one order: the slices at 0, 3, 6 and 9 (from either end of the
    // result) are the whole result, each record once; a new record is counted at once; a failed
    // call leaves the caller's total alone.
    void slicesStableOverTies()
    {
        for (int i = 0; i < 10; ++i)
            QVERIFY(Add(kBase + (i < 8 ? 7 : i), "p" + std::to_string(i)));
        std::list<CAcsLog> all;
        int nTotal = 0;
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(100, 0, {FromBase()}), all, &nTotal), 0);
        QCOMPARE(nTotal, 10);
        // newest first, the later record of one second first
        QCOMPARE(Persons(all), (std::vector<std::string>{"p9", "p8", "p7", "p6", "p5", "p4", "p3", "p2", "p1", "p0"}));
        std::list<CAcsLog> sliced;
        for (int nOffset = 0; nOffset < 10; nOffset += 3) {
            int nSliceTotal = 0;
            QCOMPARE(m_pSite->svc()->FindACSLogs(Query(3, nOffset, {FromBase()}), sliced, &nSliceTotal), 0);
            QCOMPARE(nSliceTotal, 10);
        }
        QCOMPARE(Persons(sliced), Persons(all));
        // beyond the end and a count of 0: nothing, the total all the same
        std::list<CAcsLog> none;
        nTotal = -1;
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(5, 10, {FromBase()}), none, &nTotal), 0);
        QVERIFY(none.empty());
        QCOMPARE(nTotal, 10);
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(0, 0, {FromBase()}), none, &nTotal), 0);
        QVERIFY(none.empty());
        // a record that came since is counted
        QVERIFY(Add(kBase + 20, "p10"));
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(1, 0, {FromBase()}), none, &nTotal), 0);
        QCOMPARE(nTotal, 11);
        QCOMPARE(Persons(none), std::vector<std::string>{"p10"});
        none.clear();
        SimControl::FailNext("FindACSLogs", 1, SVC_ERR_DB_OPERATION);
        nTotal = 77;
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(5, 0, {FromBase()}), none, &nTotal),
                 static_cast<int>(SVC_ERR_DB_OPERATION));
        QCOMPARE(nTotal, 77);
        QVERIFY(none.empty());
    }

    // Opening and closing a door by hand each leave a record of that door at the site's time.
    void doorCommandLeavesRecord()
    {
        SimControl::SetNow(kBase + 100);
        std::list<CAcsLog> lst;
        int nTotal = 0;
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(10, 0, {FromBase()}), lst, &nTotal), 0);
        QCOMPARE(nTotal, 0);
        CHN_ID lSide = 0;
        std::list<CChannelBean> chns;
        m_pSite->svc()->DevGetChannelList(testsupport::DeviceNamed(7, "Door Controller").m_lDevId, CHN_TYPE_DOOR, 0,
                                          chns);
        for (const CChannelBean& c : chns)
            lSide = c.m_strChnName == "Side Door" ? c.m_lChnId : lSide;
        QVERIFY(lSide != 0);
        CBatchTaskResult r;
        r.m_lId = lSide;
        std::list<CBatchTaskResult> batch{r};
        QCOMPARE(m_pSite->svc()->DoorSetCommand(DOOR_ACTION_OPEN, batch), 0);
        QCOMPARE(batch.front().m_nErrCode, 0);
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(10, 0, {FromBase()}), lst, &nTotal), 0);
        QCOMPARE(nTotal, 1);
        QCOMPARE(lst.front().m_strDoorName, std::string("Side Door"));
        QCOMPARE(lst.front().m_strDoorNo, std::string("2"));
        QCOMPARE(lst.front().m_tEventTime, kBase + 100);
        QVERIFY(lst.front().m_strPersonName.empty());
    }

    // A search of time bounds alone is counted from the store's hour counts and its edge hours;
    // the same bounds with a condition that matches everything are counted record by record.
    // Both agree at hour edges, over whole hours, with open ends and before 1970, and a record
    // that comes later is counted in its hour.
    void timeRangeCounts_data()
    {
        QTest::addColumn<qint64>("lFrom"); // relative to kBase; kOpen for no bound
        QTest::addColumn<qint64>("lTo");
        QTest::addColumn<int>("nOwn"); // the test's own records in the range, -1 when the demo's count too

        const qint64 h = 3600;
        QTest::newRow("inside one hour") << qint64(1) << h - 1 << 2;
        QTest::newRow("one whole hour") << qint64(0) << h - 1 << 3;
        QTest::newRow("edge to edge") << h - 1 << h << 2;
        QTest::newRow("whole hours between edges") << qint64(1) << 5 * h + 2 << 8;
        QTest::newRow("starts on an hour") << h << 5 * h << 5;
        QTest::newRow("open end") << h << kOpen << 7;
        QTest::newRow("open start") << kOpen << qint64(-1) << -1;
        QTest::newRow("no bounds") << kOpen << kOpen << -1;
        QTest::newRow("inverted") << 5 * h << h << 0;
        QTest::newRow("empty hours only") << 6 * h << 9 * h << 0;
        QTest::newRow("before 1970") << -qint64(kBase) - 2 * h << -qint64(kBase) - 1 << 3;
    }
    void timeRangeCounts()
    {
        QFETCH(qint64, lFrom);
        QFETCH(qint64, lTo);
        QFETCH(int, nOwn);
        const qint64 h = 3600;
        for (qint64 t : {qint64(0), qint64(1), h - 1, h, h + 1, 2 * h + 5, 3 * h, 5 * h, 5 * h + 2, 10 * h})
            QVERIFY(Add(static_cast<N_TIME_T>(kBase + t), "p"));
        for (qint64 t : {-h - 1, -h, qint64(-1)})
            QVERIFY(Add(static_cast<N_TIME_T>(t), "p"));
        std::list<CAcsLogQueryCond> lstTime;
        if (lFrom != kOpen)
            lstTime.push_back(Cond(ACS_LOG_FIELD_TIME, ACS_LOG_TIME_FROM, std::to_string(kBase + lFrom)));
        if (lTo != kOpen)
            lstTime.push_back(Cond(ACS_LOG_FIELD_TIME, ACS_LOG_TIME_TO, std::to_string(kBase + lTo)));
        auto total = [this](std::list<CAcsLogQueryCond> lst) {
            std::list<CAcsLog> logs;
            int nTotal = -1;
            const int nRc = m_pSite->svc()->FindACSLogs(Query(1, 0, lst), logs, &nTotal);
            return nRc == 0 ? nTotal : -100 - nRc;
        };
        std::list<CAcsLogQueryCond> lstEvery = lstTime;
        lstEvery.push_back(Cond(ACS_LOG_FIELD_CARD, ACS_LOG_CONTAINS, ""));
        const int nCounted = total(lstEvery);
        QVERIFY(nCounted >= 0);
        QCOMPARE(total(lstTime), nCounted);
        if (nOwn >= 0)
            QCOMPARE(nCounted, nOwn);
        // one more in the middle of every range that holds a whole hour of the test's own
        QVERIFY(Add(static_cast<N_TIME_T>(kBase + 3 * h + 7), "later"));
        const int nLater = total(lstEvery);
        QCOMPARE(total(lstTime), nLater);
        QVERIFY(nLater == nCounted || nLater == nCounted + 1);
    }

    void seedMany()
    {
        SimControl::SetNow(kBase + 10 * 86400);
        QVERIFY(SimControl::SeedAccessLogs(5000, 10));
        std::list<CAcsLog> lst;
        int nTotal = 0;
        QCOMPARE(m_pSite->svc()->FindACSLogs(Query(1, 0, {FromBase()}), lst, &nTotal), 0);
        QCOMPARE(nTotal, 5000);
        QVERIFY(lst.front().m_tEventTime <= kBase + 10 * 86400);
    }

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

TORVEL_TEST_MAIN(TestAccessLogs)
#include "tst_access_logs.moc"
