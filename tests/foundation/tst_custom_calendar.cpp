// The date picker: the navigation limits of its three pages, what a day click or a page-button
// choice emits in each mode, the fallback of out-of-range dates, and the row of day names.

#include "TestMain.h"
#include "calendar_playback.h"
#include "custom_calendar.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

// Looks a push button up by object name among all the calendar's descendants; callers call click()
// on the result directly, so the name must match a child the form creates.
QPushButton* Button(CustomCalendar& cal, const char* pszName)
{
    return cal.findChild<QPushButton*>(QLatin1String(pszName));
}

// The page buttons all share one object name; their order is the form's reading order.
QPushButton* PageButton(CustomCalendar& cal, const QString& text)
{
    // Only buttons carrying this shared object name are searched, so the header arrows and the OK
    // button never match a page-button text.
    const QList<QPushButton*> lst = cal.findChildren<QPushButton*>(QStringLiteral("BtnCustomDate"));
    // Matches on the visible text, such as "Mar" or "2036", and returns the first hit. The null
    // result when no button shows that text is how the year tests check that a year is absent from
    // the page.
    for (QPushButton* pBtn : lst) {
        if (pBtn->text() == text)
            return pBtn;
    }
    return nullptr;
}

// The grid is looked up separately from the header so that tests can check the page the grid shows
// (yearShown, monthShown) apart from the year and month the header reports.
CalendarPlayback* Grid(CustomCalendar& cal)
{
    return cal.findChild<CalendarPlayback*>(QStringLiteral("calendarWidget"));
}

// Clicks the cell of the given day of the month shown; days 8 to 21 appear only once on a page.
void ClickDay(CustomCalendar& cal, int nDay)
{
    // The first QTableView under the grid is taken as the table of days; its model gives each
    // cell's text and the view gives each cell's geometry.
    QTableView* pView = Grid(cal)->findChild<QTableView*>();
    QVERIFY(pView);
    QAbstractItemModel* pModel = pView->model();
    // Every row and column is scanned and the first cell whose display text equals the day number
    // wins, so a day that also appears in a neighbouring month's spill-over cells could hit the
    // wrong cell.
    for (int r = 0; r < pModel->rowCount(); ++r) {
        for (int c = 0; c < pModel->columnCount(); ++c) {
            const QModelIndex idx = pModel->index(r, c);
            if (pModel->data(idx, Qt::DisplayRole).toString() == QString::number(nDay)) {
                // The click goes to the centre of the cell's rectangle in viewport coordinates.
                // The tests that use this helper size and show the calendar first, so that the
                // cell has geometry to click.
                const QPoint pt = pView->visualRect(idx).center();
                QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
                return;
            }
        }
    }
    // QFAIL returns only from this helper; the test function goes on running, but the run is
    // already marked as failed.
    QFAIL("day not found in the grid");
}

// Reads the header's page through GetCurrentPage's out-parameters; the tests compare it with
// Grid()'s page to tell header stepping from a grid change.
void Header(CustomCalendar& cal, int& year, int& month)
{
    cal.GetCurrentPage(year, month);
}

} // namespace

// A Qt Test object. Each private slot runs as one test, and a slot named with the _data suffix
// supplies the rows its namesake fetches with QFETCH.
class TestCustomCalendar : public QObject
{
    Q_OBJECT

private slots:
    void dayPageArrowsStopAtTheRangeEnds_data();
    void dayPageArrowsStopAtTheRangeEnds();
    void monthPageArrowsStepTheYearOnlyWithinTheRange();
    void yearPagesStopAtTheirEnds();
    void dayClickByMode_data();
    void dayClickByMode();
    void okReportsTheSelectedDayWithTheTime();
    void choosingAMonthShowsItAndKeepsTheSelection();
    void choosingTheShownMonthEmitsNothing();
    void monthModeReportsTheFirstOfTheChosenMonth();
    void outOfRangeDatesFallBackToToday_data();
    void outOfRangeDatesFallBackToToday();
    void setDateTimeWithinTheShownMonthEmitsNothing();
    void dayNamesStartWithTheFirstDayOfTheWeek_data();
    void dayNamesStartWithTheFirstDayOfTheWeek();
};

