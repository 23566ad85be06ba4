// The facade's life cycle, system configuration and observer registration.

#include "ServiceManager.h"

#include "CommonUtil.h"
#include "site/Serialize.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThread>

#include <zip.h>

#include <vector>

using torvel::Site;

namespace {

// Guards only g_pInstance: its creation in GetInstance and its hand-over in DelInstance.
std::mutex g_instanceMutex;
CServiceManager* g_pInstance = nullptr;

// Which configuration id each record class belongs to, where it lives in the site's
// configuration, and which of its fields are enciphered at rest.
template <class T> struct CfgTraits;
// Each use defines a CfgTraits specialisation: the record's configuration id, its member in
// torvel::SysConfig, and forEachSecret, which runs the trailing statements on a record. A record
// with no trailing statements has no secrets, and the casts keep its unused parameters from
// raising warnings.
#define TORVEL_CFG_TRAITS(T, ID, MEMBER, ...)                                                                          \
    template <> struct CfgTraits<T>                                                                                    \
    {                                                                                                                  \
        static constexpr int id = ID;                                                                                  \
        static T& get(torvel::SysConfig& c) { return c.MEMBER; }                                                       \
        static void forEachSecret(T& r, const std::function<void(std::string&)>& fn)                                   \
        {                                                                                                              \
            (void)r;                                                                                                   \
            (void)fn;                                                                                                  \
            __VA_ARGS__                                                                                                \
        }                                                                                                              \
    };
// Only the startup record (three passwords) and the e-mail record (one password) name secrets;
// every other record is stored as it is.
TORVEL_CFG_TRAITS(CVideoParam, SYS_CFG_VIDEO, video)
TORVEL_CFG_TRAITS(CAudioParam, SYS_CFG_AUDIO, audio)
TORVEL_CFG_TRAITS(CSnapshotParam, SYS_CFG_SNAPSHOT, snapshot)
TORVEL_CFG_TRAITS(CRecordParam, SYS_CFG_RECORD, record)
TORVEL_CFG_TRAITS(CStartupParam, SYS_CFG_STARTUP, startup, fn(r.m_strPassword); fn(r.m_strSysPassword);
                  fn(r.m_strCloudPassword);)
TORVEL_CFG_TRAITS(CCommParam, SYS_CFG_COMM, comm)
TORVEL_CFG_TRAITS(CLogParam, SYS_CFG_LOG, log)
TORVEL_CFG_TRAITS(CAlarmParam, SYS_CFG_ALARM, alarm)
TORVEL_CFG_TRAITS(CServiceParam, SYS_CFG_SERVICE, service)
TORVEL_CFG_TRAITS(CEmailParam, SYS_CFG_EMAIL, email, fn(r.m_strPassword);)
#undef TORVEL_CFG_TRAITS

template <class T>
int GetCfg(Site* pSite, int nId, T& out)
{
    // The id is checked against the record type before the site is entered, so a mismatched pair
    // fails with SVC_ERR_INVALID_PARAM and does no other work.
    if (nId != CfgTraits<T>::id)
        return SVC_ERR_INVALID_PARAM;
    // A non-zero result from enter is returned unchanged to the caller.
    if (int rc = pSite->enter("GetSysConfig"))
        return rc;
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    // The record is copied while configMutex is held, so a concurrent StoreCfg is never seen
    // half-assigned.
    out = CfgTraits<T>::get(pSite->config);
    return SVC_OK;
}

// The text of a changed configuration record in the operation log.
int ConfigLogText(int nId)
{
    // Maps a configuration id to the text id of its operation-log entry. Unlisted ids, including
    // SYS_CFG_CUSTOMIZED (900), fall back to 40.
    switch (nId) {
    case SYS_CFG_VIDEO: return 102;
    case SYS_CFG_AUDIO: return 103;
    case SYS_CFG_SNAPSHOT: return 104;
    case SYS_CFG_RECORD: return 105;
    case SYS_CFG_STARTUP: return 106;
    case SYS_CFG_COMM: return 107;
    case SYS_CFG_LOG: return 108;
    case SYS_CFG_ALARM: return 109;
    case SYS_CFG_SERVICE: return 110;
    case SYS_CFG_EMAIL: return 111;
    case SYS_CFG_LANGUAGE: return 113;
    default: return 40;
    }
}

// Declared ahead so that SetCfg can call it before its definition.
template <class T> int StoreCfg(Site* pSite, int nId, const T& in, const char* pszOp);

// pszOp: the operation that stores, so that a reset answers to its own faults.
template <class T>
int SetCfg(Site* pSite, int nId, const T& in, const char* pszOp = "SetSysConfig")
{
    // The same type-to-id check as GetCfg. For example, passing a CAudioParam with id
    // SYS_CFG_VIDEO is refused before any log entry is made.
    if (nId != CfgTraits<T>::id)
        return SVC_ERR_INVALID_PARAM;
    if (int rc = pSite->enter(pszOp))
        return rc;
    // The guard is named after pszOp, so a reset runs under "ResetSysConfig" rather than
    // "SetSysConfig".
    torvel::Guard guard(pSite, pszOp);
    // The log text has to be set before refused() is asked, so that a refused change is logged
    // with the right text.
    guard.text(ConfigLogText(nId));
    if (int rc = guard.refused())
        return rc;
    // StoreCfg's result passes through guard.done, and that return value is what the caller
    // receives.
    return guard.done(StoreCfg(pSite, nId, in, pszOp));
}

template <class T> int StoreCfg(Site* pSite, int nId, const T& in, const char* pszOp)
{
    Q_UNUSED(pszOp);
    // Only this copy is enciphered for persistence. The in-memory record below takes the plain
    // `in`, so GetSysConfig keeps returning clear text.
    T sealed = in;
    CfgTraits<T>::forEachSecret(sealed, [](std::string& s) {
        // Empty secrets stay empty rather than being enciphered.
        if (!s.empty()) {
            std::string out;
            CCommonUtil::ClearTextEncrypt(s, out);
            s = out;
        }
    });
    bool bLogKeepChanged = false;
    {
        std::lock_guard<std::mutex> lock(pSite->configMutex);
        // The record is persisted before the in-memory copy changes. A failed write therefore
        // leaves both the store and memory at their old values.
        if (!pSite->persistConfig(nId, torvel::ToJson(sealed)))
            return SVC_ERR_DB_OPERATION;
        T& stored = CfgTraits<T>::get(pSite->config);
        // Both switch values must be compared before `stored = in` overwrites the old one.
        if constexpr (std::is_same<T, CAlarmParam>::value) {
            // Every sound observer hears about a change of the alarm-sound switch.
            if (stored.m_bAlarmSound != in.m_bAlarmSound)
                pSite->events().postSound(in.m_bAlarmSound);
        }
        if constexpr (std::is_same<T, CLogParam>::value)
            bLogKeepChanged = stored.m_nOperLogKeep != in.m_nOperLogKeep;
        // Updating memory last keeps the stored row and the in-memory record in step.
        stored = in;
    }
    // A new keep period applies at once: what it no longer keeps goes, and the log page hears
    // of it (event 32).
    if constexpr (std::is_same<T, CLogParam>::value) {
        // An unchanged keep period purges nothing, even when other log fields changed.
        if (bLogKeepChanged)
            pSite->purgeOperationLog(in.m_nOperLogKeep);
    }
    return SVC_OK;
}

#if defined(Q_OS_WIN)
// The platform name placed into the client version that GetSysConfig reports for
// SYS_CFG_CUSTOMIZED.
const char* const kBuildPlatform = "Win";
#elif defined(Q_OS_MACOS)
const char* const kBuildPlatform = "Mac";
#elif defined(Q_OS_LINUX)
const char* const kBuildPlatform = "Linux";
#else
const char* const kBuildPlatform = "Unix";
#endif
// Declared ahead so that SetLanguage can call it.
int StoreLanguage(Site* pSite, const std::string& strCode);

// Follows the same enter, guard, refused and done sequence as SetCfg, with the language's log
// text.
int SetLanguage(Site* pSite, const std::string& strCode, const char* pszOp)
{
    if (int rc = pSite->enter(pszOp))
        return rc;
    torvel::Guard guard(pSite, pszOp);
    guard.text(ConfigLogText(SYS_CFG_LANGUAGE));
    if (int rc = guard.refused())
        return rc;
    return guard.done(StoreLanguage(pSite, strCode));
}

int StoreLanguage(Site* pSite, const std::string& strCode)
{
    // The accepted codes are the keys of a default CCustomizedInfo's language map. The constructor
    // below gives "Chs" and "Eng", so "Eng" is stored and "Fra" returns SVC_ERR_INVALID_PARAM.
    const CCustomizedInfo custom;
    if (!custom.m_mapLanguage.count(strCode))
        return SVC_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    // The language row holds the bare code bytes, not JSON. ConfigRows and ReadArchive treat it
    // the same way.
    if (!pSite->persistConfig(SYS_CFG_LANGUAGE, QByteArray::fromStdString(strCode)))
        return SVC_ERR_DB_OPERATION;
    // As in StoreCfg, memory changes only after the row has been persisted.
    pSite->config.strLanguage = strCode;
    return SVC_OK;
}

} // namespace

