// Alarm linkage configuration: linkages by (target, code, alarm type, input), the alarm inputs
// and outputs of devices with their parameters, and carrying out a linkage when an alarm is
// raised. Linkages and input parameters live in the store; every change raises event 38.

#include "ServiceManager.h"

#include "site/AlarmConfig.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sqlite3.h>

using torvel::Site;
using torvel::Stmt;

// Keeps the Site's alarm linkage and alarm-input settings and carries out a linkage when an alarm
// arrives. Linkages sit in alarmLinks under a text key from AlarmLinkKey and are stored as JSON in
// alarm_link; input parameters sit in alarmInputs by (device, input number) and are stored in
// alarm_input. loadAlarmConfig rebuilds both maps and the set of devices whose inputs are numbered
// from 1. Setters write the store first and update the map only once the write succeeded, both
// under alarmCfgMutex. Code touching the device tree takes treeMutex, and no method here holds it
// together with alarmCfgMutex.
const int ALARM_CAPABILITY_SET[] = {18,  19,   904, 905, 903, 906, 908, 915, 916, 501, 502, 503, 504, 601,
                                    602, 1200, 901, 902, 16,  1,   9,   12,  14,  11,  22,  23,  24};
const int ALARM_CAPABILITY_COUNT = static_cast<int>(sizeof(ALARM_CAPABILITY_SET) / sizeof(ALARM_CAPABILITY_SET[0]));

