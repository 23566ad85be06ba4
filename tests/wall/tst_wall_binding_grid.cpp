// The screen binding grid and its cells: screen numbers, selection by click, Ctrl-click and drag,
// swapping bindings, binding and its refusals, cell texts and their reports, splicing rules,
// reading the wall's windows as spliced areas and turning the cells back into windows.

#include "TestMain.h"
#include "wall_cfgpane.h"
#include "wall_layout.h"
#include "wall_pane_status.h"
#include "wall_wnd.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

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

const int U = VIDEOWALL_SCREEN_UNITS;
// the demo site's grid-managed DX wall (2 x 2, the top row one window) and its free-window wall
const WALL_ID kGridWall = 3;
const WALL_ID kOtherWall = 1;

CVideoWallInfo StoredWall(WALL_ID lWall)
{
    CVideoWallInfo wall;
    CServiceManager::GetInstance()->VideoWallGetWall(lWall, wall);
    return wall;
}

// The decoding channels a stored wall binds, by screen number.
std::vector<CHN_ID> BoundChannels(WALL_ID lWall)
{
    std::vector<CHN_ID> out;
    for (const auto& kv : StoredWall(lWall).m_mapBind)
        out.push_back(kv.second.m_lChnId);
    return out;
}

// A wall of the grid wall's ADU with screens bound to the given channels in order (-1 unbound).
CVideoWallInfo GridWall(int nRows, int nCols, const std::vector<CHN_ID>& chns = {})
{
    CVideoWallInfo wall = StoredWall(kGridWall);
    wall.m_nRows = nRows;
    wall.m_nCols = nCols;
    wall.m_mapBind.clear();
    for (size_t i = 0; i < chns.size(); ++i) {
        if (chns[i] != -1)
            wall.m_mapBind[static_cast<long long>(i) + 1].m_lChnId = chns[i];
    }
    return wall;
}

QString TextOf(CHN_ID lChn)
{
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(lChn, chn);
    CDeviceBean dev;
    CServiceManager::GetInstance()->DevGetElement(chn.m_lDevId, dev);
    return QString::fromStdString(dev.m_strName) + QLatin1Char(':') + QString::fromStdString(chn.m_strChnName);
}

void Press(QWidget* pWidget, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mousePress(pWidget, Qt::LeftButton, mods, QPoint(5, 5));
    QTest::mouseRelease(pWidget, Qt::LeftButton, mods, QPoint(5, 5));
}

bool DropChannel(QWidget* pTarget, CHN_ID lChn, int nNodeType = 16)
{
    return DropNode(pTarget, 1002, nNodeType, QVariant::fromValue<qlonglong>(lChn), QPoint(5, 5));
}

// The grid's own drag: a press on the start cell, a move over the grid (which starts the drag;
// the offscreen platform ends it at once) and the drop on the end cell.
void DragCells(WallWnd* pGrid, WallCfgPane* pFrom, WallCfgPane* pTo)
{
    QTest::mousePress(pFrom, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pGrid, &move);
    DropNode(pTo, 1001, 0, QVariant(), QPoint(5, 5));
}

QList<QPoint> Positions(const QList<WallCfgPane*>& lstPanes)
{
    QList<QPoint> out;
    for (const WallCfgPane* p : lstPanes)
        out << QPoint(p->GetCol(), p->GetRow());
    return out;
}

CVideoWallSceneWndBean Window(long long lId, int nNo, int nLeft, int nTop, int nRight, int nBottom, long long lSrc)
{
    CVideoWallSceneWndBean w;
    w.m_lWndId = lId;
    w.m_nWndNo = nNo;
    w.m_nLeft = nLeft;
    w.m_nTop = nTop;
    w.m_nRight = nRight;
    w.m_nBottom = nBottom;
    w.m_lSource = lSrc;
    return w;
}

} // namespace

class TestWallBindingGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screenNumbers_data();
    void screenNumbers();
    void clickAndCtrlClick();
    void drags_data();
    void drags();
    void cellTexts();
    void textsFollowReports();
    void bindRefusals();
    void dropsAndClose();
    void bindAllAndUnbindAll();
    void spliceRules_data();
    void spliceRules();
    void spliceTwoByThree();
    void spliceButtons();
    void readWindows();
    void applyWindows_data();
    void applyWindows();
    void applyFailures();
    void applyThroughService();

private:
    WallWnd* NewGrid(const CVideoWallInfo& wall, bool bEdit);

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<WallWnd> m_pGrid;
};

