// Alarm plans, and the schedule templates as the plans name them.

#include "ServiceManager.h"

#include "site/AlarmPlans.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <sqlite3.h>

#include <vector>

using torvel::Site;
namespace plans = torvel::plans;

namespace {

// Both callers in this file call this only after their write has returned true, so observers never
// hear of a change that was rolled back. It posts one event per id, in list order, all on the
// alarm plan group.
void RaisePlanEvents(Site* pSite, int nEvent, const std::vector<long long>& lstPlan)
{
    for (long long lPlan : lstPlan)
        pSite->events().post(EVENT_GROUP_ALARM_PLAN, CEventBean(nEvent, lPlan));
}

// Runs a batch over the plans, each entry in its own right; one transaction for all of them.
int RunPlanBatch(Site* pSite, const char* pszOp, std::list<CBatchTaskResult>& lstPlan, const char* pszSql, int nValue,
                 int nEvent)
{
    // These are filled inside the write callback and cleared at its top. What they hold afterwards
    // therefore reflects only the last pass the store ran, and never an append to an earlier one.
    std::vector<int> codes;
    std::vector<long long> done;
    // All entries and, on delete, their rules go into one write. A failing statement for any entry
    // therefore leaves none of the batch stored.
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        codes.clear();
        done.clear();
        // The statement is prepared once and rebound for each entry. Each bind replaces the
        // previous entry's values before the next run.
        torvel::Stmt st(db, pszSql);
        for (const CBatchTaskResult& r : lstPlan) {
            // Each id goes through its own fault check. A refused id keeps the refusal code and
            // skips the statement, while the other ids still run.
            int nCode = pSite->faults().checkId(pszOp, r.m_lId);
            if (nCode == SVC_OK) {
                // The sign of nValue picks the statement shape. A value of 0 or more binds it to
                // ?1 and the id to ?2, as the UPDATE expects. A negative value binds only the id
                // to ?1, as the DELETE expects. Enable passes 0 or 1, and delete passes -1.
                if (nValue >= 0)
                    st.bind(1, nValue).bind(2, r.m_lId);
                else
                    st.bind(1, r.m_lId);
                // A statement error ends the whole callback with false. No entry gets a code and
                // nothing of the batch is kept.
                if (!st.run())
                    return false;
                // A statement that touched no row marks only that entry. For ids 4 and 9 where 9
                // does not exist, codes becomes {OK, NOT_FOUND} and done becomes {4}.
                nCode = sqlite3_changes(db) > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
            }
            codes.push_back(nCode);
            if (nCode == SVC_OK)
                done.push_back(r.m_lId);
        }
        // Only the delete form removes the rules of the plans it deleted. It does this in the same
        // transaction, so a rule failure also undoes the plan rows.
        if (nValue < 0) {
            torvel::Stmt rules(db, "DELETE FROM alarm_rule WHERE plan=?");
            for (long long lPlan : done) {
                if (!rules.bind(1, lPlan).run())
                    return false;
            }
        }
        return true;
    });
    // On a failed write the caller's entries keep the codes they came with, and no event is
    // posted.
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    // Each pass of the loop above pushed exactly one code per entry, in list order. Walking both
    // lists together therefore pairs every entry with its own code.
    auto itCode = codes.begin();
    for (CBatchTaskResult& r : lstPlan)
        r.m_nErrCode = *itCode++;
    RaisePlanEvents(pSite, nEvent, done);
    return SVC_OK;
}

// An unnamed template is listed as the schedule pages list it.
std::string TemplateName(long long lId, const std::string& strName)
{
    // A stored non-empty name is returned unchanged. An empty one becomes a generated label: id 5
    // gives "Template 3".
    return strName.empty() ? "Template " + std::to_string(lId - 2) : strName;
}

// The stored templates' names only: the plan list asks for one on every paint of a row, and
// the week plan beside the name is of no use to it.
bool ReadTemplateNames(Site* pSite, const long long* pId, std::list<CPlanTemplateInfo>& lstInfo)
{
    // This stays false if the read callback never runs.
    bool bOk = false;
    pSite->store().read([&](sqlite3* db) {
        // With pId set, the query reads that one row; without it, every template in ascending id
        // order. Only the name inside the JSON data column is extracted.
        torvel::Stmt st(db, pId ? "SELECT id, json_extract(data, '$.name') FROM plan_template WHERE id=?"
                                : "SELECT id, json_extract(data, '$.name') FROM plan_template ORDER BY id");
        if (pId)
            st.bind(1, *pId);
        // Rows are gathered in a local list and spliced only after a clean finish. On a statement
        // error the caller's list gets nothing. On success the rows are appended after whatever
        // the caller already held.
        std::list<CPlanTemplateInfo> lstRead;
        while (st.next()) {
            CPlanTemplateInfo info;
            info.m_lTemplateId = st.i64(0);
            info.m_strName = TemplateName(info.m_lTemplateId, st.text(1));
            lstRead.push_back(info);
        }
        bOk = st.ok() && !st.failed();
        if (bOk)
            lstInfo.splice(lstInfo.end(), lstRead);
    });
    return bOk;
}

} // namespace

