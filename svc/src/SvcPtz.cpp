// PTZ: commands, presets, patrol routes, the recorded patrol and the guard. Routes and guards
// are kept in the store; what runs now is kept in memory and reported with events 75 and 76.

#include "ServiceManager.h"

#include "media/MediaEngine.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>
#include <sqlite3.h>

using torvel::PtzCamera;
using torvel::PtzPosition;
using torvel::Site;

namespace {

// Route number 0 stands for the recorded patrol: ValidRoute refuses it for stored routes,
// PtzGetCruiseList lists it by ability rather than from the store, and PtzStartCruise and
// PtzDelCruise turn it away.
const int kRecordedPatrol = 0;

// The channel as a PTZ camera; 0 when it is one.
int PtzChannel(Site* pSite, CHN_ID lChn, int nNotPtzCode, CChannelBean* pOut = nullptr)
{
    // The channel is looked up and copied under treeMutex, so the caller gets a snapshot and keeps
    // no pointer into the tree once the lock is dropped.
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    const CChannelBean* c = pSite->findChannel(lChn);
    // Missing and non-video channels give the same code; only a video channel without PTZ gets the
    // caller's own code, so each entry point picks its error (SVC_ERR_PTZ_FAILED for commands and
    // speed, SVC_ERR_NOT_PTZ elsewhere).
    if (!c || c->m_nChnType != CHN_TYPE_VIDEO)
        return SVC_ERR_CAMERA_NOT_EXIST;
    if (!c->m_bPtz)
        return nNotPtzCode;
    if (pOut)
        *pOut = *c;
    return SVC_OK;
}

// The simulated mechanics of a PTZ channel, made on first use at the channel's stored speed.
// Under ptzMutex.
PtzCamera& Camera(Site* pSite, CHN_ID lChn, const CChannelBean& chn)
{
    // A camera is created once per channel at the channel's stored speed; PtzSetSpeed later
    // changes the live object only. Callers keep ptzMutex held while they use the returned
    // reference.
    auto it = pSite->ptzCameras.find(lChn);
    if (it == pSite->ptzCameras.end())
        it = pSite->ptzCameras.emplace(lChn, PtzCamera(chn.m_nPtzSpeed)).first;
    return it->second;
}

// Positions are stored as whole hundredths in integer columns: a pan of 45.5 is written as 4550
// and read back by PresetPosition as 45.5; finer detail is rounded away.
long long Hundredths(double d)
{
    return qRound64(d * 100);
}

// Where a preset points: stored with it when it was set, else spread by its number.
PtzPosition PresetPosition(Site* pSite, CHN_ID lChn, int nPreset)
{
    // The number-based default is taken first and overwritten only when a stored row exists, so a
    // preset without a position row still yields a position.
    PtzPosition pos = torvel::ptz::DefaultPresetPosition(nPreset);
    pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT pan, tilt, zoom FROM ptz_preset_pos WHERE chn=? AND num=?");
        st.bind(1, lChn).bind(2, nPreset);
        if (st.next()) {
            pos.dPan = st.i64(0) / 100.0;
            pos.dTilt = st.i64(1) / 100.0;
            pos.dZoom = st.i64(2) / 100.0;
        }
    });
    return pos;
}

// Gives the highest route number allowed on the channel's device: 4 for two device types, 15 for
// any other device or when no device is found; ValidRoute takes it as the upper bound.
int MaxRoute(Site* pSite, CHN_ID lChn)
{
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    const torvel::DeviceEntry* e = pSite->findDevice(lChn);
    return e && (e->dev.m_nDevType == 36865 || e->dev.m_nDevType == 36871) ? 4 : 15;
}

