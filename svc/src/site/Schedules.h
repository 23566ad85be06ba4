#pragma once
// Recording schedules in the store: the schedule templates by id (0 … 19) and the local
// recording plan of each camera by channel id. Nothing is kept in memory: every call reads or
// writes its rows, each change in one transaction.

#include "ScheduleBeans.h"

#include <QByteArray>

struct sqlite3;

namespace torvel {

class Site;

namespace schedules {

const long long kMaxTemplateId = 19;
const int kMaxHolidays = 16;

// The built-in templates' plans: every row 00:00 to 24:00, and Monday to Friday 08:00 to 18:00.
CPlanBean AllDayPlan();
CPlanBean WorkDayPlan();

// SVC_OK when the plan can be stored: every period empty or "hh:mm:ss" up to "24:00:00" and
// beginning before it ends (both 0 is an empty period), the dated holidays "yyyy-MM-dd" in
// strictly ascending order and at most 16 of them; SVC_ERR_INVALID_PARAM otherwise.
int CheckPlan(const CPlanBean& plan);

QByteArray TemplateToJson(const CPlanTemplateBean& t);
void TemplateFromJson(const QByteArray& data, CPlanTemplateBean& t);
QByteArray LocalPlanToJson(const CLocalRecordPlanBean& p);
void LocalPlanFromJson(const QByteArray& data, CLocalRecordPlanBean& p);

// Rows, inside a transaction the caller runs (the seed's among them). A locked plan belongs to
// a camera that reports its plan but takes no new one.
bool WriteTemplateRow(sqlite3* db, const CPlanTemplateBean& t);
bool WriteLocalPlanRow(sqlite3* db, CHN_ID lChn, const CLocalRecordPlanBean& p, bool bLocked);
// The demo templates of a seeded site, beside the library's own "All Day" and "Work Day" that the
// store's schema brings: two of the operator's own.
bool WriteSeedTemplates(sqlite3* db);

// Reads; false when there is no such row (or the store is closed).
bool ReadTemplate(Site* pSite, long long lId, CPlanTemplateBean& t);
bool ReadLocalPlan(Site* pSite, CHN_ID lChn, CLocalRecordPlanBean& p, bool& bLocked);
// The stored template ids in ascending order.
bool ReadTemplateIds(Site* pSite, std::list<long long>& lstId);

} // namespace schedules
} // namespace torvel
