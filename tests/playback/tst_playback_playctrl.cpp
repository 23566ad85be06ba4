// The playback page's control bar: which controls each playback type shows, how the selected
// window's state enables them, the speed tables and their announcements, play and sync clicks,
// and where the pointer counts as over the bar.

#include "TestMain.h"
#include "playback_playctrl.h"
#include "ui_playback_playctrl.h"

#include "TestSite.h"
#include "UiWatch.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

// Looks the channel up by its display name on the logged-in site. refreshStatus uses it for rows
// that expect working step buttons, and marksFollowCentreStorage uses it for a playing window.
CHN_ID FrameStepChannel()
{
    // The first recorder's channels allow frame steps.
    return testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
}

// Builds one window's status as RefreshStatus takes it. The two flags become 1 or 0, and the speed
// defaults to PLAYBACK_SPEED_NORMAL, so most rows set only playing, paused and the channel.
CPlayStatusBean Status(bool bPlaying, bool bPaused, CHN_ID lChnId, int enSpeed = PLAYBACK_SPEED_NORMAL)
{
    CPlayStatusBean status;
    status.bPlaying = bPlaying ? 1 : 0;
    status.bPaused = bPaused ? 1 : 0;
    status.lChnId = lChnId;
    status.enSpeed = enSpeed;
    return status;
}

// The speeds a spy recorded, in order.
QList<int> Speeds(const QSignalSpy& spy)
{
    // Each emission carries the speed as its first argument. It is read as PLAYBACK_SPEED_E and
    // kept as int, so a test can compare it with a plain list such as {304, 1, 204}.
    QList<int> lst;
    for (const QList<QVariant>& args : spy)
        lst << args.at(0).value<PLAYBACK_SPEED_E>();
    return lst;
}

} // namespace

