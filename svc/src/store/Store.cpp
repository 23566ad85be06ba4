#include "Store.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>
#include <sqlite3.h>

namespace torvel {

namespace {

void LogDbError(sqlite3* db, const char* what)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, "svc/store", __LINE__,
                            "%s: %s", what, db ? sqlite3_errmsg(db) : "no database");
}

// The rows the library itself provides, written by the migration that adds their family and
// again, where missing, by a later one for stores that passed that migration without them. Each
// is inserted only where its id is free: the operator's changes to them stay.
//
// The library's own schedule templates: "All Day" (every day, the holiday row included, round
// the clock) and "Work Day" (Monday to Friday, 08:00 to 18:00), in the stored form of a template.
#define TORVEL_NO_PERIODS ",{},{},{},{},{},{},{}]}"
#define TORVEL_ALL_DAY "{\"periods\":[{\"end\":\"24:00:00\"}" TORVEL_NO_PERIODS
#define TORVEL_WORK_DAY "{\"periods\":[{\"begin\":\"08:00:00\",\"end\":\"18:00:00\"}" TORVEL_NO_PERIODS
#define TORVEL_NO_DAY "{\"periods\":[{}" TORVEL_NO_PERIODS
#define TORVEL_BUILT_IN_TEMPLATES                                                                              \
    "INSERT OR IGNORE INTO plan_template(id, data) VALUES"                                                     \
    " (1, '{\"name\":\"All Day\",\"plan\":{\"days\":[" TORVEL_ALL_DAY "," TORVEL_ALL_DAY "," TORVEL_ALL_DAY         \
    "," TORVEL_ALL_DAY "," TORVEL_ALL_DAY "," TORVEL_ALL_DAY "," TORVEL_ALL_DAY "," TORVEL_ALL_DAY "]}}'),"        \
    " (2, '{\"name\":\"Work Day\",\"plan\":{\"days\":[" TORVEL_NO_DAY "," TORVEL_WORK_DAY "," TORVEL_WORK_DAY      \
    "," TORVEL_WORK_DAY "," TORVEL_WORK_DAY "," TORVEL_WORK_DAY "," TORVEL_NO_DAY "," TORVEL_NO_DAY "]}}');"
// The five custom attributes of face library members, enabled, under their default names.
#define TORVEL_BUILT_IN_FACE_ATTRIBUTES                                                                        \
    "INSERT OR IGNORE INTO face_prop(id, enable, name) VALUES"                                                 \
    " (1, 1, 'Attribute1'), (2, 1, 'Attribute2'), (3, 1, 'Attribute3'), (4, 1, 'Attribute4'),"                \
    " (5, 1, 'Attribute5');"

