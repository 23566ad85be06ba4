/*
 * Converts the ids to the library's list type on the task thread and deletes them in one call. A
 * refusal sets the count to 1 and keeps its code.
 */
#include "dev_delete_thread.h"

#include "ServiceManager.h"

#include <list>

DevDeleteThread::DevDeleteThread(const QList<qint64>& lstDevIds)
    : m_lstDevIds(lstDevIds), m_nRefused(0), m_nFirstRefusal(0)
{
}

int DevDeleteThread::DoTask()
{
    std::list<DEV_ID> lstDev;
    for (qint64 lId : qAsConst(m_lstDevIds))
        lstDev.push_back(lId);
    const int nResult = CServiceManager::GetInstance()->DevDelElements(lstDev);
    if (nResult != 0) {
        m_nRefused = 1;
        m_nFirstRefusal = nResult;
    }
    return 0;
}
