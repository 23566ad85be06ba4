// The live-view history of the logged-in user, and the alarm sub-type catalogue.

#include "ServiceManager.h"

#include "site/Site.h"

#include <sqlite3.h>

#include <algorithm>

using torvel::Site;

namespace {

const size_t kMaxHistory = 100;
const size_t kMaxChosenSubTypes = 16;

// Whose history the calls read: the session's user, kept after a (forced) log-out.
bool HistoryUser(Site* pSite, std::string& strUser)
{
    std::lock_guard<std::mutex> lock(pSite->sessionMutex);
    if (!pSite->bHaveLast)
        return false;
    strUser = pSite->current.m_strServer + "_" + pSite->current.m_strUserName;
    return true;
}

struct SubType
{
    long long lId;
    const char* pszName;
};

// Sub-types of the alarm control panel (every id outside 100400-100999) and of door access
// control (100400-100999). The ids around both ends of the door range are real codes, so that
// the grouping at its boundaries shows with the catalogue itself.
const SubType kSubTypes[] = {
    {100100, "Zone Alarm"},
    {100101, "Zone Tamper"},
    {100102, "Panic Alarm"},
    {100103, "Fire Alarm"},
    {100104, "Gas Leak"},
    {100105, "Arming"},
    {100106, "Disarming"},
    {100107, "Mains Power Lost"},
    {100108, "Battery Low"},
    {100109, "Bypass"},
    {100110, "Keypad Tamper"},
    {100399, "Communication Fault"},
    {100400, "Door Forced Open"},
    {100401, "Door Held Open"},
    {100402, "Invalid Card"},
    {100403, "Duress Code"},
    {100404, "Door Opened by Button"},
    {100405, "Anti-passback Violation"},
    {100406, "Card Reader Tamper"},
    {100999, "Door Lock Fault"},
    {101000, "Siren Fault"},
    {101001, "Auxiliary Power Fault"},
};

bool IsDoorSubType(long long lId)
{
    return lId >= 100400 && lId <= 100999;
}

bool KnownSubType(long long lId)
{
    return std::any_of(std::begin(kSubTypes), std::end(kSubTypes), [lId](const SubType& s) { return s.lId == lId; });
}

std::string JoinIds(const std::list<long long>& lst)
{
    std::string s;
    for (long long id : lst) {
        if (!s.empty())
            s += ",";
        s += std::to_string(id);
    }
    return s;
}

} // namespace

int CServiceManager::HisGetHistoryList(std::list<CHN_ID>& lstChn)
{
    if (int rc = m_pSite->enter("HisGetHistoryList"))
        return rc;
    std::string strUser;
    if (!HistoryUser(m_pSite, strUser))
        return SVC_ERR_USER_NOT_EXIST;
    std::lock_guard<std::mutex> lock(m_pSite->historyMutex);
    const auto& lst = m_pSite->history[strUser];
    lstChn.insert(lstChn.end(), lst.begin(), lst.end());
    return SVC_OK;
}

int CServiceManager::HisAddHistoryItems(const std::list<CHN_ID>& lstChn)
{
    if (int rc = m_pSite->enter("HisAddHistoryItems"))
        return rc;
    std::string strUser;
    if (!HistoryUser(m_pSite, strUser))
        return SVC_ERR_USER_NOT_EXIST;
    std::lock_guard<std::mutex> lock(m_pSite->historyMutex);
    std::list<CHN_ID> lst = m_pSite->history[strUser];
    std::list<CHN_ID> block;
    for (CHN_ID id : lstChn) {
        if (std::find(block.begin(), block.end(), id) == block.end())
            block.push_back(id);
    }
    lst.remove_if([&](CHN_ID id) { return std::find(block.begin(), block.end(), id) != block.end(); });
    lst.splice(lst.begin(), block);
    while (lst.size() > kMaxHistory)
        lst.pop_back();
    if (!m_pSite->persistHistory(strUser, lst))
        return SVC_ERR_DB_OPERATION;
    m_pSite->history[strUser] = lst;
    return SVC_OK;
}

int CServiceManager::HisDelHistoryItem(const std::set<CHN_ID>& setChn)
{
    if (int rc = m_pSite->enter("HisDelHistoryItem"))
        return rc;
    std::string strUser;
    if (!HistoryUser(m_pSite, strUser))
        return SVC_ERR_USER_NOT_EXIST;
    std::lock_guard<std::mutex> lock(m_pSite->historyMutex);
    std::list<CHN_ID> lst = m_pSite->history[strUser];
    lst.remove_if([&](CHN_ID id) { return setChn.count(id) != 0; });
    if (!m_pSite->persistHistory(strUser, lst))
        return SVC_ERR_DB_OPERATION;
    m_pSite->history[strUser] = lst;
    return SVC_OK;
}

int CServiceManager::HisDelHistoryAllItems()
{
    return HisDelHistoryItem([this] {
        std::list<CHN_ID> lst;
        HisGetHistoryList(lst);
        return std::set<CHN_ID>(lst.begin(), lst.end());
    }());
}

int CServiceManager::AlarmAttachEvent(IObserver<CAlarmBean>* pObserver)
{
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    m_pSite->events().attachAlarm(pObserver);
    return SVC_OK;
}

