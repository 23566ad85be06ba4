// The week schedule table on screen: clicks and drags that paint and erase, the warning of a
// ninth period under a set clock, the day strip's copy, delete and resource choices, the strip
// following its row while scrolling, a selected row the plan no longer has, and the pixels of
// bars, date rows and ruler.

#include "plan_day_rules.h"
#include "plan_model.h"
#include "rec_plan_delegate.h"
#include "rec_plan_table_view_ex.h"
#include "rec_plan_time_section.h"
#include "rec_plan_view_header.h"

#include "CellsFit.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "schedule_test_kit.h"

#include "ScheduleBeans.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using schedtest::Period;

namespace {

// These are the RGB colours that the pixel checks expect for a period bar, for grid and tick
// lines, and for the background of date rows.
const QColor kBar(0x8a, 0xc9, 0xe5);
const QColor kLine(0x4d, 0x57, 0x66);
const QColor kDateRow(0x15, 0x21, 0x32);

QStringList Ranges(const tagPlanPeriod* pPeriods)
{
    // Each non-empty slot among the first kPeriods becomes "hh:mm~hh:mm", using the first five
    // characters of its begin and end texts. Empty slots are skipped, so a gap in the array does
    // not show up in the list.
    QStringList lst;
    for (int i = 0; i < plandays::kPeriods; ++i) {
        if (!plandays::IsEmpty(pPeriods[i]))
            lst << QString::fromStdString(pPeriods[i].m_strBegin).left(5) + QLatin1Char('~') +
                       QString::fromStdString(pPeriods[i].m_strEnd).left(5);
    }
    return lst;
}

void Load(tagPlanPeriod* pPeriods, const QStringList& lstRanges)
{
    // Every slot is written. Past the end of the list, value(i) gives an empty string, so those
    // slots get Period of an empty string and any earlier content is overwritten.
    for (int i = 0; i < plandays::kPeriods; ++i)
        pPeriods[i] = Period(lstRanges.value(i));
}

CExPlanBean Holiday(const char* pszDate)
{
    // Only the date is set; the holiday's periods keep their defaults.
    CExPlanBean holiday;
    holiday.m_strDate = pszDate;
    return holiday;
}

// Answers every OK box with OK and counts them.
class BoxCounter : public QObject
{
public:
    BoxCounter()
    {
        // Every 5 ms the timer scans the top-level widgets for visible message boxes, records each
        // label text and clicks OK. A box's own modal loop still delivers the timer, so a box that
        // blocks the table is answered as well.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                auto* pBox = qobject_cast<MyMessagBox*>(pWidget);
                if (pBox == nullptr || !pBox->isVisible())
                    continue;
                lstTexts << pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->text();
                pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            }
        });
        m_timer.start(5);
    }
    // These are the texts of the answered boxes, in the order they were found.
    QStringList lstTexts;

private:
    QTimer m_timer;
};

// A shown table over a plan, with the rows built as the schedule editor builds them.
class Table
{
public:
    // The table keeps its own copy of the plan. The view and its delegate point at that copy, so
    // the tests compare t.plan, not the argument.
    explicit Table(const CPlanBean& planIn = CPlanBean(), int nHeight = 400) : plan(planIn)
    {
        host.setObjectName(QStringLiteral("WidgetBK"));
        auto* pLayout = new QVBoxLayout(&host);
        pLayout->setContentsMargins(0, 0, 0, 0);
        view = new RecPlanTableViewEx(&host);
        pLayout->addWidget(view);
        // The model keeps a pointer to rows. Because host is declared after plan and rows, host
        // and its child widgets are destroyed before the data they point at.
        model = new PlanModel(view, &rows, &host);
        view->m_pPlan = &plan;
        view->m_pDelegate->m_pPlan = &plan;
        view->setModel(model);
        // refreshRows calls model->Refresh, so it must run after the model exists and the view has
        // it.
        refreshRows();
        host.resize(1100, nHeight);
        host.show();
    }
    bool ready() { return QTest::qWaitForWindowExposed(&host); }

