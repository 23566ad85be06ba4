// TV walls: walls, scenes, windows, decoding on panes, sequences and virtual LEDs, with the
// rules a decoding device applies. Every change is reported in event group 7, also to the client
// that made it: the canvases never reload by themselves.

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include "media/MediaEngine.h"
#include "site/Rights.h"
#include "site/Site.h"
#include "site/WallAccess.h"
#include "site/Walls.h"

#include <QSize>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

using torvel::kMaxId;
using torvel::Locked;
using torvel::Reports;
using torvel::Site;
using torvel::WallEntry;
using torvel::Walls;

namespace {

// These are the coordinate units of one screen along each axis. A wall of m_nCols by m_nRows
// screens spans m_nCols * kUnits by m_nRows * kUnits units.
const int kUnits = VIDEOWALL_SCREEN_UNITS;
// VideoWallAddWall allows this many walls in total, counting all types together.
const int kMaxWalls = 20;
// Of the walls counted by kMaxWalls, at most this many may be card walls.
const int kMaxCardWalls = 2;

int Panes(int nLayout)
{
    // This is the number of panes a layout splits a window into. It drives both the pane budget
    // and the panes ShapePanes builds.
    return CCommonUtil::GetWndCountByViewLayout(nLayout);
}

bool ValidLayout(int nLayout)
{
    // VIDEO_LAYOUT_CUSTOM is the highest layout value that CheckSplit accepts.
    return nLayout >= 0 && nLayout <= VIDEO_LAYOUT_CUSTOM;
}

CVideoWallSceneWndBean* FindWnd(WallEntry& e, long long lWnd)
{
    // Only the current scene's windows are searched. Callers use the returned pointer under the
    // walls' lock and before any window is erased.
    for (CVideoWallSceneWndBean& w : e.cur.m_listWnd) {
        if (w.m_lWndId == lWnd)
            return &w;
    }
    return nullptr;
}

CVideoWallLEDBean* FindLed(WallEntry& e, COMMON_ID lLed)
{
    for (CVideoWallLEDBean& l : e.cur.m_listLed) {
        if (l.m_lLedId == lLed)
            return &l;
    }
    return nullptr;
}

QRect Area(const CVideoWallSceneWndInfo& w)
{
    // The stored right and bottom are used as corner coordinates, so Area(w).right() equals
    // w.m_nRight. The size formula in CheckArea adds one to get a width.
    return QRect(QPoint(w.m_nLeft, w.m_nTop), QPoint(w.m_nRight, w.m_nBottom));
}

// Windows that only share an edge touch and do not overlap: the canvas places neighbours on a
// common edge coordinate, so intersections are measured as half-open ranges.
bool Overlap(const QRect& a, const QRect& b)
{
    // For example, a spanning 0 to 100 and b spanning 100 to 200 give w = 100 - 100 = 0, so they
    // touch but do not overlap. One more unit of overlap gives w = 1.
    const long long w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const long long h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0 && h > 0;
}

bool InsideWall(const WallEntry& e, const QRect& r)
{
    // Areas of zero width or height fail, because left must be strictly below right and top
    // strictly below bottom. The far edges may reach exactly m_nCols * kUnits and m_nRows *
    // kUnits.
    return r.left() >= 0 && r.top() >= 0 && r.left() < r.right() && r.top() < r.bottom() &&
           r.right() <= e.info.m_nCols * kUnits && r.bottom() <= e.info.m_nRows * kUnits;
}

bool WithinOneScreen(const QRect& r)
{
    // These are the column and row of the screen under the top left corner. The window fits when
    // its right and bottom do not pass the start of the next screen, so right may equal (c + 1) *
    // kUnits.
    const int c = r.left() / kUnits;
    const int row = r.top() / kUnits;
    return r.right() <= (c + 1) * kUnits && r.bottom() <= (row + 1) * kUnits;
}

bool OnScreenEdges(const QRect& r)
{
    // A far edge counts as on a screen boundary whether it sits on the boundary or one unit before
    // it, so both kUnits and kUnits - 1 close the first screen. The near edges must sit exactly on
    // a multiple of kUnits.
    auto edge = [](int v) { return v % kUnits == 0 || (v + 1) % kUnits == 0; };
    return r.left() % kUnits == 0 && r.top() % kUnits == 0 && edge(r.right()) && edge(r.bottom());
}

// One screen's real pixel size (the wall's format, or the LED cabinets' size).
void ScreenPixels(const CVideoWallInfo& w, int& nWidth, int& nHeight)
{
    // A width or height of 0 makes CheckArea skip its minimum size check. That happens when
    // GetRealPixel fails for the format, or when an LED wall has no cabinet size.
    nWidth = 0;
    nHeight = 0;
    if (w.m_bLedScreen) {
        nWidth = w.m_nLedWidth;
        nHeight = w.m_nLedHeight;
        return;
    }
    int pw = 1;
    int ph = 1;
    if (CCommonUtil::GetRealPixel(w.m_nOutFmt, pw, ph)) {
        nWidth = pw;
        nHeight = ph;
    }
}

// The panes the decoder gives the wall: a DX wall shares its device's panes among the
// device's outputs by the screens it binds.
int PaneLimit(Site* pSite, const WallEntry& e)
{
    // A wall that is not DX gets its capability's whole decoder pane count.
    if (e.info.m_nWallType != VIDEOWALL_TYPE_DX)
        return e.cap.m_nMaxDecodePane;
    // Callers in this file hold the walls' lock when they get here, so the tree mutex is taken
    // inside it.
    long long nOutputs = 0;
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        auto it = pSite->devices.find(e.info.m_lDecoderId);
        if (it != pSite->devices.end()) {
            for (const CChannelBean& c : it->second.chns)
                nOutputs += c.m_nChnType == CHN_TYPE_DECODE ? 1 : 0;
        }
    }
    // An unknown decoder, or one without decode outputs, gives a limit of 0, so any window that
    // needs a pane is refused.
    if (nOutputs == 0)
        return 0;
    // The device's panes are shared in proportion to the screens this wall binds. For example, 64
    // panes, 4 bound screens and 8 outputs give 64 * 4 / 8 = 32. The division truncates, and the
    // 64-bit arithmetic keeps the product from overflowing.
    return static_cast<int>(static_cast<long long>(e.cap.m_nMaxDecodePane) *
                            static_cast<long long>(e.info.m_mapBind.size()) / nOutputs);
}

int UsedPanes(const WallEntry& e, long long lExcept)
{
    // lExcept leaves out the panes of a window that is being given a new layout. PrepareWindow
    // passes 0 because the new window is not in the list yet.
    int n = 0;
    for (const CVideoWallSceneWndBean& w : e.cur.m_listWnd) {
        if (w.m_lWndId != lExcept)
            n += Panes(w.m_nLayout);
    }
    return n;
}

// The decoder's rules for a window's area: opening mode, inside the wall, minimum size, overlap.
int CheckArea(const WallEntry& e, const QRect& r, long long lSelf)
{
    // Opening mode 0 refuses every window, mode 1 keeps a window within one screen, and mode 2
    // makes it follow screen boundaries. Other values add no constraint here.
    switch (e.cap.m_nWndOpenMode) {
    case 0:
        return SVC_ERR_NOT_SUPPORTED;
    case 1:
        if (!WithinOneScreen(r))
            return SVC_ERR_INVALID_PARAM;
        break;
    case 2:
        if (!OnScreenEdges(r))
            return SVC_ERR_INVALID_PARAM;
        break;
    default:
        break;
    }
    // The mode test runs first, so under mode 0 an area outside the wall still answers
    // SVC_ERR_NOT_SUPPORTED.
    if (!InsideWall(e, r))
        return SVC_ERR_INVALID_PARAM;
    int pw = 0;
    int ph = 0;
    ScreenPixels(e.info, pw, ph);
    if (pw > 0 && ph > 0) {
        // This is the width in real pixels, rounded up. For a screen of kUnits units and 1920
        // pixels, a window from 0 to kUnits / 2 - 1 covers half a screen, which is 960 pixels.
        const long long w = ((static_cast<long long>(r.right()) - r.left() + 1) * pw + kUnits - 1) / kUnits;
        const long long h = ((static_cast<long long>(r.bottom()) - r.top() + 1) * ph + kUnits - 1) / kUnits;
        if (w < e.cap.m_nMinWndWidth || h < e.cap.m_nMinWndHeight)
            return SVC_ERR_INVALID_PARAM;
    }
    // Overlap is refused only on decoders without window layering, and the code returned is 2094.
    // lSelf keeps a moved window from colliding with its own old place.
    if (!e.cap.m_nWindowLayer) {
        for (const CVideoWallSceneWndBean& w : e.cur.m_listWnd) {
            if (w.m_lWndId != lSelf && Overlap(Area(w), r))
                return 2094;
        }
    }
    return SVC_OK;
}

int CheckSplit(const WallEntry& e, int nLayout, const QRect& r)
{
    if (!ValidLayout(nLayout))
        return SVC_ERR_INVALID_PARAM;
    // A single-pane layout needs no split support and passes wherever the window is.
    if (Panes(nLayout) <= 1)
        return SVC_OK;
    // Split value 0 refuses any split. Value 1 allows splitting only for windows inside one
    // screen, and other values allow it anywhere.
    if (e.cap.m_nWindowSplit == 0 || (e.cap.m_nWindowSplit == 1 && !WithinOneScreen(r)))
        return SVC_ERR_NOT_SUPPORTED;
    return SVC_OK;
}

