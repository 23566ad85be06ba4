// One window on the wall canvas: its pane grid per layout, selection, lock and maximise rules,
// the layouts it offers, its context menu, moves, and the alarm window that an alarm linkage
// takes over and gives back.

#include "TestMain.h"
#include "alarm_dxwall_ini.h"
#include "wall_pane.h"
#include "wall_pane_status.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace testsupport;

namespace {

// Units per screen on the canvas. QPoint(U - 1, U - 1) ends one unit short of the first screen's
// far edges, and 2 * U - 1 spans two screens.
const int U = VIDEOWALL_SCREEN_UNITS;

// Builds a capability in which only window management varies. The 64 decode panes match the
// eight-by-eight layout's 64 panes. The open mode 3 is the value that the split-rule rows below
// describe as opening anywhere.
CADUCapability Managed(int bManage = 1)
{
    CADUCapability cap;
    cap.m_bWndManage = bManage;
    cap.m_nWindowLayer = 1;
    cap.m_nWndOpenMode = 3;
    cap.m_nMaxDecodePane = 64;
    return cap;
}

// Row, column and spans of a pane in its window's grid; (-1, -1, 0, 0) when not placed.
QRect CellOf(WallScreen* pScreen, WallPane* pPane)
{
    // Returns column and row as x and y, and the spans as width and height. QGridLayout::indexOf
    // gives -1 for a widget that is not in the grid, such as a pane hidden by a sequence. For
    // example, a pane at row 3, column 4 with single spans gives QRect(4, 3, 1, 1).
    auto* pGrid = pScreen->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    const int i = pGrid->indexOf(pPane);
    if (i < 0)
        return QRect(-1, -1, 0, 0);
    int r = 0, c = 0, rs = 0, cs = 0;
    pGrid->getItemPosition(i, &r, &c, &rs, &cs);
    return QRect(c, r, cs, rs);
}

int PlacedPanes(WallScreen* pScreen)
{
    // This counts the items in the grid, so panes that exist but are not placed, as during a
    // sequence, are left out.
    return pScreen->findChild<QGridLayout*>(QStringLiteral("gridLayout"))->count();
}

} // namespace

class TestWallScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paneGridPerLayout_data();
    void paneGridPerLayout();
    void layoutGridTilesTheWindow_data();
    void layoutGridTilesTheWindow();
    void layoutChangeAndSelectedPane_data();
    void layoutChangeAndSelectedPane();
    void reportsArrangeOnlyWhatChanged();
    void layoutGoesThroughDecoder();
    void lockRule_data();
    void lockRule();
    void statusBarFollowsEarlierChanges_data();
    void statusBarFollowsEarlierChanges();
    void layoutsFollowTheSplitRule_data();
    void layoutsFollowTheSplitRule();
    void oneScreenWindowIsSplit_data();
    void oneScreenWindowIsSplit();
    void layoutChoices();
    void maximiseAllowed_data();
    void maximiseAllowed();
    void contextMenuByWall_data();
    void contextMenuByWall();
    void paneMenuLocksWindow();
    void smallMovesSpringBack_data();
    void smallMovesSpringBack();
    void localModeMakesNoServiceCall();
    void alarmWindowRoundTrip();
    void failedAlarmLiveIsNoAlarm();
    void restoreIgnoredByOtherWindows();
    void restoreWithoutPanesFails();

private:
    // A canvas of the test's own holding one window.
    WallScreen* LocalWindow(const CVideoWallSceneWndBean& wnd, const CADUCapability& cap = Managed(),
                            int nWallType = VIDEOWALL_TYPE_DX, WALL_ID lWall = 1);

    std::unique_ptr<LoggedInSite> m_pSite;
    // The canvas that this test owns. LocalWindow deletes it before replacing it, and cleanup
    // deletes it and resets it to null. Tests that assign DemoCanvas without deleting first rely
    // on it being null at their start.
    WallScene* m_pScene = nullptr;
};

void TestWallScreen::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallScreen::cleanup()
{
    StopWatching();
    // The canvas is deleted while the site still exists. The alarm settings are cleared so alarm
    // state written by one slot does not carry into the next.
    delete m_pScene;
    m_pScene = nullptr;
    SimControl::ClearFaults();
    CAlarmDXWallIni::GetInstance()->ClearCfg();
    m_pSite.reset();
}

WallScreen* TestWallScreen::LocalWindow(const CVideoWallSceneWndBean& wnd, const CADUCapability& cap, int nWallType,
                                        WALL_ID lWall)
{
    // Each call replaces the previous canvas. QList::value returns nullptr when SetScene made no
    // window, which the callers' QVERIFY(pScreen) catches.
    delete m_pScene;
    m_pScene = LocalCanvas(cap, nWallType, lWall);
    CVideoWallScene scene;
    scene.m_listWnd.push_back(wnd);
    m_pScene->SetScene(scene);
    return m_pScene->GetScreens().value(0);
}

