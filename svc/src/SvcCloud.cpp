// The simulated cloud behind the cloud page: each account's own devices, the devices other
// accounts share with it, this client's aliases, and which cloud devices it manages. Managed
// devices join the site tree with their channels, so live video, status and the device
// operations work on them as on the site's own devices.

#include "ServiceManager.h"

#include "site/Serialize.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <functional>
#include <set>
#include <sqlite3.h>

using torvel::DeviceEntry;
using torvel::Site;
using torvel::Stmt;

namespace {

// Cloud devices this client may manage, own and shared together.
const size_t kMaxManaged = 64;
// Devices one account may own.
const int kMaxOwn = 1024;

// Whole seconds since the epoch, the unit that share expiry (nValidUntil) is stored and compared
// in.
N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

// Only these three type codes count as recorders; seedCloud gives them four channels and every
// other seeded type one.
bool IsRecorderType(int nType)
{
    return nType == 36865 || nType == 36869 || nType == 36871;
}

// The channels a simulated cloud device answers with: video channels following its status.
void MakeChannels(DeviceEntry& e, int nChannels, bool bTimeSync)
{
    // Clearing first makes a second call replace the channel list instead of appending to it.
    e.chns.clear();
    for (int i = 0; i < nChannels; ++i) {
        CChannelBean c;
        c.m_nChnType = CHN_TYPE_VIDEO;
        c.m_lChnId = MakeChnId(e.dev.m_lDevId, i);
        c.m_lDevId = e.dev.m_lDevId;
        // A single-channel device's channel takes the device name as it is, while a multi-channel
        // one numbers from 1: a four-channel "Shop NVR" gets "Shop NVR 1" to "Shop NVR 4".
        c.m_strChnName = nChannels == 1 ? e.dev.m_strName : e.dev.m_strName + " " + std::to_string(i + 1);
        // The status is copied from the device at the time of the call.
        c.m_nStatus = e.dev.m_nStatus;
        // The order is 1-based; loadCloud sorts each device's channels by it, so stored channels
        // come back in this order.
        c.m_nOrder = i + 1;
        c.m_nStreamNum = 2;
        c.m_nAbility = CHN_ABILITY_LIVE | CHN_ABILITY_PLAYBACK | CHN_ABILITY_DOWNLOAD | CHN_ABILITY_IMAGE_CFG |
                       CHN_ABILITY_LOCAL_RECORD | CHN_ABILITY_CAM_ALARM_CFG;
        if (bTimeSync)
            c.m_nAbility |= CHN_ABILITY_TIME_SYNC;
        e.chns.push_back(c);
    }
}

// One row of the demo table: the owning account, device type, name, model, configuration text,
// stored status and whether its channels get the time-sync ability.
struct SeedDev
{
    const char* pszAccount;
    int nType;
    const char* pszName;
    const char* pszModel;
    const char* pszCfg;
    int nStatus;
    bool bTimeSync;
};

// The demo accounts: "cloudtest" owns six devices (one unreachable, one in server mode, one
// that cannot have its clock set) and "cloudmixed" shares two of its own with it. None is under
// this client's management yet: the operator takes them in, and they then join the site tree.
const SeedDev kSeed[] = {
    {"cloudtest", 36869, "Shop NVR", "TN-C8104", "4CH/1HDD", 0, true},
    {"cloudtest", 36868, "Home Camera", "TC-C2", "1080P/H.265", 2014, false},
    {"cloudtest", 36868, "Cabin Camera", "TC-C2", "1080P/H.264", 4, true},
    {"cloudtest", 36867, "Garage Camera", "TC-C4", "4MP/H.265", 0, true},
    {"cloudtest", 36868, "Porch Camera", "TC-C2", "1080P/H.265", 5023, true},
    {"cloudtest", 36871, "Office Recorder", "TN-C4108", "8CH/2HDD", 0, true},
    {"cloudmixed", 36869, "Depot NVR", "TN-C8104", "4CH/1HDD", 0, true},
    {"cloudmixed", 36868, "Gate Camera", "TC-C2", "1080P/H.265", 0, true},
    {"cloudmixed", 36868, "Yard Camera", "TC-C2", "1080P/H.264", 5023, true},
};

CDeviceBean SeedRecord(const SeedDev& s, DEV_ID lId)
{
    CDeviceBean d;
    d.m_lDevId = lId;
    d.m_strName = s.pszName;
    d.m_strIp = "10.8." + std::to_string((lId >> 8) & 0xFF) + "." + std::to_string(lId & 0xFF);
    d.m_nPort = 80;
    d.m_nDevClass = 0;
    d.m_nDevType = s.nType;
    d.m_nStatus = s.nStatus;
    d.m_strModel = s.pszModel;
    d.m_strDevCfg = s.pszCfg;
    d.m_strVersion = "V3.1.0 build 261015";
    d.m_strRegCode = "RC" + std::to_string(80000000 + (lId & 0xFFFFFF));
    d.m_strDevCode = "TVC" + std::to_string(300000 + (lId & 0xFFFFFF));
    d.m_strRights = "Live View;Playback;Configuration";
    // Org 1 is the list that setCloudManaged adds managed devices to.
    d.m_lOrgId = 1;
    return d;
}

// Everything an account sees of one device: its own flags added to the stored record.
CDeviceBean ListRecord(Site* pSite, DEV_ID lDevId)
{
    // Callers pass ids taken from cloudDevs, so cloudEntry yields either the site copy (managed)
    // or the cloud copy. The record is copied, so the two flags set below never reach the stored
    // device.
    CDeviceBean d = pSite->cloudEntry(lDevId)->dev;
    d.m_bManaged = pSite->cloudManaged.count(lDevId) ? 1 : 0;
    d.m_bOnline = IsOnlineStatus(d.m_nStatus) ? 1 : 0;
    return d;
}

// Ids of the account's own devices, sorted by (nOrd, id), so the order follows seeding and
// creation order, with ties broken by id.
std::vector<DEV_ID> OwnIds(Site* pSite, const std::string& strAccount)
{
    std::vector<std::pair<int, DEV_ID>> v;
    for (const auto& kv : pSite->cloudDevs) {
        if (kv.second.strAccount == strAccount)
            v.emplace_back(kv.second.nOrd, kv.first);
    }
    std::sort(v.begin(), v.end());
    std::vector<DEV_ID> out;
    for (const auto& p : v)
        out.push_back(p.second);
    return out;
}

// The sharings to the account still valid, one per device (the first made).
std::vector<const Site::CloudShare*> SharesTo(Site* pSite, const std::string& strAccount)
{
    std::vector<const Site::CloudShare*> out;
    std::set<DEV_ID> seen;
    const N_TIME_T tNow = Now();
    for (const Site::CloudShare& s : pSite->cloudShares) {
        if (s.strReceiver != strAccount || s.nValidUntil <= tNow || !pSite->cloudDevs.count(s.lDevId))
            continue;
        // When one device is shared to the account several times, only the first share in
        // cloudShares order is kept; loadCloud fills that vector by share ord.
        if (seen.insert(s.lDevId).second)
            out.push_back(&s);
    }
    return out;
}

// find is used instead of operator[] so that asking about an unknown id never adds an entry.
bool OwnsDevice(Site* pSite, const std::string& strAccount, DEV_ID lDevId)
{
    auto it = pSite->cloudDevs.find(lDevId);
    return it != pSite->cloudDevs.end() && it->second.strAccount == strAccount;
}

// Goes through SharesTo, so an expired share does not count as shared.
bool SharedWith(Site* pSite, const std::string& strAccount, DEV_ID lDevId)
{
    for (const Site::CloudShare* s : SharesTo(pSite, strAccount)) {
        if (s->lDevId == lDevId)
            return true;
    }
    return false;
}

// Any of the four lists may be null and is then skipped. With an empty account nothing is
// appended, so a client that is not logged in gets empty lists. The lists are appended to, never
// cleared.
void FillLists(Site* pSite, const std::string& strAccount, std::list<CDeviceBean>* pOwn,
               std::list<CDeviceBean>* pShared, std::list<CDeviceBean>* pOwnManaged,
               std::list<CDeviceBean>* pSharedManaged)
{
    if (strAccount.empty())
        return;
    for (DEV_ID id : OwnIds(pSite, strAccount)) {
        CDeviceBean d = ListRecord(pSite, id);
        // The managed list receives a copy before the move below empties d.
        if (pOwnManaged && d.m_bManaged)
            pOwnManaged->push_back(d);
        if (pOwn)
            pOwn->push_back(std::move(d));
    }
    for (const Site::CloudShare* s : SharesTo(pSite, strAccount)) {
        CDeviceBean d = ListRecord(pSite, s->lDevId);
        // operator[] cannot insert here: SharesTo already dropped shares whose device is missing.
        d.m_strOwner = pSite->cloudDevs[s->lDevId].strAccount;
        d.m_nValidUntil = s->nValidUntil;
        // The share key doubles as the share text shown to the receiver.
        d.m_strShareText = s->strKey;
        if (pSharedManaged && d.m_bManaged)
            pSharedManaged->push_back(d);
        if (pShared)
            pShared->push_back(std::move(d));
    }
}

} // namespace

