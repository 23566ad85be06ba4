// The time ruler: its zoom table, where the ticks stand in several zones and seasons, zooming
// around the pointer, the day rules, dragging across midnight and paging.

#include "TestMain.h"
#include "time_line_view_header.h"
#include "timeline_view.h"

#include "CommonUtil.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <ctime>

namespace {

// Sets the process-wide zone and rereads it, so later local-time conversions in this process
// follow it; cleanup and the runner put it back to UTC.
void SetZone(const char* pszZone)
{
    qputenv("TZ", pszZone);
    tzset();
}

// Seconds since the epoch of a local date and time in the zone currently set.
int Local(const QDate& d, const QTime& t)
{
    return static_cast<int>(QDateTime(d, t).toSecsSinceEpoch());
}

// A ruler on a table of the given width, as the timeline builds it.
struct Ruler
{
    // With no frame and no scroll bars, the single stretched section fills exactly nWidth pixels
    // once the view is shown; tests that need that width wait for it with QTRY_COMPARE.
    explicit Ruler(int nWidth)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setModel(&model);
        header()->setSectionResizeMode(QHeaderView::Stretch);
        view.resize(nWidth, 120);
        view.show();
    }
    TimeLineViewHeader* header() { return view.Header(); }
    // Mouse events go to the header's viewport at y 10. A move carries no button of its own, only
    // the held buttons.
    void Mouse(QEvent::Type type, int x, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(x, 10), header()->viewport()->mapToGlobal(QPoint(x, 10)), button, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(header()->viewport(), &e);
    }
    TimelineView view;
    QStandardItemModel model{3, 1};
};

} // namespace

