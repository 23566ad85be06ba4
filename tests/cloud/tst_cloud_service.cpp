// The simulated cloud behind the cloud pages: the account's lists and their managed flags, the
// management limit, adding and deleting by register code, the session and the events.

#include "CloudTestSupport.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <algorithm>
#include <mutex>
#include <set>

using namespace cloudtest;
using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

// Collects every event bean delivered to it. The mutex orders Update's appends against Has's
// scans, so the test may poll from WaitFor while events are still being appended.
class EventLog : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
    }
    // True when any recorded event has this type and first parameter. An lP2 of -1 skips the
    // second parameter, so Has(EVENT_CLOUD_DEV, 0) matches whatever m_lParam2 holds. A second
    // parameter of exactly -1 therefore cannot be demanded.
    bool Has(int nType, long long lP1, long long lP2 = -1)
    {
        std::lock_guard<std::mutex> lock(m);
        for (const CEventBean& e : events) {
            if (e.m_nEventType == nType && e.m_lParam1 == lP1 && (lP2 == -1 || e.m_lParam2 == lP2))
                return true;
        }
        return false;
    }

    std::mutex m;
    std::vector<CEventBean> events;
};

// Keeps the IPs of every discovery report. Being a set, repeated reports of one address collapse,
// so only presence can be checked.
class DiscoveryLog : public IObserver<CDiscoveryBean>
{
public:
    void Update(CDiscoveryBean& b) override
    {
        std::lock_guard<std::mutex> lock(m);
        ips.insert(b.m_strIp);
    }

    std::mutex m;
    std::set<std::string> ips;
};

// Device ids of a list as a set, so two lists compare equal regardless of order or repeats.
std::set<DEV_ID> Ids(const std::list<CDeviceBean>& lst)
{
    std::set<DEV_ID> ids;
    for (const CDeviceBean& d : lst)
        ids.insert(d.m_lDevId);
    return ids;
}

// Whether the device is in the list OrgGetDevList(1, ...) returns, which these tests treat as the
// site's device tree.
bool InSiteTree(DEV_ID lDevId)
{
    std::list<CDeviceBean> lst;
    CServiceManager::GetInstance()->OrgGetDevList(1, lst);
    return Contains(lst, lDevId);
}

} // namespace

class TestCloudService : public QObject
{
    Q_OBJECT

private slots:
    // Checks the demo account's counts and that every own device agrees with itself: m_bManaged
    // matches membership of the own-managed list, m_bOnline matches its status, and being managed
    // matches being in the site tree.
    void listsAgreeWithManagedFlags()
    {
        LoggedInSite site;
        CServiceManager* svc = site.svc();
        std::list<CDeviceBean> none;
        // Before any cloud account is logged in, the own list comes back empty.
        svc->DevGetCloudDeviceList(0, none);
        QVERIFY2(none.empty(), "no account logged in: no devices");
        QCOMPARE(LoginDemoAccount(), 0);

        // The demo account starts with 6 own devices (3 of them managed) and 2 shared devices
        // (none managed).
        Lists l = ReadLists();
        QCOMPARE(int(l.own.size()), 6);
        QCOMPARE(int(l.shared.size()), 2);
        QCOMPARE(int(l.ownManaged.size()), 3);
        QCOMPARE(int(l.sharedManaged.size()), 0);
        for (const CDeviceBean& d : l.own) {
            QCOMPARE(d.m_bManaged != 0, Ids(l.ownManaged).count(d.m_lDevId) == 1);
            QCOMPARE(d.m_bOnline != 0, IsOnlineStatus(d.m_nStatus));
            // Checked in both directions: a managed device must be in the tree, and an unmanaged
            // one must be absent from it.
            QCOMPARE(InSiteTree(d.m_lDevId), d.m_bManaged != 0);
        }
        for (const CDeviceBean& d : l.shared) {
            QCOMPARE(d.m_strOwner, std::string("cloudmixed"));
            // The sharing's end is in seconds since the epoch and must still lie ahead.
            QVERIFY(d.m_nValidUntil > QDateTime::currentSecsSinceEpoch());
            QVERIFY(!d.m_strShareText.empty());
        }
        // Each single list is the matching part of the four.
        for (int nType = 0; nType < 4; ++nType) {
            std::list<CDeviceBean> one;
            svc->DevGetCloudDeviceList(nType, one);
            // The array is ordered by list type, so four[nType] is the expected list: 0 own, 1
            // shared, 2 own managed, 3 shared managed.
            const std::list<CDeviceBean>* four[] = {&l.own, &l.shared, &l.ownManaged, &l.sharedManaged};
            QCOMPARE(Ids(one), Ids(*four[nType]));
        }

        // A shared device taken under management joins list 3 and the site tree.
        const DEV_ID lShared = l.shared.front().m_lDevId;
        // State 1 takes the ids under management.
        QCOMPARE(svc->DevUpdateManageState({lShared}, 1), 0);
        l = ReadLists();
        QVERIFY(Contains(l.sharedManaged, lShared));
        QVERIFY(InSiteTree(lShared));
        // Released again, it leaves both.
        const DEV_ID lOwn = l.ownManaged.front().m_lDevId;
        // One call with state 0 releases a shared and an own device together.
        QCOMPARE(svc->DevUpdateManageState({lShared, lOwn}, 0), 0);
        l = ReadLists();
        QVERIFY(!Contains(l.sharedManaged, lShared));
        QVERIFY(!Contains(l.ownManaged, lOwn));
        QVERIFY(!InSiteTree(lOwn));
    }

