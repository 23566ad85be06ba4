// Face recognition: libraries, members, custom attributes, monitoring tasks, the stored face
// records and the smart subscriptions of live windows. Every change is one transaction and
// raises its event once the family's lock is released.

#include "ServiceManager.h"
#include "site/AlarmQuery.h"
#include "site/Faces.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QImage>
#include <QString>

#include <algorithm>

using torvel::Faces;
using torvel::Site;

namespace {

const int kMaxNameChars = 20;

// Names are counted in characters, not bytes: a Chinese name of 20 characters is fine.
bool ValidName(const std::string& strName)
{
    // Converts from UTF-8 and counts code points, not bytes. An empty name counts 0 and a name of
    // 21 characters counts 21, so both fail the 1..20 check.
    const int n = QString::fromStdString(strName).toUcs4().size();
    return n >= 1 && n <= kMaxNameChars;
}

// Only FaceAddLib checks the type. FaceEditLib never copies the type from its argument, so an edit
// cannot change it.
bool ValidLibType(int nType)
{
    return nType == FACE_LIB_BLACK || nType == FACE_LIB_WHITE;
}

// Also guards the index into faces.results in the record query and paging methods.
bool ValidRecordType(int nType)
{
    return nType == FACE_RECORD_PASSING || nType == FACE_RECORD_ALARM;
}

// An unknown kind makes SmartSubscribe and SmartUnsubscribe report "no change" (0), but makes
// SmartSubscribeGetList fail with SVC_ERR_INVALID_PARAM.
bool ValidKind(int nKind)
{
    return nKind == SMART_SUBSCRIBE_FACE || nKind == SMART_SUBSCRIBE_VEHICLE;
}

// Runs fn on the loaded family under its lock after the operation's faults; fn's code.
template <class Fn> int WithFaces(Site* pSite, const char* pszOp, Fn fn)
{
    // Order: enter, then the guard's refusal check, then the family lock and load, then fn. Every
    // code after the guard, fn's included, goes through guard.done. The lock is released when this
    // returns, so callers post their events after it without holding it.
    if (int rc = pSite->enter(pszOp))
        return rc;
    torvel::Guard guard(pSite, pszOp);
    if (int rc = guard.refused())
        return rc;
    Faces& faces = *pSite->faces();
    std::lock_guard<std::mutex> lock(faces.mutex);
    if (!faces.ensureLoaded())
        return guard.done(SVC_ERR_DB_OPERATION);
    return guard.done(fn(faces));
}

// The event names no member. Its one entry carries the library id, and its flag is 1.
void PostMembersChanged(Site* pSite, long long lLibId)
{
    CEventBean e(EVENT_FACE_MEMBER, 0, 1);
    e.m_listEntry.push_back(CEventEntry(lLibId));
    pSite->events().post(EVENT_GROUP_FACE_LIB, e);
}

// The comparison is exact and byte-wise. FaceAddLib passes 0, and FaceEditLib passes the library's
// own id so that keeping its current name is not a clash.
bool NameInUse(const Faces& faces, const std::string& strName, long long lExceptLib)
{
    return std::any_of(faces.libs.begin(), faces.libs.end(), [&](const auto& kv) {
        return kv.first != lExceptLib && kv.second.m_strName == strName;
    });
}

// Another member of the library with that ID number.
bool IdNoInUse(const std::map<long long, CFaceInfo>& lib, const std::string& strIdNo, long long lExceptMember)
{
    // The scope is one library's member map, so the same ID number may appear in two different
    // libraries.
    return std::any_of(lib.begin(), lib.end(), [&](const auto& kv) {
        return kv.first != lExceptMember && kv.second.m_strIdNo == strIdNo;
    });
}

// What every task must be: its fields in range, its library known (its type is the library's)
// and none of its cameras in another task.
int CheckTask(const Faces& faces, CFaceTaskInfo& task, long long lSelf)
{
    // The threshold must be within 1..100, both ends included. The begin time must be strictly
    // before the end, so equal times are rejected.
    if (!ValidName(task.m_strName) || task.m_nThreshold < 1 || task.m_nThreshold > 100 ||
        task.m_tBegin >= task.m_tEnd)
        return SVC_ERR_INVALID_PARAM;
    auto lib = faces.libs.find(task.m_lLibId);
    if (lib == faces.libs.end())
        return SVC_ERR_NOT_FOUND;
    // Overwrites whatever type the caller sent. FaceGetTaskList then filters tasks by their
    // library's type.
    task.m_nLibType = lib->second.m_nLibType;
    for (CHN_ID lChn : task.m_listChnId) {
        // lSelf excludes the task being modified (0 when adding). A channel that is only in that
        // same task is therefore not in use.
        if (faces.taskOfChannel(lChn, lSelf) != 0)
            return SVC_ERR_FACE_CHN_IN_USE;
    }
    return SVC_OK;
}

} // namespace

