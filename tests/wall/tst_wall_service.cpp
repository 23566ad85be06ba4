// The stand-in's TV walls: the demo walls, the decoder's rules on windows, scenes, panes,
// sequences and LEDs, their change reports, injected failures and what survives a restart.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <functional>
#include <mutex>

using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

// Qt Test cases that drive the wall calls of CServiceManager through a LoggedInSite and check both
// the return codes and the state read back afterwards. Each test opens its own site, so the demo
// data is fresh at its start. WallEvents is attached to EVENT_GROUP_WALL before the action under
// test, and it waits on SimControl::WaitEventsDelivered before it reads or clears, so reports from
// another thread are in place when a test counts them. SimControl also sets capabilities, channel
// abilities and device statuses, and it arms failures. Window and Screens build window rectangles
// in wall coordinates, and ClearWall and FirstCamera read or empty wall 1 of the demo site. U is
// the width and height of one screen in wall coordinates, and every rectangle built from Screens
// is a whole multiple of it.
const int U = VIDEOWALL_SCREEN_UNITS;

// Records the TV-wall reports and the thread they came on.
class WallEvents : public IObserver<CEventBean>
{
public:
    // A test that stops early must not leave the dispatcher a dangling observer.
    ~WallEvents() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_WALL); }

    // Called by the dispatcher for each wall report. addedWindowReported checks that this thread
    // differs from the test's, so the mutex guards against the test reading the lists while a
    // report is appended. The event and its thread are pushed together, so index i of both vectors
    // describes the same report.
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
        threads.push_back(QThread::currentThread());
    }
    // The reports of one type so far.
    std::vector<CEventBean> Of(int nType)
    {
        // Waits first, so that every report raised by the calls made so far has reached Update
        // before the filter runs. A count taken without this wait could come out short.
        SimControl::WaitEventsDelivered();
        // The matches are copied out under the lock and returned by value, so the caller can walk
        // them after the lock is released while more reports arrive.
        std::lock_guard<std::mutex> lock(m);
        std::vector<CEventBean> v;
        for (const CEventBean& e : events) {
            if (e.m_nEventType == nType)
                v.push_back(e);
        }
        return v;
    }
    // Waits before clearing, so that late reports from the steps before are dropped now and do not
    // turn up in the counts of the next step.
    void Clear()
    {
        SimControl::WaitEventsDelivered();
        std::lock_guard<std::mutex> lock(m);
        events.clear();
        threads.clear();
    }

    // Guards both vectors below.
    std::mutex m;
    // Copies of each report in arrival order, including every type in the wall group. Of picks out
    // one type.
    std::vector<CEventBean> events;
    // Parallel to events: the thread on which each report arrived.
    std::vector<QThread*> threads;
};

// Builds a window bean whose edges are taken from the rectangle. QRect::right() and bottom() are
// inclusive (left + width - 1), which matches the inclusive edges produced by Screens. The window
// number is left at 0, and addedWindowReported shows the service then assigning the lowest free
// number.
CVideoWallSceneWndBean Window(const QRect& rc, int nLayout = 0)
{
    CVideoWallSceneWndBean w;
    w.m_nWndNo = 0;
    w.m_nLayout = nLayout;
    w.m_nLeft = rc.left();
    w.m_nTop = rc.top();
    w.m_nRight = rc.right();
    w.m_nBottom = rc.bottom();
    return w;
}

// Screens c, r (from 0) spanning s x t, inclusive.
QRect Screens(int c, int r, int s = 1, int t = 1)
{
    // Gives inclusive corners, so the far edge stops one unit short of the next screen. For
    // example, Screens(1, 0) spans (U, 0) to (2U - 1, U - 1), and Screens(0, 0, 2, 1) spans (0, 0)
    // to (2U - 1, U - 1).
    return QRect(QPoint(c * U, r * U), QPoint((c + s) * U - 1, (r + t) * U - 1));
}

// Returns the channel in pane 0 of the first window in wall 1's current scene. It relies on the
// demo layout having at least one window with a pane 0: at() throws std::out_of_range when that
// pane is absent.
CHN_ID FirstCamera(CServiceManager* svc)
{
    CVideoWallScene scene;
    svc->VideoWallGetCurScene(1, 1, scene);
    return scene.m_listWnd.front().m_mapSubWnd.at(0).m_lChnId;
}

