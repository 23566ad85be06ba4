// The organisation tree, devices and channels, presets and the favourites root.

#include "ServiceManager.h"

#include "site/SessionLanguage.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QDateTime>

#include <algorithm>
#include <sqlite3.h>

using torvel::DeviceEntry;
using torvel::Site;
using torvel::FillDeviceConfig;

namespace {

// What a device reports of itself once reached, when the network holds no device at its
// address to answer for it: a device of the kind the operator chose, on the current firmware.
const char* const kReachedFirmware = "V2.5.0 build 260411";

// Chooses the model that an added device reports when no discovery answer supplies one. Decoders
// always get one fixed model. Every other class picks between two models, depending only on
// whether m_nDevType is 1.
std::string ModelOfKind(const CDeviceBean& dev)
{
    if (dev.m_nDevClass == DEVICE_TYPE_DECODE)
        return "TX-D4";
    return dev.m_nDevType == 1 ? "TN-4008" : "TC-B2";
}

// A mask of 0 or of all bits set lets every channel through. Any other mask needs at least one bit
// in common with the channel's ability. For example, ability 0b0110 passes mask 0b0100 but fails
// mask 0b1000.
bool PassesMask(const CChannelBean& c, unsigned int nMask)
{
    return nMask == 0 || nMask == 0xFFFFFFFFu || (c.m_nAbility & nMask) != 0;
}

// A channel as the logged-in user sees it.
CChannelBean ForUser(const CChannelBean& c, const torvel::Rights& r, const std::vector<CHN_ID>* pCollected)
{
    // Works on a copy, so the stored channel keeps its own ability. The ability returned is
    // whatever Site::UserAbility gives for these rights.
    CChannelBean out = c;
    out.m_nAbility = Site::UserAbility(r, c);
    // With no list passed, m_bCollected keeps the stored value. With a list, it is set by a linear
    // search of the favourites ids.
    if (pCollected)
        out.m_bCollected = std::find(pCollected->begin(), pCollected->end(), c.m_lChnId) != pCollected->end();
    return out;
}

// Fixed id of the favourites root. GetCollectRoot reports it only while an org with this id is
// loaded.
const ORG_ID kFavouritesRoot = 20;

// Adds a device to the logged-in cloud account by its name and register code: owned, not yet
// managed, online, with one video channel.
int AddCloudDevice(Site* pSite, CDeviceBean& dev)
{
    // Measures the name in QString UTF-16 units, not bytes, so names made of multi-byte UTF-8
    // characters may have up to 63 characters. The local-device path in DevAddElement counts bytes
    // instead.
    const int nLength = QString::fromStdString(dev.m_strName).size();
    if (nLength == 0 || nLength > 63)
        return SVC_ERR_INVALID_PARAM;
    std::string strUser;
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        strUser = pSite->strMyCloudUser;
        if (strUser.empty())
            return SVC_ERR_USER_OFFLINE;
        // One pass over cloudDevs counts this account's devices and looks for the register code
        // among every account's devices. A duplicate code returns at once, so it wins over the
        // limit. The limit applies once the account already owns 1024.
        int nOwn = 0;
        for (const auto& kv : pSite->cloudDevs) {
            if (kv.second.strAccount == strUser)
                ++nOwn;
            if (pSite->cloudEntry(kv.first)->dev.m_strRegCode == dev.m_strRegCode)
                return SVC_ERR_OBJ_NAME_EXISTS;
        }
        if (nOwn >= 1024)
            return SVC_ERR_NO_MORE_DEVICES;
    }
    // The caller's bean is left alone except for its id, which is set only on success. Empty model
    // and config fields are filled on the copy that is stored.
    CDeviceBean added = dev;
    added.m_nStatus = 0;
    added.m_strModel = added.m_strModel.empty() ? "TC-C2" : added.m_strModel;
    added.m_strDevCfg = added.m_strDevCfg.empty() ? "1080P/H.265" : added.m_strDevCfg;
    const DEV_ID lId = pSite->addCloudDevice(strUser, added, 1, false);
    // An id of 0 from addCloudDevice is treated as a failed store write.
    if (lId == 0)
        return SVC_ERR_DB_OPERATION;
    dev.m_lDevId = lId;
    return SVC_OK;
}

