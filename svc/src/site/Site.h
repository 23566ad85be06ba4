#pragma once
// The simulated management site behind the facade: its organisation tree, devices and
// channels, users and session, configuration and history, kept in memory and persisted in the
// store. One mutex per family; no family lock is held while an operation simulates latency or
// while observers run.

#include "AlarmBeans.h"
#include "AudioBeans.h"
#include "ConfigBeans.h"
#include "DeviceBeans.h"
#include "Dispatcher.h"
#include "Faults.h"
#include "PtzBeans.h"
#include "PtzCamera.h"
#include "SessionBeans.h"
#include "SimControl.h"
#include "ViewBeans.h"
#include "store/Store.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace torvel {

struct DeviceEntry
{
    CDeviceBean dev;
    std::vector<CChannelBean> chns; // display order
    int nOrd = 0;
};

// What an encoding device reports as its configuration when it is reached: its video channels and
// the best picture its main stream offers, as "4CH 1080P"; a device without cameras its doors or
// alarm zones ("2 doors"); else nothing. (SvcDevConfig.cpp, beside the channels' encoding records.)
std::string DeviceConfigText(const DeviceEntry& e);
// Gives an encoding device that names no configuration the one it reports.
void FillDeviceConfig(DeviceEntry& e);
// "2 doors", "3 zones" (doors first), in the session's language; empty for neither.
std::string WatchedOverText(int nDoors, int nZones, bool bChinese);
// The device as the library hands it over: the configuration text it wrote itself in the
// session's language (see SessionLanguage.h).
CDeviceBean DeviceHandedOver(const DeviceEntry& e, bool bChinese);

struct UserEntry
{
    CUserBean user;        // m_strPassword unused here
    std::string strPwHash; // salted slow hash of the password's stored form
};

// What the logged-in user may do; a snapshot is taken at the start of each query.
struct Rights
{
    bool bLoggedIn = false;
    int nLevel = 0;
    std::set<int> setPerm;                     // normal permission numbers held
    std::map<int, std::set<long long>> mapRes; // resource lists by normal number
};

// Every configuration record the library keeps, by id.
struct SysConfig
{
    CVideoParam video;
    CAudioParam audio;
    CSnapshotParam snapshot;
    CRecordParam record;
    CStartupParam startup;
    CCommParam comm;
    CLogParam log;
    CAlarmParam alarm;
    CServiceParam service;
    CEmailParam email;
    std::string strLanguage;
};

// The largest id the site hands out for a stored record: ids cross the interface as 32-bit numbers.
const long long kMaxId = 0x7FFFFFFFLL;

// Cloud devices take ids from here on, apart from the site's own devices.
const long long kCloudIdBase = 0x40000000LL;

// The simulated cloud's accounts (SvcSession.cpp): whether one exists, and its password.
bool CloudAccountExists(const std::string& strUser);
bool CloudAccountMatches(const std::string& strUser, const std::string& strPassword);

class Downloads;
class Emaps;
class Faces;
class Flows;
class MediaEngine;
class Walls;
class Vehicles;

class Site
{
public:
    Site();
    ~Site();

    // --- life
    // Opens the store (seeding an empty one) and loads it; safe to call repeatedly.
    int ensureLoaded();
    int startup();
    void shutdown();
    bool isRunning() const { return m_bRunning; }
    // Applies injected faults and makes sure the site is loaded; non-zero fails the operation.
    int enter(const char* pszOp);
    void selectSite(const QString& strFolder, quint32 nSeed, const QString& strKind);
    QString folder() const;

    Dispatcher& events() { return m_events; }
    Faults& faults() { return m_faults; }
    Store& store() { return m_store; }
    // Runs fn on the site's own timer thread about nMs from now (simulated device answers).
    // Pending work is dropped when the site is destroyed.
    void later(int nMs, std::function<void()> fn);

