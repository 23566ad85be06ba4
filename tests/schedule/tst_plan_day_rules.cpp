// The rules of a plan's days without a widget: adding and erasing quarter hours, normalising
// any day, the rows a table row edits, copying a day, and the pointer and pixel arithmetic.

#include "plan_day_rules.h"

#include "TestMain.h"
#include "schedule_test_kit.h"

#include "ScheduleBeans.h"

#include <QRandomGenerator>
#include <QtTest>

#include <set>

using schedtest::Period;

namespace {

// "hh:mm~hh:mm" of every non-empty period, in slot order; "-" for an empty one between them.
QStringList Ranges(const tagPlanPeriod* pPeriods)
{
    // Each slot gives "-" when empty, or else its begin and end cut to hh:mm. Trailing "-" entries
    // are dropped, so expectations list slots only up to the last used one.
    QStringList lst;
    for (int i = 0; i < plandays::kPeriods; ++i) {
        if (plandays::IsEmpty(pPeriods[i]))
            lst << QStringLiteral("-");
        else
            lst << QString::fromStdString(pPeriods[i].m_strBegin).left(5) + QLatin1Char('~') +
                       QString::fromStdString(pPeriods[i].m_strEnd).left(5);
    }
    while (!lst.isEmpty() && lst.last() == QStringLiteral("-"))
        lst.removeLast();
    return lst;
}

// "-" or a missing entry is an empty period.
void Load(tagPlanPeriod* pPeriods, const QStringList& lstRanges)
{
    // QStringList::value returns an empty string past the end, so a short list leaves the
    // remaining slots empty. "-" becomes an empty string because Period returns an empty period
    // only for that.
    for (int i = 0; i < plandays::kPeriods; ++i) {
        const QString strRange = lstRanges.value(i);
        pPeriods[i] = Period(strRange == QStringLiteral("-") ? QString() : strRange);
    }
}

int Sec(const char* pszTime)
{
    return plandays::Seconds(pszTime);
}

// The minutes of the day that some period holds.
std::set<int> Covered(const tagPlanPeriod* pPeriods)
{
    // The set holds each minute start from begin up to, but not including, end, in seconds.
    // Overlapping periods count once, and a period whose end is not after its begin adds nothing,
    // so two days that cover the same time compare equal whatever their slots.
    std::set<int> covered;
    for (int i = 0; i < plandays::kPeriods; ++i) {
        for (int t = plandays::Seconds(pPeriods[i].m_strBegin); t < plandays::Seconds(pPeriods[i].m_strEnd); t += 60)
            covered.insert(t);
    }
    return covered;
}

// All eight slots are used with gaps between them, so a new separate range needs a ninth slot,
// while extending 08:00~10:00 into its free gap does not.
const QStringList kFullDay = {"00:00~01:00", "02:00~03:00", "04:00~05:00", "06:00~07:00",
                              "08:00~10:00", "12:00~13:00", "14:00~15:00", "16:00~17:00"};

} // namespace

