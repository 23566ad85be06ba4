// Work on many panes of the wall canvas at once: spreading channels over panes, starting and
// stopping all decoding in background tasks, numbering windows by position, maximising, locking
// all windows and what the canvas passes on from its windows.

#include "TestMain.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// The size of one screen in wall coordinates, so rectangles built from multiples of U fall on
// screen edges; for example, QPoint(0, U) to QPoint(2 * U, 2 * U) is the whole second row of two
// screens.
const int U = VIDEOWALL_SCREEN_UNITS;

// Every local canvas in this file is built from this capability, so changing one of its fields
// changes what each of those tests sees; window management is switched on and up to 128 decoding
// panes are allowed.
CADUCapability Cap()
{
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    cap.m_nWndOpenMode = 3;
    cap.m_nMaxDecodePane = 128;
    return cap;
}

// The channels shown by the panes of a window, in pane order (0 for none).
QList<CHN_ID> Channels(WallScreen* pScreen)
{
    // The order follows GetPanes, which is the order the expected lists in spreadingOverPanes_data
    // are written in.
    QList<CHN_ID> lst;
    for (WallPane* pPane : pScreen->GetPanes())
        lst << pPane->GetSubWndInfo().m_lChnId;
    return lst;
}

} // namespace

class TestWallBatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void spreadingOverPanes_data();
    void spreadingOverPanes();
    void streamChoice_data();
    void streamChoice();
    void batchThroughDecoder();
    void secondTaskIsDropped();
    void startAndStopAllLocally();
    void stopAllTellsLastFailureOnce();
    void numberingByPosition();
    void numberingThroughDecoder();
    void maximising();
    void lockAllLeavesMaximised();
    void ptzOnlyFromSelectedWindow();

private:
    // Each test gets a fresh logged-in site; cleanup destroys it last, after the canvas built
    // against it is gone and the injected faults are cleared.
    std::unique_ptr<LoggedInSite> m_pSite;
    // The canvas is held as a raw pointer and deleted in cleanup; tests that switch canvases
    // partway through delete it and assign a new one at once, so cleanup never deletes it twice.
    WallScene* m_pScene = nullptr;
};

void TestWallBatch::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallBatch::cleanup()
{
    // The order matters: watching stops first, the canvas is deleted while the site still exists,
    // and faults are cleared before the next test's site is made.
    StopWatching();
    delete m_pScene;
    m_pScene = nullptr;
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallBatch::spreadingOverPanes_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("startNo");
    QTest::addColumn<int>("startPane");
    QTest::addColumn<bool>("onlyWindow");
    QTest::addColumn<QList<QList<int>>>("expected");

    // windows numbered 1, 3 and 5 with four panes each; channel k is 1000 + k
    QTest::newRow("from pane 2 of window 3 on the wall")
        << 6 << 3 << 2 << false << QList<QList<int>>{{0, 0, 0, 0}, {0, 0, 1001, 1002}, {1003, 1004, 1005, 1006}};
    // With the only-window flag set, spreading stops after window 1's four panes, so channels 1005
    // to 1010 are dropped rather than carried on to windows 3 and 5.
    QTest::newRow("ten on one window") << 10 << 1 << 0 << true
                                       << QList<QList<int>>{{1001, 1002, 1003, 1004}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Starting at pane 1 of window 5, 1001 and 1002 fill panes 1 and 2, and pane 3 stays empty
    // because the channels ran out.
    QTest::newRow("more panes than channels")
        << 2 << 5 << 1 << false << QList<QList<int>>{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1001, 1002, 0}};
}

