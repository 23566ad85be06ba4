/*
 * Keeps a site's organisation tree, devices, users, configuration, views and history in memory,
 * loaded from an SQLite store. ensureLoaded opens and seeds the store, then load fills each table
 * under its own mutex. The persist and erase methods write single records back. startup starts the
 * alarm generator, face captures and vehicle live feeds; shutdown stops them and empties
 * everything, and the destructor runs shutdown. Sub-parts are created lazily under m_lifeMutex,
 * and later() runs delayed callbacks on one worker thread.
 */
#include "Site.h"
#include "site/Rights.h"

#include "media/Downloads.h"
#include "media/MediaEngine.h"
#include "site/Emaps.h"
#include "site/Faces.h"
#include "site/Vehicles.h"
#include "site/Flows.h"
#include "site/Walls.h"

#include "CommonUtil.h"
#include "Serialize.h"

#include <atomic>
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QThread>
#include <sodium.h>
#include <sqlite3.h>

namespace torvel {

namespace {

// Each line goes to the service log tagged with this process, the calling thread and the
// "svc/site" module; nLine is the caller's __LINE__.
void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "svc/site", nLine,
                            strText);
}

// Passwords kept inside stored records are enciphered at rest.
std::string Seal(const std::string& strPlain)
{
    // An empty password is kept empty in the store rather than being passed to the cipher.
    if (strPlain.empty())
        return strPlain;
    std::string strOut;
    CCommonUtil::ClearTextEncrypt(strPlain, strOut);
    return strOut;
}

// Reverses Seal for values read from the store; unlike Seal, it also hands empty input to
// ClearTextDecrypt.
std::string Unseal(const std::string& strStored)
{
    std::string strOut;
    CCommonUtil::ClearTextDecrypt(strStored, strOut);
    return strOut;
}

// Fills r from the JSON row with id nId. A missing row leaves r as it was, which is why
// applyConfigRowsLocked resets config before loading.
template <class T> void LoadConfig(const std::map<int, QByteArray>& rows, int nId, T& r)
{
    auto it = rows.find(nId);
    if (it != rows.end())
        FromJson(it->second, r);
}

} // namespace

Site::Site() = default;

// Teardown order matters. The delayed-call thread is stopped and joined first, so no queued
// callback runs against a half-destroyed site. Downloads go next, then shutdown() stops the rest
// and clears state. The media engine is deleted only after that, since shutdown still calls
// stopAll on it.
Site::~Site()
{
    {
        std::lock_guard<std::mutex> lock(m_laterMutex);
        m_bLaterStop = true;
    }
    m_laterWait.notify_all();
    if (m_laterThread.joinable())
        m_laterThread.join();
    m_pDownloads.reset();
    shutdown();
    delete m_pMedia;
}

// Queues fn to run once, no sooner than nMs milliseconds from now, on a single worker thread
// started on first use. The first entry of m_laterQueue is taken as the earliest due. Once the
// destructor sets m_bLaterStop, new calls are dropped and pending ones never run.
void Site::later(int nMs, std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(m_laterMutex);
    if (m_bLaterStop)
        return;
    m_laterQueue.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs), std::move(fn));
    if (!m_laterThread.joinable()) {
        // The worker holds m_laterMutex except while a callback runs, so a callback may call
        // later() itself without deadlocking; callbacks run one at a time.
        m_laterThread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_laterMutex);
            while (!m_bLaterStop) {
                // With nothing queued, the worker sleeps until later() or the destructor notifies
                // it.
                if (m_laterQueue.empty()) {
                    m_laterWait.wait(lock);
                    continue;
                }
                // Any wake-up, early or spurious, loops back and re-reads the head of the queue,
                // so an entry queued with a sooner time is picked up.
                const auto due = m_laterQueue.begin()->first;
                if (std::chrono::steady_clock::now() < due) {
                    m_laterWait.wait_until(lock, due);
                    continue;
                }
                auto fn = std::move(m_laterQueue.begin()->second);
                m_laterQueue.erase(m_laterQueue.begin());
                lock.unlock();
                fn();
                lock.lock();
            }
        });
    }
    // Wakes the worker so it re-reads the head. For example, a 10 ms call queued while the worker
    // waits on a 5000 ms one runs first.
    m_laterWait.notify_all();
}

// Each accessor below creates its part on the first call, under m_lifeMutex, and returns the same
// object afterwards. shutdown drops Downloads, so a later call makes a fresh one.
Downloads* Site::downloads()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    if (!m_pDownloads)
        m_pDownloads.reset(new Downloads(this));
    return m_pDownloads.get();
}

