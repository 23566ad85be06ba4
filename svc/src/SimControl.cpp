/*
 * Lets a caller reach into the single running site, obtained through the service manager, and
 * change its state directly: select a site, inject faults and delays, override rights and
 * capabilities, set device and channel states, and seed database rows. Each function locks the
 * mutex that guards the fields it touches, which is one of the config, session, tree, voice or PTZ
 * mutexes or a sub-store's own mutex. Most functions first call ensureLoaded and return an error
 * code, 0 or false when it is nonzero. Database writes go through store().write with a lambda
 * whose bool result decides success. Events are posted and treeChanged is called only after the
 * tree lock is released.
 */
#include "SimControl.h"

#include "ServiceManager.h"
#include "media/MediaEngine.h"
#include "media/Recordings.h"
#include "site/AccessLogs.h"
#include "site/AccessPersons.h"
#include "site/AlarmPlans.h"
#include "site/Emaps.h"
#include "site/Faces.h"
#include "site/Flows.h"
#include "site/Schedules.h"
#include "site/Site.h"
#include "site/Vehicles.h"

#include <QDateTime>

#include <algorithm>
#include <set>
#include <sqlite3.h>
#include <vector>

namespace {

// decoder reports of the TV wall: decoders changed, their channels changed
const int kEventDecoders = 40;
const int kEventDecoderChannels = 41;
// group 1: the status of a channel of the running broadcast changed (param 1 the channel, param 3
// its status; param 2 stays 0, the value deletion notices set to 1)
const int kEventBroadcastStatus = 39;

// Every SimControl function reaches the site through this accessor, so they all act on whichever
// site the service manager holds at the time of the call.
torvel::Site* TheSite()
{
    return CServiceManager::GetInstance()->site();
}

} // namespace