int CServiceManager::FaceGetLib(int nType, std::list<CFaceLibInfo>& lstLib)
{
    // Appends to lstLib without clearing it. An unknown type yields no libraries and still returns
    // SVC_OK.
    return WithFaces(m_pSite, "FaceGetLib", [&](Faces& f) -> int {
        for (const auto& kv : f.libs) {
            if (kv.second.m_nLibType == nType)
                lstLib.push_back(kv.second);
        }
        return SVC_OK;
    });
}

int CServiceManager::FaceGetLibInfo(long long lLibId, CFaceLibInfo& lib)
{
    return WithFaces(m_pSite, "FaceGetLibInfo", [&](Faces& f) -> int {
        auto it = f.libs.find(lLibId);
        if (it == f.libs.end())
            return SVC_ERR_NOT_FOUND;
        lib = it->second;
        return SVC_OK;
    });
}

int CServiceManager::FaceAddLib(CFaceLibInfo& lib)
{
    // Works on a copy. The caller's object only gets the new id, and only after the store accepted
    // the library.
    CFaceLibInfo stored = lib;
    const int rc = WithFaces(m_pSite, "FaceAddLib", [&](Faces& f) -> int {
        if (!ValidName(stored.m_strName) || !ValidLibType(stored.m_nLibType))
            return SVC_ERR_INVALID_PARAM;
        // The limit is checked before the name. At the limit, a duplicate name reports
        // SVC_ERR_FACE_LIB_LIMIT.
        if (f.libs.size() >= static_cast<size_t>(Faces::kMaxLibs))
            return SVC_ERR_FACE_LIB_LIMIT;
        if (NameInUse(f, stored.m_strName, 0))
            return SVC_ERR_NAME_EXISTS;
        // Marks the library as new. The map key below is whatever id persistLib leaves in stored.
        stored.m_lLibId = -1;
        if (!f.persistLib(stored))
            return SVC_ERR_DB_OPERATION;
        f.libs[stored.m_lLibId] = stored;
        return SVC_OK;
    });
    if (rc != SVC_OK)
        return rc;
    lib.m_lLibId = stored.m_lLibId;
    // Adding posts flag 0, editing flag 2 and deleting flag 1, each with the library id. All are
    // posted only on success.
    m_pSite->events().post(EVENT_GROUP_FACE_LIB, CEventBean(EVENT_FACE_LIB, stored.m_lLibId, 0));
    return SVC_OK;
}

