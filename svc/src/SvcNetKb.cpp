// Network-keyboard numbering: which group cameras and video walls a hardware keyboard calls up
// by number. The store is the only copy: every read asks it, and every change picks and writes
// its numbers inside one transaction, so two clients numbering at once never share a number.

#include "ServiceManager.h"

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

int CServiceManager::NetKBSetCamera(const std::list<long long>& lstGroupCamera)
{
    if (int rc = m_pSite->enter("NetKBSetCamera"))
        return rc;
    if (lstGroupCamera.empty())
        return SVC_OK;
    for (long long lCamera : lstGroupCamera) {
        if (!IsGroupCamera(m_pSite, lCamera))
            return SVC_ERR_NOT_FOUND;
    }
    int nCode = SVC_OK;
    bool bAdded = false;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        std::set<int> setUsed;
        std::set<long long> setNumbered;
        if (!UsedNumbers(db, "netkb_camera", setUsed))
            return false;
        {
            Stmt st(db, "SELECT camera FROM netkb_camera");
            while (st.next())
                setNumbered.insert(st.i64(0));
            if (st.failed())
                return false;
        }
        Stmt ins(db, "INSERT INTO netkb_camera(num, camera, stream) VALUES(?,?,0)");
        int nNext = 1;
        for (long long lCamera : lstGroupCamera) {
            // A camera keeps the number it has; asked twice, it is numbered once.
            if (!setNumbered.insert(lCamera).second)
                continue;
            nNext = LowestFree(setUsed, nNext, kMaxCameraNo);
            if (nNext == 0) {
                nCode = SVC_ERR_KEYBOARD_CAMERA_NO;
                return false;
            }
            setUsed.insert(nNext);
            if (!ins.bind(1, nNext).bind(2, lCamera).run())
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
        ReportChange(m_pSite, kCamerasChanged);
    return SVC_OK;
}

int CServiceManager::NetKBSetXWWall(const std::list<long long>& lstWall)
{
    if (int rc = m_pSite->enter("NetKBSetXWWall"))
        return rc;
    if (lstWall.empty())
        return SVC_OK;
    {
        Locked l(m_pSite);
        if (!l.ok)
            return SVC_ERR_DB_OPERATION;
        for (long long lWall : lstWall) {
            if (l.find(lWall) == nullptr)
                return SVC_ERR_NOT_FOUND;
        }
    }
    int nCode = SVC_OK;
    bool bAdded = false;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        std::set<int> setUsed;
        std::set<long long> setNumbered;
        if (!UsedNumbers(db, "netkb_wall", setUsed))
            return false;
        {
            Stmt st(db, "SELECT wall FROM netkb_wall");
            while (st.next())
                setNumbered.insert(st.i64(0));
            if (st.failed())
                return false;
        }
        Stmt ins(db, "INSERT INTO netkb_wall(num, wall) VALUES(?,?)");
        int nNext = 1;
        for (long long lWall : lstWall) {
            if (!setNumbered.insert(lWall).second)
                continue;
            nNext = LowestFree(setUsed, nNext, kMaxWallNo);
            if (nNext == 0) {
                nCode = SVC_ERR_KEYBOARD_WALL_NO;
                return false;
            }
            setUsed.insert(nNext);
            if (!ins.bind(1, nNext).bind(2, lWall).run())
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
        ReportChange(m_pSite, kWallsChanged);
    return SVC_OK;
}

int CServiceManager::NetKBModifyCamera(const CNetKBCameraInfo& info)
{
    if (int rc = m_pSite->enter("NetKBModifyCamera"))
        return rc;
    if (info.nStreamType < 0 || info.nStreamType > 2)
        return SVC_ERR_INVALID_PARAM;
    int nCode = SVC_OK;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        // The entry is the camera's; its number is what may change.
        int nOld = 0;
        {
            Stmt st(db, "SELECT num FROM netkb_camera WHERE camera=?");
            st.bind(1, info.llCameraId);
            if (st.next())
                nOld = st.i32(0);
            if (st.failed())
                return false;
        }
        if (nOld == 0) {
            nCode = SVC_ERR_NOT_FOUND;
            return false;
        }
        if (info.nKeyboardNo < 1 || info.nKeyboardNo > kMaxCameraNo) {
            nCode = SVC_ERR_KEYBOARD_CAMERA_NO;
            return false;
        }
        if (info.nKeyboardNo != nOld) {
            Stmt st(db, "SELECT 1 FROM netkb_camera WHERE num=?");
            st.bind(1, info.nKeyboardNo);
            if (st.next()) {
                nCode = SVC_ERR_KEYBOARD_CAMERA_NO;
                return false;
            }
            if (st.failed())
                return false;
        }
        Stmt up(db, "UPDATE netkb_camera SET num=?, stream=? WHERE num=?");
        return up.bind(1, info.nKeyboardNo).bind(2, info.nStreamType).bind(3, nOld).run();
    });
    if (nCode != SVC_OK)
        return nCode;
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    ReportChange(m_pSite, kCamerasChanged);
    return SVC_OK;
}