namespace SimControl {

// Selecting a site comes first, and the GPU flags are reset afterwards under configMutex, so
// overrides from SetGpuAbility made for the previous site do not carry over: H.264 on, H.265 off,
// GPU mode off.
void UseSite(const QString& strFolder, quint32 nSeed, const QString& strKind)
{
    torvel::Site* pSite = TheSite();
    pSite->selectSite(strFolder, nSeed, strKind);
    // Another site stands on another computer: its GPU answers as at start.
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    pSite->bGpuH264 = true;
    pSite->bGpuH265 = false;
    pSite->bGpuModeOn = false;
}

// Only stores the step on the site; the site itself reads nStopFirstStartAfter.
void StopFirstStartAfter(int nStep)
{
    TheSite()->nStopFirstStartAfter = nStep;
}

void SetEmapIdBase(long long lBase)
{
    TheSite()->emaps()->setIdBase(lBase);
}

void UseCheapPasswordHashing(bool bCheap)
{
    torvel::Site::SetCheapPasswordHashing(bCheap);
}

void RaiseEvent(int nGroup, const CEventBean& event)
{
    TheSite()->events().post(nGroup, event);
}

// The failing list is copied into a set for fast lookup and captured by value, so the callback
// stays valid however long the batch runs. For example, with lstFailing {7} and nCode 5, channel 7
// reports 5 and every other channel reports 0.
unsigned int StartBatchConfig(const std::vector<CHN_ID>& lstChn, const std::vector<CHN_ID>& lstFailing, int nCode)
{
    const std::set<CHN_ID> setFailing(lstFailing.begin(), lstFailing.end());
    return TheSite()->startBatch(
        lstChn, [setFailing, nCode](CHN_ID lChn) { return setFailing.count(lChn) ? nCode : 0; }, 200);
}

long long RaiseAlarm(int nType, long long lSrcId, int nLevel)
{
    return TheSite()->raiseAlarm(nType, lSrcId, nLevel);
}

// Passes 0 as the fourth argument so that only the time differs from RaiseAlarm.
long long RaiseAlarmAt(int nType, long long lSrcId, int nLevel, N_TIME_T tAt)
{
    return TheSite()->raiseAlarm(nType, lSrcId, nLevel, 0, tAt);
}

bool StoreRawTemplate(const CPlanTemplateBean& tmpl)
{
    torvel::Site* pSite = TheSite();
    // ensureLoaded returns 0 on success; because of the short-circuit, nothing is written when
    // loading fails.
    return pSite->ensureLoaded() == 0 &&
           pSite->store().write([&](sqlite3* db) { return torvel::schedules::WriteTemplateRow(db, tmpl); });
}

bool SeedAlarms(int nCount, int nDays)
{
    torvel::Site* pSite = TheSite();
    // The count also serves as the seed argument, so equal counts pass equal seeds.
    return pSite->ensureLoaded() == 0 && pSite->seedAlarms(nCount, nDays, static_cast<quint32>(nCount));
}

bool SeedOperationLog(int nCount, int nDays)
{
    torvel::Site* pSite = TheSite();
    return pSite->ensureLoaded() == 0 && pSite->seedOperationLog(nCount, nDays, static_cast<quint32>(nCount));
}

// Login state and rights change together under sessionMutex. The relogin event is posted only
// after that block closes, so the session lock is not held while the event is queued.
void ForceLogout(int nReason)
{
    torvel::Site* pSite = TheSite();
    {
        std::lock_guard<std::mutex> lock(pSite->sessionMutex);
        pSite->bLoggedIn = false;
        pSite->rebuildRights();
    }
    pSite->events().post(EVENT_GROUP_RELOGIN, CEventBean(EVENT_FORCED_LOGOUT, 0, nReason));
}

// Returns waitIdle's result: false if the event queue did not drain within nTimeoutMs.
bool WaitEventsDelivered(int nTimeoutMs)
{
    return TheSite()->events().waitIdle(nTimeoutMs);
}

void FailNext(const std::string& strOperation, int nCount, int nCode)
{
    TheSite()->faults().failNext(strOperation, nCount, nCode);
}

void FailAfter(const std::string& strOperation, int nSkip, int nCount, int nCode)
{
    TheSite()->faults().failAfter(strOperation, nSkip, nCount, nCode);
}

void FailBatchIds(const std::string& strOperation, const std::vector<long long>& lstIds, int nCode)
{
    // Duplicate ids collapse when they are copied into the set.
    TheSite()->faults().failIds(strOperation, std::set<long long>(lstIds.begin(), lstIds.end()), nCode);
}

void DelayNext(const std::string& strOperation, int nCount, int nMs)
{
    TheSite()->faults().delayNext(strOperation, nCount, nMs);
}

int CallCount(const std::string& strOperation)
{
    return TheSite()->faults().callCount(strOperation);
}

void ResetCallCounts()
{
    TheSite()->faults().resetCallCounts();
}

void SetSearchLatency(int nMs)
{
    torvel::recordings::SetSearchLatency(nMs);
}

void SetNow(N_TIME_T tNow)
{
    torvel::Site::setNow(tNow);
}

void SetFlowSearchTime(int nMs)
{
    torvel::flow::SetSearchTime(nMs);
}

// The size is read under the flows mutex so that it does not race searches opening or closing.
int OpenFlowSearches()
{
    torvel::Flows& flows = *TheSite()->flows();
    std::lock_guard<std::mutex> lock(flows.mutex);
    return static_cast<int>(flows.searches.size());
}

// State and channel are written under voiceMutex together, so a reader never sees one without the
// other.
void SetVoiceRequestState(int nState, CHN_ID lChnId)
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->voiceMutex);
    pSite->voiceRequest.nState = nState;
    pSite->voiceRequest.nChnId = lChnId;
}

void ClearFaults()
{
    TheSite()->faults().clear();
}

// Stores the override under sessionMutex but does not call rebuildRights, unlike
// SetUserPermission.
void SetUiCapability(int nCapability, bool bOn)
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->sessionMutex);
    pSite->mapCapOverride[nCapability] = bOn;
}

// operator[] creates the user's inner map on first use, so a new user needs no set-up. Rights are
// rebuilt while the lock is still held.
void SetUserPermission(const std::string& strUser, int nPermission, bool bOn)
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->sessionMutex);
    pSite->mapPermOverride[strUser][nPermission] = bOn;
    pSite->rebuildRights();
}