// The columns are: panes created, panes placed in the grid, the cell of pane 0, and one probed
// pane with its cell. In "big corner", layout 12 makes 10 panes: pane 0 fills a 4 by 4 corner,
// pane 4 sits at column 4, row 3, and pane 9 sits at column 4, row 4. A sequence keeps all 16
// panes but places only one, so pane 5 has no cell. Layouts 5 and 21 fall back to one pane.
void TestWallScreen::paneGridPerLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<qint64>("seqId");
    QTest::addColumn<int>("panes");
    QTest::addColumn<int>("placed");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<int>("probe");
    QTest::addColumn<QRect>("probeCell");

    // cells as (column, row, column span, row span)
    QTest::newRow("single") << 0 << qint64(0) << 1 << 1 << QRect(0, 0, 1, 1) << 0 << QRect(0, 0, 1, 1);
    QTest::newRow("two side by side") << 1 << qint64(0) << 2 << 2 << QRect(0, 0, 1, 1) << 1 << QRect(1, 0, 1, 1);
    QTest::newRow("tall left, square right") << 4 << qint64(0) << 4 << 4 << QRect(0, 0, 1, 3) << 1 << QRect(1, 0, 2, 2);
    QTest::newRow("big corner") << 12 << qint64(0) << 10 << 10 << QRect(0, 0, 4, 4) << 4 << QRect(4, 3, 1, 1);
    QTest::newRow("big corner, last") << 12 << qint64(0) << 10 << 10 << QRect(0, 0, 4, 4) << 9 << QRect(4, 4, 1, 1);
    QTest::newRow("seven by seven") << 18 << qint64(0) << 32 << 32 << QRect(0, 0, 2, 2) << 9 << QRect(2, 2, 3, 3);
    QTest::newRow("seven by seven, last")
        << 18 << qint64(0) << 32 << 32 << QRect(0, 0, 2, 2) << 31 << QRect(6, 6, 1, 1);
    QTest::newRow("eight by eight") << 20 << qint64(0) << 64 << 64 << QRect(0, 0, 1, 1) << 63 << QRect(7, 7, 1, 1);
    QTest::newRow("sequence shows one pane")
        << 15 << qint64(7) << 16 << 1 << QRect(0, 0, 1, 1) << 5 << QRect(-1, -1, 0, 0);
    QTest::newRow("layout 5 is not a window split")
        << 5 << qint64(0) << 1 << 1 << QRect(0, 0, 1, 1) << 0 << QRect(0, 0, 1, 1);
    QTest::newRow("custom is not a window split")
        << 21 << qint64(0) << 1 << 1 << QRect(0, 0, 1, 1) << 0 << QRect(0, 0, 1, 1);
}

void TestWallScreen::paneGridPerLayout()
{
    QFETCH(int, layout);
    QFETCH(qint64, seqId);
    QFETCH(int, panes);
    QFETCH(int, placed);
    QFETCH(QRect, first);
    QFETCH(int, probe);
    QFETCH(QRect, probeCell);

    // The window covers one screen, one unit short of its far edges. Pane ids must run 0 to n - 1
    // in list order.
    CVideoWallSceneWndBean wnd = Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)), layout);
    wnd.m_lSeqId = seqId;
    WallScreen* pScreen = LocalWindow(wnd);
    QVERIFY(pScreen);
    QCOMPARE(pScreen->GetPanes().size(), panes);
    QCOMPARE(PlacedPanes(pScreen), placed);
    QCOMPARE(CellOf(pScreen, pScreen->GetPanes()[0]), first);
    QCOMPARE(CellOf(pScreen, pScreen->GetPanes()[probe]), probeCell);
    for (int i = 0; i < panes; ++i)
        QCOMPARE(pScreen->GetPanes()[i]->GetPaneId(), i);
}

// Every layout from 0 to 20 except 5, which paneGridPerLayout shows makes no split.
void TestWallScreen::layoutGridTilesTheWindow_data()
{
    QTest::addColumn<int>("layout");
    for (int n = 0; n <= 20; ++n) {
        if (n != 5)
            QTest::newRow(qPrintable(QStringLiteral("layout %1").arg(n))) << n;
    }
}

// Every split covers its rows x columns once, with as many panes as the layout has windows, and
// panes count row by row from the top left.
void TestWallScreen::layoutGridTilesTheWindow()
{
    QFETCH(int, layout);
    // LayoutGrid fills in the row count, column count and cells. The test then counts how often
    // each grid position is covered. For the big-corner layout on a 5 by 5 grid, the count is 16
    // from pane 0 plus 9 single cells, which is 25: each position exactly once.
    int nRows = 0;
    int nCols = 0;
    WallScreen::Cells cells;
    QVERIFY(WallScreen::LayoutGrid(layout, nRows, nCols, cells));
    // The number of cells must equal the window count that the common utility gives for the same
    // layout, so the grid and the rest of the program agree on pane numbers.
    QCOMPARE(cells.size(), CCommonUtil::GetWndCountByViewLayout(layout));
    QVector<int> covered(nRows * nCols, 0);
    QPoint last(-1, -1);
    for (const QRect& cell : cells) {
        QVERIFY2(cell.left() >= 0 && cell.top() >= 0 && cell.right() < nCols && cell.bottom() < nRows,
                 qPrintable(QStringLiteral("cell outside the grid")));
        // Top-left corners must strictly increase in row-major order. This is what ties pane index
        // i to the i-th cell.
        QVERIFY(cell.top() > last.y() || (cell.top() == last.y() && cell.left() > last.x()));
        last = cell.topLeft();
        for (int r = cell.top(); r <= cell.bottom(); ++r)
            for (int c = cell.left(); c <= cell.right(); ++c)
                ++covered[r * nCols + c];
    }
    QVERIFY(std::all_of(covered.cbegin(), covered.cend(), [](int n) { return n == 1; }));
}

