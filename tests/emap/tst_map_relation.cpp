// The map resources tree: the order of a map's nodes and which points it leaves out, the Locate
// buttons of the shown map's elements, what a press on a node asks of the canvas, Edit and Delete
// on each kind of node with their refusals, the delayed rebuild, and elements whose ids do not
// fit 32 bits.

#include "TestMain.h"
#include "client_settings.h"
#include "dialogex.h"
#include "map_form.h"
#include "map_graphicsitem.h"
#include "map_pointedit.h"
#include "map_relation.h"
#include "treemodel.h"
#include "mapwidget.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"

#include "TreeSearch.h"
#include "map_test_kit.h"

#include "SimControl.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

using testsupport::Messages;

namespace {

// The first e-map ids beyond 32 bits: the test's own map, point and picture get them.
const long long kHighIdBase = 1LL << 33;
// Used as the picture's name, the map's name and the tree text the rows look up; Node returns the
// first node with equal text, so a clash with another element's name would make those rows act on
// the wrong node.
const char kHighMap[] = "Annex";
// The point init places on kHighMap, linked to the video channel named "Parking Lot"; rows use it
// to press, locate, edit and delete an element whose id is beyond 32 bits.
const char kHighPoint[] = "Annex Cam";

// Every helper reaches the element store through this singleton; the fault and call-count settings
// of SimControl act on the calls made through it.
CServiceManager* Service()
{
    return CServiceManager::GetInstance();
}

// The element of that name anywhere on the maps, depth first; -1 when there is none.
COMMON_ID ElementNamed(const QString& strName, long long lMap = 0)
{
    // lMap 0 asks for the top level, so a call with no map argument starts at the root maps.
    std::list<CEmapPointBean> lstElem;
    Service()->EmapGetHotZone(lMap, lstElem);
    // All names on this level are checked before any descent, so a match on a shallower map wins
    // over a same-named element deeper in an earlier branch.
    for (const CEmapPointBean& elem : lstElem) {
        if (QString::fromStdString(elem.m_strName) == strName)
            return elem.m_lId;
    }
    for (const CEmapPointBean& elem : lstElem) {
        // Elements of kind 0 are not searched into; the maps made in this file all carry kind 1.
        if (elem.m_nKind == 0)
            continue;
        const COMMON_ID lFound = ElementNamed(strName, elem.m_lId);
        // A miss below returns -1 and the loop goes on to the next map; only a real id stops the
        // search.
        if (lFound != -1)
            return lFound;
    }
    return -1;
}

bool ElementExists(COMMON_ID lId)
{
    CEmapPointBean elem;
    // Any nonzero status counts as absent, so a read failure injected through SimControl would
    // also read as a missing element.
    return Service()->EmapGetElement(lId, elem) == 0;
}

CEmapBean MapBean(COMMON_ID lId)
{
    CEmapBean map;
    // The status is not checked; a failed read returns the bean as constructed, and callers such
    // as ShowMap check its id instead.
    Service()->EmapGetElement(lId, map);
    return map;
}

// The channel of that name, of any type, on an encoding device; 0 when there is none.
CHN_ID ChannelNamed(const QString& strName)
{
    std::list<DEV_ID> lstDev;
    // Device list 0 lists every device; each is then asked for each channel type from 0 up to
    // CHN_TYPE_RING inclusive.
    Service()->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        for (int nType = 0; nType <= CHN_TYPE_RING; ++nType) {
            std::list<CChannelBean> lstChn;
            Service()->DevGetChannelList(lDev, nType, 0, lstChn);
            for (const CChannelBean& chn : lstChn) {
                // The type is compared as well as the name, so a channel the list returns under
                // another type is not taken; the first match in device order, then type order,
                // wins.
                if (chn.m_nChnType == nType && QString::fromStdString(chn.m_strChnName) == strName)
                    return chn.m_lChnId;
            }
        }
    }
    return 0;
}

// A map on Campus, showing Campus's picture; its id or -1.
COMMON_ID AddMapOnCampus(const std::string& strName)
{
    // The new map shares Campus's picture, so no picture has to be made for it.
    const CEmapBean campus = MapBean(ElementNamed(QStringLiteral("Campus")));
    CEmapPointBean map;
    map.m_lParentId = campus.m_lId;
    map.m_strName = strName;
    map.m_nKind = 1;
    map.m_lLinkId = campus.m_lLinkId;
    // EmapAddElement fills in m_lId on success; any nonzero status gives -1, which the callers'
    // checks for a positive id catch.
    return Service()->EmapAddElement(map) == 0 ? map.m_lId : -1;
}

COMMON_ID AddPoint(COMMON_ID lMap, const std::string& strName, CHN_ID lChn)
{
    // m_nKind is left as constructed, unlike the maps, which set it to 1.
    CEmapPointBean point;
    point.m_lParentId = lMap;
    point.m_strName = strName;
    point.m_lLinkId = lChn;
    return Service()->EmapAddElement(point) == 0 ? point.m_lId : -1;
}

} // namespace

// Each slot runs against a fresh logged-in site and a new standalone panel made in init, and
// cleanup tears both down, so no row sees another's elements or faults.
class TestMapRelation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void childOrder_data();
    void childOrder();
    void cloudPoints_data();
    void cloudPoints();
    void locateButtonsFollowShownMap();
    void reviewListsTheShownMapsCopy();
    void locateAsksToFind_data();
    void locateAsksToFind();
    void pressOnNode_data();
    void pressOnNode();
    void editModeSelectsShownMap_data();
    void editModeSelectsShownMap();
    void editOpensFittingEditor_data();
    void editOpensFittingEditor();
    void editSavesTheHighIdPoint();
    void editWithFailedReadOpensNothing();
    void nothingSelected_data();
    void nothingSelected();
    void deleteAnswered_data();
    void deleteAnswered();
    void deleteRefused_data();
    void deleteRefused();
    void delayedRebuildsFold();
    void pageTreeDrivesCanvas();