    // The video of the windows; made on first use, once an application object exists.
    MediaEngine* media();
    // Recording downloads; made on first use.
    Downloads* downloads();
    // TV walls; made on first use, loaded from the store on first use after each opening.
    Walls* walls();
    // E-maps and map pictures; the same.
    Emaps* emaps();
    // Passenger-flow searches; made on first use, forgotten when the site closes.
    Flows* flows();
    // Face libraries, tasks, subscriptions and records; made on first use, loaded from the store
    // on first use after each opening.
    Faces* faces();
    // Vehicle tasks and records; the same.
    Vehicles* vehicles();

    // The time the simulation takes for now (seconds since 1970): the real clock unless a
    // test set one (SimControl::SetNow).
    static N_TIME_T now();
    static void setNow(N_TIME_T tNow);

    // --- background tasks: downloads and batch configurations share one id space, so that
    // BatchTaskStop names exactly one task of either kind.
    unsigned int nextTaskId() { return m_nNextTaskId++; }
    // Starts a batch configuration of the channels: reports it started (event 69, sub-code 2)
    // at once, then applies fnApply to one channel about every nStepMs and reports each result
    // (sub-code 3), in the order given. Returns the batch task id.
    unsigned int startBatch(const std::vector<CHN_ID>& lstChn, std::function<int(CHN_ID)> fnApply, int nStepMs);
    // Stops a running batch: the channels not yet applied report SVC_ERR_STOPPED_MANUALLY at the
    // next step. SVC_ERR_NOT_FOUND for an id that names no running batch.
    int stopBatch(unsigned int nTaskId);

    // --- library screens (screenMutex): windows bound to each screen and its layout
    mutable std::mutex screenMutex;
    std::map<int, std::vector<N_HWND>> screenWnds;
    std::map<int, int> screenLayout;

    // --- organisation tree, devices, channels (treeMutex)
    mutable std::mutex treeMutex;
    std::map<ORG_ID, COrgBean> orgs;
    std::map<ORG_ID, std::vector<ORG_ID>> orgChildren; // parent id (-1 for roots) -> children in order
    std::map<DEV_ID, DeviceEntry> devices;
    std::map<ORG_ID, std::vector<DEV_ID>> orgDevices;
    std::map<ORG_ID, std::vector<CHN_ID>> orgChannels; // logical groups and favourites folders
    std::map<CHN_ID, std::list<CResourceBean>> presets;
    struct Group
    {
        std::string strName;
        int nOrd = 0;
        std::vector<DEV_ID> members;
    };
    std::map<long long, Group> groups;                // device groups; 1 is the default group
    std::map<CHN_ID, CImageEnhanceInfo> imageEnhance; // applied to the live picture, not stored
    long long nNextDevId = 1;
    // the device whose own configuration was last opened (DevGotoRemoteConfig); -1 for none
    long long lRemoteConfigDev = -1;
    // how many channels the service may bind (SimControl); below 0 no limit
    int nChannelCapacity = -1;
    // the clock time last set on each device (DevSyncTime), seconds since 1970
    std::map<DEV_ID, N_TIME_T> syncedTime;
    // Under treeMutex.
    CChannelBean* findChannel(CHN_ID lChnId);
    DeviceEntry* findDevice(long long lAnyId);
    // Raises the tree-change event that every resource tree reloads on.
    void treeChanged();
    // Writes one device with its channels in one transaction.
    bool persistDevice(const DeviceEntry& e);
    bool eraseDevice(DEV_ID lDevId);
    // Writes one organisation (favourites folder) with its channel entries, or removes them.
    bool persistOrg(const COrgBean& org, int nOrd);
    bool persistOrgChannels(ORG_ID lOrg);
    bool persistGroup(long long lGroup);
    bool eraseGroup(long long lGroup);
    // Raises the group and favourites change events (and the tree's).
    void groupsChanged();