void TestWallBatch::spreadingOverPanes()
{
    QFETCH(int, channels);
    QFETCH(int, startNo);
    QFETCH(int, startPane);
    QFETCH(bool, onlyWindow);
    QFETCH(QList<QList<int>>, expected);

    m_pScene = LocalCanvas(Cap());
    CVideoWallScene scene;
    // listed out of number order: the spreading goes by number
    for (int nNo : {5, 1, 3}) {
        // The negative id is what FindScreen(-n) looks the window up by, and each window sits 1000
        // units to the right of the one before, in number order.
        CVideoWallSceneWndBean w = Wnd(-nNo, QRect(QPoint(nNo * 1000, 0), QPoint(nNo * 1000 + 900, 900)), 3);
        w.m_nWndNo = nNo;
        scene.m_listWnd.push_back(w);
    }
    m_pScene->SetScene(scene);
    QList<CHN_ID> lstChn;
    for (int i = 1; i <= channels; ++i)
        lstChn << 1000 + i;
    // Counts are cleared here so the check below counts only calls made by OnBatchPlay.
    SimControl::ResetCallCounts();
    // With no decoder behind the canvas, the first row's trace is: window 1 comes before window 3
    // and stays empty, 1001 and 1002 fill panes 2 and 3 of window 3, and 1003 to 1006 fill window
    // 5.
    m_pScene->OnBatchPlay(m_pScene->FindScreen(-startNo), startPane, lstChn, 255, onlyWindow);
    // no decoder behind the canvas: the panes show at once, no task runs
    QVERIFY(!m_pScene->IsBusy());
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
    const int nos[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        WallScreen* pScreen = m_pScene->FindScreen(-nos[i]);
        QList<CHN_ID> want;
        for (int c : expected[i])
            want << c;
        QCOMPARE(Channels(pScreen), want);
        for (WallPane* pPane : pScreen->GetPanes())
            QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, pPane->GetSubWndInfo().m_lChnId > 0 ? 2 : 0);
    }
}

void TestWallBatch::streamChoice_data()
{
    QTest::addColumn<bool>("realCamera");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("decoded");

    // Channel 777 is unknown to the service and reads as having one stream, so asking for stream 1
    // decodes stream 0.
    QTest::newRow("sub stream of a one-stream channel") << false << 1 << 0;
    QTest::newRow("main stream") << false << 0 << 0;
    QTest::newRow("sub stream of a camera with three") << true << 1 << 1;
    // The camera has three streams, so asking for stream 5 decodes stream 2, the last one it has.
    QTest::newRow("beyond the camera's streams") << true << 5 << 2;
}

void TestWallBatch::streamChoice()
{
    QFETCH(bool, realCamera);
    QFETCH(int, asked);
    QFETCH(int, decoded);

    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    CChannelBean chn;
    QCOMPARE(m_pSite->svc()->GetChnInfo(lCam, chn), 0);
    // This guards the premise the camera rows rely on: the rows expecting streams 1 and 2 only
    // make sense with three streams.
    QCOMPARE(chn.m_nStreamNum, 3);
    m_pScene = LocalCanvas(Cap());
    CVideoWallScene scene;
    scene.m_listWnd.push_back(Wnd(-1, QRect(QPoint(0, 0), QPoint(5000, 5000))));
    m_pScene->SetScene(scene);
    // an id the service does not know reads as a channel of one stream
    QList<CHN_ID> lstChn{realCamera ? lCam : 777};
    m_pScene->OnBatchPlay(m_pScene->FindScreen(-1), 0, lstChn, asked, true);
    QCOMPARE(m_pScene->FindScreen(-1)->GetPanes()[0]->GetSubWndInfo().m_nStream, decoded);
}

void TestWallBatch::batchThroughDecoder()
{
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(1);
    // the cameras the demo wall's windows show
    QList<CHN_ID> lstChn;
    for (const auto& pane : pScreen->GetWndInfo().m_mapSubWnd)
        lstChn << pane.second.m_lChnId;
    QCOMPARE(lstChn.size(), 4);
    QVERIFY(!lstChn.contains(0));
    // Only the first real-play call fails, with code 2059, and that code is expected to come back
    // as pane 0's play status.
    SimControl::FailNext("VideoWallRealPlay", 1, 2059);
    m_pScene->OnBatchPlay(pScreen, 0, lstChn, 255, true);
    // Being busy right after the call shows the work runs in a background task; QTRY_VERIFY waits
    // for it to finish before the panes are read.
    QVERIFY(m_pScene->IsBusy());
    QTRY_VERIFY(!m_pScene->IsBusy());
    // the first pane failed and says why; the others decode
    WallPane* pFailed = pScreen->GetPanes()[0];
    QCOMPARE(pFailed->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pFailed->GetPlayStatus(), 2059);
    QVERIFY(pFailed->GetCaption().contains(QLatin1Char(':')));
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(pScreen->GetPanes()[i]->GetSubWndInfo().m_nPlayKind, 2);
        QCOMPARE(pScreen->GetPanes()[i]->GetSubWndInfo().m_lChnId, lstChn[i]);
    }
    // the scene record follows the panes once the task is done
    QCOMPARE(m_pScene->GetScene().m_listWnd.front().m_mapSubWnd.at(2).m_nPlayKind, 2);
}