// Empties wall 1 of its windows.
void ClearWall(CServiceManager* svc)
{
    std::list<CVideoWallSceneWndBean> lst;
    // The list is read first so that every current window id is known. The delete call then takes
    // one entry per id.
    svc->VideoWallGetSceneWndList(1, lst);
    std::list<CBatchTaskResult> del;
    for (const auto& w : lst)
        del.emplace_back(w.m_lWndId, -1);
    // A QCOMPARE failing here returns only from this helper. The failure is still recorded, but
    // the calling test keeps running.
    QCOMPARE(svc->VideoWallDelSceneWnd(1, del), 0);
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix, and that slot runs once per row.
class TestWallService : public QObject
{
    Q_OBJECT

private slots:
    void demoWalls();
    void addedWindowReported();
    void windowRules_data();
    void windowRules();
    void batchAddIsAllOrNothing();
    void deleteCodesPerWindow();
    void layoutLockMaximise();
    void scenes();
    void panesPlay();
    void sequenceStepsFirstPane();
    void leds();
    void addWall_data();
    void addWall();
    void editWall_data();
    void editWall();
    void channelStatusAndDevices();
    void deleteWalls();
    void cardWallCount();
    void wallSequenceStatus();
    void injectedFailures();
    void survivesRestart();
    void lastPlayKeptWhenSiteCloses();
};

// The demo site holds three walls in a fixed order. First is a DX wall on a device of type 128
// with 8 decode outputs, then a classic decoder's wall, then a grid-managed wall. Their
// capabilities are pinned here, and the other tests lean on these numbers (8 scenes, 4 LEDs, 4 LED
// lines, 300 characters).
void TestWallService::demoWalls()
{
    LoggedInSite site;
    std::list<CVideoWallInfo> walls;
    QCOMPARE(site.svc()->VideoWallGetList(walls), 0);
    QCOMPARE(static_cast<int>(walls.size()), 3);
    const CVideoWallInfo dx = walls.front();
    QCOMPARE(dx.m_nWallType, 1);
    QCOMPARE(dx.m_nCols, 2);
    QCOMPARE(dx.m_nRows, 2);
    QCOMPARE(dx.m_nOutFmt, 14);
    // Four bindings, one for each screen of the 2 x 2 grid.
    QCOMPARE(static_cast<int>(dx.m_mapBind.size()), 4);
    CDeviceBean adu;
    QCOMPARE(site.svc()->DevGetElement(dx.m_lDecoderId, adu), 0);
    QCOMPARE(adu.m_nDevType, 128);
    std::list<CChannelBean> outputs;
    site.svc()->DevGetChannelList(dx.m_lDecoderId, CHN_TYPE_DECODE, 0, outputs);
    QCOMPARE(static_cast<int>(outputs.size()), 8);

    CADUCapability cap;
    QCOMPARE(site.svc()->VideoWallGetCap(dx, cap), 0);
    QCOMPARE(cap.m_nMaxDecodePane, 32);
    QCOMPARE(cap.m_nMinWndWidth, 192);
    QCOMPARE(cap.m_nMinWndHeight, 108);
    QCOMPARE(cap.m_nMaxLed, 4);
    QCOMPARE(cap.m_nMaxLedLine, 4);
    QCOMPARE(cap.m_nLedTextLimit, 300);
    QCOMPARE(cap.m_nMaxScene, 8);
    QVERIFY(cap.m_bWndManage && cap.m_nWindowLayer);
    QCOMPARE(cap.m_nWndOpenMode, 3);

    CVideoWallScene scene;
    QCOMPARE(site.svc()->VideoWallGetCurScene(1, 1, scene), 0);
    QCOMPARE(static_cast<int>(scene.m_listWnd.size()), 2);
    // The list is seeded with one default entry before the call. A size of 1 afterwards therefore
    // shows that the call replaced the contents instead of appending to them.
    std::list<CVideoWallSceneInfo> scenes{CVideoWallSceneInfo()};
    QCOMPARE(site.svc()->VideoWallGetSceneList(1, scenes), 0);
    QCOMPARE(static_cast<int>(scenes.size()), 1); // replaced, not appended to

    // the classic decoder's wall and the grid-managed one
    const CVideoWallInfo dc = *std::next(walls.begin());
    QCOMPARE(dc.m_nWallType, 0);
    CDeviceBean decoder;
    site.svc()->DevGetElement(dc.m_lDecoderId, decoder);
    QCOMPARE(decoder.m_nDevType, 4);
    // walls.back() is the third demo wall, which reports no window management and open mode 2
    // (whole screens, as in the windowRules rows).
    const CVideoWallInfo grid = walls.back();
    site.svc()->VideoWallGetCap(grid, cap);
    QCOMPARE(cap.m_bWndManage, 0);
    QCOMPARE(cap.m_nWndOpenMode, 2);
    std::list<int> layouts;
    QCOMPARE(site.svc()->AduGetLayoutItems(dx.m_lDecoderId, layouts), 0);
    QVERIFY(!layouts.empty());
    // 987654 matches no device, so the call must fail with SVC_ERR_NOT_FOUND.
    QCOMPARE(site.svc()->AduGetLayoutItems(987654, layouts), int(SVC_ERR_NOT_FOUND));
}

void TestWallService::addedWindowReported()
{
    LoggedInSite site;
    WallEvents events;
    // Attached before the add, so the report the add raises is recorded.
    site.svc()->AttachServiceEvent(&events, EVENT_GROUP_WALL);
    CVideoWallSceneWndBean w = Window(Screens(1, 0));
    QCOMPARE(site.svc()->VideoWallAddSceneWnd(1, w), 0);
    // The id must be positive and must fit in 31 bits.
    QVERIFY(w.m_lWndId >= 1 && w.m_lWndId <= 0x7FFFFFFF);
    QCOMPARE(w.m_nWndNo, 3); // the lowest number free
    QCOMPARE(static_cast<int>(w.m_mapSubWnd.size()), 1);
    // Type 47 is the window report. m_lParam2 is 0 for an opening here and 1 for a deletion in
    // deleteCodesPerWindow.
    const auto reports = events.Of(47);
    QCOMPARE(static_cast<int>(reports.size()), 1);
    QCOMPARE(reports[0].m_lParam2, 0LL);
    QCOMPARE(reports[0].m_listEntry.front().m_lObjectId, w.m_lWndId);
    QCOMPARE(reports[0].m_listEntry.front().m_lWallId, 1LL);
    // The report came on a thread other than the test's own, which is why WallEvents locks its
    // lists.
    QVERIFY(events.threads.front() != QThread::currentThread());
    CVideoWallSceneWndBean read;
    QCOMPARE(site.svc()->VideoWallGetSceneWnd(1, w.m_lWndId, read), 0);
    // The add fills in w in place (its id, number and panes). Reading the window back must
    // therefore give a bean equal to w in every field.
    QCOMPARE(read, w);
    site.svc()->DetachServiceEvent(&events, EVENT_GROUP_WALL);
}

// Each row sets three capability fields on wall 1, optionally opens a first window (a null QRect
// means none), then opens a second window with the given layout and expects the code shown. Open
// mode 3 accepts any rectangle inside the wall, 0 refuses all of them, 1 keeps a window within one
// screen, and 2 asks for whole screens. The shared-edge rows show that a rectangle running exactly
// onto the first unit of the next screen (U) is still taken as inside.
void TestWallService::windowRules_data()
{
    QTest::addColumn<int>("openMode");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("split");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("code");

    const QRect none;
    QTest::newRow("anywhere") << 3 << 1 << 2 << none << QRect(QPoint(100, 200), QPoint(15000, 9000)) << 0 << 0;
    QTest::newRow("no opening") << 0 << 1 << 2 << none << Screens(0, 0) << 0 << 4;
    QTest::newRow("one screen: inside") << 1 << 1 << 2 << none << QRect(QPoint(10, 10), QPoint(U, U)) << 0 << 0;
    QTest::newRow("one screen: across") << 1 << 1 << 2 << none << QRect(QPoint(10, 10), QPoint(U + 5, U)) << 0 << 2;
    QTest::newRow("whole screens: spliced") << 2 << 1 << 2 << none << Screens(0, 0, 2, 1) << 0 << 0;
    QTest::newRow("whole screens: shared edge") << 2 << 1 << 2 << none << QRect(QPoint(0, 0), QPoint(U, U)) << 0 << 0;
    QTest::newRow("whole screens: part") << 2 << 1 << 2 << none << QRect(QPoint(0, 0), QPoint(U / 2, U)) << 0 << 2;
    // The wall is 2 x 2 screens, so a right edge at 3U passes its far side.
    QTest::newRow("outside the wall") << 3 << 1 << 2 << none << QRect(QPoint(U, U), QPoint(3 * U, 2 * U)) << 0 << 2;
    QTest::newRow("below the minimum width")
        << 3 << 1 << 2 << none << QRect(QPoint(0, 0), QPoint(1000, 5000)) << 0 << 2;
    QTest::newRow("at the minimum width") << 3 << 1 << 2 << none << QRect(QPoint(0, 0), QPoint(1007, 5000)) << 0 << 0;
    // With layer 0, windows may not overlap. The second window starts inside the first one (at
    // 5000, 5000), so it is refused with 2094.
    QTest::newRow("overlap refused") << 3 << 0 << 2 << Screens(0, 0)
                                     << QRect(QPoint(5000, 5000), Screens(1, 1).bottomRight()) << 0 << 2094;
    QTest::newRow("overlap in layers") << 3 << 1 << 2 << Screens(0, 0)
                                       << QRect(QPoint(5000, 5000), Screens(1, 1).bottomRight()) << 0 << 0;
    // The two rectangles share only the column x = U, and that does not count as an overlap even
    // with layers off.
    QTest::newRow("a shared edge is no overlap")
        << 3 << 0 << 2 << QRect(QPoint(0, 0), QPoint(U, U)) << QRect(QPoint(U, 0), QPoint(2 * U, U)) << 0 << 0;
    // Layout 3 splits a window into panes, so split 0 refuses it. Split 1 refuses it too once the
    // window spans two screens.
    QTest::newRow("no split") << 3 << 1 << 0 << none << Screens(0, 0) << 3 << 4;
    QTest::newRow("split in one screen only") << 3 << 1 << 1 << none << Screens(0, 0, 2, 1) << 3 << 4;
    QTest::newRow("unknown layout") << 3 << 1 << 2 << none << Screens(0, 0) << 30 << 2;
    // sixteen panes of the wall's share: 9 + 9 passes it
    QTest::newRow("pane limit") << 3 << 1 << 2 << Screens(0, 0) << Screens(1, 0) << 11 << 16;
}

// Every row starts from an empty wall 1 and from the demo capability, with three fields changed.
// The service checks the second window against those fields.
void TestWallService::windowRules()
{
    QFETCH(int, openMode);
    QFETCH(int, layer);
    QFETCH(int, split);
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    QFETCH(int, layout);
    QFETCH(int, code);
    LoggedInSite site;
    ClearWall(site.svc());
    CVideoWallInfo wall;
    site.svc()->VideoWallGetWall(1, wall);
    CADUCapability cap;
    site.svc()->VideoWallGetCap(wall, cap);
    cap.m_nWndOpenMode = openMode;
    cap.m_nWindowLayer = layer;
    cap.m_nWindowSplit = split;
    // The changed capability is pushed to the service through SimControl, because the rules below
    // are taken from what the service holds and not from this local copy.
    QCOMPARE(SimControl::SetWallCapability(1, cap), 0);
    if (first.isValid()) {
        // Only the pane-limit row uses layout 11 for the first window. In every other row the
        // first window has a single pane and cannot reach that limit.
        CVideoWallSceneWndBean w = Window(first, layout == 11 ? 11 : 0);
        QCOMPARE(site.svc()->VideoWallAddSceneWnd(1, w), 0);
    }
    CVideoWallSceneWndBean w = Window(second, layout);
    QCOMPARE(site.svc()->VideoWallAddSceneWnd(1, w), code);
    std::list<CVideoWallSceneWndBean> lst;
    site.svc()->VideoWallGetSceneWndList(1, lst);
    // The first window is kept whenever one was given. The second adds one more window only when
    // its add returned 0: a refused add leaves no window behind.
    QCOMPARE(static_cast<int>(lst.size()), (first.isValid() ? 1 : 0) + (code == 0 ? 1 : 0));
}

void TestWallService::batchAddIsAllOrNothing()
{
    LoggedInSite site;
    ClearWall(site.svc());
    CADUCapability cap;
    site.svc()->VideoWallGetCap(CVideoWallInfo(), cap);
    // The third rectangle is only 11 units wide, below the minimum width shown in windowRules, so
    // the batch must fail.
    std::list<CVideoWallSceneWndBean> lst{Window(Screens(0, 0)), Window(Screens(1, 0)),
                                          Window(QRect(QPoint(0, 0), QPoint(10, 10)))};
    // The batch returns 2 and opens none of the three windows. The first window's id staying 0
    // shows that no id was handed out either.
    QCOMPARE(site.svc()->VideoWallAddSceneWnds(1, lst), 2);
    QCOMPARE(lst.front().m_lWndId, 0LL);
    std::list<CVideoWallSceneWndBean> now;
    site.svc()->VideoWallGetSceneWndList(1, now);
    QVERIFY(now.empty());
    // With the undersized window dropped, the same list goes through. Ids are assigned in list
    // order, and numbers start at 1 again because the wall was emptied first.
    lst.pop_back();
    QCOMPARE(site.svc()->VideoWallAddSceneWnds(1, lst), 0);
    QVERIFY(lst.front().m_lWndId > 0 && lst.back().m_lWndId > lst.front().m_lWndId);
    QCOMPARE(lst.front().m_nWndNo, 1);
    QCOMPARE(lst.back().m_nWndNo, 2);
}

void TestWallService::deleteCodesPerWindow()
{
    LoggedInSite site;
    WallEvents events;
    site.svc()->AttachServiceEvent(&events, EVENT_GROUP_WALL);
    std::list<CVideoWallSceneWndBean> lst;
    site.svc()->VideoWallGetSceneWndList(1, lst);
    // One real window and one id (777777) that matches nothing, to show that each entry gets its
    // own result.
    std::list<CBatchTaskResult> del{CBatchTaskResult(lst.front().m_lWndId, -1), CBatchTaskResult(777777, -1)};
    // The call as a whole returns 0 although one entry failed. The per-window codes land in
    // m_nErrCode.
    QCOMPARE(site.svc()->VideoWallDelSceneWnd(1, del), 0);
    QCOMPARE(del.front().m_nErrCode, 0);
    QCOMPARE(del.back().m_nErrCode, int(SVC_ERR_NOT_FOUND));
    const auto reports = events.Of(47);
    QCOMPARE(static_cast<int>(reports.size()), 1);
    // A single report covers the deletion, with m_lParam2 1 and one entry: only the window that
    // was actually removed.
    QCOMPARE(reports[0].m_lParam2, 1LL);
    QCOMPARE(static_cast<int>(reports[0].m_listEntry.size()), 1);
    std::list<CVideoWallSceneWndBean> after;
    site.svc()->VideoWallGetSceneWndList(1, after);
    // The demo wall had two windows, so one remains.
    QCOMPARE(static_cast<int>(after.size()), 1);
    // Wall 99 does not exist, so the whole request fails before any entry is looked at.
    QCOMPARE(site.svc()->VideoWallDelSceneWnd(99, del), int(SVC_ERR_NOT_FOUND));
    site.svc()->DetachServiceEvent(&events, EVENT_GROUP_WALL);
}

void TestWallService::layoutLockMaximise()
{
    LoggedInSite site;
    std::list<CVideoWallSceneWndBean> lst;
    site.svc()->VideoWallGetSceneWndList(1, lst);
    // The last demo window is reshaped here. Its original rectangle, kept in w, is compared after
    // the window is restored from maximised.
    const CVideoWallSceneWndBean w = lst.back();
    // a split keeps the channels of the panes that stay
    const CHN_ID lFirst = w.m_mapSubWnd.at(0).m_lChnId;
    // Layout 3 gives four panes, numbered 0 to 3.
    QCOMPARE(site.svc()->VideoWallSetLayout(1, w.m_lWndId, 3), 0);
    CVideoWallSceneWndBean read;
    site.svc()->VideoWallGetSceneWnd(1, w.m_lWndId, read);
    QCOMPARE(read.m_nLayout, 3);
    QCOMPARE(static_cast<int>(read.m_mapSubWnd.size()), 4);
    QCOMPARE(read.m_mapSubWnd.at(0).m_lChnId, lFirst);
    // Layer 9 is refused and 2048 accepted, so the value checked below is the one from the
    // accepted call.
    QCOMPARE(site.svc()->VideoWallSetLayer(1, w.m_lWndId, 9), int(SVC_ERR_INVALID_PARAM));
    QCOMPARE(site.svc()->VideoWallSetLayer(1, w.m_lWndId, 2048), 0);
    QCOMPARE(site.svc()->VideoWallSetLocked(1, w.m_lWndId, 1), 0);
    QCOMPARE(site.svc()->VideoWallMaxWnd(1, w.m_lWndId, 1), 0);
    site.svc()->VideoWallGetSceneWnd(1, w.m_lWndId, read);
    QCOMPARE(read.m_nLayer, 2048);
    QCOMPARE(read.m_bLocked, 1);
    QCOMPARE(read.m_bMaximized, 1);
    // Maximised, the window covers the whole 2 x 2 wall.
    QCOMPARE(QRect(QPoint(read.m_nLeft, read.m_nTop), QPoint(read.m_nRight, read.m_nBottom)), Screens(0, 0, 2, 2));
    QCOMPARE(site.svc()->VideoWallMaxWnd(1, w.m_lWndId, 0), 0);
    site.svc()->VideoWallGetSceneWnd(1, w.m_lWndId, read);
    QCOMPARE(read.m_bMaximized, 0);
    // Restoring puts back the rectangle the window had before it was maximised.
    QCOMPARE(read.m_nLeft, w.m_nLeft);
    QCOMPARE(read.m_nBottom, w.m_nBottom);
    QCOMPARE(site.svc()->VideoWallMaxSubWnd(1, w.m_lWndId, 3, 1), 0);
    // Pane 4 does not exist in a four-pane layout, so it is refused.
    QCOMPARE(site.svc()->VideoWallMaxSubWnd(1, w.m_lWndId, 4, 1), int(SVC_ERR_INVALID_PARAM));

    // a move is checked like an opening
    CVideoWallSceneWndInfo move = read;
    // U to 3U runs past the wall's second column, which is refused like an opening would be.
    move.m_nLeft = U;
    move.m_nRight = 3 * U;
    QCOMPARE(site.svc()->VideoWallEditSceneWnd(1, move), int(SVC_ERR_INVALID_PARAM));
    move.m_nLeft = 0;
    move.m_nRight = U;
    // A valid rectangle together with a new window number. Both are applied, as the read-back
    // shows.
    move.m_nWndNo = 7;
    QCOMPARE(site.svc()->VideoWallEditSceneWnd(1, move), 0);
    site.svc()->VideoWallGetSceneWnd(1, w.m_lWndId, read);
    QCOMPARE(read.m_nWndNo, 7);
    QCOMPARE(read.m_nRight, U);
}

void TestWallService::scenes()
{
    LoggedInSite site;
    WallEvents events;
    site.svc()->AttachServiceEvent(&events, EVENT_GROUP_WALL);
    CVideoWallSceneInfo info;
    info.m_strName = "Night";
    // Adding a scene also makes it the current one and raises one report of type 45 whose
    // m_lParam1 is the wall id.
    QCOMPARE(site.svc()->VideoWallAddScene(1, info), 0);
    QVERIFY(info.m_lSceneId > 1);
    CVideoWallSceneInfo cur;
    site.svc()->VideoWallGetCurSceneInfo(1, cur);
    QCOMPARE(cur.m_lSceneId, info.m_lSceneId);
    QCOMPARE(static_cast<int>(events.Of(45).size()), 1);
    QCOMPARE(events.Of(45).front().m_lParam1, 1LL);
    // Adding the same name a second time is refused.
    QCOMPARE(site.svc()->VideoWallAddScene(1, info), int(SVC_ERR_NAME_EXISTS));

    // the scene keeps the windows it was saved with; switching to it opens them afresh
    ClearWall(site.svc());
    // Cleared after ClearWall, so that the reports counted below come only from enabling the
    // scene.
    events.Clear();
    QCOMPARE(site.svc()->VideoWallEnableScene(1, info.m_lSceneId), 0);
    CVideoWallScene scene;
    site.svc()->VideoWallGetCurScene(1, 1, scene);
    // The two windows that were on the wall when "Night" was added come back, although the wall
    // was just emptied.
    QCOMPARE(static_cast<int>(scene.m_listWnd.size()), 2);
    QCOMPARE(static_cast<int>(events.Of(46).size()), 1);
    QCOMPARE(events.Of(46).front().m_lParam2, 2LL);
    QCOMPARE(events.Of(46).front().m_listEntry.front().m_lObjectId, 1LL);
    // Reopening the windows also raises window reports of type 47.
    QVERIFY(!events.Of(47).empty());

    CVideoWallSceneInfo renamed = info;
    renamed.m_strName = "Late night";
    QCOMPARE(site.svc()->VideoWallEditSceneName(1, renamed), 0);
    site.svc()->VideoWallGetSceneInfo(1, info.m_lSceneId, cur);
    QCOMPARE(cur.m_strName, std::string("Late night"));

    // no more than the decoder keeps
    for (int i = 2; i < 8; ++i) {
        CVideoWallSceneInfo more;
        more.m_strName = "Scene " + std::to_string(i);
        QCOMPARE(site.svc()->VideoWallAddScene(1, more), 0);
    }
    CVideoWallSceneInfo over;
    over.m_strName = "One too many";
    QCOMPARE(site.svc()->VideoWallAddScene(1, over), 2091);

    // 4242 matches no scene. As with windows, each entry gets its own code and the call returns 0.
    std::list<CBatchTaskResult> del{CBatchTaskResult(info.m_lSceneId, -1), CBatchTaskResult(4242, -1)};
    QCOMPARE(site.svc()->VideoWallDelScene(1, del), 0);
    QCOMPARE(del.front().m_nErrCode, 0);
    QCOMPARE(del.back().m_nErrCode, int(SVC_ERR_NOT_FOUND));
    // Saving a scene that was just deleted fails with SVC_ERR_NOT_FOUND.
    QCOMPARE(site.svc()->VideoWallSaveScene(1, info.m_lSceneId), int(SVC_ERR_NOT_FOUND));
    site.svc()->DetachServiceEvent(&events, EVENT_GROUP_WALL);
}

void TestWallService::panesPlay()
{
    LoggedInSite site;
    const CHN_ID lCam = FirstCamera(site.svc());
    std::list<CVideoWallSceneWndBean> lst;
    site.svc()->VideoWallGetSceneWndList(1, lst);
    // Pane 1 of the first demo window is played into here, so at least two panes are assumed.
    const long long lWnd = lst.front().m_lWndId;

    CVideoWallLiveParam p;
    p.m_lWallId = 1;
    p.m_lWndId = lWnd;
    p.m_nSubWndId = 1;
    p.m_lChnId = lCam;
    p.m_nStream = 1;
    QCOMPARE(site.svc()->VideoWallRealPlay(p), 0);
    // A successful play fills m_nTaskNo. The pane then stores that number as its play handle, with
    // play kind 2.
    QVERIFY(p.m_nTaskNo > 0);
    CVideoWallSceneWndBean w;
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_mapSubWnd.at(1).m_lChnId, lCam);
    QCOMPARE(w.m_mapSubWnd.at(1).m_nPlayKind, 2);
    QCOMPARE(w.m_mapSubWnd.at(1).m_nPlayHandle, p.m_nTaskNo);

    QCOMPARE(site.svc()->VideoWallStopPlay(1, lWnd, 1), 0);
    // Stopping an idle pane returns 0 as well, so callers need not check whether a pane is playing
    // first.
    QCOMPARE(site.svc()->VideoWallStopPlay(1, lWnd, 1), 0); // idle: harmless
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_mapSubWnd.at(1).m_nPlayKind, 0);

    // alarm-linkage live: its own kind and handle, stopped only by its own stop
    CVideoWallLiveParam alarm = p;
    // m_nSrcKind 10 turns the start into an alarm-linkage play. The pane reports play kind 10
    // instead of 2.
    alarm.m_nSrcKind = 10;
    QCOMPARE(site.svc()->VideoWallStartLive(alarm), 0);
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_mapSubWnd.at(1).m_nPlayKind, 10);
    // A task number that does not match is accepted but stops nothing: the pane stays at kind 10.
    // Only the matching task number ends the play.
    QCOMPARE(site.svc()->VideoWallStopLinkLive(1, lWnd, 1, alarm.m_nTaskNo + 1000), 0);
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_mapSubWnd.at(1).m_nPlayKind, 10);
    QCOMPARE(site.svc()->VideoWallStopLinkLive(1, lWnd, 1, alarm.m_nTaskNo), 0);
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_mapSubWnd.at(1).m_nPlayKind, 0);

    // refusals
    CVideoWallLiveParam bad = p;
    bad.m_lChnId = 999999;
    QCOMPARE(site.svc()->VideoWallRealPlay(bad), int(SVC_ERR_CAMERA_NOT_EXIST));
    bad = p;
    bad.m_lWndId = 888888;
    // An unknown window id (888888) gets 2093, not SVC_ERR_NOT_FOUND.
    QCOMPARE(site.svc()->VideoWallRealPlay(bad), 2093);
    bad = p;
    bad.m_nSubWndId = 9;
    QCOMPARE(site.svc()->VideoWallRealPlay(bad), int(SVC_ERR_INVALID_PARAM));
    // With ability 0, the camera may not be played, so the request is refused for lack of rights.
    QCOMPARE(SimControl::SetChannelAbility(lCam, 0), 0);
    QCOMPARE(site.svc()->VideoWallRealPlay(p), int(SVC_ERR_NO_RIGHT));
    CVideoWallInfo wall;
    site.svc()->VideoWallGetWall(1, wall);
    // The decoder's status is set before the camera's live ability is restored. The only remaining
    // reason to refuse the request is then the decoder, which yields 2059.
    QCOMPARE(SimControl::SetDeviceStatus(wall.m_lDecoderId, 5023), 0);
    QCOMPARE(SimControl::SetChannelAbility(lCam, CHN_ABILITY_LIVE), 0);
    QCOMPARE(site.svc()->VideoWallRealPlay(p), 2059);
}

