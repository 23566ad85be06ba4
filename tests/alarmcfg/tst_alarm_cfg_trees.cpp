// The source trees of the alarm-configuration page on the demo site, the page that joins them
// to its editors, the picker of linked devices and the copy dialog.

#include "TestMain.h"
#include "add_alarm_source_dlg.h"
#include "alarm_config_link_cfg.h"
#include "alarmcfg_camera_panel.h"
#include "alarmcfg_device_panel.h"
#include "copy_alarm_cfg_dlg.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "vyalarmconfig_form.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using testsupport::EncodingDeviceNamed;
using testsupport::FindTreeNode;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

// Checks the alarm-configuration source trees on the logged-in demo site: the camera and device
// panels, the page that joins them to two link editors, the add-source picker and the copy dialog.
// Each test gets a fresh LoggedInSite from init. Cleanup stops watching, clears SimControl faults
// and drops the site, so ability changes and faults last one test only. Trees are read through the
// TreeViewEx model. NodeTexts collects texts by node type, and ClickNode finds a node and emits
// the view's own click signal. Results are then read from signal spies, returned id lists and
// widget enabled or hidden state.
DEV_ID DeviceNamed(const char* pszName)
{
    return EncodingDeviceNamed(pszName).m_lDevId;
}

const QAbstractItemModel* ModelOf(const QWidget* pPanel)
{
    // The tree view is found by type, not by object name, so the model of the first TreeViewEx
    // child is the one read.
    return pPanel->findChild<TreeViewEx*>()->model();
}

// The texts of the nodes of one type, depth first.
QStringList NodeTexts(const QWidget* pPanel, int nNodeType)
{
    QStringList lst;
    // The callback only collects texts and always returns false, so no node is ever reported to
    // FindTreeNode as the one found.
    FindTreeNode(ModelOf(pPanel), [&](const TreeItem& item) {
        if (item.m_bean.m_nNodeType == nNodeType)
            lst << item.m_bean.m_strText;
        return false;
    });
    return lst;
}

// Clicks a node as the tree view reports a click.
void ClickNode(QWidget* pPanel, const std::function<bool(const TreeItem&)>& match)
{
    // The click goes to the same view whose model is searched, so the emitted index belongs to the
    // model the panel listens to.
    auto* pView = pPanel->findChild<TreeViewEx*>();
    const QAbstractItemModel* pModel = pView->model();
    QModelIndex found;
    // Pre-order search over column 0. A matching node is not descended into. The loop condition
    // stops every level once found is valid, so the first match in walk order wins even when later
    // nodes also match.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < pModel->rowCount(parent) && !found.isValid(); ++row) {
            const QModelIndex index = pModel->index(row, 0, parent);
            // The internal pointer is cast to TreeItem without a type check. A null pointer counts
            // as no match, but its children are still walked.
            const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
            if (pItem != nullptr && match(*pItem))
                found = index;
            else
                walk(index);
        }
    };
    walk(QModelIndex());
    // QVERIFY returns from this helper only, so on a missing node the calling test goes on after
    // the failure is recorded.
    QVERIFY(found.isValid());
    // Emitting click_left_button directly drives the panel's slots as a click would, with no
    // visible view or mouse needed. The first argument is passed as -1.
    emit pView->click_left_button(-1, found);
}

} // namespace

// QtTest runs these slots in declared order, calling init before and cleanup after each test slot,
// with initTestCase once at the start.
class TestAlarmCfgTrees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cameraTreeByRight();
    void deviceTreeByRight();
    void clicksSelectSources();
    void initPageReloadsOnce();
    void pageBindsTreesToEditors();
    void sourceFilter_data();
    void sourceFilter();
    void pickerTrees();
    void pickerNeedsAChoice();
    void copyTargets();

private:
    // Owned per test: created in init and released at the end of cleanup, so no tree or page
    // outlives the site it was built from.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestAlarmCfgTrees::initTestCase()
{
    // QSignalSpy can record and hand back CHN_ID and DEV_ID arguments through value<>() only once
    // these types are registered under their names.
    qRegisterMetaType<CHN_ID>("CHN_ID");
    qRegisterMetaType<DEV_ID>("DEV_ID");
}

