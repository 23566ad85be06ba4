// The counting day of the real-time tab: which local day a condition covers, how it moves on
// after midnight (daylight-saving days included), and how a result list becomes one sample.

#include "TestMain.h"
#include "passenger_real.h"

#include "TimeZoneScope.h"

#include "CommonUtil.h"

#include <QDateTime>
#include <QtTest>

using testsupport::TimeZoneScope;

namespace {

// A zone whose clocks change: 2026-03-29 has 23 hours, 2026-10-25 has 25.
const char* const kZone = "Europe/Berlin";

int LocalSecs(const QString& strIso)
{
    return static_cast<int>(QDateTime::fromString(strIso, Qt::ISODate).toSecsSinceEpoch());
}

N_TIME_T Midnight(const QDate& date)
{
    return static_cast<N_TIME_T>(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch());
}

// A condition for the whole local day, as the tab builds it.
CTrafficStatisticsCond DayCondition(const QDate& day)
{
    CTrafficStatisticsCond cond;
    PassengerReal::BuildCondition(cond, {MakeChnId(7, 0)}, LocalSecs(day.toString(Qt::ISODate) + "T12:00:00"));
    return cond;
}

// One channel's record: the given values in its first points, then fill up to point 60.
CTrafficStatisticsData Record(const QVector<uint>& vecEnter, const QVector<uint>& vecLeave, uint nFill = 0)
{
    CTrafficStatisticsData data;
    data.m_nPointNum = CTrafficStatisticsData::kMaxPoints;
    for (int i = 0; i < CTrafficStatisticsData::kMaxPoints; ++i) {
        data.m_nEnter[i] = i < vecEnter.size() ? vecEnter[i] : nFill;
        data.m_nLeave[i] = i < vecLeave.size() ? vecLeave[i] : nFill;
    }
    return data;
}

QVector<uint> Ones(int n)
{
    return QVector<uint>(n, 1);
}

} // namespace

Q_DECLARE_METATYPE(std::list<CTrafficStatisticsData>)

class TestPeopleCountDay : public QObject
{
    Q_OBJECT

private slots:
    void buildCondition_data();
    void buildCondition();
    void rollSearchDay_data();
    void rollSearchDay();
    void rollCatchesUpOneDayPerCall();
    void sumTrafficData_data();
    void sumTrafficData();
};

void TestPeopleCountDay::buildCondition_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("hours");
    QTest::newRow("ordinary day") << "2026-06-10T15:20:00" << QDate(2026, 6, 10) << 24;
    QTest::newRow("first second") << "2026-06-10T00:00:00" << QDate(2026, 6, 10) << 24;
    QTest::newRow("last second") << "2026-06-10T23:59:59" << QDate(2026, 6, 10) << 24;
    QTest::newRow("clocks go forward") << "2026-03-29T10:00:00" << QDate(2026, 3, 29) << 23;
    QTest::newRow("clocks go back") << "2026-10-25T10:00:00" << QDate(2026, 10, 25) << 25;
}

// The condition covers the local calendar day holding now, midnight to midnight, at unit day.
void TestPeopleCountDay::buildCondition()
{
    QFETCH(QString, now);
    QFETCH(QDate, day);
    QFETCH(int, hours);
    TimeZoneScope zone(kZone);
    const QSet<CHN_ID> setChn{MakeChnId(7, 0), MakeChnId(7, 1)};
    CTrafficStatisticsCond cond;
    PassengerReal::BuildCondition(cond, setChn, LocalSecs(now));
    QCOMPARE(cond.m_tBegin, Midnight(day));
    QCOMPARE(cond.m_tEnd, Midnight(day.addDays(1)));
    QCOMPARE(cond.m_tEnd - cond.m_tBegin, N_TIME_T(hours) * 3600);
    QCOMPARE(cond.m_nQueryType, 2);
    QCOMPARE(cond.m_nTimeUnit, 2);
    const QSet<CHN_ID> setSent(cond.m_listChnId.begin(), cond.m_listChnId.end());
    QCOMPARE(setSent, setChn);
    QCOMPARE(int(cond.m_listChnId.size()), setChn.size());
}

