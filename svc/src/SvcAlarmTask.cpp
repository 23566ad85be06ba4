// Alarm-to-wall tasks: layouts of windows with their channels, stored per wall for alarm plans
// to play; nothing here reaches a wall's decoder.

#include "ServiceManager.h"

#include "site/AlarmPlans.h"
#include "site/AlarmTasks.h"
#include "site/Rights.h"
#include "site/Site.h"
#include "site/WallAccess.h"

#include <sqlite3.h>

#include <functional>
#include <vector>

using torvel::Site;
namespace tasks = torvel::tasks;

namespace {

void RaiseTaskEvents(Site* pSite, const std::vector<long long>& lstTask)
{
    for (long long lTask : lstTask)
        pSite->events().post(EVENT_GROUP_ALARM_PLAN, CEventBean(EVENT_ALARM_TASK_CHANGED, lTask));
}

// SVC_OK when the task names a wall of the site.
int CheckWall(Site* pSite, WALL_ID lWall)
{
    torvel::Locked walls(pSite);
    return walls.find(lWall) ? SVC_OK : walls.missing();
}

// Adding and modifying: the checks, real ids for the windows that have none, one write, and
// the stored record handed back with its event. The caller's record is untouched on a refusal.
int StoreTask(Site* pSite, CVideoWallScene& task,
              const std::function<bool(sqlite3*, CVideoWallScene&, int&)>& write)
{
    CVideoWallScene written = task;
    if (int nCheck = tasks::CheckTask(written))
        return nCheck;
    if (int nWall = CheckWall(pSite, written.m_lWallId))
        return nWall;
    tasks::GiveWindowIds(written);
    int nCode = SVC_OK;
    if (!pSite->store().write([&](sqlite3* db) { return write(db, written, nCode); }))
        return nCode != SVC_OK ? nCode : SVC_ERR_DB_OPERATION;
    task = written;
    RaiseTaskEvents(pSite, {task.m_lSceneId});
    return SVC_OK;
}

} // namespace

int CServiceManager::AlarmGetAllTasks(std::list<CVideoWallSceneInfo>& lstTask)
{
    if (int rc = m_pSite->enter("AlarmGetAllTasks"))
        return rc;
    return tasks::ReadAllTasks(m_pSite, lstTask) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int CServiceManager::AlarmGetTask(long long lTaskId, CVideoWallScene& task)
{
    if (int rc = m_pSite->enter("AlarmGetTask"))
        return rc;
    return tasks::ReadTask(m_pSite, lTaskId, task) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::AlarmAddTask(CVideoWallScene& task)
{
    if (int rc = m_pSite->enter("AlarmAddTask"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmAddTask");
    if (int rc = guard.refused())
        return rc;
    return guard.done(StoreTask(m_pSite, task, tasks::InsertTask));
}

int CServiceManager::AlarmModifyTask(CVideoWallScene& task)
{
    if (int rc = m_pSite->enter("AlarmModifyTask"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmModifyTask");
    if (int rc = guard.refused())
        return rc;
    return guard.done(StoreTask(m_pSite, task, tasks::ReplaceTask));
}

int CServiceManager::AlarmDelTask(std::list<CBatchTaskResult>& lstTask)
{
    if (int rc = m_pSite->enter("AlarmDelTask"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmDelTask");
    if (int rc = guard.refused())
        return rc;
    std::vector<int> codes;
    std::vector<long long> done;
    std::vector<long long> plansChanged;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        codes.clear();
        done.clear();
        plansChanged.clear();
        torvel::Stmt st(db, "DELETE FROM alarm_task WHERE id=?");
        for (const CBatchTaskResult& r : lstTask) {
            int nCode = m_pSite->faults().checkId("AlarmDelTask", r.m_lId);
            if (nCode == SVC_OK) {
                if (!st.bind(1, r.m_lId).run())
                    return false;
                nCode = sqlite3_changes(db) > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
            }
            codes.push_back(nCode);
            if (nCode == SVC_OK)
                done.push_back(r.m_lId);
        }
        // A plan naming a task that is gone could not be saved again as it stands: the task
        // leaves the plans with its row.
        for (long long lTask : done) {
            if (!torvel::plans::DropTask(db, lTask, plansChanged))
                return false;
        }
        return true;
    });
    if (!bOk)
        return guard.done(SVC_ERR_DB_OPERATION);
    auto itCode = codes.begin();
    for (CBatchTaskResult& r : lstTask)
        r.m_nErrCode = *itCode++;
    RaiseTaskEvents(m_pSite, done);
    for (long long lPlan : plansChanged)
        m_pSite->events().post(EVENT_GROUP_ALARM_PLAN, CEventBean(EVENT_ALARM_PLAN_CHANGED, lPlan));
    return guard.done(SVC_OK);
}