// ---------------------------------------------------------------- records with behaviour

bool CDeviceBean::operator==(const CDeviceBean& o) const
{
    // std::tie compares the fields in order, and the records are equal only if every listed field
    // matches. A new field must be added to both lists at the same position.
    return std::tie(m_lDevId, m_llParentId, m_strName, m_strIp, m_strAltAddr, m_nPort, m_strUser, m_strPassword,
                    m_nDevClass, m_nDevType, m_nStatus, m_nAddrType, m_strModel, m_strDevCfg, m_strVersion,
                    m_strDevCode, m_strRegCode, m_lOrgId, m_bUpgrade, m_bRefreshing, m_nSmartAbility, m_strRights,
                    m_bOnline, m_bManaged, m_strShareText, m_strOwner, m_nValidUntil) ==
           std::tie(o.m_lDevId, o.m_llParentId, o.m_strName, o.m_strIp, o.m_strAltAddr, o.m_nPort, o.m_strUser,
                    o.m_strPassword, o.m_nDevClass, o.m_nDevType, o.m_nStatus, o.m_nAddrType, o.m_strModel,
                    o.m_strDevCfg, o.m_strVersion, o.m_strDevCode, o.m_strRegCode, o.m_lOrgId, o.m_bUpgrade,
                    o.m_bRefreshing, o.m_nSmartAbility, o.m_strRights, o.m_bOnline, o.m_bManaged, o.m_strShareText,
                    o.m_strOwner, o.m_nValidUntil);
}

