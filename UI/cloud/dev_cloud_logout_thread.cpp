/*
 * Logs out through the service and returns its result code unchanged.
 */
#include "dev_cloud_logout_thread.h"

#include "ServiceManager.h"

int DevCloudLogoutThread::DoTask()
{
    return CServiceManager::GetInstance()->MyCloudLogout();
}
