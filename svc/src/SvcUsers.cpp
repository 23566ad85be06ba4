// The users of the site: read, added, changed and deleted by the user editor and list, read by
// the alarm filters.

#include "ServiceManager.h"

#include "site/Serialize.h"
#include "site/Rights.h"
#include "site/Site.h"
#include "store/Store.h"

#include <sqlite3.h>

#include <vector>

int CServiceManager::UserQueryElement(std::list<CUserBean>& lstUser)
{
    if (int rc = m_pSite->enter("UserQueryElement"))
        return rc;
    // Users are guarded by sessionMutex, not treeMutex. Each copy has its password cleared before
    // it is handed out.
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    for (const auto& kv : m_pSite->users) {
        CUserBean user = kv.second.user;
        user.m_strPassword.clear();
        lstUser.push_back(user);
    }
    return SVC_OK;
}

namespace {

using torvel::Site;
using torvel::UserEntry;

// Checked in UserAddElement only after the name is known to be free.
const size_t kMaxUsers = 128;

// The right that lets a user manage others.
const int kUserManagement = 29;

// Under sessionMutex: the logged-in user's level, or -1 when nobody is logged in.
int CallerLevel(const Site* pSite)
{
    // The permission checks in this file treat a lower level as a higher rank. A caller may act
    // only on levels strictly greater than its own, so level 1 may add level 2 but not 1 or 0.
    return pSite->bLoggedIn ? pSite->current.m_nLevel : -1;
}

bool PersistUser(Site* pSite, const CUserBean& user, const std::string& strHash)
{
    // INSERT OR REPLACE keyed by id serves both adding and rewriting a user. The full bean goes
    // into data as JSON.
    return pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT OR REPLACE INTO user(id, name, pwhash, level, data) VALUES(?,?,?,?,?)");
        return st.bind(1, user.m_lUserId)
            .bind(2, user.m_strUserName)
            .bind(3, strHash)
            .bind(4, user.m_nLevel)
            .bind(5, torvel::UserToJson(user))
            .run();
    });
}

bool SameRights(const CUserBean& a, const CUserBean& b)
{
    // Maps of equal size are walked in step, pairing entries by position. Keys, m_nNumber and
    // m_listResId are compared; other fields of an entry are ignored.
    if (a.m_listMenuPerm != b.m_listMenuPerm || a.m_mapResPerm.size() != b.m_mapResPerm.size())
        return false;
    auto it = b.m_mapResPerm.begin();
    for (const auto& kv : a.m_mapResPerm) {
        if (kv.first != it->first || kv.second.m_nNumber != it->second.m_nNumber ||
            kv.second.m_listResId != it->second.m_listResId)
            return false;
        ++it;
    }
    return true;
}

} // namespace