void TestWallService::sequenceStepsFirstPane()
{
    LoggedInSite site;
    std::list<CPatrolBean> patrols;
    site.svc()->PatrolQueryElement(patrols, 0);
    QVERIFY(!patrols.empty());
    const CPatrolBean tour = patrols.front();
    std::list<CVideoWallSceneWndBean> lst;
    site.svc()->VideoWallGetSceneWndList(1, lst);
    // The last demo window runs the sequence. The trailing 0 in the calls below addresses that
    // single window.
    const long long lWnd = lst.back().m_lWndId;

    QCOMPARE(site.svc()->VideoWallStartSeqDisplay(1, lWnd, 4242, 0), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(site.svc()->VideoWallStartSeqDisplay(1, lWnd, tour.m_lId, 0), 0);
    CVideoWallSceneWndBean w;
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_lSeqId, tour.m_lId);
    // Starting shows the tour's first resource in pane 0 straight away, as a play of kind 2.
    QCOMPARE(w.m_mapSubWnd.at(0).m_lChnId, tour.m_vecRes.front().m_lChnId);
    QCOMPARE(w.m_mapSubWnd.at(0).m_nPlayKind, 2);
    QCOMPARE(site.svc()->VideoWallPauseSeqDisplay(1, lWnd, 0), 0);
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_bSeqPaused, 1);
    QCOMPARE(site.svc()->VideoWallResumeSeqDisplay(1, lWnd, 0), 0);
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    QCOMPARE(w.m_bSeqPaused, 0);
    QCOMPARE(site.svc()->VideoWallStopSeqDisplay(1, lWnd, 0), 0);
    site.svc()->VideoWallGetSceneWnd(1, lWnd, w);
    // Stopping clears the window's sequence id to 0.
    QCOMPARE(w.m_lSeqId, 0LL);

    // the whole wall, by the scene's group
    CVideoWallScene scene;
    site.svc()->VideoWallGetCurScene(1, 1, scene);
    QCOMPARE(site.svc()->VideoWallStartSeqDisplay(1, scene.m_lGroupId + 1, tour.m_lId, 1), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(site.svc()->VideoWallStartSeqDisplay(1, scene.m_lGroupId, tour.m_lId, 1), 0);
    site.svc()->VideoWallGetCurScene(1, 1, scene);
    QCOMPARE(scene.m_bWallSeqRun, 1);
    QCOMPARE(scene.m_lWallSeqId, tour.m_lId);
    // Status 0 stops the sequence running on the whole wall.
    QCOMPARE(site.svc()->VideoWallSetGroupPatrolStatus(1, scene.m_lGroupId, 0), 0);
    site.svc()->VideoWallGetCurScene(1, 1, scene);
    QCOMPARE(scene.m_bWallSeqRun, 0);
}