void TestWallBatch::secondTaskIsDropped()
{
    m_pScene = DemoCanvas(1);
    SimControl::ResetCallCounts();
    // The delay keeps the first task running, so the StopAllPlay and second StartAllPlay calls
    // that follow arrive while it is busy and are dropped; that is why each bound pane is played
    // exactly once and no sequence stop is seen.
    SimControl::DelayNext("VideoWallRealPlay", 8, 100);
    m_pScene->StartAllPlay();
    QVERIFY(m_pScene->IsBusy());
    m_pScene->StopAllPlay();
    m_pScene->StartAllPlay();
    QTRY_VERIFY(!m_pScene->IsBusy());
    // the seeded panes with a channel: four of window 1, the rest of window 2
    int nBound = 0;
    // Bound panes are counted from the scene record after the task, giving the number of real-play
    // calls one task should make.
    for (const CVideoWallSceneWndBean& w : m_pScene->GetScene().m_listWnd) {
        for (const auto& p : w.m_mapSubWnd)
            nBound += p.second.m_lChnId > 0 ? 1 : 0;
    }
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), nBound);
    QCOMPARE(SimControl::CallCount("VideoWallStopSeqDisplay"), 0);

    // once every bound pane decodes, starting all again starts nothing
    SimControl::ResetCallCounts();
    m_pScene->StartAllPlay();
    // Every bound pane is already playing, so no task starts and no decoder call is made.
    QVERIFY(!m_pScene->IsBusy());
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
}

void TestWallBatch::startAndStopAllLocally()
{
    m_pScene = LocalCanvas(Cap());
    CVideoWallScene scene;
    CVideoWallSceneWndBean w = Wnd(-1, QRect(QPoint(0, 0), QPoint(5000, 5000)), 1);
    // Pane 0 is bound to 1001 and pane 1 has no channel, so StartAllPlay plays pane 0 only and
    // leaves pane 1 at kind 0.
    w.m_mapSubWnd[0].m_lChnId = 1001;
    w.m_mapSubWnd[1].m_nSubWndId = 1;
    scene.m_listWnd.push_back(w);
    CVideoWallSceneWndBean seq = Wnd(-2, QRect(QPoint(6000, 0), QPoint(9000, 5000)));
    // A window with a sequence id makes StopAllPlay still need the decoder, even though this
    // canvas has no decoder behind its panes.
    seq.m_lSeqId = 3;
    scene.m_listWnd.push_back(seq);
    m_pScene->SetScene(scene);

    m_pScene->StartAllPlay();
    QVERIFY(!m_pScene->IsBusy());
    QCOMPARE(m_pScene->FindScreen(-1)->GetPanes()[0]->GetSubWndInfo().m_nPlayKind, 2);
    QCOMPARE(m_pScene->FindScreen(-1)->GetPanes()[1]->GetSubWndInfo().m_nPlayKind, 0);

    // the sequence still needs its decoder: one stop in a task, the panes at once
    SimControl::ResetCallCounts();
    m_pScene->StopAllPlay();
    QCOMPARE(m_pScene->FindScreen(-1)->GetPanes()[0]->GetSubWndInfo().m_nPlayKind, 0);
    QVERIFY(m_pScene->IsBusy());
    QTRY_VERIFY(!m_pScene->IsBusy());
    // Exactly one sequence stop is made and no pane stop, because the local panes stop without a
    // decoder call.
    QCOMPARE(SimControl::CallCount("VideoWallStopSeqDisplay"), 1);
    QCOMPARE(SimControl::CallCount("VideoWallStopPlay"), 0);
}

void TestWallBatch::stopAllTellsLastFailureOnce()
{
    Messages msgs;
    m_pScene = DemoCanvas(1);
    m_pScene->StartAllPlay();
    QTRY_VERIFY(!m_pScene->IsBusy());
    // Three stop calls fail with code 8, yet Messages holds a single text: only the last failure
    // is reported, and those three panes stay at play kind 2.
    SimControl::FailNext("VideoWallStopPlay", 3, 8);
    m_pScene->StopAllPlay();
    QTRY_VERIFY(!m_pScene->IsBusy());
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Object not found.")});
    // the three refused panes still decode, the others stopped
    int nPlaying = 0;
    for (WallScreen* pScreen : m_pScene->GetScreens()) {
        for (WallPane* pPane : pScreen->GetPanes())
            nPlaying += pPane->GetSubWndInfo().m_nPlayKind == 2 ? 1 : 0;
    }
    QCOMPARE(nPlaying, 3);
}

