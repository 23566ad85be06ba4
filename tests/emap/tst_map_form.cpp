// The e-map page: which modes a user's rights offer and where the page starts, with and without
// a root map; the service events that reach its parts (held back while hidden, folded in bursts,
// the reset, a changed map with a large id); locating a channel's point; pop-ups over tab changes.

#include "TestMain.h"
#include "map_form.h"
#include "map_graphicsitem.h"
#include "map_relation.h"
#include "map_treewdt.h"
#include "mapwidget.h"
#include "widget_form.h"

#include "UiWatch.h"
#include "map_test_kit.h"

#include "SimControl.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::Messages;

namespace {

const int kEventGroupEmap = 9;
const int kEventGroupDevice = 0;
// A refresh after a service event waits this long, and a little more.
const int kSettleMs = 800;

CServiceManager* Service()
{
    return CServiceManager::GetInstance();
}

QPushButton* ButtonNamed(QWidget* pRoot, const QString& strText)
{
    for (QPushButton* pButton : pRoot->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

bool Shown(QWidget* pPage, QWidget* pWidget)
{
    return pWidget != nullptr && pWidget->isVisibleTo(pPage);
}

} // namespace

class TestMapForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rightsAndRootMap_data();
    void rightsAndRootMap();
    void treeEventsWaitForTheShow();
    void alarmBurstOneRefresh();
    void resetEventStartsOver();
    void changedMapReloaded_data();
    void changedMapReloaded();
    void locateChannel();
    void tabChangeOnlyHidesPopups();

private:
    // Shows the page and runs the log-in's InitPage, then lets the show's refreshes pass.
    static bool ShowPage(MapForm& page);
    static QList<MapGraphicsItem*> VideoPoints(MapWidget* pCanvas);

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    QTemporaryDir m_dirPics;
};

void TestMapForm::init()
{
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

void TestMapForm::cleanup()
{
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

bool TestMapForm::ShowPage(MapForm& page)
{
    page.resize(1200, 700);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return false;
    page.InitPage();
    QTest::qWait(kSettleMs);
    return true;
}

QList<MapGraphicsItem*> TestMapForm::VideoPoints(MapWidget* pCanvas)
{
    QList<MapGraphicsItem*> points;
    for (MapGraphicsItem* pItem : pCanvas->Items()) {
        if (pItem->m_pointBean.m_nKind == 0 && pItem->m_nChnType == 0)
            points << pItem;
    }
    return points;
}

// ---- rights and the root map ----

void TestMapForm::rightsAndRootMap_data()
{
    QTest::addColumn<bool>("bView");
    QTest::addColumn<bool>("bEdit");
    QTest::addColumn<bool>("bRoot");
    QTest::addColumn<bool>("bReview"); // the mode the page lands in
    QTest::newRow("view only") << true << false << true << true;
    QTest::newRow("edit only") << false << true << true << false;
    QTest::newRow("both") << true << true << true << true;
    QTest::newRow("neither") << false << false << true << true;
    QTest::newRow("view only, no root map") << true << false << false << true;
    QTest::newRow("edit only, no root map") << false << true << false << false;
    QTest::newRow("both, no root map") << true << true << false << false;
    QTest::newRow("neither, no root map") << false << false << false << true;
}

void TestMapForm::rightsAndRootMap()
{
    QFETCH(bool, bView);
    QFETCH(bool, bEdit);
    QFETCH(bool, bRoot);
    QFETCH(bool, bReview);
    SimControl::SetUserPermission("admin", 4, bView);
    SimControl::SetUserPermission("admin", 3, bEdit);
    if (!bRoot) {
        std::list<CEmapPointBean> roots;
        QCOMPARE(Service()->EmapGetHotZone(0, roots), 0);
        std::list<CBatchTaskResult> lstDel;
        for (const CEmapPointBean& root : roots)
            lstDel.emplace_back(root.m_lId, 0);
        QCOMPARE(Service()->EmapDelHotZones(lstDel), 0);
    }
    MapForm page;
    QVERIFY(ShowPage(page));

    QPushButton* pReview = ButtonNamed(&page, QStringLiteral("Map"));
    QPushButton* pEdit = ButtonNamed(&page, QStringLiteral("Edit Map"));
    QVERIFY(pReview && pEdit);
    QCOMPARE(Shown(&page, pReview), bView);
    QCOMPARE(Shown(&page, pEdit), bEdit);
    QCOMPARE(pReview->isEnabled(), bRoot);
    QCOMPARE(pEdit->isEnabled(), bRoot);
    QCOMPARE(page.IsReviewMode(), bReview);
    if (bView || bEdit)
        QCOMPARE((bReview ? pReview : pEdit)->isChecked(), true);

    // The channel tree and the picture management are for editing.
    QCOMPARE(Shown(&page, page.TreeWdt()), !bReview);
    QCOMPARE(Shown(&page, ButtonNamed(&page, QStringLiteral("Picture Management"))), !bReview);
    // A toolbar only over a map, the one of the mode.
    QCOMPARE(Shown(&page, page.findChild<QWidget*>(QStringLiteral("previewPanel"))), bRoot && bReview);
    QCOMPARE(Shown(&page, page.findChild<QWidget*>(QStringLiteral("editPanel"))), bRoot && !bReview);
    // Without a map, someone who may edit is offered the first one.
    QCOMPARE(Shown(&page, page.Canvas()->AddMapButton()), !bRoot && !bReview);
    // Only an editor drops channels on the map.
    QCOMPARE(page.Canvas()->acceptDrops(), !bReview);
}

// ---- events ----

void TestMapForm::treeEventsWaitForTheShow()
{
    MapForm page;
    QVERIFY(ShowPage(page));
    page.hide();
    const int nBefore = SimControl::CallCount("EmapGetHotZone");
    SimControl::RaiseEvent(kEventGroupDevice, CEventBean(EVENT_ORG_TREE));
    QVERIFY(SimControl::WaitEventsDelivered());
    QTest::qWait(kSettleMs);
    QCOMPARE(SimControl::CallCount("EmapGetHotZone"), nBefore);

    // The show makes up for it.
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(SimControl::CallCount("EmapGetHotZone") > nBefore, 3000);
}

void TestMapForm::alarmBurstOneRefresh()
{
    MapForm page;
    QVERIFY(ShowPage(page));
    // One read per element of the shown map.
    const int nItems = page.Canvas()->Items().size();
    QVERIFY(nItems > 0);
    const int nBefore = SimControl::CallCount("EmapGetRelatedAlarm");
    for (int i = 0; i < 5; ++i)
        SimControl::RaiseEvent(kEventGroupEmap, CEventBean(EVENT_EMAP_ALARM));
    QVERIFY(SimControl::WaitEventsDelivered());
    QTest::qWait(kSettleMs);
    QCOMPARE(SimControl::CallCount("EmapGetRelatedAlarm") - nBefore, nItems);
}

void TestMapForm::resetEventStartsOver()
{
    MapForm page;
    QVERIFY(ShowPage(page));
    MapWidget* pCanvas = page.Canvas();
    pCanvas->goToSelfMap(maptest::MapNamed("HQ Ground Floor"));
    const QList<MapGraphicsItem*> points = VideoPoints(pCanvas);
    QVERIFY(!points.isEmpty());
    points.front()->preview();
    QCOMPARE(pCanvas->GetLiveWndCount(), 1);

    SimControl::RaiseEvent(kEventGroupEmap, CEventBean(EVENT_EMAP_RESET));
    QTRY_COMPARE(pCanvas->CurrentMap().m_lId, maptest::MapNamed("Campus"));
    QCOMPARE(pCanvas->GetLiveWndCount(), 0);
}

void TestMapForm::changedMapReloaded_data()
{
    QTest::addColumn<bool>("bLargeIds");
    QTest::newRow("small ids") << false;
    QTest::newRow("ids past 2^32") << true;
}

void TestMapForm::changedMapReloaded()
{
    QFETCH(bool, bLargeIds);
    if (bLargeIds)
        SimControl::SetEmapIdBase(1LL << 33);
    const COMMON_ID lMap = maptest::AddPlainMap(QDir(m_dirPics.path()), "Changed Plan", 400, 300);
    QVERIFY(lMap > 0);
    QCOMPARE(lMap > (1LL << 32), bLargeIds);
    MapForm page;
    QVERIFY(ShowPage(page));
    MapWidget* pCanvas = page.Canvas();
    pCanvas->goToSelfMap(lMap);
    QCOMPARE(pCanvas->CurrentMap().m_lId, lMap);

    // A point added elsewhere: the service reports the map, and the page draws it.
    CEmapPointBean point;
    point.m_lParentId = lMap;
    point.m_strName = "Added elsewhere";
    point.m_lLinkId = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    QCOMPARE(Service()->EmapAddElement(point), 0);
    QTRY_COMPARE(pCanvas->Items().size(), 1);
    QCOMPARE(pCanvas->Items().front()->m_pointBean.m_lId, point.m_lId);

    // A burst for the shown map costs one reload.
    QSignalSpy spyLoaded(pCanvas, &MapWidget::current_map);
    for (int i = 0; i < 5; ++i)
        SimControl::RaiseEvent(kEventGroupEmap, CEventBean(EVENT_EMAP_CHANGED, lMap, 0));
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_VERIFY(spyLoaded.count() > 0);
    QTest::qWait(100);
    QCOMPARE(spyLoaded.count(), 1);
    QCOMPARE(pCanvas->CurrentMap().m_lId, lMap);
}

// ---- locating and pop-ups ----

void TestMapForm::locateChannel()
{
    MapForm page;
    QVERIFY(ShowPage(page));
    MapWidget* pCanvas = page.Canvas();
    const CEmapPointBean lobby = maptest::LobbyPoint();
    QVERIFY(lobby.m_lId > 0);
    QVERIFY(lobby.m_lParentId != pCanvas->CurrentMap().m_lId);

    QVERIFY(page.LocateChnOnMap(lobby.m_lLinkId));
    QCOMPARE(pCanvas->CurrentMap().m_lId, lobby.m_lParentId);
    QList<COMMON_ID> lstSelected;
    for (MapGraphicsItem* pItem : pCanvas->Items()) {
        if (pItem->isSelected())
            lstSelected << pItem->m_pointBean.m_lId;
    }
    QCOMPARE(lstSelected, QList<COMMON_ID>{lobby.m_lId});
    QCOMPARE(m_pMessages->All(), QStringList());

    // A channel on no map: said, and nothing moves.
    QVERIFY(!page.LocateChnOnMap(testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"))));
    QCOMPARE(pCanvas->CurrentMap().m_lId, lobby.m_lParentId);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("The channel is not added on any map.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
}

void TestMapForm::tabChangeOnlyHidesPopups()
{
    MapForm page;
    QVERIFY(ShowPage(page));
    MapWidget* pCanvas = page.Canvas();
    pCanvas->goToSelfMap(maptest::MapNamed("HQ Ground Floor"));
    const QList<MapGraphicsItem*> points = VideoPoints(pCanvas);
    QVERIFY(points.size() >= 2);
    points[0]->preview();
    points[1]->preview();
    QCOMPARE(pCanvas->GetLiveWndCount(), 2);

    // Another tab to the front: hidden, kept, and back with the page.
    page.hide();
    QVERIFY(!points[0]->m_pLiveWdt->isVisible());
    QCOMPARE(pCanvas->GetLiveWndCount(), 2);
    page.show();
    QTRY_VERIFY(points[0]->m_pLiveWdt->isVisible());
    QVERIFY(points[1]->m_pLiveWdt->isVisible());
    QVERIFY(ButtonNamed(&page, QStringLiteral("Close All"))->isEnabled());

    // The tab closed: gone.
    page.OnClosePage();
    QCOMPARE(pCanvas->GetLiveWndCount(), 0);
}

TORVEL_TEST_MAIN(TestMapForm)
#include "tst_map_form.moc"
