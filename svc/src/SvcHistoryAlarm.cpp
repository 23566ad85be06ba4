// The live-view history of the logged-in user, and the alarm sub-type catalogue.

#include "ServiceManager.h"

#include "CommonUtil.h"
#include "media/MediaEngine.h"
#include "site/AlarmQuery.h"
#include "site/SessionLanguage.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

using torvel::Site;

namespace {

// Upper bound on one user's history. HisAddHistoryItems drops entries from the tail, the oldest
// end, once the list grows past it.
const size_t kMaxHistory = 100;
// Counted in Unicode code points, not UTF-8 bytes. A 128-character Chinese remark passes although
// it takes far more than 128 bytes.
const int kMaxRemarkChars = 128;
// the columns AlarmFromRow reads
const char* const kAlarmColumns = "id, type, subtype, level, src, time, src_name, checked, check_user, check_time,"
                                  " remark";
// The most ids that either chosen list may hold. The limit is checked both when a whole list is
// set and when one id is added.
const size_t kMaxChosenSubTypes = 16;

// Whose history the calls read: the session's user, kept after a (forced) log-out.
bool HistoryUser(Site* pSite, std::string& strUser)
{
    // The session mutex guards bHaveLast and current, which the login side can change at the same
    // time.
    std::lock_guard<std::mutex> lock(pSite->sessionMutex);
    // With no kept session there is no user to file history under, and the callers answer
    // SVC_ERR_USER_NOT_EXIST.
    if (!pSite->bHaveLast)
        return false;
    // The key joins server and user name, so one user name on two servers keeps two histories:
    // server "srvA" and user "user1" give "srvA_user1".
    strUser = pSite->current.m_strServer + "_" + pSite->current.m_strUserName;
    return true;
}

// One catalogue entry: an id with its English and Chinese display names, both string literals.
struct SubType
{
    long long lId;
    const char* pszName;
    const char* pszChs; // the name in a Chinese session
};

// Sub-types of the alarm control panel (every id outside 100400-100999) and of door access
// control (100400-100999). The ids around both ends of the door range are real codes, so that
// the grouping at its boundaries shows with the catalogue itself.
const SubType kSubTypes[] = {
    {100100, "Zone Alarm", "防区报警"},
    {100101, "Zone Tamper", "防区防拆"},
    {100102, "Panic Alarm", "紧急报警"},
    {100103, "Fire Alarm", "火警"},
    {100104, "Gas Leak", "燃气泄漏"},
    {100105, "Arming", "布防"},
    {100106, "Disarming", "撤防"},
    {100107, "Mains Power Lost", "市电断电"},
    {100108, "Battery Low", "电池电量低"},
    {100109, "Bypass", "旁路"},
    {100110, "Keypad Tamper", "键盘防拆"},
    {100399, "Communication Fault", "通信故障"},
    {100400, "Door Forced Open", "门被强行打开"},
    {100401, "Door Held Open", "门长时间未关"},
    {100402, "Invalid Card", "无效卡"},
    {100403, "Duress Code", "胁迫码"},
    {100404, "Door Opened by Button", "按钮开门"},
    {100405, "Anti-passback Violation", "违反反潜回"},
    {100406, "Card Reader Tamper", "读卡器防拆"},
    {100999, "Door Lock Fault", "门锁故障"},
    {101000, "Siren Fault", "警号故障"},
    {101001, "Auxiliary Power Fault", "辅助电源故障"},
};

// Both bounds are inclusive: 100400 and 100999 are door sub-types, while 100399 and 101000 fall in
// the panel group.
bool IsDoorSubType(long long lId)
{
    return lId >= 100400 && lId <= 100999;
}

// A linear scan of the fixed catalogue, which has 22 entries.
bool KnownSubType(long long lId)
{
    return std::any_of(std::begin(kSubTypes), std::end(kSubTypes), [lId](const SubType& s) { return s.lId == lId; });
}

// Whether alarms of this type carry snapshots: motion and the smart analysis alarms.
bool HasSnapshots(int nType)
{
    // Type 501, plus 903 through 922 with both ends included.
    return nType == 501 || (nType >= 903 && nType <= 922);
}

// An alarm's snapshot count, 0 to 7, follows from its id so that every query agrees.
int SnapshotCount(long long lAlarmId)
{
    // For example, id 21 has 5 snapshots and id 16 has none. Listing URLs and saving a file both
    // use this rule, so they agree on which indexes exist.
    return static_cast<int>(lAlarmId % 8);
}

// Gives decimal ids in list order, separated by commas without spaces: {3, 7} becomes "3,7". An
// empty list gives an empty string.
std::string JoinIds(const std::list<long long>& lst)
{
    std::string s;
    for (long long id : lst) {
        if (!s.empty())
            s += ",";
        s += std::to_string(id);
    }
    return s;
}

// Stores both chosen lists, then takes them in memory: a failed write leaves both as they were.
// The caller holds the alarm mutex.
int StoreChosenSubTypes(Site* pSite, const std::list<long long>& lstPanel, const std::list<long long>& lstDoor)
{
    // The && stops at the first failed run. Whatever the callback returns decides whether the
    // lists in memory are replaced below.
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        // The one prepared statement serves both rows and is rebound before each run.
        torvel::Stmt st(db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?,?)");
        return st.bind(1, std::string("alarm.subtype.panel")).bind(2, JoinIds(lstPanel)).run() &&
               st.bind(1, std::string("alarm.subtype.door")).bind(2, JoinIds(lstDoor)).run();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    // Memory is updated only after the write succeeds, so the lists in memory never run ahead of
    // what was stored.
    pSite->lstPanelSubType = lstPanel;
    pSite->lstDoorSubType = lstDoor;
    return SVC_OK;
}

// Runs change() on the chosen list of the sub-type's group; its result, and when it changed the
// list, the result of storing both lists. 8 for a sub-type the catalogue does not know.
int ChangeChosenSubTypes(Site* pSite, long long lSubType, const std::function<int(std::list<long long>&)>& change)
{
    if (!KnownSubType(lSubType))
        return SVC_ERR_NOT_FOUND;
    std::lock_guard<std::mutex> lock(pSite->alarmMutex);
    // These are copies. change() edits a copy, so a refused change or a failed write leaves the
    // Site's lists untouched.
    std::list<long long> lstPanel = pSite->lstPanelSubType;
    std::list<long long> lstDoor = pSite->lstDoorSubType;
    // The group follows from the sub-type's id, so a door id always lands in the door list.
    std::list<long long>& chosen = IsDoorSubType(lSubType) ? lstDoor : lstPanel;
    // This is kept for comparison. An unchanged list, such as an id already present or an absent
    // id removed, skips the database write.
    const std::list<long long> before = chosen;
    const int nRet = change(chosen);
    // A refusal from change(), such as SVC_ERR_RANGE on a full list, is passed back with nothing
    // stored.
    if (nRet != SVC_OK || chosen == before)
        return nRet;
    // Both lists go in even though only one changed, because StoreChosenSubTypes writes both rows.
    return StoreChosenSubTypes(pSite, lstPanel, lstDoor);
}

} // namespace

