// The operation log: records written by the site's own operations, queried with the text
// condition language and read page by page.

#include "ServiceManager.h"

#include "CommonUtil.h"
#include "site/LogQuery.h"
#include "site/Site.h"

#include <random>
#include <sqlite3.h>

namespace torvel {

namespace {

// Group 26 tells the log page that records went or the keep setting changed.
const int kEventLogsChanged = 32;

// One kind of record the site writes, with the parameters its text takes.
struct OpLogKind
{
    // These three are copied unchanged into a seeded record's type, module and code columns.
    int nType;
    int nModule;
    int nCode;
    // Chooses which of p1, p2 and devname the seed writer fills for this kind, and how; None
    // leaves all three empty.
    enum Params { None, User, UserFailed, Device, UserLevel, Channel, Playback, Preset, Named } eParams;
};

// Seeded records take these kinds in turn (i % nKinds). With 22 entries, any seed of 22 records or
// more holds each kind at least once. Only the type 0 entries are never given a random failure.
const OpLogKind kOpLogKinds[] = {
    {0, 7, 0, OpLogKind::User},      {0, 7, 1, OpLogKind::UserFailed}, {0, 7, 2, OpLogKind::User},
    {1, 1, 3, OpLogKind::Device},    {1, 1, 4, OpLogKind::Device},     {1, 1, 5, OpLogKind::Device},
    {1, 4, 9, OpLogKind::UserLevel}, {1, 4, 10, OpLogKind::UserLevel}, {1, 4, 11, OpLogKind::UserLevel},
    {2, 0, 42, OpLogKind::Channel},  {2, 0, 45, OpLogKind::Playback},  {2, 0, 46, OpLogKind::None},
    {2, 8, 61, OpLogKind::Preset},   {2, 8, 63, OpLogKind::Preset},    {1, 5, 105, OpLogKind::None},
    {1, 5, 102, OpLogKind::None},    {1, 6, 108, OpLogKind::None},     {1, 3, 20, OpLogKind::None},
    {1, 2, 36, OpLogKind::Named},    {2, 9, 84, OpLogKind::Named},     {1, 10, 92, OpLogKind::Named},
    {2, 0, 52, OpLogKind::Channel},
};

} // namespace

// Writes one oplog row. An empty strUser falls back to the current session's user name, and the
// time text comes from the site's clock, not the system's.
void Site::addLog(int nType, int nModule, int nResult, int nCode, const std::string& strP1, const std::string& strP2,
                  const std::string& strDevName, const std::string& strUser)
{
    // A given user wins, so sessionMutex is taken only when falling back to the session.
    std::string strWho = strUser;
    if (strWho.empty()) {
        std::lock_guard<std::mutex> lock(sessionMutex);
        strWho = current.m_strUserName;
    }
    // The site's clock, so that tests which set it see their records where they expect them.
    const std::string strTime = CCommonUtil::GetLocalTimeString(static_cast<int>(now()));
    m_store.write([&](sqlite3* db) {
        Stmt st(db, "INSERT INTO oplog(type, module, result, time, user, code, p1, p2, devname)"
                    " VALUES(?,?,?,?,?,?,?,?,?)");
        // bind returns the statement, so the calls chain. The placeholder numbers follow the
        // column order of the INSERT above, and the lambda's result is run()'s.
        return st.bind(1, nType)
            .bind(2, nModule)
            .bind(3, nResult)
            .bind(4, strTime)
            .bind(5, strWho)
            .bind(6, nCode)
            .bind(7, strP1)
            .bind(8, strP2)
            .bind(9, strDevName)
            .run();
    });
}

// Runs the seed writer in a single m_store.write. For nCount or nDays of zero or less it reports
// true and writes nothing.
bool Site::seedOperationLog(int nCount, int nDays, quint32 nSeed)
{
    return m_store.write(opLogSeedWriter(nCount, nDays, nSeed));
}

// Returns the writing as a callable, so a caller can run it inside its own write. Everything fixed
// here, including tNow, is captured by value; the random draws happen only when the callable runs.
std::function<bool(sqlite3*)> Site::opLogSeedWriter(int nCount, int nDays, quint32 nSeed)
{
    // Nothing to write, so the writer only reports success.
    if (nCount <= 0 || nDays <= 0)
        return [](sqlite3*) { return true; };
    // The picks below use % 5, % 6, % 5 and % 4. These must match the lengths of these four lists,
    // so changing a list means changing its modulus.
    static const char* const kUsers[] = {"admin", "operator", "manager", "operator2", "值班员"};
    static const char* const kDevices[] = {"Lobby",         "NVR-2",           "大门摄像机",
                                           "Parking, East", "Warehouse \"B\"", "停车场"};
    static const char* const kChannels[] = {"Entrance", "Gate 1", "大厅", "Loading Bay", "走廊"};
    static const char* const kNames[] = {"Main Wall", "Floor 1", "备份存储", "Map of the yard"};
    static const int kFailures[] = {SVC_ERR_INVALID_PARAM, SVC_ERR_DB_OPERATION, SVC_ERR_CAMERA_OFFLINE};
    const int nKinds = static_cast<int>(sizeof(kOpLogKinds) / sizeof(kOpLogKinds[0]));
    // The same nSeed gives the same picks of users, devices, numbers and failures. The record
    // times follow now() instead.
    std::mt19937 rng(nSeed * 2654435761u + 7u);
    const long long tNow = now();
    // Seconds in long long, so large nDays cannot overflow int; 30 days gives 2,592,000.
    const long long nSpan = static_cast<long long>(nDays) * 86400;
    return [=](sqlite3* db) mutable {
        Stmt st(db, "INSERT INTO oplog(type, module, result, time, user, code, p1, p2, devname)"
                    " VALUES(?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < nCount; ++i) {
            // Oldest first, so that ids grow with the time as they do for records written live;
            // the kinds take turns so that even a short history holds every one of them.
            const long long t = tNow - nSpan + (nSpan * i) / nCount;
            const OpLogKind& kind = kOpLogKinds[i % nKinds];
            // These three draws happen for every record, whatever its kind, so each kind's own
            // draws come after them in the sequence.
            std::string strUser = kUsers[rng() % 5];
            const std::string strDev = kDevices[rng() % 6];
            const std::string strChn = kChannels[rng() % 5];
            std::string strP1, strP2, strDevName;
            // Zero means success unless the kind or the one-in-eight rule below sets a code.
            int nResult = 0;
            switch (kind.eParams) {
            case OpLogKind::None:
                break;
            case OpLogKind::User:
                strP1 = strUser;
                break;
            case OpLogKind::UserFailed:
                strP1 = strUser;
                nResult = SVC_ERR_AUTH;
                // The code also goes into p2 as decimal text.
                strP2 = std::to_string(nResult);
                break;
            case OpLogKind::Device:
                strP1 = strDev;
                // The last part of the address is 10 to 209.
                strP2 = "192.168.1." + std::to_string(10 + rng() % 200);
                strDevName = strDev;
                break;
            case OpLogKind::UserLevel:
                // Only the ranks above an operator manage users.
                strUser = kUsers[rng() % 2 == 0 ? 0 : 2];
                strP1 = kUsers[1 + rng() % 4];
                strP2 = std::to_string(1 + rng() % 2);
                break;
            case OpLogKind::Channel:
                strP1 = strChn;
                strDevName = strDev;
                break;
            case OpLogKind::Playback: {
                // The clip ends 60 to 3659 s before the record and lasts 1800 s. For t = 100000
                // and a draw giving 40, tEnd is 99900 and p1 is "<channel>/S98100/E99900".
                const long long tEnd = t - 60 - static_cast<long long>(rng() % 3600);
                strP1 = strChn + "/S" + std::to_string(tEnd - 1800) + "/E" + std::to_string(tEnd);
                strDevName = strDev;
                break;
            }
            case OpLogKind::Preset:
                strP1 = strDev;
                // Preset numbers run from 1 to 255.
                strP2 = std::to_string(1 + rng() % 255);
                strDevName = strDev;
                break;
            case OpLogKind::Named:
                strP1 = kNames[rng() % 4];
                break;
            }
            // Logins fail by their own rule; about one operation in eight failed.
            if (kind.nType != 0 && rng() % 8 == 0)
                nResult = kFailures[rng() % 3];
            // One prepared statement serves every record. The first insert that fails ends the
            // loop with false.
            if (!st.bind(1, kind.nType)
                     .bind(2, kind.nModule)
                     .bind(3, nResult)
                     .bind(4, CCommonUtil::GetLocalTimeString(static_cast<int>(t)))
                     .bind(5, strUser)
                     .bind(6, kind.nCode)
                     .bind(7, strP1)
                     .bind(8, strP2)
                     .bind(9, strDevName)
                     .run())
                return false;
        }
        return true;
    };
}

// nKeep picks 10, 30 or 60 days. Any other value returns true at once, deleting nothing and
// posting no event.
bool Site::purgeOperationLog(int nKeep)
{
    static const int kKeepDays[] = {10, 30, 60};
    if (nKeep < 0 || nKeep > 2)
        return true;
    // Rows are kept or deleted by comparing the stored time text with this cutoff text, both made
    // by GetLocalTimeString.
    const std::string strBefore =
        CCommonUtil::GetLocalTimeString(static_cast<int>(now() - static_cast<long long>(kKeepDays[nKeep]) * 86400));
    const bool bOk = m_store.write([&](sqlite3* db) {
        Stmt st(db, "DELETE FROM oplog WHERE time < ?");
        return st.bind(1, strBefore).run();
    });
    // Posted after every delete with a valid nKeep; only the returned value tells whether it
    // worked.
    events().post(EVENT_GROUP_LOG, CEventBean(kEventLogsChanged));
    return bOk;
}

// Frees the ids of the last query. LogGetElement then yields nothing until LogQueryElement runs
// again.
void Site::dropLogResult()
{
    std::lock_guard<std::mutex> lock(logMutex);
    logResult.clear();
    logResult.shrink_to_fit();
}

} // namespace torvel