Walls* Site::walls()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    if (!m_pWalls)
        m_pWalls.reset(new Walls(this));
    return m_pWalls.get();
}

Emaps* Site::emaps()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    if (!m_pEmaps)
        m_pEmaps.reset(new Emaps(this));
    return m_pEmaps.get();
}

Flows* Site::flows()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    // Unlike the other parts, Flows is built without a pointer back to the site.
    if (!m_pFlows)
        m_pFlows.reset(new Flows);
    return m_pFlows.get();
}

Faces* Site::faces()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    if (!m_pFaces)
        m_pFaces.reset(new Faces(this));
    return m_pFaces.get();
}

Vehicles* Site::vehicles()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    if (!m_pVehicles)
        m_pVehicles.reset(new Vehicles(this));
    return m_pVehicles.get();
}

namespace {
// One clock for the whole process, shared by every Site; zero means the real clock is used.
std::atomic<N_TIME_T> g_tNow{0};
} // namespace

// Returns the time set by setNow, or the system's seconds since 1970 when none is set; setNow(0)
// returns to the real clock.
N_TIME_T Site::now()
{
    const N_TIME_T t = g_tNow;
    return t != 0 ? t : static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

void Site::setNow(N_TIME_T tNow)
{
    g_tNow = tNow;
}

MediaEngine* Site::media()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    // A raw pointer, deleted only in the destructor after shutdown has stopped it.
    if (!m_pMedia)
        m_pMedia = new MediaEngine(this);
    return m_pMedia;
}

// Only records where and how the next load happens. A store already loaded stays open, and
// ensureLoaded does nothing while m_bLoaded is set, so shutdown must come first for the choice to
// take effect.
void Site::selectSite(const QString& strFolder, quint32 nSeed, const QString& strKind)
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    m_strFolder = strFolder;
    // Adds the trailing slash so file names can be appended: "/data/site" becomes "/data/site/".
    if (!m_strFolder.isEmpty() && !m_strFolder.endsWith(QLatin1Char('/')))
        m_strFolder += QLatin1Char('/');
    m_nSeed = nSeed;
    m_strKind = strKind;
    // ids beyond 31 bits were asked for the site that was chosen before
    if (m_pEmaps)
        m_pEmaps->setIdBase(0);
}

QString Site::folder() const
{
    // An empty folder means the default data path.
    return m_strFolder.isEmpty() ? CCommonUtil::GetDefaultDataPath() : m_strFolder;
}

// Double-checked loading: m_bLoaded is read without the lock for the common case, then again under
// m_lifeMutex so two callers do not both open and seed the store. Every failure closes the store
// and leaves m_bLoaded false, so the next call starts over from the beginning.
int Site::ensureLoaded()
{
    if (m_bLoaded)
        return 0;
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    if (m_bLoaded)
        return 0;
    // libsodium must be initialised before HashPassword and VerifyPassword use it.
    if (sodium_init() < 0)
        return SVC_ERR_SYSTEM;
    const QString strFolder = folder();
    QDir().mkpath(strFolder);
    if (!m_store.open(strFolder + QStringLiteral("site.db")))
        return SVC_ERR_DB_CONNECT;
    // A count query that yields no row leaves the store treated as empty, which sends it to
    // seeding.
    bool bEmpty = true;
    m_store.read([&](sqlite3* db) {
        Stmt st(db, "SELECT count(*) FROM org");
        bEmpty = !st.next() || st.i64(0) == 0;
    });
    // A test may end this start after any of its steps, as a process killed there would.
    const int nStopAfter = bEmpty ? nStopFirstStartAfter.exchange(-1) : -1;
    // Closing the store without setting m_bLoaded mimics a killed process. The next ensureLoaded
    // reopens the store and takes whichever branch its contents then call for.
    auto stopped = [&](int nStep) {
        if (nStep != nStopAfter)
            return false;
        m_store.close();
        return true;
    };
    // The first start of an empty store seeds it; one that ended early is carried on from where
    // the store says it stopped.
    QString strUnfinished;
    if (bEmpty) {
        // The seed kind comes from selectSite, else from the TORVEL_SITE environment variable,
        // else "demo".
        strUnfinished = m_strKind;
        if (strUnfinished.isEmpty())
            strUnfinished = qEnvironmentVariable("TORVEL_SITE", QStringLiteral("demo"));
        if (!seed(strUnfinished, m_nSeed, nStopAfter == 0)) {
            m_store.close();
            // A seed told to stop at step 0 fails on purpose and is reported as SVC_ERR_SYSTEM,
            // like the other stop points; a real failure is a database error.
            return nStopAfter == 0 ? SVC_ERR_SYSTEM : SVC_ERR_DB_OPERATION;
        }
    } else {
        // An empty name means seeding finished on an earlier start, so seed files are not written
        // and finishSeed is skipped.
        strUnfinished = unfinishedSeed();
    }
    if (stopped(1))
        return SVC_ERR_SYSTEM;
    if (!strUnfinished.isEmpty() && !writeSeedFiles()) {
        m_store.close();
        return SVC_ERR_DB_OPERATION;
    }
    if (stopped(2))
        return SVC_ERR_SYSTEM;
    // load runs on every start: after the seed files are in place and before finishSeed.
    if (!load()) {
        m_store.close();
        return SVC_ERR_DB_OPERATION;
    }
    if (stopped(3))
        return SVC_ERR_SYSTEM;
    if (!strUnfinished.isEmpty() && !finishSeed(strUnfinished, m_nSeed)) {
        m_store.close();
        return SVC_ERR_DB_OPERATION;
    }
    m_strOpenFolder = strFolder;
    m_bLoaded = true;
    return 0;
}