void TestWallScreen::layoutChangeAndSelectedPane_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("kept");

    // Layout 15 has 16 panes and layout 1 has 2. After the switch, pane 10 no longer exists, while
    // pane 1 still does.
    QTest::newRow("selected pane goes") << 10 << false;
    QTest::newRow("selected pane stays") << 1 << true;
}

void TestWallScreen::layoutChangeAndSelectedPane()
{
    QFETCH(int, selected);
    QFETCH(bool, kept);

    WallScreen* pScreen = LocalWindow(Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)), 15));
    WallPane* pPane = pScreen->GetPanes()[selected];
    // The pane is selected before the layout change. The second argument false is passed through
    // unchanged.
    pScreen->onPaneSelected(pPane, false);
    QCOMPARE(pScreen->GetSelPane(), pPane);

    QSignalSpy spy(pScreen, &WallScreen::ScreenSelected);
    pScreen->SetLayout(1);
    QCOMPARE(pScreen->GetPanes().size(), 2);
    // The change must emit ScreenSelected at least once, and the last emission carries false as
    // its second argument.
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(1).toBool(), false);
    if (kept) {
        QCOMPARE(pScreen->GetSelPane(), pPane);
        QVERIFY(pPane->IsSelected());
    } else {
        QVERIFY(pScreen->GetSelPane() == nullptr);
    }
}

// A report that changes what panes show keeps the panes where they are; one that starts a
// sequence, ends it or maximises a pane arranges the grid again.
void TestWallScreen::reportsArrangeOnlyWhatChanged()
{
    // Layout 3 gives four panes in a 2 by 2 grid, with pane 3 at column 1, row 1.
    CVideoWallSceneWndBean wnd = Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)), 3);
    WallScreen* pScreen = LocalWindow(wnd);
    QVERIFY(pScreen);
    const QList<WallPane*> panes = pScreen->GetPanes();
    QCOMPARE(panes.size(), 4);

    // a channel on pane 2: same panes, same cells, all shown, the pane tells its channel
    CVideoWallSceneSubWndInfo& pane = wnd.m_mapSubWnd[2];
    pane.m_nSubWndId = 2;
    pane.m_lChnId = 4242;
    pane.m_nPlayKind = 2;
    pScreen->SetWndInfo(wnd);
    QCOMPARE(pScreen->GetPanes(), panes);
    QCOMPARE(PlacedPanes(pScreen), 4);
    QCOMPARE(CellOf(pScreen, panes[3]), QRect(1, 1, 1, 1));
    for (WallPane* p : panes)
        QVERIFY(p->isVisible());
    QCOMPARE(panes[2]->GetSubWndInfo().m_lChnId, CHN_ID(4242));
    QCOMPARE(panes[2]->GetSubWndInfo().m_nPlayKind, 2);

    // a sequence shows one pane over the window, and its end brings the four back
    wnd.m_lSeqId = 7;
    pScreen->SetWndInfo(wnd);
    QCOMPARE(PlacedPanes(pScreen), 1);
    QVERIFY(!panes[3]->isVisible());
    wnd.m_lSeqId = 0;
    pScreen->SetWndInfo(wnd);
    QCOMPARE(PlacedPanes(pScreen), 4);
    QCOMPARE(CellOf(pScreen, panes[3]), QRect(1, 1, 1, 1));
    for (WallPane* p : panes)
        QVERIFY(p->isVisible());
}

void TestWallScreen::layoutGoesThroughDecoder()
{
    Messages msgs;
    // Window 1 of the demo canvas is a four-pane window on wall 1. Its layout change goes through
    // the service, so success shows both on the canvas and in the stored window.
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(1);
    QVERIFY(pScreen);
    QCOMPARE(pScreen->GetPanes().size(), 4);

    pScreen->SetLayout(0);
    QCOMPARE(pScreen->GetWndInfo().m_nLayout, 0);
    QCOMPARE(pScreen->GetPanes().size(), 1);
    CVideoWallSceneWndBean wnd;
    QCOMPARE(m_pSite->svc()->VideoWallGetSceneWnd(1, 1, wnd), 0);
    QCOMPARE(wnd.m_nLayout, 0);

    // With the service call failing, the window keeps layout 0 and its one pane, and exactly one
    // message is shown.
    SimControl::FailNext("VideoWallSetLayout", 1, 2093);
    pScreen->SetLayout(3);
    QCOMPARE(pScreen->GetWndInfo().m_nLayout, 0);
    QCOMPARE(pScreen->GetPanes().size(), 1);
    QCOMPARE(msgs.All().size(), 1);
}

