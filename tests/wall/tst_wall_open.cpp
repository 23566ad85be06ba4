// Opening, moving and closing windows on the wall canvas: the right-button drag and the decoder's
// opening modes, snapping, the minimum size, numbers, limits, layers, closing, splitting the wall
// into a layout, and channels, local channels and sequences dropped from the trees.

#include "TestMain.h"
#include "custom_wall.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"
#include "custom_edit.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// One screen's extent in wall units. Screen n covers a U-by-U block, so the demo wall's 2 x 2
// screens span 2U each way.
const int U = VIDEOWALL_SCREEN_UNITS;

// Window management is always on. Opening mode, pane limit and layer support vary per case, and
// the limit defaults to 64 panes.
CADUCapability Cap(int nOpenMode, int nMaxPane = 64, int bLayer = 1)
{
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = bLayer;
    cap.m_nWndOpenMode = nOpenMode;
    cap.m_nMaxDecodePane = nMaxPane;
    cap.m_nMaxLed = 4;
    return cap;
}

void Mouse(QWidget* pWidget, QEvent::Type type, const QPoint& pt, Qt::MouseButton button)
{
    // Press and move keep the button in the held-buttons set, and release clears it. Move events
    // carry NoButton as the changed button, as Qt expects for moves.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pt, pWidget->mapToGlobal(pt), type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                  Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the scene has handled it before the next line
    // runs.
    QApplication::sendEvent(pWidget, &e);
}

// A drag with one button from a point to another, in steps.
void Drag(QWidget* pWidget, const QPoint& from, const QPoint& to, Qt::MouseButton button = Qt::RightButton,
          int nSteps = 5)
{
    // Each step moves a fraction i/nSteps of the way, with rounding. From (100,100) to (400,300)
    // in 5 steps, each move advances by (60,40), and the last move lands on the end point.
    Mouse(pWidget, QEvent::MouseButtonPress, from, button);
    for (int i = 1; i <= nSteps; ++i)
        Mouse(pWidget, QEvent::MouseMove, from + (to - from) * i / nSteps, button);
    Mouse(pWidget, QEvent::MouseButtonRelease, to, button);
}

// Corner points are used so that the bean's right and bottom become the QRect's inclusive right
// and bottom unchanged.
QRect AreaOf(const CVideoWallSceneWndBean& w)
{
    return QRect(QPoint(w.m_nLeft, w.m_nTop), QPoint(w.m_nRight, w.m_nBottom));
}

// Follows the scene's screen order, which the layer tests use to read the stacking from bottom to
// top.
QList<long long> IdsOf(WallScene* pScene)
{
    QList<long long> ids;
    for (WallScreen* pScreen : pScene->GetScreens())
        ids << pScreen->GetWndId();
    return ids;
}

// Reads the windows the service holds for the wall, which is the decoder's view. The return code
// is ignored, so a failed call gives an empty list.
std::list<CVideoWallSceneWndBean> DecoderWindows(WALL_ID lWall)
{
    std::list<CVideoWallSceneWndBean> lst;
    CServiceManager::GetInstance()->VideoWallGetSceneWndList(lWall, lst);
    return lst;
}

} // namespace

class TestWallOpen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void areaByOpeningMode_data();
    void areaByOpeningMode();
    void rightDragOpensWindow();
    void otherDragsDrawNothing_data();
    void otherDragsDrawNothing();
    void refusalShownOncePerDrag_data();
    void refusalShownOncePerDrag();
    void snapping_data();
    void snapping();
    void minimumSizeStaysOnWall();
    void lowestFreeNumber_data();
    void lowestFreeNumber();
    void paneLimit();
    void localIdsNeverRepeat();
    void refusedMoveSpringsBack();
    void layerRules();
    void closing();
    void splitLayouts_data();
    void splitLayouts();
    void splitRefusals();
    void customSplit();
    void windowSplitWithinLimit();
    void drops_data();
    void drops();
    void dropTakesOnlyOneNode();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    // Owned by the case that creates it. cleanup deletes it, and windowSplitWithinLimit replaces
    // it midway.
    WallScene* m_pScene = nullptr;
};