int CServiceManager::FaceEditLib(const CFaceLibInfo& lib)
{
    const int rc = WithFaces(m_pSite, "FaceEditLib", [&](Faces& f) -> int {
        if (!ValidName(lib.m_strName))
            return SVC_ERR_INVALID_PARAM;
        auto it = f.libs.find(lib.m_lLibId);
        if (it == f.libs.end())
            return SVC_ERR_NOT_FOUND;
        // The library's own id is excluded, so renaming to the same name succeeds.
        if (NameInUse(f, lib.m_strName, lib.m_lLibId))
            return SVC_ERR_NAME_EXISTS;
        // A library keeps its type: its members and tasks were chosen for it.
        CFaceLibInfo stored = it->second;
        stored.m_strName = lib.m_strName;
        if (!f.persistLib(stored))
            return SVC_ERR_DB_OPERATION;
        it->second = stored;
        return SVC_OK;
    });
    if (rc == SVC_OK)
        m_pSite->events().post(EVENT_GROUP_FACE_LIB, CEventBean(EVENT_FACE_LIB, lib.m_lLibId, 2));
    return rc;
}

int CServiceManager::FaceDeleteLib(long long lLibId)
{
    const int rc = WithFaces(m_pSite, "FaceDeleteLib", [&](Faces& f) -> int {
        if (!f.libs.count(lLibId))
            return SVC_ERR_NOT_FOUND;
        // A library that any task monitors cannot be deleted. Its tasks must be deleted first.
        for (const auto& kv : f.tasks) {
            if (kv.second.m_lLibId == lLibId)
                return SVC_ERR_FACE_LIB_IN_USE;
        }
        if (!f.eraseLib(lLibId))
            return SVC_ERR_DB_OPERATION;
        f.libs.erase(lLibId);
        // Drops the in-memory members together with the library.
        f.members.erase(lLibId);
        return SVC_OK;
    });
    if (rc == SVC_OK)
        m_pSite->events().post(EVENT_GROUP_FACE_LIB, CEventBean(EVENT_FACE_LIB, lLibId, 1));
    return rc;
}

int CServiceManager::isFaceLibMonitor(long long lLibId)
{
    const int rc = WithFaces(m_pSite, "isFaceLibMonitor", [&](Faces& f) -> int {
        for (const auto& kv : f.tasks) {
            if (kv.second.m_lLibId == lLibId)
                return 1;
        }
        return 0;
    });
    // Any result other than 1 becomes 0. This includes a refusal or a failed load, which then
    // reads as "not monitored".
    return rc == 1 ? 1 : 0;
}

int CServiceManager::isFaceChnMonitor(CHN_ID lChn)
{
    // The bool becomes 1 or 0. As in isFaceLibMonitor, any failure from WithFaces is also reported
    // as 0.
    const int rc = WithFaces(m_pSite, "isFaceChnMonitor", [&](Faces& f) -> int { return f.taskOfChannel(lChn, 0) != 0; });
    return rc == 1 ? 1 : 0;
}

int CServiceManager::FaceQueryLib(long long lLibId, const CFaceMemberQueryCond& cond, int& nTotal,
                                  std::list<CFaceInfo>& lstMember)
{
    return WithFaces(m_pSite, "FaceQueryLib", [&](Faces& f) -> int {
        // Id -1 is answered before any parameter or library check: a total of 0 and no members.
        if (lLibId == -1) {
            nTotal = 0;
            return SVC_OK;
        }
        if (cond.m_nStart < 0 || cond.m_nPageSize < 0)
            return SVC_ERR_INVALID_PARAM;
        if (!f.libs.count(lLibId))
            return SVC_ERR_NOT_FOUND;
        const QString strKey = QString::fromStdString(cond.m_strKeyword);
        std::vector<const CFaceInfo*> matches;
        // For a known library, operator[] creates an empty member map when it has none yet. An
        // empty keyword matches every member; otherwise the name or the ID number must contain it,
        // ignoring case.
        for (const auto& kv : f.members[lLibId]) {
            if (strKey.isEmpty() || QString::fromStdString(kv.second.m_strName).contains(strKey, Qt::CaseInsensitive) ||
                QString::fromStdString(kv.second.m_strIdNo).contains(strKey, Qt::CaseInsensitive))
                matches.push_back(&kv.second);
        }
        // nTotal counts every match, not only the page. With 23 matches, start 10 and page size 5,
        // members 10..14 are returned and nTotal is 23. With page size 0, only nTotal is filled.
        nTotal = static_cast<int>(matches.size());
        for (size_t i = static_cast<size_t>(cond.m_nStart);
             i < matches.size() && i < static_cast<size_t>(cond.m_nStart) + static_cast<size_t>(cond.m_nPageSize); ++i)
            lstMember.push_back(*matches[i]);
        return SVC_OK;
    });
}

