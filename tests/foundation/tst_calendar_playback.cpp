// The day grid's marks, read back from the painted pixels: the two recording kinds, days of the
// neighbouring months, a result for another month, and clearing.

#include "TestMain.h"
#include "calendar_playback.h"
#include "common_header.h"

#include <QImage>
#include <QTableView>
#include <QTest>

namespace {

// One day cell of the grid: the row it has in the view's model, the day number it shows and its
// rectangle.
struct Cell
{
    // Model row counted from the top. The tests use it to tell days of the previous month (row 0)
    // and the next month (row 4 and below) from days of the shown month.
    int nRow;
    int nDay;
    QRect rc; // in the grid's own coordinates
};

// Walks every model cell of the grid's QTableView child and keeps each one whose display text
// reads as an integer. If no such view is found, the list comes back empty, so lookups then find
// nothing.
QList<Cell> Cells(CalendarPlayback& grid)
{
    QList<Cell> lst;
    QTableView* pView = grid.findChild<QTableView*>();
    if (!pView)
        return lst;
    QAbstractItemModel* pModel = pView->model();
    for (int r = 0; r < pModel->rowCount(); ++r) {
        for (int c = 0; c < pModel->columnCount(); ++c) {
            const QModelIndex idx = pModel->index(r, c);
            bool bOk = false;
            // Any cell whose text is not a number is skipped, so header text, if the model has
            // any, never counts as a day.
            const int nDay = pModel->data(idx, Qt::DisplayRole).toInt(&bOk);
            if (!bOk)
                continue;
            // visualRect is given in viewport coordinates. Its top-left is mapped into the grid so
            // the rectangle can index an image grabbed from the whole grid.
            QRect rc = pView->visualRect(idx);
            rc.moveTopLeft(pView->viewport()->mapTo(&grid, rc.topLeft()));
            lst.append({r, nDay, rc});
        }
    }
    return lst;
}

// A point inside the mark and clear of the selection frame and of the day number.
QColor MarkColour(const QImage& img, const QRect& rc)
{
    return img.pixelColor(rc.left() + 4, rc.top() + 4);
}

class GridFixture
{
public:
    // Every test starts from the same fixture: April 2024, with the 25th selected.
    GridFixture()
    {
        // As in the picker's form: no week-number column.
        grid.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // A fixed size keeps the cell rectangles the same from run to run.
        grid.resize(420, 300);
        grid.setCurrentPage(2024, 4);
        // Keep the selection away from the days looked at.
        grid.setSelectedDate(QDate(2024, 4, 25));
        grid.show();
    }

    QImage Grab() { return grid.grab().toImage(); }

    // Grabs the grid and probes the first cell in rows 1 to 3 that shows nDay. These middle rows
    // only hold days of the shown month, so a number that is also shown for an adjoining month in
    // the top or bottom rows is never picked.
    QColor DayColour(int nDay)
    {
        const QImage img = Grab();
        for (const Cell& cell : Cells(grid)) {
            if (cell.nDay == nDay && cell.nRow >= 1 && cell.nRow <= 3)
                return MarkColour(img, cell.rc);
        }
        // An invalid colour matches no mark or background colour, so a day that is not found fails
        // the comparison.
        return QColor();
    }

    CalendarPlayback grid;
};

// Each pair is (day, status), with the day counted from 1. For example, {10, 1} sets nDayStatus[9]
// to 1. The day is not range-checked, so it must lie within the array.
CRecMonthResult Result(int nYear, int nMonth, std::initializer_list<std::pair<int, int>> lstStatus)
{
    CRecMonthResult res;
    res.nYear = nYear;
    res.nMonth = nMonth;
    for (const auto& p : lstStatus)
        res.nDayStatus[p.first - 1] = p.second;
    return res;
}

} // namespace

class TestCalendarPlayback : public QObject
{
    Q_OBJECT

private slots:
    void rangeIsLimited();
    void statusColoursTheDay_data();
    void statusColoursTheDay();
    void resultOfAnotherMonthWaitsForItsMonth();
    void neighbouringMonthsDaysAreNeverMarked();
    void clearingDropsTheMarks();
};

// The grid is limited to 2001-01-01 through 2036-12-31. Selecting a date before that range must
// not leave the selection outside it.
void TestCalendarPlayback::rangeIsLimited()
{
    CalendarPlayback grid;
    QCOMPARE(grid.minimumDate(), QDate(2001, 1, 1));
    QCOMPARE(grid.maximumDate(), QDate(2036, 12, 31));
    grid.setSelectedDate(QDate(2000, 12, 31));
    QVERIFY(grid.selectedDate() >= QDate(2001, 1, 1));
}

