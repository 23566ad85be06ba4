// The map canvas: how a map and its items load and fit the view, zoom and the stored view
// position, the alarm refresh and clearing, reloads on a changed map (also under a running item
// handler), the playback dialog and the overview link.

#include "TestMain.h"
#include "client_settings.h"
#include "map_form.h"
#include "map_graphicsitem.h"
#include "map_playbackdlg.h"
#include "map_previewpanel.h"
#include "map_sellist.h"
#include "mapwidget.h"
#include "widget_form.h"
#include "play_back_form.h"
#include "txt_err_code.h"

#include "map_test_kit.h"

#include "SimControl.h"

#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::Messages;

namespace {

// The test canvas and every page are sized 800 × 600, and the expected zoom levels in
// baseZoom_data are worked out against this view size.
const int kViewWidth = 800;
const int kViewHeight = 600;

// Shorthand for the service singleton. Checks use it to read stored map and picture records
// straight from the library rather than through the canvas.
CServiceManager* Service()
{
    return CServiceManager::GetInstance();
}

using maptest::MapNamed;

} // namespace

// Tests of the map canvas (MapWidget), alone or inside its page (MapForm). Each test starts from a
// fresh logged-in demo site, a message catcher and a shown 800 × 600 canvas, and adds its own maps
// with pictures in a temporary folder. SimControl injects failures and counts library calls, so a
// test can check how many calls happen and what the canvas does when one fails.
class TestMapCanvas : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. The site must be logged in before the canvas is built, because the
    // canvas reads maps from it.
    void init();
    void cleanup();

    void baseZoom_data();
    void baseZoom();
    void zoomSteps();
    void subMapReopensAsLeft();
    void loadFailures_data();
    void loadFailures();
    void cloudUserFilter_data();
    void cloudUserFilter();
    void ctrlASelectsShownPoints();
    void overviewKeepsItsStateOverHide_data();
    void overviewKeepsItsStateOverHide();
    void alarmBurstOneReadPerPoint();
    void failedAlarmReadKeepsState();
    void refusedClearShowsItsText();
    void reloadKeepsSelection_data();
    void reloadKeepsSelection();
    void reloadUnderItemMenu();
    void pagePlacesAndClosesPopups();
    void reloadUnderSelectionList();
    void liveLimit_data();
    void liveLimit();
    void findHiddenAlarmPoint();
    void closePlaybackWhileHidden();
    void overviewWidthOfThumbnail();

private:
    // The video points of "HQ Ground Floor", shown in review mode on pCanvas (the test's own
    // canvas by default).
    QList<MapGraphicsItem*> GroundVideoPoints(MapWidget* pCanvas = nullptr);
    // Shows the page at the test's view size and runs its first load; false if it was not shown.
    static bool ShowPage(MapForm& page);
    // Ends a rubber band over the selected items: the selection list runs, act answers it.
    void ReleaseRubberBand(MapWidget* pCanvas, const std::function<void(MapSelList*)>& act);
    // A map on Campus whose picture is nWidth × nHeight pixels; its id, or -1.
    COMMON_ID AddSubMap(const std::string& strName, int nWidth, int nHeight);

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<MapWidget> m_pCanvas;
    QTemporaryDir m_dirPics;
};

void TestMapCanvas::init()
{
    // Registers COMMON_ID under its own name so Qt can carry it in queued connections and in the
    // QSignalSpy checks below.
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pCanvas.reset(new MapWidget);
    m_pCanvas->resize(kViewWidth, kViewHeight);
    m_pCanvas->show();
    // The canvas must be exposed before any test reads view sizes, scroll ranges or transforms.
    // Those values depend on real geometry.
    QVERIFY(QTest::qWaitForWindowExposed(m_pCanvas.get()));
}