class TestPlanDayRules : public QObject
{
    Q_OBJECT

private slots:
    void rangeEdits_data()
    {
        QTest::addColumn<QStringList>("day");
        QTest::addColumn<bool>("add"); // else erase
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("result"); // add: not refused; erase: no split refused

        QTest::newRow("extend to the right")
            << QStringList{"08:00~10:00"} << true << "10:00~10:15" << QStringList{"08:00~10:15"} << true;
        // The quarter bridges the gap exactly, so both periods merge into one and a slot is freed.
        QTest::newRow("join two periods")
            << QStringList{"08:00~10:00", "10:15~12:00"} << true << "10:00~10:15" << QStringList{"08:00~12:00"} << true;
        QTest::newRow("keep the gap") << QStringList{"08:00~10:00", "10:30~12:00"} << true << "10:00~10:15"
                                      << QStringList{"08:00~10:15", "10:30~12:00"} << true;
        QTest::newRow("extend to the left")
            << QStringList{"10:15~12:00"} << true << "10:00~10:15" << QStringList{"10:00~12:00"} << true;
        QTest::newRow("covered already") << QStringList{"-", "08:00~10:00"} << true << "09:00~09:15"
                                         << QStringList{"-", "08:00~10:00"} << true;
        // The midnight quarter goes into the empty first slot, and the day stays sorted.
        QTest::newRow("empty first slot takes midnight") << QStringList{"-", "06:00~07:00"} << true << "00:00~00:15"
                                                         << QStringList{"00:00~00:15", "06:00~07:00"} << true;
        QTest::newRow("free slot takes a lone range, sorted")
            << QStringList{"12:00~13:00"} << true << "09:00~09:15" << QStringList{"09:00~09:15", "12:00~13:00"} << true;
        // An end of 24:00 is accepted and joins the quarter before it.
        QTest::newRow("up to midnight") << QStringList{"22:00~23:45"} << true << "23:45~24:00"
                                        << QStringList{"22:00~24:00"} << true;
        // The new range touches no period and would need a ninth slot, so AddTimeRange returns
        // Full and the day is left as it was.
        QTest::newRow("ninth period refused") << kFullDay << true << "20:00~20:15" << kFullDay << false;
        QTest::newRow("full day still extends")
            << kFullDay << true << "10:00~10:15"
            << QStringList{"00:00~01:00", "02:00~03:00", "04:00~05:00", "06:00~07:00",
                           "08:00~10:15", "12:00~13:00", "14:00~15:00", "16:00~17:00"}
            << true;
        // Erasing from the middle splits one period into two and so needs a free slot; on a full
        // day the split is refused and nothing changes.
        QTest::newRow("split inside") << QStringList{"08:00~10:00"} << false << "09:00~09:15"
                                      << QStringList{"08:00~09:00", "09:15~10:00"} << true;
        QTest::newRow("split on a full day refused") << kFullDay << false << "09:00~09:15" << kFullDay << false;
        QTest::newRow("erase the start") << QStringList{"08:00~10:00"} << false << "08:00~08:15"
                                         << QStringList{"08:15~10:00"} << true;
        QTest::newRow("erase the end") << QStringList{"08:00~24:00"} << false << "23:45~24:00"
                                       << QStringList{"08:00~23:45"} << true;
        QTest::newRow("erase a whole quarter") << QStringList{"08:00~08:15", "09:00~10:00"} << false << "08:00~08:15"
                                               << QStringList{"09:00~10:00"} << true;
        // Erasing time that no period holds changes nothing and still counts as not refused.
        QTest::newRow("erase free time") << QStringList{"08:00~10:00"} << false << "11:00~11:15"
                                         << QStringList{"08:00~10:00"} << true;
    }

    void rangeEdits()
    {
        QFETCH(QStringList, day);
        QFETCH(bool, add);
        QFETCH(QString, range);
        QFETCH(QStringList, expected);
        QFETCH(bool, result);
        tagPlanPeriod periods[8];
        Load(periods, day);
        const tagPlanPeriod r = Period(range);
        const int s = plandays::Seconds(r.m_strBegin);
        const int e = plandays::Seconds(r.m_strEnd);
        // Only Full counts as refused; Covered and every other result compare as accepted.
        if (add)
            QCOMPARE(plandays::AddTimeRange(periods, s, e) != plandays::AddResult::Full, result);
        else
            QCOMPARE(plandays::EraseTimeRange(periods, s, e), result);
        QCOMPARE(Ranges(periods), expected);
    }

    // A covered range changes nothing, not even the order of an unsorted day.
    void coveredRangeReturnsAtOnce()
    {
        tagPlanPeriod periods[8];
        Load(periods, {"12:00~13:00", "-", "08:00~10:00"});
        QCOMPARE(plandays::AddTimeRange(periods, Sec("12:15:00"), Sec("12:30:00")), plandays::AddResult::Covered);
        QCOMPARE(Ranges(periods), (QStringList{"12:00~13:00", "-", "08:00~10:00"}));
    }