    // --- the simulated cloud (treeMutex): every account's own devices, the sharings between
    // accounts and this client's aliases and management. A device under management stands in
    // `devices` (the site tree) and its entry here is then empty: each device has one record.
    struct CloudDevice
    {
        std::string strAccount; // the owning account
        int nOrd = 0;
        DeviceEntry e;          // valid while the device is not under management
    };
    struct CloudShare
    {
        std::string strKey; // the sharing's own text, handed back to withdraw it
        DEV_ID lDevId = 0;
        std::string strReceiver;
        std::string strPermission;
        N_TIME_T nValidUntil = 0;
        std::string strDesc;
    };
    std::map<DEV_ID, CloudDevice> cloudDevs;
    std::vector<CloudShare> cloudShares; // in the order they were made
    std::set<DEV_ID> cloudManaged;
    std::map<DEV_ID, std::string> cloudManagedBy; // the account logged in when it was taken
    std::map<DEV_ID, std::string> cloudAlias;
    std::string strMyCloudUser;           // the account the cloud page is logged in to; "" none
    std::vector<int> cloudWebRequests;    // MyCloudGotoWebUrl kinds, oldest first
    long long nNextCloudId = 0;
    long long nNextShareKey = 1;
    // Under treeMutex: the record of a cloud device wherever it stands; null for other ids.
    DeviceEntry* cloudEntry(DEV_ID lDevId);
    // Under treeMutex: writes one cloud device with its channels.
    bool persistCloudDevice(const DeviceEntry& e);
    // Stores the demo accounts' devices and sharings once per store.
    bool seedCloud();
    // Adds a device to an account (not under management unless asked); returns its id, or 0.
    DEV_ID addCloudDevice(const std::string& strAccount, CDeviceBean dev, int nChannels, bool bManaged);
    // Adds nCount generated devices to an account in one transaction; returns how many.
    int seedCloudDevices(const std::string& strAccount, int nCount);
    // Under treeMutex: moves a device into or out of the site tree (memory only).
    void setCloudManaged(DEV_ID lDevId, bool bManaged);
    // --- the simulated local network (lanMutex): who answers a discovery probe. Managed
    // devices answer as long as the LAN was not replaced; lanDevices are the others (or, once
    // replaced by SimControl, the whole LAN).
    mutable std::mutex lanMutex;
    bool bLanReplaced = false;
    bool bLanSeeded = false;
    std::vector<CDiscoveryBean> lanDevices;
    std::map<std::string, std::string> lanMoved; // serial -> address given since
    // Under lanMutex (takes treeMutex): every answering device, managed ones first.
    std::vector<CDiscoveryBean> lanAnswers();

    // --- users and session (sessionMutex)
    mutable std::mutex sessionMutex;
    std::map<long long, UserEntry> users;
    bool bLoggedIn = false;
    CUserBean current;      // the session's user, password as typed
    bool bHaveLast = false; // current keeps answering after a logout
    std::shared_ptr<const Rights> rights = std::make_shared<Rights>();
    bool bCloudAccount = false;
    int nCloudArea = 1;
    std::string strCloudUser;
    std::string strCloudPassword;
    std::map<int, bool> mapCapOverride;
    std::map<std::string, std::map<int, bool>> mapPermOverride;
    int nDevVersionFlag = 0; // what GetDevVersion reports (test control)
    std::shared_ptr<const Rights> rightsSnapshot() const;
    // Under sessionMutex: rebuilds the rights of the session's user.
    void rebuildRights();
    // Applies the user's rights to a channel's ability bits.
    static unsigned int UserAbility(const Rights& r, const CChannelBean& chn);

    // --- configuration (configMutex)
    mutable std::mutex configMutex;
    SysConfig config;
    // The installation's customisation record (id 900) in place of the built-in one; null: none.
    std::shared_ptr<const CCustomizedInfo> customOverride;
    bool persistConfig(int nId, const QByteArray& json);
    // Stores the given configuration rows in one transaction and takes them into memory.
    bool replaceConfigRows(const std::map<int, QByteArray>& rows);
    // What the simulated GPU decodes (test control), and whether GPU mode was switched on.
    bool bGpuH264 = true;
    bool bGpuH265 = false;
    bool bGpuModeOn = false;

    // --- history (historyMutex), by user name
    mutable std::mutex historyMutex;
    std::map<std::string, std::list<CHN_ID>> history;
    bool persistHistory(const std::string& strUser, const std::list<CHN_ID>& lst);