void TestWallService::leds()
{
    LoggedInSite site;
    WallEvents events;
    site.svc()->AttachServiceEvent(&events, EVENT_GROUP_WALL);
    CVideoWallLEDBean led;
    led.m_nLeft = 0;
    led.m_nTop = 0;
    led.m_nRight = 4000;
    led.m_nBottom = 3000;
    // \r separates the lines of the text, so this is two lines.
    led.m_strText = "Line 1\rLine 2";
    QCOMPARE(site.svc()->VideoWallAddLED(1, led), 0);
    QVERIFY(led.m_lLedId > 0);
    QCOMPARE(events.Of(48).size(), size_t(1));
    // LED reports are type 48, with m_lParam2 0 for an addition.
    QCOMPARE(events.Of(48).front().m_lParam2, 0LL);

    CVideoWallLEDBean tooMany = led;
    // Five lines exceed the four-line limit, and 301 characters exceed the 300-character limit,
    // both from demoWalls.
    tooMany.m_strText = "1\r2\r3\r4\r5";
    QCOMPARE(site.svc()->VideoWallEditLED(1, tooMany), int(SVC_ERR_INVALID_PARAM));
    tooMany.m_strText = std::string(301, 'x');
    QCOMPARE(site.svc()->VideoWallEditLED(1, tooMany), int(SVC_ERR_INVALID_PARAM));
    QCOMPARE(site.svc()->VideoWallLEDSetEnable(1, led.m_lLedId, 0), 0);
    std::list<CVideoWallLEDBean> lst;
    site.svc()->VideoWallGetLEDList(1, lst);
    QCOMPARE(lst.front().m_bEnable, 0);

    // Three more LEDs reach the wall's four. A fifth is refused with SVC_ERR_NO_MORE_CHANNELS.
    for (int i = 0; i < 3; ++i) {
        CVideoWallLEDBean more = led;
        QCOMPARE(site.svc()->VideoWallAddLED(1, more), 0);
    }
    CVideoWallLEDBean fifth = led;
    QCOMPARE(site.svc()->VideoWallAddLED(1, fifth), int(SVC_ERR_NO_MORE_CHANNELS));

    events.Clear();
    std::list<CBatchTaskResult> none;
    // An empty list returns 0. The count of two reports below shows that it raises no report.
    QCOMPARE(site.svc()->VideoWallDelLED(1, none), 0);
    // led.m_lLedId + 1 assumes that the next LED added above received the following id.
    std::list<CBatchTaskResult> del{CBatchTaskResult(led.m_lLedId, -1), CBatchTaskResult(led.m_lLedId + 1, -1)};
    QCOMPARE(site.svc()->VideoWallDelLED(1, del), 0);
    // one report per LED
    QCOMPARE(events.Of(48).size(), size_t(2));
    // m_lParam2 1 marks a deletion.
    QCOMPARE(events.Of(48).back().m_lParam2, 1LL);
    site.svc()->DetachServiceEvent(&events, EVENT_GROUP_WALL);
}