int CServiceManager::UserGetElement(long long lUserId, CUserBean& user)
{
    if (int rc = m_pSite->enter("UserGetElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
    auto it = m_pSite->users.find(lUserId);
    if (it == m_pSite->users.end())
        return SVC_ERR_USER_NOT_EXIST;
    user = it->second.user;
    user.m_strPassword.clear();
    return SVC_OK;
}

int CServiceManager::UserAddElement(CUserBean& user)
{
    if (int rc = m_pSite->enter("UserAddElement"))
        return rc;
    torvel::Guard guard(m_pSite, "UserAddElement");
    guard.params(user.m_strUserName, std::to_string(user.m_nLevel));
    if (int rc = guard.refused())
        return rc;
    // The name must be 1..32 bytes and the level 0..2.
    if (user.m_strUserName.empty() || user.m_strUserName.size() > 32 || user.m_nLevel < 0 || user.m_nLevel > 2)
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        const int nCaller = CallerLevel(m_pSite);
        // With nobody logged in, nothing can be added. Since the new level must exceed the
        // caller's, level 0 can never be added here.
        if (nCaller < 0 || user.m_nLevel <= nCaller)
            return guard.done(SVC_ERR_NO_PERMISSION);
        for (const auto& kv : m_pSite->users) {
            if (kv.second.user.m_strUserName == user.m_strUserName)
                return guard.done(SVC_ERR_USER_NAME_EXISTS);
        }
        if (m_pSite->users.size() >= kMaxUsers)
            return guard.done(SVC_ERR_USER_LIMIT);
    }
    // The slow hash runs without any lock held.
    const std::string strHash = Site::HashPassword(user.m_strPassword);
    if (strHash.empty())
        return guard.done(SVC_ERR_OPERATION);
    // Server, port and password are cleared; only the hash is kept.
    UserEntry entry;
    entry.user = user;
    entry.user.m_strPassword.clear();
    entry.user.m_strServer.clear();
    entry.user.m_nPort = 0;
    entry.strPwHash = strHash;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        // Checked again: another caller may have taken the name while the hash ran.
        for (const auto& kv : m_pSite->users) {
            if (kv.second.user.m_strUserName == user.m_strUserName)
                return guard.done(SVC_ERR_USER_NAME_EXISTS);
        }
        // The new id is one past the last key, or 1 for an empty map. For example, ids 1, 2 and 5
        // give 6.
        entry.user.m_lUserId = m_pSite->users.empty() ? 1 : m_pSite->users.rbegin()->first + 1;
        // Stored before it is inserted into the map, so a failed write adds nothing.
        if (!PersistUser(m_pSite, entry.user, strHash))
            return guard.done(SVC_ERR_DB_OPERATION);
        m_pSite->users[entry.user.m_lUserId] = entry;
    }
    user.m_lUserId = entry.user.m_lUserId;
    return guard.done(SVC_OK);
}

int CServiceManager::UserModifyElement(const CUserBean& user)
{
    if (int rc = m_pSite->enter("UserModifyElement"))
        return rc;
    bool bSelf = false;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        // Whether the call is on one's own record is decided under the lock. It selects the
        // operation name the Guard checks.
        bSelf = m_pSite->bLoggedIn && m_pSite->current.m_lUserId == user.m_lUserId;
    }
    // Every user may change their own record (their password); others need user management.
    torvel::Guard guard(m_pSite, bSelf ? "UserModifySelf" : "UserModifyElement");
    guard.params(user.m_strUserName, std::to_string(user.m_nLevel));
    if (int rc = guard.refused())
        return rc;
    if (user.m_strUserName.empty() || user.m_strUserName.size() > 32 || user.m_nLevel < 0 || user.m_nLevel > 2)
        return guard.done(SVC_ERR_INVALID_PARAM);
    std::string strNewHash;
    // An empty password keeps the stored hash. A new one is hashed before the lock is taken.
    if (!user.m_strPassword.empty()) {
        strNewHash = Site::HashPassword(user.m_strPassword);
        if (strNewHash.empty())
            return guard.done(SVC_ERR_OPERATION);
    }
    int nReason = -1;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        auto it = m_pSite->users.find(user.m_lUserId);
        if (it == m_pSite->users.end())
            return guard.done(SVC_ERR_USER_NOT_EXIST);
        const int nCaller = CallerLevel(m_pSite);
        if (nCaller < 0)
            return guard.done(SVC_ERR_NO_PERMISSION);
        // For another user, both the current and the new level must be below the caller's rank.
        // For example, a level-1 caller moving a level-2 user to level 1 is refused.
        if (bSelf) {
            // Nobody raises or lowers his own rank.
            if (user.m_nLevel != it->second.user.m_nLevel)
                return guard.done(SVC_ERR_NO_PERMISSION);
        } else if (it->second.user.m_nLevel <= nCaller || user.m_nLevel <= nCaller) {
            return guard.done(SVC_ERR_NO_PERMISSION);
        }
        for (const auto& kv : m_pSite->users) {
            if (kv.first != user.m_lUserId && kv.second.user.m_strUserName == user.m_strUserName)
                return guard.done(SVC_ERR_USER_NAME_EXISTS);
        }
        UserEntry entry = it->second;
        const CUserBean old = entry.user;
        entry.user.m_strUserName = user.m_strUserName;
        entry.user.m_nLevel = user.m_nLevel;
        // Without user management one's own rights stay as they are.
        if (!bSelf || torvel::HoldsRight(*m_pSite->rights, kUserManagement)) {
            entry.user.m_listMenuPerm = user.m_listMenuPerm;
            entry.user.m_mapResPerm = user.m_mapResPerm;
        }
        bool bPwChanged = false;
        // A "new" password that matches the stored hash keeps the old hash and does not count as a
        // change.
        if (!strNewHash.empty() && !Site::VerifyPassword(entry.strPwHash, user.m_strPassword)) {
            entry.strPwHash = strNewHash;
            bPwChanged = true;
        }
        if (!PersistUser(m_pSite, entry.user, entry.strPwHash))
            return guard.done(SVC_ERR_DB_OPERATION);
        it->second = entry;
        // Only a change to the logged-in user posts a forced logout. Reason 4 (level) outranks 1
        // (password), which outranks 0 (rights); a rename alone posts nothing.
        if (m_pSite->bLoggedIn && m_pSite->current.m_lUserId == user.m_lUserId) {
            if (old.m_nLevel != entry.user.m_nLevel)
                nReason = 4;
            else if (bPwChanged)
                nReason = 1;
            else if (!SameRights(old, entry.user))
                nReason = 0;
            m_pSite->current.m_strUserName = entry.user.m_strUserName;
            m_pSite->current.m_nLevel = entry.user.m_nLevel;
            m_pSite->current.m_listMenuPerm = entry.user.m_listMenuPerm;
            m_pSite->current.m_mapResPerm = entry.user.m_mapResPerm;
            // Rights are rebuilt only after the current user's record is updated.
            m_pSite->rebuildRights();
        }
    }
    if (nReason >= 0)
        m_pSite->events().post(EVENT_GROUP_RELOGIN, CEventBean(EVENT_FORCED_LOGOUT, 0, nReason));
    return guard.done(SVC_OK);
}

