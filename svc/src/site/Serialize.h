/*
 * Turns records into compact JSON and back. JsonWriter and JsonReader share one call signature
 * (key, member, default), so each templated field list drives both directions: the writer leaves
 * out values equal to the default, and the reader overwrites a member only when its key is
 * present. ToJson and FromJson choose the ConfigFields overload from the record's type. Views,
 * patrols and users have their own hand-written key names and defaults. Reading into an existing
 * record changes only the members whose keys appear, so callers usually pass a freshly constructed
 * record.
 */
#pragma once
// Records are stored as JSON objects. Each record class lists its fields once in a Fields()
// overload; the same list writes and reads, and fields still at their default value are left
// out, which keeps large sites small on disk. Unknown keys are ignored, missing keys keep the
// constructor's value, so old rows read into newer records.

#include "AlarmBeans.h"
#include "ConfigBeans.h"
#include "DeviceBeans.h"
#include "SessionBeans.h"
#include "ViewBeans.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <list>
#include <map>
#include <string>

namespace torvel {

// Collects one record's fields into obj. Each overload compares the member with the
// default-constructed record's value, so a record left at its constructor values writes as an
// empty object.
class JsonWriter
{
public:
    // Starts empty and keeps growing across calls. A second field with the same key replaces the
    // first entry.
    QJsonObject obj;

    void operator()(const char* k, const int& v, const int& d)
    {
        if (v != d)
            obj.insert(QLatin1String(k), v);
    }
    void operator()(const char* k, const unsigned int& v, const unsigned int& d)
    {
        // QJsonValue has no unsigned constructor, and int would overflow above 2147483647. A
        // double holds every 32-bit unsigned value exactly, so 4000000000 is stored unchanged.
        if (v != d)
            obj.insert(QLatin1String(k), static_cast<double>(v));
    }
    void operator()(const char* k, const unsigned char& v, const unsigned char& d)
    {
        // The cast makes the byte insert as a JSON number, not as a character.
        if (v != d)
            obj.insert(QLatin1String(k), static_cast<int>(v));
    }
    void operator()(const char* k, const long long& v, const long long& d)
    {
        // JSON numbers are read back as doubles with 53 bits of precision, so 64-bit ids are
        // stored as decimal strings. For example, 9007199254740993 stays exact as
        // "9007199254740993".
        if (v != d)
            obj.insert(QLatin1String(k), QString::number(v));
    }
    void operator()(const char* k, const std::string& v, const std::string& d)
    {
        if (v != d)
            obj.insert(QLatin1String(k), QString::fromStdString(v));
    }
    void operator()(const char* k, const std::list<int>& v, const std::list<int>&)
    {
        // Lists and maps ignore the default argument and are skipped only when empty, even if the
        // default itself is not empty.
        if (v.empty())
            return;
        QJsonArray a;
        for (int x : v)
            a.append(x);
        obj.insert(QLatin1String(k), a);
    }
    void operator()(const char* k, const std::list<long long>& v, const std::list<long long>&)
    {
        if (v.empty())
            return;
        QJsonArray a;
        for (long long x : v)
            a.append(QString::number(x));
        obj.insert(QLatin1String(k), a);
    }
    void operator()(const char* k, const std::map<std::string, std::string>& v,
                    const std::map<std::string, std::string>&)
    {
        if (v.empty())
            return;
        QJsonObject o;
        for (const auto& kv : v)
            o.insert(QString::fromStdString(kv.first), QString::fromStdString(kv.second));
        obj.insert(QLatin1String(k), o);
    }
};

// Copies the parsed object and fills members field by field. A key that is absent leaves the
// member as it was, which is how missing keys keep the constructor's value.
class JsonReader
{
public:
    explicit JsonReader(const QJsonObject& o) : obj(o) {}
    QJsonObject obj;