// Appends the history user's channels, newest first, to lstChn without clearing it.
int CServiceManager::HisGetHistoryList(std::list<CHN_ID>& lstChn)
{
    if (int rc = m_pSite->enter("HisGetHistoryList"))
        return rc;
    std::string strUser;
    if (!HistoryUser(m_pSite, strUser))
        return SVC_ERR_USER_NOT_EXIST;
    std::lock_guard<std::mutex> lock(m_pSite->historyMutex);
    // operator[] creates an empty entry for a user who has no history yet, so the call then adds
    // nothing.
    const auto& lst = m_pSite->history[strUser];
    lstChn.insert(lstChn.end(), lst.begin(), lst.end());
    return SVC_OK;
}

// Moves the given channels to the front of the history in the order given. The list is persisted
// before memory is changed, so a failed write leaves the history as it was.
int CServiceManager::HisAddHistoryItems(const std::list<CHN_ID>& lstChn)
{
    if (int rc = m_pSite->enter("HisAddHistoryItems"))
        return rc;
    std::string strUser;
    if (!HistoryUser(m_pSite, strUser))
        return SVC_ERR_USER_NOT_EXIST;
    std::lock_guard<std::mutex> lock(m_pSite->historyMutex);
    std::list<CHN_ID> lst = m_pSite->history[strUser];
    std::list<CHN_ID> block;
    // Removes duplicates from the input, keeping each first occurrence: [5,3,5] gives the block
    // [5,3].
    for (CHN_ID id : lstChn) {
        if (std::find(block.begin(), block.end(), id) == block.end())
            block.push_back(id);
    }
    // Removing the block's ids from the old list first makes a channel viewed again move to the
    // front instead of appearing twice. History [3,8,9] with input [5,3] becomes [5,3,8,9].
    lst.remove_if([&](CHN_ID id) { return std::find(block.begin(), block.end(), id) != block.end(); });
    lst.splice(lst.begin(), block);
    // Trims from the tail, which holds the oldest entries: 101 entries become 100.
    while (lst.size() > kMaxHistory)
        lst.pop_back();
    if (!m_pSite->persistHistory(strUser, lst))
        return SVC_ERR_DB_OPERATION;
    m_pSite->history[strUser] = lst;
    return SVC_OK;
}

