// The live channel tree on the demo site: which devices get nodes, which devices and channels
// appear, the node buttons, the stream menu by stream count and online state, the group menu,
// double clicks that play one channel or a group, and renaming channels and groups.

#include "TestMain.h"
#include "live_video_chn_panel.h"
#include "pop_info.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Panel subclass that exposes the protected node rules, the column-flag slot and the right-click
// handler, and overrides the channel filter and the name prompt so tests can hide every channel or
// script the operator's answer without a dialog.
class ProbeTree : public LiveVideoChnPanel
{
public:
    using LiveVideoChnPanel::IsRemoveDeviceNode;
    using LiveVideoChnPanel::IsShowDeviceNode;
    using LiveVideoChnPanel::OnShowColFlag;
    using LiveVideoChnPanel::onTreeItemRightClicked;

    // The model the panel built; tests walk it with FindNode after each Reload or filter change.
    TreeModel* Model() const { return m_pModel; }
    // The id the last context menu was opened for; groupMenu expects -1 when no menu was shown and
    // the group id when one was.
    qint64 MenuId() const { return m_lMenuId; }

    // When true, FilterChannel rejects every channel before the base filter sees it; tests set it
    // and then call Reload so the rebuilt tree reflects it.
    bool bHideChannels = false;
    // the operator's answer to the name prompt; false cancels
    bool bAnswer = true;
    // Text written back into the prompt's name when bAnswer is true.
    QString strAnswer;
    // The title and proposed name AskName last received, and how many times it was called, so
    // tests can check the prompt without showing it.
    QString strAskedTitle;
    QString strAskedName;
    int nAsked = 0;

protected:
    // Returning false leaves the channel out of the tree; otherwise the panel's own rules,
    // including the status icons they fill in, decide.
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override
    {
        if (bHideChannels)
            return false;
        return LiveVideoChnPanel::FilterChannel(chn, lstStatusIcon);
    }
    // The name is recorded before it is overwritten, so strAskedName holds the panel's proposal;
    // when bAnswer is false strName keeps its incoming value and false tells the panel the prompt
    // was cancelled.
    bool AskName(const QString& strTitle, QString& strName) override
    {
        ++nAsked;
        strAskedTitle = strTitle;
        strAskedName = strName;
        if (bAnswer)
            strName = strAnswer;
        return bAnswer;
    }
};

// The messages the bar was given.
class Messages : public QObject
{
public:
    // Collects every message the shared pop-up bar reports as shown, with its kind, for the
    // lifetime of this object.
    Messages()
    {
        PopInfo* pBar = PopInfo::GetInstance();
        pBar->SetInterval(600000);
        connect(pBar, &PopInfo::already_show_msg, this, [this](PopMsg& msg) {
            lstShown << msg.strMsg;
            lstKinds << msg.nType;
        });
    }
    // Releases the shared bar instance that the constructor connected to and configured.
    ~Messages() override { PopInfo::ReleaseInstance(); }
    // Adds the messages still waiting in the bar to those already shown, so a message counts
    // whether or not the bar has reached it yet.
    int Count() const { return lstShown.size() + PopInfo::GetInstance()->WaitingCount(); }

    QStringList lstShown;
    QList<int> lstKinds;
};

// Records the texts of the next context menu, optionally triggers one of its actions, and
// closes it.
class MenuCatcher : public QObject
{
public:
    // Polls every 10 ms for an active popup; because the right-click handler returns with the
    // chosen action already fired, the timer must run while the menu is open inside that call.
    explicit MenuCatcher(const QString& strTrigger = QString()) : m_strTrigger(strTrigger)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &MenuCatcher::Poll);
        m_timer.start();
    }

    bool bSeen = false;
    QStringList lstTexts;