// This default is also what ResetSysConfig stores for SYS_CFG_SNAPSHOT: the "snapshot/" folder
// under the default data path.
CSnapshotParam::CSnapshotParam() : m_strSavePath((CCommonUtil::GetDefaultDataPath() + QStringLiteral("snapshot/")).toStdString())
{
}

// The recording and download folders default to "record/" and "download/" under the same data
// path.
CRecordParam::CRecordParam()
    : m_strLocalPath((CCommonUtil::GetDefaultDataPath() + QStringLiteral("record/")).toStdString()),
      m_strDownPath((CCommonUtil::GetDefaultDataPath() + QStringLiteral("download/")).toStdString())
{
}

// The language default "Eng" is what ResetSysConfig stores for SYS_CFG_LANGUAGE. The map's keys
// are the only codes StoreLanguage accepts.
CCustomizedInfo::CCustomizedInfo()
    : m_strProductName("Torvel"), m_mapLanguage{{"Chs", "简体中文"}, {"Eng", "English"}}, m_strLanguage("Eng"),
      m_strSmartEncodeName("Smart Encoding")
{
}

// ---------------------------------------------------------------- life

CServiceManager* CServiceManager::GetInstance()
{
    // The first caller creates the instance under the lock, and later callers get the same
    // pointer.
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_pInstance)
        g_pInstance = new CServiceManager();
    return g_pInstance;
}

// Clears the pointer under the lock, then deletes outside it, so the destructor runs without
// g_instanceMutex held. A later GetInstance builds a fresh instance.
void CServiceManager::DelInstance()
{
    CServiceManager* p = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        p = g_pInstance;
        g_pInstance = nullptr;
    }
    delete p;
}

// The manager owns its Site, and the destructor deletes it.
CServiceManager::CServiceManager() : m_pSite(new Site())
{
}

CServiceManager::~CServiceManager()
{
    delete m_pSite;
}