// Under treeMutex: removes an own device of the logged-in account with its sharings, alias and
// management.
int DeleteCloudDevice(Site* pSite, DEV_ID lDevId)
{
    // Unknown ids, devices of another account and the case where no account is logged in all give
    // the same not-found result.
    auto it = pSite->cloudDevs.find(lDevId);
    if (it == pSite->cloudDevs.end() || it->second.strAccount != pSite->strMyCloudUser ||
        pSite->strMyCloudUser.empty())
        return SVC_ERR_NOT_FOUND;
    // All five deletes run inside one store().write callback. The first statement that fails
    // returns false, which stops the loop and leaves every in-memory map below unchanged.
    const bool bStored = pSite->store().write([&](sqlite3* db) {
        for (const char* sql : {"DELETE FROM cloud_device WHERE id=?", "DELETE FROM cloud_channel WHERE dev=?",
                                "DELETE FROM cloud_share WHERE dev=?", "DELETE FROM cloud_managed WHERE dev=?",
                                "DELETE FROM cloud_alias WHERE dev=?"}) {
            torvel::Stmt st(db, sql);
            if (!st.bind(1, lDevId).run())
                return false;
        }
        return true;
    });
    if (!bStored)
        return SVC_ERR_DB_OPERATION;
    // Memory is changed only after the store accepted every delete. The managed flag, the manager,
    // the device record, its alias and each of its shares (removed by erase-remove) are dropped.
    pSite->setCloudManaged(lDevId, false);
    pSite->cloudManagedBy.erase(lDevId);
    pSite->cloudDevs.erase(it);
    pSite->cloudAlias.erase(lDevId);
    auto& shares = pSite->cloudShares;
    shares.erase(std::remove_if(shares.begin(), shares.end(),
                                [lDevId](const Site::CloudShare& s) { return s.lDevId == lDevId; }),
                 shares.end());
    return SVC_OK;
}

// Favourites folders: the root and every folder under it.
std::vector<CHN_ID> CollectedChannels(Site* pSite)
{
    // Collects the channels of every org of type 3. A channel filed in two folders appears twice,
    // which is harmless because callers only test membership. Orgs listed in orgChannels but
    // missing from orgs are skipped.
    std::vector<CHN_ID> ids;
    for (const auto& kv : pSite->orgChannels) {
        auto it = pSite->orgs.find(kv.first);
        if (it != pSite->orgs.end() && it->second.m_nOrgType == 3)
            ids.insert(ids.end(), kv.second.begin(), kv.second.end());
    }
    return ids;
}

} // namespace

