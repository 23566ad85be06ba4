#pragma once
// The text condition language of operation-log queries: clauses such as "fl_log_type= 2 ",
// "fl_log_user LIKE '%bo%'", "fl_log_time BETWEEN 'a' AND 'b' " or "fl_log_user IN ('a','b')",
// joined by "AND ". The condition is parsed into an SQL WHERE clause with bound values, so no
// part of the text is ever executed; a malformed clause rejects the whole condition.

#include <string>
#include <vector>

namespace torvel {

struct LogFilter
{
    std::string strWhere;            // "" or "WHERE …" with ? placeholders
    std::vector<std::string> values; // bound in order; numbers as decimal text
};

bool ParseLogCondition(const char* pszCondition, LogFilter& filter);

} // namespace torvel
