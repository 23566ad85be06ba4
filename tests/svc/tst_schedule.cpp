// Recording schedules in the stand-in: the seeded templates and camera plans, round trips of
// every field through the store and across a restart, the records it refuses, and injected
// failures.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

using testsupport::TestSite;
using testsupport::VideoChannelNamed;

// Exercises the schedule calls of the service behind TestSite: plan templates through
// TempQueryElement, TempGetElement and TempModifyElement, and per-camera local record plans
// through the three Camera…LocalRecordPlan calls. The helpers below build a CPlanBean that fills
// every kind of field, so equality after a write, and again after site.restart(), shows that each
// field survived storage. Each slot builds its own TestSite and starts from the seeded templates
// and camera plans. Data-driven slots pair a malformed or boundary record with its expected return
// code, and the last slot uses SimControl to make the next call of one operation fail. The
// metatype declaration lets CPlanBean travel as a QTest data column.
Q_DECLARE_METATYPE(CPlanBean)

namespace {

// Sets only the two time texts. The period's m_nResId and m_nReserved keep whatever they held, and
// RichPlan relies on this when it sets them separately.
void SetPeriod(tagPlanPeriod& p, const char* pszBegin, const char* pszEnd)
{
    p.m_strBegin = pszBegin;
    p.m_strEnd = pszEnd;
}

// Only period 0 of the holiday gets times; every other period stays default-constructed.
CExPlanBean Holiday(int nIndex, const char* pszDate, const char* pszBegin, const char* pszEnd)
{
    CExPlanBean h;
    h.m_nIndex = nIndex;
    h.m_strDate = pszDate;
    SetPeriod(h.m_period[0], pszBegin, pszEnd);
    return h;
}

// A plan with something in every kind of field: carried reserved values, resource ids,
// periods anywhere in a day, an end of day and three dated holidays.
CPlanBean RichPlan()
{
    CPlanBean plan;
    // Mixed non-ASCII and ASCII text checks that the carried string comes back byte for byte.
    plan.m_strReserved = "保留 carried";
    plan.m_day[0].m_nReserved = 7;
    // Day 0 gets only period 3, ending at 24:00:00, which checkedRecords shows is accepted as an
    // end while 24:00:01 and 25:00:00 are refused.
    SetPeriod(plan.m_day[0].m_period[3], "06:30:00", "24:00:00");
    plan.m_day[0].m_period[3].m_nResId = 12;
    // Days 1 through 7 each get periods 0 and 7, so both ends of the period array are filled. The
    // resource id differs per day (day 3 gets 3), so a store that mixed up days would fail
    // equality.
    for (int i = 1; i <= 7; ++i) {
        SetPeriod(plan.m_day[i].m_period[0], "08:00:00", "12:00:00");
        SetPeriod(plan.m_day[i].m_period[7], "22:15:30", "23:45:00");
        plan.m_day[i].m_period[7].m_nReserved = -3;
        plan.m_day[i].m_period[0].m_nResId = i;
    }
    // Holidays are pushed in ascending order with distinct valid dates; checkedRecords shows that
    // unsorted, repeated or impossible dates are refused, so this order matters. The third date is
    // a leap day, and the "no such day" row changes only its year.
    plan.m_listHoliday.push_back(Holiday(1, "2027-01-05", "09:00:00", "10:00:00"));
    plan.m_listHoliday.push_back(Holiday(2, "2027-10-01", "00:00:00", "24:00:00"));
    plan.m_listHoliday.push_back(Holiday(3, "2028-02-29", "12:00:00", "13:00:00"));
    // A reserved value deep in the last holiday; templateRoundTrip clears it to prove that
    // comparison looks that far.
    plan.m_listHoliday.back().m_period[5].m_nReserved = 99;
    return plan;
}

// Wraps RichPlan in a local plan with all three flags set and a store source of type 2, so round
// trips also cover the outer fields.
CLocalRecordPlanBean RichLocalPlan()
{
    CLocalRecordPlanBean p;
    p.m_bEnable = 1;
    p.m_bSupportStorage = 1;
    p.m_bSupportHoliday = 1;
    p.m_storeSrc.m_nType = 2;
    // The six store-source reserved values become 10 to 15, e.g. index 4 holds 14.
    for (int i = 0; i < 6; ++i)
        p.m_storeSrc.m_nReserved[i] = 10 + i;
    p.m_plan = RichPlan();
    return p;
}

} // namespace

