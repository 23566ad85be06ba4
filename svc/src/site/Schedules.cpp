/*
 * Checks, converts and stores recording schedules: a plan is eight day rows plus dated holidays,
 * each holding eight periods, and it travels as compact JSON in the plan_template and rec_plan
 * tables. Writers take an open sqlite3 handle inside a transaction the caller runs, while readers
 * go through the site's store and report whether a row was found. The JSON conversions keep
 * whatever they are given; CheckPlan is where period texts, holiday dates, their order and their
 * count are tested. Periods are parsed by PeriodSeconds and then checked pairwise by CheckPeriods.
 */
#include "Schedules.h"

#include "CommonUtil.h"
#include "Serialize.h"
#include "Site.h"
#include "SvcErrors.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>
#include <sqlite3.h>

namespace torvel {
namespace schedules {

namespace {

// An end may reach exactly this value, so a period can close at the very end of the day.
const int kDaySeconds = 86400;

// Seconds from midnight of a period text; -1 unless it is empty (0) or exactly "hh:mm:ss" with
// minutes and seconds below 60 and no more than a day in all.
int PeriodSeconds(const std::string& strTime)
{
    if (strTime.empty())
        return 0;
    if (strTime.size() != 8 || strTime[2] != ':' || strTime[5] != ':')
        return -1;
    // Positions 2 and 5 are the colons checked above, so each of the other six characters must be
    // a digit; "8:00:00" already failed on its length of seven.
    for (size_t i : {0, 1, 3, 4, 6, 7}) {
        if (!std::isdigit(static_cast<unsigned char>(strTime[i])))
            return -1;
    }
    const int nSeconds = CCommonUtil::TimeStringToSecCount2(strTime.c_str());
    // The conversion reads anything it refuses as 0: only midnight itself may read so.
    if (nSeconds == 0 && strTime != "00:00:00")
        return -1;
    return nSeconds;
}

// A period passes when both ends read 0 (empty) or when it begins strictly before it ends, ending
// no later than a day. An empty begin reads 0, so "" to "06:00:00" passes as a period from
// midnight.
bool CheckPeriods(const tagPlanPeriod (&periods)[8])
{
    for (const tagPlanPeriod& p : periods) {
        const int nBegin = PeriodSeconds(p.m_strBegin);
        const int nEnd = PeriodSeconds(p.m_strEnd);
        if (nBegin < 0 || nEnd < 0 || nEnd > kDaySeconds)
            return false;
        // "18:00:00" to "08:00:00" is refused, and so is a zero-length period such as "09:00:00"
        // to "09:00:00"; only 0 to 0 is let through as empty.
        if (nBegin >= nEnd && !(nBegin == 0 && nEnd == 0))
            return false;
    }
    return true;
}

bool IsPlanDate(const std::string& strDate)
{
    // The length test keeps the stored text to exactly ten characters before Qt checks the
    // calendar, which still refuses "2027-02-30".
    if (strDate.size() != 10)
        return false;
    return QDate::fromString(QString::fromStdString(strDate), QStringLiteral("yyyy-MM-dd")).isValid();
}

QJsonArray PeriodsToJson(const tagPlanPeriod (&periods)[8])
{
    // A default-built period supplies each field's default to the writer here and to the reader
    // below.
    static const tagPlanPeriod d;
    QJsonArray a;
    for (const tagPlanPeriod& p : periods) {
        JsonWriter w;
        w("begin", p.m_strBegin, d.m_strBegin);
        w("end", p.m_strEnd, d.m_strEnd);
        w("reserved", p.m_nReserved, d.m_nReserved);
        w("res", p.m_nResId, d.m_nResId);
        a.append(w.obj);
    }
    return a;
}

void PeriodsFromJson(const QJsonValue& v, tagPlanPeriod (&periods)[8])
{
    static const tagPlanPeriod d;
    const QJsonArray a = v.toArray();
    // At most eight entries are read and extra ones are dropped. Periods beyond the array's length
    // keep their earlier contents, so callers pass a freshly built array.
    for (int i = 0; i < 8 && i < a.size(); ++i) {
        JsonReader r(a.at(i).toObject());
        tagPlanPeriod& p = periods[i];
        r("begin", p.m_strBegin, d.m_strBegin);
        r("end", p.m_strEnd, d.m_strEnd);
        r("reserved", p.m_nReserved, d.m_nReserved);
        r("res", p.m_nResId, d.m_nResId);
    }
}

QJsonObject PlanToJson(const CPlanBean& plan)
{
    QJsonObject o;
    if (!plan.m_strReserved.empty())
        o.insert(QStringLiteral("reserved"), QString::fromStdString(plan.m_strReserved));
    QJsonArray days;
    for (const tagPlanDay& day : plan.m_day) {
        QJsonObject d;
        if (day.m_nReserved != 0)
            d.insert(QStringLiteral("reserved"), day.m_nReserved);
        d.insert(QStringLiteral("periods"), PeriodsToJson(day.m_period));
        days.append(d);
    }
    o.insert(QStringLiteral("days"), days);
    QJsonArray holidays;
    for (const CExPlanBean& h : plan.m_listHoliday) {
        QJsonObject e;
        e.insert(QStringLiteral("index"), h.m_nIndex);
        e.insert(QStringLiteral("date"), QString::fromStdString(h.m_strDate));
        e.insert(QStringLiteral("periods"), PeriodsToJson(h.m_period));
        holidays.append(e);
    }
    if (!holidays.isEmpty())
        o.insert(QStringLiteral("holidays"), holidays);
    return o;
}

void PlanFromJson(const QJsonObject& o, CPlanBean& plan)
{
    // The reset means any field or row absent from the JSON comes out default instead of keeping
    // what the plan held before.
    plan = CPlanBean();
    plan.m_strReserved = o.value(QStringLiteral("reserved")).toString().toStdString();
    const QJsonArray days = o.value(QStringLiteral("days")).toArray();
    for (int i = 0; i < 8 && i < days.size(); ++i) {
        const QJsonObject d = days.at(i).toObject();
        plan.m_day[i].m_nReserved = d.value(QStringLiteral("reserved")).toInt(0);
        PeriodsFromJson(d.value(QStringLiteral("periods")), plan.m_day[i].m_period);
    }
    // Holidays are kept in JSON order, without sorting or checking.
    for (const QJsonValue& v : o.value(QStringLiteral("holidays")).toArray()) {
        const QJsonObject e = v.toObject();
        CExPlanBean h;
        h.m_nIndex = e.value(QStringLiteral("index")).toInt(0);
        h.m_strDate = e.value(QStringLiteral("date")).toString().toStdString();
        PeriodsFromJson(e.value(QStringLiteral("periods")), h.m_period);
        plan.m_listHoliday.push_back(h);
    }
}

void SetPeriod(tagPlanPeriod& p, const char* pszBegin, const char* pszEnd)
{
    p.m_strBegin = pszBegin;
    p.m_strEnd = pszEnd;
}

} // namespace

CPlanBean AllDayPlan()
{
    CPlanBean plan;
    // The first period of every day row covers the whole day; the other seven stay empty.
    for (tagPlanDay& day : plan.m_day)
        SetPeriod(day.m_period[0], "00:00:00", "24:00:00");
    return plan;
}

CPlanBean WorkDayPlan()
{
    CPlanBean plan;
    // Only rows 1 to 5 get a period; the others stay empty.
    for (int i = 1; i <= 5; ++i)
        SetPeriod(plan.m_day[i].m_period[0], "08:00:00", "18:00:00");
    return plan;
}

int CheckPlan(const CPlanBean& plan)
{
    for (const tagPlanDay& day : plan.m_day) {
        if (!CheckPeriods(day.m_period))
            return SVC_ERR_INVALID_PARAM;
    }
    if (plan.m_listHoliday.size() > static_cast<size_t>(kMaxHolidays))
        return SVC_ERR_INVALID_PARAM;
    // The dates are zero-padded "yyyy-MM-dd", so string order matches date order. A second
    // "2027-01-01", or "2026-12-31" after "2027-01-01", fails the strict comparison.
    const std::string* pPrevious = nullptr;
    for (const CExPlanBean& h : plan.m_listHoliday) {
        if (!IsPlanDate(h.m_strDate) || (pPrevious && !(*pPrevious < h.m_strDate)) || !CheckPeriods(h.m_period))
            return SVC_ERR_INVALID_PARAM;
        pPrevious = &h.m_strDate;
    }
    return SVC_OK;
}

QByteArray TemplateToJson(const CPlanTemplateBean& t)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), QString::fromStdString(t.m_strName));
    o.insert(QStringLiteral("plan"), PlanToJson(t.m_plan));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void TemplateFromJson(const QByteArray& data, CPlanTemplateBean& t)
{
    // Text that does not parse gives an empty object, leaving an empty name and an all-default
    // plan.
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    t.m_strName = o.value(QStringLiteral("name")).toString().toStdString();
    PlanFromJson(o.value(QStringLiteral("plan")).toObject(), t.m_plan);
}

