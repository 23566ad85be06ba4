// The resource trees on the demo site: which devices get nodes and what they count, the hooks,
// messages for failed calls and the partial tree that remains, the reload once per burst of tree
// changes (and after showing a panel that was hidden meanwhile), rebuilds that keep the operator's
// checks and filter, clicks on nodes and item buttons, the checked selection, the logical groups
// and destroying a panel while its keyword box has the focus.

#include "TestMain.h"
#include "device_panel.h"
#include "logic_device_panel.h"
#include "pop_info.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

// A panel that counts its loads and lets a test decide its hooks.
class ProbePanel : public DevicePanel
{
public:
    // A checkable panel switches its tree mode in this constructor body. Tests that tick nodes
    // through Qt::CheckStateRole or read checked channels construct it with true; the other tests
    // keep the default mode.
    explicit ProbePanel(bool bCheckable = false, QWidget* parent = nullptr) : DevicePanel(parent)
    {
        if (bCheckable)
            SetTreeMode(true, true, false, false);
    }

    // Tests read the protected model directly. After a reload they fetch it again instead of
    // keeping an earlier pointer.
    TreeModel* Model() const { return m_pModel; }
    // Takes the first TreeViewEx child found, which assumes the panel holds exactly one tree view.
    TreeViewEx* View() const { return findChild<TreeViewEx*>(); }
    // Takes effect at the next load. countsCanBeSwitchedOff sets it before Reload, and the node
    // texts then lose their "(online/total)" suffix.
    void SetShowCount(bool bShow) { m_bShowCount = bShow; }

    QVector<qint64> vecLoadsAt; // when each load ran (ms of the shared clock)
    // Started lazily by the first counted load, so the first entry of vecLoadsAt is about zero.
    // Tests compare later clock.elapsed() readings with the recorded entries.
    QElapsedTimer clock;
    // Returning false drops the device. Writing true into the bool forces a device node even when
    // no channel survives (see hooksDecideNodes). When unset, the base class decides both.
    std::function<bool(const CDeviceBean&, bool&)> filterDevice;
    // Can only refuse a channel. Accepted channels still go through the base filter, which also
    // fills the status icons.
    std::function<bool(const CChannelBean&)> filterChannel;
    // Handed unchanged to every device node.
    QList<TreeItemButton> deviceButtons;
    // When set, replaces the whole load. It receives the panel and its model, so it can build
    // nodes by hand through AddOrgNode.
    std::function<void(DevicePanel&, TreeModel&)> loadTree;

    using DevicePanel::AddOrgNode;

protected:
    // The load is timed before it runs, so each entry marks when a load started. Should the base
    // class load while it is still being constructed, that call reaches DevicePanel::LoadTree and
    // not this override, because C++ sends virtual calls made in a base constructor to the base.
    // Such a load is neither timed nor hooked.
    void LoadTree() override
    {
        // Only the first counted load starts the clock. Every later timestamp is measured from
        // that moment.
        if (!clock.isValid())
            clock.start();
        vecLoadsAt << clock.elapsed();
        // With a hook installed, the base load does not run at all.
        if (loadTree)
            loadTree(*this, *m_pModel);
        else
            DevicePanel::LoadTree();
    }
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override
    {
        // The bool is passed straight through. Without a hook, the base filter alone decides
        // whether the node is forced.
        return filterDevice ? filterDevice(dev, bForceNode) : DevicePanel::FilterDevice(dev, bForceNode);
    }
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override
    {
        // A refused channel never reaches the base filter, so no status icons are computed for it.
        if (filterChannel && !filterChannel(chn))
            return false;
        return DevicePanel::FilterChannel(chn, lstStatusIcon);
    }
    void GetDeviceButtons(const CDeviceBean&, QList<TreeItemButton>& lstButton, QList<QString>&) override
    {
        // Every device gets the same buttons in the same order. The third list is left exactly as
        // the caller passed it.
        lstButton = deviceButtons;
    }
};

// The logical-group variant of the probe. It has a channel hook and a load hook but no load
// timing.
class ProbeLogicPanel : public LogicDevicePanel
{
public:
    // filterChannel is set in the initializer list, before SetTreeMode runs in the body. The hook
    // is therefore already in place for whatever that call triggers;
    // logicalCountsIncludeRefusedChannels reads a filtered tree without calling Rebuild.
    explicit ProbeLogicPanel(std::function<bool(const CChannelBean&)> filter = nullptr)
        : filterChannel(std::move(filter))
    {
        // All four mode flags are off.
        SetTreeMode(false, false, false, false);
    }

    // Exposes the protected model, as in ProbePanel.
    TreeModel* Model() const { return m_pModel; }
    std::function<bool(const CChannelBean&)> filterChannel;
    std::function<void(LogicDevicePanel&, TreeModel&)> loadTree;

    using LogicDevicePanel::AddLogicOrgNode;
    // Lets a test rebuild after installing a load hook or arming a failure, since the panel
    // already built a tree during construction.
    void Rebuild() { RefreshTree(true); }

protected:
    void LoadTree() override
    {
        // With a hook, the base logical load is skipped entirely.
        if (loadTree)
            loadTree(*this, *m_pModel);
        else
            LogicDevicePanel::LoadTree();
    }
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override
    {
        // A refused channel skips the base filter; accepted ones get their status icons from it.
        if (filterChannel && !filterChannel(chn))
            return false;
        return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
    }
};

// The messages the bar was given since the recorder started.
class Messages : public QObject
{
public:
    // Records the bar's messages for the lifetime of the recorder. It must exist before the action
    // under test, or earlier messages go uncounted.
    Messages()
    {
        PopInfo* pBar = PopInfo::GetInstance();
        // The 600000 ms interval keeps later messages waiting behind the first. This is why Count
        // adds the waiting ones to those already shown.
        pBar->SetInterval(600000);
        // Each message the bar displays is logged as its text and its type value. The tests expect
        // type 0 for failed service calls and 1 for the empty-selection prompt.
        connect(pBar, &PopInfo::already_show_msg, this, [this](PopMsg& msg) {
            lstShown << msg.strMsg;
            lstKinds << msg.nType;
        });
    }
    // Releasing the singleton lets the next GetInstance start a fresh bar. cleanup releases it
    // again in case a test never built a recorder.
    ~Messages() override { PopInfo::ReleaseInstance(); }
    // Example: failedCalls with three failures sees one message shown and two waiting, so the
    // count is 3.
    int Count() const { return lstShown.size() + PopInfo::GetInstance()->WaitingCount(); }

    QStringList lstShown;
    QList<int> lstKinds;
};

// Prints one node per line: two spaces per depth level, then the node text, then the children in
// model order. For example, "Headquarters(20/22)" at depth 1 prints as "  Headquarters(20/22)\n".
QString Describe(const TreeItem* item, int nDepth)
{
    QString str = QString(nDepth * 2, QLatin1Char(' ')) + item->m_bean.m_strText + QLatin1Char('\n');
    for (int i = 0; i < item->ChildCount(); ++i)
        str += Describe(item->Child(i), nDepth + 1);
    return str;
}