private:
    // Only the first popup is handled: the timer stops as soon as one is found. All action texts
    // are recorded in menu order; if several match the trigger text, the last one is fired, and
    // the menu is closed either way.
    void Poll()
    {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        m_timer.stop();
        bSeen = true;
        QAction* pChosen = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            lstTexts << pAction->text();
            if (pAction->text() == m_strTrigger)
                pChosen = pAction;
        }
        if (pChosen)
            pChosen->trigger();
        pMenu->close();
    }

    QString m_strTrigger;
    QTimer m_timer;
};

// Depth-first, pre-order search over column 0 that returns the first node whose type matches and
// whose text starts with the prefix, or an invalid index. Prefixes such as "NVR-HQ(" let a test
// ignore whatever the tree appends after the name.
QModelIndex FindNode(const QAbstractItemModel* pModel, int nType, const QString& strPrefix,
                     const QModelIndex& parent = {})
{
    for (int i = 0; i < pModel->rowCount(parent); ++i) {
        const QModelIndex index = pModel->index(i, 0, parent);
        const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
        if (pItem && pItem->m_bean.m_nNodeType == nType && pItem->m_bean.m_strText.startsWith(strPrefix))
            return index;
        const QModelIndex found = FindNode(pModel, nType, strPrefix, index);
        if (found.isValid())
            return found;
    }
    return {};
}

// Yields null for an invalid index, whose internal pointer is null, which is what nodeButtons'
// QVERIFY relies on when a node is missing.
const TreeItem* ItemOf(const QModelIndex& index)
{
    return static_cast<const TreeItem*>(index.internalPointer());
}

// Returns -1 when no camera node starts with the name, so callers check for a positive id.
CHN_ID ChannelId(ProbeTree& tree, const QString& strName)
{
    const QModelIndex index = FindNode(tree.Model(), TREE_NODE_CAMERA, strName);
    return index.isValid() ? ItemOf(index)->m_bean.m_varData.toLongLong() : -1;
}

} // namespace

class TestLiveChnPanel : public QObject
{
    Q_OBJECT

private slots:
    // Registers the CHN_ID alias under its own name so QSignalSpy can store the channel ids that
    // play_stream carries.
    void initTestCase()
    {
        // The signals carry channel ids under their own type name.
        qRegisterMetaType<CHN_ID>("CHN_ID");
    }
    // Each test gets a freshly logged-in demo site, so renames and status changes in one test do
    // not leak into the next.
    void init()
    {
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
    }
    void cleanup()
    {
        // Faults are cleared before the site goes away, so a FailNext that was never consumed
        // cannot hit the next test.
        SimControl::ClearFaults();
        m_site.reset();
    }