void TestWallOpen::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallOpen::cleanup()
{
    StopWatching();
    // The scene is deleted before the site is reset, so it is gone before the logged-in site it
    // used.
    delete m_pScene;
    m_pScene = nullptr;
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallOpen::areaByOpeningMode_data()
{
    QTest::addColumn<int>("openMode");
    QTest::addColumn<int>("wallType");
    QTest::addColumn<QRect>("drawn");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<qint64>("bind");

    // The drawn area starts in screen 1 and, since 13000 is past U, reaches into screen 2.
    const QRect drawn(QPoint(3000, 3000), QPoint(13000, 6000));
    // bindings: screen n is channel 100 + n; the DX wall's device is looked up below (-1)
    QTest::newRow("one screen") << 1 << 1 << drawn << true << QRect(QPoint(0, 0), QPoint(U, U)) << qint64(101);
    QTest::newRow("one screen, classic decoder")
        << 1 << 0 << drawn << true << QRect(QPoint(0, 0), QPoint(U, U)) << qint64(101);
    // Mode 2 widens the area to the whole screens it touches. The DX wall then binds to its
    // decoder, not to a channel.
    QTest::newRow("whole screens") << 2 << 1 << drawn << true << QRect(QPoint(0, 0), QPoint(2 * U, U)) << qint64(-1);
    // A classic decoder refuses modes 2 and 3, leaving the area unchanged and the binding 0.
    QTest::newRow("whole screens, classic decoder") << 2 << 0 << drawn << false << drawn << qint64(0);
    QTest::newRow("anywhere") << 3 << 1 << drawn << true << drawn << qint64(-1);
    QTest::newRow("anywhere, classic decoder") << 3 << 0 << drawn << false << drawn << qint64(0);
    QTest::newRow("no opening") << 0 << 1 << drawn << false << drawn << qint64(0);
    // The top-left corner is at x 15000, inside screen 2, so the whole window is screen 2 even
    // though the area reaches down into screen 4.
    QTest::newRow("from screen 2 down into screen 4") << 1 << 1 << QRect(QPoint(15000, 3000), QPoint(16000, 15000))
                                                      << true << QRect(QPoint(U, 0), QPoint(2 * U, U)) << qint64(102);
}

void TestWallOpen::areaByOpeningMode()
{
    QFETCH(int, openMode);
    QFETCH(int, wallType);
    QFETCH(QRect, drawn);
    QFETCH(bool, accepted);
    QFETCH(QRect, area);
    QFETCH(qint64, bind);

    m_pScene = LocalCanvas(Cap(openMode), wallType);
    // A -1 row stands for the DX wall's decoder id, which is only known once the canvas exists.
    if (bind == -1)
        bind = m_pScene->GetWallInfo().m_lDecoderId;
    QRect rc = drawn;
    qint64 lBind = 0;
    // CheckScreenArea both decides the case and rewrites rc and lBind in place.
    QCOMPARE(m_pScene->CheckScreenArea(rc, lBind), accepted);
    QCOMPARE(rc, area);
    QCOMPARE(lBind, bind);
}

void TestWallOpen::rightDragOpensWindow()
{
    Messages msgs;
    m_pScene = DemoCanvas(1);
    // Two screens across in 1000 pixels means 500 pixels per screen. The drawing is 562 high, so
    // the lower row starts near y 281.
    QCOMPARE(m_pScene->GetDrawWidth(), 1000);
    // a corner on the unbound part is refused, whatever the rest
    CVideoWallInfo wall = m_pScene->GetWallInfo();
    wall.m_mapBind.erase(4);
    m_pScene->SetWall(wall, m_pScene->GetCapability());
    // The end point y 400 lies in the lower row, and x 900 is in the right column, which is the
    // unbound screen 4. The drag is refused with one message and no window.
    Drag(m_pScene, QPoint(600, 50), QPoint(900, 400));
    QCOMPARE(msgs.All(), QStringList{QStringLiteral(
                             "Window opening is not allowed on areas that are not bound to any decoding channel.")});
    QCOMPARE(m_pScene->GetScreens().size(), 2);

    QSignalSpy spy(m_pScene, &WallScene::select_changed);
    // Ending at y 250 stays in the top row, inside the bound screen 2.
    Drag(m_pScene, QPoint(600, 50), QPoint(900, 250));
    QCOMPARE(m_pScene->GetScreens().size(), 3);
    WallScreen* pNew = m_pScene->GetScreens().last();
    QCOMPARE(m_pScene->GetSelScreen(), pNew);
    QVERIFY(pNew->GetSelPane() != nullptr);
    // The demo canvas already holds windows 1 and 2, so the new window takes 3.
    QCOMPARE(pNew->GetWndInfo().m_nWndNo, 3);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_pScene->cursor().shape(), Qt::ArrowCursor);
    bool bFound = false;
    // The new window reaches the service with the same area as the widget, and its source set to
    // the wall's decoder.
    for (const CVideoWallSceneWndBean& w : DecoderWindows(1)) {
        if (w.m_lWndId == pNew->GetWndId()) {
            bFound = true;
            QCOMPARE(AreaOf(w), pNew->GetWndArea());
            QCOMPARE(w.m_lSource, wall.m_lDecoderId);
        }
    }
    QVERIFY(bFound);
}