int CServiceManager::AlarmDetachEvent(IObserver<CAlarmBean>* pObserver)
{
    m_pSite->events().detachAlarm(pObserver);
    return SVC_OK;
}

int CServiceManager::AlarmGetElement(long long lAlarmId, CAlarmBean& alarm)
{
    if (int rc = m_pSite->enter("AlarmGetElement"))
        return rc;
    bool bFound = false;
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT id, type, subtype, level, src, time, src_name, checked, check_user, check_time,"
                            " remark FROM alarm WHERE id=?");
        st.bind(1, lAlarmId);
        if (st.next()) {
            alarm = Site::AlarmFromRow(st);
            bFound = true;
        }
    });
    return bFound ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::IsRecoverAlarm(int nAlarmType)
{
    static const std::set<int> kRecover = {24, 302, 502, 504, 506, 602, 902, 907, 910, 912, 916, 919};
    return kRecover.count(nAlarmType) ? 1 : 0;
}

int CServiceManager::AlarmTriggerEmergency(long long lDevId)
{
    if (int rc = m_pSite->enter("AlarmTriggerEmergency"))
        return rc;
    return m_pSite->raiseAlarm(1200, lDevId, 4) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::AlarmInitSubType()
{
    // The names are fixed English texts in the simulation; nothing to re-read.
    return m_pSite->enter("AlarmInitSubType");
}

int CServiceManager::InitAlarmSubType(const std::list<long long>& lstPanel, const std::list<long long>& lstDoor)
{
    if (int rc = m_pSite->enter("InitAlarmSubType"))
        return rc;
    if (lstPanel.size() > kMaxChosenSubTypes || lstDoor.size() > kMaxChosenSubTypes)
        return SVC_ERR_RANGE;
    for (long long id : lstPanel) {
        if (!KnownSubType(id) || IsDoorSubType(id))
            return SVC_ERR_INVALID_PARAM;
    }
    for (long long id : lstDoor) {
        if (!KnownSubType(id) || !IsDoorSubType(id))
            return SVC_ERR_INVALID_PARAM;
    }
    std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?,?)");
        return st.bind(1, std::string("alarm.subtype.panel")).bind(2, JoinIds(lstPanel)).run() &&
               st.bind(1, std::string("alarm.subtype.door")).bind(2, JoinIds(lstDoor)).run();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    m_pSite->lstPanelSubType = lstPanel;
    m_pSite->lstDoorSubType = lstDoor;
    return SVC_OK;
}

int CServiceManager::GetAlarmType(int nGroup, std::list<long long>& lstType)
{
    if (int rc = m_pSite->enter("GetAlarmType"))
        return rc;
    static const std::map<int, std::list<long long>> kGroups = {
        {ALARM_GROUP_DEVICE, {1, 9, 11, 12, 14, 16, 18, 19, 22, 23, 24, 507, 508}},
        {ALARM_GROUP_SYSTEM, {300, 301, 302, 303}},
        {ALARM_GROUP_VIDEO, {501, 502, 503, 504, 505, 506}},
        {ALARM_GROUP_VCA,
         {903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 915, 916, 917, 918, 919, 920, 921, 922}},
        {ALARM_GROUP_INPUT, {601, 602}},
        {ALARM_GROUP_EXTERNAL, {0, 1}},
        {ALARM_GROUP_EVENT, {901, 902, 1200}},
        {ALARM_GROUP_NONE, {}},
    };
    if (nGroup == ALARM_GROUP_PANEL || nGroup == ALARM_GROUP_DOOR) {
        std::lock_guard<std::mutex> lock(m_pSite->alarmMutex);
        const auto& chosen = nGroup == ALARM_GROUP_PANEL ? m_pSite->lstPanelSubType : m_pSite->lstDoorSubType;
        lstType.insert(lstType.end(), chosen.begin(), chosen.end());
        return SVC_OK;
    }
    auto it = kGroups.find(nGroup);
    if (it == kGroups.end())
        return SVC_ERR_INVALID_PARAM;
    lstType.insert(lstType.end(), it->second.begin(), it->second.end());
    return SVC_OK;
}

int CServiceManager::AlarmGetSubTypeName(long long lSubType, std::string& strName)
{
    if (int rc = m_pSite->enter("AlarmGetSubTypeName"))
        return rc;
    for (const SubType& s : kSubTypes) {
        if (s.lId == lSubType) {
            strName = s.pszName;
            return SVC_OK;
        }
    }
    return SVC_ERR_NOT_FOUND;
}

int CServiceManager::AlarmGetSubTypeList(std::list<long long>& lstSubType)
{
    if (int rc = m_pSite->enter("AlarmGetSubTypeList"))
        return rc;
    for (const SubType& s : kSubTypes)
        lstSubType.push_back(s.lId);
    return SVC_OK;
}

int CServiceManager::IsDeviceAlarm(int nAlarmType, long long lSrcId)
{
    Q_UNUSED(lSrcId);
    // Device and system alarms name a device; every other alarm a channel.
    static const std::set<int> kDeviceTypes = {1,  9,  11,  12,  14,  16,  18,  19,  22,
                                               23, 24, 300, 301, 302, 303, 507, 508, 1200};
    return kDeviceTypes.count(nAlarmType) ? 1 : 0;
}