// Panes 0 .. n-1 of a layout, keeping the channels of those that stay; nothing plays on new ones.
void ShapePanes(CVideoWallSceneWndBean& w, bool bKeepPlay)
{
    // The map is rebuilt with exactly the layout's panes, each numbered by its key. Going from
    // four panes to one keeps pane 0 and drops panes 1 to 3; going from one to four keeps pane 0
    // and adds empty panes 1 to 3.
    const int n = Panes(w.m_nLayout);
    std::map<int, CVideoWallSceneSubWndInfo> panes;
    for (int i = 0; i < n; ++i) {
        CVideoWallSceneSubWndInfo p;
        auto it = w.m_mapSubWnd.find(i);
        if (it != w.m_mapSubWnd.end())
            p = it->second;
        p.m_nSubWndId = i;
        // With bKeepPlay false, each pane keeps its channel but nothing is marked as playing.
        if (!bKeepPlay) {
            p.m_nPlayKind = 0;
            p.m_nPlayHandle = 0;
        }
        panes[i] = p;
    }
    w.m_mapSubWnd.swap(panes);
}

int LowestFreeNumber(const WallEntry& e)
{
    std::set<int> used;
    for (const CVideoWallSceneWndBean& w : e.cur.m_listWnd)
        used.insert(w.m_nWndNo);
    // This finds the smallest positive number not in use: numbers 1, 2 and 4 give 3.
    int n = 1;
    while (used.count(n))
        ++n;
    return n;
}

// A new window as the decoder stores it, or a rule's code.
int PrepareWindow(Site* pSite, Walls& walls, WallEntry& e, CVideoWallSceneWndBean& w)
{
    const QRect r = Area(w);
    // The checks run in this order and stop at the first failure. The window id is drawn only
    // after all of them pass, so a refused window consumes no id.
    if (int rc = CheckArea(e, r, 0))
        return rc;
    if (int rc = CheckSplit(e, w.m_nLayout, r))
        return rc;
    // The budget is the panes of every window already on the wall plus this window's panes,
    // compared against the decoder's share from PaneLimit.
    if (UsedPanes(e, 0) + Panes(w.m_nLayout) > PaneLimit(pSite, e))
        return SVC_ERR_NO_MORE_CHANNELS;
    if (walls.nNextWndId > kMaxId)
        return SVC_ERR_RANGE;
    w.m_lWndId = walls.nNextWndId++;
    // A number of 1 or more from the caller is kept as it is; anything else gets the lowest free
    // number.
    if (w.m_nWndNo < 1)
        w.m_nWndNo = LowestFreeNumber(e);
    // A layer outside 10 to 2048 is replaced by 1024 here instead of being refused, unlike in
    // VideoWallSetLayer.
    if (w.m_nLayer < 10 || w.m_nLayer > 2048)
        w.m_nLayer = 1024;
    // A new window starts neither maximized nor running a sequence, whatever the caller sent.
    w.m_bMaximized = 0;
    w.m_lSeqId = 0;
    w.m_bSeqPaused = 0;
    if (w.m_lSource == 0) {
        if (e.info.m_nWallType == VIDEOWALL_TYPE_DX) {
            w.m_lSource = e.info.m_lDecoderId;
        } else {
            // Screens are numbered from 1, row by row, and the window takes the screen under its
            // top left corner. With 4 columns, a window starting in row 1, column 2 sits on screen
            // 1 * 4 + 2 + 1 = 7. When that screen has no binding, the source stays 0.
            const long long nScreen = (r.top() / kUnits) * e.info.m_nCols + r.left() / kUnits + 1;
            auto it = e.info.m_mapBind.find(nScreen);
            w.m_lSource = it != e.info.m_mapBind.end() ? it->second.m_lChnId : 0;
        }
    }
    // Whatever panes the caller sent, the window opens with its layout's panes and nothing
    // playing.
    ShapePanes(w, false);
    return SVC_OK;
}

std::vector<long long> WndIds(const CVideoWallScene& s)
{
    std::vector<long long> ids;
    for (const CVideoWallSceneWndBean& w : s.m_listWnd)
        ids.push_back(w.m_lWndId);
    return ids;
}

std::vector<long long> LedIds(const CVideoWallScene& s)
{
    std::vector<long long> ids;
    for (const CVideoWallLEDBean& l : s.m_listLed)
        ids.push_back(l.m_lLedId);
    return ids;
}

bool ValidSceneName(const std::string& strName)
{
    // The length is counted in bytes, so 64 multi-byte characters do not fit.
    return !strName.empty() && strName.size() <= 64;
}

int CheckLed(const WallEntry& e, const CVideoWallLEDBean& l)
{
    // The LED's corners go through the same containment test as a window's, but not through the
    // opening mode, size or overlap rules.
    const QRect r(QPoint(l.m_nLeft, l.m_nTop), QPoint(l.m_nRight, l.m_nBottom));
    if (!InsideWall(e, r))
        return SVC_ERR_INVALID_PARAM;
    // Text after the first NUL counts for neither limit.
    const std::string strText = l.m_strText.substr(0, l.m_strText.find('\0'));
    if (e.cap.m_nLedTextLimit > 0 && static_cast<int>(strText.size()) > e.cap.m_nLedTextLimit)
        return SVC_ERR_INVALID_PARAM;
    // Lines are counted by carriage returns, so "a\rb" is two lines. A limit of 0 or less means no
    // limit, for the text length and for the line count alike.
    const int nLines = static_cast<int>(std::count(strText.begin(), strText.end(), '\r')) + 1;
    if (e.cap.m_nMaxLedLine > 0 && nLines > e.cap.m_nMaxLedLine)
        return SVC_ERR_INVALID_PARAM;
    return SVC_OK;
}

// Every sequence of the wall ends (a scene switch, a deleted window).
void EndSequences(Walls& walls, WallEntry& e)
{
    for (CVideoWallSceneWndBean& w : e.cur.m_listWnd) {
        // Bumping the window's run number makes any step already scheduled for its sequence return
        // without playing.
        if (w.m_lSeqId > 0)
            ++walls.seqRun[w.m_lWndId];
        w.m_lSeqId = 0;
        w.m_bSeqPaused = 0;
    }
    // The wall-level sequence flags and the pause mark are cleared too, so GetPatrolStatus
    // afterwards reports the wall as not running.
    e.cur.m_bWallSeqRun = 0;
    e.cur.m_lWallSeqId = 0;
    walls.wallSeqPaused.erase(e.info.m_lWallId);
}

// Runs fn(l, e) on one wall under the walls' lock; a wall that is not there answers as the lock
// tells it (not found, or the store could not be read).
template <typename Fn> int OnWall(Site* pSite, WALL_ID lWall, Fn&& fn)
{
    // The lock lives for the whole call of fn, so fn may change the entry and the shared counters
    // in l.w.
    Locked l(pSite);
    WallEntry* pEntry = l.find(lWall);
    if (pEntry == nullptr)
        return l.missing();
    return fn(l, *pEntry);
}

// Stores the wall after a change; when the store refuses, the changed part goes back to what it
// was, so that memory and store keep agreeing.
template <typename T> int StoreOrUndo(Locked& l, WallEntry& e, T& changed, const T& before)
{
    // Only the part passed as changed is rolled back. Anything else fn altered before the store
    // stays changed in memory.
    if (l.w.persistWall(e))
        return SVC_OK;
    changed = before;
    return SVC_ERR_DB_OPERATION;
}

// Stores a scene and the wall whose current scene names it; the current scene goes back to
// before when either is refused.
int StoreSceneOrUndo(Locked& l, WallEntry& e, WALL_ID lWall, const CVideoWallScene& s, const CVideoWallScene& before)
{
    // The scene is written before the wall. On failure only e.cur is reset, and callers update
    // their scene map only after success.
    if (l.w.persistScene(lWall, s) && l.w.persistWall(e))
        return SVC_OK;
    e.cur = before;
    return SVC_ERR_DB_OPERATION;
}

// A sequence's channels and step; false when there is no such sequence.
bool SequenceOf(Site* pSite, COMMON_ID lSeqId, std::vector<CHN_ID>& chns, int& nIntervalMs)
{
    CPatrolBean patrol;
    bool bFound = false;
    {
        // The sequence is read under the view mutex and copied, so a run keeps the channels it
        // started with.
        std::lock_guard<std::mutex> lock(pSite->viewMutex);
        auto it = pSite->patrols.find(lSeqId);
        if (it != pSite->patrols.end()) {
            patrol = it->second;
            bFound = true;
        }
    }
    chns.clear();
    for (const CPatrolRes& r : patrol.m_vecRes)
        chns.push_back(r.m_lChnId);
    // The interval is in seconds, and 0 or less counts as 1 second, so 0 gives 1000 ms. For a
    // missing sequence, chns ends up empty and the interval is 1000 ms.
    nIntervalMs = std::max(1, patrol.m_nInterval) * 1000;
    return bFound;
}