// Ids in setChn that are not in the history are ignored. The list is persisted even when nothing
// was removed.
int CServiceManager::HisDelHistoryItem(const std::set<CHN_ID>& setChn)
{
    if (int rc = m_pSite->enter("HisDelHistoryItem"))
        return rc;
    std::string strUser;
    if (!HistoryUser(m_pSite, strUser))
        return SVC_ERR_USER_NOT_EXIST;
    std::lock_guard<std::mutex> lock(m_pSite->historyMutex);
    std::list<CHN_ID> lst = m_pSite->history[strUser];
    lst.remove_if([&](CHN_ID id) { return setChn.count(id) != 0; });
    if (!m_pSite->persistHistory(strUser, lst))
        return SVC_ERR_DB_OPERATION;
    m_pSite->history[strUser] = lst;
    return SVC_OK;
}

// The lambda runs first and collects the whole current history. That history is then removed as
// one set, through the same user lookup and persist step as a single delete.
int CServiceManager::HisDelHistoryAllItems()
{
    return HisDelHistoryItem([this] {
        std::list<CHN_ID> lst;
        HisGetHistoryList(lst);
        return std::set<CHN_ID>(lst.begin(), lst.end());
    }());
}

int CServiceManager::AlarmAttachEvent(IObserver<CAlarmBean>* pObserver)
{
    // A null observer is refused here. Detaching takes any pointer and always answers SVC_OK.
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    m_pSite->events().attachAlarm(pObserver);
    return SVC_OK;
}

int CServiceManager::AlarmDetachEvent(IObserver<CAlarmBean>* pObserver)
{
    m_pSite->events().detachAlarm(pObserver);
    return SVC_OK;
}

// alarm is written only when a row with that id is found.
int CServiceManager::AlarmGetElement(long long lAlarmId, CAlarmBean& alarm)
{
    if (int rc = m_pSite->enter("AlarmGetElement"))
        return rc;
    bool bFound = false;
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT id, type, subtype, level, src, time, src_name, checked, check_user, check_time,"
                            " remark FROM alarm WHERE id=?");
        st.bind(1, lAlarmId);
        if (st.next()) {
            alarm = Site::AlarmFromRow(st);
            bFound = true;
        }
    });
    return bFound ? SVC_OK : SVC_ERR_NOT_FOUND;
}