int CServiceManager::FaceEditInfo(long long lLibId, const CFaceInfo& member)
{
    const int rc = WithFaces(m_pSite, "FaceEditInfo", [&](Faces& f) -> int {
        auto lib = f.members.find(lLibId);
        if (!f.libs.count(lLibId) || lib == f.members.end() || !lib->second.count(member.m_lId))
            return SVC_ERR_NOT_FOUND;
        // Checked before the photo size, so a member with neither an ID number nor an acceptable
        // photo gets SVC_ERR_FACE_ID_EMPTY.
        if (member.m_strIdNo.empty())
            return SVC_ERR_FACE_ID_EMPTY;
        if (member.m_baPhoto.size() > Faces::kPhotoLimit)
            return SVC_ERR_IMAGE_TOO_LARGE;
        if (IdNoInUse(lib->second, member.m_strIdNo, member.m_lId))
            return SVC_ERR_FACE_ID_EXISTS;
        // The dialog sends no photo and only the attribute values it shows: the stored photo
        // and the other values stay.
        CFaceInfo stored = lib->second[member.m_lId];
        const QByteArray baPhoto = stored.m_baPhoto;
        const std::string strPhotoName = stored.m_strPhotoName;
        // Attribute values merge over the stored ones. Stored {1:"a", 2:"b"} with sent {2:"c"}
        // gives {1:"a", 2:"c"}. A value therefore cannot be removed by leaving it out.
        std::map<long long, std::string> mapCustom = stored.m_mapCustom;
        for (const auto& kv : member.m_mapCustom)
            mapCustom[kv.first] = kv.second;
        // Everything else, the id included, comes from the argument. The lookup above proved that
        // id belongs to this library.
        stored = member;
        stored.m_mapCustom = mapCustom;
        if (member.m_baPhoto.isEmpty()) {
            stored.m_baPhoto = baPhoto;
            stored.m_strPhotoName = strPhotoName;
        }
        if (!f.persistMember(lLibId, stored))
            return SVC_ERR_DB_OPERATION;
        lib->second[member.m_lId] = stored;
        return SVC_OK;
    });
    if (rc == SVC_OK)
        PostMembersChanged(m_pSite, lLibId);
    return rc;
}

int CServiceManager::FaceDelete(long long lLibId, std::list<CBatchTaskResult>& lstMember)
{
    bool bChanged = false;
    const int rc = WithFaces(m_pSite, "FaceDelete", [&](Faces& f) -> int {
        if (!f.libs.count(lLibId))
            return SVC_ERR_NOT_FOUND;
        // A failing entry does not stop the rest, and the call still returns SVC_OK. Each entry
        // carries its own code.
        std::map<long long, CFaceInfo>& lib = f.members[lLibId];
        for (CBatchTaskResult& r : lstMember) {
            if (int nCode = m_pSite->faults().checkId("FaceDelete", r.m_lId)) {
                r.m_nErrCode = nCode;
            } else if (!lib.count(r.m_lId)) {
                r.m_nErrCode = SVC_ERR_NOT_FOUND;
            } else if (!f.eraseMember(r.m_lId)) {
                r.m_nErrCode = SVC_ERR_DB_OPERATION;
            } else {
                lib.erase(r.m_lId);
                r.m_nErrCode = SVC_OK;
                bChanged = true;
            }
        }
        return SVC_OK;
    });
    // One event for the whole batch, and only if at least one member went.
    if (bChanged)
        PostMembersChanged(m_pSite, lLibId);
    return rc;
}

