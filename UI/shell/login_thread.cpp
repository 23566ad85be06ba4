/*
 * Runs one login call away from the interface thread and returns its result code. A cloud login
 * passes the service area, user and password. Any other login passes the user, the password and 0.
 */
#include "login_thread.h"

#include "ServiceManager.h"

LoginThread::LoginThread(const std::string& strServer, int nPort, const std::string& strUser,
                         const std::string& strPassword, int nArea, bool bCloud)
    : m_strServer(strServer), m_nPort(nPort), m_strUser(strUser), m_strPassword(strPassword), m_nArea(nArea),
      m_bCloud(bCloud)
{
}

int LoginThread::DoTask()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (m_bCloud)
        return pSvc->SessionLoginCloud(m_nArea, m_strUser, m_strPassword);
    return pSvc->SessionLogin(m_strUser, m_strPassword, 0);
}