// The whole tree, one node a line, indented by depth.
QString Describe(TreeModel* model)
{
    QString str;
    for (int r = 0; r < model->rowCount(); ++r)
        str += Describe(static_cast<TreeItem*>(model->index(r, 0).internalPointer()), 0);
    return str;
}

// Returns the first item, in GetAllItems order, whose text starts with the prefix, or nullptr if
// none does. Count suffixes are part of the text, so "NVR-HQ(" picks the device node and not the
// "NVR-HQ Audio" channel.
TreeItem* FindNode(TreeModel* model, const QString& strPrefix)
{
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* item : all) {
        if (item->m_bean.m_strText.startsWith(strPrefix))
            return item;
    }
    return nullptr;
}

// Gives the node's data as a number (a device id on device nodes, a channel id on channel nodes),
// or -1 when no node matches.
qlonglong IdOf(TreeModel* model, const QString& strPrefix)
{
    const TreeItem* item = FindNode(model, strPrefix);
    return item ? item->m_bean.m_varData.toLongLong() : -1;
}

// The expected physical tree of the demo site in Describe's format. Organisation and device nodes
// carry "(online/total)"; channels are bare lines. The root adds up its children: totals
// 22+5+12+4+8+2+2+1+2 plus the two single-channel gates make 60, and online 20+4+11+4+8+2+0+1+2
// plus both gates make 54.
const char* const kDemoTree = "root(54/60)\n"
                              "  Headquarters(20/22)\n"
                              "    Lobby(6/6)\n"
                              "      PTZ Dome(3/3)\n"
                              "        PTZ Dome\n"
                              "        Dome Alarm Input\n"
                              "        PTZ Dome Audio\n"
                              "      鱼眼 Fisheye Hall\n"
                              "      Door Counter\n"
                              "      Lobby Counter\n"
                              "    NVR-HQ(13/15)\n"
                              "      Lobby Entrance\n"
                              "      大厅入口\n"
                              "      Parking Lot\n"
                              "      停车场\n"
                              "      Server Room\n"
                              "      走廊 Corridor\n"
                              "      Loading Dock\n"
                              "      后门 Back Door\n"
                              "      Alarm Input 1\n"
                              "      Alarm Input 2\n"
                              "      Siren\n"
                              "      Strobe Light\n"
                              "      Door Buzzer\n"
                              "      Gate Relay\n"
                              "      NVR-HQ Audio\n"
                              "    人脸 Face Gate\n"
                              "  仓库 Warehouse(4/5)\n"
                              "    NVR-Warehouse(4/5)\n"
                              "      Aisle 1\n"
                              "      Aisle 2\n"
                              "      货架区 Racks\n"
                              "      Yard\n"
                              "      NVR-Warehouse Audio\n"
                              "  Perimeter(11/12)\n"
                              "    车牌 Plate Gate\n"
                              "    Back Gate Cam\n"
                              "    Alarm Host(4/4)\n"
                              "      Partition 1\n"
                              "      Zone 1\n"
                              "      Zone 2\n"
                              "      Zone 3\n"
                              "    Door Controller(3/3)\n"
                              "      Main Door\n"
                              "      Side Door\n"
                              "      Door Bell\n"
                              "    Plate Camera North(3/3)\n"
                              "      North Gate, Lane 1\n"
                              "      North Gate, Lane 2\n"
                              "      北门 North Gate Exit\n"
                              "  Decoder-01(4/4)\n"
                              "    Output 1\n"
                              "    Output 2\n"
                              "    Output 3\n"
                              "    Output 4\n"
                              "  ADU-01(8/8)\n"
                              "    HDMI 1\n"
                              "    HDMI 2\n"
                              "    HDMI 3\n"
                              "    HDMI 4\n"
                              "    HDMI 5\n"
                              "    HDMI 6\n"
                              "    HDMI 7\n"
                              "    HDMI 8\n"
                              "  Decoder Card-01(2/2)\n"
                              "    Card Output 1\n"
                              "    Card Output 2\n"
                              "  Decoder-02(0/2)\n"
                              "    Output 1\n"
                              "    Output 2\n"
                              "  NVR-Mall(1/1)\n"
                              "    Mall Concourse\n"
                              "  商场北门 North Gate\n"
                              "  South Gate\n"
                              "  Mall Escalators(2/2)\n"
                              "    Escalator Up\n"
                              "    Escalator Down\n";

} // namespace

// Every slot runs against a site created and logged in by init and torn down by cleanup.
class TestDevicePanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void physicalTreeFollowsTheDeviceRules();
    void nodeTypesAndIcons();
    void countsCanBeSwitchedOff();
    void deviceIcons_data();
    void deviceIcons();
    void cloudDevicesAndUpgradeNotice();
    void hooksDecideNodes();
    void organisationBelowItselfIsNotEnteredAgain();

    void failedCalls_data();
    void failedCalls();

    void burstOfTreeChangesReloadsOnce();
    void longBurstReloadsOnceAfterItsLastChange();
    void hiddenPanelReloadsAfterShow();
    void reloadKeepsChecksFilterAndExpansion();
    void reloadKeepsTheCurrentNode();
    void reloadFromScratchDropsState();

    void clicksOnNodesAndButtons();
    void currentIdAndSelectChannel();
    void checkedSelection();

    void logicalTree();
    void logicalCountsIncludeRefusedChannels();
    void logicalGroupCycleIsCutOff();
    void logicalFailures_data();
    void logicalFailures();

    void destroyWithFocusedSearchBox_data();
    void destroyWithFocusedSearchBox();