void TestAlarmCfgTrees::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestAlarmCfgTrees::cleanup()
{
    // Watching stops and faults are cleared while the site still exists, so the next test's init
    // starts with none of this test's faults armed.
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmCfgTrees::cameraTreeByRight()
{
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    // Parking Lot keeps live and device-alarm rights but loses CHN_ABILITY_CAM_ALARM_CFG. The
    // camera tree must then omit it, while Lobby Entrance, left untouched, stays.
    QCOMPARE(SimControl::SetChannelAbility(lParking, CHN_ABILITY_LIVE | CHN_ABILITY_DEV_ALARM_CFG), 0);
    AlarmCfgCameraPanel panel;
    const QStringList lstCameras = NodeTexts(&panel, TREE_NODE_CAMERA);
    QVERIFY(lstCameras.contains(QStringLiteral("Lobby Entrance")));
    QVERIFY(!lstCameras.contains(QStringLiteral("Parking Lot")));
    // Video channels only: no alarm inputs, outputs or audio; counts on the recorder.
    QVERIFY(NodeTexts(&panel, TREE_NODE_ALARM_IN).isEmpty());
    QVERIFY(NodeTexts(&panel, TREE_NODE_DEV_AUDIO).isEmpty());
    QVERIFY(NodeTexts(&panel, TREE_NODE_DEVICE).contains(QStringLiteral("NVR-HQ(6/7)")));
}

void TestAlarmCfgTrees::deviceTreeByRight()
{
    const DEV_ID lWarehouse = DeviceNamed("NVR-Warehouse");
    // The device's own record is its channel 0.
    QCOMPARE(SimControl::SetChannelAbility(MakeChnId(lWarehouse, 0), CHN_ABILITY_LIVE | CHN_ABILITY_CAM_ALARM_CFG), 0);
    AlarmCfgDevicePanel panel;
    const QStringList lstDevices = NodeTexts(&panel, TREE_NODE_DEVICE);
    QVERIFY(lstDevices.contains(QStringLiteral("NVR-HQ")));
    QVERIFY(lstDevices.contains(QStringLiteral("PTZ Dome")));
    QVERIFY(!lstDevices.contains(QStringLiteral("NVR-Warehouse")));
    QVERIFY(!lstDevices.contains(QStringLiteral("Decoder-01")));
    QVERIFY(NodeTexts(&panel, TREE_NODE_CAMERA).isEmpty());
    std::list<DEV_ID> lstListed;
    panel.GetListedDevices(lstListed);
    // The ids GetListedDevices reports must match the device nodes shown one for one in count, so
    // list and tree agree after the right is removed.
    QCOMPARE(int(lstListed.size()), lstDevices.size());
}

void TestAlarmCfgTrees::clicksSelectSources()
{
    AlarmCfgCameraPanel cameras;
    QSignalSpy camSpy(&cameras, &AlarmCfgCameraPanel::select_chn);
    // sel_changed is declared on DevicePanel, the base, and is spied on the camera panel itself.
    QSignalSpy selSpy(&cameras, &DevicePanel::sel_changed);
    ClickNode(&cameras, [](const TreeItem& i) { return i.m_bean.m_strText == QLatin1String("Lobby Entrance"); });
    // Clicking a non-camera node still emits select_chn, carrying CHN_ID(-1) instead of the
    // previous camera, and still counts as a selection change.
    ClickNode(&cameras, [](const TreeItem& i) { return i.m_bean.m_nNodeType == TREE_NODE_DEVICE; });
    QCOMPARE(camSpy.count(), 2);
    QCOMPARE(camSpy.at(0).at(0).value<CHN_ID>(), VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    QCOMPARE(camSpy.at(1).at(0).value<CHN_ID>(), CHN_ID(-1));
    QCOMPARE(selSpy.count(), 2);

    AlarmCfgDevicePanel devices;
    QSignalSpy devSpy(&devices, &AlarmCfgDevicePanel::select_chn);
    ClickNode(&devices, [](const TreeItem& i) { return i.m_bean.m_strText == QLatin1String("NVR-HQ"); });
    // In the device tree any node that is not a device yields DEV_ID(-1), mirroring the camera
    // case above.
    ClickNode(&devices, [](const TreeItem& i) { return i.m_bean.m_nNodeType != TREE_NODE_DEVICE; });
    QCOMPARE(devSpy.count(), 2);
    QCOMPARE(devSpy.at(0).at(0).value<DEV_ID>(), DeviceNamed("NVR-HQ"));
    QCOMPARE(devSpy.at(1).at(0).value<DEV_ID>(), DEV_ID(-1));
}

void TestAlarmCfgTrees::initPageReloadsOnce()
{
    VyAlarmConfigForm page;
    // Counts are reset after construction, so only calls caused by the two InitPage calls are
    // counted.
    SimControl::ResetCallCounts();
    page.InitPage();
    page.InitPage();
    // Nothing at once; one reload of each tree shortly after.
    QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 0);
    QTRY_COMPARE(SimControl::CallCount("OrgGetRootOrgList"), 1);
    // Two InitPage calls in a row end in one OrgGetRootOrgList call, read once the count first
    // reaches 1.
    QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 1);
}