// Turns the condition into a WHERE clause with bound values. It then stores every matching id,
// newest first, in logResult, which LogGetElement pages through. A parse or read failure leaves
// the previous logResult in place. pnTotal may be null.
int CServiceManager::LogQueryElement(const char* pszCondition, unsigned int* pnTotal)
{
    if (int rc = m_pSite->enter("LogQueryElement"))
        return rc;
    torvel::LogFilter filter;
    if (!torvel::ParseLogCondition(pszCondition, filter))
        return SVC_ERR_INVALID_PARAM;
    std::vector<long long> ids;
    bool bOk = true;
    // Ties in time are broken by the higher, later id. The condition's values are bound from 1 in
    // the order of filter.values.
    const std::string sql = "SELECT id FROM oplog " + filter.strWhere + " ORDER BY time DESC, id DESC";
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, sql.c_str());
        for (size_t i = 0; i < filter.values.size(); ++i)
            st.bind(static_cast<int>(i + 1), filter.values[i]);
        while (st.next())
            ids.push_back(st.i64(0));
        bOk = !st.failed();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    // The whole result is replaced at once under logMutex, so a reader never sees it half written.
    std::lock_guard<std::mutex> lock(m_pSite->logMutex);
    m_pSite->logResult = ids;
    if (pnTotal)
        *pnTotal = static_cast<unsigned int>(ids.size());
    return SVC_OK;
}