void TestWallScreen::lockRule_data()
{
    QTest::addColumn<int>("manage");
    QTest::addColumn<int>("locked");
    QTest::addColumn<int>("maximized");
    QTest::addColumn<bool>("shownLocked");
    QTest::addColumn<bool>("editVisible");
    QTest::addColumn<bool>("lockEnabled");

    // A window without window management is shown as locked even though it is not locked. A
    // maximised window is also shown as locked, hides the edit icon and disables the lock toggle.
    QTest::newRow("free") << 1 << 0 << 0 << false << true << true;
    QTest::newRow("locked") << 1 << 1 << 0 << true << true << true;
    QTest::newRow("maximised") << 1 << 0 << 1 << true << false << false;
    QTest::newRow("no window management") << 0 << 0 << 0 << true << true << true;
}

void TestWallScreen::lockRule()
{
    QFETCH(int, manage);
    QFETCH(int, locked);
    QFETCH(int, maximized);
    QFETCH(bool, shownLocked);
    QFETCH(bool, editVisible);
    QFETCH(bool, lockEnabled);

    CVideoWallSceneWndBean wnd = Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)));
    wnd.m_bLocked = locked;
    wnd.m_bMaximized = maximized;
    WallScreen* pScreen = LocalWindow(wnd, Managed(manage));
    // isVisibleTo checks each icon relative to the bar, so the result does not depend on whether
    // the bar itself is shown yet.
    QWidget* pBar = pScreen->GetStatusBar();
    QCOMPARE(pBar->findChild<QPushButton*>(QStringLiteral("LockIcon"))->isVisibleTo(pBar), shownLocked);
    QCOMPARE(pBar->findChild<QPushButton*>(QStringLiteral("EditIcon"))->isVisibleTo(pBar), editVisible);
    QCOMPARE(pScreen->IsLocked(), shownLocked);
    bool bShown = false;
    bool bEnabled = false;
    pScreen->GetLockState(bShown, bEnabled);
    QCOMPARE(bShown, shownLocked);
    QCOMPARE(bEnabled, lockEnabled);
}

// The status bar is made when a window is first selected or shows its coordinates: what changed
// before then (lock, maximise) shows on it, and the window number stays on top of it.
void TestWallScreen::statusBarFollowsEarlierChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("lockShown");
    QTest::addColumn<bool>("editShown");

    // Each change is applied before the window is selected, that is, before the bar is first made.
    QTest::newRow("nothing") << QString() << false << true;
    QTest::newRow("locked") << QStringLiteral("lock") << true << true;
    QTest::newRow("maximised") << QStringLiteral("max") << true << false;
    QTest::newRow("coordinates shown and hidden") << QStringLiteral("coord") << false << true;
}

void TestWallScreen::statusBarFollowsEarlierChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, lockShown);
    QFETCH(bool, editShown);

    // The window spans two by two screens.
    WallScreen* pScreen = LocalWindow(Wnd(-1, QRect(QPoint(0, 0), QPoint(2 * U - 1, 2 * U - 1))));
    QVERIFY(pScreen);
    if (change == QLatin1String("lock")) {
        pScreen->ToggleLock();
    } else if (change == QLatin1String("max")) {
        pScreen->ToggleMax();
    } else if (change == QLatin1String("coord")) {
        // In coordinate mode the bar shows the window's coordinates in the number label and hides
        // the close button. Turning the mode off hides the bar again, and the selection below must
        // still show the bar in its normal form.
        pScreen->OnShowCoord(true);
        QWidget* pBar = pScreen->GetStatusBar();
        QVERIFY(pBar->isVisibleTo(pScreen));
        QVERIFY(pBar->findChild<QLabel*>(QStringLiteral("labelWndNo"))->text().startsWith(QStringLiteral("(X1:")));
        QVERIFY(!pBar->findChild<QPushButton*>(QStringLiteral("CloseBtn3"))->isVisibleTo(pBar));
        pScreen->OnShowCoord(false);
        QVERIFY(!pBar->isVisibleTo(pScreen));
    }

    // Selecting the window shows the bar with the state changed earlier, the close button shown
    // and the number label hidden.
    pScreen->SetSelected(true);
    QWidget* pBar = pScreen->GetStatusBar();
    QVERIFY(pBar->isVisibleTo(pScreen));
    QCOMPARE(pBar->findChild<QPushButton*>(QStringLiteral("LockIcon"))->isVisibleTo(pBar), lockShown);
    QCOMPARE(pBar->findChild<QPushButton*>(QStringLiteral("EditIcon"))->isVisibleTo(pBar), editShown);
    QVERIFY(pBar->findChild<QPushButton*>(QStringLiteral("CloseBtn3"))->isVisibleTo(pBar));
    QVERIFY(!pBar->findChild<QLabel*>(QStringLiteral("labelWndNo"))->isVisibleTo(pBar));
    // the bar takes its row above the panes, under the window number
    QLabel* pNo = pScreen->GetWndNoLabel();
    QVERIFY(pNo);
    // Geometry settles only after layout events run, hence QTRY. The window number label must sit
    // over the bar.
    QTRY_VERIFY(pBar->height() > 0 && pBar->geometry().contains(pNo->geometry().center()));
    // later siblings paint over earlier ones
    QVERIFY(pScreen->children().indexOf(pNo) > pScreen->children().indexOf(pBar));
    // Adding the pane's parent's y gives the pane's position within the window. The first pane
    // must start at or below the bar's bottom edge.
    QTRY_VERIFY(pScreen->GetPanes().value(0)->y() + pScreen->GetPanes().value(0)->parentWidget()->y() >=
                pBar->geometry().bottom());

    pScreen->SetSelected(false);
    QVERIFY(!pBar->isVisibleTo(pScreen));
}