// The override holds a shared pointer to a const copy of info, so a reader that already took the
// old pointer keeps a consistent object.
void SetCustomizedInfo(const CCustomizedInfo& info)
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    pSite->customOverride = std::make_shared<const CCustomizedInfo>(info);
}

void ResetCustomizedInfo()
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    pSite->customOverride.reset();
}

// Leaves bGpuModeOn alone; only UseSite resets it.
void SetGpuAbility(bool bH264, bool bH265)
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    pSite->bGpuH264 = bH264;
    pSite->bGpuH265 = bH265;
}

bool GpuModeOn()
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    return pSite->bGpuModeOn;
}

void SetDevVersionFlag(int nFlag)
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->sessionMutex);
    pSite->nDevVersionFlag = nFlag;
}

// The device and every one of its channels take the same status. Whether the device is a decoder
// is read inside the tree lock so that the event posts can happen after the lock is released.
// Events go out in this order: device status, then, for a decoder, the decoder list and its
// channels, and finally treeChanged.
int SetDeviceStatus(DEV_ID lDevId, int nStatus)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    bool bDecoder = false;
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        torvel::DeviceEntry* e = pSite->findDevice(lDevId);
        if (!e)
            return SVC_ERR_NOT_FOUND;
        e->dev.m_nStatus = nStatus;
        for (CChannelBean& c : e->chns)
            c.m_nStatus = nStatus;
        bDecoder = e->dev.m_nDevClass == DEVICE_TYPE_DECODE;
    }
    pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, lDevId, nStatus));
    // the TV wall follows its decoders: the device and then its channels changed
    if (bDecoder) {
        pSite->events().post(EVENT_GROUP_DECODER, CEventBean(kEventDecoders, lDevId, 2));
        pSite->events().post(EVENT_GROUP_DECODER, CEventBean(kEventDecoderChannels, lDevId, 2));
    }
    pSite->treeChanged();
    return SVC_OK;
}

// Unlike SetDeviceStatus, this posts no EVENT_DEV_STATUS event. It posts a decoder-channel event
// only for decode and decoder-input channels, and a broadcast event only when the channel is part
// of a running broadcast.
int SetChannelStatus(CHN_ID lChnId, int nStatus)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    bool bDecoder = false;
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        CChannelBean* c = pSite->findChannel(lChnId);
        if (!c)
            return SVC_ERR_NOT_FOUND;
        c->m_nStatus = nStatus;
        bDecoder = c->m_nChnType == CHN_TYPE_DECODE || c->m_nChnType == CHN_TYPE_DEC_INPUT;
    }
    if (bDecoder)
        pSite->events().post(EVENT_GROUP_DECODER, CEventBean(kEventDecoderChannels, lChnId, 2));
    // The broadcast check runs only while a broadcast handle is nonzero. For example, with handle
    // 5 and a broadcast list of ids {A, B}, setting B yields true and posts B with its new status
    // as param 3.
    bool bBroadcast = false;
    {
        std::lock_guard<std::mutex> lock(pSite->voiceMutex);
        const CVoiceStateInfo& v = pSite->voice;
        if (v.lBroadcastHandle != 0) {
            for (const CBatchTaskResult& r : v.listBroadcastChn)
                bBroadcast = bBroadcast || r.m_lId == lChnId;
        }
    }
    if (bBroadcast)
        pSite->events().post(EVENT_GROUP_BROADCAST, CEventBean(kEventBroadcastStatus, lChnId, 0, nStatus));
    pSite->treeChanged();
    return SVC_OK;
}

// Door channels get a door status and alarm points get an alarm status; any other type, or an
// unknown id, returns SVC_ERR_NOT_FOUND. No event is posted and treeChanged is not called.
int SetPointState(CHN_ID lChnId, int nState)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    CChannelBean* c = pSite->findChannel(lChnId);
    if (c && c->m_nChnType == CHN_TYPE_DOOR)
        c->m_nDoorStatus = nState;
    else if (c && c->m_nChnType == CHN_TYPE_ALARM_POINT)
        c->m_alarmPt.nAlarmStatus = nState;
    else
        return SVC_ERR_NOT_FOUND;
    return SVC_OK;
}

