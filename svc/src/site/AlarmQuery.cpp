/*
 * Turns the condition items of an alarm query into SQL WHERE text with ? placeholders, and appends
 * each bound value to the filter in the same order as its placeholder. Each table family has its
 * own item reader: ItemClause for alarms, FaceItemClause and VehicleItemClause. BuildAlarmFilter
 * or BuildRecordFilter joins their clauses with AND. If a reader refuses an item, the build
 * returns false and the caller's filter is left as it was, because the work is done on a local
 * filter that is copied out only at the end. BindAlarmFilter later walks the values in that order,
 * so each clause must add its values in the order its ? marks appear.
 */
#include "AlarmQuery.h"

#include "store/Store.h"

#include <cerrno>
#include <cstdlib>

namespace torvel {

namespace {

// Only the key and op pairs that a reader's switch accepts are allowed. Any other key, or a known
// key with another op, fails the whole build.
enum Key { kKeyTime = 1, kKeyType = 2, kKeySource = 3, kKeyLevel = 4, kKeyChecked = 5, kKeyUser = 6, kKeySubType = 10 };
enum Op { kOpEqual = 0, kOpFrom = 3, kOpTo = 4, kOpContains = 5, kOpClose = 7, kOpList = 9 };

// Sub-type ids of panels and doors stand for alarms of type 701/801 of that sub-type when they
// appear in a type list (the groups 5005/5006 list the chosen sub-types).
const long long kFirstSubTypeId = 100000;

// Accepts only a base-10 integer that uses up the whole string. "12x" stops at 'x' and fails, and
// an out-of-range value sets errno and fails. strtoll skips leading whitespace, so " 12" passes.
bool ParseNumber(const std::string& s, long long& l)
{
    // Checked first because strtoll on "" leaves pEnd on the terminator, which would report 0 as a
    // good parse.
    if (s.empty())
        return false;
    // strtoll sets errno only on failure, so a value left over from an earlier call would reject a
    // good number.
    errno = 0;
    char* pEnd = nullptr;
    l = std::strtoll(s.c_str(), &pEnd, 10);
    return errno == 0 && pEnd && *pEnd == '\0';
}

// Splits on commas and parses each piece, so "3,5" gives {3,5}. An empty string is an empty list.
// An empty piece, as in "3,,5" or a trailing comma, fails because ParseNumber refuses "".
bool ParseList(const std::string& s, std::vector<long long>& lst)
{
    lst.clear();
    if (s.empty())
        return true;
    size_t nStart = 0;
    for (;;) {
        const size_t nComma = s.find(',', nStart);
        long long l = 0;
        // On the last piece nComma is npos, and npos - nStart as the length makes substr take the
        // rest of the string.
        if (!ParseNumber(s.substr(nStart, nComma - nStart), l))
            return false;
        lst.push_back(l);
        if (nComma == std::string::npos)
            return true;
        nStart = nComma + 1;
    }
}

void AddNumber(AlarmFilter& f, long long l)
{
    AlarmFilter::Value v;
    v.lNumber = l;
    f.values.push_back(v);
}

void AddText(AlarmFilter& f, const std::string& s)
{
    AlarmFilter::Value v;
    v.bText = true;
    v.strText = s;
    f.values.push_back(v);
}

// Returns n question marks joined by commas, so 3 gives "?,?,?".
std::string Placeholders(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += i == 0 ? "?" : ",?";
    return s;
}

// "column IN (?,...)" over the numbers; an empty list matches nothing.
std::string InList(const char* pszColumn, const std::vector<long long>& lst, AlarmFilter& f)
{
    // Adds no value for the empty case, so the values stay in step with the placeholders.
    if (lst.empty())
        return "0";
    // The values go in before the text is returned, so the caller must place this text after any
    // text whose values were added earlier.
    for (long long l : lst)
        AddNumber(f, l);
    return std::string(pszColumn) + " IN (" + Placeholders(lst.size()) + ")";
}

// LIKE treats % and _ as wildcards: escape them so the text matches as it stands.
std::string LikePattern(const std::string& s)
{
    // Wraps the text in % on both sides and puts a backslash before each %, _ and backslash.
    // "5%_a" becomes "%5\%\_a%".
    std::string strOut = "%";
    for (char c : s) {
        if (c == '%' || c == '_' || c == '\\')
            strOut += '\\';
        strOut += c;
    }
    return strOut + "%";
}

// "column LIKE ?" matching the text anywhere in the column.
std::string ContainsClause(const char* pszColumn, const std::string& strValue, AlarmFilter& f)
{
    AddText(f, LikePattern(strValue));
    // The C++ literal '\\' gives ESCAPE '\' in SQL, which is the escape character LikePattern
    // inserts.
    return std::string(pszColumn) + " LIKE ? ESCAPE '\\'";
}

// Sorts the listed ids into plain types, door sub-types and panel sub-types, and ORs one clause
// for each non-empty group in that order. "5,100401,100002" gives (type IN (?) OR (type = 701 AND
// subtype IN (?)) OR (type = 801 AND subtype IN (?))) with the values 5, 100002, 100401.
bool TypeClause(const std::string& strValue, AlarmFilter& f, std::string& strSql)
{
    std::vector<long long> lst;
    if (!ParseList(strValue, lst))
        return false;
    std::vector<long long> lstType, lstPanel, lstDoor;
    for (long long l : lst) {
        if (l < kFirstSubTypeId)
            lstType.push_back(l);
        else if (IsDoorSubTypeId(l))
            lstDoor.push_back(l);
        else
            lstPanel.push_back(l);
    }
    std::string strOr;
    auto add = [&strOr](const std::string& s) { strOr += strOr.empty() ? s : " OR " + s; };
    if (!lstType.empty())
        add(InList("type", lstType, f));
    if (!lstPanel.empty())
        add("(type = 701 AND " + InList("subtype", lstPanel, f) + ")");
    if (!lstDoor.empty())
        add("(type = 801 AND " + InList("subtype", lstDoor, f) + ")");
    // An empty list, which ParseList allows, gives "0", so the type item matches no row.
    strSql = strOr.empty() ? std::string("0") : "(" + strOr + ")";
    return true;
}

// An empty strSql together with true means the item is accepted but adds no condition.
bool ItemClause(const CAlarmQueryCondItem& item, AlarmFilter& f, std::string& strSql)
{
    long long l = 0;
    std::vector<long long> lst;
    switch (item.key) {
    case kKeyTime:
        // A time item with kOpClose is accepted and leaves the WHERE text unchanged.
        if (item.op == kOpClose) {
            strSql.clear();
            return true;
        }
        if ((item.op != kOpFrom && item.op != kOpTo) || !ParseNumber(item.value, l))
            return false;
        strSql = item.op == kOpFrom ? "time >= ?" : "time <= ?";
        AddNumber(f, l);
        f.bTimeBound = true;
        return true;
    case kKeyType:
        return item.op == kOpList && TypeClause(item.value, f, strSql);
    case kKeySource:
        if (item.op != kOpContains)
            return false;
        strSql = ContainsClause("src_name", item.value, f);
        return true;
    case kKeyLevel:
        if (item.op != kOpList || !ParseList(item.value, lst))
            return false;
        strSql = InList("level", lst, f);
        return true;
    case kKeySubType:
        if (item.op != kOpList || !ParseList(item.value, lst))
            return false;
        strSql = InList("subtype", lst, f);
        return true;
    case kKeyChecked:
        if (item.op != kOpEqual || !ParseNumber(item.value, l))
            return false;
        // Written as a constant comparison with no bound value. Any nonzero number selects the
        // acknowledged rows.
        strSql = l != 0 ? "checked != 0" : "checked = 0";
        return true;
    case kKeyUser:
        if (item.op != kOpEqual)
            return false;
        strSql = "check_user = ?";
        AddText(f, item.value);
        return true;
    default:
        return false;
    }
}

enum FaceKey { kFaceKeyName = 11, kFaceKeyIdNo = 12, kFaceKeyGender = 13, kFaceKeyBirth = 14 };

// On face records the type is a single alarm_type number compared with kOpEqual, not a list. Only
// time and source are handed to ItemClause.
bool FaceItemClause(const CAlarmQueryCondItem& item, AlarmFilter& f, std::string& strSql)
{
    long long l = 0;
    switch (item.key) {
    case kKeyTime:
    case kKeySource:
        // time and source columns read the same on both tables
        return ItemClause(item, f, strSql);
    case kKeyType:
        if (item.op != kOpEqual || !ParseNumber(item.value, l))
            return false;
        strSql = "alarm_type = ?";
        AddNumber(f, l);
        return true;
    case kFaceKeyName:
    case kFaceKeyIdNo:
    case kFaceKeyBirth:
        if (item.op != kOpContains)
            return false;
        strSql = ContainsClause(item.key == kFaceKeyName ? "name" : item.key == kFaceKeyIdNo ? "id_no" : "birth",
                                item.value, f);
        return true;
    case kFaceKeyGender:
        if (item.op != kOpEqual || !ParseNumber(item.value, l))
            return false;
        strSql = l != 0 ? "gender != 0" : "gender = 0";
        return true;
    default:
        return false;
    }
}

enum VehicleKey {
    kVehicleKeyCamera = 0,
    kVehicleKeyPlate = 15,
    kVehicleKeyType = 16,
    kVehicleKeyPlateColor = 17,
    kVehicleKeyColor = 18,
    kVehicleKeyCause = 19
};
// The cause value that stands for every cause.
const long long kAnyCause = 5;

// Camera name and plate match by containment. The four numeric keys need kOpEqual and a whole
// number.
bool VehicleItemClause(const CAlarmQueryCondItem& item, AlarmFilter& f, std::string& strSql)
{
    long long l = 0;
    switch (item.key) {
    case kKeyTime:
        // the vehicle table keeps the snapshot time in a column of the same name
        return ItemClause(item, f, strSql);
    case kVehicleKeyCamera:
    case kVehicleKeyPlate:
        if (item.op != kOpContains)
            return false;
        strSql = ContainsClause(item.key == kVehicleKeyCamera ? "chn_name" : "plate", item.value, f);
        return true;
    case kVehicleKeyType:
    case kVehicleKeyPlateColor:
    case kVehicleKeyColor:
    case kVehicleKeyCause:
        if (item.op != kOpEqual || !ParseNumber(item.value, l))
            return false;
        // A cause of kAnyCause is accepted but adds no clause, so cause does not restrict the
        // rows.
        if (item.key == kVehicleKeyCause && l == kAnyCause) {
            strSql.clear();
            return true;
        }
        strSql = std::string(item.key == kVehicleKeyType        ? "vehicle_type"
                             : item.key == kVehicleKeyPlateColor ? "plate_color"
                             : item.key == kVehicleKeyColor      ? "vehicle_color"
                                                                 : "cause") +
                 " = ?";
        AddNumber(f, l);
        return true;
    default:
        return false;
    }
}

// "WHERE strFirst AND ..." with a clause of each item as one family reads it, the values of
// strFirst already in f; false, and filter untouched, when the family refuses an item.
bool BuildRecordFilter(const CAlarmQueryCond& cond, const std::string& strFirst, AlarmFilter f,
                       bool (*fnClause)(const CAlarmQueryCondItem&, AlarmFilter&, std::string&), AlarmFilter& filter)
{
    // strFirst is never empty here, so each item's clause can be joined with " AND ". f arrives by
    // value with strFirst's values already in it, so they come before the items' values, just as
    // strFirst's ? comes first.
    std::string strWhere = strFirst;
    for (const CAlarmQueryCondItem& item : cond.items) {
        std::string strSql;
        if (!fnClause(item, f, strSql))
            return false;
        if (!strSql.empty())
            strWhere += " AND " + strSql;
    }
    f.strWhere = "WHERE " + strWhere;
    filter = f;
    return true;
}

} // namespace

bool BuildVehicleFilter(const CAlarmQueryCond& cond, int nRecordType, AlarmFilter& filter)
{
    // Only record types 0 and 1 are accepted, giving bit 1 or bit 2. For example, type 1 gives
    // "(flags & 2) = 2".
    if (nRecordType < 0 || nRecordType > 1)
        return false;
    // Written out, not bound: the store's index of each record type is on this very expression.
    const std::string strBit = std::to_string(1 << nRecordType);
    return BuildRecordFilter(cond, "(flags & " + strBit + ") = " + strBit, AlarmFilter(), VehicleItemClause, filter);
}

bool BuildFaceFilter(const CAlarmQueryCond& cond, int nRecordType, AlarmFilter& filter)
{
    AlarmFilter f;
    // Added before any item's value because "rtype = ?" is the first placeholder in the text.
    AddNumber(f, nRecordType);
    return BuildRecordFilter(cond, "rtype = ?", f, FaceItemClause, filter);
}

// nFirst lets a caller bind its own parameters before the filter's. The filter's values go to
// consecutive indexes in the order they are stored.
void BindAlarmFilter(Stmt& st, const AlarmFilter& filter, int nFirst)
{
    int i = nFirst;
    for (const AlarmFilter::Value& v : filter.values) {
        if (v.bText)
            st.bind(i++, v.strText);
        else
            st.bind(i++, v.lNumber);
    }
}

// strOrder is joined to the WHERE text with no space between them, so a non-empty strOrder needs
// its own leading space.
bool SelectIds(Store& store, const char* pszTable, const AlarmFilter& filter, const std::string& strOrder,
               std::vector<long long>& ids)
{
    bool bOk = false;
    store.read([&](sqlite3* db) {
        const std::string strSql = std::string("SELECT id FROM ") + pszTable + " " + filter.strWhere + strOrder;
        Stmt st(db, strSql.c_str());
        BindAlarmFilter(st, filter);
        // ids is appended to and not cleared, so any ids the caller already holds stay in front.
        while (st.next())
            ids.push_back(st.i64(0));
        bOk = st.ok() && !st.failed();
    });
    return bOk;
}

std::string ContainsFilter(const char* pszColumn, const std::string& strValue, AlarmFilter& filter)
{
    return ContainsClause(pszColumn, strValue, filter);
}

void AddFilterNumber(AlarmFilter& filter, long long lValue)
{
    AddNumber(filter, lValue);
}

bool ParseFilterNumber(const std::string& strValue, long long& lValue)
{
    return ParseNumber(strValue, lValue);
}

// Puts the unit separator 0x1f before each value and tags it 't' or 'n', so the text "5" and the
// number 5 give different keys. For "WHERE level IN (?)" with the number 3 the key is "WHERE level
// IN (?)\x1fn3".
std::string FilterKey(const AlarmFilter& filter)
{
    std::string strKey = filter.strWhere;
    for (const AlarmFilter::Value& v : filter.values) {
        strKey += '\x1f';
        strKey += v.bText ? 't' + v.strText : 'n' + std::to_string(v.lNumber);
    }
    return strKey;
}

bool IsDoorSubTypeId(long long lId)
{
    // Both bounds are inclusive. TypeClause sends every id from kFirstSubTypeId up that falls
    // outside this range to the panel group.
    return lId >= 100400 && lId <= 100999;
}

// There is no leading clause here, unlike BuildRecordFilter. With no items, or only items that add
// nothing, strWhere stays "" and the query selects every row.
bool BuildAlarmFilter(const CAlarmQueryCond& cond, AlarmFilter& filter)
{
    AlarmFilter f;
    std::string strWhere;
    for (const CAlarmQueryCondItem& item : cond.items) {
        std::string strSql;
        if (!ItemClause(item, f, strSql))
            return false;
        if (!strSql.empty())
            strWhere += strWhere.empty() ? strSql : " AND " + strSql;
    }
    f.strWhere = strWhere.empty() ? std::string() : "WHERE " + strWhere;
    filter = f;
    return true;
}

} // namespace torvel