int CServiceManager::FaceProcessPic(CFaceInfo& member)
{
    if (int rc = m_pSite->enter("FaceProcessPic"))
        return rc;
    // Only checks that the bytes decode as an image. No guard, lock or store is involved, and
    // member is not changed.
    return QImage::fromData(member.m_baPhoto).isNull() ? SVC_ERR_INVALID_PARAM : SVC_OK;
}

int CServiceManager::FaceImport(long long lLibId, CFaceInfo& member)
{
    CFaceInfo stored = member;
    const int rc = WithFaces(m_pSite, "FaceImport", [&](Faces& f) -> int {
        if (!f.libs.count(lLibId))
            return SVC_ERR_NOT_FOUND;
        if (stored.m_strIdNo.empty())
            return SVC_ERR_FACE_ID_EMPTY;
        if (stored.m_baPhoto.size() > Faces::kPhotoLimit)
            return SVC_ERR_IMAGE_TOO_LARGE;
        std::map<long long, CFaceInfo>& lib = f.members[lLibId];
        // Checked in this order: library, ID number, photo size, member limit, duplicate ID
        // number. The first failing check decides the code.
        if (lib.size() >= static_cast<size_t>(Faces::kMaxMembers))
            return SVC_ERR_FACE_MEMBER_LIMIT;
        if (IdNoInUse(lib, stored.m_strIdNo, 0))
            return SVC_ERR_FACE_ID_EXISTS;
        // Marks the member as new. The key and the id handed back are whatever persistMember
        // leaves in stored.
        stored.m_lId = -1;
        if (!f.persistMember(lLibId, stored))
            return SVC_ERR_DB_OPERATION;
        lib[stored.m_lId] = stored;
        return SVC_OK;
    });
    if (rc != SVC_OK)
        return rc;
    member.m_lId = stored.m_lId;
    PostMembersChanged(m_pSite, lLibId);
    return SVC_OK;
}

int CServiceManager::GetAllCustomProperty(std::list<CCustomProperty>& lstProp)
{
    return WithFaces(m_pSite, "GetAllCustomProperty", [&](Faces& f) -> int {
        for (const auto& kv : f.props)
            lstProp.push_back(kv.second);
        return SVC_OK;
    });
}

int CServiceManager::InitCustomProperty(const std::list<CCustomProperty>& lstProp)
{
    bool bCreated = false;
    const int rc = WithFaces(m_pSite, "InitCustomProperty", [&](Faces& f) -> int {
        // Called at every page initialisation: only missing attributes are made, so the
        // operator's names and flags survive each login.
        std::vector<CCustomProperty> missing;
        for (const CCustomProperty& prop : lstProp) {
            // Only ids 1..5 are taken, and only if they are neither stored nor already picked.
            // With ids 1 and 2 stored and input ids 2, 3, 3, 7, only the first 3 is created.
            if (prop.m_lId >= 1 && prop.m_lId <= 5 && !f.props.count(prop.m_lId) &&
                std::none_of(missing.begin(), missing.end(), [&](const CCustomProperty& p) { return p.m_lId == prop.m_lId; }))
                missing.push_back(prop);
        }
        if (missing.empty())
            return SVC_OK;
        // All missing attributes are written in one call. The event below is posted only when
        // something was created.
        if (!f.persistProps(missing))
            return SVC_ERR_DB_OPERATION;
        for (const CCustomProperty& prop : missing)
            f.props[prop.m_lId] = prop;
        bCreated = true;
        return SVC_OK;
    });
    if (bCreated)
        m_pSite->events().post(EVENT_GROUP_FACE_LIB, CEventBean(EVENT_FACE_PROPERTY));
    return rc;
}

