#pragma once
// The condition items of alarm history queries turned into an SQL WHERE clause over the alarm
// table with bound values, so that no part of a value is ever executed. An item the alarm
// history does not know rejects the whole condition.

#include "AlarmBeans.h"

#include <string>
#include <vector>

namespace torvel {

struct AlarmFilter
{
    struct Value
    {
        bool bText = false;
        long long lNumber = 0;
        std::string strText;
    };
    std::string strWhere;    // "" or "WHERE ..." with ? placeholders
    bool bTimeBound = false; // an item bounds the alarm time
    std::vector<Value> values;
};

bool BuildAlarmFilter(const CAlarmQueryCond& cond, AlarmFilter& filter);

// The same over the face record table, for one record type: time, alarm source, alarm type
// and, for blacklist alarms, the member's name, ID number, gender and date of birth.
bool BuildFaceFilter(const CAlarmQueryCond& cond, int nRecordType, AlarmFilter& filter);

// The same over the vehicle record table, for one record type (the records whose flags have
// that bit): time, camera name and plate (contained, case-insensitive), vehicle type, plate and
// vehicle colour, and the cause, where "5" stands for any cause.
bool BuildVehicleFilter(const CAlarmQueryCond& cond, int nRecordType, AlarmFilter& filter);

class Stmt;
class Store;
// Binds a filter's values to its placeholders, from the nFirst one on.
void BindAlarmFilter(Stmt& st, const AlarmFilter& filter, int nFirst = 1);
// The ids of the rows of a table that the filter selects, in the given order ("ORDER BY ...");
// false when the store failed.
bool SelectIds(Store& store, const char* pszTable, const AlarmFilter& filter, const std::string& strOrder,
               std::vector<long long>& ids);

// Pieces of a filter for other record tables: "column LIKE ?" matching the text anywhere in the
// column, its wildcards taken literally; a bound number; a whole decimal number.
std::string ContainsFilter(const char* pszColumn, const std::string& strValue, AlarmFilter& filter);
void AddFilterNumber(AlarmFilter& filter, long long lValue);
bool ParseFilterNumber(const std::string& strValue, long long& lValue);
// A filter's text and values as one string: two queries with the same key select the same rows.
std::string FilterKey(const AlarmFilter& filter);

// Door access control sub-types are 100400-100999; other sub-type ids are alarm control panel.
bool IsDoorSubTypeId(long long lId);

} // namespace torvel