QByteArray RouteToJson(const CCruiseBean& r)
{
    // Each step becomes a five-number array in a fixed order (index, pause, reserved, preset,
    // reserved); RouteFromJson reads back by these positions, so the two must change together.
    QJsonArray steps;
    for (const CTrackBean& t : r.m_listTrack)
        steps.append(QJsonArray{t.m_nIndex, t.m_nStayTime, t.m_nReserved1, t.m_nPresetId, t.m_nReserved2});
    QJsonObject o{{QStringLiteral("name"), QString::fromStdString(r.m_strCruiseName)},
                  {QStringLiteral("steps"), steps}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void RouteFromJson(const QByteArray& data, CCruiseBean& r)
{
    // Unparseable data gives an empty object, which yields an empty name and no steps rather than
    // an error.
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    r.m_strCruiseName = o.value(QStringLiteral("name")).toString().toStdString();
    r.m_listTrack.clear();
    for (const auto& v : o.value(QStringLiteral("steps")).toArray()) {
        const QJsonArray a = v.toArray();
        CTrackBean t;
        t.m_nIndex = a.at(0).toInt();
        // A missing or non-numeric pause reads as 5 and a missing preset as 1, the lowest values
        // ValidRoute accepts; the other fields default to 0.
        t.m_nStayTime = a.at(1).toInt(5);
        t.m_nReserved1 = a.at(2).toInt();
        t.m_nPresetId = a.at(3).toInt(1);
        t.m_nReserved2 = a.at(4).toInt();
        r.m_listTrack.push_back(t);
    }
}

// With a null pRoute it only tests whether the route exists; otherwise the route number is set
// from nRoute and the rest from the stored JSON.
bool ReadRoute(Site* pSite, CHN_ID lChn, int nRoute, CCruiseBean* pRoute)
{
    bool bFound = false;
    pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT data FROM ptz_route WHERE chn=? AND num=?");
        st.bind(1, lChn).bind(2, nRoute);
        if (st.next()) {
            bFound = true;
            if (pRoute) {
                pRoute->m_nCruiseId = nRoute;
                RouteFromJson(st.bytes(0), *pRoute);
            }
        }
    });
    return bFound;
}

// Shared by PtzAddCruise, PtzModifyCruise and the end of a track recording; the route's own
// m_nCruiseId picks the row, and the result tells whether the store write succeeded.
bool WriteRoute(Site* pSite, CHN_ID lChn, const CCruiseBean& route)
{
    return pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT OR REPLACE INTO ptz_route(chn, num, data) VALUES(?,?,?)");
        return st.bind(1, lChn).bind(2, route.m_nCruiseId).bind(3, RouteToJson(route)).run();
    });
}

bool DeleteRoute(Site* pSite, CHN_ID lChn, int nRoute)
{
    return pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "DELETE FROM ptz_route WHERE chn=? AND num=?");
        return st.bind(1, lChn).bind(2, nRoute).run();
    });
}

// With no stored row the guard stays default-constructed; the four values sit in the order
// PtzSetGuard writes them: enabled, mode, target id, idle time.
CWatchBean ReadGuard(Site* pSite, CHN_ID lChn)
{
    CWatchBean g;
    pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT data FROM ptz_guard WHERE chn=?");
        st.bind(1, lChn);
        if (st.next()) {
            const QJsonArray a = QJsonDocument::fromJson(st.bytes(0)).array();
            g.m_bWatchEnable = a.at(0).toInt();
            g.m_nWatchMode = a.at(1).toInt();
            g.m_nWatchId = a.at(2).toInt();
            g.m_nIdleTime = a.at(3).toInt();
        }
    });
    return g;
}

// A route passes with number 1 to nMax, a name of at most 20 UTF-16 characters, and every step
// pausing 5 to 1800 seconds at a preset 1 to 255; number 0 always fails, and a route with no steps
// passes.
bool ValidRoute(const CCruiseBean& r, int nMax)
{
    if (r.m_nCruiseId < 1 || r.m_nCruiseId > nMax || QString::fromStdString(r.m_strCruiseName).size() > 20)
        return false;
    for (const CTrackBean& t : r.m_listTrack) {
        if (t.m_nStayTime < 5 || t.m_nStayTime > 1800 || t.m_nPresetId < 1 || t.m_nPresetId > 255)
            return false;
    }
    return true;
}