private:
    // Owned by the test object and replaced for each slot.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestDevicePanel::init()
{
    // A new site per slot, so each slot starts from a fresh site object. The login is checked
    // before anything else runs.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestDevicePanel::cleanup()
{
    // The pop bar goes first, then the site. A bar left over by one slot must not carry its
    // messages or interval into the next.
    PopInfo::ReleaseInstance();
    m_pSite.reset();
}

void TestDevicePanel::physicalTreeFollowsTheDeviceRules()
{
    ProbePanel panel;
    // Reload goes through ProbePanel::LoadTree. With no hooks set, this is the base load counted
    // once.
    panel.Reload();
    // Devices other than recorders with one channel have no node of their own; channel types
    // 5 and 8 (the decoder's local inputs) neither get nodes nor count; "root" for id 1.
    QCOMPARE(Describe(panel.Model()), QString::fromUtf8(kDemoTree));
    // The top-level rows are open after a load.
    QVERIFY(panel.View()->isExpanded(panel.Model()->index(0, 0)));
}

void TestDevicePanel::nodeTypesAndIcons()
{
    ProbePanel panel;
    panel.Reload();
    TreeModel* m = panel.Model();
    // Both helpers expect the named node to exist in the freshly loaded tree.
    auto type = [m](const char* name) { return FindNode(m, QString::fromUtf8(name))->m_bean.m_nNodeType; };
    auto icon = [m](const char* name) { return FindNode(m, QString::fromUtf8(name))->m_strIcon; };
    QCOMPARE(type("Headquarters"), int(TREE_NODE_ORG));
    // The trailing "(" selects the device node, since "NVR-HQ Audio" shares the prefix.
    QCOMPARE(type("NVR-HQ("), int(TREE_NODE_DEVICE));
    QCOMPARE(type("Lobby Entrance"), int(TREE_NODE_CAMERA));
    QCOMPARE(type("Output 1"), int(TREE_NODE_DECODE));
    QCOMPARE(type("Alarm Input 1"), int(TREE_NODE_ALARM_IN));
    // Door Bell sits under Door Controller but is typed as an alarm input. Partition 1 and Main
    // Door get the access-point and door types.
    QCOMPARE(type("Door Bell"), int(TREE_NODE_ALARM_IN));
    QCOMPARE(type("Siren"), int(TREE_NODE_ALARM_OUT));
    QCOMPARE(type("NVR-HQ Audio"), int(TREE_NODE_DEV_AUDIO));
    QCOMPARE(type("PTZ Dome Audio"), int(TREE_NODE_CAM_AUDIO));
    QCOMPARE(type("Partition 1"), int(TREE_NODE_ACCESS_POINT));
    QCOMPARE(type("Main Door"), int(TREE_NODE_DOOR));
    QCOMPARE(icon("Headquarters"), QStringLiteral(":/pic/widget/org_normal.png"));
    QCOMPARE(icon("NVR-HQ("), QStringLiteral(":/pic/tree_node/dev_nvr.png"));
    // Back Gate Cam and Loading Dock are the offline channels behind Perimeter(11/12) and part of
    // NVR-HQ(13/15). Both show the offline video icon.
    QCOMPARE(icon("Back Gate Cam"), QStringLiteral(":/pic/tree_node/chn_video_offline.png"));
    QCOMPARE(icon("Loading Dock"), QStringLiteral(":/pic/tree_node/chn_video_offline.png"));
    // The PTZ dome's device node has the same prefix as its channel, so the "(" is needed here
    // too. Alarm Host and Door Controller share one device icon.
    QCOMPARE(icon("PTZ Dome("), QStringLiteral(":/pic/tree_node/dev_ipc.png"));
    QCOMPARE(icon("Alarm Host"), QStringLiteral(":/pic/tree_node/dev_da.png"));
    QCOMPARE(icon("Door Controller"), QStringLiteral(":/pic/tree_node/dev_da.png"));
    QCOMPARE(icon("Decoder-01"), QStringLiteral(":/pic/tree_node/dev_dc.png"));
    const TreeItem* dock = FindNode(m, QStringLiteral("Loading Dock"));
    // The bean keeps the channel's state value (2020 here) while the status icon list stays empty.
    // An order of 7 matches Loading Dock's place as the seventh child listed under NVR-HQ.
    QCOMPARE(dock->m_bean.m_nState, 2020);
    QVERIFY(dock->m_lstStatusIcon.isEmpty());
    QCOMPARE(dock->m_bean.m_nOrder, 7);
}

void TestDevicePanel::countsCanBeSwitchedOff()
{
    ProbePanel panel;
    // Must be set before the load; it only affects the texts built by that load.
    panel.SetShowCount(false);
    panel.Reload();
    QVERIFY(FindNode(panel.Model(), QStringLiteral("Headquarters")));
    QCOMPARE(FindNode(panel.Model(), QStringLiteral("Headquarters"))->m_bean.m_strText, QStringLiteral("Headquarters"));
    // The prefix "NVR-HQ" also matches "NVR-HQ Audio". This check relies on the device node coming
    // first in GetAllItems' order.
    QCOMPARE(FindNode(panel.Model(), QStringLiteral("NVR-HQ"))->m_bean.m_strText, QStringLiteral("NVR-HQ"));
}

void TestDevicePanel::deviceIcons_data()
{
    // Each row sets NVR-Warehouse to a status value and names the device icon expected for it.
    // Only the row named "unreachable" expects the offline icon.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::newRow("online") << 0 << QStringLiteral(":/pic/tree_node/dev_nvr.png");
    QTest::newRow("server mode") << 2014 << QStringLiteral(":/pic/tree_node/dev_nvr.png");
    QTest::newRow("alarm binding failed") << 5095 << QStringLiteral(":/pic/tree_node/dev_nvr.png");
    QTest::newRow("unreachable") << 5023 << QStringLiteral(":/pic/tree_node/dev_nvr_offline.png");
}

void TestDevicePanel::deviceIcons()
{
    QFETCH(int, status);
    QFETCH(QString, icon);
    ProbePanel panel;
    panel.Reload();
    // The id comes from the first load; the status change only shows after the second Reload.
    const qlonglong lDev = IdOf(panel.Model(), QStringLiteral("NVR-Warehouse("));
    QCOMPARE(SimControl::SetDeviceStatus(lDev, status), 0);
    panel.Reload();
    const TreeItem* dev = FindNode(panel.Model(), QStringLiteral("NVR-Warehouse("));
    QCOMPARE(dev->m_strIcon, icon);
    // Its channels follow the device: the counts read online channels only.
    const bool bOnline = status != 5023;
    // In the demo tree this recorder reads 4/5. Once its status is set to a non-offline value, all
    // five channels count as online; the offline case drops the count to 0/5.
    QCOMPARE(dev->m_bean.m_strText,
             bOnline ? QStringLiteral("NVR-Warehouse(5/5)") : QStringLiteral("NVR-Warehouse(0/5)"));
}

void TestDevicePanel::cloudDevicesAndUpgradeNotice()
{
    CDeviceBean cloud;
    cloud.m_strName = "Cloud Cam";
    cloud.m_strIp = "10.1.2.3";
    cloud.m_nDevType = 36870;
    cloud.m_lOrgId = 5;
    // Both devices go into organisation 5 through the site's service. A result of 0 means the add
    // succeeded, so the Reload below sees them.
    QCOMPARE(m_pSite->svc()->DevAddElement(cloud, -1), 0);
    CDeviceBean nvr;
    nvr.m_strName = "NVR-Upgrade";
    nvr.m_strIp = "10.1.2.4";
    nvr.m_nDevType = 1;
    // The upgrade flag is what changes the icon checked further down.
    nvr.m_bUpgrade = 1;
    nvr.m_lOrgId = 5;
    QCOMPARE(m_pSite->svc()->DevAddElement(nvr, -1), 0);

    ProbePanel panel;
    // Loads after the two additions so the new devices are part of the tree.
    panel.Reload();
    // The cloud camera's only channel sits under the organisation with the cloud sign over it.
    const TreeItem* chn = FindNode(panel.Model(), QStringLiteral("Cloud Cam"));
    QVERIFY(chn);
    QCOMPARE(chn->m_bean.m_nNodeType, int(TREE_NODE_CAMERA));
    QCOMPARE(chn->m_lstStatusIcon, QList<QString>({QStringLiteral(":/pic/status/cloud_sign.png")}));
    // An ordinary camera gets no status icon, so the cloud sign comes from the added device alone.
    QVERIFY(FindNode(panel.Model(), QStringLiteral("Lobby Entrance"))->m_lstStatusIcon.isEmpty());
    // A recorder with one channel has a node; an available upgrade changes its icon.
    const TreeItem* dev = FindNode(panel.Model(), QStringLiteral("NVR-Upgrade("));
    QVERIFY(dev);
    QCOMPARE(dev->m_strIcon, QStringLiteral(":/pictorvel/tree_node/refresh_dev_notify.png"));
    // Unlike the cloud camera, whose single channel hangs directly under the organisation, this
    // recorder keeps its own node with its one channel below it.
    QCOMPARE(dev->ChildCount(), 1);
}

void TestDevicePanel::hooksDecideNodes()
{
    ProbePanel panel;
    // A forced node for the fisheye camera, kept although its channel is refused; the door
    // controller left out; the PTZ dome (3 channels) loses all of them and with them its node.
    panel.filterDevice = [](const CDeviceBean& dev, bool& bForce) {
        // Written on every call, so no device other than the fisheye is ever forced.
        bForce = dev.m_strName == "Fisheye Hall";
        return dev.m_strName != "Door Controller";
    };
    panel.filterChannel = [](const CChannelBean& chn) {
        // Refuses any name containing "Fisheye" ("鱼眼 Fisheye Hall"), names starting with "PTZ
        // Dome" (the dome's video and audio channels), and "Dome Alarm Input" by exact name.
        return chn.m_strChnName.find("Fisheye") == std::string::npos && chn.m_strChnName.find("PTZ Dome") != 0 &&
               chn.m_strChnName != "Dome Alarm Input";
    };
    panel.Reload();
    TreeModel* m = panel.Model();
    const TreeItem* fisheye = FindNode(m, QStringLiteral("Fisheye Hall"));
    QVERIFY(fisheye);
    // The forced node shows the device's name, not its channel's name, and counts 0/0 because its
    // only channel was refused.
    QCOMPARE(fisheye->m_bean.m_strText, QStringLiteral("Fisheye Hall(0/0)"));
    QCOMPARE(fisheye->m_bean.m_nNodeType, int(TREE_NODE_DEVICE));
    QCOMPARE(fisheye->ChildCount(), 0);
    QVERIFY(!FindNode(m, QStringLiteral("PTZ Dome")));
    QVERIFY(!FindNode(m, QStringLiteral("Door Controller")));
    QVERIFY(!FindNode(m, QStringLiteral("Main Door")));
    // Lobby started at 6/6. Three dome channels are gone and the fisheye counts nothing, which
    // leaves Door Counter and Lobby Counter: 2/2.
    QVERIFY(FindNode(m, QStringLiteral("Lobby(2/2)")));
    // Dropping Door Controller's three channels turns Perimeter(11/12) into 8/9.
    QVERIFY(FindNode(m, QStringLiteral("Perimeter(8/9)")));

    // An organisation whose devices all end without nodes has no node either.
    panel.filterChannel = [](const CChannelBean& chn) {
        // The two counters are refused and the two remaining Lobby devices are dropped below, so
        // nothing is left in Lobby.
        return chn.m_strChnName != "Door Counter" && chn.m_strChnName != "Lobby Counter";
    };
    panel.filterDevice = [](const CDeviceBean& dev, bool& bForce) {
        bForce = false;
        return dev.m_strName != "PTZ Dome" && dev.m_strName != "Fisheye Hall";
    };
    panel.Reload();
    QVERIFY(!FindNode(panel.Model(), QStringLiteral("Lobby(")));
    // Without Lobby, Headquarters counts NVR-HQ's 13/15 plus Face Gate's 1/1, giving 14/16.
    QVERIFY(FindNode(panel.Model(), QStringLiteral("Headquarters(14/16)")));
}

void TestDevicePanel::organisationBelowItselfIsNotEnteredAgain()
{
    // An organisation listed again below itself is not descended into a second time.
    ProbePanel panel;
    // Builds a top node carrying organisation id 3 by hand, then adds organisation 2
    // (Headquarters) under it. Lobby, id 3 here, is then an ancestor of its own place and is
    // skipped.
    panel.loadTree = [&panel](DevicePanel&, TreeModel& model) {
        TreeItem prototype;
        prototype.m_bean.m_varData = qlonglong(3);
        prototype.m_bean.m_nNodeType = TREE_NODE_ORG;
        prototype.m_bean.m_strText = QStringLiteral("Lobby above");
        // The prototype's text is used as given; it has no "(" so it cannot match the "Lobby("
        // check below.
        TreeItem* above = model.AddItem(prototype, nullptr);
        COrgBean hq;
        // 0 from the service manager means the Headquarters record was found.
        QCOMPARE(CServiceManager::GetInstance()->OrgGetOrgBean(2, hq), 0);
        // Both counters start at zero; AddOrgNode reports the organisation's online and total
        // counts through them.
        int nOnline = 0;
        int nTotal = 0;
        // QVERIFY and QCOMPARE inside this lambda return from the lambda only; the failure is
        // still recorded for the slot.
        QVERIFY(panel.AddOrgNode(hq, above, nOnline, nTotal));
        // Headquarters without Lobby: 22-6 = 16 total and 20-6 = 14 online.
        QCOMPARE(nTotal, 16);
        QCOMPARE(nOnline, 14);
    };
    panel.Reload();
    QVERIFY(FindNode(panel.Model(), QStringLiteral("Headquarters(14/16)")));
    QVERIFY(!FindNode(panel.Model(), QStringLiteral("Lobby(")));
}

void TestDevicePanel::failedCalls_data()
{
    // operation is the service call made to fail and failures is how many calls in a row fail.
    // missing must not appear in the tree; present must appear, and an empty value skips that
    // check.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("present");

    // The first organisation call fails: nothing to show.
    QTest::newRow("organisations") << QStringLiteral("OrgGetOrgList") << 1 << QStringLiteral("root") << QString();
    // The root's devices fail: the root and everything below it are lost.
    QTest::newRow("devices of the root") << QStringLiteral("OrgGetDevList") << 1 << QStringLiteral("Headquarters")
                                         << QString();
    // The first device read is the PTZ dome: its video channel alone is lost.
    QTest::newRow("one channel type") << QStringLiteral("DevGetChannelList") << 1 << QStringLiteral("PTZ Dome\n")
                                      << QStringLiteral("PTZ Dome(2/2)");
    // With its video channel and alarm input lost the dome keeps one channel: no device node.
    QTest::newRow("three channel types") << QStringLiteral("DevGetChannelList") << 3 << QStringLiteral("PTZ Dome(")
                                         << QStringLiteral("Lobby(4/4)\n      PTZ Dome Audio\n");
}

void TestDevicePanel::failedCalls()
{
    QFETCH(QString, operation);
    QFETCH(int, failures);
    QFETCH(QString, missing);
    QFETCH(QString, present);

    ProbePanel panel;
    Messages messages;
    // Arms the simulated service before the load so the first matching calls return a timeout.
    SimControl::FailNext(operation.toStdString(), failures, SVC_ERR_TIMEOUT);
    panel.Reload();
    const QString strTree = Describe(panel.Model());
    // One message per failed call, whether shown or still waiting.
    QCOMPARE(messages.Count(), failures);
    QCOMPARE(messages.lstShown.value(0), TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_TIMEOUT));
    QCOMPARE(messages.lstKinds.value(0), 0);
    // A trailing newline marks a channel line. It is searched with eight spaces in front, so only
    // a depth-4 "PTZ Dome" line counts, not "PTZ Dome(2/2)" or "PTZ Dome Audio".
    if (missing.endsWith(QLatin1Char('\n')))
        QVERIFY2(!strTree.contains(QStringLiteral("        ") + missing), qPrintable(strTree));
    else
        QVERIFY2(!strTree.contains(missing), qPrintable(strTree));
    // Rows whose failure loses the whole tree leave present empty, so the check on the remaining
    // tree is skipped for them.
    if (!present.isEmpty()) {
        QVERIFY2(strTree.contains(present), qPrintable(strTree));
        // The rest of the tree is there.
        QVERIFY(strTree.contains(QStringLiteral("NVR-HQ(13/15)")));
    }
}

