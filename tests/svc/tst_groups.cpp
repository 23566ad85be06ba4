// Favourites folders and device groups.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

using testsupport::LoggedInSite;

// Each private slot runs as its own test case and builds its own LoggedInSite, so no state carries
// over from one slot to the next.
class TestGroups : public QObject
{
    Q_OBJECT

private slots:
    // The favourites folder is built under the collect root and used for the rest of this slot:
    // channels are filed in it, sub-folders are nested under it, the site is restarted, and the
    // folder is deleted at the end.
    void favouritesFoldersAndChannels()
    {
        LoggedInSite site;
        long long lRoot = -1;
        // lRoot starts at -1, so if GetCollectRoot returned 0 without filling it in, the folder
        // would get no real parent.
        QCOMPARE(site.svc()->GetCollectRoot(lRoot), 0);
        COrgBean folder;
        folder.m_lParentId = lRoot;
        folder.m_strOrgName = "夜班 Night";
        QCOMPARE(site.svc()->AddOrgInfo(folder), 0);
        QVERIFY(folder.m_lOrgId > 0);
        // The service fills in the new id and sets the type to 3 for a folder under the favourites
        // root.
        QCOMPARE(folder.m_nOrgType, 3);
        // Duplicates and channels already there are skipped; unknown ids are dropped.
        QCOMPARE(site.svc()->AvAddChnsByOrg(folder.m_lOrgId,
                                            {MakeChnId(1, 4), MakeChnId(1, 4), MakeChnId(1, 5), MakeChnId(77, 0)}),
                 0);
        // Filing 1/5 a second time still returns 0 rather than an error, and the listing below
        // counts only 1/4 and 1/5.
        QCOMPARE(site.svc()->AvAddChnsByOrg(folder.m_lOrgId, {MakeChnId(1, 5)}), 0);
        std::list<CChannelBean> chns;
        QCOMPARE(site.svc()->DevGetLogicChannelList(folder.m_lOrgId, CHN_TYPE_VIDEO, 0, chns), 0);
        QCOMPARE(int(chns.size()), 2);
        CChannelBean chn;
        QCOMPARE(site.svc()->GetChnInfo(MakeChnId(1, 4), chn), 0);
        // Filing a channel in a folder also marks the channel itself as collected.
        QCOMPARE(int(chn.m_bCollected), 1);

        // The 1025 ids are all the same channel, yet the call is refused with SVC_ERR_RANGE, so
        // the length check counts the list as passed in, before duplicates are skipped.
        std::list<long long> tooMany(1025, MakeChnId(1, 0));
        QCOMPARE(site.svc()->AvAddChnsByOrg(folder.m_lOrgId, tooMany), int(SVC_ERR_RANGE));

        // Nested folders stop at ten levels.
        long long lParent = folder.m_lOrgId;
        int nCreated = 0;
        // The loop makes up to twelve tries and stops at the first refusal, with lParent always
        // the deepest folder made so far.
        for (int i = 0; i < 12; ++i) {
            COrgBean sub;
            sub.m_lParentId = lParent;
            sub.m_strOrgName = "Level " + std::to_string(i);
            if (site.svc()->AddOrgInfo(sub) != 0)
                break;
            lParent = sub.m_lOrgId;
            ++nCreated;
        }
        // Ten levels minus the root and "Night" leaves 8 sub-folders.
        QCOMPARE(nCreated, 8); // root and "Night" are the first two levels

        // After 1/4 is removed, the site is restarted and logged in again, which shows that both
        // the removal and the remaining entry were saved.
        QCOMPARE(site.svc()->AvDelOneChn(MakeChnId(1, 4)), 0);
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        chns.clear();
        QCOMPARE(site.svc()->DevGetLogicChannelList(folder.m_lOrgId, CHN_TYPE_VIDEO, 0, chns), 0);
        QCOMPARE(int(chns.size()), 1);
        QCOMPARE(chns.front().m_lChnId, MakeChnId(1, 5));

        // Deleting a folder takes its sub-folders along.
        QCOMPARE(site.svc()->BatchDeleteOrgInfo({folder.m_lOrgId}), 0);
        std::list<COrgBean> subs;
        QCOMPARE(site.svc()->OrgGetSubOrgList(lRoot, subs, 3), 0);
        for (const COrgBean& o : subs)
            QVERIFY(o.m_lOrgId != folder.m_lOrgId);
        COrgBean gone;
        // lParent is the eighth nested level, so NOT_FOUND shows that the cascade reached the
        // bottom of the chain.
        QCOMPARE(site.svc()->OrgGetLogicOrgBean(lParent, gone), int(SVC_ERR_NOT_FOUND));
    }

    // Checks the preset groups, a name clash, importing a camera twice, and deleting a group
    // without touching group 1.
    void deviceGroups()
    {
        LoggedInSite site;
        std::list<CGroupBean> groups;
        QCOMPARE(site.svc()->GroupQueryElement(groups, 0), 0);
        QVERIFY(groups.size() >= 2);
        QCOMPARE(groups.front().m_lGroupId, 1LL);
        for (const CGroupBean& g : groups) {
            for (const CGroupMember& m : g.m_listMember)
                QCOMPARE(m.m_lMemberId >> 32, g.m_lGroupId);
        }
        CGroupBean group;
        group.m_strGroupName = "Default Group";
        QCOMPARE(site.svc()->GroupAddElement(group), int(SVC_ERR_OBJ_NAME_EXISTS));
        group.m_strGroupName = "Lobby";
        QCOMPARE(site.svc()->GroupAddElement(group), 0);
        CDeviceBean dome;
        QCOMPARE(site.svc()->DevGetElement(2, dome), 0);
        CCameraInfo cam;
        cam.m_strCameraCode = dome.m_strDevCode;
        // The same camera is imported twice, but only one member is kept, and its channel list
        // holds only 2/0.
        QCOMPARE(site.svc()->GroupImportCamera(group.m_lGroupId, {cam, cam}), 0);
        CGroupBean back;
        QCOMPARE(site.svc()->GroupGetElement(group.m_lGroupId, back), 0);
        QCOMPARE(int(back.m_listMember.size()), 1);
        QCOMPARE(back.m_listChnId, std::list<CHN_ID>{MakeChnId(2, 0)});

        std::list<CCameraInfo> cams;
        QCOMPARE(site.svc()->GroupGetCameraList(1, cams, 1), 0); // organisation 1: every camera
        QVERIFY(cams.size() > 10);

        // Group 1 cannot be deleted.
        QCOMPARE(site.svc()->GroupDelElement(1), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(site.svc()->GroupDelElement(group.m_lGroupId), 0);
        QCOMPARE(site.svc()->GroupGetElement(group.m_lGroupId, back), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(site.svc()->GroupGetElement(1, back), 0);
        // Group 1 still has exactly one member from device 2 once Lobby is gone.
        QCOMPARE(std::count_if(back.m_listMember.begin(), back.m_listMember.end(),
                               [](const CGroupMember& m) { return DevIdOfChn(m.m_lMemberId) == 2; }),
                 1L);
    }
};

TORVEL_TEST_MAIN(TestGroups)
#include "tst_groups.moc"
