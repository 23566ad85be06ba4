#pragma once
// The mechanics of a simulated PTZ camera: where it looks (pan, tilt, zoom) and how a running
// direction or zoom command changes that with time. Nothing runs on its own: the position is
// worked out from the last settled position and the time elapsed whenever it is read.

#include "SvcTypes.h"

#include <QtGlobal>

#include <vector>

namespace torvel {

class Site;

struct PtzPosition
{
    double dPan = 0;   // degrees, 0 to 360, growing to the right
    double dTilt = 20; // degrees below the horizon, 0 to 90
    double dZoom = 1;  // optical magnification, 1 to 20
};

// The moves of a recorded patrol: where the camera stood when recording began, each command
// with its time since then, and how long the recording lasted.
struct RecordedMoves
{
    PtzPosition start;
    int nSpeed = 5;
    qint64 nStartMs = 0;
    std::vector<std::pair<qint64, int>> commands;
    qint64 nLengthMs = 0;
};

class PtzCamera
{
public:
    // Limits of the mechanics.
    static constexpr double kMaxTilt = 90;
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 20;

    explicit PtzCamera(int nSpeed = 5);

    PtzPosition at(qint64 nNowMs) const;
    // Applies one command code: starts or stops a movement or a zoom (other codes move nothing).
    void command(int nCmd, qint64 nNowMs);
    // Speed 1 to 9 of later pan and tilt movement; a running movement continues at it.
    void setSpeed(int nSpeed, qint64 nNowMs);
    int speed() const { return m_nSpeed; }
    // Jumps to a position and stops every movement (a preset call).
    void moveTo(const PtzPosition& pos, qint64 nNowMs);
    bool isMoving() const { return m_nPan || m_nTilt || m_nZoom; }
    // A running patrol: the camera stands at each stop for its time, in turn, over and over,
    // until stopped (it then stays where the patrol had brought it).
    struct PatrolStop
    {
        PtzPosition pos;
        int nStayMs = 0;
    };
    void runPatrol(const std::vector<PatrolStop>& stops, qint64 nNowMs);
    // Replays a recorded patrol over and over until stopped.
    void runRecorded(const RecordedMoves& moves, qint64 nNowMs);
    void stopPatrol(qint64 nNowMs);
    bool isPatrolling() const { return !m_patrol.empty() || m_recorded.nLengthMs > 0; }

private:
    void settle(qint64 nNowMs);

    // the position at m_nBaseMs, and the running directions (-1, 0, 1) since then
    PtzPosition m_base;
    qint64 m_nBaseMs = 0;
    int m_nPan = 0;
    int m_nTilt = 0;
    int m_nZoom = 0;
    int m_nSpeed;
    std::vector<PatrolStop> m_patrol;
    RecordedMoves m_recorded;
    qint64 m_nPatrolStartMs = 0;
};

namespace ptz {

// Milliseconds of the camera clock (monotonic).
qint64 NowMs();
// Where a preset that was stored without a position (the seeded ones) points: spread over the
// scene by its number, so that calling two presets visibly moves the camera.
PtzPosition DefaultPresetPosition(int nPreset);
// The position of a channel's camera now; false when the channel was never steered (it then
// looks where a new camera looks).
bool Position(Site* pSite, CHN_ID lChn, PtzPosition& pos);

} // namespace ptz

} // namespace torvel
