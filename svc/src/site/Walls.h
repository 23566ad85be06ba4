#pragma once
// The site's TV walls: each wall's record, its decoder's capability, what the wall shows now
// (windows with their panes, virtual LEDs, the whole-wall sequence) and its saved scenes.
// Walls, scenes, windows and LEDs are kept in the store; what plays on a pane and the running
// sequences live only in memory, as a decoder forgets them when it restarts.

#include "VideoWallBeans.h"

#include <QByteArray>
#include <QRect>

#include <map>
#include <chrono>
#include <mutex>
#include <set>
#include <vector>

struct sqlite3;

namespace torvel {

class Site;

struct WallEntry
{
    CVideoWallInfo info;
    CADUCapability cap;
    // what the wall shows now; m_lSceneId is the scene last switched to or saved (-1 none)
    CVideoWallScene cur;
    std::map<long long, CVideoWallScene> scenes;
    // the area a maximised window returns to
    std::map<long long, QRect> restore;
};

class Walls
{
public:
    explicit Walls(Site* pSite);

    // Guards everything below; never held while events are raised or a fault delays a call.
    std::mutex mutex;
    std::map<WALL_ID, WallEntry> walls;
    long long nNextWndId = 1;
    long long nNextLedId = 1;
    long long nNextSceneId = 1;
    int nNextHandle = 1;
    // the last wall playback accepted, for the tests' eyes
    CVideoWallPlaybackParam lastPlayback;
    // bumped whenever a window's sequence starts, stops, pauses or resumes, so that a step
    // scheduled for an older run does nothing
    std::map<long long, unsigned> seqRun;
    // walls whose whole-wall sequence is paused
    std::set<WALL_ID> wallSeqPaused;
    // Screen power of the DX walls; what the decoder holds in its own memory, so it is not
    // stored with the wall.
    struct Power
    {
        CVideoWallScreenCtrlInfo ctrl;
        CVideoWallTimingSwitchInfo timing;
        int nState = SCREEN_SWITCH_ON;
        int nDelayMin = 0;    // of the pending delayed switch-off; 0 none
        qint64 nDueMsecs = 0; // when it happens, on the monotonic clock below
    };
    std::map<WALL_ID, Power> power;
    // Capabilities of ADUs that differ from DefaultAduCapability.
    std::map<DEV_ID, CADUCapability> devCaps;

    // Under mutex: reads the walls from the store once per opening of the site.
    bool ensureLoaded();
    // Forgets everything (the site closed).
    void clear();

    // Under mutex: write one wall's row (record, capability, current content) or one scene.
    bool persistWall(const WallEntry& e);
    // Under mutex: marks a wall's row to be written within kLaterMs instead of now. For what
    // changes at every call of a batch (the channel each pane decodes): writing the whole
    // wall at each of 256 plays costs more than the plays. The row is written at a later lock
    // of the walls once due, at a persistWall of that wall, or when the site closes; a write
    // that fails stays marked and is tried again.
    void persistWallLater(WALL_ID lWall);
    // Under mutex: writes the marked rows (all, or only once due).
    void flushLater(bool bAll);
    static const int kLaterMs = 200;
    bool persistScene(WALL_ID lWall, const CVideoWallScene& scene);
    bool eraseScenes(const std::vector<long long>& ids);
    // Under mutex: removes one wall's row and its saved scenes together.
    bool eraseWall(WALL_ID lWall);

    // The default capability of a wall on a decoding device of this type.
    static CADUCapability DefaultCapability(int nWallType);
    // What an ADU offers to a new DX wall: its output formats and how many walls it drives.
    static CADUCapability DefaultAduCapability();

    static QByteArray EntryToJson(const WallEntry& e);
    static bool EntryFromJson(const QByteArray& data, WallEntry& e);
    static QByteArray SceneToJson(const CVideoWallScene& s);
    static void SceneFromJson(const QByteArray& data, CVideoWallScene& s);

private:
    Site* m_pSite;
    bool m_bLoaded = false;
    std::set<WALL_ID> m_setLater;
    // when the first of the marked rows was marked
    std::chrono::steady_clock::time_point m_tLater;
};

// Seeds the demo site's walls inside the seeding transaction: a free-window DX wall on the ADU,
// a DC wall on the classic decoder and a grid-managed DX wall on the ADU's other outputs.
bool SeedDemoWalls(sqlite3* db, DEV_ID lAdu, const std::vector<CHN_ID>& aduOutputs, DEV_ID lDecoder,
                   const std::vector<CHN_ID>& decoderOutputs);

} // namespace torvel
