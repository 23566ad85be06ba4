// Editing on the map canvas: points placed by dropping channels, devices and groups from the
// channel tree (where they land, what they are called, what is refused), the editors opened for
// the selected element, and deleting zones and points with the failures of either.

#include "TestMain.h"
#include "map_graphicsitem.h"
#include "map_pointedit.h"
#include "map_zoneedit.h"
#include "mapwidget.h"
#include "txt_err_code.h"

#include "UiWatch.h"
#include "WallFixture.h"
#include "map_test_kit.h"

#include "DeviceBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::Messages;

namespace {

const int kViewWidth = 800;
const int kViewHeight = 600;
// The drop test map: a picture smaller than the view, shown one to one and centred, so that a
// point of the view maps to a whole point of the picture.
const int kPlanWidth = 400;
const int kPlanHeight = 300;
const int kNodeVideo = 8;
const int kNodeDevice = 4;
const int kNodeLogicOrg = 0x100000;

CServiceManager* Service()
{
    return CServiceManager::GetInstance();
}

// The points on a map, in the service's order.
QList<CEmapPointBean> PointsOn(COMMON_ID lMap)
{
    std::list<CEmapPointBean> elements;
    Service()->EmapGetHotZone(lMap, elements);
    QList<CEmapPointBean> points;
    for (const CEmapPointBean& element : elements) {
        if (element.m_nKind == 0)
            points << element;
    }
    return points;
}

QStringList NamesOf(const QList<CEmapPointBean>& points)
{
    QStringList names;
    for (const CEmapPointBean& point : points)
        names << QString::fromStdString(point.m_strName);
    return names;
}

QList<int> XsOf(const QList<CEmapPointBean>& points)
{
    QList<int> xs;
    for (const CEmapPointBean& point : points)
        xs << point.m_nX;
    return xs;
}

// The demo site numbers its devices and organisations from 1; a few dozen of each.
DEV_ID DeviceNamed(const QString& strName)
{
    for (DEV_ID lId = 1; lId < 200; ++lId) {
        CDeviceBean dev;
        if (Service()->DevGetElement(lId, dev) == 0 && QString::fromStdString(dev.m_strName) == strName)
            return lId;
    }
    return 0;
}

ORG_ID OrgNamed(const QString& strName)
{
    for (ORG_ID lId = 1; lId < 200; ++lId) {
        COrgBean org;
        if (Service()->OrgGetOrgBean(lId, org) == 0 && QString::fromStdString(org.m_strOrgName) == strName)
            return lId;
    }
    return 0;
}

// A drop alone, without the drag entering first, as a sent event can come.
void DropOnly(QWidget* pTarget, int nNodeType, const QVariant& id, const QPoint& pt)
{
    QMimeData data;
    data.setProperty("lNodeType", nNodeType);
    data.setProperty("id", id);
    QDropEvent drop(pt, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
}

} // namespace

class TestMapEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dropPlacesOneChannel_data();
    void dropPlacesOneChannel();
    void channelAlreadyOnTheMap();
    void groupPlacedInARow_data();
    void groupPlacedInARow();
    void recorderChannelsNamedAfterThemselves();
    void deviceDropPlacesItsSubDevices();
    void editNeedsExactlyOne();
    void hotZoneDepth_data();
    void hotZoneDepth();
    void deleteAsksAndReports_data();
    void deleteAsksAndReports();

private:
    // Shows map lMap in edit mode; false when the canvas did not load it.
    bool ShowMap(COMMON_ID lMap);
    // The view point over scene point (x, y), checked to map back exactly.
    QPoint ViewPoint(double x, double y);
    // Drops a tree node on the view point over scene point (x, y) and reloads the map from the
    // service, as the page does on the change event.
    bool Drop(int nNodeType, qlonglong lId, double x, double y);
    void Reload();

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<MapWidget> m_pCanvas;
    QTemporaryDir m_dirPics;
    COMMON_ID m_lPlan = -1;
};

