/*
 * Models a PTZ camera's position as a function of time rather than by stepping it. A base position
 * and time, plus a direction for each of pan, tilt and zoom, give the position at any moment. Each
 * command first settles the base at the command time, so successive motions chain. While set, a
 * recorded run (commands replayed in a loop) or a patrol (stops visited in a cycle) takes
 * precedence over manual motion in at(). The ptz helpers read positions under the site's ptzMutex,
 * which also guards the journal.
 */
#include "PtzCamera.h"

#include "Site.h"

#include <chrono>
#include <cmath>

namespace torvel {

namespace {

// Degrees a second at speed 1; speed 9 turns nine times as fast.
const double kPanPerSecond = 6;
// These rates are multiplied by the camera speed, so pan at speed 9 turns 54 degrees a second.
const double kTiltPerSecond = 3;
// Magnification gained or lost per second of zooming.
const double kZoomPerSecond = 1.5;

// For example, -30 becomes 330 and 370 becomes 10.
double WrapPan(double d)
{
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

} // namespace

// The speed is clamped to 1–9, so 0 becomes 1 and 12 becomes 9.
PtzCamera::PtzCamera(int nSpeed) : m_nSpeed(qBound(1, nSpeed, 9)) {}

PtzPosition PtzCamera::at(qint64 nNowMs) const
{
    // A nonzero length marks a recorded run. The moves are rebuilt on every call: a fresh camera
    // starts at the recorded start, applies each command stamped at or before t, and is evaluated
    // at t. For example, with a length of 10000 ms and a query 25000 ms after the start, t is
    // 5000.
    if (m_recorded.nLengthMs > 0) {
        const qint64 t = qMax<qint64>(0, nNowMs - m_nPatrolStartMs) % m_recorded.nLengthMs;
        PtzCamera replay(m_recorded.nSpeed);
        replay.moveTo(m_recorded.start, 0);
        for (const auto& cmd : m_recorded.commands) {
            if (cmd.first > t)
                break;
            replay.command(cmd.second, cmd.first);
        }
        return replay.at(t);
    }
    if (!m_patrol.empty()) {
        qint64 nCycle = 0;
        // Each stay counts as at least 1 ms, so the cycle is never zero. For example, with stays
        // of 2000 and 3000 ms, t = 4000 falls in the second stop.
        for (const PatrolStop& stop : m_patrol)
            nCycle += qMax(1, stop.nStayMs);
        qint64 t = qMax<qint64>(0, nNowMs - m_nPatrolStartMs) % nCycle;
        for (const PatrolStop& stop : m_patrol) {
            if (t < qMax(1, stop.nStayMs))
                return stop.pos;
            t -= qMax(1, stop.nStayMs);
        }
        return m_patrol.back().pos;
    }
    PtzPosition pos = m_base;
    // Times before the base are clamped to zero. For example, panning right at speed 2 for 5 s
    // adds 6 × 2 × 5 = 60 degrees.
    const double dSeconds = qMax<qint64>(0, nNowMs - m_nBaseMs) / 1000.0;
    pos.dPan = WrapPan(pos.dPan + m_nPan * kPanPerSecond * m_nSpeed * dSeconds);
    pos.dTilt = qBound(0.0, pos.dTilt + m_nTilt * kTiltPerSecond * m_nSpeed * dSeconds, kMaxTilt);
    // Zoom speed is not scaled by the camera speed.
    pos.dZoom = qBound(kMinZoom, pos.dZoom + m_nZoom * kZoomPerSecond * dSeconds, kMaxZoom);
    return pos;
}

void PtzCamera::settle(qint64 nNowMs)
{
    // Folds the motion so far into the base, so a new direction starts from where the camera is
    // now. During a patrol, the base becomes the patrol's current position.
    m_base = at(nNowMs);
    m_nBaseMs = nNowMs;
}

void PtzCamera::command(int nCmd, qint64 nNowMs)
{
    settle(nNowMs);
    switch (nCmd) {
    case PTZ_CMD_UP:
        // Pan and tilt commands leave zoom running, and zoom commands leave pan and tilt running.
        m_nPan = 0, m_nTilt = -1;
        break;
    case PTZ_CMD_DOWN:
        m_nPan = 0, m_nTilt = 1;
        break;
    case PTZ_CMD_RIGHT:
        m_nPan = 1, m_nTilt = 0;
        break;
    case PTZ_CMD_LEFT:
        m_nPan = -1, m_nTilt = 0;
        break;
    case PTZ_CMD_LEFT_UP:
        m_nPan = -1, m_nTilt = -1;
        break;
    case PTZ_CMD_LEFT_DOWN:
        m_nPan = -1, m_nTilt = 1;
        break;
    case PTZ_CMD_RIGHT_UP:
        m_nPan = 1, m_nTilt = -1;
        break;
    case PTZ_CMD_RIGHT_DOWN:
        m_nPan = 1, m_nTilt = 1;
        break;
    case PTZ_CMD_STOP:
        m_nPan = 0, m_nTilt = 0;
        break;
    case PTZ_CMD_ZOOM_IN:
        m_nZoom = 1;
        break;
    case PTZ_CMD_ZOOM_OUT:
        m_nZoom = -1;
        break;
    case PTZ_CMD_ZOOM_STOP:
        m_nZoom = 0;
        break;
    default:
        break; // focus and the auxiliaries do not move the picture
    }
}

void PtzCamera::runPatrol(const std::vector<PatrolStop>& stops, qint64 nNowMs)
{
    settle(nNowMs);
    // Clearing the recorded moves matters because at() checks them before the patrol.
    m_nPan = m_nTilt = m_nZoom = 0;
    m_recorded = RecordedMoves();
    m_patrol = stops;
    m_nPatrolStartMs = nNowMs;
}

void PtzCamera::runRecorded(const RecordedMoves& moves, qint64 nNowMs)
{
    settle(nNowMs);
    m_nPan = m_nTilt = m_nZoom = 0;
    m_patrol.clear();
    m_recorded = moves;
    // A length of at least 1 keeps the modulo in at() away from zero and keeps recorded mode in
    // effect.
    m_recorded.nLengthMs = qMax<qint64>(1, moves.nLengthMs);
    m_nPatrolStartMs = nNowMs;
}

void PtzCamera::stopPatrol(qint64 nNowMs)
{
    if (!isPatrolling())
        return;
    // The position is taken before the patrol is cleared, so the camera stays where the patrol had
    // it. Motion is already zero from when the run started.
    const PtzPosition pos = at(nNowMs);
    m_patrol.clear();
    m_recorded = RecordedMoves();
    m_base = pos;
    m_nBaseMs = nNowMs;
}

void PtzCamera::setSpeed(int nSpeed, qint64 nNowMs)
{
    // Settles at the old speed first, so motion up to now is counted at the old rate.
    settle(nNowMs);
    m_nSpeed = qBound(1, nSpeed, 9);
}

// Does not settle and does not clear a patrol or recorded run; while one is set, at() still
// returns its position.
void PtzCamera::moveTo(const PtzPosition& pos, qint64 nNowMs)
{
    m_base = pos;
    m_base.dPan = WrapPan(pos.dPan);
    m_base.dTilt = qBound(0.0, pos.dTilt, kMaxTilt);
    m_base.dZoom = qBound(kMinZoom, pos.dZoom, kMaxZoom);
    m_nBaseMs = nNowMs;
    m_nPan = m_nTilt = m_nZoom = 0;
}

namespace ptz {

// Uses the steady clock, so changes to the wall clock do not move cameras.
qint64 NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

PtzPosition DefaultPresetPosition(int nPreset)
{
    PtzPosition pos;
    // For example, preset 1 gives pan 107, tilt 31 and zoom 2, and preset 6 gives pan 82 (442
    // wrapped), tilt 46 and zoom 1.
    pos.dPan = WrapPan(40.0 + nPreset * 67.0);
    pos.dTilt = 8.0 + (nPreset * 23) % 50;
    pos.dZoom = 1.0 + (nPreset % 3);
    return pos;
}

bool Position(Site* pSite, CHN_ID lChn, PtzPosition& pos)
{
    std::lock_guard<std::mutex> lock(pSite->ptzMutex);
    auto it = pSite->ptzCameras.find(lChn);
    // For an unknown channel, the output is reset to a default position.
    if (it == pSite->ptzCameras.end()) {
        pos = PtzPosition();
        return false;
    }
    pos = it->second.at(NowMs());
    return true;
}

} // namespace ptz

} // namespace torvel

namespace torvel {

void Site::journalPtz(const char* pszOp, long long lTarget, int nValue, std::vector<double> args)
{
    // Uses the same mutex as the camera positions.
    std::lock_guard<std::mutex> lock(ptzMutex);
    SimControl::PtzCall call;
    call.strOp = pszOp;
    call.lTarget = lTarget;
    call.nValue = nValue;
    call.args = std::move(args);
    // A client left running for days must not grow the journal without end.
    if (ptzJournal.size() >= 20000)
        ptzJournal.erase(ptzJournal.begin(), ptzJournal.begin() + 10000);
    // Reaching 20000 entries drops the oldest 10000, so after a trim the journal holds 10001
    // entries, this call included.
    ptzJournal.push_back(std::move(call));
}

} // namespace torvel