namespace torvel {

// A managed device's entry has been moved into the site's devices map by setCloudManaged, so that
// copy is the live one and the cloud copy is left empty. Returns null for an id unknown to the
// cloud or missing from devices.
DeviceEntry* Site::cloudEntry(DEV_ID lDevId)
{
    auto it = cloudDevs.find(lDevId);
    if (it == cloudDevs.end())
        return nullptr;
    if (cloudManaged.count(lDevId)) {
        auto d = devices.find(lDevId);
        return d == devices.end() ? nullptr : &d->second;
    }
    return &it->second.e;
}

// Writes the device row and all its channel rows within one store write, and returns false if the
// id is not a cloud device or any statement fails. The device's account and ord come from
// cloudDevs, and the rest comes from the entry passed in.
bool Site::persistCloudDevice(const DeviceEntry& entry)
{
    const DEV_ID lDevId = entry.dev.m_lDevId;
    if (!cloudDevs.count(lDevId))
        return false;
    const CloudDevice& cd = cloudDevs[lDevId];
    const DeviceEntry* e = &entry;
    return m_store.write([&](sqlite3* db) {
        Stmt dev(db, "INSERT OR REPLACE INTO cloud_device(id, account, ord, data) VALUES(?,?,?,?)");
        if (!dev.bind(1, lDevId).bind(2, cd.strAccount).bind(3, cd.nOrd).bind(4, DeviceToJson(e->dev)).run())
            return false;
        // Old channel rows are deleted before the current ones are inserted, so a channel the
        // entry no longer has does not survive in the store.
        Stmt del(db, "DELETE FROM cloud_channel WHERE dev=?");
        if (!del.bind(1, lDevId).run())
            return false;
        Stmt ins(db, "INSERT INTO cloud_channel(id, dev, data) VALUES(?,?,?)");
        for (const CChannelBean& c : e->chns) {
            if (!ins.bind(1, c.m_lChnId).bind(2, lDevId).bind(3, ChannelToJson(c)).run())
                return false;
        }
        return true;
    });
}

// Moves a device's entry between its cloud slot and the site tree (root org 1), in either
// direction. The call does nothing for an unknown id or when the device is already in the
// requested state, so repeating it never pushes the id twice. It does not touch the store or
// cloudManagedBy; callers keep those in step.
void Site::setCloudManaged(DEV_ID lDevId, bool bManaged)
{
    auto it = cloudDevs.find(lDevId);
    if (it == cloudDevs.end() || (cloudManaged.count(lDevId) != 0) == bManaged)
        return;
    std::vector<DEV_ID>& rootDevices = orgDevices[1];
    if (bManaged) {
        DeviceEntry e = std::move(it->second.e);
        // The moved-from entry is reset to an empty DeviceEntry; while the device is managed,
        // cloudEntry reads the copy in devices instead.
        it->second.e = DeviceEntry();
        e.dev.m_lOrgId = 1;
        // Managed cloud devices take tree ords of 1000000 plus their cloud ord, so cloud ord 3
        // becomes 1000003 and they keep their cloud order among themselves.
        e.nOrd = 1000000 + it->second.nOrd;
        devices[lDevId] = std::move(e);
        rootDevices.push_back(lDevId);
        cloudManaged.insert(lDevId);
    } else {
        auto d = devices.find(lDevId);
        // If the site copy is missing, the cloud slot keeps the empty entry left by the earlier
        // move.
        if (d != devices.end()) {
            it->second.e = std::move(d->second);
            devices.erase(d);
        }
        rootDevices.erase(std::remove(rootDevices.begin(), rootDevices.end(), lDevId), rootDevices.end());
        cloudManaged.erase(lDevId);
    }
}

// Seeds the demo cloud once. If the 'cloud.seeded' setting is present, it returns true without
// writing. Otherwise it writes every device, channel and share row plus the flag in one write. Any
// failing statement returns false before the flag is written, so the next call tries again.
bool Site::seedCloud()
{
    bool bSeeded = false;
    m_store.read([&](sqlite3* db) {
        Stmt st(db, "SELECT count(*) FROM setting WHERE key='cloud.seeded'");
        bSeeded = st.next() && st.i64(0) > 0;
    });
    if (bSeeded)
        return true;
    return m_store.write([&](sqlite3* db) {
        Stmt dev(db, "INSERT OR REPLACE INTO cloud_device(id, account, ord, data) VALUES(?,?,?,?)");
        Stmt chn(db, "INSERT OR REPLACE INTO cloud_channel(id, dev, data) VALUES(?,?,?)");
        Stmt share(db, "INSERT OR REPLACE INTO cloud_share(key, dev, receiver, permission, valid_until, descr, ord)"
                       " VALUES(?,?,?,?,?,?,?)");
        // Ids run consecutively from kCloudIdBase + 1 in table order, and ords run from 1, so the
        // nine rows get ords 1 to 9.
        DEV_ID lId = kCloudIdBase + 1;
        int nOrd = 1;
        // The seeded shares are valid for 365 days, which is 31536000 seconds, from the moment of
        // seeding.
        const N_TIME_T tUntil = Now() + 365 * 24 * 3600;
        int nShare = 1;
        for (const SeedDev& s : kSeed) {
            DeviceEntry e;
            e.dev = SeedRecord(s, lId);
            MakeChannels(e, IsRecorderType(s.nType) ? 4 : 1, s.bTimeSync);
            if (!dev.bind(1, lId).bind(2, std::string(s.pszAccount)).bind(3, nOrd++).bind(4, DeviceToJson(e.dev)).run())
                return false;
            for (const CChannelBean& c : e.chns) {
                if (!chn.bind(1, c.m_lChnId).bind(2, lId).bind(3, ChannelToJson(c)).run())
                    return false;
            }
            // The other account's two reachable devices are shared with "cloudtest".
            if (std::string(s.pszAccount) == "cloudmixed" && s.nStatus == 0) {
                // The seeded share keys are "S1", "S2" and so on, with ord equal to the same
                // number; loadCloud parses that number to continue nNextShareKey.
                if (!share.bind(1, "S" + std::to_string(nShare))
                         .bind(2, lId)
                         .bind(3, std::string("cloudtest"))
                         .bind(4, std::string("Live View"))
                         .bind(5, tUntil)
                         .bind(6, std::string("Depot access"))
                         .bind(7, nShare)
                         .run())
                    return false;
                ++nShare;
            }
            // The id advances for every row, shared or not, so the ids stay tied to table order.
            ++lId;
        }
        Stmt set(db, "INSERT OR REPLACE INTO setting(key, value) VALUES('cloud.seeded', '1')");
        return set.run();
    });
}

// Rebuilds all cloud state from the store in this order: devices, channels, managed marks,
// aliases, shares. Managed marks must come after channels because setCloudManaged moves the whole
// entry, channels included, into the site tree. A failing statement makes the result false, but
// loading still continues with the remaining tables.
bool Site::loadCloud(sqlite3* db)
{
    // Under treeMutex, after the site's own devices were read.
    cloudDevs.clear();
    cloudShares.clear();
    cloudManaged.clear();
    cloudManagedBy.clear();
    cloudAlias.clear();
    strMyCloudUser.clear();
    cloudWebRequests.clear();
    // The counters restart and are then raised past the largest id and key actually stored.
    nNextCloudId = kCloudIdBase + 1;
    nNextShareKey = 1;
    bool bOk = true;
    {
        Stmt st(db, "SELECT id, account, ord, data FROM cloud_device ORDER BY ord, id");
        while (st.next()) {
            CloudDevice cd;
            cd.strAccount = st.text(1);
            cd.nOrd = st.i32(2);
            // The id column overrides whatever id the JSON held.
            DeviceFromJson(st.bytes(3), cd.e.dev);
            cd.e.dev.m_lDevId = st.i64(0);
            // With stored ids kCloudIdBase + 1 to kCloudIdBase + 9, the next new id becomes
            // kCloudIdBase + 10.
            nNextCloudId = std::max(nNextCloudId, cd.e.dev.m_lDevId + 1);
            cloudDevs[cd.e.dev.m_lDevId] = std::move(cd);
        }
        bOk = bOk && !st.failed();
    }
    {
        Stmt st(db, "SELECT id, dev, data FROM cloud_channel");
        while (st.next()) {
            auto it = cloudDevs.find(st.i64(1));
            // Channel rows whose device is not among the loaded devices are skipped.
            if (it == cloudDevs.end())
                continue;
            CChannelBean c;
            ChannelFromJson(st.bytes(2), c);
            c.m_lChnId = st.i64(0);
            c.m_lDevId = it->first;
            it->second.e.chns.push_back(std::move(c));
        }
        bOk = bOk && !st.failed();
        for (auto& kv : cloudDevs) {
            // stable_sort keeps the query order for channels with equal m_nOrder.
            std::stable_sort(kv.second.e.chns.begin(), kv.second.e.chns.end(),
                             [](const CChannelBean& a, const CChannelBean& b) { return a.m_nOrder < b.m_nOrder; });
        }
    }
    {
        // Taking rows in rowid order appends the devices to the root org list in the order they
        // were first managed.
        Stmt st(db, "SELECT dev, account FROM cloud_managed ORDER BY rowid");
        while (st.next()) {
            setCloudManaged(st.i64(0), true);
            cloudManagedBy[st.i64(0)] = st.text(1);
        }
        bOk = bOk && !st.failed();
    }
    {
        Stmt st(db, "SELECT dev, alias FROM cloud_alias");
        while (st.next())
            cloudAlias[st.i64(0)] = st.text(1);
        bOk = bOk && !st.failed();
    }
    {
        Stmt st(db, "SELECT key, dev, receiver, permission, valid_until, descr FROM cloud_share ORDER BY ord");
        while (st.next()) {
            CloudShare s;
            s.strKey = st.text(0);
            s.lDevId = st.i64(1);
            s.strReceiver = st.text(2);
            s.strPermission = st.text(3);
            s.nValidUntil = st.i32(4);
            s.strDesc = st.text(5);
            // For key "S12", mid(1) gives "12", so the next key is at least 13. A key whose
            // remainder is not numeric parses as 0 and leaves the counter as it was.
            nNextShareKey = std::max(nNextShareKey, QString::fromStdString(s.strKey).mid(1).toLongLong() + 1);
            cloudShares.push_back(std::move(s));
        }
        bOk = bOk && !st.failed();
    }
    return bOk;
}

// Creates an own device for the account under treeMutex: the next id, an ord one above the largest
// of any account, blank address, code and rights filled in, and channels with time sync. It
// returns 0 if the device cannot be stored. Otherwise it returns the id, and the events go out
// after the lock is released.
DEV_ID Site::addCloudDevice(const std::string& strAccount, CDeviceBean dev, int nChannels, bool bManaged)
{
    DEV_ID lId = 0;
    {
        std::lock_guard<std::mutex> lock(treeMutex);
        CloudDevice cd;
        cd.strAccount = strAccount;
        // The maximum runs over all accounts, so the new device sorts after every existing cloud
        // device.
        for (const auto& kv : cloudDevs)
            cd.nOrd = std::max(cd.nOrd, kv.second.nOrd);
        ++cd.nOrd;
        lId = nNextCloudId;
        dev.m_lDevId = lId;
        if (dev.m_strIp.empty())
            dev.m_strIp = "10.9." + std::to_string((lId >> 8) & 0xFF) + "." + std::to_string(lId & 0xFF);
        if (dev.m_strDevCode.empty())
            dev.m_strDevCode = "TVC" + std::to_string(300000 + (lId & 0xFFFFFF));
        if (dev.m_strRights.empty())
            dev.m_strRights = "Live View;Playback;Configuration";
        dev.m_lOrgId = 1;
        dev.m_bManaged = 0;
        dev.m_bOnline = 0;
        cd.e.dev = dev;
        MakeChannels(cd.e, nChannels, true);
        // The device must be in cloudDevs before persisting, because persistCloudDevice refuses
        // unknown ids; on failure it is taken out again.
        cloudDevs[lId] = cd;
        if (!persistCloudDevice(cd.e)) {
            cloudDevs.erase(lId);
            return 0;
        }
        // The counter advances only after a successful store, so a failed add leaves the id free
        // for the next attempt.
        nNextCloudId = lId + 1;
        if (bManaged) {
            // If the managed mark cannot be stored, the device stays unmanaged, but it is still
            // created and its id returned.
            const bool bStored = m_store.write([&](sqlite3* db) {
                Stmt st(db, "INSERT OR REPLACE INTO cloud_managed(dev, account) VALUES(?,?)");
                return st.bind(1, lId).bind(2, strAccount).run();
            });
            if (bStored) {
                setCloudManaged(lId, true);
                cloudManagedBy[lId] = strAccount;
            }
        }
    }
    m_events.post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, lId, 0));
    m_events.post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV, lId));
    if (bManaged)
        treeChanged();
    return lId;
}