// Under QtTest, each slot ending in _data supplies the rows for the slot of the same name without
// that suffix.
class TestSchedule : public QObject
{
    Q_OBJECT

private slots:
    // A fresh site holds exactly templates 1 to 4: an all-day one, a weekday one, one with a
    // non-ASCII name, and one with an empty name but a non-empty plan.
    void seededTemplates()
    {
        TestSite site;
        QVERIFY(site.isValid());
        std::list<long long> lstId;
        QCOMPARE(site.svc()->TempQueryElement(lstId), 0);
        QCOMPARE(lstId, (std::list<long long>{1, 2, 3, 4}));

        CPlanTemplateBean allDay;
        QCOMPARE(site.svc()->TempGetElement(1, allDay), 0);
        QCOMPARE(allDay.m_nId, 1LL);
        QCOMPARE(allDay.m_strName, std::string("All Day"));
        // All eight days run from 00:00:00 to 24:00:00 in period 0, with period 1 left default.
        for (const tagPlanDay& day : allDay.m_plan.m_day) {
            QCOMPARE(day.m_period[0].m_strBegin, std::string("00:00:00"));
            QCOMPARE(day.m_period[0].m_strEnd, std::string("24:00:00"));
            QCOMPARE(day.m_period[1], tagPlanPeriod());
        }
        CPlanTemplateBean workDay;
        QCOMPARE(site.svc()->TempGetElement(2, workDay), 0);
        QCOMPARE(workDay.m_strName, std::string("Work Day"));
        // Only indexes 1 to 5 run from 08:00:00 to 18:00:00. Indexes 0, 6 and 7 hold 00:00:00 in
        // both texts; for example, i = 6 gives bWeekday false.
        for (int i = 0; i < 8; ++i) {
            const tagPlanPeriod& first = workDay.m_plan.m_day[i].m_period[0];
            const bool bWeekday = i >= 1 && i <= 5;
            QCOMPARE(first.m_strBegin, std::string(bWeekday ? "08:00:00" : "00:00:00"));
            QCOMPARE(first.m_strEnd, std::string(bWeekday ? "18:00:00" : "00:00:00"));
        }
        CPlanTemplateBean named;
        QCOMPARE(site.svc()->TempGetElement(3, named), 0);
        QVERIFY(QString::fromStdString(named.m_strName).contains(QStringLiteral("夜班")));
        CPlanTemplateBean unnamed;
        QCOMPARE(site.svc()->TempGetElement(4, unnamed), 0);
        QCOMPARE(unnamed.m_strName, std::string());
        // The unnamed template is compared with a default plan to show that it still carries
        // periods.
        QVERIFY(unnamed.m_plan != CPlanBean());
    }

    // Template 4 is overwritten with RichPlan and a mixed-script name, then read back once
    // directly and once after a restart, so both the live copy and the persisted copy must match
    // field for field.
    void templateRoundTrip()
    {
        TestSite site;
        CPlanTemplateBean tmpl;
        tmpl.m_nId = 4;
        tmpl.m_strName = "周末 Weekend";
        tmpl.m_plan = RichPlan();
        QCOMPARE(site.svc()->TempModifyElement(tmpl), 0);
        CPlanTemplateBean back;
        QCOMPARE(site.svc()->TempGetElement(4, back), 0);
        QVERIFY(back == tmpl);
        QCOMPARE(site.restart(), 0);
        CPlanTemplateBean afterRestart;
        QCOMPARE(site.svc()->TempGetElement(4, afterRestart), 0);
        QVERIFY(afterRestart == tmpl);
        // Comparison sees a change in a carried field.
        afterRestart.m_plan.m_listHoliday.back().m_period[5].m_nReserved = 0;
        QVERIFY(afterRestart != tmpl);
    }

    // Ids 20 and -1 fail the range check. 2^32 + 3 would read as 3 if the id were cut to 32 bits,
    // so this row shows the full 64-bit value is checked. Id 7 passes the range check but holds no
    // template, which gives NOT_FOUND instead of INVALID_PARAM.
    void templateIdsOutsideTheRange_data()
    {
        QTest::addColumn<long long>("id");
        QTest::addColumn<int>("getCode");
        QTest::addColumn<int>("modifyCode");
        QTest::newRow("20") << 20LL << int(SVC_ERR_INVALID_PARAM) << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("-1") << -1LL << int(SVC_ERR_INVALID_PARAM) << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("2^32 + 3") << (1LL << 32) + 3 << int(SVC_ERR_INVALID_PARAM) << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("free slot 7") << 7LL << int(SVC_ERR_NOT_FOUND) << int(SVC_ERR_NOT_FOUND);
    }