// Each row gives a start date, which arrow to press, the page the header should show afterwards
// and how many currentpage_changed signals should fire.
void TestCustomCalendar::dayPageArrowsStopAtTheRangeEnds_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<int>("expectYear");
    QTest::addColumn<int>("expectMonth");
    QTest::addColumn<int>("emitted");

    // January 2001 is the first page: pressing back there leaves the page as it is and emits
    // nothing, while pressing back from February 2001 lands on January and emits once.
    QTest::newRow("January 2001, back") << QDate(2001, 1, 15) << true << 2001 << 1 << 0;
    QTest::newRow("February 2001, back") << QDate(2001, 2, 15) << true << 2001 << 1 << 1;
    QTest::newRow("December 2036, on") << QDate(2036, 12, 15) << false << 2036 << 12 << 0;
    QTest::newRow("November 2036, on") << QDate(2036, 11, 15) << false << 2036 << 12 << 1;
    // Next from December 2035 crosses the year boundary: the page becomes January 2036, which is
    // still inside the range.
    QTest::newRow("December 2035, on") << QDate(2035, 12, 15) << false << 2036 << 1 << 1;
}

void TestCustomCalendar::dayPageArrowsStopAtTheRangeEnds()
{
    QFETCH(QDate, start);
    QFETCH(bool, previous);
    QFETCH(int, expectYear);
    QFETCH(int, expectMonth);
    QFETCH(int, emitted);

    CustomCalendar cal;
    // The date is set before the spy exists, so the page change that SetDateTime itself causes is
    // not counted.
    cal.SetDateTime(QDateTime(start, QTime(0, 0)));
    QSignalSpy spy(&cal, &CustomCalendar::currentpage_changed);
    Button(cal, previous ? "btnMonthPrevious" : "btnMonthNext")->click();

    int year = 0, month = 0;
    Header(cal, year, month);
    QCOMPARE(year, expectYear);
    QCOMPARE(month, expectMonth);
    QCOMPARE(spy.count(), emitted);
    // The signal carries the year as its first argument and the month as its second.
    if (emitted) {
        QCOMPARE(spy.at(0).at(0).toInt(), expectYear);
        QCOMPARE(spy.at(0).at(1).toInt(), expectMonth);
    }
    // The grid must move together with the header on the day page; the month-page test below
    // checks the opposite case.
    QCOMPARE(Grid(cal)->yearShown(), expectYear);
    QCOMPARE(Grid(cal)->monthShown(), expectMonth);
}

void TestCustomCalendar::monthPageArrowsStepTheYearOnlyWithinTheRange()
{
    CustomCalendar cal;
    // Starting in March 2002 leaves exactly one year of room before the first year, 2001.
    cal.SetDateTime(QDateTime(QDate(2002, 3, 10), QTime(0, 0)));
    QSignalSpy spy(&cal, &CustomCalendar::currentpage_changed);
    // On the month page the same arrows step the header's year, not the month.
    Button(cal, "btnMonthInCalendar")->click();

    int year = 0, month = 0;
    // The first back press goes from 2002 to 2001; the second must stay on 2001 because that is
    // the first year.
    Button(cal, "btnMonthPrevious")->click();
    Header(cal, year, month);
    QCOMPARE(year, 2001);
    Button(cal, "btnMonthPrevious")->click();
    Header(cal, year, month);
    QCOMPARE(year, 2001);

    // Forty presses are more than the 34 steps from 2002 to 2036, so the loop runs into the upper
    // end and checks that the year stops there.
    for (int i = 0; i < 40; ++i)
        Button(cal, "btnMonthNext")->click();
    Header(cal, year, month);
    QCOMPARE(year, 2036);
    // The month stays at 3 because only the year is stepped.
    QCOMPARE(month, 3);

    // Stepping the year on the month page leaves the grid alone.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(Grid(cal)->yearShown(), 2002);
    QCOMPARE(Grid(cal)->monthShown(), 3);

    // The header's year survives the stepping: the year page opens on it.
    Button(cal, "btnYearInCalendar")->click();
    // The year page opens on the block that contains 2036, which shows that the stepped header
    // year, and not the grid's 2002, is carried over.
    QVERIFY(PageButton(cal, QStringLiteral("2036")));
}