void TestDevicePanel::burstOfTreeChangesReloadsOnce()
{
    ProbePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The show itself reloads once.
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 1; }));

    // The burst opens here. Load times below are measured from this moment.
    const qint64 tFirst = panel.clock.elapsed();
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    QVERIFY(WaitFor([&] { return panel.clock.elapsed() >= tFirst + 100; }));
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    // Other events and other groups change nothing.
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS));
    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(EVENT_ORG_TREE));
    // Only the two org-tree events of the device group may lead to a reload. A size of exactly 2,
    // confirmed later by the count of 3, shows they produced just one.
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 2; }, 3000));
    // 450 rather than 500 leaves room for timer slack.
    QVERIFY2(panel.vecLoadsAt.at(1) >= tFirst + 450, qPrintable(QString::number(panel.vecLoadsAt.at(1) - tFirst)));

    // A reload asked for now lands 500 ms later; a second reload of the burst would come first.
    const qint64 tAsk = panel.clock.elapsed();
    panel.DelayRefresh();
    QVERIFY(WaitFor([&] { return !panel.vecLoadsAt.isEmpty() && panel.vecLoadsAt.last() >= tAsk + 450; }, 3000));
    // Three loads in all: the one from the show, one for the burst, and the one asked for here.
    QCOMPARE(panel.vecLoadsAt.size(), 3);
}

