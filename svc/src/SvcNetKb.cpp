// Network-keyboard numbering: which group cameras and video walls a hardware keyboard calls up
// by number. The store is the only copy: every read asks it, and every change picks and writes
// its numbers inside one transaction, so two clients numbering at once never share a number.

#include "ServiceManager.h"

#include "site/Rights.h"
#include "site/Site.h"
#include "site/WallAccess.h"

#include <sqlite3.h>

#include <set>
#include <vector>

using torvel::Locked;
using torvel::Site;
using torvel::Stmt;

namespace {

const int kMaxCameraNo = 99999999;
const int kMaxWallNo = 254;
// m_lParam3 of the keyboard-update event: what changed
const long long kCamerasChanged = 2;
const long long kWallsChanged = 0x80;

void ReportChange(Site* pSite, long long lWhat)
{
    pSite->events().post(EVENT_GROUP_KEYBOARD, CEventBean(EVENT_KEYBOARD_UPDATE, 0, 0, lWhat));
}

// The numbers of a table in use, read inside the caller's transaction.
bool UsedNumbers(sqlite3* db, const char* pszTable, std::set<int>& setUsed)
{
    Stmt st(db, (std::string("SELECT num FROM ") + pszTable).c_str());
    while (st.next())
        setUsed.insert(st.i32(0));
    return !st.failed();
}

// The lowest number from nFrom on that is neither in use nor above nMax; 0 when none is left.
int LowestFree(const std::set<int>& setUsed, int nFrom, int nMax)
{
    for (int n = nFrom; n <= nMax; ++n) {
        if (!setUsed.count(n))
            return n;
    }
    return 0;
}

// Whether a group-camera id names a member of an existing group.
bool IsGroupCamera(Site* pSite, long long lGroupCamera)
{
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    auto it = pSite->groups.find(lGroupCamera >> 32);
    if (it == pSite->groups.end())
        return false;
    const DEV_ID lDev = DevIdOfChn(lGroupCamera);
    for (DEV_ID lMember : it->second.members) {
        if (lMember == lDev)
            return true;
    }
    return false;
}

} // namespace