int CServiceManager::UserDelElements(const std::list<long long>& lstUserId)
{
    if (int rc = m_pSite->enter("UserDelElements"))
        return rc;
    torvel::Guard guard(m_pSite, "UserDelElements");
    if (int rc = guard.refused())
        return rc;
    // An empty list succeeds before any permission check.
    if (lstUserId.empty())
        return guard.done(SVC_OK);
    std::vector<CUserBean> gone;
    {
        std::lock_guard<std::mutex> lock(m_pSite->sessionMutex);
        const int nCaller = CallerLevel(m_pSite);
        if (nCaller < 0)
            return guard.done(SVC_ERR_NO_PERMISSION);
        // Every id is checked before anything is deleted.
        for (long long lId : lstUserId) {
            auto it = m_pSite->users.find(lId);
            if (it == m_pSite->users.end())
                return guard.done(SVC_ERR_USER_NOT_EXIST);
            // The caller's own id is refused, level 0 is never deletable, and every target must
            // rank below the caller.
            if (lId == m_pSite->current.m_lUserId)
                return guard.done(SVC_ERR_INVALID_PARAM);
            if (it->second.user.m_nLevel == 0)
                return guard.done(SVC_ERR_ADMIN_UNDELETABLE);
            if (it->second.user.m_nLevel <= nCaller)
                return guard.done(SVC_ERR_NO_PERMISSION);
        }
        // One statement is rebound and run for each id. The first failure stops the write.
        const bool bOk = m_pSite->store().write([&](sqlite3* db) {
            torvel::Stmt st(db, "DELETE FROM user WHERE id=?");
            for (long long lId : lstUserId) {
                if (!st.bind(1, lId).run())
                    return false;
            }
            return true;
        });
        if (!bOk)
            return guard.done(SVC_ERR_DB_OPERATION);
        // Users leave memory only after the store accepted every delete.
        for (long long lId : lstUserId) {
            auto it = m_pSite->users.find(lId);
            if (it != m_pSite->users.end()) {
                gone.push_back(it->second.user);
                m_pSite->users.erase(it);
            }
        }
    }
    // Each removed user is recorded after sessionMutex is released.
    for (const CUserBean& u : gone)
        guard.also(u.m_strUserName, std::to_string(u.m_nLevel));
    if (gone.empty())
        guard.quiet();
    return guard.done(SVC_OK);
}
