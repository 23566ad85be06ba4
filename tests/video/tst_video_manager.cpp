// The video grid bound to a library screen: windows made for each layout, the handle table,
// selection, maximising, swapping, closing and the grid as a view.

#include "TestMain.h"
#include "layout_manager.h"
#include "manual_snap.h"
#include "video_manager.h"
#include "video_play.h"
#include "video_play_status_bean.h"
#include "video_ptz.h"
#include "video_ptz_manager.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QGridLayout>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Builds a VideoManager the way a page does and checks it against a logged-in simulated site. It
// covers how layouts make and show windows, how the per-index table of library handles keeps in
// step, and how the grid selects, maximises, restores, swaps and closes windows and exports itself
// as a view. Page owns the host widget and counts existing windows, visible windows and their grid
// cells. PlayFirstFour starts four channels and waits for video. The tests expect windows to stay
// when a layout shrinks, so existing counts do not fall while visible counts follow the layout.
const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kDome = MakeChnId(2, 0);

// The border a window's frame draws, as the operator sees it: its width and its colour.
QString Border(VideoPlay* pPane)
{
    // The border width is the frame's left content inset, and the colour is the leftmost pixel at
    // half height in a grab of the frame. A child frame named VideoFrame must exist.
    QFrame* pFrame = pPane->findChild<QFrame*>(QStringLiteral("VideoFrame"));
    const QImage img = pFrame->grab().toImage();
    return QStringLiteral("%1px %2").arg(pFrame->contentsRect().left()).arg(img.pixelColor(0, img.height() / 2).name());
}

// A grid made as a page makes it: a plain widget bound to its screen.
struct Page
{
    // Margins are zeroed so the grid fills the 800x600 host. Init runs after the grid is in the
    // layout and before the host is shown.
    explicit Page(int nScreen, bool bLive = true, int nWndNum = 0)
    {
        host.resize(800, 600);
        grid = new VideoManager(&host);
        auto* pLayout = new QVBoxLayout(&host);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(grid);
        grid->Init(nScreen, bLive, nWndNum);
        host.show();
    }
    // Counts the indexes 0 to kMaxPane-1 that have a window object, whether shown or hidden.
    int Existing() const
    {
        int n = 0;
        for (int i = 0; i < VideoManager::kMaxPane; ++i)
            n += grid->GetPane(i) ? 1 : 0;
        return n;
    }
    // isVisibleTo(&host) reflects only show and hide state between the window and the host, not
    // whether the host is on screen.
    int Visible() const
    {
        int n = 0;
        for (int i = 0; i < VideoManager::kMaxPane; ++i)
            n += grid->GetPane(i) && grid->GetPane(i)->isVisibleTo(&host) ? 1 : 0;
        return n;
    }
    // Cell of window n in the grid layout, (-1, -1) when not placed.
    QPoint Cell(int n) const
    {
        // Looks up, by pointer, the window now at index n, so after a swap the cell reported is
        // the one that window occupies.
        QGridLayout* pGrid = grid->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
        const int i = pGrid->indexOf(grid->GetPane(n));
        if (i < 0)
            return QPoint(-1, -1);
        int r = 0, c = 0, rs = 0, cs = 0;
        pGrid->getItemPosition(i, &r, &c, &rs, &cs);
        // Returned as (column, row), matching QPoint's x and y.
        return QPoint(c, r);
    }

    // The host owns the grid through Qt parenting, and grid is a non-owning pointer to it.
    QWidget host;
    VideoManager* grid;
};

// Windows 0 to 3 get these in order, and later checks compare each window's channel against the
// same array.
const CHN_ID kFirstFour[] = {kLobby, MakeChnId(1, 1), MakeChnId(1, 2), kDome};

// Windows 0-3 play the first four channels, each until it shows video.
void PlayFirstFour(VideoManager* pGrid)
{
    // All four requests go out before any wait, so the channels start together. A failing
    // QTRY_VERIFY returns only from this helper, which is why callers check
    // QTest::currentTestFailed.
    for (int i = 0; i < 4; ++i)
        pGrid->GetPane(i)->PlayChannel(kFirstFour[i], 255);
    for (int i = 0; i < 4; ++i)
        QTRY_VERIFY(pGrid->GetPane(i)->GetPlayStatus().bPlaying);
}

} // namespace

