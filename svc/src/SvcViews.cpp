// Stored views and sequences. Every change raises its change event, also for this client's
// own changes: the pages never reload by themselves.

#include "ServiceManager.h"

#include "site/Serialize.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <sqlite3.h>

#include <set>

using torvel::Site;
using torvel::kMaxId;

namespace {


// Writes one row through the site's store, and serves both add and modify because INSERT OR
// REPLACE overwrites any row that already has the id. The table name is pasted into the SQL text,
// and this file passes only the literals "view" and "patrol". On false, callers leave their
// in-memory maps untouched.
bool PersistRow(Site* pSite, const char* pszTable, long long lId, const QByteArray& json)
{
    const std::string sql = std::string("INSERT OR REPLACE INTO ") + pszTable + "(id, data) VALUES(?,?)";
    return pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, sql.c_str());
        return st.bind(1, lId).bind(2, json).run();
    });
}

// Prepares one statement and re-binds and runs it for each id inside a single write; the first run
// that fails makes the lambda return false. An empty list runs nothing and returns true, so a
// batch with nothing deletable still counts as stored.
bool DeleteRows(Site* pSite, const char* pszTable, const std::vector<long long>& ids)
{
    const std::string sql = std::string("DELETE FROM ") + pszTable + " WHERE id=?";
    return pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, sql.c_str());
        for (long long id : ids) {
            if (!st.bind(1, id).run())
                return false;
        }
        return true;
    });
}

// The name length is counted in QString units after UTF-8 conversion, not bytes: a 64-character
// CJK name of 192 bytes passes. Layout must lie in 0..21 and every resource key in 0..63, both
// inclusive.
bool ValidView(const CViewBean& v)
{
    if (v.m_strName.empty() || QString::fromStdString(v.m_strName).size() > 64 || v.m_strRemark.size() > 512)
        return false;
    if (v.m_enLayout < 0 || v.m_enLayout > 21)
        return false;
    for (const auto& kv : v.m_mapRes) {
        if (kv.first < 0 || kv.first > 63)
            return false;
    }
    return true;
}

// The name follows the same rule as views, the interval must lie in 5..300 inclusive, and at most
// 256 resources are allowed. Sequence names are never checked for duplicates.
bool ValidPatrol(const CPatrolBean& p)
{
    return !p.m_strName.empty() && QString::fromStdString(p.m_strName).size() <= 64 && p.m_nInterval >= 5 &&
           p.m_nInterval <= 300 && p.m_vecRes.size() <= 256;
}

// Returns one more than the largest key, which relies on the map being ordered; an empty map gives
// 1. Gaps are never filled, but the top id can come back: with ids 1, 2 and 5 it gives 6, and
// after 5 is deleted it gives 3.
template <class Map> long long NextId(const Map& m)
{
    return m.empty() ? 1 : m.rbegin()->first + 1;
}

} // namespace

