// The local preview inside a wall pane: when it may open, what closes it, its speed and pause
// relays, and pausing a pane of a window that runs a sequence.

#include "TestMain.h"
#include "video_play.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "SimControl.h"
#include "TestSite.h"
#include "WallFixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace testsupport;

// Each slot runs against a fresh logged-in site and a demo canvas built by DemoCanvas(1) in init.
class TestWallPanePreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previewByPlayKind_data();
    void previewByPlayKind();
    void withoutPreview();
    void closeButtonClosesPreviewFirst();
    void restyleClosesAlarmPreview();
    void pauseInSequenceWindow();

private:
    // Copies the sub-window info of the first pane on screen 1, overwrites only its play kind and
    // writes it back, so the pane decides about a preview as if it were playing that kind; returns
    // null when the screen has no panes.
    WallPane* PaneWithKind(int nKind);

    std::unique_ptr<LoggedInSite> m_pSite;
    WallScene* m_pScene = nullptr;
};

// Call counts are zeroed here so each CallCount check sees only the calls made by the current
// test.
void TestWallPanePreview::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    SimControl::ResetCallCounts();
    m_pScene = DemoCanvas(1);
}

// The scene is deleted before the site it was built on is released, and faults are cleared so a
// FailNext a test did not use up cannot fail a call in the next test.
void TestWallPanePreview::cleanup()
{
    delete m_pScene;
    m_pScene = nullptr;
    SimControl::ClearFaults();
    m_pSite.reset();
}

WallPane* TestWallPanePreview::PaneWithKind(int nKind)
{
    WallPane* pPane = m_pScene->FindScreen(1)->GetPanes().value(0);
    if (pPane) {
        CVideoWallSceneSubWndInfo info = pPane->GetSubWndInfo();
        info.m_nPlayKind = nKind;
        pPane->SetSubWndInfo(info);
    }
    return pPane;
}

// Only the live kinds, 2 and 10, may open a preview; idle 0 and playback 4 must neither signal nor
// create one.
void TestWallPanePreview::previewByPlayKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("opens");

    QTest::newRow("idle") << 0 << false;
    QTest::newRow("live") << 2 << true;
    QTest::newRow("playback") << 4 << false;
    QTest::newRow("alarm live") << 10 << true;
}

void TestWallPanePreview::previewByPlayKind()
{
    QFETCH(int, kind);
    QFETCH(bool, opens);
    WallPane* pPane = PaneWithKind(kind);
    QVERIFY(pPane);
    // The spy is set before OnPreview, so a start_preview emitted during the call is counted.
    QSignalSpy started(pPane, &WallPane::start_preview);
    pPane->OnPreview();
    QCOMPARE(started.count(), opens ? 1 : 0);
    QCOMPARE(pPane->GetPreview() != nullptr, opens);
    if (!opens)
        return;
    VideoPlay* pPreview = pPane->GetPreview();
    QVERIFY(pPreview->isVisible());
    // While the preview is shown the pane's own play area is hidden; closeButtonClosesPreviewFirst
    // checks the reverse after a close.
    QVERIFY(!pPane->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->isVisible());
    QCOMPARE(pPreview->GetScreenId(), 12);
    QVERIFY(pPreview->IsLive());
    // The channel reaches the preview's play status later, so this retries until it equals the
    // pane's channel; the preview plays stream 0.
    QTRY_COMPARE(pPreview->GetPlayStatus().lChnId, pPane->GetSubWndInfo().m_lChnId);
    QCOMPARE(pPreview->GetPlayStatus().nStream, 0);
    QCOMPARE(pPane->GetPreviewWnd(), pPreview->GetPlayWnd());

    // a second preview reuses the window
    pPane->OnPreview();
    QCOMPARE(pPane->GetPreview(), pPreview);
}

void TestWallPanePreview::withoutPreview()
{
    // Before any OnPreview the pane reports its defaults: speed 3, no PTZ, a null preview window
    // and not paused.
    WallPane* pPane = PaneWithKind(2);
    QVERIFY(pPane);
    QCOMPARE(pPane->GetPreviewSpeed(), 3);
    QVERIFY(!pPane->IsPtzEnabled());
    QCOMPARE(pPane->GetPreviewWnd(), N_HWND(0));
    QVERIFY(!pPane->IsPreviewPaused());
    // relays without a preview do nothing
    pPane->SetPreviewSpeed(4);
    pPane->OnPause();
    // The returned play time is not checked; the call must only leave no preview behind.
    pPane->GetPreviewPlayTime();
    QVERIFY(!pPane->GetPreview());
}

void TestWallPanePreview::closeButtonClosesPreviewFirst()
{
    WallPane* pPane = PaneWithKind(2);
    QVERIFY(pPane);
    pPane->OnPreview();
    QVERIFY(pPane->GetPreview()->isVisible());
    QSignalSpy ptz(pPane, &WallPane::show_ptz);
    QSignalSpy selected(pPane, &WallPane::pane_selected);

    // Close with a preview open takes down only the preview: the play area returns,
    // show_ptz(false) and one pane_selected are emitted, and the wall sub-window is not rebound.
    pPane->OnClose();
    QVERIFY(pPane->GetPreview()->isHidden());
    QVERIFY(pPane->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->isVisible());
    QVERIFY(!ptz.isEmpty());
    QCOMPARE(ptz.last().at(0).toBool(), false);
    QCOMPARE(selected.count(), 1);
    // the wall pane keeps its channel: only the preview went
    QCOMPARE(SimControl::CallCount("VideoWallSubWndBindChn"), 0);
    QVERIFY(pPane->GetSubWndInfo().m_lChnId > 0);
    // The preview's playback stops asynchronously, hence the retry.
    QTRY_VERIFY(!pPane->GetPreview()->GetPlayStatus().bPlaying);
}

void TestWallPanePreview::restyleClosesAlarmPreview()
{
    // Kind 10 can open a preview like live, but is not among the kinds a restyle keeps.
    WallPane* pPane = PaneWithKind(10);
    QVERIFY(pPane);
    pPane->OnPreview();
    QVERIFY(pPane->GetPreview()->isVisible());
    // any restyle keeps a preview for live, playback or a sequence only
    pPane->SetSelected(false);
    // Deselecting restyles the pane, which hides the alarm preview.
    QVERIFY(pPane->GetPreview()->isHidden());
}

void TestWallPanePreview::pauseInSequenceWindow()
{
    WallScreen* pScreen = m_pScene->FindScreen(1);
    std::list<CPatrolBean> lst;
    // The first stored sequence is started on screen 1; StartPatrol returns 0 when it starts.
    m_pSite->svc()->PatrolQueryElement(lst, 0);
    QVERIFY(!lst.empty());
    QCOMPARE(pScreen->StartPatrol(lst.front().m_lId), 0);
    // Pane 1 belongs to the window running the sequence, so pause and resume go to the sequence
    // display calls, once each, and no local preview is opened for them.
    WallPane* pPane = pScreen->GetPanes().value(1);
    QVERIFY(pPane);
    pPane->OnPause();
    QCOMPARE(SimControl::CallCount("VideoWallPauseSeqDisplay"), 1);
    pPane->OnResume();
    QCOMPARE(SimControl::CallCount("VideoWallResumeSeqDisplay"), 1);
    QVERIFY(!pPane->GetPreview());
}

TORVEL_TEST_MAIN(TestWallPanePreview)
#include "tst_wall_pane_preview.moc"