// Only statuses 1 and 2 get their own colours. Statuses 0 and 3 and negative values all leave the
// plain cell background.
void TestCalendarPlayback::statusColoursTheDay_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("normal recordings") << 1 << g_clrCalMarkStatus1;
    QTest::newRow("event recordings") << 2 << g_clrCalMarkStatus2;
    QTest::newRow("none") << 0 << g_clrCalCellBk;
    QTest::newRow("unknown 3") << 3 << g_clrCalCellBk;
    QTest::newRow("negative") << -1 << g_clrCalCellBk;
}

void TestCalendarPlayback::statusColoursTheDay()
{
    QFETCH(int, status);
    QFETCH(QColor, colour);

    GridFixture fx;
    QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
    fx.grid.SetRecMonthResult(Result(2024, 4, {{10, status}}));
    QCOMPARE(fx.DayColour(10), colour);
    // The neighbouring day 11 confirms that the mark covers only the day it was set for.
    QCOMPARE(fx.DayColour(11), g_clrCalCellBk);
}

void TestCalendarPlayback::resultOfAnotherMonthWaitsForItsMonth()
{
    GridFixture fx;
    QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
    {
        // The grid keeps its own copy; the caller's record goes away at once.
        const CRecMonthResult res = Result(2024, 3, {{10, 1}, {12, 2}});
        fx.grid.SetRecMonthResult(res);
    }
    // The result is for March while April is shown, so nothing is marked yet.
    QCOMPARE(fx.DayColour(10), g_clrCalCellBk);
    QCOMPARE(fx.DayColour(12), g_clrCalCellBk);

    // Turning to March shows the marks, so the grid holds a result for another month until that
    // month is shown.
    fx.grid.setCurrentPage(2024, 3);
    QCOMPARE(fx.DayColour(10), g_clrCalMarkStatus1);
    QCOMPARE(fx.DayColour(12), g_clrCalMarkStatus2);

    // Same month of another year.
    fx.grid.setCurrentPage(2023, 3);
    QCOMPARE(fx.DayColour(10), g_clrCalCellBk);
}

void TestCalendarPlayback::neighbouringMonthsDaysAreNeverMarked()
{
    GridFixture fx;
    QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
    CRecMonthResult res = Result(2024, 4, {});
    // All 31 slots are marked, including day 31, which April does not have.
    for (int d = 1; d <= 31; ++d)
        res.nDayStatus[d - 1] = 1;
    fx.grid.SetRecMonthResult(res);

    const QImage img = fx.Grab();
    int nGrey = 0;
    int nMarked = 0;
    for (const Cell& cell : Cells(fx.grid)) {
        if (cell.nDay == 25)
            continue; // selected
        // In April 2024, a day above 14 in row 0 can only belong to March, and a day below 15 in
        // row 4 or lower can only belong to May.
        const bool bPrevMonth = cell.nRow == 0 && cell.nDay > 14;
        const bool bNextMonth = cell.nRow >= 4 && cell.nDay < 15;
        if (bPrevMonth || bNextMonth) {
            ++nGrey;
            QCOMPARE(MarkColour(img, cell.rc), g_clrCalCellBk);
        } else {
            ++nMarked;
            QCOMPARE(MarkColour(img, cell.rc), g_clrCalMarkStatus1);
        }
    }
    QVERIFY(nGrey > 0);
    // 29 is April's 30 days minus the selected 25th, which is skipped.
    QCOMPARE(nMarked, 29);
}

void TestCalendarPlayback::clearingDropsTheMarks()
{
    GridFixture fx;
    QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
    fx.grid.SetRecMonthResult(Result(2024, 4, {{10, 1}, {11, 2}}));
    QCOMPARE(fx.DayColour(10), g_clrCalMarkStatus1);
    // After clearing, both status kinds go back to the background colour.
    fx.grid.ClearRecMonthResult();
    QCOMPARE(fx.DayColour(10), g_clrCalCellBk);
    QCOMPARE(fx.DayColour(11), g_clrCalCellBk);
}

TORVEL_TEST_MAIN(TestCalendarPlayback)
#include "tst_calendar_playback.moc"