// Bulk-creates nCount single-channel cameras for an account. The devices are built aside in made,
// all are stored in one write, and they join cloudDevs and advance nNextCloudId only if that write
// succeeded; otherwise the call returns 0. Their ords follow the largest existing ord.
int Site::seedCloudDevices(const std::string& strAccount, int nCount)
{
    int nAdded = 0;
    {
        std::lock_guard<std::mutex> lock(treeMutex);
        int nOrd = 0;
        for (const auto& kv : cloudDevs)
            nOrd = std::max(nOrd, kv.second.nOrd);
        std::vector<CloudDevice> made;
        for (int i = 0; i < nCount; ++i) {
            const DEV_ID lId = nNextCloudId + i;
            const std::string strNo = std::to_string(1000 + i);
            // Every tenth camera (i = 9, 19, ...) gets status 5023 and the rest get 0. The empty
            // account and name in this row are replaced below.
            SeedDev s{"", 36868, "", "TC-C2", "1080P/H.265", i % 10 == 9 ? 5023 : 0, true};
            CloudDevice cd;
            cd.strAccount = strAccount;
            cd.nOrd = nOrd + 1 + i;
            cd.e.dev = SeedRecord(s, lId);
            // Names count from 1000, so i = 0 gives "Cloud Camera 1000".
            cd.e.dev.m_strName = "Cloud Camera " + strNo;
            cd.e.dev.m_strRegCode = "RG" + std::to_string(lId);
            MakeChannels(cd.e, 1, true);
            made.push_back(std::move(cd));
        }
        const bool bStored = m_store.write([&](sqlite3* db) {
            Stmt dev(db, "INSERT OR REPLACE INTO cloud_device(id, account, ord, data) VALUES(?,?,?,?)");
            Stmt chn(db, "INSERT OR REPLACE INTO cloud_channel(id, dev, data) VALUES(?,?,?)");
            for (const CloudDevice& cd : made) {
                const DEV_ID lId = cd.e.dev.m_lDevId;
                if (!dev.bind(1, lId).bind(2, strAccount).bind(3, cd.nOrd).bind(4, DeviceToJson(cd.e.dev)).run())
                    return false;
                for (const CChannelBean& c : cd.e.chns) {
                    if (!chn.bind(1, c.m_lChnId).bind(2, lId).bind(3, ChannelToJson(c)).run())
                        return false;
                }
            }
            return true;
        });
        if (!bStored)
            return 0;
        for (CloudDevice& cd : made)
            cloudDevs[cd.e.dev.m_lDevId] = std::move(cd);
        nNextCloudId += nCount;
        nAdded = nCount;
    }
    // The batch posts one cloud event with no device id, instead of one per device.
    m_events.post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV));
    return nAdded;
}

} // namespace torvel