    void operator()(const char* k, int& v, const int&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it != obj.constEnd())
            v = it->toInt(v);
    }
    void operator()(const char* k, unsigned int& v, const unsigned int&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it != obj.constEnd())
            v = static_cast<unsigned int>(it->toDouble(v));
    }
    void operator()(const char* k, unsigned char& v, const unsigned char&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it != obj.constEnd())
            v = static_cast<unsigned char>(it->toInt(v));
    }
    void operator()(const char* k, long long& v, const long long&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it != obj.constEnd())
            v = it->toString().toLongLong();
    }
    void operator()(const char* k, std::string& v, const std::string&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it != obj.constEnd())
            v = it->toString().toStdString();
    }
    void operator()(const char* k, std::list<int>& v, const std::list<int>&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it == obj.constEnd())
            return;
        // A present key replaces the whole list instead of appending to the constructor's
        // contents. An empty array therefore clears it.
        v.clear();
        for (const auto& x : it->toArray())
            v.push_back(x.toInt());
    }
    void operator()(const char* k, std::list<long long>& v, const std::list<long long>&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it == obj.constEnd())
            return;
        v.clear();
        for (const auto& x : it->toArray())
            v.push_back(x.toString().toLongLong());
    }
    void operator()(const char* k, std::map<std::string, std::string>& v, const std::map<std::string, std::string>&)
    {
        auto it = obj.constFind(QLatin1String(k));
        if (it == obj.constEnd())
            return;
        // The map is rebuilt from the stored object only. Entries that came from the constructor
        // do not survive a present key.
        v.clear();
        const QJsonObject o = it->toObject();
        for (auto i = o.begin(); i != o.end(); ++i)
            v[i.key().toStdString()] = i.value().toString().toStdString();
    }
};

// Field lists. R is the record, possibly const; d is a default-constructed record.
#define TV_F(name) v(#name, r.name, d.name)

// The same list serves writing (R const, V a JsonWriter) and reading (V a JsonReader). Each key is
// the stringised member name, so renaming a member changes its key, and older rows no longer fill
// that member.
template <class R, class V>
void DeviceFields(R& r, V& v)
{
    // Static, so the default record is built once per instantiation and reused for every
    // comparison.
    static const CDeviceBean d;
    TV_F(m_lDevId); TV_F(m_llParentId); TV_F(m_strName); TV_F(m_strIp); TV_F(m_strAltAddr); TV_F(m_nPort);
    TV_F(m_strUser); TV_F(m_strPassword); TV_F(m_nDevClass); TV_F(m_nDevType); TV_F(m_nStatus); TV_F(m_nAddrType);
    TV_F(m_strModel); TV_F(m_strDevCfg); TV_F(m_strVersion); TV_F(m_strDevCode); TV_F(m_strRegCode);
    TV_F(m_lOrgId); TV_F(m_bUpgrade); TV_F(m_nSmartAbility); TV_F(m_strRights); TV_F(m_bOnline);
    TV_F(m_bManaged); TV_F(m_strShareText); TV_F(m_strOwner); TV_F(m_nValidUntil);
}

template <class R, class V>
void ChannelFields(R& r, V& v)
{
    static const CChannelBean d;
    TV_F(m_nChnType); TV_F(m_lChnId); TV_F(m_strChnName); TV_F(m_lDevId); TV_F(m_llParentId); TV_F(m_nStatus);
    TV_F(m_nStatus2); TV_F(m_nOrder); TV_F(m_nAbility); TV_F(m_bPtz); TV_F(m_nPtzSpeed); TV_F(m_bTrackAbility);
    TV_F(m_nStreamNum); TV_F(m_bFrameStep); TV_F(m_nSmartSupport); TV_F(m_nStoreSrc); TV_F(m_bAudioCam);
    TV_F(m_lCameraChnId); TV_F(m_lTalkChnId); TV_F(m_bPeopleCount); TV_F(m_nDoorStatus); TV_F(m_nExtAlarmKind);
    TV_F(m_nAlarmOutStatus); TV_F(m_nDecFmt); TV_F(m_listDecFmt); TV_F(m_listLayout); TV_F(m_nInputType);
    // The nested members are written as flat keys containing a dot, not as a nested JSON object.
    v("m_alarmPt.nIsGroup", r.m_alarmPt.nIsGroup, d.m_alarmPt.nIsGroup);
    v("m_alarmPt.nAlarmStatus", r.m_alarmPt.nAlarmStatus, d.m_alarmPt.nAlarmStatus);
}