void TestWallBindingGrid::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallBindingGrid::cleanup()
{
    m_pGrid.reset();
    StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

WallWnd* TestWallBindingGrid::NewGrid(const CVideoWallInfo& wall, bool bEdit)
{
    m_pGrid.reset(new WallWnd);
    m_pGrid->resize(800, 500);
    m_pGrid->SetWall(wall);
    m_pGrid->SetEditMode(bEdit);
    m_pGrid->show();
    return m_pGrid.get();
}

void TestWallBindingGrid::screenNumbers_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<long long>("number");
    QTest::newRow("1 x 1") << 1 << 1 << 0 << 0 << 1LL;
    QTest::newRow("3 columns, row 1, column 1") << 2 << 3 << 1 << 1 << 5LL;
    QTest::newRow("36 x 36, last") << 36 << 36 << 35 << 35 << 1296LL;
    QTest::newRow("more than 36 rows are cut") << 40 << 2 << 35 << 1 << 72LL;
}

void TestWallBindingGrid::screenNumbers()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(long long, number);
    WallWnd* pGrid = NewGrid(GridWall(rows, cols), false);
    QCOMPARE(pGrid->findChildren<WallCfgPane*>().size(), qMin(rows, 36) * qMin(cols, 36));
    QVERIFY(pGrid->GetPane(row, col) != nullptr);
    QCOMPARE(pGrid->GetPane(row, col)->GetScreenNo(), number);
    QCOMPARE(pGrid->GetPane(qMin(rows, 36), 0), nullptr);
    QCOMPARE(pGrid->GetPane(0, qMin(cols, 36)), nullptr);

    // a rebuild of a smaller wall leaves no cell of the larger one
    pGrid->SetWall(GridWall(1, 1));
    QCOMPARE(pGrid->findChildren<WallCfgPane*>().size(), 1);
    QCOMPARE(pGrid->GetPane(0, 0)->GetScreenNo(), 1LL);
}

void TestWallBindingGrid::clickAndCtrlClick()
{
    WallWnd* pGrid = NewGrid(GridWall(2, 2, BoundChannels(kGridWall)), false);
    QSignalSpy changed(pGrid, &WallWnd::select_changed);
    WallCfgPane* a = pGrid->GetPane(0, 0);
    WallCfgPane* b = pGrid->GetPane(0, 1);
    WallCfgPane* c = pGrid->GetPane(1, 1);

    Press(a);
    QCOMPARE(pGrid->GetSelection(), QList<WallCfgPane*>({a}));
    QVERIFY(a->IsSelected());
    Press(b, Qt::ControlModifier);
    QCOMPARE(pGrid->GetSelection(), QList<WallCfgPane*>({a, b}));
    // Ctrl-click on a selected cell takes it out, and its border goes
    Press(a, Qt::ControlModifier);
    QCOMPARE(pGrid->GetSelection(), QList<WallCfgPane*>({b}));
    QVERIFY(!a->IsSelected());
    // a plain click leaves exactly that cell selected
    Press(a, Qt::ControlModifier);
    Press(c);
    QCOMPARE(pGrid->GetSelection(), QList<WallCfgPane*>({c}));
    QVERIFY(!a->IsSelected() && !b->IsSelected());
    QCOMPARE(changed.count(), 5);
    // the selection border is the only difference a selection makes
    QCOMPARE(c->findChild<QFrame*>(QStringLiteral("frame"))->styleSheet(),
             QStringLiteral("WallGrid{border: 2px solid #ff9933; background-color: #1b2738;}"));
    QCOMPARE(a->findChild<QFrame*>(QStringLiteral("frame"))->styleSheet(),
             QStringLiteral("WallGrid{border: 1px solid #000000; background-color: #1b2738;}"));
}

void TestWallBindingGrid::drags_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("selected");
    QTest::addColumn<QList<int>>("channels"); // index into the bound channels, row by row; -1 none

    // a 2 x 3 wall whose middle cell of the top row is unbound
    QTest::newRow("selection: bound cells of the rectangle")
        << false << QPoint(0, 0) << QPoint(1, 1) << QList<QPoint>{{0, 0}, {0, 1}, {1, 1}}
        << QList<int>{0, -1, 1, 2, 3, -1};
    QTest::newRow("selection: backwards") << false << QPoint(1, 1) << QPoint(0, 0)
                                          << QList<QPoint>{{1, 1}, {0, 0}, {0, 1}} << QList<int>{0, -1, 1, 2, 3, -1};
    QTest::newRow("selection: dropped on an unbound cell")
        << false << QPoint(0, 0) << QPoint(2, 1) << QList<QPoint>{{0, 0}} << QList<int>{0, -1, 1, 2, 3, -1};
    // the selected cell moves with its binding
    QTest::newRow("edit: swap") << true << QPoint(0, 0) << QPoint(1, 1) << QList<QPoint>{{1, 1}}
                                << QList<int>{3, -1, 1, 2, 0, -1};
    QTest::newRow("edit: dropped on the start cell")
        << true << QPoint(2, 0) << QPoint(2, 0) << QList<QPoint>{{2, 0}} << QList<int>{0, -1, 1, 2, 3, -1};
    QTest::newRow("edit: dropped on an unbound cell")
        << true << QPoint(0, 0) << QPoint(1, 0) << QList<QPoint>{{0, 0}} << QList<int>{0, -1, 1, 2, 3, -1};
}