// Starts or stops a patrol and reports it. A started route drives the camera through its
// presets, each for its pause.
int SetPatrolRunning(Site* pSite, CHN_ID lChn, int nRoute, bool bRun)
{
    // The stops, with their store reads, are built before ptzMutex is taken; a route of three
    // steps pausing 10, 20 and 30 seconds gives stops of 10000, 20000 and 30000 ms.
    std::vector<PtzCamera::PatrolStop> stops;
    CCruiseBean route;
    if (bRun && nRoute != kRecordedPatrol && ReadRoute(pSite, lChn, nRoute, &route)) {
        for (const CTrackBean& t : route.m_listTrack) {
            PtzCamera::PatrolStop stop;
            stop.pos = PresetPosition(pSite, lChn, t.m_nPresetId);
            stop.nStayMs = t.m_nStayTime * 1000;
            stops.push_back(stop);
        }
    }
    CChannelBean chn;
    // A channel that is not a PTZ camera only skips the mechanics; the status, the reported copy
    // and the event below are still updated.
    const bool bCamera = PtzChannel(pSite, lChn, SVC_ERR_NOT_PTZ, &chn) == SVC_OK;
    CCruiseStatus status;
    {
        std::lock_guard<std::mutex> lock(pSite->ptzMutex);
        if (bCamera) {
            PtzCamera& camera = Camera(pSite, lChn, chn);
            const qint64 nNow = torvel::ptz::NowMs();
            auto recorded = pSite->ptzRecorded.find(lChn);
            // A route with steps runs them; the recorded patrol replays its moves only when moves
            // are kept for the channel; anything else, including a stop or a route with no steps,
            // halts the camera.
            if (!stops.empty())
                camera.runPatrol(stops, nNow);
            else if (bRun && nRoute == kRecordedPatrol && recorded != pSite->ptzRecorded.end())
                camera.runRecorded(recorded->second, nNow);
            else
                camera.stopPatrol(nNow);
        }
        // cruiseNow is the live status read by GetCruiseStatus; cruiseReported is the copy
        // UpdateCruiseStatus returns, refreshed here on each start or stop.
        CCruiseStatus& s = pSite->cruiseNow[lChn];
        s.m_bCruiseRun = bRun ? 1 : 0;
        s.m_nCurCruiseId = nRoute;
        pSite->cruiseReported[lChn] = s;
        status = s;
    }
    // The event goes out after ptzMutex is released: 75 for a start, 76 for a stop, with the
    // channel and route number.
    pSite->events().post(EVENT_GROUP_PATROL, CEventBean(bRun ? 75 : 76, lChn, nRoute));
    return SVC_OK;
}

} // namespace

int CServiceManager::PtzSetCommand(CHN_ID lChn, int nCmd)
{
    // The call is journaled before the entry check, so refused and failed calls are journaled too.
    m_pSite->journalPtz("PtzSetCommand", lChn, nCmd);
    if (int rc = m_pSite->enter("PtzSetCommand"))
        return rc;
    // Once the guard exists, every return below goes through done(), except the refusal itself.
    torvel::Guard guard(m_pSite, "PtzSetCommand", {lChn});
    if (int rc = guard.refused())
        return rc;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_PTZ_FAILED, &chn))
        return guard.done(rc);
    // The function is taken from bits 8 to 15 of the command: 0x0305 gives function 3 and is
    // accepted, 0x0105 gives 1 and is refused; only 2 to 0x13 reach the camera.
    const int nFunction = (nCmd >> 8) & 0xFF;
    if (nFunction < 2 || nFunction > 0x13)
        return guard.done(SVC_ERR_INVALID_PARAM);
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    const qint64 nNow = torvel::ptz::NowMs();
    Camera(m_pSite, lChn, chn).command(nCmd, nNow);
    // While a patrol is recorded, the camera keeps the operator's moves.
    auto recording = m_pSite->ptzRecording.find(lChn);
    // A command is kept only when a recording entry exists and the record flag is set, stored with
    // its offset from the recording's start: begun at 10000 ms and sent at 12500 ms, it is kept at
    // 2500.
    if (recording != m_pSite->ptzRecording.end() && m_pSite->cruiseNow[lChn].m_bTrackRecord)
        recording->second.commands.emplace_back(nNow - recording->second.nStartMs, nCmd);
    return guard.done(SVC_OK);
}

int CServiceManager::PtzSetSpeed(CHN_ID lChn, int nSpeed)
{
    m_pSite->journalPtz("PtzSetSpeed", lChn, nSpeed);
    if (int rc = m_pSite->enter("PtzSetSpeed"))
        return rc;
    // The speed is checked before the channel, so an out-of-range speed gives
    // SVC_ERR_INVALID_PARAM even for an unknown channel; this call has no rights guard.
    if (nSpeed < 1 || nSpeed > 9)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_PTZ_FAILED, &chn))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    // Only the live camera changes; the channel's stored speed, used when a camera object is first
    // made, stays as it was.
    Camera(m_pSite, lChn, chn).setSpeed(nSpeed, torvel::ptz::NowMs());
    return SVC_OK;
}