int CServiceManager::StartupService()
{
    // Uses faults().check, not enter as most methods here do, before opening the site.
    if (int rc = m_pSite->faults().check("StartupService"))
        return rc;
    // A failure is logged with the site's folder and the error code, and is also returned.
    const int rc = m_pSite->startup();
    if (rc)
        SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 5, "svc/service", __LINE__,
               "the site in %s could not be opened (%d)", m_pSite->folder().toUtf8().constData(), rc);
    return rc;
}

int CServiceManager::CleanupService()
{
    // CleanupService always reports SVC_OK, whatever shutdown does.
    m_pSite->shutdown();
    return SVC_OK;
}

// ---------------------------------------------------------------- system configuration

int CServiceManager::GetSysConfig(int nId, void* pRecord) const
{
    // The caller must pass a record whose type matches nId. The static_cast below cannot check it,
    // and a mismatched type is read as the wrong class.
    if (!pRecord)
        return SVC_ERR_INVALID_PARAM;
    switch (nId) {
    case SYS_CFG_VIDEO: return GetSysConfig(nId, *static_cast<CVideoParam*>(pRecord));
    case SYS_CFG_AUDIO: return GetSysConfig(nId, *static_cast<CAudioParam*>(pRecord));
    case SYS_CFG_SNAPSHOT: return GetSysConfig(nId, *static_cast<CSnapshotParam*>(pRecord));
    case SYS_CFG_RECORD: return GetSysConfig(nId, *static_cast<CRecordParam*>(pRecord));
    case SYS_CFG_STARTUP: return GetSysConfig(nId, *static_cast<CStartupParam*>(pRecord));
    case SYS_CFG_COMM: return GetSysConfig(nId, *static_cast<CCommParam*>(pRecord));
    case SYS_CFG_LOG: return GetSysConfig(nId, *static_cast<CLogParam*>(pRecord));
    case SYS_CFG_ALARM: return GetSysConfig(nId, *static_cast<CAlarmParam*>(pRecord));
    case SYS_CFG_SERVICE: return GetSysConfig(nId, *static_cast<CServiceParam*>(pRecord));
    case SYS_CFG_EMAIL: return GetSysConfig(nId, *static_cast<CEmailParam*>(pRecord));
    // 900 can be read here, but SetSysConfig has no case for it.
    case SYS_CFG_CUSTOMIZED: return GetSysConfig(nId, *static_cast<CCustomizedInfo*>(pRecord));
    // For SYS_CFG_LANGUAGE the record is a std::string holding the language code.
    case SYS_CFG_LANGUAGE: return GetSysConfig(nId, *static_cast<std::string*>(pRecord));
    default: return SVC_ERR_INVALID_PARAM;
    }
}

// Dispatches the same way as the untyped GetSysConfig, except that SYS_CFG_CUSTOMIZED (900) is
// refused.
int CServiceManager::SetSysConfig(int nId, void* pRecord)
{
    if (!pRecord)
        return SVC_ERR_INVALID_PARAM;
    switch (nId) {
    case SYS_CFG_VIDEO: return SetSysConfig(nId, *static_cast<const CVideoParam*>(pRecord));
    case SYS_CFG_AUDIO: return SetSysConfig(nId, *static_cast<const CAudioParam*>(pRecord));
    case SYS_CFG_SNAPSHOT: return SetSysConfig(nId, *static_cast<const CSnapshotParam*>(pRecord));
    case SYS_CFG_RECORD: return SetSysConfig(nId, *static_cast<const CRecordParam*>(pRecord));
    case SYS_CFG_STARTUP: return SetSysConfig(nId, *static_cast<const CStartupParam*>(pRecord));
    case SYS_CFG_COMM: return SetSysConfig(nId, *static_cast<const CCommParam*>(pRecord));
    case SYS_CFG_LOG: return SetSysConfig(nId, *static_cast<const CLogParam*>(pRecord));
    case SYS_CFG_ALARM: return SetSysConfig(nId, *static_cast<const CAlarmParam*>(pRecord));
    case SYS_CFG_SERVICE: return SetSysConfig(nId, *static_cast<const CServiceParam*>(pRecord));
    case SYS_CFG_EMAIL: return SetSysConfig(nId, *static_cast<const CEmailParam*>(pRecord));
    case SYS_CFG_LANGUAGE: return SetSysConfig(nId, *static_cast<const std::string*>(pRecord));
    default: return SVC_ERR_INVALID_PARAM;  // 900 is read only
    }
}