// Runs after each test. Pending watchers are stopped and the canvas is destroyed first, then
// injected faults are cleared, so the next test starts with none of them.
void TestMapCanvas::cleanup()
{
    testsupport::StopWatching();
    m_pCanvas.reset();
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

// The picture file goes into m_dirPics, which lives as long as the test object. The parent is left
// at -1, so AddPlainMap places the map on the root map "Campus".
COMMON_ID TestMapCanvas::AddSubMap(const std::string& strName, int nWidth, int nHeight)
{
    return maptest::AddPlainMap(QDir(m_dirPics.path()), strName, nWidth, nHeight);
}

// ---- fit and zoom ----

void TestMapCanvas::baseZoom_data()
{
    // Each row gives a picture size, the base level expected after loading, and the slider value
    // expected after OnReset.
    QTest::addColumn<int>("nWidth");
    QTest::addColumn<int>("nHeight");
    QTest::addColumn<int>("nLoadLevel");
    QTest::addColumn<int>("nSliderAfterReset");

    // Slider 400 is one to one and each step scales by 1.02. For 1200 px in an 800 px view the fit
    // is 800/1200 ≈ 0.667 ≈ 1.02^-20.5, which gives 379. For 6000 px the fit is 0.133 ≈
    // 1.02^-101.7, which gives 298. A reset then ends at 300, which is 1.02^100 ≈ 7.24, hence the
    // row name.
    QTest::newRow("smaller than the view") << 400 << 300 << 400 << 399;
    QTest::newRow("1.5 times as wide") << 1200 << 300 << 379 << 379;
    QTest::newRow("over 7.24 times") << 6000 << 300 << 298 << 300;
}

// Checks the level computed on load. OnReset must also write the reset level into the stored map
// record, which is read back here.
void TestMapCanvas::baseZoom()
{
    QFETCH(int, nWidth);
    QFETCH(int, nHeight);
    QFETCH(int, nLoadLevel);
    QFETCH(int, nSliderAfterReset);

    const COMMON_ID lMap = AddSubMap("Fit", nWidth, nHeight);
    QVERIFY(lMap > 0);
    QVERIFY(m_pCanvas->LoadMap(lMap, false));
    QCOMPARE(m_pCanvas->BaseZoomLevel(), nLoadLevel);
    m_pCanvas->OnReset();
    QCOMPARE(m_pCanvas->ZoomSlider()->value(), nSliderAfterReset);
    CEmapBean stored;
    QCOMPARE(Service()->EmapGetElement(lMap, stored), 0);
    QCOMPARE(stored.m_nZoom, nSliderAfterReset);
}

void TestMapCanvas::zoomSteps()
{
    QVERIFY(m_pCanvas->LoadRootMap());
    QSlider* pSlider = m_pCanvas->ZoomSlider();
    pSlider->setValue(430);
    // A zoom-in button step is 20 slider units: 430 becomes 450.
    m_pCanvas->OnZoomin();
    QCOMPARE(pSlider->value(), 450);

    const struct
    {
        int nDelta;
        int nMove;
    } kWheel[] = {{120, 12}, {15, 1}, {-120, -12}};
    for (const auto& step : kWheel) {
        pSlider->setValue(400);
        const QPointF pt(100, 100);
        // A genuine wheel event with a vertical angle delta, sent to the viewport just as a mouse
        // wheel's event would arrive there.
        QWheelEvent wheel(pt, m_pCanvas->mapToGlobal(pt.toPoint()), QPoint(), QPoint(0, step.nDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pCanvas->viewport(), &wheel);
        QCOMPARE(pSlider->value(), 400 + step.nMove);
    }
    // The scale follows the slider: from 400 one to one.
    pSlider->setValue(400);
    const double dBefore = m_pCanvas->transform().m11();
    pSlider->setValue(420);
    // The transform follows the slider exponentially. Twenty steps from 400 must scale by 1.02^20
    // ≈ 1.486, within 1e-6.
    QVERIFY(qAbs(m_pCanvas->transform().m11() / dBefore - std::pow(1.02, 20)) < 1e-6);
}

// A sub-map must reopen at the zoom and scroll position the operator left, and reopening must not
// overwrite that stored position.
void TestMapCanvas::subMapReopensAsLeft()
{
    // A 1600 × 1200 picture zoomed in twice gives a scroll range wider than 100, so the offsets of
    // 77 and 33 are real positions and not clamped to an end.
    const COMMON_ID lSub = AddSubMap("Plan", 1600, 1200);
    QVERIFY(lSub > 0);
    m_pCanvas->goToSelfMap(lSub);
    m_pCanvas->OnZoomin();
    m_pCanvas->OnZoomin();
    QScrollBar* pH = m_pCanvas->horizontalScrollBar();
    QScrollBar* pV = m_pCanvas->verticalScrollBar();
    QVERIFY(pH->maximum() > pH->minimum() + 100);
    pH->setValue(pH->minimum() + 77);
    pV->setValue(pV->minimum() + 33);
    const int nZoom = m_pCanvas->ZoomSlider()->value();
    const int nH = pH->value();
    const int nV = pV->value();
    CEmapBean stored;
    QCOMPARE(Service()->EmapGetElement(lSub, stored), 0);
    // The stored record already holds the new zoom and scroll values before the map is left. The
    // canvas writes them as they change.
    QCOMPARE(stored.m_nZoom, nZoom);
    QCOMPARE(stored.m_nHScroll, nH);
    QCOMPARE(stored.m_nVScroll, nV);

    QVERIFY(m_pCanvas->LoadRootMap());
    // The call counts are reset so that only writes made while reopening the map are counted.
    SimControl::ResetCallCounts();
    m_pCanvas->goToSelfMap(lSub);
    QCOMPARE(m_pCanvas->ZoomSlider()->value(), nZoom);
    QCOMPARE(pH->value(), nH);
    QCOMPARE(pV->value(), nV);
    // The zoom is written back as it is restored; the scroll values while restoring are not, and
    // the stored position stays what the operator left.
    QVERIFY(SimControl::CallCount("EmapModifyMapPos") <= 1);
    QCOMPARE(Service()->EmapGetElement(lSub, stored), 0);
    QCOMPARE(stored.m_nZoom, nZoom);
    QCOMPARE(stored.m_nHScroll, nH);
    QCOMPARE(stored.m_nVScroll, nV);
}

// ---- loading failures ----

void TestMapCanvas::loadFailures_data()
{
    QTest::addColumn<QString>("strCase");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<bool>("bMessage");

    // Each row breaks a different step of loading. Only an undecodable file produces the user
    // message, which is worded as running out of memory.
    QTest::newRow("map read") << "map" << false << false;
    QTest::newRow("picture record") << "pic" << false << false;
    QTest::newRow("file deleted") << "deleted" << false << false;
    QTest::newRow("file not an image") << "garbage" << false << true;
    // The picture is in; the map is gone by its second read: an empty canvas, the call done.
    QTest::newRow("map read after the picture") << "second map read" << true << false;
}

void TestMapCanvas::loadFailures()
{
    QFETCH(QString, strCase);
    QFETCH(bool, bResult);
    QFETCH(bool, bMessage);

    const COMMON_ID lSub = AddSubMap("Broken", 500, 400);
    QVERIFY(lSub > 0);
    QVERIFY(m_pCanvas->LoadRootMap());
    const COMMON_ID lRoot = m_pCanvas->CurrentMap().m_lId;
    CEmapPointBean element;
    QCOMPARE(Service()->EmapGetElement(lSub, element), 0);
    CEmapPic pic;
    QCOMPARE(Service()->PicGetElement(element.m_lLinkId, pic), 0);

    // FailNext takes the call name, how many calls fail and the error code. FailAfter lets the
    // first EmapGetElement call through and fails the next one.
    if (strCase == "map")
        SimControl::FailNext("EmapGetElement", 1, 2);
    else if (strCase == "pic")
        SimControl::FailNext("PicGetElement", 1, 2);
    else if (strCase == "second map read")
        SimControl::FailAfter("EmapGetElement", 1, 1, 2);
    else if (strCase == "deleted")
        QVERIFY(QFile::remove(pic.m_strPath));
    else if (strCase == "garbage")
        QVERIFY(!maptest::WriteFileBytes(pic.m_strPath, QByteArray("not a picture")).isEmpty());
    // The message catcher is cleared so only messages from this LoadMap call are checked.
    m_pMessages->Clear();
    QCOMPARE(m_pCanvas->LoadMap(lSub, false), bResult);
    if (bResult) {
        // With the second map read failing, the load reports success but leaves no current map (id
        // -1) and no items.
        QCOMPARE(m_pCanvas->CurrentMap().m_lId, COMMON_ID(-1));
        QVERIFY(m_pCanvas->Items().isEmpty());
    } else {
        // The previous map stays.
        QCOMPARE(m_pCanvas->CurrentMap().m_lId, lRoot);
        QVERIFY(!m_pCanvas->Items().isEmpty());
    }
    QCOMPARE(m_pMessages->All().contains(QStringLiteral("Failed to load the image (insufficient memory).")), bMessage);
}

void TestMapCanvas::cloudUserFilter_data()
{
    QTest::addColumn<QString>("strConfigUser");
    QTest::addColumn<bool>("bKnownDevice");
    QTest::addColumn<bool>("bItem");

    // A point with a known device is shown only when the configured cloud user equals the point's
    // user, "alice". A point whose device code matches no device is shown whatever the
    // configuration says.
    QTest::newRow("known device, same cloud user") << "alice" << true << true;
    QTest::newRow("known device, other cloud user") << "bob" << true << false;
    QTest::newRow("known device, no cloud user in config") << "" << true << false;
    QTest::newRow("unknown device code") << "bob" << false << true;
}

void TestMapCanvas::cloudUserFilter()
{
    QFETCH(QString, strConfigUser);
    QFETCH(bool, bKnownDevice);
    QFETCH(bool, bItem);

    const COMMON_ID lSub = AddSubMap("Cloud", 900, 700);
    QVERIFY(lSub > 0);
    QVERIFY(maptest::AddLobbyCloudPoint(lSub, bKnownDevice) > 0);
    {
        QSettings config(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("DevCloudUser/User"), strConfigUser);
    }
    m_pCanvas->goToSelfMap(lSub);
    QCOMPARE(m_pCanvas->Items().size(), bItem ? 1 : 0);
}

void TestMapCanvas::ctrlASelectsShownPoints()
{
    // SetMode(true) switches to review mode. Turning off the door filter hides some points of the
    // ground floor.
    m_pCanvas->SetMode(true);
    m_pCanvas->goToSelfMap(MapNamed("HQ Ground Floor"));
    m_pCanvas->OnDoorFilter(false);
    // Ctrl+A must select exactly the visible items. The count checks show that some items were
    // hidden and that at least one was shown.
    QTest::keyClick(m_pCanvas.get(), Qt::Key_A, Qt::ControlModifier);
    int nShown = 0;
    for (MapGraphicsItem* pItem : m_pCanvas->Items()) {
        QCOMPARE(pItem->isSelected(), pItem->isVisible());
        nShown += pItem->isVisible() ? 1 : 0;
    }
    QVERIFY(nShown > 0);
    QVERIFY(nShown < m_pCanvas->Items().size());
}

void TestMapCanvas::overviewKeepsItsStateOverHide_data()
{
    QTest::addColumn<bool>("bExpanded");
    QTest::newRow("expanded") << true;
    QTest::newRow("folded") << false;
}

// Whether the overview panel is expanded or folded must survive hiding and showing the canvas.
void TestMapCanvas::overviewKeepsItsStateOverHide()
{
    QFETCH(bool, bExpanded);
    QVERIFY(m_pCanvas->LoadRootMap());
    m_pCanvas->PreviewPanel()->SetExpand(bExpanded);
    m_pCanvas->hide();
    m_pCanvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pCanvas.get()));
    QCOMPARE(m_pCanvas->PreviewPanel()->IsExpanded(), bExpanded);
    // It stays in the bottom-right corner.
    QCOMPARE(m_pCanvas->PreviewPanel()->geometry().bottomRight(),
             QPoint(m_pCanvas->width() - 1, m_pCanvas->height() - 1));
}