int CServiceManager::PtzGetPresetList(CHN_ID lChn, std::list<CResourceBean>& lstPreset)
{
    if (int rc = m_pSite->enter("PtzGetPresetList"))
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rc == SVC_ERR_CAMERA_NOT_EXIST ? SVC_ERR_PRESET_QUERY : rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    auto it = m_pSite->presets.find(lChn);
    // The presets are appended to whatever lstPreset already holds, in the ascending order that
    // PtzSetPreset keeps.
    if (it != m_pSite->presets.end())
        lstPreset.insert(lstPreset.end(), it->second.begin(), it->second.end());
    return SVC_OK;
}

int CServiceManager::PtzGotoPreset(CHN_ID lChn, int nPreset)
{
    m_pSite->journalPtz("PtzGotoPreset", lChn, nPreset);
    if (int rc = m_pSite->enter("PtzGotoPreset"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzGotoPreset", {lChn});
    guard.params(guard.resourceName(), std::to_string(nPreset), guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ, &chn))
        return guard.done(rc);
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        // Only presets in the in-memory list can be visited; the tree lock is released before
        // PresetPosition reads the store and before ptzMutex is taken.
        const auto& lst = m_pSite->presets[lChn];
        if (std::none_of(lst.begin(), lst.end(), [&](const CResourceBean& p) { return p.m_lResId == nPreset; }))
            return guard.done(SVC_ERR_PRESET_NOT_EXIST);
    }
    const PtzPosition pos = PresetPosition(m_pSite, lChn, nPreset);
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    Camera(m_pSite, lChn, chn).moveTo(pos, torvel::ptz::NowMs());
    return guard.done(SVC_OK);
}

int CServiceManager::PtzSetPreset(CHN_ID lChn, const CResourceBean& preset)
{
    m_pSite->journalPtz("PtzSetPreset", lChn, static_cast<int>(preset.m_lResId));
    if (int rc = m_pSite->enter("PtzSetPreset"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzSetPreset", {lChn});
    guard.params(guard.resourceName(), preset.m_strResName, guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ, &chn))
        return guard.done(rc);
    // Numbers 1 to 255 and names of up to 63 UTF-16 characters are accepted.
    if (preset.m_lResId < 1 || preset.m_lResId > 255 || QString::fromStdString(preset.m_strResName).size() > 63)
        return guard.done(SVC_ERR_INVALID_PARAM);
    // The preset keeps where the camera looks at this moment.
    PtzPosition pos;
    {
        std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
        // ptzMutex is released before treeMutex is taken, so this method never holds the two
        // together.
        pos = Camera(m_pSite, lChn, chn).at(torvel::ptz::NowMs());
    }
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT OR REPLACE INTO preset(chn, num, name) VALUES(?,?,?)");
        torvel::Stmt at(db, "INSERT OR REPLACE INTO ptz_preset_pos(chn, num, pan, tilt, zoom) VALUES(?,?,?,?,?)");
        // The name row and the position row are written in one store write; the position row is
        // written only if the name row succeeded.
        return st.bind(1, lChn).bind(2, preset.m_lResId).bind(3, preset.m_strResName).run() &&
               at.bind(1, lChn)
                   .bind(2, preset.m_lResId)
                   .bind(3, Hundredths(pos.dPan))
                   .bind(4, Hundredths(pos.dTilt))
                   .bind(5, Hundredths(pos.dZoom))
                   .run();
    });
    // The in-memory list changes only after the store has taken both rows.
    if (!bOk)
        return guard.done(SVC_ERR_DB_OPERATION);
    auto& lst = m_pSite->presets[lChn];
    // An older entry with the same number is removed first, then the new one goes before the first
    // higher number, keeping the list sorted: 1, 3, 7 plus 5 becomes 1, 3, 5, 7.
    lst.remove_if([&](const CResourceBean& p) { return p.m_lResId == preset.m_lResId; });
    auto next =
        std::find_if(lst.begin(), lst.end(), [&](const CResourceBean& p) { return p.m_lResId > preset.m_lResId; });
    lst.insert(next, preset);
    return guard.done(SVC_OK);
}