void TestWallBatch::numberingByPosition()
{
    m_pScene = LocalCanvas(Cap());
    CVideoWallScene scene;
    scene.m_listWnd.push_back(Wnd(-1, QRect(QPoint(U, 0), QPoint(U + 900, 900))));
    scene.m_listWnd.push_back(Wnd(-2, QRect(QPoint(0, 0), QPoint(900, 900))));
    scene.m_listWnd.push_back(Wnd(-3, QRect(QPoint(0, U), QPoint(900, U + 900))));
    // By position, window -2 at (0, 0) comes first, then -1 at (U, 0) in the same top row, then -3
    // on the row below; they get numbers 1, 2 and 3.
    m_pScene->SetScene(scene);
    m_pScene->SortByPos();
    QVERIFY(!m_pScene->IsBusy());
    QCOMPARE(m_pScene->FindScreen(-1)->GetWndInfo().m_nWndNo, 2);
    QCOMPARE(m_pScene->FindScreen(-2)->GetWndInfo().m_nWndNo, 1);
    QCOMPARE(m_pScene->FindScreen(-3)->GetWndInfo().m_nWndNo, 3);

    // a classic decoder's wall keeps its numbers
    delete m_pScene;
    // On a wall of VIDEOWALL_TYPE_DC, SortByPos leaves the numbers as they are, so window -1 keeps
    // 1 even though it is not leftmost.
    m_pScene = LocalCanvas(Cap(), VIDEOWALL_TYPE_DC);
    m_pScene->SetScene(scene);
    m_pScene->SortByPos();
    QCOMPARE(m_pScene->FindScreen(-1)->GetWndInfo().m_nWndNo, 1);
}

void TestWallBatch::numberingThroughDecoder()
{
    m_pScene = DemoCanvas(1);
    // already in order: no task
    SimControl::ResetCallCounts();
    m_pScene->SortByPos();
    QVERIFY(!m_pScene->IsBusy());
    // The demo windows are already in position order, so nothing is sent and no task runs.
    QCOMPARE(SimControl::CallCount("VideoWallEditSceneWnd"), 0);

    // window 2 moved above window 1: they swap numbers on the decoder
    QRect top(QPoint(U + 100, 0), QPoint(2 * U - 100, 5000));
    CVideoWallSceneWndInfo wnd = m_pScene->FindScreen(2)->GetWndInfo();
    wnd.m_nLeft = top.left();
    wnd.m_nTop = top.top();
    wnd.m_nRight = top.right();
    wnd.m_nBottom = top.bottom();
    // Window 2 moves into the top strip and window 1's top drops to 100, which makes window 2 the
    // first by position.
    m_pScene->EditScreen(wnd, true);
    CVideoWallSceneWndInfo first = m_pScene->FindScreen(1)->GetWndInfo();
    first.m_nTop = 100;
    m_pScene->EditScreen(first, true);
    m_pScene->SortByPos();
    QTRY_VERIFY(!m_pScene->IsBusy());
    QCOMPARE(m_pScene->FindScreen(2)->GetWndInfo().m_nWndNo, 1);
    QCOMPARE(m_pScene->FindScreen(1)->GetWndInfo().m_nWndNo, 2);
    CVideoWallSceneWndBean stored;
    // The decoder's stored record for scene 1, window 2 must carry the new number too, not just
    // the canvas.
    QCOMPARE(m_pSite->svc()->VideoWallGetSceneWnd(1, 2, stored), 0);
    QCOMPARE(stored.m_nWndNo, 1);
}