// Changes spread over longer than the reload delay still cost one reload, after the last of
// them; changes that never pause still reach the tree every two seconds.
void TestDevicePanel::longBurstReloadsOnceAfterItsLastChange()
{
    ProbePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 1; }));

    qint64 tLast = 0;
    for (int i = 0; i < 4; ++i) {
        // The next slot is fixed before raising the event, so the changes stay 300 ms apart
        // however long delivery takes.
        const qint64 tNext = panel.clock.elapsed() + 300;
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
        // Waiting for delivery and running the event loop means tLast is read only after the panel
        // has handled the change.
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
        tLast = panel.clock.elapsed();
        QVERIFY(WaitFor([&] { return panel.clock.elapsed() >= tNext; }));
    }
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 2; }, 3000));
    // Each change came before the previous delay ran out, so the single reload lands at least 450
    // ms after the last one.
    QVERIFY2(panel.vecLoadsAt.at(1) >= tLast + 450, qPrintable(QString::number(panel.vecLoadsAt.at(1) - tLast)));
    // A further 600 ms without a new load shows the burst produced no second reload.
    QTest::qWait(600);
    QCOMPARE(panel.vecLoadsAt.size(), 2);

    // A change every 200 ms for three seconds: a reload lands while they still come.
    const qint64 tFirst = panel.clock.elapsed();
    while (panel.clock.elapsed() < tFirst + 3000) {
        const qint64 tNext = panel.clock.elapsed() + 200;
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
        QVERIFY(WaitFor([&] { return panel.clock.elapsed() >= tNext; }));
    }
    // Index 2 is the first load after this second burst began; it has to land before the changes
    // stop.
    QVERIFY(panel.vecLoadsAt.size() >= 3);
    QVERIFY2(panel.vecLoadsAt.at(2) < tFirst + 3000, qPrintable(QString::number(panel.vecLoadsAt.at(2) - tFirst)));
}

void TestDevicePanel::hiddenPanelReloadsAfterShow()
{
    ProbePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 1; }));
    // Hidden before the change, so the change arrives while the panel is not visible.
    panel.hide();

    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    QVERIFY(SimControl::WaitEventsDelivered());
    // The event has reached the panel before it is shown again.
    QCoreApplication::processEvents();
    const qint64 tShow = panel.clock.elapsed();
    panel.show();
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 2; }, 3000));
    // After showing, the pending reload comes within 450 ms instead of waiting out the usual
    // delay.
    QVERIFY(panel.vecLoadsAt.at(1) - tShow < 450);

    const qint64 tAsk = panel.clock.elapsed();
    panel.DelayRefresh();
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.last() >= tAsk + 450; }, 3000));
    // The size of 3 shows that showing the panel left no second, delayed reload behind.
    QCOMPARE(panel.vecLoadsAt.size(), 3);
}