void TestWallScreen::layoutsFollowTheSplitRule_data()
{
    QTest::addColumn<int>("split");    // the decoder's split rule
    QTest::addColumn<int>("openMode"); // where it lets windows open
    QTest::addColumn<bool>("wide");    // the window spans a screen and a half
    QTest::addColumn<bool>("offered");

    QTest::newRow("opens anywhere, splits nothing") << 0 << 3 << false << false;
    QTest::newRow("opens anywhere, splits one-screen windows: a wide window") << 1 << 3 << true << false;
    QTest::newRow("opens anywhere, splits one-screen windows: a screen's window") << 1 << 3 << false << true;
    QTest::newRow("opens within a screen, splits every window: a wide window") << 2 << 1 << true << true;
    QTest::newRow("opens nothing, splits every window") << 2 << 0 << false << true;
}

// What the window offers is what the decoder then takes: the page never offers a split the
// decoder refuses, nor hides one it would take.
void TestWallScreen::layoutsFollowTheSplitRule()
{
    QFETCH(int, split);
    QFETCH(int, openMode);
    QFETCH(bool, wide);
    QFETCH(bool, offered);

    // The wall's capability is changed in the simulated site, then the canvas is built again so it
    // reads the new split rule and open mode.
    CVideoWallInfo wall;
    m_pSite->svc()->VideoWallGetWall(1, wall);
    CADUCapability cap;
    m_pSite->svc()->VideoWallGetCap(wall, cap);
    cap.m_nWindowSplit = split;
    cap.m_nWndOpenMode = openMode;
    QCOMPARE(SimControl::SetWallCapability(1, cap), 0);
    std::list<int> lstDecoder;
    m_pSite->svc()->AduGetLayoutItems(wall.m_lDecoderId, lstDecoder);
    // nine panes: a split neither window has yet
    const int nNine = 11;
    // Layout 11 must be one the decoder offers, so that any refusal below comes from the split
    // rule and not from the decoder's list.
    QVERIFY(std::find(lstDecoder.begin(), lstDecoder.end(), nNine) != lstDecoder.end());

    delete m_pScene;
    m_pScene = DemoCanvas(1);
    // window 2 spans a screen and a half, window 1 lies within one screen
    WallScreen* pScreen = m_pScene->FindScreen(wide ? 2 : 1);
    QVERIFY(pScreen);
    const CVideoWallSceneWndBean& wnd = pScreen->GetWndInfo();
    // A window wider than U units covers more than one screen.
    QCOMPARE(wnd.m_nRight - wnd.m_nLeft > U, wide);

    // The list starts with 99, so an empty result proves GetLayoutItems replaced the list rather
    // than adding to it.
    std::list<int> lstItems{99};
    QVERIFY(pScreen->GetLayoutItems(lstItems));
    QCOMPARE(lstItems, offered ? lstDecoder : std::list<int>());

    Messages msgs;
    // When the split is offered, the layout changes with no message. Otherwise the window keeps
    // its layout and shows one message.
    pScreen->SetLayout(nNine);
    QCOMPARE(pScreen->GetWndInfo().m_nLayout == nNine, offered);
    QCOMPARE(msgs.All().isEmpty(), offered);
}

void TestWallScreen::oneScreenWindowIsSplit_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("offered");

    // Edges at U count as shared with the neighbouring screen, so (0, 0) to (U, U) is still one
    // screen. Going one unit past U in either direction makes the window larger than one screen.
    QTest::newRow("exactly one screen, edges shared with the neighbours")
        << QRect(QPoint(0, 0), QPoint(U, U)) << true;
    QTest::newRow("one screen short of its far edges") << QRect(QPoint(0, 0), QPoint(U - 1, U - 1)) << true;
    QTest::newRow("the second screen exactly") << QRect(QPoint(U, 0), QPoint(2 * U, U)) << true;
    QTest::newRow("one unit wider than a screen") << QRect(QPoint(0, 0), QPoint(U + 1, U)) << false;
    QTest::newRow("one unit higher than a screen") << QRect(QPoint(0, 0), QPoint(U, U + 1)) << false;
}

// A decoder that splits only one-screen windows takes the split of a window drawn over exactly
// one screen, so the window offers its layouts; a window any larger offers none.
void TestWallScreen::oneScreenWindowIsSplit()
{
    QFETCH(QRect, area);
    QFETCH(bool, offered);

    CADUCapability cap = Managed();
    // Split rule 1 is the one the rows above describe as splitting only one-screen windows.
    cap.m_nWindowSplit = 1;
    WallScreen* pScreen = LocalWindow(Wnd(-1, area), cap);
    QVERIFY(pScreen);
    CVideoWallInfo wall;
    m_pSite->svc()->VideoWallGetWall(1, wall);
    std::list<int> lstDecoder;
    m_pSite->svc()->AduGetLayoutItems(wall.m_lDecoderId, lstDecoder);
    QVERIFY(!lstDecoder.empty());

    std::list<int> lstItems{99};
    QVERIFY(pScreen->GetLayoutItems(lstItems));
    QCOMPARE(lstItems, offered ? lstDecoder : std::list<int>());
}