// Stores a default-constructed record through the same path as SetSysConfig, so persistence,
// logging and the alarm-sound and log-purge effects all apply.
int CServiceManager::ResetSysConfig(int nId)
{
    // Passed as pszOp, so that guard and fault handling name the reset rather than SetSysConfig.
    static const char* const kOp = "ResetSysConfig";
    switch (nId) {
    case SYS_CFG_VIDEO: return SetCfg(m_pSite, nId, CVideoParam(), kOp);
    case SYS_CFG_AUDIO: return SetCfg(m_pSite, nId, CAudioParam(), kOp);
    case SYS_CFG_SNAPSHOT: return SetCfg(m_pSite, nId, CSnapshotParam(), kOp);
    case SYS_CFG_RECORD: return SetCfg(m_pSite, nId, CRecordParam(), kOp);
    case SYS_CFG_STARTUP: return SetCfg(m_pSite, nId, CStartupParam(), kOp);
    case SYS_CFG_COMM: return SetCfg(m_pSite, nId, CCommParam(), kOp);
    case SYS_CFG_LOG: return SetCfg(m_pSite, nId, CLogParam(), kOp);
    case SYS_CFG_ALARM: return SetCfg(m_pSite, nId, CAlarmParam(), kOp);
    case SYS_CFG_SERVICE: return SetCfg(m_pSite, nId, CServiceParam(), kOp);
    case SYS_CFG_EMAIL: return SetCfg(m_pSite, nId, CEmailParam(), kOp);
    // The default language comes from CCustomizedInfo's constructor, which gives "Eng".
    case SYS_CFG_LANGUAGE: return SetLanguage(m_pSite, CCustomizedInfo().m_strLanguage, kOp);
    default: return SVC_ERR_INVALID_PARAM;
    }
}

// Only mode 1 is accepted. It switches GPU mode on and reports whether H.264 and H.265 decoding
// are available, each as 0 or 1.
int CServiceManager::SetGpuMode(int nMode, tagGpuAbleState& stState)
{
    if (nMode != 1)
        return SVC_ERR_INVALID_PARAM;
    if (int rc = m_pSite->enter("SetGpuMode"))
        return rc;
    // The flag is set and the abilities are read under one configMutex hold, so stState reflects a
    // single moment.
    std::lock_guard<std::mutex> lock(m_pSite->configMutex);
    m_pSite->bGpuModeOn = true;
    stState.bH264Able = m_pSite->bGpuH264 ? 1 : 0;
    stState.bH265Able = m_pSite->bGpuH265 ? 1 : 0;
    return SVC_OK;
}

// Each typed getter relies on GetCfg, which returns SVC_ERR_INVALID_PARAM when nId does not belong
// to that record type.
int CServiceManager::GetSysConfig(int nId, CVideoParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CAudioParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CSnapshotParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CRecordParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CStartupParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CCommParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CLogParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CAlarmParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CServiceParam& r) const { return GetCfg(m_pSite, nId, r); }
int CServiceManager::GetSysConfig(int nId, CEmailParam& r) const { return GetCfg(m_pSite, nId, r); }