// m_bRunning.exchange starts the threads once per running period; a second startup while running
// only makes sure the store is loaded. Setting TORVEL_ALARM_INTERVAL to 0 or a negative number
// leaves out the alarm generator. Unset or unparsable, it runs.
int Site::startup()
{
    if (int rc = ensureLoaded())
        return rc;
    if (!m_bRunning.exchange(true)) {
        bool bOk = false;
        const int nInterval = qEnvironmentVariableIntValue("TORVEL_ALARM_INTERVAL", &bOk);
        if (!bOk || nInterval > 0) {
            std::lock_guard<std::mutex> lock(m_alarmWaitMutex);
            // The stop flag is reset under the mutex the generator waits on, so a flag left by an
            // earlier shutdown does not end the new thread at once.
            m_bAlarmStop = false;
            m_alarmThread = std::thread([this] { runAlarmGenerator(); });
        }
        faces()->startCaptures();
        vehicles()->startLive();
    }
    return 0;
}

// The flag is set under m_alarmWaitMutex before notifying, so a generator waiting on m_alarmWait
// wakes and sees it; with no thread running, only the flag is set.
void Site::stopAlarmGenerator()
{
    {
        std::lock_guard<std::mutex> lock(m_alarmWaitMutex);
        m_bAlarmStop = true;
    }
    m_alarmWait.notify_all();
    if (m_alarmThread.joinable())
        m_alarmThread.join();
}

// Stops the work first: alarms, captures, live feeds, media, voice and downloads. Only if a store
// was loaded does it go on to drop the session, flush the walls, close the store and empty each
// table under its own mutex. m_bRunning is cleared in both cases, so startup can start the threads
// again.
void Site::shutdown()
{
    stopAlarmGenerator();
    // The raw members are read instead of the accessors, so parts never asked for are not created
    // just to be stopped.
    if (Faces* pFaces = m_pFaces.get())
        pFaces->stopCaptures();
    if (Vehicles* pVehicles = m_pVehicles.get())
        pVehicles->stopLive();
    if (MediaEngine* pMedia = m_pMedia)
        pMedia->stopAll();
    {
        // Talks, broadcasts and pending voice requests end with the service, as the video does.
        std::lock_guard<std::mutex> v(voiceMutex);
        voice = CVoiceStateInfo();
        voiceRequest = CVoiceOpenState();
    }
    // Downloads end with the session. Their threads are joined outside the life lock, which a
    // running task may still be waiting for.
    std::unique_ptr<Downloads> pDownloads;
    {
        std::lock_guard<std::mutex> lock(m_lifeMutex);
        pDownloads = std::move(m_pDownloads);
    }
    pDownloads.reset();
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    m_bRunning = false;
    if (!m_bLoaded)
        return;
    {
        std::lock_guard<std::mutex> s(sessionMutex);
        bLoggedIn = false;
        // A default Rights replaces the session's. Holders of an old snapshot keep theirs, while
        // new checks see the new one.
        rights = std::make_shared<Rights>();
    }
    if (m_pWalls) {
        // what the walls still hold to write goes out before the store closes
        std::lock_guard<std::mutex> w(m_pWalls->mutex);
        m_pWalls->flushLater(true);
    }
    m_store.close();
    {
        std::lock_guard<std::mutex> t(treeMutex);
        orgs.clear();
        orgChildren.clear();
        devices.clear();
        orgDevices.clear();
        orgChannels.clear();
        presets.clear();
        groups.clear();
        cloudDevs.clear();
        cloudShares.clear();
        cloudManaged.clear();
        cloudManagedBy.clear();
        cloudAlias.clear();
        strMyCloudUser.clear();
    }
    {
        std::lock_guard<std::mutex> s(sessionMutex);
        users.clear();
    }
    {
        std::lock_guard<std::mutex> h(historyMutex);
        history.clear();
    }
    {
        std::lock_guard<std::mutex> v(viewMutex);
        views.clear();
        patrols.clear();
    }
    // The parts are emptied but kept, so pointers handed out by the accessors stay valid for the
    // next load.
    if (m_pWalls)
        m_pWalls->clear();
    if (m_pEmaps)
        m_pEmaps->clear();
    if (m_pFlows)
        m_pFlows->clear();
    if (m_pFaces)
        m_pFaces->clear();
    if (m_pVehicles)
        m_pVehicles->clear();
    m_bLoaded = false;
}