class TestTimelineRuler : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every case, because SetZone changes the zone for the whole process.
    void cleanup() { SetZone("UTC"); }

    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("divisions");
        // The zoom table: level i gives the span in seconds and its number of ticks. For example,
        // level 3 is 3600 s in 6 ticks of 600 s, and level 10 is 86400 s in 12 ticks of 7200 s.
        const int spans[] = {300, 600, 1200, 3600, 7200, 14400, 28800, 43200, 57600, 72000, 86400};
        const int divisions[] = {5, 10, 10, 6, 4, 8, 8, 12, 8, 10, 12};
        for (int i = 0; i < 11; ++i)
            QTest::addRow("level %d", i) << i << spans[i] << divisions[i];
    }
    void levels()
    {
        QFETCH(int, level);
        QFETCH(int, span);
        QFETCH(int, divisions);
        Ruler r(800);
        r.header()->SetZoomLevel(level);
        QCOMPARE(r.header()->GetSpan(), span);
        QCOMPARE(r.header()->GetDivisions(), qint64(divisions));
        // The span divides evenly into ticks, so every tick interval is a whole number of seconds.
        QCOMPARE(span % divisions, 0);
    }

    // Shanghai is UTC+8, so local midnight of the day is 16:00 UTC the day before. Centred on
    // local noon with the full-day span, the window starts exactly at that midnight. Its 12 ticks
    // fall 100 px apart on 1200 px, which puts 02:00 at x 100 and nothing at x 150.
    void midnightTickInShanghai()
    {
        SetZone("Asia/Shanghai");
        Ruler r(1200);
        // The section only gets its width after layout, which happens after show.
        QTRY_COMPARE(r.header()->sectionSize(0), 1200);
        const QDate day(2024, 3, 10);
        r.header()->SetCenterTime(Local(day, QTime(12, 0)));
        const int lMidnight = static_cast<int>(QDateTime(day.addDays(-1), QTime(16, 0), Qt::UTC).toSecsSinceEpoch());
        const auto ticks = r.header()->ScaleTicks(QRect(0, 0, 1200, 21));
        auto it = std::find_if(ticks.begin(), ticks.end(), [&](const auto& t) { return t.lTime == lMidnight; });
        QVERIFY(it != ticks.end());
        QCOMPARE(it->nX, 0);
        QCOMPARE(QString::fromStdString(CCommonUtil::GetLocalTimeString2(it->lTime)), QStringLiteral("00:00"));
        // 24:00 falls one pixel past the right edge.
        QCOMPARE(ticks.size(), 12);

        // The 02:00 tick is drawn where the list says, in the scale colour.
        const QImage img = r.header()->viewport()->grab().toImage();
        QCOMPARE(QColor(img.pixel(100, 8)), QColor(0x5E, 0x6A, 0x7A));
        QCOMPARE(QColor(img.pixel(150, 8)), QColor(0x26, 0x30, 0x40));
    }

    void ticksOnLocalHours_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("level");
        QTest::newRow("Kolkata 24 h") << QByteArray("Asia/Kolkata") << QDate(2024, 7, 1) << 10;
        QTest::newRow("Kolkata 1 h") << QByteArray("Asia/Kolkata") << QDate(2024, 7, 1) << 3;
        QTest::newRow("Kathmandu 24 h") << QByteArray("Asia/Kathmandu") << QDate(2024, 7, 1) << 10;
        QTest::newRow("Berlin winter") << QByteArray("Europe/Berlin") << QDate(2024, 1, 15) << 10;
        QTest::newRow("Berlin summer") << QByteArray("Europe/Berlin") << QDate(2024, 7, 15) << 10;
        QTest::newRow("Berlin summer 4 h") << QByteArray("Europe/Berlin") << QDate(2024, 7, 15) << 5;
    }
    void ticksOnLocalHours()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(int, level);
        SetZone(zone.constData());
        Ruler r(1200);
        r.header()->SetZoomLevel(level);
        r.header()->SetCenterTime(Local(day, QTime(12, 0)));
        // The tick interval, for example 86400 / 12 = 7200 s at level 10, 3600 / 6 = 600 s at
        // level 3, and 14400 / 8 = 1800 s at level 5.
        const int interval = r.header()->GetSpan() / static_cast<int>(r.header()->GetDivisions());
        const auto ticks = r.header()->ScaleTicks(QRect(0, 0, 1200, 21));
        QVERIFY(ticks.size() >= r.header()->GetDivisions());
        for (const auto& tick : ticks) {
            const QTime t = QDateTime::fromSecsSinceEpoch(tick.lTime).time();
            QCOMPARE(t.second(), 0);
            // Ticks must fall on multiples of the interval counted from local midnight, including
            // in zones offset by 5:30 and 5:45 and on both sides of a daylight-saving change.
            QCOMPARE((t.hour() * 3600 + t.minute() * 60) % interval, 0);
            QCOMPARE(QString::fromStdString(CCommonUtil::GetLocalTimeString2(tick.lTime)), t.toString("HH:mm"));
        }
    }

    // The tip at x 500 is 100 px right of the middle of 800 px. That is 10800 s at a 86400 s span
    // and 9000 s at level 9's 72000 s, so zooming moves the centre 1800 s to keep the tip's time
    // in place.
    void zoomKeepsTimeUnderPointer()
    {
        Ruler r(800);
        QTRY_COMPARE(r.header()->sectionSize(0), 800);
        const int lCentre = Local(QDate(2024, 5, 5), QTime(12, 0));
        r.header()->SetCenterTime(lCentre);
        QSignalSpy spy(r.header(), &TimeLineViewHeader::timeLineChanged);

        r.header()->SetTipPos(500);
        const int lTip = r.header()->GetTipTime();
        r.header()->SetZoomLevel(9);
        QCOMPARE(r.header()->GetCenterTime(), lCentre + 1800);
        QCOMPARE(r.header()->GetTipTime(), lTip);
        QCOMPARE(spy.count(), 1);

        // Without a pointer the centre stays; a level beyond the table changes nothing.
        r.header()->SetTipPos(-1);
        // With no tip the centre is kept. Levels 11 and -1 are outside the table and change
        // neither the span nor the signal count.
        r.header()->SetZoomLevel(3);
        QCOMPARE(r.header()->GetCenterTime(), lCentre + 1800);
        QCOMPARE(r.header()->GetSpan(), 3600);
        r.header()->SetZoomLevel(11);
        r.header()->SetZoomLevel(-1);
        QCOMPARE(r.header()->GetSpan(), 3600);
        QCOMPARE(spy.count(), 2);
    }

    // With scrolling held to one day and the full-day span, a centre from noon on lands at
    // 11:59:59 and an earlier one at 12:00, as these rows pin.
    void scrollOffKeepsTheDay_data()
    {
        QTest::addColumn<QTime>("centre");
        QTest::addColumn<QTime>("expected");
        QTest::newRow("noon") << QTime(12, 0) << QTime(11, 59, 59);
        QTest::newRow("evening") << QTime(20, 0) << QTime(11, 59, 59);
        QTest::newRow("before noon") << QTime(11, 59, 59) << QTime(12, 0);
        QTest::newRow("night") << QTime(1, 0) << QTime(12, 0);
    }
    void scrollOffKeepsTheDay()
    {
        QFETCH(QTime, centre);
        QFETCH(QTime, expected);
        const QDate day(2024, 5, 5);
        Ruler r(800);
        r.header()->SetScrollBeyondDay(false);
        r.header()->SetCenterTime(Local(day, centre));
        QCOMPARE(r.header()->GetCenterTime(), Local(day, expected));
    }

    void dragAcrossMidnight_data()
    {
        QTest::addColumn<bool>("beyond");
        QTest::newRow("scroll beyond the day") << true;
        QTest::newRow("held in the day") << false;
    }
    // At level 3, 3600 s over 800 px is 4.5 s per pixel, so the 600 px drag moves time back by
    // 2700 s. From 00:30 that crosses into the previous day: date_changed fires once when
    // scrolling may leave the day, and otherwise the window stops at the day's midnight.
    void dragAcrossMidnight()
    {
        QFETCH(bool, beyond);
        const QDate day(2024, 5, 5);
        Ruler r(800);
        QTRY_COMPARE(r.header()->sectionSize(0), 800);
        r.header()->SetScrollBeyondDay(beyond);
        r.header()->SetZoomLevel(3); // 1 h: 4.5 s a pixel
        r.header()->SetCenterTime(Local(day, QTime(0, 30)));
        QSignalSpy spyDate(r.header(), &TimeLineViewHeader::date_changed);

        // A plain move before the press, as a real pointer would make, sets the starting position.
        r.Mouse(QEvent::MouseMove, 100, Qt::NoButton);
        r.Mouse(QEvent::MouseButtonPress, 100, Qt::LeftButton);
        for (int x = 150; x <= 700; x += 50)
            r.Mouse(QEvent::MouseMove, x, Qt::LeftButton);
        r.Mouse(QEvent::MouseButtonRelease, 700, Qt::NoButton);

        if (beyond) {
            QCOMPARE(spyDate.count(), 1);
            QCOMPARE(spyDate.at(0).at(0).toDate(), day.addDays(-1));
            QCOMPARE(r.header()->GetCenterTime(), Local(day, QTime(0, 30)) - 600 * 9 / 2);
        } else {
            QCOMPARE(spyDate.count(), 0);
            QCOMPARE(r.header()->GetBeginTime(), Local(day, QTime(0, 0)));
        }
    }

    // One page is one tick of the default full-day span (7200 s): right moves 01:00 to 03:00, and
    // two lefts reach 23:00 the day before, crossing midnight once.
    void pagingStepsOneTick()
    {
        const QDate day(2024, 5, 5);
        Ruler r(800);
        r.header()->SetCenterTime(Local(day, QTime(1, 0)));
        QSignalSpy spyDate(r.header(), &TimeLineViewHeader::date_changed);
        r.header()->onClickRight();
        QCOMPARE(r.header()->GetCenterTime(), Local(day, QTime(3, 0)));
        r.header()->onClickLeft();
        r.header()->onClickLeft();
        QCOMPARE(r.header()->GetCenterTime(), Local(day.addDays(-1), QTime(23, 0)));
        QCOMPARE(spyDate.count(), 1);
    }
};

namespace {

// UTC is set before QApplication is built, so the whole run starts in a known zone.
int RunTimelineRulerTest(int argc, char** argv)
{
    SetZone("UTC");
    QApplication app(argc, argv);
    TestTimelineRuler t;
    return QTest::qExec(&t, argc, argv);
}

} // namespace

TORVEL_TEST_RUNNER(RunTimelineRulerTest)

#include "tst_timeline_ruler.moc"
