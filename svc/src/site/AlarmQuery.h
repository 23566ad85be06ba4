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

// Door access control sub-types are 100400-100999; other sub-type ids are alarm control panel.
bool IsDoorSubTypeId(long long lId);

} // namespace torvel
