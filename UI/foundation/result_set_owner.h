#pragma once
// The service library keeps one result set per record family and record type: a count query
// replaces it and every later page fetch of that type reads it. Pages that share a type learn
// here whether the set they counted is still the one kept, before they read a page of it.

#include "AlarmBeans.h"

#include <QtGlobal>

#include <functional>

class ResultSetOwner
{
public:
    // The stand-in families that keep result sets of their own.
    enum Family { Face = 0, Vehicle = 1 };

    // Records that a count query of (family, type) has just replaced the kept set; the token
    // names that set. Call it after every successful count, whoever made it.
    static quint64 Claim(int nFamily, int nRecordType);
    // Whether the kept set of (family, type) is still the one that Claim named with this token.
    static bool Holds(int nFamily, int nRecordType, quint64 nToken);

    // A page's own set: its last search, counted with the family's count call, its total, and
    // whether the kept set is still the one that search made.
    using CountCall = std::function<int(const CAlarmQueryCond& cond, int nRecordType, int& nTotal)>;
    ResultSetOwner(int nFamily, int nRecordType, CountCall count);

    // Counts cond; on success it is the page's search and the kept set is the page's. The
    // library's code.
    int Count(const CAlarmQueryCond& cond);
    // Counts the last search again when the kept set is no longer the page's (bRecounted then
    // true); the library's code. Call only after a successful Count.
    int Ensure(bool& bRecounted);
    // Forgets the search: until the next Count the page has no set of its own.
    void Forget();
    // Whether a search was counted.
    bool HasSearch() const { return m_nToken != 0; }
    int Total() const { return m_nTotal; }

private:
    int m_nFamily;
    int m_nRecordType;
    CountCall m_count;
    // the last search, its total and the token of the set it made; no token before the first
    CAlarmQueryCond m_cond;
    int m_nTotal;
    quint64 m_nToken;
};
