// Recording schedules: the schedule templates and the local recording plan of each camera.
// A plan or template that could not be read back as stored (a malformed time, a period that
// ends before it begins, holidays out of order) is refused whole and nothing is stored.

#include "ServiceManager.h"

#include "site/Schedules.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <sqlite3.h>

using torvel::Site;
namespace schedules = torvel::schedules;

namespace {

bool ValidTemplateId(long long lId)
{
    return lId >= 0 && lId <= schedules::kMaxTemplateId;
}

// What the site knows of a camera for its plan.
struct PlanCamera
{
    int nCode = SVC_OK; // SVC_ERR_CAMERA_NOT_EXIST, SVC_ERR_NOT_SUPPORTED (no plan of its own)
    bool bRecorder = false;
    bool bOnline = false;
};

PlanCamera FindPlanCamera(Site* pSite, CHN_ID lChn)
{
    PlanCamera cam;
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    const CChannelBean* c = pSite->findChannel(lChn);
    if (!c) {
        cam.nCode = SVC_ERR_CAMERA_NOT_EXIST;
        return cam;
    }
    if (c->m_nChnType != CHN_TYPE_VIDEO || (c->m_nAbility & CHN_ABILITY_REC_PLAN) == 0)
        cam.nCode = SVC_ERR_NOT_SUPPORTED;
    const torvel::DeviceEntry* e = pSite->findDevice(lChn);
    cam.bRecorder = e && e->dev.m_nDevType == 1;
    cam.bOnline = IsOnlineStatus(c->m_nStatus);
    return cam;
}

// Stores a checked plan on a camera whose plan may be changed; a camera that keeps its plan to
// itself is judged inside the transaction that would replace its row.
int StoreLocalPlan(Site* pSite, CHN_ID lChn, const CLocalRecordPlanBean& plan)
{
    int nCode = SVC_OK;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT locked FROM rec_plan WHERE chn=?");
        st.bind(1, lChn);
        if (st.next() && st.i32(0) != 0) {
            nCode = SVC_ERR_NOT_SUPPORTED;
            return false;
        }
        if (st.failed()) {
            nCode = SVC_ERR_DB_OPERATION;
            return false;
        }
        return schedules::WriteLocalPlanRow(db, lChn, plan, false);
    });
    if (nCode != SVC_OK)
        return nCode;
    return bOk ? SVC_OK : SVC_ERR_DB_OPERATION;
}

CLocalRecordPlanBean DefaultPlan(const PlanCamera& cam)
{
    CLocalRecordPlanBean plan;
    plan.m_bSupportHoliday = cam.bRecorder ? 1 : 0;
    plan.m_bSupportStorage = cam.bRecorder ? 0 : 1;
    plan.m_plan = schedules::AllDayPlan();
    return plan;
}

} // namespace

