// TV walls: defining walls (checks before an edit, which decoders and channels walls use) and
// the screen power of DX walls over their decoder's serial ports.

#include "ServiceManager.h"
#include "SimControl.h"

#include "site/Rights.h"
#include "site/Site.h"
#include "site/WallAccess.h"
#include "site/Walls.h"

#include <QString>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>

using torvel::Locked;
using torvel::Reports;
using torvel::Site;
using torvel::WallEntry;
using torvel::Walls;

namespace {

// Rows and columns each lie in 1..36, so a wall has at most 1296 screens, which is the largest
// binding key CheckWallRecord can accept.
const int kMaxSide = 36;
// Upper bound of a delayed switch-off in minutes, which is 12 hours.
const int kMaxDelayMin = 720;

// The ports of an ADU: one RS-232 and one RS-485 connector. The client names them by position,
// so their values deliberately differ from 1 and 2.
const unsigned int kPorts[] = {232, 485};

// Uses the steady clock, so due times do not move when the system clock is changed; the value
// means something only when compared with other NowMsecs results.
qint64 NowMsecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A pending delayed switch-off whose time has come takes effect whenever the state is looked at.
void Settle(Walls::Power& p)
{
    // Example: a 10-minute delay set at 1,000,000 ms falls due at 1,600,000; the first access at
    // or after that turns the screens off and clears the delay. There is no timer, so the change
    // appears only on the next access.
    if (p.nDelayMin > 0 && NowMsecs() >= p.nDueMsecs) {
        p.nState = SCREEN_SWITCH_OFF;
        p.nDelayMin = 0;
        p.nDueMsecs = 0;
    }
}

// The power record of a DX wall, created on first use; null with the code in rc otherwise.
Walls::Power* PowerOf(Locked& l, WALL_ID lWall, int& rc)
{
    // Checks run in this order: the lock is held, the wall exists, the wall is DX; only then is a
    // record made, with port 232 as the default.
    rc = SVC_OK;
    if (!l.ok) {
        rc = SVC_ERR_DB_OPERATION;
        return nullptr;
    }
    auto it = l.w.walls.find(lWall);
    if (it == l.w.walls.end()) {
        rc = SVC_ERR_NOT_FOUND;
        return nullptr;
    }
    if (it->second.info.m_nWallType != VIDEOWALL_TYPE_DX) {
        rc = SVC_ERR_NOT_SUPPORTED;
        return nullptr;
    }
    auto pos = l.w.power.find(lWall);
    if (pos == l.w.power.end()) {
        Walls::Power p;
        p.ctrl.m_nPort = kPorts[0];
        pos = l.w.power.emplace(lWall, p).first;
    }
    // Settling here means every caller reads and edits a state in which any due switch-off has
    // already happened.
    Settle(pos->second);
    return &pos->second;
}

// Runs fn on the power record of a DX wall under the walls' lock, after the operation's entry
// (faults, the site loaded); without an operation name only the site is loaded. fn answers a code.
int WithPower(Site* pSite, const char* pszOp, WALL_ID lWall, const std::function<int(Walls::Power&)>& fn)
{
    // Without an operation name, a nonzero ensureLoaded result is reported as SVC_ERR_SYSTEM and
    // the guard gets an empty name. l lives until return, so fn runs under the walls' lock and
    // must not take it again; fn runs only when a record was found, and its code goes through
    // guard.done.
    if (int rc = pszOp ? pSite->enter(pszOp) : (pSite->ensureLoaded() ? SVC_ERR_SYSTEM : SVC_OK))
        return rc;
    torvel::Guard guard(pSite, pszOp ? pszOp : "");
    if (int rc = guard.refused())
        return rc;
    Locked l(pSite);
    int rc = SVC_OK;
    Walls::Power* p = PowerOf(l, lWall, rc);
    return guard.done(p ? fn(*p) : rc);
}

bool ValidTime(const std::string& strTime)
{
    // An empty string fails, "23:59:59" passes and "24:00:00" fails.
    return QTime::fromString(QString::fromStdString(strTime), QStringLiteral("hh:mm:ss")).isValid();
}

// The decoding channels bound on walls other than lExcept.
std::set<CHN_ID> ChannelsOfOtherWalls(const Walls& w, WALL_ID lExcept)
{
    // When lExcept is not the id of any wall, the bindings of all walls are counted.
    std::set<CHN_ID> chns;
    for (const auto& kv : w.walls) {
        if (kv.first == lExcept)
            continue;
        for (const auto& b : kv.second.info.m_mapBind)
            chns.insert(b.second.m_lChnId);
    }
    return chns;
}

bool UsesDevice(Site* pSite, const CVideoWallInfo& wall, DEV_ID lDev)
{
    // A DX wall uses its decoder directly. Other walls use a device through the channels bound on
    // their screens, looked up under treeMutex, and a binding whose channel no longer exists is
    // ignored.
    if (wall.m_nWallType == VIDEOWALL_TYPE_DX)
        return wall.m_lDecoderId == lDev;
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    for (const auto& b : wall.m_mapBind) {
        const CChannelBean* c = pSite->findChannel(b.second.m_lChnId);
        if (c && c->m_lDevId == lDev)
            return true;
    }
    return false;
}

std::vector<CVideoWallInfo> WallRecords(Site* pSite)
{
    // Copies the records and releases the walls' lock before UsesDevice takes treeMutex, so the
    // two locks are never held together here. A failed lock gives an empty list, so callers count
    // 0.
    std::vector<CVideoWallInfo> out;
    Locked l(pSite);
    if (!l.ok)
        return out;
    for (const auto& kv : l.w.walls)
        out.push_back(kv.second.info);
    return out;
}

} // namespace