// The unused null pointer of the record's type only selects this overload. ToJson and FromJson
// pass one cast to T*.
template <class R, class V> void ConfigFields(R& r, V& v, CVideoParam*)
{
    static const CVideoParam d;
    TV_F(m_nProcessMode); TV_F(m_nDisplayMode); TV_F(m_nStreamProtocol); TV_F(m_nGpuMode); TV_F(m_bEnableVca);
    TV_F(m_bShortPtz); TV_F(m_nStreamPolicy);
}
template <class R, class V> void ConfigFields(R& r, V& v, CAudioParam*)
{
    static const CAudioParam d;
    TV_F(m_nAudioCodec); TV_F(m_nSampleRate);
}
template <class R, class V> void ConfigFields(R& r, V& v, CSnapshotParam*)
{
    const CSnapshotParam d;  // its folders follow the data folder, so never cached
    TV_F(m_nFormat); TV_F(m_nSnapCount); TV_F(m_nSnapInterval); TV_F(m_nSnapMode); TV_F(m_strSavePath);
}
template <class R, class V> void ConfigFields(R& r, V& v, CRecordParam*)
{
    const CRecordParam d;  // its folders follow the data folder, so never cached
    TV_F(m_nLocalFormat); TV_F(m_nLocalFormat2); TV_F(m_nDownFormat); TV_F(m_nDownFormat2); TV_F(m_nDownSpeed);
    TV_F(m_nReserved); TV_F(m_strLocalPath); TV_F(m_strDownPath);
}
template <class R, class V> void ConfigFields(R& r, V& v, CStartupParam*)
{
    static const CStartupParam d;
    TV_F(m_bAutoLogin); TV_F(m_bRememberPwd); TV_F(m_strServer); TV_F(m_nPort); TV_F(m_strUser);
    TV_F(m_strPassword); TV_F(m_bAutoLoginSys); TV_F(m_strSysUser); TV_F(m_strSysPassword); TV_F(m_nLoginType);
    TV_F(m_nCloudArea); TV_F(m_strCloudUser); TV_F(m_strCloudPassword); TV_F(m_strCloudDevId);
}
template <class R, class V> void ConfigFields(R& r, V& v, CCommParam*)
{
    static const CCommParam d;
    TV_F(m_nComPort); TV_F(m_nBaudRate); TV_F(m_nDataBits); TV_F(m_nKbProtocol);
}
template <class R, class V> void ConfigFields(R& r, V& v, CLogParam*)
{
    static const CLogParam d;
    TV_F(m_nOperLogKeep); TV_F(m_nAlarmLogKeep); TV_F(m_nReserved);
}
template <class R, class V> void ConfigFields(R& r, V& v, CAlarmParam*)
{
    static const CAlarmParam d;
    TV_F(m_bAlarmSound); TV_F(m_nReserved1); TV_F(m_nReserved2); TV_F(m_nPlayBefore); TV_F(m_nPlayAfter);
    TV_F(m_strSoundFile); TV_F(m_nSoundType); TV_F(m_nRepeatTimes); TV_F(m_strAlarmInputWav);
    TV_F(m_strDevOfflineWav); TV_F(m_strTamperWav); TV_F(m_strMotionWav); TV_F(m_strOtherAlarmWav);
}
template <class R, class V> void ConfigFields(R& r, V& v, CServiceParam*)
{
    static const CServiceParam d;
    TV_F(m_bAutoTimeSync); TV_F(m_nSyncInterval); TV_F(m_nReserved); TV_F(m_strReserved1); TV_F(m_strReserved2);
    TV_F(m_strReserved3); TV_F(m_strReserved4);
}
template <class R, class V> void ConfigFields(R& r, V& v, CEmailParam*)
{
    static const CEmailParam d;
    TV_F(m_strSmtpServer); TV_F(m_nPort); TV_F(m_bEnableSsl); TV_F(m_bServerAuth); TV_F(m_strUser);
    TV_F(m_strPassword); TV_F(m_strSender); TV_F(m_strReceiver1); TV_F(m_strReceiver2); TV_F(m_strReceiver3);
}

#undef TV_F

// Only types that have a ConfigFields overload compile here. Devices and channels use their own
// functions below.
template <class T>
QByteArray ToJson(const T& r)
{
    JsonWriter w;
    ConfigFields(r, w, static_cast<T*>(nullptr));
    return QJsonDocument(w.obj).toJson(QJsonDocument::Compact);
}