void TestWallBindingGrid::drags()
{
    QFETCH(bool, edit);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, selected);
    QFETCH(QList<int>, channels);
    const std::vector<CHN_ID> chns = BoundChannels(kGridWall);
    WallWnd* pGrid = NewGrid(GridWall(2, 3, {chns[0], -1, chns[1], chns[2], chns[3], -1}), edit);
    DragCells(pGrid, pGrid->GetPane(from.y(), from.x()), pGrid->GetPane(to.y(), to.x()));

    QCOMPARE(Positions(pGrid->GetSelection()), selected);
    for (int i = 0; i < 6; ++i) {
        WallCfgPane* pPane = pGrid->GetPane(i / 3, i % 3);
        QCOMPARE(pPane->GetRow() * 3 + pPane->GetCol(), i);
        // screen numbers stay with their places, channels move
        QCOMPARE(pPane->GetScreenNo(), static_cast<long long>(i + 1));
        QCOMPARE(pPane->GetChannel(), channels[i] == -1 ? CHN_ID(-1) : chns[channels[i]]);
        QCOMPARE(pPane->GetText(), channels[i] == -1 ? QStringLiteral("Not Bound") : TextOf(chns[channels[i]]));
    }
    std::map<long long, CVideoWallBindInfo> bind;
    pGrid->GetBindInfo(bind);
    QCOMPARE(int(bind.size()), 4);
}

void TestWallBindingGrid::cellTexts()
{
    const std::vector<CHN_ID> chns = BoundChannels(kGridWall);
    SimControl::SetChannelStatus(chns[0], 2014);
    SimControl::SetChannelStatus(chns[1], 1);
    WallWnd* pGrid = NewGrid(GridWall(2, 2, {chns[0], chns[1], -1, 999999}), false);
    QCOMPARE(pGrid->GetPane(0, 0)->GetText(), TextOf(chns[0]));
    QVERIFY(TextOf(chns[0]).startsWith(QStringLiteral("ADU-01:HDMI ")));
    QCOMPARE(pGrid->GetPane(0, 1)->GetText(), QStringLiteral("Channel Offline"));
    QCOMPARE(pGrid->GetPane(1, 0)->GetText(), QStringLiteral("Not Bound"));
    QVERIFY(!pGrid->GetPane(1, 0)->IsBound());
    // a channel the service does not know leaves the cell bound but blank
    QCOMPARE(pGrid->GetPane(1, 1)->GetText(), QString());
    QVERIFY(pGrid->GetPane(1, 1)->IsBound());
    QCOMPARE(pGrid->GetPane(0, 0)->findChild<QLabel*>(QStringLiteral("label_textcolor"))->toolTip(), TextOf(chns[0]));
    QCOMPARE(pGrid->GetPane(1, 0)->findChild<QFrame*>(QStringLiteral("frame"))->styleSheet(),
             QStringLiteral("WallGrid{border: 1px solid #000000; background-color: #18212e;}"));
}

void TestWallBindingGrid::textsFollowReports()
{
    const std::vector<CHN_ID> chns = BoundChannels(kGridWall);
    WallWnd* pGrid = NewGrid(GridWall(1, 2, {chns[0], chns[1]}), false);
    QCOMPARE(pGrid->GetPane(0, 1)->GetText(), TextOf(chns[1]));
    // the service reports the channel's change (event 41), and the cell reads it again
    QCOMPARE(SimControl::SetChannelStatus(chns[1], 1), 0);
    QTRY_COMPARE(pGrid->GetPane(0, 1)->GetText(), QStringLiteral("Channel Offline"));
    QVERIFY(pGrid->GetPane(0, 1)->IsBound());
    QCOMPARE(SimControl::SetChannelStatus(chns[1], 0), 0);
    QTRY_COMPARE(pGrid->GetPane(0, 1)->GetText(), TextOf(chns[1]));
    // a report raised by hand reaches every cell too
    SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(41));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(pGrid->GetPane(0, 0)->GetText(), TextOf(chns[0]));

    // a rebuilt grid leaves no cell registered
    const void* pOld = static_cast<const IObserver<CEventBean>*>(pGrid->GetPane(0, 0));
    QVERIFY(SimControl::IsObserverAttached(pOld));
    pGrid->SetWall(GridWall(1, 1));
    QVERIFY(!SimControl::IsObserverAttached(pOld));
}