void TestCustomCalendar::yearPagesStopAtTheirEnds()
{
    CustomCalendar cal;
    // June 2005 opens the year page on the block 2001 to 2012. The blocks checked below are twelve
    // years long and start at 2001: 2001–2012, 2013–2024 and 2025–2036.
    cal.SetDateTime(QDateTime(QDate(2005, 6, 10), QTime(0, 0)));
    Button(cal, "btnYearInCalendar")->click();
    QVERIFY(PageButton(cal, QStringLiteral("2001")));
    QVERIFY(PageButton(cal, QStringLiteral("2012")));

    // Back on the first block leaves 2001 on the page.
    Button(cal, "btnMonthPrevious")->click();
    QVERIFY(PageButton(cal, QStringLiteral("2001")));

    Button(cal, "btnMonthNext")->click();
    QVERIFY(PageButton(cal, QStringLiteral("2013")));
    QVERIFY(PageButton(cal, QStringLiteral("2024")));
    Button(cal, "btnMonthNext")->click();
    QVERIFY(PageButton(cal, QStringLiteral("2025")));
    QVERIFY(PageButton(cal, QStringLiteral("2036")));
    // Next on the last block stays on 2025–2036, and no button for 2037 is offered.
    Button(cal, "btnMonthNext")->click();
    QVERIFY(PageButton(cal, QStringLiteral("2036")));
    QVERIFY(!PageButton(cal, QStringLiteral("2037")));
}

// Modes 0, 1 and 2 differ in whether a day click emits calendar_clicked and whether the calendar
// hides itself afterwards.
void TestCustomCalendar::dayClickByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("clickedSignals");
    QTest::addColumn<bool>("staysVisible");

    QTest::newRow("embedded") << 0 << 1 << true;
    QTest::newRow("day pop-up") << 1 << 1 << false;
    // In date-and-time mode a day click only selects: no clicked signal fires and the calendar
    // stays open, so OK can report the date together with the time.
    QTest::newRow("date and time") << 2 << 0 << true;
}

void TestCustomCalendar::dayClickByMode()
{
    QFETCH(int, mode);
    QFETCH(int, clickedSignals);
    QFETCH(bool, staysVisible);

    CustomCalendar cal;
    // A size is given before showing so the day cells get real rectangles for ClickDay.
    cal.resize(341, 268);
    // The mode is set before the date; monthModeReportsTheFirstOfTheChosenMonth uses the opposite
    // order.
    cal.SetCalendarMode(mode);
    cal.SetDateTime(QDateTime(QDate(2019, 5, 10), QTime(0, 0)));
    cal.show();
    // Mouse clicks reach the table only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&cal));

    QSignalSpy spyClicked(&cal, &CustomCalendar::calendar_clicked);
    QSignalSpy spySel(&cal, &CustomCalendar::selection_changed);
    QSignalSpy spyDateTime(&cal, &CustomCalendar::selected_datetime);
    ClickDay(cal, 15);

    QCOMPARE(spyClicked.count(), clickedSignals);
    if (clickedSignals)
        QCOMPARE(spyClicked.at(0).at(0).toDate(), QDate(2019, 5, 15));
    // In every mode the day click emits selection_changed once with the new day, and never
    // selected_datetime.
    QCOMPARE(spySel.count(), 1);
    QCOMPARE(spySel.at(0).at(0).toDate(), QDate(2019, 5, 15));
    QCOMPARE(spyDateTime.count(), 0);
    QCOMPARE(cal.isVisible(), staysVisible);
    QCOMPARE(cal.GetSelectedDate(), QDate(2019, 5, 15));
}

void TestCustomCalendar::okReportsTheSelectedDayWithTheTime()
{
    CustomCalendar cal;
    cal.SetCalendarMode(2);
    // A time with nonzero seconds shows that the whole time, seconds included, survives into the
    // OK signal.
    cal.SetDateTime(QDateTime(QDate(2019, 5, 10), QTime(8, 30, 15)));
    cal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cal));
    // The time edit is checked only here, in mode 2.
    QVERIFY(cal.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->isVisible());

    // The day is clicked before the spy is created, so only OK's emission is counted.
    ClickDay(cal, 20);
    QSignalSpy spy(&cal, &CustomCalendar::selected_datetime);
    Button(cal, "btnOk")->click();

    QCOMPARE(spy.count(), 1);
    const QDateTime dt = spy.at(0).at(0).toDateTime();
    // The date comes from the clicked day (the 20th) and the time from the value SetDateTime put
    // in the time edit, 08:30:15.
    QCOMPARE(dt, QDateTime(QDate(2019, 5, 20), QTime(8, 30, 15)));
    QCOMPARE(dt.timeSpec(), Qt::LocalTime);
    QVERIFY(!cal.isVisible());
}