void TestWallScreen::layoutChoices()
{
    std::list<int> lstItems{99};
    CADUCapability cap = Managed();
    cap.m_nWindowSplit = 1;

    // another wall asks the decoding channel that shows the window
    delete m_pScene;
    m_pScene = DemoCanvas(2);
    WallScreen* pScreen = m_pScene->FindScreen(3);
    QVERIFY(pScreen);
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DECODE;
    QCOMPARE(m_pSite->svc()->GetChnInfo(pScreen->GetWndInfo().m_lSource, chn), 0);
    QVERIFY(!chn.m_listLayout.empty());
    QVERIFY(pScreen->GetLayoutItems(lstItems));
    QCOMPARE(lstItems, chn.m_listLayout);

    // ... and says so when the channel is gone
    Messages msgs;
    CVideoWallSceneWndBean wnd = Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)));
    // A source for which the site has no channel: GetLayoutItems returns false, and the user is
    // told that the object was not found.
    wnd.m_lSource = 987654321;
    QVERIFY(!LocalWindow(wnd, cap, VIDEOWALL_TYPE_DC, 2)->GetLayoutItems(lstItems));
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Object not found.")});
}

void TestWallScreen::maximiseAllowed_data()
{
    QTest::addColumn<qint64>("wall");
    QTest::addColumn<int>("layout");
    QTest::addColumn<qint64>("seqId");
    QTest::addColumn<int>("manage");
    QTest::addColumn<int>("locked");
    QTest::addColumn<bool>("allowed");

    // Maximising is allowed for a managed, unlocked window with no sequence. The split row on wall
    // 2 shows that a split window's permission also depends on the wall.
    QTest::newRow("single pane, free") << qint64(1) << 0 << qint64(0) << 1 << 0 << true;
    QTest::newRow("single pane, locked") << qint64(1) << 0 << qint64(0) << 1 << 1 << false;
    QTest::newRow("single pane, no management") << qint64(1) << 0 << qint64(0) << 0 << 0 << false;
    QTest::newRow("split on a DX wall") << qint64(1) << 3 << qint64(0) << 1 << 0 << true;
    QTest::newRow("split with a sequence") << qint64(1) << 3 << qint64(4) << 1 << 0 << false;
    QTest::newRow("split on another wall") << qint64(2) << 3 << qint64(0) << 1 << 0 << false;
}

void TestWallScreen::maximiseAllowed()
{
    QFETCH(qint64, wall);
    QFETCH(int, layout);
    QFETCH(qint64, seqId);
    QFETCH(int, manage);
    QFETCH(int, locked);
    QFETCH(bool, allowed);

    CVideoWallSceneWndBean wnd = Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)), layout);
    wnd.m_lSeqId = seqId;
    wnd.m_bLocked = locked;
    WallScreen* pScreen = LocalWindow(wnd, Managed(manage), VIDEOWALL_TYPE_DX, wall);
    // Both outputs start at the opposite of what is expected, which proves GetMaxState writes each
    // of them.
    bool bMax = true;
    bool bAllowed = !allowed;
    pScreen->GetMaxState(bMax, bAllowed);
    QCOMPARE(bMax, false);
    QCOMPARE(bAllowed, allowed);
}

void TestWallScreen::contextMenuByWall_data()
{
    QTest::addColumn<int>("wallType");
    QTest::addColumn<int>("manage");
    QTest::addColumn<int>("maximized");
    QTest::addColumn<QStringList>("entries");

    // A maximised window drops Lock from its menu. Without window management, or on wall type 0,
    // the menu stays empty.
    QTest::newRow("DX wall") << 1 << 1 << 0
                             << QStringList{QStringLiteral("Bottom"), QStringLiteral("Lock"), QStringLiteral("Full")};
    QTest::newRow("DX wall, maximised") << 1 << 1 << 1 << QStringList{QStringLiteral("Bottom"), QStringLiteral("Full")};
    QTest::newRow("DX wall without management") << 1 << 0 << 0 << QStringList();
    QTest::newRow("classic decoder") << 0 << 1 << 0 << QStringList();
}

void TestWallScreen::contextMenuByWall()
{
    QFETCH(int, wallType);
    QFETCH(int, manage);
    QFETCH(int, maximized);
    QFETCH(QStringList, entries);

    CVideoWallSceneWndBean wnd = Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1)));
    wnd.m_bMaximized = maximized;
    WallScreen* pScreen = LocalWindow(wnd, Managed(manage), wallType);
    QMenu menu;
    pScreen->OnContextMenu(menu);
    QStringList texts;
    for (QAction* pAction : menu.actions())
        texts << pAction->text();
    QCOMPARE(texts, entries);
    // When Full is offered, its check mark follows the window's maximised state.
    if (entries.contains(QStringLiteral("Full")))
        QCOMPARE(menu.actions().last()->isChecked(), maximized != 0);
}