int CServiceManager::NetKBGetCamera(std::list<CNetKBCameraInfo>& lstCamera)
{
    if (int rc = m_pSite->enter("NetKBGetCamera"))
        return rc;
    std::list<CNetKBCameraInfo> lstRead;
    bool bOk = false;
    m_pSite->store().read([&](sqlite3* db) {
        Stmt st(db, "SELECT num, camera, stream FROM netkb_camera ORDER BY num");
        while (st.next()) {
            CNetKBCameraInfo info;
            info.nKeyboardNo = st.i32(0);
            info.llCameraId = st.i64(1);
            info.nStreamType = st.i32(2);
            lstRead.push_back(info);
        }
        bOk = st.ok() && !st.failed();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    lstCamera.splice(lstCamera.end(), lstRead);
    return SVC_OK;
}

int CServiceManager::NetKBGetXWWall(std::list<CNetKBXWWallInfo>& lstWall)
{
    if (int rc = m_pSite->enter("NetKBGetXWWall"))
        return rc;
    std::list<CNetKBXWWallInfo> lstRead;
    bool bOk = false;
    m_pSite->store().read([&](sqlite3* db) {
        Stmt st(db, "SELECT num, wall FROM netkb_wall ORDER BY num");
        while (st.next()) {
            CNetKBXWWallInfo info;
            info.nKeyboardNo = st.i32(0);
            info.llWallId = st.i64(1);
            lstRead.push_back(info);
        }
        bOk = st.ok() && !st.failed();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    lstWall.splice(lstWall.end(), lstRead);
    return SVC_OK;
}

namespace {

// The two numbering tables differ only in these; the cameras' table also holds the stream the
// keyboard calls up, which a new entry starts at the main stream.
struct NumberTable
{
    const char* pszTable;
    const char* pszColumn; // the numbered object's id
    bool bStream;
    int nMax;
    int nRefusal;    // the code of a number out of range, taken, or none left
    long long lWhat; // m_lParam3 of the update event
};

const NumberTable kCameraTable{"netkb_camera", "camera", true, kMaxCameraNo, SVC_ERR_KEYBOARD_CAMERA_NO,
                               kCamerasChanged};
const NumberTable kWallTable{"netkb_wall", "wall", false, kMaxWallNo, SVC_ERR_KEYBOARD_WALL_NO, kWallsChanged};

// Numbers each id not numbered yet with the lowest free numbers, all or none.
int NumberNew(Site* pSite, const NumberTable& t, const std::list<long long>& lstIds)
{
    int nCode = SVC_OK;
    bool bAdded = false;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        std::set<int> setUsed;
        std::set<long long> setNumbered;
        if (!UsedNumbers(db, t.pszTable, setUsed))
            return false;
        {
            Stmt st(db, (std::string("SELECT ") + t.pszColumn + " FROM " + t.pszTable).c_str());
            while (st.next())
                setNumbered.insert(st.i64(0));
            if (st.failed())
                return false;
        }
        const std::string strInsert = std::string("INSERT INTO ") + t.pszTable + "(num, " + t.pszColumn +
                                      (t.bStream ? ", stream) VALUES(?,?,0)" : ") VALUES(?,?)");
        Stmt ins(db, strInsert.c_str());
        int nNext = 1;
        for (long long lId : lstIds) {
            // An id keeps the number it has; asked twice, it is numbered once.
            if (!setNumbered.insert(lId).second)
                continue;
            nNext = LowestFree(setUsed, nNext, t.nMax);
            if (nNext == 0) {
                nCode = t.nRefusal;
                return false;
            }
            setUsed.insert(nNext);
            if (!ins.bind(1, nNext).bind(2, lId).run())
                return false;
            bAdded = true;
        }
        return true;
    });
    if (nCode != SVC_OK)
        return nCode;
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    if (bAdded)
        ReportChange(pSite, t.lWhat);
    return SVC_OK;
}

// Gives the entry of lId the number nNo (and, in a table with streams, the stream nStream).
int Renumber(Site* pSite, const NumberTable& t, long long lId, int nNo, int nStream)
{
    int nCode = SVC_OK;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        // The entry is the object's; its number is what may change.
        int nOld = 0;
        {
            Stmt st(db, (std::string("SELECT num FROM ") + t.pszTable + " WHERE " + t.pszColumn + "=?").c_str());
            st.bind(1, lId);
            if (st.next())
                nOld = st.i32(0);
            if (st.failed())
                return false;
        }
        if (nOld == 0) {
            nCode = SVC_ERR_NOT_FOUND;
            return false;
        }
        if (nNo < 1 || nNo > t.nMax) {
            nCode = t.nRefusal;
            return false;
        }
        if (nNo != nOld) {
            Stmt st(db, (std::string("SELECT 1 FROM ") + t.pszTable + " WHERE num=?").c_str());
            st.bind(1, nNo);
            if (st.next()) {
                nCode = t.nRefusal;
                return false;
            }
            if (st.failed())
                return false;
        }
        if (t.bStream) {
            Stmt up(db, (std::string("UPDATE ") + t.pszTable + " SET num=?, stream=? WHERE num=?").c_str());
            return up.bind(1, nNo).bind(2, nStream).bind(3, nOld).run();
        }
        Stmt up(db, (std::string("UPDATE ") + t.pszTable + " SET num=? WHERE num=?").c_str());
        return up.bind(1, nNo).bind(2, nOld).run();
    });
    if (nCode != SVC_OK)
        return nCode;
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    ReportChange(pSite, t.lWhat);
    return SVC_OK;
}

// Removes the numbering of that number; SVC_ERR_NOT_FOUND when the number names none.
int RemoveNumber(Site* pSite, const NumberTable& t, int nKeyboardNo)
{
    bool bFound = false;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        Stmt st(db, (std::string("DELETE FROM ") + t.pszTable + " WHERE num=?").c_str());
        if (!st.bind(1, nKeyboardNo).run())
            return false;
        bFound = sqlite3_changes(db) > 0;
        return true;
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    if (!bFound)
        return SVC_ERR_NOT_FOUND;
    ReportChange(pSite, t.lWhat);
    return SVC_OK;
}

} // namespace

int CServiceManager::NetKBSetCamera(const std::list<long long>& lstGroupCamera)
{
    if (int rc = m_pSite->enter("NetKBSetCamera"))
        return rc;
    torvel::Guard guard(m_pSite, "NetKBSetCamera");
    if (int rc = guard.refused())
        return rc;
    if (lstGroupCamera.empty())
        return guard.done(SVC_OK);
    for (long long lCamera : lstGroupCamera) {
        if (!IsGroupCamera(m_pSite, lCamera))
            return guard.done(SVC_ERR_NOT_FOUND);
    }
    return guard.done(NumberNew(m_pSite, kCameraTable, lstGroupCamera));
}

