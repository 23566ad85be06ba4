/*
 * Works through the records on a task thread, counting adds against the allowance and recording
 * refusals for the owner.
 */
#include "dev_add_thread.h"

#include "ServiceManager.h"

DevAddThread::DevAddThread(const QList<CDeviceBean>& lstDevices, ORG_ID lGroupId, int nCanAdd)
    : m_lstDevices(lstDevices), m_lGroupId(lGroupId), m_nCanAdd(nCanAdd), m_nAdded(0), m_nRefused(0), m_nFirstRefusal(0)
{
}

int DevAddThread::DoTask()
{
    int nLeft = m_nCanAdd;
    for (CDeviceBean dev : qAsConst(m_lstDevices)) {
        if (nLeft <= 0)
            break;
        // Only the loop's copy is changed; the stored list keeps its ids.
        dev.m_lDevId = -1;
        const int nResult = CServiceManager::GetInstance()->DevAddElement(dev, m_lGroupId);
        if (nResult == 0) {
            --nLeft;
            ++m_nAdded;
        } else if (m_nRefused++ == 0) {
            m_nFirstRefusal = nResult;
        }
    }
    return 0;
}
