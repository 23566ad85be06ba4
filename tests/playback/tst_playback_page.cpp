// The playback page: the panels of each playback type, the Search road (which windows get which
// channels, when the grid grows), the range checks of the range queries, the selected window's
// reports and the close of the page.

#include "TestMain.h"
#include "play_back_form.h"
#include "ui_play_back_form.h"

#include "TestSite.h"
#include "UiWatch.h"
#include "playback_custom_tag.h"
#include "playback_file_view.h"
#include "playback_lock_detail.h"
#include "playback_lock_file.h"
#include "playback_right_panel.h"
#include "playback_tag_view.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "record_download.h"
#include "smart_search.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "video_playback_mgr.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QDialog>
#include <QTreeView>

#include <QSignalSpy>
#include <QtTest>
#include <functional>

using testsupport::LoggedInSite;

// Tests PlayBackForm on its own, with a new page for each test. init builds the page with 1 as its
// first argument, sizes it to 1600 by 900 and waits until it is exposed. cleanup stops the UI
// watching, destroys the page, clears simulated faults and writes back any channel abilities that
// RestrictDownload changed. The slots cover panel layouts per source and type, how Search spreads
// channels over windows, range and count limits, full screen, sync play, tags, locks, clip marks,
// download rights, source switching, the calendar's channel set and smart search. Private helpers
// read camera rows from the tree model and count tags through the site service.
class TestPlayBackForm : public QObject
{
    Q_OBJECT

private slots:
    // Every slot talks to the site service, so a failed login stops the run here.
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    void init()
    {
        // A new page per test keeps the sync flags, type, layout and checks of one test out of the
        // next.
        m_pPage = std::make_unique<PlayBackForm>(1, nullptr);
        m_pPage->resize(1600, 900);
        m_pPage->show();
        // Child isVisible checks only hold once the top-level page is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    }
    void cleanup()
    {
        testsupport::StopWatching();
        // The page is destroyed before faults are cleared and abilities restored.
        m_pPage.reset();
        SimControl::ClearFaults();
        // Each saved ability is the value read before that channel's first change, so the channel
        // goes back to its starting rights however many times a test changed it.
        for (auto it = m_mapAbility.cbegin(); it != m_mapAbility.cend(); ++it)
            SimControl::SetChannelAbility(it.key(), it.value());
        m_mapAbility.clear();
    }

    void panelsByType_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("type");
        // timeline, calendar, time range, grid, right panel
        QTest::addColumn<QString>("shown");
        // In each shown string, index 1 holds C for the calendar or R for the time range, so every
        // row expects exactly one of the two. A '-' marks a hidden panel.
        QTest::newRow("normal") << 2 << 0 << "TCGR";
        QTest::newRow("events") << 2 << 1000 << "-RGR";
        QTest::newRow("analysis") << 2 << 3000 << "-RGR";
        QTest::newRow("tags") << 2 << 100 << "-RGR";
        QTest::newRow("local recordings") << 8 << 2000 << "-RGR";
        // Local pictures hide the grid. The picture panel is checked against the type instead of
        // the string.
        QTest::newRow("local pictures") << 8 << 2001 << "-R-R";
        // Smart search is the only row that keeps the timeline and grid but hides the right panel.
        QTest::newRow("smart") << 2 << 300 << "TCG-";
    }
    void panelsByType()
    {
        QFETCH(int, source);
        QFETCH(int, type);
        QFETCH(QString, shown);
        Ui::PlayBackForm* ui = m_pPage->ui;
        // Both apply calls take only the type, so the source is set on the field first for the
        // tree and the source panels to read.
        m_pPage->m_nRecordSource = source;
        m_pPage->m_nPlaybackType = type;
        m_pPage->ApplyPlaybackType(type);
        m_pPage->ApplyTypeLayout(type);
        QCOMPARE(ui->oSearchResult->isVisible(), shown[0] == 'T');
        QCOMPARE(ui->oCalendar->isVisible(), shown[1] == 'C');
        QCOMPARE(ui->oTimeRange->isVisible(), shown[1] == 'R');
        QCOMPARE(ui->oVideoPlay->isVisible(), shown[2] == 'G');
        QCOMPARE(ui->oPicturePanel->isVisible(), type == 2001);
        QCOMPARE(ui->oRightPanel->isVisible(), shown[3] == 'R');
        // The radio buttons show only for source 8 and the record type frame only for other
        // sources, so the two never show together.
        QCOMPARE(ui->oRadioBtnPanel->isVisible(), source == 8);
        QCOMPARE(ui->oFrameRcdType->isVisible(), source != 8);
        // The tree lists the channels of the source at once.
        QCOMPARE(ui->oGroupPanel->m_nRecordSource, source);
        QVERIFY(ui->oPlayCtrl->isVisible());
    }