// ---- alarms ----

void TestMapCanvas::alarmBurstOneReadPerPoint()
{
    // Alarm refresh requests are delayed and merged. In edit mode none of them reaches the
    // library.
    QVERIFY(m_pCanvas->LoadRootMap());
    const int nItems = m_pCanvas->Items().size();
    QVERIFY(nItems > 0);
    SimControl::ResetCallCounts();
    // In edit mode nothing is read.
    for (int i = 0; i < 5; ++i)
        m_pCanvas->DelayRefreshAlarm();
    // 700 ms is long enough for a delayed refresh to have run if one had been scheduled.
    QTest::qWait(700);
    QCOMPARE(SimControl::CallCount("EmapGetRelatedAlarm"), 0);

    m_pCanvas->SetMode(true);
    SimControl::ResetCallCounts();
    for (int i = 0; i < 5; ++i)
        m_pCanvas->DelayRefreshAlarm();
    // In review mode, five requests in a row give a single round of exactly one
    // EmapGetRelatedAlarm call per item. The second wait shows that no further round follows.
    QTRY_COMPARE(SimControl::CallCount("EmapGetRelatedAlarm"), nItems);
    QTest::qWait(700);
    QCOMPARE(SimControl::CallCount("EmapGetRelatedAlarm"), nItems);
}