// Logs in the cloud account for this client. The previous session ends before any check, so a
// rejected attempt leaves the client logged out. The user must be 1 to 64 bytes and the password 1
// to 20 bytes. A wrong password for an existing account gives SVC_ERR_AUTH, and an unknown account
// gives SVC_ERR_USER_NOT_EXIST.
int CServiceManager::MyCloudLogin(const std::string& strUser, const std::string& strPassword)
{
    if (int rc = m_pSite->enter("MyCloudLogin"))
        return rc;
    torvel::Guard guard(m_pSite, "MyCloudLogin");
    guard.params(strUser);
    if (int rc = guard.refused())
        return rc;
    // A new attempt ends the session before it, whatever its outcome.
    bool bWasIn = false;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        bWasIn = !m_pSite->strMyCloudUser.empty();
        m_pSite->strMyCloudUser.clear();
    }
    // The logout event is posted only when a session really ended, and it goes out after the lock
    // is released.
    if (bWasIn)
        m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV));
    if (strUser.empty() || strUser.size() > 64 || strPassword.empty() || strPassword.size() > 20)
        return guard.done(SVC_ERR_INVALID_PARAM);
    if (!torvel::CloudAccountMatches(strUser, strPassword))
        return guard.done(torvel::CloudAccountExists(strUser) ? SVC_ERR_AUTH : SVC_ERR_USER_NOT_EXIST);
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        m_pSite->strMyCloudUser = strUser;
    }
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV));
    return guard.done(SVC_OK);
}

