// Raised alarms: stored for history and acknowledgement, handed to the alarm observers, and
// announced with their voice texts. A generator raises alarms of the usual kinds at random
// intervals while the service runs.

#include "CommonUtil.h"
#include "Emaps.h"
#include "ServiceManager.h"
#include "Site.h"

#include <QDateTime>
#include <random>
#include <sqlite3.h>

namespace torvel {

// Reads the columns by position, so a SELECT that feeds this must list id, type, subtype, level,
// src, time, src_name, checked, check_user, check_time and remark in that order. The time is
// stored as epoch seconds and turned into local-time text here, while the check time is stored as
// text already.
CAlarmBean Site::AlarmFromRow(Stmt& st)
{
    CAlarmBean a;
    a.m_lAlarmId = st.i64(0);
    a.m_nAlarmType = st.i32(1);
    a.m_nSubType = st.i32(2);
    a.m_nLevel = st.i32(3);
    a.m_lSrcId = st.i64(4);
    a.m_strAlarmTime = CCommonUtil::GetLocalTimeString(st.i32(5));
    a.m_strAlarmSrc = st.text(6);
    a.m_bChecked = st.i32(7);
    a.m_strCheckUser = st.text(8);
    a.m_strCheckTime = st.text(9);
    a.m_strRemark = st.text(10);
    return a;
}

// Returns the new alarm id, or 0 when ensureLoaded returns nonzero, the source is not found or the
// insert fails. The row is stored first, then the alarm, voice and map events are posted, and
// linkage runs last.
long long Site::raiseAlarm(int nType, long long lSrcId, int nLevel, int nSubType, N_TIME_T tAt)
{
    if (ensureLoaded())
        return 0;
    // For a device alarm the source becomes the device itself: lSrcId is replaced by the device id
    // and the name is the device name. Otherwise the source must be a channel and is named
    // "device:channel".
    const bool bDeviceAlarm = CServiceManager::GetInstance()->IsDeviceAlarm(nType, lSrcId) != 0;
    std::string strSrc;
    std::string strDevice;
    std::string strOrg;
    {
        // treeMutex is held only while the names are copied out, so the store write and the events
        // run after it is released.
        std::lock_guard<std::mutex> lock(treeMutex);
        DeviceEntry* e = findDevice(lSrcId);
        if (!e)
            return 0;
        strDevice = e->dev.m_strName;
        auto org = orgs.find(e->dev.m_lOrgId);
        strOrg = org != orgs.end() ? org->second.m_strOrgName : std::string();
        if (bDeviceAlarm) {
            strSrc = strDevice;
            lSrcId = e->dev.m_lDevId;
        } else {
            const CChannelBean* c = findChannel(lSrcId);
            if (!c)
                return 0;
            strSrc = strDevice + ":" + c->m_strChnName;
        }
    }
    // A tAt of 0 means now. The time is kept as int epoch seconds.
    const int tNow = tAt != 0 ? static_cast<int>(tAt) : static_cast<int>(QDateTime::currentSecsSinceEpoch());
    long long lId = 0;
    const bool bOk = m_store.write([&](sqlite3* db) {
        Stmt st(db, "INSERT INTO alarm(type, subtype, level, src, time, src_name) VALUES(?,?,?,?,?,?)");
        if (!st.bind(1, nType).bind(2, nSubType).bind(3, nLevel).bind(4, lSrcId).bind(5, tNow).bind(6, strSrc).run())
            return false;
        // Read inside the write callback so it comes from the same connection that ran the insert.
        lId = sqlite3_last_insert_rowid(db);
        return true;
    });
    if (!bOk)
        return 0;
    CAlarmBean alarm;
    alarm.m_lAlarmId = lId;
    alarm.m_nAlarmType = nType;
    alarm.m_nSubType = nSubType;
    alarm.m_nLevel = nLevel;
    alarm.m_lSrcId = lSrcId;
    alarm.m_strAlarmTime = CCommonUtil::GetLocalTimeString(tNow);
    alarm.m_strAlarmSrc = strSrc;
    m_events.postAlarm(alarm);
    // The voice text names organisation, device, source, time and type through placeholders.
    CEventBean voice(EVENT_ALARM_VOICE, lId, nType);
    voice.m_pAlarm = std::make_shared<const CAlarmBean>(alarm);
    voice.m_listText = {"${0} ${1}", "${2}", "${4}"};
    m_events.post(EVENT_GROUP_ALARM_VOICE, voice);
    // A hot point standing for the source starts alarming on the maps.
    for (long long lPoint : emaps()->relateAlarm(lId, lSrcId))
        m_events.post(EVENT_GROUP_EMAP, CEventBean(EVENT_EMAP_ALARM, lPoint));
    // Linkage is handed the alarm only after the alarm has been stored and posted.
    runLinkage(alarm);
    return lId;
}

bool Site::seedAlarms(int nCount, int nDays, quint32 nSeed)
{
    // A non-positive count or span means there is nothing to write, and that counts as success.
    if (nCount <= 0 || nDays <= 0)
        return true;
    return m_store.write(alarmSeedWriter(nCount, nDays, nSeed));
}

// Gathers the sources and sub-type lists under their locks now and returns a writer that inserts
// later. The locks are therefore not held while the store writes, and the lambda works only on its
// captured copies.
std::function<bool(sqlite3*)> Site::alarmSeedWriter(int nCount, int nDays, quint32 nSeed)
{
    if (nCount <= 0 || nDays <= 0)
        return [](sqlite3*) { return true; };
    struct Source
    {
        long long lId;
        std::string strName;
        std::vector<int> types;
    };
    std::vector<Source> sources;
    std::list<long long> lstPanel, lstDoor;
    {
        std::lock_guard<std::mutex> lock(alarmMutex);
        lstPanel = lstPanelSubType;
        lstDoor = lstDoorSubType;
    }
    {
        std::lock_guard<std::mutex> lock(treeMutex);
        for (const auto& kv : devices) {
            const DeviceEntry& e = kv.second;
            // Each device is a source in its own right, with its own set of alarm types.
            sources.push_back({e.dev.m_lDevId, e.dev.m_strName, {18, 19, 507, 508}});
            for (const CChannelBean& c : e.chns) {
                const std::string strName = e.dev.m_strName + ":" + c.m_strChnName;
                if (c.m_nChnType == CHN_TYPE_VIDEO)
                    sources.push_back({c.m_lChnId, strName, {501, 502, 503, 505, 904, 905, 917}});
                else if (c.m_nChnType == CHN_TYPE_ALARM_IN)
                    sources.push_back({c.m_lChnId, strName, {601, 602}});
                else if (c.m_nChnType == CHN_TYPE_ALARM_POINT && !lstPanel.empty())
                    sources.push_back({c.m_lChnId, strName, {701}});
                else if (c.m_nChnType == CHN_TYPE_DOOR && !lstDoor.empty())
                    sources.push_back({c.m_lChnId, strName, {801}});
            }
        }
    }
    if (sources.empty())
        return [](sqlite3*) { return true; };
    std::vector<long long> vecPanel(lstPanel.begin(), lstPanel.end());
    std::vector<long long> vecDoor(lstDoor.begin(), lstDoor.end());
    // Seeded from nSeed, so the same seed and the same sources repeat the same choices; only the
    // times move with the current time.
    std::mt19937 rng(nSeed * 2246822519u + 3u);
    const long long tNow = QDateTime::currentSecsSinceEpoch();
    const long long nSpan = static_cast<long long>(nDays) * 86400;
    static const char* const kRemarks[] = {"", "Checked on site", "False alarm: a cat", "Guard informed"};
    // mutable because each call of rng() changes the captured generator.
    return [=](sqlite3* db) mutable {
        Stmt st(db, "INSERT INTO alarm(type, subtype, level, src, time, src_name, checked, check_user, check_time,"
                    " remark) VALUES(?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < nCount; ++i) {
            // Oldest first, so that ids grow with the time as they do for raised alarms.
            const long long t = tNow - nSpan + (nSpan * i) / nCount;
            const Source& src = sources[rng() % sources.size()];
            const int nType = src.types[rng() % src.types.size()];
            int nSubType = 0;
            if (nType == 701)
                nSubType = static_cast<int>(vecPanel[rng() % vecPanel.size()]);
            else if (nType == 801)
                nSubType = static_cast<int>(vecDoor[rng() % vecDoor.size()]);
            const int nLevel = static_cast<int>(rng() % 5);
            // Alarms older than a day were partly acknowledged, an hour or so after they came.
            const bool bChecked = tNow - t > 86400 && rng() % 10 < 4;
            const std::string strCheckTime =
                bChecked ? CCommonUtil::GetLocalTimeString(static_cast<N_TIME_T>(t + 600 + rng() % 6000)) : "";
            const std::string strRemark = bChecked ? kRemarks[rng() % 4] : "";
            if (!st.bind(1, nType)
                     .bind(2, nSubType)
                     .bind(3, nLevel)
                     .bind(4, src.lId)
                     .bind(5, t)
                     .bind(6, src.strName)
                     .bind(7, bChecked ? 1 : 0)
                     .bind(8, std::string(bChecked ? "admin" : ""))
                     .bind(9, strCheckTime)
                     .bind(10, strRemark)
                     .run())
                return false;
        }
        return true;
    };
}

// Loops until m_bAlarmStop is seen. The interval in seconds comes from TORVEL_ALARM_INTERVAL and
// is 30 when that is unset or not an integer.
void Site::runAlarmGenerator()
{
    bool bOk = false;
    int nInterval = qEnvironmentVariableIntValue("TORVEL_ALARM_INTERVAL", &bOk);
    if (!bOk)
        nInterval = 30;
    std::mt19937 rng(m_nSeed * 2654435761u + 17u);
    // Camera alarms on video channels, input alarms on inputs, device alarms on devices.
    static const int kChannelTypes[] = {501, 503, 505, 904, 905, 917};
    for (;;) {
        // Around the interval, never in lockstep.
        std::uniform_int_distribution<int> wait(nInterval * 500, nInterval * 1500);
        {
            std::unique_lock<std::mutex> lock(m_alarmWaitMutex);
            // The predicate form returns true only once m_bAlarmStop is set, whether the wait was
            // woken or timed out.
            if (m_alarmWait.wait_for(lock, std::chrono::milliseconds(wait(rng)), [this] { return m_bAlarmStop; }))
                return;
        }
        // Channels are copied under treeMutex so that raiseAlarm, which takes that lock itself, is
        // called after it is released.
        std::vector<CChannelBean> video, inputs;
        {
            std::lock_guard<std::mutex> lock(treeMutex);
            for (const auto& kv : devices) {
                for (const CChannelBean& c : kv.second.chns) {
                    if (c.m_nChnType == CHN_TYPE_VIDEO && IsOnlineStatus(c.m_nStatus))
                        video.push_back(c);
                    else if (c.m_nChnType == CHN_TYPE_ALARM_IN && IsOnlineStatus(c.m_nStatus))
                        inputs.push_back(c);
                }
            }
        }
        // With no online video channel the round is skipped, even when inputs are online.
        if (video.empty())
            continue;
        const int nLevel = std::uniform_int_distribution<int>(0, 4)(rng);
        const int nKind = std::uniform_int_distribution<int>(0, 9)(rng);
        // nKind 0 to 6 picks a channel type by nKind % 6, so 0 and 6 both give 501. Values 7 and 8
        // raise 601 on an input, or fall through to the device alarm when there are no inputs.
        // Value 9 raises 507 on a video channel's device.
        if (nKind < 7) {
            const CChannelBean& c = video[std::uniform_int_distribution<size_t>(0, video.size() - 1)(rng)];
            raiseAlarm(kChannelTypes[nKind % 6], c.m_lChnId, nLevel);
        } else if (nKind < 9 && !inputs.empty()) {
            const CChannelBean& c = inputs[std::uniform_int_distribution<size_t>(0, inputs.size() - 1)(rng)];
            raiseAlarm(601, c.m_lChnId, nLevel);
        } else {
            const CChannelBean& c = video[std::uniform_int_distribution<size_t>(0, video.size() - 1)(rng)];
            raiseAlarm(507, c.m_lDevId, nLevel);
        }
    }
}

} // namespace torvel