void TestMapCanvas::failedAlarmReadKeepsState()
{
    QVERIFY(m_pCanvas->LoadRootMap());
    m_pCanvas->SetMode(true);
    MapGraphicsItem* pItem = nullptr;
    for (MapGraphicsItem* pCandidate : m_pCanvas->Items()) {
        // The first point of kind 0 that has a linked channel, so an alarm raised on that channel
        // marks it.
        if (pItem == nullptr && pCandidate->m_pointBean.m_nKind == 0 && pCandidate->m_pointBean.m_lLinkId > 0)
            pItem = pCandidate;
    }
    QVERIFY(pItem);
    QVERIFY(SimControl::RaiseAlarm(1, pItem->m_pointBean.m_lLinkId) > 0);
    m_pCanvas->OnRefreshAlarm();
    QVERIFY(pItem->m_hasAlarm);

    // Every read of one full refresh fails. A failed read must not clear the alarm flag that was
    // already shown.
    SimControl::FailNext("EmapGetRelatedAlarm", m_pCanvas->Items().size(), 2);
    m_pCanvas->OnRefreshAlarm();
    QVERIFY(pItem->m_hasAlarm);
}

void TestMapCanvas::refusedClearShowsItsText()
{
    QVERIFY(m_pCanvas->LoadRootMap());
    m_pCanvas->SetMode(true);
    QList<MapGraphicsItem*> points;
    for (MapGraphicsItem* pItem : m_pCanvas->Items()) {
        if (pItem->m_pointBean.m_nKind == 0 && pItem->m_pointBean.m_lLinkId > 0)
            points << pItem;
    }
    QVERIFY(points.size() >= 2);
    // Only the first of the two selected points has an alarm.
    QVERIFY(SimControl::RaiseAlarm(1, points[0]->m_pointBean.m_lLinkId) > 0);
    m_pCanvas->OnRefreshAlarm();
    QVERIFY(points[0]->m_hasAlarm);
    QVERIFY(!points[1]->m_hasAlarm);
    points[0]->setSelected(true);
    points[1]->setSelected(true);

    // Two selected, one alarming: one clear and the success message.
    SimControl::ResetCallCounts();
    m_pMessages->Clear();
    m_pCanvas->OnClearAlarm();
    // Clearing a selection clears only the points that have alarms, so two selected points lead to
    // one EmapClearAlarm call.
    QCOMPARE(SimControl::CallCount("EmapClearAlarm"), 1);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Alarm cleared successfully.")});

    // Refused: its text, and no success.
    m_pMessages->Clear();
    SimControl::FailNext("EmapClearAlarm", 1, 2020);
    m_pCanvas->OnClearAlarm();
    // A refused clear shows the library's text for the error code, as a single message of kind 0,
    // and no success message.
    QCOMPARE(m_pMessages->All(), QStringList(TxtErrCode::GetInstance()->GetErrorText(2020)));
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});

    m_pMessages->Clear();
    SimControl::FailNext("EmapClearAlarm", 1, 2020);
    // Clearing one item through clearAlarmSlot reports a refusal the same way.
    m_pCanvas->clearAlarmSlot(points[0], true);
    QCOMPARE(m_pMessages->All(), QStringList(TxtErrCode::GetInstance()->GetErrorText(2020)));
}