void TestWallBindingGrid::bindRefusals()
{
    Messages msgs;
    const std::vector<CHN_ID> mine = BoundChannels(kGridWall);
    const std::vector<CHN_ID> other = BoundChannels(kOtherWall);

    // neither the cell nor the wall has a format
    CVideoWallInfo wall = GridWall(1, 2);
    wall.m_nOutFmt = 27;
    WallWnd* pGrid = NewGrid(wall, true);
    QVERIFY(DropChannel(pGrid->GetPane(0, 1), mine[0]));
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select resolution.")});
    QVERIFY(!pGrid->GetPane(0, 1)->IsBound());
    QVERIFY(pGrid->GetPane(0, 1)->IsSelected());
    QCOMPARE(pGrid->GetSelection(), QList<WallCfgPane*>({pGrid->GetPane(0, 1)}));
    // the wall's format is enough
    pGrid->Wall().m_nOutFmt = 14;
    QVERIFY(DropChannel(pGrid->GetPane(0, 1), mine[0]));
    QCOMPARE(pGrid->GetPane(0, 1)->GetChannel(), mine[0]);

    msgs.Clear();
    // held by another cell of this grid, or by another wall's stored bindings
    QVERIFY(DropChannel(pGrid->GetPane(0, 0), mine[0]));
    QVERIFY(DropChannel(pGrid->GetPane(0, 0), other[0]));
    QCOMPARE(msgs.All(), QStringList({QStringLiteral("This channel has been bound to a screen."),
                                      QStringLiteral("This channel has been bound to a screen.")}));
    QVERIFY(!pGrid->GetPane(0, 0)->IsBound());
    qint32 nStatus = -1;
    pGrid->GetChannelStatus(other[0], nStatus);
    QCOMPARE(nStatus, 1);
    pGrid->GetChannelStatus(mine[1], nStatus);
    QCOMPARE(nStatus, 0);

    // binding through the grid wants exactly one selected cell
    msgs.Clear();
    Press(pGrid->GetPane(0, 0));
    Press(pGrid->GetPane(0, 1), Qt::ControlModifier);
    pGrid->BindChannel(true, mine[1]);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select one screen.")});
    Press(pGrid->GetPane(0, 0));
    pGrid->BindChannel(true, mine[1]);
    QCOMPARE(pGrid->GetPane(0, 0)->GetChannel(), mine[1]);
    // the answer follows the cells after it was asked once
    pGrid->GetChannelStatus(mine[1], nStatus);
    QCOMPARE(nStatus, 1);
    pGrid->UnbindAll();
    pGrid->GetChannelStatus(mine[1], nStatus);
    QCOMPARE(nStatus, 0);
    pGrid->GetChannelStatus(mine[0], nStatus);
    QCOMPARE(nStatus, 0);
}

void TestWallBindingGrid::dropsAndClose()
{
    const std::vector<CHN_ID> mine = BoundChannels(kGridWall);
    WallWnd* pGrid = NewGrid(GridWall(1, 3, {mine[0], mine[1], -1}), true);
    WallCfgPane* pCell = pGrid->GetPane(0, 2);
    // only a decoding channel of a tree, or the grid's own drag, may enter
    QVERIFY(!DropChannel(pCell, mine[2], 8));
    QVERIFY(!DropNode(pCell, 1003, 16, QVariant(), QPoint(5, 5)));
    QSignalSpy bound(pGrid, &WallWnd::bind_status_changed);
    QVERIFY(DropChannel(pCell, mine[2]));
    QCOMPARE(pCell->GetText(), TextOf(mine[2]));
    QCOMPARE(bound.count(), 1);

    // unbinding with a channel the cell does not hold does nothing at all
    pCell->SetChannel(false, mine[0]);
    QCOMPARE(bound.count(), 1);
    QCOMPARE(pCell->GetChannel(), mine[2]);

    // the close button on an ordinary cell unbinds it; on an anchor it undoes the splice
    pCell->GetStatus()->GetCloseBtn()->click();
    QCOMPARE(pCell->GetText(), QStringLiteral("Not Bound"));
    QCOMPARE(pGrid->GetSelection(), QList<WallCfgPane*>({pCell}));
    QCOMPARE(bound.count(), 2);
    pGrid->SpliceScreens(0, 0, 2, 1);
    WallCfgPane* pAnchor = pGrid->GetPane(0, 0);
    QCOMPARE(pAnchor->GetText(), TextOf(mine[0]) + QLatin1Char('+') + TextOf(mine[1]));
    pAnchor->GetStatus()->GetCloseBtn()->click();
    QVERIFY(!pAnchor->IsSpliced());
    QCOMPARE(pAnchor->GetChannel(), mine[0]);
    QCOMPARE(pAnchor->GetText(), TextOf(mine[0]));
    QVERIFY(!pGrid->GetPane(0, 1)->IsCovered());
    QVERIFY(pGrid->GetPane(0, 1)->isVisible());

    // outside edit mode the close buttons are hidden
    pGrid->SetEditMode(false);
    QVERIFY(pAnchor->GetStatus()->GetCloseBtn()->isHidden());
}

