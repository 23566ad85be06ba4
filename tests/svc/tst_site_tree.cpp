// The organisation tree, devices and channels as the site reports them.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

using testsupport::LoggedInSite;

class TestSiteTree : public QObject
{
    Q_OBJECT

private:
    // Walks the physical tree depth first, as the resource trees do.
    static void Walk(CServiceManager* pSvc, ORG_ID lOrg, QList<CDeviceBean>& lstDev, QList<CChannelBean>& lstChn)
    {
        // Devices of an organisation are collected before its sub-organisations are visited, so
        // each device's channels sit right after the channels of the device before it, grouped by
        // type in ascending order.
        std::list<CDeviceBean> devs;
        QCOMPARE(pSvc->OrgGetDevList(lOrg, devs), 0);
        for (const CDeviceBean& d : devs) {
            lstDev << d;
            // Every channel type below CHN_TYPE_DEVICE_ONLY is queried; that type itself lists no
            // channels, as channelMaskFiltersOnAbilities checks, so it is left out.
            for (int t = 0; t < CHN_TYPE_DEVICE_ONLY; ++t) {
                std::list<CChannelBean> chns;
                // A mask of 0 applies no ability filter; a nonzero mask such as CHN_ABILITY_PTZ
                // keeps only channels that have that ability.
                QCOMPARE(pSvc->DevGetChannelList(d.m_lDevId, t, 0, chns), 0);
                for (const CChannelBean& c : chns)
                    lstChn << c;
            }
        }
        // Recursion ends at organisations with no sub-organisations; sub-trees are walked in the
        // order OrgGetOrgList returns them.
        std::list<COrgBean> subs;
        QCOMPARE(pSvc->OrgGetOrgList(lOrg, subs), 0);
        for (const COrgBean& o : subs)
            Walk(pSvc, o.m_lOrgId, lstDev, lstChn);
    }

private slots:
    void channelIdsCarryTheirDevice()
    {
        LoggedInSite site;
        QVERIFY(site.isLoggedIn());
        QList<CDeviceBean> devs;
        QList<CChannelBean> chns;
        // Organisation 1 is the physical root, so the walk covers the whole physical tree.
        Walk(site.svc(), 1, devs, chns);
        QVERIFY(devs.size() >= 10);
        QVERIFY(chns.size() >= 30);
        QSet<CHN_ID> seen;
        for (const CChannelBean& c : chns) {
            // The low 32 bits of a channel id are its device id: for device 7, every channel id of
            // any number or type masks down to 7.
            QCOMPARE(c.m_lChnId & 0xFFFFFFFFLL, c.m_lDevId);
            // Walk merges all channel types into one list, so a repeated id here means two types
            // share an id.
            QVERIFY2(!seen.contains(c.m_lChnId), "channel ids are unique across channel types");
            seen.insert(c.m_lChnId);
            // Any id whose low half is the device's finds the device.
            CDeviceBean d;
            // DevGetElement is given the channel id, not the device id, and must still resolve the
            // device through the low half.
            QCOMPARE(site.svc()->DevGetElement(c.m_lChnId, d), 0);
            QCOMPARE(d.m_lDevId, c.m_lDevId);
            CChannelBean again;
            QCOMPARE(site.svc()->GetChnInfo(c.m_lChnId, again), 0);
            QCOMPARE(again.m_strChnName, c.m_strChnName);
        }
        for (const CDeviceBean& d : devs) {
            // Device ids must lie in 1 to 2^31-1, which fits inside the 32-bit low half that a
            // channel id carries.
            QVERIFY(d.m_lDevId >= 1 && d.m_lDevId < (1LL << 31));
            // Channel 0 of a device has the device's own id.
            CChannelBean first;
            // A device need not have a channel under its bare id, so only a successful lookup is
            // checked.
            if (site.svc()->GetChnInfo(d.m_lDevId, first) == 0)
                QCOMPARE(first.m_lChnId, d.m_lDevId);
        }
    }