    // Days of random periods, overlapping, touching and anywhere among the slots: the result is
    // sorted, merged and packed, covers the same seconds, writes midnight as "24:00:00" and
    // leaves each slot's reserved value and resource in place.
    void normalisingGeneratedDays()
    {
        // The fixed seed makes every run build the same 500 days, so a failure repeats.
        QRandomGenerator rng(83);
        for (int nDay = 0; nDay < 500; ++nDay) {
            tagPlanPeriod periods[8];
            for (int i = 0; i < 8; ++i) {
                // These markers belong to the slot: they must stay where they are, not travel with
                // the times when periods are sorted or merged.
                periods[i].m_nReserved = 100 + i;
                periods[i].m_nResId = i % 3 == 0 ? -1 : i;
                // About one slot in four is left empty.
                if (rng.bounded(4) == 0)
                    continue;
                // Starts fall on quarter hours from 0 to 85500, and lengths run from 1 to 19
                // quarters, cut at 86400. For example, 85500 plus 19 quarters ends at 24:00:00.
                const int a = static_cast<int>(rng.bounded(96)) * 900;
                const int b = std::min(86400, a + static_cast<int>(rng.bounded(1, 20)) * 900);
                periods[i].m_strBegin = plandays::TimeText(a);
                periods[i].m_strEnd = plandays::TimeText(b);
            }
            const std::set<int> before = Covered(periods);
            plandays::SortTimeSections(periods);
            QCOMPARE(Covered(periods), before);
            bool bSeenEmpty = false;
            for (int i = 0; i < 8; ++i) {
                QCOMPARE(periods[i].m_nReserved, 100 + i);
                QCOMPARE(periods[i].m_nResId, i % 3 == 0 ? -1 : i);
                if (plandays::IsEmpty(periods[i])) {
                    bSeenEmpty = true;
                    QCOMPARE(periods[i].m_strBegin, std::string("00:00:00"));
                    continue;
                }
                QVERIFY2(!bSeenEmpty, "an empty period before a used one");
                if (plandays::Seconds(periods[i].m_strEnd) == 86400)
                    QCOMPARE(periods[i].m_strEnd, std::string("24:00:00"));
                // The check is strictly greater, so a period that begins where the previous one
                // ends should have been merged.
                if (i > 0 && !plandays::IsEmpty(periods[i - 1]))
                    QVERIFY2(plandays::Seconds(periods[i].m_strBegin) > plandays::Seconds(periods[i - 1].m_strEnd),
                             "periods unsorted, overlapping or touching");
            }
        }
    }

    void rowsOfThePlan()
    {
        CPlanBean plan;
        // The reserved values tag each day entry and each holiday, so reading them back through a
        // row shows which storage that row edits.
        for (int d = 0; d < 8; ++d)
            plan.m_day[d].m_period[0].m_nReserved = d;
        for (int k = 1; k <= 2; ++k) {
            CExPlanBean holiday;
            holiday.m_nIndex = k;
            holiday.m_strDate = QStringLiteral("2027-0%1-01").arg(k).toStdString();
            holiday.m_period[0].m_nReserved = 10 + k;
            plan.m_listHoliday.push_back(holiday);
        }
        QCOMPARE(plandays::RowCount(&plan), 10);
        // Rows 0 to 6 edit m_day[1] to m_day[7], row 7 edits m_day[0], and rows 8 and 9 edit the
        // holidays in list order, tagged 11 and 12.
        const int expected[] = {1, 2, 3, 4, 5, 6, 7, 0, 11, 12};
        for (int row = 0; row < 10; ++row)
            QCOMPARE(plandays::RowPeriods(&plan, row)[0].m_nReserved, expected[row]);
        // A negative row, a row past the last holiday, and a null plan all give nullptr.
        QVERIFY(plandays::RowPeriods(&plan, -1) == nullptr);
        QVERIFY(plandays::RowPeriods(&plan, 10) == nullptr);
        QVERIFY(plandays::RowPeriods(static_cast<CPlanBean*>(nullptr), 0) == nullptr);
        QCOMPARE(plandays::RowDate(&plan, 9), std::string("2027-02-01"));
        QCOMPARE(plandays::RowDate(&plan, 7), std::string());
        // Only holiday rows can be removed: row 7 is a day and row 10 is past the end. After row 8
        // is removed, the second holiday moves up to row 8.
        QVERIFY(!plandays::RemoveHolidayRow(&plan, 7));
        QVERIFY(!plandays::RemoveHolidayRow(&plan, 10));
        QVERIFY(plandays::RemoveHolidayRow(&plan, 8));
        QCOMPARE(plandays::RowDate(&plan, 8), std::string("2027-02-01"));
    }