    // What the editor does after another plan, a template or a deleted date.
    void refreshRows()
    {
        // The first kWeekRows rows are the fixed day names; with SamplePlan's two dates this gives
        // rows 8 and 9 and a total of 10.
        rows.clear();
        for (int d = 0; d < plandays::kWeekRows; ++d)
            rows << qMakePair(RecPlanTableViewEx::GetDayName(d), QString());
        int k = 1;
        for (CExPlanBean& holiday : plan.m_listHoliday) {
            // Holiday indexes are renumbered from 1 in list order, so after a date is deleted the
            // dates that remain close the gap.
            holiday.m_nIndex = k++;
            rows << qMakePair(QString::fromStdString(holiday.m_strDate), QString());
        }
        model->Refresh();
        for (int row = 0; row < rows.size(); ++row)
            view->setRowHeight(row, 22);
        // The strip is hidden and the delegate's edit row is cleared, so after a rebuild no row is
        // open until the next click.
        view->m_pTimeSection->hide();
        view->m_pDelegate->SetEditRow(-1);
    }

    // A point in the row's band at that time of day (hh:mm), a few seconds into its quarter.
    QPoint at(int nRow, const QString& strTime) const
    {
        // The time is taken two minutes into its quarter and scaled to the band with ceil. For
        // example, 10:00 gives 36000 + 120 = 36120 seconds; with a band 864 wide this is 361.2,
        // rounded up to 362 pixels from the column's start.
        const int t = plandays::Seconds((strTime + QStringLiteral(":00")).toStdString()) + 120;
        const int x = view->columnViewportPosition(1) + static_cast<int>(std::ceil(t / 86400.0 * view->columnWidth(1)));
        // The point sits 11 pixels below the row's top: the middle of a 22-pixel row, and the
        // upper strip of an opened row.
        return QPoint(x, view->rowViewportPosition(nRow) + 11);
    }
    void press(const QPoint& pos) { QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos); }
    void release(const QPoint& pos) { QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos); }
    void click(const QPoint& pos)
    {
        press(pos);
        release(pos);
    }
    // A move with the left button held (or none).
    void move(const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // The event is built by hand so the held buttons can be set. The changing button is
        // NoButton, as it is for any move.
        QMouseEvent event(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void drag(const QPoint& from, const QPoint& to)
    {
        // A drag sends one move between the press and the release, so the view must cover every
        // quarter between the two points on its own.
        press(from);
        move(to);
        release(to);
    }
    QStringList ranges(int nRow) const { return Ranges(plandays::RowPeriods(&plan, nRow)); }

    CPlanBean plan;
    PlanRows rows;
    QWidget host;
    RecPlanTableViewEx* view;
    PlanModel* model;
};

// Monday 08:00–10:00 and 12:00–14:00, Tuesday free, two dates.
CPlanBean SamplePlan()
{
    CPlanBean plan;
    Load(plan.m_day[1].m_period, {"08:00~10:00", "12:00~14:00"});
    plan.m_listHoliday.push_back(Holiday("2027-01-01"));
    plan.m_listHoliday.push_back(Holiday("2027-05-01"));
    return plan;
}

} // namespace