int CServiceManager::FaceGetPropertyInfo(long long lId, CCustomProperty& prop)
{
    return WithFaces(m_pSite, "FaceGetPropertyInfo", [&](Faces& f) -> int {
        auto it = f.props.find(lId);
        if (it == f.props.end())
            return SVC_ERR_NOT_FOUND;
        prop = it->second;
        return SVC_OK;
    });
}

int CServiceManager::FaceEditProperty(const CCustomProperty& prop)
{
    const int rc = WithFaces(m_pSite, "FaceEditProperty", [&](Faces& f) -> int {
        if (!ValidName(prop.m_strName))
            return SVC_ERR_INVALID_PARAM;
        // Only an existing attribute can be edited. The range 1..5 is therefore kept by
        // InitCustomProperty alone.
        if (!f.props.count(prop.m_lId))
            return SVC_ERR_NOT_FOUND;
        if (!f.persistProps({prop}))
            return SVC_ERR_DB_OPERATION;
        f.props[prop.m_lId] = prop;
        return SVC_OK;
    });
    if (rc == SVC_OK)
        m_pSite->events().post(EVENT_GROUP_FACE_LIB, CEventBean(EVENT_FACE_PROPERTY));
    return rc;
}

int CServiceManager::FaceGetTaskList(int nLibType, std::list<CFaceTaskInfo>& lstTask)
{
    return WithFaces(m_pSite, "FaceGetTaskList", [&](Faces& f) -> int {
        for (const auto& kv : f.tasks) {
            if (kv.second.m_nLibType == nLibType)
                lstTask.push_back(kv.second);
        }
        return SVC_OK;
    });
}

int CServiceManager::FaceGetTaskInfo(long long lTaskId, CFaceTaskInfo& task)
{
    return WithFaces(m_pSite, "FaceGetTaskInfo", [&](Faces& f) -> int {
        auto it = f.tasks.find(lTaskId);
        if (it == f.tasks.end())
            return SVC_ERR_NOT_FOUND;
        task = it->second;
        return SVC_OK;
    });
}

int CServiceManager::FaceAddTaskInfo(CFaceTaskInfo& task)
{
    CFaceTaskInfo stored = task;
    const int rc = WithFaces(m_pSite, "FaceAddTaskInfo", [&](Faces& f) -> int {
        // The task is checked before the limit. At the limit, an invalid task reports its own code
        // rather than SVC_ERR_FACE_TASK_LIMIT.
        if (int nCode = CheckTask(f, stored, 0))
            return nCode;
        if (f.tasks.size() >= static_cast<size_t>(Faces::kMaxTasks))
            return SVC_ERR_FACE_TASK_LIMIT;
        stored.m_lTaskId = -1;
        if (!f.persistTask(stored))
            return SVC_ERR_DB_OPERATION;
        f.tasks[stored.m_lTaskId] = stored;
        return SVC_OK;
    });
    if (rc != SVC_OK)
        return rc;
    task.m_lTaskId = stored.m_lTaskId;
    m_pSite->events().post(EVENT_GROUP_FACE_TASK, CEventBean(EVENT_FACE_TASK, stored.m_lTaskId));
    return SVC_OK;
}

int CServiceManager::FaceModifyTaskInfo(const CFaceTaskInfo& task)
{
    const int rc = WithFaces(m_pSite, "FaceModifyTaskInfo", [&](Faces& f) -> int {
        // Ids of 0 or less are rejected before the lookup.
        if (task.m_lTaskId <= 0 || !f.tasks.count(task.m_lTaskId))
            return SVC_ERR_NOT_FOUND;
        // The stored task is replaced whole by the argument. Only its library type is taken from
        // the library, by CheckTask.
        CFaceTaskInfo stored = task;
        if (int nCode = CheckTask(f, stored, task.m_lTaskId))
            return nCode;
        if (!f.persistTask(stored))
            return SVC_ERR_DB_OPERATION;
        f.tasks[task.m_lTaskId] = stored;
        return SVC_OK;
    });
    if (rc == SVC_OK)
        m_pSite->events().post(EVENT_GROUP_FACE_TASK, CEventBean(EVENT_FACE_TASK, task.m_lTaskId));
    return rc;
}