    void copyTargets_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("days");  // entries of m_day
        QTest::addColumn<QList<int>>("dates"); // positions in the holiday list
        // Index 0 targets every day entry and every holiday. Indexes 1 to 7 target m_day[1] to
        // m_day[7], 8 targets m_day[0], and 9 onward target the holidays from position 0, so 11 is
        // past both holidays and targets nothing.
        QTest::newRow("all") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{0, 1};
        QTest::newRow("Wednesday") << 3 << QList<int>{3} << QList<int>();
        QTest::newRow("Holiday") << 8 << QList<int>{0} << QList<int>();
        QTest::newRow("first date") << 9 << QList<int>() << QList<int>{0};
        QTest::newRow("second date") << 10 << QList<int>() << QList<int>{1};
        QTest::newRow("no such date") << 11 << QList<int>() << QList<int>();
    }

    // The source is Sunday; every target gets all four fields of each period, the others keep
    // theirs.
    void copyTargets()
    {
        QFETCH(int, index);
        QFETCH(QList<int>, days);
        QFETCH(QList<int>, dates);
        CPlanBean plan;
        for (int k = 1; k <= 2; ++k) {
            CExPlanBean holiday;
            holiday.m_nIndex = k;
            holiday.m_strDate = QStringLiteral("2027-0%1-01").arg(k).toStdString();
            plan.m_listHoliday.push_back(holiday);
        }
        // Row 6 is m_day[7], so the source points into the plan itself.
        tagPlanPeriod* pSunday = plandays::RowPeriods(&plan, 6);
        pSunday[0] = Period(QStringLiteral("08:00~12:00"));
        // Reserved and resource values are set beside begin and end, so the comparison checks all
        // four fields; slot 7 shows that the last slot is copied too.
        pSunday[0].m_nReserved = 7;
        pSunday[0].m_nResId = 12;
        pSunday[7] = Period(QStringLiteral("20:00~24:00"));
        pSunday[7].m_nResId = 3;
        tagPlanPeriod source[8];
        // The snapshot is taken before CopyDay because the source is part of the plan being
        // written.
        std::copy(pSunday, pSunday + 8, source);

        plandays::CopyDay(&plan, pSunday, index);
        // Sunday (entry 7) is the source and holds its periods either way.
        for (int d = 0; d < 8; ++d)
            QCOMPARE(std::equal(source, source + 8, plan.m_day[d].m_period), days.contains(d) || d == 7);
        int nPos = 0;
        for (const CExPlanBean& holiday : plan.m_listHoliday) {
            // Holidays are matched by their position in the list, not by m_nIndex.
            QCOMPARE(std::equal(source, source + 8, holiday.m_period), dates.contains(nPos));
            ++nPos;
        }
    }

    void pointerAndPixels_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("second");
        // column 0 is 100 px, the band 960 px
        QTest::newRow("band start") << 100 << 0 << 0;
        // The band has 96 cells of 10 px, at 90 s per pixel. x = 95 is 5 px before the band;
        // integer division makes -5 / 10 zero, while -5 * 90 = -450.
        QTest::newRow("in column 0, truncated toward zero") << 95 << 0 << -450;
        // 60 px before the band gives cell -60 / 10 = -6 and second -5400; neither value is
        // clamped.
        QTest::newRow("far in column 0") << 40 << -6 << -5400;
        QTest::newRow("noon") << 580 << 48 << 43200;
        // 959 px into the band gives cell 95 and second 959 * 90 = 86310.
        QTest::newRow("last cell") << 1059 << 95 << 86310;
        // One past the band's last pixel gives cell 96 and 86400, the end of the day.
        QTest::newRow("band end") << 1060 << 96 << 86400;
    }

    void pointerAndPixels()
    {
        QFETCH(int, x);
        QFETCH(int, cell);
        QFETCH(int, second);
        QCOMPARE(plandays::CellAt(x, 100, 960), cell);
        QCOMPARE(plandays::SecondAt(x, 100, 960), second);
    }

    void barsAndTicks()
    {
        // A band of 961 px from x = 100: 08:00 at a third, 24:00 one past the last pixel.
        QCOMPARE(plandays::BarX(Sec("08:00:00"), 100, 961), 100 + 320);
        // 08:00 above works out as 28800 * 961 / 86400 = 320.33, truncated to 320; the day's end
        // is not clamped to the band's last pixel.
        QCOMPARE(plandays::BarX(86400, 100, 961), 100 + 961);
        QCOMPARE(plandays::BarX(0, 100, 961), 100);
        // Ticks mark quarter hours: tick n sits at n * 961 / 96 px. Tick 4 is at 40.04, giving
        // 140, and tick 96 is at the band's end, 1061.
        QCOMPARE(plandays::TickX(4, 100, 961), 140);
        QCOMPARE(plandays::TickX(96, 100, 961), 1061);
    }
};

TORVEL_TEST_MAIN(TestPlanDayRules)
#include "tst_plan_day_rules.moc"
