// The playback page as the operator reaches it: the main window's Playback button opens page 5;
// two checked cameras and yesterday, Search, and both windows play while the timeline's play
// line moves.

#include "TestMain.h"
#include "frame.h"

#include "custom_calendar.h"
#include "custom_tab_widget.h"
#include "frame_title.h"
#include "play_back_form.h"
#include "play_back_timeline_form.h"
#include "playback_video_chn_panel.h"
#include "video_manager.h"
#include "video_play.h"
#include "video_playback_mgr.h"

#include "TestSite.h"

#include <QPushButton>
#include <QtTest>

// Opens the playback page inside the full main window instead of a standalone page, and plays two
// cameras from it. The Frame is shown, its tab slot is called with 2, and the test checks that the
// title's tab widget and the frame's page table both reach page 5, which must be a PlayBackForm.
// The page's parts are found by object name. Two named cameras and yesterday noon are set, then
// Search is clicked. Both grid windows must play their channels, show changing pictures, and move
// the timeline's play time forward within yesterday. The logged-in site member is needed by every
// slot.
class TestPlaybackMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // If the site is not logged in, QtTest skips every slot after this one.
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }

    void searchFromTheMainWindowPlaysBothCameras()
    {
        Frame frame;
        frame.resize(1600, 900);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The slot takes 2 but the page that opens is 5. The comparison below fixes that mapping.
        frame.showTab_slot(2);
        auto* pTitle = frame.findChild<FrameTitle*>(QStringLiteral("title"));
        QVERIFY(pTitle != nullptr);
        QCOMPARE(static_cast<int>(pTitle->m_pTabWidget->GetCurrentTab()), 5);
        // If the page at index 5 is not a PlayBackForm, qobject_cast gives null and the next check
        // fails.
        auto* pPage = qobject_cast<PlayBackForm*>(frame.GetPage(static_cast<TAB_PAGE_E>(5)));
        QVERIFY(pPage != nullptr);
        QTRY_VERIFY(pPage->isVisible());

        // Object names come from the page's form. A renamed widget makes the combined check below
        // fail.
        auto* pTree = pPage->findChild<PlaybackVideoChnPanel*>(QStringLiteral("oGroupPanel"));
        auto* pCalendar = pPage->findChild<CustomCalendar*>(QStringLiteral("oCalendar"));
        // The Search button carries its style-sheet name.
        auto* pSearch = pPage->findChild<QPushButton*>(QStringLiteral("btnPublic"));
        auto* pGrid = pPage->findChild<VideoManager*>(QStringLiteral("oVideoPlay"));
        auto* pTimeline = pPage->findChild<PlayBackTimelineForm*>(QStringLiteral("oSearchResult"));
        QVERIFY(pTree && pCalendar && pSearch && pGrid && pTimeline);

        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID c2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        pTree->SetCheckedItems({c1, c2}, TREE_NODE_CAMERA, true);
        const QDate yesterday = QDate::currentDate().addDays(-1);
        pCalendar->SetDateTime(QDateTime(yesterday, QTime(12, 0)));
        QTest::mouseClick(pSearch, Qt::LeftButton);

        VideoPlay* w0 = pGrid->GetPane(0);
        VideoPlay* w1 = pGrid->GetPane(1);
        // Both windows must report playing within ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(w0->GetPlayStatus().bPlaying != 0 && w1->GetPlayStatus().bPlaying != 0, 10000);
        QCOMPARE(w0->GetPlaybackMgr()->m_lChnId, c1);
        QCOMPARE(w1->GetPlaybackMgr()->m_lChnId, c2);
        const QImage first0 = w0->grab().toImage();
        const QImage first1 = w1->grab().toImage();
        // Pictures that differ between grabs show that frames are arriving, not only that a flag
        // is set.
        QTRY_VERIFY_WITH_TIMEOUT(w0->grab().toImage() != first0 && w1->grab().toImage() != first1, 3000);
        int t0 = 0;
        // The comma expression reads the play time again on every retry before testing it.
        QTRY_VERIFY_WITH_TIMEOUT((pTimeline->GetPlayTime(t0), t0 > 0), 3000);
        int t1 = t0;
        QTRY_VERIFY_WITH_TIMEOUT((pTimeline->GetPlayTime(t1), t1 > t0), 3000);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(t1).date(), yesterday);
        // Closes every window before the Frame on the stack is destroyed.
        pPage->OnCloseAll();
    }

private:
    testsupport::LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestPlaybackMainWindow)
#include "tst_playback_main_window.moc"