// Puts the sequence's next channel on the window's first pane, then waits for the next step.
void SequenceStep(Site* pSite, WALL_ID lWall, long long lWnd, unsigned nRun, std::vector<CHN_ID> chns, size_t nIndex,
                  int nIntervalMs)
{
    // A sequence without channels neither plays nor schedules anything.
    if (chns.empty())
        return;
    {
        Locked l(pSite);
        // Each step checks again under the lock that the wall and window still exist, that the run
        // number is still the one the chain started with, and that the window runs an unpaused
        // sequence. A stop, pause, restart or removal since scheduling ends the chain here.
        if (!l.ok)
            return;
        auto it = l.w.walls.find(lWall);
        if (it == l.w.walls.end() || l.w.seqRun[lWnd] != nRun)
            return;
        CVideoWallSceneWndBean* w = FindWnd(it->second, lWnd);
        if (!w || w->m_lSeqId <= 0 || w->m_bSeqPaused)
            return;
        CVideoWallSceneSubWndInfo& p = w->m_mapSubWnd[0];
        p.m_nSubWndId = 0;
        // The index wraps over the channels. With 3 channels, index 4 plays channel 1, counting
        // from zero.
        p.m_lChnId = chns[nIndex % chns.size()];
        p.m_nChnType = 0;
        p.m_nPlayKind = 2;
        // Each step gets a fresh play handle. The pane changes in memory only and is not stored.
        p.m_nPlayHandle = l.w.nNextHandle++;
    }
    // The report is made after the lock is released. The next step is then scheduled with the next
    // index and the same run number.
    Reports(pSite).objects(47, 2, lWall, {lWnd});
    pSite->later(nIntervalMs, [pSite, lWall, lWnd, nRun, chns, nIndex, nIntervalMs] {
        SequenceStep(pSite, lWall, lWnd, nRun, chns, nIndex + 1, nIntervalMs);
    });
}

// Runs fn on one pane of a window under the walls' lock, with the device that decodes the
// window; fn answers 0 after changing the pane (stored, event 47), a code to leave it, or -1
// when it only read it. What only plays (bStore false) is not stored.
int WithPane(Site* pSite, WALL_ID lWall, long long lWnd, int nSubWnd,
             const std::function<int(WallEntry&, CVideoWallSceneWndBean&, CVideoWallSceneSubWndInfo&)>& fn,
             bool bStore = true)
{
    Reports reports(pSite);
    return OnWall(pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        CVideoWallSceneWndBean* w = FindWnd(e, lWnd);
        if (!w)
            return SVC_ERR_NOT_FOUND;
        auto pane = w->m_mapSubWnd.find(nSubWnd);
        if (pane == w->m_mapSubWnd.end())
            return SVC_ERR_INVALID_PARAM;
        // This copy is what StoreOrUndo puts back if the store refuses.
        const CVideoWallSceneSubWndInfo before = pane->second;
        const int rc = fn(e, *w, pane->second);
        // A result of -1 means fn only read the pane: the call succeeds without storing and
        // without raising event 47.
        if (rc == -1)
            return SVC_OK;
        if (rc != SVC_OK)
            return rc;
        // With bStore false the change stays in memory only, and event 47 is still raised.
        if (bStore) {
            if (int rcStore = StoreOrUndo(l, e, pane->second, before))
                return rcStore;
        }
        reports.objects(47, 2, lWall, {lWnd});
        return SVC_OK;
    });
}

// The device that decodes a window: the DX wall's, else the owner of the window's output.
DEV_ID DecoderOf(const WallEntry& e, const CVideoWallSceneWndBean& w)
{
    // For a wall that is not DX, the decoder is the device that owns the window's source channel.
    return e.info.m_nWallType == VIDEOWALL_TYPE_DX ? e.info.m_lDecoderId : DevIdOfChn(w.m_lSource);
}

bool DecoderOnline(Site* pSite, DEV_ID lDecoder)
{
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    auto dev = pSite->devices.find(lDecoder);
    // A decoder missing from the device tree is not refused; only a known decoder that is offline
    // is.
    return dev == pSite->devices.end() || IsOnlineStatus(dev->second.dev.m_nStatus);
}

// Live decoding of a channel on a pane, for an ordinary (2) or alarm-linkage (10) live.
int StartPaneLive(Site* pSite, CServiceManager* pSvc, CVideoWallLiveParam& param, int nPlayKind)
{
    // A channel is local when it is a decoder input or the source kind is 11. Local channels skip
    // the online and live-right checks, but they must belong to the device that decodes the
    // window.
    const bool bLocal = param.m_nChnType == CHN_TYPE_DEC_INPUT || param.m_nSrcKind == 11;
    CChannelBean chn;
    // The channel is looked up before the walls' lock is taken.
    int rc = pSvc->GetChnInfo(param.m_lChnId, chn);
    if (rc != 0 || chn.m_nChnType != (bLocal ? CHN_TYPE_DEC_INPUT : CHN_TYPE_VIDEO))
        return SVC_ERR_CAMERA_NOT_EXIST;
    if (!bLocal && !IsOnlineStatus(chn.m_nStatus))
        return SVC_ERR_CAMERA_OFFLINE;
    if (!bLocal && !(chn.m_nAbility & CHN_ABILITY_LIVE))
        return SVC_ERR_NO_RIGHT;
    Reports reports(pSite);
    return OnWall(pSite, param.m_lWallId, [&](Locked& l, WallEntry& e) -> int {
        CVideoWallSceneWndBean* w = FindWnd(e, param.m_lWndId);
        // A missing window answers 2093 here, where WithPane answers SVC_ERR_NOT_FOUND.
        if (!w)
            return 2093;
        auto pane = w->m_mapSubWnd.find(param.m_nSubWndId);
        if (pane == w->m_mapSubWnd.end())
            return SVC_ERR_INVALID_PARAM;
        // the device that decodes: the DX wall's, else the owner of the window's output
        const DEV_ID lDecoder = DecoderOf(e, *w);
        // An offline decoder answers 2059 before the pane is touched.
        if (!DecoderOnline(pSite, lDecoder))
            return 2059;
        if (bLocal && DevIdOfChn(param.m_lChnId) != lDecoder)
            return SVC_ERR_INVALID_PARAM;
        CVideoWallSceneSubWndInfo& p = pane->second;
        p.m_lChnId = param.m_lChnId;
        p.m_nChnType = bLocal ? CHN_TYPE_DEC_INPUT : 0;
        p.m_nStream = param.m_nStream;
        p.m_nPlayKind = nPlayKind;
        // The same new handle goes to the pane and back to the caller in m_nTaskNo.
        p.m_nPlayHandle = param.m_nTaskNo = l.w.nNextHandle++;
        // the pane's channel is stored, what plays is not; written shortly, once for a batch
        l.w.persistWallLater(e.info.m_lWallId);
        reports.objects(47, 2, param.m_lWallId, {param.m_lWndId});
        return SVC_OK;
    });
}

