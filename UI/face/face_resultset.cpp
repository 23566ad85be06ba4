/*
 * Ties a face record page to the library's kept set of one record type. Counts go through a
 * ResultSetOwner tagged Face and the type, whose counting calls the service's alarm query.
 * CountOther counts for another owner and claims the set for it.
 */
#include "face_resultset.h"

#include "face_pager.h"
#include "result_set_owner.h"
#include "svc_access.h"

FaceResultSet::FaceResultSet(int nRecordType)
    : m_nRecordType(nRecordType),
      m_owner(ResultSetOwner::Face, nRecordType, [](const CAlarmQueryCond& cond, int nType, int& nTotal) {
          return Svc()->FaceAlarmQueryElement(cond, nType, nTotal);
      })
{
}

int FaceResultSet::ReadPage(FacePager& pager, std::list<CFaceAlarmLogInfo>& lstRecord, bool& bRead)
{
    bRead = false;
    if (!HasSearch())
        return 0;
    bool bRecounted = false;
    // A failed recount returns the library's code as is, with bRead still false.
    if (const int nResult = Ensure(bRecounted))
        return nResult;
    // The set may have shrunk since the page was chosen.
    if (bRecounted)
        pager.KeepWithin(Total());
    const int nSize = pager.PageSize();
    // A page box below 1 reads page 1; with 20 per page, page 3 starts at record 40.
    const long long nPage = qMax(1LL, pager.PageBox());
    if (const int nResult =
            Svc()->FaceAlarmGetElement(static_cast<int>(nSize * (nPage - 1)), nSize, m_nRecordType, lstRecord))
        return nResult;
    bRead = true;
    return 0;
}

int FaceResultSet::CountOther(const CAlarmQueryCond& cond, int nRecordType, int& nTotal)
{
    const int nResult = Svc()->FaceAlarmQueryElement(cond, nRecordType, nTotal);
    if (nResult == 0)
        ResultSetOwner::Claim(ResultSetOwner::Face, nRecordType);
    return nResult;
}
