#include "AccessLogs.h"

#include "AlarmQuery.h"
#include "Site.h"
#include "SvcErrors.h"
#include "store/Store.h"

#include <sqlite3.h>

#include <cstdio>
#include <limits>
#include <mutex>
#include <random>

namespace torvel {
namespace acs {

namespace {

const char* const kLogColumns =
    "type, time, door_name, door_no, reserved, card_no, person, phone, department, company, period, locks";
// Newest first; the id keeps records of one second in one order, so offsets never shift.
const char* const kLogOrder = " ORDER BY time DESC, id DESC";
const char* const kLogOrderOldest = " ORDER BY time ASC, id ASC";

// The count of the last query, valid while its store holds the same records: records are only
// ever added, so the newest id tells whether any came. A search counts once; its pages and an
// export's batches reuse the count.
struct CountCache
{
    std::mutex mutex;
    std::string strKey;
    long long lTotal = 0;
};

CountCache& LastCount()
{
    static CountCache s_cache;
    return s_cache;
}

// A query's conditions as SQL, and, when they are only time bounds, the range they leave, so that
// it can be counted from the hour counts.
struct LogFilter
{
    AlarmFilter sql;
    bool bTimeOnly = true;
    long long lFrom = std::numeric_limits<long long>::min();
    long long lTo = std::numeric_limits<long long>::max();
};

const long long kHour = 3600;

// The hour a time falls in, rounded down for times before 1970 as the store's hour counts are.
long long HourOf(long long t)
{
    return t >= 0 ? t / kHour : (t + 1) / kHour - 1;
}

bool CountBetween(sqlite3* db, long long lFrom, long long lTo, long long& lCount)
{
    Stmt st(db, "SELECT count(*) FROM acs_log WHERE time >= ? AND time <= ?");
    st.bind(1, lFrom).bind(2, lTo);
    if (!st.next() || st.failed())
        return false;
    lCount = st.i64(0);
    return true;
}

// The records of [lFrom, lTo]: its whole hours from the hour counts, its first and last hour
// from the time index, so that a month costs two hours of index entries, not a million.
bool CountTimeRange(sqlite3* db, long long lFrom, long long lTo, long long& lTotal)
{
    lTotal = 0;
    {
        // an open end stops at the oldest or newest record (each a single index probe)
        Stmt ends(db, "SELECT (SELECT min(time) FROM acs_log), (SELECT max(time) FROM acs_log)");
        if (!ends.next() || ends.failed())
            return false;
        lFrom = qMax(lFrom, ends.i64(0));
        lTo = qMin(lTo, ends.i64(1));
    }
    if (lFrom > lTo)
        return true;
    const long long hFrom = HourOf(lFrom);
    const long long hTo = HourOf(lTo);
    if (hFrom == hTo)
        return CountBetween(db, lFrom, lTo, lTotal);
    long long lHead = 0;
    long long lTail = 0;
    if (!CountBetween(db, lFrom, (hFrom + 1) * kHour - 1, lHead) || !CountBetween(db, hTo * kHour, lTo, lTail))
        return false;
    Stmt middle(db, "SELECT coalesce(sum(n), 0) FROM acs_log_hour WHERE hour > ? AND hour < ?");
    middle.bind(1, hFrom).bind(2, hTo);
    if (!middle.next() || middle.failed())
        return false;
    lTotal = lHead + middle.i64(0) + lTail;
    return true;
}

bool CountLogs(sqlite3* db, const LogFilter& filter, long long& lTotal)
{
    Stmt newest(db, "SELECT coalesce(max(id), 0) FROM acs_log");
    if (!newest.next())
        return false;
    const long long lNewest = newest.i64(0);
    const char* pszFile = sqlite3_db_filename(db, "main");
    const std::string strKey = std::string(pszFile ? pszFile : "") + '\x1e' + std::to_string(lNewest) + '\x1e' +
                               FilterKey(filter.sql);
    CountCache& cache = LastCount();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (cache.strKey == strKey) {
            lTotal = cache.lTotal;
            return true;
        }
    }
    if (lNewest == 0) {
        lTotal = 0;
    } else if (filter.bTimeOnly) {
        if (!CountTimeRange(db, filter.lFrom, filter.lTo, lTotal))
            return false;
    } else {
        const std::string strCount = "SELECT count(*) FROM acs_log " + filter.sql.strWhere;
        Stmt count(db, strCount.c_str());
        BindAlarmFilter(count, filter.sql);
        if (!count.next() || count.failed())
            return false;
        lTotal = count.i64(0);
    }
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.strKey = strKey;
    cache.lTotal = lTotal;
    return true;
}

bool ConditionClause(const CAcsLogQueryCond& cond, LogFilter& lf, std::string& strSql)
{
    AlarmFilter& f = lf.sql;
    if (cond.m_nField == ACS_LOG_FIELD_TIME) {
        long long l = 0;
        if ((cond.m_nCompare != ACS_LOG_TIME_FROM && cond.m_nCompare != ACS_LOG_TIME_TO) ||
            !ParseFilterNumber(cond.m_strValue, l))
            return false;
        const bool bFrom = cond.m_nCompare == ACS_LOG_TIME_FROM;
        strSql = bFrom ? "time >= ?" : "time <= ?";
        AddFilterNumber(f, l);
        if (bFrom)
            lf.lFrom = qMax(lf.lFrom, l);
        else
            lf.lTo = qMin(lf.lTo, l);
        return true;
    }
    lf.bTimeOnly = false;
    const char* pszColumn = nullptr;
    switch (cond.m_nField) {
    case ACS_LOG_FIELD_PERSON:
        pszColumn = "person";
        break;
    case ACS_LOG_FIELD_DOOR:
        pszColumn = "door_name";
        break;
    case ACS_LOG_FIELD_CARD:
        pszColumn = "card_no";
        break;
    default:
        return false;
    }
    if (cond.m_nCompare != ACS_LOG_CONTAINS)
        return false;
    strSql = ContainsFilter(pszColumn, cond.m_strValue, f);
    // A name to find implies a record with a person: the store's narrow index of those records
    // then serves the search, a fraction of the whole.
    if (cond.m_nField == ACS_LOG_FIELD_PERSON && !cond.m_strValue.empty())
        strSql = "person <> '' AND " + strSql;
    return true;
}

bool BuildLogFilter(const CAcsLogQueryInfo& query, LogFilter& filter)
{
    LogFilter f;
    std::string strWhere;
    for (const CAcsLogQueryCond& cond : query.m_listCond) {
        std::string strSql;
        if (!ConditionClause(cond, f, strSql))
            return false;
        strWhere += strWhere.empty() ? strSql : " AND " + strSql;
    }
    f.sql.strWhere = strWhere.empty() ? std::string() : "WHERE " + strWhere;
    filter = f;
    return true;
}

void LogFromRow(const Stmt& st, CAcsLog& log)
{
    log.m_nAlarmType = st.i32(0);
    log.m_tEventTime = static_cast<N_TIME_T>(st.i64(1));
    log.m_strDoorName = st.text(2);
    log.m_strDoorNo = st.text(3);
    log.m_lReserved = st.i64(4);
    log.m_strCardNo = st.text(5);
    log.m_strPersonName = st.text(6);
    log.m_strPhone = st.text(7);
    log.m_strDepartment = st.text(8);
    log.m_strCompany = st.text(9);
    log.m_strPeriod = st.text(10);
    log.m_strLocks = st.text(11);
}

const char* const kInsertLog = "INSERT INTO acs_log(type, time, door_name, door_no, reserved, card_no, person, phone,"
                               " department, company, period, locks) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)";

// Binds the record to a prepared kInsertLog and runs it.
bool RunInsert(Stmt& st, const CAcsLog& log)
{
    return st.bind(1, log.m_nAlarmType)
        .bind(2, static_cast<long long>(log.m_tEventTime))
        .bind(3, log.m_strDoorName)
        .bind(4, log.m_strDoorNo)
        .bind(5, log.m_lReserved)
        .bind(6, log.m_strCardNo)
        .bind(7, log.m_strPersonName)
        .bind(8, log.m_strPhone)
        .bind(9, log.m_strDepartment)
        .bind(10, log.m_strCompany)
        .bind(11, log.m_strPeriod)
        .bind(12, log.m_strLocks)
        .run();
}

} // namespace

int FindLogs(Store& store, const CAcsLogQueryInfo& query, std::list<CAcsLog>& lstLog, int& nTotal)
{
    LogFilter filter;
    if (query.m_nCount < 0 || query.m_nOffset < 0 || !BuildLogFilter(query, filter))
        return SVC_ERR_INVALID_PARAM;
    bool bOk = false;
    std::list<CAcsLog> lstRead;
    long long lTotal = 0;
    store.read([&](sqlite3* db) {
        if (!CountLogs(db, filter, lTotal))
            return;
        const long long lWanted = qMin<long long>(query.m_nCount, lTotal - query.m_nOffset);
        if (lWanted > 0) {
            // A slice in the later half is read from the oldest end, so that reaching it skips at
            // most half of the result; the order is unique, so both ends give the same slice.
            const bool bFromOldest = query.m_nOffset > lTotal / 2;
            const long long lSkip = bFromOldest ? lTotal - query.m_nOffset - lWanted : query.m_nOffset;
            const std::string strSql = std::string("SELECT ") + kLogColumns + " FROM acs_log " + filter.sql.strWhere +
                                       (bFromOldest ? kLogOrderOldest : kLogOrder) + " LIMIT ? OFFSET ?";
            Stmt st(db, strSql.c_str());
            const int nNext = static_cast<int>(filter.sql.values.size()) + 1;
            BindAlarmFilter(st, filter.sql);
            st.bind(nNext, lWanted).bind(nNext + 1, lSkip);
            while (st.next()) {
                CAcsLog log;
                LogFromRow(st, log);
                if (bFromOldest)
                    lstRead.push_front(log);
                else
                    lstRead.push_back(log);
            }
            if (!st.ok() || st.failed())
                return;
        }
        bOk = true;
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    lstLog.splice(lstLog.end(), lstRead);
    nTotal = static_cast<int>(qMin<long long>(lTotal, 0x7fffffff));
    return SVC_OK;
}

std::vector<LogDoor> SiteDoors(Site& site)
{
    std::vector<LogDoor> doors;
    std::lock_guard<std::mutex> lock(site.treeMutex);
    for (const auto& kv : site.devices) {
        int nNo = 0;
        for (const CChannelBean& c : kv.second.chns) {
            if (c.m_nChnType == CHN_TYPE_DOOR)
                doors.push_back({c.m_strChnName, std::to_string(++nNo)});
        }
    }
    return doors;
}

CAcsLog CommandLog(const LogDoor& door, int nAction, long long tAt)
{
    // Door codes the sub-type list does not name: the record reads as a plain door event.
    static const int kRemoteOpen = 100410;
    static const int kRemoteClose = 100411;
    CAcsLog log;
    log.m_nAlarmType = nAction == DOOR_ACTION_OPEN ? kRemoteOpen : kRemoteClose;
    log.m_tEventTime = static_cast<N_TIME_T>(tAt);
    log.m_strDoorName = door.strName;
    log.m_strDoorNo = door.strNo;
    return log;
}

bool InsertLog(sqlite3* db, const CAcsLog& log)
{
    Stmt st(db, kInsertLog);
    return RunInsert(st, log);
}

bool WriteGeneratedLogs(sqlite3* db, const std::vector<LogDoor>& doors, int nCount, int nDays, long long tNow,
                        quint32 nSeed)
{
    if (nCount <= 0 || nDays <= 0 || doors.empty())
        return true;
    struct Holder
    {
        std::string strName, strPhone, strDepartment, strCompany, strCardNo;
    };
    std::vector<Holder> holders;
    {
        Stmt st(db, "SELECT p.name, p.telephone, p.department, p.company,"
                    " (SELECT card_no FROM acs_card c WHERE c.person = p.id ORDER BY c.id LIMIT 1)"
                    " FROM acs_person p ORDER BY p.id");
        while (st.next())
            holders.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)});
        if (st.failed())
            return false;
    }
    std::string strAllLocks;
    for (const LogDoor& d : doors)
        strAllLocks += (strAllLocks.empty() ? "" : ", ") + d.strName;
    // What happens at a door, in tenths of a percent: refused cards and button openings most.
    struct Kind
    {
        int nSubType;
        int nPerMille;
        bool bPerson;
    };
    static const Kind kKinds[] = {{100402, 260, true},  {100404, 250, false}, {100401, 150, true},
                                  {100405, 150, true},  {100400, 80, false},  {100403, 40, true},
                                  {100406, 40, false},  {100999, 30, false}};
    std::mt19937 rng(nSeed * 2654435761u + 7u);
    const long long nSpan = static_cast<long long>(nDays) * 86400;
    Stmt st(db, kInsertLog);
    for (int i = 0; i < nCount; ++i) {
        CAcsLog log;
        int nPick = static_cast<int>(rng() % 1000);
        const Kind* pKind = &kKinds[0];
        for (const Kind& k : kKinds) {
            pKind = &k;
            if (nPick < k.nPerMille)
                break;
            nPick -= k.nPerMille;
        }
        const LogDoor& door = doors[rng() % doors.size()];
        log.m_nAlarmType = pKind->nSubType;
        // oldest first, so that ids grow with the time as they do for live records
        log.m_tEventTime = static_cast<N_TIME_T>(tNow - nSpan + (nSpan * i) / nCount);
        log.m_strDoorName = door.strName;
        log.m_strDoorNo = door.strNo;
        const bool bUnknownCard = pKind->nSubType == 100402 && rng() % 2 == 0;
        if (pKind->bPerson && !holders.empty() && !bUnknownCard) {
            const Holder& h = holders[rng() % holders.size()];
            log.m_strPersonName = h.strName;
            log.m_strPhone = h.strPhone;
            log.m_strDepartment = h.strDepartment;
            log.m_strCompany = h.strCompany;
            log.m_strCardNo = h.strCardNo;
            const unsigned nRights = rng() % 10;
            // most have a period and their doors; some only doors, some no authorisation at all
            if (nRights < 7)
                log.m_strPeriod = "2026-01-01 00:00:00~2027-12-31 23:59:59";
            if (nRights < 9)
                log.m_strLocks = nRights % 2 == 0 ? strAllLocks : door.strName;
        } else if (pKind->nSubType == 100402) {
            char buf[24];
            std::snprintf(buf, sizeof(buf), "9%08u", static_cast<unsigned>(rng() % 100000000u));
            log.m_strCardNo = buf;
        }
        if (!RunInsert(st, log))
            return false;
    }
    return true;
}

} // namespace acs
} // namespace torvel