namespace torvel {

int CheckWallRecord(Site* pSite, const CVideoWallInfo& wall)
{
    // The name must be 1..20 QString units long, and the type must lie in 0..2.
    const int nNameLen = QString::fromStdString(wall.m_strName).size();
    if (nNameLen < 1 || nNameLen > 20 || wall.m_nCols < 1 || wall.m_nRows < 1 || wall.m_nCols > kMaxSide ||
        wall.m_nRows > kMaxSide || wall.m_nWallType < 0 || wall.m_nWallType > 2)
        return SVC_ERR_INVALID_PARAM;
    // bindings name decoding channels on screens of the wall; a DX wall names its device
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    if (wall.m_nWallType == VIDEOWALL_TYPE_DX && !pSite->devices.count(wall.m_lDecoderId))
        return SVC_ERR_NOT_FOUND;
    for (const auto& kv : wall.m_mapBind) {
        // Binding keys are screen numbers from 1 to cols*rows, multiplied in long long; on a 4x3
        // wall, 12 passes and 13 fails. Whether a channel is already used by another wall is left
        // to the callers.
        if (kv.first < 1 || kv.first > static_cast<long long>(wall.m_nCols) * wall.m_nRows)
            return SVC_ERR_INVALID_PARAM;
        const CChannelBean* c = pSite->findChannel(kv.second.m_lChnId);
        if (!c || c->m_nChnType != CHN_TYPE_DECODE)
            return SVC_ERR_INVALID_PARAM;
    }
    return SVC_OK;
}

} // namespace torvel

// ---------------------------------------------------------------------------------------------
// Defining walls

int CServiceManager::VideoWallCheckWallExist(const CVideoWallInfo& wall)
{
    // Succeeds only when the wall exists and none of the proposed bindings uses a channel bound on
    // another wall. The record itself is not validated here.
    if (int rc = m_pSite->enter("VideoWallCheckWallExist"))
        return rc;
    Locked l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    if (!l.w.walls.count(wall.m_lWallId))
        return SVC_ERR_NOT_FOUND;
    const std::set<CHN_ID> taken = ChannelsOfOtherWalls(l.w, wall.m_lWallId);
    for (const auto& b : wall.m_mapBind) {
        if (taken.count(b.second.m_lChnId))
            return SVC_ERR_CHANNEL_OCCUPIED;
    }
    return SVC_OK;
}