int CServiceManager::NetKBModifyXWWall(const CNetKBXWWallInfo& info)
{
    if (int rc = m_pSite->enter("NetKBModifyXWWall"))
        return rc;
    int nCode = SVC_OK;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        int nOld = 0;
        {
            Stmt st(db, "SELECT num FROM netkb_wall WHERE wall=?");
            st.bind(1, info.llWallId);
            if (st.next())
                nOld = st.i32(0);
            if (st.failed())
                return false;
        }
        if (nOld == 0) {
            nCode = SVC_ERR_NOT_FOUND;
            return false;
        }
        if (info.nKeyboardNo < 1 || info.nKeyboardNo > kMaxWallNo) {
            nCode = SVC_ERR_KEYBOARD_WALL_NO;
            return false;
        }
        if (info.nKeyboardNo != nOld) {
            Stmt st(db, "SELECT 1 FROM netkb_wall WHERE num=?");
            st.bind(1, info.nKeyboardNo);
            if (st.next()) {
                nCode = SVC_ERR_KEYBOARD_WALL_NO;
                return false;
            }
            if (st.failed())
                return false;
        }
        Stmt up(db, "UPDATE netkb_wall SET num=? WHERE num=?");
        return up.bind(1, info.nKeyboardNo).bind(2, nOld).run();
    });
    if (nCode != SVC_OK)
        return nCode;
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    ReportChange(m_pSite, kWallsChanged);
    return SVC_OK;
}

namespace {

// Removes the numbering of that number; SVC_ERR_NOT_FOUND when the number names none.
int RemoveNumber(Site* pSite, const char* pszTable, int nKeyboardNo)
{
    bool bFound = false;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        Stmt st(db, (std::string("DELETE FROM ") + pszTable + " WHERE num=?").c_str());
        if (!st.bind(1, nKeyboardNo).run())
            return false;
        bFound = sqlite3_changes(db) > 0;
        return true;
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    return bFound ? SVC_OK : SVC_ERR_NOT_FOUND;
}

} // namespace

int CServiceManager::NetKBRemoveCamera(int nKeyboardNo)
{
    if (int rc = m_pSite->enter("NetKBRemoveCamera"))
        return rc;
    const int rc = RemoveNumber(m_pSite, "netkb_camera", nKeyboardNo);
    if (rc == SVC_OK)
        ReportChange(m_pSite, kCamerasChanged);
    return rc;
}

int CServiceManager::NetKBRemoveXWWall(int nKeyboardNo)
{
    if (int rc = m_pSite->enter("NetKBRemoveXWWall"))
        return rc;
    const int rc = RemoveNumber(m_pSite, "netkb_wall", nKeyboardNo);
    if (rc == SVC_OK)
        ReportChange(m_pSite, kWallsChanged);
    return rc;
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