// Stops what plays on a pane when its kind matches (any kind for 0); idle panes are harmless.
int StopPane(Site* pSite, WALL_ID lWall, long long lWnd, int nSubWnd, int nOnlyKind, int nHandle)
{
    return WithPane(
        pSite, lWall, lWnd, nSubWnd,
        [&](WallEntry&, CVideoWallSceneWndBean&, CVideoWallSceneSubWndInfo& p) {
            // Kind 0 matches any pane that plays something, and a handle of 0 or less matches any
            // handle. A pane that does not match is left alone, and the call still answers SVC_OK
            // without an event.
            const bool bKind = nOnlyKind == 0 ? p.m_nPlayKind != 0 : p.m_nPlayKind == nOnlyKind;
            if (!bKind || (nHandle > 0 && p.m_nPlayHandle != nHandle))
                return -1;
            p.m_nPlayKind = 0;
            p.m_nPlayHandle = 0;
            return static_cast<int>(SVC_OK);
        },
        false);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Walls

int CServiceManager::VideoWallGetList(std::list<CVideoWallInfo>& lstWall)
{
    if (int rc = m_pSite->enter("VideoWallGetList"))
        return rc;
    Locked l(m_pSite);
    // A walls' store that cannot be read answers SVC_ERR_DB_OPERATION instead of an empty list;
    // the walls are appended to the caller's list.
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    for (const auto& kv : l.w.walls)
        lstWall.push_back(kv.second.info);
    return SVC_OK;
}

int CServiceManager::VideoWallGetWall(WALL_ID lWall, CVideoWallInfo& wall)
{
    if (int rc = m_pSite->enter("VideoWallGetWall"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        wall = e.info;
        return SVC_OK;
    });
}

int CServiceManager::VideoWallAddWall(CVideoWallInfo& wall)
{
    if (int rc = m_pSite->enter("VideoWallAddWall"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallAddWall");
    if (int rc = guard.refused())
        return rc;
    // The record checks run before the walls' lock is taken.
    if (int rc = torvel::CheckWallRecord(m_pSite, wall))
        return guard.done(rc);
    WallEntry e;
    {
        Locked l(m_pSite);
        if (!l.ok)
            return guard.done(SVC_ERR_DB_OPERATION);
        int nCards = 0;
        for (const auto& kv : l.w.walls) {
            // The name must be unique among all walls. This is checked before the limits, so a
            // duplicate name answers SVC_ERR_NAME_EXISTS even on a full site.
            if (kv.second.info.m_strName == wall.m_strName)
                return guard.done(SVC_ERR_NAME_EXISTS);
            nCards += kv.second.info.m_nWallType == VIDEOWALL_TYPE_CARD ? 1 : 0;
        }
        // With 20 walls, every new wall is refused. With 2 card walls, only another card wall is
        // refused.
        if (static_cast<int>(l.w.walls.size()) >= kMaxWalls ||
            (wall.m_nWallType == VIDEOWALL_TYPE_CARD && nCards >= kMaxCardWalls))
            return guard.done(SVC_ERR_RANGE);
        // The new id is one above the highest id in use: walls 1 and 3 give 4. Deleting the
        // highest wall lets its id be given out again.
        const WALL_ID lId = l.w.walls.empty() ? 1 : l.w.walls.rbegin()->first + 1;
        if (lId > kMaxId)
            return guard.done(SVC_ERR_RANGE);
        e.info = wall;
        e.info.m_lWallId = lId;
        // The capability starts as the default for the wall's type. The current scene's group id
        // is the wall id, which the wall-level sequence calls expect as lId.
        e.cap = Walls::DefaultCapability(wall.m_nWallType);
        e.cur.m_lWallId = lId;
        e.cur.m_lGroupId = lId;
        // The wall is stored before it enters memory, so a refused store leaves no trace.
        if (!l.w.persistWall(e))
            return guard.done(SVC_ERR_DB_OPERATION);
        l.w.walls[lId] = e;
    }
    wall.m_lWallId = e.info.m_lWallId;
    // The event is raised after the lock is released, with 0 as for an addition; deletions below
    // use 1.
    Reports(m_pSite).wall(44, e.info.m_lWallId, 0);
    return guard.done(SVC_OK);
}

int CServiceManager::VideoWallDelWall(std::list<CBatchTaskResult>& lstWall)
{
    if (int rc = m_pSite->enter("VideoWallDelWall"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallDelWall");
    if (int rc = guard.refused())
        return rc;
    std::vector<WALL_ID> deleted;
    {
        Locked l(m_pSite);
        if (!l.ok)
            return guard.done(SVC_ERR_DB_OPERATION);
        for (CBatchTaskResult& r : lstWall) {
            auto it = l.w.walls.find(r.m_lId);
            if (it == l.w.walls.end()) {
                r.m_nErrCode = SVC_ERR_NOT_FOUND;
                continue;
            }
            // The store erase comes first. A wall the store keeps stays in memory and gets
            // SVC_ERR_DB_OPERATION.
            if (!l.w.eraseWall(r.m_lId)) {
                r.m_nErrCode = SVC_ERR_DB_OPERATION;
                continue;
            }
            // running sequences must not step onto a wall that is gone
            EndSequences(l.w, it->second);
            // The windows' run counters are bumped and then dropped along with the wall's power
            // entry. A step still scheduled finds no wall and returns.
            for (const CVideoWallSceneWndBean& w : it->second.cur.m_listWnd)
                l.w.seqRun.erase(w.m_lWndId);
            l.w.power.erase(r.m_lId);
            l.w.walls.erase(it);
            r.m_nErrCode = SVC_OK;
            deleted.push_back(r.m_lId);
        }
    }
    Reports reports(m_pSite);
    for (WALL_ID lWall : deleted)
        reports.wall(44, lWall, 1);
    return guard.done(SVC_OK);
}

int CServiceManager::GetCardVideoWallCount()
{
    // Any refusal or read failure counts as no card walls, the same answer as a site that has
    // none.
    if (m_pSite->enter("GetCardVideoWallCount"))
        return 0;
    Locked l(m_pSite);
    if (!l.ok)
        return 0;
    return static_cast<int>(std::count_if(l.w.walls.begin(), l.w.walls.end(), [](const auto& kv) {
        return kv.second.info.m_nWallType == VIDEOWALL_TYPE_CARD;
    }));
}

int CServiceManager::VideoWallGetCap(const CVideoWallInfo& wall, CADUCapability& cap) const
{
    if (int rc = m_pSite->enter("VideoWallGetCap"))
        return rc;
    Locked l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    auto it = l.w.walls.find(wall.m_lWallId);
    // a wall not stored yet gets its device kind's capability
    cap = it != l.w.walls.end() ? it->second.cap : Walls::DefaultCapability(wall.m_nWallType);
    return SVC_OK;
}

int CServiceManager::AduGetLayoutItems(DEV_ID lDecoder, std::list<int>& lstLayout)
{
    if (int rc = m_pSite->enter("AduGetLayoutItems"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    auto it = m_pSite->devices.find(lDecoder);
    if (it == m_pSite->devices.end())
        return SVC_ERR_NOT_FOUND;
    // The result is the union of the layouts of all decode outputs, in first-seen order, with
    // duplicates dropped.
    std::set<int> seen;
    for (const CChannelBean& c : it->second.chns) {
        if (c.m_nChnType != CHN_TYPE_DECODE)
            continue;
        for (int nLayout : c.m_listLayout) {
            if (seen.insert(nLayout).second)
                lstLayout.push_back(nLayout);
        }
    }
    return SVC_OK;
}

// ---------------------------------------------------------------------------------------------
// Scenes

int CServiceManager::VideoWallGetCurScene(WALL_ID lWall, int nWallType, CVideoWallScene& scene)
{
    // The wall type is ignored; the wall is found by its id alone.
    Q_UNUSED(nWallType);
    if (int rc = m_pSite->enter("VideoWallGetCurScene"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        scene = e.cur;
        // The wall id in the answer is taken from the argument, not from the stored scene.
        scene.m_lWallId = lWall;
        return SVC_OK;
    });
}

int CServiceManager::VideoWallGetCurSceneInfo(WALL_ID lWall, CVideoWallSceneInfo& info)
{
    if (int rc = m_pSite->enter("VideoWallGetCurSceneInfo"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        info = static_cast<const CVideoWallSceneInfo&>(e.cur);
        info.m_lWallId = lWall;
        return SVC_OK;
    });
}

int CServiceManager::VideoWallGetSceneList(WALL_ID lWall, std::list<CVideoWallSceneInfo>& lstScene)
{
    if (int rc = m_pSite->enter("VideoWallGetSceneList"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        // This list is cleared first, whereas the other list getters append.
        lstScene.clear();
        for (const auto& kv : e.scenes)
            lstScene.push_back(static_cast<const CVideoWallSceneInfo&>(kv.second));
        return SVC_OK;
    });
}

int CServiceManager::VideoWallAddScene(WALL_ID lWall, CVideoWallSceneInfo& info)
{
    if (int rc = m_pSite->enter("VideoWallAddScene"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallAddScene");
    if (int rc = guard.refused())
        return rc;
    // The name and remark, the remark being at most 128 bytes, are checked before the walls' lock
    // is taken.
    if (!ValidSceneName(info.m_strName) || info.m_strRemark.size() > 128)
        return guard.done(SVC_ERR_INVALID_PARAM);
    long long lId = 0;
    Reports reports(m_pSite);
    return guard.done(OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        // When the wall already holds its capability's maximum number of scenes, the call answers
        // 2091.
        if (static_cast<int>(e.scenes.size()) >= e.cap.m_nMaxScene)
            return 2091;
        for (const auto& kv : e.scenes) {
            if (kv.second.m_strName == info.m_strName)
                return SVC_ERR_NAME_EXISTS;
        }
        if (l.w.nNextSceneId > kMaxId)
            return SVC_ERR_RANGE;
        // The new scene is a snapshot of the current layout under the given name. The current
        // scene then takes its id, name and remark, so the wall shows the new scene as active.
        CVideoWallScene s = e.cur;
        s.m_lSceneId = l.w.nNextSceneId;
        s.m_lWallId = lWall;
        s.m_strName = info.m_strName;
        s.m_strRemark = info.m_strRemark;
        s.m_nReserved = info.m_nReserved;
        const CVideoWallScene backup = e.cur;
        e.cur.m_lSceneId = s.m_lSceneId;
        e.cur.m_strName = s.m_strName;
        e.cur.m_strRemark = s.m_strRemark;
        if (int rc = StoreSceneOrUndo(l, e, lWall, s, backup))
            return rc;
        // The scene id counter advances only after both stores have succeeded, so a refused add
        // uses up no id.
        lId = l.w.nNextSceneId++;
        e.scenes[lId] = s;
        info.m_lSceneId = lId;
        info.m_lWallId = lWall;
        reports.wall(45, lWall, 0);
        return SVC_OK;
    }));
}

int CServiceManager::VideoWallSaveScene(WALL_ID lWall, COMMON_ID lScene)
{
    if (int rc = m_pSite->enter("VideoWallSaveScene"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallSaveScene");
    if (int rc = guard.refused())
        return rc;
    Reports reports(m_pSite);
    return guard.done(OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        auto sc = e.scenes.find(lScene);
        if (sc == e.scenes.end())
            return SVC_ERR_NOT_FOUND;
        CVideoWallScene s = e.cur;
        // Only the CVideoWallSceneInfo part of the stored scene is copied over the snapshot. The
        // scene keeps its id, name and other info and takes the current windows, LEDs and flags.
        static_cast<CVideoWallSceneInfo&>(s) = static_cast<const CVideoWallSceneInfo&>(sc->second);
        const CVideoWallScene backup = e.cur;
        // Saving also makes this scene the current one.
        e.cur.m_lSceneId = s.m_lSceneId;
        e.cur.m_strName = s.m_strName;
        if (int rc = StoreSceneOrUndo(l, e, lWall, s, backup))
            return rc;
        sc->second = s;
        reports.wall(45, lWall, 2);
        return SVC_OK;
    }));
}

int CServiceManager::VideoWallGetSceneInfo(WALL_ID lWall, COMMON_ID lScene, CVideoWallSceneInfo& info)
{
    if (int rc = m_pSite->enter("VideoWallGetSceneInfo"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        auto sc = e.scenes.find(lScene);
        if (sc == e.scenes.end())
            return SVC_ERR_NOT_FOUND;
        info = static_cast<const CVideoWallSceneInfo&>(sc->second);
        return SVC_OK;
    });
}

int CServiceManager::VideoWallEditSceneName(WALL_ID lWall, const CVideoWallSceneInfo& info)
{
    if (int rc = m_pSite->enter("VideoWallEditSceneName"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallEditSceneName");
    if (int rc = guard.refused())
        return rc;
    if (!ValidSceneName(info.m_strName))
        return guard.done(SVC_ERR_INVALID_PARAM);
    Reports reports(m_pSite);
    return guard.done(OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        auto sc = e.scenes.find(info.m_lSceneId);
        if (sc == e.scenes.end())
            return SVC_ERR_NOT_FOUND;
        // The new name must differ from every other scene's name; keeping the scene's own name is
        // allowed.
        for (const auto& kv : e.scenes) {
            if (kv.first != info.m_lSceneId && kv.second.m_strName == info.m_strName)
                return SVC_ERR_NAME_EXISTS;
        }
        CVideoWallScene s = sc->second;
        s.m_strName = info.m_strName;
        const CVideoWallScene backup = e.cur;
        // The current scene's name follows only when the renamed scene is the current one.
        if (e.cur.m_lSceneId == s.m_lSceneId)
            e.cur.m_strName = s.m_strName;
        if (int rc = StoreSceneOrUndo(l, e, lWall, s, backup))
            return rc;
        sc->second = s;
        reports.wall(45, lWall, 2);
        return SVC_OK;
    }));
}

int CServiceManager::VideoWallDelScene(WALL_ID lWall, std::list<CBatchTaskResult>& lstScene)
{
    if (int rc = m_pSite->enter("VideoWallDelScene"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallDelScene");
    if (int rc = guard.refused())
        return rc;
    Reports reports(m_pSite);
    return guard.done(OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        std::vector<long long> ids;
        // Unknown ids are filtered out before the store erase; they get SVC_ERR_NOT_FOUND below.
        for (const CBatchTaskResult& r : lstScene) {
            if (e.scenes.count(r.m_lId))
                ids.push_back(r.m_lId);
        }
        const CVideoWallScene backup = e.cur;
        // Deleting the current scene leaves the wall without one, with id -1 and an empty name,
        // while its windows stay on the wall.
        if (std::find(ids.begin(), ids.end(), e.cur.m_lSceneId) != ids.end()) {
            e.cur.m_lSceneId = -1;
            e.cur.m_strName.clear();
        }
        // If either store refuses, e.cur comes back, the scene map is untouched, and the entries
        // keep the codes the caller gave them.
        if (!l.w.eraseScenes(ids) || !l.w.persistWall(e)) {
            e.cur = backup;
            return SVC_ERR_DB_OPERATION;
        }
        for (CBatchTaskResult& r : lstScene)
            r.m_nErrCode = e.scenes.erase(r.m_lId) ? SVC_OK : SVC_ERR_NOT_FOUND;
        reports.wall(45, lWall, 1);
        return SVC_OK;
    }));
}

int CServiceManager::VideoWallEnableScene(WALL_ID lWall, COMMON_ID lScene)
{
    if (int rc = m_pSite->enter("VideoWallEnableScene"))
        return rc;
    Reports reports(m_pSite);
    return OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        auto sc = e.scenes.find(lScene);
        if (sc == e.scenes.end())
            return SVC_ERR_NOT_FOUND;
        const CVideoWallScene backup = e.cur;
        // The old window and LED ids are kept so that their removal can be reported after the
        // switch.
        const std::vector<long long> oldWnds = WndIds(e.cur);
        const std::vector<long long> oldLeds = LedIds(e.cur);
        EndSequences(l.w, e);
        // the scene's windows and LEDs open afresh, with new ids and nothing playing
        CVideoWallScene now = sc->second;
        // The scene's stored layout becomes current, but the wall keeps its own group id, and wall
        // sequences start stopped.
        now.m_lGroupId = e.cur.m_lGroupId;
        now.m_bWallSeqRun = 0;
        now.m_lWallSeqId = 0;
        for (CVideoWallSceneWndBean& w : now.m_listWnd) {
            // Windows and LEDs get fresh ids from the shared counters, and every pane is emptied
            // of what played.
            w.m_lWndId = l.w.nNextWndId++;
            w.m_lSeqId = 0;
            w.m_bSeqPaused = 0;
            ShapePanes(w, false);
        }
        for (CVideoWallLEDBean& led : now.m_listLed)
            led.m_lLedId = l.w.nNextLedId++;
        e.cur = now;
        // Saved areas of maximized windows belong to the old windows, so they are dropped.
        e.restore.clear();
        if (int rc = StoreOrUndo(l, e, e.cur, backup))
            return rc;
        // Removal events for the old ids come before the addition events for the new ones,
        // followed by event 46 for the wall.
        reports.objects(47, 1, lWall, oldWnds);
        reports.objects(48, 1, lWall, oldLeds);
        reports.objects(47, 0, lWall, WndIds(e.cur));
        reports.objects(48, 0, lWall, LedIds(e.cur));
        reports.objects(46, 2, 0, {lWall});
        return SVC_OK;
    });
}

// ---------------------------------------------------------------------------------------------
// Windows

int CServiceManager::VideoWallGetSceneWndList(WALL_ID lWall, std::list<CVideoWallSceneWndBean>& lstWnd)
{
    if (int rc = m_pSite->enter("VideoWallGetSceneWndList"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        lstWnd.insert(lstWnd.end(), e.cur.m_listWnd.begin(), e.cur.m_listWnd.end());
        return SVC_OK;
    });
}

int CServiceManager::VideoWallGetSceneWnd(WALL_ID lWall, long long lWnd, CVideoWallSceneWndBean& wnd)
{
    if (int rc = m_pSite->enter("VideoWallGetSceneWnd"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        const CVideoWallSceneWndBean* w = FindWnd(e, lWnd);
        if (!w)
            return SVC_ERR_NOT_FOUND;
        wnd = *w;
        return SVC_OK;
    });
}

int CServiceManager::VideoWallAddSceneWnd(WALL_ID lWall, CVideoWallSceneWndBean& wnd)
{
    std::list<CVideoWallSceneWndBean> lst{wnd};
    const int rc = VideoWallAddSceneWnds(lWall, lst);
    if (rc == SVC_OK)
        wnd = lst.front();
    return rc;
}

int CServiceManager::VideoWallAddSceneWnds(WALL_ID lWall, std::list<CVideoWallSceneWndBean>& lstWnd)
{
    if (int rc = m_pSite->enter("VideoWallAddSceneWnds"))
        return rc;
    std::vector<long long> ids;
    Reports reports(m_pSite);
    return OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        // all or nothing: each window is checked against those before it
        const CVideoWallScene backup = e.cur;
        // The window id counter is saved too, so a refused batch gives back every id it drew.
        const long long nNextBackup = l.w.nNextWndId;
        std::list<CVideoWallSceneWndBean> added = lstWnd;
        for (CVideoWallSceneWndBean& w : added) {
            if (int rc = PrepareWindow(m_pSite, l.w, e, w)) {
                e.cur = backup;
                l.w.nNextWndId = nNextBackup;
                return rc;
            }
            // Each accepted window joins e.cur before the next one is prepared, so later windows
            // are checked for overlap and panes against the earlier ones.
            e.cur.m_listWnd.push_back(w);
            ids.push_back(w.m_lWndId);
        }
        if (!l.w.persistWall(e)) {
            e.cur = backup;
            l.w.nNextWndId = nNextBackup;
            return SVC_ERR_DB_OPERATION;
        }
        // The caller's list is replaced by the stored windows, with their ids, numbers, layers and
        // panes.
        lstWnd = added;
        reports.objects(47, 0, lWall, ids);
        return SVC_OK;
    });
}

int CServiceManager::VideoWallEditSceneWnd(WALL_ID lWall, const CVideoWallSceneWndInfo& wnd)
{
    if (int rc = m_pSite->enter("VideoWallEditSceneWnd"))
        return rc;
    Reports reports(m_pSite);
    return OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        CVideoWallSceneWndBean* w = FindWnd(e, wnd.m_lWndId);
        if (!w)
            return SVC_ERR_NOT_FOUND;
        const QRect r = Area(wnd);
        // The area is checked again only when it changed, and CheckArea gets the window's own id
        // so the window cannot collide with itself.
        if (r != Area(*w)) {
            if (int rc = CheckArea(e, r, wnd.m_lWndId))
                return rc;
            if (int rc = CheckSplit(e, w->m_nLayout, r))
                return rc;
        }
        // The window number must be 1 or more; unlike in PrepareWindow, no default is picked.
        if (wnd.m_nWndNo < 1)
            return SVC_ERR_INVALID_PARAM;
        const CVideoWallSceneWndBean before = *w;
        // Only the position, number and name change; the layout, panes, layer and sequence stay as
        // they were.
        w->m_nLeft = wnd.m_nLeft;
        w->m_nTop = wnd.m_nTop;
        w->m_nRight = wnd.m_nRight;
        w->m_nBottom = wnd.m_nBottom;
        w->m_nWndNo = wnd.m_nWndNo;
        w->m_strName = wnd.m_strName;
        // If the store refuses, the whole window is put back as it was.
        if (int rc = StoreOrUndo(l, e, *w, before))
            return rc;
        reports.objects(47, 2, lWall, {wnd.m_lWndId});
        return SVC_OK;
    });
}

int CServiceManager::VideoWallDelSceneWnd(WALL_ID lWall, std::list<CBatchTaskResult>& lstWnd)
{
    if (int rc = m_pSite->enter("VideoWallDelSceneWnd"))
        return rc;
    std::vector<long long> ids;
    Reports reports(m_pSite);
    return OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        const CVideoWallScene backup = e.cur;
        for (const CBatchTaskResult& r : lstWnd) {
            auto pos = std::find_if(e.cur.m_listWnd.begin(), e.cur.m_listWnd.end(),
                                    [&](const CVideoWallSceneWndBean& w) { return w.m_lWndId == r.m_lId; });
            if (pos == e.cur.m_listWnd.end())
                continue;
            ids.push_back(r.m_lId);
            e.cur.m_listWnd.erase(pos);
        }
        // If the store refuses, every window comes back and no entry codes are set.
        if (int rc = StoreOrUndo(l, e, e.cur, backup))
            return rc;
        for (long long id : ids) {
            // After a successful store, each removed window's run number is bumped so its pending
            // sequence steps stop, and its saved maximize area is dropped.
            ++l.w.seqRun[id];
            e.restore.erase(id);
        }
        // An id listed twice, or an id not on the wall, gets the code its presence in ids decides,
        // so duplicates both get SVC_OK.
        for (CBatchTaskResult& r : lstWnd)
            r.m_nErrCode = std::find(ids.begin(), ids.end(), r.m_lId) != ids.end() ? SVC_OK : SVC_ERR_NOT_FOUND;
        reports.objects(47, 1, lWall, ids);
        return SVC_OK;
    });
}

