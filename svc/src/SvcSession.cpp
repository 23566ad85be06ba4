// Session operations: log-in to the site, to a cloud account and to one of its devices,
// log-out and unlock, the user's rights and the UI capabilities.

#include "ServiceManager.h"

#include "CommonUtil.h"
#include "site/Site.h"

using torvel::Site;

namespace {

// The simulated cloud: accounts with their devices. It lives inside the process.
struct CloudAccount
{
    const char* pszUser;
    const char* pszPassword;
    // Copied out whole by SessiongGetCloudDeviceInfo; SessionLoginCloudDev looks a device up here
    // by m_strDevId and lets the log-in through only when its m_nOnline is 1.
    std::list<CCloudDevBean> devices;
};

const std::vector<CloudAccount>& CloudAccounts()
{
    // Built once, on the first call, by the immediately invoked lambda; a function-local static is
    // initialised once even with concurrent callers and lives until exit, so the pointers
    // FindCloudAccount hands out stay valid.
    static const std::vector<CloudAccount> accounts = [] {
        // Fills four fields; every other field keeps the value a default-constructed CCloudDevBean
        // has.
        auto dev = [](const char* id, const char* name, int online, const char* user) {
            CCloudDevBean d;
            d.m_strDevId = id;
            d.m_strDevName = name;
            d.m_nOnline = online;
            d.m_strUser = user;
            return d;
        };
        std::vector<CloudAccount> v;
        v.push_back({"cloudtest", "cloud123",
                     {dev("TVC-100001", "Shop NVR", 1, "admin"), dev("TVC-100002", "Home Camera", 1, "admin"),
                      dev("TVC-100003", "Cabin Camera", 0, "admin")}});
        // A device in a state other than online or offline (2: being upgraded).
        v.push_back({"cloudmixed", "cloud456",
                     {dev("TVC-200001", "Depot NVR", 1, "operator"), dev("TVC-200002", "Gate Camera", 2, "operator"),
                      dev("TVC-200003", "Yard Camera", 0, "operator")}});
        return v;
    }();
    return accounts;
}

// Linear scan with an exact, case-sensitive name comparison; the first match wins and nullptr
// means no such account. The pointer refers into the static table.
const CloudAccount* FindCloudAccount(const std::string& strUser)
{
    for (const CloudAccount& a : CloudAccounts()) {
        if (strUser == a.pszUser)
            return &a;
    }
    return nullptr;
}

} // namespace

namespace torvel {

bool CloudAccountExists(const std::string& strUser)
{
    return FindCloudAccount(strUser) != nullptr;
}

// An unknown user fails exactly as a wrong password does, so callers cannot tell the two apart.
bool CloudAccountMatches(const std::string& strUser, const std::string& strPassword)
{
    const CloudAccount* pAccount = FindCloudAccount(strUser);
    return pAccount && strPassword == pAccount->pszPassword;
}

} // namespace torvel

int CServiceManager::SessionLogin(const std::string& strUser, const std::string& strPassword, int nMode)
{
    Q_UNUSED(nMode);
    // Delegates to the four-argument overload, so the session records the local address and port
    // 80 as its server.
    return SessionLogin(std::string("127.0.0.1"), 80, strUser, strPassword);
}

int CServiceManager::SessionLogin(const std::string& strServer, int nPort, const std::string& strUser,
                                  const std::string& strPassword)
{
    if (int rc = m_pSite->enter("SessionLogin"))
        return rc;
    // The slow hash runs without any lock held.
    std::string strHash;
    // Filled under sessionMutex and used only after the lock is released, so later changes to the
    // user table do not affect this log-in.
    CUserBean user;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        // The first user with the exact name wins. An unknown name leaves strHash empty, which
        // fails below like a wrong password and is logged the same way.
        for (const auto& kv : m_pSite->users) {
            if (kv.second.user.m_strUserName == strUser) {
                strHash = kv.second.strPwHash;
                user = kv.second.user;
                break;
            }
        }
    }
    std::string strStored;
    // The password goes through Encrypt first; VerifyPassword then compares that result with the
    // stored hash.
    CCommonUtil::Encrypt(strPassword, strStored);
    if (strHash.empty() || !Site::VerifyPassword(strHash, strStored)) {
        m_pSite->addLog(0, 7, SVC_ERR_AUTH, 1, strUser, std::to_string(SVC_ERR_AUTH), std::string(), strUser);
        return SVC_ERR_AUTH;
    }
    m_pSite->addLog(0, 7, SVC_OK, 0, strUser, std::string(), std::string(), strUser);
    // The last log query belonged to the previous session and its rights.
    m_pSite->dropLogResult();
    // Second locked section: the session may have changed since the first, and whichever log-in
    // writes last sets current.
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    // A new log-in replaces whatever session was open.
    m_pSite->bLoggedIn = true;
    m_pSite->bHaveLast = true;
    user.m_strServer = strServer;
    user.m_nPort = nPort;
    // Kept in plain form because SessionUnlock compares against it.
    user.m_strPassword = strPassword;
    m_pSite->current = user;
    // Must follow the assignment to current, so that the rights snapshot read by
    // SessionQueryUserPermission follows the new user.
    m_pSite->rebuildRights();
    return SVC_OK;
}

