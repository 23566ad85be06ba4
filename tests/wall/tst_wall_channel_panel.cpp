// The wall's channel tree and its panel: which devices and channels a decoder can be given
// (device kinds, cloud devices, channel types, logical groups), the favourite stars, the failed
// channel list, one read per device, selecting a channel, and the panel's buttons and signals.

#include "TestMain.h"
#include "wall_channel_panel.h"
#include "wall_chn_panel.h"

#include "ServiceManager.h"
#include "SimControl.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"
#include "treeviewex.h"

#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

// Reading a channel tree's model.
struct Tree
{
    // The view is found among the panel's children, so pView is null when the panel holds no
    // TreeViewEx, and every other member uses it without a check.
    explicit Tree(const WallChannelPanel* pPanel) : pView(pPanel->findChild<TreeViewEx*>()) {}
    const QAbstractItemModel* Model() const { return pView->model(); }
    const TreeItem* Channel(CHN_ID lChnId) const
    {
        // Walks the whole model and accepts only camera nodes whose data, read as a 64-bit
        // integer, equals lChnId; returns null when no node matches.
        return testsupport::FindTreeNode(Model(), [lChnId](const TreeItem& item) {
            return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
        });
    }
    const TreeItem* Named(const QString& strName) const
    {
        // Matches by prefix, not by equality, so "Zone 1" would also find "Zone 10"; the first hit
        // in FindTreeNode's own order is returned.
        return testsupport::FindTreeNode(
            Model(), [&strName](const TreeItem& item) { return item.m_bean.m_strText.startsWith(strName); });
    }
    // The channel nodes below the node whose text starts with strParent.
    QList<CHN_ID> ChannelsUnder(const QString& strParent) const
    {
        // A parent name that matches nothing gives back the empty list, so callers cannot tell a
        // missing node from an empty one.
        QList<CHN_ID> lst;
        const TreeItem* pParent = Named(strParent);
        if (!pParent)
            return lst;
        // std::function lets the lambda call itself; it recurses into every child, not only camera
        // nodes, so channels nested under sub-organisations or devices are collected too, and a
        // channel found twice is listed twice.
        std::function<void(const TreeItem*)> walk = [&](const TreeItem* item) {
            for (int i = 0; i < item->ChildCount(); ++i) {
                const TreeItem* child = item->Child(i);
                if (child->m_bean.m_nNodeType == TREE_NODE_CAMERA)
                    lst << child->m_bean.m_varData.toLongLong();
                walk(child);
            }
        };
        walk(pParent);
        return lst;
    }
    TreeViewEx* pView;
};

// A device of the given kind with one video channel, added to the site; returns that channel.
CHN_ID AddDeviceOfKind(int nKind, const QString& strName, int nHost)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CDeviceBean dev;
    dev.m_strName = strName.toStdString();
    dev.m_strIp = "10.66.0." + std::to_string(nHost);
    dev.m_nDevClass = nKind;
    dev.m_nDevType = 2;
    // A nonzero result ends here with 0, the same "no channel" value the callers check with
    // QVERIFY(lChn != 0).
    if (pSvc->DevAddElement(dev, -1) != 0)
        return 0;
    // Channel types 0 to 9 are tried in order and the first non-empty list wins, so the result is
    // the first channel of the lowest type the device has; 0 if all ten lists are empty.
    for (int nType = 0; nType <= 9; ++nType) {
        std::list<CChannelBean> lstChn;
        pSvc->DevGetChannelList(dev.m_lDevId, nType, 0, lstChn);
        if (!lstChn.empty())
            return lstChn.front().m_lChnId;
    }
    return 0;
}

CHN_ID FirstChannelOf(DEV_ID lDev)
{
    std::list<CChannelBean> lstChn;
    // Only video channels are asked for; 0 tells the caller the device has none.
    CServiceManager::GetInstance()->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lstChn);
    return lstChn.empty() ? 0 : lstChn.front().m_lChnId;
}

} // namespace

class TestWallChannelPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every test uses the one site built with this object, so a failed login stops the run
        // before any test starts.
        QVERIFY(m_site.isLoggedIn());
        // QSignalSpy can only store and hand back CHN_ID arguments once the type is registered;
        // panelButtonsAndSignals reads them back with value<CHN_ID>().
        qRegisterMetaType<CHN_ID>("CHN_ID");
    }
    void cleanup()
    {
        // A FailNext left unused by one test would otherwise hit the first matching call of the
        // next test.
        SimControl::ClearFaults();
        testsupport::StopWatching();
    }

    void deviceKinds_data()
    {
        // Each device kind number is paired with whether its channel must appear: kinds 0, 4 and 5
        // are listed, the other five are not.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("listed");
        QTest::newRow("encoding") << 0 << true;
        QTest::newRow("decoding") << 1 << false;
        QTest::newRow("kind 2") << 2 << false;
        QTest::newRow("kind 3") << 3 << false;
        QTest::newRow("video") << 4 << true;
        QTest::newRow("vehicle") << 5 << true;
        QTest::newRow("alarm host") << 6 << false;
        QTest::newRow("access") << 7 << false;
    }
    void deviceKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, listed);
        const QString strName = QStringLiteral("Wall Kind %1").arg(kind);
        const CHN_ID lChn = AddDeviceOfKind(kind, strName, 10 + kind);
        QVERIFY(lChn != 0);
        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        // Comparing the found-or-not result with listed checks both ways: a listed kind must
        // appear, and a left-out kind must not.
        QCOMPARE(tree.Channel(lChn) != nullptr, listed);
        // A device left out takes its node with it.
        QCOMPARE(tree.Named(strName) != nullptr, listed);
    }

    void cloudDevicesNeverListed_data()
    {
        // Types 36870 and 36871 must be absent; 36865 is seeded under the same account and must
        // still be listed, so the account alone does not exclude a device.
        QTest::addColumn<int>("devType");
        QTest::addColumn<bool>("listed");
        QTest::newRow("cloud 36870") << 36870 << false;
        QTest::newRow("cloud 36871") << 36871 << false;
        QTest::newRow("other cloud-account type") << 36865 << true;
    }
    void cloudDevicesNeverListed()
    {
        QFETCH(int, devType);
        QFETCH(bool, listed);
        const QString strName = QStringLiteral("Wall Cloud %1").arg(devType);
        // A positive id shows the seeded device was stored; its first video channel is the one
        // looked for.
        const DEV_ID lDev = SimControl::SeedCloudDevice("cloudtest", devType, strName.toStdString(), 2, true);
        QVERIFY(lDev > 0);
        const CHN_ID lChn = FirstChannelOf(lDev);
        QVERIFY(lChn != 0);
        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        QCOMPARE(tree.Channel(lChn) != nullptr, listed);
        // Nothing here ever carries the cloud sign.
        if (listed)
            QVERIFY(tree.Channel(lChn)->m_lstStatusIcon.isEmpty());
    }

    void onlyVideoChannels()
    {
        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        const CHN_ID lVideo = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QVERIFY(tree.Channel(lVideo));
        // The recorder's inputs, outputs and audio, the alarm host's points and the doors are absent.
        for (const char* pszName : {"Alarm Input 1", "Siren", "Strobe Light", "NVR-HQ Audio", "Partition 1", "Zone 1",
                                    "Main Door", "Door Bell", "HDMI In", "Output 1"})
            QVERIFY2(!tree.Named(QString::fromUtf8(pszName)), pszName);
        // Any node whose type is not camera, device, organisation, group or TREE_NODE_ANY fails
        // the test, so non-video items are kept out whatever their names.
        QVERIFY(!testsupport::FindTreeNode(tree.Model(), [](const TreeItem& item) {
            return item.m_bean.m_nNodeType != TREE_NODE_CAMERA && item.m_bean.m_nNodeType != TREE_NODE_DEVICE &&
                   item.m_bean.m_nNodeType != TREE_NODE_ORG && item.m_bean.m_nNodeType != TREE_NODE_GROUP &&
                   item.m_bean.m_nNodeType != TREE_NODE_ANY;
        }));
    }

    // A group gives its channels as they are: a device kind the tree leaves out under the
    // organisations still shows its channel in a group, a cloud device's channel never does.
    void logicalGroupsOnlyDropCloud()
    {
        // Kind 6 is a kind that deviceKinds expects to be left out of the organisation tree; here
        // its channel must still appear inside the group.
        const CHN_ID lAlarmHostCam = AddDeviceOfKind(6, QStringLiteral("Wall Group Host"), 40);
        QVERIFY(lAlarmHostCam != 0);
        const DEV_ID lCloud = SimControl::SeedCloudDevice("cloudtest", 36870, "Wall Group Cloud", 1, true);
        const CHN_ID lCloudCam = FirstChannelOf(lCloud);
        QVERIFY(lCloudCam != 0);
        // No operation of the client fills a logical group: the group's membership is written
        // into the store and the service started again on it.
        {
            // A named connection keeps the default one untouched; removeDatabase is called only
            // after the block, once db has gone out of scope, since Qt warns when a connection is
            // removed while a QSqlDatabase copy of it still exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("groups"));
            db.setDatabaseName(m_site.folder() + QStringLiteral("site.db"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (CHN_ID lChn : {lAlarmHostCam, lCloudCam}) {
                // Each channel becomes one row of org_channel for organisation 10 with order 99;
                // the statement is prepared again for each row.
                QVERIFY(query.prepare(QStringLiteral("INSERT INTO org_channel(org, chn, ord) VALUES(10, ?, 99)")));
                query.addBindValue(lChn);
                QVERIFY(query.exec());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("groups"));
        // The service reads the store again only after this restart, and the login is repeated
        // before the panel is built.
        QCOMPARE(m_site.restart(), 0);
        QCOMPARE(m_site.login(), 0);

        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        // The group must be non-empty and hold the alarm host's channel but not the cloud channel.
        const QList<CHN_ID> lstGroup = tree.ChannelsUnder(QStringLiteral("Monitoring Center"));
        QVERIFY(!lstGroup.isEmpty());
        QVERIFY(lstGroup.contains(lAlarmHostCam));
        QVERIFY(!lstGroup.contains(lCloudCam));
        // Under "root" the alarm host channel stays absent, as in deviceKinds' kind 6 row, and the
        // cloud channel is found nowhere in the tree.
        QVERIFY(!tree.ChannelsUnder(QStringLiteral("root")).contains(lAlarmHostCam));
        QVERIFY(!tree.Channel(lCloudCam));
    }

    void favouriteStars()
    {
        const CHN_ID lFavourite = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID lOther = testsupport::VideoChannelNamed(QStringLiteral("Loading Dock"));
        // The stars are read from the inner panel, while hide_chn_col_btn is emitted on the outer
        // WallChnPanel.
        WallChnPanel panel;
        WallChannelPanel* pPanel = panel.GetChannelPanel();
        const Tree tree(pPanel);
        QVERIFY(tree.Channel(lFavourite) && tree.Channel(lOther));
        // A favourite gets one button with id 1 and the orange star, which is also its hover icon;
        // any other channel gets id 0 and the white star.
        QCOMPARE(tree.Channel(lFavourite)->m_lstButton, (QList<TreeItemButton>{{1, ":/pic/button/star_orange.png"}}));
        QCOMPARE(tree.Channel(lFavourite)->m_lstHoverIcon, QList<QString>{":/pic/button/star_orange.png"});
        QCOMPARE(tree.Channel(lOther)->m_lstButton, (QList<TreeItemButton>{{0, ":/pic/button/star_white.png"}}));

        // Favourites unavailable after a login: the stars go with the next build, not before.
        emit panel.hide_chn_col_btn(false);
        // Emitting false only records the state: the buttons built before stay until Reload
        // rebuilds the tree.
        QVERIFY(!tree.Channel(lFavourite)->m_lstButton.isEmpty());
        pPanel->Reload();
        QVERIFY(tree.Channel(lFavourite)->m_lstButton.isEmpty());
        QVERIFY(tree.Channel(lOther)->m_lstButton.isEmpty());
        emit panel.hide_chn_col_btn(true);
        // The same delay holds when favourites come back: only the next Reload gives lOther its
        // single button again.
        QVERIFY(tree.Channel(lOther)->m_lstButton.isEmpty());
        pPanel->Reload();
        QCOMPARE(tree.Channel(lOther)->m_lstButton.size(), 1);
    }

    void failedChannelList()
    {
        // messages records what the panel reports from here on; All gives the texts and Kinds
        // their kinds.
        testsupport::Messages messages;
        WallChannelPanel referencePanel;
        const Tree reference(&referencePanel);
        // A panel built without any fault gives the full list of channels to compare with.
        const QList<CHN_ID> lstAll = reference.ChannelsUnder(QStringLiteral("root"));
        QVERIFY(lstAll.size() > 2);
        // One failure with code 2 is armed; it must surface as exactly one message, "Invalid
        // parameter.", of kind 0, and must not abort the build.
        SimControl::FailNext("DevGetChannelList", 1, 2);
        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Invalid parameter.")});
        QCOMPARE(messages.Kinds(), QList<int>{0});
        // The device that failed gives nothing; the tree goes on with the others.
        const QList<CHN_ID> lstShown = tree.ChannelsUnder(QStringLiteral("root"));
        QVERIFY(!lstShown.isEmpty());
        QSet<DEV_ID> setMissingFrom;
        for (CHN_ID lChn : lstAll) {
            if (!lstShown.contains(lChn))
                setMissingFrom << (lChn & 0xFFFFFFFF);
        }
        QVERIFY(setMissingFrom.size() <= 1);
        // The failure may only remove channels, never add one the reference lacked.
        for (CHN_ID lChn : lstShown)
            QVERIFY(lstAll.contains(lChn));
    }

    void failedGroupList()
    {
        testsupport::Messages messages;
        // Failing the logical-group read must report the error yet leave the organisation channels
        // in the tree.
        SimControl::FailNext("DevGetLogicChannelList", 1, 2);
        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        QVERIFY(messages.All().contains(QStringLiteral("Invalid parameter.")));
        QVERIFY(tree.Channel(testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"))));
    }

    // The channel filter needs the channel's device type; a device met in the tree is not read
    // again for each of its channels, and building the panel loads the tree once.
    void eachDeviceReadOnce()
    {
        std::list<DEV_ID> lstDev;
        // The number of devices is the upper bound for per-device reads below.
        m_site.svc()->DevGetDeviceList(0, lstDev);
        const int nDevices = static_cast<int>(lstDev.size());
        // Counts are reset so that only the panel's construction is measured.
        SimControl::ResetCallCounts();
        WallChannelPanel treePanel;
        // Exactly one root organisation read shows that building the panel loads the tree a single
        // time.
        QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 1);
        QVERIFY(SimControl::CallCount("DevGetChannelList") > 0);
        // At least one channel list is read, and no more than one per device.
        QVERIFY(SimControl::CallCount("DevGetChannelList") <= nDevices);
        // On failure the actual DevGetElement count is printed.
        QVERIFY2(SimControl::CallCount("DevGetElement") <= nDevices,
                 qPrintable(QString::number(SimControl::CallCount("DevGetElement"))));
        SimControl::ResetCallCounts();
        // A Reload may read the devices again, but still at most once each.
        treePanel.Reload();
        QVERIFY(SimControl::CallCount("DevGetElement") <= nDevices);
    }

    void selectChannel()
    {
        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        treePanel.resize(300, 600);
        treePanel.show();
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Yard"));
        QVERIFY(tree.Channel(lChn));
        treePanel.SelectChn(lChn);
        // The current index's internal pointer is used as the TreeItem, so this relies on the
        // model storing TreeItem pointers in its indexes.
        const auto* pCurrent = static_cast<const TreeItem*>(tree.pView->currentIndex().internalPointer());
        QVERIFY(pCurrent);
        QCOMPARE(pCurrent->m_bean.m_varData.toLongLong(), lChn);
        QCOMPARE(pCurrent->m_bean.m_nNodeType, int(TREE_NODE_CAMERA));
        // An id the tree does not hold leaves the current node where it is.
        treePanel.SelectChn(lChn + (qint64(77) << 32));
        // The same node pointer must still be current after the unknown id.
        QCOMPARE(tree.pView->currentIndex().internalPointer(), static_cast<const void*>(pCurrent));
    }

    void panelButtonsAndSignals()
    {
        WallChnPanel panel;
        panel.resize(400, 298);
        panel.show();
        auto* pToScreen = panel.findChild<QPushButton*>(QStringLiteral("btnPlayToScreen"));
        auto* pToWall = panel.findChild<QPushButton*>(QStringLiteral("btnPlayToWall"));
        QVERIFY(pToScreen && pToWall);
        QVERIFY(panel.findChild<QFrame*>(QStringLiteral("ScenePanelFrame")));
        QCOMPARE(pToScreen->toolTip(), QStringLiteral("Play on Screen"));
        QCOMPARE(pToWall->toolTip(), QStringLiteral("Play on Wall"));
        QVERIFY(pToScreen->text().isEmpty() && pToWall->text().isEmpty());
        // The buttons sit at the right end of the bar, screen before wall.
        QVERIFY(pToScreen->x() < pToWall->x());
        // The screen button must start past the middle of the panel, which is 400 wide, so beyond
        // x = 200.
        QVERIFY(pToScreen->x() > panel.width() / 2);

        // Both spies watch both clicks, so each button is checked to raise only its own signal.
        QSignalSpy toSel(&panel, &WallChnPanel::WallToSel);
        QSignalSpy toAll(&panel, &WallChnPanel::WallToAll);
        QTest::mouseClick(pToScreen, Qt::LeftButton);
        QCOMPARE(toSel.count(), 1);
        QCOMPARE(toAll.count(), 0);
        QTest::mouseClick(pToWall, Qt::LeftButton);
        QCOMPARE(toAll.count(), 1);
        QCOMPARE(toSel.count(), 1);

        QSignalSpy open(&panel, &WallChnPanel::open_collect_dialog);
        QSignalSpy del(&panel, &WallChnPanel::del_collect_chn);
        // Signals emitted on the inner panel must reach the outer panel's signals once each,
        // carrying the same ids, 5 and 7.
        emit panel.GetChannelPanel()->open_collect_dialog(CHN_ID(5));
        emit panel.GetChannelPanel()->del_collect_chn(CHN_ID(7));
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).value<CHN_ID>(), CHN_ID(5));
        QCOMPARE(del.count(), 1);
        QCOMPARE(del.at(0).at(0).value<CHN_ID>(), CHN_ID(7));
    }

    // With nothing checked, "Play on Screen" finds no channel and says so.
    void noCheckedChannels()
    {
        testsupport::Messages messages;
        WallChannelPanel treePanel;
        const Tree tree(&treePanel);
        QList<CHN_ID> lst;
        // With nothing checked the call returns false, leaves lst empty and shows exactly one
        // message.
        QVERIFY(!treePanel.GetCheckedChannels(lst, true));
        QVERIFY(lst.isEmpty());
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Please select at least one channel.")});
    }

private:
    // Shared by every test of this class: devices added and groups written by one test stay in the
    // site for the tests after it.
    LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestWallChannelPanel)
#include "tst_wall_channel_panel.moc"