void TestWallScreen::paneMenuLocksWindow()
{
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(2);
    QVERIFY(pScreen);
    WallPane* pPane = pScreen->GetPanes()[0];

    // The catcher records the popup's entries and triggers Lock. The pane's menu puts the
    // alarm-window entry and a separator, which has empty text, before the window's own entries.
    MenuCatcher catcher(QStringLiteral("Lock"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), pPane->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pPane, &event);
    QTRY_VERIFY(catcher.bSeen);
    QCOMPARE(catcher.lstTexts, (QStringList{QStringLiteral("Set Alarming Window"), QString(), QStringLiteral("Bottom"),
                                            QStringLiteral("Lock"), QStringLiteral("Full")}));
    // The lock reaches both the window on the canvas and the service's stored window.
    QTRY_COMPARE(pScreen->GetWndInfo().m_bLocked, 1);
    CVideoWallSceneWndBean wnd;
    QCOMPARE(m_pSite->svc()->VideoWallGetSceneWnd(1, 2, wnd), 0);
    QCOMPARE(wnd.m_bLocked, 1);
    QVERIFY(pScreen->IsLocked());
}

void TestWallScreen::smallMovesSpringBack_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("sent");

    // 100 units is the first shift that is sent. At 99 or less the window springs back.
    QTest::newRow("60 units") << 60 << false;
    QTest::newRow("99 units") << 99 << false;
    QTest::newRow("100 units") << 100 << true;
}

void TestWallScreen::smallMovesSpringBack()
{
    QFETCH(int, shift);
    QFETCH(bool, sent);

    // far enough from every screen edge that the canvas does not snap the move
    const QRect area(QPoint(1000, 1000), QPoint(9000, 9000));
    WallScreen* pScreen = LocalWindow(Wnd(-1, area));
    const QRect placed = pScreen->geometry();
    QList<QRect> lstSent;
    connect(pScreen, &WallScreen::screen_moved, this, [&lstSent](CVideoWallSceneWndInfo& wnd) {
        lstSent << QRect(QPoint(wnd.m_nLeft, wnd.m_nTop), QPoint(wnd.m_nRight, wnd.m_nBottom));
    });
    // where the mouse left the frame
    pScreen->move(pScreen->pos() + QPoint(3, 0));
    QRect moved = area.translated(shift, 0);
    // The signal is emitted directly, as the pane does at the end of a drag.
    emit pScreen->pane_moved(moved);
    if (sent) {
        QCOMPARE(lstSent, QList<QRect>{moved});
        QCOMPARE(pScreen->GetWndArea(), moved);
    } else {
        QVERIFY(lstSent.isEmpty());
        QCOMPARE(pScreen->GetWndArea(), area);
        QCOMPARE(pScreen->geometry(), placed);
    }
}

void TestWallScreen::localModeMakesNoServiceCall()
{
    WallScreen* pScreen = LocalWindow(Wnd(-1, QRect(QPoint(0, 0), QPoint(U - 1, U - 1))));
    SimControl::ResetCallCounts();
    // Each of these calls is set to fail 100 times. The zero counts afterwards show that the local
    // canvas applied every change itself and never called the service.
    const char* ops[] = {"VideoWallSetLocked", "VideoWallSetLayout", "VideoWallGetSceneWnd", "VideoWallMaxWnd",
                         "VideoWallMaxSubWnd"};
    for (const char* op : ops)
        SimControl::FailNext(op, 100, 1);

    pScreen->ToggleLock();
    QCOMPARE(pScreen->GetWndInfo().m_bLocked, 1);
    pScreen->SetLayout(3);
    QCOMPARE(pScreen->GetWndInfo().m_nLayout, 3);
    QCOMPARE(pScreen->GetPanes().size(), 4);
    pScreen->ToggleMax();
    pScreen->ExitMax();
    QCOMPARE(pScreen->GetWndInfo().m_bMaximized, 0);
    for (const char* op : ops)
        QCOMPARE(SimControl::CallCount(op), 0);
}