int CServiceManager::NetKBSetXWWall(const std::list<long long>& lstWall)
{
    if (int rc = m_pSite->enter("NetKBSetXWWall"))
        return rc;
    torvel::Guard guard(m_pSite, "NetKBSetXWWall");
    if (int rc = guard.refused())
        return rc;
    if (lstWall.empty())
        return guard.done(SVC_OK);
    {
        Locked l(m_pSite);
        if (!l.ok)
            return guard.done(SVC_ERR_DB_OPERATION);
        for (long long lWall : lstWall) {
            if (l.find(lWall) == nullptr)
                return guard.done(SVC_ERR_NOT_FOUND);
        }
    }
    return guard.done(NumberNew(m_pSite, kWallTable, lstWall));
}

int CServiceManager::NetKBModifyCamera(const CNetKBCameraInfo& info)
{
    if (int rc = m_pSite->enter("NetKBModifyCamera"))
        return rc;
    torvel::Guard guard(m_pSite, "NetKBModifyCamera");
    if (int rc = guard.refused())
        return rc;
    if (info.nStreamType < 0 || info.nStreamType > 2)
        return guard.done(SVC_ERR_INVALID_PARAM);
    return guard.done(Renumber(m_pSite, kCameraTable, info.llCameraId, info.nKeyboardNo, info.nStreamType));
}

int CServiceManager::NetKBModifyXWWall(const CNetKBXWWallInfo& info)
{
    if (int rc = m_pSite->enter("NetKBModifyXWWall"))
        return rc;
    torvel::Guard guard(m_pSite, "NetKBModifyXWWall");
    if (int rc = guard.refused())
        return rc;
    return guard.done(Renumber(m_pSite, kWallTable, info.llWallId, info.nKeyboardNo, 0));
}

int CServiceManager::NetKBRemoveCamera(int nKeyboardNo)
{
    if (int rc = m_pSite->enter("NetKBRemoveCamera"))
        return rc;
    torvel::Guard guard(m_pSite, "NetKBRemoveCamera");
    if (int rc = guard.refused())
        return rc;
    return guard.done(RemoveNumber(m_pSite, kCameraTable, nKeyboardNo));
}

int CServiceManager::NetKBRemoveXWWall(int nKeyboardNo)
{
    if (int rc = m_pSite->enter("NetKBRemoveXWWall"))
        return rc;
    torvel::Guard guard(m_pSite, "NetKBRemoveXWWall");
    if (int rc = guard.refused())
        return rc;
    return guard.done(RemoveNumber(m_pSite, kWallTable, nKeyboardNo));
}

int CServiceManager::NetKBAttachDeviceUpdateEvent(IObserver<CEventBean>* pObserver)
{
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    m_pSite->events().attach(pObserver, EVENT_GROUP_KEYBOARD);
    return SVC_OK;
}

int CServiceManager::NetKBDetachDeviceUpdateEvent(IObserver<CEventBean>* pObserver)
{
    m_pSite->events().detach(pObserver, EVENT_GROUP_KEYBOARD);
    return SVC_OK;
}

int CServiceManager::DevGetMaxStreamNum(DEV_ID lDev, int& nCount)
{
    if (int rc = m_pSite->enter("DevGetMaxStreamNum"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const torvel::DeviceEntry* e = m_pSite->findDevice(lDev);
    if (!e || e->dev.m_lDevId != lDev)
        return SVC_ERR_NOT_FOUND;
    int nMost = 0;
    for (const CChannelBean& c : e->chns) {
        if (c.m_nChnType == CHN_TYPE_VIDEO)
            nMost = std::max(nMost, c.m_nStreamNum);
    }
    nCount = nMost;
    return SVC_OK;
}

int CServiceManager::VideoWallGetListOfDev(DEV_ID lDecoder, std::list<CVideoWallInfo>& lstWall)
{
    if (int rc = m_pSite->enter("VideoWallGetListOfDev"))
        return rc;
    Locked l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    for (const auto& kv : l.w.walls) {
        if (kv.second.info.m_lDecoderId == lDecoder)
            lstWall.push_back(kv.second.info);
    }
    return SVC_OK;
}