    // --- alarm sub-types (alarmMutex)
    mutable std::mutex alarmMutex;
    std::list<long long> lstPanelSubType;
    std::list<long long> lstDoorSubType;
    // the ids the last counting history query matched, newest first, for its pages
    std::vector<long long> alarmQueryIds;
    // Where the last page of a history query ended: the next page of the same query continues
    // after that row instead of stepping over every earlier match again, so an export's last
    // batch costs what its first did.
    struct AlarmPageCursor
    {
        std::string strKey; // the query's filter and page size; empty when none is kept
        long long lEnd = -1; // the offset just past the page
        long long lTime = 0; // the page's last row
        long long lId = 0;
    };
    AlarmPageCursor alarmPageCursor;
    bool persistSetting(const std::string& strKey, const std::string& strValue);

    // --- PTZ patrol state (ptzMutex): what runs now, and the status of the last patrol event
    mutable std::mutex ptzMutex;
    std::map<CHN_ID, CCruiseStatus> cruiseNow;
    std::map<CHN_ID, CCruiseStatus> cruiseReported;
    // the simulated mechanics of each camera steered so far, and the calls the client made
    std::map<CHN_ID, PtzCamera> ptzCameras;
    // the recorded patrol being recorded, and the one recorded last, per channel
    std::map<CHN_ID, RecordedMoves> ptzRecording;
    std::map<CHN_ID, RecordedMoves> ptzRecorded;
    std::vector<SimControl::PtzCall> ptzJournal;
    // Appends a call to the journal (takes ptzMutex).
    void journalPtz(const char* pszOp, long long lTarget, int nValue, std::vector<double> args = {});

    // --- voice (voiceMutex): one talk and one broadcast at a time
    mutable std::mutex voiceMutex;
    CVoiceStateInfo voice;
    long long nNextVoiceHandle = 1;
    // the request that QueryVoiceStatus reports as still being processed (test control)
    CVoiceOpenState voiceRequest;

    // --- stored views and sequences (viewMutex), in service (id) order
    mutable std::mutex viewMutex;
    std::map<long long, CViewBean> views;
    std::map<long long, CPatrolBean> patrols;

    // --- operation log
    // Appends a record for the session's user (or the given one); never fails the operation.
    void addLog(int nType, int nModule, int nResult, int nCode, const std::string& strP1 = std::string(),
                const std::string& strP2 = std::string(), const std::string& strDevName = std::string(),
                const std::string& strUser = std::string());
    // Stores nCount records spread over the last nDays days, every kind the site writes, in one
    // transaction; the same seed gives the same records. False when the store failed.
    bool seedOperationLog(int nCount, int nDays, quint32 nSeed);
    // The same as a step of a larger transaction: the records go in when the result runs.
    std::function<bool(sqlite3*)> opLogSeedWriter(int nCount, int nDays, quint32 nSeed);
    // Deletes the records older than the keep setting (CLogParam::m_nOperLogKeep: 0 ten days,
    // 1 thirty, 2 sixty, anything else kept for ever); false when the store failed.
    bool purgeOperationLog(int nKeep);
    // Forgets the last counted query: a new session starts without the previous one's result.
    void dropLogResult();
    mutable std::mutex logMutex;
    std::vector<long long> logResult; // ids of the last counted query, newest first

    // --- raised alarms
    // Stores the alarm, hands it to the alarm observers and raises its voice-text event.
    // Returns the new alarm id, or 0 when the source is unknown or the store failed. The alarm
    // time is now unless tAt (seconds since 1970) is given.
    long long raiseAlarm(int nType, long long lSrcId, int nLevel, int nSubType = 0, N_TIME_T tAt = 0);
    static CAlarmBean AlarmFromRow(Stmt& st);
    // Stores nCount alarms spread over the last nDays days on the site's cameras, inputs, panel
    // zones, doors and devices, in one transaction, the older ones partly acknowledged. The
    // same seed gives the same alarms.
    bool seedAlarms(int nCount, int nDays, quint32 nSeed);
    // The same as a step of a larger transaction: the sources are taken now, from the loaded
    // site, and the alarms go in when the result runs.
    std::function<bool(sqlite3*)> alarmSeedWriter(int nCount, int nDays, quint32 nSeed);

