#include "dev_cloud_refresh_thread.h"

#include "ServiceManager.h"

int DevCloudRefreshThread::DoTask()
{
    return CServiceManager::GetInstance()->MyCloudRefresh();
}