int CServiceManager::PtzDelPreset(CHN_ID lChn, int nPreset)
{
    m_pSite->journalPtz("PtzDelPreset", lChn, nPreset);
    if (int rc = m_pSite->enter("PtzDelPreset"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzDelPreset", {lChn});
    guard.params(guard.resourceName(), std::to_string(nPreset), guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return guard.done(rc);
    // A preset in use by a route or by the guard stays.
    std::list<CCruiseBean> routes;
    // PtzGetCruiseList returns names without steps, so each stored route is read again below to
    // see its presets; its return code is not checked, and the recorded patrol is skipped.
    PtzGetCruiseList(lChn, routes);
    for (CCruiseBean& r : routes) {
        if (r.m_nCruiseId == kRecordedPatrol || !ReadRoute(m_pSite, lChn, r.m_nCruiseId, &r))
            continue;
        for (const CTrackBean& t : r.m_listTrack) {
            if (t.m_nPresetId == nPreset)
                return guard.done(SVC_ERR_PRESET_IN_ROUTE);
        }
    }
    const CWatchBean watch = ReadGuard(m_pSite, lChn);
    // In guard mode 0 the target id is compared with presets; PtzDelCruise compares mode 1 with
    // routes.
    if (watch.m_bWatchEnable && watch.m_nWatchMode == 0 && watch.m_nWatchId == nPreset)
        return guard.done(SVC_ERR_PRESET_IN_GUARD);
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "DELETE FROM preset WHERE chn=? AND num=?");
        torvel::Stmt at(db, "DELETE FROM ptz_preset_pos WHERE chn=? AND num=?");
        // The position row is deleted only if the name row's delete succeeded, both in one write.
        return st.bind(1, lChn).bind(2, nPreset).run() && at.bind(1, lChn).bind(2, nPreset).run();
    });
    if (!bOk)
        return guard.done(SVC_ERR_DB_OPERATION);
    // The in-memory list follows only a successful store change.
    m_pSite->presets[lChn].remove_if([&](const CResourceBean& p) { return p.m_lResId == nPreset; });
    return guard.done(SVC_OK);
}

int CServiceManager::PtzGetCruiseList(CHN_ID lChn, std::list<CCruiseBean>& lstRoute)
{
    if (int rc = m_pSite->enter("PtzGetCruiseList"))
        return rc;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ, &chn))
        return rc;
    // The recorded patrol is listed first, under a fixed name, whenever the channel can record
    // tracks, whether or not anything was recorded; stored routes follow in ascending number, and
    // num>0 keeps the stored route 0 row out.
    if (chn.m_bTrackAbility) {
        CCruiseBean recorded;
        recorded.m_nCruiseId = kRecordedPatrol;
        recorded.m_strCruiseName = "Recorded Patrol";
        lstRoute.push_back(recorded);
    }
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT num, data FROM ptz_route WHERE chn=? AND num>0 ORDER BY num");
        st.bind(1, lChn);
        while (st.next()) {
            CCruiseBean r;
            r.m_nCruiseId = st.i32(0);
            RouteFromJson(st.bytes(1), r);
            // Steps are dropped so the list carries names and numbers only; PtzGetCruise gives the
            // steps of one route.
            r.m_listTrack.clear();
            lstRoute.push_back(r);
        }
    });
    return SVC_OK;
}

int CServiceManager::PtzGetCruise(CHN_ID lChn, CCruiseBean& route)
{
    if (int rc = m_pSite->enter("PtzGetCruise"))
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rc;
    // route.m_nCruiseId selects the route and the rest is filled from the store; an unknown number
    // leaves route as passed.
    return ReadRoute(m_pSite, lChn, route.m_nCruiseId, &route) ? SVC_OK : SVC_ERR_ROUTE_NOT_EXIST;
}