int CServiceManager::GetSysConfig(int nId, CCustomizedInfo& r) const
{
    if (nId != SYS_CFG_CUSTOMIZED)
        return SVC_ERR_INVALID_PARAM;
    // Checks faults rather than entering the site, unlike the other getters.
    if (int rc = m_pSite->faults().check("GetSysConfig"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->configMutex);
    // An override replaces the whole record, version string included.
    if (m_pSite->customOverride) {
        r = *m_pSite->customOverride;
        return SVC_OK;
    }
    // Without an override, the reply is the constructor's defaults plus a version string. On a
    // Linux build, "Linux" sits between the fixed prefix and suffix.
    r = CCustomizedInfo();
    // The version names the platform the library was built for, as an installed one does.
    r.m_strClientVersion = std::string("Dravena_") + kBuildPlatform + "-Z1101.1.0.0";
    return SVC_OK;
}

int CServiceManager::GetSysConfig(int nId, std::string& r) const
{
    if (nId != SYS_CFG_LANGUAGE)
        return SVC_ERR_INVALID_PARAM;
    if (int rc = m_pSite->enter("GetSysConfig"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->configMutex);
    // Returns the bare language code, for example "Eng".
    r = m_pSite->config.strLanguage;
    return SVC_OK;
}

// Each typed setter relies on SetCfg's id check, then its guard, then StoreCfg.
int CServiceManager::SetSysConfig(int nId, const CVideoParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CAudioParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CSnapshotParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CRecordParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CStartupParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CCommParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CLogParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CAlarmParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CServiceParam& r) { return SetCfg(m_pSite, nId, r); }
int CServiceManager::SetSysConfig(int nId, const CEmailParam& r) { return SetCfg(m_pSite, nId, r); }

// Languages skip CfgTraits. The string is checked against the language map in StoreLanguage.
int CServiceManager::SetSysConfig(int nId, const std::string& r)
{
    if (nId != SYS_CFG_LANGUAGE)
        return SVC_ERR_INVALID_PARAM;
    return SetLanguage(m_pSite, r, "SetSysConfig");
}

// ---------------------------------------------------------------- configuration archive

namespace {

// An archive names its format in a manifest, so that another zip file is refused before any of
// its entries is taken for a record.
const char* const kManifestEntry = "manifest.json";
// The value the manifest's "format" key must have. ReadArchive refuses any zip whose manifest
// differs.
const char* const kArchiveFormat = "torvel-sysconfig";
// Every id here must be present in an archive for it to be read. SYS_CFG_CUSTOMIZED is left out
// because it cannot be set.
const int kArchiveIds[] = {SYS_CFG_VIDEO,   SYS_CFG_AUDIO, SYS_CFG_SNAPSHOT, SYS_CFG_RECORD,
                           SYS_CFG_STARTUP, SYS_CFG_COMM,  SYS_CFG_LOG,      SYS_CFG_ALARM,
                           SYS_CFG_SERVICE, SYS_CFG_EMAIL, SYS_CFG_LANGUAGE};
// A record is a few hundred bytes; anything far larger is not one of ours.
const zip_uint64_t kMaxEntrySize = 1 << 20;

// For example, id 3 becomes the entry "sysconfig/3.json".
QString EntryName(int nId)
{
    return QStringLiteral("sysconfig/%1.json").arg(nId);
}

// The archive staged by ImportSysConfig is kept in the site folder until TakeImportCfgEffect
// applies it.
QString StagedImportPath(const Site* pSite)
{
    return QDir(pSite->folder()).filePath(QStringLiteral("config_import.zip"));
}

// The record as the site keeps it at rest: its secrets enciphered.
template <class T> QByteArray SealedJson(Site* pSite)
{
    // The record is copied under the lock and enciphered after release, so the cipher never runs
    // while configMutex is held.
    T r;
    {
        std::lock_guard<std::mutex> lock(pSite->configMutex);
        r = CfgTraits<T>::get(pSite->config);
    }
    CfgTraits<T>::forEachSecret(r, [](std::string& s) {
        if (!s.empty()) {
            std::string out;
            CCommonUtil::ClearTextEncrypt(s, out);
            s = out;
        }
    });
    // Secrets leave in the enciphered form the site persists, never as clear text.
    return torvel::ToJson(r);
}

// Builds one row per archive id, in the same forms StoreCfg and StoreLanguage persist.
std::map<int, QByteArray> ConfigRows(Site* pSite)
{
    std::map<int, QByteArray> rows;
    rows[SYS_CFG_VIDEO] = SealedJson<CVideoParam>(pSite);
    rows[SYS_CFG_AUDIO] = SealedJson<CAudioParam>(pSite);
    rows[SYS_CFG_SNAPSHOT] = SealedJson<CSnapshotParam>(pSite);
    rows[SYS_CFG_RECORD] = SealedJson<CRecordParam>(pSite);
    rows[SYS_CFG_STARTUP] = SealedJson<CStartupParam>(pSite);
    rows[SYS_CFG_COMM] = SealedJson<CCommParam>(pSite);
    rows[SYS_CFG_LOG] = SealedJson<CLogParam>(pSite);
    rows[SYS_CFG_ALARM] = SealedJson<CAlarmParam>(pSite);
    rows[SYS_CFG_SERVICE] = SealedJson<CServiceParam>(pSite);
    rows[SYS_CFG_EMAIL] = SealedJson<CEmailParam>(pSite);
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    rows[SYS_CFG_LANGUAGE] = QByteArray::fromStdString(pSite->config.strLanguage);
    return rows;
}

// Reads one entry whole into out. It returns false when the entry is absent, has no known size,
// exceeds kMaxEntrySize or comes up short.
bool ReadEntry(zip_t* pZip, const QString& strName, QByteArray& out)
{
    const QByteArray name = strName.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // The 1 MiB (1,048,576 bytes) cap also keeps the int cast below from overflowing.
    if (zip_stat(pZip, name.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntrySize)
        return false;
    zip_file_t* pFile = zip_fopen(pZip, name.constData(), 0);
    if (!pFile)
        return false;
    out.resize(static_cast<int>(st.size));
    const zip_int64_t nRead = zip_fread(pFile, out.data(), st.size);
    zip_fclose(pFile);
    // A short read counts as failure, so a truncated entry is never taken for a record.
    return nRead == static_cast<zip_int64_t>(st.size);
}

// Reads every record of an archive; SVC_ERR_IO when it is unreadable or not a configuration
// archive.
int ReadArchive(const QString& strPath, std::map<int, QByteArray>& rows)
{
    // Opened read-only. zip_discard below releases the archive without writing anything.
    int nErr = 0;
    zip_t* pZip = zip_open(QFile::encodeName(strPath).constData(), ZIP_RDONLY, &nErr);
    if (!pZip)
        return SVC_ERR_IO;
    QByteArray manifest;
    // The manifest must exist and parse to an object whose "format" equals kArchiveFormat. Its
    // "version" is not checked.
    bool bOk = ReadEntry(pZip, QString::fromLatin1(kManifestEntry), manifest)
               && QJsonDocument::fromJson(manifest).object().value(QStringLiteral("format")).toString()
                      == QLatin1String(kArchiveFormat);
    // Stops at the first failure. All eleven ids must be readable for SVC_OK.
    for (int nId : kArchiveIds) {
        if (!bOk)
            break;
        QByteArray data;
        // The language entry holds a bare code, so only the other entries must parse as JSON
        // objects.
        bOk = ReadEntry(pZip, EntryName(nId), data) && (nId == SYS_CFG_LANGUAGE || QJsonDocument::fromJson(data).isObject());
        rows[nId] = data;
    }
    zip_discard(pZip);
    return bOk ? SVC_OK : SVC_ERR_IO;
}

} // namespace

// Writes the manifest and one entry per row. ZIP_TRUNCATE replaces any existing file at the path.
int CServiceManager::ExportSysConfig(const std::string& strPath) const
{
    if (int rc = m_pSite->enter("ExportSysConfig"))
        return rc;
    // The rows are taken before the file is opened, so a failure to open leaves the configuration
    // unread.
    const std::map<int, QByteArray> rows = ConfigRows(m_pSite);
    QJsonObject manifest;
    manifest[QStringLiteral("format")] = QLatin1String(kArchiveFormat);
    manifest[QStringLiteral("version")] = 1;

    int nErr = 0;
    zip_t* pZip = zip_open(QFile::encodeName(QString::fromUtf8(strPath.c_str())).constData(), ZIP_CREATE | ZIP_TRUNCATE,
                           &nErr);
    if (!pZip)
        return SVC_ERR_FILE_WRITE;
    // libzip reads the buffers only when the archive is closed.
    std::vector<QByteArray> buffers;
    // Sized for the manifest plus every row, so push_back never reallocates while libzip still
    // holds pointers to earlier buffers.
    buffers.reserve(rows.size() + 1);
    auto add = [&](const QString& strName, const QByteArray& data) {
        buffers.push_back(data);
        // A freep of 0 means libzip does not free the buffer, since the vector owns it.
        zip_source_t* pSource = zip_source_buffer(pZip, buffers.back().constData(), buffers.back().size(), 0);
        if (!pSource)
            return false;
        if (zip_file_add(pZip, strName.toUtf8().constData(), pSource, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add failed to take is still ours, so it is freed here.
            zip_source_free(pSource);
            return false;
        }
        return true;
    };
    bool bOk = add(QString::fromLatin1(kManifestEntry), QJsonDocument(manifest).toJson(QJsonDocument::Compact));
    for (const auto& row : rows)
        bOk = bOk && add(EntryName(row.first), row.second);
    // zip_close is where the buffers are actually read and the file is written. On any failure the
    // archive is discarded and nothing is committed.
    if (!bOk || zip_close(pZip) != 0) {
        zip_discard(pZip);
        return SVC_ERR_FILE_WRITE;
    }
    return SVC_OK;
}

// Validates the archive, then stages a byte copy of it. Nothing takes effect until
// TakeImportCfgEffect runs.
int CServiceManager::ImportSysConfig(const std::string& strPath) const
{
    if (int rc = m_pSite->enter("ImportSysConfig"))
        return rc;
    torvel::Guard guard(m_pSite, "ImportSysConfig");
    if (int rc = guard.refused())
        return rc;
    const QString strSource = QString::fromUtf8(strPath.c_str());
    std::map<int, QByteArray> rows;
    // An archive that ReadArchive rejects is never staged, and any archive staged earlier is left
    // in place.
    if (int rc = ReadArchive(strSource, rows))
        return guard.done(rc);
    QFile source(strSource);
    if (!source.open(QIODevice::ReadOnly))
        return guard.done(SVC_ERR_IO);
    const QByteArray bytes = source.readAll();
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write never
    // leaves a partial archive behind.
    QSaveFile staged(StagedImportPath(m_pSite));
    if (!staged.open(QIODevice::WriteOnly) || staged.write(bytes) != bytes.size() || !staged.commit())
        return guard.done(SVC_ERR_FILE_WRITE);
    return guard.done(SVC_OK);
}

// Applies an archive staged by ImportSysConfig. With no staged file there is nothing to do, and it
// returns SVC_OK.
int CServiceManager::TakeImportCfgEffect()
{
    if (int rc = m_pSite->faults().check("TakeImportCfgEffect"))
        return rc;
    const QString strStaged = StagedImportPath(m_pSite);
    if (!QFile::exists(strStaged))
        return SVC_OK;
    std::map<int, QByteArray> rows;
    // The staged file is read again because it may have changed or been damaged since it was
    // staged.
    const int nRead = ReadArchive(strStaged, rows);
    if (nRead == SVC_OK) {
        // If loading fails, the staged file is kept and that error is returned.
        if (int rc = m_pSite->ensureLoaded())
            return rc;
        // All records or none: a failed store keeps the staged archive for the next start.
        if (!m_pSite->replaceConfigRows(rows))
            return SVC_ERR_DB_OPERATION;
    }
    // Applied, or unreadable since it was staged: either way it is not tried again.
    QFile::remove(strStaged);
    // When the staged archive was unreadable, the file is removed anyway and SVC_ERR_IO is
    // returned.
    return nRead;
}

// ---------------------------------------------------------------- events

int CServiceManager::AttachServiceEvent(IObserver<CEventBean>* pObserver, int nGroup)
{
    // Attaches the observer to the one group given.
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    m_pSite->events().attach(pObserver, nGroup);
    return SVC_OK;
}

// Attaches the observer to each listed group in turn. An empty list attaches nothing and still
// returns SVC_OK.
int CServiceManager::AttachServiceEvent(IObserver<CEventBean>* pObserver, const std::list<tagEventGroup>& lstGroup)
{
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    for (tagEventGroup g : lstGroup)
        m_pSite->events().attach(pObserver, g);
    return SVC_OK;
}

// No null check here, and the result is always SVC_OK.
int CServiceManager::DetachServiceEvent(IObserver<CEventBean>* pObserver, int nGroup)
{
    m_pSite->events().detach(pObserver, nGroup);
    return SVC_OK;
}

int CServiceManager::DetachServiceEvent(IObserver<CEventBean>* pObserver, const std::list<tagEventGroup>& lstGroup)
{
    for (tagEventGroup g : lstGroup)
        m_pSite->events().detach(pObserver, g);
    return SVC_OK;
}

// Sound observers receive the new alarm-sound switch value that StoreCfg posts when it changes.
int CServiceManager::AlarmSoundAttachEvent(IObserver<int>* pObserver)
{
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    m_pSite->events().attachSound(pObserver);
    return SVC_OK;
}

// Always returns SVC_OK, whether or not the observer was attached.
int CServiceManager::AlarmSoundDetachEvent(IObserver<int>* pObserver)
{
    m_pSite->events().detachSound(pObserver);
    return SVC_OK;
}