long long LastRemoteConfigDevice()
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    return pSite->lRemoteConfigDev;
}

// Returns 0 when no time has been recorded for the device.
N_TIME_T SyncedTime(DEV_ID lDevId)
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    auto it = pSite->syncedTime.find(lDevId);
    return it == pSite->syncedTime.end() ? 0 : it->second;
}

// Returns 0 when the site does not load or the account is unknown. The registration code joins
// "RC", the current millisecond count modulo 100000000, and the name. For example, 123456789012 ms
// and the name "Cam" give "RC56789012Cam".
DEV_ID SeedCloudDevice(const std::string& strAccount, int nDevType, const std::string& strName, int nChannels,
                       bool bManaged, int nStatus)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded() || !torvel::CloudAccountExists(strAccount))
        return 0;
    CDeviceBean dev;
    dev.m_strName = strName;
    dev.m_nDevType = nDevType;
    dev.m_nStatus = nStatus;
    dev.m_strModel = "TC-C2";
    dev.m_strDevCfg = "1080P/H.265";
    dev.m_strRegCode = "RC" + std::to_string(QDateTime::currentMSecsSinceEpoch() % 100000000) + strName;
    return pSite->addCloudDevice(strAccount, dev, nChannels, bManaged);
}

int SeedCloudDevices(const std::string& strAccount, int nCount)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded() || !torvel::CloudAccountExists(strAccount))
        return 0;
    return pSite->seedCloudDevices(strAccount, nCount);
}

// Returns a copy of the request list taken under treeMutex.
std::vector<int> CloudWebRequests()
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    return pSite->cloudWebRequests;
}

// Loading is attempted before the capacity is set under treeMutex; its result is not checked.
void SetChannelCapacity(int nChannels)
{
    torvel::Site* pSite = TheSite();
    pSite->ensureLoaded();
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    pSite->nChannelCapacity = nChannels;
}

// Changes only the in-memory channel; nothing is persisted and treeChanged is not called.
int SetChannelAbility(CHN_ID lChnId, unsigned int nAbility)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    CChannelBean* c = pSite->findChannel(lChnId);
    if (!c)
        return SVC_ERR_NOT_FOUND;
    c->m_nAbility = nAbility;
    return SVC_OK;
}

// A negative nCount is reported the same way as an unknown device. Ids of the new channels are
// appended to pIds only when it is non-null. treeChanged runs only after a successful persist.
int AddAudioChannels(DEV_ID lDevId, int nCount, unsigned int nAbility, std::vector<CHN_ID>* pIds)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        torvel::DeviceEntry* e = pSite->findDevice(lDevId);
        if (!e || nCount < 0)
            return SVC_ERR_NOT_FOUND;
        // Channel numbers are unique per device across all types: continue after the highest.
        int nNext = 0;
        for (const CChannelBean& c : e->chns)
            nNext = std::max(nNext, static_cast<int>(c.m_lChnId >> 32) + 1);
        for (int i = 0; i < nCount; ++i) {
            CChannelBean c;
            c.m_lChnId = MakeChnId(e->dev.m_lDevId, nNext + i);
            c.m_lDevId = e->dev.m_lDevId;
            c.m_nChnType = CHN_TYPE_AUDIO;
            c.m_strChnName = "Audio " + std::to_string(i + 1);
            c.m_nStatus = 0;
            // Order numbers continue from the current channel count, which grows with every
            // push_back.
            c.m_nOrder = static_cast<int>(e->chns.size()) + 1;
            c.m_nAbility = nAbility;
            e->chns.push_back(c);
            if (pIds)
                pIds->push_back(c.m_lChnId);
        }
        if (!pSite->persistDevice(*e))
            return SVC_ERR_DB_OPERATION;
    }
    pSite->treeChanged();
    return SVC_OK;
}

int SetChannelStreamCount(CHN_ID lChnId, int nStreams)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    CChannelBean* c = pSite->findChannel(lChnId);
    if (!c)
        return SVC_ERR_NOT_FOUND;
    c->m_nStreamNum = nStreams;
    return SVC_OK;
}

