// The wall canvas: the windows of a scene stacked by layer, the show types, what it paints, the
// decoder's change reports of windows, placing maximised windows, and the TV-wall page that hands
// the reports to its canvases.

#include "TestMain.h"
#include "alarm_dxwall_ini.h"
#include "wall_area.h"
#include "wall_form.h"
#include "wall_operateform.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_video_wall.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

const int U = VIDEOWALL_SCREEN_UNITS;

// A capability with window management switched on and a 64-pane decode limit, for canvases built
// from a scene the test hands in; every field not set here keeps the default of CADUCapability.
CADUCapability Managed()
{
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    cap.m_nWndOpenMode = 3;
    cap.m_nMaxDecodePane = 64;
    return cap;
}

// Window ids in the order GetScreens returns them; the tests compare this list with the expected
// stacking order, bottom first, so the order matters as much as the ids.
QList<long long> IdsOf(WallScene* pScene)
{
    QList<long long> ids;
    for (WallScreen* pScreen : pScene->GetScreens())
        ids << pScreen->GetWndId();
    return ids;
}

// Reads each screen's layer from its window record in the same order as IdsOf, so the two lists
// line up index by index.
QList<int> LayersOf(WallScene* pScene)
{
    QList<int> layers;
    for (WallScreen* pScreen : pScene->GetScreens())
        layers << pScreen->GetWndInfo().m_nLayer;
    return layers;
}

// Pairs of window id and wall id, each turned into one CEventEntry; a wall id of 0 stands for
// every wall in the windowReports rows.
typedef QList<QPair<long long, long long>> Entries;

} // namespace

// Each private slot is one Qt test; Qt runs init before and cleanup after every slot, and m_pScene
// is owned here and deleted in cleanup.
class TestWallScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layersStackAndRenumber_data();
    void layersStackAndRenumber();
    void showTypes_data();
    void showTypes();
    void paintsWithoutWallOrFormat();
    void paintsBindingsAndHint();
    void hintWholeAndClearOfWindows_data();
    void hintWholeAndClearOfWindows();
    void windowReports_data();
    void windowReports();
    void modifiedReportReReadsWindow();
    void addedWindowRaisesNextLayer_data();
    void addedWindowRaisesNextLayer();
    void deletedSelectedWindowLetsGo();
    void placeMaximisedWindow_data();
    void placeMaximisedWindow();
    void failedCurrentSceneShowsEmpty();
    void currentSceneOnlyWhenAsked();
    void pageHandsReportsToCanvases();

private:
    // Rebuilt for every test so simulator state set by one test is gone in the next.
    std::unique_ptr<LoggedInSite> m_pSite;
    // The canvas under test; a test that builds a second one deletes the first itself, as
    // currentSceneOnlyWhenAsked does.
    WallScene* m_pScene = nullptr;
};