void TestWallService::addWall_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("code");
    QTest::newRow("36 x 36") << "Big" << 36 << 36 << 0;
    QTest::newRow("37 columns") << "Big" << 37 << 1 << 2;
    QTest::newRow("no rows") << "Big" << 1 << 0 << 2;
    QTest::newRow("empty name") << "" << 1 << 1 << 2;
    QTest::newRow("name of 21") << QString(21, QLatin1Char('n')) << 1 << 1 << 2;
    QTest::newRow("name taken") << "TV Wall 1" << 1 << 1 << int(SVC_ERR_NAME_EXISTS);
}

void TestWallService::addWall()
{
    QFETCH(QString, name);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, code);
    LoggedInSite site;
    WallEvents events;
    site.svc()->AttachServiceEvent(&events, EVENT_GROUP_WALL);
    CVideoWallInfo wall;
    wall.m_strName = name.toStdString();
    wall.m_nCols = cols;
    wall.m_nRows = rows;
    QCOMPARE(site.svc()->VideoWallAddWall(wall), code);
    if (code != 0) {
        // A refused add sets the id to -1 and raises no wall report of type 44.
        QCOMPARE(wall.m_lWallId, -1LL);
        QVERIFY(events.Of(44).empty());
    } else {
        // Three demo walls exist, so the first new wall gets id 4. Its report carries that id,
        // with m_lParam2 0 for an addition.
        QCOMPARE(wall.m_lWallId, 4LL);
        QCOMPARE(events.Of(44).size(), size_t(1));
        QCOMPARE(events.Of(44).front().m_lParam1, 4LL);
        QCOMPARE(events.Of(44).front().m_lParam2, 0LL);
        // up to twenty walls
        for (int i = 5; i <= 20; ++i) {
            CVideoWallInfo more = wall;
            more.m_strName = "Wall " + std::to_string(i);
            QCOMPARE(site.svc()->VideoWallAddWall(more), 0);
        }
        CVideoWallInfo over = wall;
        over.m_strName = "Wall 21";
        QCOMPARE(site.svc()->VideoWallAddWall(over), int(SVC_ERR_RANGE));
    }
    site.svc()->DetachServiceEvent(&events, EVENT_GROUP_WALL);
}

void TestWallService::editWall_data()
{
    // the demo grid wall (3) edited: its name, its bindings, and what is refused
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bindFrom"); // the wall whose first channel screen 1 takes
    QTest::addColumn<long long>("wallId");
    QTest::addColumn<int>("checkCode");
    QTest::addColumn<int>("editCode");
    // The name check is applied only by the edit: the "name of another wall" and 21-character rows
    // pass VideoWallCheckWallExist but fail VideoWallEditWall.
    QTest::newRow("renamed") << "Hall" << 3 << 3LL << 0 << 0;
    QTest::newRow("name of another wall") << "TV Wall 1" << 3 << 3LL << 0 << int(SVC_ERR_NAME_EXISTS);
    QTest::newRow("a channel of another wall")
        << "Hall" << 1 << 3LL << int(SVC_ERR_CHANNEL_OCCUPIED) << int(SVC_ERR_CHANNEL_OCCUPIED);
    QTest::newRow("a wall that is gone") << "Hall" << 3 << 9LL << int(SVC_ERR_NOT_FOUND) << int(SVC_ERR_NOT_FOUND);
    QTest::newRow("name of 21") << QString(21, QLatin1Char('n')) << 3 << 3LL << 0 << int(SVC_ERR_INVALID_PARAM);
}

