// The users of the site as the user list and the alarm filters read them.

#include "ServiceManager.h"

#include "site/Site.h"

int CServiceManager::UserQueryElement(std::list<CUserBean>& lstUser)
{
    if (int rc = m_pSite->enter("UserQueryElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    for (const auto& kv : m_pSite->users) {
        CUserBean user = kv.second.user;
        user.m_strPassword.clear();
        lstUser.push_back(user);
    }
    return SVC_OK;
}