void TestWallScene::init()
{
    m_pSite.reset(new LoggedInSite);
    // A failing check in init makes Qt mark the test failed and skip its body.
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallScene::cleanup()
{
    StopWatching();
    // The canvas is deleted before the site it was built against is reset.
    delete m_pScene;
    m_pScene = nullptr;
    // A fault armed with FailNext but never consumed would otherwise fire in the next test.
    SimControl::ClearFaults();
    m_pSite.reset();
}

// Windows get the layers in list order; order is the expected id order bottom to top, after the
// layers read back, and next the layer the canvas hands out next.
void TestWallScene::layersStackAndRenumber_data()
{
    QTest::addColumn<QList<int>>("layers");
    QTest::addColumn<QList<long long>>("order");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("next");

    // The ids -1, -2, -3 carry 3000, 5, 700, so sorting by layer gives -2, -3, -1; the set is then
    // renumbered 1024, 1025, 1026 and the next layer is 1027.
    QTest::newRow("out of range renumbers")
        << QList<int>{3000, 5, 700} << QList<long long>{-2, -3, -1} << QList<int>{1024, 1025, 1026} << 1027;
    // Here the given layers are kept as they are, and the next layer is one above the highest,
    // 1501.
    QTest::newRow("highest 1500") << QList<int>{1500, 1200} << QList<long long>{-2, -1} << QList<int>{1200, 1500}
                                  << 1501;
    QTest::newRow("equal layers keep list order")
        << QList<int>{800, 800} << QList<long long>{-1, -2} << QList<int>{800, 800} << 801;
    // With no windows at all the next layer is 11.
    QTest::newRow("empty") << QList<int>() << QList<long long>() << QList<int>() << 11;
}

void TestWallScene::layersStackAndRenumber()
{
    QFETCH(QList<int>, layers);
    QFETCH(QList<long long>, order);
    QFETCH(QList<int>, after);
    QFETCH(int, next);

    m_pScene = LocalCanvas(Managed());
    CVideoWallScene scene;
    for (int i = 0; i < layers.size(); ++i)
        scene.m_listWnd.push_back(Wnd(-1 - i, QRect(QPoint(i * 100, 0), QPoint(i * 100 + 5000, 5000)), 0, layers[i]));
    m_pScene->SetScene(scene);
    QCOMPARE(IdsOf(m_pScene), order);
    QCOMPARE(LayersOf(m_pScene), after);
    QCOMPARE(m_pScene->GetNextLayer(), next);
    // the top window is the last raised
    if (!order.isEmpty()) {
        QWidgetList children;
        // QWidget::raise moves a widget to the end of its parent's children list, so the last
        // WallScreen child is the one raised last, which has to be the top window.
        for (QObject* pChild : m_pScene->children()) {
            if (auto* pScreen = qobject_cast<WallScreen*>(pChild))
                children << pScreen;
        }
        QCOMPARE(static_cast<WallScreen*>(children.last())->GetWndId(), order.last());
    }
}

void TestWallScene::showTypes_data()
{
    // The types are applied one after another; windowsShown is the visibility every screen must
    // end with and stored what GetShowType reports.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("windowsShown");
    QTest::addColumn<int>("stored");

    QTest::newRow("windows") << QList<int>{0} << true << 0;
    QTest::newRow("LEDs") << QList<int>{1} << false << 1;
    QTest::newRow("unknown hides all") << QList<int>{2} << false << 2;
    // Type 3 changes neither the stored type nor visibility: it leaves whatever the previous call
    // set, 1 here and 0 in the next row.
    QTest::newRow("3 keeps the type") << QList<int>{1, 3} << false << 1;
    QTest::newRow("3 after windows") << QList<int>{1, 0, 3} << true << 0;
}

void TestWallScene::showTypes()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, windowsShown);
    QFETCH(int, stored);

    // Wall 1 of the demo site holds two windows, which the next check confirms before the show
    // types are applied.
    m_pScene = DemoCanvas(1);
    QCOMPARE(m_pScene->GetScreens().size(), 2);
    for (int type : types)
        m_pScene->SetShowType(type);
    QCOMPARE(m_pScene->GetShowType(), stored);
    for (WallScreen* pScreen : m_pScene->GetScreens())
        QCOMPARE(pScreen->isVisible(), windowsShown);
    // a new scene keeps the choice
    m_pScene->LoadCurScene();
    QCOMPARE(m_pScene->GetShowType(), stored);
    for (WallScreen* pScreen : m_pScene->GetScreens())
        QCOMPARE(pScreen->isVisible(), windowsShown);
}

void TestWallScene::paintsWithoutWallOrFormat()
{
    // A canvas with no wall set must still paint; grab returns a non-null pixmap.
    m_pScene = new WallScene(false);
    m_pScene->resize(400, 300);
    QVERIFY(!m_pScene->grab().isNull());

    // a format the canvas does not know: no pixel size, no minimum window size
    CVideoWallInfo wall;
    wall.m_lWallId = 1;
    wall.m_nWallType = 1;
    wall.m_nCols = 2;
    wall.m_nRows = 2;
    // An output format the canvas has no entry for.
    wall.m_nOutFmt = 99;
    CADUCapability cap = Managed();
    // Minimum window sizes are given, yet the screen's minimum width must stay 0 because the
    // unknown format yields no pixel size to scale them by.
    cap.m_nMinWndWidth = 192;
    cap.m_nMinWndHeight = 108;
    m_pScene->SetMode(2);
    m_pScene->SetWall(wall, cap);
    CVideoWallScene scene;
    // One window spanning exactly the first screen, so value(0) below finds a screen.
    scene.m_listWnd.push_back(Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1))));
    m_pScene->SetScene(scene);
    // Painting in LED show type must also work with the unknown format.
    m_pScene->SetShowType(1);
    QVERIFY(!m_pScene->grab().isNull());
    QCOMPARE(m_pScene->GetScreens().value(0)->minimumWidth(), 0);
}