void TestWallOpen::otherDragsDrawNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("to");

    const int d = QApplication::startDragDistance();
    QTest::newRow("left button") << int(Qt::LeftButton) << 2 << QPoint(400, 300);
    // One pixel short of the platform's drag distance, so the drag never starts.
    QTest::newRow("shorter than the drag distance") << int(Qt::RightButton) << 2 << QPoint(100 + d - 1, 100);
    QTest::newRow("operation mode") << int(Qt::RightButton) << 0 << QPoint(400, 300);
}

void TestWallOpen::otherDragsDrawNothing()
{
    QFETCH(int, button);
    QFETCH(int, mode);
    QFETCH(QPoint, to);

    m_pScene = LocalCanvas(Cap(3));
    // Mode 2 is the drawing mode used by the other rows. Mode 0 is the operation mode, where right
    // drags draw nothing.
    m_pScene->SetMode(mode);
    Drag(m_pScene, QPoint(100, 100), to, static_cast<Qt::MouseButton>(button), 1);
    QVERIFY(m_pScene->GetScreens().isEmpty());
    QCOMPARE(m_pScene->cursor().shape(), Qt::ArrowCursor);
}

void TestWallOpen::refusalShownOncePerDrag_data()
{
    QTest::addColumn<int>("openMode");
    QTest::addColumn<QString>("text");

    QTest::newRow("no opening") << 0 << QStringLiteral("Window opening is not supported.");
    QTest::newRow("no overlap") << 3 << QStringLiteral("Overlapping windows is not supported.");
}

void TestWallOpen::refusalShownOncePerDrag()
{
    QFETCH(int, openMode);
    QFETCH(QString, text);

    Messages msgs;
    // A window layer of 0 makes any overlap a refusal. The existing window covers screen 1, so the
    // drag from (100,100) overlaps it.
    m_pScene = LocalCanvas(Cap(openMode, 64, 0));
    CVideoWallScene scene;
    scene.m_listWnd.push_back(Wnd(-100, QRect(QPoint(0, 0), QPoint(U - 1, U - 1))));
    m_pScene->SetScene(scene);
    // Twenty moves in one drag still give a single message.
    Drag(m_pScene, QPoint(100, 100), QPoint(400, 200), Qt::RightButton, 20);
    QCOMPARE(msgs.All(), QStringList{text});
    QCOMPARE(m_pScene->GetScreens().size(), 1);
    // the next drag tells it again
    Drag(m_pScene, QPoint(100, 100), QPoint(400, 200), Qt::RightButton, 20);
    QCOMPARE(msgs.All().size(), 2);
}

void TestWallOpen::snapping_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("snapped");

    // An edge less than 500 units from a screen edge is pulled onto it, and 500 is already too
    // far.
    QTest::newRow("499 from the left edge")
        << QRect(QPoint(499, 3000), QPoint(6000, 6000)) << QRect(QPoint(0, 3000), QPoint(6000, 6000));
    QTest::newRow("500 from the left edge")
        << QRect(QPoint(500, 3000), QPoint(6000, 6000)) << QRect(QPoint(500, 3000), QPoint(6000, 6000));
    QTest::newRow("499 from the bottom right")
        << QRect(QPoint(3000, 3000), QPoint(U - 499, U - 499)) << QRect(QPoint(3000, 3000), QPoint(U, U));
    QTest::newRow("500 from the bottom right")
        << QRect(QPoint(3000, 3000), QPoint(U - 500, U - 500)) << QRect(QPoint(3000, 3000), QPoint(U - 500, U - 500));
    // Shared edges between screens snap too: U + 300 is within 500 of U.
    QTest::newRow("just past a shared edge")
        << QRect(QPoint(U + 300, 3000), QPoint(U + 6000, 6000)) << QRect(QPoint(U, 3000), QPoint(U + 6000, 6000));
}

void TestWallOpen::snapping()
{
    QFETCH(QRect, area);
    QFETCH(QRect, snapped);

    m_pScene = LocalCanvas(Cap(3));
    QRect rc = area;
    m_pScene->SnapToScreenEdges(rc);
    QCOMPARE(rc, snapped);
}