void TestPeopleCountDay::rollSearchDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("same day") << QDate(2026, 6, 10) << "2026-06-10T23:59:30" << QDate(2026, 6, 10);
    QTest::newRow("just after midnight") << QDate(2026, 6, 10) << "2026-06-11T00:00:01" << QDate(2026, 6, 11);
    QTest::newRow("into the 23-hour day") << QDate(2026, 3, 28) << "2026-03-29T00:00:01" << QDate(2026, 3, 29);
    // A fixed 86,400 s would start the next day at 01:00 and count an hour of the day after.
    QTest::newRow("after the 23-hour day") << QDate(2026, 3, 29) << "2026-03-30T00:00:01" << QDate(2026, 3, 30);
    QTest::newRow("into the 25-hour day") << QDate(2026, 10, 24) << "2026-10-25T00:00:01" << QDate(2026, 10, 25);
    // A fixed 86,400 s would end the day at 23:00 and miss its last hour.
    QTest::newRow("late on the 25-hour day") << QDate(2026, 10, 25) << "2026-10-25T23:30:00" << QDate(2026, 10, 25);
    QTest::newRow("after the 25-hour day") << QDate(2026, 10, 25) << "2026-10-26T00:00:01" << QDate(2026, 10, 26);
}

void TestPeopleCountDay::rollSearchDay()
{
    QFETCH(QDate, day);
    QFETCH(QString, now);
    QFETCH(QDate, expected);
    TimeZoneScope zone(kZone);
    CTrafficStatisticsCond cond = DayCondition(day);
    const std::list<CHN_ID> lstChn = cond.m_listChnId;
    PassengerReal::RollSearchDay(cond, LocalSecs(now));
    QCOMPARE(cond.m_tBegin, Midnight(expected));
    QCOMPARE(cond.m_tEnd, Midnight(expected.addDays(1)));
    QCOMPARE(cond.m_listChnId, lstChn);
    QCOMPARE(cond.m_nTimeUnit, 2);
}

// After a pause over the change of clocks, each refresh moves one day until today is reached.
void TestPeopleCountDay::rollCatchesUpOneDayPerCall()
{
    TimeZoneScope zone(kZone);
    CTrafficStatisticsCond cond = DayCondition(QDate(2026, 3, 27));
    const int tNow = LocalSecs("2026-03-30T08:00:00");
    for (const QDate& day : {QDate(2026, 3, 28), QDate(2026, 3, 29), QDate(2026, 3, 30), QDate(2026, 3, 30)}) {
        PassengerReal::RollSearchDay(cond, tNow);
        QCOMPARE(cond.m_tBegin, Midnight(day));
        QCOMPARE(cond.m_tEnd, Midnight(day.addDays(1)));
    }
}

void TestPeopleCountDay::sumTrafficData_data()
{
    QTest::addColumn<std::list<CTrafficStatisticsData>>("records");
    QTest::addColumn<uint>("enter");
    QTest::addColumn<uint>("leave");
    QTest::addColumn<uint>("remain");
    QTest::newRow("two channels summed") << std::list<CTrafficStatisticsData>{Record({5, 3, 0, 7}, {2, 1, 4}),
                                                                              Record({10}, {4})}
                                         << 25u << 11u << 14u;
    QTest::newRow("left above entered clamps")
        << std::list<CTrafficStatisticsData>{Record({3}, {9}), Record({1}, {2})} << 4u << 4u << 0u;
    // Points past the day's 24 hold other days; they must not count.
    QTest::newRow("only 24 entries read")
        << std::list<CTrafficStatisticsData>{Record(Ones(24), QVector<uint>(24, 0), 1000)} << 24u << 0u << 24u;
    QTest::newRow("no records") << std::list<CTrafficStatisticsData>{} << 0u << 0u << 0u;
}

void TestPeopleCountDay::sumTrafficData()
{
    QFETCH(std::list<CTrafficStatisticsData>, records);
    QFETCH(uint, enter);
    QFETCH(uint, leave);
    QFETCH(uint, remain);
    const int tNow = 1781092800;
    const CPassengerRealData sample = PassengerReal::SumTrafficData(records, tNow);
    QCOMPARE(sample.m_nEnter, enter);
    QCOMPARE(sample.m_nLeave, leave);
    QCOMPARE(sample.m_nRemain, remain);
    QCOMPARE(sample.m_strTime, CCommonUtil::GetLocalTimeString(tNow));
}

TORVEL_TEST_MAIN(TestPeopleCountDay)
#include "tst_people_count_day.moc"