private:
    TreeViewEx* View() const;
    TreeModel* Model() const;
    QPushButton* EditButton() const;
    QPushButton* DeleteButton() const;
    // The node of that text; null when the tree has none.
    TreeItem* Node(const QString& strText) const;
    // The texts of a node's children, in the tree's order.
    QStringList ChildTexts(const QString& strText) const;
    // The texts of the nodes that carry a Locate button, sorted.
    QStringList LocateNodes() const;
    // Presses a node as the operator does: on its first button, or on its icon.
    void PressNode(const QString& strText, bool bOnButton);
    // Tells the panel the canvas shows this map.
    void ShowMap(const QString& strName);

    // Owned in init and released in cleanup in reverse order of need: the site outlives the panel
    // and messages that use it.
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<MapRelation> m_pPanel;
    // the tree of the e-map page under test, when a test uses the page's own; the helpers read it
    MapRelation* m_pPagePanel = nullptr;
    // Made in init on the standalone panel, so they see only what that panel emits after set-up.
    std::unique_ptr<QSignalSpy> m_pSelSpy;
    std::unique_ptr<QSignalSpy> m_pFindSpy;
    // Holds the PNG that init writes for the wide-id picture; the directory is removed with the
    // test object.
    QTemporaryDir m_dirPics;
    // the map, point and picture made beyond 32 bits
    COMMON_ID m_lHighMap = -1;
    COMMON_ID m_lHighPoint = -1;
    long long m_lHighPic = -1;
};

void TestMapRelation::init()
{
    // Registering the type lets the spies store COMMON_ID arguments and value<COMMON_ID>() read
    // them back.
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);

    // From here new ids start at 2^33 = 8589934592, so the picture, map and point below all get
    // ids no 32-bit value can hold.
    SimControl::SetEmapIdBase(kHighIdBase);
    CEmapPic pic;
    pic.m_strName = QString::fromLatin1(kHighMap);
    pic.m_strPath = maptest::WritePng(m_dirPics.filePath(QStringLiteral("annex.png")), Qt::darkCyan);
    QCOMPARE(Service()->PicAddElement(pic), 0);
    m_lHighPic = pic.m_lId;
    CEmapPointBean map;
    // Campus must already exist on the site; ElementNamed gives -1 otherwise and the map would be
    // added with that parent.
    map.m_lParentId = ElementNamed(QStringLiteral("Campus"));
    map.m_strName = kHighMap;
    map.m_nKind = 1;
    // The map shows the picture just added, not Campus's, so the picture's wide id is read
    // whenever the map is drawn.
    map.m_lLinkId = m_lHighPic;
    QCOMPARE(Service()->EmapAddElement(map), 0);
    m_lHighMap = map.m_lId;
    m_lHighPoint = AddPoint(m_lHighMap, kHighPoint, testsupport::VideoChannelNamed(QStringLiteral("Parking Lot")));
    // If the id base were not applied, the rows named "beyond 32 bits" would test ordinary ids;
    // this check stops every test here instead.
    QVERIFY(m_lHighPic >= kHighIdBase && m_lHighMap >= kHighIdBase && m_lHighPoint >= kHighIdBase);

    // pageTreeDrivesCanvas points the helpers at the page's tree; clearing it makes each test
    // start on the standalone panel.
    m_pPagePanel = nullptr;
    m_pPanel.reset(new MapRelation);
    m_pPanel->resize(420, 760);
    m_pPanel->show();
    // The panel must be exposed before presses: visualRect and the delegate's button positions
    // depend on a painted view.
    QVERIFY(QTest::qWaitForWindowExposed(m_pPanel.get()));
    // Edit mode, the state most tests expect, with the Edit and Delete buttons shown and no Locate
    // buttons.
    m_pPanel->SetMode(false);
    m_pSelSpy.reset(new QSignalSpy(m_pPanel.get(), &MapRelation::sel_map));
    m_pFindSpy.reset(new QSignalSpy(m_pPanel.get(), &MapRelation::find_point));
}