void TestWallOpen::minimumSizeStaysOnWall()
{
    CADUCapability cap = Cap(3);
    cap.m_nMinWndWidth = 192; // 1008 wall units on a 1920-pixel screen
    cap.m_nMinWndHeight = 108;
    m_pScene = LocalCanvas(cap);
    // 2U is 20160, so the 200-wide area is widened to 1008 by moving its left edge, which keeps it
    // on the wall. The 400-high area grows downward to 1008, since 108 of 1080 is also a tenth.
    QRect rc(QPoint(19800, 100), QPoint(20000, 500));
    m_pScene->ApplyMinScreenSize(rc);
    QCOMPARE(rc, QRect(QPoint(2 * U - 1008, 100), QPoint(2 * U, 1108)));
    // Near the bottom edge, the top moves up instead of the bottom moving down.
    rc = QRect(QPoint(100, 2 * U - 10), QPoint(5000, 2 * U));
    m_pScene->ApplyMinScreenSize(rc);
    QCOMPARE(rc, QRect(QPoint(100, 2 * U - 1008), QPoint(5000, 2 * U)));
}

void TestWallOpen::lowestFreeNumber_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("next");

    QTest::newRow("gap") << QList<int>{1, 2, 4} << 3;
    QTest::newRow("none free") << QList<int>{1, 2, 3} << 4;
    QTest::newRow("empty") << QList<int>() << 1;
}

void TestWallOpen::lowestFreeNumber()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, next);

    m_pScene = LocalCanvas(Cap(3));
    CVideoWallScene scene;
    for (int i = 0; i < numbers.size(); ++i) {
        // The windows sit side by side and do not overlap, so only their numbers matter.
        CVideoWallSceneWndBean w = Wnd(-200 - i, QRect(QPoint(i * 1000, 0), QPoint(i * 1000 + 999, 999)));
        w.m_nWndNo = numbers[i];
        scene.m_listWnd.push_back(w);
    }
    m_pScene->SetScene(scene);
    QRect area(QPoint(5000, 5000), QPoint(9000, 9000));
    qint64 lBind = 0;
    // The opened window becomes the selected screen, which is how its number is read.
    QVERIFY(m_pScene->OpenScreen(area, lBind, true));
    QCOMPARE(m_pScene->GetSelScreen()->GetWndInfo().m_nWndNo, next);
}

void TestWallOpen::paneLimit()
{
    Messages msgs;
    // a DX wall on four of the decoder's eight outputs gets half its panes: 4
    m_pScene = LocalCanvas(Cap(3, 8));
    QCOMPARE(m_pScene->GetCapability().m_nMaxDecodePane, 4);
    CVideoWallScene scene;
    // The last argument splits the window into four panes, which uses all four allowed.
    scene.m_listWnd.push_back(Wnd(-300, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)), 3));
    m_pScene->SetScene(scene);
    QRect area(QPoint(U, U), QPoint(2 * U, 2 * U));
    qint64 lBind = 0;
    // The refusal also leaves the scene with its one window.
    QVERIFY(!m_pScene->OpenScreen(area, lBind, false));
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("No more windows allowed.")});
    QCOMPARE(msgs.Kinds(), QList<int>{1});
    QCOMPARE(m_pScene->GetScreens().size(), 1);
}

void TestWallOpen::localIdsNeverRepeat()
{
    m_pScene = LocalCanvas(Cap(3));
    QList<long long> ids;
    for (int i = 0; i < 2; ++i) {
        QRect area(QPoint(i * 3000, 0), QPoint(i * 3000 + 2000, 2000));
        qint64 lBind = 0;
        // Each window opened locally gets a new negative id.
        QVERIFY(m_pScene->OpenScreen(area, lBind, true));
        ids << m_pScene->GetSelScreen()->GetWndId();
    }
    // Layout 1 replaces the two windows with two new ones. Their ids still go on decreasing, so no
    // id is reused.
    m_pScene->SplitScene(1);
    ids << IdsOf(m_pScene);
    QCOMPARE(ids.size(), 4);
    for (int i = 0; i < ids.size(); ++i) {
        QVERIFY(ids[i] < 0);
        if (i > 0)
            QVERIFY(ids[i] < ids[i - 1]);
    }
    // closing one takes exactly that one
    m_pScene->GetScreens()[0]->OnClose();
    // The survivor is the last id made, so OnClose removed only its own window.
    QCOMPARE(IdsOf(m_pScene), QList<long long>{ids[3]});
}