    // A refused read must leave the output at its default, and a refused modify must not add the
    // id, so the id list stays {1, 2, 3, 4}.
    void templateIdsOutsideTheRange()
    {
        QFETCH(long long, id);
        QFETCH(int, getCode);
        QFETCH(int, modifyCode);
        TestSite site;
        CPlanTemplateBean tmpl;
        QCOMPARE(site.svc()->TempGetElement(id, tmpl), getCode);
        QVERIFY(tmpl == CPlanTemplateBean());
        tmpl.m_nId = id;
        tmpl.m_strName = "Stray";
        QCOMPARE(site.svc()->TempModifyElement(tmpl), modifyCode);
        std::list<long long> lstId;
        QCOMPARE(site.svc()->TempQueryElement(lstId), 0);
        QCOMPARE(lstId, (std::list<long long>{1, 2, 3, 4}));
    }

    // Templates 1 and 2 refuse any change to their plan with INVALID_PARAM and keep the stored
    // copy, yet accept a rename. The check therefore looks at the plan and not at the whole
    // record.
    void builtInTemplatesKeepTheirPlans()
    {
        TestSite site;
        for (long long lId : {1LL, 2LL}) {
            CPlanTemplateBean stored;
            QCOMPARE(site.svc()->TempGetElement(lId, stored), 0);
            CPlanTemplateBean changed = stored;
            // Adding a single period is enough for the modify to be refused.
            SetPeriod(changed.m_plan.m_day[6].m_period[2], "01:00:00", "02:00:00");
            QCOMPARE(site.svc()->TempModifyElement(changed), int(SVC_ERR_INVALID_PARAM));
            CPlanTemplateBean back;
            QCOMPARE(site.svc()->TempGetElement(lId, back), 0);
            QVERIFY(back == stored);
            // Its name is the operator's to change.
            CPlanTemplateBean renamed = stored;
            renamed.m_strName = "Renamed";
            QCOMPARE(site.svc()->TempModifyElement(renamed), 0);
            QCOMPARE(site.svc()->TempGetElement(lId, back), 0);
            // The rename is stored, so the read-back equals the renamed copy, plan unchanged.
            QVERIFY(back == renamed);
        }
    }

