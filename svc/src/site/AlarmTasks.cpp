/*
 * Stores each alarm-to-wall task as a JSON blob in its own row. The blob holds the wall's scene
 * form from Walls under "scene", plus a "task" array with the wall-sequence flag, the wall
 * sequence id and one entry per window in list order. Each window entry holds its sequence id, its
 * paused flag and each pane's play kind and handle. TaskFromJson rebuilds the scene first, then
 * lays the extras onto windows by position and onto panes by key, so it relies on SceneFromJson
 * giving the windows back in the order SceneToJson wrote them. The writers run inside the caller's
 * transaction, while the readers open their own read on the site's store.
 */
#include "AlarmTasks.h"

#include "Site.h"
#include "Walls.h"

#include "SvcErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <sqlite3.h>

#include <algorithm>

namespace torvel {
namespace tasks {

namespace {

// 64-bit values travel as texts: a JSON number keeps only 53 bits.
QJsonValue Big(long long v)
{
    // A value above 2^53, such as 9007199254740993, stays exact as the text "9007199254740993".
    return QString::number(v);
}

long long BigOf(const QJsonValue& v)
{
    // A missing or non-text value gives an empty string here, which toLongLong turns into 0.
    return v.toString().toLongLong();
}

int TextLength(const std::string& s)
{
    // Counts UTF-16 units of the text decoded from UTF-8, not bytes, so an accented letter counts
    // as one.
    return QString::fromStdString(s).size();
}

const char* const kTaskKey = "task";

} // namespace

// The wall's scene form carries the layout; the values a wall forgets between runs (what each
// pane plays, the sequences) ride beside it, window by window and pane by pane in the same order.
QByteArray TaskToJson(const CVideoWallScene& task)
{
    QJsonObject o;
    o.insert(QLatin1String("scene"), QJsonDocument::fromJson(Walls::SceneToJson(task)).object());
    QJsonArray wnds;
    for (const CVideoWallSceneWndBean& w : task.m_listWnd) {
        QJsonArray kinds;
        for (const auto& kv : w.m_mapSubWnd)
            kinds.append(QJsonArray{kv.first, kv.second.m_nPlayKind, kv.second.m_nPlayHandle});
        // Each window is stored as [sequence id, paused flag, panes] and is read back by its
        // position in the list.
        wnds.append(QJsonArray{Big(w.m_lSeqId), w.m_bSeqPaused, kinds});
    }
    o.insert(QLatin1String(kTaskKey), QJsonArray{task.m_bWallSeqRun, Big(task.m_lWallSeqId), wnds});
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void TaskFromJson(const QByteArray& data, CVideoWallScene& task)
{
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    // Reset first so that fields missing from the JSON keep their defaults instead of whatever
    // task held before.
    task = CVideoWallScene();
    Walls::SceneFromJson(QJsonDocument(o.value(QLatin1String("scene")).toObject()).toJson(QJsonDocument::Compact),
                         task);
    const QJsonArray extra = o.value(QLatin1String(kTaskKey)).toArray();
    // With no "task" array, each at() gives an undefined value, so these fields read as 0 or
    // false.
    task.m_bWallSeqRun = extra.at(0).toInt(0);
    task.m_lWallSeqId = BigOf(extra.at(1));
    const QJsonArray wnds = extra.at(2).toArray();
    int i = 0;
    for (CVideoWallSceneWndBean& w : task.m_listWnd) {
        // A window beyond the end of the stored array gets an empty array and keeps the values
        // from the scene form.
        const QJsonArray a = wnds.at(i++).toArray();
        w.m_lSeqId = BigOf(a.at(0));
        w.m_bSeqPaused = a.at(1).toInt(0);
        for (const QJsonValue& v : a.at(2).toArray()) {
            const QJsonArray k = v.toArray();
            auto it = w.m_mapSubWnd.find(k.at(0).toInt());
            // Panes that the scene form does not have are skipped, not added.
            if (it == w.m_mapSubWnd.end())
                continue;
            it->second.m_nPlayKind = k.at(1).toInt(0);
            it->second.m_nPlayHandle = k.at(2).toInt(0);
        }
    }
}

int CheckTask(const CVideoWallScene& task)
{
    const int nName = TextLength(task.m_strName);
    // The name must be 1 to kMaxName characters long; the remark may be empty, up to kMaxRemark.
    if (nName < 1 || nName > kMaxName || TextLength(task.m_strRemark) > kMaxRemark)
        return SVC_ERR_INVALID_PARAM;
    return SVC_OK;
}

void GiveWindowIds(CVideoWallScene& task)
{
    // For window ids {3, -1, 0, 7} the highest is 7, so -1 gets 8 and 0 gets 9. Because lMax
    // starts at 0, a task whose windows are all new numbers them 1, 2 and so on.
    long long lMax = 0;
    for (const CVideoWallSceneWndBean& w : task.m_listWnd)
        lMax = std::max(lMax, w.m_lWndId);
    for (CVideoWallSceneWndBean& w : task.m_listWnd) {
        if (w.m_lWndId <= 0)
            w.m_lWndId = ++lMax;
    }
}

bool InsertTask(sqlite3* db, CVideoWallScene& task, int& nCode)
{
    // the row's id and wall are the task's; what the layout carries of them is not read back
    Stmt st(db, "INSERT INTO alarm_task(wall, data) VALUES(?,?)");
    if (!st.bind(1, task.m_lWallId).bind(2, TaskToJson(task)).run())
        return false;
    // The row has already been inserted when an id above kMaxId is refused here with
    // SVC_ERR_RANGE.
    const long long lId = sqlite3_last_insert_rowid(db);
    if (lId > kMaxId) {
        nCode = SVC_ERR_RANGE;
        return false;
    }
    task.m_lSceneId = lId;
    return true;
}

bool ReplaceTask(sqlite3* db, const CVideoWallScene& task, int& nCode)
{
    Stmt st(db, "UPDATE alarm_task SET wall=?, data=? WHERE id=?");
    if (!st.bind(1, task.m_lWallId).bind(2, TaskToJson(task)).bind(3, task.m_lSceneId).run())
        return false;
    // An UPDATE that matches no id still succeeds, so a count of 0 changed rows is what tells a
    // missing task apart.
    if (sqlite3_changes(db) == 0) {
        nCode = SVC_ERR_NOT_FOUND;
        return false;
    }
    return true;
}

bool ReadTask(Site* pSite, long long lTaskId, CVideoWallScene& task)
{
    bool bFound = false;
    pSite->store().read([&](sqlite3* db) {
        Stmt st(db, "SELECT id, wall, data FROM alarm_task WHERE id=?");
        st.bind(1, lTaskId);
        if (!st.next())
            return;
        // Decoded into a local first and copied to task only when a row is found, so task is
        // untouched on a miss. The id and wall then come from the columns, not from the layout.
        CVideoWallScene read;
        TaskFromJson(st.bytes(2), read);
        read.m_lSceneId = st.i64(0);
        read.m_lWallId = st.i64(1);
        task = read;
        bFound = true;
    });
    return bFound;
}

bool ReadAllTasks(Site* pSite, std::list<CVideoWallSceneInfo>& lstTask)
{
    bool bOk = false;
    pSite->store().read([&](sqlite3* db) {
        // the summary fields only: the list asks for every task, and the layouts are of no use to it
        Stmt st(db, "SELECT id, wall, json_extract(data, '$.scene.name'), json_extract(data, '$.scene.remark'),"
                    " json_extract(data, '$.scene.reserved') FROM alarm_task ORDER BY id");
        // Rows collect in a local list and are spliced onto lstTask only if the whole read
        // succeeded. lstTask is appended to, not cleared.
        std::list<CVideoWallSceneInfo> lstRead;
        while (st.next()) {
            CVideoWallSceneInfo info;
            info.m_lSceneId = st.i64(0);
            info.m_lWallId = st.i64(1);
            info.m_strName = st.text(2);
            info.m_strRemark = st.text(3);
            info.m_nReserved = st.i32(4);
            lstRead.push_back(info);
        }
        bOk = st.ok() && !st.failed();
        if (bOk)
            lstTask.splice(lstTask.end(), lstRead);
    });
    return bOk;
}

} // namespace tasks
} // namespace torvel