int CServiceManager::PtzAddCruise(CHN_ID lChn, const CCruiseBean& route)
{
    if (int rc = m_pSite->enter("PtzAddCruise"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzAddCruise", {lChn});
    guard.params(guard.resourceName(), route.m_strCruiseName, guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return guard.done(rc);
    // The device's route limit is looked up on each call; unlike PtzModifyCruise, no existence
    // check is made before the write.
    if (!ValidRoute(route, MaxRoute(m_pSite, lChn)))
        return guard.done(SVC_ERR_INVALID_PARAM);
    return guard.done(WriteRoute(m_pSite, lChn, route) ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::PtzModifyCruise(CHN_ID lChn, const CCruiseBean& route)
{
    if (int rc = m_pSite->enter("PtzModifyCruise"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzModifyCruise", {lChn});
    guard.params(guard.resourceName(), route.m_strCruiseName, guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return guard.done(rc);
    // Existence is checked before validity, so an unknown number gives SVC_ERR_ROUTE_NOT_EXIST
    // even when the route is also invalid.
    if (!ReadRoute(m_pSite, lChn, route.m_nCruiseId, nullptr))
        return guard.done(SVC_ERR_ROUTE_NOT_EXIST);
    if (!ValidRoute(route, MaxRoute(m_pSite, lChn)))
        return guard.done(SVC_ERR_INVALID_PARAM);
    return guard.done(WriteRoute(m_pSite, lChn, route) ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::PtzDelCruise(CHN_ID lChn, int nRoute)
{
    if (int rc = m_pSite->enter("PtzDelCruise"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzDelCruise", {lChn});
    guard.params(guard.resourceName(), std::to_string(nRoute), guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return guard.done(rc);
    // The recorded patrol cannot be deleted here; PtzRecordCruiseTrackDel removes it.
    if (nRoute == kRecordedPatrol)
        return guard.done(SVC_ERR_INVALID_PARAM);
    const CWatchBean watch = ReadGuard(m_pSite, lChn);
    // A route that the enabled guard points to in mode 1 stays.
    if (watch.m_bWatchEnable && watch.m_nWatchMode == 1 && watch.m_nWatchId == nRoute)
        return guard.done(SVC_ERR_ROUTE_IN_GUARD);
    return guard.done(DeleteRoute(m_pSite, lChn, nRoute) ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::PtzStartCruise(CHN_ID lChn, int nRoute)
{
    if (int rc = m_pSite->enter("PtzStartCruise"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzStartCruise", {lChn});
    guard.params(guard.resourceName(), std::to_string(nRoute), guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return guard.done(rc);
    // Route 0 is refused here; the recorded patrol starts through PtzRecordCruiseTrackStart.
    if (nRoute == kRecordedPatrol || !ReadRoute(m_pSite, lChn, nRoute, nullptr))
        return guard.done(SVC_ERR_ROUTE_NOT_EXIST);
    return guard.done(SetPatrolRunning(m_pSite, lChn, nRoute, true));
}

int CServiceManager::PtzStopCruise(CHN_ID lChn, int nRoute)
{
    if (int rc = m_pSite->enter("PtzStopCruise"))
        return rc;
    torvel::Guard guard(m_pSite, "PtzStopCruise", {lChn});
    guard.params(guard.resourceName(), std::to_string(nRoute), guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return guard.done(rc);
    // Nothing checks that the route exists or runs: any number halts the camera's patrol and is
    // reported as stopped.
    return guard.done(SetPatrolRunning(m_pSite, lChn, nRoute, false));
}

int CServiceManager::PtzRecordCruiseTrackStart(CHN_ID lChn, const CTrackCruiseBean& track)
{
    Q_UNUSED(track);
    if (int rc = m_pSite->enter("PtzRecordCruiseTrackStart"))
        return rc;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ, &chn))
        return rc;
    // Only channels that can record tracks replay the recorded patrol; SetPatrolRunning plays the
    // kept moves, or halts the camera when none are kept.
    if (!chn.m_bTrackAbility)
        return SVC_ERR_NOT_SUPPORTED;
    return SetPatrolRunning(m_pSite, lChn, kRecordedPatrol, true);
}

int CServiceManager::PtzRecordCruiseTrackStop(CHN_ID lChn, const CTrackCruiseBean& track)
{
    Q_UNUSED(track);
    if (int rc = m_pSite->enter("PtzRecordCruiseTrackStop"))
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rc;
    // Stopping the replay needs no track ability; it halts the camera and reports route 0 stopped.
    return SetPatrolRunning(m_pSite, lChn, kRecordedPatrol, false);
}

int CServiceManager::PtzRecordCruiseTrackRec(CHN_ID lChn, const CTrackCruiseBean& track)
{
    Q_UNUSED(track);
    if (int rc = m_pSite->enter("PtzRecordCruiseTrackRec"))
        return rc;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ, &chn))
        return rc;
    if (!chn.m_bTrackAbility)
        return SVC_ERR_TRACK_REC_START;
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    // PtzSetCommand checks this flag before keeping a command, so moves are captured from here
    // until PtzRecordCruiseTrackRecStop.
    m_pSite->cruiseNow[lChn].m_bTrackRecord = 1;
    PtzCamera& camera = Camera(m_pSite, lChn, chn);
    torvel::RecordedMoves moves;
    moves.nStartMs = torvel::ptz::NowMs();
    moves.start = camera.at(moves.nStartMs);
    moves.nSpeed = camera.speed();
    // The recording starts from the camera's current position, speed and time; a recording already
    // under way on the channel is replaced.
    m_pSite->ptzRecording[lChn] = moves;
    m_pSite->cruiseReported[lChn] = m_pSite->cruiseNow[lChn];
    // Other operators' panels learn of the recording like of a patrol change.
    m_pSite->events().post(EVENT_GROUP_PATROL, CEventBean(75, lChn, kRecordedPatrol));
    return SVC_OK;
}

int CServiceManager::PtzRecordCruiseTrackRecStop(CHN_ID lChn, const CTrackCruiseBean& track)
{
    if (int rc = m_pSite->enter("PtzRecordCruiseTrackRecStop"))
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
        // Stopping when no recording is under way is an error and changes nothing.
        if (!m_pSite->cruiseNow[lChn].m_bTrackRecord)
            return SVC_ERR_TRACK_REC_END;
        m_pSite->cruiseNow[lChn].m_bTrackRecord = 0;
        auto recording = m_pSite->ptzRecording.find(lChn);
        if (recording != m_pSite->ptzRecording.end()) {
            torvel::RecordedMoves moves = recording->second;
            // The length is at least one second: stopped 400 ms after the start it becomes 1000
            // ms, stopped after 7300 ms it stays 7300.
            moves.nLengthMs = qMax<qint64>(1000, torvel::ptz::NowMs() - moves.nStartMs);
            // The finished moves replace any earlier recorded patrol for the channel, and the
            // unfinished entry is removed.
            m_pSite->ptzRecorded[lChn] = moves;
            m_pSite->ptzRecording.erase(recording);
        }
        m_pSite->cruiseReported[lChn] = m_pSite->cruiseNow[lChn];
    }
    m_pSite->events().post(EVENT_GROUP_PATROL, CEventBean(76, lChn, kRecordedPatrol));
    // A route 0 row with the track's name and no steps is stored; a failed write reports
    // SVC_ERR_TRACK_REC_END though the moves are already kept in memory.
    CCruiseBean recorded;
    recorded.m_nCruiseId = kRecordedPatrol;
    recorded.m_strCruiseName = track.m_strTrackName;
    return WriteRoute(m_pSite, lChn, recorded) ? SVC_OK : SVC_ERR_TRACK_REC_END;
}

int CServiceManager::PtzRecordCruiseTrackDel(CHN_ID lChn, const CTrackCruiseBean& track)
{
    Q_UNUSED(track);
    if (int rc = m_pSite->enter("PtzRecordCruiseTrackDel"))
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
        // Moves are dropped from memory first, then the stored row; a failed store write leaves
        // the moves gone.
        m_pSite->ptzRecorded.erase(lChn);
    }
    return DeleteRoute(m_pSite, lChn, kRecordedPatrol) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int CServiceManager::GetCruiseStatus(CHN_ID lChn, CCruiseStatus& status)
{
    if (int rc = m_pSite->enter("GetCruiseStatus"))
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    // Gives the live status, including the record flag, as last changed by the calls above.
    status = m_pSite->cruiseNow[lChn];
    return SVC_OK;
}

int CServiceManager::UpdateCruiseStatus(CHN_ID lChn, CCruiseStatus& status)
{
    // Unlike the calls above it passes only the fault check, not enter(), and does not check the
    // channel.
    if (int rc = m_pSite->faults().check("UpdateCruiseStatus"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    auto it = m_pSite->cruiseReported.find(lChn);
    // A channel whose status has never been changed has no reported copy and gives
    // SVC_ERR_NOT_FOUND.
    if (it == m_pSite->cruiseReported.end())
        return SVC_ERR_NOT_FOUND;
    status = it->second;
    return SVC_OK;
}

int CServiceManager::PtzGetCruiseStatus(CHN_ID lChn, CIpcCruiseStatus& status)
{
    // Has no entry or channel check and copies only the run flag.
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    status.m_bCruiseRun = m_pSite->cruiseNow[lChn].m_bCruiseRun;
    return SVC_OK;
}

int CServiceManager::PtzGetGuard(CHN_ID lChn, CWatchBean& guard)
{
    if (int rc = m_pSite->enter("PtzGetGuard"))
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rc;
    guard = ReadGuard(m_pSite, lChn);
    return SVC_OK;
}

int CServiceManager::PtzSetGuard(CHN_ID lChn, const CWatchBean& guard)
{
    if (int rc = m_pSite->enter("PtzSetGuard"))
        return rc;
    torvel::Guard rights(m_pSite, "PtzSetGuard", {lChn});
    rights.params(rights.resourceName(), std::to_string(guard.m_nWatchId), rights.deviceName());
    if (int rc = rights.refused())
        return rc;
    if (int rc = PtzChannel(m_pSite, lChn, SVC_ERR_NOT_PTZ))
        return rights.done(rc);
    // Mode must be 0 to 2 and idle time 0 to 3600; the target id is not checked against existing
    // presets or routes.
    if (guard.m_nWatchMode < 0 || guard.m_nWatchMode > 2 || guard.m_nIdleTime < 0 || guard.m_nIdleTime > 3600)
        return rights.done(SVC_ERR_INVALID_PARAM);
    // Stored as a compact JSON array in the order ReadGuard reads back.
    const QByteArray data =
        QJsonDocument(QJsonArray{guard.m_bWatchEnable, guard.m_nWatchMode, guard.m_nWatchId, guard.m_nIdleTime})
            .toJson(QJsonDocument::Compact);
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT OR REPLACE INTO ptz_guard(chn, data) VALUES(?,?)");
        return st.bind(1, lChn).bind(2, data).run();
    });
    return rights.done(bOk ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::AvAreaZoom(N_HWND hWnd, int nDirection, const CZoomAreaBean& area)
{
    m_pSite->journalPtz("AvAreaZoom", static_cast<long long>(hWnd), nDirection,
                        {static_cast<double>(area.m_nCenterX), static_cast<double>(area.m_nCenterY),
                         static_cast<double>(area.m_nAreaWidth), static_cast<double>(area.m_nAreaHeight),
                         static_cast<double>(area.m_nVideoWidth), static_cast<double>(area.m_nVideoHeight)});
    if (int rc = m_pSite->faults().check("AvAreaZoom"))
        return rc;
    // A zero video size would divide by zero in the arithmetic below.
    if (area.m_nVideoWidth <= 0 || area.m_nVideoHeight <= 0)
        return SVC_ERR_INVALID_PARAM;
    CPlayStatusBean status;
    // Works only on a window playing live video; the camera moved is the one that window shows.
    if (!m_pSite->media()->status(hWnd, status) || status.enPlayType != VIDEO_PLAY_LIVE)
        return SVC_ERR_NOT_FOUND;
    CChannelBean chn;
    if (int rc = PtzChannel(m_pSite, status.lChnId, SVC_ERR_NOT_PTZ, &chn))
        return rc;
    // The camera turns to the area's centre and zooms by the ratio of the video to the area
    // (out of it when the area was dragged upward); a click only centres.
    std::lock_guard<std::mutex> lock(m_pSite->ptzMutex);
    PtzCamera& camera = Camera(m_pSite, status.lChnId, chn);
    const qint64 nNow = torvel::ptz::NowMs();
    PtzPosition pos = camera.at(nNow);
    // At zoom 1 on 1920x1080 video the view is 60 degrees wide and 33.75 high; a centre at x 1440
    // lies 0.25 of the width right of the middle, so pan grows by 15.
    const double dFov = 60.0 / pos.dZoom;
    const double dVFov = dFov * area.m_nVideoHeight / area.m_nVideoWidth;
    pos.dPan += (static_cast<double>(area.m_nCenterX) / area.m_nVideoWidth - 0.5) * dFov;
    pos.dTilt += (static_cast<double>(area.m_nCenterY) / area.m_nVideoHeight - 0.5) * dVFov;
    if (area.m_nAreaWidth > 0 && area.m_nAreaHeight > 0) {
        // The smaller ratio keeps the whole area in view: a 480x270 area on 1920x1080 gives 4, so
        // zoom 1 becomes 4, or 0.25 when nDirection is 1.
        const double dRatio = qMin(static_cast<double>(area.m_nVideoWidth) / area.m_nAreaWidth,
                                   static_cast<double>(area.m_nVideoHeight) / area.m_nAreaHeight);
        pos.dZoom = nDirection == 1 ? pos.dZoom / dRatio : pos.dZoom * dRatio;
    }
    camera.moveTo(pos, nNow);
    return SVC_OK;
}