void TestWallOpen::refusedMoveSpringsBack()
{
    Messages msgs;
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(2);
    const QRect area = pScreen->GetWndArea();
    const QRect placed = pScreen->geometry();

    // Only the next VideoWallEditSceneWnd call fails. The repeated move at 1027 therefore goes
    // through.
    SimControl::FailNext("VideoWallEditSceneWnd", 1, 2094);
    pScreen->move(pScreen->pos() - QPoint(40, 0));
    QRect moved = area.translated(-2000, 0);
    // The widget is moved by hand and pane_moved emitted, as a drag would. On refusal, the area,
    // the widget geometry and the scene record all return to their earlier values.
    emit pScreen->pane_moved(moved);
    QCOMPARE(msgs.All().size(), 1);
    QCOMPARE(pScreen->GetWndArea(), area);
    QCOMPARE(pScreen->geometry(), placed);
    QCOMPARE(AreaOf(m_pScene->GetScene().m_listWnd.back()), area);

    emit pScreen->pane_moved(moved);
    // the edges near a screen's edge land on it
    QRect snapped = moved;
    m_pScene->SnapToScreenEdges(snapped);
    QCOMPARE(pScreen->GetWndArea(), snapped);
    CVideoWallSceneWndBean wnd;
    // The service now holds window 2 on wall 1 with the snapped area.
    QCOMPARE(m_pSite->svc()->VideoWallGetSceneWnd(1, 2, wnd), 0);
    QCOMPARE(AreaOf(wnd), snapped);
}

void TestWallOpen::layerRules()
{
    m_pScene = LocalCanvas(Cap(3));
    CVideoWallScene scene;
    // Window -400 (layer 11) covers screen 1 and is overlapped by -401 (layer 10). Window -402
    // (layer 12) starts at U + 5500, past -401's right edge of 15000, so it overlaps nothing.
    scene.m_listWnd.push_back(Wnd(-400, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)), 0, 11));
    scene.m_listWnd.push_back(Wnd(-401, QRect(QPoint(5000, 5000), QPoint(15000, 15000)), 0, 10));
    scene.m_listWnd.push_back(Wnd(-402, QRect(QPoint(U + 5500, U + 5500), QPoint(2 * U, 2 * U)), 0, 12));
    m_pScene->SetScene(scene);
    // The next layer is one above the highest: 12 + 1 = 13.
    QCOMPARE(m_pScene->GetNextLayer(), 13);

    // a window that overlaps nothing stays where it is
    m_pScene->OnScreenToTop(m_pScene->FindScreen(-402));
    QCOMPARE(m_pScene->FindScreen(-402)->GetWndInfo().m_nLayer, 12);
    // an overlapped window comes on top
    m_pScene->OnScreenToTop(m_pScene->FindScreen(-400));
    QCOMPARE(m_pScene->FindScreen(-400)->GetWndInfo().m_nLayer, 13);
    // Screens are ordered by layer: 10, 12, 13.
    QCOMPARE(IdsOf(m_pScene), (QList<long long>{-401, -402, -400}));
    // lowering to 9, below the lowest layer the decoder takes, renumbers every window from 1024, the lowered one first
    m_pScene->OnScreenToBottom(m_pScene->FindScreen(-402));
    QCOMPARE(IdsOf(m_pScene), (QList<long long>{-402, -401, -400}));
    // After renumbering, the stacking order is unchanged except that -402 is now at the bottom.
    QCOMPARE(m_pScene->FindScreen(-402)->GetWndInfo().m_nLayer, 1024);
    QCOMPARE(m_pScene->FindScreen(-401)->GetWndInfo().m_nLayer, 1025);
    QCOMPARE(m_pScene->FindScreen(-400)->GetWndInfo().m_nLayer, 1026);
    QCOMPARE(m_pScene->GetNextLayer(), 1027);
}

void TestWallOpen::closing()
{
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(1);
    // Selects a pane of window 1, so that closing it has a selection to clear.
    pScreen->onPaneSelected(pScreen->GetPanes()[0], false);
    QSignalSpy spy(m_pScene, &WallScene::select_changed);
    pScreen->OnClose();
    QVERIFY(m_pScene->GetSelScreen() == nullptr);
    // Closing the selected window clears the selection and emits select_changed once.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(IdsOf(m_pScene), QList<long long>{2});
    QCOMPARE(DecoderWindows(1).size(), size_t(1));

    // a refused close keeps the window
    Messages msgs;
    // Code 1 refuses one close. CloseAllScreens then returns false, keeps the window and shows
    // "Failed.".
    SimControl::FailNext("VideoWallDelSceneWnd", 1, 1);
    QVERIFY(!m_pScene->CloseAllScreens());
    QCOMPARE(m_pScene->GetScreens().size(), 1);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Failed.")});

    QVERIFY(m_pScene->CloseAllScreens());
    QVERIFY(m_pScene->GetScreens().isEmpty());
    QVERIFY(DecoderWindows(1).empty());
    SimControl::ResetCallCounts();
    // With no windows left, CloseAllScreens returns true without calling the service.
    QVERIFY(m_pScene->CloseAllScreens());
    QCOMPARE(SimControl::CallCount("VideoWallDelSceneWnd"), 0);
}

