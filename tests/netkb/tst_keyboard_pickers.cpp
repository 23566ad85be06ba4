// The "Add Item" pickers of the keyboard lists: what they offer, their filter, what OK sends and
// in which order, and what stays when nothing or nothing sendable is checked or the send fails.

#include "TestMain.h"
#include "keyboard_device_dlg.h"
#include "keyboard_xwwall_dlg.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "KeyboardTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace netkbtest;
using testsupport::TreeTexts;

namespace {

// The camera picker names its tree "cameraTree" and the wall picker "XWWallTree"; when there is no
// camera tree, the wall tree lookup is returned as it is.
TreeViewEx* PickerTree(QDialog* pDlg)
{
    return pDlg->findChild<TreeViewEx*>(QStringLiteral("cameraTree")) != nullptr
               ? pDlg->findChild<TreeViewEx*>(QStringLiteral("cameraTree"))
               : pDlg->findChild<TreeViewEx*>(QStringLiteral("XWWallTree"));
}

// "btnPublic" is the OK button in both pickers; the tests read its effect from the dialog result
// and the messages.
void ClickOk(QDialog* pDlg)
{
    pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
}

const TreeItem* ItemAt(const QModelIndex& index)
{
    // The picker models keep a TreeItem in each index's internal pointer, which gives the node
    // bean and icon the tests inspect.
    return static_cast<const TreeItem*>(index.internalPointer());
}

// A group of its own holding these cameras, in this order; its id.
long long MakeGroup(const std::string& strName, const std::vector<const char*>& lstDevices)
{
    // Each named device is read to get its code, and the cameras are imported into the new group
    // by code. -1 is returned if adding the group or importing fails. The group id is read from
    // the bean after GroupAddElement.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CGroupBean group;
    group.m_strGroupName = strName;
    if (pSvc->GroupAddElement(group) != 0)
        return -1;
    std::list<CCameraInfo> lstCamera;
    for (const char* pszDevice : lstDevices) {
        CDeviceBean dev;
        pSvc->DevGetElement(DevNamed(pszDevice), dev);
        CCameraInfo cam;
        cam.m_strCameraCode = dev.m_strDevCode;
        lstCamera.push_back(cam);
    }
    return pSvc->GroupImportCamera(group.m_lGroupId, lstCamera) == 0 ? group.m_lGroupId : -1;
}

} // namespace