void TestWallBindingGrid::bindAllAndUnbindAll()
{
    const std::vector<CHN_ID> mine = BoundChannels(kGridWall);
    const std::vector<CHN_ID> other = BoundChannels(kOtherWall);
    CVideoWallInfo wall = GridWall(2, 3, {mine[0], mine[1], -1, -1, mine[2], -1});
    wall.m_lWallId = kGridWall;
    WallWnd* pGrid = NewGrid(wall, true);
    pGrid->SpliceScreens(0, 0, 2, 1);
    pGrid->UnbindAll();
    QVERIFY(!pGrid->GetPane(0, 0)->IsSpliced());
    std::map<long long, CVideoWallBindInfo> bind;
    pGrid->GetBindInfo(bind);
    QVERIFY(bind.empty());

    // channels bound on another wall are left out; the rest go row by row until they run out
    pGrid->BindAll({other[0], mine[3], mine[2], other[1], mine[1]});
    QCOMPARE(pGrid->GetPane(0, 0)->GetChannel(), mine[3]);
    QCOMPARE(pGrid->GetPane(0, 1)->GetChannel(), mine[2]);
    QCOMPARE(pGrid->GetPane(0, 2)->GetChannel(), mine[1]);
    QCOMPARE(pGrid->GetPane(1, 0)->GetChannel(), CHN_ID(-1));
    // more channels than screens: the screens run out
    pGrid->UnbindAll();
    CVideoWallInfo small = GridWall(1, 2);
    small.m_lWallId = kGridWall;
    pGrid->SetWall(small);
    pGrid->BindAll({mine[0], mine[1], mine[2]});
    pGrid->GetBindInfo(bind);
    QCOMPARE(int(bind.size()), 2);
    QCOMPARE(bind[2].m_lChnId, mine[1]);
}

void TestWallBindingGrid::spliceRules_data()
{
    QTest::addColumn<QList<QPoint>>("select"); // column, row; the first clicked, the rest Ctrl-clicked
    QTest::addColumn<QString>("message");
    QTest::newRow("one cell") << QList<QPoint>{{0, 0}}
                              << QStringLiteral("Please select more than one screen to splice.");
    QTest::newRow("L-shape") << QList<QPoint>{{0, 0}, {0, 1}, {1, 1}}
                             << QStringLiteral("Please select matrix of screen to splice.");
    QTest::newRow("a gap in a row") << QList<QPoint>{{0, 1}, {2, 1}}
                                    << QStringLiteral("Please select matrix of screen to splice.");
    QTest::newRow("2 x 2 with an unbound cell")
        << QList<QPoint>{{1, 0}, {2, 0}, {1, 1}, {2, 1}}
        << QStringLiteral("Please select screens bound to channels of same DC.");
    QTest::newRow("an already spliced cell")
        << QList<QPoint>{{0, 2}, {0, 0}} << QStringLiteral("Please select screen which is not spliced.");
}

void TestWallBindingGrid::spliceRules()
{
    QFETCH(QList<QPoint>, select);
    QFETCH(QString, message);
    Messages msgs;
    const std::vector<CHN_ID> mine = BoundChannels(kGridWall);
    const std::vector<CHN_ID> other = BoundChannels(kOtherWall);
    // 3 x 3; the top right cell unbound; the bottom row's first two cells one area
    WallWnd* pGrid = NewGrid(
        GridWall(3, 3, {mine[0], mine[1], -1, mine[2], mine[3], other[0], other[1], other[2], other[3]}), false);
    pGrid->SpliceScreens(2, 0, 2, 1);
    Press(pGrid->GetPane(select[0].y(), select[0].x()));
    for (int i = 1; i < select.size(); ++i)
        Press(pGrid->GetPane(select[i].y(), select[i].x()), Qt::ControlModifier);
    pGrid->SpliceSelected();
    QCOMPARE(msgs.All(), QStringList{message});
    // nothing changed: one area, the same selection
    int nAnchors = 0;
    for (WallCfgPane* p : pGrid->findChildren<WallCfgPane*>())
        nAnchors += p->IsSpliced() ? 1 : 0;
    QCOMPARE(nAnchors, 1);
    QCOMPARE(pGrid->GetSelection().size(), select.size());
}