// Every slot builds its own PlaybackPlayctrl and reads its generated ui directly, so the checks
// read widget state unless a spy is attached. m_site logs in once for the whole run, and
// initTestCase stops every slot if that login failed.
class TestPlaybackPlayctrl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }

    // Each row pairs a playback type with a mask: a letter where that group should be visible, '-'
    // where it should be hidden. The test reads positions 0 to 4 and position 6. For example,
    // "---P--M" for the smart type leaves only play and the smart group visible.
    void visibilityByType_data()
    {
        // Columns: layout/snap/sync, close all, steps and download, play, stop/speed, smart group,
        // dividers.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("normal") << 0 << "LCSPTD-";
        QTest::newRow("tag search") << 100 << "--SPTD-";
        QTest::newRow("event") << 1000 << "--SPTD-";
        QTest::newRow("event motion") << 1002 << "--SPTD-";
        QTest::newRow("smart") << 300 << "---P--M";
        QTest::newRow("local recordings") << 2000 << "-C-PTD-";
        QTest::newRow("local pictures") << 2001 << "-------";
    }
    void visibilityByType()
    {
        QFETCH(int, type);
        QFETCH(QString, shown);
        PlaybackPlayctrl bar;
        bar.resize(1180, 42);
        // isVisible is true only when the widget and all its ancestors are shown, so without
        // show() every row expecting a visible control would fail.
        bar.show();
        bar.SetPlaybackType(type);
        Ui::PlaybackPlayctrl* ui = bar.ui;
        auto vis = [](QWidget* w) { return w->isVisible(); };
        // One letter governs three buttons: layout, snap all and sync appear or vanish together.
        QCOMPARE(vis(ui->btnLayout), shown[0] == 'L');
        QCOMPARE(vis(ui->btnSnapAll), shown[0] == 'L');
        QCOMPARE(vis(ui->btnSync), shown[0] == 'L');
        QCOMPARE(vis(ui->btnCloseAll), shown[1] == 'C');
        QCOMPARE(vis(ui->btnStepBack), shown[2] == 'S');
        QCOMPARE(vis(ui->btnStepForward), shown[2] == 'S');
        QCOMPARE(vis(ui->btnDownload), shown[2] == 'S');
        QCOMPARE(vis(ui->btnPlay), shown[3] == 'P');
        QCOMPARE(vis(ui->btnStop), shown[4] == 'T');
        QCOMPARE(vis(ui->sldSpeed), shown[4] == 'T');
        QCOMPARE(vis(ui->label_speed), shown[4] == 'T');
        QCOMPARE(vis(ui->smart_frame), shown[6] == 'M');
        // The dividers are not in the mask. They depend only on whether the type is local pictures
        // (2001), the one row that hides them.
        for (QLabel* pDivider : {ui->divider, ui->divider_2, ui->divider_3, ui->divider_4})
            QCOMPARE(vis(pDivider), type != 2001);
        // No type offers the marks, and full screen is always there.
        QVERIFY(!vis(ui->btnLock) && !vis(ui->btnTag) && !vis(ui->btnTagDetail));
        QVERIFY(vis(ui->btnFull));
        // The label text is checked even in rows where the speed controls are hidden. Every row
        // expects 1x right after the type is set.
        QCOMPARE(ui->label_speed->text(), QStringLiteral("1x"));
    }

    // Type 2001 first hides nearly everything, including the dividers, so the unknown type 9999
    // shows what it touches. The dividers come back, play and layout stay hidden, and the type is
    // written to the client log.
    void unknownTypeChangesOnlyDividers()
    {
        PlaybackPlayctrl bar;
        bar.show();
        bar.SetPlaybackType(2001);
        bar.SetPlaybackType(9999);
        QVERIFY(bar.ui->divider->isVisible());
        // Everything else stays as type 2001 left it.
        QVERIFY(!bar.ui->btnPlay->isVisible());
        QVERIFY(!bar.ui->btnLayout->isVisible());
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid playback type [9999]")));
    }

    // The enabled mask has one place each for play (P), stop (T), the speed slider (V) and both
    // step buttons (S). "stopped, no records" and "stopped with records" differ only in noRecord,
    // and only the second keeps play enabled. Sync rows never enable the steps, even when
    // frameStep is true.
    void refreshStatus_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("noRecord");
        QTest::addColumn<bool>("frameStep");
        // expected: play checked, its tooltip, play / stop / speed / steps enabled
        QTest::addColumn<bool>("playChecked");
        QTest::addColumn<QString>("playTip");
        QTest::addColumn<QString>("enabled");

        QTest::newRow("playing, no records") << 0 << false << true << false << true << true << true << "Pause"
                                             << "PTVS";
        QTest::newRow("paused") << 0 << false << true << true << false << true << false << "Play"
                                << "PTVS";
        QTest::newRow("stopped, no records") << 0 << false << false << false << true << true << false << "Play"
                                             << "----";
        QTest::newRow("stopped with records") << 0 << false << false << false << false << true << false << "Play"
                                              << "P---";
        // In sync mode an idle window with no records still gets play, stop and speed enabled,
        // unlike the "stopped, no records" row.
        QTest::newRow("sync, idle window") << 0 << true << false << false << true << true << false << "Play"
                                           << "PTV-";
        QTest::newRow("sync, playing") << 0 << true << true << false << false << true << true << "Pause"
                                       << "PTV-";
        QTest::newRow("no frame step") << 0 << false << true << false << false << false << true << "Pause"
                                       << "PTV-";
        QTest::newRow("event playing") << 1000 << false << true << false << false << true << true << "Pause"
                                       << "PTVS";
        // An event window that is stopped disables play even though noRecord is false; for type 0
        // the same input leaves play enabled.
        QTest::newRow("event stopped") << 1000 << false << false << false << false << true << false << "Play"
                                       << "----";
        QTest::newRow("local, no frame step") << 2000 << false << true << false << false << false << true << "Pause"
                                              << "PTV-";
    }
    void refreshStatus()
    {
        QFETCH(int, type);
        QFETCH(bool, sync);
        QFETCH(bool, playing);
        QFETCH(bool, paused);
        QFETCH(bool, noRecord);
        QFETCH(bool, frameStep);
        QFETCH(bool, playChecked);
        QFETCH(QString, playTip);
        QFETCH(QString, enabled);

        PlaybackPlayctrl bar;
        bar.SetPlaybackType(type);
        // A channel id no one knows gives a record without frame steps.
        const CHN_ID lChnId = frameStep ? FrameStepChannel() : -5;
        // A zero id fails here, before any state is compared, so a named channel that was not
        // found shows up as this check and not as wrong enabled states.
        QVERIFY(lChnId != 0);
        // The record source is the device and the last argument is false; marksFollowCentreStorage
        // changes both.
        bar.RefreshStatus(sync, RECORD_SRC_DEVICE, noRecord, Status(playing, paused, lChnId), false);
        Ui::PlaybackPlayctrl* ui = bar.ui;
        QCOMPARE(ui->btnPlay->isChecked(), playChecked);
        QCOMPARE(ui->btnPlay->toolTip(), playTip);
        QCOMPARE(ui->btnPlay->isEnabled(), enabled[0] == 'P');
        QCOMPARE(ui->btnStop->isEnabled(), enabled[1] == 'T');
        QCOMPARE(ui->sldSpeed->isEnabled(), enabled[2] == 'V');
        QCOMPARE(ui->btnStepBack->isEnabled(), enabled[3] == 'S');
        QCOMPARE(ui->btnStepForward->isEnabled(), enabled[3] == 'S');
        if (type == 0) {
            // Device storage offers no marks; the sync button shows the current mode.
            QVERIFY(!ui->btnLock->isEnabled());
            QVERIFY(!ui->btnTag->isEnabled());
            // The sync button's checked state is the opposite of the sync flag: it is checked in
            // normal mode and unchecked in sync mode.
            QCOMPARE(ui->btnSync->isChecked(), !sync);
            QCOMPARE(ui->btnSync->toolTip(),
                     sync ? QStringLiteral("Synchronous Playback") : QStringLiteral("Normal Playback"));
        }
    }

    // With centre storage and true as the last argument, lock and tag detail become enabled and
    // lock is checked. OnSetBtnLockStatus(false) then switches the lock tooltip from Stop Locking
    // to Start Locking.
    void marksFollowCentreStorage()
    {
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(0);
        bar.RefreshStatus(false, RECORD_SRC_CENTER, false, Status(true, false, FrameStepChannel()), true);
        QVERIFY(bar.ui->btnLock->isEnabled());
        QVERIFY(bar.ui->btnLock->isChecked());
        QCOMPARE(bar.ui->btnLock->toolTip(), QStringLiteral("Stop Locking"));
        QVERIFY(bar.ui->btnTagDetail->isEnabled());
        bar.OnSetBtnLockStatus(false);
        QCOMPARE(bar.ui->btnLock->toolTip(), QStringLiteral("Start Locking"));
    }

    // For type 2001 a playing status leaves stop's enabled state as it was and play unchecked. The
    // log line naming the type is what the call leaves behind.
    void refreshStatusOfUnknownTypeOnlyLogs()
    {
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(2001);
        const bool bEnabled = bar.ui->btnStop->isEnabled();
        bar.RefreshStatus(false, 2, false, Status(true, false, FrameStepChannel()), false);
        QCOMPARE(bar.ui->btnStop->isEnabled(), bEnabled);
        QVERIFY(!bar.ui->btnPlay->isChecked());
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid playback type [2001]")));
    }

    // One spy follows all three phases and is cleared between them, so each comparison sees only
    // the speeds its own steps announced.
    void speedTables()
    {
        PlaybackPlayctrl bar;
        QSignalSpy spy(&bar, &PlaybackPlayctrl::changePlaySpeed);

        // Before any type the slider has no table: a move only logs.
        bar.ui->sldSpeed->setValue(3);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(bar.ui->label_speed->text(), QStringLiteral("1x"));
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid param (pSpeedList: 0, pSpeedShow: 0)")));

        // Normal playback: step 7 is 1x, the ends are -16x and 16x.
        bar.SetPlaybackType(0);
        QCOMPARE(bar.ui->sldSpeed->maximum(), 11);
        QCOMPARE(bar.ui->sldSpeed->value(), 7);
        spy.clear();
        // Three moves announce three speeds in order, one per step: 0, 5 and 11. The label follows
        // the last move to 16x.
        bar.ui->sldSpeed->setValue(0);
        bar.ui->sldSpeed->setValue(5);
        bar.ui->sldSpeed->setValue(11);
        QCOMPARE(Speeds(spy), (QList<int>{304, 1, 204}));
        QCOMPARE(bar.ui->label_speed->text(), QStringLiteral("16x"));

        // Local recordings: the shrinking range announces 16x, then 1x.
        bar.SetPlaybackType(0);
        spy.clear();
        bar.SetPlaybackType(2000);
        QCOMPARE(Speeds(spy), (QList<int>{7, 3}));
        // A maximum of 4 gives the local table five steps, 0 to 4. The shrink clamps the slider to
        // step 4, which announces 7, and the reset to 1x then announces 3.
        QCOMPARE(bar.ui->sldSpeed->maximum(), 4);
        QCOMPARE(bar.ui->label_speed->text(), QStringLiteral("1x"));

        // A window speed the local table lacks leaves the slider alone.
        bar.ui->sldSpeed->setValue(2);
        // The local source (8) reports a quarter speed that the local table lacks, so the slider
        // keeps step 2. A 16x status then moves it to step 4, the top of that table.
        bar.RefreshStatus(false, 8, false, Status(true, false, -5, PLAYBACK_SPEED_QUARTER), false);
        QCOMPARE(bar.ui->sldSpeed->value(), 2);
        bar.RefreshStatus(false, 8, false, Status(true, false, -5, PLAYBACK_SPEED_16X), false);
        QCOMPARE(bar.ui->sldSpeed->value(), 4);
    }

    // The click only asks: play_record is true when the window is stopped and false when it plays.
    // The button's checked state and tooltip stay as the last RefreshStatus set them.
    void playClickKeepsTheLook()
    {
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(0);
        bar.RefreshStatus(false, 2, false, Status(false, false, -5), false);
        QSignalSpy spy(&bar, &PlaybackPlayctrl::play_record);
        bar.ui->btnPlay->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(!bar.ui->btnPlay->isChecked());
        QCOMPARE(bar.ui->btnPlay->toolTip(), QStringLiteral("Play"));

        bar.RefreshStatus(false, 2, false, Status(true, false, -5), false);
        bar.ui->btnPlay->click();
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(bar.ui->btnPlay->isChecked());
    }

    // The slider is moved off 1x before switching. The sync click emits sync_play(true), unchecks
    // the button and announces a single speed, 3, the value speedTables sees for 1x.
    void syncSwitchResetsSpeed()
    {
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(0);
        bar.ui->sldSpeed->setValue(9);
        QSignalSpy spySync(&bar, &PlaybackPlayctrl::sync_play);
        QSignalSpy spySpeed(&bar, &PlaybackPlayctrl::changePlaySpeed);
        bar.ui->btnSync->click();
        QCOMPARE(spySync.count(), 1);
        QCOMPARE(spySync.at(0).at(0).toBool(), true);
        QVERIFY(!bar.ui->btnSync->isChecked());
        QCOMPARE(Speeds(spySpeed), QList<int>{3});
        bar.ui->btnSync->click();
        QCOMPARE(spySync.at(1).at(0).toBool(), false);
        QVERIFY(bar.ui->btnSync->isChecked());
    }

    // Edit enables all and clear and changes the edit tooltip. All and clear share clear_all_area,
    // with true and false. Search emits once and ends drawing: edit is unchecked, all is disabled,
    // and a second smart_area carries false. The sensitivity is still 5 because it was never
    // changed.
    void smartGroup()
    {
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(300);
        Ui::PlaybackPlayctrl* ui = bar.ui;
        QVERIFY(!ui->btnSmartAll->isEnabled());
        QSignalSpy spyArea(&bar, &PlaybackPlayctrl::smart_area);
        QSignalSpy spyClear(&bar, &PlaybackPlayctrl::clear_all_area);
        QSignalSpy spySearch(&bar, &PlaybackPlayctrl::samrtrecord_search);
        ui->btnSmartEdit->click();
        QVERIFY(ui->btnSmartAll->isEnabled() && ui->btnSmartClear->isEnabled());
        QCOMPARE(ui->btnSmartEdit->toolTip(), QStringLiteral("Motion Detection: Finish Drawing"));
        ui->btnSmartAll->click();
        ui->btnSmartClear->click();
        QCOMPARE(spyClear.count(), 2);
        QCOMPARE(spyClear.at(0).at(0).toBool(), true);
        QCOMPARE(spyClear.at(1).at(0).toBool(), false);
        ui->btnSmartSearch->click();
        QCOMPARE(spySearch.count(), 1);
        QVERIFY(!ui->btnSmartEdit->isChecked());
        QVERIFY(!ui->btnSmartAll->isEnabled());
        QCOMPARE(spyArea.count(), 2);
        QCOMPARE(spyArea.at(1).at(0).toBool(), false);
        QCOMPARE(bar.GetSensitivity(), 5);
    }

    // The holder and window offsets make the bar's screen position differ from pos(). The checks
    // are retried because the cursor move reaches the widgets only through events.
    void cursorOverTheBar()
    {
        // The bar stands well inside its window, away from the screen's corner.
        QWidget window;
        window.resize(1400, 300);
        window.move(60, 40);
        QWidget holder(&window);
        holder.setGeometry(30, 100, 1300, 120);
        PlaybackPlayctrl bar(&holder);
        bar.setGeometry(20, 50, 1180, 42);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPoint ptTopLeft = bar.mapToGlobal(QPoint(0, 0));
        // 20 pixels down is inside the bar's 42-pixel height and 60 is below it, both at the same
        // x.
        QCursor::setPos(ptTopLeft + QPoint(600, 20));
        QTRY_VERIFY(bar.IsCursorOver());
        QCursor::setPos(ptTopLeft + QPoint(600, 60));
        QTRY_VERIFY(!bar.IsCursorOver());
        // Where the bar's position in its parent, taken from the screen's corner, would put it.
        QCursor::setPos(bar.pos() + QPoint(600, 20));
        QTRY_VERIFY(!bar.IsCursorOver());
    }

    // The bar sits at y 300 in a 400-high window, so there is room above the layout button for the
    // picker.
    void layoutPickerAboveTheButton()
    {
        QWidget window;
        window.resize(1200, 400);
        PlaybackPlayctrl bar(&window);
        bar.setGeometry(0, 300, 1180, 42);
        bar.SetPlaybackType(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bar.ui->btnLayout->click();
        QWidget* pPicker = nullptr;
        // The picker is taken as the last child of the bar that is its own window. It exists only
        // after the click.
        for (QWidget* pWidget : bar.findChildren<QWidget*>()) {
            if (pWidget->isWindow())
                pPicker = pWidget;
        }
        QVERIFY(pPicker);
        QVERIFY(pPicker->isVisible());
        const QPoint ptButton = bar.ui->btnLayout->mapToGlobal(QPoint(0, 0));
        QCOMPARE(pPicker->x(), ptButton.x());
        // The picker's left edge lines up with the button, and its bottom edge plus a 5-pixel gap
        // meets the button's top.
        QCOMPARE(pPicker->y() + pPicker->height() + 5, ptButton.y());
        // A second click on the same button hides the picker again.
        bar.ui->btnLayout->click();
        QVERIFY(!pPicker->isVisible());
    }

private:
    LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestPlaybackPlayctrl)
#include "tst_playback_playctrl.moc"