// Returns a copy of the journal taken under ptzMutex, so the caller can read it while calls keep
// being logged.
std::vector<PtzCall> PtzJournal()
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->ptzMutex);
    return pSite->ptzJournal;
}

void ClearPtzJournal()
{
    torvel::Site* pSite = TheSite();
    std::lock_guard<std::mutex> lock(pSite->ptzMutex);
    pSite->ptzJournal.clear();
}

int SetChannelPtzSpeed(CHN_ID lChnId, int nSpeed)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    CChannelBean* c = pSite->findChannel(lChnId);
    if (!c)
        return SVC_ERR_NOT_FOUND;
    c->m_nPtzSpeed = nSpeed;
    return SVC_OK;
}

// Copies the three coordinates of the site's position for the channel into the out-parameters.
void PtzPosition(CHN_ID lChnId, double& dPan, double& dTilt, double& dZoom)
{
    torvel::PtzPosition pos;
    torvel::ptz::Position(TheSite(), lChnId, pos);
    dPan = pos.dPan;
    dTilt = pos.dTilt;
    dZoom = pos.dZoom;
}

std::vector<COSDArea> OsdAreasOf(N_HWND hWnd)
{
    return TheSite()->media()->osdAreas(hWnd);
}

int SetStreamFigures(N_HWND hWnd, const CStreamStatBean& stat, int nWidth, int nHeight)
{
    return TheSite()->media()->setFigures(hWnd, stat, nWidth, nHeight);
}

bool IsObserverAttached(const void* pObserver)
{
    return TheSite()->events().isAttached(pObserver);
}

long long RaiseFaceCapture(CHN_ID lChn, int nSimilarity)
{
    return TheSite()->faces()->capture(lChn, nSimilarity);
}

// Returns 0 without writing when the site does not load. For alarm records the alarm type is 911
// for a whitelist library and 909 otherwise.
long long AddFaceRecord(const CFaceAlarmLogInfo& record, int nRecordType)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return 0;
    torvel::face::Record rec;
    rec.nRecordType = nRecordType;
    if (nRecordType == FACE_RECORD_ALARM)
        rec.nAlarmType = record.m_nLibType == FACE_LIB_WHITE ? 911 : 909;
    rec.info = record;
    long long lId = 0;
    // The insert and the update that sets variant to the row's own id run in the same write. The
    // write succeeds only if an id came back and the update ran.
    pSite->store().write([&](sqlite3* db) {
        lId = torvel::face::WriteRecord(db, rec);
        torvel::Stmt st(db, "UPDATE face_record SET variant=id WHERE id=?");
        return lId != 0 && st.bind(1, lId).run();
    });
    return lId;
}

namespace {

// The video channels with their names of the devices that fnDevice takes; every video channel
// when it takes none.
template <class Fn> std::vector<std::pair<CHN_ID, std::string>> VideoChannelsOf(torvel::Site* pSite, Fn fnDevice)
{
    std::vector<std::pair<CHN_ID, std::string>> taken, all;
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    for (const auto& kv : pSite->devices) {
        for (const CChannelBean& c : kv.second.chns) {
            if (c.m_nChnType != CHN_TYPE_VIDEO)
                continue;
            all.emplace_back(c.m_lChnId, c.m_strChnName);
            if (fnDevice(kv.second.dev))
                taken.emplace_back(c.m_lChnId, c.m_strChnName);
        }
    }
    return taken.empty() ? all : taken;
}

// The face cameras' video channels.
std::vector<std::pair<CHN_ID, std::string>> FaceChannels(torvel::Site* pSite)
{
    return VideoChannelsOf(pSite, [](const CDeviceBean& dev) { return (dev.m_nSmartAbility & (4 | 8)) != 0; });
}

} // namespace

