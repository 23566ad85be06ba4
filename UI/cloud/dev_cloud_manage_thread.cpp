/*
 * Copies the device ids at construction and sends them with the flag as 1 or 0.
 */
#include "dev_cloud_manage_thread.h"

#include "ServiceManager.h"

DevCloudManageThread::DevCloudManageThread(const std::list<DEV_ID>& lstDevId, bool bManage)
    : m_lstDevId(lstDevId), m_bManage(bManage)
{
}

int DevCloudManageThread::DoTask()
{
    return CServiceManager::GetInstance()->DevUpdateManageState(m_lstDevId, m_bManage ? 1 : 0);
}