void TestMapRelation::cleanup()
{
    // Pending dialog watchers are dropped first so none fires on a dialog of the next test.
    testsupport::StopWatching();
    // The spies go before the panel they watch is destroyed.
    m_pSelSpy.reset();
    m_pFindSpy.reset();
    m_pPanel.reset();
    // A fault armed with FailNext or FailBatchIds but not used would otherwise hit the next test's
    // calls.
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

// Resolves through the page's panel when a test has set one, else through the standalone panel.
TreeViewEx* TestMapRelation::View() const
{
    // The model names the view for the style sheet's branch lines; the panel has one tree.
    return (m_pPagePanel != nullptr ? m_pPagePanel : m_pPanel.get())->findChild<TreeViewEx*>();
}

TreeModel* TestMapRelation::Model() const
{
    // qobject_cast yields null when the view's model is not a TreeModel; the helpers do not check
    // for that.
    return qobject_cast<TreeModel*>(View()->model());
}

QPushButton* TestMapRelation::EditButton() const
{
    // Found by object name on the standalone panel only, even while m_pPagePanel is set.
    return m_pPanel->findChild<QPushButton*>(QStringLiteral("ScenebtnEdit"));
}

QPushButton* TestMapRelation::DeleteButton() const
{
    return m_pPanel->findChild<QPushButton*>(QStringLiteral("ScenebtnDel"));
}

TreeItem* TestMapRelation::Node(const QString& strText) const
{
    const TreeItem* pNode = testsupport::FindTreeNode(
        Model(), [&strText](const TreeItem& item) { return item.m_bean.m_strText == strText; });
    // FindTreeNode hands back a const node; tests need a mutable one for GetItemIndex and for
    // reading button positions.
    return const_cast<TreeItem*>(pNode);
}

QStringList TestMapRelation::ChildTexts(const QString& strText) const
{
    QStringList lstTexts;
    const TreeItem* pNode = Node(strText);
    // A missing node gives an empty list rather than a failure, which lets rows expect no
    // children.
    for (int i = 0; pNode && i < pNode->ChildCount(); ++i)
        lstTexts << pNode->Child(i)->m_bean.m_strText;
    return lstTexts;
}

QStringList TestMapRelation::LocateNodes() const
{
    QStringList lstTexts;
    QList<TreeItem*> lstAll;
    // A null parent asks for every item in the tree, at any depth.
    Model()->GetAllItems(nullptr, lstAll);
    for (const TreeItem* pNode : lstAll) {
        if (pNode->m_lstButton.isEmpty())
            continue;
        lstTexts << pNode->m_bean.m_strText;
        // One button: Locate, with its two pictures.
        if (pNode->m_lstButton !=
                QList<TreeItemButton>{TreeItemButton(100, QStringLiteral(":/pic/tree/location_normal.png"))} ||
            pNode->m_lstHoverIcon != QList<QString>{QStringLiteral(":/pic/tree/location_active.png")})
            lstTexts << QStringLiteral("(wrong button on %1)").arg(pNode->m_bean.m_strText);
    }
    // Sorted because callers compare against sorted names, not the tree's order.
    lstTexts.sort();
    return lstTexts;
}

void TestMapRelation::PressNode(const QString& strText, bool bOnButton)
{
    TreeItem* pNode = Node(strText);
    // A failed check returns from this helper only; the test goes on and the failure is still
    // recorded.
    QVERIFY2(pNode, qPrintable(strText));
    const QModelIndex index = Model()->GetItemIndex(pNode);
    // The node must be inside the viewport before its rectangle is used for the click.
    View()->scrollTo(index);
    const QRect rcNode = View()->visualRect(index);
    // The pointer comes over the node first, which shows its buttons; the delegate places them as
    // it paints the node.
    QTest::mouseMove(View()->viewport(), rcNode.center());
    // Painting at once makes the delegate set m_nButtonStart now, before it is read for the
    // button's x.
    View()->viewport()->repaint();
    // On the button the click lands 12 pixels right of where its first button starts; off it, 8
    // pixels in from the node's left edge, on the icon.
    const QPoint pt = bOnButton ? QPoint(pNode->m_nButtonStart + 12, rcNode.center().y())
                                : QPoint(rcNode.left() + 8, rcNode.center().y());
    // Read before the click, since a rebuild caused by the click may free pNode; after it only the
    // view's current item is read.
    const QVariant varElement = pNode->m_bean.m_varData;
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    // A rebuild the click caused lists the node anew: the same element must be the current one.
    QVERIFY(View()->GetCurrentItem() != nullptr);
    QCOMPARE(View()->GetCurrentItem()->m_bean.m_varData, varElement);
}

void TestMapRelation::ShowMap(const QString& strName)
{
    // Nothing is drawn: the panel is told straight away, as the canvas would tell it when it
    // changes maps.
    CEmapBean map = MapBean(ElementNamed(strName));
    // ElementNamed gives -1 for an unknown name, and MapBean's read of -1 is expected to leave the
    // id at -1, so a misspelt row stops here.
    QVERIFY2(map.m_lId != -1, qPrintable(strName));
    m_pPanel->OnSetCurrentMap(map);
}

// ---- what the tree lists, and in which order ----

void TestMapRelation::childOrder_data()
{
    // Points as "name=channel"; the map's zones are added after them.
    QTest::addColumn<QStringList>("lstPoints");
    // Zones are added as maps of kind 1 under the test's own map, each showing the same picture as
    // that map.
    QTest::addColumn<QStringList>("lstZones");
    QTest::addColumn<QStringList>("lstExpected");

    QTest::newRow("hot points before hot zones")
        << QStringList{"Zulu=Lobby Entrance"} << QStringList{"Alpha"} << QStringList{"Zulu", "Alpha"};
    // Latin names sort before the Chinese ones in the expected list, and the points stay ahead of
    // the zones even when a zone's name would sort first.
    QTest::newRow("pinyin order within each group")
        << QStringList{"Gate=Lobby Entrance", "大厅=Alarm Input 2", "Bank=Side Door", "仓库=Zone 2"}
        << QStringList{"仓库区", "Annex B"} << QStringList{"Bank", "Gate", "仓库", "大厅", "Annex B", "仓库区"};
    // Names equal but for case have equal keys: they keep the order of the channel types.
    QTest::newRow("equal keys keep the channel-type order")
        << QStringList{"twin=Side Door", "Twin=Zone 2", "TWIN=Alarm Input 2", "tWin=Lobby Entrance"} << QStringList()
        << QStringList{"tWin", "TWIN", "Twin", "twin"};
    // Three points are stored but only the camera's is listed; the other two must be left out by
    // their channel's type.
    QTest::newRow("points of audio and ring channels left out")
        << QStringList{"Speaker=NVR-HQ Audio", "Bell=Door Bell", "Camera=Lobby Entrance"} << QStringList()
        << QStringList{"Camera"};
}

void TestMapRelation::childOrder()
{
    QFETCH(QStringList, lstPoints);
    QFETCH(QStringList, lstZones);
    QFETCH(QStringList, lstExpected);

    // A fresh map under Campus, so its children are only those this row adds.
    const COMMON_ID lMap = AddMapOnCampus("Order");
    QVERIFY(lMap > 0);
    for (const QString& strSpec : lstPoints) {
        const QString strChannel = strSpec.section(QLatin1Char('='), 1);
        const CHN_ID lChn = ChannelNamed(strChannel);
        // The channel named after '=' must exist on the site; otherwise the row stops here with
        // the name shown.
        QVERIFY2(lChn != 0, qPrintable(strChannel));
        QVERIFY(AddPoint(lMap, strSpec.section(QLatin1Char('='), 0, 0).toStdString(), lChn) > 0);
    }
    for (const QString& strZone : lstZones) {
        CEmapPointBean zone;
        zone.m_lParentId = lMap;
        zone.m_strName = strZone.toStdString();
        zone.m_nKind = 1;
        zone.m_lLinkId = MapBean(lMap).m_lLinkId;
        QCOMPARE(Service()->EmapAddElement(zone), 0);
    }
    // The panel's tree was built before these elements were added, so it is rebuilt before reading
    // the children.
    m_pPanel->InitModel();
    QCOMPARE(ChildTexts(QStringLiteral("Order")), lstExpected);
}

void TestMapRelation::cloudPoints_data()
{
    QTest::addColumn<QString>("strConfigUser");
    QTest::addColumn<bool>("bKnownDevice");
    QTest::addColumn<bool>("bListed");

    // Every row stores the same cloud point; only the configured user and whether its device code
    // names a device change.
    QTest::newRow("the point's cloud user is the current one") << "alice" << true << true;
    QTest::newRow("another cloud user") << "bob" << true << false;
    QTest::newRow("no cloud user in config.ini") << "" << true << false;
    QTest::newRow("a device code that names no device") << "alice" << false << false;
}

void TestMapRelation::cloudPoints()
{
    QFETCH(QString, strConfigUser);
    QFETCH(bool, bKnownDevice);
    QFETCH(bool, bListed);

    const COMMON_ID lMap = AddMapOnCampus("Cloud");
    QVERIFY(lMap > 0);
    CDeviceBean dev;
    QVERIFY(maptest::AddLobbyCloudPoint(lMap, bKnownDevice, &dev) > 0);
    {
        // The block ends QSettings before InitModel, so the user is written out when the tree is
        // rebuilt and reads config.ini.
        QSettings config(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("DevCloudUser/User"), strConfigUser);
    }

    m_pPanel->InitModel();
    QCOMPARE(ChildTexts(QStringLiteral("Cloud")), bListed ? QStringList{"Cloud point"} : QStringList());
    if (bListed) {
        // The point follows its device: the channel read is the device's, drawn as a cloud channel.
        CChannelBean devChn;
        QCOMPARE(Service()->GetChnInfo(dev.m_lDevId, devChn), 0);
        // The icon comes from the device's own channel read through GetChnInfo, drawn in the cloud
        // form.
        QCOMPARE(Node(QStringLiteral("Cloud point"))->m_strIcon, TxtRc::GetChannelIcon(devChn, true));
    }
}

// ---- review mode: the Locate buttons ----

void TestMapRelation::locateButtonsFollowShownMap()
{
    // Edit mode from init shows both title-bar buttons.
    QVERIFY(EditButton()->isVisible());
    QVERIFY(DeleteButton()->isVisible());
    m_pPanel->SetMode(true);
    QVERIFY(!EditButton()->isVisible());
    QVERIFY(!DeleteButton()->isVisible());
    // Review mode gives no Locate button until a map is shown.
    QVERIFY(LocateNodes().isEmpty());

    // Each move of the canvas moves the buttons to the new map's own elements.
    const QStringList lstMaps{"Campus", "HQ Ground Floor", "仓库 Warehouse", kHighMap, "Campus"};
    for (const QString& strMap : lstMaps) {
        ShowMap(strMap);
        QStringList lstExpected;
        // Only the shown map's own elements are expected, not those of its child maps.
        for (const CEmapPointBean& elem : MapBean(ElementNamed(strMap)).m_listElement)
            lstExpected << QString::fromStdString(elem.m_strName);
        lstExpected.sort();
        // An empty list would match a tree with no buttons and prove nothing.
        QVERIFY(!lstExpected.isEmpty());
        QCOMPARE(LocateNodes(), lstExpected);
    }

    // Back in edit mode no node has one, and the title-bar buttons are back.
    m_pPanel->SetMode(false);
    QVERIFY(LocateNodes().isEmpty());
    QVERIFY(EditButton()->isVisible());
    QVERIFY(DeleteButton()->isVisible());
}

void TestMapRelation::reviewListsTheShownMapsCopy()
{
    // The canvas's copy of its map is what the tree lists under that map in review mode.
    m_pPanel->SetMode(true);
    CEmapBean ground = MapBean(ElementNamed(QStringLiteral("HQ Ground Floor")));
    const int nBefore = int(ground.m_listElement.size());
    // Only this copy changes; the stored map still holds Lobby Entrance.
    ground.m_listElement.remove_if([](const CEmapPointBean& e) { return e.m_strName == "Lobby Entrance"; });
    // Exactly one element must go, or the checks below would say nothing about the copy.
    QCOMPARE(int(ground.m_listElement.size()), nBefore - 1);
    m_pPanel->OnSetCurrentMap(ground);
    QVERIFY(!ChildTexts(QStringLiteral("HQ Ground Floor")).contains(QStringLiteral("Lobby Entrance")));
    // The other elements stay, so the node was not simply emptied.
    QVERIFY(ChildTexts(QStringLiteral("HQ Ground Floor")).contains(QStringLiteral("PTZ Dome")));

    m_pPanel->SetMode(false);
    // Back in edit mode the stored map is listed again, with the element the copy left out.
    QVERIFY(ChildTexts(QStringLiteral("HQ Ground Floor")).contains(QStringLiteral("Lobby Entrance")));
}

void TestMapRelation::locateAsksToFind_data()
{
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<QString>("strElement");

    QTest::newRow("a hot point") << "HQ Ground Floor"
                                 << "Lobby Entrance";
    // Locating a zone must ask the canvas to find it, not switch the canvas to that map.
    QTest::newRow("a hot zone: found, not entered") << "Campus"
                                                    << "HQ Ground Floor";
    QTest::newRow("a hot point beyond 32 bits") << kHighMap << kHighPoint;
    QTest::newRow("a hot zone beyond 32 bits") << "Campus" << kHighMap;
}

void TestMapRelation::locateAsksToFind()
{
    QFETCH(QString, strShown);
    QFETCH(QString, strElement);

    m_pPanel->SetMode(true);
    ShowMap(strShown);
    PressNode(strElement, true);
    // One press gives one find_point, carrying the element's id; for the wide-id rows that id is
    // above 2^33.
    QCOMPARE(m_pFindSpy->size(), 1);
    QCOMPARE(m_pFindSpy->at(0).at(0).value<COMMON_ID>(), ElementNamed(strElement));
    // A Locate press never asks for another map, even on a zone.
    QCOMPARE(m_pSelSpy->size(), 0);

    // Resting on the button names it.
    TreeItem* pNode = Node(strElement);
    // The same spot PressNode clicks: 12 pixels into the button, level with the node's centre.
    const QPoint pt(pNode->m_nButtonStart + 12, View()->visualRect(Model()->GetItemIndex(pNode)).center().y());
    QWidget* pViewport = View()->viewport();
    // A move event with no button held, sent straight to the viewport at that spot.
    QMouseEvent move(QEvent::MouseMove, pt, pViewport->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &move);
    // The tooltip appears through the event loop, so the text is polled until it matches.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Locate"));
    // Hidden so the tooltip does not stay up for the next test.
    QToolTip::hideText();
}

// ---- a press on a node ----

void TestMapRelation::pressOnNode_data()
{
    QTest::addColumn<bool>("bReview");
    QTest::addColumn<QString>("strNode");
    QTest::addColumn<bool>("bSelMap");

    // A press on a map's icon asks for that map in either mode; a press on a point asks for
    // nothing.
    QTest::newRow("edit mode, the root map") << false << "Campus" << true;
    QTest::newRow("edit mode, a hot zone") << false << "仓库 Warehouse" << true;
    QTest::newRow("edit mode, a hot point") << false << "Lobby Entrance" << false;
    QTest::newRow("edit mode, a hot zone beyond 32 bits") << false << kHighMap << true;
    QTest::newRow("edit mode, a hot point beyond 32 bits") << false << kHighPoint << false;
    // Campus is shown, so HQ Ground Floor is one of its own elements in the review tree.
    QTest::newRow("review mode, a hot zone of the shown map") << true << "HQ Ground Floor" << true;
    QTest::newRow("review mode, a hot point of the shown map") << true << "Main Door" << false;
}

void TestMapRelation::pressOnNode()
{
    QFETCH(bool, bReview);
    QFETCH(QString, strNode);
    QFETCH(bool, bSelMap);

    m_pPanel->SetMode(bReview);
    ShowMap(QStringLiteral("Campus"));
    PressNode(strNode, false);
    // A press off the button is never a Locate, whatever the node.
    QCOMPARE(m_pFindSpy->size(), 0);
    QCOMPARE(m_pSelSpy->size(), bSelMap ? 1 : 0);
    if (bSelMap)
        QCOMPARE(m_pSelSpy->at(0).at(0).value<COMMON_ID>(), ElementNamed(strNode));
}

void TestMapRelation::editModeSelectsShownMap_data()
{
    QTest::addColumn<QString>("strSelected");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<QString>("strCurrent");

    // With nothing chosen, showing a map does not choose it.
    QTest::newRow("nothing chosen stays so") << ""
                                             << "仓库 Warehouse"
                                             << "";
    QTest::newRow("another node: the shown map becomes current") << "Lobby Entrance"
                                                                 << "仓库 Warehouse"
                                                                 << "仓库 Warehouse";
    QTest::newRow("a map beyond 32 bits becomes current") << "Lobby Entrance" << kHighMap << kHighMap;
    // Here the choice already equals the shown map and must stay.
    QTest::newRow("the shown map is current already") << "HQ Ground Floor"
                                                      << "HQ Ground Floor"
                                                      << "HQ Ground Floor";
}

void TestMapRelation::editModeSelectsShownMap()
{
    QFETCH(QString, strSelected);
    QFETCH(QString, strShown);
    QFETCH(QString, strCurrent);

    if (!strSelected.isEmpty())
        PressNode(strSelected, false);
    CEmapBean shown = MapBean(ElementNamed(strShown));
    // Counts are reset after the press, so only what OnSetCurrentMap does is counted.
    SimControl::ResetCallCounts();
    m_pPanel->OnSetCurrentMap(shown);
    const TreeItem* pCurrent = View()->GetCurrentItem();
    // No current item reads as empty text, matching the rows that expect nothing chosen.
    QCOMPARE(pCurrent ? pCurrent->m_bean.m_strText : QString(), strCurrent);
    // Edit mode only moves the choice; the tree is not rebuilt.
    QCOMPARE(SimControl::CallCount("EmapGetHotZone"), 0);
}

// ---- Edit ----

void TestMapRelation::editOpensFittingEditor_data()
{
    QTest::addColumn<QString>("strNode");
    QTest::addColumn<QString>("strEditor");
    QTest::addColumn<QString>("strTitle");

    // Every map, root or zone, opens the map editor, and its title reads "Add Map" even for an
    // existing map.
    QTest::newRow("a root map") << "Campus"
                                << "MapZoneEdit"
                                << "Add Map";
    QTest::newRow("a hot zone") << "HQ Ground Floor"
                                << "MapZoneEdit"
                                << "Add Map";
    QTest::newRow("a map beyond 32 bits") << kHighMap << "MapZoneEdit"
                                          << "Add Map";
    // Every point opens the point editor, whatever its channel's type.
    QTest::newRow("a hot point") << "Lobby Entrance"
                                 << "MapPointEdit"
                                 << "Hot Spot Info";
    QTest::newRow("a hot point of an alarm input") << "Alarm Input 1"
                                                   << "MapPointEdit"
                                                   << "Hot Spot Info";
    QTest::newRow("a hot point beyond 32 bits") << kHighPoint << "MapPointEdit"
                                                << "Hot Spot Info";
}

void TestMapRelation::editOpensFittingEditor()
{
    QFETCH(QString, strNode);
    QFETCH(QString, strEditor);
    QFETCH(QString, strTitle);

    PressNode(strNode, false);
    QString strClass;
    QString strShownTitle;
    QStringList lstEditTexts;
    // The handler must be in place before the click; it records the dialog and rejects it, so
    // nothing is saved.
    testsupport::WhenShown<DialogEx>([&](DialogEx* pDlg) {
        strClass = QString::fromLatin1(pDlg->metaObject()->className());
        strShownTitle = pDlg->windowTitle();
        for (const QLineEdit* pEdit : pDlg->findChildren<QLineEdit*>())
            lstEditTexts << pEdit->text();
        pDlg->reject();
    });
    EditButton()->click();
    QCOMPARE(strClass, strEditor);
    QCOMPARE(strShownTitle, strTitle);
    // It opened on the chosen element.
    QVERIFY2(lstEditTexts.contains(strNode), qPrintable(lstEditTexts.join(QLatin1Char('|'))));
}

void TestMapRelation::editSavesTheHighIdPoint()
{
    PressNode(kHighPoint, false);
    testsupport::WhenShown<MapPointEdit>([](MapPointEdit* pDlg) {
        // Only the name changes; OK then saves the point.
        pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Annex Cam 2"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    EditButton()->click();
    CEmapPointBean stored;
    // The point is read back by its wide id, so the save must have kept all its bits.
    QCOMPARE(Service()->EmapGetElement(m_lHighPoint, stored), 0);
    QCOMPARE(stored.m_strName, std::string("Annex Cam 2"));
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestMapRelation::editWithFailedReadOpensNothing()
{
    PressNode(QStringLiteral("Lobby Entrance"), false);
    // Only the next EmapGetElement fails, the read Edit makes for the chosen element.
    SimControl::FailNext("EmapGetElement", 1, 2020);
    bool bShown = false;
    testsupport::WhenShown<DialogEx>([&bShown](DialogEx* pDlg) {
        bShown = true;
        pDlg->reject();
    });
    EditButton()->click();
    QCoreApplication::processEvents();
    // The failed read opens no editor and, below, puts up no message either.
    QVERIFY(!bShown);
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestMapRelation::nothingSelected_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<bool>("bNoMaps");

    QTest::newRow("Edit") << "ScenebtnEdit" << false;
    QTest::newRow("Delete") << "ScenebtnDel" << false;
    QTest::newRow("Edit, no map at all") << "ScenebtnEdit" << true;
    QTest::newRow("Delete, no map at all") << "ScenebtnDel" << true;
}

void TestMapRelation::nothingSelected()
{
    QFETCH(QString, strButton);
    QFETCH(bool, bNoMaps);

    if (bNoMaps) {
        // Deleting Campus removes the only root map, leaving the tree empty.
        std::list<CBatchTaskResult> lstDel{CBatchTaskResult(ElementNamed(QStringLiteral("Campus")), 0)};
        QCOMPARE(Service()->EmapDelHotZones(lstDel), 0);
        m_pPanel->InitModel();
        QCOMPARE(Model()->rowCount(), 0);
    }
    bool bShown = false;
    testsupport::WhenShown<DialogEx>([&bShown](DialogEx* pDlg) {
        bShown = true;
        pDlg->reject();
    });
    // Counts are reset after the set-up deletion, so only calls made by the button are counted.
    SimControl::ResetCallCounts();
    m_pPanel->findChild<QPushButton*>(strButton)->click();
    QCoreApplication::processEvents();
    QVERIFY(!bShown);
    // One message of kind 1, the same for Edit and Delete, with or without maps.
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select a map first.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    // The refusal comes before the element is read or any delete is sent.
    QCOMPARE(SimControl::CallCount("EmapGetElement") + SimControl::CallCount("EmapDelHotZones") +
                 SimControl::CallCount("EmapDelHotPoints"),
             0);
}

// ---- Delete ----

void TestMapRelation::deleteAnswered_data()
{
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<QString>("strNode");
    QTest::addColumn<bool>("bYes");
    QTest::addColumn<QString>("strQuestion");
    QTest::addColumn<QString>("strOperation");
    // The map the canvas is sent to: a name, "(none)" for no map (0), empty for no signal.
    QTest::addColumn<QString>("strSentTo");

    const QString strMapQuestion = QStringLiteral("Deleting the map will remove all items on it. Continue?");
    const QString strPointQuestion = QStringLiteral("Do you want to delete it?");
    // Deleting the shown map sends the canvas to its parent, Campus.
    QTest::newRow("the shown map: the canvas goes to its parent")
        << "HQ Ground Floor"
        << "HQ Ground Floor" << true << strMapQuestion << "EmapDelHotZones"
        << "Campus";
    // Campus has no parent, so the canvas is sent to map 0.
    QTest::newRow("the shown root map: the canvas goes to no map")
        << "Campus"
        << "Campus" << true << strMapQuestion << "EmapDelHotZones"
        << "(none)";
    QTest::newRow("another map: the canvas stays") << "Campus"
                                                   << "仓库 Warehouse" << true << strMapQuestion << "EmapDelHotZones"
                                                   << "";
    QTest::newRow("a hot point") << "HQ Ground Floor"
                                 << "Lobby Entrance" << true << strPointQuestion << "EmapDelHotPoints"
                                 << "";
    QTest::newRow("the shown map beyond 32 bits") << kHighMap << kHighMap << true << strMapQuestion << "EmapDelHotZones"
                                                  << "Campus";
    QTest::newRow("a hot point beyond 32 bits")
        << kHighMap << kHighPoint << true << strPointQuestion << "EmapDelHotPoints"
        << "";
    QTest::newRow("a map, answered No") << "HQ Ground Floor"
                                        << "HQ Ground Floor" << false << strMapQuestion << ""
                                        << "";
    QTest::newRow("a hot point, answered No") << "HQ Ground Floor"
                                              << "Lobby Entrance" << false << strPointQuestion << ""
                                              << "";
}

void TestMapRelation::deleteAnswered()
{
    QFETCH(QString, strShown);
    QFETCH(QString, strNode);
    QFETCH(bool, bYes);
    QFETCH(QString, strQuestion);
    QFETCH(QString, strOperation);
    QFETCH(QString, strSentTo);

    ShowMap(strShown);
    PressNode(strNode, false);
    // The press on a map node already emitted sel_map; clearing leaves only what the delete sends.
    m_pSelSpy->clear();
    const COMMON_ID lId = ElementNamed(strNode);
    CEmapPointBean elem;
    // Read before the delete for its parent id, which must still exist afterwards.
    QCOMPARE(Service()->EmapGetElement(lId, elem), 0);
    // Looked up now, while every name can still be found.
    const COMMON_ID lSentTo = strSentTo == QStringLiteral("(none)") ? 0 : ElementNamed(strSentTo);
    SimControl::ResetCallCounts();

    QString strAsked;
    // The answer is set before the click; the question's text is recorded for the check below.
    testsupport::AnswerQuestion(bYes, &strAsked);
    DeleteButton()->click();
    QCOMPARE(strAsked, strQuestion);
    // A No sends neither delete; a Yes sends exactly the one the element's kind calls for.
    QCOMPARE(SimControl::CallCount("EmapDelHotZones"), strOperation == QStringLiteral("EmapDelHotZones") ? 1 : 0);
    QCOMPARE(SimControl::CallCount("EmapDelHotPoints"), strOperation == QStringLiteral("EmapDelHotPoints") ? 1 : 0);
    // The element is gone only after a Yes.
    QCOMPARE(ElementExists(lId), !bYes);
    // What it lay on stays.
    if (elem.m_lParentId != 0)
        QVERIFY(ElementExists(elem.m_lParentId));
    QCOMPARE(m_pSelSpy->size(), strSentTo.isEmpty() ? 0 : 1);
    if (!strSentTo.isEmpty())
        QCOMPARE(m_pSelSpy->at(0).at(0).value<COMMON_ID>(), lSentTo);
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestMapRelation::deleteRefused_data()
{
    QTest::addColumn<QString>("strNode");
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<bool>("bWholeCall");
    QTest::addColumn<int>("nCode");

    // A true third column fails the whole call; a false one fails only this element's entry in the
    // batch result.
    QTest::newRow("a map, the call refused") << "HQ Ground Floor"
                                             << "EmapDelHotZones" << true << 2020;
    QTest::newRow("a map, its own code refused") << "HQ Ground Floor"
                                                 << "EmapDelHotZones" << false << 2030;
    QTest::newRow("a hot point, the call refused") << "Lobby Entrance"
                                                   << "EmapDelHotPoints" << true << 2020;
    QTest::newRow("a hot point, its own code refused") << "Lobby Entrance"
                                                       << "EmapDelHotPoints" << false << 2029;
}

void TestMapRelation::deleteRefused()
{
    QFETCH(QString, strNode);
    QFETCH(QString, strOperation);
    QFETCH(bool, bWholeCall);
    QFETCH(int, nCode);

    // The canvas shows the map being deleted: a refusal must not send it anywhere.
    ShowMap(QStringLiteral("HQ Ground Floor"));
    PressNode(strNode, false);
    m_pSelSpy->clear();
    const COMMON_ID lId = ElementNamed(strNode);
    // Either fault touches only this element, which the tree has chosen.
    if (bWholeCall)
        SimControl::FailNext(strOperation.toStdString(), 1, nCode);
    else
        SimControl::FailBatchIds(strOperation.toStdString(), {lId}, nCode);
    SimControl::ResetCallCounts();

    testsupport::AnswerQuestion(true);
    DeleteButton()->click();
    // The refusal is not retried: one call, whichever fault was armed.
    QCOMPARE(SimControl::CallCount(strOperation.toStdString()), 1);
    QVERIFY(ElementExists(lId));
    // One message of kind 0, the error text for the code the fault returned.
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // The shown map stays shown after a refusal.
    QCOMPARE(m_pSelSpy->size(), 0);
}

// ---- delayed rebuilds ----

void TestMapRelation::delayedRebuildsFold()
{
    SimControl::ResetCallCounts();
    m_pPanel->InitModel();
    // One full rebuild's read count, the baseline for the checks below.
    const int nOneRebuild = SimControl::CallCount("EmapGetHotZone");
    QVERIFY(nOneRebuild > 0);

    // A new map reported twice in a burst appears after one rebuild.
    QVERIFY(AddMapOnCampus("Late") > 0);
    SimControl::ResetCallCounts();
    m_pPanel->DelayInitModel();
    m_pPanel->DelayInitModel();
    // DelayInitModel reads nothing at once, and the tree does not yet show the new map.
    QCOMPARE(SimControl::CallCount("EmapGetHotZone"), 0);
    QVERIFY(Node(QStringLiteral("Late")) == nullptr);
    QTRY_VERIFY(SimControl::CallCount("EmapGetHotZone") > 0);
    const int nAfter = SimControl::CallCount("EmapGetHotZone");
    QVERIFY(Node(QStringLiteral("Late")) != nullptr);
    // One map more than the first rebuild read; no second rebuild follows.
    QCOMPARE(nAfter, nOneRebuild + 1);
    // A whole delay passes without another read, so the second call did not queue a second
    // rebuild.
    QTest::qWait(MapRelation::kRebuildDelayMs);
    QCOMPARE(SimControl::CallCount("EmapGetHotZone"), nAfter);

    // Once done, the next call schedules a rebuild again.
    m_pPanel->DelayInitModel();
    // Counts were not reset, so a rebuild of the same tree doubles the total: 6 becomes 12.
    QTRY_COMPARE(SimControl::CallCount("EmapGetHotZone"), 2 * nAfter);
}

// Sets up the test's entry point for this class; pageTreeDrivesCanvas is declared as a slot above,
// so defining it after this line changes nothing.
TORVEL_TEST_MAIN(TestMapRelation)
// ---- on the e-map page ----

void TestMapRelation::pageTreeDrivesCanvas()
{
    // The standalone panel goes, so only the page's tree is on screen.
    m_pPanel.reset();
    MapForm page;
    // From here the helpers read the page's tree through m_pPagePanel.
    m_pPagePanel = page.Relation();
    // Each rebuild resets the model, so this spy counts rebuilds.
    QSignalSpy spyRebuilt(Model(), &QAbstractItemModel::modelReset);
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.InitPage();
    MapWidget* pCanvas = page.Canvas();
    // The page opens its canvas on the root map, Campus.
    QCOMPARE(pCanvas->CurrentMap().m_lId, ElementNamed(QStringLiteral("Campus")));
    // The tree is built for the root map at once, and again once the page has been shown a
    // moment; the presses below wait for both, so no rebuild moves the rows under the pointer.
    QTRY_VERIFY_WITH_TIMEOUT(spyRebuilt.count() >= 2, 10000);
    // The page asks for rebuilds of its own as it comes up (the log-in's load, the show): wait
    // until a whole rebuild delay passes without one, however slowly the machine runs.
    for (int nSeen = -1; nSeen != spyRebuilt.count();) {
        // The loop ends only when a wait longer than a rebuild delay sees no new reset.
        nSeen = spyRebuilt.count();
        QTest::qWait(MapRelation::kRebuildDelayMs + 300);
    }
    QVERIFY(Node(QStringLiteral("Lobby Entrance")) != nullptr);
    // With Campus shown, Locate buttons sit on Campus's own elements, not on a point inside one of
    // its maps.
    QVERIFY(LocateNodes().contains(QStringLiteral("HQ Ground Floor")));
    QVERIFY(!LocateNodes().contains(QStringLiteral("Lobby Entrance")));

    // A map's node shows that map; the Locate buttons move to its elements.
    PressNode(QStringLiteral("HQ Ground Floor"), false);
    // A press on a map's icon in the page changes the canvas to that map.
    QCOMPARE(pCanvas->CurrentMap().m_lId, ElementNamed(QStringLiteral("HQ Ground Floor")));
    QVERIFY(LocateNodes().contains(QStringLiteral("Lobby Entrance")));
    QVERIFY(!LocateNodes().contains(QStringLiteral("HQ Ground Floor")));

    // Locate selects the point on the canvas, alone.
    PressNode(QStringLiteral("Lobby Entrance"), true);
    QList<QString> lstSelected;
    for (QGraphicsItem* pItem : pCanvas->scene()->selectedItems()) {
        // Only point items are collected; any other selected item type is skipped here.
        if (auto* pPoint = dynamic_cast<MapGraphicsItem*>(pItem))
            lstSelected << QString::fromUtf8(pPoint->m_pointBean.m_strName.c_str());
    }
    QCOMPARE(lstSelected, QList<QString>{QStringLiteral("Lobby Entrance")});

    // A change of the maps reaches the page's tree too.
    const COMMON_ID lLobby = ElementNamed(QStringLiteral("Lobby Entrance"));
    std::list<CBatchTaskResult> lstDel{CBatchTaskResult(lLobby, 0)};
    // Deleted through the service, not the panel, so the tree must learn of it on its own.
    QCOMPARE(Service()->EmapDelHotPoints(lstDel), 0);
    // The rebuild that follows is delayed, so the node's removal is polled for.
    QTRY_VERIFY(Node(QStringLiteral("Lobby Entrance")) == nullptr);
    // Cleared before the page goes out of scope, so nothing after this test reads through a
    // pointer to it.
    m_pPagePanel = nullptr;
}

#include "tst_map_relation.moc"