int CServiceManager::FaceDeleteTaskInfoList(std::list<CBatchTaskResult>& lstTask)
{
    std::vector<long long> deleted;
    const int rc = WithFaces(m_pSite, "FaceDeleteTaskInfoList", [&](Faces& f) -> int {
        for (CBatchTaskResult& r : lstTask) {
            // The same per-entry scheme as FaceDelete: a duplicate id gets SVC_ERR_NOT_FOUND the
            // second time. One event per task actually deleted is posted after the lock is
            // released.
            if (int nCode = m_pSite->faults().checkId("FaceDeleteTaskInfoList", r.m_lId)) {
                r.m_nErrCode = nCode;
            } else if (!f.tasks.count(r.m_lId)) {
                r.m_nErrCode = SVC_ERR_NOT_FOUND;
            } else if (!f.eraseTask(r.m_lId)) {
                r.m_nErrCode = SVC_ERR_DB_OPERATION;
            } else {
                f.tasks.erase(r.m_lId);
                r.m_nErrCode = SVC_OK;
                deleted.push_back(r.m_lId);
            }
        }
        return SVC_OK;
    });
    for (long long lId : deleted)
        m_pSite->events().post(EVENT_GROUP_FACE_TASK, CEventBean(EVENT_FACE_TASK, lId));
    return rc;
}

int CServiceManager::FaceAlarmQueryElement(const CAlarmQueryCond& cond, int nRecordType, int& nTotal)
{
    if (int rc = m_pSite->enter("FaceAlarmQueryElement"))
        return rc;
    torvel::AlarmFilter filter;
    if (!ValidRecordType(nRecordType) || !torvel::BuildFaceFilter(cond, nRecordType, filter))
        return SVC_ERR_INVALID_PARAM;
    // The ids are kept instead of the records: a page at any offset then costs one page.
    std::vector<long long> ids;
    // The query runs without the family lock, which is taken only to swap in the ids. Each record
    // type keeps one result set, and a new query of that type replaces it.
    if (!torvel::SelectIds(m_pSite->store(), "face_record", filter, " ORDER BY time DESC, id DESC", ids))
        return SVC_ERR_DB_OPERATION;
    nTotal = static_cast<int>(ids.size());
    Faces& faces = *m_pSite->faces();
    std::lock_guard<std::mutex> lock(faces.mutex);
    // FaceAlarmGetElement pages through this vector, so it depends on a previous query of the same
    // record type.
    faces.results[nRecordType].swap(ids);
    return SVC_OK;
}