void TestDevicePanel::reloadKeepsChecksFilterAndExpansion()
{
    QWidget window;
    auto* pLayout = new QVBoxLayout(&window);
    // The checkable mode is needed for the Qt::CheckStateRole ticks below.
    auto* pPanel = new ProbePanel(true, &window);
    pLayout->addWidget(pPanel);
    window.resize(300, 500);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // At least one load, since the count depends on what runs while the panel is built and shown.
    QVERIFY(WaitFor([&] { return pPanel->vecLoadsAt.size() >= 1; }));
    TreeModel* m = pPanel->Model();

    const QModelIndex hq = m->GetItemIndex(FindNode(m, QStringLiteral("Headquarters")));
    pPanel->View()->expand(hq);
    m->setData(m->GetItemIndex(FindNode(m, QStringLiteral("Parking Lot"))), Qt::Checked, Qt::CheckStateRole);
    m->setData(m->GetItemIndex(FindNode(m, QStringLiteral("Alarm Host"))), Qt::Checked, Qt::CheckStateRole);
    QList<CHN_ID> lstBefore;
    QVERIFY(pPanel->GetCheckedChannels(lstBefore, false));
    // Parking Lot is one channel and Alarm Host contributes four (Partition 1 and Zones 1-3): 5.
    QCOMPARE(lstBefore.size(), 5);

    // Keywords typed into the box filter the tree and are applied again after the reload.
    auto* pBox = pPanel->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    pBox->setFocus(Qt::MouseFocusReason);
    // Focus arrives through the window system, so the check is polled until it holds.
    QTRY_VERIFY(pBox->hasFocus());
    QTest::keyClicks(pBox, QStringLiteral("zone"));
    // A node counts as shown only if neither its row nor any ancestor row is hidden. A missing
    // node gives an invalid index and yields false. m is captured by reference, so the lambda uses
    // the model fetched again after the reload.
    auto shown = [&](const QString& prefix) {
        const QModelIndex i = m->GetItemIndex(FindNode(m, prefix));
        for (QModelIndex p = i; p.isValid(); p = p.parent()) {
            if (pPanel->View()->isRowHidden(p.row(), p.parent()))
                return false;
        }
        return i.isValid();
    };
    QVERIFY(shown(QStringLiteral("Zone 2")));
    QVERIFY(!shown(QStringLiteral("Parking Lot")));

    const int nLoads = pPanel->vecLoadsAt.size();
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    QVERIFY(WaitFor([&] { return pPanel->vecLoadsAt.size() == nLoads + 1; }, 3000));
    // The model is fetched again after the load rather than trusting the earlier pointer.
    m = pPanel->Model();
    QList<CHN_ID> lstAfter;
    QVERIFY(pPanel->GetCheckedChannels(lstAfter, false));
    // The same channels in the same order, taken from the rebuilt tree.
    QCOMPARE(lstAfter, lstBefore);
    QVERIFY(shown(QStringLiteral("Zone 2")));
    QVERIFY(!shown(QStringLiteral("Parking Lot")));
    QCOMPARE(pBox->text(), QStringLiteral("zone"));
    pBox->clear();
    // Clearing the box unhides rows without another load.
    QVERIFY(shown(QStringLiteral("Parking Lot")));
}

void TestDevicePanel::reloadKeepsTheCurrentNode()
{
    ProbePanel panel;
    // The panel is never shown. A small size makes the expanded tree taller than the view, so it
    // can scroll.
    panel.resize(200, 200);
    // Opened node by node, as the operator does (an expand-all is not remembered).
    QList<TreeItem*> all;
    panel.Model()->GetAllItems(nullptr, all);
    for (TreeItem* item : all) {
        if (item->HasChildren())
            panel.View()->expand(panel.Model()->GetItemIndex(item));
    }
    const qlonglong lYard = IdOf(panel.Model(), QStringLiteral("Yard"));
    panel.OnSetSelectChn(lYard);
    QCOMPARE(panel.GetCurrentId(TREE_NODE_CAMERA), lYard);
    // nScroll > 0 proves the view really scrolled, so the comparison after the reload means
    // something.
    panel.View()->verticalScrollBar()->setValue(12);
    const int nScroll = panel.View()->verticalScrollBar()->value();
    QVERIFY(nScroll > 0);
    panel.DelayRefresh();
    // One counted load: the delayed reload asked for just above.
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 1; }, 3000));
    QCOMPARE(panel.GetCurrentId(TREE_NODE_CAMERA), lYard);
    QCOMPARE(panel.View()->verticalScrollBar()->value(), nScroll);
}

void TestDevicePanel::reloadFromScratchDropsState()
{
    ProbePanel panel(true);
    TreeModel* m = panel.Model();
    // Yard is ticked on the model the panel built at construction.
    m->setData(m->GetItemIndex(FindNode(m, QStringLiteral("Yard"))), Qt::Checked, Qt::CheckStateRole);
    panel.Reload();
    QList<CHN_ID> lst;
    // Created after Reload, so only messages from the calls below are recorded.
    Messages messages;
    // With true, an empty selection returns false and shows the prompt with type value 1.
    QVERIFY(!panel.GetCheckedChannels(lst, true));
    QVERIFY(lst.isEmpty());
    QCOMPARE(messages.lstShown, QStringList({QStringLiteral("Please select at least one channel.")}));
    QCOMPARE(messages.lstKinds, QList<int>({1}));
    QList<DEV_ID> lstDev;
    QVERIFY(!panel.GetCheckedDevices(lstDev, false));
    // With false, an empty device selection returns false without a message; with true it adds
    // one.
    QCOMPARE(messages.Count(), 1);
    QVERIFY(!panel.GetCheckedDevices(lstDev, true));
    QCOMPARE(messages.Count(), 2);
}