// ---- reloads ----

void TestMapCanvas::reloadKeepsSelection_data()
{
    QTest::addColumn<qint64>("lIdBase");
    // 1 << 33 = 8589934592 does not fit in 32 bits. Selection is carried across a reload by
    // element id, so the full id must survive the round trip.
    QTest::newRow("small ids") << qint64(0);
    QTest::newRow("ids beyond 32 bits") << qint64(1LL << 33);
}

void TestMapCanvas::reloadKeepsSelection()
{
    QFETCH(qint64, lIdBase);
    if (lIdBase != 0)
        SimControl::SetEmapIdBase(lIdBase);
    const COMMON_ID lSub = AddSubMap("Reload", 900, 700);
    QVERIFY(lSub > 0);
    const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QVERIFY(lChn != 0);
    CEmapPointBean point;
    point.m_lParentId = lSub;
    point.m_strName = "Reload point";
    point.m_lLinkId = lChn;
    QCOMPARE(Service()->EmapAddElement(point), 0);
    m_pCanvas->SetMode(true);
    m_pCanvas->goToSelfMap(lSub);
    QCOMPARE(m_pCanvas->Items().size(), 1);
    m_pCanvas->Items().front()->setSelected(true);

    // Another map with flag 0: nothing.
    MapGraphicsItem* pBefore = m_pCanvas->Items().front();
    // A change to a map that is not shown, with flag 0, must leave the shown map and its very same
    // item objects in place.
    m_pCanvas->OnMapChanged(MapNamed("HQ Ground Floor"), 0);
    QCOMPARE(m_pCanvas->CurrentMap().m_lId, lSub);
    QCOMPARE(m_pCanvas->Items().front(), pBefore);

    // The shown map: reloaded with its selection.
    m_pCanvas->OnMapChanged(lSub, 0);
    QCOMPARE(m_pCanvas->Items().size(), 1);
    QVERIFY(m_pCanvas->Items().front() != pBefore);
    QVERIFY(m_pCanvas->Items().front()->isSelected());

    // 0: the root map, whatever is shown.
    m_pCanvas->OnMapChanged(0, 0);
    QCOMPARE(m_pCanvas->CurrentMap().m_lId, MapNamed("Campus"));
}