namespace {

// Runs a change of one window under the walls' lock: fn answers 0 and changes the window, or a
// code and leaves it; the wall is stored and event 47 raised when fn changed something.
int ChangeWindow(Site* pSite, WALL_ID lWall, long long lWnd,
                 const std::function<int(WallEntry&, CVideoWallSceneWndBean&)>& fn)
{
    Reports reports(pSite);
    return OnWall(pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        CVideoWallSceneWndBean* w = FindWnd(e, lWnd);
        if (!w)
            return SVC_ERR_NOT_FOUND;
        const CVideoWallSceneWndBean before = *w;
        // The saved areas are kept because fn may change e.restore (VideoWallMaxWnd does), while
        // StoreOrUndo rolls back only the window.
        const std::map<long long, QRect> restore = e.restore;
        if (int rc = fn(e, *w))
            return rc;
        if (int rc = StoreOrUndo(l, e, *w, before)) {
            e.restore = restore;
            return rc;
        }
        // The event is raised only after a successful store. A code from fn is returned as it is,
        // with nothing stored.
        reports.objects(47, 2, lWall, {lWnd});
        return SVC_OK;
    });
}

} // namespace

int CServiceManager::VideoWallSetLayer(WALL_ID lWall, long long lWnd, int nLayer)
{
    if (int rc = m_pSite->enter("VideoWallSetLayer"))
        return rc;
    // The layer range is checked before the walls' lock is taken. PrepareWindow enforces the same
    // range by replacing the value instead.
    if (nLayer < 10 || nLayer > 2048)
        return SVC_ERR_INVALID_PARAM;
    return ChangeWindow(m_pSite, lWall, lWnd, [&](WallEntry& e, CVideoWallSceneWndBean& w) {
        // A decoder without window management refuses layer changes.
        if (!e.cap.m_bWndManage)
            return static_cast<int>(SVC_ERR_NOT_SUPPORTED);
        w.m_nLayer = nLayer;
        return static_cast<int>(SVC_OK);
    });
}