class TestWeekTable : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { testsupport::StopWatching(); }

    void modelRows()
    {
        Table t(SamplePlan());
        // Ten rows means 8 fixed rows plus 2 dates. Row 7 is the fixed "Holiday" row, and
        // GetDayName(8) is empty.
        QCOMPARE(t.model->rowCount(), 10);
        QCOMPARE(t.model->columnCount(), 2);
        QCOMPARE(t.model->index(1, 0).data().toString(), QStringLiteral("Tuesday"));
        QCOMPARE(t.model->index(7, 0).data().toString(), QStringLiteral("Holiday"));
        QCOMPARE(t.model->index(9, 0).data().toString(), QStringLiteral("2027-05-01"));
        QCOMPARE(t.model->index(9, 1).data().toString(), QString());
        QVERIFY(!t.model->data(QModelIndex()).isValid());
        QCOMPARE(t.model->headerData(1, Qt::Horizontal).toString(), QString());
        // setData on a valid index reports success but stores nothing, since column 1 still reads
        // empty afterwards; an invalid index returns false.
        QVERIFY(t.model->setData(t.model->index(0, 1), QStringLiteral("x")));
        QCOMPARE(t.model->index(0, 1).data().toString(), QString());
        QVERIFY(!t.model->setData(QModelIndex(), QStringLiteral("x")));
        QCOMPARE(RecPlanTableViewEx::GetDayName(8), QString());
    }

    void clicks_data()
    {
        QTest::addColumn<QStringList>("day");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QStringList>("expected");
        // Clicking free time adds one quarter hour. Next to a period it extends the period, inside
        // a period it erases the quarter and splits the period in two, and the last quarter ends
        // at 24:00.
        QTest::newRow("free time") << QStringList() << "10:00" << QStringList{"10:00~10:15"};
        QTest::newRow("next to a period") << QStringList{"08:00~10:00"} << "10:00" << QStringList{"08:00~10:15"};
        QTest::newRow("inside a period") << QStringList{"08:00~10:00"} << "09:00"
                                         << QStringList{"08:00~09:00", "09:15~10:00"};
        QTest::newRow("last quarter") << QStringList() << "23:45" << QStringList{"23:45~24:00"};
    }

    // The first click opens the row and its strip; the second edits one quarter hour.
    void clicks()
    {
        QFETCH(QStringList, day);
        QFETCH(QString, time);
        QFETCH(QStringList, expected);
        CPlanBean plan;
        Load(plan.m_day[3].m_period, day); // Wednesday, row 2
        Table t(plan);
        QVERIFY(t.ready());
        // The first click only opens the row. The plan stays the same, m_nCurRow becomes 2, the
        // row grows to 58 pixels and the strip appears.
        t.click(t.at(2, time));
        QCOMPARE(t.plan, plan);
        QCOMPARE(t.view->m_nCurRow, 2);
        QCOMPARE(t.view->rowHeight(2), 58);
        QVERIFY(t.view->m_pTimeSection->isVisible());
        t.click(t.at(2, time));
        QCOMPARE(t.ranges(2), expected);
        // After the release, m_nLastSlot is back at -1, so the next press starts a new edit.
        QCOMPARE(t.view->m_nLastSlot, -1);
        // The strip shows what the row holds now.
        tagPlanPeriod shown[8];
        t.view->m_pTimeSection->GetDay(shown);
        QCOMPARE(Ranges(shown), expected);
    }

    void drags_data()
    {
        QTest::addColumn<QStringList>("day");
        QTest::addColumn<bool>("fromColumn0");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // "end": past the band's right edge
        QTest::addColumn<QStringList>("expected");
        // A press in column 0 at x = 30 paints from midnight. The quarter under 02:00 is included,
        // so the result ends at 02:15.
        QTest::newRow("from column 0 adds from midnight")
            << QStringList() << true << QString() << "02:00" << QStringList{"00:00~02:15"};
        // Dragging past the band's right edge clamps the end to 24:00:00. Dragging leftwards from
        // 12:30 to 12:00 covers both end quarters, 12:00 to 12:45.
        QTest::newRow("past 24:00 ends the day") << QStringList() << false << "22:00"
                                                 << "end" << QStringList{"22:00~24:00"};
        QTest::newRow("leftwards") << QStringList() << false << "12:30"
                                   << "12:00" << QStringList{"12:00~12:45"};
        QTest::newRow("painting joins periods") << QStringList{"08:00~10:00", "11:00~12:00"} << false << "10:00"
                                                << "10:45" << QStringList{"08:00~12:00"};
        // The press point decides between painting and erasing. Here the press at 09:00 falls
        // inside a period, so the drag erases through the free hours and on into 12:00 to 13:15.
        QTest::newRow("erasing crosses free time") << QStringList{"08:00~10:00", "12:00~14:00"} << false << "09:00"
                                                   << "13:00" << QStringList{"08:00~09:00", "13:15~14:00"};
    }

    // A drag on a newly opened row edits from the press point on.
    void drags()
    {
        QFETCH(QStringList, day);
        QFETCH(bool, fromColumn0);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        CPlanBean plan;
        Load(plan.m_day[1].m_period, day);
        Table t(plan);
        QVERIFY(t.ready());
        // A drag needs no earlier click. Its press both opens row 0 and starts the edit, unlike
        // the two clicks in clicks().
        const QPoint start = fromColumn0 ? QPoint(30, t.view->rowViewportPosition(0) + 11) : t.at(0, from);
        QPoint end = to == QStringLiteral("end") ? QPoint(t.view->viewport()->width() + 40, start.y()) : t.at(0, to);
        t.drag(start, end);
        QCOMPARE(t.ranges(0), expected);
        if (to == QStringLiteral("end"))
            QCOMPARE(t.plan.m_day[1].m_period[0].m_strEnd, std::string("24:00:00"));
    }

    // Below the band of the open row a drag does nothing, however far it goes.
    void pressOutsideTheBand()
    {
        Table t(SamplePlan());
        QVERIFY(t.ready());
        t.click(t.at(0, QStringLiteral("20:00")));
        const CPlanBean before = t.plan;
        // Row 0 is open and 58 pixels tall, so 50 pixels below its top is inside the row but below
        // the band. The x is to the right of the strip.
        const int y = t.view->rowViewportPosition(0) + 50;
        const int x = t.view->viewport()->width() - 20; // right of the strip
        t.drag(QPoint(x, y), QPoint(t.at(0, QStringLiteral("01:00")).x(), y - 40));
        // Such a drag must leave edit mode 2 and the plan unchanged, even though it ends 40 pixels
        // higher, beside 01:00.
        QCOMPARE(t.view->m_nEditMode, 2);
        QCOMPARE(t.plan, before);
    }

    void hoverCursor()
    {
        Table t(SamplePlan());
        QVERIFY(t.ready());
        t.move(t.at(0, QStringLiteral("09:00")), Qt::NoButton);
        // Over the period at 09:00 and over the free time at 11:00, different cursors are
        // expected, told apart by their hot spots. Below the last row the arrow cursor returns.
        QCOMPARE(t.view->cursor().hotSpot(), QPoint(12, 22));
        t.move(t.at(0, QStringLiteral("11:00")), Qt::NoButton);
        QCOMPARE(t.view->cursor().hotSpot(), QPoint(9, 22));
        t.move(QPoint(t.at(0, QStringLiteral("11:00")).x(), t.view->viewport()->height() - 2), Qt::NoButton);
        QCOMPARE(t.view->cursor().shape(), Qt::ArrowCursor);
    }

    // On a full day a drag over free time raises one box; within 500 ms of the set clock the
    // further refusals are silent, after it the next one warns again.
    void ninthPeriodWarnsOncePerHalfSecond()
    {
        CPlanBean plan;
        // Eight periods fill every slot of Monday, so any paint that would need a ninth slot is
        // refused.
        Load(plan.m_day[1].m_period, {"00:00~01:00", "02:00~03:00", "04:00~05:00", "06:00~07:00", "08:00~09:00",
                                      "10:00~11:00", "12:00~13:00", "14:00~15:00"});
        Table t(plan);
        QDateTime now(QDate(2027, 3, 1), QTime(9, 0));
        // The test supplies the view's clock, so it sets the 500 ms warning window itself instead
        // of waiting.
        t.view->SetClock([&now] { return now; });
        QVERIFY(t.ready());
        BoxCounter boxes;
        // This click at 16:00 only opens the row; the drag after it is the first refusal.
        t.click(t.at(0, QStringLiteral("16:00")));
        now = now.addMSecs(500);
        t.drag(t.at(0, QStringLiteral("16:00")), t.at(0, QStringLiteral("20:00")));
        QCOMPARE(boxes.lstTexts, QStringList{QStringLiteral("A maximum of 8 time periods is allowed.")});
        // The first warning came at +500 ms. At +999 ms, 499 ms later, the refusal is silent; at
        // +1000 ms, 500 ms after the warning, the next refusal warns again.
        now = now.addMSecs(499);
        t.drag(t.at(0, QStringLiteral("16:00")), t.at(0, QStringLiteral("20:00")));
        QCOMPARE(boxes.lstTexts.size(), 1);
        now = now.addMSecs(1);
        t.click(t.at(0, QStringLiteral("18:00")));
        QCOMPARE(boxes.lstTexts.size(), 2);
        QCOMPARE(t.plan, plan);
        // A split while erasing warns every time.
        t.click(t.at(0, QStringLiteral("00:30")));
        // Both clicks at 00:30 would split 00:00 to 01:00 into a ninth period, and each of them
        // warns regardless of the clock, taking the count from 2 to 4.
        t.click(t.at(0, QStringLiteral("00:30")));
        QCOMPARE(boxes.lstTexts.size(), 4);
        QCOMPARE(t.plan, plan);
    }

    void copyThroughTheStrip()
    {
        CPlanBean plan = SamplePlan();
        // Giving the second Monday period a resource and a reserved value checks that copying
        // carries the whole period, not only its times.
        plan.m_day[1].m_period[1].m_nResId = 12;
        plan.m_day[1].m_period[1].m_nReserved = 5;
        Table t(plan);
        QVERIFY(t.ready());
        t.click(t.at(0, QStringLiteral("20:00")));
        // copy_to(10) fills row 9 and copy_to(8) fills row 7, so the argument is one above the
        // target row. Row 8 and Tuesday stay empty.
        emit t.view->m_pTimeSection->copy_to(10);
        QVERIFY(std::equal(t.plan.m_day[1].m_period, t.plan.m_day[1].m_period + 8, plandays::RowPeriods(&t.plan, 9)));
        QCOMPARE(t.ranges(8), QStringList());
        emit t.view->m_pTimeSection->copy_to(8);
        QCOMPARE(plandays::RowPeriods(&t.plan, 7)[1].m_nResId, 12);
        QCOMPARE(t.ranges(1), QStringList());
    }

    // Delete on the second of three dates removes exactly it; the rows rebuilt, the third date
    // is row 9.
    void deleteADate()
    {
        CPlanBean plan = SamplePlan();
        plan.m_listHoliday.push_back(Holiday("2027-10-01"));
        Table t(plan);
        QVERIFY(t.ready());
        // This connection is made before the spy, so refreshRows rebuilds the rows as the editor
        // would before the count is checked.
        QObject::connect(t.view, &RecPlanTableViewEx::del_row, [&t] { t.refreshRows(); });
        QSignalSpy deleted(t.view, &RecPlanTableViewEx::del_row);
        // Row 9 is the second of the three dates, 2027-05-01. Opening it shows the strip with its
        // Delete button.
        t.click(t.at(9, QStringLiteral("20:00")));
        auto* pDelete = t.view->m_pTimeSection->findChild<QPushButton*>(QStringLiteral("CloseBtn2"));
        QVERIFY(pDelete->isVisible());
        pDelete->click();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(t.plan.m_listHoliday.size(), size_t(2));
        QCOMPARE(t.model->index(9, 0).data().toString(), QStringLiteral("2027-10-01"));
        QCOMPARE(t.plan.m_listHoliday.back().m_nIndex, 2);
        // After the delete, 2027-10-01 moves up to row 9 with index 2, no row is open and the
        // strip is hidden.
        QCOMPARE(t.view->m_nCurRow, -1);
        QVERIFY(!t.view->m_pTimeSection->isVisible());
        // Weekday rows have no Delete.
        t.click(t.at(3, QStringLiteral("20:00")));
        QVERIFY(!pDelete->isVisible());
    }

    void staleRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("no row") << -1;
        // After the last date is dropped the rows end at 8. Row 9 is left selected and no longer
        // exists, while -1 means no row at all.
        QTest::newRow("a date gone from the plan") << 9;
    }

    // After the rows were rebuilt under a selected row that the plan no longer has, every edit
    // of that row does nothing.
    void staleRow()
    {
        QFETCH(int, row);
        Table t(SamplePlan());
        QVERIFY(t.ready());
        t.click(t.at(9, QStringLiteral("20:00")));
        // The resource is added before the rows are rebuilt, so setTimeSectionResource has a combo
        // entry to read.
        t.view->m_pTimeSection->AddResources({QStringLiteral("12[Gate]")});
        t.plan.m_listHoliday.pop_back();
        t.refreshRows();
        t.view->m_nCurRow = row;
        const CPlanBean before = t.plan;
        QSignalSpy deleted(t.view, &RecPlanTableViewEx::del_row);

        // Every entry point that edits the open row is called directly with the stale row: slot
        // edit, move, copy, delete, resource, time edit and strip placement.
        t.view->EditSlot(10, 0, t.model->index(8, 1));
        t.move(t.at(8, QStringLiteral("06:00")));
        t.view->copyTo(0);
        t.view->sendDeleteSignal();
        t.view->setTimeSectionResource(0);
        t.view->OnTimeEdited();
        t.view->AdjustTimeSectionPos(0);
        QCOMPARE(t.plan, before);
        QCOMPARE(deleted.count(), 0);
        QVERIFY(!t.view->m_pTimeSection->isVisible());
    }

    // The strip follows its row and hides while the row is out of sight.
    void scrollingHidesTheStrip()
    {
        CPlanBean plan = SamplePlan();
        // Fourteen more dates make 24 rows, and a height of 260 pixels is too short for them, so
        // the table scrolls.
        for (int k = 3; k <= 16; ++k)
            plan.m_listHoliday.push_back(
                Holiday(QStringLiteral("2027-12-%1").arg(k, 2, 10, QLatin1Char('0')).toStdString().c_str()));
        Table t(plan, 260);
        QVERIFY(t.ready());
        t.click(t.at(2, QStringLiteral("20:00")));
        QVERIFY(t.view->m_pTimeSection->isVisible());
        const int nTop = t.view->m_pTimeSection->y();
        t.view->verticalScrollBar()->setValue(1);
        QVERIFY(t.view->m_pTimeSection->isVisible());
        // One step of the scroll bar moves the rows by one 22-pixel row, and the strip moves up by
        // the same amount.
        QCOMPARE(t.view->m_pTimeSection->y(), nTop - 22);
        t.view->verticalScrollBar()->setValue(t.view->verticalScrollBar()->maximum());
        // At the maximum, row 2 is out of sight and the strip hides. Back at 0 it returns to its
        // first position.
        QVERIFY(!t.view->m_pTimeSection->isVisible());
        t.view->verticalScrollBar()->setValue(0);
        QVERIFY(t.view->m_pTimeSection->isVisible());
        QCOMPARE(t.view->m_pTimeSection->y(), nTop);
    }

    void resourceMode()
    {
        CPlanBean plan = SamplePlan();
        // Every Monday period has resource 1, but Tuesday's 08:00 to 09:00 has none, so
        // checkCombox stops at Tuesday with a message of kind 0.
        Load(plan.m_day[2].m_period, {"08:00~09:00"});
        for (tagPlanPeriod& p : plan.m_day[1].m_period)
            p.m_nResId = 1;
        Table t(plan);
        t.view->m_bResourceMode = true;
        QVERIFY(t.ready());
        testsupport::Messages messages;
        bool bResult = true;
        t.view->checkCombox(bResult);
        QVERIFY(!bResult);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Please select related patrol resource for Tuesday.")});
        QCOMPARE(messages.Kinds(), QList<int>{0});

        // The test expects "12[Gate]" to give resource id 12 and "Lobby" to give -1.
        t.view->m_pTimeSection->AddResources({QStringLiteral("12[Gate]"), QStringLiteral("Lobby")});
        t.click(t.at(1, QStringLiteral("20:00")));
        // In resource mode an opened row is 80 pixels tall, instead of 58.
        QCOMPARE(t.view->rowHeight(1), 80);
        auto* pCombo = t.view->m_pTimeSection->findChild<QComboBox*>(QStringLiteral("comboBox1"));
        pCombo->setCurrentIndex(0);
        t.view->setTimeSectionResource(0);
        QCOMPARE(t.plan.m_day[2].m_period[0].m_nResId, 12);

        // The next gap is in a date, named by its text.
        messages.Clear();
        // Now the first gap is in row 9, and the message names that row by its date text; once the
        // date's period has resource 3, the check passes with no message.
        Load(plandays::RowPeriods(&t.plan, 9), {"10:00~11:00"});
        t.view->checkCombox(bResult);
        QVERIFY(!bResult);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Please select related patrol resource for 2027-05-01.")});
        plandays::RowPeriods(&t.plan, 9)[0].m_nResId = 3;
        messages.Clear();
        t.view->checkCombox(bResult);
        QVERIFY(bResult);
        QCOMPARE(messages.All(), QStringList());

        pCombo->setCurrentIndex(1);
        t.view->setTimeSectionResource(0);
        QCOMPARE(t.plan.m_day[2].m_period[0].m_nResId, -1);
    }

    void pixels()
    {
        ClientStyle style;
        QVERIFY(style.Loaded());
        CPlanBean plan = SamplePlan();
        // Monday is painted from 08:00 to 24:00, which is the last two thirds of the band. So the
        // bar starts at x1 + w/3 and runs up to the grid line in the column's last pixel.
        Load(plan.m_day[1].m_period, {"08:00~24:00"});
        Table t(plan);
        QVERIFY(t.ready());
        t.click(t.at(3, QStringLiteral("20:00")));
        t.view->setRowHeight(5, 58); // tall, yet not the open row
        QApplication::processEvents();
        const QImage image = t.view->viewport()->grab().toImage();
        const int x1 = t.view->columnViewportPosition(1);
        const int w = t.view->columnWidth(1);
        const int y0 = t.view->rowViewportPosition(0);
        auto colour = [&image](int x, int y) { return image.pixelColor(x, y); };

        QCOMPARE(colour(x1 + w / 3 + 2, y0 + 10), kBar);
        QVERIFY(colour(x1 + w / 3 - 2, y0 + 10) != kBar);
        QCOMPARE(colour(x1 + w - 2, y0 + 10), kBar);
        QCOMPARE(colour(x1 + w - 1, y0 + 10), kLine);
        // 20 pixels down a 22-pixel row is below the bar.
        QVERIFY(colour(x1 + w / 3 + 2, y0 + 20) != kBar);
        QCOMPARE(colour(plandays::TickX(4, x1, w), t.view->rowViewportPosition(1) + 10), kLine);

        // Date rows 8 and 9 have the date background across both columns; the fixed row 7 does
        // not.
        QCOMPARE(colour(5, t.view->rowViewportPosition(8) + 10), kDateRow);
        QCOMPARE(colour(x1 + 7, t.view->rowViewportPosition(9) + 10), kDateRow);
        QVERIFY(colour(5, t.view->rowViewportPosition(7) + 10) != kDateRow);

        const int xMid = x1 + w / 2 + 5;
        QCOMPARE(colour(xMid, t.view->rowViewportPosition(3) + 22), kLine);
        QVERIFY(colour(xMid, t.view->rowViewportPosition(5) + 22) != kLine);

        // The ruler: two-hour lines the whole height, quarter ticks only at the bottom, "0" and
        // the numbers in white.
        const QImage ruler = t.view->horizontalHeader()->grab().toImage();
        const int r1 = t.view->horizontalHeader()->sectionViewportPosition(1);
        const int rw = t.view->horizontalHeader()->sectionSize(1);
        // Tick 8 is a long line reaching the top of the ruler, while tick 1 and tick 4 appear only
        // near the bottom, at different heights.
        QCOMPARE(ruler.pixelColor(plandays::TickX(8, r1, rw), 1), kLine);
        QCOMPARE(ruler.pixelColor(plandays::TickX(1, r1, rw), 20), kLine);
        QVERIFY(ruler.pixelColor(plandays::TickX(1, r1, rw), 12) != kLine);
        QCOMPARE(ruler.pixelColor(plandays::TickX(4, r1, rw), 8), kLine);
        QVERIFY(ruler.pixelColor(plandays::TickX(4, r1, rw), 5) != kLine);
        // whiteIn looks for any pixel with lightness above 200 in the top 12 rows of the given
        // span, and treats that as a white label.
        auto whiteIn = [&ruler](int xFrom, int xTo) {
            for (int x = xFrom; x < xTo; ++x)
                for (int y = 0; y < 12; ++y)
                    if (ruler.pixelColor(x, y).lightness() > 200)
                        return true;
            return false;
        };
        QVERIFY(whiteIn(r1 + 3, r1 + 12));
        QVERIFY(whiteIn(plandays::TickX(8, r1, rw) + 3, plandays::TickX(8, r1, rw) + 12));
        QVERIFY(!whiteIn(r1 + rw / 8 + 3 + 12, plandays::TickX(16, r1, rw)));
    }

    // The headquarters recorder's plan with a second date: Wednesday painted 12:00–14:00, a
    // quarter erased in Monday, Friday's strip open and the table scrolled to the dates.
    void headquartersPlan()
    {
        // The stored plan comes from the test site's Lobby Entrance channel and must hold exactly
        // one date before a second is added.
        testsupport::TestSite site;
        QVERIFY(site.isValid());
        CLocalRecordPlanBean stored;
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance")),
                                                      stored),
                 0);
        QCOMPARE(stored.m_plan.m_listHoliday.size(), size_t(1));
        CExPlanBean second = Holiday("2027-05-01");
        second.m_period[0] = Period(QStringLiteral("09:00~11:00"));
        stored.m_plan.m_listHoliday.push_back(second);
        ClientStyle style;
        QVERIFY(style.Loaded());
        Table t(stored.m_plan, 250);
        t.view->m_pTimeSection->SetCopyToItems({QStringLiteral("All"), QStringLiteral("Monday")});
        QVERIFY(t.ready());

        t.click(t.at(2, QStringLiteral("12:00")));
        // The first click opens Wednesday and the drag paints 12:00 to 14:00, which joins the
        // stored periods into one, 08:00 to 18:00.
        t.drag(t.at(2, QStringLiteral("12:00")), t.at(2, QStringLiteral("13:45")));
        QCOMPARE(t.ranges(2), (QStringList{"08:00~18:00"}));
        t.click(t.at(0, QStringLiteral("09:00")));
        // Monday is opened by the first click, and the second click erases the quarter at 09:00.
        t.click(t.at(0, QStringLiteral("09:00")));
        QCOMPARE(t.ranges(0), (QStringList{"08:00~09:00", "09:15~12:00", "13:00~18:00"}));
        t.click(t.at(4, QStringLiteral("20:00")));
        QApplication::processEvents();
        t.view->verticalScrollBar()->setValue(t.view->verticalScrollBar()->maximum());
        QVERIFY(t.view->verticalScrollBar()->value() > 0);
        QVERIFY(t.view->m_pTimeSection->isVisible());
        // Scrolled to the bottom, the last date row must be fully visible, while Friday's strip
        // stays shown and its row stays open.
        QVERIFY(t.view->rowViewportPosition(9) + 22 <= t.view->viewport()->height());
        QCOMPARE(t.view->m_nCurRow, 4);

        const QString strGrabDir = qEnvironmentVariable("TORVEL_GRAB_DIR");
        // A screenshot is saved only when TORVEL_GRAB_DIR is set, and a failed save fails the
        // test.
        if (!strGrabDir.isEmpty())
            QVERIFY(t.host.grab().save(strGrabDir + QStringLiteral("/schedule_week_table.png")));
    }
};

TORVEL_TEST_MAIN(TestWeekTable)
#include "tst_week_table.moc"
