// Favourites folders and device groups. Every change raises the tree and group events.

#include "ServiceManager.h"

#include "site/Rights.h"
#include "site/Site.h"

#include <algorithm>
#include <set>

using torvel::Site;

namespace {

// Used by AddOrgInfo, which refuses a new folder once its parent's chain, counted by Depth,
// already holds ten entries.
const int kMaxFolderDepth = 10;
// AvAddChnsByOrg checks this against the raw request length, before unknown or duplicate ids are
// dropped, and answers SVC_ERR_RANGE above it.
const size_t kMaxChannelsPerAdd = 1024;

// Counts lOrg and each ancestor reached through m_lParentId until an id is not in orgs, so an
// unknown lOrg gives 0. Example: folder 7 with parent 1, whose parent 0 is not stored, gives 2.
// Callers hold treeMutex.
int Depth(Site* pSite, ORG_ID lOrg)
{
    int n = 0;
    for (auto it = pSite->orgs.find(lOrg); it != pSite->orgs.end(); it = pSite->orgs.find(it->second.m_lParentId))
        ++n;
    return n;
}

// Only orgs of type 3 are folders here, the type AddOrgInfo stamps on each org it creates; other
// org types are refused by every folder operation.
bool IsFolder(Site* pSite, ORG_ID lOrg)
{
    auto it = pSite->orgs.find(lOrg);
    return it != pSite->orgs.end() && it->second.m_nOrgType == 3;
}

// A folder and every folder below it, parents first.
std::vector<ORG_ID> Subtree(Site* pSite, ORG_ID lOrg)
{
    // Breadth-first walk: out grows while it is scanned, so an index is used because the insert
    // may reallocate. Example: 4 with children 5 and 6, and 5 with child 8, gives 4, 5, 6, 8. lOrg
    // is always first, even when it has no children.
    std::vector<ORG_ID> out{lOrg};
    for (size_t i = 0; i < out.size(); ++i) {
        auto it = pSite->orgChildren.find(out[i]);
        if (it != pSite->orgChildren.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    }
    return out;
}

// Devices no longer in the device table are skipped, so the member list can be shorter than
// g.members.
CGroupBean GroupRecord(Site* pSite, long long lId, const Site::Group& g)
{
    CGroupBean b;
    b.m_lGroupId = lId;
    b.m_strGroupName = g.strName;
    for (DEV_ID dev : g.members) {
        const torvel::DeviceEntry* e = pSite->findDevice(dev);
        if (!e)
            continue;
        CGroupMember m;
        // Packs the group id above bit 32 and the device id below it; GroupDeleteCamera takes the
        // group back out with >> 32. Example: group 2, device 5 gives 8589934597.
        m.m_lMemberId = (lId << 32) | dev;
        m.m_strName = e->dev.m_strName;
        b.m_listMember.push_back(m);
        // The group's channel list gathers only the video channels of each member device, in
        // device then channel order.
        for (const CChannelBean& c : e->chns) {
            if (c.m_nChnType == CHN_TYPE_VIDEO)
                b.m_listChnId.push_back(c.m_lChnId);
        }
    }
    return b;
}

void AppendCamera(const torvel::DeviceEntry& e, const CChannelBean& c, std::list<CCameraInfo>& lst)
{
    CCameraInfo info;
    // A channel whose id equals its device id gets the bare device code; any other gets "-" and
    // its channel number. CameraDevice parses codes of both forms.
    info.m_strCameraCode =
        e.dev.m_strDevCode +
        (c.m_lChnId == e.dev.m_lDevId ? std::string() : "-" + std::to_string(ChnNoOfChn(c.m_lChnId)));
    info.m_strName = c.m_strChnName;
    // Reduced to 1 for any online status and 0 for everything else.
    info.m_nStatus = IsOnlineStatus(c.m_nStatus) ? 1 : 0;
    info.m_lChnId = c.m_lChnId;
    lst.push_back(info);
}

void AppendCameras(const torvel::DeviceEntry& e, std::list<CCameraInfo>& lst)
{
    // Non-video channels are skipped, and channel order is kept.
    for (const CChannelBean& c : e.chns) {
        if (c.m_nChnType == CHN_TYPE_VIDEO)
            AppendCamera(e, c, lst);
    }
}

// The device a camera code names: a device's own code (a single-camera device, or a recorder's
// first channel), or "<device code>-<n>" for channel n of a recorder. -1 when it names nothing.
DEV_ID CameraDevice(Site* pSite, const std::map<std::string, DEV_ID>& byCode, const std::string& strCode)
{
    // An exact match is tried first, so a device code that itself contains a dash is found before
    // any split.
    auto it = byCode.find(strCode);
    if (it != byCode.end())
        return it->second;
    // The last dash splits the code, so in "A-B-3" the prefix is "A-B" and the channel is 3.
    const size_t nDash = strCode.rfind('-');
    if (nDash == std::string::npos || nDash + 1 >= strCode.size())
        return -1;
    const std::string strNo = strCode.substr(nDash + 1);
    // Digits only and at most four of them, which keeps std::stoi in range. "CAM-12" passes, while
    // "CAM-1x" and "CAM-12345" give -1.
    if (strNo.find_first_not_of("0123456789") != std::string::npos || strNo.size() > 4)
        return -1;
    it = byCode.find(strCode.substr(0, nDash));
    if (it == byCode.end())
        return -1;
    const CHN_ID lChn = MakeChnId(it->second, std::stoi(strNo));
    const CChannelBean* pChn = pSite->findChannel(lChn);
    // The channel must exist and be video; otherwise a well-formed code still names nothing.
    return pChn && pChn->m_nChnType == CHN_TYPE_VIDEO ? it->second : -1;
}

} // namespace

int CServiceManager::AddOrgInfo(COrgBean& org)
{
    if (int rc = m_pSite->enter("AddOrgInfo"))
        return rc;
    // QString size counts UTF-16 units, so the limit of 42 is in characters for most text, not in
    // UTF-8 bytes.
    if (org.m_strOrgName.empty() || QString::fromStdString(org.m_strOrgName).size() > 42)
        return SVC_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        // The parent must be an existing folder, so top-level orgs of other types cannot be made
        // parents here.
        if (!IsFolder(m_pSite, org.m_lParentId))
            return SVC_ERR_NOT_FOUND;
        if (Depth(m_pSite, org.m_lParentId) + 1 > kMaxFolderDepth)
            return SVC_ERR_RANGE;
        COrgBean stored = org;
        stored.m_nOrgType = 3;
        // orgs is an ordered map, so the new id is one past the largest stored id, or 1 when orgs
        // is empty. Deleting the highest org lets its id be handed out again.
        stored.m_lOrgId = m_pSite->orgs.empty() ? 1 : m_pSite->orgs.rbegin()->first + 1;
        // The row is written before the in-memory maps change, so a failed write leaves the tree
        // as it was.
        if (!m_pSite->persistOrg(stored, static_cast<int>(stored.m_lOrgId)))
            return SVC_ERR_DB_OPERATION;
        m_pSite->orgs[stored.m_lOrgId] = stored;
        m_pSite->orgChildren[stored.m_lParentId].push_back(stored.m_lOrgId);
        // The caller's object gets back the assigned id and the folder type.
        org = stored;
    }
    // The change event is raised after the tree lock is released.
    m_pSite->groupsChanged();
    return SVC_OK;
}