void TestWallService::editWall()
{
    QFETCH(QString, name);
    QFETCH(int, bindFrom);
    QFETCH(long long, wallId);
    QFETCH(int, checkCode);
    QFETCH(int, editCode);
    LoggedInSite site;
    WallEvents events;
    site.svc()->AttachServiceEvent(&events, EVENT_GROUP_WALL);
    CVideoWallInfo wall;
    // Wall 3 is read even when the row edits id 9. Only the id is changed below, so the bean
    // otherwise stays valid.
    QCOMPARE(site.svc()->VideoWallGetWall(3, wall), 0);
    CVideoWallInfo from;
    site.svc()->VideoWallGetWall(bindFrom, from);
    const CVideoWallInfo before = wall;
    wall.m_lWallId = wallId;
    wall.m_strName = name.toStdString();
    // Screen 1 is rebound to the first binding of bindFrom. For wall 3 this is one of its own
    // channels, and for wall 1 it is a channel already bound there.
    wall.m_mapBind[1] = from.m_mapBind.begin()->second;
    QCOMPARE(site.svc()->VideoWallCheckWallExist(wall), checkCode);
    QCOMPARE(site.svc()->VideoWallEditWall(wall), editCode);
    CVideoWallInfo after;
    site.svc()->VideoWallGetWall(3, after);
    if (editCode == 0) {
        QCOMPARE(after.m_strName, wall.m_strName);
        QCOMPARE(events.Of(44).size(), size_t(1));
        QCOMPARE(events.Of(44).front().m_lParam1, 3LL);
        // m_lParam2 2 marks an edit, next to 0 for an add and 1 for a deletion.
        QCOMPARE(events.Of(44).front().m_lParam2, 2LL);
        // stored: a restart still has it
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        site.svc()->VideoWallGetWall(3, after);
        QCOMPARE(after.m_strName, wall.m_strName);
    } else {
        QCOMPARE(after.m_strName, before.m_strName);
        // On failure neither the name nor the first binding changed, so the edit is applied either
        // whole or not at all.
        QCOMPARE(after.m_mapBind.begin()->second.m_lChnId, before.m_mapBind.begin()->second.m_lChnId);
        QVERIFY(events.Of(44).empty());
    }
    site.svc()->DetachServiceEvent(&events, EVENT_GROUP_WALL);
}

void TestWallService::channelStatusAndDevices()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    CVideoWallInfo dx;
    CVideoWallInfo dc;
    CVideoWallInfo grid;
    svc->VideoWallGetWall(1, dx);
    svc->VideoWallGetWall(2, dc);
    svc->VideoWallGetWall(3, grid);
    // The grid wall's first bound channel drives the status checks below.
    const CHN_ID lGridChn = grid.m_mapBind.begin()->second.m_lChnId;
    // bound on another wall's stored screens: 1; on the wall asked about only: 0
    int nStatus = -1;
    QCOMPARE(svc->DevGetChannelStatus(lGridChn, 1, nStatus), 0);
    QCOMPARE(nStatus, 1);
    QCOMPARE(svc->DevGetChannelStatus(lGridChn, 3, nStatus), 0);
    QCOMPARE(nStatus, 0);
    // A wall id of -1 asks about every wall, so the other wall's binding makes the status 1.
    QCOMPARE(svc->DevGetChannelStatus(lGridChn, -1, nStatus), 0);
    QCOMPARE(nStatus, 1);

    // the ADU drives the two DX walls; the classic decoder the DC wall through its channels
    QCOMPARE(svc->VideoWallGetDevWallNum(dx.m_lDecoderId), 2);
    QCOMPARE(svc->CheckDecDevWallExist(dx.m_lDecoderId, VIDEOWALL_TYPE_DX), 1);
    QCOMPARE(svc->CheckDecDevWallExist(dx.m_lDecoderId, VIDEOWALL_TYPE_DC), 0);
    CChannelBean chn;
    QCOMPARE(svc->GetChnInfo(dc.m_mapBind.begin()->second.m_lChnId, chn), 0);
    // The classic decoder is found through the device that owns the DC wall's first bound channel,
    // not through m_lDecoderId.
    QCOMPARE(svc->VideoWallGetDevWallNum(chn.m_lDevId), 1);
    QCOMPARE(svc->CheckDecDevWallExist(chn.m_lDevId, VIDEOWALL_TYPE_DC), 1);

    CADUCapability cap;
    QCOMPARE(svc->DxDevGetCap(dx.m_lDecoderId, cap), 0);
    QCOMPARE(cap.m_nMaxWall, 2);
    // The output formats are compared as an ordered list.
    QCOMPARE(cap.m_listOutFmt, std::list<int>({13, 14, 18, 20, 26}));
    QCOMPARE(svc->DxDevGetCap(987654, cap), int(SVC_ERR_NOT_FOUND));
}

void TestWallService::deleteWalls()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    WallEvents events;
    svc->AttachServiceEvent(&events, EVENT_GROUP_WALL);
    std::list<CVideoWallSceneInfo> scenes;
    QCOMPARE(svc->VideoWallGetSceneList(1, scenes), 0);
    QVERIFY(!scenes.empty());

    // a failed request touches neither the walls nor the entries
    std::list<CBatchTaskResult> lst{CBatchTaskResult(1, -1), CBatchTaskResult(999, -1)};
    // Arms one failure with code 4321 on the next VideoWallDelWall call. The call after that runs
    // normally.
    SimControl::FailNext("VideoWallDelWall", 1, 4321);
    QCOMPARE(svc->VideoWallDelWall(lst), 4321);
    // The failed call leaves the caller's entries at their placeholder -1, and wall 1 can still be
    // read.
    QCOMPARE(lst.front().m_nErrCode, -1);
    CVideoWallInfo wall;
    QCOMPARE(svc->VideoWallGetWall(1, wall), 0);

    // one code per wall; only the deleted one is reported, as kind 1
    QCOMPARE(svc->VideoWallDelWall(lst), 0);
    QCOMPARE(lst.front().m_nErrCode, 0);
    QCOMPARE(lst.back().m_nErrCode, int(SVC_ERR_NOT_FOUND));
    const std::vector<CEventBean> reports = events.Of(44);
    QCOMPARE(reports.size(), size_t(1));
    QCOMPARE(reports.front().m_lParam1, 1LL);
    QCOMPARE(reports.front().m_lParam2, 1LL);
    QCOMPARE(svc->VideoWallGetWall(1, wall), int(SVC_ERR_NOT_FOUND));
    std::list<CVideoWallInfo> walls;
    QCOMPARE(svc->VideoWallGetList(walls), 0);
    // Three demo walls less the deleted one.
    QCOMPARE(walls.size(), size_t(2));
    std::list<CVideoWallSceneWndBean> wnds;
    // The deleted wall's windows cannot be listed any more.
    QCOMPARE(svc->VideoWallGetSceneWndList(1, wnds), int(SVC_ERR_NOT_FOUND));
    svc->DetachServiceEvent(&events, EVENT_GROUP_WALL);

    // gone with its scenes after a restart too; the other walls stay
    QCOMPARE(site.restart(), 0);
    QCOMPARE(site.login(), 0);
    // The service pointer is read again after the restart instead of reusing the one taken before
    // it.
    svc = site.svc();
    QCOMPARE(svc->VideoWallGetWall(1, wall), int(SVC_ERR_NOT_FOUND));
    scenes.clear();
    // The scenes of wall 1 were removed along with the wall.
    QCOMPARE(svc->VideoWallGetSceneList(1, scenes), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(svc->VideoWallGetWall(2, wall), 0);
    QCOMPARE(svc->VideoWallGetWall(3, wall), 0);
    // a new wall never takes a deleted wall's id while a higher one exists
    CVideoWallInfo added;
    added.m_strName = "Added";
    added.m_nCols = 2;
    added.m_nRows = 2;
    QCOMPARE(svc->VideoWallAddWall(added), 0);
    // Walls 2 and 3 remain after wall 1 is deleted, so the new wall gets 4 and not the freed 1.
    QCOMPARE(added.m_lWallId, 4LL);
}