void TestMapEdit::init()
{
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pCanvas.reset(new MapWidget);
    m_pCanvas->resize(kViewWidth, kViewHeight);
    m_pCanvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pCanvas.get()));
    m_lPlan = maptest::AddPlainMap(QDir(m_dirPics.path()), "Drop Plan", kPlanWidth, kPlanHeight);
    QVERIFY(m_lPlan > 0);
    QVERIFY(ShowMap(m_lPlan));
}

void TestMapEdit::cleanup()
{
    testsupport::StopWatching();
    m_pCanvas.reset();
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

bool TestMapEdit::ShowMap(COMMON_ID lMap)
{
    m_pCanvas->SetMode(false);
    // As the channel tree's video tab sets it when the page enters edit mode.
    QList<CHN_TYPE_E> kinds{CHN_TYPE_VIDEO};
    m_pCanvas->OnFilterMap(kinds);
    m_pCanvas->goToSelfMap(lMap);
    m_pCanvas->resetTransform();
    return m_pCanvas->CurrentMap().m_lId == lMap;
}

QPoint TestMapEdit::ViewPoint(double x, double y)
{
    const QPoint pt = m_pCanvas->mapFromScene(QPointF(x, y));
    const QPointF back = m_pCanvas->mapToScene(pt);
    if (back != QPointF(x, y))
        qWarning() << "view point" << pt << "maps back to" << back << "not" << QPointF(x, y);
    return pt;
}

bool TestMapEdit::Drop(int nNodeType, qlonglong lId, double x, double y)
{
    const bool bEntered =
        testsupport::DropNode(m_pCanvas->viewport(), 0, nNodeType, QVariant(lId), ViewPoint(x, y));
    Reload();
    return bEntered;
}

void TestMapEdit::Reload()
{
    m_pCanvas->OnMapChanged(m_pCanvas->CurrentMap().m_lId, 0);
    // Shown one to one exactly (the canvas scales by a hair to redraw its picture), so that the
    // drops land on whole points of the picture.
    m_pCanvas->resetTransform();
}

// ---- placing ----

void TestMapEdit::dropPlacesOneChannel_data()
{
    QTest::addColumn<bool>("bReview");
    QTest::addColumn<int>("nX");
    QTest::addColumn<int>("nY");
    QTest::addColumn<bool>("bPlaced");
    QTest::newRow("inside") << false << 199 << -149 << true;
    QTest::newRow("on the right edge") << false << kPlanWidth / 2 << 0 << false;
    QTest::newRow("on the top edge") << false << 0 << -kPlanHeight / 2 << false;
    QTest::newRow("review mode") << true << 0 << 0 << false;
}

void TestMapEdit::dropPlacesOneChannel()
{
    QFETCH(bool, bReview);
    QFETCH(int, nX);
    QFETCH(int, nY);
    QFETCH(bool, bPlaced);
    const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    QVERIFY(lChn != 0);
    m_pCanvas->SetMode(bReview);
    const QPoint pt = ViewPoint(nX, nY);
    QCOMPARE(m_pCanvas->mapToScene(pt), QPointF(nX, nY));
    const bool bEntered = testsupport::DropNode(m_pCanvas->viewport(), 0, kNodeVideo, QVariant(lChn), pt);
    QCOMPARE(bEntered, !bReview);
    // A drop that reaches the canvas without its drag is held to the mode as well.
    if (bReview)
        DropOnly(m_pCanvas->viewport(), kNodeVideo, QVariant(lChn), pt);
    const QList<CEmapPointBean> points = PointsOn(m_lPlan);
    QCOMPARE(points.size(), bPlaced ? 1 : 0);
    if (bPlaced) {
        QCOMPARE(points.front().m_lLinkId, lChn);
        QCOMPARE(points.front().m_nX, nX);
        QCOMPARE(points.front().m_nY, nY);
        QCOMPARE(points.front().m_strName, std::string("Parking Lot"));
    }
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestMapEdit::channelAlreadyOnTheMap()
{
    const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    QVERIFY(Drop(kNodeVideo, lChn, -100, 0));
    QCOMPARE(m_pCanvas->Items().size(), 1);
    QVERIFY(!m_pCanvas->Items().front()->isSelected());

    QVERIFY(testsupport::DropNode(m_pCanvas->viewport(), 0, kNodeVideo, QVariant(lChn), ViewPoint(100, 0)));
    QCOMPARE(PointsOn(m_lPlan).size(), 1);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("The channel already exists on the map.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // The one there is shown to the operator.
    QVERIFY(m_pCanvas->Items().front()->isSelected());
}

void TestMapEdit::groupPlacedInARow_data()
{
    QTest::addColumn<int>("nPlanWidth");
    QTest::addColumn<int>("nDropX");
    QTest::addColumn<bool>("bSecondPlaced"); // the group's second camera is on the map already
    QTest::addColumn<QList<int>>("lstXs");    // x of the points of the first four cameras
    // More room to the right: +50 a step; to the left (or as much): -50.
    QTest::newRow("at the left") << 400 << -150 << false << QList<int>{-150, -100, -50, 0};
    QTest::newRow("at the right") << 400 << 150 << false << QList<int>{150, 100, 50, 0};
    QTest::newRow("in the middle goes left") << 400 << 0 << false << QList<int>{0, -50, -100, -150};
    // The one placed already is passed over without a word; the next takes its place.
    QTest::newRow("second already placed") << 400 << -150 << true << QList<int>{-150, -100, -50};
    // A row running past the right edge has the rest put 100 inside it.
    QTest::newRow("past the right edge") << 200 << -10 << false << QList<int>{-10, 40, 90, 0};
}

void TestMapEdit::groupPlacedInARow()
{
    QFETCH(int, nPlanWidth);
    QFETCH(int, nDropX);
    QFETCH(bool, bSecondPlaced);
    QFETCH(QList<int>, lstXs);
    const COMMON_ID lMap = maptest::AddPlainMap(QDir(m_dirPics.path()), "Row Plan", nPlanWidth, kPlanHeight);
    QVERIFY(ShowMap(lMap));
    const ORG_ID lOrg = OrgNamed(QStringLiteral("Monitoring Center"));
    QVERIFY(lOrg != 0);
    std::list<CCameraInfo> cameras;
    QCOMPARE(Service()->GroupGetCameraList(lOrg, cameras, 1), 0);
    QVERIFY(cameras.size() >= 4);
    // Only the first four are looked at; the rest of the row is the same rule again.
    QList<CHN_ID> lstFirst;
    for (const CCameraInfo& camera : cameras) {
        if (lstFirst.size() < 4)
            lstFirst << camera.m_lChnId;
    }
    if (bSecondPlaced) {
        CEmapPointBean point;
        point.m_lParentId = lMap;
        point.m_strName = "Placed before";
        point.m_lLinkId = lstFirst[1];
        point.m_nX = 0;
        point.m_nY = 100;
        QCOMPARE(Service()->EmapAddElement(point), 0);
        Reload();
    }

    QVERIFY(Drop(kNodeLogicOrg, lOrg, nDropX, 20));
    QList<int> lstPlaced;
    for (const CEmapPointBean& point : PointsOn(lMap)) {
        if (point.m_strName == "Placed before")
            continue;
        QCOMPARE(point.m_nY, 20);
        if (lstFirst.contains(point.m_lLinkId))
            lstPlaced << point.m_nX;
    }
    QCOMPARE(lstPlaced, lstXs);
    QCOMPARE(PointsOn(lMap).size(), int(cameras.size()));
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestMapEdit::recorderChannelsNamedAfterThemselves()
{
    // Two cameras of one recorder: each its own point, named as the channel is, with no device
    // code, so the second is not taken for the first.
    const CHN_ID lFirst = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    const CHN_ID lSecond = testsupport::VideoChannelNamed(QStringLiteral("停车场"));
    QCOMPARE(DevIdOfChn(lFirst), DevIdOfChn(lSecond));
    QVERIFY(Drop(kNodeVideo, lFirst, -100, 0));
    QVERIFY(Drop(kNodeVideo, lSecond, 100, 0));
    const QList<CEmapPointBean> points = PointsOn(m_lPlan);
    QCOMPARE(NamesOf(points), (QStringList{QStringLiteral("Parking Lot"), QStringLiteral("停车场")}));
    for (const CEmapPointBean& point : points) {
        QCOMPARE(point.m_strDevCode, std::string());
        QCOMPARE(point.m_strCloudUser, std::string());
    }
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestMapEdit::deviceDropPlacesItsSubDevices()
{
    const DEV_ID lMall = DeviceNamed(QStringLiteral("NVR-Mall"));
    QVERIFY(lMall != 0);
    QVERIFY(Drop(kNodeDevice, lMall, -150, 0));
    const QList<CEmapPointBean> points = PointsOn(m_lPlan);
    QCOMPARE(NamesOf(points), (QStringList{QStringLiteral("商场北门 North Gate"), QStringLiteral("South Gate"),
                                           QStringLiteral("Escalator Up")}));
    QCOMPARE(XsOf(points), (QList<int>{-150, -100, -50}));

    // A device without sub-devices places nothing.
    QVERIFY(Drop(kNodeDevice, DeviceNamed(QStringLiteral("NVR-HQ")), 100, 0));
    QCOMPARE(PointsOn(m_lPlan).size(), 3);
}

// ---- editors ----

void TestMapEdit::editNeedsExactlyOne()
{
    const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    QVERIFY(Drop(kNodeVideo, lChn, -100, 0));
    const COMMON_ID lZone = maptest::AddPlainMap(QDir(m_dirPics.path()), "Inner Room", 200, 100, m_lPlan);
    QVERIFY(lZone > 0);
    Reload();
    QCOMPARE(m_pCanvas->Items().size(), 2);

    // None, then both: refused.
    m_pCanvas->onEdit();
    for (MapGraphicsItem* pItem : m_pCanvas->Items())
        pItem->setSelected(true);
    m_pCanvas->onEdit();
    QCOMPARE(m_pMessages->All(), QStringList(QVector<QString>(2, QStringLiteral("Please select one hot zone or spot.")).toList()));
    QCOMPARE(m_pMessages->Kinds(), (QList<int>{0, 0}));

    // One: the editor of its kind, on its record.
    for (MapGraphicsItem* pItem : m_pCanvas->Items()) {
        for (MapGraphicsItem* pOther : m_pCanvas->Items())
            pOther->setSelected(pOther == pItem);
        QString strEditor;
        if (pItem->m_pointBean.m_nKind == 0)
            testsupport::WhenShown<MapPointEdit>([&](MapPointEdit* pDlg) {
                strEditor = QStringLiteral("point");
                pDlg->reject();
            });
        else
            testsupport::WhenShown<MapZoneEdit>([&](MapZoneEdit* pDlg) {
                strEditor = QStringLiteral("zone");
                pDlg->reject();
            });
        m_pCanvas->onEdit();
        QCOMPARE(strEditor, pItem->m_pointBean.m_nKind == 0 ? QStringLiteral("point") : QStringLiteral("zone"));
    }
    QCOMPARE(m_pMessages->All().size(), 2);
}

void TestMapEdit::hotZoneDepth_data()
{
    QTest::addColumn<int>("nLevel");
    QTest::addColumn<bool>("bOpens");
    QTest::newRow("level 5") << 5 << true;
    QTest::newRow("level 6") << 6 << false;
}

void TestMapEdit::hotZoneDepth()
{
    QFETCH(int, nLevel);
    QFETCH(bool, bOpens);
    // "Drop Plan" lies on the root map: level 1. Nest down to the level asked for.
    COMMON_ID lMap = m_lPlan;
    for (int i = 1; i < nLevel; ++i) {
        lMap = maptest::AddPlainMap(QDir(m_dirPics.path()), "Level " + std::to_string(i + 1), 400, 300, lMap);
        QVERIFY(lMap > 0);
    }
    QVERIFY(ShowMap(lMap));
    QCOMPARE(m_pCanvas->CurrentMap().m_nLevel, nLevel);
    bool bOpened = false;
    testsupport::WhenShown<MapZoneEdit>([&](MapZoneEdit* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    m_pCanvas->onAddArea();
    QCOMPARE(bOpened, bOpens);
    QCOMPARE(m_pMessages->All(),
             bOpens ? QStringList() : QStringList{QStringLiteral("Up to seven layers of maps are allowed.")});
}

// ---- deleting ----

void TestMapEdit::deleteAsksAndReports_data()
{
    QTest::addColumn<QString>("strFault"); // "", "zones fail", "one point fails", "not confirmed", "nothing selected"
    QTest::newRow("both deleted") << "";
    QTest::newRow("zone delete fails") << "zones fail";
    QTest::newRow("one point refused") << "one point fails";
    QTest::newRow("not confirmed") << "not confirmed";
    QTest::newRow("nothing selected") << "nothing selected";
}

void TestMapEdit::deleteAsksAndReports()
{
    QFETCH(QString, strFault);
    QVERIFY(Drop(kNodeVideo, testsupport::VideoChannelNamed(QStringLiteral("Parking Lot")), -100, 0));
    QVERIFY(Drop(kNodeVideo, testsupport::VideoChannelNamed(QStringLiteral("停车场")), 100, 0));
    QVERIFY(maptest::AddPlainMap(QDir(m_dirPics.path()), "Inner Room", 200, 100, m_lPlan) > 0);
    Reload();
    QCOMPARE(m_pCanvas->Items().size(), 3);
    const QList<CEmapPointBean> points = PointsOn(m_lPlan);
    if (strFault != QLatin1String("nothing selected")) {
        for (MapGraphicsItem* pItem : m_pCanvas->Items())
            pItem->setSelected(true);
    }

    QStringList lstExpected;
    QString strQuestion;
    testsupport::AnswerQuestion(strFault != QLatin1String("not confirmed"), &strQuestion);
    if (strFault == QLatin1String("zones fail")) {
        SimControl::FailNext("EmapDelHotZones", 1, SVC_ERR_DB_OPERATION);
        lstExpected << TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION);
    } else if (strFault == QLatin1String("one point fails")) {
        SimControl::FailBatchIds("EmapDelHotPoints", {points.back().m_lId}, SVC_ERR_NOT_FOUND);
        lstExpected << TxtErrCode::GetInstance()->GetBatchResultText(
            {CBatchTaskResult(points.front().m_lId, 0), CBatchTaskResult(points.back().m_lId, SVC_ERR_NOT_FOUND)});
    } else if (strFault == QLatin1String("nothing selected")) {
        lstExpected << QStringLiteral("Please select at lease one hot zone or spot.");
    }
    m_pCanvas->onDel();
    QCOMPARE(m_pMessages->All(), lstExpected);
    QCOMPARE(strQuestion,
             strFault == QLatin1String("nothing selected") ? QString() : QStringLiteral("Do you want to delete it?"));

    std::list<CEmapPointBean> left;
    QCOMPARE(Service()->EmapGetHotZone(m_lPlan, left), 0);
    QStringList lstLeft;
    for (const CEmapPointBean& element : left)
        lstLeft << QString::fromStdString(element.m_strName);
    QStringList lstKept;
    if (strFault == QLatin1String("zones fail"))
        lstKept = QStringList{QStringLiteral("Inner Room")};
    else if (strFault == QLatin1String("one point fails"))
        lstKept = QStringList{QStringLiteral("停车场")};
    else if (!strFault.isEmpty())
        lstKept = QStringList{QStringLiteral("Parking Lot"), QStringLiteral("停车场"), QStringLiteral("Inner Room")};
    std::sort(lstLeft.begin(), lstLeft.end());
    std::sort(lstKept.begin(), lstKept.end());
    QCOMPARE(lstLeft, lstKept);
}

TORVEL_TEST_MAIN(TestMapEdit)
#include "tst_map_edit.moc"
