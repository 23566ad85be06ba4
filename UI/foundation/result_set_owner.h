#pragma once
// The service library keeps one result set per record family and record type: a count query
// replaces it and every later page fetch of that type reads it. Pages that share a type learn
// here whether the set they counted is still the one kept, before they read a page of it.

#include <QtGlobal>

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
};