// Appends every stored view to lstView without clearing it first, copying them under viewMutex;
// nType has no effect.
int CServiceManager::ViewQueryElement(std::list<CViewBean>& lstView, int nType) const
{
    Q_UNUSED(nType);
    if (int rc = m_pSite->enter("ViewQueryElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
    for (const auto& kv : m_pSite->views)
        lstView.push_back(kv.second);
    return SVC_OK;
}

// On SVC_ERR_NOT_FOUND, view is left as the caller passed it.
int CServiceManager::ViewGetElement(COMMON_ID lId, CViewBean& view) const
{
    if (int rc = m_pSite->enter("ViewGetElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
    auto it = m_pSite->views.find(lId);
    if (it == m_pSite->views.end())
        return SVC_ERR_NOT_FOUND;
    view = it->second;
    return SVC_OK;
}

// Under one hold of viewMutex it checks the name against all views, assigns the id, writes the row
// and only then inserts into the map, so a database failure leaves memory unchanged and two
// concurrent adds cannot get the same id.
int CServiceManager::ViewAddElement(CViewBean& view)
{
    if (int rc = m_pSite->enter("ViewAddElement"))
        return rc;
    torvel::Guard guard(m_pSite, "ViewAddElement");
    if (int rc = guard.refused())
        return rc;
    if (!ValidView(view))
        return guard.done(SVC_ERR_INVALID_PARAM);
    CViewBean stored = view;
    {
        std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
        for (const auto& kv : m_pSite->views) {
            if (kv.second.m_strName == view.m_strName)
                return guard.done(SVC_ERR_VIEW_NAME_EXISTS);
        }
        stored.m_lId = NextId(m_pSite->views);
        // The new id is one past the current maximum, so this fails only when the largest stored
        // id has already reached kMaxId.
        if (stored.m_lId > kMaxId)
            return guard.done(SVC_ERR_RANGE);
        // Views added here are always kind 1; kind 0 is the kind ViewDelElements refuses to
        // remove.
        stored.m_nKind = 1;
        if (!PersistRow(m_pSite, "view", stored.m_lId, torvel::ViewToJson(stored)))
            return guard.done(SVC_ERR_DB_OPERATION);
        m_pSite->views[stored.m_lId] = stored;
    }
    // The id is written back only on success, so the caller learns the new view's id.
    view.m_lId = stored.m_lId;
    // Posted after the lock is released; the last argument is 0 here, 2 on modify and 1 on delete.
    m_pSite->events().post(EVENT_GROUP_VIEW, CEventBean(59, stored.m_lId, 0));
    return guard.done(SVC_OK);
}

int CServiceManager::ViewModifyElement(const CViewBean& view)
{
    if (int rc = m_pSite->enter("ViewModifyElement"))
        return rc;
    torvel::Guard guard(m_pSite, "ViewModifyElement");
    if (int rc = guard.refused())
        return rc;
    if (!ValidView(view))
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
        auto it = m_pSite->views.find(view.m_lId);
        if (it == m_pSite->views.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        for (const auto& kv : m_pSite->views) {
            // Unlike an add, a name clash counts only against other views of kind 1.
            if (kv.first != view.m_lId && kv.second.m_strName == view.m_strName && kv.second.m_nKind == 1)
                return guard.done(SVC_ERR_VIEW_NAME_EXISTS);
        }
        CViewBean stored = view;
        // The stored kind wins, so a modify can never turn a default view into a deletable one or
        // back.
        stored.m_nKind = it->second.m_nKind;
        if (!PersistRow(m_pSite, "view", stored.m_lId, torvel::ViewToJson(stored)))
            return guard.done(SVC_ERR_DB_OPERATION);
        it->second = stored;
    }
    m_pSite->events().post(EVENT_GROUP_VIEW, CEventBean(59, view.m_lId, 2));
    return guard.done(SVC_OK);
}

// Each entry gets its own code in m_nErrCode; the checks run in this order: an injected fault,
// then a missing id, then kind 0. The call still returns SVC_OK when every entry failed, and
// returns an error only when the database write fails.
int CServiceManager::ViewDelElements(std::list<CBatchTaskResult>& lstView)
{
    if (int rc = m_pSite->enter("ViewDelElements"))
        return rc;
    torvel::Guard guard(m_pSite, "ViewDelElements");
    if (int rc = guard.refused())
        return rc;
    std::vector<long long> deleted;
    {
        std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
        std::vector<long long> ids;
        for (CBatchTaskResult& r : lstView) {
            auto it = m_pSite->views.find(r.m_lId);
            if (int nInjected = m_pSite->faults().checkId("ViewDelElements", r.m_lId))
                r.m_nErrCode = nInjected;
            else if (it == m_pSite->views.end())
                r.m_nErrCode = SVC_ERR_NOT_FOUND;
            else if (it->second.m_nKind == 0)
                r.m_nErrCode = SVC_ERR_INVALID_PARAM; // default views stay
            else {
                r.m_nErrCode = SVC_OK;
                ids.push_back(r.m_lId);
            }
        }
        if (!DeleteRows(m_pSite, "view", ids))
            return guard.done(SVC_ERR_DB_OPERATION);
        for (long long id : ids)
            m_pSite->views.erase(id);
        // ids lives only inside the locked block, so it is copied out for posting the events after
        // the lock is released.
        deleted = ids;
    }
    for (long long id : deleted)
        m_pSite->events().post(EVENT_GROUP_VIEW, CEventBean(59, id, 1));
    return guard.done(SVC_OK);
}

// Sequences share viewMutex with views, so view and sequence operations wait for each other.
int CServiceManager::PatrolQueryElement(std::list<CPatrolBean>& lstPatrol, int nType)
{
    Q_UNUSED(nType);
    if (int rc = m_pSite->enter("PatrolQueryElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
    for (const auto& kv : m_pSite->patrols)
        lstPatrol.push_back(kv.second);
    return SVC_OK;
}

int CServiceManager::PatrolGetElement(long long lId, CPatrolBean& patrol) const
{
    if (int rc = m_pSite->enter("PatrolGetElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
    auto it = m_pSite->patrols.find(lId);
    if (it == m_pSite->patrols.end())
        return SVC_ERR_NOT_FOUND;
    patrol = it->second;
    return SVC_OK;
}

// The same write-then-insert order as ViewAddElement, but no name check: two sequences may share a
// name.
int CServiceManager::PatrolAddElement(CPatrolBean& patrol)
{
    if (int rc = m_pSite->enter("PatrolAddElement"))
        return rc;
    torvel::Guard guard(m_pSite, "PatrolAddElement");
    if (int rc = guard.refused())
        return rc;
    if (!ValidPatrol(patrol))
        return guard.done(SVC_ERR_INVALID_PARAM);
    CPatrolBean stored = patrol;
    {
        std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
        stored.m_lId = NextId(m_pSite->patrols);
        if (stored.m_lId > kMaxId)
            return guard.done(SVC_ERR_RANGE);
        if (!PersistRow(m_pSite, "patrol", stored.m_lId, torvel::PatrolToJson(stored)))
            return guard.done(SVC_ERR_DB_OPERATION);
        m_pSite->patrols[stored.m_lId] = stored;
    }
    patrol.m_lId = stored.m_lId;
    m_pSite->events().post(EVENT_GROUP_SEQUENCE, CEventBean(60, stored.m_lId, 0));
    return guard.done(SVC_OK);
}

int CServiceManager::PatrolModifyElement(const CPatrolBean& patrol)
{
    if (int rc = m_pSite->enter("PatrolModifyElement"))
        return rc;
    torvel::Guard guard(m_pSite, "PatrolModifyElement");
    if (int rc = guard.refused())
        return rc;
    if (!ValidPatrol(patrol))
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
        auto it = m_pSite->patrols.find(patrol.m_lId);
        if (it == m_pSite->patrols.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        // The caller's bean is stored whole, including m_nEnable, so a modify can also switch a
        // sequence on or off.
        if (!PersistRow(m_pSite, "patrol", patrol.m_lId, torvel::PatrolToJson(patrol)))
            return guard.done(SVC_ERR_DB_OPERATION);
        it->second = patrol;
    }
    m_pSite->events().post(EVENT_GROUP_SEQUENCE, CEventBean(60, patrol.m_lId, 2));
    return guard.done(SVC_OK);
}

int CServiceManager::PatrolDelElements(std::list<CBatchTaskResult>& lstPatrol)
{
    if (int rc = m_pSite->enter("PatrolDelElements"))
        return rc;
    torvel::Guard guard(m_pSite, "PatrolDelElements");
    if (int rc = guard.refused())
        return rc;
    std::vector<long long> ids;
    {
        std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
        for (CBatchTaskResult& r : lstPatrol) {
            // A fault injected for an id overrides its result even when that id does not exist.
            r.m_nErrCode = m_pSite->patrols.count(r.m_lId) ? SVC_OK : SVC_ERR_NOT_FOUND;
            if (int nInjected = m_pSite->faults().checkId("PatrolDelElements", r.m_lId))
                r.m_nErrCode = nInjected;
            if (r.m_nErrCode == SVC_OK)
                ids.push_back(r.m_lId);
        }
        if (!DeleteRows(m_pSite, "patrol", ids))
            return guard.done(SVC_ERR_DB_OPERATION);
        for (long long id : ids)
            m_pSite->patrols.erase(id);
    }
    for (long long id : ids)
        m_pSite->events().post(EVENT_GROUP_SEQUENCE, CEventBean(60, id, 1));
    return guard.done(SVC_OK);
}

// A missing id is checked before any injected fault, the reverse of PatrolDelElements. nEnable is
// reduced to 0 or 1, so passing 5 stores 1.
int CServiceManager::PatrolEnable(int nEnable, std::list<CBatchTaskResult>& lstPatrol)
{
    if (int rc = m_pSite->enter("PatrolEnable"))
        return rc;
    torvel::Guard guard(m_pSite, "PatrolEnable");
    if (int rc = guard.refused())
        return rc;
    std::vector<long long> ids;
    {
        std::lock_guard<std::mutex> lock(m_pSite->viewMutex);
        std::vector<std::pair<long long, CPatrolBean>> changed;
        for (CBatchTaskResult& r : lstPatrol) {
            auto it = m_pSite->patrols.find(r.m_lId);
            if (it == m_pSite->patrols.end()) {
                r.m_nErrCode = SVC_ERR_NOT_FOUND;
                continue;
            }
            if (int nInjected = m_pSite->faults().checkId("PatrolEnable", r.m_lId)) {
                r.m_nErrCode = nInjected;
                continue;
            }
            // Edits are made on copies, so the map stays untouched unless the whole batch is
            // stored.
            CPatrolBean bean = it->second;
            bean.m_nEnable = nEnable ? 1 : 0;
            changed.emplace_back(r.m_lId, bean);
        }
        // One transaction for the whole batch: a hundred sequences are one write, not a hundred.
        const bool bStored = m_pSite->store().write([&](sqlite3* db) {
            torvel::Stmt st(db, "INSERT OR REPLACE INTO patrol(id, data) VALUES(?,?)");
            for (const auto& entry : changed) {
                if (!st.bind(1, entry.first).bind(2, torvel::PatrolToJson(entry.second)).run())
                    return false;
            }
            return true;
        });
        // Memory is updated all at once or not at all, following the single write's result.
        if (bStored) {
            for (const auto& entry : changed) {
                m_pSite->patrols[entry.first] = entry.second;
                ids.push_back(entry.first);
            }
        }
        // Results are assigned by id, so every entry carrying a changed id gets the batch's code;
        // entries already marked not found or faulted keep their code. The call returns SVC_OK
        // even when the write fails, and the failure shows only in these codes.
        std::set<long long> setChanged;
        for (const auto& entry : changed)
            setChanged.insert(entry.first);
        for (CBatchTaskResult& r : lstPatrol) {
            if (setChanged.count(r.m_lId))
                r.m_nErrCode = bStored ? SVC_OK : SVC_ERR_DB_OPERATION;
        }
    }
    for (long long id : ids)
        m_pSite->events().post(EVENT_GROUP_SEQUENCE, CEventBean(60, id, 2));
    return guard.done(SVC_OK);
}