// Appends to lstLog the records for part of the last query's ids. (0, 0) means all of them.
// Otherwise the window is clipped: with 25 ids, offset 20 and count 10 give ids 20 to 24. A
// negative offset or one past the end yields nothing and still returns SVC_OK.
int CServiceManager::LogGetElement(int nOffset, unsigned int nCount, std::list<CLogBean>& lstLog)
{
    if (int rc = m_pSite->enter("LogGetElement"))
        return rc;
    // The ids are copied under logMutex, so the reads below run without holding it.
    std::vector<long long> ids;
    {
        std::lock_guard<std::mutex> lock(m_pSite->logMutex);
        if (nOffset == 0 && nCount == 0) {
            ids = m_pSite->logResult; // every record: the export
        } else if (nOffset >= 0 && static_cast<size_t>(nOffset) < m_pSite->logResult.size()) {
            const size_t nEnd = std::min(m_pSite->logResult.size(), static_cast<size_t>(nOffset) + nCount);
            ids.assign(m_pSite->logResult.begin() + nOffset, m_pSite->logResult.begin() + nEnd);
        }
    }
    m_pSite->store().read([&](sqlite3* db) {
        // One read transaction for the whole list: the lookups see one state of the log, and an
        // export of many records does not take and drop the file lock once per record.
        const bool bTransaction = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        torvel::Stmt st(db, "SELECT type, module, result, time, user, code, p1, p2, devname FROM oplog WHERE id=?");
        for (long long id : ids) {
            st.bind(1, id);
            // An id whose record was deleted since the query is skipped, so the list can be
            // shorter than the window.
            if (st.next()) {
                CLogBean b;
                b.m_nLogType = st.i32(0);
                b.m_nModule = st.i32(1);
                b.m_nResult = st.i32(2);
                b.m_strTime = st.text(3);
                b.m_strUser = st.text(4);
                b.m_nTextCode = st.i32(5);
                b.m_strParam1 = st.text(6);
                b.m_strParam2 = st.text(7);
                b.m_strDevName = st.text(8);
                lstLog.push_back(b);
            }
            // Resets the statement so it can be bound to the next id.
            st.reset();
        }
        if (bTransaction)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    return SVC_OK;
}