bool SeedFaceRecords(int nRecordType, int nCount, int nDays)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return false;
    // When no device has those bits, records are spread over every video channel.
    const auto chns = FaceChannels(pSite);
    const N_TIME_T tNow = torvel::Site::now();
    return pSite->store().write([&](sqlite3* db) {
        // The window runs from nDays before the site's current time up to now. For example, nDays
        // 3 starts the window 259200 seconds before tNow.
        return torvel::face::WriteRecords(db, chns, nRecordType, nCount, tNow - nDays * 86400, tNow,
                                          torvel::face::SeededLib());
    });
}

// faces.mutex is held across the write and the reload, so no other user of the face store sees the
// libraries half added. The reload also runs after a failed write.
int SeedFaceLibraries(int nType, int nCount, int nMembers)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return 0;
    torvel::Faces& faces = *pSite->faces();
    std::lock_guard<std::mutex> lock(faces.mutex);
    if (!faces.ensureLoaded())
        return 0;
    // Numbering continues after the libraries already loaded. For example, with 2 existing
    // libraries and nCount 2, the new ones are "Whitelist 3" and "Whitelist 4", with 2000 and 3000
    // as the last argument. Any type other than FACE_LIB_WHITE is named "Blacklist".
    const int nFirst = static_cast<int>(faces.libs.size());
    int nAdded = 0;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        for (int i = 0; i < nCount; ++i) {
            const std::string strName =
                std::string(nType == FACE_LIB_WHITE ? "Whitelist " : "Blacklist ") + std::to_string(nFirst + i + 1);
            if (torvel::face::WriteLibrary(db, nType, strName, nMembers, (nFirst + i) * 1000).lib.m_lLibId == 0)
                return false;
            ++nAdded;
        }
        return true;
    });
    faces.reload();
    return bOk ? nAdded : 0;
}

// Unlike SetChannelAbility, this change is persisted, and treeChanged follows a successful
// persist.
int SetDeviceSmartAbility(DEV_ID lDevId, int nBits)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        torvel::DeviceEntry* e = pSite->findDevice(lDevId);
        if (!e)
            return SVC_ERR_NOT_FOUND;
        e->dev.m_nSmartAbility = nBits;
        if (!pSite->persistDevice(*e))
            return SVC_ERR_DB_OPERATION;
    }
    pSite->treeChanged();
    return SVC_OK;
}

bool SeedPersons(int nCount)
{
    torvel::Site* pSite = TheSite();
    return pSite->ensureLoaded() == 0 &&
           pSite->store().write([nCount](sqlite3* db) { return torvel::acs::WriteGeneratedPersons(db, nCount); });
}

// Returns true only when the delete ran and removed a row; sqlite3_changes reports the rows
// changed by the last statement on this connection, so an unknown id yields false.
bool DropTemplate(long long lId)
{
    torvel::Site* pSite = TheSite();
    bool bDropped = false;
    const bool bOk = pSite->ensureLoaded() == 0 && pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "DELETE FROM plan_template WHERE id=?");
        if (!st.bind(1, lId).run())
            return false;
        bDropped = sqlite3_changes(db) > 0;
        return true;
    });
    return bOk && bDropped;
}

// Returns 0 when rules are requested but the site has no video channel. With nRules 0, plans
// without rules are still added. Every plan uses template id 1.
int SeedAlarmPlans(int nCount, int nRules)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return 0;
    std::vector<CHN_ID> lstChn;
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        for (const auto& entry : pSite->devices) {
            for (const CChannelBean& c : entry.second.chns) {
                if (c.m_nChnType == CHN_TYPE_VIDEO)
                    lstChn.push_back(c.m_lChnId);
            }
        }
    }
    if (lstChn.empty() && nRules > 0)
        return 0;
    int nAdded = 0;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        nAdded = 0;
        torvel::Stmt count(db, "SELECT COUNT(*) FROM alarm_plan");
        // Names continue after the current row count. For example, 4 existing plans make the first
        // new one "Plan 5".
        const long long lFirst = count.next() ? count.i64(0) + 1 : 1;
        for (int i = 0; i < nCount; ++i) {
            CAlarmPlanBean plan;
            plan.m_strName = "Plan " + std::to_string(lFirst + i);
            plan.m_lTemplateId = 1;
            // Sources differ by alarm type and channel, so no plan repeats one.
            for (int r = 0; r < nRules; ++r) {
                CAlarmLinkRule rule;
                // Each rule walks the channels first and moves to the next alarm type once they
                // run out. For example, with 3 channels and 5 rules, rules 0 to 2 get type 501 on
                // channels 0, 1 and 2, and rules 3 and 4 get type 502 on channels 0 and 1.
                rule.m_src.m_nAlarmType = 501 + r / static_cast<int>(lstChn.size());
                rule.m_src.m_lSrcId = lstChn[static_cast<size_t>(r) % lstChn.size()];
                CLinkLiveBean live;
                live.lChnId = rule.m_src.m_lSrcId;
                rule.m_act.lstLive.push_back(live);
                plan.m_listRule.push_back(rule);
            }
            int nCode = 0;
            if (!torvel::plans::InsertPlan(db, plan, nCode))
                return false;
            ++nAdded;
        }
        return true;
    });
    return bOk ? nAdded : 0;
}

