// The alarm outputs of a device: listing them beside a channel, and switching them.

#include "ServiceManager.h"

#include "site/Site.h"

#include <vector>

using torvel::DeviceEntry;

// Lists the channels of one type on the same device as a given channel, and triggers or clears
// alarm outputs by channel id. Both work on the device tree under treeMutex; AlarmOutTrigger
// records a code in each entry, then persists the devices whose output state changed.
int CServiceManager::GetRelatedChnList(CHN_ID lChn, int nChnType, std::list<CChannelBean>& lstChn)
{
    if (int rc = m_pSite->enter("GetRelatedChnList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (!m_pSite->findChannel(lChn))
        return SVC_ERR_NOT_FOUND;
    const DeviceEntry* e = m_pSite->findDevice(lChn);
    // The result includes lChn itself when it has type nChnType.
    for (const CChannelBean& c : e->chns) {
        if (c.m_nChnType == nChnType)
            lstChn.push_back(c);
    }
    return SVC_OK;
}

int CServiceManager::AlarmOutTrigger(int nAction, std::list<CBatchTaskResult>& lstOut)
{
    if (int rc = m_pSite->enter("AlarmOutTrigger"))
        return rc;
    if (nAction != ALARM_OUT_TRIGGER && nAction != ALARM_OUT_CLEAR)
        return SVC_ERR_INVALID_PARAM;
    // The output state follows the action: 0 triggered, 1 cleared.
    const int nState = nAction == ALARM_OUT_TRIGGER ? 0 : 1;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    std::vector<DEV_ID> changed;
    for (CBatchTaskResult& r : lstOut) {
        CChannelBean* c = m_pSite->findChannel(r.m_lId);
        // The fault check comes first, so its code wins even for an unknown or offline id.
        if (int nInjected = m_pSite->faults().checkId("AlarmOutTrigger", r.m_lId))
            r.m_nErrCode = nInjected;
        else if (!c || c->m_nChnType != CHN_TYPE_ALARM_OUT)
            r.m_nErrCode = SVC_ERR_NOT_FOUND;
        else if (!IsOnlineStatus(c->m_nStatus))
            r.m_nErrCode = SVC_ERR_REQUEST_TIMEOUT; // the device never answers for it
        else {
            r.m_nErrCode = SVC_OK;
            if (c->m_nAlarmOutStatus != nState) {
                c->m_nAlarmOutStatus = nState;
                // A device id is pushed once per changed output, so a device with two changed
                // outputs is persisted twice; the first failed persist ends the method with
                // SVC_ERR_DB_OPERATION.
                changed.push_back(c->m_lDevId);
            }
        }
    }
    for (DEV_ID lDev : changed) {
        if (!m_pSite->persistDevice(*m_pSite->findDevice(lDev)))
            return SVC_ERR_DB_OPERATION;
    }
    return SVC_OK;
}