namespace torvel {

std::string AlarmLinkKey(long long lTarget, const std::string& strDevCode, int nAlarmType,
                         const std::string& strAlarmInput)
{
    // Fields are joined with '|' in a fixed order: target 5, empty code, type 3 and empty input
    // give "5||3|"; lookups, setters and runLinkage must all pass the fields the same way to meet.
    return std::to_string(lTarget) + '|' + strDevCode + '|' + std::to_string(nAlarmType) + '|' + strAlarmInput;
}

QByteArray AlarmLinkToJson(const CAlarmLinkActCfg& cfg)
{
    QJsonArray acts;
    for (const auto& kv : cfg.m_mapLinkAct) {
        const CAlarmLinkActBean& a = kv.second;
        QJsonObject o;
        // The map key and target id are written as strings because QJsonValue keeps numbers as
        // doubles, which lose precision on large 64-bit ids; AlarmLinkFromJson parses them back
        // with toLongLong.
        o[QStringLiteral("key")] = QString::number(kv.first);
        o[QStringLiteral("target")] = QString::number(a.m_lTargetId);
        o[QStringLiteral("dx")] = a.m_bDxWall;
        o[QStringLiteral("preset")] = a.m_nPresetNo;
        o[QStringLiteral("live")] = a.m_nLiveTime;
        o[QStringLiteral("out")] = a.m_nAlarmOutNo;
        o[QStringLiteral("code")] = QString::fromStdString(a.m_strDevCode);
        o[QStringLiteral("presetName")] = QString::fromStdString(a.m_strPresetName);
        o[QStringLiteral("outName")] = QString::fromStdString(a.m_strAlarmOutName);
        acts.append(o);
    }
    QJsonObject root;
    root[QStringLiteral("mail")] = cfg.m_bSendMail;
    root[QStringLiteral("acts")] = acts;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool AlarmLinkFromJson(const QByteArray& json, CAlarmLinkActCfg& cfg)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Only input that is not a JSON object is rejected, and cfg is cleared after that check, so a
    // rejected input leaves cfg as it was.
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    cfg.Clear();
    cfg.m_bSendMail = root.value(QStringLiteral("mail")).toInt();
    for (const QJsonValue& v : root.value(QStringLiteral("acts")).toArray()) {
        const QJsonObject o = v.toObject();
        CAlarmLinkActBean a;
        a.m_lTargetId = o.value(QStringLiteral("target")).toString().toLongLong();
        a.m_bDxWall = o.value(QStringLiteral("dx")).toInt();
        // Missing fields take defaults: -1 for preset, live time and output number, 0 for the
        // flags and ids, empty strings otherwise; runLinkage skips an action whose value is -1.
        a.m_nPresetNo = o.value(QStringLiteral("preset")).toInt(-1);
        a.m_nLiveTime = o.value(QStringLiteral("live")).toInt(-1);
        a.m_nAlarmOutNo = o.value(QStringLiteral("out")).toInt(-1);
        a.m_strDevCode = o.value(QStringLiteral("code")).toString().toStdString();
        a.m_strPresetName = o.value(QStringLiteral("presetName")).toString().toStdString();
        a.m_strAlarmOutName = o.value(QStringLiteral("outName")).toString().toStdString();
        // An act whose key repeats one already read replaces it, so the last one wins.
        cfg.m_mapLinkAct[o.value(QStringLiteral("key")).toString().toLongLong()] = a;
    }
    return true;
}

namespace {

QByteArray InputToJson(const tagAlarmInputParam& p)
{
    QJsonObject o;
    o[QStringLiteral("enable")] = p.m_bEnable;
    o[QStringLiteral("reserved")] = p.m_nReserved;
    o[QStringLiteral("status")] = p.m_nStatus;
    o[QStringLiteral("name")] = QString::fromStdString(p.m_strName);
    o[QStringLiteral("id")] = QString::fromStdString(p.m_strId);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

tagAlarmInputParam InputFromJson(const QByteArray& json, long long lNumber)
{
    // Malformed JSON yields an empty object, so every field takes its default, status 1 and the
    // rest 0 or empty; the number always comes from the row, never from the JSON.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    tagAlarmInputParam p;
    p.m_bEnable = o.value(QStringLiteral("enable")).toInt();
    p.m_nReserved = o.value(QStringLiteral("reserved")).toInt();
    p.m_nStatus = o.value(QStringLiteral("status")).toInt(1);
    p.m_strName = o.value(QStringLiteral("name")).toString().toStdString();
    p.m_strId = o.value(QStringLiteral("id")).toString().toStdString();
    p.m_lNumber = lNumber;
    return p;
}

// The device's channels of one type with the numbers the device gives them. Under treeMutex.
std::vector<std::pair<long long, const CChannelBean*>> NumberedChannels(const Site* pSite, DEV_ID lDev, int nType,
                                                                        bool bFromOne)
{
    std::vector<std::pair<long long, const CChannelBean*>> vec;
    auto it = pSite->devices.find(lDev);
    if (it == pSite->devices.end())
        return vec;
    // Channels of nType are numbered in the device's channel order, skipping other types: for
    // channels [in, out, in] with bFromOne, the inputs get 1 and 2. The pointers point into
    // devices and are valid only while treeMutex stays held.
    long long n = bFromOne ? 1 : 0;
    for (const CChannelBean& c : it->second.chns) {
        if (c.m_nChnType == nType)
            vec.emplace_back(n++, &c);
    }
    return vec;
}

} // namespace

} // namespace torvel

void Site::loadAlarmConfig()
{
    // Everything is read into local containers first, so alarmCfgMutex is not held during the
    // database read and readers never see a half-loaded configuration.
    std::map<std::string, CAlarmLinkActCfg> links;
    std::map<std::pair<long long, long long>, tagAlarmInputParam> inputs;
    std::set<long long> fromOne;
    m_store.read([&](sqlite3* db) {
        Stmt st(db, "SELECT key, data FROM alarm_link");
        while (st.next()) {
            CAlarmLinkActCfg cfg;
            // A link row whose JSON is not an object is skipped rather than stored empty.
            if (torvel::AlarmLinkFromJson(QByteArray::fromStdString(st.text(1)), cfg))
                links[st.text(0)] = cfg;
        }
        Stmt in(db, "SELECT dev, num, data FROM alarm_input");
        while (in.next())
            inputs[{in.i64(0), in.i64(1)}] = torvel::InputFromJson(QByteArray::fromStdString(in.text(2)), in.i64(1));
        Stmt set(db, "SELECT value FROM setting WHERE key='alarm.input.from1'");
        if (set.next()) {
            // The setting is a comma-separated list of device ids whose alarm inputs are numbered
            // from 1; empty pieces are skipped.
            for (const QString& s : QString::fromStdString(set.text(0)).split(QLatin1Char(','), Qt::SkipEmptyParts))
                fromOne.insert(s.toLongLong());
        }
    });
    std::lock_guard<std::mutex> lock(alarmCfgMutex);
    // Swapping under the lock replaces all three containers at once.
    alarmLinks.swap(links);
    alarmInputs.swap(inputs);
    alarmInputsFromOne.swap(fromOne);
}

void Site::runLinkage(const CAlarmBean& alarm)
{
    // The source's own linkage; an alarm input also answers to its device's linkage for the
    // input by name.
    std::vector<std::string> keys{torvel::AlarmLinkKey(alarm.m_lSrcId, std::string(), alarm.m_nAlarmType, {})};
    {
        std::lock_guard<std::mutex> lock(treeMutex);
        const DEV_ID lDev = DevIdOfChn(alarm.m_lSrcId);
        auto it = devices.find(lDev);
        if (it != devices.end() && ChnNoOfChn(alarm.m_lSrcId) >= 0) {
            for (const CChannelBean& c : it->second.chns) {
                if (c.m_lChnId == alarm.m_lSrcId && c.m_nChnType == CHN_TYPE_ALARM_IN)
                    keys.push_back(torvel::AlarmLinkKey(lDev, std::string(), alarm.m_nAlarmType, c.m_strChnName));
            }
        }
    }
    // Matching configurations are copied out under alarmCfgMutex, and the lock is released before
    // any action runs.
    std::vector<CAlarmLinkActCfg> cfgs;
    {
        std::lock_guard<std::mutex> lock(alarmCfgMutex);
        for (const std::string& key : keys) {
            auto it = alarmLinks.find(key);
            if (it != alarmLinks.end())
                cfgs.push_back(it->second);
        }
    }
    if (cfgs.empty())
        return;
    auto pLive = std::make_shared<std::list<CLinkLiveBean>>();
    std::vector<CEventBean> failures;
    bool bMail = false;
    for (const CAlarmLinkActCfg& cfg : cfgs) {
        // Mail is sent once if any matched configuration asks for it.
        bMail = bMail || cfg.m_bSendMail != 0;
        for (const auto& kv : cfg.m_mapLinkAct) {
            const CAlarmLinkActBean& act = kv.second;
            // A device target stands for its first channel.
            const CHN_ID lTarget = act.m_lTargetId >= 0 ? act.m_lTargetId : kv.first;
            // Live-view requests are only collected here and posted together in one event after
            // the loop.
            if (act.m_nLiveTime > 0) {
                CLinkLiveBean live;
                live.lChnId = lTarget;
                live.nPlayTime = act.m_nLiveTime;
                pLive->push_back(live);
            }
            // treeMutex is taken per act and released at the end of each iteration, so the events
            // below are posted without it.
            std::lock_guard<std::mutex> lock(treeMutex);
            if (act.m_nPresetNo > 0) {
                bool bFound = false;
                auto it = presets.find(lTarget);
                if (it != presets.end()) {
                    // The preset counts as present when any preset of the target has m_lResId
                    // equal to the requested number; otherwise a failure event is queued for the
                    // target's device.
                    for (const CResourceBean& p : it->second)
                        bFound = bFound || p.m_lResId == act.m_nPresetNo;
                }
                if (!bFound)
                    failures.emplace_back(EVENT_LINK_PRESET_FAILED, DevIdOfChn(lTarget), SVC_ERR_PRESET_NOT_EXIST);
            }
            if (act.m_nAlarmOutNo >= 0) {
                const DEV_ID lDev = DevIdOfChn(lTarget);
                CChannelBean* pOut = nullptr;
                // Output numbers here always count from 0, whatever the alarm.input.from1 setting,
                // matching DevGetSwitchOutList: for outputs [A, B], number 1 is B.
                for (const auto& out : torvel::NumberedChannels(this, lDev, CHN_TYPE_ALARM_OUT, false)) {
                    if (out.first == act.m_nAlarmOutNo)
                        pOut = const_cast<CChannelBean*>(out.second);
                }
                // The output is switched on; it stays on until the operator clears it.
                if (pOut != nullptr)
                    pOut->m_nAlarmOutStatus = 1;
                else
                    failures.emplace_back(EVENT_LINK_OUTPUT_FAILED, lDev, SVC_ERR_NOT_FOUND);
            }
        }
    }
    for (const CEventBean& e : failures)
        m_events.post(EVENT_GROUP_ALARM_ACTION, e);
    if (!pLive->empty()) {
        // The alarm is copied into the event, and the live list is shared with it rather than
        // copied.
        CEventBean live(EVENT_ALARM_LINK_LIVE, alarm.m_lAlarmId, alarm.m_nAlarmType);
        live.m_pAlarm = std::make_shared<const CAlarmBean>(alarm);
        live.m_pLinkLive = pLive;
        m_events.post(EVENT_GROUP_LINK_LIVE, live);
    }
    if (bMail) {
        auto pTrap = std::make_shared<CAlarmTrapBean>();
        pTrap->m_lDevId = DevIdOfChn(alarm.m_lSrcId);
        pTrap->m_nAlarmType = alarm.m_nAlarmType;
        pTrap->m_nLevel = alarm.m_nLevel;
        pTrap->m_strText1 = alarm.m_strAlarmSrc;
        pTrap->m_strAlarmTime = alarm.m_strAlarmTime;
        CEventBean mail(EVENT_ALARM_MAIL, alarm.m_lAlarmId, alarm.m_nAlarmType);
        mail.m_pAlarm = std::make_shared<const CAlarmBean>(alarm);
        mail.m_pAlarmTrap = pTrap;
        m_events.post(EVENT_GROUP_ALARM_MAIL, mail);
    }
}

// ---- operations ----

int CServiceManager::AlarmGetLink(long long lTarget, const std::string& strDevCode, int nAlarmType,
                                  const std::string& strAlarmInput, CAlarmLinkActCfg& cfg)
{
    if (int rc = m_pSite->enter("AlarmGetLink"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->alarmCfgMutex);
    auto it = m_pSite->alarmLinks.find(torvel::AlarmLinkKey(lTarget, strDevCode, nAlarmType, strAlarmInput));
    // A missing linkage clears cfg and still returns SVC_OK, so it is not reported as an error.
    if (it == m_pSite->alarmLinks.end())
        cfg.Clear();
    else
        cfg = it->second;
    return SVC_OK;
}

int CServiceManager::AlarmSetLink(long long lTarget, const std::string& strDevCode, int nAlarmType,
                                  const std::string& strAlarmInput, const CAlarmLinkActCfg& cfg)
{
    if (int rc = m_pSite->enter("AlarmSetLink"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmSetLink", {lTarget});
    if (int rc = guard.refused())
        return rc;
    const std::string key = torvel::AlarmLinkKey(lTarget, strDevCode, nAlarmType, strAlarmInput);
    const QByteArray json = torvel::AlarmLinkToJson(cfg);
    {
        // alarmCfgMutex is held across the store write and the map update, so the store and
        // alarmLinks change together and a failed write leaves the map untouched.
        std::lock_guard<std::mutex> lock(m_pSite->alarmCfgMutex);
        const bool bStored = m_pSite->store().write([&](sqlite3* db) {
            return Stmt(db, "INSERT OR REPLACE INTO alarm_link(key, data) VALUES(?,?)")
                .bind(1, key)
                .bind(2, json)
                .run();
        });
        if (!bStored)
            return guard.done(SVC_ERR_DB_OPERATION);
        m_pSite->alarmLinks[key] = cfg;
    }
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_ALARM_CFG, DevIdOfChn(lTarget)));
    return guard.done(SVC_OK);
}

int CServiceManager::CopyAlarmCfg(const std::list<long long>& lstTarget, int nAlarmType,
                                  const std::string& strAlarmInput, const CAlarmLinkActCfg& cfg)
{
    if (int rc = m_pSite->enter("CopyAlarmCfg"))
        return rc;
    torvel::Guard guard(m_pSite, "CopyAlarmCfg", std::vector<long long>(lstTarget.begin(), lstTarget.end()));
    if (int rc = guard.refused())
        return rc;
    // Each target's linkage is stored, and recorded, as its own.
    guard.quiet();
    // The loop goes on after a failure and nRet keeps the last failing code: if B fails with one
    // code and C with another, C's is returned, while A's linkage stays stored with an empty
    // device code.
    int nRet = SVC_OK;
    for (long long lTarget : lstTarget) {
        if (int rc = AlarmSetLink(lTarget, std::string(), nAlarmType, strAlarmInput, cfg))
            nRet = rc;
    }
    return guard.done(nRet);
}

int CServiceManager::DevGetSwitchInList(DEV_ID lDev, std::list<CResourceBean>& lstIn)
{
    if (int rc = m_pSite->enter("DevGetSwitchInList"))
        return rc;
    // Whether numbering starts at 1 is read first under alarmCfgMutex; a device not in the set
    // numbers its inputs from 0.
    bool bFromOne = false;
    {
        std::lock_guard<std::mutex> lock(m_pSite->alarmCfgMutex);
        bFromOne = m_pSite->alarmInputsFromOne.count(lDev) != 0;
    }
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (m_pSite->devices.count(lDev) == 0)
        return SVC_ERR_NOT_FOUND;
    for (const auto& in : torvel::NumberedChannels(m_pSite, lDev, CHN_TYPE_ALARM_IN, bFromOne))
        lstIn.emplace_back(in.first, in.second->m_strChnName);
    return SVC_OK;
}

int CServiceManager::DevGetSwitchOutList(DEV_ID lDev, std::list<CResourceBean>& lstOut)
{
    if (int rc = m_pSite->enter("DevGetSwitchOutList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (m_pSite->devices.count(lDev) == 0)
        return SVC_ERR_NOT_FOUND;
    for (const auto& out : torvel::NumberedChannels(m_pSite, lDev, CHN_TYPE_ALARM_OUT, false))
        lstOut.emplace_back(out.first, out.second->m_strChnName);
    return SVC_OK;
}

int CServiceManager::DevGetAlarmInputConfig(DEV_ID lDev, std::list<tagAlarmInputParam>& lstParam)
{
    std::list<CResourceBean> lstIn;
    // The input list comes first, so an unknown device answers SVC_ERR_NOT_FOUND and the numbers
    // used below are the ones the device has now.
    if (int rc = DevGetSwitchInList(lDev, lstIn))
        return rc;
    if (int rc = m_pSite->enter("DevGetAlarmInputConfig"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->alarmCfgMutex);
    for (const CResourceBean& in : lstIn) {
        auto it = m_pSite->alarmInputs.find({lDev, in.m_lResId});
        if (it != m_pSite->alarmInputs.end()) {
            lstParam.push_back(it->second);
            continue;
        }
        // An input never configured: enabled, normally open, under its channel's name.
        tagAlarmInputParam p;
        p.m_bEnable = 1;
        p.m_strName = in.m_strResName;
        p.m_lNumber = in.m_lResId;
        lstParam.push_back(p);
    }
    return SVC_OK;
}

int CServiceManager::DevSetAlarmInputConfig(DEV_ID lDev, const tagAlarmInputParam& param)
{
    std::list<CResourceBean> lstIn;
    if (int rc = DevGetSwitchInList(lDev, lstIn))
        return rc;
    if (int rc = m_pSite->enter("DevSetAlarmInputConfig"))
        return rc;
    torvel::Guard guard(m_pSite, "DevSetAlarmInputConfig", {lDev});
    if (int rc = guard.refused())
        return rc;
    // A name of 0 to 20 letters, digits, spaces or any of _ - + . is accepted; the id is limited
    // only by length, 20 UTF-16 units, and status must be 1 or 2.
    static const QRegularExpression s_name(QStringLiteral("^[A-Za-z0-9_\\-+. ]{0,20}$"));
    // The number must be one the device lists right now, so no parameter is stored for an input
    // the device lacks.
    const bool bKnown = std::any_of(lstIn.begin(), lstIn.end(),
                                    [&](const CResourceBean& in) { return in.m_lResId == param.m_lNumber; });
    if (!bKnown || !s_name.match(QString::fromStdString(param.m_strName)).hasMatch() ||
        QString::fromStdString(param.m_strId).size() > 20 || (param.m_nStatus != 1 && param.m_nStatus != 2))
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->alarmCfgMutex);
        // As in AlarmSetLink, the store row and the map entry change together under alarmCfgMutex.
        const bool bStored = m_pSite->store().write([&](sqlite3* db) {
            return Stmt(db, "INSERT OR REPLACE INTO alarm_input(dev, num, data) VALUES(?,?,?)")
                .bind(1, lDev)
                .bind(2, param.m_lNumber)
                .bind(3, torvel::InputToJson(param))
                .run();
        });
        if (!bStored)
            return guard.done(SVC_ERR_DB_OPERATION);
        m_pSite->alarmInputs[{lDev, param.m_lNumber}] = param;
    }
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_ALARM_CFG, lDev));
    return guard.done(SVC_OK);
}