void TestCustomCalendar::choosingAMonthShowsItAndKeepsTheSelection()
{
    CustomCalendar cal;
    cal.SetDateTime(QDateTime(QDate(2019, 5, 10), QTime(0, 0)));
    QSignalSpy spyPage(&cal, &CustomCalendar::currentpage_changed);
    QSignalSpy spySel(&cal, &CustomCalendar::selection_changed);
    QSignalSpy spyDateTime(&cal, &CustomCalendar::selected_datetime);

    Button(cal, "btnMonthInCalendar")->click();
    // Choosing March on the month page while May is shown changes the page but leaves the selected
    // day, 10 May, untouched.
    PageButton(cal, QStringLiteral("Mar"))->click();

    QCOMPARE(spyPage.count(), 1);
    QCOMPARE(spyPage.at(0).at(0).toInt(), 2019);
    QCOMPARE(spyPage.at(0).at(1).toInt(), 3);
    QCOMPARE(spySel.count(), 0);
    QCOMPARE(spyDateTime.count(), 0);
    QCOMPARE(cal.GetSelectedDate(), QDate(2019, 5, 10));
    // After a month is chosen, the grid is no longer hidden.
    QVERIFY(!Grid(cal)->isHidden());

    // A year chosen on the year page keeps the header's month.
    Button(cal, "btnYearInCalendar")->click();
    // Choosing 2021 keeps March, the month the header took from the earlier choice, and not May,
    // the month of the selection.
    PageButton(cal, QStringLiteral("2021"))->click();
    QCOMPARE(Grid(cal)->yearShown(), 2021);
    QCOMPARE(Grid(cal)->monthShown(), 3);
}

void TestCustomCalendar::choosingTheShownMonthEmitsNothing()
{
    CustomCalendar cal;
    cal.SetDateTime(QDateTime(QDate(2019, 5, 10), QTime(0, 0)));
    QSignalSpy spyPage(&cal, &CustomCalendar::currentpage_changed);
    Button(cal, "btnMonthInCalendar")->click();
    // The calendar itself was never shown, so "not visible to the calendar" is accepted as well as
    // "hidden".
    QVERIFY(Grid(cal)->isHidden() || !Grid(cal)->isVisibleTo(&cal));
    // May is the month already shown, so choosing it is no page change and no signal fires; the
    // grid still comes back.
    PageButton(cal, QStringLiteral("May"))->click();
    QCOMPARE(spyPage.count(), 0);
    QVERIFY(Grid(cal)->isVisibleTo(&cal));
}

void TestCustomCalendar::monthModeReportsTheFirstOfTheChosenMonth()
{
    CustomCalendar cal;
    cal.SetDateTime(QDateTime(QDate(2019, 7, 10), QTime(0, 0)));
    // Mode 3 is set after the date, so the month page it opens is on 2019.
    cal.SetCalendarMode(3);
    cal.show();
    QSignalSpy spy(&cal, &CustomCalendar::selected_datetime);

    // In this mode choosing a month ends the choice at once: the first of that month at midnight
    // is reported, and the calendar hides.
    PageButton(cal, QStringLiteral("Mar"))->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDateTime(), QDateTime(QDate(2019, 3, 1), QTime(0, 0)));
    QVERIFY(!cal.isVisible());

    // Shown again: the mode is set before every opening, as the date-time edit does.
    cal.SetDateTime(QDateTime(QDate(2019, 7, 10), QTime(0, 0)));
    cal.SetCalendarMode(3);
    cal.show();
    // On the year page two Next presses step from 2013–2024 to 2025–2036, where 2030 is offered;
    // July comes from the date set again beforehand.
    Button(cal, "btnYearInCalendar")->click();
    Button(cal, "btnMonthNext")->click();
    Button(cal, "btnMonthNext")->click();
    PageButton(cal, QStringLiteral("2030"))->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toDateTime(), QDateTime(QDate(2030, 7, 1), QTime(0, 0)));
    QVERIFY(!cal.isVisible());
}