void TestAlarmCfgTrees::pageBindsTreesToEditors()
{
    VyAlarmConfigForm page;
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    // The page opens on its first tab, the camera one, and the panels and editors are looked up by
    // object name.
    QCOMPARE(pTabs->currentIndex(), 0);
    QCOMPARE(pTabs->tabText(0), VyAlarmConfigForm::tr("Camera Alarm"));
    QCOMPARE(pTabs->tabText(1), VyAlarmConfigForm::tr("Device Alarm"));
    auto* pCameras = page.findChild<AlarmCfgCameraPanel*>(QStringLiteral("oGroupPanel"));
    auto* pCamCfg = page.findChild<AlarmConfigLinkCfg*>(QStringLiteral("oCameraLinkCfg"));
    ClickNode(pCameras, [](const TreeItem& i) { return i.m_bean.m_strText == QLatin1String("Lobby Entrance"); });
    auto* pTable = pCamCfg->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    // A camera click reaches the camera editor, oCameraLinkCfg, and enables its action table. The
    // device tree drives oDeviceLinkCfg the same way.
    QVERIFY(pTable->isEnabled());
    auto* pDevices = page.findChild<AlarmCfgDevicePanel*>(QStringLiteral("oDevicePanel"));
    auto* pDevCfg = page.findChild<AlarmConfigLinkCfg*>(QStringLiteral("oDeviceLinkCfg"));
    ClickNode(pDevices, [](const TreeItem& i) { return i.m_bean.m_strText == QLatin1String("NVR-HQ"); });
    QVERIFY(pDevCfg->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->isEnabled());
    // After a login both editors are without a source again.
    page.InitPage();
    QVERIFY(!pTable->isEnabled());
    QVERIFY(!pDevCfg->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->isEnabled());
}

void TestAlarmCfgTrees::sourceFilter_data()
{
    QTest::addColumn<int>("nDevType");
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<qlonglong>("lDevId");
    QTest::addColumn<bool>("bKept");
    QTest::newRow("recorder online") << 1 << 0 << 40LL << true;
    QTest::newRow("online in server mode") << 1 << 2014 << 40LL << true;
    QTest::newRow("online, alarm binding failed") << 128 << 5095 << 40LL << true;
    QTest::newRow("offline") << 1 << 5023 << 40LL << false;
    QTest::newRow("IP camera") << 2 << 0 << 40LL << false;
    QTest::newRow("cloud IP camera") << 36868 << 0 << 40LL << false;
    QTest::newRow("already linked") << 1 << 0 << 41LL << false;
    // 41 | (1LL << 32) is 4294967337, a different 64-bit id from the linked 41. The row expects
    // whole ids to be compared, so only an exact 41 is dropped.
    QTest::newRow("id beyond 32 bits is not the linked one") << 1 << 0 << (41LL | (1LL << 32)) << true;
}

void TestAlarmCfgTrees::sourceFilter()
{
    QFETCH(int, nDevType);
    QFETCH(int, nStatus);
    QFETCH(qlonglong, lDevId);
    QFETCH(bool, bKept);
    // Only the dialog's construction ties the linked id 41 to the check. AlarmSourceFilter itself
    // receives just the device bean filled from the row.
    AddAlarmSourceDlg dlg(QList<qint64>{41});
    CDeviceBean dev;
    dev.m_lDevId = lDevId;
    dev.m_nDevType = nDevType;
    dev.m_nStatus = nStatus;
    QCOMPARE(AlarmSourceFilter(dev), bKept);
}