void TestWallScene::paintsBindingsAndHint()
{
    CVideoWallInfo wall;
    QCOMPARE(m_pSite->svc()->VideoWallGetWall(1, wall), 0);
    // The outputs bound to screens 1 and 2; the first one's device and channel names make up the
    // expected bound label.
    const CHN_ID lOut1 = wall.m_mapBind.at(1).m_lChnId;
    const CHN_ID lOut2 = wall.m_mapBind.at(2).m_lChnId;
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DECODE;
    QCOMPARE(m_pSite->svc()->GetChnInfo(lOut1, chn), 0);
    CDeviceBean dev;
    QCOMPARE(m_pSite->svc()->DevGetElement(chn.m_lDevId, dev), 0);
    // The two outputs get different statuses, and exactly one of them must paint as offline.
    QCOMPARE(SimControl::SetChannelStatus(lOut1, 2014), 0);
    QCOMPARE(SimControl::SetChannelStatus(lOut2, 1), 0);
    // Removing the binding of screen 4 gives the single "Not Bound" label counted below.
    wall.m_mapBind.erase(4);

    CADUCapability cap;
    m_pSite->svc()->VideoWallGetCap(wall, cap);
    m_pScene = new WallScene(false);
    m_pScene->resize(1000, 600);
    m_pScene->SetWall(wall, cap);
    const QStringList texts = PaintedTexts(m_pScene);
    // A bound screen is labelled as device name, colon, channel name.
    const QString strBound =
        QStringLiteral("%1:%2").arg(QString::fromStdString(dev.m_strName), QString::fromStdString(chn.m_strChnName));
    QVERIFY2(texts.contains(strBound), qPrintable(texts.join('|')));
    QCOMPARE(texts.count(QStringLiteral("Channel Offline")), 1);
    QCOMPARE(texts.count(QStringLiteral("Not Bound")), 1);
    QVERIFY(texts.contains(QStringLiteral("Right-click and drag to open a window.")));

    // the operation mode draws no hint
    m_pScene->SetMode(0);
    QVERIFY(!PaintedTexts(m_pScene).contains(QStringLiteral("Right-click and drag to open a window.")));
}

// Two canvas sizes: the 1000 × 600 one leaves its spare room below the wall, the 1500 × 600 one
// beside it.
void TestWallScene::hintWholeAndClearOfWindows_data()
{
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("room below the wall") << QSize(1000, 600);
    QTest::newRow("room beside the wall") << QSize(1500, 600);
}

// The hint lies whole on the canvas where no window covers it, also after a window moved onto
// its place; what the wall leaves of the canvas shows the canvas's own background.
void TestWallScene::hintWholeAndClearOfWindows()
{
    QFETCH(QSize, canvas);
    m_pScene = DemoCanvas(1);
    m_pScene->resize(canvas);
    QCOMPARE(m_pScene->GetScreens().size(), 2);
    WallScreen* pFirst = m_pScene->GetScreens().value(0);
    WallScreen* pSecond = m_pScene->GetScreens().value(1);
    // True when no screen's geometry touches rc, i.e. the hint is not covered by any window.
    auto clear = [this](const QRect& rc) {
        for (WallScreen* pScreen : m_pScene->GetScreens()) {
            if (pScreen->geometry().intersects(rc))
                return false;
        }
        return true;
    };

    // both windows on the lower screens: the hint sits centred on the wall's top edge
    pFirst->SetArea(QRect(QPoint(0, U), QPoint(U - 1, 2 * U - 1)), true);
    pSecond->SetArea(QRect(QPoint(U, U), QPoint(2 * U - 1, 2 * U - 1)), true);
    QApplication::processEvents();
    QRect rcHint = m_pScene->HintRect();
    QCOMPARE(rcHint.top(), 0);
    // Centred on the drawn wall width to within one pixel, allowing for integer halving.
    QVERIFY(qAbs(rcHint.center().x() - m_pScene->GetDrawWidth() / 2) <= 1);
    QVERIFY(clear(rcHint));
    const QImage image = m_pScene->grab().toImage();
    // A pixel three in from the bottom-right corner lies outside the wall for both sizes and must
    // show the palette's Window colour.
    QCOMPARE(image.pixelColor(canvas.width() - 3, canvas.height() - 3), m_pScene->palette().color(QPalette::Window));

    // a window over the top centre: the hint goes where it is whole and uncovered
    pFirst->SetArea(QRect(QPoint(U / 2, 0), QPoint(U + U / 2 - 1, U - 1)), true);
    QApplication::processEvents();
    // The moved window now covers the old hint place, so the hint read next must have moved away
    // from it.
    QVERIFY(pFirst->geometry().intersects(rcHint));
    rcHint = m_pScene->HintRect();
    QVERIFY(m_pScene->rect().contains(rcHint));
    QVERIFY(clear(rcHint));
}

