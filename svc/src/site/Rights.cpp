/*
 * Checks and logs the operations of the kRules table. Each rule names the right an operation
 * needs, the side of its resource and the record it leaves. The Holds* functions answer from a
 * Rights object: nobody logged in, level 0, or a right numbered below 0 always pass. Otherwise the
 * right must be in setPerm, and the resource must then pass its list in mapRes. A Guard looks up
 * its rule once, at construction. It checks every resource there and keeps their names for the
 * record. Its destructor writes one log line per collected record, only for a refused or finished
 * operation.
 */
#include "Rights.h"

#include "SessionLanguage.h"

#include "CommonUtil.h"
#include "DeviceBeans.h"
#include "SvcErrors.h"
#include "site/Site.h"

#include <cstring>

namespace torvel {

// One operation: the right it needs (a normal permission number; -1 none) on its side, the
// device-side number of a two-sided right, and the record it leaves (log type, module, text
// code; -1 no record). What the record names when the operation gives no parameters of its own.
enum class Take { Nothing, Name, NameAddress };

struct OpRule
{
    // Matched against the operation name with strcmp in FindRule, which returns the first equal
    // entry, so each name should appear once.
    const char* pszOp;
    // Below 0 means no right is needed: HoldsRight and the channel and device checks return true
    // at once.
    int nPerm;
    RightSide eSide;
    // Device-side number of a two-sided right; below 0 when unused. When set, holding either
    // number passes the first check in Guard::check.
    int nPermDev;
    int nLogType;
    int nModule;
    // Text code of the record; below 0 means the destructor writes nothing unless Guard::text
    // supplies a code.
    int nCode;
    // How check fills the default record: Nothing leaves it empty, Name puts the resource name in
    // P1, NameAddress puts the device name in P1 and its IP address in P2.
    Take eTake;
};

namespace {

// Log types and modules as the log page reads them.
const int kLogin = 0, kConfig = 1, kOperate = 2;
// kAccess equals kDevice, so access-control records are filed under the device module.
const int kVideo = 0, kDevice = 1, kStorage = 2, kAlarm = 3, kUsers = 4, kSystem = 5, kAccess = kDevice, kLoginMod = 7,
          kPtz = 8, kWall = 9, kEmap = 10;
// A change with no text of its own is recorded as a saved configuration, naming its object in
// the record's device name.
const int kSaved = 40;

// Short aliases used only in the rows of kRules.
const RightSide M = RightSide::Menu, C = RightSide::Channel, D = RightSide::Device, E = RightSide::Either;
const Take N0 = Take::Nothing, NM = Take::Name, NA = Take::NameAddress;

// Normal permission numbers.
const int kLive = 0, kPlayback = 1, kAlarmCfg = 2, kEditMap = 3, kViewMap = 4, kTalkCam = 5, kTalkDev = 6, kWallCfg = 7,
          kWallOp = 8, kViews = 9, kSequences = 11, kPartitions = 14, kDoors = 17, kPersons = 18, kFace = 21,
          kVehicleTasks = 26, kDevices = 28, kUserMgmt = 29, kAcknowledge = 31, kClientCfg = 32, kPtzCtl = 34,
          kDownload = 38, kBroadcastCam = 39, kBroadcastDev = 40, kDevCfg = 46, kTimeSync = 47, kAlarmCfgDev = 48,
          kRecPlan = 49;

// Searched linearly by name. An operation missing here gets no check and no record. Rows with
// nPerm -1 pass for everyone, and rows with code -1 log nothing unless text() sets a code.
const OpRule kRules[] = {
    // recording schedules
    {"CameraSetLocalRecordPlan", kRecPlan, C, -1, kConfig, kStorage, 79, NM},
    {"CopyRecplan", kRecPlan, C, -1, kConfig, kStorage, 79, NM},
    {"TempModifyElement", kRecPlan, M, -1, kConfig, kStorage, 82, N0},
    // devices, channels, groups and the network keyboard
    {"DevAddElement", kDevices, M, -1, kConfig, kDevice, 3, N0},
    {"DevModifyElement", kDevices, M, -1, kConfig, kDevice, 4, N0},
    {"DevDelElements", kDevices, M, -1, kConfig, kDevice, 5, N0},
    {"DevModifyChannelName", kDevices, M, -1, kConfig, kDevice, 4, NM},
    {"DevOnvifModifyIpAddr", kDevices, M, -1, kConfig, kDevice, -1, N0},
    {"DevUpdateManageState", kDevices, M, -1, kConfig, kDevice, -1, N0},
    {"GroupAddElement", kDevices, M, -1, kConfig, kDevice, 6, N0},
    {"GroupModifyElement", kDevices, M, -1, kConfig, kDevice, 7, N0},
    {"GroupDelElement", kDevices, M, -1, kConfig, kDevice, 8, N0},
    {"GroupImportCamera", kDevices, M, -1, kConfig, kDevice, 7, N0},
    {"GroupSetCamera", kDevices, M, -1, kConfig, kDevice, 7, N0},
    {"GroupDeleteCamera", kDevices, M, -1, kConfig, kDevice, 7, N0},
    {"NetKBSetCamera", kDevices, M, -1, kConfig, kDevice, kSaved, N0},
    {"NetKBSetXWWall", kDevices, M, -1, kConfig, kDevice, kSaved, N0},
    {"NetKBModifyCamera", kDevices, M, -1, kConfig, kDevice, kSaved, N0},
    {"NetKBModifyXWWall", kDevices, M, -1, kConfig, kDevice, kSaved, N0},
    {"NetKBRemoveCamera", kDevices, M, -1, kConfig, kDevice, kSaved, N0},
    {"NetKBRemoveXWWall", kDevices, M, -1, kConfig, kDevice, kSaved, N0},
    // a device's own configuration, reached through one of its channels or by its id
    {"DevSetImageInfo", kDevCfg, D, -1, kConfig, kDevice, 4, NA},
    {"DevSetEncodeInfo", kDevCfg, D, -1, kConfig, kDevice, 4, NA},
    {"DevSetOsdContentInfo", kDevCfg, D, -1, kConfig, kDevice, 4, NA},
    {"DevSetOsdContentStyleInfo", kDevCfg, D, -1, kConfig, kDevice, 4, NA},
    {"DevGotoRemoteConfig", kDevCfg, D, -1, kConfig, kDevice, -1, N0},
    {"DevRebootSystem", kDevCfg, D, -1, kOperate, kDevice, -1, N0},
    {"DevSyncTime", kTimeSync, D, -1, kOperate, kDevice, 75, N0},
    // users
    {"UserAddElement", kUserMgmt, M, -1, kConfig, kUsers, 9, N0},
    {"UserModifyElement", kUserMgmt, M, -1, kConfig, kUsers, 11, N0},
    {"UserModifySelf", -1, M, -1, kConfig, kUsers, 11, N0},
    {"UserDelElements", kUserMgmt, M, -1, kConfig, kUsers, 10, N0},
    // views and sequences
    {"ViewAddElement", kViews, M, -1, kConfig, kVideo, kSaved, N0},
    {"ViewModifyElement", kViews, M, -1, kConfig, kVideo, kSaved, N0},
    {"ViewDelElements", kViews, M, -1, kConfig, kVideo, kSaved, N0},
    {"PatrolAddElement", kSequences, M, -1, kConfig, kVideo, kSaved, N0},
    {"PatrolModifyElement", kSequences, M, -1, kConfig, kVideo, kSaved, N0},
    {"PatrolDelElements", kSequences, M, -1, kConfig, kVideo, kSaved, N0},
    {"PatrolEnable", kSequences, M, -1, kConfig, kVideo, kSaved, N0},
    // e-maps
    {"EmapAddElement", kEditMap, M, -1, kConfig, kEmap, 95, N0},
    {"EmapModifyElement", kEditMap, M, -1, kConfig, kEmap, 97, N0},
    {"EmapDelHotZones", kEditMap, M, -1, kConfig, kEmap, 100, N0},
    {"EmapDelHotPoints", kEditMap, M, -1, kConfig, kEmap, 96, N0},
    {"PicAddElement", kEditMap, M, -1, kConfig, kEmap, kSaved, N0},
    {"PicDelElements", kEditMap, M, -1, kConfig, kEmap, kSaved, N0},
    {"EmapClearAlarm", kViewMap, M, -1, kOperate, kEmap, 98, N0},
    // alarms: acknowledgement, linkage, inputs, plans and alarm-to-wall tasks
    {"AlarmCheck", kAcknowledge, M, -1, kOperate, kAlarm, 20, N0},
    {"AlarmSetLink", kAlarmCfg, E, kAlarmCfgDev, kConfig, kAlarm, kSaved, NM},
    {"CopyAlarmCfg", kAlarmCfg, E, kAlarmCfgDev, kConfig, kAlarm, kSaved, NM},
    {"DevSetAlarmInputConfig", kAlarmCfgDev, D, -1, kConfig, kAlarm, kSaved, NM},
    {"AlarmAddPlan", kAlarmCfg, M, -1, kConfig, kAlarm, kSaved, N0},
    {"AlarmModifyPlan", kAlarmCfg, M, -1, kConfig, kAlarm, kSaved, N0},
    {"AlarmDelPlan", kAlarmCfg, M, -1, kConfig, kAlarm, kSaved, N0},
    {"AlarmEnablePlan", kAlarmCfg, M, -1, kConfig, kAlarm, kSaved, N0},
    {"AlarmAddTask", kAlarmCfg, M, -1, kConfig, kAlarm, kSaved, N0},
    {"AlarmModifyTask", kAlarmCfg, M, -1, kConfig, kAlarm, kSaved, N0},
    {"AlarmDelTask", kAlarmCfg, M, -1, kConfig, kAlarm, kSaved, N0},
    {"AlarmPointSetCommand", kPartitions, M, -1, kOperate, kAlarm, -1, N0},
    // access control
    {"ACSPersonCtrl", kPersons, M, -1, kConfig, kAccess, kSaved, N0},
    {"BatchDeleteACSPerson", kPersons, M, -1, kConfig, kAccess, kSaved, N0},
    {"AddACSPersonCardInfo", kPersons, M, -1, kConfig, kAccess, kSaved, N0},
    {"DeleteACSPersonCardInfo", kPersons, M, -1, kConfig, kAccess, kSaved, N0},
    {"DoorSetCommand", kDoors, M, -1, kOperate, kAccess, -1, N0},
    // face libraries, members and tasks
    {"FaceAddLib", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceEditLib", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceDeleteLib", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceEditInfo", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceDelete", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceImport", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceEditProperty", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceAddTaskInfo", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceModifyTaskInfo", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    {"FaceDeleteTaskInfoList", kFace, M, -1, kConfig, kDevice, kSaved, N0},
    // vehicle tasks
    {"VehicleAddTaskInfo", kVehicleTasks, M, -1, kConfig, kDevice, kSaved, N0},
    {"VehicleModifyTaskInfo", kVehicleTasks, M, -1, kConfig, kDevice, kSaved, N0},
    {"VehicleDeleteTaskInfoList", kVehicleTasks, M, -1, kConfig, kDevice, kSaved, N0},
    // TV walls: defining walls and their screens is configuration, the rest operation
    {"VideoWallAddWall", kWallCfg, M, -1, kConfig, kWall, 84, N0},
    {"VideoWallEditWall", kWallCfg, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallDelWall", kWallCfg, M, -1, kConfig, kWall, 85, N0},
    {"VideoWallSetScreenCtrlInfo", kWallCfg, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallSetTimingSwitchInfo", kWallCfg, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallAddScene", kWallOp, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallSaveScene", kWallOp, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallEditSceneName", kWallOp, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallDelScene", kWallOp, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallAddLED", kWallOp, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallEditLED", kWallOp, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallDelLED", kWallOp, M, -1, kConfig, kWall, 86, N0},
    {"VideoWallSetLayout", kWallOp, M, -1, kOperate, kWall, 89, N0},
    {"VideoWallSubWndBindChn", kWallOp, M, -1, kOperate, kWall, 87, N0},
    {"VideoWallRealPlay", kWallOp, M, -1, kOperate, kWall, 90, N0},
    {"VideoWallStartLive", kWallOp, M, -1, kOperate, kWall, 90, N0},
    // client configuration
    // client configuration: the dialog asks the right; the same records also keep what pages
    // remember for everyone (the alarm sound, the last log-in, snapshot folders), so storing
    // them needs none, and each record names what changed by its text
    {"SetSysConfig", -1, M, -1, kConfig, kSystem, kSaved, N0},
    {"ResetSysConfig", -1, M, -1, kConfig, kSystem, kSaved, N0},
    {"ImportSysConfig", kClientCfg, M, -1, kConfig, kSystem, kSaved, N0},
    // video of one channel
    {"AvPlayLive", kLive, C, -1, kOperate, kVideo, 42, NM},
    {"AvRecordPlay", kPlayback, C, -1, kOperate, kVideo, 45, N0},
    {"AvPlayTransByTime", kPlayback, C, -1, kOperate, kVideo, 45, N0},
    {"AvRecordStartDownload", kDownload, C, -1, kOperate, kVideo, 50, NM},
    {"AvStartIntercom", kTalkCam, E, kTalkDev, kOperate, kVideo, 59, NM},
    {"AvStartBroadcast", kBroadcastCam, E, kBroadcastDev, kOperate, kVideo, 57, NM},
    {"AvModifyBroadcast", kBroadcastCam, E, kBroadcastDev, kOperate, kVideo, -1, N0},
    // PTZ
    {"PtzSetCommand", kPtzCtl, C, -1, kOperate, kPtz, -1, N0},
    {"PtzGotoPreset", kPtzCtl, C, -1, kOperate, kPtz, 63, N0},
    {"PtzSetPreset", kPtzCtl, C, -1, kOperate, kPtz, 61, N0},
    {"PtzDelPreset", kPtzCtl, C, -1, kOperate, kPtz, 62, N0},
    {"PtzAddCruise", kPtzCtl, C, -1, kOperate, kPtz, 66, N0},
    {"PtzModifyCruise", kPtzCtl, C, -1, kOperate, kPtz, 66, N0},
    {"PtzDelCruise", kPtzCtl, C, -1, kOperate, kPtz, 67, N0},
    {"PtzStartCruise", kPtzCtl, C, -1, kOperate, kPtz, 70, N0},
    {"PtzStopCruise", kPtzCtl, C, -1, kOperate, kPtz, 71, N0},
    {"PtzSetGuard", kPtzCtl, C, -1, kOperate, kPtz, 64, N0},
    // the cloud account of the cloud page: no right, a log-in record
    {"MyCloudLogin", -1, M, -1, kLogin, kLoginMod, 0, N0},
};

// pszOp must not be null. A nullptr result makes the Guard pass without checking and without
// logging.
const OpRule* FindRule(const char* pszOp)
{
    for (const OpRule& r : kRules) {
        if (std::strcmp(r.pszOp, pszOp) == 0)
            return &r;
    }
    return nullptr;
}

// How a resource list is read: administrators' lists withhold, operators' lists grant.
bool ListHolds(const Rights& r, int nPerm, long long lKey, long long lAltKey, bool bByDevice)
{
    // No list for this right means the right is not limited by resource.
    auto it = r.mapRes.find(nPerm);
    if (it == r.mapRes.end())
        return true; // a right that comes with another one, or one switched on from outside
    const std::set<long long>& lst = it->second;
    // True when the id is named in the list. Id 0 never counts, so an absent camera channel passed
    // as 0 matches nothing.
    auto listed = [&](long long lId) {
        if (lId == 0)
            return false;
        if (lst.count(lId))
            return true;
        // A channel that is no camera is covered by any listed camera of its device.
        if (bByDevice) {
            // With bByDevice, lId is a device id and matches when any listed channel belongs to
            // it. This scans the whole list.
            for (long long lListed : lst) {
                if (DevIdOfChn(lListed) == lId)
                    return true;
            }
        }
        return false;
    };
    // Level 1 lists are withheld resources: the right holds unless the key or a non-zero
    // alternative key is listed. Example: list {5}, key 5 gives false; key 6 with alternative 0
    // gives true. Any other level reads the list as grants: list {5}, key 6 with alternative 5
    // gives true.
    if (r.nLevel == 1)
        return !lst.count(lKey) && !(lAltKey && lst.count(lAltKey));
    return listed(lKey) || listed(lAltKey);
}

} // namespace

// Holds when the right is negative, nobody is logged in, or the level is 0. Otherwise it holds
// exactly when setPerm contains it; no resource list is consulted.
bool HoldsRight(const Rights& r, int nPerm)
{
    if (nPerm < 0 || !r.bLoggedIn || r.nLevel == 0)
        return true;
    return r.setPerm.count(nPerm) != 0;
}

// First tries the channel, with its camera channel as the alternative key. Only at level 2, and
// only for a non-video channel, does it fall back to the device: the device id passes when any
// granted channel lies on that device.
bool HoldsChannelRight(const Rights& r, int nPerm, CHN_ID lChn, CHN_ID lCameraChn, bool bByDevice)
{
    if (nPerm < 0 || !r.bLoggedIn || r.nLevel == 0)
        return true;
    if (!r.setPerm.count(nPerm))
        return false;
    if (ListHolds(r, nPerm, lChn, lCameraChn, false))
        return true;
    // An audio or alarm channel stands in the area of its device's cameras.
    return bByDevice && r.nLevel == 2 && ListHolds(r, nPerm, DevIdOfChn(lChn), 0, true);
}

// Holds when the right is present and the device id passes the list for that right, with no
// alternative key.
bool HoldsDeviceRight(const Rights& r, int nPerm, DEV_ID lDev)
{
    if (nPerm < 0 || !r.bLoggedIn || r.nLevel == 0)
        return true;
    if (!r.setPerm.count(nPerm))
        return false;
    return ListHolds(r, nPerm, lDev, 0, false);
}

// Clears each ability bit whose right is missing. Bits not in kBits are returned unchanged, as are
// all bits when nobody is logged in or the level is 0.
unsigned int AbilityFor(const Rights& r, const CChannelBean& chn)
{
    if (!r.bLoggedIn || r.nLevel == 0)
        return chn.m_nAbility;
    // Each ability that a right stands for, with the right's camera side and device side.
    static const struct
    {
        unsigned int nBit;
        int nPermChn;
        int nPermDev;
    } kBits[] = {
        {CHN_ABILITY_LIVE, kLive, -1},
        {CHN_ABILITY_PLAYBACK, kPlayback, -1},
        {CHN_ABILITY_DOWNLOAD, kDownload, -1},
        {CHN_ABILITY_PTZ, kPtzCtl, -1},
        {CHN_ABILITY_LOCAL_RECORD, 36, -1},
        {CHN_ABILITY_REC_PLAN, kRecPlan, -1},
        {CHN_ABILITY_CAM_ALARM_CFG, kAlarmCfg, -1},
        {CHN_ABILITY_DEV_ALARM_CFG, -1, kAlarmCfgDev},
        {CHN_ABILITY_IMAGE_CFG, -1, kDevCfg},
        {CHN_ABILITY_TIME_SYNC, -1, kTimeSync},
        {CHN_ABILITY_TALK_CAM, kTalkCam, kTalkDev},
        {CHN_ABILITY_TALK_DEV, kTalkCam, kTalkDev},
        {CHN_ABILITY_BROADCAST, kBroadcastCam, kBroadcastDev},
    };
    // A bit stays if either side holds. Example: a channel with TALK_CAM keeps it when kTalkCam
    // holds for the channel, or when kTalkDev holds for its device. A bit with -1 on a side is
    // judged by the other side alone.
    unsigned int nAbility = chn.m_nAbility;
    for (const auto& b : kBits) {
        if (!(nAbility & b.nBit))
            continue;
        const bool bHeld = (b.nPermChn >= 0 && HoldsChannelRight(r, b.nPermChn, chn.m_lChnId, chn.m_lCameraChnId,
                                                                 chn.m_nChnType != CHN_TYPE_VIDEO)) ||
                           (b.nPermDev >= 0 && HoldsDeviceRight(r, b.nPermDev, chn.m_lDevId));
        if (!bHeld)
            nAbility &= ~b.nBit;
    }
    return nAbility;
}

std::string LogTimeText(Site* pSite, N_TIME_T t)
{
    return SessionDateTime(pSite, t);
}

// Example: name "Gate", begin 100, end 200 gives "Gate/S100/E200".
std::string PlaybackLogParam(const std::string& strName, N_TIME_T tBegin, N_TIME_T tEnd)
{
    return strName + "/S" + std::to_string(static_cast<long long>(tBegin)) + "/E" +
           std::to_string(static_cast<long long>(tEnd));
}

// The initializer list is turned into a vector so both constructors share check().
Guard::Guard(Site* pSite, const char* pszOp, std::initializer_list<long long> lstRes)
    : m_pSite(pSite), m_pRule(FindRule(pszOp))
{
    check(std::vector<long long>(lstRes));
}

Guard::Guard(Site* pSite, const char* pszOp, const std::vector<long long>& lstRes)
    : m_pSite(pSite), m_pRule(FindRule(pszOp))
{
    check(lstRes);
}

void Guard::check(const std::vector<long long>& lstRes)
{
    // An unknown operation leaves the guard unrefused with no records; the destructor then returns
    // because m_pRule is null.
    if (!m_pRule)
        return;
    // Every check below reads this one Rights object, so all resources are judged against the same
    // rights.
    auto rights = m_pSite->rightsSnapshot();
    const Rights& r = *rights;
    // The menu-level test: a two-sided rule passes when either of its numbers is held.
    bool bHeld = HoldsRight(r, m_pRule->nPerm) || (m_pRule->nPermDev >= 0 && HoldsRight(r, m_pRule->nPermDev));
    // The names the record takes from the first resource.
    std::string strName, strAddress, strDevName;
    {
        // The tree lock is held while devices and channels are looked up and their names are
        // copied.
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        for (long long lRes : lstRes) {
            const DeviceEntry* e = m_pSite->findDevice(lRes);
            // Device-side rules look up no channel, so their names come from the device entry
            // alone.
            const CChannelBean* c = m_pRule->eSide == RightSide::Device ? nullptr : m_pSite->findChannel(lRes);
            // Only ids with a found device are added to m_names, in the order given.
            if (e)
                m_names.emplace_back(c ? c->m_strChnName : e->dev.m_strName, e->dev.m_strName);
            // The first id with a found device supplies the name, address and device name for the
            // default record.
            if (strName.empty() && e) {
                strName = c ? c->m_strChnName : e->dev.m_strName;
                strAddress = e->dev.m_strIp;
                strDevName = e->dev.m_strName;
            }
            // After one refusal, names are still collected but nothing more is checked. Every
            // resource must pass, so a single refused resource refuses the whole operation.
            if (!bHeld)
                continue;
            switch (m_pRule->eSide) {
            case RightSide::Menu:
                break;
            case RightSide::Channel:
                // Non-video channels may pass through their device (see HoldsChannelRight).
                // Without a channel, the alternative key is 0 and there is no device fallback.
                bHeld = HoldsChannelRight(r, m_pRule->nPerm, lRes, c ? c->m_lCameraChnId : 0,
                                          c && c->m_nChnType != CHN_TYPE_VIDEO);
                break;
            case RightSide::Device:
                // The id is reduced to its device id with DevIdOfChn before the device list is
                // checked.
                bHeld = HoldsDeviceRight(r, m_pRule->nPerm, DevIdOfChn(lRes));
                break;
            case RightSide::Either:
                // Two-sided: the channel side with nPerm, or else the device side with nPermDev on
                // the channel's device.
                bHeld = HoldsChannelRight(r, m_pRule->nPerm, lRes, c ? c->m_lCameraChnId : 0,
                                          c && c->m_nChnType != CHN_TYPE_VIDEO) ||
                        HoldsDeviceRight(r, m_pRule->nPermDev, DevIdOfChn(lRes));
                break;
            }
        }
    }
    // The caller is expected to test refused() and change nothing; the refusal is logged even if
    // done() is never called.
    if (!bHeld)
        m_nRefused = SVC_ERR_NO_RIGHT;
    m_strName = strName;
    m_strDevName = strDevName;
    // A known rule always ends check with exactly one record, empty when the rule takes nothing.
    Params p;
    if (m_pRule->eTake != Take::Nothing) {
        p.strP1 = strName;
        if (m_pRule->eTake == Take::NameAddress) {
            p.strP1 = strDevName;
            p.strP2 = strAddress;
        }
        p.strDevName = strDevName;
    }
    m_records.push_back(p);
}

void Guard::params(const std::string& strP1, const std::string& strP2, const std::string& strDevName)
{
    // Guards against an empty list so the first record always exists. Params replace the default
    // record that check pushed.
    if (m_records.empty())
        m_records.emplace_back();
    m_records.front() = Params{strP1, strP2, strDevName};
    m_bParamsSet = true;
}

void Guard::also(const std::string& strP1, const std::string& strP2, const std::string& strDevName)
{
    // The first call replaces the default record and later calls append. Example: also("A") then
    // also("B") gives two records, A and B.
    if (!m_bParamsSet)
        params(strP1, strP2, strDevName);
    else
        m_records.push_back(Params{strP1, strP2, strDevName});
}

void Guard::text(int nCode)
{
    // Takes precedence over the rule's code in the destructor, and can turn on logging for a rule
    // whose code is -1.
    m_nCode = nCode;
}

int Guard::done(int nResult)
{
    // Marks the operation finished; without this call, or a refusal, the destructor writes
    // nothing.
    m_nResult = nResult;
    m_bDone = true;
    return nResult;
}

Guard::~Guard()
{
    // An operation that ends before its guard learnt its result wrote nothing to look at: only
    // refusals and finished operations are recorded.
    const int nCode = m_nCode >= 0 ? m_nCode : (m_pRule ? m_pRule->nCode : -1);
    // Nothing is written without a rule or a non-negative code, after quiet(), or when the
    // operation neither finished nor was refused.
    if (!m_pRule || nCode < 0 || m_bQuiet || (!m_bDone && !m_nRefused))
        return;
    // A refusal is recorded in place of whatever result done() reported.
    const int nResult = m_nRefused ? m_nRefused : m_nResult;
    for (const Params& p : m_records) {
        // A failed log-in has its own text, naming the code it failed with.
        if (m_pRule->nLogType == kLogin && nResult != 0)
            m_pSite->addLog(kLogin, m_pRule->nModule, nResult, 1, p.strP1, std::to_string(nResult), p.strDevName);
        else
            m_pSite->addLog(m_pRule->nLogType, m_pRule->nModule, nResult, nCode, p.strP1, p.strP2, p.strDevName);
    }
}

} // namespace torvel
