/*
 * The run works on its own copy of the device list and rebuilds the failure list from empty, so
 * each run reports only its own refusals.
 */
#include "time_sync_thread.h"

#include "ServiceManager.h"

TimeSyncThread::TimeSyncThread() : QThread(nullptr), m_bStop(false) {}

void TimeSyncThread::SetDevList(const QList<qint64>& lstDevIds)
{
    m_lstDevIds = lstDevIds;
}

void TimeSyncThread::Stop()
{
    m_bStop = true;
}

void TimeSyncThread::run()
{
    const QList<qint64> lstDevIds = m_lstDevIds;
    m_lstFailed.clear();
    for (qint64 lDevId : lstDevIds) {
        if (m_bStop)
            break;
        const int nResult = CServiceManager::GetInstance()->DevSyncTime(lDevId);
        if (nResult != 0)
            m_lstFailed.append(qMakePair(lDevId, nResult));
    }
}