    void unknownIdsFailWithoutTouchingTheRecord()
    {
        LoggedInSite site;
        CChannelBean chn;
        chn.m_strChnName = "kept";
        // Device 9999 is taken to be absent; the preset name shows that the failed call leaves the
        // output bean as it was.
        QCOMPARE(site.svc()->GetChnInfo(MakeChnId(9999, 3), chn), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(chn.m_strChnName, std::string("kept"));
        CDeviceBean dev;
        QCOMPARE(site.svc()->DevGetElement(123456, dev), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(dev.m_lDevId, -1LL);
        QCOMPARE(dev.m_nStatus, -1);
        std::list<CDeviceBean> devs;
        QCOMPARE(site.svc()->OrgGetDevList(424242, devs), int(SVC_ERR_NOT_FOUND));
        QVERIFY(devs.empty());
    }

    void listsComeInAStableDisplayOrderAndAreAppended()
    {
        LoggedInSite site;
        QList<CDeviceBean> devs1, devs2;
        QList<CChannelBean> chns1, chns2;
        Walk(site.svc(), 1, devs1, chns1);
        // restart ends the session, so login must come before the second walk.
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        Walk(site.svc(), 1, devs2, chns2);
        QCOMPARE(devs1.size(), devs2.size());
        QCOMPARE(chns1.size(), chns2.size());
        // Equal sizes and equal ids at every position mean that the walk order survives a restart.
        for (int i = 0; i < chns1.size(); ++i)
            QCOMPARE(chns1[i].m_lChnId, chns2[i].m_lChnId);
        // Within one device and type, channels follow their order numbers.
        for (int i = 1; i < chns1.size(); ++i) {
            // Only neighbours of the same device and type are compared, since Walk emits each such
            // group as one run.
            if (chns1[i].m_lDevId == chns1[i - 1].m_lDevId && chns1[i].m_nChnType == chns1[i - 1].m_nChnType)
                QVERIFY(chns1[i].m_nOrder >= chns1[i - 1].m_nOrder);
        }
        // Output lists are appended to, never replaced.
        std::list<CChannelBean> lst(1);
        // The list is seeded with one default bean whose id is 0; finding it still at the front,
        // with more entries behind it, shows the call appended.
        QCOMPARE(site.svc()->DevGetChannelList(1, CHN_TYPE_VIDEO, 0, lst), 0);
        QVERIFY(lst.size() > 1);
        QCOMPARE(lst.front().m_lChnId, 0LL);
    }

    void topLevelIsThePhysicalRootAndRootsListLogicalGroups()
    {
        LoggedInSite site;
        std::list<COrgBean> top;
        // The children of org 0 must be exactly the physical root, id 1 with type 1.
        QCOMPARE(site.svc()->OrgGetOrgList(0, top), 0);
        QCOMPARE(int(top.size()), 1);
        QCOMPARE(top.front().m_lOrgId, 1LL);
        QCOMPARE(top.front().m_nOrgType, 1);
        std::list<ORG_ID> roots;
        // The root list starts with the physical root; every other entry must be a logical group
        // of type 2 that has at least one video channel.
        QCOMPARE(site.svc()->OrgGetRootOrgList(roots), 0);
        QVERIFY(roots.size() >= 2);
        QCOMPARE(roots.front(), 1LL);
        for (ORG_ID id : roots) {
            if (id == 1)
                continue;
            COrgBean org;
            QCOMPARE(site.svc()->OrgGetLogicOrgBean(id, org), 0);
            QCOMPARE(org.m_nOrgType, 2);
            std::list<CChannelBean> chns;
            QCOMPARE(site.svc()->DevGetLogicChannelList(id, CHN_TYPE_VIDEO, 0, chns), 0);
            QVERIFY(!chns.empty());
        }
        long long lFav = -1;
        QCOMPARE(site.svc()->GetCollectRoot(lFav), 0);
        QVERIFY(lFav > 0);
    }

    // Each row pairs a device status code with the verdict IsOnlineStatus must give; a nonzero
    // code can still count as online.
    void onlineStatusCodes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("online");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("server mode") << 2014 << true;
        QTest::newRow("alarm binding failed") << 5095 << true;
        QTest::newRow("timed out") << 5023 << false;
        QTest::newRow("camera offline") << 2020 << false;
        QTest::newRow("never reached") << -1 << false;
    }

    void onlineStatusCodes()
    {
        QFETCH(int, status);
        QFETCH(bool, online);
        QCOMPARE(IsOnlineStatus(status), online);
        LoggedInSite site;
        // The status is forced on device 1 after login, and DevGetElement must report that exact
        // code.
        QCOMPARE(SimControl::SetDeviceStatus(1, status), 0);
        CDeviceBean dev;
        QCOMPARE(site.svc()->DevGetElement(1, dev), 0);
        QCOMPARE(dev.m_nStatus, status);
        CChannelBean chn;
        QCOMPARE(site.svc()->GetChnInfo(MakeChnId(1, 1), chn), 0);
        // The channel only has to agree on online or offline; it need not carry the same code.
        QCOMPARE(IsOnlineStatus(chn.m_nStatus), online);
    }

    void channelMaskFiltersOnAbilities()
    {
        LoggedInSite site;
        std::list<CChannelBean> all, ptz;
        // On device 2 every video channel has the PTZ ability, so the filtered list matches the
        // full one; on device 1 none has it.
        QCOMPARE(site.svc()->DevGetChannelList(2, CHN_TYPE_VIDEO, 0, all), 0);
        QCOMPARE(site.svc()->DevGetChannelList(2, CHN_TYPE_VIDEO, CHN_ABILITY_PTZ, ptz), 0);
        QCOMPARE(ptz.size(), all.size());
        std::list<CChannelBean> none;
        QCOMPARE(site.svc()->DevGetChannelList(1, CHN_TYPE_VIDEO, CHN_ABILITY_PTZ, none), 0);
        QVERIFY(none.empty());
        std::list<CChannelBean> devOnly;
        QCOMPARE(site.svc()->DevGetChannelList(1, CHN_TYPE_DEVICE_ONLY, 0, devOnly), 0);
        QVERIFY(devOnly.empty());
    }

    void presetsOfAPtzChannel()
    {
        LoggedInSite site;
        std::list<CResourceBean> presets;
        // Channel 0 of device 2 has five presets, the first with resource id 1; a channel of
        // device 1 fails and adds nothing to the list.
        QCOMPARE(site.svc()->PtzGetPresetList(MakeChnId(2, 0), presets), 0);
        QCOMPARE(int(presets.size()), 5);
        QCOMPARE(presets.front().m_lResId, 1LL);
        std::list<CResourceBean> none;
        QVERIFY(site.svc()->PtzGetPresetList(MakeChnId(1, 0), none) != 0);
        QVERIFY(none.empty());
    }

    void refreshMarksTheDeviceUntilItAnswers()
    {
        LoggedInSite site;
        // Refreshing through a channel id marks its device, device 1, as refreshing until the
        // simulated device answers.
        QCOMPARE(site.svc()->DevRefreshElements(MakeChnId(1, 3)), 0);
        CDeviceBean dev;
        QCOMPARE(site.svc()->DevGetElement(1, dev), 0);
        QCOMPARE(dev.m_bRefreshing, 1);
        // QTRY_VERIFY polls the condition, processing events between tries, until it holds or its
        // default timeout runs out.
        QTRY_VERIFY(site.svc()->DevGetElement(1, dev) == 0 && dev.m_bRefreshing == 0);
        QCOMPARE(site.svc()->DevRefreshElements(4242), int(SVC_ERR_NOT_FOUND));
    }

    void operatorSeesOnlyGrantedAbilities()
    {
        testsupport::TestSite site;
        QCOMPARE(site.login("operator", "operator123"), 0);
        // Permissions are loaded after login and before the channel is read, so the abilities
        // returned follow the operator's grants, which exclude live view.
        QCOMPARE(site.svc()->SessionQueryUserPermission(0), 0);
        CChannelBean chn;
        QCOMPARE(site.svc()->GetChnInfo(MakeChnId(1, 0), chn), 0);
        QCOMPARE(chn.m_nAbility & CHN_ABILITY_LIVE, 0u);
        // login() without arguments signs in again with the site's default account, whose
        // abilities include live view.
        QCOMPARE(site.login(), 0);
        QCOMPARE(site.svc()->GetChnInfo(MakeChnId(1, 0), chn), 0);
        QVERIFY(chn.m_nAbility & CHN_ABILITY_LIVE);
    }
};

TORVEL_TEST_MAIN(TestSiteTree)
#include "tst_site_tree.moc"