// Forward migrations, applied in order; entry i brings the schema to version i + 1.
const char* const kMigrations[] = {
    // 1: organisation tree, devices and channels, users, configuration, history, settings
    "CREATE TABLE org(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, type INTEGER NOT NULL,"
    "                 name TEXT NOT NULL, ord INTEGER NOT NULL);"
    "CREATE TABLE device(id INTEGER PRIMARY KEY, org INTEGER NOT NULL, ord INTEGER NOT NULL, data TEXT NOT NULL);"
    "CREATE TABLE channel(id INTEGER PRIMARY KEY, dev INTEGER NOT NULL, data TEXT NOT NULL);"
    "CREATE INDEX channel_dev ON channel(dev);"
    "CREATE TABLE org_channel(org INTEGER NOT NULL, chn INTEGER NOT NULL, ord INTEGER NOT NULL,"
    "                         PRIMARY KEY(org, chn));"
    "CREATE TABLE preset(chn INTEGER NOT NULL, num INTEGER NOT NULL, name TEXT NOT NULL, PRIMARY KEY(chn, num));"
    "CREATE TABLE user(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, pwhash TEXT NOT NULL,"
    "                  level INTEGER NOT NULL, data TEXT NOT NULL);"
    "CREATE TABLE sysconfig(id INTEGER PRIMARY KEY, data TEXT NOT NULL);"
    "CREATE TABLE history(user TEXT NOT NULL, pos INTEGER NOT NULL, chn INTEGER NOT NULL, PRIMARY KEY(user, pos));"
    "CREATE TABLE setting(key TEXT PRIMARY KEY, value TEXT NOT NULL);",
    // 2: raised alarms, for history queries and acknowledgement
    "CREATE TABLE alarm(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, subtype INTEGER NOT NULL,"
    "                   level INTEGER NOT NULL, src INTEGER NOT NULL, time INTEGER NOT NULL, src_name TEXT NOT NULL,"
    "                   checked INTEGER NOT NULL DEFAULT 0, check_user TEXT NOT NULL DEFAULT '',"
    "                   check_time TEXT NOT NULL DEFAULT '', remark TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX alarm_time ON alarm(time);",
    // 3: stored views and sequences
    "CREATE TABLE view(id INTEGER PRIMARY KEY, data TEXT NOT NULL);"
    "CREATE TABLE patrol(id INTEGER PRIMARY KEY, data TEXT NOT NULL);"
    "INSERT INTO view(id, data) VALUES"
    " (1, '{\"layout\":0,\"kind\":0,\"name\":\"1-Split\"}'),"
    " (2, '{\"layout\":3,\"kind\":0,\"name\":\"4-Split\"}'),"
    " (3, '{\"layout\":11,\"kind\":0,\"name\":\"9-Split\"}'),"
    " (4, '{\"layout\":15,\"kind\":0,\"name\":\"16-Split\"}'),"
    " (5, '{\"layout\":17,\"kind\":0,\"name\":\"25-Split\"}');",
    // 4: device groups; a member is a device, kept in group order
    "CREATE TABLE grp(id INTEGER PRIMARY KEY, name TEXT NOT NULL, ord INTEGER NOT NULL);"
    "CREATE TABLE grp_member(grp INTEGER NOT NULL, dev INTEGER NOT NULL, ord INTEGER NOT NULL,"
    "                        PRIMARY KEY(grp, dev));"
    "INSERT INTO grp(id, name, ord) VALUES (1, 'Default Group', 1);",
    // 5: PTZ patrol routes (number 0 is the recorded patrol) and guards
    "CREATE TABLE ptz_route(chn INTEGER NOT NULL, num INTEGER NOT NULL, data TEXT NOT NULL, PRIMARY KEY(chn, num));"
    "CREATE TABLE ptz_guard(chn INTEGER PRIMARY KEY, data TEXT NOT NULL);",
    // 6: the operation log
    "CREATE TABLE oplog(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, module INTEGER NOT NULL,"
    "                   result INTEGER NOT NULL, time TEXT NOT NULL, user TEXT NOT NULL, code INTEGER NOT NULL,"
    "                   p1 TEXT NOT NULL, p2 TEXT NOT NULL, devname TEXT NOT NULL);"
    "CREATE INDEX oplog_time ON oplog(time);",
    // 7: alarm linkages and alarm-input parameters
    "CREATE TABLE alarm_link(key TEXT PRIMARY KEY, data TEXT NOT NULL);"
    "CREATE TABLE alarm_input(dev INTEGER NOT NULL, num INTEGER NOT NULL, data TEXT NOT NULL,"
    "                         PRIMARY KEY(dev, num));",
    // 8: TV walls with their current content, and their saved scenes
    "CREATE TABLE wall(id INTEGER PRIMARY KEY, ord INTEGER NOT NULL, data TEXT NOT NULL);"
    "CREATE TABLE wall_scene(id INTEGER PRIMARY KEY, wall INTEGER NOT NULL, data TEXT NOT NULL);"
    "CREATE INDEX wall_scene_wall ON wall_scene(wall);",
    // 9: tags and locks on recordings; the local recordings and snapshots this client made
    "CREATE TABLE rec_tag(id INTEGER PRIMARY KEY AUTOINCREMENT, chn INTEGER NOT NULL, time INTEGER NOT NULL,"
    "                     name TEXT NOT NULL);"
    "CREATE INDEX rec_tag_chn ON rec_tag(chn, time);"
    "CREATE TABLE rec_lock(id INTEGER PRIMARY KEY AUTOINCREMENT, chn INTEGER NOT NULL, src INTEGER NOT NULL,"
    "                      begin INTEGER NOT NULL, end INTEGER NOT NULL, remarks TEXT NOT NULL);"
    "CREATE INDEX rec_lock_chn ON rec_lock(chn, begin);"
    "CREATE TABLE local_record(id INTEGER PRIMARY KEY AUTOINCREMENT, chn INTEGER NOT NULL, begin INTEGER NOT NULL,"
    "                          end INTEGER NOT NULL, path TEXT NOT NULL);"
    "CREATE INDEX local_record_chn ON local_record(chn, begin);"
    "CREATE TABLE snapshot(id INTEGER PRIMARY KEY AUTOINCREMENT, chn INTEGER NOT NULL, chn_no INTEGER NOT NULL,"
    "                      time INTEGER NOT NULL, path TEXT NOT NULL);"
    "CREATE INDEX snapshot_chn ON snapshot(chn, time);",
    // 10: where each stored PTZ preset points (pan, tilt and zoom in hundredths)
    "CREATE TABLE ptz_preset_pos(chn INTEGER NOT NULL, num INTEGER NOT NULL, pan INTEGER NOT NULL,"
    "                            tilt INTEGER NOT NULL, zoom INTEGER NOT NULL, PRIMARY KEY(chn, num));",
    // 11: the simulated cloud: accounts' own devices and their channels, sharings between
    // accounts, and this client's management and aliases of cloud devices
    "CREATE TABLE cloud_device(id INTEGER PRIMARY KEY, account TEXT NOT NULL, ord INTEGER NOT NULL,"
    "                          data TEXT NOT NULL);"
    "CREATE TABLE cloud_channel(id INTEGER PRIMARY KEY, dev INTEGER NOT NULL, data TEXT NOT NULL);"
    "CREATE INDEX cloud_channel_dev ON cloud_channel(dev);"
    "CREATE TABLE cloud_share(key TEXT PRIMARY KEY, dev INTEGER NOT NULL, receiver TEXT NOT NULL,"
    "                         permission TEXT NOT NULL, valid_until INTEGER NOT NULL, descr TEXT NOT NULL,"
    "                         ord INTEGER NOT NULL);"
    "CREATE TABLE cloud_managed(dev INTEGER PRIMARY KEY, account TEXT NOT NULL);"
    "CREATE TABLE cloud_alias(dev INTEGER PRIMARY KEY, alias TEXT NOT NULL);",
    // 12: e-maps: maps, hot zones and hot points with each map's view values, the map pictures
    // (their files lie in the picture folder), the alarms related to each hot point since it was
    // placed or cleared, and the next ids, which are never handed out twice
    "CREATE TABLE emap_element(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, kind INTEGER NOT NULL,"
    "                          reserved INTEGER NOT NULL, name TEXT NOT NULL, link INTEGER NOT NULL,"
    "                          x INTEGER NOT NULL, y INTEGER NOT NULL, color INTEGER NOT NULL,"
    "                          dev_code TEXT NOT NULL, cloud_user TEXT NOT NULL, hscroll INTEGER NOT NULL,"
    "                          vscroll INTEGER NOT NULL, zoom INTEGER NOT NULL);"
    "CREATE INDEX emap_element_parent ON emap_element(parent);"
    "CREATE TABLE emap_pic(id INTEGER PRIMARY KEY, name TEXT NOT NULL, file TEXT NOT NULL);"
    "CREATE TABLE emap_alarm(point INTEGER NOT NULL, alarm INTEGER NOT NULL, PRIMARY KEY(point, alarm));"
    "CREATE TABLE emap_next(kind TEXT PRIMARY KEY, id INTEGER NOT NULL);",
    // 13: recording schedules: the schedule templates by id, and each camera's local recording
    // plan (locked: the camera reports its plan but takes no new one)
    "CREATE TABLE plan_template(id INTEGER PRIMARY KEY, data TEXT NOT NULL);"
    "CREATE TABLE rec_plan(chn INTEGER PRIMARY KEY, locked INTEGER NOT NULL, data TEXT NOT NULL);"
    TORVEL_BUILT_IN_TEMPLATES,
    // 14: network-keyboard numbers of group cameras (with the stream the keyboard brings up) and
    // of video walls, keyed by the number
    "CREATE TABLE netkb_camera(num INTEGER PRIMARY KEY, camera INTEGER NOT NULL, stream INTEGER NOT NULL);"
    "CREATE TABLE netkb_wall(num INTEGER PRIMARY KEY, wall INTEGER NOT NULL);",
    // 15: face libraries with their members (photos inside), the custom attributes of members,
    // the monitoring tasks, and the face records: pass-through captures and alarms, with the
    // matched member's data as it was at the alarm; their pictures follow from the variant
    "CREATE TABLE face_lib(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, name TEXT NOT NULL,"
    "                      ord INTEGER NOT NULL);"
    "CREATE TABLE face_member(id INTEGER PRIMARY KEY AUTOINCREMENT, lib INTEGER NOT NULL, name TEXT NOT NULL,"
    "                         gender INTEGER NOT NULL, birth TEXT NOT NULL, country TEXT NOT NULL,"
    "                         province TEXT NOT NULL, city TEXT NOT NULL, id_type INTEGER NOT NULL,"
    "                         id_no TEXT NOT NULL, photo_name TEXT NOT NULL, photo BLOB, reserved TEXT NOT NULL,"
    "                         custom TEXT NOT NULL);"
    "CREATE INDEX face_member_lib ON face_member(lib);"
    "CREATE TABLE face_prop(id INTEGER PRIMARY KEY, enable INTEGER NOT NULL, name TEXT NOT NULL);"
    "CREATE TABLE face_task(id INTEGER PRIMARY KEY AUTOINCREMENT, status INTEGER NOT NULL, lib INTEGER NOT NULL,"
    "                       lib_type INTEGER NOT NULL, name TEXT NOT NULL, remark TEXT NOT NULL,"
    "                       threshold INTEGER NOT NULL, chns TEXT NOT NULL, begin INTEGER NOT NULL,"
    "                       end INTEGER NOT NULL);"
    "CREATE TABLE face_record(id INTEGER PRIMARY KEY AUTOINCREMENT, rtype INTEGER NOT NULL,"
    "                         alarm_type INTEGER NOT NULL, lib_type INTEGER NOT NULL, chn INTEGER NOT NULL,"
    "                         src_name TEXT NOT NULL, time INTEGER NOT NULL, similarity INTEGER NOT NULL,"
    "                         variant INTEGER NOT NULL, scene_name TEXT NOT NULL, face_name TEXT NOT NULL,"
    "                         box_l INTEGER NOT NULL, box_t INTEGER NOT NULL, box_r INTEGER NOT NULL,"
    "                         box_b INTEGER NOT NULL, lib INTEGER NOT NULL, member INTEGER NOT NULL,"
    "                         name TEXT NOT NULL, gender INTEGER NOT NULL, birth TEXT NOT NULL,"
    "                         country TEXT NOT NULL, province TEXT NOT NULL, city TEXT NOT NULL,"
    "                         id_no TEXT NOT NULL, photo_name TEXT NOT NULL, custom TEXT NOT NULL);"
    "CREATE INDEX face_record_type ON face_record(rtype, alarm_type, time);"
    "CREATE INDEX face_record_time ON face_record(rtype, time);"
    TORVEL_BUILT_IN_FACE_ATTRIBUTES,
    // 16: access-control persons in the order they were added, and their cards
    "CREATE TABLE acs_person(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, gender INTEGER NOT NULL,"
    "                        identity_no TEXT NOT NULL, telephone TEXT NOT NULL, company TEXT NOT NULL,"
    "                        department TEXT NOT NULL, description TEXT NOT NULL);"
    "CREATE INDEX acs_person_identity ON acs_person(identity_no);"
    "CREATE TABLE acs_card(id INTEGER PRIMARY KEY AUTOINCREMENT, person INTEGER NOT NULL,"
    "                      card_no TEXT NOT NULL UNIQUE);"
    "CREATE INDEX acs_card_person ON acs_card(person);",
    // 17: alarm plans, and their rules (one alarm source each, with its eight action lists kept
    // whole), in the plan's order
    "CREATE TABLE alarm_plan(id INTEGER PRIMARY KEY AUTOINCREMENT, template INTEGER NOT NULL,"
    "                        enable INTEGER NOT NULL, sound INTEGER NOT NULL, content TEXT NOT NULL,"
    "                        name TEXT NOT NULL, remark TEXT NOT NULL);"
    "CREATE TABLE alarm_rule(id INTEGER PRIMARY KEY AUTOINCREMENT, plan INTEGER NOT NULL, ord INTEGER NOT NULL,"
    "                        src_type INTEGER NOT NULL, src_sub INTEGER NOT NULL, src_id INTEGER NOT NULL,"
    "                        actions TEXT NOT NULL);"
    "CREATE INDEX alarm_rule_plan ON alarm_rule(plan, ord);",
    // 18: vehicle monitoring tasks (photos inside) and the vehicle records: passing records and
    // plate alarms by their flags, each record type indexed by its bit and the snapshot time so
    // that a count walks its matches newest first; a NULL picture name is made from id and plate
    "CREATE TABLE vehicle_task(id INTEGER PRIMARY KEY AUTOINCREMENT, status INTEGER NOT NULL, name TEXT NOT NULL,"
    "                          start INTEGER NOT NULL, end INTEGER NOT NULL, cause INTEGER NOT NULL,"
    "                          description TEXT NOT NULL, reserved TEXT NOT NULL, photo BLOB, plate TEXT NOT NULL);"
    "CREATE TABLE vehicle_record(id INTEGER PRIMARY KEY AUTOINCREMENT, flags INTEGER NOT NULL, chn INTEGER NOT NULL,"
    "                            time INTEGER NOT NULL, aux_time INTEGER NOT NULL, chn_name TEXT NOT NULL,"
    "                            cause INTEGER NOT NULL, plate TEXT NOT NULL, plate_color INTEGER NOT NULL,"
    "                            plate_type INTEGER NOT NULL, vehicle_type INTEGER NOT NULL,"
    "                            vehicle_color INTEGER NOT NULL, speed INTEGER NOT NULL,"
    "                            speed_unit INTEGER NOT NULL, pic_name TEXT, reserved1 INTEGER NOT NULL,"
    "                            reserved2 INTEGER NOT NULL, reserved3 TEXT NOT NULL, reserved4 TEXT NOT NULL);"
    "CREATE INDEX vehicle_record_passing ON vehicle_record((flags & 1), time);"
    "CREATE INDEX vehicle_record_alarm ON vehicle_record((flags & 2), time);",
    // 19: entry/exit records of the doors, read newest first. The time index (its entries carry
    // the id) orders and counts a time range; the wider one lets text conditions be counted and
    // skipped over without reading the records.
    "CREATE TABLE acs_log(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, time INTEGER NOT NULL,"
    "                     door_name TEXT NOT NULL, door_no TEXT NOT NULL, reserved INTEGER NOT NULL,"
    "                     card_no TEXT NOT NULL, person TEXT NOT NULL, phone TEXT NOT NULL,"
    "                     department TEXT NOT NULL, company TEXT NOT NULL, period TEXT NOT NULL,"
    "                     locks TEXT NOT NULL);"
    "CREATE INDEX acs_log_time ON acs_log(time);"
    "CREATE INDEX acs_log_texts ON acs_log(time, id, person, door_name, card_no);",
    // 20: counting entry/exit records without reading a million index entries. The records of
    // each hour are counted as they come (so a time range counts its whole hours from here and
    // only its two edge hours from the index), and the records that carry a person have a narrow
    // index of their own, in the reading order, for the person-name search.
    "CREATE TABLE acs_log_hour(hour INTEGER PRIMARY KEY, n INTEGER NOT NULL);"
    "INSERT INTO acs_log_hour(hour, n)"
    "  SELECT CASE WHEN time >= 0 THEN time / 3600 ELSE (time + 1) / 3600 - 1 END, count(*)"
    "  FROM acs_log GROUP BY 1;"
    "CREATE TRIGGER acs_log_hour_add AFTER INSERT ON acs_log BEGIN"
    "  INSERT INTO acs_log_hour(hour, n)"
    "    VALUES(CASE WHEN new.time >= 0 THEN new.time / 3600 ELSE (new.time + 1) / 3600 - 1 END, 1)"
    "    ON CONFLICT(hour) DO UPDATE SET n = n + 1;"
    "END;"
    "CREATE TRIGGER acs_log_hour_remove AFTER DELETE ON acs_log BEGIN"
    "  UPDATE acs_log_hour SET n = n - 1"
    "    WHERE hour = CASE WHEN old.time >= 0 THEN old.time / 3600 ELSE (old.time + 1) / 3600 - 1 END;"
    "END;"
    "CREATE TRIGGER acs_log_hour_move AFTER UPDATE OF time ON acs_log BEGIN"
    "  UPDATE acs_log_hour SET n = n - 1"
    "    WHERE hour = CASE WHEN old.time >= 0 THEN old.time / 3600 ELSE (old.time + 1) / 3600 - 1 END;"
    "  INSERT INTO acs_log_hour(hour, n)"
    "    VALUES(CASE WHEN new.time >= 0 THEN new.time / 3600 ELSE (new.time + 1) / 3600 - 1 END, 1)"
    "    ON CONFLICT(hour) DO UPDATE SET n = n + 1;"
    "END;"
    "CREATE INDEX acs_log_person ON acs_log(time, id, person) WHERE person <> '';",
    // 21: alarm-to-wall tasks: the wall each belongs to, and its whole layout
    "CREATE TABLE alarm_task(id INTEGER PRIMARY KEY AUTOINCREMENT, wall INTEGER NOT NULL, data TEXT NOT NULL);",
    // 22: the library's own rows for the stores that passed their families' migrations before
    // those wrote them (a store from before the schedules had no template to plan alarms under)
    TORVEL_BUILT_IN_TEMPLATES TORVEL_BUILT_IN_FACE_ATTRIBUTES,
};