void TestMapCanvas::reloadUnderItemMenu()
{
    // The test's own canvas is destroyed so that only the page's canvas is on screen.
    m_pCanvas.reset();
    MapForm page;
    QVERIFY(ShowPage(page));
    MapWidget* pCanvas = page.Canvas();
    MapGraphicsItem* pItem = nullptr;
    for (MapGraphicsItem* pCandidate : pCanvas->Items()) {
        if (pCandidate->m_pointBean.m_nKind == 0 && pCandidate->isVisible())
            pItem = pCandidate;
    }
    QVERIFY(pItem);
    const COMMON_ID lMap = pCanvas->CurrentMap().m_lId;
    bool bReloaded = false;
    // The handler runs while the item's context menu is open. The map is reloaded under that menu,
    // and the test waits for current_map before closing the menu.
    testsupport::WhenShown<QMenu>([&](QMenu* pMenu) {
        QSignalSpy spyMap(pCanvas, &MapWidget::current_map);
        SimControl::RaiseEvent(EVENT_GROUP_EMAP, CEventBean(53, lMap, 0));
        SimControl::WaitEventsDelivered();
        QTRY_VERIFY_WITH_TIMEOUT(spyMap.count() > 0, 3000);
        bReloaded = true;
        pMenu->close();
    });
    QWidget* pViewport = pCanvas->viewport();
    // The press is made 2 px inside the item's scene position, so it lands on the point itself.
    const QPoint pt = pCanvas->mapFromScene(pItem->pos());
    QMouseEvent press(QEvent::MouseButtonPress, pt + QPoint(2, 2), pViewport->mapToGlobal(pt), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pt + QPoint(2, 2), pViewport->mapToGlobal(pt), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &release);
    // The reload must have happened while the menu was open. Afterwards the same map is shown
    // again with its items rebuilt.
    QVERIFY(bReloaded);
    QTRY_VERIFY(!pCanvas->Items().isEmpty());
    QCOMPARE(pCanvas->CurrentMap().m_lId, lMap);
}

void TestMapCanvas::pagePlacesAndClosesPopups()
{
    m_pCanvas.reset();
    MapForm page;
    QVERIFY(ShowPage(page));
    MapWidget* pCanvas = page.Canvas();
    const QList<MapGraphicsItem*> points = GroundVideoPoints(pCanvas);
    QVERIFY(points.size() >= 2);

    // Each pop-up is shown up and to the right of its own point, whole on the screen.
    const QRect rcScreen = page.screen()->availableGeometry();
    // Opening two previews must give two visible pop-ups, each lying wholly inside the screen's
    // available area.
    for (int i = 0; i < 2; ++i) {
        points[i]->preview();
        WidgetForm* pPopup = points[i]->m_pLiveWdt;
        QVERIFY(pPopup);
        QVERIFY(pPopup->isVisible());
        QVERIFY(rcScreen.contains(pPopup->frameGeometry()));
    }
    // Away from the edges exactly there; near the bottom-right corner moved back onto the screen.
    WidgetForm* pPopup = points[0]->m_pLiveWdt;
    const QSize size = pPopup->frameGeometry().size();
    // The slot is called by name through the meta-object. invokeMethod returns false when no slot
    // with that signature exists.
    QVERIFY(QMetaObject::invokeMethod(&page, "openVideoSlot", Q_ARG(WidgetForm*, pPopup),
                                      Q_ARG(QPoint, rcScreen.topLeft() + QPoint(50, 60))));
    // Away from the screen edges, the pop-up's frame is placed 30 px right of and 20 px above the
    // given point: (50, 60) becomes (80, 40).
    QCOMPARE(pPopup->frameGeometry().topLeft(), rcScreen.topLeft() + QPoint(80, 40));
    QVERIFY(QMetaObject::invokeMethod(&page, "openVideoSlot", Q_ARG(WidgetForm*, pPopup),
                                      Q_ARG(QPoint, rcScreen.bottomRight() - QPoint(5, 5))));
    // Near the bottom-right corner the pop-up is moved, not shrunk, so its frame ends exactly at
    // the screen's bottom-right corner.
    QCOMPARE(pPopup->frameGeometry().bottomRight(), rcScreen.bottomRight());
    QCOMPARE(pPopup->frameGeometry().size(), size);
    QCOMPARE(pCanvas->GetLiveWndCount(), 2);

    // Closing the page's tab closes them.
    page.OnClosePage();
    QCOMPARE(pCanvas->GetLiveWndCount(), 0);
    for (int i = 0; i < 2; ++i)
        QVERIFY(points[i]->m_pLiveWdt == nullptr || !points[i]->m_pLiveWdt->isVisible());
}

// InitPage runs the page's first load only after the window is exposed, so the load sees the final
// view size.
bool TestMapCanvas::ShowPage(MapForm& page)
{
    page.resize(kViewWidth, kViewHeight);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return false;
    page.InitPage();
    return true;
}