void TestWallBatch::maximising()
{
    Messages msgs;
    m_pScene = DemoCanvas(1);
    WallScreen* pSplit = m_pScene->FindScreen(1);
    m_pScene->MaximizeScreen(pSplit);
    // Window 1 is split and has no selected pane, so maximising it is refused with a message and
    // the flag stays 0.
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select a window.")});
    QCOMPARE(pSplit->GetWndInfo().m_bMaximized, 0);

    // a single-pane window over parts of two screens covers both
    WallScreen* pSingle = m_pScene->FindScreen(2);
    m_pScene->MaximizeScreen(pSingle);
    QCOMPARE(pSingle->GetWndInfo().m_bMaximized, 1);
    QRect expected;
    // OnPos2Screen turns a wall rectangle into canvas geometry; here it is the whole second row,
    // which the single-pane window only partly covered.
    m_pScene->OnPos2Screen(QRect(QPoint(0, U), QPoint(2 * U, 2 * U)), expected);
    QCOMPARE(pSingle->geometry(), expected);
    // A second maximise on the same window restores it.
    m_pScene->MaximizeScreen(pSingle);
    QCOMPARE(pSingle->GetWndInfo().m_bMaximized, 0);

    // a split window maximises its selected pane
    pSplit->onPaneSelected(pSplit->GetPanes()[3], false);
    m_pScene->MaximizeScreen(pSplit);
    QCOMPARE(pSplit->GetWndInfo().m_bMaximized, 1);
    QCOMPARE(pSplit->findChild<QGridLayout*>(QStringLiteral("gridLayout"))->count(), 1);

    // The maximise call fails with code 2093, giving one message and leaving the flag at 0.
    SimControl::FailNext("VideoWallMaxWnd", 1, 2093);
    msgs.Clear();
    m_pScene->MaximizeScreen(pSingle);
    QCOMPARE(msgs.All().size(), 1);
    QCOMPARE(pSingle->GetWndInfo().m_bMaximized, 0);

    // without a decoder the window takes the whole screens for good
    delete m_pScene;
    m_pScene = LocalCanvas(Cap());
    CVideoWallScene scene;
    // The window spans parts of the two top-row screens; with no decoder, maximising rewrites its
    // area to (0, 0)-(2U, U) instead of setting the flag.
    scene.m_listWnd.push_back(Wnd(-1, QRect(QPoint(5000, 2000), QPoint(15000, 8000))));
    m_pScene->SetScene(scene);
    m_pScene->MaximizeScreen(m_pScene->FindScreen(-1));
    QCOMPARE(m_pScene->FindScreen(-1)->GetWndArea(), QRect(QPoint(0, 0), QPoint(2 * U, U)));
    QCOMPARE(m_pScene->FindScreen(-1)->GetWndInfo().m_bMaximized, 0);
}

void TestWallBatch::lockAllLeavesMaximised()
{
    m_pScene = LocalCanvas(Cap());
    CVideoWallScene scene;
    CVideoWallSceneWndBean max = Wnd(-1, QRect(QPoint(0, 0), QPoint(5000, 5000)));
    max.m_bMaximized = 1;
    scene.m_listWnd.push_back(max);
    scene.m_listWnd.push_back(Wnd(-2, QRect(QPoint(6000, 0), QPoint(9000, 5000))));
    m_pScene->SetScene(scene);
    // The spy is attached after SetScene, so it counts only what the lock causes: one
    // select_changed for the whole batch.
    QSignalSpy spy(m_pScene, &WallScene::select_changed);
    m_pScene->LockAllScreens();
    // The maximised window is skipped by the lock and stays unlocked.
    QCOMPARE(m_pScene->FindScreen(-1)->GetWndInfo().m_bLocked, 0);
    QCOMPARE(m_pScene->FindScreen(-2)->GetWndInfo().m_bLocked, 1);
    QCOMPARE(spy.count(), 1);
    m_pScene->UnlockAllScreens();
    QCOMPARE(m_pScene->FindScreen(-2)->GetWndInfo().m_bLocked, 0);
}

void TestWallBatch::ptzOnlyFromSelectedWindow()
{
    m_pScene = DemoCanvas(1);
    WallScreen* pScreen = m_pScene->FindScreen(1);
    // The registration lets QSignalSpy record the WallScreen* argument of show_ptz.
    qRegisterMetaType<WallScreen*>("WallScreen*");
    QSignalSpy spy(m_pScene, &WallScene::show_ptz);
    // With no pane selected in the window, the canvas does not pass the request on; after a pane
    // is selected, the same emit reaches the spy once.
    emit pScreen->show_ptz(pScreen, true);
    QCOMPARE(spy.count(), 0);
    pScreen->onPaneSelected(pScreen->GetPanes()[0], false);
    emit pScreen->show_ptz(pScreen, true);
    QCOMPARE(spy.count(), 1);
}

TORVEL_TEST_MAIN(TestWallBatch)
#include "tst_wall_batch.moc"
