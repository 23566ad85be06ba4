#pragma once
// Control of the simulated site, for tests and benchmarks only. The client never calls it.

#include "AccessBeans.h"
#include "AvBeans.h"
#include "ConfigBeans.h"
#include "DevCfgBeans.h"
#include "DeviceBeans.h"
#include "EventBeans.h"
#include "RecognitionBeans.h"
#include "ScheduleBeans.h"
#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QString>
#include <string>
#include <vector>

namespace SimControl {

// The next load of the site uses this folder (site.db inside it), seeding an empty store as
// the demo site or, with kind "large", the large one ("decoders": fifty decoders of 64 outputs
// and nothing else). An empty folder means the data folder.
TORVELSVC_EXPORT void UseSite(const QString& strFolder, quint32 nSeed = 1, const QString& strKind = QString());

// The next first start of an empty store stops after step nStep, as if the process had ended
// there, and fails: 0 inside the seed's transaction (which rolls back), 1 once the seed is
// committed, 2 once the files its rows name are written, 3 once the site is loaded (before its
// history). The following start carries on from the store. -1 for none.
TORVELSVC_EXPORT void StopFirstStartAfter(int nStep);

// The e-map family's next ids (maps, zones, points, pictures) start at lBase, so that tests see
// ids that do not fit 32 bits.
TORVELSVC_EXPORT void SetEmapIdBase(long long lBase);

// Passwords stored from now on in this process are hashed at the hash function's least cost
// rather than the interactive cost a real log-in store uses. They stay hashes of the same kind,
// checked the same way; a test program that starts hundreds of sites spends most of its time
// otherwise deliberately slowing down password hashing.
TORVELSVC_EXPORT void UseCheapPasswordHashing(bool bCheap);

// Raises a service event now, as the library would.
TORVELSVC_EXPORT void RaiseEvent(int nGroup, const CEventBean& event);
// Raises an alarm now on a channel (or a device, for device alarm types); returns its id, or 0
// for an unknown source.
TORVELSVC_EXPORT long long RaiseAlarm(int nType, long long lSrcId, int nLevel = 2);
// The same with the alarm time given (seconds since 1970), as a device reports an alarm late.
TORVELSVC_EXPORT long long RaiseAlarmAt(int nType, long long lSrcId, int nLevel, N_TIME_T tAt);
// Stores nCount alarms spread over the last nDays days, as a site with a long alarm history
// has them (no observer hears of them); false when the store failed.
TORVELSVC_EXPORT bool SeedAlarms(int nCount, int nDays);
// Stores nCount operation-log records spread over the last nDays days (up to the site's clock),
// of every type and module, some failed, as a site with a long history has them; false when
// the store failed.
TORVELSVC_EXPORT bool SeedOperationLog(int nCount, int nDays);
// Forces the session out with a relogin reason (event 51 of group 8).
TORVELSVC_EXPORT void ForceLogout(int nReason);
// Starts a batch configuration of these channels, as a copy of a recording schedule does: the
// start is reported at once (event 69, sub-code 2), then one result per channel about every
// 200 ms (sub-code 3), nCode for the failing ones and 0 for the others. Returns the task id.
TORVELSVC_EXPORT unsigned int StartBatchConfig(const std::vector<CHN_ID>& lstChn,
                                               const std::vector<CHN_ID>& lstFailing = std::vector<CHN_ID>(),
                                               int nCode = 2020);
// Waits until every event raised so far has reached its observers.
TORVELSVC_EXPORT bool WaitEventsDelivered(int nTimeoutMs = 5000);

// Stores a schedule template as it stands, under any id (beyond 0 … 19 and negative ones
// included), as a library of another version may hold it: TempQueryElement lists it and
// TempGetElement returns it; TempModifyElement still refuses such ids. False when the store failed.
TORVELSVC_EXPORT bool StoreRawTemplate(const CPlanTemplateBean& tmpl);

// The next nCount calls of the named operation fail with nCode, or take nMs longer.
TORVELSVC_EXPORT void FailNext(const std::string& strOperation, int nCount, int nCode);
// The same after the next nSkip calls, which pass: a caller's later call of the operation fails.
TORVELSVC_EXPORT void FailAfter(const std::string& strOperation, int nSkip, int nCount, int nCode);
TORVELSVC_EXPORT void DelayNext(const std::string& strOperation, int nCount, int nMs);
TORVELSVC_EXPORT void ClearFaults();
// The chosen ids of every later call of the named batch operation come back with nCode in their
// own result (the call itself succeeds), until ClearFaults.
TORVELSVC_EXPORT void FailBatchIds(const std::string& strOperation, const std::vector<long long>& lstIds, int nCode);
// How many times the named operation was called since the last ResetCallCounts (or the start),
// failed and delayed calls included: tests prove "loaded once" or "not asked" with it.
TORVELSVC_EXPORT int CallCount(const std::string& strOperation);
TORVELSVC_EXPORT void ResetCallCounts();
// The CPU usage (percent) that QueryCpuUtilization reports from now on; 12 at start.
TORVELSVC_EXPORT void SetCpuUtilization(int nPercent);
// Every record, month, smart, tag and lock search takes nMs longer from now on, as a device
// or server answering over the network would (0 for none, the default).
TORVELSVC_EXPORT void SetSearchLatency(int nMs);
// The clock the simulated site reads for "now" (seconds since 1970), so that what depends on
// the time of day answers the same whenever a test runs; 0 returns to the real clock.
TORVELSVC_EXPORT void SetNow(N_TIME_T tNow);
// How long a passenger-flow search takes to reach 100 percent (ms, 1500 at start; 0 = the
// results are ready as soon as the search thread has counted them).
TORVELSVC_EXPORT void SetFlowSearchTime(int nMs);
// How many passenger-flow searches are open (started and not stopped) on the running site.
TORVELSVC_EXPORT int OpenFlowSearches();
// The grid (396 cells) that the last smart record search was given; empty before any.
TORVELSVC_EXPORT std::vector<int> LastSmartSearchCells();

TORVELSVC_EXPORT void SetUiCapability(int nCapability, bool bOn);
TORVELSVC_EXPORT void SetUserPermission(const std::string& strUser, int nPermission, bool bOn);
// The customisation record (id 900) of another installation, until ResetCustomizedInfo; and
// the first field of the version record that GetDevVersion reports (0 by default).
TORVELSVC_EXPORT void SetCustomizedInfo(const CCustomizedInfo& info);
TORVELSVC_EXPORT void ResetCustomizedInfo();
TORVELSVC_EXPORT void SetDevVersionFlag(int nFlag);
// The codecs the simulated GPU decodes, as SetGpuMode reports them (H.264 only at start), and
// whether SetGpuMode has switched GPU mode on since the site was chosen.
TORVELSVC_EXPORT void SetGpuAbility(bool bH264, bool bH265);
TORVELSVC_EXPORT bool GpuModeOn();
// Sets the status code of a device (and of its channels) or of one channel; raises the
// status and tree events. Returns non-zero for an unknown id.
TORVELSVC_EXPORT int SetDeviceStatus(DEV_ID lDevId, int nStatus);
TORVELSVC_EXPORT int SetChannelStatus(CHN_ID lChnId, int nStatus);
// Sets a door's status or an alarm point's state to any value (those a device may report
// beyond the known ones included), without an event. Returns non-zero for an id that is no
// door or alarm point.
TORVELSVC_EXPORT int SetPointState(CHN_ID lChnId, int nState);
// The device whose own configuration DevGotoRemoteConfig last opened; -1 for none since the
// site was loaded.
TORVELSVC_EXPORT long long LastRemoteConfigDevice();
// The clock time DevSyncTime last set on the device (seconds since 1970); 0 when never.
TORVELSVC_EXPORT N_TIME_T SyncedTime(DEV_ID lDevId);
// What QueryVoiceStatus reports until the next call: a start (1) or close (3) request still
// being processed for a channel; 0 for none (the default).
TORVELSVC_EXPORT void SetVoiceRequestState(int nState, CHN_ID lChnId);
// Adds nCount audio channels ("Audio 1" ...) with these ability bits to a device, online, after
// its other channels, as a large site has them; their ids go to pIds. Non-zero for an unknown device.
TORVELSVC_EXPORT int AddAudioChannels(DEV_ID lDevId, int nCount, unsigned int nAbility,
                                      std::vector<CHN_ID>* pIds = nullptr);
// Replaces a channel's ability bits (CHN_ABILITY_*), the rights word the user's rights are
// applied to, without an event. Returns non-zero for an unknown id.
TORVELSVC_EXPORT int SetChannelAbility(CHN_ID lChnId, unsigned int nAbility);
// Stores a channel's image settings as the device reports them, unchecked (values outside the
// sliders' range and device-specific rotation codes included). Non-zero for an unknown channel.
TORVELSVC_EXPORT int SetImageInfo(CHN_ID lChnId, const CImageBean& img);
// The overlay-area table the library holds for a window (empty when none).
TORVELSVC_EXPORT std::vector<COSDArea> OsdAreasOf(N_HWND hWnd);
// Stores a channel's encoding capability and stream list as the device reports them, unchecked
// (counts beyond the records' room included). Non-zero for an unknown channel.
TORVELSVC_EXPORT int SetEncodeRecords(CHN_ID lChnId, const tagVideoCapabilityInfo& cap,
                                      const tagVideoStreamInfoList& lst);
// Stores a channel's OSD capability, content and style as the device reports them, unchecked
// (counts beyond the records' room included). Non-zero for an unknown channel.
TORVELSVC_EXPORT int SetOsdRecords(CHN_ID lChnId, const tagOsdCapabilities& cap, const tagOsdContent& content,
                                   const tagOsdContentStyle& style);
// The OSD content and style the device holds for a channel; non-zero for an unknown channel.
TORVELSVC_EXPORT int OsdRecordsOf(CHN_ID lChnId, tagOsdContent& content, tagOsdContentStyle& style);

// Adds a device to a cloud account ("cloudtest" or "cloudmixed") with nChannels video channels,
// optionally under this client's management (it then joins the site tree and plays); the
// device's status follows nStatus. Returns its id, 0 for an unknown account or a store failure.
TORVELSVC_EXPORT DEV_ID SeedCloudDevice(const std::string& strAccount, int nDevType, const std::string& strName,
                                        int nChannels = 1, bool bManaged = false, int nStatus = 0);
// Adds nCount generated devices (one channel each, not managed, every tenth offline) to an
// account in one transaction; returns how many were added.
TORVELSVC_EXPORT int SeedCloudDevices(const std::string& strAccount, int nCount);
// The cloud web pages asked for (MyCloudGotoWebUrl kinds), oldest first.
TORVELSVC_EXPORT std::vector<int> CloudWebRequests();
// The number of channels the service may bind: an add that would go beyond it is refused with
// 16 and raises event 94. Below 0 (the default) there is no limit.
TORVELSVC_EXPORT void SetChannelCapacity(int nChannels);

// Replaces the devices answering discovery probes: exactly these, managed devices included
// (an empty list silences the network), until another site is loaded. DemoLanDevices are the
// unmanaged devices of the demo network.
TORVELSVC_EXPORT void SetLanDevices(const std::vector<CDiscoveryBean>& lstDevices);
TORVELSVC_EXPORT std::vector<CDiscoveryBean> DemoLanDevices();

// Replaces the capability of a wall's decoder as VideoWallGetCap reports it and the wall's
// rules apply it. Returns non-zero for an unknown wall.
TORVELSVC_EXPORT int SetWallCapability(WALL_ID lWall, const CADUCapability& cap);
// The screens' power of a wall now (tagScreenSwitchType: 0 on, 1 off) and the minutes of a
// pending delayed switch-off (0 none). Returns non-zero for an unknown wall.
TORVELSVC_EXPORT int WallPowerState(WALL_ID lWall, int& nPower, int& nPendingMin);
// Makes a pending delayed switch-off of a wall happen now, as if its time had come.
TORVELSVC_EXPORT int ElapseWallPowerDelay(WALL_ID lWall);
// One PTZ call the client made: the operation, the channel or window handle it addressed, its
// main value (a command code, a speed, a preset or route number, an on/off state) and any
// further numbers (points and rectangles, in the order the operation takes them).
struct PtzCall
{
    std::string strOp;
    long long lTarget = 0;
    int nValue = 0;
    std::vector<double> args;
};
// The PTZ calls since the last clear, oldest first: commands, speeds, presets, patrols and the
// window operations of mouse PTZ, zoom and 3D positioning.
TORVELSVC_EXPORT std::vector<PtzCall> PtzJournal();
TORVELSVC_EXPORT void ClearPtzJournal();
// Sets the PTZ speed stored with a channel (read back in its record; not range-checked, as a
// device may report anything). Returns non-zero for an unknown id.
TORVELSVC_EXPORT int SetChannelPtzSpeed(CHN_ID lChnId, int nSpeed);
// Where the simulated camera of a channel looks now: pan and tilt in degrees, zoom as a factor.
TORVELSVC_EXPORT void PtzPosition(CHN_ID lChnId, double& dPan, double& dTilt, double& dZoom);

// Fixes the stream figures that a playing window reports (frame rate, bit rate, packet loss and
// picture size) until the window stops; a width or height of 0 makes the picture-size query
// fail. Returns non-zero when the window plays nothing.
TORVELSVC_EXPORT int SetStreamFigures(N_HWND hWnd, const CStreamStatBean& stat, int nWidth, int nHeight);

// Whether an observer (of any kind, passed as its observer-interface pointer) is still
// registered for alarms, alarm sound, voice state or any event group.
TORVELSVC_EXPORT bool IsObserverAttached(const void* pObserver);

// Wall panes: sets how many streams a channel offers (0 allowed, as a device may report none).
// Returns non-zero for an unknown id.
TORVELSVC_EXPORT int SetChannelStreamCount(CHN_ID lChnId, int nStreams);
// The last wall playback request the decoder accepted, as the client filled it (defaults when none).
TORVELSVC_EXPORT CVideoWallPlaybackParam LastWallPlayback();

// Face recognition. A face seen now at a video channel, as its camera reports it: the
// pass-through record, the alarm where the channel's task matches, and the live events of a
// subscribed channel. The similarity is the capture's own unless 0-100 is given. Returns the
// pass-through record's id, 0 for an unknown channel.
TORVELSVC_EXPORT long long RaiseFaceCapture(CHN_ID lChn, int nSimilarity = -1);
// Stores a face record as given (type 1: an alarm of its library type), pictures chosen by its
// id; returns the id, 0 when the store failed.
TORVELSVC_EXPORT long long AddFaceRecord(const CFaceAlarmLogInfo& record, int nRecordType);
// Stores nCount records of a type spread over the last nDays days on the face cameras (every
// video channel when there is none), in one transaction, without events.
TORVELSVC_EXPORT bool SeedFaceRecords(int nRecordType, int nCount, int nDays);
// Adds nCount libraries of a type with nMembers generated members each, without events;
// returns how many were added.
TORVELSVC_EXPORT int SeedFaceLibraries(int nType, int nCount, int nMembers);
// Replaces a device's smart ability bits (4: face tasks, 8: live face); non-zero for an
// unknown device.
TORVELSVC_EXPORT int SetDeviceSmartAbility(DEV_ID lDevId, int nBits);

// Access control: stores nCount generated persons with their cards in one transaction, without
// events; false when the store failed.
TORVELSVC_EXPORT bool SeedPersons(int nCount);
// Removes a schedule template from the store, as another client deleting it would; false when
// there was none.
TORVELSVC_EXPORT bool DropTemplate(long long lId);
// Adds nCount alarm plans "Plan n" (numbered on from the plans there are) under "All Day", each with nRules live-view rules on the
// site's video channels, in one transaction and without events; returns how many were added.
TORVELSVC_EXPORT int SeedAlarmPlans(int nCount, int nRules);
// Vehicle recognition. A vehicle seen now at a video channel, with these record flags (bit 0 a
// passing record, bit 1 a plate alarm, with the cause of the task watching its plate) and plate
// ("" for a generated one): stored, and raised as event 85 when a plate subscription shows the
// channel. Returns the record's id, 0 for an unknown channel or a store failure.
TORVELSVC_EXPORT long long RecognizeVehicle(CHN_ID lChn, int nFlags, const std::string& strPlate = std::string());
// Stores a vehicle record as given, pictures aside (the id is the store's); returns the id, 0
// when the store failed.
TORVELSVC_EXPORT long long AddVehicleRecord(const CVehicleRecordLogInfo& record);
// Stores nCount generated records spread over [tFrom, tTo) on the plate cameras' channels, one
// in twenty also a plate alarm, in one transaction, without events; false when the store failed.
// Non-zero nFlags gives every record these flags instead: with bit 1, an alarm on a plate the
// tasks enabled at tTo watch (a generated plate and cause 0 when none is watched).
TORVELSVC_EXPORT bool SeedVehicleRecords(int nCount, N_TIME_T tFrom, N_TIME_T tTo, int nFlags = 0);
// Stores a vehicle monitoring task as it stands, unchecked (an empty plate or a time outside the
// span the library accepts included), as a library of another version may hold it, without an
// event; returns its id, 0 when the store failed.
TORVELSVC_EXPORT long long StoreRawVehicleTask(const CVehicleTaskInfo& task);
// Stores nCount entry/exit records spread over the nDays days up to the site's clock at the
// site's doors, by its persons and cards, in one transaction; false when the store failed.
TORVELSVC_EXPORT bool SeedAccessLogs(int nCount, int nDays);
// Stores one entry/exit record as given, as a door controller reports it; false when the store
// failed.
TORVELSVC_EXPORT bool AddAccessLog(const CAcsLog& log);

} // namespace SimControl
