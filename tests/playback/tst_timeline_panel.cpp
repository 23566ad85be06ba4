// The timeline panel as the playback page drives it: showing a channel-day, the rows and labels,
// playing from a clicked row, the synchronised clock, the lock hit test and marks, the zoom
// buttons and the pop-up calendar.

#include "TestMain.h"
#include "CellsFit.h"
#include "play_back_timeline_form.h"
#include "time_line_view_header.h"
#include "timeline_view.h"

#include "ServiceManager.h"
#include "TestSite.h"
#include "custom_calendar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <ctime>

using testsupport::LoggedInSite;

namespace {

// Seconds since the epoch for a local date and time, in the zone set in initTestCase, returned as
// int to match the panel's int times.
int Local(const QDate& d, const QTime& t)
{
    return static_cast<int>(QDateTime(d, t).toSecsSinceEpoch());
}

// A press carries its button in the held buttons, while a release holds none. A move reports
// NoButton as its button. sendEvent delivers the event at once, so checks can follow directly.
void Mouse(QWidget* pTarget, QEvent::Type type, QPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, pt, pTarget->mapToGlobal(pt), type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(pTarget, &e);
}

// Twelve device records, one starting at each even hour and lasting 90 minutes; the last runs from
// 22:00 to 23:30. Records starting at hours 0, 6, 12 and 18 get type 1 and the rest type 0. The
// 12:00 to 13:30 record lies under the middle of the day that clickOnRowPlays clicks.
QMap<RECORD_SRC_E, RECORD_LIST> DayOf(const QDate& day)
{
    QMap<RECORD_SRC_E, RECORD_LIST> map;
    for (int h = 0; h < 24; h += 2) {
        CRecordBean rec;
        rec.lBeginTime = Local(day, QTime(h, 0));
        rec.lEndTime = Local(day, QTime(h + 1, 30));
        rec.enType = h % 6 == 0 ? 1 : 0;
        rec.enSrc = RECORD_SRC_DEVICE;
        map[RECORD_SRC_DEVICE].push_back(rec);
    }
    return map;
}

// A panel 1200 px wide, shown, with a lot of room for its rows.
struct Panel
{
    // The result of qWaitForWindowExposed is not checked here; the tests depend on the width,
    // which comes from resize().
    Panel()
    {
        form.resize(1200, 160);
        form.show();
        QTest::qWaitForWindowExposed(&form);
    }
    TimelineView* view() { return form.View(); }
    TimeLineViewHeader* header() { return form.View()->Header(); }
    // Finds the label by object name; it is null if no such child exists.
    QLabel* label(const char* pszName) { return form.findChild<QLabel*>(pszName); }
    PlayBackTimelineForm form;
};

} // namespace

class TestTimelinePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QVERIFY(m_site.isLoggedIn());
    }

    // Two zoom-ins take the span from 86400 to 57600 s. Data for the same day keeps that zoom and
    // emits no date_changed. Data for another day emits date_changed once, resets the span to
    // 86400 s and updates the date button.
    void recordDataAndDate()
    {
        Panel p;
        const QDate today = QDate::currentDate();
        QSignalSpy spyDate(&p.form, &PlayBackTimelineForm::date_changed);
        p.form.findChild<QPushButton*>("TimelineZoomin")->click();
        p.form.findChild<QPushButton*>("TimelineZoomin")->click();
        QCOMPARE(p.header()->GetSpan(), 57600);

        p.form.SetRecordData(MakeChnId(1, 1), today, DayOf(today), 18, -1);
        QCOMPARE(spyDate.count(), 0);
        QCOMPARE(p.header()->GetSpan(), 57600);

        const QDate other = today.addDays(-3);
        p.form.SetRecordData(MakeChnId(1, 1), other, DayOf(other), 18, -1);
        QCOMPARE(spyDate.count(), 1);
        QCOMPARE(spyDate.at(0).at(0).toDate(), other);
        QCOMPARE(p.header()->GetSpan(), 86400);
        QCOMPARE(p.form.findChild<QPushButton*>("btndateEdit")->text(), other.toString("yyyy/MM/dd"));

        // The title names the channel; only the Device row shows.
        CChannelBean chn;
        QCOMPARE(m_site.svc()->GetChnInfo(MakeChnId(1, 1), chn), 0);
        QCOMPARE(p.label("LabelPlayBacktimeTop")->text(), QString::fromStdString(chn.m_strChnName));
        // The data holds only device records, so only row 1, the Device row, is shown and the view
        // is at most 42 high.
        QVERIFY(p.view()->isRowHidden(0));
        QVERIFY(!p.view()->isRowHidden(1));
        QVERIFY(p.view()->isRowHidden(2));
        QCOMPARE(p.view()->maximumHeight(), 42);

        // Tags and locks refresh the model but keep the rows chosen.
        p.form.SetTagData(MakeChnId(1, 1), other, RECORDTAG_LIST());
        QVERIFY(p.view()->isRowHidden(0));
        // With all three rows shown the limit is 94. Hiding them all through this call leaves 94,
        // since the limit does not shrink here.
        p.form.SetSourceRowsVisible(true, true, true);
        QCOMPARE(p.view()->maximumHeight(), 94);
        p.form.SetSourceRowsVisible(false, false, false);
        QCOMPARE(p.view()->maximumHeight(), 94);

        // An unknown channel leaves the title empty.
        p.form.SetRecordData(-1, other, DayOf(other), 18, -1);
        QCOMPARE(p.label("LabelPlayBacktimeTop")->text(), QString());
    }

    // Each row maps a source value to the index of the label that turns white, or -1 when all
    // three labels stay grey, as they do for 0 and 3.
    void playSourceLabels_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("white");
        QTest::newRow("none") << 0 << -1;
        QTest::newRow("center") << 1 << 0;
        QTest::newRow("device") << 2 << 1;
        QTest::newRow("3") << 3 << -1;
        QTest::newRow("backup") << 4 << 2;
    }
    void playSourceLabels()
    {
        QFETCH(int, source);
        QFETCH(int, white);
        Panel p;
        p.form.SetPlaySource(source);
        const char* names[] = {"label_center", "label_device", "label_backup"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(p.label(names[i])->styleSheet(),
                     i == white ? QStringLiteral("QLabel{color:#ffffff;}") : QStringLiteral("QLabel{color:#999999;}"));
        }
        // The value is kept even when it lights no label.
        QCOMPARE(p.form.m_enPlaySrc, source);
    }

    // Hovers over, presses and releases the middle of the first section in the only visible row.
    // The middle of the day falls inside the 12:00 record, so playRecord fires once with the tip
    // time and the device source. The allowed error, 86400 / w + 1 s, is about one pixel's worth
    // of time.
    void clickOnRowPlays()
    {
        Panel p;
        const QDate day = QDate::currentDate().addDays(-1);
        p.form.SetRecordData(MakeChnId(1, 1), day, DayOf(day), 18, -1);
        QList<QPair<N_TIME_T, RECORD_SRC_E>> spyPlay;
        connect(&p.form, &PlayBackTimelineForm::playRecord, this, [&](N_TIME_T t, RECORD_SRC_E src) {
            spyPlay.append({t, src});
        });
        QWidget* vp = p.view()->viewport();
        const int w = p.header()->sectionSize(0);
        QVERIFY(w > 100);
        Mouse(vp, QEvent::MouseMove, QPoint(w / 2, 10));
        Mouse(vp, QEvent::MouseButtonPress, QPoint(w / 2, 10));
        Mouse(vp, QEvent::MouseButtonRelease, QPoint(w / 2, 10));
        QCOMPARE(spyPlay.count(), 1);
        QCOMPARE(spyPlay.at(0).first, p.header()->GetTipTime());
        QVERIFY(qAbs(spyPlay.at(0).first - Local(day, QTime(12, 0))) < 86400 / w + 1);
        QCOMPARE(spyPlay.at(0).second, RECORD_SRC_DEVICE);

        // With the middle button, or where no row is, nothing plays.
        Mouse(vp, QEvent::MouseButtonPress, QPoint(w / 2, 10), Qt::MiddleButton);
        p.form.SetSourceRowsVisible(false, false, false);
        Mouse(vp, QEvent::MouseButtonPress, QPoint(w / 2, 10));
        QCOMPARE(spyPlay.count(), 1);

        // Leaving the rows takes the tip away.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(p.view(), &leave);
        QVERIFY(p.header()->GetTipTime() < p.header()->GetBeginTime());
    }

    // Fifteen wheel notches of 120 each stop at the 300 s floor, and fifteen zoom-outs return to
    // 86400 s. Levels 0 and 1 both show 24 h, and each step above level 1 takes off 14400 s,
    // giving 72000 here and 57600 after two clicks in recordDataAndDate.
    void wheelZooms()
    {
        Panel p;
        QWheelEvent up(QPointF(10, 10), p.view()->viewport()->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        for (int i = 0; i < 15; ++i)
            QApplication::sendEvent(p.view()->viewport(), &up);
        QCOMPARE(p.header()->GetSpan(), 300);
        for (int i = 0; i < 15; ++i)
            p.form.findChild<QPushButton*>("TimelineZoomout")->click();
        QCOMPARE(p.header()->GetSpan(), 86400);
        p.form.findChild<QPushButton*>("TimelineZoomin")->click();
        QCOMPARE(p.header()->GetSpan(), 86400); // from 0 back to 1: still 24 h
        p.form.findChild<QPushButton*>("TimelineZoomin")->click();
        QCOMPARE(p.header()->GetSpan(), 72000);
    }

    // While sync play is on, SetPlayTime is ignored, so the shown time stays at t0 instead of
    // moving to t0 + 500.
    void syncClock()
    {
        Panel p;
        const int t0 = Local(QDate::currentDate().addDays(-1), QTime(10, 0));
        p.form.SetPlayTime(t0);
        p.form.SetSyncPlay(true);
        p.form.SetPlayTime(t0 + 500);
        int lShown = 0;
        p.form.GetPlayTime(lShown);
        QCOMPARE(lShown, t0);

        // At BACK_4X the clock goes back 20 s over five ticks. Four ticks emit nothing, the fifth
        // emits sync_play_time with time t0 - 20 and distance 20, and ten ticks give a second
        // emission.
        p.form.SetSyncSpeed(PLAYBACK_SPEED_BACK_4X);
        struct Sync
        {
            RECORD_SRC_E enSrc;
            N_TIME_T lTime;
            N_TIME_T lDistance;
        };
        QList<Sync> spySync;
        connect(&p.form, &PlayBackTimelineForm::sync_play_time, this, [&](RECORD_SRC_E s, N_TIME_T t, N_TIME_T d) {
            spySync.append({s, t, d});
        });
        int nSyncPlays = 0;
        connect(&p.form, &PlayBackTimelineForm::playSyncRecord, this, [&] { ++nSyncPlays; });
        QSignalSpy spyAsk(&p.form, &PlayBackTimelineForm::get_play_time);
        // In sync mode OnPlayRecord emits playSyncRecord, and the center source it was given stays
        // in force even after a later SetPlaySource.
        p.form.OnPlayRecord(t0, RECORD_SRC_CENTER);
        QCOMPARE(nSyncPlays, 1);
        p.form.SetPlaySource(RECORD_SRC_BACKUP); // the synchronised source wins
        QCOMPARE(p.form.m_enPlaySrc, int(RECORD_SRC_CENTER));
        for (int i = 0; i < 4; ++i)
            p.form.OnSyncTimeOut();
        QCOMPARE(spySync.count(), 0);
        p.form.OnSyncTimeOut();
        QCOMPARE(spySync.count(), 1);
        QCOMPARE(spySync.at(0).enSrc, RECORD_SRC_CENTER);
        QCOMPARE(spySync.at(0).lTime, t0 - 20);
        QCOMPARE(spySync.at(0).lDistance, 20);
        p.form.GetPlayTime(lShown);
        QCOMPARE(lShown, t0 - 20);
        for (int i = 0; i < 5; ++i)
            p.form.OnSyncTimeOut();
        QCOMPARE(spySync.count(), 2);

        // Paused, the clock stands; outside sync the tick asks the page.
        p.form.SetSyncPause(true);
        p.form.OnSyncTimeOut();
        p.form.GetPlayTime(lShown);
        QCOMPARE(lShown, t0 - 40);
        QCOMPARE(spyAsk.count(), 0);
        p.form.SetSyncPlay(false);
        p.form.OnSyncTimeOut();
        QCOMPARE(spyAsk.count(), 1);
    }

    // Each lock begins offset seconds before the tip, or after it when offset is negative. In the
    // 1441 row the 600 s lock ends only 841 s before the tip, yet misses, so the hit is decided by
    // its begin time and the tolerance, whose ends count as inside.
    void lockHitTest_data()
    {
        QTest::addColumn<int>("sliderClicks");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("hit");
        // at 24 h the tolerance is 1440 s, at 5 min 12 s
        QTest::newRow("24 h inside") << 0 << 1440 << 0;
        QTest::newRow("24 h before") << 0 << -1440 << 0;
        QTest::newRow("24 h outside") << 0 << 1441 << -1;
        QTest::newRow("5 min inside") << 10 << 12 << 0;
        QTest::newRow("5 min outside") << 10 << -13 << -1;
    }
    void lockHitTest()
    {
        QFETCH(int, sliderClicks);
        QFETCH(int, offset);
        QFETCH(int, hit);
        Panel p;
        for (int i = 0; i < sliderClicks; ++i)
            p.form.findChild<QPushButton*>("TimelineZoomin")->click();
        QWidget* vp = p.header()->viewport();
        const int x = p.header()->sectionSize(0) / 2;
        Mouse(vp, QEvent::MouseMove, QPoint(x, 10));
        const int t = p.header()->GetTipTime();

        RECORDLOCK_LIST locks;
        CPlaybackLockInfo lock;
        lock.strLockId = "first";
        lock.lBeginTime = t - offset;
        lock.lEndTime = lock.lBeginTime + 600;
        locks.push_back(lock);
        // The two locks have equal times, so a hit must return the one listed first.
        lock.strLockId = "second";
        locks.push_back(lock);
        p.form.SetLockData(MakeChnId(1, 1), QDate::currentDate(), locks);

        QList<CPlaybackLockInfo*> spy;
        connect(&p.form, &PlayBackTimelineForm::show_lock, this, [&](CPlaybackLockInfo* pInfo) { spy.append(pInfo); });
        Mouse(vp, QEvent::MouseButtonPress, QPoint(x, 10));
        Mouse(vp, QEvent::MouseButtonRelease, QPoint(x, 10));
        // Every click emits show_lock exactly once, with nullptr on a miss.
        QCOMPARE(spy.count(), 1);
        CPlaybackLockInfo* pLock = spy.at(0);
        if (hit < 0) {
            QVERIFY(pLock == nullptr);
        } else {
            QVERIFY(pLock != nullptr);
            QCOMPARE(pLock->strLockId, std::string("first"));
        }
    }

    void lockMarksBeingMarkedStay()
    {
        Panel p;
        RECORDLOCK_LIST locks;
        CPlaybackLockInfo lock;
        lock.strLockId = "L1";
        lock.lBeginTime = 1000;
        lock.lEndTime = 2000;
        locks.push_back(lock);
        p.form.SetLockData(MakeChnId(1, 1), QDate::currentDate(), locks);

        // Showing a lock copies its begin and end into the marks; nullptr resets the begin to -1.
        p.form.OnShowLock(&lock);
        QCOMPARE(p.form.m_lLockBeginTime, 1000);
        QCOMPARE(p.form.m_lLockEndTime, 2000);
        p.form.OnShowLock(nullptr);
        QCOMPARE(p.form.m_lLockBeginTime, -1);

        // Marking: begin above 0, no end yet.
        p.form.m_lLockBeginTime = 5000;
        p.form.m_lLockEndTime = 0;
        p.form.OnShowLock(&lock);
        p.form.OnDelLock(lock);
        QCOMPARE(p.form.m_lLockBeginTime, 5000);
        QCOMPARE(p.form.m_lLockEndTime, 0);

        // A finished range is cleared even by an id that is not in the list.
        p.form.m_lLockEndTime = 6000;
        CPlaybackLockInfo other;
        other.strLockId = "unknown";
        p.form.OnDelLock(other);
        QCOMPARE(p.form.m_lLockBeginTime, -1);
        QCOMPARE(p.form.m_lLockEndTime, -1);
    }

    // The date under the timeline is never cut, in the client's font and style.
    void dateButtonShowsTheWholeDate()
    {
        // The client style stays loaded for the whole test, so the button is sized with the
        // client's own fonts.
        const ClientStyle style;
        QVERIFY(style.Loaded());
        PlayBackTimelineForm form;
        form.resize(1200, 160);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetDate(QDate(2026, 12, 28));
        QPushButton* pDate = form.findChild<QPushButton*>(QStringLiteral("btndateEdit"));
        QCOMPARE(pDate->text(), QStringLiteral("2026/12/28"));
        QVERIFY(pDate->width() >= pDate->sizeHint().width());
    }

    // Each click on the date button toggles the calendar. The first opening emits
    // pop_calendar_daliyrec with today and selects today, and a WindowDeactivate hides the
    // calendar.
    void calendarToggles()
    {
        Panel p;
        auto* pBtn = p.form.findChild<QPushButton*>("btndateEdit");
        QSignalSpy spyMonth(&p.form, &PlayBackTimelineForm::pop_calendar_daliyrec);
        pBtn->click();
        QVERIFY(p.form.m_pCalendar->isVisible());
        QCOMPARE(spyMonth.count(), 1);
        QCOMPARE(spyMonth.at(0).at(0).toDate(), QDate::currentDate());
        QCOMPARE(p.form.m_pCalendar->GetSelectedDate(), QDate::currentDate());
        pBtn->click();
        QVERIFY(!p.form.m_pCalendar->isVisible());
        pBtn->click();
        QVERIFY(p.form.m_pCalendar->isVisible());
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(p.form.m_pCalendar, &deactivate);
        QVERIFY(!p.form.m_pCalendar->isVisible());

        // Picking a day sets it and tells the page.
        QSignalSpy spyDate(&p.form, &PlayBackTimelineForm::date_changed);
        const QDate day = QDate::currentDate().addDays(-5);
        // A picked day emits date_changed once, updates the button text and centres the header on
        // noon of that day.
        emit p.form.m_pCalendar->calendar_clicked(day);
        QCOMPARE(spyDate.count(), 1);
        QCOMPARE(pBtn->text(), day.toString("yyyy/MM/dd"));
        QCOMPARE(p.header()->GetCenterTime(), Local(day, QTime(12, 0)));
    }

private:
    LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestTimelinePanel)
#include "tst_timeline_panel.moc"