class TestVideoManager : public QObject
{
    Q_OBJECT

private slots:
    void initShowsTheScreensFirstLayout_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("wndNum");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("visible");
        // Live screen 0 starts in layout 3 with four windows, all shown, and screen 9 starts with
        // a single window.
        QTest::newRow("live page") << 0 << true << 0 << 3 << 4 << 4;
        QTest::newRow("face monitoring") << 9 << true << 0 << 0 << 1 << 1;
        // Playback screen 1, asked for 16 windows, makes all 16 but shows only the four of layout
        // 3.
        QTest::newRow("playback with 16") << 1 << false << 16 << 3 << 16 << 4;
    }

    void initShowsTheScreensFirstLayout()
    {
        QFETCH(int, screen);
        QFETCH(bool, live);
        QFETCH(int, wndNum);
        QFETCH(int, layout);
        QFETCH(int, existing);
        QFETCH(int, visible);
        LoggedInSite site;
        Page page(screen, live, wndNum);
        QCOMPARE(int(page.grid->GetLayout()), layout);
        QCOMPARE(page.Existing(), existing);
        QCOMPARE(page.Visible(), visible);
        // No window is selected right after Init.
        QCOMPARE(page.grid->GetSelPaneIndex(), -1);
        for (int i = 0; i < VideoManager::kMaxPane; ++i) {
            VideoPlay* p = page.grid->GetPane(i);
            // The handle table holds each window's library handle at that window's index and 0
            // where no window exists.
            QCOMPARE(page.grid->GetWndTable()[i], p ? p->GetPlayWnd() : N_HWND(0));
            if (p) {
                QCOMPARE(p->GetWndIndex(), i);
                QCOMPARE(p->GetScreenId(), screen);
                QCOMPARE(p->IsLive(), live);
            }
        }
        // The layout is kept for the screen.
        VIDEO_LAYOUT_E enLayout = static_cast<VIDEO_LAYOUT_E>(99);
        COMMON_ID lView = 0;
        QCOMPARE(site.svc()->GetLastScreenState(screen, enLayout, lView), 0);
        QCOMPARE(int(enLayout), layout);
        // Init stores no view for the screen, and it reads back as -1.
        QCOMPARE(lView, COMMON_ID(-1));
    }

    void layoutIsKeptForTheScreenAcrossARestart()
    {
        LoggedInSite site;
        {
            // The page is scoped so it is destroyed before the restart.
            Page page(2);
            page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(15));
        }
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        // Preset to 3, the layout a new live page starts in, so only the stored 15 can pass.
        VIDEO_LAYOUT_E enLayout = static_cast<VIDEO_LAYOUT_E>(3);
        COMMON_ID lView = 0;
        QCOMPARE(site.svc()->GetLastScreenState(2, enLayout, lView), 0);
        QCOMPARE(int(enLayout), 15);
        QCOMPARE(lView, COMMON_ID(-1));
    }

    void everyLayoutMakesAndShowsItsWindows_data()
    {
        QTest::addColumn<int>("layout");
        // Rows 0 to 20 are every layout the grid accepts; 21 and above are refused below.
        for (int i = 0; i <= 20; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }

    void everyLayoutMakesAndShowsItsWindows()
    {
        QFETCH(int, layout);
        LoggedInSite site;
        Page page(4);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(layout));
        // LayoutManager's cell count for the layout is the expected number of visible windows.
        const int nCells = LayoutManager::GetGeometry(layout).vecCells.size();
        QCOMPARE(int(page.grid->GetLayout()), layout);
        QCOMPARE(page.Visible(), nCells);
        // Init always leaves at least four windows. So layout 0, with 1 cell, still has 4 windows,
        // and layout 20 has 64.
        QCOMPARE(page.Existing(), qMax(4, nCells));
        for (int i = 0; i < nCells; ++i)
            QVERIFY(page.grid->GetPane(i)->isVisibleTo(&page.host));
        // Windows stay when the layout shrinks again.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(0));
        QCOMPARE(page.Visible(), 1);
        QCOMPARE(page.Existing(), qMax(4, nCells));
    }

    void refusedLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("custom") << 21;
        QTest::newRow("none") << 27;
        QTest::newRow("negative") << -1;
    }

    void refusedLayouts()
    {
        QFETCH(int, layout);
        LoggedInSite site;
        Page page(0);
        // Layout 15 shows 16 windows, and a refused value must leave both the layout number and
        // the shown windows unchanged.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(15));
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(layout));
        QCOMPARE(int(page.grid->GetLayout()), 15);
        QCOMPARE(page.Visible(), 16);
    }

    void selectionBeyondASmallerLayoutGoesToTheFirst()
    {
        LoggedInSite site;
        Page page(0);
        QSignalSpy spyChn(page.grid, &VideoManager::sel_chn);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(15));
        // Window 9 exists only because layout 15 made it.
        page.grid->SetSelPane(9);
        QCOMPARE(page.grid->GetSelPaneIndex(), 9);
        QCOMPARE(page.grid->GetSelPane(), page.grid->GetPane(9));
        // The selected window draws a 2px border, and an unselected one draws 1px in another
        // colour.
        QCOMPARE(Border(page.grid->GetPane(9)), QStringLiteral("2px #ffb94b"));
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(3));
        // Layout 3 shows only windows 0 to 3, so the selection of 9 moves to window 0.
        QCOMPARE(page.grid->GetSelPaneIndex(), 0);
        QCOMPARE(Border(page.grid->GetPane(9)), QStringLiteral("1px #263040"));
        QCOMPARE(Border(page.grid->GetPane(0)), QStringLiteral("2px #ffb94b"));
        // sel_chn fires once for selecting 9 and once for the move to 0.
        QCOMPARE(spyChn.count(), 2);
        // A selection within the new layout stays.
        page.grid->SetSelPane(2);
        // Layout 11 shows nine windows, so index 2 is kept.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        QCOMPARE(page.grid->GetSelPaneIndex(), 2);
        // Invalid selections change nothing.
        page.grid->SetSelPane(64);
        page.grid->SetSelPane(30);
        QCOMPARE(page.grid->GetSelPaneIndex(), 2);
    }

    void noSelectionStaysNone()
    {
        LoggedInSite site;
        Page page(0);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(0));
        QCOMPARE(page.grid->GetSelPaneIndex(), -1);
        QCOMPARE(page.grid->GetSelPane(), static_cast<VideoPlay*>(nullptr));
    }

    void clickSelectsAndDoubleClickMaximises()
    {
        LoggedInSite site;
        Page page(0);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        // Waits until the host is exposed so the synthesised mouse events reach a window that is
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&page.host));
        VideoPlay* p = page.grid->GetPane(5);
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(page.grid->GetSelPaneIndex(), 5);
        QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // Maximising shows only window 5, moves it to cell (0,0) and keeps layout number 11. Each
        // of the nine windows carries the maximised flag.
        QVERIFY(page.grid->IsMaximized());
        QCOMPARE(page.Visible(), 1);
        QVERIFY(p->isVisibleTo(&page.host));
        QCOMPARE(page.Cell(5), QPoint(0, 0));
        QCOMPARE(int(page.grid->GetLayout()), 11);
        for (int i = 0; i < 9; ++i)
            QVERIFY(page.grid->GetPane(i)->GetStatusBean()->m_bMaximized);
        // The same layout again keeps the window maximised.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        QVERIFY(page.grid->IsMaximized());
        // A right double click does nothing; a second double click restores.
        QTest::mouseDClick(p, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(page.grid->IsMaximized());
        QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(!page.grid->IsMaximized());
        QCOMPARE(page.Visible(), 9);
        // Restoring puts window 5 back at column 2, row 1 of the three-by-three grid.
        QCOMPARE(page.Cell(5), QPoint(2, 1));
        QVERIFY(!p->GetStatusBean()->m_bMaximized);
        // Maximised, a change of layout restores first.
        page.grid->OnDoubleClickPane(2);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(3));
        QVERIFY(!page.grid->IsMaximized());
        QCOMPARE(page.Visible(), 4);
    }

    void doubleClickInTheOneWindowLayout()
    {
        LoggedInSite site;
        Page page(9);
        // With a single window, maximising sets the flag but leaves the visible count at 1.
        page.grid->OnDoubleClickPane(0);
        QVERIFY(page.grid->IsMaximized());
        QCOMPARE(page.Visible(), 1);
        page.grid->OnDoubleClickPane(0);
        QVERIFY(!page.grid->IsMaximized());
        QCOMPARE(page.Visible(), 1);
    }

    void swapExchangesPlacesIndexesAndHandles()
    {
        LoggedInSite site;
        Page page(0);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        VideoPlay* a = page.grid->GetPane(2);
        VideoPlay* b = page.grid->GetPane(5);
        const QPoint cellA = page.Cell(2);
        const QPoint cellB = page.Cell(5);
        // The window objects trade indexes while each index keeps its cell. So window a, now at
        // index 5, takes b's old cell, and the handle table follows the objects.
        page.grid->OnSwapWnd(2, 5);
        QCOMPARE(page.grid->GetPane(5), a);
        QCOMPARE(page.grid->GetPane(2), b);
        QCOMPARE(a->GetWndIndex(), 5);
        QCOMPARE(b->GetWndIndex(), 2);
        QCOMPARE(page.Cell(5), cellB);
        QCOMPARE(page.Cell(2), cellA);
        QCOMPARE(page.grid->GetWndTable()[5], a->GetPlayWnd());
        QCOMPARE(page.grid->GetWndTable()[2], b->GetPlayWnd());
        // The selection follows to the destination index, 5.
        QCOMPARE(page.grid->GetSelPaneIndex(), 5);
        // The moved windows keep their new places through a change of layout and back.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(15));
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        QCOMPARE(page.Cell(5), cellB);
        QCOMPARE(page.Cell(2), cellA);
        // A swap naming a window that does not exist does nothing.
        page.grid->OnSwapWnd(2, 40);
        QCOMPARE(page.grid->GetPane(2), b);
        QCOMPARE(page.grid->GetSelPaneIndex(), 5);
    }

    void windowDroppedOnAnotherSwaps()
    {
        LoggedInSite site;
        Page page(0);
        VideoPlay* a = page.grid->GetPane(0);
        VideoPlay* b = page.grid->GetPane(3);
        QMimeData mime;
        mime.setProperty("type", 1001);
        mime.setProperty("screenId", 0);
        // Window 0 of screen 0 is dragged onto window 3, which is b.
        mime.setProperty("id", 0);
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The events go through normal dispatch to b's handlers.
        QApplication::sendEvent(b, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &drop);
        // The drop swaps source 0 with target 3.
        QCOMPARE(page.grid->GetPane(3), a);
        QCOMPARE(page.grid->GetPane(0), b);
        // A window of another screen is refused at the door.
        mime.setProperty("screenId", 1);
        QDragEnterEvent other(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &other);
        QVERIFY(!other.isAccepted());
    }

    // Close All right after play requests stops every window, though none reads playing yet.
    void closeAllRightAfterPlaying()
    {
        LoggedInSite site;
        Page page(0);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        // Holds back AvPlayLive, with the count 9 matching the nine windows below, so CloseAll
        // runs while every play request is still pending.
        SimControl::DelayNext("AvPlayLive", 9, 100);
        for (int i = 0; i < 9; ++i)
            page.grid->GetPane(i)->PlayChannel(kLobby, 255);
        // Window 4 is maximised first, so CloseAll must also restore the grid.
        page.grid->OnDoubleClickPane(4);
        page.grid->CloseAll();
        // CloseAll returns the grid to layout 3.
        QCOMPARE(int(page.grid->GetLayout()), 3);
        QVERIFY(!page.grid->IsMaximized());
        // Waits past the held-back starts before reading each window's status through the service.
        QTest::qWait(600);
        for (int i = 0; i < 9; ++i) {
            CPlayStatusBean st;
            site.svc()->AvPlayGetStatus(page.grid->GetPane(i)->GetPlayWnd(), st);
            QCOMPARE(st.enPlayType, int(VIDEO_PLAY_NONE));
        }
    }

    void closeAllOfAPlaybackGridLeavesItToThePage()
    {
        LoggedInSite site;
        Page page(1, false, 4);
        QSignalSpy spy(page.grid, &VideoManager::close_all_panel);
        page.grid->CloseAll();
        // A playback grid emits close_all_panel exactly once for its page to act on.
        QCOMPARE(spy.count(), 1);
        // Before Init nothing happens at all.
        VideoManager loose;
        QSignalSpy spyLoose(&loose, &VideoManager::close_all_panel);
        loose.CloseAll();
        QCOMPARE(spyLoose.count(), 0);
    }

    void closeOneWindow()
    {
        LoggedInSite site;
        Page page(0);
        VideoPlay* p = page.grid->GetPane(1);
        p->PlayChannel(kLobby, 255);
        QTRY_VERIFY(p->GetPlayStatus().bPlaying);
        page.grid->ClosePane(1);
        // Closing completes asynchronously, so QTRY_COMPARE waits for the play type to return to
        // none.
        QTRY_COMPARE(p->GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
    }

    void ptzPanelFollowsThePlayingWindow()
    {
        LoggedInSite site;
        Page page(0);
        VideoPlay* p = page.grid->GetPane(1);
        p->PlayChannel(kDome, 255);
        QTRY_VERIFY(p->GetPlayStatus().bPlaying);
        QTRY_VERIFY(p->IsPtzEnabled());
        // The first OnShowPtz opens the panel bound to window 1 and its dome channel.
        page.grid->OnShowPtz(1);
        VideoPtz* pPtz = page.grid->GetPtzPanel();
        QVERIFY(pPtz->m_bOpen);
        QVERIFY(pPtz->isVisible());
        QCOMPARE(pPtz->m_nWndIndex, 1);
        QCOMPARE(pPtz->m_lChnId, kDome);
        // Bound as "Window2", the panel shows the camera's own name once it has read the channel.
        QCOMPARE(pPtz->GetTitle(), QStringLiteral("PTZ Dome"));
        // An idle window hides the panel but keeps it open.
        page.grid->SetSelPane(0);
        QVERIFY(!pPtz->isVisible());
        QVERIFY(pPtz->m_bOpen);
        page.grid->SetSelPane(1);
        QVERIFY(pPtz->isVisible());
        // The same request again closes it.
        page.grid->OnShowPtz(1);
        QVERIFY(!pPtz->isVisible());
        QVERIFY(!pPtz->m_bOpen);
    }

    // Switching layouts back and forth keeps what the windows play; a window that keeps its
    // place is not hidden and shown again on the way.
    void layoutSwitchesKeepThePlayingWindows()
    {
        LoggedInSite site;
        Page page(0);
        QVERIFY(QTest::qWaitForWindowExposed(&page.host));
        // A failure inside PlayFirstFour returns only from the helper, so the test stops here
        // itself.
        PlayFirstFour(page.grid);
        if (QTest::currentTestFailed())
            return;
        N_HWND handles[4] = {};
        int nHides = 0;
        // Counts Hide events on windows 0 to 3. Returning false lets every event through
        // unchanged.
        struct HideCounter : QObject
        {
            int* pCount;
            explicit HideCounter(int* p) : pCount(p) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Hide)
                    ++*pCount;
                return false;
            }
        } counter(&nHides);
        for (int i = 0; i < 4; ++i) {
            handles[i] = page.grid->GetPane(i)->GetPlayWnd();
            page.grid->GetPane(i)->installEventFilter(&counter);
        }

        struct Step
        {
            int nLayout;
            int nVisible;
        };
        // Each step pairs a layout with its visible count: 20 shows 64, 3 shows 4 and 11 shows 9.
        // From the first step on, all 64 windows exist.
        const Step steps[] = {{20, 64}, {3, 4}, {20, 64}, {11, 9}, {3, 4}};
        for (const Step& st : steps) {
            page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(st.nLayout));
            QCOMPARE(page.Visible(), st.nVisible);
            QCOMPARE(page.Existing(), 64);
        }
        // Windows 0 to 3 stay in view in every step, so none of them is hidden even once.
        QCOMPARE(nHides, 0);
        for (int i = 0; i < 4; ++i) {
            VideoPlay* p = page.grid->GetPane(i);
            QCOMPARE(p->GetPlayWnd(), handles[i]);
            QCOMPARE(page.grid->GetWndTable()[i], handles[i]);
            // The last step is layout 3, two by two, where window i sits at column i%2, row i/2;
            // window 3 is at (1,1).
            QCOMPARE(page.Cell(i), QPoint(i % 2, i / 2));
            QTRY_VERIFY(p->GetPlayStatus().bPlaying);
            QCOMPARE(p->GetPlayStatus().lChnId, kFirstFour[i]);
        }
        // The one-window layout keeps the first window only; the others come back playing.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(0));
        QCOMPARE(page.Visible(), 1);
        // Layout 0 hides windows 1 to 3, once each.
        QCOMPARE(nHides, 3);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(3));
        QCOMPARE(page.Visible(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(page.grid->GetPane(i)->GetPlayStatus().lChnId, kFirstFour[i]);
    }

    // The PTZ panel is made when first opened; windows made before and after it hear it close.
    void ptzPanelMadeLateReachesEveryWindow()
    {
        LoggedInSite site;
        Page page(0);
        VideoPlay* p = page.grid->GetPane(1);
        p->PlayChannel(kDome, 255);
        QTRY_VERIFY(p->IsPtzEnabled());
        // No panel exists before the first open.
        QVERIFY(!page.host.findChild<VideoPtz*>());
        page.grid->OnShowPtz(1);
        VideoPtz* pPtz = page.host.findChild<VideoPtz*>();
        QVERIFY(pPtz);
        QCOMPARE(page.grid->GetPtzPanel(), pPtz);
        QVERIFY(pPtz->isVisible());
        // Nine windows: five of them made after the panel.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        // The grid's ptzOpened must reach all nine windows, those made before the panel and those
        // made after it.
        emit page.grid->ptzOpened();
        for (int i = 0; i < 9; ++i)
            QVERIFY(page.grid->GetPane(i)->GetPtzMgr()->IsPtzOpened());
        // The panel's own close signal must also reach all nine.
        emit pPtz->ptzClosed();
        for (int i = 0; i < 9; ++i)
            QVERIFY(!page.grid->GetPane(i)->GetPtzMgr()->IsPtzOpened());
    }

    // Video painted into the windows of a shown grid moves, window by window.
    void playingGridShowsLiveVideo()
    {
        LoggedInSite site;
        Page page(0);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        QVERIFY(QTest::qWaitForWindowExposed(&page.host));
        PlayFirstFour(page.grid);
        if (QTest::currentTestFailed())
            return;
        // The first wait lets frames begin. The second grab, 400 ms later, must differ only where
        // video plays.
        QTest::qWait(100);
        const QImage first = page.grid->grab().toImage();
        QTest::qWait(400);
        const QImage second = page.grid->grab().toImage();
        for (int i = 0; i < 9; ++i) {
            VideoPlay* p = page.grid->GetPane(i);
            // Each window's rectangle in grid coordinates cuts the same region from both grabs.
            const QRect rc(p->mapTo(page.grid, QPoint(0, 0)), p->size());
            const bool bMoved = first.copy(rc) != second.copy(rc);
            // Only windows 0 to 3 play, so windows 4 to 8 stay still.
            QCOMPARE(bMoved, i < 4);
        }
    }

    void freeWindowForASinglePlay()
    {
        LoggedInSite site;
        Page page(0);
        // With nothing playing, the free window is the first, 0.
        QCOMPARE(page.grid->GetFreePane(), 0);
        VideoPlay* p0 = page.grid->GetPane(0);
        p0->PlayChannel(kLobby, 255);
        QTRY_VERIFY(p0->GetPlayStatus().bPlaying);
        QCOMPARE(page.grid->GetFreePane(), 1);
        page.grid->SetSelPane(3);
        // A selected idle window is preferred, giving 3. Selecting the busy window 0 falls back to
        // the first idle window, 1.
        QCOMPARE(page.grid->GetFreePane(), 3);
        page.grid->SetSelPane(0);
        QCOMPARE(page.grid->GetFreePane(), 1);
    }

    void gridAsAView()
    {
        LoggedInSite site;
        Page page(0);
        VideoPlay* p = page.grid->GetPane(2);
        // Stream 0 is requested here and read back as m_nStream.
        p->PlayChannel(kLobby, 0);
        QTRY_VERIFY(p->GetPlayStatus().bPlaying);
        CViewBean view;
        view.m_lId = 77;
        // An entry at key 70, past the grid's 64 windows, must not survive, since the result holds
        // exactly 64 entries.
        view.m_mapRes[70] = CViewRes();
        // GetCurView refills the map and the layout but keeps the caller's view id, 77.
        page.grid->GetCurView(view);
        QCOMPARE(int(view.m_mapRes.size()), 64);
        QCOMPARE(int(view.m_enLayout), 3);
        QCOMPARE(view.m_lId, COMMON_ID(77));
        QCOMPARE(view.m_mapRes[2].m_lChnId, kLobby);
        QCOMPARE(view.m_mapRes[2].m_nStream, 0);
        for (int i = 0; i < 64; ++i) {
            if (i != 2)
                QCOMPARE(view.m_mapRes[i].m_lChnId, CHN_ID(0));
        }
    }

    // "Snapshot All": windows that show video take a picture, idle ones do not; in manual mode
    // the pictures go to the dialog while it is open, and the operator's format comes back.
    void snapshotOfAllWindows_data()
    {
        QTest::addColumn<int>("nMode");
        QTest::newRow("automatic") << 0;
        QTest::newRow("manual") << 1;
    }

    void snapshotOfAllWindows()
    {
        QFETCH(int, nMode);
        LoggedInSite site;
        CServiceManager* pSvc = CServiceManager::GetInstance();
        CSnapshotParam param;
        QCOMPARE(pSvc->GetSysConfig(SYS_CFG_SNAPSHOT, param), 0);
        param.m_nSnapMode = nMode;
        param.m_nFormat = 1;
        // Mode and format are written to the service before the Page is built. Format 1 lets the
        // test see it turn to 0 while the manual dialog is open and come back afterwards.
        QCOMPARE(pSvc->SetSysConfig(SYS_CFG_SNAPSHOT, param), 0);
        Page page(0);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        page.grid->GetPane(0)->PlayChannel(kLobby, 255);
        page.grid->GetPane(2)->PlayChannel(kDome, 255);
        QTRY_VERIFY(page.grid->GetPane(0)->GetPlayStatus().bPlaying);
        QTRY_VERIFY(page.grid->GetPane(2)->GetPlayStatus().bPlaying);
        // One counter per window 0 to 3, of which only windows 0 and 2 play.
        QVector<int> vecSnaps(4, 0);
        for (int i = 0; i < 4; ++i) {
            // The counts are compared right after OnClickSnapAll returns, so each picture must be
            // reported before it returns. Each reported file must exist on disk.
            connect(page.grid->GetPane(i), &VideoPlay::snap_finished, this, [&vecSnaps, i](QString& strFile) {
                QVERIFY(QFileInfo::exists(strFile));
                ++vecSnaps[i];
            });
        }

        int nCollected = -1;
        bool bFlagged = false;
        int nFormatDuring = -1;
        if (nMode == 1) {
            // The zero timer runs inside the modal dialog's event loop, after OnClickSnapAll has
            // opened it.
            QTimer::singleShot(0, [&] {
                auto* pDlg = qobject_cast<ManualSnap*>(QApplication::activeModalWidget());
                if (!pDlg)
                    return; // the test then fails on what was not collected
                // Always close the dialog, so that a failure cannot hang the test.
                QTest::qWaitFor([&] { return pDlg->Items().size() >= 2; }, 30000);
                nCollected = pDlg->Items().size();
                // Idle window 1 is flagged for manual snapping while the dialog is open.
                bFlagged = page.grid->GetPane(1)->IsManualSnap();
                CSnapshotParam during;
                pSvc->GetSysConfig(SYS_CFG_SNAPSHOT, during);
                nFormatDuring = during.m_nFormat;
                // Rejecting ends the modal loop, so OnClickSnapAll can return.
                pDlg->reject();
            });
        }
        page.grid->OnClickSnapAll();

        if (nMode == 1) {
            QCOMPARE(nCollected, 2);
            QVERIFY(bFlagged);
            // While the dialog is open, the stored format reads 0.
            QCOMPARE(nFormatDuring, 0);
            for (int i = 0; i < 4; ++i)
                QVERIFY(!page.grid->GetPane(i)->IsManualSnap());
        }
        // Windows 0 and 2 took exactly one picture each, and the idle windows took none.
        QCOMPARE(vecSnaps, QVector<int>({1, 0, 1, 0}));
        CSnapshotParam after;
        QCOMPARE(pSvc->GetSysConfig(SYS_CFG_SNAPSHOT, after), 0);
        // The operator's format 1 is back once the run ends.
        QCOMPARE(after.m_nFormat, 1);
    }
};

TORVEL_TEST_MAIN(TestVideoManager)
#include "tst_video_manager.moc"