    // A managed cloud NVR answers the site's channel and device queries like a site device, yet
    // stays out of the site's own device list.
    void managedDevicesWorkAsSiteDevices()
    {
        LoggedInSite site;
        CServiceManager* svc = site.svc();
        QCOMPARE(LoginDemoAccount(), 0);
        const CDeviceBean nvr = Named(ReadLists().ownManaged, "Shop NVR");
        QVERIFY(nvr.m_lDevId > 0);

        std::list<CChannelBean> chns;
        // The Shop NVR reports four video channels.
        QCOMPARE(svc->DevGetChannelList(nvr.m_lDevId, CHN_TYPE_VIDEO, 0xFFFFFFFF, chns), 0);
        QCOMPARE(int(chns.size()), 4);
        CChannelBean chn;
        QCOMPARE(svc->GetChnInfo(nvr.m_lDevId & 0xFFFFFFFFLL, chn), 0);
        QVERIFY(chn.m_nAbility & CHN_ABILITY_TIME_SYNC);
        CDeviceBean dev;
        // Given its last channel's id, DevGetElement returns the owning NVR.
        QCOMPARE(svc->DevGetElement(chns.back().m_lChnId, dev), 0);
        QCOMPARE(dev.m_strName, std::string("Shop NVR"));

        // Status set on the site shows in the cloud lists.
        QCOMPARE(SimControl::SetDeviceStatus(nvr.m_lDevId, 5023), 0);
        // A status set through the site control appears as m_nStatus in the cloud own list.
        QCOMPARE(Named(ReadLists().own, "Shop NVR").m_nStatus, 5023);
        // Cloud devices stay out of the site's own device lists.
        std::list<DEV_ID> lstSite;
        // List 0 of the site's devices must not contain the NVR, even though it is managed and in
        // the tree.
        svc->DevGetDeviceList(0, lstSite);
        QVERIFY(std::find(lstSite.begin(), lstSite.end(), nvr.m_lDevId) == lstSite.end());
    }