int CServiceManager::ModifyOrgInfo(const COrgBean& org)
{
    if (int rc = m_pSite->enter("ModifyOrgInfo"))
        return rc;
    if (org.m_strOrgName.empty() || QString::fromStdString(org.m_strOrgName).size() > 42)
        return SVC_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        if (!IsFolder(m_pSite, org.m_lOrgId))
            return SVC_ERR_NOT_FOUND;
        // Starts from the stored copy, so only the name can change; the parent and type sent by
        // the caller are ignored.
        COrgBean stored = m_pSite->orgs[org.m_lOrgId];
        stored.m_strOrgName = org.m_strOrgName;
        if (!m_pSite->persistOrg(stored, static_cast<int>(stored.m_lOrgId)))
            return SVC_ERR_DB_OPERATION;
        m_pSite->orgs[org.m_lOrgId] = stored;
    }
    m_pSite->groupsChanged();
    return SVC_OK;
}

int CServiceManager::BatchDeleteOrgInfo(const std::list<long long>& lstOrg)
{
    if (int rc = m_pSite->enter("BatchDeleteOrgInfo"))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        std::vector<ORG_ID> doomed;
        // Unknown ids and non-folders are ignored silently. A folder already taken in with an
        // earlier id's subtree is not walked again, and subtrees are merged without duplicates.
        for (long long id : lstOrg) {
            if (IsFolder(m_pSite, id) && !std::count(doomed.begin(), doomed.end(), id)) {
                for (ORG_ID sub : Subtree(m_pSite, id)) {
                    if (!std::count(doomed.begin(), doomed.end(), sub))
                        doomed.push_back(sub);
                }
            }
        }
        // All deletions go through one store write. If any statement fails, the lambda returns
        // false and the in-memory tree is left untouched.
        const bool bOk = m_pSite->store().write([&](sqlite3* db) {
            torvel::Stmt a(db, "DELETE FROM org_channel WHERE org=?");
            torvel::Stmt b(db, "DELETE FROM org WHERE id=?");
            // Channel links are deleted before the org row for each id.
            for (ORG_ID id : doomed) {
                if (!a.bind(1, id).run() || !b.bind(1, id).run())
                    return false;
            }
            return true;
        });
        if (!bOk)
            return SVC_ERR_DB_OPERATION;
        // The parent id is read from orgs before the entry is erased, so the folder can first be
        // removed from its parent's child list.
        for (ORG_ID id : doomed) {
            auto& siblings = m_pSite->orgChildren[m_pSite->orgs[id].m_lParentId];
            siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
            m_pSite->orgChildren.erase(id);
            m_pSite->orgChannels.erase(id);
            m_pSite->orgs.erase(id);
        }
    }
    m_pSite->groupsChanged();
    return SVC_OK;
}