// Succeeds and posts the event even when no one was logged in.
int CServiceManager::MyCloudLogout()
{
    if (int rc = m_pSite->enter("MyCloudLogout"))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        m_pSite->strMyCloudUser.clear();
    }
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV));
    return SVC_OK;
}

// Changes no state; the event is what makes listeners read the lists again.
int CServiceManager::MyCloudRefresh()
{
    if (int rc = m_pSite->enter("MyCloudRefresh"))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        if (m_pSite->strMyCloudUser.empty())
            return SVC_ERR_USER_OFFLINE;
    }
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV));
    return SVC_OK;
}

// On SVC_ERR_USER_OFFLINE, strName is left as the caller passed it.
int CServiceManager::MyCloudGetLoginUser(std::string& strName)
{
    if (int rc = m_pSite->enter("MyCloudGetLoginUser"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    if (m_pSite->strMyCloudUser.empty())
        return SVC_ERR_USER_OFFLINE;
    strName = m_pSite->strMyCloudUser;
    return SVC_OK;
}

// Only records the kind in cloudWebRequests; nKind is not checked.
int CServiceManager::MyCloudGotoWebUrl(int nKind)
{
    if (int rc = m_pSite->enter("MyCloudGotoWebUrl"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    m_pSite->cloudWebRequests.push_back(nKind);
    return SVC_OK;
}

// An empty result means either that the call was refused or that there is no alias; the two are
// not told apart.
std::string CServiceManager::MyCloudGetAlias(DEV_ID lDevId)
{
    if (m_pSite->enter("MyCloudGetAlias"))
        return std::string();
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    auto it = m_pSite->cloudAlias.find(lDevId);
    return it == m_pSite->cloudAlias.end() ? std::string() : it->second;
}

// Renames a device that the logged-in account owns or holds through a valid share. The alias is
// always stored, while the cloud name changes only for the owner with nSyncToCloud == 1. The
// length is counted in QString code units: 1 to 63, so a 64-character name is refused.
int CServiceManager::MyCloudRenameDevice(DEV_ID lDevId, const std::string& strName, int nSyncToCloud)
{
    if (int rc = m_pSite->enter("MyCloudRenameDevice"))
        return rc;
    const int nLength = QString::fromStdString(strName).size();
    if (nLength == 0 || nLength > 63)
        return SVC_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const std::string strUser = m_pSite->strMyCloudUser;
        if (strUser.empty())
            return SVC_ERR_USER_OFFLINE;
        const bool bOwn = OwnsDevice(m_pSite, strUser, lDevId);
        if (!bOwn && !SharedWith(m_pSite, strUser, lDevId))
            return SVC_ERR_NOT_FOUND;
        // Only the owner renames the device in the cloud; a receiver renames its own alias.
        const bool bSync = bOwn && nSyncToCloud == 1;
        // cloudEntry returns the site copy for a managed device, so a synced rename changes the
        // name shown in the tree.
        DeviceEntry* e = m_pSite->cloudEntry(lDevId);
        const std::string strOldName = e->dev.m_strName;
        if (bSync) {
            e->dev.m_strName = strName;
            for (CChannelBean& c : e->chns) {
                // The channel name follows the device name only on single-channel devices.
                if (e->chns.size() == 1)
                    c.m_strChnName = strName;
            }
        }
        const bool bStored = m_pSite->store().write([&](sqlite3* db) {
            Stmt st(db, "INSERT OR REPLACE INTO cloud_alias(dev, alias) VALUES(?,?)");
            return st.bind(1, lDevId).bind(2, strName).run();
        });
        // If either write fails, the in-memory device name is restored and the alias map is left
        // unchanged.
        if (!bStored || (bSync && !m_pSite->persistCloudDevice(*e))) {
            e->dev.m_strName = strOldName;
            return SVC_ERR_DB_OPERATION;
        }
        m_pSite->cloudAlias[lDevId] = strName;
    }
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV, lDevId));
    // The tree is refreshed whenever nSyncToCloud is 1, even when bSync was false because the
    // caller is only a receiver.
    if (nSyncToCloud == 1)
        m_pSite->treeChanged();
    return SVC_OK;
}

// Shares a device the logged-in account owns with another existing account. The expiry must be in
// the future, and the description may have at most 30 QString code units. The key is "S" followed
// by nNextShareKey, with the same number as ord; the counter advances only after the row is
// stored.
int CServiceManager::MyCloudShareDevice(long long lDevId, const CShareDevInfo& info)
{
    if (int rc = m_pSite->enter("MyCloudShareDevice"))
        return rc;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const std::string strUser = m_pSite->strMyCloudUser;
        if (strUser.empty())
            return SVC_ERR_USER_OFFLINE;
        if (!OwnsDevice(m_pSite, strUser, lDevId))
            return SVC_ERR_NOT_FOUND;
        if (info.m_strOtherUser == strUser)
            return SVC_ERR_SHARE_SELF;
        if (!torvel::CloudAccountExists(info.m_strOtherUser))
            return SVC_ERR_USER_NOT_EXIST;
        if (info.m_nValidUntil <= Now() || QString::fromStdString(info.m_strDesc).size() > 30)
            return SVC_ERR_INVALID_PARAM;
        Site::CloudShare s;
        s.strKey = "S" + std::to_string(m_pSite->nNextShareKey);
        s.lDevId = lDevId;
        s.strReceiver = info.m_strOtherUser;
        s.strPermission = info.m_strPermission;
        s.nValidUntil = info.m_nValidUntil;
        s.strDesc = info.m_strDesc;
        const int nOrd = static_cast<int>(m_pSite->nNextShareKey);
        // A plain INSERT (not OR REPLACE) makes a key that already exists fail as
        // SVC_ERR_DB_OPERATION instead of overwriting another share.
        const bool bStored = m_pSite->store().write([&](sqlite3* db) {
            Stmt st(db, "INSERT INTO cloud_share(key, dev, receiver, permission, valid_until, descr, ord)"
                        " VALUES(?,?,?,?,?,?,?)");
            return st.bind(1, s.strKey)
                .bind(2, s.lDevId)
                .bind(3, s.strReceiver)
                .bind(4, s.strPermission)
                .bind(5, s.nValidUntil)
                .bind(6, s.strDesc)
                .bind(7, nOrd)
                .run();
        });
        if (!bStored)
            return SVC_ERR_DB_OPERATION;
        ++m_pSite->nNextShareKey;
        m_pSite->cloudShares.push_back(s);
    }
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV, lDevId));
    return SVC_OK;
}