template <class T>
void FromJson(const QByteArray& data, T& r)
{
    // Text that does not parse yields an empty object, so r is left entirely unchanged.
    JsonReader rd(QJsonDocument::fromJson(data).object());
    ConfigFields(r, rd, static_cast<T*>(nullptr));
}

inline QByteArray DeviceToJson(const CDeviceBean& r)
{
    JsonWriter w;
    DeviceFields(r, w);
    return QJsonDocument(w.obj).toJson(QJsonDocument::Compact);
}
inline void DeviceFromJson(const QByteArray& data, CDeviceBean& r)
{
    JsonReader rd(QJsonDocument::fromJson(data).object());
    DeviceFields(r, rd);
}
inline QByteArray ChannelToJson(const CChannelBean& r)
{
    JsonWriter w;
    ChannelFields(r, w);
    return QJsonDocument(w.obj).toJson(QJsonDocument::Compact);
}
inline void ChannelFromJson(const QByteArray& data, CChannelBean& r)
{
    JsonReader rd(QJsonDocument::fromJson(data).object());
    ChannelFields(r, rd);
}

// Views: the layout and the resource of each window, by window index.
inline QJsonObject ViewResToJson(int nType, COMMON_ID lSeq, CHN_ID lChn, int nStream, int nPreset,
                                 const std::string& strDevCode)
{
    // Each value is written only when it differs from what the readers assume when the key is
    // missing. For example, type 0, seq 0, chn 42, stream 255, preset 0 and an empty code give
    // {"chn":"42"}.
    QJsonObject o;
    if (nType)
        o.insert(QStringLiteral("type"), nType);
    if (lSeq)
        o.insert(QStringLiteral("seq"), QString::number(lSeq));
    if (lChn)
        o.insert(QStringLiteral("chn"), QString::number(lChn));
    // 255 is left out because ViewFromJson and PatrolFromJson read a missing stream as 255.
    if (nStream != 255)
        o.insert(QStringLiteral("stream"), nStream);
    if (nPreset)
        o.insert(QStringLiteral("preset"), nPreset);
    if (!strDevCode.empty())
        o.insert(QStringLiteral("dev"), QString::fromStdString(strDevCode));
    return o;
}

