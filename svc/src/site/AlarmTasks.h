#pragma once
// Alarm-to-wall tasks in the store: one row per task, its wall and its whole layout. A task is
// a plan of what a wall shows on alarm, so unlike a wall's own scenes it keeps what each pane
// is to play and the windows' sequences as they were given.

#include "VideoWallBeans.h"

#include <QByteArray>

#include <list>

struct sqlite3;

namespace torvel {

class Site;

namespace tasks {

const int kMaxName = 64;
const int kMaxRemark = 128;

QByteArray TaskToJson(const CVideoWallScene& task);
void TaskFromJson(const QByteArray& data, CVideoWallScene& task);

// SVC_OK when the task's own fields may be stored (name and remark lengths), else its code.
int CheckTask(const CVideoWallScene& task);
// Windows without an id of their own (temporary negative ones, or 0) get one above every id
// the task holds, in list order.
void GiveWindowIds(CVideoWallScene& task);

// In a transaction the caller runs. InsertTask writes the task's id; false with nCode set when
// the id space is used up.
bool InsertTask(sqlite3* db, CVideoWallScene& task, int& nCode);
// false with nCode SVC_ERR_NOT_FOUND when there is no such task.
bool ReplaceTask(sqlite3* db, const CVideoWallScene& task, int& nCode);

// Reads; false when there is no such task (or the store failed).
bool ReadTask(Site* pSite, long long lTaskId, CVideoWallScene& task);
bool ReadAllTasks(Site* pSite, std::list<CVideoWallSceneInfo>& lstTask);

} // namespace tasks
} // namespace torvel
