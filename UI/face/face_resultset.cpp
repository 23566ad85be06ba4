#include "face_resultset.h"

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

int FaceResultSet::CountOther(const CAlarmQueryCond& cond, int nRecordType, int& nTotal)
{
    const int nResult = Svc()->FaceAlarmQueryElement(cond, nRecordType, nTotal);
    if (nResult == 0)
        ResultSetOwner::Claim(ResultSetOwner::Face, nRecordType);
    return nResult;
}