long long RecognizeVehicle(CHN_ID lChn, int nFlags, const std::string& strPlate)
{
    return TheSite()->vehicles()->recognize(lChn, nFlags, strPlate);
}

// Returns the new record id, or 0 when loading or writing fails.
long long AddVehicleRecord(const CVehicleRecordLogInfo& record)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return 0;
    long long lId = 0;
    pSite->store().write([&](sqlite3* db) {
        lId = torvel::vehicle::RecordWriter(db).write(record, false);
        return lId != 0;
    });
    return lId;
}

bool SeedVehicleRecords(int nCount, N_TIME_T tFrom, N_TIME_T tTo, int nFlags)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return false;
    // the plate cameras' video channels (vehicle-recognition devices are of class 5)
    const torvel::vehicle::Channels plate =
        VideoChannelsOf(pSite, [](const CDeviceBean& dev) { return dev.m_nDevClass == 5; });
    // The watched list is taken at tTo under vehicles.mutex, and that lock is released before the
    // database write begins.
    std::vector<torvel::vehicle::Watched> watched;
    {
        torvel::Vehicles& vehicles = *pSite->vehicles();
        std::lock_guard<std::mutex> lock(vehicles.mutex);
        if (!vehicles.ensureLoaded())
            return false;
        watched = vehicles.watchedAt(tTo);
    }
    return pSite->store().write([&](sqlite3* db) {
        return torvel::vehicle::WriteRecords(db, plate, nCount, tFrom, tTo, watched, nFlags);
    });
}

// taskId is set to -1 before persistTask, and the in-memory map is keyed by whatever id
// stored.taskId holds afterwards. The task is added to the map only when the persist succeeded.
long long StoreRawVehicleTask(const CVehicleTaskInfo& task)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded())
        return 0;
    torvel::Vehicles& vehicles = *pSite->vehicles();
    std::lock_guard<std::mutex> lock(vehicles.mutex);
    if (!vehicles.ensureLoaded())
        return 0;
    CVehicleTaskInfo stored = task;
    stored.taskId = -1;
    if (!vehicles.persistTask(stored))
        return 0;
    vehicles.tasks[stored.taskId] = stored;
    return stored.taskId;
}

// Doors are read from the site before the write. The count also serves as the generator seed, as
// in SeedAlarms.
bool SeedAccessLogs(int nCount, int nDays)
{
    torvel::Site* pSite = TheSite();
    if (pSite->ensureLoaded() != 0)
        return false;
    const std::vector<torvel::acs::LogDoor> doors = torvel::acs::SiteDoors(*pSite);
    const long long tNow = torvel::Site::now();
    return pSite->store().write([&](sqlite3* db) {
        return torvel::acs::WriteGeneratedLogs(db, doors, nCount, nDays, tNow, static_cast<quint32>(nCount));
    });
}

bool AddAccessLog(const CAcsLog& log)
{
    torvel::Site* pSite = TheSite();
    return pSite->ensureLoaded() == 0 &&
           pSite->store().write([&](sqlite3* db) { return torvel::acs::InsertLog(db, log); });
}

} // namespace SimControl