void TestWallScene::windowReports_data()
{
    // kind 0 adds, 1 deletes, 2 modifies and any other value is ignored; changed is what
    // UpdateScreens returns and left the ids still shown.
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<long long>>("left");

    QTest::newRow("another wall") << Entries{{1, 2}} << 1 << false << QList<long long>{1, 2};
    // Window 1 with wall id 0 counts for this wall and is deleted, leaving only window 2.
    QTest::newRow("no wall means every wall") << Entries{{1, 0}} << 1 << true << QList<long long>{2};
    QTest::newRow("added, already shown") << Entries{{1, 1}} << 0 << false << QList<long long>{1, 2};
    // Only window 2 is on the canvas; the deletes for 77 and 78 are skipped, but one hit is enough
    // to report a change.
    QTest::newRow("three deletes, one shown") << Entries{{2, 1}, {77, 1}, {78, 1}} << 1 << true << QList<long long>{1};
    QTest::newRow("modified, not shown") << Entries{{77, 1}} << 2 << false << QList<long long>{1, 2};
    QTest::newRow("deleted, not shown") << Entries{{77, 1}} << 1 << false << QList<long long>{1, 2};
    QTest::newRow("unknown kind") << Entries{{1, 1}} << 5 << false << QList<long long>{1, 2};
}

void TestWallScene::windowReports()
{
    QFETCH(Entries, entries);
    QFETCH(int, kind);
    QFETCH(bool, changed);
    QFETCH(QList<long long>, left);

    m_pScene = DemoCanvas(1);
    std::list<CEventEntry> lstEntry;
    for (const auto& e : entries)
        lstEntry.emplace_back(e.first, e.second);
    QCOMPARE(m_pScene->UpdateScreens(lstEntry, kind), changed);
    QCOMPARE(IdsOf(m_pScene), left);
    // The scene record's window list must shrink with the screens, keeping one record per shown
    // window.
    QCOMPARE(static_cast<int>(m_pScene->GetScene().m_listWnd.size()), left.size());
}

void TestWallScene::modifiedReportReReadsWindow()
{
    m_pScene = DemoCanvas(1);
    // The site's window 1 gets layout 0 while the canvas still shows its four panes until a report
    // arrives.
    QCOMPARE(m_pSite->svc()->VideoWallSetLayout(1, 1, 0), 0);
    QCOMPARE(m_pScene->FindScreen(1)->GetPanes().size(), 4);

    SimControl::FailNext("VideoWallGetSceneWnd", 1, 1);
    // When reading the modified window back fails, UpdateScreen returns false and the window keeps
    // its old layout 3.
    QVERIFY(!m_pScene->UpdateScreen(1, 2));
    QCOMPARE(m_pScene->FindScreen(1)->GetWndInfo().m_nLayout, 3);

    // The next read succeeds: screen, panes and the scene record all take layout 0 with a single
    // pane.
    QVERIFY(m_pScene->UpdateScreen(1, 2));
    QCOMPARE(m_pScene->FindScreen(1)->GetWndInfo().m_nLayout, 0);
    QCOMPARE(m_pScene->FindScreen(1)->GetPanes().size(), 1);
    QCOMPARE(m_pScene->GetScene().m_listWnd.front().m_nLayout, 0);
}