class TestKeyboardPickers : public KeyboardTestCase
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenSession()); }
    void cleanup()
    {
        testsupport::StopWatching();
        CloseSession();
    }

    void cameraTree()
    {
        Keyboard_Device_Dlg dlg;
        // The ids checked in this file put the group id in the high 32 bits and the device id in
        // the low bits; with group 5 and device 7, (5 << 32) | 7 is 21474836487.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Item"));
        // The numbered dome, fisheye and recorder, and the offline Back Gate Cam, are not offered.
        QCOMPARE(TreeTexts(PickerTree(&dlg)->model()), (QStringList{"Default Group", "  Door Counter", "  Face Camera",
                                                                    "  Plate Camera", "Recorders", "  NVR-Warehouse"}));
        const QModelIndex group = NodeIndex(PickerTree(&dlg)->model(), "Recorders");
        // A group node has the organisation type, the expanded-folder icon, and data equal to the
        // group id, which is 2 for Recorders.
        QCOMPARE(ItemAt(group)->m_bean.m_nNodeType, int(TREE_NODE_ORG));
        QCOMPARE(ItemAt(group)->m_strIcon, QStringLiteral(":/pic/widget/folder_expand.png"));
        QCOMPARE(ItemAt(group)->m_bean.m_varData, QVariant(2));
        const TreeItem* pCamera = ItemAt(NodeIndex(PickerTree(&dlg)->model(), "Recorders/NVR-Warehouse"));
        QCOMPARE(pCamera->m_bean.m_nNodeType, int(TREE_NODE_CAMERA));
        QCOMPARE(pCamera->m_bean.m_varData.toLongLong(), GroupCamera(2, "NVR-Warehouse"));
        QCOMPARE(pCamera->m_strIcon, QStringLiteral(":/pic/tree_node/dev_ipc.png"));
        // Group nodes start expanded.
        QVERIFY(PickerTree(&dlg)->isExpanded(group));
    }

    void cameraTreeLeavesOut_data()
    {
        QTest::addColumn<QString>("strSetup");
        QTest::addColumn<QStringList>("lstTree");
        // A cloud camera imported into the default group is not offered.
        QTest::newRow("a cloud camera") << "cloud"
                                        << QStringList{"Default Group",  "  Door Counter", "  Face Camera",
                                                       "  Plate Camera", "Recorders",      "  NVR-Warehouse"};
        // A device read failure drops only that camera.
        QTest::newRow("a camera whose device cannot be read")
            << "unreadable"
            << QStringList{"Default Group", "  Face Camera", "  Plate Camera", "Recorders", "  NVR-Warehouse"};
        // A group whose only camera gets numbered disappears.
        QTest::newRow("a group left without cameras")
            << "number the warehouse"
            << QStringList{"Default Group", "  Door Counter", "  Face Camera", "  Plate Camera"};
        // A group of only offline or numbered members disappears.
        QTest::newRow("a group of offline and numbered cameras")
            << "offline group" << QStringList{"Default Group",  "  Door Counter", "  Face Camera",
                                              "  Plate Camera", "Recorders",      "  NVR-Warehouse"};
        // The default group keeps its shown name after being renamed in the service.
        QTest::newRow("the default group under another stored name")
            << "rename default" << QStringList{"Default Group",  "  Door Counter", "  Face Camera",
                                               "  Plate Camera", "Recorders",      "  NVR-Warehouse"};
        // A failed group query gives an empty tree and no message.
        QTest::newRow("nothing when the groups cannot be read") << "no groups" << QStringList();
    }

    void cameraTreeLeavesOut()
    {
        QFETCH(QString, strSetup);
        QFETCH(QStringList, lstTree);
        CServiceManager* pSvc = m_pSite->svc();
        if (strSetup == "cloud") {
            // The new device is read back to get its code, which is needed to import it into group
            // 1.
            const DEV_ID lCloud = SimControl::SeedCloudDevice("cloudtest", 36870, "Cloud Porch", 1, true, 0);
            QVERIFY(lCloud > 0);
            CDeviceBean dev;
            QCOMPARE(pSvc->DevGetElement(lCloud, dev), 0);
            CCameraInfo cam;
            cam.m_strCameraCode = dev.m_strDevCode;
            QCOMPARE(pSvc->GroupImportCamera(1, {cam}), 0);
        } else if (strSetup == "unreadable") {
            // The first member read is the Door Counter: the dome and the fisheye are numbered.
            SimControl::FailNext("DevGetElement", 1, 5023);
        } else if (strSetup == "number the warehouse") {
            QCOMPARE(pSvc->NetKBSetCamera({GroupCamera(2, "NVR-Warehouse")}), 0);
        } else if (strSetup == "offline group") {
            // The dome is numbered as a member of this group too; the other member is offline.
            const long long lGate = MakeGroup("Gate", {"Back Gate Cam", "PTZ Dome"});
            QVERIFY(lGate > 0);
            // The dome is numbered under the Gate group's id, so it counts as numbered in that
            // group as well.
            QCOMPARE(pSvc->NetKBSetCamera({(lGate << 32) | DevNamed("PTZ Dome")}), 0);
        } else if (strSetup == "rename default") {
            CGroupBean group;
            QCOMPARE(pSvc->GroupGetElement(1, group), 0);
            group.m_strGroupName = "Cameras";
            QCOMPARE(pSvc->GroupModifyElement(group), 0);
        } else if (strSetup == "no groups") {
            SimControl::FailNext("GroupQueryElement", 1, 1001);
        }
        Keyboard_Device_Dlg dlg;
        // Whatever is left out, the picker shows no message.
        QCOMPARE(TreeTexts(PickerTree(&dlg)->model()), lstTree);
        QVERIFY(m_pMessages->All().isEmpty());
    }

    void cameraFilter()
    {
        Keyboard_Device_Dlg dlg;
        TreeViewEx* pTree = PickerTree(&dlg);
        auto* pBox = dlg.findChild<SearchEdit*>(QStringLiteral("oSearchEdit"))->findChild<QLineEdit*>();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        // The search box gets a focus-in first, as in the list tests, before the text is typed one
        // key at a time.
        QApplication::sendEvent(pBox, &focusIn);
        // A camera's name keeps its group with that camera alone, whatever the letter case.
        QTest::keyClicks(pBox, QStringLiteral("dOOR"));
        QCOMPARE(TreeTexts(pTree->model(), pTree), (QStringList{"Default Group", "  Door Counter"}));
        // A group's name keeps the group with all its cameras.
        pBox->clear();
        QTest::keyClicks(pBox, QStringLiteral("record"));
        QCOMPARE(TreeTexts(pTree->model(), pTree), (QStringList{"Recorders", "  NVR-Warehouse"}));
        pBox->clear();
        // An empty filter brings back all six lines.
        QCOMPARE(TreeTexts(pTree->model(), pTree).size(), 6);
    }

    void camerasGoLastCheckedFirst()
    {
        // The cameras go into Trio in the order Door Counter, Face Camera, Plate Camera.
        const long long lTrio = MakeGroup("Trio", {"Door Counter", "Face Camera", "Plate Camera"});
        QVERIFY(lTrio > 0);
        SimControl::ResetCallCounts();
        Keyboard_Device_Dlg dlg;
        QVERIFY(CheckNode(PickerTree(&dlg)->model(), "Trio"));
        ClickOk(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Checking the group checks its three cameras, and OK sends them all in a single call.
        QCOMPARE(SimControl::CallCount("NetKBSetCamera"), 1);
        // The service numbers in the order it is given: C, B, A.
        const auto numbered = NumberedCameras();
        // The three new entries follow the three default ones and get 4, 5 and 6: Plate first and
        // Door last, the reverse of the order they were added to the group.
        QCOMPARE(numbered.size(), 6);
        QCOMPARE(numbered.at(3), qMakePair(4, (lTrio << 32) | DevNamed("Plate Camera")));
        QCOMPARE(numbered.at(4), qMakePair(5, (lTrio << 32) | DevNamed("Face Camera")));
        QCOMPARE(numbered.at(5), qMakePair(6, (lTrio << 32) | DevNamed("Door Counter")));
    }

    void refusedSendKeepsTheChecks()
    {
        Keyboard_Device_Dlg dlg;
        // The dialog is shown so that isVisible can tell whether OK closed it.
        dlg.show();
        ClickOk(&dlg);
        QCOMPARE(m_pMessages->All(), QStringList{"Select a camera."});
        QVERIFY(dlg.isVisible());
        m_pMessages->Clear();

        QVERIFY(CheckNode(PickerTree(&dlg)->model(), "Default Group/Face Camera"));
        SimControl::FailNext("NetKBSetCamera", 1, 2053);
        ClickOk(&dlg);
        QCOMPARE(m_pMessages->All(), QStringList{"Invalid keyboard number for the camera."});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        QVERIFY(dlg.isVisible());
        // The refused send numbers nothing, and the dialog stays open with its check.
        QCOMPARE(NumberedCameras().size(), 3);
        // The same OK again sends the same camera.
        ClickOk(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(NumberedCameras().last(), qMakePair(4, GroupCamera(1, "Face Camera")));
    }

    void wallTree()
    {
        Keyboard_XWWall_Dlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Item"));
        TreeViewEx* pTree = PickerTree(&dlg);
        // TV Wall 1 is numbered; Decoder-02 does not answer; the card drives no wall.
        QCOMPARE(TreeTexts(pTree->model()), (QStringList{"Decoder-01", "  Control Room", "ADU-01", "  Lobby Wall",
                                                         "Decoder Card-01", "Decoder-02"}));
        const TreeItem* pOffline = ItemAt(NodeIndex(pTree->model(), "Decoder-02"));
        // An offline decoder is still listed, with the offline icon.
        QCOMPARE(pOffline->m_strIcon, QStringLiteral(":/pic/tree_node/dev_ADU_offline.png"));
        QCOMPARE(ItemAt(NodeIndex(pTree->model(), "ADU-01"))->m_strIcon, QStringLiteral(":/pic/tree_node/dev_ADU.png"));
        const TreeItem* pWall = ItemAt(NodeIndex(pTree->model(), "ADU-01/Lobby Wall"));
        // Wall nodes carry the decode node type and the wall id as data.
        QCOMPARE(pWall->m_bean.m_nNodeType, int(TREE_NODE_DECODE));
        QCOMPARE(pWall->m_bean.m_varData.toLongLong(), static_cast<long long>(WallNamed("Lobby Wall")));
        QCOMPARE(pWall->m_strIcon, QStringLiteral(":/pic/tree_node/wall.png"));
        QVERIFY(pTree->isExpanded(NodeIndex(pTree->model(), "ADU-01")));
    }

    void wallTreeKeepsADecoderWithEveryWallNumbered()
    {
        // With Control Room numbered, Decoder-01 stays as a node with no walls under it.
        QCOMPARE(m_pSite->svc()->NetKBSetXWWall({WallNamed("Control Room")}), 0);
        Keyboard_XWWall_Dlg dlg;
        QCOMPARE(TreeTexts(PickerTree(&dlg)->model()),
                 (QStringList{"Decoder-01", "ADU-01", "  Lobby Wall", "Decoder Card-01", "Decoder-02"}));
        // Without the list of decoding devices there is nothing to offer, and nothing is said.
        SimControl::FailNext("DevGetDeviceList", 1, 1001);
        Keyboard_XWWall_Dlg empty;
        QVERIFY(TreeTexts(PickerTree(&empty)->model()).isEmpty());
        QVERIFY(m_pMessages->All().isEmpty());
    }

    void wallsGoInCheckedOrder()
    {
        // With the only numbered wall removed, the two walls under ADU-01 are numbered from 1 in
        // tree order.
        QCOMPARE(m_pSite->svc()->NetKBRemoveXWWall(1), 0);
        Keyboard_XWWall_Dlg dlg;
        // Checking the device checks both of its walls.
        QVERIFY(CheckNode(PickerTree(&dlg)->model(), "ADU-01"));
        ClickOk(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(NumberedWalls(),
                 (QVector<QPair<int, long long>>{{1, WallNamed("TV Wall 1")}, {2, WallNamed("Lobby Wall")}}));
    }

    void wallPickerNeedsAWall()
    {
        SimControl::ResetCallCounts();
        Keyboard_XWWall_Dlg dlg;
        dlg.show();
        // The first OK has nothing checked, and the second has only a device with no walls.
        ClickOk(&dlg);
        // A device without walls checked is no choice either.
        QVERIFY(CheckNode(PickerTree(&dlg)->model(), "Decoder Card-01"));
        ClickOk(&dlg);
        QCOMPARE(m_pMessages->All(), (QStringList{"Please select a DX video wall.", "Please select a DX video wall."}));
        QCOMPARE(m_pMessages->Kinds(), (QList<int>{1, 1}));
        QVERIFY(dlg.isVisible());
        // Neither refusal reached the service.
        QCOMPARE(SimControl::CallCount("NetKBSetXWWall"), 0);

        QVERIFY(CheckNode(PickerTree(&dlg)->model(), "Decoder-01/Control Room"));
        SimControl::FailNext("NetKBSetXWWall", 1, 2055);
        // The refused send keeps the dialog open; the same OK then succeeds, and Control Room gets
        // 2, after the default wall 1.
        ClickOk(&dlg);
        QCOMPARE(m_pMessages->All().last(), QStringLiteral("Invalid keyboard number for the window."));
        QVERIFY(dlg.isVisible());
        ClickOk(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(NumberedWalls().last(), qMakePair(2, static_cast<long long>(WallNamed("Control Room"))));
    }
};

TORVEL_TEST_MAIN(TestKeyboardPickers)
#include "tst_keyboard_pickers.moc"