    // --- alarm linkage configuration (SvcAlarmConfig.cpp)
    // Carries out the stored linkage of a raised alarm: live view (event 42), mail (event 9),
    // presets and outputs (events 13, 14 on failure). Called without any lock held.
    void runLinkage(const CAlarmBean& alarm);
    void loadAlarmConfig();
    mutable std::mutex alarmCfgMutex;
    std::map<std::string, CAlarmLinkActCfg> alarmLinks;                        // by AlarmLinkKey
    std::map<std::pair<long long, long long>, tagAlarmInputParam> alarmInputs; // (device, number)
    std::set<long long> alarmInputsFromOne;                                    // devices whose inputs count from 1

    // Password hashing of stored user passwords.
    static std::string HashPassword(const std::string& strStoredForm);
    // Tests only: hash at the least cost (see SimControl::UseCheapPasswordHashing).
    static void SetCheapPasswordHashing(bool bCheap);
    static bool VerifyPassword(const std::string& strHash, const std::string& strStoredForm);

private:
    bool load();
    // The in-memory configuration from the stored rows (passwords unsealed).
    void applyConfigRows(const std::map<int, QByteArray>& cfgRows);
    void applyConfigRowsLocked(const std::map<int, QByteArray>& cfgRows);
    bool loadCloud(sqlite3* db);
    void runAlarmGenerator();
    void stopAlarmGenerator();
    // The first start of an empty store, a step at a time; each step commits what it did and a
    // start that finds the first one unfinished carries on from the store. seed() writes the
    // site's rows and marks the first start unfinished, in one transaction (rolled back instead
    // when bAbort, for tests); writeSeedFiles() writes (again) the files those rows name; and
    // finishSeed() adds the history of a new site and clears the mark, in one transaction.
    bool seed(const QString& strKind, quint32 nSeed, bool bAbort = false);
    QString unfinishedSeed();
    bool writeSeedFiles();
    bool finishSeed(const QString& strKind, quint32 nSeed);

public:
    // Tests only: the next first start stops after that step as if the process had ended there
    // (SimControl::StopFirstStartAfter); -1 for none.
    std::atomic<int> nStopFirstStartAfter{-1};

private:

    Dispatcher m_events;
    Faults m_faults;
    Store m_store;
    MediaEngine* m_pMedia = nullptr;
    std::unique_ptr<Downloads> m_pDownloads;
    std::unique_ptr<Walls> m_pWalls;
    std::unique_ptr<Emaps> m_pEmaps;
    std::unique_ptr<Flows> m_pFlows;
    std::unique_ptr<Faces> m_pFaces;
    std::unique_ptr<Vehicles> m_pVehicles;
    std::atomic<unsigned int> m_nNextTaskId{1};
    struct Batch
    {
        std::vector<CHN_ID> lstChn;
        size_t nNext = 0;
        bool bStopped = false;
        std::function<int(CHN_ID)> fnApply;
    };
    void stepBatch(unsigned int nTaskId, int nStepMs);
    std::mutex m_batchMutex;
    std::map<unsigned int, Batch> m_batches;
    std::thread m_laterThread;
    std::mutex m_laterMutex;
    std::condition_variable m_laterWait;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> m_laterQueue;
    bool m_bLaterStop = false;
    std::thread m_alarmThread;
    std::mutex m_alarmWaitMutex;
    std::condition_variable m_alarmWait;
    bool m_bAlarmStop = false;
    std::mutex m_lifeMutex;
    std::atomic<bool> m_bLoaded{false};
    std::atomic<bool> m_bRunning{false};
    QString m_strFolder; // chosen by SimControl; empty = the data folder
    quint32 m_nSeed = 1;
    QString m_strKind;       // "demo" or "large"; empty = $TORVEL_SITE
    QString m_strOpenFolder; // folder of the store now open
};

} // namespace torvel