void TestWallScene::addedWindowRaisesNextLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("next");

    // The windows sit at 1150 and 1199, so the next layer is 1200; an added window at 1500 lifts
    // it to 1501, one at 1200 leaves it at 1200.
    QTest::newRow("above the next layer") << 1500 << 1501;
    QTest::newRow("equal to the next layer") << 1200 << 1200;
}

void TestWallScene::addedWindowRaisesNextLayer()
{
    QFETCH(int, layer);
    QFETCH(int, next);

    // The layers are set before the canvas is built so GetNextLayer starts from 1199 + 1.
    QCOMPARE(m_pSite->svc()->VideoWallSetLayer(1, 1, 1150), 0);
    QCOMPARE(m_pSite->svc()->VideoWallSetLayer(1, 2, 1199), 0);
    m_pScene = DemoCanvas(1);
    QCOMPARE(m_pScene->GetNextLayer(), 1200);

    // A window inside the upper right screen, kept 1000 units clear of its edges.
    CVideoWallSceneWndBean wnd = Wnd(0, QRect(QPoint(U + 1000, 1000), QPoint(2 * U - 1000, U - 1000)), 0, layer);
    wnd.m_nWndNo = 3;
    QCOMPARE(m_pSite->svc()->VideoWallAddSceneWnd(1, wnd), 0);
    // The report uses the id held in wnd after the add; the new window must end on top of the
    // stack.
    QVERIFY(m_pScene->UpdateScreen(wnd.m_lWndId, 0));
    QCOMPARE(m_pScene->GetNextLayer(), next);
    QCOMPARE(IdsOf(m_pScene).last(), wnd.m_lWndId);
    QCOMPARE(static_cast<int>(m_pScene->GetScene().m_listWnd.size()), 3);

    SimControl::FailNext("VideoWallGetSceneWnd", 1, 1);
    // An added report whose read-back fails returns false.
    QVERIFY(!m_pScene->UpdateScreen(wnd.m_lWndId + 1, 0));
}

void TestWallScene::deletedSelectedWindowLetsGo()
{
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(1);
    // Selects the third pane of window 1, making window 1 the selected screen.
    pScreen->onPaneSelected(pScreen->GetPanes()[2], false);
    QCOMPARE(m_pScene->GetSelScreen(), pScreen);
    QCOMPARE(m_pScene->GetSelPane(), pScreen->GetPanes()[2]);

    QSignalSpy spy(m_pScene, &WallScene::select_changed);
    // Deleting the selected window clears screen and pane selection and emits select_changed once.
    QVERIFY(m_pScene->UpdateScreen(1, 1));
    QVERIFY(m_pScene->GetSelScreen() == nullptr);
    QVERIFY(m_pScene->GetSelPane() == nullptr);
    QCOMPARE(spy.count(), 1);

    // another window going leaves the selection alone
    pScreen = m_pScene->FindScreen(2);
    pScreen->onPaneSelected(pScreen->GetPanes()[0], false);
    spy.clear();
    CVideoWallSceneWndBean other = Wnd(0, QRect(QPoint(U + 1000, 1000), QPoint(2 * U - 1000, U - 1000)));
    QCOMPARE(m_pSite->svc()->VideoWallAddSceneWnd(1, other), 0);
    // Adding and then deleting a window that is not selected keeps the selection on window 2 and
    // emits nothing.
    QVERIFY(m_pScene->UpdateScreen(other.m_lWndId, 0));
    QVERIFY(m_pScene->UpdateScreen(other.m_lWndId, 1));
    QCOMPARE(m_pScene->GetSelScreen(), pScreen);
    QCOMPARE(spy.count(), 0);
}

void TestWallScene::placeMaximisedWindow_data()
{
    // A maximised window is placed over the wall's top row when it has a single pane or a non-zero
    // sequence id; a split window with no sequence, or one not maximised, keeps its own area.
    QTest::addColumn<int>("layout");
    QTest::addColumn<qint64>("seqId");
    QTest::addColumn<int>("maximized");
    QTest::addColumn<QRect>("placed");

    const QRect own(QPoint(5000, 2000), QPoint(15000, 8000));
    // Two screens wide and one high, the top row of this wall.
    const QRect topRow(QPoint(0, 0), QPoint(2 * U, U));
    QTest::newRow("maximised single pane") << 0 << qint64(0) << 1 << topRow;
    QTest::newRow("maximised sequence") << 3 << qint64(6) << 1 << topRow;
    QTest::newRow("maximised split keeps its area") << 3 << qint64(0) << 1 << own;
    QTest::newRow("not maximised") << 0 << qint64(0) << 0 << own;
}