void TestWallService::cardWallCount()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    // The demo site has no card walls.
    QCOMPARE(svc->GetCardVideoWallCount(), 0);
    std::vector<long long> ids;
    for (int i = 1; i <= 2; ++i) {
        CVideoWallInfo card;
        card.m_strName = "Card " + std::to_string(i);
        card.m_nWallType = VIDEOWALL_TYPE_CARD;
        card.m_nCols = 1;
        card.m_nRows = 1;
        QCOMPARE(svc->VideoWallAddWall(card), 0);
        // The count rises with each card wall added, whatever else the site holds.
        QCOMPARE(svc->GetCardVideoWallCount(), i);
        ids.push_back(card.m_lWallId);
    }
    std::list<CBatchTaskResult> del{CBatchTaskResult(ids.front(), -1)};
    QCOMPARE(svc->VideoWallDelWall(del), 0);
    // Deleting one of the two card walls brings the count back to 1.
    QCOMPARE(svc->GetCardVideoWallCount(), 1);
}

void TestWallService::wallSequenceStatus()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    std::list<CPatrolBean> patrols;
    svc->PatrolQueryElement(patrols, 0);
    QVERIFY(!patrols.empty());
    CVideoWallScene scene;
    svc->VideoWallGetCurScene(1, 1, scene);

    // an unknown wall leaves the caller's presets
    int nRunning = 0;
    tagPatrolStatus enState = PATROL_STATUS_NONE;
    QCOMPARE(svc->GetPatrolStatus(999, nRunning, enState), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(nRunning, 0);
    QCOMPARE(enState, PATROL_STATUS_NONE);

    QCOMPARE(svc->GetPatrolStatus(1, nRunning, enState), 0);
    QCOMPARE(nRunning, 0);
    // Started in whole-wall mode (final argument 1), which is the only mode GetPatrolStatus
    // reports on here.
    QCOMPARE(svc->VideoWallStartSeqDisplay(1, scene.m_lGroupId, patrols.front().m_lId, 1), 0);
    QCOMPARE(svc->GetPatrolStatus(1, nRunning, enState), 0);
    // PATROL_STATUS_PLAYING comes with the running flag. Pause, resume and stop move only through
    // the states checked below.
    QCOMPARE(nRunning, 1);
    QCOMPARE(enState, PATROL_STATUS_PLAYING);
    QCOMPARE(svc->VideoWallPauseSeqDisplay(1, scene.m_lGroupId, 1), 0);
    QCOMPARE(svc->GetPatrolStatus(1, nRunning, enState), 0);
    QCOMPARE(enState, PATROL_STATUS_PAUSED);
    QCOMPARE(svc->VideoWallResumeSeqDisplay(1, scene.m_lGroupId, 1), 0);
    QCOMPARE(svc->GetPatrolStatus(1, nRunning, enState), 0);
    QCOMPARE(enState, PATROL_STATUS_PLAYING);
    QCOMPARE(svc->VideoWallStopSeqDisplay(1, scene.m_lGroupId, 1), 0);
    QCOMPARE(svc->GetPatrolStatus(1, nRunning, enState), 0);
    QCOMPARE(nRunning, 0);
    // deleting a wall ends its sequence with it
    QCOMPARE(svc->VideoWallStartSeqDisplay(1, scene.m_lGroupId, patrols.front().m_lId, 1), 0);
    std::list<CBatchTaskResult> del{CBatchTaskResult(1, -1)};
    QCOMPARE(svc->VideoWallDelWall(del), 0);
    QCOMPARE(svc->GetPatrolStatus(1, nRunning, enState), int(SVC_ERR_NOT_FOUND));
}

void TestWallService::injectedFailures()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    CVideoWallInfo wall;
    svc->VideoWallGetWall(1, wall);
    std::list<CVideoWallSceneWndBean> wnds;
    svc->VideoWallGetSceneWndList(1, wnds);
    // These values are read before any failure is armed. Every lambda captures them by reference,
    // and the final check compares against wnds.
    const long long lWnd = wnds.front().m_lWndId;
    // Each entry pairs the name under which a failure is armed with a call that makes exactly one
    // request of that kind.
    const std::vector<std::pair<const char*, std::function<int()>>> ops = {
        {"VideoWallGetList",
         [&] {
             std::list<CVideoWallInfo> l;
             return svc->VideoWallGetList(l);
         }},
        {"VideoWallGetWall",
         [&] {
             CVideoWallInfo w;
             return svc->VideoWallGetWall(1, w);
         }},
        {"VideoWallAddWall",
         [&] {
             CVideoWallInfo w = wall;
             w.m_strName = "New";
             return svc->VideoWallAddWall(w);
         }},
        {"VideoWallGetCap",
         [&] {
             CADUCapability c;
             return svc->VideoWallGetCap(wall, c);
         }},
        {"AduGetLayoutItems",
         [&] {
             std::list<int> l;
             return svc->AduGetLayoutItems(wall.m_lDecoderId, l);
         }},
        {"VideoWallGetCurScene",
         [&] {
             CVideoWallScene s;
             return svc->VideoWallGetCurScene(1, 1, s);
         }},
        {"VideoWallGetCurSceneInfo",
         [&] {
             CVideoWallSceneInfo s;
             return svc->VideoWallGetCurSceneInfo(1, s);
         }},
        {"VideoWallGetSceneList",
         [&] {
             std::list<CVideoWallSceneInfo> l;
             return svc->VideoWallGetSceneList(1, l);
         }},
        {"VideoWallAddScene",
         [&] {
             CVideoWallSceneInfo s;
             s.m_strName = "X";
             return svc->VideoWallAddScene(1, s);
         }},
        {"VideoWallSaveScene", [&] { return svc->VideoWallSaveScene(1, 1); }},
        {"VideoWallGetSceneInfo",
         [&] {
             CVideoWallSceneInfo s;
             return svc->VideoWallGetSceneInfo(1, 1, s);
         }},
        {"VideoWallEditSceneName",
         [&] {
             CVideoWallSceneInfo s;
             s.m_lSceneId = 1;
             s.m_strName = "Y";
             return svc->VideoWallEditSceneName(1, s);
         }},
        {"VideoWallDelScene",
         [&] {
             std::list<CBatchTaskResult> l;
             return svc->VideoWallDelScene(1, l);
         }},
        {"VideoWallEnableScene", [&] { return svc->VideoWallEnableScene(1, 1); }},
        {"VideoWallGetSceneWndList",
         [&] {
             std::list<CVideoWallSceneWndBean> l;
             return svc->VideoWallGetSceneWndList(1, l);
         }},
        {"VideoWallGetSceneWnd",
         [&] {
             CVideoWallSceneWndBean w;
             return svc->VideoWallGetSceneWnd(1, lWnd, w);
         }},
        {"VideoWallAddSceneWnds",
         [&] {
             // Arming the batch name must fail this single-window add too, so both adds go through
             // the same failure point.
             CVideoWallSceneWndBean w = Window(Screens(1, 0));
             return svc->VideoWallAddSceneWnd(1, w);
         }},
        {"VideoWallEditSceneWnd", [&] { return svc->VideoWallEditSceneWnd(1, wnds.front()); }},
        {"VideoWallDelSceneWnd",
         [&] {
             std::list<CBatchTaskResult> l;
             return svc->VideoWallDelSceneWnd(1, l);
         }},
        {"VideoWallSetLayer", [&] { return svc->VideoWallSetLayer(1, lWnd, 1500); }},
        {"VideoWallSetLayout", [&] { return svc->VideoWallSetLayout(1, lWnd, 0); }},
        {"VideoWallSetLocked", [&] { return svc->VideoWallSetLocked(1, lWnd, 0); }},
        {"VideoWallMaxWnd", [&] { return svc->VideoWallMaxWnd(1, lWnd, 0); }},
        {"VideoWallMaxSubWnd", [&] { return svc->VideoWallMaxSubWnd(1, lWnd, 0, 1); }},
        {"VideoWallRealPlay",
         [&] {
             CVideoWallLiveParam p;
             p.m_lWallId = 1;
             p.m_lWndId = lWnd;
             p.m_lChnId = FirstCamera(svc);
             return svc->VideoWallRealPlay(p);
         }},
        {"VideoWallStopPlay", [&] { return svc->VideoWallStopPlay(1, lWnd, 0); }},
        {"VideoWallStartLive",
         [&] {
             CVideoWallLiveParam p;
             p.m_lWallId = 1;
             p.m_lWndId = lWnd;
             p.m_lChnId = FirstCamera(svc);
             return svc->VideoWallStartLive(p);
         }},
        {"VideoWallStopLinkLive", [&] { return svc->VideoWallStopLinkLive(1, lWnd, 0, 0); }},
        {"VideoWallStartSeqDisplay", [&] { return svc->VideoWallStartSeqDisplay(1, lWnd, 1, 0); }},
        {"VideoWallStopSeqDisplay", [&] { return svc->VideoWallStopSeqDisplay(1, lWnd, 0); }},
        {"VideoWallPauseSeqDisplay", [&] { return svc->VideoWallPauseSeqDisplay(1, lWnd, 0); }},
        {"VideoWallResumeSeqDisplay", [&] { return svc->VideoWallResumeSeqDisplay(1, lWnd, 0); }},
        {"VideoWallSetGroupPatrolStatus", [&] { return svc->VideoWallSetGroupPatrolStatus(1, 1, 1); }},
        {"GetPatrolStatus",
         [&] {
             int nRunning = 0;
             tagPatrolStatus enState = PATROL_STATUS_NONE;
             return svc->GetPatrolStatus(1, nRunning, enState);
         }},
        {"VideoWallDelWall",
         [&] {
             std::list<CBatchTaskResult> l{CBatchTaskResult(1, -1)};
             return svc->VideoWallDelWall(l);
         }},
        {"VideoWallGetLEDList",
         [&] {
             std::list<CVideoWallLEDBean> l;
             return svc->VideoWallGetLEDList(1, l);
         }},
        {"VideoWallAddLED",
         [&] {
             CVideoWallLEDBean l;
             l.m_nRight = 3000;
             l.m_nBottom = 3000;
             return svc->VideoWallAddLED(1, l);
         }},
        {"VideoWallEditLED", [&] { return svc->VideoWallEditLED(1, CVideoWallLEDBean()); }},
        {"VideoWallDelLED",
         [&] {
             std::list<CBatchTaskResult> l;
             return svc->VideoWallDelLED(1, l);
         }},
        {"VideoWallLEDSetEnable", [&] { return svc->VideoWallLEDSetEnable(1, 1, 1); }},
    };
    // Each name is armed for one call just before its lambda runs, so a fault never carries over
    // to the next entry. QVERIFY2 prints the name of the call that did not return 4321.
    for (const auto& op : ops) {
        SimControl::FailNext(op.first, 1, 4321);
        QVERIFY2(op.second() == 4321, op.first);
    }
    // Removes any fault that was armed but never consumed, so the read below cannot be hit by it.
    SimControl::ClearFaults();
    // nothing changed on the way
    std::list<CVideoWallSceneWndBean> after;
    svc->VideoWallGetSceneWndList(1, after);
    // None of the failed calls changed the windows on wall 1.
    QCOMPARE(after, wnds);
}