// Points of kind 0 with channel type 0 are the ones the live-view tests open. liveLimit treats the
// remaining kind-0 points as alarm inputs.
QList<MapGraphicsItem*> TestMapCanvas::GroundVideoPoints(MapWidget* pCanvas)
{
    if (pCanvas == nullptr)
        pCanvas = m_pCanvas.get();
    pCanvas->SetMode(true);
    pCanvas->goToSelfMap(MapNamed("HQ Ground Floor"));
    QList<MapGraphicsItem*> points;
    for (MapGraphicsItem* pItem : pCanvas->Items()) {
        if (pItem->m_pointBean.m_nKind == 0 && pItem->m_nChnType == 0)
            points << pItem;
    }
    return points;
}

// OnSelect(true) puts the canvas into rubber-band selection. The watcher is armed before the
// release, because the release opens the selection list at once and act must answer it there.
void TestMapCanvas::ReleaseRubberBand(MapWidget* pCanvas, const std::function<void(MapSelList*)>& act)
{
    pCanvas->OnSelect(true);
    testsupport::WhenShown<MapSelList>(act);
    QWidget* pViewport = pCanvas->viewport();
    // A release with no press ends the rubber band over the items that are already selected.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), pViewport->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &release);
}

void TestMapCanvas::reloadUnderSelectionList()
{
    const QList<MapGraphicsItem*> points = GroundVideoPoints();
    QVERIFY(!points.isEmpty());
    points.front()->setSelected(true);
    const COMMON_ID lMap = m_pCanvas->CurrentMap().m_lId;
    bool bReloaded = false;
    MapWidget* pCanvas = m_pCanvas.get();
    // The shown map is reloaded while the selection list is open, then its Live button is pressed.
    // The list's chosen points now refer to items that were replaced.
    ReleaseRubberBand(pCanvas, [&](MapSelList* pList) {
        pCanvas->OnMapChanged(lMap, 0);
        bReloaded = true;
        QMetaObject::invokeMethod(pList, "on_btnLive_clicked");
    });
    QVERIFY(bReloaded);
    // After the list closes, the canvas must return to hand-drag scrolling.
    QCOMPARE(pCanvas->dragMode(), QGraphicsView::ScrollHandDrag);
    // The point chosen before the reload is the reloaded item of the same id.
    QTRY_COMPARE(pCanvas->GetLiveWndCount(), 1);
    // The opened live windows are closed so they do not outlast the test.
    pCanvas->closeAllLiveWdtSlot();
}

void TestMapCanvas::liveLimit_data()
{
    QTest::addColumn<int>("nOpen");
    QTest::addColumn<int>("nChosen");
    QTest::addColumn<int>("nOpenAfter");
    QTest::addColumn<int>("nMessages");

    // At most four live windows are open at a time. A request that would pass four opens up to the
    // limit and shows the limit message once; with four already open, nothing opens and the
    // message still shows.
    QTest::newRow("none open, three chosen") << 0 << 3 << 3 << 0;
    QTest::newRow("three open, three chosen") << 3 << 3 << 4 << 1;
    QTest::newRow("four open, one chosen") << 4 << 1 << 4 << 1;
    // -1 selects only alarm-input points, which open no live window and show no message.
    QTest::newRow("alarm inputs only") << 0 << -1 << 0 << 0;
}

void TestMapCanvas::liveLimit()
{
    QFETCH(int, nOpen);
    QFETCH(int, nChosen);
    QFETCH(int, nOpenAfter);
    QFETCH(int, nMessages);

    const QList<MapGraphicsItem*> points = GroundVideoPoints();
    QVERIFY(points.size() >= 5);
    for (int i = 0; i < nOpen; ++i)
        points[i]->preview();
    QCOMPARE(m_pCanvas->GetLiveWndCount(), nOpen);
    if (nChosen < 0) {
        for (MapGraphicsItem* pItem : m_pCanvas->Items()) {
            if (pItem->m_pointBean.m_nKind == 0 && pItem->m_nChnType != 0)
                pItem->setSelected(true);
        }
    } else {
        for (int i = 0; i < nChosen; ++i)
            points[(nOpen + i) % points.size()]->setSelected(true);
    }
    m_pMessages->Clear();
    ReleaseRubberBand(m_pCanvas.get(),
                      [](MapSelList* pList) { QMetaObject::invokeMethod(pList, "on_btnLive_clicked"); });
    QCOMPARE(m_pCanvas->GetLiveWndCount(), nOpenAfter);
    QCOMPARE(m_pMessages->All().count(MapWidget::LiveLimitText()), nMessages);
    m_pCanvas->closeAllLiveWdtSlot();
}