// Lists every share on devices the logged-in account owns, expired ones included, appending to
// lstShare without clearing it.
int CServiceManager::MyCloudGetShareList(std::list<CShareDevInfo>& lstShare)
{
    if (int rc = m_pSite->enter("MyCloudGetShareList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const std::string strUser = m_pSite->strMyCloudUser;
    if (strUser.empty())
        return SVC_ERR_USER_OFFLINE;
    for (const Site::CloudShare& s : m_pSite->cloudShares) {
        if (!OwnsDevice(m_pSite, strUser, s.lDevId))
            continue;
        CShareDevInfo info;
        // cloudEntry cannot return null here, since OwnsDevice has just found the device in
        // cloudDevs.
        info.m_strDevName = m_pSite->cloudEntry(s.lDevId)->dev.m_strName;
        info.m_strShareText = s.strKey;
        info.m_strOtherUser = s.strReceiver;
        info.m_strPermission = s.strPermission;
        info.m_nValidUntil = s.nValidUntil;
        info.m_strDesc = s.strDesc;
        lstShare.push_back(info);
    }
    return SVC_OK;
}

namespace {

// Under treeMutex: removes the sharings matching pred; a device no longer shared with a
// receiver that managed it leaves the management and the site tree. Returns the devices that
// left a receiver's lists, or -1 in the first element when the store failed.
std::vector<DEV_ID> RemoveShares(Site* pSite, const std::function<bool(const Site::CloudShare&)>& pred)
{
    std::vector<Site::CloudShare> removed;
    std::vector<Site::CloudShare> kept;
    // The shares are split into removed and kept; nothing changes in memory until the store write
    // succeeds.
    for (const Site::CloudShare& s : pSite->cloudShares)
        (pred(s) ? removed : kept).push_back(s);
    if (removed.empty())
        return {};
    // A device managed through a sharing leaves the management once no sharing gives it to the
    // account that took it.
    std::vector<DEV_ID> released;
    for (const Site::CloudShare& s : removed) {
        auto by = pSite->cloudManagedBy.find(s.lDevId);
        if (!pSite->cloudManaged.count(s.lDevId) || by == pSite->cloudManagedBy.end() || by->second != s.strReceiver ||
            std::find(released.begin(), released.end(), s.lDevId) != released.end())
            continue;
        bool bStill = false;
        // Any kept share of the same device to the same receiver keeps the device managed, whether
        // or not that share has expired.
        for (const Site::CloudShare& k : kept)
            bStill = bStill || (k.lDevId == s.lDevId && k.strReceiver == s.strReceiver);
        if (!bStill)
            released.push_back(s.lDevId);
    }
    const bool bStored = pSite->store().write([&](sqlite3* db) {
        Stmt del(db, "DELETE FROM cloud_share WHERE key=?");
        for (const Site::CloudShare& s : removed) {
            if (!del.bind(1, s.strKey).run())
                return false;
        }
        Stmt unmanage(db, "DELETE FROM cloud_managed WHERE dev=?");
        for (DEV_ID id : released) {
            if (!unmanage.bind(1, id).run())
                return false;
        }
        return true;
    });
    if (!bStored)
        return {-1};
    pSite->cloudShares = kept;
    for (DEV_ID id : released) {
        pSite->setCloudManaged(id, false);
        pSite->cloudManagedBy.erase(id);
    }
    std::vector<DEV_ID> gone;
    // One id per removed share, so the same device can appear more than once.
    for (const Site::CloudShare& s : removed)
        gone.push_back(s.lDevId);
    return gone;
}

} // namespace

// The owner side: removes the share whose key matches, provided the logged-in account owns its
// device. No match gives SVC_ERR_NOT_FOUND. On success every affected device gets an event and the
// tree is refreshed.
int CServiceManager::MyCloudUnShareDevice(const CShareDevInfo& info)
{
    if (int rc = m_pSite->enter("MyCloudUnShareDevice"))
        return rc;
    std::vector<DEV_ID> gone;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const std::string strUser = m_pSite->strMyCloudUser;
        if (strUser.empty())
            return SVC_ERR_USER_OFFLINE;
        gone = RemoveShares(m_pSite, [&](const Site::CloudShare& s) {
            return s.strKey == info.m_strShareText && OwnsDevice(m_pSite, strUser, s.lDevId);
        });
    }
    if (gone.empty())
        return SVC_ERR_NOT_FOUND;
    if (gone.front() == -1)
        return SVC_ERR_DB_OPERATION;
    for (DEV_ID id : gone)
        m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV, id));
    m_pSite->treeChanged();
    return SVC_OK;
}

