// The template rename dialog and the holiday date dialog on their own: the name's length
// limit, and which date the calendar dialog returns after clicks and keyboard moves.

#include "add_holiday_dlg.h"
#include "rec_plan_template_rename.h"

#include "TestMain.h"
#include "UiWatch.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

QPushButton* Button(QWidget* pDlg, const QString& strText)
{
    // Returns the first push button under the dialog, in findChildren order, whose text equals
    // strText exactly, or nullptr when none does.
    for (QPushButton* pButton : pDlg->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

// Clicks a day of the month the calendar shows, as the operator does. Days of the months
// around it share the grid: a small number is taken from the top, a large one from the bottom.
bool ClickDay(QCalendarWidget* pCalendar, int nDay)
{
    // The calendar draws its days in an internal QTableView, so the day is found and clicked there
    // as a cell rather than set through the calendar's API.
    auto* pView = pCalendar->findChild<QTableView*>();
    QAbstractItemModel* pModel = pView->model();
    QModelIndex found;
    for (int r = 0; r < pModel->rowCount(); ++r) {
        for (int c = 0; c < pModel->columnCount(); ++c) {
            const QModelIndex index = pModel->index(r, c);
            if (index.data().toString() != QString::number(nDay))
                continue;
            // Among cells showing the number, the first is kept for days below 15 and the last for
            // 15 and above. For example, day 2 can also appear in the last row as the next month's
            // 2, so the first match is kept. Day 28 can also appear in the first row as the
            // previous month's 28, so the last match is kept.
            if (!found.isValid() || nDay >= 15)
                found = index;
        }
    }
    // If no cell shows the number, false is returned so the caller's QVERIFY fails instead of
    // clicking an arbitrary point.
    if (!found.isValid())
        return false;
    // The click lands on the centre of the cell's rectangle, which is in viewport coordinates, so
    // the event goes to the viewport rather than to the view.
    const QPoint pt = pView->visualRect(found).center();
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    return true;
}

QString Text(const QDate& date)
{
    // This is the form the holiday dialog's GetDate and its label are compared against; 5 March
    // 2024 gives "2024-03-05".
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

class TestScheduleDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs cleanup after every test function, so watching started by WhenShown in one test
    // ends before the next test begins.
    void cleanup() { testsupport::StopWatching(); }

    void renameLimitsLength()
    {
        RecPlanTemplateRename dlg;
        // SetName must fill the line edit straight away, before the dialog is shown; a
        // mixed-script name checks that the text is kept as given.
        dlg.SetName(QStringLiteral("夜班 Night Shift"));
        auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        QCOMPARE(pEdit->text(), QStringLiteral("夜班 Night Shift"));
        dlg.show();
        // The dialog is shown and exposed first so the edit can take focus and receive the typed
        // keys.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        pEdit->setFocus();
        pEdit->clear();
        QTest::keyClicks(pEdit, QString(64, QLatin1Char('a')));
        // After 64 'a's the extra 'b' is refused, so both the edit and GetName stay at 64
        // characters.
        QTest::keyClick(pEdit, Qt::Key_B);
        QCOMPARE(pEdit->text(), QString(64, QLatin1Char('a')));
        QCOMPARE(dlg.GetName(), QString(64, QLatin1Char('a')));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Rename Template"));
    }

    void renameEmptyNameAccepted()
    {
        RecPlanTemplateRename dlg;
        dlg.SetName(QStringLiteral("Night"));
        // The handler is registered before exec, because exec blocks until the handler clicks a
        // button inside the dialog's own event loop.
        testsupport::WhenShown<RecPlanTemplateRename>([](RecPlanTemplateRename* p) {
            p->findChild<QLineEdit*>()->clear();
            Button(p, QStringLiteral("OK"))->click();
        });
        QCOMPARE(dlg.exec(), 1);
        // An emptied name is still accepted with result 1, and GetName then returns an empty
        // string.
        QCOMPARE(dlg.GetName(), QString());
    }

    void okAtOnceReturnsToday()
    {
        // The date is read before and after exec so that a midnight rollover during the dialog
        // cannot fail the test.
        const QDate before = QDate::currentDate();
        AddHolidayDlg dlg;
        testsupport::WhenShown<AddHolidayDlg>([](AddHolidayDlg* p) { Button(p, QStringLiteral("OK"))->click(); });
        QCOMPARE(dlg.exec(), 1);
        const QDate after = QDate::currentDate();
        // Either side of a midnight that fell while the dialog was open.
        QVERIFY2(dlg.GetDate() == Text(before) || dlg.GetDate() == Text(after), qPrintable(dlg.GetDate()));
        // The label named timeLable shows the same text that GetDate returns.
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("timeLable"))->text(), dlg.GetDate());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Holiday"));
    }

    void clickedDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // A day below 15 exercises ClickDay's first-match rule; the December row, with 25,
        // exercises the last-match rule.
        QTest::newRow("5 March 2024") << QDate(2024, 3, 5) << QStringLiteral("2024-03-05");
        QTest::newRow("25 December 2023") << QDate(2023, 12, 25) << QStringLiteral("2023-12-25");
    }

    void clickedDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        AddHolidayDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* pCalendar = dlg.findChild<QCalendarWidget*>(QStringLiteral("calendarWidget"));
        // The calendar is turned to the wanted month first, so that ClickDay can find the day in
        // the visible grid.
        pCalendar->setCurrentPage(date.year(), date.month());
        QVERIFY(ClickDay(pCalendar, date.day()));
        QCOMPARE(pCalendar->selectedDate(), date);
        QCOMPARE(dlg.GetDate(), expected);
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("timeLable"))->text(), expected);

        // Keyboard moves change the selection, not the date returned.
        auto* pView = pCalendar->findChild<QTableView*>();
        pView->setFocus();
        QTest::keyClick(pView, Qt::Key_Right);
        QTest::keyClick(pView, Qt::Key_Down);
        // Right moves the selection by one day and Down by one week, so 5 March 2024 becomes 13
        // March, while GetDate still returns the clicked date.
        QCOMPARE(pCalendar->selectedDate(), date.addDays(8));
        QCOMPARE(dlg.GetDate(), expected);
        // With show() instead of exec(), clicking OK still sets result() to 1, and the clicked
        // date survives the accept.
        Button(&dlg, QStringLiteral("OK"))->click();
        QCOMPARE(dlg.result(), 1);
        QCOMPARE(dlg.GetDate(), expected);
    }

    void cancelAndCloseReject_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title bar close") << true;
    }

    void cancelAndCloseReject()
    {
        QFETCH(bool, titleBar);
        AddHolidayDlg dlg;
        // titleBar is captured by value because the lambda runs later, once the dialog appears
        // inside exec.
        testsupport::WhenShown<AddHolidayDlg>([titleBar](AddHolidayDlg* p) {
            if (titleBar)
                p->OnCloseWindow();
            else
                Button(p, QStringLiteral("Cancel"))->click();
        });
        // Both routes must reject the dialog, so exec returns 0.
        QCOMPARE(dlg.exec(), 0);
    }
};

TORVEL_TEST_MAIN(TestScheduleDialogs)
#include "tst_schedule_dialogs.moc"