    // Aisle 1 has no stored plan, so CameraGetLocalRecordPlan returns 0 with the camera's default
    // plan, whose m_bEnable is 0, and not an error.
    void cameraPlanRoundTrip()
    {
        TestSite site;
        const CHN_ID lChn = VideoChannelNamed(QStringLiteral("Aisle 1")); // a recorder's camera, no stored plan
        QVERIFY(lChn != 0);
        CLocalRecordPlanBean defaults;
        // This camera's default offers holidays, and every day's period 0 ends at 24:00:00.
        QCOMPARE(site.svc()->CameraGetDefaultLocalRecordPlan(lChn, defaults), 0);
        QCOMPARE(defaults.m_bSupportHoliday, 1);
        for (const tagPlanDay& day : defaults.m_plan.m_day)
            QCOMPARE(day.m_period[0].m_strEnd, std::string("24:00:00"));
        CLocalRecordPlanBean unstored;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lChn, unstored), 0);
        QCOMPARE(unstored.m_bEnable, 0);
        QVERIFY(unstored == defaults);

        // A set followed by a get must return the full RichLocalPlan, including the storage flag
        // and the store-source values, both before and after a restart.
        const CLocalRecordPlanBean plan = RichLocalPlan();
        QCOMPARE(site.svc()->CameraSetLocalRecordPlan(lChn, plan), 0);
        CLocalRecordPlanBean back;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lChn, back), 0);
        QVERIFY(back == plan);
        QCOMPARE(site.restart(), 0);
        CLocalRecordPlanBean afterRestart;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lChn, afterRestart), 0);
        QVERIFY(afterRestart == plan);
        // A camera of its own records on its card: storage offered, dated holidays not.
        CLocalRecordPlanBean dome;
        QCOMPARE(site.svc()->CameraGetDefaultLocalRecordPlan(VideoChannelNamed(QStringLiteral("PTZ Dome")), dome), 0);
        QCOMPARE(dome.m_bSupportStorage, 1);
        QCOMPARE(dome.m_bSupportHoliday, 0);
        // Only the capability flags differ between the two cameras' defaults; the plans match.
        QVERIFY(dome.m_plan == defaults.m_plan);
        // The default stays the camera's own, whatever was stored.
        CLocalRecordPlanBean defaultsAgain;
        QCOMPARE(site.svc()->CameraGetDefaultLocalRecordPlan(lChn, defaultsAgain), 0);
        QVERIFY(defaultsAgain == defaults);
    }

    // Lobby Entrance starts with an enabled plan: day 1 begins at 08:00:00, day 7 has nothing in
    // period 0, and there is one holiday.
    void seededCameraPlans()
    {
        TestSite site;
        const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        CLocalRecordPlanBean lobby;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lLobby, lobby), 0);
        QCOMPARE(lobby.m_bEnable, 1);
        QCOMPARE(lobby.m_bSupportHoliday, 1);
        QCOMPARE(lobby.m_plan.m_day[1].m_period[0].m_strBegin, std::string("08:00:00"));
        QCOMPARE(lobby.m_plan.m_day[7].m_period[0], tagPlanPeriod());
        QCOMPARE(int(lobby.m_plan.m_listHoliday.size()), 1);
        // Every camera of the recorder has it, the Chinese-named ones included.
        CLocalRecordPlanBean corridor;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(VideoChannelNamed(QStringLiteral("走廊 Corridor")), corridor), 0);
        QVERIFY(corridor == lobby);

        // The door counter shows its plan and takes none.
        const CHN_ID lCounter = VideoChannelNamed(QStringLiteral("Door Counter"));
        CLocalRecordPlanBean counter;
        // The door counter returns NOT_SUPPORTED yet still fills the output with its plan, so a
        // nonzero code here does not mean an empty output.
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lCounter, counter), int(SVC_ERR_NOT_SUPPORTED));
        QCOMPARE(counter.m_bEnable, 1);
        QCOMPARE(counter.m_plan.m_day[1].m_period[0].m_strEnd, std::string("18:00:00"));
        // The set is refused with the same code, and a later read shows nothing changed.
        QCOMPARE(site.svc()->CameraSetLocalRecordPlan(lCounter, RichLocalPlan()), int(SVC_ERR_NOT_SUPPORTED));
        CLocalRecordPlanBean counterAfter;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lCounter, counterAfter), int(SVC_ERR_NOT_SUPPORTED));
        QVERIFY(counterAfter == counter);
    }

    // Both channels sit on the lobby camera's device. Index 40 gives CAMERA_NOT_EXIST on all three
    // calls, while index 8 gives NOT_SUPPORTED on set and get.
    void channelsWithoutAPlan()
    {
        TestSite site;
        const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID lUnknown = MakeChnId(DevIdOfChn(lLobby), 40);
        const CHN_ID lAlarmInput = MakeChnId(DevIdOfChn(lLobby), 8);
        CLocalRecordPlanBean plan;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lUnknown, plan), int(SVC_ERR_CAMERA_NOT_EXIST));
        // A missing camera leaves the output at its default.
        QVERIFY(plan == CLocalRecordPlanBean());
        QCOMPARE(site.svc()->CameraGetDefaultLocalRecordPlan(lUnknown, plan), int(SVC_ERR_CAMERA_NOT_EXIST));
        QCOMPARE(site.svc()->CameraSetLocalRecordPlan(lUnknown, RichLocalPlan()), int(SVC_ERR_CAMERA_NOT_EXIST));
        QCOMPARE(site.svc()->CameraSetLocalRecordPlan(lAlarmInput, RichLocalPlan()), int(SVC_ERR_NOT_SUPPORTED));
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lAlarmInput, plan), int(SVC_ERR_NOT_SUPPORTED));
        // Whatever the read filled in, it is not the plan the refused set offered.
        QVERIFY(plan.m_plan != RichPlan());
    }

    // Each row changes one spot of RichPlan and expects INVALID_PARAM or 0. The rows cover the
    // shape of time texts (two digits per field, three fields, digits only), ranges (minute under
    // 60, end at most 24:00:00), begin before end, the holiday count, and holiday dates that are
    // ascending, unique and real.
    void checkedRecords_data()
    {
        QTest::addColumn<CPlanBean>("plan");
        QTest::addColumn<int>("code");
        // withPeriod starts from the accepted RichPlan, so a refusal can only come from the one
        // period it overwrites.
        auto withPeriod = [](int nDay, int nPeriod, const char* pszBegin, const char* pszEnd) {
            CPlanBean plan = RichPlan();
            SetPeriod(plan.m_day[nDay].m_period[nPeriod], pszBegin, pszEnd);
            return plan;
        };
        const int kRefused = SVC_ERR_INVALID_PARAM;
        QTest::newRow("unpadded fields") << withPeriod(1, 2, "7:5:00", "09:00:00") << kRefused;
        QTest::newRow("empty hour field") << withPeriod(1, 2, ":30:00", "09:00:00") << kRefused;
        QTest::newRow("letters") << withPeriod(3, 4, "ab:cd:ef", "09:00:00") << kRefused;
        QTest::newRow("minute 60") << withPeriod(2, 1, "08:60:00", "09:00:00") << kRefused;
        QTest::newRow("no seconds") << withPeriod(2, 1, "08:00", "09:00:00") << kRefused;
        // Begin must be strictly before end: reversed times and equal times, 24:00:00 included,
        // are refused.
        QTest::newRow("begin after end") << withPeriod(0, 6, "18:00:00", "08:00:00") << kRefused;
        QTest::newRow("begin equals end") << withPeriod(5, 6, "08:00:00", "08:00:00") << kRefused;
        QTest::newRow("24:00 to 24:00") << withPeriod(5, 6, "24:00:00", "24:00:00") << kRefused;
        QTest::newRow("past the end of the day") << withPeriod(7, 1, "23:00:00", "24:00:01") << kRefused;
        QTest::newRow("hour 25") << withPeriod(7, 1, "23:00:00", "25:00:00") << kRefused;
        // Empty texts are accepted, even when only the begin is empty and the end is a valid time.
        QTest::newRow("empty texts") << withPeriod(4, 3, "", "") << 0;
        QTest::newRow("empty begin") << withPeriod(4, 3, "", "05:00:00") << 0;
        // 00:00:00 to 24:00:00 is accepted as the widest span.
        QTest::newRow("whole day") << withPeriod(4, 3, "00:00:00", "24:00:00") << 0;

        CPlanBean holidays = RichPlan();
        holidays.m_listHoliday.clear();
        // Sixteen holidays are accepted and a seventeenth is refused, so the limit is 16. arg(i,
        // 2, 10, '0') pads the day, so i = 3 gives "03".
        for (int i = 1; i <= 16; ++i)
            holidays.m_listHoliday.push_back(
                Holiday(i, QStringLiteral("2027-03-%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                        "08:00:00", "09:00:00"));
        QTest::newRow("16 holidays") << holidays << 0;
        holidays.m_listHoliday.push_back(Holiday(17, "2027-03-17", "08:00:00", "09:00:00"));
        QTest::newRow("17 holidays") << holidays << kRefused;
        CPlanBean unsorted = RichPlan();
        // Swapping the first and last dates breaks ascending order while keeping every date valid.
        std::swap(unsorted.m_listHoliday.front().m_strDate, unsorted.m_listHoliday.back().m_strDate);
        QTest::newRow("unsorted dates") << unsorted << kRefused;
        CPlanBean twice = RichPlan();
        // The second holiday copies the first one's date.
        std::next(twice.m_listHoliday.begin())->m_strDate = twice.m_listHoliday.front().m_strDate;
        QTest::newRow("a date twice") << twice << kRefused;
        CPlanBean shortDate = RichPlan();
        // A month of one digit is refused.
        shortDate.m_listHoliday.front().m_strDate = "2027-1-05";
        QTest::newRow("single-digit month") << shortDate << kRefused;
        CPlanBean noDay = RichPlan();
        // Only the year changes, which turns a leap day into a day that does not exist.
        noDay.m_listHoliday.back().m_strDate = "2027-02-29";
        QTest::newRow("no such day") << noDay << kRefused;
        CPlanBean badHolidayPeriod = RichPlan();
        // Holiday periods get the same begin-before-end check as the weekly periods.
        SetPeriod(badHolidayPeriod.m_listHoliday.front().m_period[2], "10:00:00", "09:00:00");
        QTest::newRow("reversed holiday period") << badHolidayPeriod << kRefused;
    }

    // Each row goes through both writers, CameraSetLocalRecordPlan on the lobby camera and
    // TempModifyElement on template 3, so both must apply the same checks. On refusal the stored
    // record must equal the one read before; on success it must equal the one sent.
    void checkedRecords()
    {
        QFETCH(CPlanBean, plan);
        QFETCH(int, code);
        TestSite site;
        const CHN_ID lChn = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        CLocalRecordPlanBean before;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lChn, before), 0);
        // Starting from the stored record keeps the outer flags unchanged, so only m_plan is under
        // test.
        CLocalRecordPlanBean local = before;
        local.m_plan = plan;
        QCOMPARE(site.svc()->CameraSetLocalRecordPlan(lChn, local), code);
        CLocalRecordPlanBean after;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(lChn, after), 0);
        QVERIFY(after == (code == 0 ? local : before));

        CPlanTemplateBean tmplBefore;
        // Template 3 is used because templates 1 and 2 refuse plan changes.
        QCOMPARE(site.svc()->TempGetElement(3, tmplBefore), 0);
        CPlanTemplateBean tmpl = tmplBefore;
        tmpl.m_plan = plan;
        QCOMPARE(site.svc()->TempModifyElement(tmpl), code);
        CPlanTemplateBean tmplAfter;
        QCOMPARE(site.svc()->TempGetElement(3, tmplAfter), 0);
        QVERIFY(tmplAfter == (code == 0 ? tmpl : tmplBefore));
    }

    // One row per operation. The name is both the selector inside call and the key passed to
    // SimControl.
    void injectedFailures_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char* pszOp : {"TempQueryElement", "TempGetElement", "TempModifyElement", "CameraGetLocalRecordPlan",
                                  "CameraGetDefaultLocalRecordPlan", "CameraSetLocalRecordPlan"})
            QTest::newRow(pszOp) << QString::fromLatin1(pszOp);
    }

    // For each operation, one injected SERVER_BUSY must return that code without filling outputs
    // or storing anything, must count as one call, and must leave the next call to succeed
    // normally.
    void injectedFailures()
    {
        QFETCH(QString, operation);
        TestSite site;
        const CHN_ID lChn = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        CPlanTemplateBean changedTemplate;
        QCOMPARE(site.svc()->TempGetElement(3, changedTemplate), 0);
        changedTemplate.m_plan = RichPlan();
        // Each call with the outputs it fills; true when it left them untouched.
        auto call = [&](bool& bUntouched) {
            if (operation == QLatin1String("TempQueryElement")) {
                std::list<long long> lstId;
                const int rc = site.svc()->TempQueryElement(lstId);
                bUntouched = lstId.empty();
                return rc;
            }
            if (operation == QLatin1String("TempGetElement")) {
                CPlanTemplateBean tmpl;
                const int rc = site.svc()->TempGetElement(1, tmpl);
                bUntouched = tmpl == CPlanTemplateBean();
                return rc;
            }
            if (operation == QLatin1String("TempModifyElement")) {
                const int rc = site.svc()->TempModifyElement(changedTemplate);
                CPlanTemplateBean back;
                site.svc()->TempGetElement(3, back);
                // For the writers, untouched means the stored copy still differs from what was
                // sent.
                bUntouched = back != changedTemplate;
                return rc;
            }
            if (operation == QLatin1String("CameraSetLocalRecordPlan")) {
                const int rc = site.svc()->CameraSetLocalRecordPlan(lChn, RichLocalPlan());
                CLocalRecordPlanBean back;
                site.svc()->CameraGetLocalRecordPlan(lChn, back);
                bUntouched = back != RichLocalPlan();
                return rc;
            }
            // The two remaining getters share one output check.
            CLocalRecordPlanBean plan;
            const int rc = operation == QLatin1String("CameraGetLocalRecordPlan")
                               ? site.svc()->CameraGetLocalRecordPlan(lChn, plan)
                               : site.svc()->CameraGetDefaultLocalRecordPlan(lChn, plan);
            bUntouched = plan == CLocalRecordPlanBean();
            return rc;
        };
        // Counts are reset before arming, so CallCount sees only the calls made below.
        SimControl::ResetCallCounts();
        SimControl::FailNext(operation.toStdString(), 1, SVC_ERR_SERVER_BUSY);
        bool bUntouched = false;
        QCOMPARE(call(bUntouched), int(SVC_ERR_SERVER_BUSY));
        QVERIFY(bUntouched);
        // The failed call still counts as a call.
        QCOMPARE(SimControl::CallCount(operation.toStdString()), 1);
        // The failure was armed for one call only, so this call returns 0 and fills its output or
        // stores its record.
        QCOMPARE(call(bUntouched), 0);
        QVERIFY(!bUntouched);
    }
};

TORVEL_TEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