// Layout, kind and name are always written. Remark and res are written only when they are
// non-empty.
inline QByteArray ViewToJson(const CViewBean& v)
{
    QJsonObject o;
    o.insert(QStringLiteral("layout"), static_cast<int>(v.m_enLayout));
    o.insert(QStringLiteral("kind"), v.m_nKind);
    o.insert(QStringLiteral("name"), QString::fromStdString(v.m_strName));
    if (!v.m_strRemark.empty())
        o.insert(QStringLiteral("remark"), QString::fromStdString(v.m_strRemark));
    QJsonObject res;
    for (const auto& kv : v.m_mapRes) {
        const CViewRes& r = kv.second;
        // Object keys must be strings, so the window index is stored as its decimal text.
        res.insert(QString::number(kv.first),
                   ViewResToJson(r.m_nResType, r.m_lSeqId, r.m_lChnId, r.m_nStream, r.m_nPreset, r.m_strDevCode));
    }
    if (!res.isEmpty())
        o.insert(QStringLiteral("res"), res);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline void ViewFromJson(const QByteArray& data, CViewBean& v)
{
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    // A missing layout reads as 0, and a missing kind reads as 1 below.
    v.m_enLayout = static_cast<VIDEO_LAYOUT_E>(o.value(QStringLiteral("layout")).toInt());
    v.m_nKind = o.value(QStringLiteral("kind")).toInt(1);
    v.m_strName = o.value(QStringLiteral("name")).toString().toStdString();
    v.m_strRemark = o.value(QStringLiteral("remark")).toString().toStdString();
    const QJsonObject res = o.value(QStringLiteral("res")).toObject();
    // Windows are assigned by index without clearing m_mapRes first. An entry whose index is not
    // in the stored data stays as it was.
    for (auto it = res.begin(); it != res.end(); ++it) {
        const QJsonObject r = it.value().toObject();
        CViewRes vr;
        vr.m_nResType = r.value(QStringLiteral("type")).toInt(0);
        vr.m_lSeqId = r.value(QStringLiteral("seq")).toString().toLongLong();
        vr.m_lChnId = r.value(QStringLiteral("chn")).toString().toLongLong();
        vr.m_nStream = r.value(QStringLiteral("stream")).toInt(255);
        vr.m_nPreset = r.value(QStringLiteral("preset")).toInt(0);
        vr.m_strDevCode = r.value(QStringLiteral("dev")).toString().toStdString();
        // A key that is not a number converts to index 0.
        v.m_mapRes[it.key().toInt()] = vr;
    }
}

// Patrol entries carry no type or seq, so passing 0 for both keeps those keys out of each element.
inline QByteArray PatrolToJson(const CPatrolBean& p)
{
    QJsonObject o;
    o.insert(QStringLiteral("enable"), p.m_nEnable);
    o.insert(QStringLiteral("interval"), p.m_nInterval);
    o.insert(QStringLiteral("name"), QString::fromStdString(p.m_strName));
    if (!p.m_strRemark.empty())
        o.insert(QStringLiteral("remark"), QString::fromStdString(p.m_strRemark));
    QJsonArray res;
    for (const CPatrolRes& r : p.m_vecRes)
        res.append(ViewResToJson(0, 0, r.m_lChnId, r.m_nStream, r.m_nPreset, r.m_strDevCode));
    // Unlike the view's res, the array is written even when empty.
    o.insert(QStringLiteral("res"), res);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline void PatrolFromJson(const QByteArray& data, CPatrolBean& p)
{
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    // A missing enable reads as 1, and a missing interval reads as 5.
    p.m_nEnable = o.value(QStringLiteral("enable")).toInt(1);
    p.m_nInterval = o.value(QStringLiteral("interval")).toInt(5);
    p.m_strName = o.value(QStringLiteral("name")).toString().toStdString();
    p.m_strRemark = o.value(QStringLiteral("remark")).toString().toStdString();
    // Entries are appended to m_vecRes in stored order. Reading twice into the same bean therefore
    // repeats them.
    for (const auto& v : o.value(QStringLiteral("res")).toArray()) {
        const QJsonObject r = v.toObject();
        CPatrolRes pr;
        pr.m_lChnId = r.value(QStringLiteral("chn")).toString().toLongLong();
        pr.m_nStream = r.value(QStringLiteral("stream")).toInt(255);
        pr.m_nPreset = r.value(QStringLiteral("preset")).toInt(0);
        pr.m_strDevCode = r.value(QStringLiteral("dev")).toString().toStdString();
        p.m_vecRes.push_back(pr);
    }
}

// A user's rights: menu permissions and resource lists by normal number.
inline QByteArray UserToJson(const CUserBean& u)
{
    // Both menu and res are always written, even when empty.
    QJsonObject o;
    QJsonArray menu;
    for (int n : u.m_listMenuPerm)
        menu.append(n);
    o.insert(QStringLiteral("menu"), menu);
    QJsonObject res;
    for (const auto& kv : u.m_mapResPerm) {
        QJsonArray ids;
        for (long long id : kv.second.m_listResId)
            ids.append(QString::number(id));
        // The map key becomes the object key. m_nNumber itself is not stored; it is rebuilt from
        // this key when read back.
        res.insert(QString::number(kv.first), ids);
    }
    o.insert(QStringLiteral("res"), res);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline void UserFromJson(const QByteArray& data, CUserBean& u)
{
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    // Menu permissions are appended, not replaced, so u should start with an empty list.
    for (const auto& v : o.value(QStringLiteral("menu")).toArray())
        u.m_listMenuPerm.push_back(v.toInt());
    const QJsonObject res = o.value(QStringLiteral("res")).toObject();
    for (auto it = res.begin(); it != res.end(); ++it) {
        CUserPermissionParam p;
        // The key written by UserToJson is reused both as m_nNumber and as the map key. For
        // example, key "3" with ids ["7","9"] gives m_mapResPerm[3] with the list 7, 9.
        p.m_nNumber = it.key().toInt();
        for (const auto& v : it.value().toArray())
            p.m_listResId.push_back(v.toString().toLongLong());
        u.m_mapResPerm[p.m_nNumber] = p;
    }
}

} // namespace torvel
