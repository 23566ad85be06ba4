/*
 * Runs one search per condition through the service manager, for all record types over that
 * condition's span. Lists that are not empty are kept by channel, failures are counted, and the
 * first failure's code is kept. DoTask returns 0 even when every search fails.
 */
#include "search_record_thread.h"

#include "ServiceManager.h"

SearchRecordThread::SearchRecordThread(const QList<CRecordBean>& lstCondition)
    : m_lstCondition(lstCondition), m_nFound(0), m_nFailed(0), m_nFirstError(0)
{
}

int SearchRecordThread::DoTask()
{
    // Results are cleared on each run, but the found flag and failure counts are not.
    m_mapResult.clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (const CRecordBean& cond : m_lstCondition) {
        RECORD_LIST lst;
        const int nResult =
            pSvc->AvSearchRecord(cond.lChnId, cond.enSrc, RECORD_TYPE_ALL, cond.lBeginTime, cond.lEndTime, lst);
        if (nResult != 0) {
            if (m_nFailed++ == 0)
                m_nFirstError = nResult;
            continue;
        }
        if (lst.empty())
            continue;
        m_nFound = 1;
        // A channel searched twice keeps its first list.
        m_mapResult.emplace(cond.lChnId, std::move(lst));
    }
    return 0;
}
