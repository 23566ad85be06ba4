// Vehicle recognition: the stored passing records and plate alarms with their pictures, the
// plate provinces and the monitoring tasks. Every task change is one transaction and raises
// event 86 once the family's lock is released.

#include "ServiceManager.h"
#include "site/AlarmQuery.h"
#include "site/Rights.h"
#include "site/Site.h"
#include "site/Vehicles.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QString>

#include <algorithm>

using torvel::Site;
using torvel::Vehicles;

namespace {

// Task names may have 1 to 20 characters, counted by CheckTask as Unicode code points, so a name
// of 20 multi-byte characters passes even though its UTF-8 form is longer than 20 bytes.
const int kMaxNameChars = 20;
// A photo longer than this many bytes (2 MiB) is refused with SVC_ERR_IMAGE_TOO_LARGE before its
// format is examined.
const int kMaxPhotoBytes = 2097152;
// This is the only cause value CheckTask accepts outside the range 0 to 4.
const int kAnyOtherCause = 65535;

// The record type is also the key into Vehicles::results, so only these two values may select a
// kept query result.
bool ValidRecordType(int nType)
{
    return nType == VEHICLE_RECORD_PASSING || nType == VEHICLE_RECORD_ALARM;
}

// The span a task may cover: 2001-01-01 00:00:00 to 2036-12-31 23:59:59.
N_TIME_T FirstTaskTime()
{
    // Both bounds are computed in UTC, so the span does not shift with the server's time zone.
    // CheckTask accepts a task that starts exactly at the first second or ends exactly at the
    // last.
    return static_cast<N_TIME_T>(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

N_TIME_T LastTaskTime()
{
    return static_cast<N_TIME_T>(QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59), Qt::UTC).toSecsSinceEpoch());
}

// A photo is a JPEG, PNG or BMP file, told by its content.
bool ValidPhoto(const QByteArray& baPhoto)
{
    // An empty photo means the task has no photo, and it passes; only a non-empty photo is
    // inspected.
    if (baPhoto.isEmpty())
        return true;
    QBuffer buf;
    buf.setData(baPhoto);
    buf.open(QIODevice::ReadOnly);
    // The buffer carries no file name, so the reader can tell the format only from the bytes. The
    // format name is lowered and both spellings of JPEG are accepted.
    QImageReader reader(&buf);
    const QByteArray format = reader.format().toLower();
    return reader.canRead() && (format == "jpeg" || format == "jpg" || format == "png" || format == "bmp");
}

// What every stored task must be.
int CheckTask(const CVehicleTaskInfo& task)
{
    // Counting UCS-4 units counts characters, not bytes, so the limit applies to what a user sees.
    const int nName = QString::fromStdString(task.taskName).toUcs4().size();
    // The start must come strictly before the end, so a task of zero length fails as well.
    if (nName < 1 || nName > kMaxNameChars || task.startTime >= task.endTime || task.startTime < FirstTaskTime() ||
        task.endTime > LastTaskTime())
        return SVC_ERR_INVALID_PARAM;
    if (!((task.cause >= 0 && task.cause <= 4) || task.cause == kAnyOtherCause))
        return SVC_ERR_INVALID_PARAM;
    if (!torvel::vehicle::ValidPlate(task.plateNumber))
        return SVC_ERR_INVALID_PARAM;
    // The size is checked before the content, so an oversized upload is reported as too large, not
    // as an invalid image, and is never handed to the image reader.
    if (task.photo.size() > kMaxPhotoBytes)
        return SVC_ERR_IMAGE_TOO_LARGE;
    return ValidPhoto(task.photo) ? SVC_OK : SVC_ERR_INVALID_PARAM;
}

// Runs fn on the loaded family under its lock after the operation's faults; fn's code.
template <class Fn> int WithVehicles(Site* pSite, const char* pszOp, Fn fn)
{
    // The faults and the guard are checked before the family's mutex is taken, so a refused
    // operation never waits for the lock. The mutex is then held across fn, and whatever a caller
    // does after WithVehicles returns runs unlocked.
    if (int rc = pSite->enter(pszOp))
        return rc;
    torvel::Guard guard(pSite, pszOp);
    if (int rc = guard.refused())
        return rc;
    Vehicles& vehicles = *pSite->vehicles();
    std::lock_guard<std::mutex> lock(vehicles.mutex);
    // The family is loaded on first use. A load failure goes through guard.done in the same way as
    // fn's own code.
    if (!vehicles.ensureLoaded())
        return guard.done(SVC_ERR_DB_OPERATION);
    return guard.done(fn(vehicles));
}

void PostTasksChanged(Site* pSite, const std::vector<long long>& ids)
{
    // One event carries an entry per id, so a batch delete raises a single event, not one per
    // task.
    CEventBean e(EVENT_VEHICLE_TASK);
    for (long long lId : ids)
        e.m_listEntry.push_back(CEventEntry(lId));
    pSite->events().post(EVENT_GROUP_VEHICLE_TASK, e);
}

} // namespace