void TestWallOpen::splitLayouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("count");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("last");

    // the 2 x 2 wall of 1080p screens drawn 1000 x 562: the cells are cut to whole pixels
    QTest::newRow("four") << 3 << 4 << QRect(QPoint(0, 0), QPoint(U, U)) << QRect(QPoint(U, U), QPoint(2 * U, 2 * U));
    QTest::newRow("one") << 0 << 1 << QRect(QPoint(0, 0), QPoint(2 * U, 2 * U))
                         << QRect(QPoint(0, 0), QPoint(2 * U, 2 * U));
    // thirds of the drawing: the canvas's own cells (empty rows below)
    QTest::newRow("tall left first") << 4 << 4 << QRect() << QRect();
}

void TestWallOpen::splitLayouts()
{
    QFETCH(int, layout);
    QFETCH(int, count);
    QFETCH(QRect, first);
    QFETCH(QRect, last);

    m_pScene = DemoCanvas(1);
    // A null rect marks a row whose expected cells come from the canvas itself. First is a cell of
    // a 3 x 3 grid spanning three rows and one column, and last is the single cell at row 2,
    // column 2.
    if (first.isNull()) {
        first = m_pScene->GetCellArea(3, 3, 0, 0, 3, 1);
        last = m_pScene->GetCellArea(3, 3, 2, 2, 1, 1);
        // The first column ends 333 pixels into the 1000-pixel drawing, so 333 * 2U / 1000 in wall
        // units.
        QCOMPARE(first.right(), 333 * 2 * U / 1000);
    }
    m_pScene->SplitScene(layout);
    QCOMPARE(m_pScene->GetScreens().size(), count);
    const std::list<CVideoWallSceneWndBean> lst = DecoderWindows(1);
    QCOMPARE(lst.size(), size_t(count));
    QCOMPARE(AreaOf(lst.front()), first);
    QCOMPARE(AreaOf(lst.back()), last);
    // After a split, the windows are numbered 1 upward in scene order, and all of them take the
    // decoder as source.
    int nNo = 1;
    for (const CVideoWallSceneWndBean& w : m_pScene->GetScene().m_listWnd) {
        QCOMPARE(w.m_nWndNo, nNo++);
        QCOMPARE(w.m_lSource, m_pScene->GetWallInfo().m_lDecoderId);
    }
}

void TestWallOpen::splitRefusals()
{
    Messages msgs;
    m_pScene = DemoCanvas(1);
    SimControl::ResetCallCounts();
    // layouts that are no wall split change nothing, silently
    m_pScene->SplitScene(5);
    m_pScene->SplitScene(22);
    QCOMPARE(m_pScene->GetScreens().size(), 2);
    QVERIFY(msgs.All().isEmpty());

    // a failed close opens nothing
    SimControl::FailNext("VideoWallDelSceneWnd", 1, 1);
    m_pScene->SplitScene(3);
    QCOMPARE(IdsOf(m_pScene), (QList<long long>{1, 2}));
    // The close failed, so the split stops before asking to add any window.
    QCOMPARE(SimControl::CallCount("VideoWallAddSceneWnds"), 0);
    msgs.Clear();

    // nine windows over a limit of eight: refused before anything is closed
    CVideoWallInfo wall = m_pScene->GetWallInfo();
    CADUCapability cap = m_pScene->GetCapability();
    cap.m_nMaxDecodePane = 16; // eight for four of the decoder's eight outputs
    m_pScene->SetWall(wall, cap);
    // As with paneLimit, the wall gets half of the decoder's panes.
    QCOMPARE(m_pScene->GetCapability().m_nMaxDecodePane, 8);
    m_pScene->SplitScene(11);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("No more windows allowed.")});
    QCOMPARE(msgs.Kinds(), QList<int>{1});
    QCOMPARE(IdsOf(m_pScene), (QList<long long>{1, 2}));
    // The one delete call counted is the refused one from the failed split. The over-limit split
    // closed nothing.
    QCOMPARE(SimControl::CallCount("VideoWallDelSceneWnd"), 1);
}