int CServiceManager::TempQueryElement(std::list<long long>& lstId) const
{
    if (int rc = m_pSite->enter("TempQueryElement"))
        return rc;
    return schedules::ReadTemplateIds(m_pSite, lstId) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int CServiceManager::TempGetElement(long long lId, CPlanTemplateBean& tmpl) const
{
    if (int rc = m_pSite->enter("TempGetElement"))
        return rc;
    // A stored row is returned whatever its id: a store written by another version may hold
    // ids the client does not offer, and the client decides what to do with them.
    if (schedules::ReadTemplate(m_pSite, lId, tmpl))
        return SVC_OK;
    return ValidTemplateId(lId) ? SVC_ERR_NOT_FOUND : SVC_ERR_INVALID_PARAM;
}

int CServiceManager::TempModifyElement(const CPlanTemplateBean& tmpl)
{
    if (int rc = m_pSite->enter("TempModifyElement"))
        return rc;
    torvel::Guard guard(m_pSite, "TempModifyElement");
    guard.params(tmpl.m_strName);
    if (int rc = guard.refused())
        return rc;
    if (!ValidTemplateId(tmpl.m_nId) || schedules::CheckPlan(tmpl.m_plan) != SVC_OK)
        return guard.done(SVC_ERR_INVALID_PARAM);
    CPlanTemplateBean stored = tmpl;
    stored.m_strName = std::string(tmpl.m_strName.c_str()); // a text ends at its first NUL
    // Judged against the stored row inside the transaction that replaces it.
    int nCode = SVC_OK;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT data FROM plan_template WHERE id=?");
        st.bind(1, tmpl.m_nId);
        if (!st.next()) {
            nCode = st.failed() ? SVC_ERR_DB_OPERATION : SVC_ERR_NOT_FOUND;
            return false;
        }
        // "All Day" and "Work Day" are the library's own: their names may change, their plans not.
        if (tmpl.m_nId == 1 || tmpl.m_nId == 2) {
            CPlanTemplateBean current;
            schedules::TemplateFromJson(st.bytes(0), current);
            if (current.m_plan != tmpl.m_plan) {
                nCode = SVC_ERR_INVALID_PARAM;
                return false;
            }
        }
        return schedules::WriteTemplateRow(db, stored);
    });
    if (nCode != SVC_OK)
        return guard.done(nCode);
    return guard.done(bOk ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::CameraGetLocalRecordPlan(long long lChn, CLocalRecordPlanBean& plan) const
{
    if (int rc = m_pSite->enter("CameraGetLocalRecordPlan"))
        return rc;
    const PlanCamera cam = FindPlanCamera(m_pSite, lChn);
    if (cam.nCode == SVC_ERR_CAMERA_NOT_EXIST)
        return cam.nCode;
    CLocalRecordPlanBean read = DefaultPlan(cam);
    bool bLocked = false;
    schedules::ReadLocalPlan(m_pSite, lChn, read, bLocked);
    // A camera that keeps its plan to itself still shows it.
    plan = read;
    if (cam.nCode != SVC_OK)
        return cam.nCode;
    return bLocked ? SVC_ERR_NOT_SUPPORTED : SVC_OK;
}

int CServiceManager::CameraGetDefaultLocalRecordPlan(long long lChn, CLocalRecordPlanBean& plan) const
{
    if (int rc = m_pSite->enter("CameraGetDefaultLocalRecordPlan"))
        return rc;
    const PlanCamera cam = FindPlanCamera(m_pSite, lChn);
    if (cam.nCode == SVC_ERR_CAMERA_NOT_EXIST)
        return cam.nCode;
    plan = DefaultPlan(cam);
    return cam.nCode;
}

int CServiceManager::CameraSetLocalRecordPlan(long long lChn, const CLocalRecordPlanBean& plan) const
{
    if (int rc = m_pSite->enter("CameraSetLocalRecordPlan"))
        return rc;
    torvel::Guard guard(m_pSite, "CameraSetLocalRecordPlan", {lChn});
    guard.params(guard.deviceName(), guard.resourceName(), guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    const PlanCamera cam = FindPlanCamera(m_pSite, lChn);
    if (cam.nCode != SVC_OK)
        return guard.done(cam.nCode);
    if (schedules::CheckPlan(plan.m_plan) != SVC_OK)
        return guard.done(SVC_ERR_INVALID_PARAM);
    return guard.done(StoreLocalPlan(m_pSite, lChn, plan));
}

int CServiceManager::CopyRecplan(const std::list<long long>& lstChn, const CLocalRecordPlanBean& plan, int nMode)
{
    (void)nMode;
    if (int rc = m_pSite->enter("CopyRecplan"))
        return rc;
    torvel::Guard guard(m_pSite, "CopyRecplan", std::vector<long long>(lstChn.begin(), lstChn.end()));
    for (const auto& name : guard.resourceNames())
        guard.also(name.second, name.first, name.second);
    if (int rc = guard.refused())
        return rc;
    if (lstChn.empty() || schedules::CheckPlan(plan.m_plan) != SVC_OK)
        return guard.done(SVC_ERR_INVALID_PARAM);
    Site* pSite = m_pSite;
    // Each camera is judged when its turn comes: it may go offline while the task runs.
    m_pSite->startBatch(
        std::vector<CHN_ID>(lstChn.begin(), lstChn.end()),
        [pSite, plan](CHN_ID lChn) {
            const PlanCamera cam = FindPlanCamera(pSite, lChn);
            if (cam.nCode != SVC_OK)
                return cam.nCode;
            if (!cam.bOnline)
                return static_cast<int>(SVC_ERR_CAMERA_OFFLINE);
            return StoreLocalPlan(pSite, lChn, plan);
        },
        200);
    return guard.done(SVC_OK);
}