int CServiceManager::VehicleRecordQueryElement(const CAlarmQueryCond& cond, int nRecordType, int& nTotal)
{
    if (int rc = m_pSite->enter("VehicleRecordQueryElement"))
        return rc;
    torvel::AlarmFilter filter;
    // A bad record type and a filter that cannot be built both answer SVC_ERR_INVALID_PARAM.
    // Nothing is replaced then, so the earlier result for that type stays available to
    // VehicleRecordGetElement.
    if (!ValidRecordType(nRecordType) || !torvel::BuildVehicleFilter(cond, nRecordType, filter))
        return SVC_ERR_INVALID_PARAM;
    // The ids are kept instead of the records: a page at any index then costs one page.
    std::vector<long long> ids;
    // The query runs without the family's lock; only the swap below takes it. Results are ordered
    // newest first, and the id breaks ties between equal times, so later pages stay in a fixed
    // order.
    if (!torvel::SelectIds(m_pSite->store(), "vehicle_record", filter, " ORDER BY time DESC, id DESC", ids))
        return SVC_ERR_DB_OPERATION;
    nTotal = static_cast<int>(ids.size());
    Vehicles& vehicles = *m_pSite->vehicles();
    std::lock_guard<std::mutex> lock(vehicles.mutex);
    // Each query replaces the earlier result of the same type. The old ids are swapped into ids
    // and freed when the function returns, after the lock guard has been destroyed.
    vehicles.results[nRecordType].swap(ids);
    return SVC_OK;
}