    // Columns: whether the node is forced, the channel count, the device type, whether the node is
    // shown, and whether a node whose last channel went away is removed. Camera-type rows show a
    // node only with two or more channels or when forced.
    void deviceNodeRules_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("devType");
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("removeEmptied");
        QTest::newRow("empty recorder") << false << 0 << 1 << true << false;
        QTest::newRow("recorder, one channel") << false << 1 << 1 << true << false;
        QTest::newRow("camera, one channel") << false << 1 << 2 << false << true;
        QTest::newRow("camera, two channels") << false << 2 << 2 << true << true;
        QTest::newRow("forced camera, no channel") << true << 0 << 2 << true << true;
        QTest::newRow("cloud recorder, one channel") << false << 1 << 36869 << false << true;
    }
    void deviceNodeRules()
    {
        QFETCH(bool, forced);
        QFETCH(int, count);
        QFETCH(int, devType);
        QFETCH(bool, show);
        QFETCH(bool, removeEmptied);
        ProbeTree tree;
        CDeviceBean dev;
        dev.m_nDevType = devType;
        QCOMPARE(tree.IsShowDeviceNode(forced, count, devType), show);
        // The first argument is the remaining channel count; with one channel left, no device type
        // is removed.
        QCOMPARE(tree.IsRemoveDeviceNode(0, devType, dev), removeEmptied);
        QVERIFY(!tree.IsRemoveDeviceNode(1, devType, dev));
    }

    // Checks which devices get their own node in the demo tree, which node types are left out, and
    // what a rebuild leaves when every channel is filtered out.
    void treeContents()
    {
        ProbeTree tree;
        TreeModel* m = tree.Model();
        // A recorder has its node; a single-channel camera sits directly in its organisation.
        QVERIFY(FindNode(m, TREE_NODE_DEVICE, "NVR-HQ(").isValid());
        QVERIFY(FindNode(m, TREE_NODE_CAMERA, "PTZ Dome").isValid());
        QVERIFY(!FindNode(m, TREE_NODE_DEVICE, "PTZ Dome").isValid());
        // Decoders and channels other than video stay out.
        QVERIFY(!FindNode(m, TREE_NODE_DEVICE, "Decoder-01").isValid());
        QVERIFY(!FindNode(m, TREE_NODE_DECODE, "Output 1").isValid());
        QVERIFY(!FindNode(m, TREE_NODE_ALARM_IN, "Alarm Input 1").isValid());

        // With every channel left out, recorders still show their node; cameras vanish.
        tree.bHideChannels = true;
        // Rebuilds the model with the filter override active; FindNode must run again afterwards
        // because the old indexes belong to the previous tree.
        tree.Reload();
        const QModelIndex nvr = FindNode(m, TREE_NODE_DEVICE, "NVR-HQ(");
        QVERIFY(nvr.isValid());
        QCOMPARE(m->rowCount(nvr), 0);
        QVERIFY(FindNode(m, TREE_NODE_DEVICE, "NVR-Warehouse(").isValid());
        QVERIFY(!FindNode(m, TREE_NODE_CAMERA, "PTZ Dome").isValid());
    }

    // Favourite channels carry button id 1 with an orange star, other channels id 0 with a white
    // star that is also their hover icon, and recorders id 2 with a refresh icon.
    void nodeButtons()
    {
        ProbeTree tree;
        TreeModel* m = tree.Model();
        const TreeItem* pFavorite = ItemOf(FindNode(m, TREE_NODE_CAMERA, "Lobby Entrance"));
        const TreeItem* pOther = ItemOf(FindNode(m, TREE_NODE_CAMERA, "Server Room"));
        const TreeItem* pNvr = ItemOf(FindNode(m, TREE_NODE_DEVICE, "NVR-HQ("));
        QVERIFY(pFavorite && pOther && pNvr);
        QCOMPARE(pFavorite->m_lstButton, (QList<TreeItemButton>{{1, ":/pic/button/star_orange.png"}}));
        QCOMPARE(pOther->m_lstButton, (QList<TreeItemButton>{{0, ":/pic/button/star_white.png"}}));
        QCOMPARE(pOther->m_lstHoverIcon, QList<QString>{":/pic/button/star_white.png"});
        QCOMPARE(pNvr->m_lstButton, (QList<TreeItemButton>{{2, ":/pictorvel/button/refresh_dev.png"}}));

        // The stars go with the next rebuild, not before.
        tree.OnShowColFlag(false);
        QVERIFY(!ItemOf(FindNode(m, TREE_NODE_CAMERA, "Server Room"))->m_lstButton.isEmpty());
        tree.Reload();
        QVERIFY(ItemOf(FindNode(m, TREE_NODE_CAMERA, "Server Room"))->m_lstButton.isEmpty());
        QVERIFY(ItemOf(FindNode(m, TREE_NODE_CAMERA, "Lobby Entrance"))->m_lstButton.isEmpty());
        QCOMPARE(ItemOf(FindNode(m, TREE_NODE_DEVICE, "NVR-HQ("))->m_lstButton.size(), 1);
    }

    // Rows name a channel, an optional status to force through SimControl, and the exact menu
    // texts expected; an empty list means no menu opens at all.
    void streamMenu_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("status"); // -1 keeps the site's
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("three streams") << "Lobby Entrance" << -1 << QStringList{"Main", "Sub", "Third", "Rename"};
        QTest::newRow("two streams") << "PTZ Dome" << -1 << QStringList{"Main", "Sub", "Rename"};
        QTest::newRow("one stream") << "Door Counter" << -1 << QStringList{"Main", "Rename"};
        QTest::newRow("online in server mode") << "Door Counter" << 2014 << QStringList{"Main", "Rename"};
        QTest::newRow("offline") << "Loading Dock" << -1 << QStringList();
        QTest::newRow("went offline") << "Lobby Entrance" << 5023 << QStringList();
    }
    // The channels' stream counts come from the demo site; a forced status is applied before the
    // click, so the handler sees it when it builds the menu.
    void streamMenu()
    {
        QFETCH(QString, channel);
        QFETCH(int, status);
        QFETCH(QStringList, texts);
        ProbeTree tree;
        const CHN_ID lChn = ChannelId(tree, channel);
        QVERIFY(lChn > 0);
        if (status != -1)
            QCOMPARE(SimControl::SetChannelStatus(lChn, status), 0);
        MenuCatcher catcher;
        tree.onTreeItemRightClicked(QVariant(static_cast<qlonglong>(lChn)), TREE_NODE_CAMERA, QPoint(10, 10));
        QCoreApplication::processEvents();
        QCOMPARE(catcher.bSeen, !texts.isEmpty());
        QCOMPARE(catcher.lstTexts, texts);
    }

    // Maps each stream action's text to the stream index play_stream is expected to carry.
    void streamActionsPlay_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("stream");
        QTest::newRow("main") << "Main" << 0;
        QTest::newRow("sub") << "Sub" << 1;
        QTest::newRow("third") << "Third" << 2;
    }
    // The spy is read right after the click with no event processing, so the action must emit
    // play_stream synchronously within the right-click call.
    void streamActionsPlay()
    {
        QFETCH(QString, action);
        QFETCH(int, stream);
        ProbeTree tree;
        const CHN_ID lChn = ChannelId(tree, "Lobby Entrance");
        QSignalSpy spy(&tree, &LiveVideoChnPanel::play_stream);
        MenuCatcher catcher(action);
        tree.onTreeItemRightClicked(QVariant(static_cast<qlonglong>(lChn)), TREE_NODE_CAMERA, QPoint(10, 10));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<CHN_ID>(), lChn);
        QCOMPARE(spy.at(0).at(1).toInt(), stream);
    }

    // Only group 2 gets a menu: id 0, id 1 and a value that is not a number open none and leave
    // the menu id at -1.
    void groupMenu_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<bool>("menu");
        QTest::newRow("no group") << QVariant(qlonglong(0)) << false;
        QTest::newRow("default group") << QVariant(qlonglong(1)) << false;
        QTest::newRow("group 2") << QVariant(qlonglong(2)) << true;
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << false;
    }
    void groupMenu()
    {
        QFETCH(QVariant, data);
        QFETCH(bool, menu);
        ProbeTree tree;
        MenuCatcher catcher;
        tree.onTreeItemRightClicked(data, TREE_NODE_GROUP, QPoint(10, 10));
        QCoreApplication::processEvents();
        QCOMPARE(catcher.bSeen, menu);
        QCOMPARE(catcher.lstTexts, menu ? QStringList{"Rename"} : QStringList());
        QCOMPARE(tree.MenuId(), menu ? data.toLongLong() : qint64(-1));
    }

    // Double clicking a channel plays it with stream 255, unlike the 0–2 indexes the menu uses;
    // offline channels and invalid indexes emit nothing; devices and organisations emit play_group
    // instead.
    void doubleClick()
    {
        ProbeTree tree;
        TreeModel* m = tree.Model();
        QSignalSpy spyStream(&tree, &LiveVideoChnPanel::play_stream);
        QList<QList<qlonglong>> lstGroups;
        connect(&tree, &LiveVideoChnPanel::play_group, this,
                [&lstGroups](std::list<CHN_ID>& lst) { lstGroups << QList<qlonglong>(lst.begin(), lst.end()); });

        QModelIndex index = FindNode(m, TREE_NODE_CAMERA, "Server Room");
        const CHN_ID lChn = ItemOf(index)->m_bean.m_varData.toLongLong();
        tree.onTreeItemDoubleClicked(index);
        QCOMPARE(spyStream.size(), 1);
        QCOMPARE(spyStream.at(0).at(0).value<CHN_ID>(), lChn);
        QCOMPARE(spyStream.at(0).at(1).toInt(), 255);

        // Offline channels and bad indexes play nothing.
        index = FindNode(m, TREE_NODE_CAMERA, "Loading Dock");
        QVERIFY(index.isValid());
        tree.onTreeItemDoubleClicked(index);
        QModelIndex invalid;
        tree.onTreeItemDoubleClicked(invalid);
        QCOMPARE(spyStream.size(), 1);
        QVERIFY(lstGroups.isEmpty());

        // A device plays the channels below it that the filter shows, in tree order.
        std::list<CChannelBean> lstChn;
        QModelIndex nvr = FindNode(m, TREE_NODE_DEVICE, "NVR-HQ(");
        const DEV_ID lDev = ItemOf(nvr)->m_bean.m_varData.toLongLong();
        // The expected list is the device's video channels in the service's order, which the test
        // takes to be the tree's order.
        QCOMPARE(m_site->svc()->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 1, lstChn), 0);
        QList<qlonglong> lstAll;
        qlonglong lParking = -1;
        for (const CChannelBean& chn : lstChn) {
            lstAll << chn.m_lChnId;
            if (chn.m_strChnName == "Parking Lot")
                lParking = chn.m_lChnId;
        }
        tree.onTreeItemDoubleClicked(nvr);
        QCOMPARE(lstGroups.size(), 1);
        QCOMPARE(lstGroups.at(0), lstAll);

        // After the filter changes, the device index is looked up again rather than reused, and
        // play_group carries only the channels the filter still shows.
        m->SetFilter(QStringLiteral("Parking"));
        nvr = FindNode(m, TREE_NODE_DEVICE, "NVR-HQ(");
        tree.onTreeItemDoubleClicked(nvr);
        QCOMPARE(lstGroups.size(), 2);
        QCOMPARE(lstGroups.at(1), QList<qlonglong>{lParking});

        // An organisation whose channels the filter hides still asks, with an empty list.
        m->SetFilter(QStringLiteral("no such camera"));
        // An organisation whose channels are all filtered out still emits play_group, with an
        // empty list, and never play_stream.
        QModelIndex org = FindNode(m, TREE_NODE_ORG, "Perimeter");
        QVERIFY(org.isValid());
        tree.onTreeItemDoubleClicked(org);
        QCOMPARE(lstGroups.size(), 3);
        QVERIFY(lstGroups.at(2).isEmpty());
        QCOMPARE(spyStream.size(), 1);
    }

    // Renames through the menu and prompt, then reads the channel and its device back from the
    // service: the channel takes the new name, the device keeps its own, and no message appears.
    // The non-ASCII answer checks that the name survives the trip through std::string.
    void renameChannel()
    {
        ProbeTree tree;
        Messages messages;
        CServiceManager* pSvc = m_site->svc();
        const CHN_ID lChn = ChannelId(tree, "Parking Lot");
        // The device id is taken from the low 32 bits of the channel id, sign-extended through
        // qint32; for example 0x0000000300000007 gives 7, and the next check ensures the two ids
        // differ.
        const DEV_ID lDev = static_cast<DEV_ID>(static_cast<qint32>(lChn & 0xFFFFFFFF));
        QVERIFY(lChn != lDev);
        CDeviceBean devBefore;
        QCOMPARE(pSvc->DevGetElement(lDev, devBefore), 0);

        MenuCatcher catcher("Rename");
        tree.strAnswer = QStringLiteral("停车场 North");
        tree.onTreeItemRightClicked(QVariant(static_cast<qlonglong>(lChn)), TREE_NODE_CAMERA, QPoint(10, 10));
        QCOMPARE(tree.nAsked, 1);
        QCOMPARE(tree.strAskedName, QStringLiteral("Parking Lot"));
        QCOMPARE(tree.strAskedTitle, QStringLiteral("Camera Info"));

        CChannelBean chn;
        QCOMPARE(pSvc->GetChnInfo(lChn, chn), 0);
        QCOMPARE(QString::fromStdString(chn.m_strChnName), QStringLiteral("停车场 North"));
        CDeviceBean devAfter;
        QCOMPARE(pSvc->DevGetElement(lDev, devAfter), 0);
        QCOMPARE(devAfter.m_strName, devBefore.m_strName);
        QCOMPARE(messages.Count(), 0);
    }

    void renameChannelFailures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("code");
        QTest::newRow("rename refused") << "DevModifyChannelName" << int(SVC_ERR_DB_OPERATION);
        QTest::newRow("channel not read") << "GetChnInfo" << int(SVC_ERR_TIMEOUT);
    }
    // Injects a single failure into one service call, runs the rename slot directly, and expects
    // one error message with the text TxtErrCode gives for that code, kind 0, and the old name
    // kept.
    void renameChannelFailures()
    {
        QFETCH(QString, operation);
        QFETCH(int, code);
        ProbeTree tree;
        Messages messages;
        const CHN_ID lChn = ChannelId(tree, "Server Room");
        // The id under the menu, as a right click leaves it.
        {
            MenuCatcher catcher;
            tree.onTreeItemRightClicked(QVariant(static_cast<qlonglong>(lChn)), TREE_NODE_CAMERA, QPoint(10, 10));
        }
        tree.strAnswer = QStringLiteral("Renamed");
        SimControl::FailNext(operation.toStdString(), 1, code);
        // Invoking by name requires OnModifyCamera to be a slot or invokable; DirectConnection
        // runs it before FailNext's single fault could be used by anything else.
        QMetaObject::invokeMethod(&tree, "OnModifyCamera", Qt::DirectConnection);
        // QTRY_COMPARE keeps processing events because the error may reach the bar after the slot
        // returns.
        QTRY_COMPARE(messages.Count(), 1);
        QCOMPARE(messages.lstShown.value(0), TxtErrCode::GetInstance()->GetErrorText(code));
        QCOMPARE(messages.lstKinds.value(0), 0);
        CChannelBean chn;
        QCOMPARE(m_site->svc()->GetChnInfo(lChn, chn), 0);
        QCOMPARE(chn.m_strChnName, std::string("Server Room"));
    }

    // "Default Group" is refused in any letter case, as the second and third rows show; the group
    // keeps its old name and the bar reports the clash.
    void renameGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new name") << "Night Shift" << true;
        QTest::newRow("default group") << "Default Group" << false;
        QTest::newRow("other case") << "dEFAULT gROUP" << false;
    }
    void renameGroup()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        ProbeTree tree;
        Messages messages;
        MenuCatcher catcher("Rename");
        tree.strAnswer = name;
        tree.onTreeItemRightClicked(QVariant(qlonglong(2)), TREE_NODE_GROUP, QPoint(10, 10));
        QCOMPARE(tree.nAsked, 1);
        CGroupBean group;
        QCOMPARE(m_site->svc()->GroupGetElement(2, group), 0);
        if (accepted) {
            QCOMPARE(QString::fromStdString(group.m_strGroupName), name);
            QCOMPARE(messages.Count(), 0);
        } else {
            QCOMPARE(group.m_strGroupName, std::string("Recorders"));
            QTRY_COMPARE(messages.Count(), 1);
            QCOMPARE(messages.lstShown.value(0), QStringLiteral("The name already exists."));
        }
    }

private:
    // Recreated in init and dropped in cleanup, so every test runs on its own logged-in demo site.
    std::unique_ptr<LoggedInSite> m_site;
};

// Expands to the test runner's main for this class; the moc include supplies the meta-object for
// its Q_OBJECT.
TORVEL_TEST_MAIN(TestLiveChnPanel)
#include "tst_live_chn_panel.moc"