int CServiceManager::VideoWallEditWall(const CVideoWallInfo& wall)
{
    if (int rc = m_pSite->enter("VideoWallEditWall"))
        return rc;
    torvel::Guard guard(m_pSite, "VideoWallEditWall");
    if (int rc = guard.refused())
        return rc;
    // CheckWallRecord takes and releases treeMutex before the walls' lock is taken below.
    if (int rc = torvel::CheckWallRecord(m_pSite, wall))
        return guard.done(rc);
    {
        Locked l(m_pSite);
        if (!l.ok)
            return guard.done(SVC_ERR_DB_OPERATION);
        auto it = l.w.walls.find(wall.m_lWallId);
        if (it == l.w.walls.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        // Names must be unique across all walls.
        for (const auto& kv : l.w.walls) {
            if (kv.first != wall.m_lWallId && kv.second.info.m_strName == wall.m_strName)
                return guard.done(SVC_ERR_NAME_EXISTS);
        }
        const std::set<CHN_ID> taken = ChannelsOfOtherWalls(l.w, wall.m_lWallId);
        for (const auto& b : wall.m_mapBind) {
            if (taken.count(b.second.m_lChnId))
                return guard.done(SVC_ERR_CHANNEL_OCCUPIED);
        }
        WallEntry& e = it->second;
        const CVideoWallInfo before = e.info;
        e.info = wall;
        // the wall's type and device are what its windows and scenes were made for
        e.info.m_nWallType = before.m_nWallType;
        // On a failed write the old record is restored, so memory keeps matching the store.
        if (!l.w.persistWall(e)) {
            e.info = before;
            return guard.done(SVC_ERR_DB_OPERATION);
        }
    }
    // Sent after the walls' lock is released.
    Reports(m_pSite).wall(44, wall.m_lWallId, 2);
    return guard.done(SVC_OK);
}

int CServiceManager::DxDevGetCap(DEV_ID lDecoder, CADUCapability& cap) const
{
    if (int rc = m_pSite->enter("DxDevGetCap"))
        return rc;
    {
        // treeMutex is released before the walls' lock is taken.
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        if (!m_pSite->devices.count(lDecoder))
            return SVC_ERR_NOT_FOUND;
    }
    Locked l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    auto it = l.w.devCaps.find(lDecoder);
    // A decoder with no stored capability gets the default one, so a missing entry is not an
    // error.
    cap = it != l.w.devCaps.end() ? it->second : Walls::DefaultAduCapability();
    return SVC_OK;
}

int CServiceManager::VideoWallGetDevWallNum(long long lDecoder)
{
    // The result is a count, so a refused entry reads as 0, the same as a decoder with no walls.
    if (m_pSite->enter("VideoWallGetDevWallNum"))
        return 0;
    int n = 0;
    for (const CVideoWallInfo& w : WallRecords(m_pSite))
        n += UsesDevice(m_pSite, w, lDecoder) ? 1 : 0;
    return n;
}

int CServiceManager::CheckDecDevWallExist(long long lDecoder, int nWallType)
{
    // Answers 1 or 0, and a refused entry also gives 0.
    if (m_pSite->enter("CheckDecDevWallExist"))
        return 0;
    for (const CVideoWallInfo& w : WallRecords(m_pSite)) {
        if (w.m_nWallType == nWallType && UsesDevice(m_pSite, w, lDecoder))
            return 1;
    }
    return 0;
}

int CServiceManager::DevGetChannelStatus(CHN_ID lChn, WALL_ID lWall, int& nStatus)
{
    if (int rc = m_pSite->enter("DevGetChannelStatus"))
        return rc;
    Locked l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    // 1 means the channel is bound on some wall other than lWall; bindings on lWall itself count
    // as free.
    nStatus = ChannelsOfOtherWalls(l.w, lWall).count(lChn) ? 1 : 0;
    return SVC_OK;
}

// ---------------------------------------------------------------------------------------------
// Screen power

int CServiceManager::VideoWallGetComInfoList(WALL_ID lWall, std::list<CVideoWallComCfgInfo>& lstCom)
{
    return WithPower(m_pSite, "VideoWallGetComInfoList", lWall, [&](Walls::Power&) {
        // Every DX wall reports the same two ports, named "RS232" and "RS485" from their values;
        // lstCom is appended to, not cleared.
        for (unsigned int nPort : kPorts) {
            CVideoWallComCfgInfo com;
            com.m_nPort = nPort;
            com.m_strName = "RS" + std::to_string(nPort);
            lstCom.push_back(com);
        }
        return SVC_OK;
    });
}

int CServiceManager::VideoWallGetScreenCtrlInfo(WALL_ID lWall, CVideoWallScreenCtrlInfo& info)
{
    return WithPower(m_pSite, "VideoWallGetScreenCtrlInfo", lWall, [&](Walls::Power& p) {
        info = p.ctrl;
        return SVC_OK;
    });
}

int CServiceManager::VideoWallSetScreenCtrlInfo(WALL_ID lWall, const CVideoWallScreenCtrlInfo& info)
{
    return WithPower(m_pSite, "VideoWallSetScreenCtrlInfo", lWall, [&](Walls::Power& p) {
        // The protocol must lie in 0..2, and the port must be 232 or 485, so 1 or 2 is rejected.
        if (info.m_nProtocol < 0 || info.m_nProtocol > 2 ||
            std::find(std::begin(kPorts), std::end(kPorts), info.m_nPort) == std::end(kPorts))
            return int(SVC_ERR_INVALID_PARAM);
        p.ctrl = info;
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallGetTimingSwitchInfo(WALL_ID lWall, CVideoWallTimingSwitchInfo& info)
{
    return WithPower(m_pSite, "VideoWallGetTimingSwitchInfo", lWall, [&](Walls::Power& p) {
        info = p.timing;
        return SVC_OK;
    });
}

int CServiceManager::VideoWallSetTimingSwitchInfo(WALL_ID lWall, const CVideoWallTimingSwitchInfo& info)
{
    return WithPower(m_pSite, "VideoWallSetTimingSwitchInfo", lWall, [&](Walls::Power& p) {
        // Each enabled time must parse, and the two must differ when both are enabled. A disabled
        // time is not checked at all.
        if ((info.m_bOnEnable && !ValidTime(info.m_strOnTime)) ||
            (info.m_bOffEnable && !ValidTime(info.m_strOffTime)) ||
            (info.m_bOnEnable && info.m_bOffEnable && info.m_strOnTime == info.m_strOffTime))
            return int(SVC_ERR_INVALID_PARAM);
        p.timing = info;
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallManualSwitchPower(WALL_ID lWall, int nType)
{
    return WithPower(m_pSite, "VideoWallManualSwitchPower", lWall, [&](Walls::Power& p) {
        if (nType != SCREEN_SWITCH_ON && nType != SCREEN_SWITCH_OFF)
            return int(SVC_ERR_INVALID_PARAM);
        // Switching on leaves a pending delayed switch-off in place, so the screens still go off
        // when it falls due.
        p.nState = nType;
        // screens switched off now leave nothing for a pending switch-off to do
        if (nType == SCREEN_SWITCH_OFF) {
            p.nDelayMin = 0;
            p.nDueMsecs = 0;
        }
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallDelaySwitchPower(WALL_ID lWall, const CVideoWallDelaySwitchInfo& info)
{
    return WithPower(m_pSite, "VideoWallDelaySwitchPower", lWall, [&](Walls::Power& p) {
        if (info.m_nSwitchType != SCREEN_SWITCH_OFF)
            return int(SVC_ERR_NOT_SUPPORTED);
        // Example: 90 minutes makes the switch-off due 5,400,000 ms from now. A new delay replaces
        // any earlier pending one.
        if (info.m_nDelayMin < 1 || info.m_nDelayMin > kMaxDelayMin)
            return int(SVC_ERR_RANGE);
        p.nDelayMin = info.m_nDelayMin;
        p.nDueMsecs = NowMsecs() + static_cast<qint64>(info.m_nDelayMin) * 60000;
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallDelDelaySwitchPower(WALL_ID lWall)
{
    return WithPower(m_pSite, "VideoWallDelDelaySwitchPower", lWall, [&](Walls::Power& p) {
        // The current state is left as it is, and the call succeeds even when nothing was pending.
        p.nDelayMin = 0;
        p.nDueMsecs = 0;
        return SVC_OK;
    });
}

namespace SimControl {

int WallPowerState(WALL_ID lWall, int& nPower, int& nPendingMin)
{
    // Without an operation name no operation entry runs. nPendingMin is the delay as requested,
    // not the minutes still left, and 0 means nothing is pending.
    return WithPower(CServiceManager::GetInstance()->site(), nullptr, lWall, [&](Walls::Power& p) {
        nPower = p.nState;
        nPendingMin = p.nDelayMin;
        return SVC_OK;
    });
}

int ElapseWallPowerDelay(WALL_ID lWall)
{
    return WithPower(CServiceManager::GetInstance()->site(), nullptr, lWall, [&](Walls::Power& p) {
        // Makes a pending switch-off due now so that Settle applies it at once. With nothing
        // pending, nothing changes, because PowerOf has already settled the record.
        if (p.nDelayMin > 0)
            p.nDueMsecs = NowMsecs();
        Settle(p);
        return SVC_OK;
    });
}

} // namespace SimControl