void TestWallScene::placeMaximisedWindow()
{
    QFETCH(int, layout);
    QFETCH(qint64, seqId);
    QFETCH(int, maximized);
    QFETCH(QRect, placed);

    m_pScene = LocalCanvas(Managed());
    CVideoWallSceneWndBean wnd = Wnd(-1, QRect(QPoint(5000, 2000), QPoint(15000, 8000)), layout);
    wnd.m_lSeqId = seqId;
    wnd.m_bMaximized = maximized;
    CVideoWallScene scene;
    scene.m_listWnd.push_back(wnd);
    m_pScene->SetScene(scene);
    WallScreen* pScreen = m_pScene->GetScreens().value(0);
    m_pScene->PlaceScreen(pScreen);
    QRect expected;
    // OnPos2Screen turns wall coordinates into canvas pixels, giving the geometry PlaceScreen must
    // have set.
    m_pScene->OnPos2Screen(placed, expected);
    QCOMPARE(pScreen->geometry(), expected);
    // the record keeps the window's own area
    QCOMPARE(pScreen->GetWndArea(), QRect(QPoint(5000, 2000), QPoint(15000, 8000)));
}

void TestWallScene::failedCurrentSceneShowsEmpty()
{
    m_pScene = DemoCanvas(1);
    QCOMPARE(m_pScene->GetScreens().size(), 2);
    // When the current scene cannot be read, the canvas drops its old screens instead of keeping
    // them.
    SimControl::FailNext("VideoWallGetCurScene", 1, 1);
    m_pScene->LoadCurScene();
    QVERIFY(m_pScene->GetScreens().isEmpty());
    QVERIFY(m_pScene->IsSceneEmpty());
}

void TestWallScene::currentSceneOnlyWhenAsked()
{
    m_pScene = DemoCanvas(1, 1, false);
    // With the last argument false no current scene is loaded; the second canvas below must show
    // no windows either.
    QVERIFY(m_pScene->GetScreens().isEmpty());
    // Deleted here so cleanup deletes only the second canvas.
    delete m_pScene;
    m_pScene = DemoCanvas(1, 2, true);
    QVERIFY(m_pScene->GetScreens().isEmpty());
}

void TestWallScene::pageHandsReportsToCanvases()
{
    WallForm page;
    page.InitPage();
    auto* pArea = page.GetOperateForm()->findChild<WallArea*>(QStringLiteral("oWallArea"));
    // The page holds three walls; wall 1 has two windows and wall 2 four.
    QCOMPARE(pArea->GetWallCount(), 3);
    WallScene* pDx = pArea->FindWall(1)->GetScene();
    WallScene* pDc = pArea->FindWall(2)->GetScene();
    QCOMPARE(pDx->GetMode(), 1);
    QCOMPARE(pDx->GetScreens().size(), 2);
    QCOMPARE(pDc->GetScreens().size(), 4);

    // the decoder changes a window: the wall's canvas follows
    QCOMPARE(m_pSite->svc()->VideoWallSetLayout(1, 2, 3), 0);
    // QTRY_COMPARE polls while events run, since the decoder's report reaches the canvas through
    // the event loop and not within the call.
    QTRY_COMPARE(pDx->FindScreen(2)->GetPanes().size(), 4);
    // A one-entry batch deleting window 1 on wall 1.
    std::list<CBatchTaskResult> lstDel(1);
    lstDel.front().m_lId = 1;
    QCOMPARE(m_pSite->svc()->VideoWallDelSceneWnd(1, lstDel), 0);
    QTRY_COMPARE(pDx->GetScreens().size(), 1);
    // The report for wall 1 leaves wall 2's canvas untouched.
    QCOMPARE(pDc->GetScreens().size(), 4);
}

TORVEL_TEST_MAIN(TestWallScene)
#include "tst_wall_scene.moc"