int CServiceManager::SessionLoginCloud(int nArea, const std::string& strUser, const std::string& strPassword)
{
    if (int rc = m_pSite->enter("SessionLoginCloud"))
        return rc;
    // Limits are checked before the lookup: the user must be 1 to 64 bytes, the password 1 to 20,
    // and the area 0 or 1. For example, a 21-character password gets SVC_ERR_INVALID_PARAM, not
    // SVC_ERR_AUTH.
    if (strUser.empty() || strUser.size() > 64 || strPassword.empty() || strPassword.size() > 20 ||
        (nArea != 0 && nArea != 1))
        return SVC_ERR_INVALID_PARAM;
    const CloudAccount* pAccount = FindCloudAccount(strUser);
    if (!pAccount || strPassword != pAccount->pszPassword)
        return SVC_ERR_AUTH;
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    // Cloud state is kept apart from bLoggedIn, so a cloud log-in alone opens no site session.
    m_pSite->bCloudAccount = true;
    m_pSite->nCloudArea = nArea;
    m_pSite->strCloudUser = strUser;
    m_pSite->strCloudPassword = strPassword;
    return SVC_OK;
}

int CServiceManager::SessiongGetCloudDeviceInfo(std::list<CCloudDevBean>& lstDev)
{
    if (int rc = m_pSite->enter("SessiongGetCloudDeviceInfo"))
        return rc;
    std::string strUser;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        if (!m_pSite->bCloudAccount)
            return SVC_ERR_USER_NOT_EXIST;
        strUser = m_pSite->strCloudUser;
    }
    // Looked up after the lock is released; the table never changes, so reading it needs no lock.
    const CloudAccount* pAccount = FindCloudAccount(strUser);
    if (!pAccount)
        return SVC_ERR_USER_NOT_EXIST;
    // Appends, so entries the caller already had in lstDev stay in front.
    lstDev.insert(lstDev.end(), pAccount->devices.begin(), pAccount->devices.end());
    return SVC_OK;
}

int CServiceManager::SessionLoginCloudDev(const CCloudDevBean& dev)
{
    if (int rc = m_pSite->enter("SessionLoginCloudDev"))
        return rc;
    // Held for the whole method, so the cloud user, current and the flags are read and changed
    // together.
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    if (!m_pSite->bCloudAccount)
        return SVC_ERR_USER_NOT_EXIST;
    const CloudAccount* pAccount = FindCloudAccount(m_pSite->strCloudUser);
    const CCloudDevBean* pFound = nullptr;
    // If the account is gone, the loop runs over an empty temporary list and the call ends in
    // SVC_ERR_NOT_FOUND. There is no break, so the last device with the id wins.
    for (const CCloudDevBean& d : pAccount ? pAccount->devices : std::list<CCloudDevBean>()) {
        if (d.m_strDevId == dev.m_strDevId)
            pFound = &d;
    }
    if (!pFound)
        return SVC_ERR_NOT_FOUND;
    // Only state 1 passes; offline (0) and the other state (2) both give SVC_ERR_CAMERA_OFFLINE.
    if (pFound->m_nOnline != 1)
        return SVC_ERR_CAMERA_OFFLINE;
    // A device of the account is worked as its owner: the site's administrator.
    CUserBean user;
    // Takes the first level-0 user in the map's order. If there is none, user stays
    // default-constructed apart from the fields set below.
    for (const auto& kv : m_pSite->users) {
        if (kv.second.user.m_nLevel == 0) {
            user = kv.second.user;
            break;
        }
    }
    user.m_strUserName = pFound->m_strUser;
    user.m_strServer = pFound->m_strDevId;
    user.m_nPort = 0;
    // With an empty stored password, SessionUnlock then succeeds only for an empty string.
    user.m_strPassword.clear();
    m_pSite->current = user;
    m_pSite->bLoggedIn = true;
    m_pSite->bHaveLast = true;
    m_pSite->rebuildRights();
    m_pSite->dropLogResult();
    return SVC_OK;
}

