#pragma once
// Alarm plans in the store: one row per plan and one per rule, the rule's eight action lists
// kept whole as it was given. Nothing is kept in memory: every call reads or writes its rows,
// each change in one transaction, so that the name check and the write cannot be parted.

#include "AlarmBeans.h"

#include <QByteArray>

#include <list>
#include <vector>

struct sqlite3;

namespace torvel {

class Site;

namespace plans {

const int kMaxSources = 128;
const int kMaxActionsOfKind = 16;
const int kMaxPlanActions = 256;
const int kMaxName = 64;
const int kMaxText = 128;

// The rule's action lists as stored, and back; every field of every element, the base fields
// and the kinds nobody edits included.
QByteArray ActionsToJson(const CLinkActSet& act);
void ActionsFromJson(const QByteArray& data, CLinkActSet& act);

// SVC_OK when the plan may be stored as given (lengths, limits, no repeated source), else its
// code. The template and the name are judged against the store by the writers.
int CheckPlan(const CAlarmPlanBean& plan);

// In a transaction the caller runs. Writes the plan's id and its rules' ids; the seed's too.
// nCode gets the refusal (an unknown template, a taken name, an id space used up).
bool InsertPlan(sqlite3* db, CAlarmPlanBean& plan, int& nCode);
// Replaces a stored plan: kept rules by their ids, -1 rules new, the others removed.
bool ReplacePlan(sqlite3* db, long long lPlanId, const CAlarmPlanBean& plan, int& nCode);
// Takes a deleted alarm-to-wall task out of every rule's wall actions, as the task's deletion
// does in the same transaction, so that no plan is left naming it; the plans changed are added
// to lstPlan once each.
bool DropTask(sqlite3* db, long long lTaskId, std::vector<long long>& lstPlan);
// Whether another plan than lPlanId carries the name.
bool NameTaken(sqlite3* db, const std::string& strName, long long lPlanId, bool& bTaken);

// Reads; false when there is no such plan (or the store failed).
bool ReadPlan(Site* pSite, long long lPlanId, CAlarmPlanBean& plan);
bool ReadAllPlans(Site* pSite, std::list<CAlarmPlanInfo>& lstPlan);

} // namespace plans
} // namespace torvel