// First step of a two-step paging scheme. It keeps the ids of every match, newest first, in
// alarmQueryIds and returns their count. AlarmGetElement(offset, count, list) then reads pages
// from that kept list. Each call replaces the list shared by all callers of this Site.
int CServiceManager::AlarmQueryElement(const CAlarmQueryCond& cond, int& nTotal)
{
    if (int rc = m_pSite->enter("AlarmQueryElement"))
        return rc;
    torvel::AlarmFilter filter;
    if (!torvel::BuildAlarmFilter(cond, filter))
        return SVC_ERR_INVALID_PARAM;
    // The ids are kept instead of the records: a page at any offset then costs one page.
    std::vector<long long> ids;
    // Without a time bound the matches are few against the whole table: one pass over the
    // table and a sort of the matches beats walking the time index into every row.
    const std::string strOrder = filter.bTimeBound ? " ORDER BY time DESC, id DESC" : " ORDER BY +time DESC, id DESC";
    // "+time" is SQLite's unary plus on the column. It stops the planner from using an index on
    // time for the ordering.
    if (!torvel::SelectIds(m_pSite->store(), "alarm", filter, strOrder, ids))
        return SVC_ERR_DB_OPERATION;
    nTotal = static_cast<int>(ids.size());
    std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
    // The swap installs the new ids under the mutex, and the old vector is released with the
    // local.
    m_pSite->alarmQueryIds.swap(ids);
    return SVC_OK;
}