int CServiceManager::VehicleRecordGetElement(int nIndex, int nCount, int nRecordType,
                                             std::list<CVehicleRecordLogInfo>& lstRecord)
{
    if (int rc = m_pSite->enter("VehicleRecordGetElement"))
        return rc;
    if (!ValidRecordType(nRecordType) || nIndex < 0 || nCount < 0)
        return SVC_ERR_INVALID_PARAM;
    Vehicles& vehicles = *m_pSite->vehicles();
    std::vector<long long> ids;
    {
        std::lock_guard<std::mutex> lock(vehicles.mutex);
        const std::vector<long long>& kept = vehicles.results[nRecordType];
        // The index and count are clamped to the kept list. With 10 kept ids, index 8 and count 5
        // give ids 8 and 9; index 20 gives an empty page and still answers SVC_OK.
        const size_t nFrom = std::min(kept.size(), static_cast<size_t>(nIndex));
        const size_t nTo = std::min(kept.size(), nFrom + static_cast<size_t>(nCount));
        ids.assign(kept.begin() + nFrom, kept.begin() + nTo);
    }
    // The records are read from the copied ids after the lock is released.
    return vehicles.readRecords(ids, lstRecord) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int CServiceManager::VehicleGetRecordPicSingle(CVehicleRecordLogInfo& record)
{
    if (int rc = m_pSite->enter("VehicleGetRecordPicSingle"))
        return rc;
    std::list<CVehicleRecordLogInfo> lst;
    // This reads straight from the store without WithVehicles, so neither the guard nor the
    // family's mutex is involved.
    if (!m_pSite->vehicles()->readRecords({record.recordId}, lst))
        return SVC_ERR_DB_OPERATION;
    // The id alone might name another record of a site whose store was replaced.
    if (lst.empty() || lst.front().channelId != record.channelId || lst.front().snapTime != record.snapTime)
        return SVC_ERR_NOT_FOUND;
    // The scene picture is always replaced; the plate picture is filled in only when the caller
    // sent none.
    record.snapPic = torvel::vehicle::ScenePicture(lst.front());
    if (record.platePic.isEmpty())
        record.platePic = lst.front().platePic;
    return SVC_OK;
}

int CServiceManager::VehicleGetConPicSingle(CVehicleRecordLogInfo& record)
{
    QByteArray baPhoto;
    const int rc = WithVehicles(m_pSite, "VehicleGetConPicSingle", [&](Vehicles& v) -> int {
        // The first task in the map's iteration order whose plate matches and that has a photo
        // wins. Tasks with the same plate but no photo are passed over.
        for (const auto& kv : v.tasks) {
            if (kv.second.plateNumber == record.plateNumber && !kv.second.photo.isEmpty()) {
                baPhoto = kv.second.photo;
                return SVC_OK;
            }
        }
        return SVC_ERR_NO_PICTURE;
    });
    // The photo is copied out under the lock and handed to the record only on success, so on
    // failure conPic keeps whatever the caller put there.
    if (rc == SVC_OK)
        record.conPic = baPhoto;
    return rc;
}

int CServiceManager::VehicleGetPlateProvince(std::list<std::string>& lstProvince)
{
    if (int rc = m_pSite->enter("VehicleGetPlateProvince"))
        return rc;
    const std::vector<std::string>& provinces = torvel::vehicle::Provinces();
    // Provinces are appended, so the caller's list keeps what it already held.
    lstProvince.insert(lstProvince.end(), provinces.begin(), provinces.end());
    return SVC_OK;
}

int CServiceManager::VehicleGetTaskList(std::list<CVehicleTaskInfo>& lstTask)
{
    return WithVehicles(m_pSite, "VehicleGetTaskList", [&](Vehicles& v) -> int {
        for (const auto& kv : v.tasks)
            lstTask.push_back(kv.second);
        return SVC_OK;
    });
}

int CServiceManager::VehicleGetTaskInfo(long long lTaskId, CVehicleTaskInfo& task)
{
    return WithVehicles(m_pSite, "VehicleGetTaskInfo", [&](Vehicles& v) -> int {
        auto it = v.tasks.find(lTaskId);
        if (it == v.tasks.end())
            return SVC_ERR_NOT_FOUND;
        task = it->second;
        return SVC_OK;
    });
}

int CServiceManager::VehicleAddTaskInfo(CVehicleTaskInfo& task)
{
    // The method works on a copy. The caller's task receives only its new id, and only on success.
    CVehicleTaskInfo stored = task;
    const int rc = WithVehicles(m_pSite, "VehicleAddTaskInfo", [&](Vehicles& v) -> int {
        if (int nCode = CheckTask(stored))
            return nCode;
        // The caller's id is discarded. After persistTask, the id held in stored keys the
        // in-memory map and is handed back to the caller.
        stored.taskId = -1;
        if (!v.persistTask(stored))
            return SVC_ERR_DB_OPERATION;
        // Memory gains the task only after the store has accepted it, so a store failure leaves
        // both unchanged.
        v.tasks[stored.taskId] = stored;
        return SVC_OK;
    });
    if (rc != SVC_OK)
        return rc;
    task.taskId = stored.taskId;
    PostTasksChanged(m_pSite, {stored.taskId});
    return SVC_OK;
}

int CServiceManager::VehicleModifyTaskInfo(const CVehicleTaskInfo& task)
{
    const int rc = WithVehicles(m_pSite, "VehicleModifyTaskInfo", [&](Vehicles& v) -> int {
        // An id of 0 or less answers not found without a lookup. Existence is checked before
        // content, so an unknown task answers SVC_ERR_NOT_FOUND even when its fields are also
        // invalid.
        if (task.taskId <= 0 || !v.tasks.count(task.taskId))
            return SVC_ERR_NOT_FOUND;
        if (int nCode = CheckTask(task))
            return nCode;
        CVehicleTaskInfo stored = task;
        if (!v.persistTask(stored))
            return SVC_ERR_DB_OPERATION;
        // The stored copy replaces the whole in-memory task, photo included.
        v.tasks[task.taskId] = stored;
        return SVC_OK;
    });
    // The event is posted only on success, and after WithVehicles has released the family's lock.
    if (rc == SVC_OK)
        PostTasksChanged(m_pSite, {task.taskId});
    return rc;
}

int CServiceManager::VehicleDeleteTaskInfoList(std::list<CBatchTaskResult>& lstTask)
{
    std::vector<long long> deleted;
    const int rc = WithVehicles(m_pSite, "VehicleDeleteTaskInfoList", [&](Vehicles& v) -> int {
        for (CBatchTaskResult& r : lstTask) {
            // Each entry is judged on its own: first the fault check, then existence, then the
            // store erase. The map loses a task only after the store has erased it, and a failed
            // entry does not stop the entries after it.
            if (int nCode = m_pSite->faults().checkId("VehicleDeleteTaskInfoList", r.m_lId)) {
                r.m_nErrCode = nCode;
            } else if (!v.tasks.count(r.m_lId)) {
                r.m_nErrCode = SVC_ERR_NOT_FOUND;
            } else if (!v.eraseTask(r.m_lId)) {
                r.m_nErrCode = SVC_ERR_DB_OPERATION;
            } else {
                v.tasks.erase(r.m_lId);
                r.m_nErrCode = SVC_OK;
                deleted.push_back(r.m_lId);
            }
        }
        // The call answers SVC_OK even when every entry failed; the per-entry codes carry the
        // outcome.
        return SVC_OK;
    });
    // No event is posted when nothing was deleted.
    if (!deleted.empty())
        PostTasksChanged(m_pSite, deleted);
    return rc;
}