void TestAlarmCfgTrees::pickerTrees()
{
    const DEV_ID lWarehouse = DeviceNamed("NVR-Warehouse");
    // NVR-Warehouse is passed as already linked, so its cameras and its device node must be
    // missing from both pickers.
    AddAlarmSourceDlg dlg(QList<qint64>{lWarehouse});
    auto* pCameras = dlg.findChild<AlarmCfgCameraPanel*>(QStringLiteral("oGroupPanel"));
    auto* pDevices = dlg.findChild<AlarmCfgDevicePanel*>(QStringLiteral("oDevicePanel"));
    const QStringList lstCameras = NodeTexts(pCameras, TREE_NODE_CAMERA);
    // Neither the excluded recorder's cameras nor any IP camera.
    QVERIFY(lstCameras.contains(QStringLiteral("Lobby Entrance")));
    QVERIFY(!lstCameras.contains(QStringLiteral("Aisle 1")));
    QVERIFY(!lstCameras.contains(QStringLiteral("PTZ Dome")));
    // The device picker shows exactly one device: NVR-Warehouse is excluded and the IP camera is
    // filtered out, leaving NVR-HQ alone.
    QCOMPARE(NodeTexts(pDevices, TREE_NODE_DEVICE), QStringList{"NVR-HQ"});
    // Two cameras of one recorder and the recorder itself: one id.
    pCameras->SetCheckedItems(
        {VideoChannelNamed(QStringLiteral("Lobby Entrance")), VideoChannelNamed(QStringLiteral("Parking Lot"))},
        TREE_NODE_CAMERA, true);
    pDevices->SetCheckedItems({DeviceNamed("NVR-HQ")}, TREE_NODE_DEVICE, true);
    QList<qint64> lstIds;
    // GetSelectedIds maps checked cameras to their device and merges them with checked devices.
    // Lobby Entrance, Parking Lot and NVR-HQ give the single id of NVR-HQ.
    dlg.GetSelectedIds(lstIds);
    QCOMPARE(lstIds, QList<qint64>{DeviceNamed("NVR-HQ")});
}

void TestAlarmCfgTrees::pickerNeedsAChoice()
{
    // Messages captures the message boxes the dialog raises, so the refusal text can be compared
    // without an operator.
    Messages messages;
    AddAlarmSourceDlg dlg(QList<qint64>{});
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnPublic")), Qt::LeftButton);
    // With nothing checked, the click neither accepts nor hides the dialog and raises exactly one
    // message.
    QVERIFY(dlg.isVisible());
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(messages.All(), QStringList{AddAlarmSourceDlg::tr("Please select at least one record.")});
    dlg.findChild<AlarmCfgDevicePanel*>(QStringLiteral("oDevicePanel"))
        ->SetCheckedItems({DeviceNamed("NVR-HQ")}, TREE_NODE_DEVICE, true);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnPublic")), Qt::LeftButton);
    // Checking one device through the panel is enough: the same button now accepts the dialog
    // once.
    QCOMPARE(accepted.count(), 1);
}

void TestAlarmCfgTrees::copyTargets()
{
    CopyAlarmCfgDlg dlg(std::list<long long>{});
    dlg.SetMode(false, 1);
    // In the mode SetMode(false, 1) sets, the device panel is hidden, so targets come from the
    // camera tree.
    QVERIFY(dlg.findChild<AlarmCfgDevicePanel*>(QStringLiteral("oDevicePanel"))->isHidden());
    QList<qint64> lstIds;
    dlg.GetTargetIds(lstIds);
    // Every camera stands for its device, each device once, in tree order.
    QVERIFY(lstIds.contains(DeviceNamed("NVR-HQ")));
    QVERIFY(lstIds.contains(DeviceNamed("NVR-Warehouse")));
    QVERIFY(lstIds.contains(DeviceNamed("PTZ Dome")));
    QCOMPARE(lstIds.count(DeviceNamed("NVR-HQ")), 1);
    dlg.SetMode(true, 1);
    // lstIds is reused between the two modes without being cleared.
    dlg.GetTargetIds(lstIds);
    QVERIFY(lstIds.contains(DeviceNamed("NVR-HQ")));
    // In the mode SetMode(true, 1) sets, NVR-HQ is a target and Decoder-01 is not.
    QVERIFY(!lstIds.contains(DeviceNamed("Decoder-01")));
}

TORVEL_TEST_MAIN(TestAlarmCfgTrees)
#include "tst_alarm_cfg_trees.moc"
