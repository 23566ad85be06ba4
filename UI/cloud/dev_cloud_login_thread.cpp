/*
 * Hands the name and password to the service as UTF-8 strings and returns its result code
 * unchanged, 0 meaning success.
 */
#include "dev_cloud_login_thread.h"

#include "ServiceManager.h"

DevCloudLoginThread::DevCloudLoginThread(const QString& strUser, const QString& strPassword)
    : m_strUser(strUser), m_strPassword(strPassword)
{
}

int DevCloudLoginThread::DoTask()
{
    return CServiceManager::GetInstance()->MyCloudLogin(m_strUser.toUtf8().toStdString(),
                                                        m_strPassword.toUtf8().toStdString());
}