void TestWallBindingGrid::spliceTwoByThree()
{
    Messages msgs;
    const std::vector<CHN_ID> mine = BoundChannels(kGridWall);
    const std::vector<CHN_ID> other = BoundChannels(kOtherWall);
    // 3 x 5 with only the 2 x 3 rectangle at row 1, column 2 bound
    std::vector<CHN_ID> chns(15, -1);
    const std::vector<CHN_ID> six{mine[0], mine[1], mine[2], mine[3], other[0], other[1]};
    for (int i = 0; i < 6; ++i)
        chns[(1 + i / 3) * 5 + 2 + i % 3] = six[i];
    WallWnd* pGrid = NewGrid(GridWall(3, 5, chns), false);
    Press(pGrid->GetPane(2, 4));
    for (int i : {0, 1, 2, 3, 4})
        Press(pGrid->GetPane(1 + i / 3, 2 + i % 3), Qt::ControlModifier);
    pGrid->SpliceSelected();
    QVERIFY(msgs.All().isEmpty());
    QVERIFY(pGrid->GetSelection().isEmpty());

    WallCfgPane* pAnchor = pGrid->GetPane(1, 2);
    QCOMPARE(pAnchor->GetSpanCols(), 3);
    QCOMPARE(pAnchor->GetSpanRows(), 2);
    QCOMPARE(pAnchor->GetCoveredPanes().size(), 5);
    for (WallCfgPane* p : pAnchor->GetCoveredPanes())
        QVERIFY(p->isHidden());
    QStringList texts;
    for (CHN_ID c : six)
        texts << TextOf(c);
    QCOMPARE(pAnchor->GetText(), texts.join(QLatin1Char('+')));
    // the area fills its rectangle of the grid
    QTRY_COMPARE(pAnchor->geometry().right(), pGrid->GetPane(0, 4)->geometry().right());
    QCOMPARE(pAnchor->geometry().bottom(), pGrid->GetPane(2, 0)->geometry().bottom());

    pGrid->ApplyWindows(pGrid->GetWall().m_lWallId, 2);
    const std::list<CVideoWallSceneWndInfo> lst = pGrid->GetResultWindows();
    QCOMPARE(int(lst.size()), 1);
    const CVideoWallSceneWndInfo& w = lst.front();
    QCOMPARE(QRect(QPoint(w.m_nLeft, w.m_nTop), QPoint(w.m_nRight, w.m_nBottom)),
             QRect(QPoint(20160, 10080), QPoint(50399, 30239)));
    QCOMPARE(w.m_lSource, pGrid->GetWall().m_lDecoderId);
    QCOMPARE(w.m_nWndNo, 1);
    // covered cells keep their own bindings
    std::map<long long, CVideoWallBindInfo> bind;
    pGrid->GetBindInfo(bind);
    QCOMPARE(int(bind.size()), 6);

    // undoing it shows every screen again
    Press(pAnchor);
    pGrid->UnspliceSelected();
    QVERIFY(!pAnchor->IsSpliced());
    QCOMPARE(pAnchor->GetText(), TextOf(mine[0]));
    pGrid->ApplyWindows(pGrid->GetWall().m_lWallId, 2);
    QCOMPARE(int(pGrid->GetResultWindows().size()), 6);
}

void TestWallBindingGrid::spliceButtons()
{
    const std::vector<CHN_ID> mine = BoundChannels(kGridWall);
    WallWnd* pGrid = NewGrid(GridWall(2, 2, mine), false);
    WallLayout bar;
    const auto Btn = [&](const char* pszName) { return bar.findChild<QPushButton*>(QLatin1String(pszName)); };
    const auto state = [&]() {
        bool bSplice = false;
        bool bUnsplice = false;
        bool bEnable = false;
        pGrid->GetSpliceButtonState(bSplice, bUnsplice, bEnable);
        bar.SetSpliceButtons(bSplice, bUnsplice, bEnable);
        QString s;
        for (const char* pszName : {"Unbind", "BindAll", "splice", "unsplice"}) {
            QPushButton* b = Btn(pszName);
            if (!b->isHidden())
                s += b->objectName() + (b->isEnabled() ? QStringLiteral("+ ") : QStringLiteral("- "));
        }
        return s.trimmed();
    };
    QCOMPARE(state(), QStringLiteral("splice-"));
    Press(pGrid->GetPane(0, 0));
    QCOMPARE(state(), QStringLiteral("splice-"));
    Press(pGrid->GetPane(0, 1), Qt::ControlModifier);
    QCOMPARE(state(), QStringLiteral("splice+"));
    pGrid->SpliceSelected();
    Press(pGrid->GetPane(0, 0));
    QCOMPARE(state(), QStringLiteral("unsplice+"));
    bar.ShowBindButtons();
    QVERIFY(!Btn("Unbind")->isHidden() && !Btn("BindAll")->isHidden());
    QVERIFY(Btn("splice")->isHidden() && Btn("unsplice")->isHidden());

    // a decoder whose windows are not whole screens offers no splicing
    CADUCapability cap;
    CServiceManager::GetInstance()->VideoWallGetCap(StoredWall(kGridWall), cap);
    cap.m_nWndOpenMode = 3;
    QCOMPARE(SimControl::SetWallCapability(kGridWall, cap), 0);
    CVideoWallInfo wall = StoredWall(kGridWall);
    pGrid->SetWall(wall);
    QCOMPARE(state(), QString());
}