void TestWallOpen::customSplit()
{
    Messages msgs;
    CADUCapability cap = Cap(3, 16);
    cap.m_nMinWndWidth = 480;
    cap.m_nMinWndHeight = 270;
    m_pScene = LocalCanvas(cap, LocalWall(VIDEOWALL_TYPE_DC, 2, 3, 2));

    // the largest grid the decoder allows: 8 rows of 270 and 12 columns of 480 pixels
    int nRows = 0;
    int nCols = 0;
    // WhenShown acts on the dialog once it opens. Entries of 99 are cut down to the largest grid
    // allowed, 8 by 12.
    WhenShown<CustomWall>([&](CustomWall* pDlg) {
        auto* pRow = pDlg->findChild<CustomEdit*>(QStringLiteral("oRow"));
        auto* pCol = pDlg->findChild<CustomEdit*>(QStringLiteral("oCol"));
        pRow->setText(QStringLiteral("99"));
        emit pRow->editingFinished();
        pCol->setText(QStringLiteral("99"));
        emit pCol->editingFinished();
        pDlg->GetRowCol(nRows, nCols);
        // Cancelling opens no window.
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    m_pScene->SplitScene(VIDEO_LAYOUT_CUSTOM);
    QCOMPARE(nRows, 8);
    QCOMPARE(nCols, 12);
    QVERIFY(m_pScene->GetScreens().isEmpty());

    // 3 x 6 windows are more than 16
    WhenShown<CustomWall>([](CustomWall* pDlg) {
        pDlg->findChild<CustomEdit*>(QStringLiteral("oRow"))->setText(QStringLiteral("3"));
        pDlg->findChild<CustomEdit*>(QStringLiteral("oCol"))->setText(QStringLiteral("6"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    m_pScene->SplitScene(VIDEO_LAYOUT_CUSTOM);
    // 3 x 6 = 18 windows, which is over the limit of 16, so nothing opens.
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("The number of windows exceeds the upper limit.")});
    QVERIFY(m_pScene->GetScreens().isEmpty());

    // 2 x 4: eight windows row by row
    WhenShown<CustomWall>([](CustomWall* pDlg) {
        pDlg->findChild<CustomEdit*>(QStringLiteral("oRow"))->setText(QStringLiteral("2"));
        pDlg->findChild<CustomEdit*>(QStringLiteral("oCol"))->setText(QStringLiteral("4"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    m_pScene->SplitScene(VIDEO_LAYOUT_CUSTOM);
    QCOMPARE(m_pScene->GetScreens().size(), 8);
    // Neighbouring cells share an edge: the second window's left edge is the first window's right
    // edge.
    QCOMPARE(m_pScene->GetScreens()[1]->GetWndArea().left(), m_pScene->GetScreens()[0]->GetWndArea().right());
}

void TestWallOpen::windowSplitWithinLimit()
{
    Messages msgs;
    // 16 panes for the wall, three windows of four
    m_pScene = LocalCanvas(Cap(3, 32));
    QCOMPARE(m_pScene->GetCapability().m_nMaxDecodePane, 16);
    CVideoWallScene scene;
    for (int i = 0; i < 3; ++i)
        scene.m_listWnd.push_back(Wnd(-500 - i, QRect(QPoint(i * 3000, 0), QPoint(i * 3000 + 2000, 2000)), 3));
    m_pScene->SetScene(scene);
    WallScreen* pScreen = m_pScene->GetScreens()[0];
    QVERIFY(!m_pScene->CheckSplitCount(pScreen, 11)); // 9 - 4 + 12 = 17
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("No more windows allowed.")});
    QVERIFY(m_pScene->CheckSplitCount(pScreen, 8)); // 6 - 4 + 12 = 14
    // With no screen to split, the check fails.
    QVERIFY(!m_pScene->CheckSplitCount(nullptr, 3));

    delete m_pScene;
    m_pScene = LocalCanvas(Cap(1, 4), VIDEOWALL_TYPE_DC);
    m_pScene->SetScene(scene);
    // On this classic-decoder wall, the count check lets a split of 20 through, despite the limit
    // of 4.
    QVERIFY(m_pScene->CheckSplitCount(m_pScene->GetScreens()[0], 20));
}

void TestWallOpen::drops_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("unbindScreen1");
    QTest::addColumn<int>("opened");
    QTest::addColumn<QRect>("area");

    const QRect screen1(QPoint(0, 0), QPoint(U, U));
    const QRect screen2(QPoint(U, 0), QPoint(2 * U, U));
    // x 750 is in the right half of the 1000-pixel drawing, which is screen 2.
    QTest::newRow("camera on screen 2") << 8 << QPoint(750, 100) << false << 1 << screen2;
    QTest::newRow("sequence on screen 2") << 0x4000 << QPoint(750, 100) << false << 1 << screen2;
    // x 500 is on both screens' edge, and the test expects screen 1.
    QTest::newRow("shared edge: the first screen decides") << 8 << QPoint(500, 100) << false << 1 << screen1;
    QTest::newRow("unbound screen") << 8 << QPoint(100, 100) << true << 0 << QRect();
    // y 590 is below the 562-pixel drawing, so it is off the wall.
    QTest::newRow("outside the wall") << 8 << QPoint(500, 590) << false << 0 << QRect();
}

void TestWallOpen::drops()
{
    QFETCH(int, nodeType);
    QFETCH(QPoint, at);
    QFETCH(bool, unbindScreen1);
    QFETCH(int, opened);
    QFETCH(QRect, area);

    Messages msgs;
    m_pScene = DemoCanvas(1);
    // Starts from an empty wall, so the one window opened is at index 0.
    QVERIFY(m_pScene->CloseAllScreens());
    if (unbindScreen1) {
        CVideoWallInfo wall = m_pScene->GetWallInfo();
        wall.m_mapBind.erase(1);
        m_pScene->SetWall(wall, m_pScene->GetCapability());
    }
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    std::list<CPatrolBean> lstSeq;
    m_pSite->svc()->PatrolQueryElement(lstSeq, 1);
    QVERIFY(!lstSeq.empty());
    // A sequence node carries a sequence id, and the other node types carry the camera's channel
    // id.
    const qint64 lId = nodeType == 0x4000 ? lstSeq.front().m_lId : lCam;

    // DropNode returns true here even for rows that open nothing. opened and msgs tell those rows
    // apart.
    QVERIFY(DropNode(m_pScene, 1002, nodeType, QVariant::fromValue<qlonglong>(lId), at));
    QCOMPARE(m_pScene->GetScreens().size(), opened);
    if (!opened) {
        QCOMPARE(DecoderWindows(1).size(), size_t(0));
        if (unbindScreen1)
            QCOMPARE(msgs.All(), QStringList{QStringLiteral(
                                     "Window opening is not allowed on areas that are not bound to any decoding "
                                     "channel.")});
        return;
    }
    WallScreen* pScreen = m_pScene->GetScreens()[0];
    QCOMPARE(pScreen->GetWndArea(), area);
    if (nodeType == 0x4000) {
        QCOMPARE(pScreen->GetWndInfo().m_lSeqId, lId);
    } else {
        WallPane* pPane = pScreen->GetPanes()[0];
        // Playback starts after the drop returns, so the pane's play state is polled.
        QTRY_COMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
        QCOMPARE(pPane->GetSubWndInfo().m_lChnId, lCam);
    }
}

void TestWallOpen::dropTakesOnlyOneNode()
{
    m_pScene = DemoCanvas(1);
    QVERIFY(m_pScene->CloseAllScreens());
    // checked channels are for the panes, not for the wall
    QVERIFY(!DropNode(m_pScene, 1004, 8, QVariant::fromValue<qlonglong>(1), QPoint(100, 100)));
    // Node type 1 is refused as well as the list at 1004.
    QVERIFY(!DropNode(m_pScene, 1002, 1, QVariant::fromValue<qlonglong>(1), QPoint(100, 100)));

    // a channel number in the upper half of the id reaches the decoder as it is
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    CHN_ID lBig = 0;
    std::list<DEV_ID> lstDev;
    m_pSite->svc()->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstChn;
        m_pSite->svc()->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lstChn);
        for (const CChannelBean& chn : lstChn) {
            // Takes the first online video channel whose id is above 2^32.
            if (chn.m_lChnId > (1LL << 32) && IsOnlineStatus(chn.m_nStatus) && lBig == 0)
                lBig = chn.m_lChnId;
        }
    }
    QVERIFY(lBig > (1LL << 32));
    QVERIFY(DropNode(m_pScene, 1002, 8, QVariant::fromValue<qlonglong>(lBig), QPoint(100, 100)));
    QCOMPARE(m_pScene->GetScreens().size(), 1);
    WallPane* pPane = m_pScene->GetScreens()[0]->GetPanes()[0];
    // Waits until the pane is no longer busy, so the channel it reports is the one the decoder
    // took.
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, lBig);

    // the pane limit: nothing opens, nothing plays
    Messages msgs;
    CVideoWallInfo wall = m_pScene->GetWallInfo();
    CADUCapability cap = m_pScene->GetCapability();
    cap.m_nMaxDecodePane = 2; // one pane for four of eight outputs
    m_pScene->SetWall(wall, cap);
    SimControl::ResetCallCounts();
    // A drop on screen 2 meets the one-pane limit. The existing window stays, and no playback is
    // requested.
    QVERIFY(DropNode(m_pScene, 1002, 8, QVariant::fromValue<qlonglong>(lCam), QPoint(750, 100)));
    QCOMPARE(m_pScene->GetScreens().size(), 1);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("No more windows allowed.")});
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
}

TORVEL_TEST_MAIN(TestWallOpen)
#include "tst_wall_open.moc"