void TestCustomCalendar::outOfRangeDatesFallBackToToday_data()
{
    QTest::addColumn<QDateTime>("given");
    QTest::addColumn<bool>("kept");

    // The range is 2001-01-01 00:00:00 to 2036-12-31 23:59:59 inclusive: both end seconds are
    // kept, while 1999, 2037 and an invalid date-time fall back.
    QTest::newRow("1999") << QDateTime(QDate(1999, 5, 5), QTime(12, 0)) << false;
    QTest::newRow("2037") << QDateTime(QDate(2037, 1, 1), QTime(12, 0)) << false;
    QTest::newRow("invalid") << QDateTime() << false;
    QTest::newRow("last second") << QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59)) << true;
    QTest::newRow("first second") << QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0)) << true;
}

void TestCustomCalendar::outOfRangeDatesFallBackToToday()
{
    QFETCH(QDateTime, given);
    QFETCH(bool, kept);

    CustomCalendar cal;
    cal.SetDateTimeOrToday(given);
    // A fallback means today's date at midnight; a run that crosses midnight would compare against
    // a different today.
    const QDateTime expect = kept ? given : QDateTime(QDate::currentDate(), QTime(0, 0));
    QCOMPARE(cal.GetSelectedDate(), expect.date());
    // The time is read from the time edit, because GetSelectedDate returns only the date.
    QCOMPARE(cal.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->time(), expect.time());
    int year = 0, month = 0;
    cal.GetCurrentPage(year, month);
    QCOMPARE(year, expect.date().year());
    QCOMPARE(month, expect.date().month());
}

void TestCustomCalendar::setDateTimeWithinTheShownMonthEmitsNothing()
{
    CustomCalendar cal;
    cal.SetDateTime(QDateTime(QDate(2019, 5, 10), QTime(0, 0)));
    QSignalSpy spyPage(&cal, &CustomCalendar::currentpage_changed);
    QSignalSpy spySel(&cal, &CustomCalendar::selection_changed);

    // A new time on the same day changes neither the page nor the selection, so no signal fires.
    cal.SetDateTime(QDateTime(QDate(2019, 5, 10), QTime(1, 0)));
    QCOMPARE(spyPage.count(), 0);
    QCOMPARE(spySel.count(), 0);

    // Another day in the same month changes only the selection.
    cal.SetDateTime(QDateTime(QDate(2019, 5, 12), QTime(1, 0)));
    QCOMPARE(spyPage.count(), 0);
    QCOMPARE(spySel.count(), 1);

    // A date in another month moves the page and reports (2020, 1).
    cal.SetDateTime(QDateTime(QDate(2020, 1, 12), QTime(1, 0)));
    QCOMPARE(spyPage.count(), 1);
    QCOMPARE(spyPage.at(0).at(0).toInt(), 2020);
    QCOMPARE(spyPage.at(0).at(1).toInt(), 1);
}

void TestCustomCalendar::dayNamesStartWithTheFirstDayOfTheWeek_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Both rows expect English short names, so only the order of the names follows the locale:
    // Sunday first for the United States, Monday first for Germany.
    QTest::newRow("Sunday first") << QLocale(QLocale::English, QLocale::UnitedStates) << "Sun"
                                  << "Sat";
    QTest::newRow("Monday first") << QLocale(QLocale::German, QLocale::Germany) << "Mon"
                                  << "Sun";
}

void TestCustomCalendar::dayNamesStartWithTheFirstDayOfTheWeek()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, first);
    QFETCH(QString, last);

    // A default-constructed QLocale captures the current default, which is restored right after
    // construction so later tests are not affected. The calendar reads the locale while it is
    // being built.
    const QLocale oOld;
    QLocale::setDefault(locale);
    CustomCalendar cal;
    QLocale::setDefault(oOld);

    // label_sun holds the first name in the row and label_sat the last, whatever day that is.
    QCOMPARE(cal.findChild<QLabel*>(QStringLiteral("label_sun"))->text(), first);
    QCOMPARE(cal.findChild<QLabel*>(QStringLiteral("label_sat"))->text(), last);
}

// The .moc include that follows is needed because the Q_OBJECT test class is declared in this
// source file.
TORVEL_TEST_MAIN(TestCustomCalendar)
#include "tst_custom_calendar.moc"