int CServiceManager::VideoWallSetLayout(WALL_ID lWall, long long lWnd, int nLayout)
{
    if (int rc = m_pSite->enter("VideoWallSetLayout"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallSetLayout");
    if (int rc = guard.refused())
        return rc;
    return guard.done(ChangeWindow(m_pSite, lWall, lWnd, [&](WallEntry& e, CVideoWallSceneWndBean& w) {
        if (int rc = CheckSplit(e, nLayout, Area(w)))
            return rc;
        // The budget leaves out this window's current panes. With other windows using 12 panes and
        // a limit of 16, a change to 9 panes fails because 12 + 9 = 21 > 16, while a change to 4
        // panes passes.
        if (UsedPanes(e, w.m_lWndId) + Panes(nLayout) > PaneLimit(m_pSite, e))
            return static_cast<int>(SVC_ERR_NO_MORE_CHANNELS);
        w.m_nLayout = nLayout;
        // Panes that survive the new layout keep what plays on them.
        ShapePanes(w, true);
        return static_cast<int>(SVC_OK);
    }));
}

int CServiceManager::VideoWallSetLocked(WALL_ID lWall, long long lWnd, int nLocked)
{
    if (int rc = m_pSite->enter("VideoWallSetLocked"))
        return rc;
    return ChangeWindow(m_pSite, lWall, lWnd, [&](WallEntry&, CVideoWallSceneWndBean& w) {
        // Any nonzero value locks the window.
        w.m_bLocked = nLocked ? 1 : 0;
        return static_cast<int>(SVC_OK);
    });
}

int CServiceManager::VideoWallMaxWnd(WALL_ID lWall, long long lWnd, int nMax)
{
    if (int rc = m_pSite->enter("VideoWallMaxWnd"))
        return rc;
    return ChangeWindow(m_pSite, lWall, lWnd, [&](WallEntry& e, CVideoWallSceneWndBean& w) {
        // Maximizing saves the area and spans the wall from corner 0, 0 to cols * kUnits - 1, rows
        // * kUnits - 1. Maximizing a maximized window, or restoring a normal one, changes nothing
        // but is still stored and reported.
        if (nMax && !w.m_bMaximized) {
            e.restore[w.m_lWndId] = Area(w);
            w.m_nLeft = 0;
            w.m_nTop = 0;
            w.m_nRight = e.info.m_nCols * kUnits - 1;
            w.m_nBottom = e.info.m_nRows * kUnits - 1;
            w.m_bMaximized = 1;
        } else if (!nMax && w.m_bMaximized) {
            // Without a saved area, only the flag is cleared and the window keeps its full-wall
            // size.
            auto it = e.restore.find(w.m_lWndId);
            if (it != e.restore.end()) {
                w.m_nLeft = it->second.left();
                w.m_nTop = it->second.top();
                w.m_nRight = it->second.right();
                w.m_nBottom = it->second.bottom();
                e.restore.erase(it);
            }
            w.m_bMaximized = 0;
        }
        return static_cast<int>(SVC_OK);
    });
}

int CServiceManager::VideoWallMaxSubWnd(WALL_ID lWall, long long lWnd, int nSubWnd, int nMax)
{
    // nMax is ignored.
    Q_UNUSED(nMax);
    if (int rc = m_pSite->enter("VideoWallMaxSubWnd"))
        return rc;
    return ChangeWindow(m_pSite, lWall, lWnd, [&](WallEntry&, CVideoWallSceneWndBean& w) {
        // Nothing in the window changes. A known pane still leads to a store and event 47, and an
        // unknown pane answers SVC_ERR_INVALID_PARAM.
        return static_cast<int>(w.m_mapSubWnd.count(nSubWnd) ? SVC_OK : SVC_ERR_INVALID_PARAM);
    });
}

// ---------------------------------------------------------------------------------------------
// Decoding and sequences

int CServiceManager::VideoWallRealPlay(CVideoWallLiveParam& param)
{
    if (int rc = m_pSite->enter("VideoWallRealPlay"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallRealPlay");
    if (int rc = guard.refused())
        return rc;
    // Play kind 2, which VideoWallStopPlay (any kind) can end.
    return guard.done(StartPaneLive(m_pSite, this, param, 2));
}

int CServiceManager::VideoWallStopPlay(WALL_ID lWall, long long lWnd, int nSubWnd)
{
    if (int rc = m_pSite->enter("VideoWallStopPlay"))
        return rc;
    // Kind 0 and handle 0 stop whatever plays on the pane.
    return StopPane(m_pSite, lWall, lWnd, nSubWnd, 0, 0);
}

int CServiceManager::VideoWallStartLive(CVideoWallLiveParam& param)
{
    if (int rc = m_pSite->enter("VideoWallStartLive"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallStartLive");
    if (int rc = guard.refused())
        return rc;
    // Play kind 10, which VideoWallStopLinkLive ends.
    return guard.done(StartPaneLive(m_pSite, this, param, 10));
}

int CServiceManager::VideoWallStopLinkLive(WALL_ID lWall, long long lWnd, int nSubWnd, int nPlayHandle)
{
    if (int rc = m_pSite->enter("VideoWallStopLinkLive"))
        return rc;
    // Only kind 10 is stopped, and only with the matching handle when nPlayHandle is above 0.
    return StopPane(m_pSite, lWall, lWnd, nSubWnd, 10, nPlayHandle);
}

int CServiceManager::VideoWallStartSeqDisplay(WALL_ID lWall, long long lId, COMMON_ID lSeqId, int nResType)
{
    if (int rc = m_pSite->enter("VideoWallStartSeqDisplay"))
        return rc;
    std::vector<CHN_ID> chns;
    int nIntervalMs = 0;
    // The sequence is resolved before the walls' lock is taken, and an unknown sequence answers
    // SVC_ERR_NOT_FOUND.
    if (!SequenceOf(m_pSite, lSeqId, chns, nIntervalMs))
        return SVC_ERR_NOT_FOUND;
    unsigned nRun = 0;
    Reports reports(m_pSite);
    const int rc = OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        // nResType 1 addresses the whole wall through its group id, and only the flags are set; no
        // step is scheduled here. Other values address one window by its id.
        if (nResType == 1) {
            if (lId != e.cur.m_lGroupId)
                return SVC_ERR_NOT_FOUND;
            e.cur.m_bWallSeqRun = 1;
            e.cur.m_lWallSeqId = lSeqId;
            l.w.wallSeqPaused.erase(lWall);
            reports.objects(47, 2, lWall, WndIds(e.cur));
            return SVC_OK;
        }
        CVideoWallSceneWndBean* w = FindWnd(e, lId);
        if (!w)
            return SVC_ERR_NOT_FOUND;
        w->m_lSeqId = lSeqId;
        w->m_bSeqPaused = 0;
        // The new run number makes any step scheduled under an earlier run of this window return.
        nRun = ++l.w.seqRun[lId];
        return SVC_OK;
    });
    // a window's sequence shows its first channel now, with the walls' lock released
    if (rc == SVC_OK && nResType != 1)
        SequenceStep(m_pSite, lWall, lId, nRun, chns, 0, nIntervalMs);
    return rc;
}

namespace {

// Stops (bStop), pauses or resumes (bPause) a sequence of a window or of the whole wall.
int SetSequenceState(Site* pSite, WALL_ID lWall, long long lId, int nResType, bool bStop, bool bPause)
{
    bool bResume = false;
    unsigned nRun = 0;
    long long lSeqId = 0;
    Reports reports(pSite);
    const int rc = OnWall(pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        if (nResType == 1) {
            if (lId != e.cur.m_lGroupId)
                return SVC_ERR_NOT_FOUND;
            if (bStop) {
                e.cur.m_bWallSeqRun = 0;
                e.cur.m_lWallSeqId = 0;
                l.w.wallSeqPaused.erase(lWall);
            } else if (bPause) {
                l.w.wallSeqPaused.insert(lWall);
            } else {
                l.w.wallSeqPaused.erase(lWall);
            }
            reports.objects(47, 2, lWall, WndIds(e.cur));
            return SVC_OK;
        }
        CVideoWallSceneWndBean* w = FindWnd(e, lId);
        if (!w)
            return SVC_ERR_NOT_FOUND;
        // A stop clears the window's sequence. A pause or resume touches only a window that runs
        // one.
        if (bStop) {
            w->m_lSeqId = 0;
            w->m_bSeqPaused = 0;
        } else if (w->m_lSeqId > 0) {
            // A resume restarts stepping only when the window was actually paused.
            bResume = !bPause && w->m_bSeqPaused;
            w->m_bSeqPaused = bPause ? 1 : 0;
        }
        lSeqId = w->m_lSeqId;
        // Every call bumps the run number, a pause included, so the pending step of the old run
        // ends; a resume starts a new chain with the new number.
        nRun = ++l.w.seqRun[lId];
        reports.objects(47, 2, lWall, {lId});
        return SVC_OK;
    });
    // A resumed sequence steps again after one interval from index 1, so it goes on from its
    // second channel no matter where it paused.
    if (rc == SVC_OK && bResume) {
        std::vector<CHN_ID> chns;
        int nMs = 0;
        // The result of SequenceOf is ignored. A sequence that no longer exists gives no channels,
        // and the step returns at once.
        SequenceOf(pSite, lSeqId, chns, nMs);
        pSite->later(nMs,
                     [pSite, lWall, lId, nRun, chns, nMs] { SequenceStep(pSite, lWall, lId, nRun, chns, 1, nMs); });
    }
    return rc;
}

} // namespace

int CServiceManager::VideoWallStopSeqDisplay(WALL_ID lWall, long long lId, int nResType)
{
    if (int rc = m_pSite->enter("VideoWallStopSeqDisplay"))
        return rc;
    return SetSequenceState(m_pSite, lWall, lId, nResType, true, false);
}

int CServiceManager::VideoWallPauseSeqDisplay(WALL_ID lWall, long long lId, int nResType)
{
    if (int rc = m_pSite->enter("VideoWallPauseSeqDisplay"))
        return rc;
    return SetSequenceState(m_pSite, lWall, lId, nResType, false, true);
}

int CServiceManager::VideoWallResumeSeqDisplay(WALL_ID lWall, long long lId, int nResType)
{
    if (int rc = m_pSite->enter("VideoWallResumeSeqDisplay"))
        return rc;
    return SetSequenceState(m_pSite, lWall, lId, nResType, false, false);
}

int CServiceManager::VideoWallSetGroupPatrolStatus(WALL_ID lWall, long long lGroupId, int nOn)
{
    if (int rc = m_pSite->enter("VideoWallSetGroupPatrolStatus"))
        return rc;
    std::vector<long long> wnds;
    Reports reports(m_pSite);
    return OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        // The group id must match the wall's current scene.
        if (lGroupId != e.cur.m_lGroupId)
            return SVC_ERR_NOT_FOUND;
        // Only the running flag changes; the sequence id and the pause mark stay as they were.
        e.cur.m_bWallSeqRun = nOn ? 1 : 0;
        wnds = WndIds(e.cur);
        reports.objects(47, 2, lWall, wnds);
        return SVC_OK;
    });
}

int CServiceManager::GetPatrolStatus(WALL_ID lWall, int& nRunning, tagPatrolStatus& enState)
{
    if (int rc = m_pSite->enter("GetPatrolStatus"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        nRunning = e.cur.m_bWallSeqRun ? 1 : 0;
        // The paused state comes only from the pause set, so a wall not marked paused reports
        // PATROL_STATUS_PLAYING even when nRunning is 0.
        enState = l.w.wallSeqPaused.count(lWall) ? PATROL_STATUS_PAUSED : PATROL_STATUS_PLAYING;
        return SVC_OK;
    });
}

// ---------------------------------------------------------------------------------------------
// Recordings, bindings, local video windows and decoding state of one pane

namespace {

// Pixel size of a decoder output format; 1920 x 1080 where none is chosen.
QSize FormatSize(int nFmt)
{
    int nWidth = 1920;
    int nHeight = 1080;
    CCommonUtil::GetRealPixel(nFmt, nWidth, nHeight);
    return QSize(nWidth, nHeight);
}

} // namespace

int CServiceManager::VideoWallPlaybackByTime(CVideoWallPlaybackParam& param)
{
    if (int rc = m_pSite->enter("VideoWallPlaybackByTime"))
        return rc;
    // The begin time must be strictly before the end time.
    if (param.m_lBeginTime >= param.m_lEndTime)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (GetChnInfo(param.m_lChnId, chn) != 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
        return SVC_ERR_CAMERA_NOT_EXIST;
    // The channel must be a video channel with playback ability; unlike for live play, its online
    // state is not checked.
    if (!(chn.m_nAbility & CHN_ABILITY_PLAYBACK))
        return SVC_ERR_NO_RIGHT;
    int nHandle = 0;
    const int rc = WithPane(m_pSite, param.m_lWallId, param.m_lWndId, param.m_nSubWndId,
                            [&](WallEntry& e, CVideoWallSceneWndBean& w, CVideoWallSceneSubWndInfo& p) {
                                // The decoder's online state is checked under the walls' lock,
                                // before the pane changes.
                                if (!DecoderOnline(m_pSite, DecoderOf(e, w)))
                                    return 2059;
                                p.m_lChnId = param.m_lChnId;
                                p.m_nChnType = 0;
                                p.m_nStream = 0;
                                p.m_nPlayKind = 4;
                                // Playback handles come from the same counter as live plays.
                                p.m_nPlayHandle = nHandle = m_pSite->walls()->nNextHandle++;
                                // The last playback, with its handle, is kept for
                                // SimControl::LastWallPlayback.
                                m_pSite->walls()->lastPlayback = param;
                                m_pSite->walls()->lastPlayback.m_nPlayHandle = nHandle;
                                return static_cast<int>(SVC_OK);
                            });
    // The handle reaches the caller only on success. The pane itself is stored, because WithPane
    // stores by default.
    if (rc == SVC_OK)
        param.m_nPlayHandle = nHandle;
    return rc;
}

int CServiceManager::VideoWallStopPlayback(WALL_ID lWall, long long lWnd, int nSubWnd, int nPlayHandle)
{
    if (int rc = m_pSite->enter("VideoWallStopPlayback"))
        return rc;
    return StopPane(m_pSite, lWall, lWnd, nSubWnd, 4, nPlayHandle);
}

int CServiceManager::VideoWallSubWndBindChn(WALL_ID lWall, long long lWnd, int nSubWnd, CHN_ID lChn, int nStream,
                                            int nBind)
{
    if (int rc = m_pSite->enter("VideoWallSubWndBindChn"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallSubWndBindChn");
    if (int rc = guard.refused())
        return rc;
    return guard.done(WithPane(m_pSite, lWall, lWnd, nSubWnd,
                    [&](WallEntry&, CVideoWallSceneWndBean&, CVideoWallSceneSubWndInfo& p) {
                        // Unbinding resets the whole pane to its default and keeps only its
                        // number, so whatever played there ends too.
                        if (nBind == 0) {
                            // giving the channel up ends whatever played of it
                            p = CVideoWallSceneSubWndInfo();
                            p.m_nSubWndId = nSubWnd;
                            return static_cast<int>(SVC_OK);
                        }
                        // Binding needs a positive channel id and leaves the play state untouched.
                        if (lChn <= 0)
                            return static_cast<int>(SVC_ERR_INVALID_PARAM);
                        p.m_lChnId = lChn;
                        p.m_nStream = nStream;
                        return static_cast<int>(SVC_OK);
                    }));
}

int CServiceManager::VideoWallGetWndDeCodeInfo(WALL_ID lWall, long long lWnd, int nSubWnd,
                                               CVideoWallWndDeCodeInfo& info)
{
    if (int rc = m_pSite->enter("VideoWallGetWndDeCodeInfo"))
        return rc;
    CVideoWallSceneSubWndInfo pane;
    DEV_ID lDecoder = 0;
    QSize size;
    const int rc = WithPane(m_pSite, lWall, lWnd, nSubWnd,
                            [&](WallEntry& e, CVideoWallSceneWndBean& w, CVideoWallSceneSubWndInfo& p) {
                                pane = p;
                                lDecoder = DecoderOf(e, w);
                                // the output format of the screen under the window's top left corner
                                const long long nScreen =
                                    static_cast<long long>(w.m_nTop / kUnits) * e.info.m_nCols + w.m_nLeft / kUnits + 1;
                                // The screen under the window's top left corner is numbered as in
                                // PrepareWindow. A per-screen format overrides the wall's output
                                // format.
                                auto fmt = e.info.m_mapScreenFmt.find(nScreen);
                                size = FormatSize(fmt != e.info.m_mapScreenFmt.end() ? fmt->second : e.info.m_nOutFmt);
                                // Returning -1 keeps WithPane from storing or reporting anything.
                                return -1;
                            });
    if (rc != SVC_OK)
        return rc;
    info = CVideoWallWndDeCodeInfo();
    // An idle pane, or one without a channel, answers SVC_OK with a default-constructed info.
    if (pane.m_nPlayKind == 0 || pane.m_lChnId <= 0)
        return SVC_OK;
    CChannelBean chn;
    // The channel type is preset before GetChnInfo, and bKnown is false when the lookup fails.
    chn.m_nChnType = pane.m_nChnType == CHN_TYPE_DEC_INPUT ? CHN_TYPE_DEC_INPUT : CHN_TYPE_VIDEO;
    const bool bKnown = GetChnInfo(pane.m_lChnId, chn) == 0;
    CDeviceBean enc;
    CDeviceBean dec;
    DevGetElement(DevIdOfChn(pane.m_lChnId), enc);
    DevGetElement(lDecoder, dec);
    info.m_lWndId = lWnd;
    info.m_nSplitId = nSubWnd;
    info.m_nTaskId = pane.m_nPlayHandle;
    // The port, codecs, frame rate and loss rate are fixed values, not read from any device.
    info.m_nSrcPort = 554;
    info.m_strEncDev = enc.m_strName;
    info.m_strStreamSrc = enc.m_strIp;
    info.m_strEncChn = chn.m_strChnName;
    info.m_strDecDev = dec.m_strName;
    info.m_strAudio = "G.711A";
    info.m_strVideo = "H.264";
    info.m_strStream = pane.m_nStream == 1 ? "Sub" : pane.m_nStream == 2 ? "Third" : "Main";
    info.m_nFrameRate = 25;
    info.m_nResWidth = size.width();
    info.m_nResHeight = size.height();
    // The stream status is 1 when the channel was found and is online, and 4 otherwise.
    info.m_nStreamStatus = bKnown && IsOnlineStatus(chn.m_nStatus) ? 1 : 4;
    info.m_fLossRate = 0.0f;
    return SVC_OK;
}

int CServiceManager::AvPlayTransByWnd(N_HWND hWnd, WALL_ID lWall, long long lWnd, int nSubWnd, int& nPlayHandle)
{
    if (int rc = m_pSite->enter("AvPlayTransByWnd"))
        return rc;
    CPlayStatusBean status;
    // The local window must report a playing channel; otherwise the call answers
    // SVC_ERR_INVALID_PARAM before any lock is taken.
    if (!m_pSite->media()->status(hWnd, status) || status.lChnId <= 0)
        return SVC_ERR_INVALID_PARAM;
    int nHandle = 0;
    const int rc = WithPane(m_pSite, lWall, lWnd, nSubWnd,
                            [&](WallEntry& e, CVideoWallSceneWndBean& w, CVideoWallSceneSubWndInfo& p) {
                                if (!DecoderOnline(m_pSite, DecoderOf(e, w)))
                                    return 2059;
                                // the pane shows what the local window shows
                                p.m_lChnId = status.lChnId;
                                p.m_nChnType = 0;
                                p.m_nStream = status.nStream;
                                // Play kind 2, the same as VideoWallRealPlay, so VideoWallStopPlay
                                // ends it as well.
                                p.m_nPlayKind = 2;
                                p.m_nPlayHandle = nHandle = m_pSite->walls()->nNextHandle++;
                                return static_cast<int>(SVC_OK);
                            });
    if (rc == SVC_OK)
        nPlayHandle = nHandle;
    return rc;
}

// ---------------------------------------------------------------------------------------------
// Virtual LEDs

int CServiceManager::VideoWallGetLEDList(WALL_ID lWall, std::list<CVideoWallLEDBean>& lstLed)
{
    if (int rc = m_pSite->enter("VideoWallGetLEDList"))
        return rc;
    return OnWall(m_pSite, lWall, [&](Locked&, WallEntry& e) -> int {
        lstLed.insert(lstLed.end(), e.cur.m_listLed.begin(), e.cur.m_listLed.end());
        return SVC_OK;
    });
}

int CServiceManager::VideoWallAddLED(WALL_ID lWall, CVideoWallLEDBean& led)
{
    if (int rc = m_pSite->enter("VideoWallAddLED"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallAddLED");
    if (int rc = guard.refused())
        return rc;
    long long lId = 0;
    Reports reports(m_pSite);
    return guard.done(OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        // Reaching the capability's LED maximum answers SVC_ERR_NO_MORE_CHANNELS.
        if (static_cast<int>(e.cur.m_listLed.size()) >= e.cap.m_nMaxLed)
            return SVC_ERR_NO_MORE_CHANNELS;
        if (int rc = CheckLed(e, led))
            return rc;
        if (l.w.nNextLedId > kMaxId)
            return SVC_ERR_RANGE;
        CVideoWallLEDBean stored = led;
        stored.m_lLedId = l.w.nNextLedId;
        // m_bSave is set to 1 on every add and edit, whatever the caller sent.
        stored.m_bSave = 1;
        e.cur.m_listLed.push_back(stored);
        // The LED was appended last, so removing the last element undoes the add.
        if (!l.w.persistWall(e)) {
            e.cur.m_listLed.pop_back();
            return SVC_ERR_DB_OPERATION;
        }
        // The LED id counter advances only after the store has accepted the LED.
        lId = l.w.nNextLedId++;
        led.m_lLedId = lId;
        reports.objects(48, 0, lWall, {lId});
        return SVC_OK;
    }));
}

int CServiceManager::VideoWallEditLED(WALL_ID lWall, const CVideoWallLEDBean& led)
{
    if (int rc = m_pSite->enter("VideoWallEditLED"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallEditLED");
    if (int rc = guard.refused())
        return rc;
    Reports reports(m_pSite);
    return guard.done(OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        CVideoWallLEDBean* stored = FindLed(e, led.m_lLedId);
        if (!stored)
            return SVC_ERR_NOT_FOUND;
        // The new values are checked before anything in memory changes.
        if (int rc = CheckLed(e, led))
            return rc;
        const CVideoWallLEDBean before = *stored;
        *stored = led;
        // The caller's bean replaces the stored one whole, apart from m_bSave.
        stored->m_bSave = 1;
        if (int rc = StoreOrUndo(l, e, *stored, before))
            return rc;
        reports.objects(48, 2, lWall, {led.m_lLedId});
        return SVC_OK;
    }));
}

int CServiceManager::VideoWallDelLED(WALL_ID lWall, std::list<CBatchTaskResult>& lstLed)
{
    if (int rc = m_pSite->enter("VideoWallDelLED"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallDelLED");
    if (int rc = guard.refused())
        return rc;
    // An empty list answers SVC_OK without taking the walls' lock or touching the store.
    if (lstLed.empty())
        return guard.done(SVC_OK);
    std::vector<long long> ids;
    Reports reports(m_pSite);
    return guard.done(OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        const std::list<CVideoWallLEDBean> backup = e.cur.m_listLed;
        for (const CBatchTaskResult& r : lstLed) {
            auto pos = std::find_if(e.cur.m_listLed.begin(), e.cur.m_listLed.end(),
                                    [&](const CVideoWallLEDBean& x) { return x.m_lLedId == r.m_lId; });
            if (pos == e.cur.m_listLed.end())
                continue;
            ids.push_back(r.m_lId);
            e.cur.m_listLed.erase(pos);
        }
        // If the store refuses, every LED comes back and no entry codes are set.
        if (int rc = StoreOrUndo(l, e, e.cur.m_listLed, backup))
            return rc;
        for (CBatchTaskResult& r : lstLed)
            r.m_nErrCode = std::find(ids.begin(), ids.end(), r.m_lId) != ids.end() ? SVC_OK : SVC_ERR_NOT_FOUND;
        // One event is raised per removed LED.
        for (long long id : ids)
            reports.objects(48, 1, lWall, {id});
        return SVC_OK;
    }));
}

int CServiceManager::VideoWallLEDSetEnable(WALL_ID lWall, COMMON_ID lLed, int nEnable)
{
    if (int rc = m_pSite->enter("VideoWallLEDSetEnable"))
        return rc;
    Reports reports(m_pSite);
    return OnWall(m_pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        CVideoWallLEDBean* led = FindLed(e, lLed);
        if (!led)
            return SVC_ERR_NOT_FOUND;
        const int nBefore = led->m_bEnable;
        led->m_bEnable = nEnable ? 1 : 0;
        // Only the enable flag is rolled back if the store refuses.
        if (int rc = StoreOrUndo(l, e, led->m_bEnable, nBefore))
            return rc;
        reports.objects(48, 2, lWall, {lLed});
        return SVC_OK;
    });
}

// ---------------------------------------------------------------------------------------------
// Test control

namespace SimControl {

int SetWallCapability(WALL_ID lWall, const CADUCapability& cap)
{
    // The site is reached through the service manager's singleton.
    Site* pSite = CServiceManager::GetInstance()->site();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    return OnWall(pSite, lWall, [&](Locked& l, WallEntry& e) -> int {
        const CADUCapability before = e.cap;
        e.cap = cap;
        // The capability is replaced and stored without raising any event.
        return StoreOrUndo(l, e, e.cap, before);
    });
}

CVideoWallPlaybackParam LastWallPlayback()
{
    Site* pSite = CServiceManager::GetInstance()->site();
    // The last playback is returned as a copy taken under the walls' lock.
    Locked l(pSite);
    return l.w.lastPlayback;
}

} // namespace SimControl
