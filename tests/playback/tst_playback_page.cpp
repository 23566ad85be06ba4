// The playback page: the panels of each playback type, the Search road (which windows get which
// channels, when the grid grows), the range checks of the range queries, the selected window's
// reports and the close of the page.

#include "play_back_form.h"
#include "ui_play_back_form.h"

#include "TestSite.h"
#include "UiWatch.h"
#include "playback_file_view.h"
#include "playback_right_panel.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "video_play.h"
#include "video_playback_mgr.h"

#include <QDialog>
#include <QSignalSpy>
#include <QtTest>

using testsupport::LoggedInSite;

class TestPlayBackForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    void init()
    {
        m_pPage = std::make_unique<PlayBackForm>(1, nullptr);
        m_pPage->resize(1600, 900);
        m_pPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    }
    void cleanup() { m_pPage.reset(); }

    void panelsByType_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("type");
        // timeline, calendar, time range, grid, right panel
        QTest::addColumn<QString>("shown");
        QTest::newRow("normal") << 2 << 0 << "TCGR";
        QTest::newRow("events") << 2 << 1000 << "-RGR";
        QTest::newRow("analysis") << 2 << 3000 << "-RGR";
        QTest::newRow("tags") << 2 << 100 << "-RGR";
        QTest::newRow("local recordings") << 8 << 2000 << "-RGR";
        QTest::newRow("local pictures") << 8 << 2001 << "-R-R";
        QTest::newRow("smart") << 2 << 300 << "TCG-";
    }
    void panelsByType()
    {
        QFETCH(int, source);
        QFETCH(int, type);
        QFETCH(QString, shown);
        Ui::PlayBackForm* ui = m_pPage->ui;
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
            const CHN_ID lExpected = n >= selected && n <= lastFilled ? lstChn[n - selected] : -1;
            // A controller takes its channel with the search's answer.
            QTRY_COMPARE(pGrid->GetPane(n)->GetPlaybackMgr()->m_lChnId, lExpected);
        }
        QCOMPARE(VideoManager::GridWndCount(pGrid->GetLayout()), windowsShown);
        QCOMPARE(m_pPage->m_lCurChnId, lstChn.first());
    }

    void rangeQueries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("message");
        QTest::newRow("events, one week") << 1000 << 604800 << QString();
        QTest::newRow("events, a second more") << 1000 << 604801 << "The search time should not exceed one week.";
        QTest::newRow("events, equal") << 1000 << 0 << "The start time should be earlier than the end time.";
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
        const QDateTime begin(QDate::currentDate().addDays(-10), QTime(8, 0));
        ui->oStartTime->setDateTime(begin);
        ui->oEndTime->setDateTime(begin.addSecs(span));
        QList<CHN_ID> lstChn{testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"))};
        if (type == 1000)
            m_pPage->SearchAlarmRecords(lstChn);
        else
            m_pPage->SearchLocalRecords(lstChn);
        QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
        // An accepted query marks its channels in use.
        QCOMPARE(ui->oGroupPanel->m_lstInUseChn.contains(lstChn.first()), message.isEmpty());
    }

    void reportsOfOtherWindowsOnlyMarkChannels()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        VideoPlaybackMgr* m3 = ui->oVideoPlay->GetPane(3)->GetPlaybackMgr();
        m3->m_lChnId = lChn;
        ui->oVideoPlay->SetSelPane(1);
        m_pPage->m_oCurDate = QDate::currentDate();
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        CRecordBean rec;
        rec.lChnId = lChn;
        rec.lBeginTime = static_cast<N_TIME_T>(QDateTime(m_pPage->m_oCurDate, QTime(1, 0)).toSecsSinceEpoch());
        rec.lEndTime = rec.lBeginTime + 600;
        records[RECORD_SRC_DEVICE].push_back(rec);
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
        QCOMPARE(shown.keys(), QList<CHN_ID>{lChn});
    }

    void closingThePageRestoresTheStart()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(0));
        ui->oVideoPlay->SetSelPane(0);
        m_pPage->m_bSync = true;
        m_pPage->m_enSyncSpeed = PLAYBACK_SPEED_4X;
        ui->oGroupPanel->m_nRecordSource = 8;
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
        m_pPage->OnSyncPlay(true);
        QList<QSignalSpy*> spies;
        for (int n = 0; n < 16; ++n)
            spies << new QSignalSpy(ui->oVideoPlay->GetPane(n)->GetPlaybackMgr(), &VideoPlaybackMgr::sig_setsync);
        m_pPage->OnSyncPlayTime(RECORD_SRC_DEVICE, 1760000000, 5);
        for (int n = 0; n < 16; ++n)
            QCOMPARE(spies[n]->count() > 0, n < 9);
        qDeleteAll(spies);
    }

    void speedWithAnIdleWindowBecomesTheSyncSpeed()
    {
        m_pPage->OnChangeSpeed(PLAYBACK_SPEED_2X);
        QCOMPARE(m_pPage->m_enSyncSpeed, PLAYBACK_SPEED_2X);
    }

    void stopAndCloseAllInSync()
    {
        m_pPage->OnSyncPlay(true);
        m_pPage->m_bSyncStopped = false;
        m_pPage->OnStop();
        QVERIFY(m_pPage->m_bSyncStopped);
        QVERIFY(m_pPage->m_bSync);
        m_pPage->m_bSyncStopped = false;
        m_pPage->OnCloseAll();
        QVERIFY(m_pPage->m_bSyncStopped);
        QVERIFY(m_pPage->m_bSync);
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("PlayBackForm::ClearRecordData")));
    }

    void fullScreenBarAutoHide()
    {
        Ui::PlayBackForm* ui = m_pPage->ui;
        QSignalSpy full(m_pPage.get(), &PageForm::sig_full_screen);
        m_pPage->OnFullScreen();
        QVERIFY(!ui->oLeftPanel->isVisible());
        QVERIFY(!ui->oPlayCtrl->isVisible());
        QTRY_COMPARE(full.count(), 1);
        QCOMPARE(full.at(0).at(1).toBool(), true);

        // A movement in a window brings the bar back; 16 quiet ticks hide it again.
        emit ui->oVideoPlay->GetPane(2)->mouse_move_in_pane();
        QVERIFY(ui->oPlayCtrl->isVisible());
        QVERIFY(ui->oSearchResult->isVisible());
        QCursor::setPos(0, 0);
        for (int i = 0; i < 15; ++i)
            m_pPage->OnShowPanelTimeout();
        QVERIFY(ui->oPlayCtrl->isVisible());
        m_pPage->OnShowPanelTimeout();
        QVERIFY(!ui->oPlayCtrl->isVisible());

        // With the pointer resting on the bar it stays.
        emit ui->oVideoPlay->GetPane(2)->mouse_move_in_pane();
        QCursor::setPos(ui->oPlayCtrl->mapToGlobal(ui->oPlayCtrl->rect().center()));
        for (int i = 0; i < 40; ++i)
            m_pPage->OnShowPanelTimeout();
        QVERIFY(ui->oPlayCtrl->isVisible());

        // Escape leaves.
        QTest::keyRelease(m_pPage.get(), Qt::Key_Escape);
        QVERIFY(!m_pPage->m_bFullScreen);
        QVERIFY(ui->oLeftPanel->isVisible());
        QCOMPARE(full.last().at(1).toBool(), false);
    }

    void escapeOutsideFullScreenDoesNothing()
    {
        QTest::keyRelease(m_pPage.get(), Qt::Key_Escape);
        QVERIFY(!m_pPage->m_bFullScreen);
        emit m_pPage->ui->oVideoPlay->GetPane(0)->mouse_move_in_pane();
        QVERIFY(!m_pPage->m_pPanelTimer->isActive());
    }

    void dialogPageBindsItsOwnScreen()
    {
        QDialog dialog;
        auto* pPage = new PlayBackForm(10, &dialog);
        QCOMPARE(pPage->ui->oVideoPlay->GetScreenId(), 10);
        QSignalSpy full(pPage, &PageForm::sig_full_screen);
        pPage->OnFullScreen();
        QTRY_COMPARE(full.count(), 1);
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
        ui->btnQuery->click();

        VideoPlay* w0 = ui->oVideoPlay->GetPane(0);
        VideoPlay* w1 = ui->oVideoPlay->GetPane(1);
        QTRY_VERIFY_WITH_TIMEOUT(w0->GetPlayStatus().bPlaying != 0 && w1->GetPlayStatus().bPlaying != 0, 10000);
        QCOMPARE(w0->GetPlaybackMgr()->m_lChnId, c1);
        QCOMPARE(w1->GetPlaybackMgr()->m_lChnId, c2);
        QCOMPARE(m_pPage->m_oCurDate, yesterday);
        // Both pictures move, and the timeline's play line follows the selected window.
        const QImage first0 = w0->grab().toImage();
        const QImage first1 = w1->grab().toImage();
        QTRY_VERIFY_WITH_TIMEOUT(w0->grab().toImage() != first0 && w1->grab().toImage() != first1, 3000);
        int t0 = 0;
        QTRY_VERIFY_WITH_TIMEOUT((ui->oSearchResult->GetPlayTime(t0), t0 > 0), 3000);
        int t1 = t0;
        QTRY_VERIFY_WITH_TIMEOUT((ui->oSearchResult->GetPlayTime(t1), t1 > t0), 3000);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(t1).date(), yesterday);
        // The checks are spent; the channels are marked in use.
        QList<CHN_ID> lstChecked;
        QVERIFY(!ui->oGroupPanel->GetCheckedChannels(lstChecked, false));
        QTRY_VERIFY(ui->oGroupPanel->m_lstInUseChn.contains(c1) && ui->oGroupPanel->m_lstInUseChn.contains(c2));

        // Synchronised playback: both start from one time; a pause reaches every playing window,
        // also one the layout no longer shows.
        m_pPage->OnSyncPlay(true);
        QTRY_VERIFY(w0->GetPlayStatus().bPlaying == 0 && w1->GetPlayStatus().bPlaying == 0);
        const N_TIME_T lNoon = static_cast<N_TIME_T>(QDateTime(yesterday, QTime(12, 0)).toSecsSinceEpoch());
        m_pPage->OnPlaySyncRecord(lNoon, RECORD_SRC_DEVICE);
        QTRY_VERIFY_WITH_TIMEOUT(w0->GetPlayStatus().bPlaying != 0 && w1->GetPlayStatus().bPlaying != 0, 10000);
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
        view.m_enLayout = VIDEO_LAYOUT_E(3);
        view.m_mapRes[0].m_lChnId = c1;
        // A sequence keeps a stale channel id of its own: it is no channel to search.
        view.m_mapRes[2].m_nResType = 1;
        view.m_mapRes[2].m_lSeqId = 1;
        view.m_mapRes[2].m_lChnId = c2;
        view.m_mapRes[5].m_lChnId = c3;
        m_pPage->OnViewRecordSearch(view);
        QTRY_COMPARE(ui->oVideoPlay->GetPane(0)->GetPlaybackMgr()->m_lChnId, c1);
        QTRY_COMPARE(ui->oVideoPlay->GetPane(1)->GetPlaybackMgr()->m_lChnId, c3);
        QCOMPARE(ui->oVideoPlay->GetPane(2)->GetPlaybackMgr()->m_lChnId, CHN_ID(-1));
        m_pPage->OnCloseAll();
    }

private:
    LoggedInSite m_site;
    std::unique_ptr<PlayBackForm> m_pPage;
};

QTEST_MAIN(TestPlayBackForm)
#include "tst_playback_page.moc"