// Reads one page straight from the database. When the request is the page right after the last one
// of the same query, a kept cursor lets it seek by (time, id) instead of skipping pageStart rows.
int CServiceManager::AlarmQueryElement(const CAlarmQueryCond& cond, std::list<CAlarmBean>& lstAlarm)
{
    if (int rc = m_pSite->enter("AlarmQueryElement"))
        return rc;
    torvel::AlarmFilter filter;
    if (!torvel::BuildAlarmFilter(cond, filter) || cond.pageStart < 0)
        return SVC_ERR_INVALID_PARAM;
    // A negative page size becomes -1, which SQLite's LIMIT takes as no limit. Such unlimited
    // queries never keep a cursor.
    const long long lLimit = cond.pageSize < 0 ? -1 : cond.pageSize;
    // Ties the cursor to both filter and page size. Filter key K with size 20 gives "K#20", so a
    // request with another size never continues this cursor.
    const std::string strKey = torvel::FilterKey(filter) + '#' + std::to_string(lLimit);
    Site::AlarmPageCursor cursor;
    {
        std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
        // Copied under the lock, so the query itself runs without holding the alarm mutex.
        cursor = m_pSite->alarmPageCursor;
    }
    // The page that follows the last one of the same query starts after that page's last row.
    const bool bContinues = cursor.strKey == strKey && cursor.lEnd == cond.pageStart && cond.pageStart > 0;
    std::list<CAlarmBean> lst;
    long long lLastTime = 0;
    bool bOk = true;
    m_pSite->store().read([&](sqlite3* db) {
        // The continuation's bound comes first: the time index is then entered at the last row
        // rather than at the top of the condition's own range.
        std::string strWhere = filter.strWhere;
        if (bContinues) {
            // Selects the rows that follow (lTime, lId) in descending order: an older time, or the
            // same time with a smaller id.
            const std::string strAfter = "WHERE time <= ? AND (time < ? OR id < ?)";
            // substr(6) drops the filter's leading "WHERE ", so its conditions are joined in
            // parentheses after the continuation bound.
            strWhere = strWhere.empty() ? strAfter : strAfter + " AND (" + strWhere.substr(6) + ")";
        }
        const std::string strSql = std::string("SELECT ") + kAlarmColumns + " FROM alarm " + strWhere +
                                   " ORDER BY time DESC, id DESC LIMIT ? OFFSET ?";
        torvel::Stmt st(db, strSql.c_str());
        // Placeholder numbers must follow the SQL text: first the three continuation values, then
        // the filter's values, then LIMIT and OFFSET.
        int nNext = 1;
        if (bContinues) {
            st.bind(nNext++, cursor.lTime);
            st.bind(nNext++, cursor.lTime);
            st.bind(nNext++, cursor.lId);
        }
        torvel::BindAlarmFilter(st, filter, nNext);
        nNext += static_cast<int>(filter.values.size());
        st.bind(nNext, lLimit);
        // A continuation has already sought past the last row, so its offset is 0.
        st.bind(nNext + 1, bContinues ? 0LL : static_cast<long long>(cond.pageStart));
        while (st.next()) {
            // Column 5 is time, in the order of kAlarmColumns. The value from the last row becomes
            // the cursor's time.
            lLastTime = st.i64(5);
            lst.push_back(Site::AlarmFromRow(st));
        }
        bOk = st.ok() && !st.failed();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    {
        std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
        Site::AlarmPageCursor& kept = m_pSite->alarmPageCursor;
        // An empty page or an unlimited query clears the cursor, so the next request uses a plain
        // OFFSET.
        if (lst.empty() || lLimit < 0) {
            kept = Site::AlarmPageCursor();
        } else {
            kept.strKey = strKey;
            // lEnd is the pageStart that will continue this cursor: pageStart 20 with 20 rows
            // gives 40.
            kept.lEnd = cond.pageStart + static_cast<long long>(lst.size());
            kept.lTime = lLastTime;
            kept.lId = lst.back().m_lAlarmId;
        }
    }
    lstAlarm.splice(lstAlarm.end(), lst);
    return SVC_OK;
}

// Second step after the count overload: returns the kept ids from nOffset up to nOffset+nCount. A
// negative offset, an offset past the end, or a zero count returns SVC_OK with nothing added.
int CServiceManager::AlarmGetElement(int nOffset, unsigned int nCount, std::list<CAlarmBean>& lstAlarm)
{
    if (int rc = m_pSite->enter("AlarmGetElement"))
        return rc;
    std::vector<long long> page;
    {
        std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
        const std::vector<long long>& ids = m_pSite->alarmQueryIds;
        if (nOffset < 0 || static_cast<size_t>(nOffset) >= ids.size() || nCount == 0)
            return SVC_OK;
        // Clamped to the list's end: 25 ids with offset 20 and count 10 give an end of 25, so five
        // ids.
        const size_t nEnd = std::min(ids.size(), static_cast<size_t>(nOffset) + nCount);
        // The ids are copied so the lock is released before the database read.
        page.assign(ids.begin() + nOffset, ids.begin() + static_cast<std::ptrdiff_t>(nEnd));
    }
    std::map<long long, CAlarmBean> found;
    bool bOk = true;
    m_pSite->store().read([&](sqlite3* db) {
        std::string strIn;
        // One placeholder per id, so three ids give "?,?,?".
        for (size_t i = 0; i < page.size(); ++i)
            strIn += i == 0 ? "?" : ",?";
        const std::string strSql = std::string("SELECT ") + kAlarmColumns + " FROM alarm WHERE id IN (" + strIn + ")";
        torvel::Stmt st(db, strSql.c_str());
        for (size_t i = 0; i < page.size(); ++i)
            st.bind(static_cast<int>(i) + 1, page[i]);
        while (st.next()) {
            CAlarmBean a = Site::AlarmFromRow(st);
            // An IN query returns rows in no set order, so they are keyed by id here and put back
            // in kept order below.
            found[a.m_lAlarmId] = a;
        }
        bOk = st.ok() && !st.failed();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    // In the kept order; a record deleted since the count is left out.
    for (long long lId : page) {
        auto it = found.find(lId);
        if (it != found.end())
            lstAlarm.push_back(it->second);
    }
    return SVC_OK;
}

// Marks each listed alarm as checked, with the logged-in user, one local timestamp and the remark.
// Every result after the Guard is created passes through guard.done.
int CServiceManager::AlarmCheck(const std::list<long long>& lstAlarmId, const char* pszRemark)
{
    if (int rc = m_pSite->enter("AlarmCheck"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmCheck");
    if (int rc = guard.refused())
        return rc;
    const std::string strRemark = pszRemark ? pszRemark : "";
    if (QString::fromUtf8(strRemark.c_str()).toUcs4().size() > kMaxRemarkChars)
        return guard.done(SVC_ERR_INVALID_PARAM);
    // An empty list succeeds before any login is required.
    if (lstAlarmId.empty())
        return guard.done(SVC_OK);
    std::string strUser;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        // Unlike the history calls, checking needs a live login. A session kept after log-out is
        // not enough.
        if (!m_pSite->bLoggedIn)
            return guard.done(SVC_ERR_USER_OFFLINE);
        // Only the user name is recorded, without the server prefix that history keys use.
        strUser = m_pSite->current.m_strUserName;
    }
    const std::string strTime =
        CCommonUtil::GetLocalTimeString(static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()));
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "UPDATE alarm SET checked=1, check_user=?, check_time=?, remark=? WHERE id=?");
        for (long long lId : lstAlarmId) {
            // The first failed update stops the loop, and the write callback returns false.
            if (!st.bind(1, strUser).bind(2, strTime).bind(3, strRemark).bind(4, lId).run())
                return false;
        }
        return true;
    });
    return guard.done(bOk ? SVC_OK : SVC_ERR_DB_OPERATION);
}

// Finds the alarm by source, time and type, then lists one URL for each of its SnapshotCount
// snapshots.
int CServiceManager::AlarmFindAlarmSnapShotURL(long long lSrcId, N_TIME_T tAlarmTime, int nAlarmType,
                                               std::list<CAlarmSnapshotPic>& lstPic)
{
    if (int rc = m_pSite->enter("AlarmFindAlarmSnapShotURL"))
        return rc;
    if (!HasSnapshots(nAlarmType))
        return SVC_ERR_NO_ALARM_PICTURE;
    // The whole source id is the key: the channels of one device share the low 32 bits of
    // theirs. Of two alarms of one source, second and type, the older answers.
    long long lAlarmId = 0;
    m_pSite->store().read([&](sqlite3* db) {
        // Of several matches, ORDER BY id with LIMIT 1 takes the lowest id.
        torvel::Stmt st(db, "SELECT id FROM alarm WHERE time=? AND type=? AND src=? ORDER BY id LIMIT 1");
        st.bind(1, static_cast<long long>(tAlarmTime)).bind(2, nAlarmType).bind(3, lSrcId);
        if (st.next())
            lAlarmId = st.i64(0);
    });
    // lAlarmId stays 0 when no row matched.
    if (lAlarmId == 0)
        return SVC_ERR_NO_MATCH_FOUND;
    for (int i = 0; i < SnapshotCount(lAlarmId); ++i) {
        CAlarmSnapshotPic pic;
        pic.m_nIndex = i;
        pic.m_strUrl = "sim://alarm/" + std::to_string(lAlarmId) + "/snapshot?index=" + std::to_string(i);
        lstPic.push_back(pic);
    }
    return SVC_OK;
}

// Reads the alarm id and index back out of a snapshot URL and re-reads the alarm's time and
// source. It then renders a still from the media engine and saves it as JPEG at pszFile with
// ".jpg" added.
int CServiceManager::AlarmSaveSnapshotFile(const CAlarmSnapshotPic& pic, const char* pszFile)
{
    if (int rc = m_pSite->enter("AlarmSaveSnapshotFile"))
        return rc;
    if (!pszFile || !*pszFile)
        return SVC_ERR_INVALID_PARAM;
    const QUrl url(QString::fromStdString(pic.m_strUrl));
    // For the example URL, the path "/21/snapshot" splits into ["21","snapshot"], and the first
    // part is the id.
    const QStringList lstPath = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool bIdOk = false;
    const long long lAlarmId = lstPath.value(0).toLongLong(&bIdOk);
    if (url.scheme() != QLatin1String("sim") || url.host() != QLatin1String("alarm") || !bIdOk)
        return SVC_ERR_INVALID_PARAM;
    bool bFound = false;
    N_TIME_T tAlarm = 0;
    std::string strSource;
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT time, src_name FROM alarm WHERE id=?");
        st.bind(1, lAlarmId);
        if (st.next()) {
            tAlarm = st.i32(0);
            strSource = st.text(1);
            bFound = true;
        }
    });
    // A missing or non-numeric index becomes 0 through toInt.
    const int nIndex = QUrlQuery(url).queryItemValue(QStringLiteral("index")).toInt();
    // The index must fit the same count rule as the listing: id 21 allows 0 to 4.
    if (!bFound || nIndex < 0 || nIndex >= SnapshotCount(lAlarmId))
        return SVC_ERR_NOT_FOUND;
    // The camera's picture around the alarm time, one second apart per snapshot.
    const N_TIME_T tAt = tAlarm + nIndex;
    const QImage img = torvel::MediaEngine::Still(strSource, tAt, 1);
    // ".jpg" is always appended, so "a" is saved as "a.jpg".
    const QString strPath = QString::fromLocal8Bit(pszFile) + QStringLiteral(".jpg");
    // Saved with JPEG quality 85.
    return img.save(strPath, "JPG", 85) ? SVC_OK : SVC_ERR_FILE_WRITE;
}