void TestWallScreen::alarmWindowRoundTrip()
{
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(1);
    QVERIFY(pScreen);
    const CHN_ID lCam = pScreen->GetWndInfo().m_mapSubWnd.at(1).m_lChnId;
    const CHN_ID lAlarmA = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QVERIFY(lCam > 0);
    QVERIFY(lAlarmA > 0);

    // Marking the window as the alarm window shows its alarm button.
    pScreen->SetAlarmWnd(true);
    QVERIFY(pScreen->IsAlarmWnd());
    QVERIFY(pScreen->GetAlarmButton()->isVisibleTo(pScreen));
    WallPane* pPane = pScreen->GetPanes()[1];
    // The camera is played on pane 1 first, so there is earlier video for the alarm to replace and
    // later give back.
    QCOMPARE(pPane->PlayChannel(lCam, 255, 0), 0);
    QTRY_COMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    // a live pane shows its play-state icon, not the alarm animation
    WallPaneStatus* pStrip = pPane->GetStatusStrip();
    QVERIFY(pStrip->GetStatusLabel()->isVisibleTo(pStrip));
    QVERIFY(!pStrip->GetAlarmLabel()->isVisibleTo(pStrip));
    QCOMPARE(pStrip->width(), 16);

    // The alarm live turns the window into one pane, pane 0, with play kind 10. The settings file
    // then records that an alarm is running, along with the earlier layout 3 and pane 1's camera
    // and play kind.
    pScreen->StartAlarmLive(lAlarmA);
    QVERIFY(pScreen->IsAlarmLive());
    QCOMPARE(pScreen->GetWndInfo().m_nLayout, 0);
    QCOMPARE(pScreen->GetPanes()[0]->GetSubWndInfo().m_nPlayKind, 10);
    // the alarm live shows the alarm animation in place of the icon
    pStrip = pScreen->GetPanes()[0]->GetStatusStrip();
    QVERIFY(pStrip->GetAlarmLabel()->isVisibleTo(pStrip));
    QVERIFY(!pStrip->GetStatusLabel()->isVisibleTo(pStrip));
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    QVERIFY(pIni->m_bIsAlarming);
    QCOMPARE(pIni->m_oWallInfo.m_nPaneLayout, 3);
    QCOMPARE(pIni->m_mapPane.at(1).m_lChnId, lCam);
    QCOMPARE(pIni->m_mapPane.at(1).m_nPlayKind, 2);

    // a second alarm keeps what was saved before the first
    pScreen->StartAlarmLive(lCam);
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    QCOMPARE(pIni->m_oWallInfo.m_nPaneLayout, 3);
    QCOMPARE(pIni->m_mapPane.size(), size_t(4));
    QCOMPARE(pIni->m_mapPane.at(1).m_nPlayKind, 2);

    // the end of the alarm's play time brings the previous video back
    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(50, 1));
    QTRY_COMPARE(pScreen->GetWndInfo().m_nLayout, 3);
    QVERIFY(!pScreen->IsAlarmLive());
    QCOMPARE(pScreen->GetPanes().size(), 4);
    QTRY_COMPARE(pScreen->GetPanes()[1]->GetSubWndInfo().m_nPlayKind, 2);
    QCOMPARE(pScreen->GetPanes()[1]->GetSubWndInfo().m_lChnId, lCam);
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    QVERIFY(!pIni->m_bIsAlarming);
    QCOMPARE(pIni->m_oWallInfo.m_lWndId, 1LL);
    CVideoWallSceneWndBean wnd;
    QCOMPARE(m_pSite->svc()->VideoWallGetSceneWnd(1, 1, wnd), 0);
    QCOMPARE(wnd.m_nLayout, 3);
}

void TestWallScreen::failedAlarmLiveIsNoAlarm()
{
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(1);
    QVERIFY(pScreen);
    pScreen->SetAlarmWnd(true);
    // With the start failing, pane 0 stays idle with no play handle. Setting the flags in memory
    // and then reading the alarm section proves that the file holds the cleared state.
    SimControl::FailNext("VideoWallStartLive", 1, 1);
    pScreen->StartAlarmLive(VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    WallPane* pPane = pScreen->GetPanes()[0];
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayHandle, -1);
    QVERIFY(!pPane->IsAlarmLive());
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->m_bIsAlarming = true;
    pIni->m_nTaskNo = 5;
    pIni->ReadCfg(CAlarmDXWallIni::SectionAlarm);
    QVERIFY(!pIni->m_bIsAlarming);
    QCOMPARE(pIni->m_nTaskNo, -1);
}

void TestWallScreen::restoreIgnoredByOtherWindows()
{
    m_pScene = DemoCanvas(1);
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    // The file claims an alarm for window 99, which the canvas does not have. The end event must
    // set no layout, leave window 1 at layout 3 and keep the alarm flag.
    pIni->m_oWallInfo.m_lWallId = 1;
    pIni->m_oWallInfo.m_lWndId = 99;
    pIni->m_oWallInfo.m_nPaneLayout = 0;
    pIni->m_bIsAlarming = true;
    pIni->WriteCfg(CAlarmDXWallIni::SectionAll);
    SimControl::ResetCallCounts();

    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(50, 1));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(SimControl::CallCount("VideoWallSetLayout"), 0);
    QCOMPARE(m_pScene->FindScreen(1)->GetWndInfo().m_nLayout, 3);
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    QVERIFY(pIni->m_bIsAlarming);
}

void TestWallScreen::restoreWithoutPanesFails()
{
    Messages msgs;
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(2);
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    // The file is cleared first, then given only the wall, the window and the alarm flag, with no
    // saved panes. Resuming then fails with a message and clears the flag.
    pIni->ClearCfg();
    pIni->m_oWallInfo.m_lWallId = 1;
    pIni->m_oWallInfo.m_lWndId = 2;
    pIni->m_bIsAlarming = true;
    pIni->WriteCfg(CAlarmDXWallIni::SectionAll);

    pScreen->ResumePrevious();
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Failed.")});
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    QVERIFY(!pIni->m_bIsAlarming);
}

TORVEL_TEST_MAIN(TestWallScreen)
#include "tst_wall_screen.moc"