int CServiceManager::OrgGetRootOrgList(std::list<ORG_ID>& lstRoot)
{
    // Every public call starts with enter(). A nonzero code from it is returned unchanged before
    // any lock is taken.
    if (int rc = m_pSite->enter("OrgGetRootOrgList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    // Roots are the children filed under parent -1, and only those of type 1 or 2 are reported. A
    // tree with no such entry gives success with an empty list.
    auto it = m_pSite->orgChildren.find(-1);
    if (it == m_pSite->orgChildren.end())
        return SVC_OK;
    for (ORG_ID id : it->second) {
        const int nType = m_pSite->orgs[id].m_nOrgType;
        if (nType == 1 || nType == 2)
            lstRoot.push_back(id);
    }
    return SVC_OK;
}

int CServiceManager::OrgGetOrgList(ORG_ID lParent, std::list<COrgBean>& lstOrg)
{
    if (int rc = m_pSite->enter("OrgGetOrgList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (lParent == 0) {
        // The top level of the physical tree is its root.
        auto root = m_pSite->orgs.find(1);
        if (root != m_pSite->orgs.end())
            lstOrg.push_back(root->second);
        return SVC_OK;
    }
    // A parent that is not loaded is an error. A loaded parent with no children is success with
    // nothing added.
    if (!m_pSite->orgs.count(lParent))
        return SVC_ERR_NOT_FOUND;
    auto it = m_pSite->orgChildren.find(lParent);
    if (it == m_pSite->orgChildren.end())
        return SVC_OK;
    for (ORG_ID id : it->second) {
        const COrgBean& o = m_pSite->orgs[id];
        // Only children of type 0 are listed. OrgGetSubOrgList returns children of every type
        // instead.
        if (o.m_nOrgType == 0)
            lstOrg.push_back(o);
    }
    return SVC_OK;
}

int CServiceManager::OrgGetSubOrgList(ORG_ID lParent, std::list<COrgBean>& lstOrg, int nMode)
{
    // nMode has no effect: every child is appended, in the order stored in orgChildren.
    Q_UNUSED(nMode);
    if (int rc = m_pSite->enter("OrgGetSubOrgList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (!m_pSite->orgs.count(lParent))
        return SVC_ERR_NOT_FOUND;
    auto it = m_pSite->orgChildren.find(lParent);
    if (it != m_pSite->orgChildren.end()) {
        for (ORG_ID id : it->second)
            lstOrg.push_back(m_pSite->orgs[id]);
    }
    return SVC_OK;
}

int CServiceManager::OrgGetDevList(ORG_ID lOrg, std::list<CDeviceBean>& lstDev)
{
    if (int rc = m_pSite->enter("OrgGetDevList"))
        return rc;
    // The session language is read before treeMutex is taken. Its result is then passed to
    // DeviceHandedOver for each device.
    const bool bChinese = torvel::ChineseSession(m_pSite);
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (!m_pSite->orgs.count(lOrg))
        return SVC_ERR_NOT_FOUND;
    auto it = m_pSite->orgDevices.find(lOrg);
    if (it == m_pSite->orgDevices.end())
        return SVC_OK;
    // Devices come out in the order stored in orgDevices, which DevAddElement appends to.
    for (DEV_ID id : it->second)
        lstDev.push_back(torvel::DeviceHandedOver(m_pSite->devices[id], bChinese));
    return SVC_OK;
}

int CServiceManager::GetSubDevList(long long lParent, std::list<CDeviceBean>& lstDev)
{
    if (int rc = m_pSite->enter("GetSubDevList"))
        return rc;
    // 0 is what every device that stands alone holds: it names no parent.
    if (lParent == 0)
        return SVC_OK;
    const bool bChinese = torvel::ChineseSession(m_pSite);
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    std::vector<const torvel::DeviceEntry*> subs;
    // There is no index by parent, so every device is scanned and its m_llParentId compared.
    for (const auto& kv : m_pSite->devices) {
        if (kv.second.dev.m_llParentId == lParent)
            subs.push_back(&kv.second);
    }
    // A stable sort by nOrd keeps the scan order among equal keys. For example, nOrd values 3, 1,
    // 3 come out as 1, 3, 3, with the two 3s in their scan order.
    std::stable_sort(subs.begin(), subs.end(),
                     [](const torvel::DeviceEntry* a, const torvel::DeviceEntry* b) { return a->nOrd < b->nOrd; });
    for (const torvel::DeviceEntry* e : subs)
        lstDev.push_back(torvel::DeviceHandedOver(*e, bChinese));
    return SVC_OK;
}

int CServiceManager::OrgGetLogicOrgBean(ORG_ID lOrg, COrgBean& org) const
{
    if (int rc = m_pSite->enter("OrgGetLogicOrgBean"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    auto it = m_pSite->orgs.find(lOrg);
    // Only types 2 and 3 count here. Any other type is reported exactly like a missing id.
    if (it == m_pSite->orgs.end() || (it->second.m_nOrgType != 2 && it->second.m_nOrgType != 3))
        return SVC_ERR_NOT_FOUND;
    org = it->second;
    return SVC_OK;
}

int CServiceManager::OrgGetOrgBean(long long lOrg, COrgBean& org)
{
    if (int rc = m_pSite->enter("OrgGetOrgBean"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    // Unlike OrgGetLogicOrgBean, this returns an org of any type. org is left untouched when the
    // id is unknown.
    auto it = m_pSite->orgs.find(lOrg);
    if (it == m_pSite->orgs.end())
        return SVC_ERR_NOT_FOUND;
    org = it->second;
    return SVC_OK;
}

int CServiceManager::GetCollectRoot(long long& lRootId)
{
    if (int rc = m_pSite->enter("GetCollectRoot"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    // The id never changes; the call only confirms that the org is loaded. lRootId is left
    // untouched on failure.
    if (!m_pSite->orgs.count(kFavouritesRoot))
        return SVC_ERR_NOT_FOUND;
    lRootId = kFavouritesRoot;
    return SVC_OK;
}

int CServiceManager::DevGetChannelList(DEV_ID lDev, int nChnType, unsigned int nMask,
                                       std::list<CChannelBean>& lstChn) const
{
    if (int rc = m_pSite->enter("DevGetChannelList"))
        return rc;
    // The type must lie in 0..CHN_TYPE_DEVICE_ONLY. That last value only confirms the device
    // exists and returns no channels.
    if (nChnType < 0 || nChnType > CHN_TYPE_DEVICE_ONLY)
        return SVC_ERR_INVALID_PARAM;
    // The rights snapshot is taken before treeMutex is locked.
    auto rights = m_pSite->rightsSnapshot();
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    DeviceEntry* e = m_pSite->findDevice(lDev);
    if (!e)
        return SVC_ERR_NOT_FOUND;
    if (nChnType == CHN_TYPE_DEVICE_ONLY)
        return SVC_OK;
    std::vector<CHN_ID> collected;
    // The favourites are gathered lazily, on the first channel whose type matches. A device with
    // no matching channel therefore skips scanning every folder.
    bool bCollectedRead = false;
    for (const CChannelBean& c : e->chns) {
        if (c.m_nChnType != nChnType)
            continue;
        if (!bCollectedRead) {
            collected = CollectedChannels(m_pSite);
            bCollectedRead = true;
        }
        CChannelBean out = ForUser(c, *rights, &collected);
        // The mask is tested against the user's ability, not the stored one. A channel whose user
        // ability is 0 fails any mask other than 0 or all bits set.
        if (PassesMask(out, nMask))
            lstChn.push_back(std::move(out));
    }
    return SVC_OK;
}

int CServiceManager::DevGetLogicChannelList(ORG_ID lOrg, int nChnType, unsigned int nMask,
                                            std::list<CChannelBean>& lstChn)
{
    if (int rc = m_pSite->enter("DevGetLogicChannelList"))
        return rc;
    auto rights = m_pSite->rightsSnapshot();
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (!m_pSite->orgs.count(lOrg))
        return SVC_ERR_NOT_FOUND;
    // A loaded org with no channels filed under it gives success with an empty list.
    auto it = m_pSite->orgChannels.find(lOrg);
    if (it == m_pSite->orgChannels.end())
        return SVC_OK;
    const std::vector<CHN_ID> collected = CollectedChannels(m_pSite);
    for (CHN_ID id : it->second) {
        // Ids that no longer resolve to a channel are skipped silently. nChnType is not
        // range-checked here and only filters.
        const CChannelBean* c = m_pSite->findChannel(id);
        if (!c || c->m_nChnType != nChnType)
            continue;
        CChannelBean out = ForUser(*c, *rights, &collected);
        if (PassesMask(out, nMask))
            lstChn.push_back(std::move(out));
    }
    return SVC_OK;
}

int CServiceManager::DevGetElement(DEV_ID lDev, CDeviceBean& dev) const
{
    if (int rc = m_pSite->enter("DevGetElement"))
        return rc;
    const bool bChinese = torvel::ChineseSession(m_pSite);
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const DeviceEntry* e = m_pSite->findDevice(lDev);
    if (!e)
        return SVC_ERR_NOT_FOUND;
    dev = torvel::DeviceHandedOver(*e, bChinese);
    return SVC_OK;
}

int CServiceManager::DevGetElement(const std::string& strDevCode, CDeviceBean& dev) const
{
    if (int rc = m_pSite->enter("DevGetElement"))
        return rc;
    // An empty code returns not found without scanning, so a device whose code is empty can never
    // be found this way.
    if (strDevCode.empty())
        return SVC_ERR_NOT_FOUND;
    const bool bChinese = torvel::ChineseSession(m_pSite);
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    // Linear scan over every device, cloud entries included; the first match in scan order wins.
    for (const auto& kv : m_pSite->devices) {
        if (kv.second.dev.m_strDevCode == strDevCode) {
            dev = torvel::DeviceHandedOver(kv.second, bChinese);
            return SVC_OK;
        }
    }
    return SVC_ERR_NOT_FOUND;
}

int CServiceManager::GetChnInfo(CHN_ID lChn, CChannelBean& chn) const
{
    if (int rc = m_pSite->enter("GetChnInfo"))
        return rc;
    auto rights = m_pSite->rightsSnapshot();
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const CChannelBean* c = m_pSite->findChannel(lChn);
    if (!c)
        return SVC_ERR_NOT_FOUND;
    // The favourites are scanned again on every call to set m_bCollected.
    const std::vector<CHN_ID> collected = CollectedChannels(m_pSite);
    chn = ForUser(*c, *rights, &collected);
    return SVC_OK;
}

int CServiceManager::DevGetDeviceList(int nDevClass, std::list<DEV_ID>& lstDev) const
{
    if (int rc = m_pSite->enter("DevGetDeviceList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    std::vector<const DeviceEntry*> found;
    for (const auto& kv : m_pSite->devices) {
        // Managed cloud devices have their own lists.
        if (m_pSite->cloudDevs.count(kv.first))
            continue;
        const int nClass = kv.second.dev.m_nDevClass;
        // Only decoders are told apart from the rest. Asking for DEVICE_TYPE_DECODE returns
        // decoders; any other value returns every non-decoder, whatever its exact class.
        if ((nDevClass == DEVICE_TYPE_DECODE) == (nClass == DEVICE_TYPE_DECODE))
            found.push_back(&kv.second);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const DeviceEntry* a, const DeviceEntry* b) { return a->nOrd < b->nOrd; });
    for (const DeviceEntry* e : found)
        lstDev.push_back(e->dev.m_lDevId);
    return SVC_OK;
}

int CServiceManager::DevAddElement(CDeviceBean& dev, long long lGroup)
{
    if (int rc = m_pSite->enter("DevAddElement"))
        return rc;
    // After the Guard is built, every exit except a refusal goes through guard.done with the
    // result code.
    torvel::Guard guard(m_pSite, "DevAddElement");
    guard.params(dev.m_strName, dev.m_strIp, dev.m_strName);
    if (int rc = guard.refused())
        return rc;
    // A device added by its register code joins the logged-in cloud account, not the site.
    if (dev.m_nDevType == 36867 && !dev.m_strRegCode.empty())
        return guard.done(AddCloudDevice(m_pSite, dev));
    // Only this local path requires an IP address, and it checks the name length in bytes (1..63).
    if (dev.m_strName.empty() || dev.m_strName.size() > 63 || dev.m_strIp.empty())
        return guard.done(SVC_ERR_INVALID_PARAM);
    // The device at that address on the simulated network answers with its own model and
    // firmware; anywhere else the device is simulated as one of the kind chosen, so that an added
    // device is never online without saying what it is.
    CDiscoveryBean answer;
    {
        // lanMutex is held only during the scan and released before treeMutex is taken, so this
        // method never holds both.
        std::lock_guard<std::mutex> lan(m_pSite->lanMutex);
        for (const CDiscoveryBean& b : m_pSite->lanAnswers()) {
            if (b.m_strIp == dev.m_strIp) {
                answer = b;
                break;
            }
        }
    }
    // The answer's fields are filled one at a time. A discovered device that reports a model but
    // no version still gets kReachedFirmware.
    if (answer.m_strModel.empty())
        answer.m_strModel = ModelOfKind(dev);
    if (answer.m_strVersion.empty())
        answer.m_strVersion = kReachedFirmware;
    DeviceEntry e;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        // -1 names the default group (a site without one takes the device into no group).
        // Groups gather cameras and recorders: a decoder joins none.
        const bool bJoinsGroup = dev.m_nDevClass != DEVICE_TYPE_DECODE;
        // Group -1 is looked up as group 1. With -1 and no group 1, the device goes into no group.
        // An explicit group that does not exist is an error, and decoders skip that check
        // entirely. For example, lGroup 5 missing for a camera gives SVC_ERR_NOT_FOUND.
        const long long lTargetGroup = lGroup == -1 ? 1 : lGroup;
        auto group = m_pSite->groups.find(lTargetGroup);
        if (bJoinsGroup && group == m_pSite->groups.end() && lGroup != -1)
            return guard.done(SVC_ERR_NOT_FOUND);
        int nSameClass = 0;
        int nMaxOrd = 0;
        // Cloud entries are left out of every check here. An address clashes only when both IP and
        // port match, so the same IP on another port is accepted.
        for (const auto& kv : m_pSite->devices) {
            if (m_pSite->cloudDevs.count(kv.first))
                continue;
            if (kv.second.dev.m_strName == dev.m_strName)
                return guard.done(SVC_ERR_DEVICE_NAME_EXISTS);
            if (kv.second.dev.m_strIp == dev.m_strIp && kv.second.dev.m_nPort == dev.m_nPort)
                return guard.done(SVC_ERR_IP_EXISTS);
            if ((kv.second.dev.m_nDevClass == DEVICE_TYPE_DECODE) == (dev.m_nDevClass == DEVICE_TYPE_DECODE))
                ++nSameClass;
            nMaxOrd = std::max(nMaxOrd, kv.second.nOrd);
        }
        // At most 32 decoders or 64 other devices, counting local ones only. With 64 non-decoders
        // already present, a 65th is refused.
        if (nSameClass >= (dev.m_nDevClass == DEVICE_TYPE_DECODE ? 32 : 64))
            return guard.done(SVC_ERR_NO_MORE_DEVICES);
        // A negative capacity turns the check off. The sum counts channels of every entry in
        // devices, cloud ones included. For example, capacity 16 with 16 bound gives 16 + 1 > 16,
        // which is refused and posts EVENT_CHN_BIND_LIMIT with the id the device would have taken.
        if (m_pSite->nChannelCapacity >= 0) {
            size_t nBound = 0;
            for (const auto& kv : m_pSite->devices)
                nBound += kv.second.chns.size();
            // The new device brings one channel.
            if (nBound + 1 > static_cast<size_t>(m_pSite->nChannelCapacity)) {
                m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CHN_BIND_LIMIT, m_pSite->nNextDevId));
                return guard.done(SVC_ERR_NO_MORE_CHANNELS);
            }
        }
        e.dev = dev;
        e.dev.m_lDevId = m_pSite->nNextDevId;
        // A device naming an org that is not loaded is filed under org 1.
        if (!m_pSite->orgs.count(e.dev.m_lOrgId))
            e.dev.m_lOrgId = 1;
        // A type of -1 is replaced with 4 for decoders and 2 for everything else.
        if (e.dev.m_nDevType == -1)
            e.dev.m_nDevType = e.dev.m_nDevClass == DEVICE_TYPE_DECODE ? 4 : 2;
        // An empty code is generated from the id; for example, id 7 gives "TV100007".
        if (e.dev.m_strDevCode.empty())
            e.dev.m_strDevCode = "TV" + std::to_string(100000 + e.dev.m_lDevId);
        e.dev.m_nStatus = 0;
        if (e.dev.m_strModel.empty())
            e.dev.m_strModel = answer.m_strModel;
        if (e.dev.m_strVersion.empty())
            e.dev.m_strVersion = answer.m_strVersion;
        // The new device sorts after every local device; when there are none, nOrd becomes 1.
        e.nOrd = nMaxOrd + 1;
        // The simulated device answers with one channel of its kind.
        CChannelBean c;
        // The single channel takes index 0 under the new device's id.
        c.m_lChnId = MakeChnId(e.dev.m_lDevId, 0);
        c.m_lDevId = e.dev.m_lDevId;
        // As a load gives it: a channel stands under its device's parent.
        c.m_llParentId = e.dev.m_llParentId;
        c.m_nChnType = e.dev.m_nDevClass == DEVICE_TYPE_DECODE ? CHN_TYPE_DECODE : CHN_TYPE_VIDEO;
        c.m_strChnName = e.dev.m_strName;
        c.m_nStatus = 0;
        c.m_nOrder = 1;
        // Video channels get a fixed ability set and decoder channels get none. A decoder channel
        // therefore fails every mask other than 0 or all bits set.
        c.m_nAbility = c.m_nChnType == CHN_TYPE_VIDEO
                           ? (CHN_ABILITY_LIVE | CHN_ABILITY_PLAYBACK | CHN_ABILITY_DOWNLOAD | CHN_ABILITY_IMAGE_CFG |
                              CHN_ABILITY_TIME_SYNC | CHN_ABILITY_CAM_ALARM_CFG | CHN_ABILITY_DEV_ALARM_CFG)
                           : 0;
        e.chns.push_back(c);
        // FillDeviceConfig is handed the entry with its channel already in place.
        FillDeviceConfig(e);
        // The entry is written to the store before any map changes. A failed write leaves
        // nNextDevId, orgDevices and devices as they were.
        if (!m_pSite->persistDevice(e))
            return guard.done(SVC_ERR_DB_OPERATION);
        m_pSite->nNextDevId = e.dev.m_lDevId + 1;
        m_pSite->orgDevices[e.dev.m_lOrgId].push_back(e.dev.m_lDevId);
        m_pSite->devices[e.dev.m_lDevId] = e;
        // The device is in; a failed write of its group membership leaves it in the default
        // state of a device of no group, which the next load shows the same way.
        if (bJoinsGroup && group != m_pSite->groups.end()) {
            group->second.members.push_back(e.dev.m_lDevId);
            if (!m_pSite->persistGroup(lTargetGroup))
                group->second.members.pop_back();
        }
    }
    // The caller's bean receives only the new id. The event and groupsChanged come after treeMutex
    // is released.
    dev.m_lDevId = e.dev.m_lDevId;
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, e.dev.m_lDevId, 0));
    m_pSite->groupsChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::DevModifyElement(const CDeviceBean& dev)
{
    if (int rc = m_pSite->enter("DevModifyElement"))
        return rc;
    torvel::Guard guard(m_pSite, "DevModifyElement");
    guard.params(dev.m_strName, dev.m_strIp, dev.m_strName);
    if (int rc = guard.refused())
        return rc;
    if (dev.m_strName.empty() || dev.m_strName.size() > 63)
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        auto it = m_pSite->devices.find(dev.m_lDevId);
        if (it == m_pSite->devices.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        // Name and address uniqueness are checked against every device except this one, cloud
        // entries included.
        for (const auto& kv : m_pSite->devices) {
            if (kv.first == dev.m_lDevId)
                continue;
            if (kv.second.dev.m_strName == dev.m_strName)
                return guard.done(SVC_ERR_DEVICE_NAME_EXISTS);
            if (kv.second.dev.m_strIp == dev.m_strIp && kv.second.dev.m_nPort == dev.m_nPort)
                return guard.done(SVC_ERR_IP_EXISTS);
        }
        // Only name, IP, port, user and password are taken from the argument. Because the edit is
        // made on a copy, a failed store write leaves the stored entry untouched.
        DeviceEntry e = it->second;
        e.dev.m_strName = dev.m_strName;
        e.dev.m_strIp = dev.m_strIp;
        e.dev.m_nPort = dev.m_nPort;
        e.dev.m_strUser = dev.m_strUser;
        e.dev.m_strPassword = dev.m_strPassword;
        if (!m_pSite->persistDevice(e))
            return guard.done(SVC_ERR_DB_OPERATION);
        it->second = e;
    }
    // A list event with 2 and a status event with 0 are posted after the lock is released.
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, dev.m_lDevId, 2));
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, dev.m_lDevId, 0));
    m_pSite->treeChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::DevModifyChannelName(CHN_ID lChn, const std::string& strName)
{
    if (int rc = m_pSite->enter("DevModifyChannelName"))
        return rc;
    torvel::Guard guard(m_pSite, "DevModifyChannelName", {lChn});
    if (int rc = guard.refused())
        return rc;
    // The name must be 1..63 QString UTF-16 units.
    const int nLength = QString::fromStdString(strName).size();
    if (nLength == 0 || nLength > 63)
        return guard.done(SVC_ERR_INVALID_PARAM);
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        DeviceEntry* e = m_pSite->findDevice(lChn);
        if (!e)
            return guard.done(SVC_ERR_NOT_FOUND);
        // The whole device is copied, its channel renamed and the whole device persisted. The live
        // entry is replaced only when the store write succeeds.
        DeviceEntry changed = *e;
        auto it = std::find_if(changed.chns.begin(), changed.chns.end(),
                               [lChn](const CChannelBean& c) { return c.m_lChnId == lChn; });
        if (it == changed.chns.end())
            return guard.done(SVC_ERR_NOT_FOUND);
        it->m_strChnName = strName;
        if (!m_pSite->persistDevice(changed))
            return guard.done(SVC_ERR_DB_OPERATION);
        *e = changed;
    }
    m_pSite->treeChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::DevDelElements(const std::list<DEV_ID>& lstDev)
{
    if (int rc = m_pSite->enter("DevDelElements"))
        return rc;
    torvel::Guard guard(m_pSite, "DevDelElements");
    if (int rc = guard.refused())
        return rc;
    std::list<DEV_ID> deleted;
    bool bCloudDeleted = false;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        // Ids are handled in list order, and unknown ids are skipped. A failing delete returns at
        // once, and ids before it in the list stay deleted.
        for (DEV_ID id : lstDev) {
            if (m_pSite->cloudDevs.count(id)) {
                // DeleteCloudDevice expects treeMutex to be held, as it is here.
                if (int rc = DeleteCloudDevice(m_pSite, id))
                    return guard.done(rc);
                deleted.push_back(id);
                bCloudDeleted = true;
                continue;
            }
            auto it = m_pSite->devices.find(id);
            if (it == m_pSite->devices.end())
                continue;
            if (!m_pSite->eraseDevice(id))
                return guard.done(SVC_ERR_DB_OPERATION);
            // Once eraseDevice succeeds, the device is taken out of its org's list. Its channels
            // are removed from every org's channel list, along with presets keyed by those
            // channels and its group memberships.
            auto& siblings = m_pSite->orgDevices[it->second.dev.m_lOrgId];
            siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
            for (auto& kv : m_pSite->orgChannels) {
                kv.second.erase(
                    std::remove_if(kv.second.begin(), kv.second.end(), [id](CHN_ID c) { return DevIdOfChn(c) == id; }),
                    kv.second.end());
            }
            for (auto p = m_pSite->presets.begin(); p != m_pSite->presets.end();)
                p = DevIdOfChn(p->first) == id ? m_pSite->presets.erase(p) : std::next(p);
            for (auto& g : m_pSite->groups) {
                auto& members = g.second.members;
                if (std::find(members.begin(), members.end(), id) == members.end())
                    continue;
                members.erase(std::remove(members.begin(), members.end(), id), members.end());
                m_pSite->persistGroup(g.first);
            }
            // Name and IP are recorded before the erase, because it is invalidated by it.
            guard.also(it->second.dev.m_strName, it->second.dev.m_strIp, it->second.dev.m_strName);
            m_pSite->devices.erase(it);
            deleted.push_back(id);
        }
    }
    for (DEV_ID id : deleted)
        m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, id, 1));
    if (bCloudDeleted)
        m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV));
    // When nothing was removed, the guard is told to stay quiet and the tree is not refreshed.
    if (!deleted.empty())
        m_pSite->treeChanged();
    else
        guard.quiet();
    return guard.done(SVC_OK);
}