// The entry check for operations. A fault configured for pszOp in m_faults returns its code first;
// otherwise the store is loaded on demand, and 0 means go ahead.
int Site::enter(const char* pszOp)
{
    if (int nCode = m_faults.check(pszOp))
        return nCode;
    return ensureLoaded();
}

// Rebuilds every in-memory table from the store in one read. Config rows and settings are only
// gathered inside the read and applied after it, so configMutex and alarmMutex are never taken
// while treeMutex is held. A failed query makes the result false and is logged, but the remaining
// tables still load.
bool Site::load()
{
    bool bOk = true;
    std::map<int, QByteArray> cfgRows;
    std::map<std::string, std::string> settings;
    // A store made before the cloud existed gets the demo accounts' devices too.
    bOk = seedCloud();
    {
        // Another site stands on another network.
        std::lock_guard<std::mutex> l(lanMutex);
        bLanReplaced = false;
        bLanSeeded = false;
        lanDevices.clear();
        lanMoved.clear();
    }
    {
        // What the cameras do now belongs to the site that was running, not to this one.
        std::lock_guard<std::mutex> p(ptzMutex);
        cruiseNow.clear();
        cruiseReported.clear();
        ptzCameras.clear();
        ptzRecording.clear();
        ptzRecorded.clear();
    }
    m_store.read([&](sqlite3* db) {
        std::lock_guard<std::mutex> t(treeMutex);
        orgs.clear();
        orgChildren.clear();
        devices.clear();
        orgDevices.clear();
        orgChannels.clear();
        presets.clear();
        // Ids for new devices start one past the highest stored id, and stay at 1 with no devices.
        nNextDevId = 1;
        nChannelCapacity = -1;
        lRemoteConfigDev = -1;
        syncedTime.clear();
        {
            Stmt st(db, "SELECT id, parent, type, name FROM org ORDER BY ord, id");
            while (st.next()) {
                COrgBean o;
                o.m_lOrgId = st.i64(0);
                o.m_lParentId = st.i64(1);
                o.m_nOrgType = st.i32(2);
                o.m_strOrgName = st.text(3);
                orgs[o.m_lOrgId] = o;
                // Each org is appended to its parent's child list, so orgChildren keeps siblings
                // in stored ord order, then id order.
                orgChildren[o.m_lParentId].push_back(o.m_lOrgId);
            }
            bOk = bOk && !st.failed();
        }
        {
            Stmt st(db, "SELECT id, org, ord, data FROM device ORDER BY ord, id");
            while (st.next()) {
                DeviceEntry e;
                // The JSON is read first and the id and org columns then overwrite it, so the
                // columns win. The password is deciphered from its sealed form.
                DeviceFromJson(st.bytes(3), e.dev);
                e.dev.m_lDevId = st.i64(0);
                e.dev.m_lOrgId = st.i64(1);
                e.dev.m_strPassword = Unseal(e.dev.m_strPassword);
                e.nOrd = st.i32(2);
                orgDevices[e.dev.m_lOrgId].push_back(e.dev.m_lDevId);
                // Stored ids 3 and 7, for example, leave nNextDevId at 8.
                nNextDevId = std::max(nNextDevId, e.dev.m_lDevId + 1);
                devices[e.dev.m_lDevId] = std::move(e);
            }
            bOk = bOk && !st.failed();
        }
        {
            Stmt st(db, "SELECT id, dev, data FROM channel");
            while (st.next()) {
                // Channel rows whose device is not loaded are skipped. Each kept channel takes its
                // device's id and parent id.
                auto it = devices.find(st.i64(1));
                if (it == devices.end())
                    continue;
                CChannelBean c;
                ChannelFromJson(st.bytes(2), c);
                c.m_lChnId = st.i64(0);
                c.m_lDevId = it->first;
                c.m_llParentId = it->second.dev.m_llParentId;
                it->second.chns.push_back(std::move(c));
            }
            bOk = bOk && !st.failed();
            for (auto& kv : devices) {
                // Orders by m_nOrder, with ties broken by channel id. Order 2 on id 5, order 1 on
                // id 9 and order 1 on id 3 become ids 3, 9, 5.
                std::stable_sort(
                    kv.second.chns.begin(), kv.second.chns.end(), [](const CChannelBean& a, const CChannelBean& b) {
                        return a.m_nOrder != b.m_nOrder ? a.m_nOrder < b.m_nOrder : a.m_lChnId < b.m_lChnId;
                    });
                FillDeviceConfig(kv.second);
            }
        }
        // loadCloud is called even after an earlier failure, because it stands before the &&; its
        // result is then combined.
        bOk = loadCloud(db) && bOk;
        {
            groups.clear();
            Stmt sg(db, "SELECT id, name, ord FROM grp ORDER BY ord, id");
            while (sg.next()) {
                Group& g = groups[sg.i64(0)];
                g.strName = sg.text(1);
                g.nOrd = sg.i32(2);
            }
            Stmt sm(db, "SELECT grp, dev FROM grp_member ORDER BY grp, ord");
            while (sm.next()) {
                auto g = groups.find(sm.i64(0));
                // Member rows naming an unknown group or a device that is not loaded are dropped.
                if (g != groups.end() && devices.count(sm.i64(1)))
                    g->second.members.push_back(sm.i64(1));
            }
            bOk = bOk && !sg.failed() && !sm.failed();
        }
        {
            Stmt st(db, "SELECT org, chn FROM org_channel ORDER BY org, ord");
            while (st.next())
                orgChannels[st.i64(0)].push_back(st.i64(1));
            bOk = bOk && !st.failed();
        }
        {
            Stmt st(db, "SELECT chn, num, name FROM preset ORDER BY chn, num");
            while (st.next())
                presets[st.i64(0)].push_back(CResourceBean(st.i64(1), st.text(2)));
            bOk = bOk && !st.failed();
        }
        {
            std::lock_guard<std::mutex> s(sessionMutex);
            users.clear();
            Stmt st(db, "SELECT id, name, pwhash, level, data FROM user ORDER BY id");
            while (st.next()) {
                UserEntry u;
                u.user.m_lUserId = st.i64(0);
                u.user.m_strUserName = st.text(1);
                u.strPwHash = st.text(2);
                u.user.m_nLevel = st.i32(3);
                // The JSON is read after the columns, so whatever fields it sets win over them.
                UserFromJson(st.bytes(4), u.user);
                users[u.user.m_lUserId] = u;
            }
            bOk = bOk && !st.failed();
        }
        {
            Stmt st(db, "SELECT id, data FROM sysconfig");
            while (st.next())
                cfgRows[st.i32(0)] = st.bytes(1);
            bOk = bOk && !st.failed();
        }
        {
            std::lock_guard<std::mutex> h(historyMutex);
            history.clear();
            Stmt st(db, "SELECT user, chn FROM history ORDER BY user, pos");
            while (st.next())
                history[st.text(0)].push_back(st.i64(1));
            bOk = bOk && !st.failed();
        }
        {
            std::lock_guard<std::mutex> v(viewMutex);
            views.clear();
            patrols.clear();
            Stmt sv(db, "SELECT id, data FROM view ORDER BY id");
            while (sv.next()) {
                CViewBean view;
                ViewFromJson(sv.bytes(1), view);
                view.m_lId = sv.i64(0);
                views[view.m_lId] = view;
            }
            Stmt sp(db, "SELECT id, data FROM patrol ORDER BY id");
            while (sp.next()) {
                CPatrolBean patrol;
                PatrolFromJson(sp.bytes(1), patrol);
                patrol.m_lId = sp.i64(0);
                patrols[patrol.m_lId] = patrol;
            }
            bOk = bOk && !sv.failed() && !sp.failed();
        }
        {
            Stmt st(db, "SELECT key, value FROM setting");
            while (st.next())
                settings[st.text(0)] = st.text(1);
            bOk = bOk && !st.failed();
        }
    });
    // Applied after the read, under configMutex; the whole config is replaced.
    applyConfigRows(cfgRows);
    {
        std::lock_guard<std::mutex> a(alarmMutex);
        // A value such as "3,5,,8" gives 3, 5, 8, since empty parts are skipped. A missing key
        // gives an empty list, and a part that is not a number becomes 0.
        auto parse = [&](const char* key, std::list<long long>& out) {
            out.clear();
            const QString v = QString::fromStdString(settings[key]);
            for (const QString& s : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
                out.push_back(s.toLongLong());
        };
        parse("alarm.subtype.panel", lstPanelSubType);
        parse("alarm.subtype.door", lstDoorSubType);
    }
    loadAlarmConfig();
    if (!bOk)
        Log(5, __LINE__, QStringLiteral("the site store could not be read"));
    return bOk;
}

CChannelBean* Site::findChannel(CHN_ID lChnId)
{
    // The channel id leads to its device through findDevice, whose channel list is then searched;
    // null if either is missing.
    DeviceEntry* e = findDevice(lChnId);
    if (!e)
        return nullptr;
    for (CChannelBean& c : e->chns) {
        if (c.m_lChnId == lChnId)
            return &c;
    }
    return nullptr;
}

DeviceEntry* Site::findDevice(long long lAnyId)
{
    // Accepts a device or a channel id, reduced by DevIdOfChn to the device's id.
    auto it = devices.find(DevIdOfChn(lAnyId));
    if (it != devices.end())
        return &it->second;
    // A cloud device outside the management still answers the device operations.
    return cloudEntry(DevIdOfChn(lAnyId));
}

void Site::treeChanged()
{
    m_events.post(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
}

// Cloud devices go to their own persistence. Otherwise the device row is replaced, and all its
// channel rows are deleted and written again, so channels removed from e.chns vanish from the
// store. The stored copy has a sealed password and m_bRefreshing cleared.
bool Site::persistDevice(const DeviceEntry& e)
{
    if (cloudDevs.count(e.dev.m_lDevId))
        return persistCloudDevice(e);
    return m_store.write([&](sqlite3* db) {
        CDeviceBean stored = e.dev;
        stored.m_strPassword = Seal(stored.m_strPassword);
        stored.m_bRefreshing = 0;
        Stmt dev(db, "INSERT OR REPLACE INTO device(id, org, ord, data) VALUES(?,?,?,?)");
        if (!dev.bind(1, e.dev.m_lDevId).bind(2, e.dev.m_lOrgId).bind(3, e.nOrd).bind(4, DeviceToJson(stored)).run())
            return false;
        Stmt del(db, "DELETE FROM channel WHERE dev=?");
        if (!del.bind(1, e.dev.m_lDevId).run())
            return false;
        Stmt ins(db, "INSERT INTO channel(id, dev, data) VALUES(?,?,?)");
        for (const CChannelBean& c : e.chns) {
            if (!ins.bind(1, c.m_lChnId).bind(2, e.dev.m_lDevId).bind(3, ChannelToJson(c)).run())
                return false;
        }
        return true;
    });
}

bool Site::eraseDevice(DEV_ID lDevId)
{
    return m_store.write([&](sqlite3* db) {
        Stmt a(db, "DELETE FROM channel WHERE dev=?");
        Stmt b(db, "DELETE FROM device WHERE id=?");
        // The mask keeps the low 32 bits of a channel id, which are compared with the device id,
        // so org links and presets of every channel of the device go too. The deletes stop at the
        // first failure.
        Stmt c(db, "DELETE FROM org_channel WHERE (chn & 4294967295)=?");
        Stmt d(db, "DELETE FROM preset WHERE (chn & 4294967295)=?");
        return a.bind(1, lDevId).run() && b.bind(1, lDevId).run() && c.bind(1, lDevId).run() && d.bind(1, lDevId).run();
    });
}

bool Site::persistOrg(const COrgBean& org, int nOrd)
{
    return m_store.write([&](sqlite3* db) {
        Stmt st(db, "INSERT OR REPLACE INTO org(id, parent, type, name, ord) VALUES(?,?,?,?,?)");
        return st.bind(1, org.m_lOrgId)
            .bind(2, org.m_lParentId)
            .bind(3, org.m_nOrgType)
            .bind(4, org.m_strOrgName)
            .bind(5, nOrd)
            .run();
    });
}

bool Site::persistOrgChannels(ORG_ID lOrg)
{
    // The list is copied before writing; count() avoids adding an empty entry. An org with no
    // entry has its rows deleted and none written. Positions are rewritten as 0, 1, 2 in list
    // order.
    const std::vector<CHN_ID> lst = orgChannels.count(lOrg) ? orgChannels[lOrg] : std::vector<CHN_ID>();
    return m_store.write([&](sqlite3* db) {
        Stmt del(db, "DELETE FROM org_channel WHERE org=?");
        if (!del.bind(1, lOrg).run())
            return false;
        Stmt ins(db, "INSERT INTO org_channel(org, chn, ord) VALUES(?,?,?)");
        int nOrd = 0;
        for (CHN_ID id : lst) {
            if (!ins.bind(1, lOrg).bind(2, id).bind(3, nOrd++).run())
                return false;
        }
        return true;
    });
}

bool Site::persistGroup(long long lGroup)
{
    // An id not present in groups is added to it as an empty group and stored that way.
    const Group g = groups[lGroup];
    return m_store.write([&](sqlite3* db) {
        Stmt grp(db, "INSERT OR REPLACE INTO grp(id, name, ord) VALUES(?,?,?)");
        if (!grp.bind(1, lGroup).bind(2, g.strName).bind(3, g.nOrd).run())
            return false;
        Stmt del(db, "DELETE FROM grp_member WHERE grp=?");
        if (!del.bind(1, lGroup).run())
            return false;
        Stmt ins(db, "INSERT INTO grp_member(grp, dev, ord) VALUES(?,?,?)");
        int nOrd = 0;
        for (DEV_ID id : g.members) {
            if (!ins.bind(1, lGroup).bind(2, id).bind(3, nOrd++).run())
                return false;
        }
        return true;
    });
}

bool Site::eraseGroup(long long lGroup)
{
    return m_store.write([&](sqlite3* db) {
        Stmt a(db, "DELETE FROM grp_member WHERE grp=?");
        Stmt b(db, "DELETE FROM grp WHERE id=?");
        return a.bind(1, lGroup).run() && b.bind(1, lGroup).run();
    });
}

void Site::groupsChanged()
{
    m_events.post(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    // Posts the same tree event as treeChanged, then the group event.
    m_events.post(EVENT_GROUP_DEVICE, CEventBean(EVENT_GROUP_CHANGED));
}

void Site::applyConfigRows(const std::map<int, QByteArray>& cfgRows)
{
    // Takes configMutex. replaceConfigRows already holds it, so it calls the Locked form directly.
    std::lock_guard<std::mutex> c(configMutex);
    applyConfigRowsLocked(cfgRows);
}

void Site::applyConfigRowsLocked(const std::map<int, QByteArray>& cfgRows)
{
    // Starting from a default SysConfig means a section with no row falls back to defaults instead
    // of keeping its old values.
    config = SysConfig();
    LoadConfig(cfgRows, SYS_CFG_VIDEO, config.video);
    LoadConfig(cfgRows, SYS_CFG_AUDIO, config.audio);
    LoadConfig(cfgRows, SYS_CFG_SNAPSHOT, config.snapshot);
    LoadConfig(cfgRows, SYS_CFG_RECORD, config.record);
    LoadConfig(cfgRows, SYS_CFG_STARTUP, config.startup);
    LoadConfig(cfgRows, SYS_CFG_COMM, config.comm);
    LoadConfig(cfgRows, SYS_CFG_LOG, config.log);
    LoadConfig(cfgRows, SYS_CFG_ALARM, config.alarm);
    LoadConfig(cfgRows, SYS_CFG_SERVICE, config.service);
    LoadConfig(cfgRows, SYS_CFG_EMAIL, config.email);
    config.startup.m_strPassword = Unseal(config.startup.m_strPassword);
    config.startup.m_strSysPassword = Unseal(config.startup.m_strSysPassword);
    config.startup.m_strCloudPassword = Unseal(config.startup.m_strCloudPassword);
    config.email.m_strPassword = Unseal(config.email.m_strPassword);
    auto it = cfgRows.find(SYS_CFG_LANGUAGE);
    // The language row is taken as raw bytes, not JSON; without one, the customised default
    // applies.
    config.strLanguage = it != cfgRows.end() ? it->second.toStdString() : CCustomizedInfo().m_strLanguage;
}

// Writes only the given rows, and other stored rows keep their values. It then rereads the whole
// table and rebuilds config from it, all under configMutex. If the write fails, the in-memory
// config is left unchanged.
bool Site::replaceConfigRows(const std::map<int, QByteArray>& rows)
{
    std::lock_guard<std::mutex> lock(configMutex);
    const bool bOk = m_store.write([&](sqlite3* db) {
        Stmt st(db, "INSERT OR REPLACE INTO sysconfig(id, data) VALUES(?,?)");
        for (const auto& row : rows) {
            if (!st.bind(1, row.first).bind(2, row.second).run())
                return false;
        }
        return true;
    });
    if (!bOk)
        return false;
    std::map<int, QByteArray> all;
    m_store.read([&](sqlite3* db) {
        Stmt st(db, "SELECT id, data FROM sysconfig");
        while (st.next())
            all[st.i32(0)] = st.bytes(1);
    });
    applyConfigRowsLocked(all);
    return true;
}

// Writes the row only; this call does not change the in-memory config.
bool Site::persistConfig(int nId, const QByteArray& json)
{
    return m_store.write([&](sqlite3* db) {
        Stmt st(db, "INSERT OR REPLACE INTO sysconfig(id, data) VALUES(?,?)");
        return st.bind(1, nId).bind(2, json).run();
    });
}

// Replaces the user's whole list. pos records the order, which load reads back through ORDER BY
// user, pos.
bool Site::persistHistory(const std::string& strUser, const std::list<CHN_ID>& lst)
{
    return m_store.write([&](sqlite3* db) {
        Stmt del(db, "DELETE FROM history WHERE user=?");
        if (!del.bind(1, strUser).run())
            return false;
        Stmt ins(db, "INSERT INTO history(user, pos, chn) VALUES(?,?,?)");
        int nPos = 0;
        for (CHN_ID id : lst) {
            if (!ins.bind(1, strUser).bind(2, nPos++).bind(3, id).run())
                return false;
        }
        return true;
    });
}

bool Site::persistSetting(const std::string& strKey, const std::string& strValue)
{
    return m_store.write([&](sqlite3* db) {
        Stmt st(db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?,?)");
        return st.bind(1, strKey).bind(2, strValue).run();
    });
}

// Returns a shared pointer copy, so callers check rights without holding sessionMutex and keep one
// consistent set even if rebuildRights replaces it.
std::shared_ptr<const Rights> Site::rightsSnapshot() const
{
    std::lock_guard<std::mutex> lock(sessionMutex);
    return rights;
}

// Builds a fresh Rights from the current user and swaps it in. Level 0 gets permissions 0 to 63.
// Other levels get their menu and resource permissions, then the rights those bring with them.
// Resource id sets are copied for every logged-in user, and overrides by user name come last.
void Site::rebuildRights()
{
    auto r = std::make_shared<Rights>();
    r->bLoggedIn = bLoggedIn;
    r->nLevel = current.m_nLevel;
    if (bLoggedIn) {
        if (current.m_nLevel == 0) {
            for (int n = 0; n < 64; ++n)
                r->setPerm.insert(n);
        } else {
            for (int n : current.m_listMenuPerm)
                r->setPerm.insert(n);
            for (const auto& kv : current.m_mapResPerm) {
                // An operator holds a resource right only when at least one resource is granted.
                if (current.m_nLevel == 2 && kv.second.m_listResId.empty())
                    continue;
                r->setPerm.insert(kv.first);
            }
            // Rights that come with another one.
            auto follow = [&](std::initializer_list<int> lstFollower, std::initializer_list<int> lstLeader) {
                for (int nLeader : lstLeader) {
                    if (r->setPerm.count(nLeader)) {
                        for (int n : lstFollower)
                            r->setPerm.insert(n);
                        return;
                    }
                }
            };
            follow({4}, {0, 3});
            follow({8}, {7});
            follow({9, 10, 11, 12, 21, 23, 24, 25, 26, 27}, {0});
            follow({14, 15}, {2});
            follow({16, 17, 18}, {28});
        }
        for (const auto& kv : current.m_mapResPerm)
            r->mapRes[kv.first] = std::set<long long>(kv.second.m_listResId.begin(), kv.second.m_listResId.end());
        // Overrides apply last, so they can grant or revoke even level-0 and implied rights: true
        // inserts, false erases.
        auto ov = mapPermOverride.find(current.m_strUserName);
        if (ov != mapPermOverride.end()) {
            for (const auto& kv : ov->second) {
                if (kv.second)
                    r->setPerm.insert(kv.first);
                else
                    r->setPerm.erase(kv.first);
            }
        }
    }
    rights = r;
}

unsigned int Site::UserAbility(const Rights& r, const CChannelBean& chn)
{
    return AbilityFor(r, chn);
}

namespace {
// A process-wide switch read by every HashPassword call.
std::atomic<bool> s_bCheapPasswordHashing{false};
}

void Site::SetCheapPasswordHashing(bool bCheap)
{
    s_bCheapPasswordHashing = bCheap;
}

std::string Site::HashPassword(const std::string& strStoredForm)
{
    // The cost is written into the hash itself, so a hash made either way is verified alike.
    const bool bCheap = s_bCheapPasswordHashing;
    char out[crypto_pwhash_STRBYTES];
    // On failure, an empty string is returned, which VerifyPassword always rejects.
    if (crypto_pwhash_str(out, strStoredForm.data(), strStoredForm.size(),
                          bCheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          bCheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::string();
    return std::string(out);
}

bool Site::VerifyPassword(const std::string& strHash, const std::string& strStoredForm)
{
    // An empty hash never matches, whatever the password.
    if (strHash.empty())
        return false;
    return crypto_pwhash_str_verify(strHash.c_str(), strStoredForm.data(), strStoredForm.size()) == 0;
}

} // namespace torvel