int CServiceManager::AvAddChnsByOrg(long long lFolder, const std::list<long long>& lstChn)
{
    if (int rc = m_pSite->enter("AvAddChnsByOrg"))
        return rc;
    if (lstChn.size() > kMaxChannelsPerAdd)
        return SVC_ERR_RANGE;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        if (!IsFolder(m_pSite, lFolder))
            return SVC_ERR_NOT_FOUND;
        // operator[] creates an empty channel list for a folder that has none yet.
        std::vector<CHN_ID>& lst = m_pSite->orgChannels[lFolder];
        // This snapshot is restored if persisting fails, so memory matches the store.
        const std::vector<CHN_ID> before = lst;
        // Unknown channel ids and ids already in the folder are skipped; new ones go to the end in
        // request order.
        for (long long id : lstChn) {
            if (m_pSite->findChannel(id) && std::find(lst.begin(), lst.end(), id) == lst.end())
                lst.push_back(id);
        }
        if (!m_pSite->persistOrgChannels(lFolder)) {
            lst = before;
            return SVC_ERR_DB_OPERATION;
        }
    }
    m_pSite->groupsChanged();
    return SVC_OK;
}

int CServiceManager::AvDelChnsByOrg(long long lFolder, const std::list<long long>& lstChn)
{
    if (int rc = m_pSite->enter("AvDelChnsByOrg"))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        if (!IsFolder(m_pSite, lFolder))
            return SVC_ERR_NOT_FOUND;
        std::vector<CHN_ID>& lst = m_pSite->orgChannels[lFolder];
        const std::vector<CHN_ID> before = lst;
        // Every occurrence of each requested id is removed; ids not in the folder are ignored.
        lst.erase(
            std::remove_if(lst.begin(), lst.end(),
                           [&](CHN_ID id) { return std::find(lstChn.begin(), lstChn.end(), id) != lstChn.end(); }),
            lst.end());
        if (!m_pSite->persistOrgChannels(lFolder)) {
            lst = before;
            return SVC_ERR_DB_OPERATION;
        }
    }
    m_pSite->groupsChanged();
    return SVC_OK;
}