void TestMapCanvas::findHiddenAlarmPoint()
{
    m_pCanvas->SetMode(true);
    m_pCanvas->goToSelfMap(MapNamed("HQ Ground Floor"));
    m_pCanvas->OnZoomin();
    m_pCanvas->OnZoomin();
    // With the alarm filter off, "Alarm Input 1" is hidden, and zooming in twice gives room to
    // scroll to it.
    m_pCanvas->OnAlarmFilter(false);
    MapGraphicsItem* pAlarm = nullptr;
    for (MapGraphicsItem* pItem : m_pCanvas->Items()) {
        if (pItem->m_pointBean.m_strName == "Alarm Input 1")
            pAlarm = pItem;
    }
    QVERIFY(pAlarm);
    QVERIFY(!pAlarm->isVisible());
    QSignalSpy spyAlarm(m_pCanvas.get(), &MapWidget::setAlarmCheck);
    m_pCanvas->FindItem(pAlarm->m_pointBean.m_lId);
    // Finding a hidden alarm point emits setAlarmCheck once, then shows and selects the point.
    QCOMPARE(spyAlarm.count(), 1);
    QVERIFY(pAlarm->isVisible());
    QVERIFY(pAlarm->isSelected());
    // Centred as far as the scroll range allows.
    const QPoint ptView = m_pCanvas->mapFromScene(pAlarm->pos());
    const QScrollBar* pH = m_pCanvas->horizontalScrollBar();
    // Centring is checked only when the scroll bar is not at either end; at an end, the range
    // stops the point from reaching the middle.
    if (pH->value() > pH->minimum() && pH->value() < pH->maximum())
        QVERIFY(qAbs(ptView.x() - m_pCanvas->width() / 2) <= 2);

    m_pMessages->Clear();
    // No map has this id, so finding it only shows the message, and the earlier selection of the
    // alarm point is gone too.
    m_pCanvas->FindItem(987654321);
    QCOMPARE(m_pMessages->All(), QStringList(QStringLiteral("The channel is not added on any map.")));
    QVERIFY(m_pCanvas->Scene()->selectedItems().isEmpty());
}

// ---- playback and overview ----

void TestMapCanvas::closePlaybackWhileHidden()
{
    // Closing the playback dialog while it is hidden must have no effect.
    MapPlaybackDlg* pDlg = m_pCanvas->PlaybackDlg();
    QVERIFY(!pDlg->isVisible());
    m_pCanvas->ClosePlaybackSlot();
    QVERIFY(!pDlg->isVisible());

    // While its page is full screen the dialog steps aside: the page is left playing as it is.
    const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    m_pCanvas->playbackVideo(lChn);
    QVERIFY(pDlg->isVisible());
    auto* pPage = pDlg->findChild<PlayBackForm*>();
    QVERIFY(pPage);
    // In full screen, the playback page becomes a window of its own and the dialog hides.
    pPage->OnFullScreen();
    QTRY_VERIFY(!pDlg->isVisible());
    QVERIFY(pPage->isWindow());
    m_pCanvas->ClosePlaybackSlot();
    // A close request in this state leaves the full-screen page playing as it is.
    QVERIFY(pPage->isWindow());
    QVERIFY(pPage->isVisible());
    // Leaving full screen puts the page back and shows the dialog again. Only then does a close
    // request hide it.
    pPage->OnFullScreen();
    QTRY_VERIFY(pDlg->isVisible());
    m_pCanvas->ClosePlaybackSlot();
    QVERIFY(!pDlg->isVisible());
}

void TestMapCanvas::overviewWidthOfThumbnail()
{
    const COMMON_ID lSub = AddSubMap("Wide", 3000, 2000);
    QVERIFY(lSub > 0);
    m_pCanvas->goToSelfMap(lSub);
    // A 3000 × 2000 picture at zoom 440 is wider than the view, so the horizontal scroll bar has a
    // range and the offset of 200 is a real position.
    m_pCanvas->ZoomSlider()->setValue(440);
    QScrollBar* pH = m_pCanvas->horizontalScrollBar();
    pH->setValue(pH->minimum() + 200);
    m_pCanvas->moveMapSlot(50, 0, 280, 100);
    // After the overview reports a move, the horizontal scroll value is expected to be 0, bounded
    // into the scroll bar's range.
    QCOMPARE(pH->value(), qBound(pH->minimum(), 0, pH->maximum()));
}

// Builds the test program's main around this class. The moc include supplies the meta-object code
// for the Q_OBJECT class declared in this .cpp file.
TORVEL_TEST_MAIN(TestMapCanvas)
#include "tst_map_canvas.moc"