int CServiceManager::DevRefreshElements(DEV_ID lDev)
{
    if (int rc = m_pSite->enter("DevRefreshElements"))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        DeviceEntry* e = m_pSite->findDevice(lDev);
        if (!e)
            return SVC_ERR_NOT_FOUND;
        // The flag is set now and cleared 300 ms later. The callback copies the site pointer and
        // id and looks the device up again, so a device deleted meanwhile is skipped, though
        // treeChanged still fires.
        e->dev.m_bRefreshing = 1;
    }
    // The device answers a moment later; the tree hears of it then.
    m_pSite->later(300, [pSite = m_pSite, lDev] {
        {
            std::lock_guard<std::mutex> lock(pSite->treeMutex);
            if (DeviceEntry* e = pSite->findDevice(lDev))
                e->dev.m_bRefreshing = 0;
        }
        pSite->treeChanged();
    });
    return SVC_OK;
}

int CServiceManager::GetImageEnhanceInfo(long long lChn, CImageEnhanceInfo& info)
{
    if (int rc = m_pSite->enter("GetImageEnhanceInfo"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (!m_pSite->findChannel(lChn))
        return SVC_ERR_NOT_FOUND;
    auto it = m_pSite->imageEnhance.find(lChn);
    // A channel with no stored settings gets a default-constructed CImageEnhanceInfo.
    info = it == m_pSite->imageEnhance.end() ? CImageEnhanceInfo() : it->second;
    return SVC_OK;
}

int CServiceManager::SetImageEnhanceInfo(long long lChn, const CImageEnhanceInfo& info)
{
    if (int rc = m_pSite->enter("SetImageEnhanceInfo"))
        return rc;
    // All four values must lie in 0..255 and are checked before locking. For example, brightness
    // 256 is rejected.
    for (int v : {info.m_nBrightness, info.m_nContrast, info.m_nSaturation, info.m_nSharpness}) {
        if (v < 0 || v > 255)
            return SVC_ERR_INVALID_PARAM;
    }
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (!m_pSite->findChannel(lChn))
        return SVC_ERR_NOT_FOUND;
    // Only the in-memory map is written by this method.
    m_pSite->imageEnhance[lChn] = info;
    return SVC_OK;
}

int CServiceManager::DevGotoRemoteConfig(long long lDev, int nMode)
{
    // nMode has no effect. The call only records the device's id in lRemoteConfigDev.
    Q_UNUSED(nMode);
    if (int rc = m_pSite->enter("DevGotoRemoteConfig"))
        return rc;
    torvel::Guard guard(m_pSite, "DevGotoRemoteConfig", {lDev});
    if (int rc = guard.refused())
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const DeviceEntry* e = m_pSite->findDevice(lDev);
    if (!e)
        return guard.done(SVC_ERR_NOT_FOUND);
    m_pSite->lRemoteConfigDev = e->dev.m_lDevId;
    return guard.done(SVC_OK);
}

int CServiceManager::DevRebootSystem(const std::list<DEV_ID>& lstDev)
{
    // A restarting device answers nothing until it has booted.
    const int kBootMs = 2000;
    if (int rc = m_pSite->enter("DevRebootSystem"))
        return rc;
    torvel::Guard guard(m_pSite, "DevRebootSystem", std::vector<long long>(lstDev.begin(), lstDev.end()));
    if (int rc = guard.refused())
        return rc;
    struct Before
    {
        DEV_ID lDevId;
        int nStatus;
        std::vector<int> chnStatus;
    };
    std::vector<Before> restarting;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        // Every id is resolved first, so one unknown id means no device is touched.
        for (DEV_ID id : lstDev) {
            if (!m_pSite->findDevice(id))
                return guard.done(SVC_ERR_NOT_FOUND);
        }
        for (DEV_ID id : lstDev) {
            DeviceEntry* e = m_pSite->findDevice(id);
            // A device already at SVC_ERR_DISCONNECTED is skipped, whatever the reason for that
            // status.
            if (e->dev.m_nStatus == SVC_ERR_DISCONNECTED)
                continue; // already restarting
            // The device's status and each channel's status are saved in channel order, then all
            // are set to SVC_ERR_DISCONNECTED.
            Before b{e->dev.m_lDevId, e->dev.m_nStatus, {}};
            e->dev.m_nStatus = SVC_ERR_DISCONNECTED;
            for (CChannelBean& c : e->chns) {
                b.chnStatus.push_back(c.m_nStatus);
                c.m_nStatus = SVC_ERR_DISCONNECTED;
            }
            restarting.push_back(std::move(b));
        }
    }
    for (const Before& b : restarting) {
        m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, b.lDevId, SVC_ERR_DISCONNECTED));
        // The callback captures the saved state by value, so it does not depend on restarting
        // after this method returns.
        m_pSite->later(kBootMs, [pSite = m_pSite, b] {
            {
                std::lock_guard<std::mutex> lock(pSite->treeMutex);
                DeviceEntry* e = pSite->findDevice(b.lDevId);
                // Deleted while booting, or its status was set meanwhile: that state stands.
                if (!e || e->dev.m_nStatus != SVC_ERR_DISCONNECTED)
                    return;
                e->dev.m_nStatus = b.nStatus;
                // Statuses are restored index by index up to the shorter of the two lengths. With
                // 2 saved and 3 channels now, the third keeps SVC_ERR_DISCONNECTED.
                for (size_t i = 0; i < e->chns.size() && i < b.chnStatus.size(); ++i)
                    e->chns[i].m_nStatus = b.chnStatus[i];
            }
            pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, b.lDevId, b.nStatus));
            pSite->treeChanged();
        });
    }
    if (!restarting.empty())
        m_pSite->treeChanged();
    return guard.done(SVC_OK);
}

int CServiceManager::DevSyncTime(long long lDev)
{
    if (int rc = m_pSite->enter("DevSyncTime"))
        return rc;
    torvel::Guard guard(m_pSite, "DevSyncTime", {lDev});
    // The current time is formatted for the log before the refusal check, so even a refused call
    // records it.
    guard.params(guard.resourceName(), torvel::LogTimeText(m_pSite, static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch())),
                 guard.deviceName());
    if (int rc = guard.refused())
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const DeviceEntry* e = m_pSite->findDevice(lDev);
    if (!e)
        return guard.done(SVC_ERR_NOT_FOUND);
    // A device that cannot be reached answers with the code of its last failure.
    if (!IsOnlineStatus(e->dev.m_nStatus))
        return guard.done(e->dev.m_nStatus);
    // The stored time is the current time in whole seconds since the epoch.
    m_pSite->syncedTime[e->dev.m_lDevId] = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    return guard.done(SVC_OK);
}