void TestWallBindingGrid::readWindows()
{
    // the demo grid wall: its top row is one window
    WallWnd* pGrid = NewGrid(StoredWall(kGridWall), false);
    pGrid->LoadSplicedWindows();
    QCOMPARE(int(pGrid->GetCurrentWindows().size()), 3);
    WallCfgPane* pAnchor = pGrid->GetPane(0, 0);
    QCOMPARE(pAnchor->GetSpanCols(), 2);
    QCOMPARE(pAnchor->GetSpanRows(), 1);
    QVERIFY(pGrid->GetPane(0, 1)->IsCovered());
    QVERIFY(!pGrid->GetPane(1, 0)->IsSpliced());

    // windows written with their right and bottom on the next screen's edge: one screen is no
    // splice, two screens are
    const long long lSrc = pGrid->GetWall().m_lDecoderId;
    pGrid->SetWall(StoredWall(kGridWall));
    pGrid->SetWindows({Window(1, 1, 0, 0, U, U, lSrc), Window(2, 2, 0, U, 2 * U, 2 * U, lSrc)});
    QVERIFY(!pGrid->GetPane(0, 0)->IsSpliced());
    QCOMPARE(pGrid->GetPane(1, 0)->GetSpanCols(), 2);

    // a failed read keeps what was read before, silently
    Messages msgs;
    SimControl::FailNext("VideoWallGetSceneWndList", 1, SVC_ERR_TIMEOUT);
    pGrid->ReadWindows();
    QCOMPARE(int(pGrid->GetCurrentWindows().size()), 2);
    QVERIFY(msgs.All().isEmpty());

    // a decoder that manages windows freely is left alone
    CADUCapability cap;
    CServiceManager::GetInstance()->VideoWallGetCap(StoredWall(kOtherWall), cap);
    QVERIFY(cap.m_bWndManage != 0);
    pGrid->SetWall(StoredWall(kOtherWall));
    SimControl::ResetCallCounts();
    pGrid->LoadSplicedWindows();
    QCOMPARE(SimControl::CallCount("VideoWallGetSceneWndList"), 0);
}

void TestWallBindingGrid::applyWindows_data()
{
    // a 1 x 3 wall with every screen bound; the present windows, what OK in mode 2 keeps (by id)
    // and the numbers of the new windows
    QTest::addColumn<QList<QRect>>("present"); // screens as x = first column, width = columns
    QTest::addColumn<bool>("exclusive");       // present windows end on the next screen's edge
    QTest::addColumn<QList<long long>>("kept");
    QTest::addColumn<QList<int>>("newNumbers");
    QTest::newRow("all match") << QList<QRect>{{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}} << false
                               << QList<long long>{1, 2, 3} << QList<int>{};
    QTest::newRow("all match, edge-ending")
        << QList<QRect>{{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}} << true << QList<long long>{1, 2, 3} << QList<int>{};
    QTest::newRow("window 2 kept") << QList<QRect>{{1, 0, 1, 1}} << false << QList<long long>{1} << QList<int>{1, 3};
    QTest::newRow("a spanning window replaced")
        << QList<QRect>{{0, 0, 2, 1}, {2, 0, 1, 1}} << false << QList<long long>{2} << QList<int>{1, 2};
    QTest::newRow("none") << QList<QRect>{} << false << QList<long long>{} << QList<int>{1, 2, 3};
}

