#include "face_resultset.h"

#include "face_pager.h"
#include "result_set_owner.h"
#include "svc_access.h"

FaceResultSet::FaceResultSet(int nRecordType) : m_nRecordType(nRecordType), m_nTotal(0), m_nToken(0) {}

int FaceResultSet::Count(const CAlarmQueryCond& cond)
{
    int nTotal = 0;
    const int nResult = Svc()->FaceAlarmQueryElement(cond, m_nRecordType, nTotal);
    if (nResult != 0)
        return nResult;
    m_cond = cond;
    m_nTotal = nTotal;
    m_nToken = ResultSetOwner::Claim(ResultSetOwner::Face, m_nRecordType);
    return 0;
}

int FaceResultSet::Ensure(bool& bRecounted)
{
    bRecounted = false;
    if (ResultSetOwner::Holds(ResultSetOwner::Face, m_nRecordType, m_nToken))
        return 0;
    bRecounted = true;
    // A copy: Count replaces the search it is given.
    const CAlarmQueryCond cond = m_cond;
    return Count(cond);
}

int FaceResultSet::ReadPage(FacePager& pager, std::list<CFaceAlarmLogInfo>& lstRecord, bool& bRead)
{
    bRead = false;
    if (!HasSearch())
        return 0;
    bool bRecounted = false;
    if (const int nResult = Ensure(bRecounted))
        return nResult;
    // The set may have shrunk since the page was chosen.
    if (bRecounted)
        pager.KeepWithin(m_nTotal);
    const int nSize = pager.PageSize();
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