int CServiceManager::AlarmGetAllPlans(std::list<CAlarmPlanInfo>& lstPlan)
{
    // The enter gate comes first, and its nonzero code is returned as it is. Read calls take no
    // Guard.
    if (int rc = m_pSite->enter("AlarmGetAllPlans"))
        return rc;
    return plans::ReadAllPlans(m_pSite, lstPlan) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int CServiceManager::AlarmGetPlan(long long lPlanId, CAlarmPlanBean& plan)
{
    if (int rc = m_pSite->enter("AlarmGetPlan"))
        return rc;
    // Any failure of the read, not only a missing plan, is reported as NOT_FOUND.
    return plans::ReadPlan(m_pSite, lPlanId, plan) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::AlarmAddPlan(CAlarmPlanBean& plan)
{
    if (int rc = m_pSite->enter("AlarmAddPlan"))
        return rc;
    // From here on every return goes through guard.done, so the guard sees each outcome, refusals
    // of validation included.
    torvel::Guard guard(m_pSite, "AlarmAddPlan");
    if (int rc = guard.refused())
        return rc;
    // Validation runs before anything is written.
    if (int nCheck = plans::CheckPlan(plan))
        return guard.done(nCheck);
    // The insert works on a copy, and the caller's plan is overwritten only after the write
    // succeeded. What InsertPlan fills in, such as m_lPlanId, reaches the caller and the event
    // from that copy.
    CAlarmPlanBean written = plan;
    int nCode = SVC_OK;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) { return plans::InsertPlan(db, written, nCode); });
    // A code set by InsertPlan wins over the generic database error.
    if (!bOk)
        return guard.done(nCode != SVC_OK ? nCode : SVC_ERR_DB_OPERATION);
    plan = written;
    RaisePlanEvents(m_pSite, EVENT_ALARM_PLAN_ADDED, {plan.m_lPlanId});
    return guard.done(SVC_OK);
}

int CServiceManager::AlarmModifyPlan(long long lPlanId, const CAlarmPlanBean& plan)
{
    if (int rc = m_pSite->enter("AlarmModifyPlan"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmModifyPlan");
    if (int rc = guard.refused())
        return rc;
    if (int nCheck = plans::CheckPlan(plan))
        return guard.done(nCheck);
    int nCode = SVC_OK;
    // The replace reads the caller's plan as it is; nothing is written back to it.
    const bool bOk = m_pSite->store().write([&](sqlite3* db) { return plans::ReplacePlan(db, lPlanId, plan, nCode); });
    if (!bOk)
        return guard.done(nCode != SVC_OK ? nCode : SVC_ERR_DB_OPERATION);
    RaisePlanEvents(m_pSite, EVENT_ALARM_PLAN_CHANGED, {lPlanId});
    return guard.done(SVC_OK);
}

int CServiceManager::AlarmDelPlan(std::list<CBatchTaskResult>& lstPlan)
{
    if (int rc = m_pSite->enter("AlarmDelPlan"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmDelPlan");
    if (int rc = guard.refused())
        return rc;
    // -1 selects the DELETE form of the batch and the removal of the plans' rules.
    return guard.done(RunPlanBatch(m_pSite, "AlarmDelPlan", lstPlan, "DELETE FROM alarm_plan WHERE id=?", -1,
                        EVENT_ALARM_PLAN_ADDED));
}

int CServiceManager::AlarmEnablePlan(int bEnable, std::list<CBatchTaskResult>& lstPlan)
{
    if (int rc = m_pSite->enter("AlarmEnablePlan"))
        return rc;
    torvel::Guard guard(m_pSite, "AlarmEnablePlan");
    if (int rc = guard.refused())
        return rc;
    // bEnable is reduced to 0 or 1. That value, being 0 or more, selects the UPDATE form and is
    // what gets stored.
    return guard.done(RunPlanBatch(m_pSite, "AlarmEnablePlan", lstPlan, "UPDATE alarm_plan SET enable=? WHERE id=?",
                        bEnable != 0 ? 1 : 0, EVENT_ALARM_PLAN_CHANGED));
}

int CServiceManager::CheckAlarmNameExit(const CAlarmPlanInfo& info)
{
    if (int rc = m_pSite->enter("CheckAlarmNameExit"))
        return rc;
    bool bTaken = false;
    bool bOk = false;
    // A failed read reports a database error rather than a free name.
    m_pSite->store().read([&](sqlite3* db) { bOk = plans::NameTaken(db, info.m_strName, info.m_lPlanId, bTaken); });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    return bTaken ? SVC_ERR_OBJ_NAME_EXISTS : SVC_OK;
}

int CServiceManager::TempGetInfo(long long lTemplateId, CPlanTemplateInfo& info)
{
    if (int rc = m_pSite->enter("TempGetInfo"))
        return rc;
    std::list<CPlanTemplateInfo> lstRead;
    // Passing the id selects the single-row query.
    if (!ReadTemplateNames(m_pSite, &lTemplateId, lstRead))
        return SVC_ERR_DB_OPERATION;
    // A clean read that found no row is reported as NOT_FOUND.
    if (lstRead.empty())
        return SVC_ERR_NOT_FOUND;
    info = lstRead.front();
    return SVC_OK;
}

int CServiceManager::TemplateGetAll(std::list<CPlanTemplateInfo>& lstInfo)
{
    if (int rc = m_pSite->enter("TemplateGetAll"))
        return rc;
    // Templates are appended to whatever lstInfo already holds.
    return ReadTemplateNames(m_pSite, nullptr, lstInfo) ? SVC_OK : SVC_ERR_DB_OPERATION;
}