#undef TORVEL_NO_PERIODS
#undef TORVEL_ALL_DAY
#undef TORVEL_WORK_DAY
#undef TORVEL_NO_DAY
#undef TORVEL_BUILT_IN_TEMPLATES
#undef TORVEL_BUILT_IN_FACE_ATTRIBUTES

} // namespace

Stmt::Stmt(sqlite3* db, const char* sql)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        LogDbError(db, sql);
        m_stmt = nullptr;
        m_failed = true;
    }
}

Stmt::~Stmt()
{
    sqlite3_finalize(m_stmt);
}

Stmt& Stmt::bind(int i, long long v)
{
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, i, v);
    return *this;
}

Stmt& Stmt::bind(int i, const std::string& v)
{
    if (m_stmt)
        sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

Stmt& Stmt::bind(int i, const QByteArray& v)
{
    if (m_stmt)
        sqlite3_bind_text(m_stmt, i, v.constData(), v.size(), SQLITE_TRANSIENT);
    return *this;
}

bool Stmt::next()
{
    if (!m_stmt)
        return false;
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        LogDbError(sqlite3_db_handle(m_stmt), "step");
    }
    return false;
}

bool Stmt::run()
{
    if (!m_stmt)
        return false;
    int rc = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        m_failed = true;
        LogDbError(sqlite3_db_handle(m_stmt), "run");
        return false;
    }
    return true;
}