void TestDevicePanel::clicksOnNodesAndButtons()
{
    ProbePanel panel;
    // Every device gets two buttons: first the refresh icon, then the add icon.
    panel.deviceButtons = {{2, QStringLiteral(":/pic/button/refresh_normal.png")},
                           {0, QStringLiteral(":/pic/button/add_normal.png")}};
    panel.resize(300, 900);
    panel.Reload();
    panel.View()->expandAll();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(WaitFor([&] { return panel.vecLoadsAt.size() == 1; }));
    // Expanded again once the window is exposed, so the NVR-Warehouse row has a visual rectangle
    // for the clicks.
    panel.View()->expandAll();
    TreeModel* m = panel.Model();
    TreeItem* dev = FindNode(m, QStringLiteral("NVR-Warehouse("));
    QCOMPARE(dev->m_lstButton.size(), 2);
    // Where the delegate's last paint put the buttons; no paint runs between this and a click.
    auto click = [&](int x, int y) {
        // Put back before every click. With buttons starting at x=80, x=90 lands on the first
        // button, x=110 on the second, and x=70 before both.
        dev->m_nButtonStart = 80;
        QTest::mouseClick(panel.View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    };

    QStringList lstSignals;
    connect(&panel, &DevicePanel::refresh_device_chn, this,
            [&](DEV_ID id) { lstSignals << QStringLiteral("refresh %1").arg(id); });
    connect(&panel, &DevicePanel::open_collect_dialog, this,
            [&](CHN_ID id) { lstSignals << QStringLiteral("collect %1").arg(id); });
    connect(&panel, &DevicePanel::sel_changed, this, [&]() { lstSignals << QStringLiteral("sel"); });

    QWidget* vp = panel.View()->viewport();
    // All clicks use the device row's vertical centre; only x changes.
    const int y = panel.View()->visualRect(m->GetItemIndex(dev)).center().y();
    const qlonglong lDev = dev->m_bean.m_varData.toLongLong();
    click(90, y);
    click(110, y);
    click(70, y);
    // A button click reports its action before the selection change. A click beside the buttons
    // only changes the selection. The second button's signal carries the device id.
    QCOMPARE(lstSignals,
             QStringList({QStringLiteral("refresh %1").arg(lDev), QStringLiteral("sel"),
                          QStringLiteral("collect %1").arg(lDev), QStringLiteral("sel"), QStringLiteral("sel")}));

    // Hovering a button names it.
    dev->m_nButtonStart = 80;
    QMouseEvent move(QEvent::MouseMove, QPoint(90, y), vp->mapToGlobal(QPoint(90, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    // The tooltip appears asynchronously, so it is polled. x=90 is over the first button.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Refresh"));
    QToolTip::hideText();

    // A double click only reports a changed selection.
    lstSignals.clear();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(70, y), vp->mapToGlobal(QPoint(70, y)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &dbl);
    // Only the selection signal, with no button action.
    QCOMPARE(lstSignals, QStringList({QStringLiteral("sel")}));
}

void TestDevicePanel::currentIdAndSelectChannel()
{
    ProbePanel panel;
    TreeModel* m = panel.Model();
    // Nothing is current yet, so -1 comes back.
    QCOMPARE(panel.GetCurrentId(TREE_NODE_CAMERA), qint64(-1));
    const qlonglong lDev = IdOf(m, QStringLiteral("NVR-HQ("));
    m->SetCurrentItem(QVariant(lDev), TREE_NODE_DEVICE);
    // The current node is a device, so asking for a camera id gives -1. The id is returned only
    // for the node type asked for.
    QCOMPARE(panel.GetCurrentId(TREE_NODE_CAMERA), qint64(-1));
    QCOMPARE(panel.GetCurrentId(TREE_NODE_DEVICE), lDev);
    // A channel id of -1 leaves the current node unchanged.
    panel.OnSetSelectChn(-1);
    QCOMPARE(panel.GetCurrentId(TREE_NODE_DEVICE), lDev);
    const qlonglong lChn = IdOf(m, QStringLiteral("Server Room"));
    panel.OnSetSelectChn(lChn);
    QCOMPARE(panel.GetCurrentId(TREE_NODE_CAMERA), lChn);
}

void TestDevicePanel::checkedSelection()
{
    ProbePanel panel(true);
    TreeModel* m = panel.Model();
    // Door Controller (doors and a bell) first in the tree's order of clicks, then NVR-HQ.
    m->setData(m->GetItemIndex(FindNode(m, QStringLiteral("Door Controller"))), Qt::Checked, Qt::CheckStateRole);
    // Checked after Door Controller, yet its channels and its device come first in the results
    // below.
    m->setData(m->GetItemIndex(FindNode(m, QStringLiteral("NVR-HQ("))), Qt::Checked, Qt::CheckStateRole);
    QList<CHN_ID> lst;
    QVERIFY(panel.GetCheckedChannels(lst, true));
    QStringList lstNames;
    for (CHN_ID id : lst) {
        CChannelBean chn;
        // Channel ids are turned into names through the site's service.
        QCOMPARE(m_pSite->svc()->GetChnInfo(id, chn), 0);
        lstNames << QString::fromStdString(chn.m_strChnName);
    }
    // Video channels, then alarm inputs (in tree order), outputs, audio, doors.
    QCOMPARE(lstNames, QStringList({"Lobby Entrance", "大厅入口", "Parking Lot", "停车场", "Server Room",
                                    "走廊 Corridor", "Loading Dock", "后门 Back Door", "Alarm Input 1", "Alarm Input 2",
                                    "Door Bell", "Siren", "Strobe Light", "Door Buzzer", "Gate Relay", "NVR-HQ Audio",
                                    "Main Door", "Side Door"}));
    QList<DEV_ID> lstDev;
    QVERIFY(panel.GetCheckedDevices(lstDev, true));
    QCOMPARE(lstDev, QList<DEV_ID>({IdOf(m, QStringLiteral("NVR-HQ(")), IdOf(m, QStringLiteral("Door Controller"))}));

    // Restoring the checks of an owner: only what is listed, by type.
    panel.SetCheckedItems({IdOf(m, QStringLiteral("Yard")), IdOf(m, QStringLiteral("Siren"))}, TREE_NODE_CAMERA, true);
    QVERIFY(panel.GetCheckedChannels(lst, false));
    QCOMPARE(lst, QList<CHN_ID>({IdOf(m, QStringLiteral("Yard"))}));
    QSignalSpy spy(&panel, &DevicePanel::check_changed);
    panel.ClearChecked();
    // ClearChecked and each later model tick emit check_changed once.
    QCOMPARE(spy.count(), 1);
    QVERIFY(!panel.GetCheckedChannels(lst, false));
    m->setData(m->GetItemIndex(FindNode(m, QStringLiteral("Yard"))), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(spy.count(), 2);
    panel.RestoreLastCheck();
    // The tick made after ClearChecked is not kept by RestoreLastCheck.
    QVERIFY(!panel.GetCheckedChannels(lst, false));
}

void TestDevicePanel::logicalTree()
{
    // The constructor already built the tree; no Rebuild is needed before reading it.
    ProbeLogicPanel panel;
    const QString strTree = Describe(panel.Model());
    QVERIFY2(strTree.startsWith(QString::fromUtf8(kDemoTree)), qPrintable(strTree));
    // Monitoring Center holds Entrances (4/4) and ten direct channels, Loading Dock being offline:
    // 13/14. A channel can sit in more than one group, as Lobby Entrance does.
    QCOMPARE(strTree.mid(QString::fromUtf8(kDemoTree).size()), QString::fromUtf8("Monitoring Center(13/14)\n"
                                                                                 "  Entrances(4/4)\n"
                                                                                 "    Lobby Entrance\n"
                                                                                 "    大厅入口\n"
                                                                                 "    PTZ Dome\n"
                                                                                 "    车牌 Plate Gate\n"
                                                                                 "  Lobby Entrance\n"
                                                                                 "  大厅入口\n"
                                                                                 "  Parking Lot\n"
                                                                                 "  停车场\n"
                                                                                 "  Server Room\n"
                                                                                 "  走廊 Corridor\n"
                                                                                 "  Loading Dock\n"
                                                                                 "  后门 Back Door\n"
                                                                                 "  PTZ Dome\n"
                                                                                 "  人脸 Face Gate\n"));
    const TreeItem* group = FindNode(panel.Model(), QStringLiteral("Monitoring Center"));
    QCOMPARE(group->m_bean.m_nNodeType, int(TREE_NODE_GROUP));
    QCOMPARE(group->m_strIcon, QStringLiteral(":/pic/widget/org_normal.png"));
    // Child 1 is Lobby Entrance, an online camera, so it gets the online video icon.
    QCOMPARE(group->Child(1)->m_bean.m_nNodeType, int(TREE_NODE_CAMERA));
    QCOMPARE(group->Child(1)->m_strIcon, QStringLiteral(":/pic/tree_node/chn_video.png"));
}

void TestDevicePanel::logicalCountsIncludeRefusedChannels()
{
    // Only channels with Latin names get nodes; the counts still take every channel listed.
    ProbeLogicPanel panel([](const CChannelBean& chn) {
        // Refuses any channel whose name has a byte of 0x80 or more, that is, every name with a
        // non-Latin character in its UTF-8 bytes.
        for (unsigned char c : chn.m_strChnName) {
            if (c >= 0x80)
                return false;
        }
        return true;
    });
    const TreeItem* group = FindNode(panel.Model(), QStringLiteral("Monitoring Center"));
    QVERIFY(group);
    // The counts still read 13/14 although refused channels get no nodes.
    QCOMPARE(group->m_bean.m_strText, QStringLiteral("Monitoring Center(13/14)"));
    // Entrances plus five Latin direct channels: Lobby Entrance, Parking Lot, Server Room, Loading
    // Dock and PTZ Dome.
    QCOMPARE(group->ChildCount(), 1 + 5);
    QCOMPARE(group->Child(0)->m_bean.m_strText, QStringLiteral("Entrances(4/4)"));
    // Only Lobby Entrance and PTZ Dome remain under Entrances.
    QCOMPARE(group->Child(0)->ChildCount(), 2);
}

void TestDevicePanel::logicalGroupCycleIsCutOff()
{
    // A group listed again below itself is not descended into a second time.
    ProbeLogicPanel panel;
    // Builds a top group with id 11 by hand and adds logical organisation 10 below it. The
    // Entrances subgroup (id 11 here) is then skipped as its own ancestor.
    panel.loadTree = [&panel](LogicDevicePanel&, TreeModel& model) {
        TreeItem prototype;
        prototype.m_bean.m_varData = qlonglong(11);
        prototype.m_bean.m_nNodeType = TREE_NODE_GROUP;
        prototype.m_bean.m_strText = QStringLiteral("Entrances above");
        TreeItem* above = model.AddItem(prototype, nullptr);
        COrgBean center;
        QCOMPARE(CServiceManager::GetInstance()->OrgGetLogicOrgBean(10, center), 0);
        int nOnline = 0;
        int nTotal = 0;
        // QVERIFY and QCOMPARE inside the lambda return only from the lambda.
        QVERIFY(panel.AddLogicOrgNode(center, above, nOnline, nTotal));
        // 13/14 without the 4/4 of Entrances gives 9/10.
        QCOMPARE(nOnline, 9);
        QCOMPARE(nTotal, 10);
    };
    // Needed because the hook is installed after construction.
    panel.Rebuild();
    const TreeItem* group = FindNode(panel.Model(), QStringLiteral("Monitoring Center"));
    QVERIFY(group);
    QCOMPARE(group->m_bean.m_strText, QStringLiteral("Monitoring Center(9/10)"));
    QVERIFY(!FindNode(panel.Model(), QStringLiteral("Entrances(")));
}

void TestDevicePanel::logicalFailures_data()
{
    QTest::addColumn<QString>("operation");
    // messages is the expected number of bar messages; tree is the whole expected Describe text,
    // empty when nothing is loaded.
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("tree");

    QTest::newRow("root list") << QStringLiteral("OrgGetRootOrgList") << 1 << QString();
    // Root 1 comes first: its failure ends the load before the group.
    QTest::newRow("physical organisations") << QStringLiteral("OrgGetOrgList") << 1 << QString();
    // A failed group record costs the logical part but raises no message: the physical tree alone,
    // with 0 messages.
    QTest::newRow("group record") << QStringLiteral("OrgGetLogicOrgBean") << 0 << QString::fromUtf8(kDemoTree);
    // The center loses its direct channels but keeps Entrances, so it counts 4/4.
    QTest::newRow("group channels")
        << QStringLiteral("DevGetLogicChannelList") << 1
        << QString::fromUtf8(kDemoTree) +
               QString::fromUtf8("Monitoring Center(4/4)\n  Entrances(4/4)\n    Lobby Entrance\n    大厅入口\n"
                                 "    PTZ Dome\n    车牌 Plate Gate\n");
}

void TestDevicePanel::logicalFailures()
{
    QFETCH(QString, operation);
    QFETCH(int, messages);
    QFETCH(QString, tree);
    ProbeLogicPanel panel;
    Messages recorder;
    // One failed call, with the not-found code.
    SimControl::FailNext(operation.toStdString(), 1, SVC_ERR_NOT_FOUND);
    panel.Rebuild();
    // The whole text is compared, so any leftover node from a partial load fails the row.
    QCOMPARE(Describe(panel.Model()), tree);
    QCOMPARE(recorder.Count(), messages);
}

void TestDevicePanel::destroyWithFocusedSearchBox_data()
{
    QTest::addColumn<QString>("typed");
    // Each row runs the three destruction cases, once with an empty box and once after typing.
    QTest::newRow("empty box") << QString();
    QTest::newRow("keywords") << QStringLiteral("cam");
}

void TestDevicePanel::destroyWithFocusedSearchBox()
{
    QFETCH(QString, typed);
    // The window is created on the heap so it can be deleted explicitly after its panel is gone.
    auto* pWindow = new QWidget;
    auto* pLayout = new QVBoxLayout(pWindow);
    // The QPointer clears itself when the panel is destroyed, which the check after the delete
    // relies on.
    QPointer<ProbePanel> pPanel = new ProbePanel(true, pWindow);
    pLayout->addWidget(pPanel);
    pWindow->show();
    QApplication::setActiveWindow(pWindow);
    QVERIFY(QTest::qWaitForWindowActive(pWindow));
    auto* pBox = pPanel->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    pBox->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(pBox->hasFocus());
    QTest::keyClicks(pBox, typed);
    // The panel alone, then (in a new window) the whole window at once.
    delete pPanel;
    QVERIFY(pPanel.isNull());
    delete pWindow;

    QWidget window;
    // Not added to a layout; as a child of window, it is destroyed together with it at the end of
    // the slot.
    auto* pOther = new ProbePanel(false, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* pOtherBox = pOther->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    pOtherBox->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(pOtherBox->hasFocus());
    QTest::keyClicks(pOtherBox, typed);
    // Only hides the window. The window and its panel are destroyed together when window leaves
    // scope.
    window.close();

    // The panel as a window of its own: closing it on destruction takes the focus away from the
    // box while the box is still whole.
    QPointer<ProbePanel> pAlone = new ProbePanel(true);
    pAlone->show();
    QApplication::setActiveWindow(pAlone);
    QVERIFY(QTest::qWaitForWindowActive(pAlone));
    auto* pAloneBox = pAlone->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    pAloneBox->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(pAloneBox->hasFocus());
    QTest::keyClicks(pAloneBox, typed);
    delete pAlone;
}

TORVEL_TEST_MAIN(TestDevicePanel)
#include "tst_device_panel.moc"