int CServiceManager::SessionLogout()
{
    if (int rc = m_pSite->faults().check("SessionLogout"))
        return rc;
    std::string strUser;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        if (m_pSite->bLoggedIn)
            strUser = m_pSite->current.m_strUserName;
    }
    // The log-out is logged only when a session was open and ensureLoaded returns 0; otherwise the
    // log-out still goes ahead unlogged.
    if (!strUser.empty() && m_pSite->ensureLoaded() == 0)
        m_pSite->addLog(0, 7, SVC_OK, 2, strUser, std::string(), std::string(), strUser);
    m_pSite->dropLogResult();
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    // The cloud account survives: a cloud-device log-in follows a log-out.
    m_pSite->bLoggedIn = false;
    m_pSite->rebuildRights();
    return SVC_OK;
}

int CServiceManager::SessionUnlock(const std::string& strPassword)
{
    if (int rc = m_pSite->enter("SessionUnlock"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    if (!m_pSite->bLoggedIn)
        return SVC_ERR_USER_NOT_EXIST;
    return strPassword == m_pSite->current.m_strPassword ? SVC_OK : SVC_ERR_AUTH;
}

int CServiceManager::SessionGetLoginStatus()
{
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    // Answers 1 or 0, not an SVC code, and runs no check first.
    return m_pSite->bLoggedIn ? 1 : 0;
}

int CServiceManager::SessionSetCallBack()
{
    return m_pSite->faults().check("SessionSetCallBack");
}

int CServiceManager::SubscribePushInfo()
{
    if (int rc = m_pSite->enter("SubscribePushInfo"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    return m_pSite->bLoggedIn ? SVC_OK : SVC_ERR_USER_NOT_EXIST;
}

int CServiceManager::SessionQueryUserInfo(CUserBean& user)
{
    if (int rc = m_pSite->faults().check("SessionQueryUserInfo"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    // Tests bHaveLast rather than bLoggedIn, so the last user stays readable after a log-out.
    if (!m_pSite->bHaveLast)
        return SVC_ERR_USER_NOT_EXIST;
    user = m_pSite->current;
    return SVC_OK;
}

int CServiceManager::SessionQueryUserPermission(int nPermission)
{
    // Reads the snapshot made by the last rebuildRights, not current. After a log-out the
    // snapshot's bLoggedIn is tested first, so every permission then answers 0.
    auto rights = m_pSite->rightsSnapshot();
    return rights->bLoggedIn && rights->setPerm.count(nPermission) ? 1 : 0;
}

int CServiceManager::GetUiCapability(int nCapability)
{
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    // An override wins in either direction, even for 9, 13 or values outside 0 to UI_CAP_COUNT.
    auto it = m_pSite->mapCapOverride.find(nCapability);
    if (it != m_pSite->mapCapOverride.end())
        return it->second ? 1 : 0;
    // 9 and 13 name no module.
    return nCapability >= 0 && nCapability < UI_CAP_COUNT && nCapability != 9 && nCapability != 13 ? 1 : 0;
}

int CServiceManager::GetDevVersion(CDeviceVerInfo& info)
{
    // Reset first, so every field except m_nVersionFlag comes back with its default value.
    info = CDeviceVerInfo();
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    info.m_nVersionFlag = m_pSite->nDevVersionFlag;
    return SVC_OK;
}

int CServiceManager::GetNatType(int nArea, int& nType)
{
    if (int rc = m_pSite->enter("GetNatType"))
        return rc;
    // The simulated network sits behind a restricted-cone NAT towards either service area.
    nType = nArea == 1 ? 5 : 6;
    // nArea is not range-checked: every value other than 1, invalid ones included, gives 6, and
    // after enter the call always succeeds.
    return SVC_OK;
}