    void badTypeChangesNothing()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        m_pPage->m_nPlaybackType = 4711;
        // The unknown type goes straight to UpdateLayout. The default layout must stay, and the
        // log must name the value.
        m_pPage->UpdateLayout();
        QVERIFY(ui->oSearchResult->isVisible());
        QVERIFY(ui->oCalendar->isVisible());
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid playback type [4711]")));
    }

    void searchFillsWindowsFromTheSelectedOne_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("lastFilled");
        QTest::addColumn<int>("windowsShown");
        // From window 12, eight channels can only fill windows 12 to 15, so the last four are
        // dropped and the grid grows to 16 windows. From window 0, three channels fill windows 0
        // to 2 and a four-window grid is enough.
        QTest::newRow("window 12, eight channels") << 12 << 8 << 15 << 16;
        QTest::newRow("window 0, three channels") << 0 << 3 << 2 << 4;
    }
    void searchFillsWindowsFromTheSelectedOne()
    {
        QFETCH(int, selected);
        QFETCH(int, channels);
        QFETCH(int, lastFilled);
        QFETCH(int, windowsShown);
        const QStringList names{"Lobby Entrance", "Parking Lot", "Server Room", "Loading Dock",
                                "PTZ Dome",       "Aisle 1",     "Aisle 2",     "Yard"};
        QList<CHN_ID> lstChn;
        for (int i = 0; i < channels; ++i)
            lstChn << testsupport::VideoChannelNamed(names[i]);
        QVERIFY(!lstChn.contains(0));
        PlaybackVideoManager* pGrid = m_pPage->ui->oVideoPlay;
        pGrid->SetSelPane(selected);
        m_pPage->SearchRecords(lstChn);
        for (int n = 0; n < 16; ++n) {
            // Inside the filled range, window n expects channel n - selected, and every other
            // window expects -1. For example, with selected 12, window 13 expects lstChn[1] and
            // window 11 expects -1.
            const CHN_ID lExpected = n >= selected && n <= lastFilled ? lstChn[n - selected] : -1;
            // A controller takes its channel with the search's answer.
            QTRY_COMPARE(pGrid->GetPane(n)->GetPlaybackMgr()->m_lChnId, lExpected);
        }
        // GridWndCount turns the grid's layout value into its number of windows.
        QCOMPARE(VideoManager::GridWndCount(pGrid->GetLayout()), windowsShown);
        // The first channel becomes the page's current channel, whichever window it landed in.
        QCOMPARE(m_pPage->m_lCurChnId, lstChn.first());
    }

    void rangeQueries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("message");
        // 604800 seconds is seven days. Exactly one week is accepted and one second more is
        // refused. A zero span is refused for both event and local queries.
        QTest::newRow("events, one week") << 1000 << 604800 << QString();
        QTest::newRow("events, a second more") << 1000 << 604801 << "The search time should not exceed one week.";
        QTest::newRow("events, equal") << 1000 << 0 << "The start time should be earlier than the end time.";
        // A 30-day local range is accepted, so these rows apply the one-week limit to the event
        // query only.
        QTest::newRow("local, a month") << 2000 << 30 * 86400 << QString();
        QTest::newRow("local, equal") << 2000 << 0 << "The start time should be earlier than the end time.";
    }
    void rangeQueries()
    {
        QFETCH(int, type);
        QFETCH(int, span);
        QFETCH(QString, message);
        testsupport::Messages msgs;
        Ui::PlayBackForm* ui = m_pPage->ui;
        m_pPage->m_nPlaybackType = type;
        // The range starts ten days back at 08:00 so it lies wholly in the past.
        const QDateTime begin(QDate::currentDate().addDays(-10), QTime(8, 0));
        ui->oStartTime->setDateTime(begin);
        ui->oEndTime->setDateTime(begin.addSecs(span));
        QList<CHN_ID> lstChn{testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"))};
        // Type 1000 goes through the alarm query. The other types in the table go through the
        // local query.
        if (type == 1000)
            m_pPage->SearchAlarmRecords(lstChn);
        else
            m_pPage->SearchLocalRecords(lstChn);
        // The lists must match exactly: one message when refused, none when accepted.
        QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
        // An accepted query marks its channels in use.
        QCOMPARE(ui->oGroupPanel->m_lstInUseChn.contains(lstChn.first()), message.isEmpty());
    }

    void reportsOfOtherWindowsOnlyMarkChannels()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        VideoPlaybackMgr* m3 = ui->oVideoPlay->GetPane(3)->GetPlaybackMgr();
        // Window 3 gets the channel by hand while window 1 is selected, so the report below comes
        // from a window that is not selected.
        m3->m_lChnId = lChn;
        ui->oVideoPlay->SetSelPane(1);
        m_pPage->m_oCurDate = QDate::currentDate();
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        CRecordBean rec;
        rec.lChnId = lChn;
        // The record covers 01:00 to 01:10 of the page's current date, the end being 600 seconds
        // after the start.
        rec.lBeginTime = static_cast<N_TIME_T>(QDateTime(m_pPage->m_oCurDate, QTime(1, 0)).toSecsSinceEpoch());
        rec.lEndTime = rec.lBeginTime + 600;
        records[RECORD_SRC_DEVICE].push_back(rec);
        // The last argument names the reporting window. For window 3 the file view must not show
        // the records, yet the tree still marks the channel in use.
        m_pPage->OnRefreshRecord(m_pPage->m_oCurDate, &records, 3);
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> shown;
        ui->oRightPanel->m_pFileView->GetRecordMap(shown);
        QVERIFY(!shown.contains(lChn));
        QVERIFY(ui->oGroupPanel->m_lstInUseChn.contains(lChn));

        // The selected window's result for another date shows in type 1000 only.
        VideoPlaybackMgr* m1 = ui->oVideoPlay->GetPane(1)->GetPlaybackMgr();
        m1->m_lChnId = lChn;
        const QDate other = m_pPage->m_oCurDate.addDays(-2);
        m_pPage->OnRefreshRecord(other, &records, 1);
        ui->oRightPanel->m_pFileView->GetRecordMap(shown);
        QVERIFY(!shown.contains(lChn));
        m_pPage->m_nPlaybackType = 1000;
        m_pPage->OnRefreshRecord(other, &records, 1);
        ui->oRightPanel->m_pFileView->GetRecordMap(shown);
        // The view must hold this channel as its only key.
        QCOMPARE(shown.keys(), QList<CHN_ID>{lChn});
    }

    void closingThePageRestoresTheStart()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        // The page is first moved away from its start state: layout 0, window 0 selected, sync on
        // at 4x, and the tree on source 8.
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(0));
        ui->oVideoPlay->SetSelPane(0);
        m_pPage->m_bSync = true;
        m_pPage->m_enSyncSpeed = PLAYBACK_SPEED_4X;
        ui->oGroupPanel->m_nRecordSource = 8;
        // Closing must reset the type, tree source, grid, selection and sync state. It must also
        // set the time range to span the whole day.
        m_pPage->OnClosePage();
        QCOMPARE(m_pPage->m_nPlaybackType, 0);
        QCOMPARE(ui->oGroupPanel->m_nRecordSource, 2);
        QCOMPARE(VideoManager::GridWndCount(ui->oVideoPlay->GetLayout()), 4);
        QCOMPARE(ui->oVideoPlay->GetSelPaneIndex(), 0);
        QVERIFY(!m_pPage->m_bSync);
        QCOMPARE(m_pPage->m_enSyncSpeed, PLAYBACK_SPEED_NORMAL);
        QCOMPARE(ui->oStartTime->dateTime().time(), QTime(0, 0, 0));
        QCOMPARE(ui->oEndTime->dateTime().time(), QTime(23, 59, 59));
    }

    void dividerHidesAndShowsTheRightPanel()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        QVERIFY(ui->oRightPanel->isVisible());
        // The divider is checkable. Checked means the right panel is hidden, and a second click
        // shows it again.
        ui->oDivider->click();
        QVERIFY(!ui->oRightPanel->isVisible());
        QVERIFY(ui->oDivider->isChecked());
        ui->oDivider->click();
        QVERIFY(ui->oRightPanel->isVisible());
    }

    void syncRoundReachesTheLayoutOnly()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(11)); // 3 x 3
        QCOMPARE(VideoManager::GridWndCount(ui->oVideoPlay->GetLayout()), 9);
        // Sync is switched on before the round time is sent.
        m_pPage->OnSyncPlay(true);
        QList<QSignalSpy*> spies;
        // Spies go on all 16 controllers, including the seven that the 3 x 3 layout hides.
        for (int n = 0; n < 16; ++n)
            spies << new QSignalSpy(ui->oVideoPlay->GetPane(n)->GetPlaybackMgr(), &VideoPlaybackMgr::sig_setsync);
        m_pPage->OnSyncPlayTime(RECORD_SRC_DEVICE, 1760000000, 5);
        for (int n = 0; n < 16; ++n)
            QCOMPARE(spies[n]->count() > 0, n < 9);
        // The spies were made with new and are owned by the test, so they are deleted here.
        qDeleteAll(spies);
    }

    void speedWithAnIdleWindowBecomesTheSyncSpeed()
    {
        // A fresh page plays nothing, so the requested speed is stored as the sync speed.
        m_pPage->OnChangeSpeed(PLAYBACK_SPEED_2X);
        QCOMPARE(m_pPage->m_enSyncSpeed, PLAYBACK_SPEED_2X);
    }

    void stopAndCloseAllInSync()
    {
        m_pPage->OnSyncPlay(true);
        // The stopped flag is cleared before each call, so each call is shown to set it on its
        // own.
        m_pPage->m_bSyncStopped = false;
        m_pPage->OnStop();
        QVERIFY(m_pPage->m_bSyncStopped);
        QVERIFY(m_pPage->m_bSync);
        m_pPage->m_bSyncStopped = false;
        m_pPage->OnCloseAll();
        QVERIFY(m_pPage->m_bSyncStopped);
        // Closing every window sets the stopped flag but leaves sync mode on. The log line shows
        // the record data was cleared.
        QVERIFY(m_pPage->m_bSync);
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("PlayBackForm::ClearRecordData")));
    }

    void fullScreenBarAutoHide()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        // Argument 1 of sig_full_screen carries the on or off state. Argument 0 carries a page
        // value.
        QSignalSpy full(m_pPage.get(), &PageForm::sig_full_screen);
        // The panels hide at once, but the signal may come later, so it is awaited with QTRY.
        m_pPage->OnFullScreen();
        QVERIFY(!ui->oLeftPanel->isVisible());
        QVERIFY(!ui->oPlayCtrl->isVisible());
        QTRY_COMPARE(full.count(), 1);
        QCOMPARE(full.at(0).at(1).toBool(), true);

        // A movement in a window brings the bar back; 16 quiet ticks hide it again.
        emit ui->oVideoPlay->GetPane(2)->mouse_move_in_pane();
        QVERIFY(ui->oPlayCtrl->isVisible());
        QVERIFY(ui->oSearchResult->isVisible());
        // The pointer is moved to 0,0, off the bar, so that the ticks count as quiet. The loop
        // stops one tick short to show the bar survives 15.
        QCursor::setPos(0, 0);
        for (int i = 0; i < 15; ++i)
            m_pPage->OnShowPanelTimeout();
        QVERIFY(ui->oPlayCtrl->isVisible());
        m_pPage->OnShowPanelTimeout();
        QVERIFY(!ui->oPlayCtrl->isVisible());

        // With the pointer resting on the bar it stays.
        emit ui->oVideoPlay->GetPane(2)->mouse_move_in_pane();
        // The pointer is placed on the bar's centre in global coordinates. Forty ticks, far more
        // than the 16 that hide it otherwise, leave the bar shown.
        QCursor::setPos(ui->oPlayCtrl->mapToGlobal(ui->oPlayCtrl->rect().center()));
        for (int i = 0; i < 40; ++i)
            m_pPage->OnShowPanelTimeout();
        QVERIFY(ui->oPlayCtrl->isVisible());

        // Escape leaves.
        QTest::keyRelease(m_pPage.get(), Qt::Key_Escape);
        QVERIFY(!m_pPage->m_bFullScreen);
        QVERIFY(ui->oLeftPanel->isVisible());
        // The last emission carries false, meaning full screen was left.
        QCOMPARE(full.last().at(1).toBool(), false);
    }

    void escapeOutsideFullScreenDoesNothing()
    {
        // Outside full screen, Escape changes nothing, and a window's mouse move does not start
        // the panel timer.
        QTest::keyRelease(m_pPage.get(), Qt::Key_Escape);
        QVERIFY(!m_pPage->m_bFullScreen);
        emit m_pPage->ui->oVideoPlay->GetPane(0)->mouse_move_in_pane();
        QVERIFY(!m_pPage->m_pPanelTimer->isActive());
    }

    void dialogPageBindsItsOwnScreen()
    {
        QDialog dialog;
        // The dialog owns the page as its parent, so no delete is needed. The first argument
        // becomes the grid's screen id.
        auto* pPage = new PlayBackForm(10, &dialog);
        QCOMPARE(pPage->ui->oVideoPlay->GetScreenId(), 10);
        QSignalSpy full(pPage, &PageForm::sig_full_screen);
        pPage->OnFullScreen();
        QTRY_COMPARE(full.count(), 1);
        // A page inside a dialog reports no tab page when it enters full screen.
        QCOMPARE(full.at(0).at(0).value<TAB_PAGE_E>(), TAB_PAGE_NONE);
        pPage->OnFullScreen();
    }

    void tooManyChannelsKeepsTheFirst16()
    {
        testsupport::Messages msgs;
        Ui::PlayBackForm* ui = m_pPage->ui;
        // Every video channel of the demo site (18) is checked; tree order decides the first 16.
        QList<qint64> lstAll;
        std::list<DEV_ID> lstDev;
        m_site.svc()->DevGetDeviceList(0, lstDev);
        for (DEV_ID lDev : lstDev) {
            std::list<CChannelBean> lst;
            m_site.svc()->DevGetChannelList(lDev, 0, 6, lst);
            for (const CChannelBean& chn : lst)
                lstAll << chn.m_lChnId;
        }
        ui->oGroupPanel->SetCheckedItems(lstAll, TREE_NODE_CAMERA, true);
        QList<CHN_ID> lstChecked;
        ui->oGroupPanel->GetCheckedChannels(lstChecked, false);
        const QList<CHN_ID> lstChosen = m_pPage->GetSelIdList();
        // More than 16 checks are needed for the cut to be tested. GetSelIdList keeps the first 16
        // in tree order and shows one message.
        QVERIFY(lstChecked.size() > 16);
        QCOMPARE(lstChosen, lstChecked.mid(0, 16));
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Up to 16 video channels are allowed at a time.")});
    }

    void searchPlaysTheCheckedCameras()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID c2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        ui->oGroupPanel->SetCheckedItems({c1, c2}, TREE_NODE_CAMERA, true);
        const QDate yesterday = QDate::currentDate().addDays(-1);
        ui->oCalendar->SetDateTime(QDateTime(yesterday, QTime(12, 0)));
        // Clicking the button goes through the same Search path an operator uses.
        ui->btnQuery->click();

        VideoPlay* w0 = ui->oVideoPlay->GetPane(0);
        VideoPlay* w1 = ui->oVideoPlay->GetPane(1);
        // Both windows must report playing within ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(w0->GetPlayStatus().bPlaying != 0 && w1->GetPlayStatus().bPlaying != 0, 10000);
        QCOMPARE(w0->GetPlaybackMgr()->m_lChnId, c1);
        QCOMPARE(w1->GetPlaybackMgr()->m_lChnId, c2);
        QCOMPARE(m_pPage->m_oCurDate, yesterday);
        // Both pictures move, and the timeline's play line follows the selected window.
        const QImage first0 = w0->grab().toImage();
        const QImage first1 = w1->grab().toImage();
        QTRY_VERIFY_WITH_TIMEOUT(w0->grab().toImage() != first0 && w1->grab().toImage() != first1, 3000);
        int t0 = 0;
        // The comma expression reads the play time again on every retry.
        QTRY_VERIFY_WITH_TIMEOUT((ui->oSearchResult->GetPlayTime(t0), t0 > 0), 3000);
        int t1 = t0;
        QTRY_VERIFY_WITH_TIMEOUT((ui->oSearchResult->GetPlayTime(t1), t1 > t0), 3000);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(t1).date(), yesterday);
        // The checks are spent; the channels are marked in use.
        QList<CHN_ID> lstChecked;
        // A false return is read as nothing left checked in the tree.
        QVERIFY(!ui->oGroupPanel->GetCheckedChannels(lstChecked, false));
        QTRY_VERIFY(ui->oGroupPanel->m_lstInUseChn.contains(c1) && ui->oGroupPanel->m_lstInUseChn.contains(c2));

        // Synchronised playback: both start from one time; a pause reaches every playing window,
        // also one the layout no longer shows.
        m_pPage->OnSyncPlay(true);
        // Turning sync on first stops both windows.
        QTRY_VERIFY(w0->GetPlayStatus().bPlaying == 0 && w1->GetPlayStatus().bPlaying == 0);
        const N_TIME_T lNoon = static_cast<N_TIME_T>(QDateTime(yesterday, QTime(12, 0)).toSecsSinceEpoch());
        // Both windows restart together from yesterday noon on device storage.
        m_pPage->OnPlaySyncRecord(lNoon, RECORD_SRC_DEVICE);
        QTRY_VERIFY_WITH_TIMEOUT(w0->GetPlayStatus().bPlaying != 0 && w1->GetPlayStatus().bPlaying != 0, 10000);
        // Layout 0 is set before the pause, so a window the new layout hides must still be paused.
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(0));
        m_pPage->OnPausePlay(false);
        QVERIFY(m_pPage->m_bSyncStopped);
        // A window reads its state from the library when asked.
        QTRY_VERIFY((w0->RefreshPlayStatus(), w1->RefreshPlayStatus(),
                     w0->GetPlayStatus().bPaused != 0 && w1->GetPlayStatus().bPaused != 0));
        m_pPage->OnCloseAll();
    }

    void viewSearchTakesChannelResourcesOnly()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID c2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        const CHN_ID c3 = testsupport::VideoChannelNamed(QStringLiteral("Server Room"));
        CViewBean view;
        // Layout 3 with resources in slots 0, 2 and 5. Slot 2 is a sequence that also carries c2.
        view.m_enLayout = VIDEO_LAYOUT_E(3);
        view.m_mapRes[0].m_lChnId = c1;
        // A sequence keeps a stale channel id of its own: it is no channel to search.
        view.m_mapRes[2].m_nResType = 1;
        view.m_mapRes[2].m_lSeqId = 1;
        view.m_mapRes[2].m_lChnId = c2;
        view.m_mapRes[5].m_lChnId = c3;
        m_pPage->OnViewRecordSearch(view);
        // Only channel resources are searched, packed in slot order: c1 goes to window 0, c3 to
        // window 1, and window 2 stays at -1.
        QTRY_COMPARE(ui->oVideoPlay->GetPane(0)->GetPlaybackMgr()->m_lChnId, c1);
        QTRY_COMPARE(ui->oVideoPlay->GetPane(1)->GetPlaybackMgr()->m_lChnId, c3);
        QCOMPARE(ui->oVideoPlay->GetPane(2)->GetPlaybackMgr()->m_lChnId, CHN_ID(-1));
        m_pPage->OnCloseAll();
    }

    // ---- tags, locks, clip marks and download ----

    void quickTagInSyncTagsEveryPlayingWindow_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("added");
        // Centre storage adds one tag per playing window, two in all. Device storage adds none and
        // logs that it is unsupported.
        QTest::newRow("centre storage") << int(RECORD_SRC_CENTER) << 2;
        QTest::newRow("device storage") << int(RECORD_SRC_DEVICE) << 0;
    }
    void quickTagInSyncTagsEveryPlayingWindow()
    {
        QFETCH(int, source);
        QFETCH(int, added);
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID c2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        const QDate yesterday = QDate::currentDate().addDays(-1);
        PlayInSync({c1, c2}, yesterday, RECORD_SRC_E(source));
        // Counts are taken per channel before tagging, so both the total and each channel's share
        // can be checked.
        const int nBefore1 = TagCount({c1}, yesterday);
        const int nBefore2 = TagCount({c2}, yesterday);
        int t = -1;
        // The tag is added only after the timeline reports a play time.
        QTRY_VERIFY_WITH_TIMEOUT((ui->oSearchResult->GetPlayTime(t), t > 0), 3000);
        m_pPage->OnQuickTag();
        const int nBefore = nBefore1 + nBefore2;
        if (added > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(TagCount({c1, c2}, yesterday), nBefore + added, 5000);
            // One per window, each on its own channel.
            QCOMPARE(TagCount({c1}, yesterday), nBefore1 + 1);
            QCOMPARE(TagCount({c2}, yesterday), nBefore2 + 1);
        } else {
            QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Dev tag record not support")));
            // A short wait lets any stray tag request arrive before the count is checked as
            // unchanged.
            QTest::qWait(200);
            QCOMPARE(TagCount({c1, c2}, yesterday), nBefore);
        }
        m_pPage->OnCloseAll();
    }

    void failedTagIsShown()
    {
        testsupport::Messages msgs;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const QDate yesterday = QDate::currentDate().addDays(-1);
        PlayInSync({c1}, yesterday, RECORD_SRC_CENTER);
        // Messages from starting playback are dropped, so only the tag failure counts.
        msgs.Clear();
        // Arms a simulated AvAddChnTag failure with a database error. The page must show that
        // error's text.
        SimControl::FailNext("AvAddChnTag", 1, SVC_ERR_DB_OPERATION);
        m_pPage->AddTagAt(QStringLiteral("TAG"),
                          static_cast<N_TIME_T>(QDateTime(yesterday, QTime(12, 0)).toSecsSinceEpoch()));
        QTRY_VERIFY(msgs.All().contains(TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)));
        m_pPage->OnCloseAll();
    }

    void playTagTimeStaysInTheTagsDay_data()
    {
        QTest::addColumn<QTime>("tag");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QTime>("played");
        // Forward play starts the given seconds before the tag: 12:00:00 becomes 11:59:30.
        // Backward play starts after it: 12:00:30.
        QTest::newRow("forward") << QTime(12, 0, 0) << 30 << int(PLAYBACK_SPEED_NORMAL) << QTime(11, 59, 30);
        // The start is clamped to the tag's day: 00:00:10 minus 30 seconds gives 00:00:00, and
        // 23:59:50 plus 30 seconds gives 23:59:59.
        QTest::newRow("forward, clamped") << QTime(0, 0, 10) << 30 << int(PLAYBACK_SPEED_NORMAL) << QTime(0, 0, 0);
        QTest::newRow("backward") << QTime(12, 0, 0) << 30 << int(PLAYBACK_SPEED_BACK_1X) << QTime(12, 0, 30);
        QTest::newRow("backward, clamped")
            << QTime(23, 59, 50) << 30 << int(PLAYBACK_SPEED_BACK_2X) << QTime(23, 59, 59);
        // With zero seconds before, the tag time itself is played whatever the speed.
        QTest::newRow("no seconds before") << QTime(8, 0, 0) << 0 << int(PLAYBACK_SPEED_2X) << QTime(8, 0, 0);
    }
    void playTagTimeStaysInTheTagsDay()
    {
        QFETCH(QTime, tag);
        QFETCH(int, before);
        QFETCH(int, speed);
        QFETCH(QTime, played);
        Ui::PlayBackForm* ui = m_pPage->ui;
        // A fixed date makes the day bounds independent of the date the test runs.
        const QDate day(2024, 3, 5);
        m_pPage->m_bSync = true;
        m_pPage->m_enSyncSpeed = PLAYBACK_SPEED_E(speed);
        ui->oSearchResult->SetSyncPlay(true);
        QSignalSpy spy(ui->oSearchResult, &PlayBackTimelineForm::playSyncRecord);
        m_pPage->OnPlayTagTime(static_cast<N_TIME_T>(QDateTime(day, tag).toSecsSinceEpoch()), before);
        // Exactly one playSyncRecord must be emitted, carrying the clamped time and centre storage
        // as its source.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<N_TIME_T>(), static_cast<N_TIME_T>(QDateTime(day, played).toSecsSinceEpoch()));
        QCOMPARE(spy.at(0).at(1).value<RECORD_SRC_E>(), RECORD_SRC_CENTER);
        m_pPage->OnSyncPlay(false);
    }

    void cancelledCustomTagStillResumes()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        m_pPage->m_bSync = true;
        m_pPage->m_bSyncStopped = false;
        ui->oSearchResult->m_enPlaySrc = RECORD_SRC_CENTER;
        bool bPausedMeanwhile = false;
        // The callback records the stopped flag while the dialog is up, then cancels the dialog.
        testsupport::WhenShown<PlaybackCustomTag>([&](PlaybackCustomTag* pDlg) {
            bPausedMeanwhile = m_pPage->m_bSyncStopped;
            pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        m_pPage->OnDetailTag();
        QVERIFY(bPausedMeanwhile);
        // Cancelling the dialog still resumes sync playback.
        QVERIFY(!m_pPage->m_bSyncStopped);
        m_pPage->OnSyncPlay(false);
    }

    void closedLockMarkStoresTheLock()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        const QDate yesterday = QDate::currentDate().addDays(-1);
        ui->oGroupPanel->SetCheckedItems({c1}, TREE_NODE_CAMERA, true);
        ui->oCalendar->SetDateTime(QDateTime(yesterday, QTime(12, 0)));
        ui->btnQuery->click();
        VideoPlay* w0 = ui->oVideoPlay->GetPane(0);
        // Waits until window 0 is playing and reports c1 as its channel.
        QTRY_VERIFY_WITH_TIMEOUT(w0->GetPlayStatus().bPlaying != 0 && w0->GetPlayStatus().lChnId == c1, 10000);
        const N_TIME_T lBegin = static_cast<N_TIME_T>(QDateTime(yesterday, QTime(10, 0, 0)).toSecsSinceEpoch());
        const int enSrc = w0->GetPlaybackMgr()->m_enPlaySrc;
        // Counts locked records for c1 within a day either side of 10:00 yesterday, on the source
        // window 0 plays from.
        auto locks = [&]() {
            RECORDLOCK_LIST lst;
            m_site.svc()->AvSearchLockedRecord(c1, lBegin - 86400, lBegin + 86400, enSrc, lst);
            return static_cast<int>(lst.size());
        };
        const int nBefore = locks();
        // The callback is set before the call that opens the dialog. OK accepts the lock.
        testsupport::WhenShown<PlaybackLockDetail>(
            [](PlaybackLockDetail* pDlg) { pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
        m_pPage->OnSetRecordLock(lBegin, lBegin + 60);
        QTRY_COMPARE_WITH_TIMEOUT(locks(), nBefore + 1, 5000);
        // The new lock is selected in the lock view and its header checked.
        CPlaybackLockInfo selected;
        QTRY_VERIFY(ui->oRightPanel->m_pLockView->GetSelectedLock(selected));
        QCOMPARE(selected.lBeginTime, lBegin);
        QCOMPARE(selected.lEndTime, lBegin + 60);
        QCOMPARE(selected.lChnId, c1);
        QPushButton* pLocked = nullptr;
        // The header buttons share the object name RecordFile and are told apart by their text.
        for (QPushButton* pBtn : ui->oRightPanel->findChildren<QPushButton*>(QStringLiteral("RecordFile"))) {
            if (pBtn->text() == QLatin1String("Locked Recordings"))
                pLocked = pBtn;
        }
        QVERIFY(pLocked && pLocked->isChecked());

        // Cancelled: no lock.
        testsupport::WhenShown<PlaybackLockDetail>(
            [](PlaybackLockDetail* pDlg) { pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
        m_pPage->OnSetRecordLock(lBegin + 600, lBegin + 660);
        // A wait of 300 ms gives a lock time to be stored before the count is checked as
        // unchanged.
        QTest::qWait(300);
        QCOMPARE(locks(), nBefore + 1);
        m_pPage->OnCloseAll();
    }

    void clipPressInAnotherWindowLeavesTheTimeline()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        // A fixed time so the mark's value can be compared exactly.
        const N_TIME_T t = static_cast<N_TIME_T>(QDateTime(QDate(2024, 3, 5), QTime(10, 0)).toSecsSinceEpoch());
        ui->oVideoPlay->SetSelPane(2);
        // Window 2 is selected and the timeline sits at t. With sync on, a window's mark takes the
        // synchronised time.
        ui->oSearchResult->SetPlayTime(t);
        m_pPage->m_bSync = true;
        // Window 2's own mark is on the timeline.
        ui->oSearchResult->m_lCutBeginTime = 1234;
        VideoPlaybackMgr* m5 = ui->oVideoPlay->GetPane(5)->GetPlaybackMgr();
        QSignalSpy spyMark(m5, &VideoPlaybackMgr::setDownloadBeginTime);
        m_pPage->OnRecordCut(true, 5);
        // Window 5 opened its mark at the synchronised play time; the timeline keeps window 2's.
        QCOMPARE(spyMark.count(), 1);
        QCOMPARE(spyMark.at(0).at(0).value<N_TIME_T>(), t);
        QCOMPARE(spyMark.at(0).at(1).toInt(), 5);
        QCOMPARE(ui->oSearchResult->m_lCutBeginTime, 1234);
        // The selected window's marks reach the timeline.
        m_pPage->OnSetDowStartTime(t, 2);
        QCOMPARE(ui->oSearchResult->m_lCutBeginTime, int(t));
        // An end mark from window 5 leaves the timeline's mark alone. One from window 2 resets it
        // to -1.
        m_pPage->OnSetDowEndTime(5);
        QCOMPARE(ui->oSearchResult->m_lCutBeginTime, int(t));
        m_pPage->OnSetDowEndTime(2);
        QCOMPARE(ui->oSearchResult->m_lCutBeginTime, -1);
        // A 16-window grid has windows 0 to 15, so window 16 is only logged as invalid.
        m_pPage->OnRecordCut(true, 16);
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid pane [16]")));
        m_pPage->m_bSync = false;
    }

    void downloadTakesWhatMayBeDownloaded_data()
    {
        QTest::addColumn<bool>("currentAllowed");
        QTest::addColumn<bool>("otherAllowed");
        QTest::addColumn<bool>("noChannel");
        // Rows vary whether c1, the played window's channel, and c2 may be downloaded. The last
        // row plays no channel at all.
        QTest::newRow("both allowed") << true << true << false;
        QTest::newRow("other refused") << true << false << false;
        QTest::newRow("current refused") << false << true << false;
        QTest::newRow("nothing played") << false << false << true;
    }
    void downloadTakesWhatMayBeDownloaded()
    {
        QFETCH(bool, currentAllowed);
        QFETCH(bool, otherAllowed);
        QFETCH(bool, noChannel);
        testsupport::Messages msgs;
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID c2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        const CHN_ID c3 = testsupport::VideoChannelNamed(QStringLiteral("Server Room"));
        // Each call restricts or restores one channel's right. cleanup restores the original.
        RestrictDownload(c1, !currentAllowed);
        RestrictDownload(c2, !otherAllowed);
        CRecordBean rec;
        rec.lBeginTime = 1000;
        rec.lEndTime = 2000;
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> mapRec;
        mapRec[c1][RECORD_SRC_DEVICE] = {rec};
        mapRec[c2][RECORD_SRC_DEVICE] = {rec};
        // A record under a further id that the expected list never includes.
        mapRec[987654321][RECORD_SRC_DEVICE] = {rec};
        ui->oRightPanel->m_pFileView->SetRecordMap(mapRec);
        CPlaybackTagInfo tag;
        tag.lTagTime = 1500;
        // c3 has tag and lock entries with empty lists. It is not expected in the output either.
        ui->oRightPanel->m_pTagView->SetTagMap({{c1, {tag}}, {c2, {tag}}, {c3, {}}});
        CPlaybackLockInfo lock;
        ui->oRightPanel->m_pLockView->SetLockData({{c1, {lock}}, {c2, {lock}}, {c3, {}}});
        VideoPlaybackMgr* m = ui->oVideoPlay->GetPane(0)->GetPlaybackMgr();
        m->m_lChnId = noChannel ? CHN_ID(-1) : c1;
        m->m_enPlaySrc = RECORD_SRC_DEVICE;
        m->m_enRecType = RECORD_TYPE_EVENT;

        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> records;
        CRecordBean current;
        std::map<CHN_ID, RECORDTAG_LIST> tags;
        std::map<CHN_ID, RECORDLOCK_LIST> locks;
        // The 100 to 200 clip, the window's channel, its source and its type come back in current.
        const bool bOpens = m_pPage->GatherDownload(m, 100, 200, records, current, tags, locks);
        // The gathering is refused only when the window plays a channel it may not download. With
        // no channel at all it goes ahead.
        QCOMPARE(bOpens, currentAllowed || noChannel);
        if (!bOpens) {
            QCOMPARE(msgs.All(), QStringList{QStringLiteral("You do not have permission for this operation.")});
        } else {
            QList<CHN_ID> lstAllowed;
            if (currentAllowed)
                lstAllowed << c1;
            if (otherAllowed)
                lstAllowed << c2;
            // records is a QMap and tags and locks are std::map, so their keys come out sorted.
            // The expectation is sorted to match.
            std::sort(lstAllowed.begin(), lstAllowed.end());
            QCOMPARE(records.keys(), lstAllowed);
            QList<CHN_ID> lstTags;
            for (const auto& e : tags)
                lstTags << e.first;
            QCOMPARE(lstTags, lstAllowed);
            QList<CHN_ID> lstLocks;
            for (const auto& e : locks)
                lstLocks << e.first;
            QCOMPARE(lstLocks, lstAllowed);
            QCOMPARE(current.lChnId, m->m_lChnId);
            QCOMPARE(current.lBeginTime, N_TIME_T(100));
            QCOMPARE(current.lEndTime, N_TIME_T(200));
            QCOMPARE(current.enSrc, int(RECORD_SRC_DEVICE));
            QCOMPARE(current.enType, int(RECORD_TYPE_EVENT));
        }
        m->m_lChnId = -1;
    }

    void windowDownloadChecksItsOwnChannel()
    {
        testsupport::Messages msgs;
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID c2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        // Only c2 loses the download right. c1, the channel of the selected window 0, keeps it.
        RestrictDownload(c2, true);
        ui->oVideoPlay->SetSelPane(0);
        ui->oVideoPlay->GetPane(0)->GetPlaybackMgr()->m_lChnId = c1;
        VideoPlay* w3 = ui->oVideoPlay->GetPane(3);
        w3->GetPlaybackMgr()->m_lChnId = c2;
        bool bOpened = false;
        testsupport::WhenShown<RecordDownload>([&](RecordDownload* pDlg) {
            bOpened = true;
            pDlg->reject();
        });
        // Window 3 asks for its channel without the right: told, nothing opens.
        emit w3->download_event(100, 200);
        // A short wait gives a dialog time to appear if one were going to.
        QTest::qWait(100);
        QVERIFY(!bOpened);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("You do not have permission for this operation.")});
        // The bar's download takes the selected window's channel, which may be downloaded.
        m_pPage->OnRecordDownload();
        QVERIFY(bOpened);
        ui->oVideoPlay->GetPane(0)->GetPlaybackMgr()->m_lChnId = -1;
        w3->GetPlaybackMgr()->m_lChnId = -1;
    }

    // ---- source, tabs and channel checks ----

    void localSwitchAsksFirst()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        // No: Device is checked again, nothing else changes.
        testsupport::AnswerQuestion(false);
        // The answer is set before the click that asks the question.
        ui->btnLocalRecord->click();
        QVERIFY(ui->btnDeviceRecord->isChecked());
        QCOMPARE(m_pPage->m_nRecordSource, 2);
        QCOMPARE(m_pPage->m_nPlaybackType, 0);
        // Yes with Picture checked: local pictures.
        ui->radioBtnPicture->setChecked(true);
        testsupport::AnswerQuestion(true);
        ui->btnLocalRecord->click();
        QCOMPARE(m_pPage->m_nRecordSource, 8);
        QCOMPARE(m_pPage->m_nPlaybackType, 2001);
        QVERIFY(ui->oPicturePanel->isVisible());
        // Recording and Picture switch between the two local types.
        ui->radioBtnRecord->click();
        QCOMPARE(m_pPage->m_nPlaybackType, 2000);
        ui->radioBtnPicture->click();
        QCOMPARE(m_pPage->m_nPlaybackType, 2001);
    }

    void deviceSwitchRestoresTheSelectorsType()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        // SelectValue picks the item by its data, 1001, while the page stores 1000 as its playback
        // type.
        QVERIFY(ui->oRcdType->SelectValue(1001));
        QCOMPARE(ui->oRcdType->currentText(), QStringLiteral("Motion Detection"));
        m_pPage->OnSetPlaybackType(ui->oRcdType->currentIndex());
        QCOMPARE(m_pPage->m_nPlaybackType, 1000);
        testsupport::AnswerQuestion(true);
        ui->btnLocalRecord->click();
        // Switching to local storage changes the type to 2000.
        QCOMPARE(m_pPage->m_nPlaybackType, 2000);
        // No keeps the local source.
        testsupport::AnswerQuestion(false);
        ui->btnDeviceRecord->click();
        QVERIFY(ui->btnLocalRecord->isChecked());
        QCOMPARE(m_pPage->m_nRecordSource, 8);
        testsupport::AnswerQuestion(true);
        ui->btnDeviceRecord->click();
        QCOMPARE(m_pPage->m_nRecordSource, 2);
        // Back on the device, the selector's type 1000 returns and the selector is enabled again.
        QCOMPARE(m_pPage->m_nPlaybackType, 1000);
        QVERIFY(ui->oRcdType->isEnabled());
    }

    void calendarFollowsUpTo16CheckedChannels()
    {
        testsupport::Messages msgs;
        Ui::PlayBackForm* ui = m_pPage->ui;
        int nQueries = 0;
        // Counts daily status requests made through window 0's controller.
        connect(ui->oVideoPlay->GetPane(0)->GetPlaybackMgr(), &VideoPlaybackMgr::searchrec_dailystatus, this,
                [&nQueries](uint, CRecMonthInfo*) { ++nQueries; });
        const QList<CHN_ID> lstAll = AllVideoChannels();
        QVERIFY(lstAll.size() >= 18);
        // 20 channels from the e-map dialog: the first 16 in the tree's order.
        QList<CHN_ID> lstTwenty = lstAll.mid(0, 18);
        // The list is reversed so the kept 16 must come from tree order, not input order.
        std::reverse(lstTwenty.begin(), lstTwenty.end());
        m_pPage->SetCheckedChannels(lstTwenty);
        QList<CHN_ID> lstTreeOrder;
        ui->oGroupPanel->GetCheckedChannels(lstTreeOrder, false);
        QCOMPARE(lstTreeOrder.size(), 16);
        // The calendar's channels are the tree's 16, in the same order.
        QCOMPARE(m_pPage->m_lstCalendarChn, lstTreeOrder);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Up to 16 video channels are allowed at a time.")});
        QVERIFY(nQueries >= 1);
        // The same set again asks nothing.
        const int nBefore = nQueries;
        m_pPage->OnChnCheckedChanged();
        QCOMPARE(nQueries, nBefore);
        // A 17th check: told once more, the calendar keeps its 16 and the tree goes back to them.
        CHN_ID lExtra = -1;
        // Picks a channel outside the 16: the last such one in lstAll.
        for (CHN_ID c : lstAll) {
            if (!lstTreeOrder.contains(c))
                lExtra = c;
        }
        msgs.Clear();
        QList<qint64> lstSeventeen;
        for (CHN_ID c : lstTreeOrder)
            lstSeventeen << c;
        lstSeventeen << lExtra;
        ui->oGroupPanel->SetCheckedItems(lstSeventeen, TREE_NODE_CAMERA, true);
        m_pPage->OnChnCheckedChanged();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Up to 16 video channels are allowed at a time.")});
        QCOMPARE(m_pPage->m_lstCalendarChn, lstTreeOrder);
        QList<CHN_ID> lstAfter;
        ui->oGroupPanel->GetCheckedChannels(lstAfter, false);
        QCOMPARE(lstAfter, lstTreeOrder);
        // Nothing checked: the marks go.
        ui->oGroupPanel->SetCheckedItems(QList<qint64>(), TREE_NODE_CAMERA, true);
        m_pPage->OnChnCheckedChanged();
        QVERIFY(m_pPage->m_lstCalendarChn.isEmpty());
    }

    void otherTypesLeaveTheCalendar()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        // Type 1000 is picked by its item data.
        ui->oRcdType->setCurrentIndex(ui->oRcdType->findData(1000, Qt::UserRole));
        m_pPage->OnSetPlaybackType(ui->oRcdType->currentIndex());
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        ui->oGroupPanel->SetCheckedItems({c1}, TREE_NODE_CAMERA, true);
        m_pPage->OnChnCheckedChanged();
        // In type 1000, checking a channel leaves the calendar's channel list empty.
        QVERIFY(m_pPage->m_lstCalendarChn.isEmpty());
    }

    void localRecordingIsListedAndPlays()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        // A recording made on a live window, as the live page's record button makes it.
        QWidget area;
        area.resize(176, 144);
        area.show();
        const N_HWND h = area.winId();
        QCOMPARE(m_site.svc()->AvPlayLive(c1, h, 0), 0);
        QTRY_VERIFY([&] {
            CPlayStatusBean st;
            return m_site.svc()->AvPlayGetStatus(h, st) == 0 && st.bPlaying;
        }());
        // The search range starts a minute before recording and runs an hour, so the recording
        // falls inside it.
        const QDateTime begin = QDateTime::currentDateTime().addSecs(-60);
        QCOMPARE(m_site.svc()->AvStartRecord(h), 0);
        // Records for a little over one second.
        QTest::qWait(1100);
        QCOMPARE(m_site.svc()->AvStopRecord(h), 0);
        m_site.svc()->AvStopPlay(h);

        testsupport::AnswerQuestion(true);
        ui->btnLocalRecord->click();
        QCOMPARE(m_pPage->m_nPlaybackType, 2000);
        ui->oStartTime->setDateTime(begin);
        ui->oEndTime->setDateTime(begin.addSecs(3600));
        QList<CHN_ID> lstChn{c1};
        m_pPage->SearchLocalRecords(lstChn);
        TreeViewEx* pTree = ui->oRightPanel->m_pFileView->findChild<TreeViewEx*>(QStringLiteral("RecordTreeList"));
        QVERIFY(pTree);
        QAbstractItemModel* pModel = pTree->model();
        // First one channel row must appear, then one recording under it.
        QTRY_COMPARE(pModel->rowCount(), 1);
        const QModelIndex chnRow = pModel->index(0, 0);
        QTRY_COMPARE(pModel->rowCount(chnRow), 1);
        // The recording is listed under the local source and plays in window 0.
        CRecordBean played;
        // The right panel's playRecord signal is captured to see what the double click plays.
        connect(ui->oRightPanel, &PlaybackRightPanel::playRecord, this,
                [&played](CRecordBean* pRec) { played = *pRec; });
        pTree->expand(chnRow);
        const QModelIndex recRow = pModel->index(0, 0, chnRow);
        // The row must be laid out before its rectangle can be clicked.
        QTRY_VERIFY(pTree->visualRect(recRow).isValid());
        QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualRect(recRow).center());
        QCOMPARE(played.lChnId, c1);
        QCOMPARE(played.enSrc, int(RECORD_SRC_LOCAL));
        VideoPlay* w0 = ui->oVideoPlay->GetPane(0);
        QTRY_VERIFY_WITH_TIMEOUT(w0->GetPlayStatus().bPlaying != 0, 10000);
        QCOMPARE(w0->GetPlayStatus().lChnId, c1);
    }

    // ---- smart search ----

    void smartSearchTypeCarriesTheGrid()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        m_pPage->SwitchPlaybackType(300);
        VideoPlay* w0 = ui->oVideoPlay->GetPane(0);
        // Type 300 gives window 0 the page's smart search object, blocks maximising, sets layout 0
        // and hides the right panel.
        QCOMPARE(w0->GetSmartSearch(), m_pPage->m_pSmartSearch);
        QVERIFY(ui->oVideoPlay->m_bNoMaximize);
        QCOMPARE(int(ui->oVideoPlay->GetLayout()), 0);
        QVERIFY(!ui->oRightPanel->isVisible());
        // Only channels that can search for motion, and no check boxes.
        QTRY_VERIFY(!TreeChannels(ui->oGroupPanel).isEmpty());
        for (CHN_ID c : TreeChannels(ui->oGroupPanel)) {
            CChannelBean chn;
            QCOMPARE(m_site.svc()->GetChnInfo(c, chn), 0);
            QVERIFY2(chn.m_nSmartSupport != 0, chn.m_strChnName.c_str());
        }
        // This named channel is expected to be absent from the smart tree.
        QVERIFY(
            !TreeChannels(ui->oGroupPanel).contains(testsupport::VideoChannelNamed(QStringLiteral("人脸 Face Gate"))));
        // Drawing, then leaving the type: the area is hidden and window 0 lets the grid go.
        QSignalSpy draw(m_pPage->m_pSmartSearch, &CSmartSearch::smartarea_draw);
        m_pPage->OnDrawSmartArea(true);
        QVERIFY(m_pPage->m_pSmartSearch->m_bDrawing);
        // The selector is set back to 0 before the type is switched.
        QVERIFY(ui->oRcdType->SelectValue(0));
        m_pPage->SwitchPlaybackType(0);
        QCOMPARE(draw.count(), 1);
        QCOMPARE(draw.at(0).at(0).toBool(), false);
        QVERIFY(!m_pPage->m_pSmartSearch->m_bDrawing);
        QVERIFY(!w0->GetSmartSearch());
        QVERIFY(!ui->oVideoPlay->m_bNoMaximize);
    }

    void smartChannelMarksTheCalendar()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        m_pPage->SwitchPlaybackType(300);
        QList<uint> lstMasks;
        connect(ui->oVideoPlay->GetPane(0)->GetPlaybackMgr(), &VideoPlaybackMgr::searchrec_dailystatus, this,
                [&lstMasks](uint nMask, CRecMonthInfo*) { lstMasks << nMask; });
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        // A click on the channel in the tree chooses it.
        QSignalSpy chosen(ui->oGroupPanel, &PlaybackVideoChnPanel::select_chn);
        QModelIndex index;
        QTRY_VERIFY((index = TreeIndexOf(ui->oGroupPanel, c1)).isValid());
        QVERIFY(QMetaObject::invokeMethod(ui->oGroupPanel, "onTreeItemLeftClicked", Q_ARG(long, -1),
                                          Q_ARG(QModelIndex&, index)));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).value<CHN_ID>(), c1);
        QCOMPARE(m_pPage->m_lCurChnId, c1);
        QCOMPARE(m_pPage->m_lstCalendarChn, QList<CHN_ID>{c1});
        // One daily status request is made, with mask 3.
        QCOMPARE(lstMasks, QList<uint>{3});
    }

    void smartSearchSendsTheGridAsDrawn()
    {
        testsupport::Messages msgs;
        Ui::PlayBackForm* ui = m_pPage->ui;
        m_pPage->SwitchPlaybackType(300);
        // No channel chosen: told, nothing searched.
        ui->btnQuery->click();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select video channels.")});
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        // Chooses c1 as the smart search channel.
        m_pPage->GetSelSmartChn(c1);
        // An area of two cells, then Search; the grid changes at once after the request.
        CSmartSearch* pGrid = m_pPage->m_pSmartSearch;
        m_pPage->OnDrawSmartArea(true);
        m_pPage->OnClearOrFullScreenDraw(false);
        pGrid->GetArea()[0] = 1;
        pGrid->GetArea()[22 * 17 + 21] = 1;
        // A copy of the area taken before Search. The simulator's last cells must equal it even
        // though the area is changed right after the click.
        const std::vector<int> drawn(pGrid->GetArea(), pGrid->GetArea() + CSmartSearch::kCells);
        // Call counts start from zero so that exactly one smart search is counted.
        SimControl::ResetCallCounts();
        ui->oCalendar->SetDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)));
        ui->btnQuery->click();
        // Changing the area straight after the click shows that the request already held the drawn
        // cells.
        m_pPage->OnClearOrFullScreenDraw(true);
        VideoPlaybackMgr* m0 = ui->oVideoPlay->GetPane(0)->GetPlaybackMgr();
        QTRY_COMPARE_WITH_TIMEOUT(m0->m_lChnId, c1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(SimControl::CallCount("AvSmartRecordSearch"), 1, 10000);
        QCOMPARE(SimControl::LastSmartSearchCells(), drawn);
        QCOMPARE(m_pPage->m_oCurDate, QDate::currentDate().addDays(-1));
    }

    void closingThePageRestoresTheWholePicture()
    {
        m_pPage->SwitchPlaybackType(300);
        m_pPage->OnDrawSmartArea(true);
        m_pPage->OnClearOrFullScreenDraw(false);
        m_pPage->OnClosePage();
        const N_BOOL* p = m_pPage->m_pSmartSearch->GetArea();
        // After closing, all kCells cells hold 1, window 0 lets go of the grid and the type is
        // back to 0.
        QCOMPARE(std::count(p, p + CSmartSearch::kCells, 1), long(CSmartSearch::kCells));
        QCOMPARE(m_pPage->m_nPlaybackType, 0);
        QVERIFY(!m_pPage->ui->oVideoPlay->GetPane(0)->GetSmartSearch());
    }