void TestWallBindingGrid::applyWindows()
{
    QFETCH(QList<QRect>, present);
    QFETCH(bool, exclusive);
    QFETCH(QList<long long>, kept);
    QFETCH(QList<int>, newNumbers);
    const std::vector<CHN_ID> mine = BoundChannels(kGridWall);
    WallWnd* pGrid = NewGrid(GridWall(1, 3, {mine[0], mine[1], mine[2]}), false);
    const long long lSrc = pGrid->GetWall().m_lDecoderId;
    std::list<CVideoWallSceneWndBean> lst;
    long long lId = 0;
    for (const QRect& r : present) {
        ++lId;
        const int nEnd = exclusive ? 0 : 1;
        // the numbers of the present windows follow their first screen
        lst.push_back(Window(lId, r.x() + 1, r.x() * U, r.y() * U, (r.x() + r.width()) * U - nEnd,
                             (r.y() + r.height()) * U - nEnd, lSrc));
    }
    // the present windows, with the grid left one cell per screen (a spanning window would be
    // read as a splice, which is undone here: the cells no longer match it)
    pGrid->SetWindows(lst);
    for (WallCfgPane* p : pGrid->findChildren<WallCfgPane*>()) {
        if (p->IsSpliced())
            pGrid->RestoreSplicedScreen(p);
    }
    SimControl::ResetCallCounts();
    // mode 2: the windows belong to a scene being edited, and nothing goes to the wall
    pGrid->ApplyWindows(pGrid->GetWall().m_lWallId, 2);
    QCOMPARE(SimControl::CallCount("VideoWallDelSceneWnd"), 0);
    QCOMPARE(SimControl::CallCount("VideoWallAddSceneWnds"), 0);
    QList<long long> keptIds;
    QList<int> numbers;
    for (const CVideoWallSceneWndInfo& w : pGrid->GetResultWindows()) {
        if (w.m_lWndId != 0)
            keptIds << w.m_lWndId;
        else
            numbers << w.m_nWndNo;
    }
    QCOMPARE(keptIds, kept);
    QCOMPARE(numbers, newNumbers);
    QCOMPARE(int(pGrid->GetResultWindows().size()), 3);
}

void TestWallBindingGrid::applyFailures()
{
    Messages msgs;
    WallWnd* pGrid = NewGrid(StoredWall(kGridWall), false);
    pGrid->LoadSplicedWindows();
    // unchanged: no call at all
    SimControl::ResetCallCounts();
    pGrid->ApplyWindows(kGridWall, 1);
    QCOMPARE(SimControl::CallCount("VideoWallDelSceneWnd"), 0);
    QCOMPARE(SimControl::CallCount("VideoWallAddSceneWnds"), 0);
    QCOMPARE(int(pGrid->GetResultWindows().size()), 3);

    // the top row split again, and the delete of the spanning window fails: no add follows
    pGrid->RestoreSplicedScreen(pGrid->GetPane(0, 0));
    SimControl::FailNext("VideoWallDelSceneWnd", 1, SVC_ERR_TIMEOUT);
    pGrid->ApplyWindows(kGridWall, 1);
    QCOMPARE(msgs.All().size(), 1);
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    QCOMPARE(SimControl::CallCount("VideoWallAddSceneWnds"), 0);
    std::list<CVideoWallSceneWndBean> lst;
    CServiceManager::GetInstance()->VideoWallGetSceneWndList(kGridWall, lst);
    QCOMPARE(int(lst.size()), 3);

    // a failing add is told too
    msgs.Clear();
    SimControl::FailNext("VideoWallAddSceneWnds", 1, SVC_ERR_NO_MORE_CHANNELS);
    pGrid->ApplyWindows(kGridWall, 1);
    QCOMPARE(msgs.All().size(), 1);
}

void TestWallBindingGrid::applyThroughService()
{
    Messages msgs;
    WallWnd* pGrid = NewGrid(StoredWall(kGridWall), false);
    pGrid->LoadSplicedWindows();
    // the whole wall one area: the three windows go, one comes
    pGrid->RestoreSplicedScreen(pGrid->GetPane(0, 0));
    Press(pGrid->GetPane(0, 0));
    for (QPoint p : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        Press(pGrid->GetPane(p.y(), p.x()), Qt::ControlModifier);
    pGrid->SpliceSelected();
    pGrid->ApplyWindows(kGridWall, 1);
    QVERIFY(msgs.All().isEmpty());
    std::list<CVideoWallSceneWndBean> lst;
    CServiceManager::GetInstance()->VideoWallGetSceneWndList(kGridWall, lst);
    QCOMPARE(int(lst.size()), 1);
    QCOMPARE(
        QRect(QPoint(lst.front().m_nLeft, lst.front().m_nTop), QPoint(lst.front().m_nRight, lst.front().m_nBottom)),
        QRect(QPoint(0, 0), QPoint(2 * U - 1, 2 * U - 1)));
    QCOMPARE(lst.front().m_nWndNo, 1);

    // read back, the wall shows the same area, and a second OK changes nothing
    WallWnd again;
    again.SetWall(StoredWall(kGridWall));
    again.LoadSplicedWindows();
    QCOMPARE(again.GetPane(0, 0)->GetSpanCols(), 2);
    QCOMPARE(again.GetPane(0, 0)->GetSpanRows(), 2);
    SimControl::ResetCallCounts();
    again.ApplyWindows(kGridWall, 1);
    QCOMPARE(SimControl::CallCount("VideoWallDelSceneWnd") + SimControl::CallCount("VideoWallAddSceneWnds"), 0);
}

TORVEL_TEST_MAIN(TestWallBindingGrid)
#include "tst_wall_binding_grid.moc"