// Returns 1 for a type in the fixed set and 0 otherwise, as an int.
int CServiceManager::IsRecoverAlarm(int nAlarmType)
{
    static const std::set<int> kRecover = {24, 302, 502, 504, 506, 602, 902, 907, 910, 912, 916, 919};
    return kRecover.count(nAlarmType) ? 1 : 0;
}

int CServiceManager::AlarmTriggerEmergency(long long lDevId)
{
    if (int rc = m_pSite->enter("AlarmTriggerEmergency"))
        return rc;
    // SVC_ERR_NOT_FOUND is returned whenever raiseAlarm reports false.
    return m_pSite->raiseAlarm(1200, lDevId, 4) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::AlarmInitSubType()
{
    // The names are fixed English texts in the simulation; nothing to re-read.
    return m_pSite->enter("AlarmInitSubType");
}

// Replaces both chosen lists together once every id is checked. Sizes are checked first, so 17 ids
// give SVC_ERR_RANGE even if some are unknown. A door id such as 100400 in lstPanel gives
// SVC_ERR_INVALID_PARAM.
int CServiceManager::InitAlarmSubType(const std::list<long long>& lstPanel, const std::list<long long>& lstDoor)
{
    if (int rc = m_pSite->enter("InitAlarmSubType"))
        return rc;
    if (lstPanel.size() > kMaxChosenSubTypes || lstDoor.size() > kMaxChosenSubTypes)
        return SVC_ERR_RANGE;
    for (long long id : lstPanel) {
        if (!KnownSubType(id) || IsDoorSubType(id))
            return SVC_ERR_INVALID_PARAM;
    }
    for (long long id : lstDoor) {
        if (!KnownSubType(id) || !IsDoorSubType(id))
            return SVC_ERR_INVALID_PARAM;
    }
    std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
    return StoreChosenSubTypes(m_pSite, lstPanel, lstDoor);
}

int CServiceManager::CheckAlarmSubType(long long lSubType)
{
    if (int rc = m_pSite->enter("CheckAlarmSubType"))
        return rc;
    // An id already chosen returns SVC_OK without a write. A full list refuses a new id with
    // SVC_ERR_RANGE.
    return ChangeChosenSubTypes(m_pSite, lSubType, [lSubType](std::list<long long>& chosen) {
        if (std::find(chosen.begin(), chosen.end(), lSubType) != chosen.end())
            return SVC_OK;
        if (chosen.size() >= kMaxChosenSubTypes)
            return SVC_ERR_RANGE;
        chosen.push_back(lSubType);
        return SVC_OK;
    });
}

int CServiceManager::RemoveAlarmSubType(long long lSubType)
{
    if (int rc = m_pSite->enter("RemoveAlarmSubType"))
        return rc;
    // Removing an id that is not chosen leaves the list equal, so nothing is written.
    return ChangeChosenSubTypes(m_pSite, lSubType, [lSubType](std::list<long long>& chosen) {
        chosen.remove(lSubType);
        return SVC_OK;
    });
}

// The panel and door groups come from the chosen lists as they stand now. Every other group comes
// from a fixed table. Results are appended to lstType.
int CServiceManager::GetAlarmType(int nGroup, std::list<long long>& lstType)
{
    if (int rc = m_pSite->enter("GetAlarmType"))
        return rc;
    static const std::map<int, std::list<long long>> kGroups = {
        {ALARM_GROUP_DEVICE, {1, 9, 11, 12, 14, 16, 18, 19, 22, 23, 24, 507, 508}},
        {ALARM_GROUP_SYSTEM, {300, 301, 302, 303}},
        {ALARM_GROUP_VIDEO, {501, 502, 503, 504, 505, 506}},
        {ALARM_GROUP_VCA,
         {903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 915, 916, 917, 918, 919, 920, 921, 922}},
        {ALARM_GROUP_INPUT, {601, 602}},
        {ALARM_GROUP_EXTERNAL, {0, 1}},
        {ALARM_GROUP_EVENT, {901, 902, 1200}},
        {ALARM_GROUP_NONE, {}},
    };
    if (nGroup == ALARM_GROUP_PANEL || nGroup == ALARM_GROUP_DOOR) {
        std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
        const auto& chosen = nGroup == ALARM_GROUP_PANEL ? m_pSite->lstPanelSubType : m_pSite->lstDoorSubType;
        lstType.insert(lstType.end(), chosen.begin(), chosen.end());
        return SVC_OK;
    }
    auto it = kGroups.find(nGroup);
    // A group in neither the table nor the two chosen lists is refused.
    if (it == kGroups.end())
        return SVC_ERR_INVALID_PARAM;
    lstType.insert(lstType.end(), it->second.begin(), it->second.end());
    return SVC_OK;
}

int CServiceManager::AlarmGetSubTypeName(long long lSubType, std::string& strName)
{
    if (int rc = m_pSite->enter("AlarmGetSubTypeName"))
        return rc;
    // The names are the library's own texts, handed over in the session's language.
    const bool bChinese = torvel::ChineseSession(m_pSite);
    for (const SubType& s : kSubTypes) {
        if (s.lId == lSubType) {
            strName = torvel::SessionText(bChinese, s.pszName, s.pszChs);
            return SVC_OK;
        }
    }
    return SVC_ERR_NOT_FOUND;
}

int CServiceManager::AlarmGetSubTypeList(std::list<long long>& lstSubType)
{
    if (int rc = m_pSite->enter("AlarmGetSubTypeList"))
        return rc;
    // Appends in catalogue order.
    for (const SubType& s : kSubTypes)
        lstSubType.push_back(s.lId);
    return SVC_OK;
}

int CServiceManager::IsDeviceAlarm(int nAlarmType, long long lSrcId)
{
    Q_UNUSED(lSrcId);
    // Device and system alarms name a device; every other alarm a channel.
    static const std::set<int> kDeviceTypes = {1,  9,  11,  12,  14,  16,  18,  19,  22,
                                               23, 24, 300, 301, 302, 303, 507, 508, 1200};
    // Decided by the alarm type alone: 1 for a type in the set, 0 otherwise.
    return kDeviceTypes.count(nAlarmType) ? 1 : 0;
}