    // Counts traced: 6 own devices plus 62 seeded makes 68. Of these, 3 are managed and 65 are
    // unmanaged. Taking 61 of them gives 64 managed, which is the limit.
    void managementLimit()
    {
        LoggedInSite site;
        CServiceManager* svc = site.svc();
        QCOMPARE(LoginDemoAccount(), 0);
        // SeedCloudDevices returns how many it added.
        QCOMPARE(SimControl::SeedCloudDevices("cloudtest", 62), 62);
        std::list<DEV_ID> lstUnmanaged;
        for (const CDeviceBean& d : ReadLists().own) {
            if (!d.m_bManaged)
                lstUnmanaged.push_back(d.m_lDevId);
        }
        // Three are managed: 61 more reach the limit.
        std::list<DEV_ID> lstFirst;
        auto it = lstUnmanaged.begin();
        for (int i = 0; i < 61; ++i)
            lstFirst.push_back(*it++);
        QCOMPARE(svc->DevUpdateManageState(lstFirst, 1), 0);
        // 3 already managed + 61 = 64.
        QCOMPARE(int(ReadLists().ownManaged.size()), 64);
        // Re-adding managed devices is no change; a 65th is refused and changes nothing.
        QCOMPARE(svc->DevUpdateManageState(lstFirst, 1), 0);
        // The 62nd and 63rd unmanaged ids, right after lstFirst. The 65 unmanaged devices leave
        // enough for both.
        const std::list<DEV_ID> lstOver{*it, *std::next(it)};
        // The whole batch is refused: neither device is taken, so the count stays at 64.
        QCOMPARE(svc->DevUpdateManageState(lstOver, 1), int(SVC_ERR_NO_MORE_DEVICES));
        Lists l = ReadLists();
        QCOMPARE(int(l.ownManaged.size()), 64);
        QVERIFY(!Contains(l.ownManaged, *it));
        // Unknown ids change nothing either.
        QCOMPARE(svc->DevUpdateManageState({lstFirst.front(), 12345}, 0), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(int(ReadLists().ownManaged.size()), 64);
    }

    void addAndDeleteByRegisterCode()
    {
        LoggedInSite site;
        CServiceManager* svc = site.svc();
        CDeviceBean dev;
        dev.m_strName = "Attic Camera";
        dev.m_nDevType = 36867;
        dev.m_strRegCode = "RC-ATTIC-1";
        // Without a logged-in cloud account, adding is refused as offline.
        QCOMPARE(svc->DevAddElement(dev, -1), int(SVC_ERR_USER_OFFLINE));
        QCOMPARE(LoginDemoAccount(), 0);
        QCOMPARE(svc->DevAddElement(dev, -1), 0);
        const CDeviceBean added = Named(ReadLists().own, "Attic Camera");
        QCOMPARE(added.m_lDevId, dev.m_lDevId);
        // A device added by register code starts unmanaged.
        QCOMPARE(added.m_bManaged, 0);
        QCOMPARE(added.m_strRegCode, std::string("RC-ATTIC-1"));
        // Adding the same bean again, with the same name and register code, is refused as already
        // existing.
        QCOMPARE(svc->DevAddElement(dev, -1), int(SVC_ERR_OBJ_NAME_EXISTS));

        QCOMPARE(svc->DevDelElements({added.m_lDevId}), 0);
        QVERIFY(!Contains(ReadLists().own, added.m_lDevId));

        // 1,024 own devices is the account's limit.
        QCOMPARE(SimControl::SeedCloudDevices("cloudtest", 1024 - 6), 1018);
        // After the deletion the account is back to 6 own devices. 6 + 1018 = 1024, so even a new
        // register code is refused as over the limit.
        dev.m_strRegCode = "RC-ATTIC-2";
        QCOMPARE(svc->DevAddElement(dev, -1), int(SVC_ERR_NO_MORE_DEVICES));
    }

    // The session ends on a failed login. Management state and aliases survive a restart of the
    // site, before and after logging back into the cloud.
    void sessionAndPersistence()
    {
        LoggedInSite site;
        CServiceManager* svc = site.svc();
        // A wrong password fails with AUTH even when no session exists yet.
        QCOMPARE(svc->MyCloudLogin("cloudtest", "wrong"), int(SVC_ERR_AUTH));
        QCOMPARE(LoginDemoAccount(), 0);
        std::string strUser;
        QCOMPARE(svc->MyCloudGetLoginUser(strUser), 0);
        QCOMPARE(strUser, std::string("cloudtest"));
        const CDeviceBean garage = Named(ReadLists().own, "Garage Camera");
        QCOMPARE(svc->DevUpdateManageState({garage.m_lDevId}, 1), 0);
        // The alias mixes non-ASCII and ASCII text so that its round trip through restart is
        // checked.
        QCOMPARE(svc->MyCloudRenameDevice(garage.m_lDevId, "车库 Garage", 0), 0);

        // A failed attempt still ends the session before it.
        QCOMPARE(svc->MyCloudLogin("cloudtest", "wrong"), int(SVC_ERR_AUTH));
        // Non-zero here means no user is logged in.
        QVERIFY(svc->MyCloudGetLoginUser(strUser) != 0);
        QVERIFY(ReadLists().own.empty());

        // Management and aliases outlive the program.
        QCOMPARE(site.restart(), 0);
        // The tree holds the garage camera and its alias before any cloud login, so both were kept
        // across the restart.
        QCOMPARE(site.login(), 0);
        QVERIFY(InSiteTree(garage.m_lDevId));
        QCOMPARE(svc->MyCloudGetAlias(garage.m_lDevId), std::string("车库 Garage"));
        QCOMPARE(LoginDemoAccount(), 0);
        // The 3 demo managed devices plus the garage camera make 4.
        QCOMPARE(int(ReadLists().ownManaged.size()), 4);
    }

    void eventsAreRaised()
    {
        LoggedInSite site;
        CServiceManager* svc = site.svc();
        EventLog log;
        // Attached before logging in, so the login's own event is caught.
        svc->AttachServiceEvent(&log, EVENT_GROUP_DEVICE);
        QCOMPARE(LoginDemoAccount(), 0);
        // A login raises EVENT_CLOUD_DEV with first parameter 0. Managing a device, below, raises
        // the same type with its id.
        QVERIFY(WaitFor([&] { return log.Has(EVENT_CLOUD_DEV, 0); }));

        const CDeviceBean garage = Named(ReadLists().own, "Garage Camera");
        QCOMPARE(svc->DevUpdateManageState({garage.m_lDevId}, 1), 0);
        QVERIFY(WaitFor([&] { return log.Has(EVENT_CLOUD_DEV, garage.m_lDevId); }));
        QCOMPARE(SimControl::SetDeviceStatus(garage.m_lDevId, 5023), 0);
        // A status event carries the device id and the new status as its two parameters.
        QVERIFY(WaitFor([&] { return log.Has(EVENT_DEV_STATUS, garage.m_lDevId, 5023); }));
        QCOMPARE(svc->DevDelElements({garage.m_lDevId}), 0);
        // Deleting raises EVENT_DEV_LIST with the id and 1 as the second parameter.
        QVERIFY(WaitFor([&] { return log.Has(EVENT_DEV_LIST, garage.m_lDevId, 1); }));
        QVERIFY(!InSiteTree(garage.m_lDevId));
        svc->DetachServiceEvent(&log, EVENT_GROUP_DEVICE);
        // Waits for pending deliveries before log goes out of scope.
        SimControl::WaitEventsDelivered();
    }

    void seededDeviceJoinsTheTreeAndPlays()
    {
        LoggedInSite site;
        // The device becomes part of the site tree without any cloud login by the test.
        const DEV_ID lDev = SimControl::SeedCloudDevice("cloudtest", 36865, "Yard Recorder", 1, true);
        QVERIFY(lDev > 0);
        QVERIFY(InSiteTree(lDev));
        CDeviceBean dev;
        QCOMPARE(site.svc()->DevGetElement(lDev, dev), 0);
        QCOMPARE(dev.m_nDevType, 36865);
        CChannelBean chn;
        // MakeChnId(lDev, 0) names the seeded device's first channel, which must offer live view.
        QCOMPARE(site.svc()->GetChnInfo(MakeChnId(lDev, 0), chn), 0);
        QVERIFY(chn.m_nAbility & CHN_ABILITY_LIVE);
        // Seeding for an unknown account yields id 0.
        QCOMPARE(SimControl::SeedCloudDevice("nobody", 36865, "X"), 0LL);
    }

    void managedDevicesAreSiteDevicesButNotOnTheNetwork()
    {
        LoggedInSite site;
        CServiceManager* svc = site.svc();
        // A fresh client manages no cloud device: the site's tree is its own.
        QCOMPARE(svc->MyCloudLogin("cloudtest", "cloud123"), 0);
        for (const CDeviceBean& d : ReadLists().own)
            QVERIFY(!InSiteTree(d.m_lDevId));
        QCOMPARE(LoginDemoAccount(), 0);
        const CDeviceBean nvr = Named(ReadLists().ownManaged, "Shop NVR");
        QVERIFY(InSiteTree(nvr.m_lDevId));

        // Grouping lists it with its cameras, as any encoding device of the site.
        std::map<DEV_ID, std::list<CCameraInfo>> mapDev;
        // The map is keyed by device id. The NVR's entry holds its four cameras.
        QCOMPARE(svc->DevGetAllDevAndCameraMap(mapDev), 0);
        QVERIFY(mapDev.count(nvr.m_lDevId));
        QCOMPARE(int(mapDev[nvr.m_lDevId].size()), 4);

        // It is reached through the cloud: a probe of the network does not find it.
        DiscoveryLog found;
        QCOMPARE(svc->DevOnvifAttachEvent(&found), 0);
        QCOMPARE(svc->DevOnvifDiscovery(), 0);
        // Detaching only after delivery ends makes sure found holds the whole probe. The non-empty
        // check makes the absence checks below meaningful.
        QVERIFY(SimControl::WaitEventsDelivered());
        svc->DevOnvifDetachEvent(&found);
        QVERIFY(!found.ips.empty());
        for (const CDeviceBean& d : ReadLists().own)
            QVERIFY2(!found.ips.count(d.m_strIp), d.m_strIp.c_str());
        const CDeviceBean dome = testsupport::EncodingDeviceNamed("PTZ Dome");
        // A site encoding device is found, showing the probe did reach the network.
        QVERIFY(found.ips.count(dome.m_strIp));
    }

    void webPagesAreRecorded()
    {
        LoggedInSite site;
        // Each page index opened is logged by SimControl in call order: here 0 then 1.
        QCOMPARE(site.svc()->MyCloudGotoWebUrl(0), 0);
        QCOMPARE(site.svc()->MyCloudGotoWebUrl(1), 0);
        QCOMPARE(SimControl::CloudWebRequests(), (std::vector<int>{0, 1}));
    }
};

TORVEL_TEST_MAIN(TestCloudService)
#include "tst_cloud_service.moc"
