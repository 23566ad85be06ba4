#pragma once
// Access to the site's walls from the service operations: the walls under their lock, and
// change reports that are raised only once that lock has been released.

#include "SvcErrors.h"
#include "site/Site.h"
#include "site/Walls.h"

#include <mutex>
#include <vector>

namespace torvel {

// The walls under their lock, loaded; ok is false when the store could not be read.
struct Locked
{
    explicit Locked(Site* pSite) : w(*pSite->walls()), lock(w.mutex), ok(w.ensureLoaded()) {}
    // Rows marked to be written later go out at the first lock after they are due.
    ~Locked()
    {
        if (ok)
            w.flushLater(false);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    // The wall of that id; null when there is none or the walls could not be read, which
    // missing() tells apart as a code.
    WallEntry* find(WALL_ID lWall)
    {
        if (!ok)
            return nullptr;
        auto it = w.walls.find(lWall);
        return it == w.walls.end() ? nullptr : &it->second;
    }
    int missing() const { return ok ? SVC_ERR_NOT_FOUND : SVC_ERR_DB_OPERATION; }
    Walls& w;
    std::unique_lock<std::mutex> lock;
    bool ok;
};

// Change reports, raised once the walls' lock is released.
class Reports
{
public:
    explicit Reports(Site* pSite) : m_pSite(pSite) {}
    ~Reports()
    {
        for (const CEventBean& e : m_events)
            m_pSite->events().post(EVENT_GROUP_WALL, e);
    }
    void wall(int nType, WALL_ID lWall, int nKind) { m_events.emplace_back(nType, lWall, nKind); }
    // One report of kind nKind about several objects (windows for 47, LEDs for 48, walls for 46).
    void objects(int nType, int nKind, WALL_ID lWall, const std::vector<long long>& ids)
    {
        if (ids.empty())
            return;
        CEventBean e(nType, 0, nKind);
        for (long long id : ids)
            e.m_listEntry.emplace_back(id, lWall);
        m_events.push_back(e);
    }

private:
    Site* m_pSite;
    std::vector<CEventBean> m_events;
};

// 0 when a wall record can be stored: a name of 1-20 characters, 1-36 rows and columns, a known
// type, an existing device for a DX wall and bindings of decoding channels to its screens.
int CheckWallRecord(Site* pSite, const CVideoWallInfo& wall);

} // namespace torvel