private:
    // The channel nodes of a tree panel, in tree order.
    static QList<QModelIndex> TreeChannelRows(QWidget* pPanel)
    {
        QList<QModelIndex> lst;
        QTreeView* pTree = pPanel->findChild<QTreeView*>();
        // No tree view, or a view without a model, gives an empty list.
        if (!pTree || !pTree->model())
            return lst;
        QAbstractItemModel* pModel = pTree->model();
        // Depth-first walk over column 0 of every row. Camera rows are kept in tree order, and
        // children are walked whatever the node type.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < pModel->rowCount(parent); ++r) {
                const QModelIndex i = pModel->index(r, 0, parent);
                const TreeItem* item = static_cast<const TreeItem*>(i.internalPointer());
                if (item && item->m_bean.m_nNodeType == TREE_NODE_CAMERA)
                    lst << i;
                walk(i);
            }
        };
        walk(QModelIndex());
        return lst;
    }
    static CHN_ID ChannelOfRow(const QModelIndex& i)
    {
        // The id sits in the node's variant data. The index must come from TreeChannelRows,
        // because internalPointer is cast without a check.
        return static_cast<const TreeItem*>(i.internalPointer())->m_bean.m_varData.toLongLong();
    }
    static QList<CHN_ID> TreeChannels(QWidget* pPanel)
    {
        QList<CHN_ID> lst;
        for (const QModelIndex& i : TreeChannelRows(pPanel))
            lst << ChannelOfRow(i);
        return lst;
    }
    static QModelIndex TreeIndexOf(QWidget* pPanel, CHN_ID lChn)
    {
        for (const QModelIndex& i : TreeChannelRows(pPanel)) {
            if (ChannelOfRow(i) == lChn)
                return i;
        }
        // An invalid index when the channel is not in the tree, so callers can retry under QTRY.
        return QModelIndex();
    }
    QList<CHN_ID> AllVideoChannels() const
    {
        QList<CHN_ID> lst;
        std::list<DEV_ID> lstDev;
        // Uses the same device and channel list arguments as tooManyChannelsKeepsTheFirst16.
        m_site.svc()->DevGetDeviceList(0, lstDev);
        for (DEV_ID lDev : lstDev) {
            std::list<CChannelBean> lstChn;
            m_site.svc()->DevGetChannelList(lDev, 0, 6, lstChn);
            for (const CChannelBean& chn : lstChn)
                lst << chn.m_lChnId;
        }
        return lst;
    }
    // Plays the channels in windows 0.. from noon of the day, synchronised, on one source.
    void PlayInSync(const QList<CHN_ID>& lstChn, const QDate& day, RECORD_SRC_E enSrc)
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        QList<qint64> lstIds;
        for (CHN_ID c : lstChn)
            lstIds << c;
        ui->oGroupPanel->SetCheckedItems(lstIds, TREE_NODE_CAMERA, true);
        ui->oCalendar->SetDateTime(QDateTime(day, QTime(12, 0)));
        ui->btnQuery->click();
        // First wait: the ordinary search has started every window.
        QTRY_VERIFY_WITH_TIMEOUT(AllPlaying(lstChn.size()), 10000);
        m_pPage->OnSyncPlay(true);
        // With sync on, the timeline's play request restarts every window from noon on the given
        // source.
        ui->oSearchResult->OnPlayRecord(static_cast<N_TIME_T>(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch()), enSrc);
        QTRY_VERIFY_WITH_TIMEOUT(
            AllPlaying(lstChn.size()) && ui->oVideoPlay->GetPane(0)->GetPlayStatus().enPlayType == 4, 10000);
    }
    bool AllPlaying(int nCount) const
    {
        // Checks windows 0 to nCount - 1 only.
        for (int n = 0; n < nCount; ++n) {
            if (m_pPage->ui->oVideoPlay->GetPane(n)->GetPlayStatus().bPlaying == 0)
                return false;
        }
        return true;
    }
    int TagCount(const QList<CHN_ID>& lstChn, const QDate& day) const
    {
        int nCount = 0;
        int nBegin = 0;
        int nEnd = 0;
        // Counts centre storage tags only, within the day's bounds, summed over the channels.
        CCommonUtil::GetDayBeginEndTime(day, nBegin, nEnd);
        for (CHN_ID c : lstChn) {
            RECORDTAG_LIST lst;
            m_site.svc()->AvSearchRecordTags(c, RECORD_SRC_CENTER, nBegin, nEnd, std::string(), lst);
            nCount += static_cast<int>(lst.size());
        }
        return nCount;
    }
    // Takes the download right from a channel (or gives it back) until the test ends.
    void RestrictDownload(CHN_ID c, bool bRestrict)
    {
        CChannelBean chn;
        QCOMPARE(m_site.svc()->GetChnInfo(c, chn), 0);
        // Only the first value per channel is saved, so cleanup restores the ability read before
        // any change.
        if (!m_mapAbility.contains(c))
            m_mapAbility.insert(c, chn.m_nAbility);
        const unsigned int nAbility =
            bRestrict ? (m_mapAbility[c] & ~unsigned(CHN_ABILITY_DOWNLOAD)) : (m_mapAbility[c] | CHN_ABILITY_DOWNLOAD);
        QCOMPARE(SimControl::SetChannelAbility(c, nAbility), 0);
    }

    LoggedInSite m_site;
    // Built in init and destroyed in cleanup, so each test gets its own page.
    std::unique_ptr<PlayBackForm> m_pPage;
    // The original abilities of changed channels, written back in cleanup.
    QMap<CHN_ID, unsigned int> m_mapAbility;
};

TORVEL_TEST_MAIN(TestPlayBackForm)
#include "tst_playback_page.moc"