int CServiceManager::FaceAlarmGetElement(int nOffset, int nCount, int nRecordType,
                                         std::list<CFaceAlarmLogInfo>& lstRecord)
{
    if (int rc = m_pSite->enter("FaceAlarmGetElement"))
        return rc;
    if (!ValidRecordType(nRecordType) || nOffset < 0 || nCount < 0)
        return SVC_ERR_INVALID_PARAM;
    Faces& faces = *m_pSite->faces();
    std::vector<long long> ids;
    {
        std::lock_guard<std::mutex> lock(faces.mutex);
        const std::vector<long long>& kept = faces.results[nRecordType];
        // Both bounds are clamped to the kept ids. With 25 ids, offset 20 and count 10 give ids
        // 20..24; offset 30 gives none.
        const size_t nFrom = std::min(kept.size(), static_cast<size_t>(nOffset));
        const size_t nTo = std::min(kept.size(), nFrom + static_cast<size_t>(nCount));
        ids.assign(kept.begin() + nFrom, kept.begin() + nTo);
    }
    // The records are read after the lock is released. Only the copied ids are used, so a
    // concurrent new query does not change this page.
    return faces.readRecords(ids, false, lstRecord) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int CServiceManager::FaceGetBigPicSingle(CFaceAlarmLogInfo& record)
{
    if (int rc = m_pSite->enter("FaceGetBigPicSingle"))
        return rc;
    const long long lVariant = m_pSite->faces()->recordVariant(record.m_lId);
    // A negative variant means the record has no scene picture. The record is then left unchanged.
    if (lVariant < 0)
        return SVC_ERR_NO_PICTURE;
    record.m_baScenePic = torvel::face::ScenePicture(lVariant);
    return SVC_OK;
}

int CServiceManager::FaceGetAlarmDetial(long long lAlarmId, int nLibType, CFaceAlarmLogInfo& record)
{
    if (int rc = m_pSite->enter("FaceGetAlarmDetial"))
        return rc;
    CFaceAlarmLogInfo info;
    int nType = -1;
    // A record that is missing, is a passing record, or belongs to another library type is
    // reported as not found. The caller's record is only overwritten on success.
    if (!m_pSite->faces()->readRecord(lAlarmId, true, info, &nType) || nType != FACE_RECORD_ALARM ||
        info.m_nLibType != nLibType)
        return SVC_ERR_NOT_FOUND;
    record = info;
    return SVC_OK;
}

int CServiceManager::SmartSubscribe(int nKind, CHN_ID lChn, N_HWND hWnd)
{
    const int rc = WithFaces(m_pSite, "SmartSubscribe", [&](Faces& f) -> int {
        // An unknown kind or a zero window changes nothing and returns 0.
        if (!ValidKind(nKind) || hWnd == 0)
            return 0;
        const std::vector<CHN_ID> before = f.subscribedChannels(nKind);
        auto& subs = f.subscriptions[nKind];
        auto it = std::find_if(subs.begin(), subs.end(), [hWnd](const auto& s) { return s.first == hWnd; });
        // Each window holds at most one subscription per kind. Subscribing again moves the window
        // to the new channel.
        if (it == subs.end())
            subs.emplace_back(hWnd, lChn);
        else
            it->second = lChn;
        // Returns 1 only when the list from subscribedChannels differs before and after. A window
        // re-subscribed to the channel it already has returns 0.
        return f.subscribedChannels(nKind) != before ? 1 : 0;
    });
    return rc == 1 ? 1 : 0;
}

int CServiceManager::SmartUnsubscribe(int nKind, N_HWND hWnd)
{
    const int rc = WithFaces(m_pSite, "SmartUnsubscribe", [&](Faces& f) -> int {
        if (!ValidKind(nKind))
            return 0;
        const std::vector<CHN_ID> before = f.subscribedChannels(nKind);
        auto& subs = f.subscriptions[nKind];
        // Removing a window that holds no subscription leaves the list as it was and returns 0.
        subs.erase(std::remove_if(subs.begin(), subs.end(), [hWnd](const auto& s) { return s.first == hWnd; }),
                   subs.end());
        return f.subscribedChannels(nKind) != before ? 1 : 0;
    });
    return rc == 1 ? 1 : 0;
}

int CServiceManager::SmartSubscribeGetList(int nKind, std::list<CHN_ID>& lstChn)
{
    return WithFaces(m_pSite, "SmartSubscribeGetList", [&](Faces& f) -> int {
        if (!ValidKind(nKind))
            return SVC_ERR_INVALID_PARAM;
        for (CHN_ID lChn : f.subscribedChannels(nKind))
            lstChn.push_back(lChn);
        return SVC_OK;
    });
}

int CServiceManager::SmartSubscribeClear()
{
    return WithFaces(m_pSite, "SmartSubscribeClear", [&](Faces& f) -> int {
        // Drops every window of every kind at once. No event is posted and no change flag is
        // returned.
        f.subscriptions.clear();
        return SVC_OK;
    });
}
