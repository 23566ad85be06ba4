// Manual control of doors, and of the partitions and zones of alarm control panels.

#include "ServiceManager.h"

#include "site/AccessLogs.h"
#include "site/Rights.h"
#include "site/Site.h"
#include "store/Store.h"

#include <algorithm>
#include <functional>
#include <vector>

using torvel::DeviceEntry;

namespace {

// Runs a batch over channels of one type: every entry gets its own result, and the devices of
// the channels that changed are stored once each. fnApply gives an entry's result for an online
// channel of the right type and changes the channel; it tells whether anything changed.
int RunChannelBatch(torvel::Site* pSite, const char* pszOp, int nChnType, std::list<CBatchTaskResult>& lstEntry,
                    const std::function<int(CChannelBean&, bool&)>& fnApply)
{
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    std::vector<DEV_ID> changed;
    for (CBatchTaskResult& r : lstEntry) {
        CChannelBean* c = pSite->findChannel(r.m_lId);
        bool bChanged = false;
        if (int nInjected = pSite->faults().checkId(pszOp, r.m_lId))
            r.m_nErrCode = nInjected;
        else if (!c || c->m_nChnType != nChnType)
            r.m_nErrCode = SVC_ERR_NOT_FOUND;
        else if (!IsOnlineStatus(c->m_nStatus))
            r.m_nErrCode = c->m_nStatus; // the reason the device cannot be reached
        else
            r.m_nErrCode = fnApply(*c, bChanged);
        if (bChanged && std::find(changed.begin(), changed.end(), c->m_lDevId) == changed.end())
            changed.push_back(c->m_lDevId);
    }
    for (DEV_ID lDev : changed) {
        if (!pSite->persistDevice(*pSite->findDevice(lDev)))
            return SVC_ERR_DB_OPERATION;
    }
    return SVC_OK;
}

} // namespace

int CServiceManager::DoorSetCommand(int nAction, std::list<CBatchTaskResult>& lstDoor)
{
    if (int rc = m_pSite->enter("DoorSetCommand"))
        return rc;
    torvel::Guard guard(m_pSite, "DoorSetCommand");
    if (int rc = guard.refused())
        return rc;
    if (nAction != DOOR_ACTION_OPEN && nAction != DOOR_ACTION_CLOSE)
        return guard.done(SVC_ERR_INVALID_PARAM);
    // The door status follows the action: 0 open, 1 closed.
    const int nStatus = nAction == DOOR_ACTION_OPEN ? 0 : 1;
    // Every door that took the command leaves an entry/exit record, numbered within its device.
    std::vector<torvel::acs::LogDoor> done;
    torvel::Site* pSite = m_pSite;
    const int rc = RunChannelBatch(m_pSite, "DoorSetCommand", CHN_TYPE_DOOR, lstDoor,
                                   [nStatus, pSite, &done](CChannelBean& c, bool& bChanged) {
                                       bChanged = c.m_nDoorStatus != nStatus;
                                       c.m_nDoorStatus = nStatus;
                                       int nNo = 0;
                                       for (const CChannelBean& other : pSite->findDevice(c.m_lDevId)->chns) {
                                           if (other.m_nChnType == CHN_TYPE_DOOR)
                                               ++nNo;
                                           if (other.m_lChnId == c.m_lChnId)
                                               break;
                                       }
                                       done.push_back({c.m_strChnName, std::to_string(nNo)});
                                       return static_cast<int>(SVC_OK);
                                   });
    if (rc != SVC_OK || done.empty())
        return guard.done(rc);
    const long long tNow = torvel::Site::now();
    const bool bStored = m_pSite->store().write([&](sqlite3* db) {
        for (const torvel::acs::LogDoor& door : done) {
            if (!torvel::acs::InsertLog(db, torvel::acs::CommandLog(door, nAction, tNow)))
                return false;
        }
        return true;
    });
    return guard.done(bStored ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::AlarmPointSetCommand(int nAction, std::list<CBatchTaskResult>& lstPoint)
{
    if (int rc = m_pSite->enter("AlarmPointSetCommand"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmPointSetCommand");
    if (int rc = guard.refused())
        return rc;
    if (nAction < ALARM_POINT_ARM || nAction > ALARM_POINT_CANCEL_BYPASS)
        return guard.done(SVC_ERR_INVALID_PARAM);
    // Arming and disarming are for partitions, bypassing for zones; the point state takes the
    // action's own number (0 armed, 1 disarmed, 2 bypassed, 3 unbypassed).
    const bool bForPartition = nAction == ALARM_POINT_ARM || nAction == ALARM_POINT_DISARM;
    return guard.done(RunChannelBatch(m_pSite, "AlarmPointSetCommand", CHN_TYPE_ALARM_POINT, lstPoint,
                           [nAction, bForPartition](CChannelBean& c, bool& bChanged) {
                               if ((c.m_alarmPt.nIsGroup != 0) != bForPartition)
                                   return static_cast<int>(SVC_ERR_INVALID_PARAM);
                               bChanged = c.m_alarmPt.nAlarmStatus != nAction;
                               c.m_alarmPt.nAlarmStatus = nAction;
                               return static_cast<int>(SVC_OK);
                           }));
}
