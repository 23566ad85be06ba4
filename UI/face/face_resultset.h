#pragma once
// A face record page's own result set in the library: the page's last search, counted once, and
// whether the set the library keeps for the record type is still that one. Any count of the type
// (another page's search, an export) replaces the kept set; the page then counts its search again
// before it reads a page of it.

#include "AlarmBeans.h"
#include "RecognitionBeans.h"
#include "result_set_owner.h"

#include <QtGlobal>

#include <list>

class FacePager;

class FaceResultSet
{
public:
    explicit FaceResultSet(int nRecordType);

    // Counts cond; on success it is the page's search and the kept set is the page's. The
    // library's code.
    int Count(const CAlarmQueryCond& cond) { return m_owner.Count(cond); }
    // Counts the last search again when the kept set is no longer the page's (bRecounted then
    // true); the library's code. Call only after a successful Count.
    int Ensure(bool& bRecounted) { return m_owner.Ensure(bRecounted); }
    // The page the pager's box names, from the page's own set: its search is counted again first
    // when another count replaced the set, and the box then kept within the pages there are. The
    // library's code; before the first search nothing is read (0, and bRead false).
    int ReadPage(FacePager& pager, std::list<CFaceAlarmLogInfo>& lstRecord, bool& bRead);
    // Whether a search was counted.
    bool HasSearch() const { return m_owner.HasSearch(); }
    int Total() const { return m_owner.Total(); }

    // A count that is no page's own, such as an export's: the page's set is gone after it.
    static int CountOther(const CAlarmQueryCond& cond, int nRecordType, int& nTotal);

private:
    int m_nRecordType;
    ResultSetOwner m_owner;
};