// The receiver side: removes every share of this device made to the logged-in account, expired
// ones included, and releases the device from management if the account had taken it.
int CServiceManager::MyCloudUnShareDevice(long long lDevId)
{
    if (int rc = m_pSite->enter("MyCloudUnShareDevice"))
        return rc;
    std::vector<DEV_ID> gone;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const std::string strUser = m_pSite->strMyCloudUser;
        if (strUser.empty())
            return SVC_ERR_USER_OFFLINE;
        gone = RemoveShares(m_pSite,
                            [&](const Site::CloudShare& s) { return s.lDevId == lDevId && s.strReceiver == strUser; });
    }
    if (gone.empty())
        return SVC_ERR_NOT_FOUND;
    if (gone.front() == -1)
        return SVC_ERR_DB_OPERATION;
    m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, lDevId, 1));
    m_pSite->treeChanged();
    return SVC_OK;
}

// nType chooses one of FillLists' lists: 0 own, 1 shared, 2 own managed, 3 shared managed. Results
// are appended, and when no one is logged in the call succeeds with nothing added.
int CServiceManager::DevGetCloudDeviceList(int nType, std::list<CDeviceBean>& lstDev)
{
    if (int rc = m_pSite->enter("DevGetCloudDeviceList"))
        return rc;
    if (nType < 0 || nType > 3)
        return SVC_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    std::list<CDeviceBean>* lists[4] = {nullptr, nullptr, nullptr, nullptr};
    lists[nType] = &lstDev;
    FillLists(m_pSite, m_pSite->strMyCloudUser, lists[0], lists[1], lists[2], lists[3]);
    return SVC_OK;
}