int CServiceManager::AvDelOneChn(CHN_ID lChn)
{
    if (int rc = m_pSite->enter("AvDelOneChn"))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        // Only folders are touched; lists kept under other org types keep the channel.
        for (auto& kv : m_pSite->orgChannels) {
            if (!IsFolder(m_pSite, kv.first) || std::find(kv.second.begin(), kv.second.end(), lChn) == kv.second.end())
                continue;
            kv.second.erase(std::remove(kv.second.begin(), kv.second.end(), lChn), kv.second.end());
            // Each folder is persisted as soon as it changes, so a failure returns with earlier
            // folders already written.
            if (!m_pSite->persistOrgChannels(kv.first))
                return SVC_ERR_DB_OPERATION;
        }
    }
    m_pSite->groupsChanged();
    return SVC_OK;
}

int CServiceManager::GroupQueryElement(std::list<CGroupBean>& lstGroup, int nType)
{
    Q_UNUSED(nType);
    if (int rc = m_pSite->enter("GroupQueryElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    // Sorted by (nOrd, id), so groups with equal order fall back to id order. nType has no effect.
    std::vector<std::pair<int, long long>> order;
    for (const auto& kv : m_pSite->groups)
        order.emplace_back(kv.second.nOrd, kv.first);
    std::sort(order.begin(), order.end());
    for (const auto& o : order)
        lstGroup.push_back(GroupRecord(m_pSite, o.second, m_pSite->groups[o.second]));
    return SVC_OK;
}

int CServiceManager::GroupGetElement(long long lGroup, CGroupBean& group)
{
    if (int rc = m_pSite->enter("GroupGetElement"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    auto it = m_pSite->groups.find(lGroup);
    if (it == m_pSite->groups.end())
        return SVC_ERR_NOT_FOUND;
    group = GroupRecord(m_pSite, lGroup, it->second);
    return SVC_OK;
}

int CServiceManager::GroupAddElement(CGroupBean& group)
{
    if (int rc = m_pSite->enter("GroupAddElement"))
        return rc;
    // Every later exit goes through guard.done so the guard sees the result code.
    torvel::Guard guard(m_pSite, "GroupAddElement");
    if (int rc = guard.refused())
        return rc;
    // Same UTF-16 count as for orgs, with a limit of 63.
    if (group.m_strGroupName.empty() || QString::fromStdString(group.m_strGroupName).size() > 63)
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        int nMaxOrd = 0;
        for (const auto& kv : m_pSite->groups) {
            // Names must match exactly to clash; the same loop also finds the largest order, so
            // the new group sorts last.
            if (kv.second.strName == group.m_strGroupName)
                return guard.done(SVC_ERR_OBJ_NAME_EXISTS);
            nMaxOrd = std::max(nMaxOrd, kv.second.nOrd);
        }
        const long long lId = m_pSite->groups.empty() ? 1 : m_pSite->groups.rbegin()->first + 1;
        // The entry is made before persisting because persistGroup takes only the id; it is erased
        // again on failure.
        Site::Group& g = m_pSite->groups[lId];
        g.strName = group.m_strGroupName;
        g.nOrd = nMaxOrd + 1;
        if (!m_pSite->persistGroup(lId)) {
            m_pSite->groups.erase(lId);
            return guard.done(SVC_ERR_DB_OPERATION);
        }
        group.m_lGroupId = lId;
    }
    m_pSite->groupsChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::GroupModifyElement(const CGroupBean& group)
{
    if (int rc = m_pSite->enter("GroupModifyElement"))
        return rc;
    torvel::Guard guard(m_pSite, "GroupModifyElement");
    if (int rc = guard.refused())
        return rc;
    if (group.m_strGroupName.empty() || QString::fromStdString(group.m_strGroupName).size() > 63)
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        auto it = m_pSite->groups.find(group.m_lGroupId);
        if (it == m_pSite->groups.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        for (const auto& kv : m_pSite->groups) {
            // The group may keep its own name; only another group holding it is a clash.
            if (kv.first != group.m_lGroupId && kv.second.strName == group.m_strGroupName)
                return guard.done(SVC_ERR_OBJ_NAME_EXISTS);
        }
        const std::string strOld = it->second.strName;
        it->second.strName = group.m_strGroupName;
        if (!m_pSite->persistGroup(group.m_lGroupId)) {
            it->second.strName = strOld;
            return guard.done(SVC_ERR_DB_OPERATION);
        }
    }
    m_pSite->groupsChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::GroupDelElement(long long lGroup)
{
    if (int rc = m_pSite->enter("GroupDelElement"))
        return rc;
    torvel::Guard guard(m_pSite, "GroupDelElement");
    if (int rc = guard.refused())
        return rc;
    // Group 1 is the default group and also where members of deleted groups go.
    if (lGroup == 1)
        return guard.done(SVC_ERR_INVALID_PARAM); // the default group stays
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        auto it = m_pSite->groups.find(lGroup);
        if (it == m_pSite->groups.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        // Members go back to the default group.
        Site::Group& def = m_pSite->groups[1];
        // Each device joins the default group at most once, whatever order the members had.
        for (DEV_ID id : it->second.members) {
            if (std::find(def.members.begin(), def.members.end(), id) == def.members.end())
                def.members.push_back(id);
        }
        // The default group is persisted after the deleted one is erased from the store; the map
        // entry goes only when both succeed.
        if (!m_pSite->eraseGroup(lGroup) || !m_pSite->persistGroup(1))
            return guard.done(SVC_ERR_DB_OPERATION);
        m_pSite->groups.erase(lGroup);
    }
    m_pSite->groupsChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::GroupImportCamera(long long lGroup, const std::list<CCameraInfo>& lstCamera)
{
    if (int rc = m_pSite->enter("GroupImportCamera"))
        return rc;
    torvel::Guard guard(m_pSite, "GroupImportCamera");
    if (int rc = guard.refused())
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        auto it = m_pSite->groups.find(lGroup);
        if (it == m_pSite->groups.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        std::map<std::string, DEV_ID> byCode;
        // emplace keeps the first device for a repeated code, so later devices with the same code
        // cannot be named.
        for (const auto& kv : m_pSite->devices)
            byCode.emplace(kv.second.dev.m_strDevCode, kv.first);
        auto& members = it->second.members;
        const std::vector<DEV_ID> before = members;
        bool bAnyNamed = false;
        // Groups hold devices, so several cameras of one recorder add that device once. Codes that
        // name nothing are skipped.
        for (const CCameraInfo& cam : lstCamera) {
            const DEV_ID lDev = CameraDevice(m_pSite, byCode, cam.m_strCameraCode);
            if (lDev < 0)
                continue;
            bAnyNamed = true;
            if (std::find(members.begin(), members.end(), lDev) == members.end())
                members.push_back(lDev);
        }
        // A non-empty import is refused as not found only when no code named a device. An empty
        // list, or one naming only existing members, returns OK with no write and no event.
        if (!lstCamera.empty() && !bAnyNamed)
            return guard.done(SVC_ERR_NOT_FOUND);
        if (members == before)
            return guard.done(SVC_OK);
        if (!m_pSite->persistGroup(lGroup)) {
            members = before;
            return guard.done(SVC_ERR_DB_OPERATION);
        }
    }
    m_pSite->groupsChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::DevGetAllDevAndCameraMap(std::map<DEV_ID, std::list<CCameraInfo>>& mapDev)
{
    if (int rc = m_pSite->enter("DevGetAllDevAndCameraMap"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    for (const auto& kv : m_pSite->devices) {
        // Only encode-class devices are listed. operator[] gives such a device an entry even when
        // it has no video channels, and adds to any list the caller already filled.
        if (kv.second.dev.m_nDevClass == DEVICE_TYPE_ENCODE)
            AppendCameras(kv.second, mapDev[kv.first]);
    }
    return SVC_OK;
}

int CServiceManager::GroupSetCamera(long long lDev, const CDeviceBean& dev)
{
    if (int rc = m_pSite->enter("GroupSetCamera"))
        return rc;
    torvel::Guard guard(m_pSite, "GroupSetCamera");
    if (int rc = guard.refused())
        return rc;
    if (dev.m_strName.empty() || QString::fromStdString(dev.m_strName).size() > 63)
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        torvel::DeviceEntry* e = m_pSite->findDevice(lDev);
        if (!e)
            return guard.done(SVC_ERR_NOT_FOUND);
        // The rename goes to a copy that is persisted first, so a failed write leaves the device
        // unchanged. It renames the device itself, which is why the tree event is raised.
        torvel::DeviceEntry changed = *e;
        changed.dev.m_strName = dev.m_strName;
        if (!m_pSite->persistDevice(changed))
            return guard.done(SVC_ERR_DB_OPERATION);
        *e = changed;
    }
    m_pSite->treeChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::GroupDeleteCamera(const std::list<long long>& lstMember)
{
    if (int rc = m_pSite->enter("GroupDeleteCamera"))
        return rc;
    torvel::Guard guard(m_pSite, "GroupDeleteCamera");
    if (int rc = guard.refused())
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        std::set<long long> touched;
        for (long long lMember : lstMember) {
            // Member ids are as GroupRecord built them; ids whose upper part names no group are
            // skipped.
            auto it = m_pSite->groups.find(lMember >> 32);
            if (it == m_pSite->groups.end())
                continue;
            auto& members = it->second.members;
            members.erase(std::remove(members.begin(), members.end(), DevIdOfChn(lMember)), members.end());
            touched.insert(it->first);
        }
        // Each group named by the request is persisted once, even when no device was removed from
        // it.
        for (long long g : touched) {
            if (!m_pSite->persistGroup(g))
                return guard.done(SVC_ERR_DB_OPERATION);
        }
    }
    m_pSite->groupsChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::GroupGetCamera(long long lGroupCamera, CCameraBean& camera)
{
    if (int rc = m_pSite->enter("GroupGetCamera"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const torvel::DeviceEntry* e = m_pSite->findDevice(lGroupCamera);
    if (!e)
        return SVC_ERR_NOT_FOUND;
    // Only the id and the device name are filled.
    camera.m_lCameraId = lGroupCamera;
    camera.m_strName = e->dev.m_strName;
    return SVC_OK;
}

int CServiceManager::GroupGetCameraList(COMMON_ID lOrgOrGroup, std::list<CCameraInfo>& lstCamera, int nType)
{
    Q_UNUSED(nType);
    if (int rc = m_pSite->enter("GroupGetCameraList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    // An organisation id names the organisation's cameras (its sub-organisations included).
    if (m_pSite->orgs.count(lOrgOrGroup) && m_pSite->orgs[lOrgOrGroup].m_nOrgType <= 1) {
        for (ORG_ID org : Subtree(m_pSite, lOrgOrGroup)) {
            auto devs = m_pSite->orgDevices.find(org);
            if (devs == m_pSite->orgDevices.end())
                continue;
            for (DEV_ID id : devs->second)
                AppendCameras(m_pSite->devices[id], lstCamera);
        }
        return SVC_OK;
    }
    // A logical organisation names its member cameras, those of its sub-organisations included,
    // each once, in member order.
    if (m_pSite->orgs.count(lOrgOrGroup) && m_pSite->orgs[lOrgOrGroup].m_nOrgType == 2) {
        std::set<CHN_ID> seen;
        for (ORG_ID org : Subtree(m_pSite, lOrgOrGroup)) {
            auto members = m_pSite->orgChannels.find(org);
            if (members == m_pSite->orgChannels.end())
                continue;
            for (CHN_ID lChn : members->second) {
                const torvel::DeviceEntry* e = m_pSite->findDevice(lChn);
                const CChannelBean* c = m_pSite->findChannel(lChn);
                // The seen set keeps a channel listed in several sub-orgs to its first place.
                if (e && c && c->m_nChnType == CHN_TYPE_VIDEO && seen.insert(lChn).second)
                    AppendCamera(*e, *c, lstCamera);
            }
        }
        return SVC_OK;
    }
    auto it = m_pSite->groups.find(lOrgOrGroup);
    if (it == m_pSite->groups.end())
        return SVC_ERR_NOT_FOUND;
    // Group members are devices, so each contributes all its video channels, and missing devices
    // are skipped.
    for (DEV_ID id : it->second.members) {
        if (const torvel::DeviceEntry* e = m_pSite->findDevice(id))
            AppendCameras(*e, lstCamera);
    }
    return SVC_OK;
}