QByteArray LocalPlanToJson(const CLocalRecordPlanBean& p)
{
    QJsonObject o;
    o.insert(QStringLiteral("enable"), p.m_bEnable);
    o.insert(QStringLiteral("storage"), p.m_bSupportStorage);
    o.insert(QStringLiteral("holiday"), p.m_bSupportHoliday);
    QJsonObject src;
    src.insert(QStringLiteral("type"), p.m_storeSrc.m_nType);
    QJsonArray reserved;
    for (int n : p.m_storeSrc.m_nReserved)
        reserved.append(n);
    src.insert(QStringLiteral("reserved"), reserved);
    o.insert(QStringLiteral("store"), src);
    o.insert(QStringLiteral("plan"), PlanToJson(p.m_plan));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void LocalPlanFromJson(const QByteArray& data, CLocalRecordPlanBean& p)
{
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    p.m_bEnable = o.value(QStringLiteral("enable")).toInt(0);
    p.m_bSupportStorage = o.value(QStringLiteral("storage")).toInt(0);
    p.m_bSupportHoliday = o.value(QStringLiteral("holiday")).toInt(0);
    const QJsonObject src = o.value(QStringLiteral("store")).toObject();
    // The store source is reset first, so reserved entries the JSON lacks stay default; at most
    // six are read.
    p.m_storeSrc = CStoreSrcBean();
    p.m_storeSrc.m_nType = src.value(QStringLiteral("type")).toInt(0);
    const QJsonArray reserved = src.value(QStringLiteral("reserved")).toArray();
    for (int i = 0; i < 6 && i < reserved.size(); ++i)
        p.m_storeSrc.m_nReserved[i] = reserved.at(i).toInt(0);
    PlanFromJson(o.value(QStringLiteral("plan")).toObject(), p.m_plan);
}

bool WriteTemplateRow(sqlite3* db, const CPlanTemplateBean& t)
{
    // Writing an id that already exists replaces the whole row.
    Stmt st(db, "INSERT OR REPLACE INTO plan_template(id, data) VALUES(?,?)");
    return st.bind(1, t.m_nId).bind(2, TemplateToJson(t)).run();
}

bool WriteLocalPlanRow(sqlite3* db, CHN_ID lChn, const CLocalRecordPlanBean& p, bool bLocked)
{
    Stmt st(db, "INSERT OR REPLACE INTO rec_plan(chn, locked, data) VALUES(?,?,?)");
    return st.bind(1, lChn).bind(2, bLocked ? 1 : 0).bind(3, LocalPlanToJson(p)).run();
}

bool WriteSeedTemplates(sqlite3* db)
{
    // "All Day" (1) and "Work Day" (2) are the library's own and come with the store's schema;
    // these are the operator's own: night shifts on every day, and an unnamed weekend template.
    CPlanTemplateBean night;
    // Ids 3 and 4, beside the library's 1 and 2.
    night.m_nId = 3;
    night.m_strName = "夜班 Night Shift";
    for (tagPlanDay& day : night.m_plan.m_day) {
        SetPeriod(day.m_period[0], "00:00:00", "06:00:00");
        SetPeriod(day.m_period[1], "20:00:00", "24:00:00");
    }
    CPlanTemplateBean weekend;
    weekend.m_nId = 4;
    // Rows 6 and 7 only. The template has no name, so it is stored with an empty one.
    for (int i : {6, 7})
        SetPeriod(weekend.m_plan.m_day[i].m_period[0], "09:00:00", "17:00:00");
    // Evaluation stops early, so the weekend row is not written when the night row fails.
    return WriteTemplateRow(db, night) && WriteTemplateRow(db, weekend);
}

bool ReadTemplate(Site* pSite, long long lId, CPlanTemplateBean& t)
{
    bool bFound = false;
    pSite->store().read([&](sqlite3* db) {
        Stmt st(db, "SELECT data FROM plan_template WHERE id=?");
        st.bind(1, lId);
        if (st.next()) {
            // The row is read into a fresh bean and copied out only when it is found, so t is
            // untouched otherwise. The id comes from the query because the stored JSON carries
            // none.
            CPlanTemplateBean read;
            read.m_nId = lId;
            TemplateFromJson(st.bytes(0), read);
            t = read;
            bFound = true;
        }
    });
    return bFound;
}

bool ReadLocalPlan(Site* pSite, CHN_ID lChn, CLocalRecordPlanBean& p, bool& bLocked)
{
    bool bFound = false;
    pSite->store().read([&](sqlite3* db) {
        Stmt st(db, "SELECT locked, data FROM rec_plan WHERE chn=?");
        st.bind(1, lChn);
        if (st.next()) {
            // Any nonzero stored value reads as locked.
            bLocked = st.i32(0) != 0;
            LocalPlanFromJson(st.bytes(1), p);
            bFound = true;
        }
    });
    return bFound;
}

bool ReadTemplateIds(Site* pSite, std::list<long long>& lstId)
{
    bool bOk = false;
    pSite->store().read([&](sqlite3* db) {
        // The ORDER BY gives the ascending order the header promises.
        Stmt st(db, "SELECT id FROM plan_template ORDER BY id");
        std::list<long long> lstRead;
        while (st.next())
            lstRead.push_back(st.i64(0));
        // lstId changes only when the statement reports success and no failure, so a scan cut
        // short adds nothing. Ids already in the list are kept and the new ones are appended.
        bOk = st.ok() && !st.failed();
        if (bOk)
            lstId.splice(lstId.end(), lstRead);
    });
    return bOk;
}

} // namespace schedules
} // namespace torvel