void Stmt::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

long long Stmt::i64(int col) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, col) : 0;
}

std::string Stmt::text(int col) const
{
    if (!m_stmt)
        return {};
    const unsigned char* p = sqlite3_column_text(m_stmt, col);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(m_stmt, col)) : std::string();
}

QByteArray Stmt::bytes(int col) const
{
    if (!m_stmt)
        return {};
    const unsigned char* p = sqlite3_column_text(m_stmt, col);
    return p ? QByteArray(reinterpret_cast<const char*>(p), sqlite3_column_bytes(m_stmt, col)) : QByteArray();
}

Store::~Store()
{
    close();
}

bool Store::exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, "svc/store",
                                __LINE__, "%s", err ? err : "sqlite error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool Store::open(const QString& strPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_db)
        return true;
    if (sqlite3_open_v2(strPath.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        LogDbError(m_db, "open");
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    // WAL with full sync: a commit that returned is on disk, whatever happens to the process.
    if (!exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;") || !migrate()) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

void Store::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int Store::schemaVersion()
{
    int nVersion = -1;
    read([&](sqlite3* db) {
        Stmt st(db, "PRAGMA user_version");
        if (st.next())
            nVersion = st.i32(0);
    });
    return nVersion;
}

bool Store::migrate()
{
    Stmt ver(m_db, "PRAGMA user_version");
    int nVersion = ver.next() ? ver.i32(0) : 0;
    ver.reset();
    const int nTarget = static_cast<int>(sizeof(kMigrations) / sizeof(kMigrations[0]));
    if (nVersion > nTarget) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 5, "svc/store",
                                __LINE__, "store schema %d is newer than this library (%d)", nVersion, nTarget);
        return false;
    }
    for (int v = nVersion; v < nTarget; ++v) {
        std::string sql = "BEGIN IMMEDIATE;";
        sql += kMigrations[v];
        sql += "PRAGMA user_version=" + std::to_string(v + 1) + ";COMMIT;";
        if (!exec(m_db, sql.c_str())) {
            exec(m_db, "ROLLBACK");
            return false;
        }
    }
    return true;
}

bool Store::write(const std::function<bool(sqlite3*)>& fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db)
        return false;
    if (!exec(m_db, "BEGIN IMMEDIATE"))
        return false;
    if (!fn(m_db)) {
        exec(m_db, "ROLLBACK");
        return false;
    }
    if (!exec(m_db, "COMMIT")) {
        exec(m_db, "ROLLBACK");
        return false;
    }
    return true;
}

void Store::read(const std::function<void(sqlite3*)>& fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_db)
        fn(m_db);
}

} // namespace torvel