// Fills all four lists in one pass under a single lock, so they agree with one another.
int CServiceManager::DevGetCloudDeviceList(std::list<CDeviceBean>& lstAllOwn, std::list<CDeviceBean>& lstAllShared,
                                           std::list<CDeviceBean>& lstOwnManaged,
                                           std::list<CDeviceBean>& lstSharedManaged)
{
    if (int rc = m_pSite->enter("DevGetCloudDeviceList"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    FillLists(m_pSite, m_pSite->strMyCloudUser, &lstAllOwn, &lstAllShared, &lstOwnManaged, &lstSharedManaged);
    return SVC_OK;
}

// Manages or releases cloud devices for the logged-in account. Every id must be owned or validly
// shared, or the whole call fails with nothing changed. Duplicate ids and ids already in the
// requested state are skipped. Marks are stored first, and the tree and cloudManagedBy are updated
// only after the store write succeeds.
int CServiceManager::DevUpdateManageState(const std::list<DEV_ID>& lstDev, int nManage)
{
    if (int rc = m_pSite->enter("DevUpdateManageState"))
        return rc;
    torvel::Guard guard(m_pSite, "DevUpdateManageState");
    if (int rc = guard.refused())
        return rc;
    const bool bManage = nManage != 0;
    std::vector<DEV_ID> changed;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const std::string strUser = m_pSite->strMyCloudUser;
        if (strUser.empty())
            return guard.done(SVC_ERR_USER_OFFLINE);
        std::set<DEV_ID> seen;
        for (DEV_ID id : lstDev) {
            if (!OwnsDevice(m_pSite, strUser, id) && !SharedWith(m_pSite, strUser, id))
                return guard.done(SVC_ERR_NOT_FOUND);
            if (seen.insert(id).second && (m_pSite->cloudManaged.count(id) != 0) != bManage)
                changed.push_back(id);
        }
        // The cap counts every managed device, whichever account took it: with 60 managed and 5
        // new, 65 exceeds 64 and the call is refused.
        if (bManage && m_pSite->cloudManaged.size() + changed.size() > kMaxManaged)
            return guard.done(SVC_ERR_NO_MORE_DEVICES);
        const bool bStored = m_pSite->store().write([&](sqlite3* db) {
            Stmt add(db, "INSERT OR REPLACE INTO cloud_managed(dev, account) VALUES(?,?)");
            Stmt del(db, "DELETE FROM cloud_managed WHERE dev=?");
            for (DEV_ID id : changed) {
                if (!(bManage ? add.bind(1, id).bind(2, strUser).run() : del.bind(1, id).run()))
                    return false;
            }
            return true;
        });
        if (!bStored)
            return guard.done(SVC_ERR_DB_OPERATION);
        for (DEV_ID id : changed) {
            m_pSite->setCloudManaged(id, bManage);
            // cloudManagedBy records the account that took the device; RemoveShares uses it to
            // release the device when that account's last share goes.
            if (bManage)
                m_pSite->cloudManagedBy[id] = strUser;
            else
                m_pSite->cloudManagedBy.erase(id);
        }
    }
    for (DEV_ID id : changed)
        m_pSite->events().post(EVENT_GROUP_DEVICE, CEventBean(EVENT_CLOUD_DEV, id));
    if (!changed.empty())
        m_pSite->treeChanged();
    return guard.done(SVC_OK);
}