void TestWallService::survivesRestart()
{
    LoggedInSite site;
    // Layout 3 at screen (1, 0), so the layout and the left edge U can be recognised after the
    // restart.
    CVideoWallSceneWndBean w = Window(Screens(1, 0), 3);
    QCOMPARE(site.svc()->VideoWallAddSceneWnd(1, w), 0);
    CVideoWallLiveParam p;
    p.m_lWallId = 1;
    p.m_lWndId = w.m_lWndId;
    p.m_lChnId = FirstCamera(site.svc());
    // The pane's channel is played so that the restart below can show which parts of a play are
    // kept.
    QCOMPARE(site.svc()->VideoWallRealPlay(p), 0);
    CVideoWallLEDBean led;
    led.m_nRight = 5000;
    led.m_nBottom = 4000;
    led.m_strText = "Welcome";
    QCOMPARE(site.svc()->VideoWallAddLED(1, led), 0);
    CVideoWallSceneInfo scene;
    scene.m_strName = "Kept";
    QCOMPARE(site.svc()->VideoWallAddScene(1, scene), 0);
    CVideoWallInfo wall;
    wall.m_strName = "Added";
    wall.m_nCols = 3;
    wall.m_nRows = 1;
    QCOMPARE(site.svc()->VideoWallAddWall(wall), 0);

    // Everything made above (window, play, LED, scene and wall) must be read back after the
    // service restarts.
    QCOMPARE(site.restart(), 0);
    QCOMPARE(site.login(), 0);
    CVideoWallSceneWndBean read;
    QCOMPARE(site.svc()->VideoWallGetSceneWnd(1, w.m_lWndId, read), 0);
    QCOMPARE(read.m_nLayout, 3);
    QCOMPARE(read.m_nLeft, U);
    // the pane keeps its channel; what played ended with the run
    QCOMPARE(read.m_mapSubWnd.at(0).m_lChnId, p.m_lChnId);
    QCOMPARE(read.m_mapSubWnd.at(0).m_nPlayKind, 0);
    std::list<CVideoWallLEDBean> leds;
    site.svc()->VideoWallGetLEDList(1, leds);
    // The demo wall has no LEDs, so exactly the one added remains.
    QCOMPARE(leds.size(), size_t(1));
    QCOMPARE(leds.front().m_strText, std::string("Welcome"));
    std::list<CVideoWallSceneInfo> scenes;
    site.svc()->VideoWallGetSceneList(1, scenes);
    // The demo scene plus "Kept".
    QCOMPARE(scenes.size(), size_t(2));
    CVideoWallInfo added;
    QCOMPARE(site.svc()->VideoWallGetWall(wall.m_lWallId, added), 0);
    QCOMPARE(added.m_strName, std::string("Added"));
    // ids keep growing after a restart
    CVideoWallSceneWndBean next = Window(Screens(1, 1));
    ClearWall(site.svc());
    QCOMPARE(site.svc()->VideoWallAddSceneWnd(1, next), 0);
    // A new window gets an id above those issued before the restart, so old ids are not handed out
    // again.
    QVERIFY(next.m_lWndId > w.m_lWndId);
}

void TestWallService::lastPlayKeptWhenSiteCloses()
{
    // A batch's plays are written to the store together, a moment later: the channels of the
    // last plays before the site closes are not lost.
    LoggedInSite site;
    // Layout 3 gives panes 0 to 3, one for each play in the loop.
    CVideoWallSceneWndBean w = Window(Screens(1, 0), 3);
    QCOMPARE(site.svc()->VideoWallAddSceneWnd(1, w), 0);
    const CHN_ID lCam = FirstCamera(site.svc());
    for (int nPane = 0; nPane < 4; ++nPane) {
        CVideoWallLiveParam p;
        p.m_lWallId = 1;
        p.m_lWndId = w.m_lWndId;
        p.m_nSubWndId = nPane;
        p.m_lChnId = lCam;
        QCOMPARE(site.svc()->VideoWallRealPlay(p), 0);
    }
    // Restarted right after the last play, with no wait in between.
    QCOMPARE(site.restart(), 0);
    QCOMPARE(site.login(), 0);
    CVideoWallSceneWndBean read;
    QCOMPARE(site.svc()->VideoWallGetSceneWnd(1, w.m_lWndId, read), 0);
    for (int nPane = 0; nPane < 4; ++nPane)
        QCOMPARE(read.m_mapSubWnd.at(nPane).m_lChnId, lCam);
}

// The generated moc file included after this line is needed because TestWallService declares
// Q_OBJECT inside this .cpp file.
TORVEL_TEST_MAIN(TestWallService)
#include "tst_wall_service.moc"
