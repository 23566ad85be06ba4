// The date-time edit and its calendar pop-up: where it opens, how a second click closes it, and
// what a choice in the calendar writes into the edit.

#include "TestMain.h"
#include "custom_calendar.h"
#include "custom_date_time_edit.h"

#include <QPushButton>
#include <QTest>

namespace {

// The pop-up is found as a child of the edit. dayClickSetsTheDateAndKeepsTheTime uses it without
// showing anything, so it already exists before the first click.
CustomCalendar* Popup(CustomDateTimeEdit& edit)
{
    return edit.findChild<CustomCalendar*>();
}

} // namespace

class TestCustomDateTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void valueStaysInRange();
    void clickOpensAboveOrBelow_data();
    void clickOpensAboveOrBelow();
    void dateAndTimeModeSetsBoth();
    void dayClickSetsTheDateAndKeepsTheTime();
    void calendarOpensOnTheEditsValue();
};

void TestCustomDateTimeEdit::valueStaysInRange()
{
    CustomDateTimeEdit edit;
    edit.setDateTime(QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
    // A value before the range is raised to the first second the calendar accepts.
    QCOMPARE(edit.dateTime(), QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0)));
    edit.setDateTime(QDateTime(QDate(2040, 1, 1), QTime(0, 0)));
    // A value after the range is lowered to the last second, 23:59:59 on 31 December 2036.
    QCOMPARE(edit.dateTime(), QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59)));
}

void TestCustomDateTimeEdit::clickOpensAboveOrBelow_data()
{
    QTest::addColumn<bool>("above");
    QTest::newRow("above") << true;
    QTest::newRow("below") << false;
}

void TestCustomDateTimeEdit::clickOpensAboveOrBelow()
{
    QFETCH(bool, above);

    QWidget host;
    // With the edit at y=300 in a 700-high host, there is room for the 240-high pop-up both above
    // and below, so its position follows SetPopupAbove alone.
    host.resize(600, 700);
    CustomDateTimeEdit edit(&host);
    edit.setGeometry(50, 300, 200, 24);
    edit.SetPopupAbove(above);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    CustomCalendar* pCal = Popup(edit);
    QVERIFY(pCal);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QVERIFY(pCal->isVisible());
    // The pop-up opens at a fixed 285×240, whatever size the calendar tests give it.
    QCOMPARE(pCal->size(), QSize(285, 240));
    const QPoint ptEdit = edit.mapToGlobal(QPoint(0, 0));
    QCOMPARE(pCal->x(), ptEdit.x());
    if (above)
        QCOMPARE(pCal->y() + pCal->height(), ptEdit.y());
    else
        QCOMPARE(pCal->y(), ptEdit.y() + edit.height());

    // A second click on the edit closes the open pop-up.
    QTest::mouseClick(&edit, Qt::LeftButton);
    QVERIFY(!pCal->isVisible());
}

void TestCustomDateTimeEdit::dateAndTimeModeSetsBoth()
{
    CustomDateTimeEdit edit;
    edit.SetCalendarMode(2);
    edit.setDateTime(QDateTime(QDate(2019, 5, 10), QTime(8, 0)));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::mouseClick(&edit, Qt::LeftButton);
    CustomCalendar* pCal = Popup(edit);
    QVERIFY(pCal->isVisible());

    // The value is set directly on the calendar instead of through the grid and the time edit, so
    // OK carries both a new date and a new time.
    pCal->SetDateTime(QDateTime(QDate(2020, 2, 29), QTime(23, 15, 5)));
    pCal->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(edit.dateTime(), QDateTime(QDate(2020, 2, 29), QTime(23, 15, 5)));
    QVERIFY(!pCal->isVisible());
}

void TestCustomDateTimeEdit::dayClickSetsTheDateAndKeepsTheTime()
{
    CustomDateTimeEdit edit;
    edit.setDateTime(QDateTime(QDate(2019, 5, 10), QTime(8, 0)));
    CustomCalendar* pCal = Popup(edit);
    // Emitting the signal stands for a day click without showing the pop-up; the edit keeps its
    // own time, 08:00.
    emit pCal->calendar_clicked(QDate(2019, 5, 21));
    QCOMPARE(edit.dateTime(), QDateTime(QDate(2019, 5, 21), QTime(8, 0)));
}

void TestCustomDateTimeEdit::calendarOpensOnTheEditsValue()
{
    CustomDateTimeEdit edit;
    edit.setDateTime(QDateTime(QDate(2030, 6, 1), QTime(8, 0)));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::mouseClick(&edit, Qt::LeftButton);
    // Opening copies the edit's value into the calendar.
    QCOMPARE(Popup(edit)->GetSelectedDate(), QDate(2030, 6, 1));
}

TORVEL_TEST_MAIN(TestCustomDateTimeEdit)
#include "tst_custom_date_time_edit.moc"
