// The report chart: its window of points and their labels, point times across the calendar,
// the bars of one or both series, the hover that picks a bar and places the note, and a record
// without points that leaves the picture alone.

#include "TestMain.h"
#include "customplot_ex.h"
#include "infornote.h"

#include "PlotData.h"
#include "TimeZoneScope.h"

#include "common_header.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <memory>

namespace {

// A fixed local start: the tests never read the clock.
quint32 LocalStart(int nYear, int nMonth, int nDay, int nHour = 0)
{
    // The date and time are read in the process's local zone, so the seconds returned depend on
    // the zone in force. Under a TimeZoneScope they are local to that zone.
    return static_cast<quint32>(QDateTime(QDate(nYear, nMonth, nDay), QTime(nHour, 0)).toSecsSinceEpoch());
}

// Point i (from 1) counts 3i entered and i left; the zero point counts nobody.
CTrafficStatisticsData Record(int nPoints, int nZeroPoint = 0)
{
    CTrafficStatisticsData data;
    // Point i is stored at index i - 1. For example, Record(4) gives entered {3, 6, 9, 12} and
    // left {1, 2, 3, 4}. With the default nZeroPoint of 0 no point is zeroed, because the loop
    // starts at 1.
    data.m_nPointNum = static_cast<unsigned int>(nPoints);
    data.m_nResult = 1;
    for (int i = 1; i <= nPoints; ++i) {
        data.m_nEnter[i - 1] = i == nZeroPoint ? 0 : 3 * i;
        data.m_nLeave[i - 1] = i == nZeroPoint ? 0 : i;
    }
    return data;
}

// The labels the axis drew, by key, after a replot.
QMap<int, QString> AxisLabels(CustomPlotEx* pChart)
{
    // The tick vectors are only rebuilt during a replot, so without this the labels could belong
    // to an earlier range.
    pChart->replot();
    QMap<int, QString> labels;
    const QVector<double> ticks = pChart->xAxis->tickVector();
    const QVector<QString> texts = pChart->xAxis->tickVectorLabels();
    for (int i = 0; i < ticks.size(); ++i)
        labels.insert(qRound(ticks.at(i)), texts.value(i));
    return labels;
}

void MoveMouse(QWidget* pWidget, const QPoint& pt)
{
    // No button is held, so this is a plain hover. sendEvent delivers it synchronously, so the
    // chart has reacted before the call returns.
    QMouseEvent move(QEvent::MouseMove, pt, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &move);
}

// The note's lines from the top: time, entered, left.
QLabel* NoteLine(CInfornote* pNote, int nLine)
{
    // This relies on findChildren returning the labels in the order time, entered, left. value()
    // gives nullptr for a line that does not exist.
    return pNote->findChildren<QLabel*>().value(nLine);
}

// Each RGB channel is compared separately and alpha is ignored. This leaves room for antialiased
// edges in grabbed pixels.
bool Near(const QColor& a, const QColor& b, int nTolerance = 24)
{
    return qAbs(a.red() - b.red()) <= nTolerance && qAbs(a.green() - b.green()) <= nTolerance &&
           qAbs(a.blue() - b.blue()) <= nTolerance;
}

} // namespace

class TestReportChart : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, and before each data row, and calls cleanup
    // after it, so every row works on a fresh chart.
    void init();
    void cleanup();

    void window_data();
    void window();
    void scrolling_data();
    void scrolling();
    void countAxis_data();
    void countAxis();
    void pointTimes_data();
    void pointTimes();
    void calendarDaysAcrossDaylightSaving_data();
    void calendarDaysAcrossDaylightSaving();
    void bars_data();
    void bars();
    void zeroCountBarIsFivePixelsHigh();
    void hoverPicksBar_data();
    void hoverPicksBar();
    void hoverOnCurvesShowsBothCounts();
    void hoverOutsidePointsKeepsNote();
    void noteStaysInsideChart_data();
    void noteStaysInsideChart();
    void emptyRecordLeavesPicture();
    void grabForTheEye();

private:
    // The page's sequence when a search's results are in.
    void ShowResult(const CTrafficStatisticsData& data, int nUnit, quint32 nStart, bool bEnter = true,
                    bool bLeft = true, bool bCurve = true);

    // The chart is recreated for every test so that no hover, scroll or data from one test leaks
    // into the next.
    std::unique_ptr<CustomPlotEx> m_pChart;
};

void TestReportChart::init()
{
    m_pChart.reset(new CustomPlotEx);
    m_pChart->resize(900, 400);
    // The chart is shown and exposed because the grab, pixel and note-visibility checks need a
    // real on-screen widget. The wait fails the test if exposure times out.
    m_pChart->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pChart.get()));
}

void TestReportChart::cleanup()
{
    // The chart is destroyed here, so the next init starts from nothing.
    m_pChart.reset();
}

void TestReportChart::ShowResult(const CTrafficStatisticsData& data, int nUnit, quint32 nStart, bool bEnter, bool bLeft,
                                 bool bCurve)
{
    m_pChart->SetShowEnter(bEnter);
    m_pChart->SetShowLeft(bLeft);
    m_pChart->SetCurveMode(bCurve);
    m_pChart->UpdateGridVisible();
    // The maximum is taken from the first m_nPointNum entries of both arrays. InitAxis then places
    // the count axis top a fifth above it: for Record(8) the largest count is 24, so the top is
    // 28.
    const quint32 nMax = CustomPlotEx::GetMaxValue(data.m_nEnter, data.m_nLeave, data.m_nPointNum);
    m_pChart->SetTrafficData(data);
    // The unit and start time are set before InitAxis and ShowGraph because the axis labels and
    // note texts come from GetTimeText, which depends on both.
    m_pChart->SetStatisticsType(nUnit);
    m_pChart->SetStartTime(nStart);
    m_pChart->InitAxis(data.m_nPointNum, nMax);
    m_pChart->ShowGraph(bEnter, bLeft, bCurve, data);
}

void TestReportChart::window_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("lastLabelled");
    QTest::addColumn<double>("rotation");
    // The x range is at least seven keys and at most thirty keys wide, with 0.6 added at the top.
    // Three points therefore give 7.6, and 45 points give 30.6.
    QTest::newRow("3 points: seven keys, 4-7 unlabelled") << 3 << 7.6 << 3 << 0.0;
    QTest::newRow("12 points") << 12 << 12.6 << 12 << 0.0;
    QTest::newRow("20 points: labels upright") << 20 << 20.6 << 20 << 0.0;
    // Labels turn to 60 degrees once there are more than 20 points.
    QTest::newRow("21 points: labels turned") << 21 << 21.6 << 21 << 60.0;
    QTest::newRow("30 points") << 30 << 30.6 << 30 << 60.0;
    QTest::newRow("45 points: the first 30 in view") << 45 << 30.6 << 30 << 60.0;
}

// Each whole key in view has a tick; keys with a point carry its short time, the others none.
void TestReportChart::window()
{
    QFETCH(int, points);
    QFETCH(double, upper);
    QFETCH(int, lastLabelled);
    QFETCH(double, rotation);
    // Unit 2 is the day unit. Point 1 is the start day itself, so key k is labelled with day k of
    // the month.
    ShowResult(Record(points), 2, LocalStart(2026, 1, 1));
    // A lower bound of 0.5 keeps key 1's bars wholly inside the plot.
    QCOMPARE(m_pChart->xAxis->range().lower, 0.5);
    QCOMPARE(m_pChart->xAxis->range().upper, upper);
    QCOMPARE(m_pChart->xAxis->tickLabelRotation(), rotation);

    const QMap<int, QString> labels = AxisLabels(m_pChart.get());
    QCOMPARE(labels.firstKey(), 1);
    // int() truncates the upper bound, for example 7.6 to 7, giving the last whole key that has a
    // tick.
    QCOMPARE(labels.lastKey(), int(upper));
    QCOMPARE(labels.value(1), QStringLiteral("01/01"));
    QCOMPARE(labels.value(lastLabelled), QDate(2026, 1, lastLabelled).toString(QStringLiteral("MM/dd")));
    // Keys beyond the record's points still get a tick, but with an empty label.
    for (int nKey = lastLabelled + 1; nKey <= int(upper); ++nKey)
        QVERIFY2(labels.value(nKey).isEmpty(), qPrintable(QString::number(nKey)));
}

void TestReportChart::scrolling_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("firstKey");
    QTest::addColumn<int>("lastKey");
    // The window stays 30 keys wide from the scroll value. Value 1 keeps the lower bound at 0.5,
    // so the range shows 31 keys.
    QTest::newRow("0: keys 1-30") << 0 << 0.5 << 30.6 << 1 << 30;
    QTest::newRow("1: keys 1-31") << 1 << 0.5 << 31.6 << 1 << 31;
    // A value of 15 moves the range to 14.5 to 45.6, which ends on the 45th and last point.
    QTest::newRow("15: keys 15-45, the last point") << 15 << 14.5 << 45.6 << 15 << 45;
}

void TestReportChart::scrolling()
{
    QFETCH(int, value);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, firstKey);
    QFETCH(int, lastKey);
    ShowResult(Record(45), 2, LocalStart(2026, 1, 1));
    const QCPRange yBefore = m_pChart->yAxis->range();
    m_pChart->OnXAxisChanged(value);
    QCOMPARE(m_pChart->xAxis->range().lower, lower);
    QCOMPARE(m_pChart->xAxis->range().upper, upper);
    // Scrolling must not rescale the count axis. Its top depends on the whole record, not on the
    // points in view.
    QCOMPARE(m_pChart->yAxis->range(), yBefore);
    QCOMPARE(m_pChart->xAxis->tickLabelRotation(), 60.0);

    const QMap<int, QString> labels = AxisLabels(m_pChart.get());
    QCOMPARE(labels.firstKey(), firstKey);
    QCOMPARE(labels.lastKey(), lastKey);
    for (int nKey = firstKey; nKey <= lastKey; ++nKey)
        QCOMPARE(labels.value(nKey), QDate(2026, 1, 1).addDays(nKey - 1).toString(QStringLiteral("MM/dd")));
}

void TestReportChart::countAxis_data()
{
    QTest::addColumn<uint>("maxValue");
    QTest::addColumn<double>("top");
    QTest::newRow("0: 10") << 0u << 10.0;
    QTest::newRow("9: 10") << 9u << 10.0;
    // 11 × 1.2 = 13.2, which is cut down to 13. Below 9 the result stays at the floor of 10.
    QTest::newRow("11: 13") << 11u << 13.0;
    QTest::newRow("100: 120") << 100u << 120.0;
    // 4321 × 1.2 = 5185.2 becomes 5185, so the top is a whole number.
    QTest::newRow("4321: 5185") << 4321u << 5185.0;
}

// The count axis ends a fifth above the largest count and is ticked in whole 1-2-5 steps.
void TestReportChart::countAxis()
{
    QFETCH(uint, maxValue);
    QFETCH(double, top);
    // A unit is set before InitAxis. Only the five points and the maximum are passed; no record is
    // shown.
    m_pChart->SetStatisticsType(1);
    m_pChart->InitAxis(5, maxValue);
    // The replot is needed so that tickVector reflects the new range.
    m_pChart->replot();
    QCOMPARE(m_pChart->yAxis->range().lower, 0.0);
    QCOMPARE(m_pChart->yAxis->range().upper, top);
    QCOMPARE(m_pChart->yAxis->label(), QStringLiteral("People"));

    const QVector<double> ticks = m_pChart->yAxis->tickVector();
    QVERIFY(ticks.size() >= 3);
    // The step is taken from the first two ticks and scaled down by powers of ten. A step of 500,
    // for example, leaves magnitude 100 and mantissa 5.
    const double dStep = ticks.at(1) - ticks.at(0);
    double dMagnitude = 1;
    while (dStep / dMagnitude >= 10)
        dMagnitude *= 10;
    const double dMantissa = dStep / dMagnitude;
    // A step below 1 would keep magnitude 1 and a fractional mantissa, failing this check.
    QVERIFY2(dMantissa == 1 || dMantissa == 2 || dMantissa == 5, qPrintable(QString::number(dStep)));
    // Every tick must be a whole number of people.
    for (double dTick : ticks)
        QCOMPARE(dTick, std::floor(dTick));
}

void TestReportChart::pointTimes_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");
    const quint32 nMidnight = LocalStart(2026, 3, 10);
    // For minutes and hours, point i lies i units after the start. For the day unit, point 1 is
    // the start day.
    QTest::newRow("minute: one after the start") << 0 << nMidnight << 1 << "00:01"
                                                 << "2026/03/10 00:01";
    QTest::newRow("hour from 00:00: point 1 is 01") << 1 << nMidnight << 1 << "01"
                                                    << "2026/03/10 01";
    // 24 hours after midnight is the next day's 00 hour.
    QTest::newRow("hour: point 24 is the next day's 00") << 1 << nMidnight << 24 << "00"
                                                         << "2026/03/11 00";
    QTest::newRow("day: point 1 is the start day") << 2 << nMidnight << 1 << "03/10"
                                                   << "2026/03/10";
    // 22 days after the tenth of a 31-day month is the first of the next month.
    QTest::newRow("day: into the next month") << 2 << nMidnight << 23 << "04/01"
                                              << "2026/04/01";
    const quint32 nNovember = LocalStart(2026, 11, 17, 15);
    QTest::newRow("month: November") << 3 << nNovember << 1 << "2026/11"
                                     << "2026/11";
    QTest::newRow("month: December") << 3 << nNovember << 2 << "2026/12"
                                     << "2026/12";
    // A monthly start in the eleventh month rolls over to the next year at point 3. The start's
    // day and hour do not matter.
    QTest::newRow("month: January of the next year") << 3 << nNovember << 3 << "2027/01"
                                                     << "2027/01";
    // Unit 4 is not one of the four known units, so both forms come back empty.
    QTest::newRow("unknown unit: empty") << 4 << nMidnight << 1 << ""
                                         << "";
}

// The axis shows the short form, the note the long one.
void TestReportChart::pointTimes()
{
    QFETCH(int, unit);
    QFETCH(quint32, start);
    QFETCH(int, index);
    QFETCH(QString, shortText);
    QFETCH(QString, longText);
    m_pChart->SetStartTime(start);
    // The output is pre-filled to prove that GetTimeText overwrites it, even with an empty string
    // for an unknown unit.
    QString strText = QStringLiteral("stale");
    m_pChart->GetTimeText(unit, index, strText, true);
    QCOMPARE(strText, shortText);
    m_pChart->GetTimeText(unit, index, strText, false);
    QCOMPARE(strText, longText);
    // Only known units are drawn. Record(index) makes the tested point the last one, so it is
    // certain to have a label.
    if (unit <= 3) {
        ShowResult(Record(index), unit, start);
        QCOMPARE(AxisLabels(m_pChart.get()).value(index), shortText);
    }
}

void TestReportChart::calendarDaysAcrossDaylightSaving_data()
{
    QTest::addColumn<QDate>("startDay");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shortText");
    // Clocks go back on 25 October 2026: that day lasts 25 hours.
    QTest::newRow("the day after the fall-back") << QDate(2026, 10, 24) << 3 << "10/26";
    QTest::newRow("a week after the fall-back") << QDate(2026, 10, 24) << 10 << "11/02";
    // Clocks go forward on 29 March 2026: that day lasts 23 hours.
    QTest::newRow("the day after the spring change") << QDate(2026, 3, 28) << 3 << "03/30";
}

// Day points are calendar days from the start's local midnight, whatever length the days
// between have.
void TestReportChart::calendarDaysAcrossDaylightSaving()
{
    QFETCH(QDate, startDay);
    QFETCH(int, index);
    QFETCH(QString, shortText);
    const testsupport::TimeZoneScope zone("Europe/Berlin");

    // This is the local midnight of the start day in the zone just set.
    const quint32 nStart = static_cast<quint32>(QDateTime(startDay, QTime(0, 0)).toSecsSinceEpoch());
    // The offset shows the zone really took hold: summer time (7200) before the fall-back,
    // standard time (3600) before the spring change.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(nStart).offsetFromUtc(), startDay.month() == 10 ? 7200 : 3600);
    ShowResult(Record(index), 2, nStart);
    // Counting in fixed 86,400 s steps from the day before the fall-back, two steps end at 23:00
    // on the 25-hour day. That day's date would then replace the day after.
    QCOMPARE(AxisLabels(m_pChart.get()).value(index), shortText);
    QString strText;
    m_pChart->GetTimeText(2, index, strText, false);
    // For the day unit, the long form is the year prefixed to the short form.
    QCOMPARE(strText, QStringLiteral("2026/") + shortText);
}

void TestReportChart::bars_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("left");
    QTest::addColumn<double>("enterOffset");
    QTest::addColumn<double>("leftOffset");
    QTest::addColumn<double>("width");
    // With both series shown, each bar is 0.3 wide and sits 0.2 to either side of its key. A lone
    // series is 0.5 wide and centred on the key.
    QTest::newRow("both: side by side") << true << true << -0.2 << 0.2 << 0.3;
    QTest::newRow("entered alone: on the key") << true << false << 0.0 << 0.0 << 0.5;
    QTest::newRow("left alone: on the key") << false << true << 0.0 << 0.0 << 0.5;
}

void TestReportChart::bars()
{
    QFETCH(bool, enter);
    QFETCH(bool, left);
    QFETCH(double, enterOffset);
    QFETCH(double, leftOffset);
    QFETCH(double, width);
    const CTrafficStatisticsData data = Record(4);
    // Passing false for curves puts the chart in bar mode.
    ShowResult(data, 2, LocalStart(2026, 5, 1), enter, left, false);
    // A hidden series keeps its bars but is painted with this colour.
    const QColor clear = g_clrFlowChartClear;
    // The struct pairs each bar series with its shown flag, expected offset, source counts and
    // colour, so that both series are checked by one loop.
    struct Expect
    {
        bool bShown;
        QCPBars* pBars;
        double dOffset;
        const unsigned int* pValues;
        QColor color;
    } expects[] = {{enter, m_pChart->m_pEnterBars, enterOffset, data.m_nEnter, g_clrFlowChart55},
                   {left, m_pChart->m_pLeftBars, leftOffset, data.m_nLeave, g_clrFlowChart56}};
    for (const Expect& e : expects) {
        // For a hidden series only its brush is checked.
        if (!e.bShown) {
            QCOMPARE(e.pBars->brush().color(), clear);
            continue;
        }
        QCOMPARE(e.pBars->width(), width);
        QCOMPARE(e.pBars->brush().color(), e.color);
        // The keys are the point number, counted from 1, plus the series offset.
        QCOMPARE(PlotKeys(e.pBars), (QVector<double>{1 + e.dOffset, 2 + e.dOffset, 3 + e.dOffset, 4 + e.dOffset}));
        // The data keeps the real counts: the minimum height is a drawing rule.
        QCOMPARE(PlotValues(e.pBars), (QVector<double>{double(e.pValues[0]), double(e.pValues[1]), double(e.pValues[2]),
                                                       double(e.pValues[3])}));
    }
    // Curves drawn before are hidden by their pens, not by losing their points.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_pChart->graph(i)->pen().color(), clear);
}

// A point with no one counted still shows a bar of five pixels above the axis.
void TestReportChart::zeroCountBarIsFivePixelsHigh()
{
    // Point 3 is zeroed and only the entered bars are drawn, so column 3 shows nothing but the
    // minimum-height bar.
    ShowResult(Record(6, 3), 2, LocalStart(2026, 5, 1), true, false, false);
    const QImage image = m_pChart->grab().toImage();
    // These are the pixel column of key 3 and the row where the count axis is zero.
    const int x = qRound(m_pChart->xAxis->coordToPixel(3));
    const int yBase = qRound(m_pChart->yAxis->coordToPixel(0));
    int nRows = 0;
    // The loop counts the rows, from 20 pixels above the baseline down to it, that carry the
    // entered colour.
    for (int y = yBase - 20; y <= yBase; ++y) {
        if (Near(image.pixelColor(x, y), g_clrFlowChart55, 8))
            ++nRows;
    }
    // Four to six rows are accepted around the five pixels to allow for rounding of the baseline
    // and antialiasing.
    QVERIFY2(nRows >= 4 && nRows <= 6, qPrintable(QString::number(nRows)));
    // The neighbour with people counted stands well above it.
    const int xNext = qRound(m_pChart->xAxis->coordToPixel(4));
    // Point 4 counts 12 entered, so 30 pixels above the baseline still lies inside its bar.
    QVERIFY(Near(image.pixelColor(xNext, yBase - 30), g_clrFlowChart55, 8));
}

void TestReportChart::hoverPicksBar_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("left");
    QTest::addColumn<double>("mouseKey");
    QTest::addColumn<bool>("enterPicked");
    QTest::addColumn<double>("barKey");
    QTest::addColumn<double>("width");
    // With both series shown, a pointer on or left of the key's centre picks the entered bar at
    // key - 0.2. A pointer right of the centre picks the left bar at key + 0.2.
    QTest::newRow("both, left of the centre: entered") << true << true << 4.85 << true << 4.8 << 0.3;
    QTest::newRow("both, on the centre: entered") << true << true << 5.0 << true << 4.8 << 0.3;
    QTest::newRow("both, right of the centre: left") << true << true << 5.15 << false << 5.2 << 0.3;
    // The entered bar at 4.8 spans only 4.65 to 4.95, yet 4.6 still picks it: the choice goes by
    // the pointer's side of the key, not by the bar's extent.
    QTest::newRow("both, left edge of the span: entered") << true << true << 4.6 << true << 4.8 << 0.3;
    // When one series is shown alone, its bar is picked on both sides of the centre.
    QTest::newRow("left alone, left of the centre: left") << false << true << 4.85 << false << 5.0 << 0.5;
    QTest::newRow("entered alone, right of the centre: entered") << true << false << 5.15 << true << 5.0 << 0.5;
}

// The hovered bar gets a fill and a rim; the note names only its series.
void TestReportChart::hoverPicksBar()
{
    QFETCH(bool, enter);
    QFETCH(bool, left);
    QFETCH(double, mouseKey);
    QFETCH(bool, enterPicked);
    QFETCH(double, barKey);
    QFETCH(double, width);
    // In hour units from midnight, key 5 reads hour 05. Record(10) gives point 5 15 entered and 5
    // left.
    ShowResult(Record(10), 1, LocalStart(2026, 6, 1), enter, left, false);
    // Count 2 lies inside both bars at key 5.
    const int y = qRound(m_pChart->yAxis->coordToPixel(2));
    // The whole pixel at or just left of the key, as a real pointer stands.
    MoveMouse(m_pChart.get(), QPoint(int(std::floor(m_pChart->xAxis->coordToPixel(mouseKey))), y));

    CInfornote* pNote = m_pChart->m_pNote;
    QVERIFY(pNote->isVisible());
    QCOMPARE(NoteLine(pNote, 0)->text(), QStringLiteral("2026/06/01 05"));
    // isVisibleTo checks each line against the note alone, regardless of the note's parent.
    QCOMPARE(NoteLine(pNote, 1)->isVisibleTo(pNote), enterPicked);
    QCOMPARE(NoteLine(pNote, 2)->isVisibleTo(pNote), !enterPicked);
    if (enterPicked)
        QCOMPARE(NoteLine(pNote, 1)->text(), QStringLiteral("Total People Entered: 15"));
    else
        QCOMPARE(NoteLine(pNote, 2)->text(), QStringLiteral("Total People Left: 5"));

    const QColor fill = enterPicked ? g_clrFlowChart55 : g_clrFlowChart56;
    const QColor rim = enterPicked ? g_clrFlowChart56 : g_clrFlowChart55;
    // The highlight consists of two one-point bars at the picked bar's key: an inner fill and a
    // wider outer rim behind it.
    QCOMPARE(PlotKeys(m_pChart->m_pInnerBar), QVector<double>{barKey});
    QCOMPARE(PlotKeys(m_pChart->m_pOuterBar), QVector<double>{barKey});
    QCOMPARE(m_pChart->m_pInnerBar->width(), width);
    // The fill keeps the picked series' colour, and the rim takes the other series' colour.
    QCOMPARE(m_pChart->m_pInnerBar->brush().color(), fill);
    QCOMPARE(m_pChart->m_pOuterBar->brush().color(), rim);

    // The rim shows two pixels on each side of the hovered bar.
    QTest::qWait(0);
    // Pending updates are flushed and the chart replotted so that the grab shows the highlight.
    QCoreApplication::processEvents();
    m_pChart->replot();
    const QImage image = m_pChart->grab().toImage();
    // dHalf is half the hovered bar's width in pixels.
    const double dHalf =
        (m_pChart->xAxis->coordToPixel(barKey + width / 2) - m_pChart->xAxis->coordToPixel(barKey - width / 2)) / 2;
    const int xCentre = qRound(m_pChart->xAxis->coordToPixel(barKey));
    // Three pixels above the baseline is inside the bar, since point 5 counts at least 5.
    const int yRow = qRound(m_pChart->yAxis->coordToPixel(0)) - 3;
    QVERIFY(Near(image.pixelColor(xCentre, yRow), fill, 8));
    // The pixel just past the bar's half-width on each side must be rim. The wider tolerance
    // absorbs antialiasing at the edge.
    QVERIFY(Near(image.pixelColor(qRound(xCentre + dHalf + 1), yRow), rim, 40));
    QVERIFY(Near(image.pixelColor(qRound(xCentre - dHalf - 1), yRow), rim, 40));
}

// On curves the note lists both series and a dotted line stands at the hovered key.
void TestReportChart::hoverOnCurvesShowsBothCounts()
{
    // In minute units from 09:00, the pointer at 6.3 is taken to key 6, which reads 09:06. Point 6
    // counts 18 entered and 6 left.
    ShowResult(Record(8), 0, LocalStart(2026, 2, 2, 9), true, true, true);
    MoveMouse(m_pChart.get(),
              QPoint(qRound(m_pChart->xAxis->coordToPixel(6.3)), qRound(m_pChart->yAxis->coordToPixel(5))));
    CInfornote* pNote = m_pChart->m_pNote;
    QVERIFY(pNote->isVisible());
    QCOMPARE(NoteLine(pNote, 0)->text(), QStringLiteral("2026/02/02 09:06"));
    QCOMPARE(NoteLine(pNote, 1)->text(), QStringLiteral("Total People Entered: 18"));
    QCOMPARE(NoteLine(pNote, 2)->text(), QStringLiteral("Total People Left: 6"));
    QVERIFY(NoteLine(pNote, 1)->isVisibleTo(pNote));
    QVERIFY(NoteLine(pNote, 2)->isVisibleTo(pNote));

    // In curve mode graph 2 serves as the hover cursor.
    QCPGraph* pCursor = m_pChart->graph(2);
    // The cursor is a vertical line of two points at the hovered key, running from the axis up to
    // the count axis top.
    QCOMPARE(pCursor->dataCount(), 2);
    QCOMPARE(pCursor->data()->at(0)->key, 6.0);
    QCOMPARE(pCursor->data()->at(1)->key, 6.0);
    QCOMPARE(pCursor->data()->at(1)->value, 28.0); // 24 entered at point 8, a fifth above
    QCOMPARE(pCursor->pen().style(), Qt::DotLine);

    // Leaving the chart hides the note.
    QEvent leave(QEvent::Leave);
    // Leave is sent synchronously, like the moves.
    QApplication::sendEvent(m_pChart.get(), &leave);
    QVERIFY(!pNote->isVisible());
}

// Over the axis labels, or over a key without a point, the note keeps its text and place.
void TestReportChart::hoverOutsidePointsKeepsNote()
{
    // Three day points are drawn as curves. Keys 4 to 7 are in view but have no point.
    ShowResult(Record(3), 2, LocalStart(2026, 7, 1), true, true, true);
    const int y = qRound(m_pChart->yAxis->coordToPixel(4));
    MoveMouse(m_pChart.get(), QPoint(qRound(m_pChart->xAxis->coordToPixel(2)), y));
    CInfornote* pNote = m_pChart->m_pNote;
    QVERIFY(pNote->isVisible());
    const QString strText = NoteLine(pNote, 0)->text();
    const QPoint ptNote = pNote->pos();
    // For the day unit, key 2 is the day after the start.
    QCOMPARE(strText, QStringLiteral("2026/07/02"));

    // This is the plot area, without the tick labels around it.
    const QRect rectPlot = m_pChart->axisRect()->rect();
    const QPoint outside[] = {
        QPoint(qRound(m_pChart->xAxis->coordToPixel(3)), rectPlot.bottom() + 8), // over the x labels
        QPoint(rectPlot.left() - 10, y),                                         // over the y labels
        QPoint(qRound(m_pChart->xAxis->coordToPixel(6)), y),                     // a key with no point
    };
    // Each position leaves the note with the text and position of the last key that was hovered.
    for (const QPoint& pt : outside) {
        MoveMouse(m_pChart.get(), pt);
        QCOMPARE(NoteLine(pNote, 0)->text(), strText);
        QCOMPARE(pNote->pos(), ptNote);
    }

    // Once the results are cleared the mouse is no longer followed.
    m_pChart->SetAxisVisible(false);
    QVERIFY(!pNote->isVisible());
    MoveMouse(m_pChart.get(), QPoint(qRound(m_pChart->xAxis->coordToPixel(1)), y));
    QVERIFY(!pNote->isVisible());
}

void TestReportChart::noteStaysInsideChart_data()
{
    QTest::addColumn<double>("key");
    QTest::addColumn<bool>("bottom");
    // At the last key the note would overflow the right edge. At the bottom row it would overflow
    // the bottom edge.
    QTest::newRow("last key: pushed left") << 30.0 << false;
    QTest::newRow("bottom row: pushed up") << 10.0 << true;
    QTest::newRow("bottom right corner") << 30.0 << true;
}

void TestReportChart::noteStaysInsideChart()
{
    QFETCH(double, key);
    QFETCH(bool, bottom);
    // With 30 points the window is full, and key 30 is the rightmost key in view.
    ShowResult(Record(30), 2, LocalStart(2026, 8, 1), true, true, true);
    const QRect rectPlot = m_pChart->axisRect()->rect();
    // The pointer is placed either on the plot area's bottom row or at its vertical centre.
    const int y = bottom ? rectPlot.bottom() : rectPlot.center().y();
    MoveMouse(m_pChart.get(), QPoint(qRound(m_pChart->xAxis->coordToPixel(key)), y));
    CInfornote* pNote = m_pChart->m_pNote;
    QVERIFY(pNote->isVisible());
    // The note's whole geometry must lie inside the chart.
    QVERIFY2(
        m_pChart->rect().contains(pNote->geometry()),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(pNote->x()).arg(pNote->y()).arg(pNote->width()).arg(pNote->height())));
    // At key 30 the note is pushed left until it is flush with the chart's right edge.
    if (key == 30.0)
        QCOMPARE(pNote->geometry().right(), m_pChart->rect().right());
    if (bottom)
        QCOMPARE(pNote->geometry().bottom(), m_pChart->rect().bottom());
    else
        QCOMPARE(pNote->y(), y + 10);
}

// A search without points changes nothing on screen.
void TestReportChart::emptyRecordLeavesPicture()
{
    ShowResult(Record(12), 2, LocalStart(2026, 9, 1), true, true, false);
    const QImage before = m_pChart->grab().toImage();
    // A default record is shown straight away, even with curves requested, without going through
    // ShowResult.
    CTrafficStatisticsData empty;
    m_pChart->ShowGraph(true, true, true, empty);
    // Any repaint this might have scheduled runs before the second grab.
    QCoreApplication::processEvents();
    const QImage after = m_pChart->grab().toImage();
    // The two images must match pixel for pixel.
    QCOMPARE(after, before);
    QCOMPARE(m_pChart->m_pEnterBars->dataCount(), 12);
}

// What an operator sees of a month and a half of days: the window scrolled by 15 days, bars
// of both series with rotated date labels, the note on a bar and inside the chart. With
// TORVEL_GRAB_DIR set the pictures are saved there for the eye; the checks run either way.
void TestReportChart::grabForTheEye()
{
    m_pChart->resize(900, 400);
    CTrafficStatisticsData data;
    data.m_nPointNum = 45;
    for (int i = 0; i < 45; ++i) {
        // weekdays busier than weekends, a slow rise over the weeks
        const bool bWeekend = (i + 3) % 7 >= 5;
        // Index 0 on a weekday gives 420 + 0 + 0 = 420 entered.
        data.m_nEnter[i] = (bWeekend ? 180 : 420) + 6 * i + (i * 37) % 50;
        // At most 39 is subtracted, and entered is always at least 180, so the left count never
        // wraps below zero.
        data.m_nLeave[i] = data.m_nEnter[i] - (i * 13) % 40;
    }
    ShowResult(data, 2, LocalStart(2026, 9, 20), true, true, false);
    // Scrolling by 15 shows keys 15 to 45, ending on the last point.
    m_pChart->OnXAxisChanged(15);
    // Left of key 30's centre: its entered bar, near the chart's right edge.
    MoveMouse(m_pChart.get(), QPoint(qRound(m_pChart->xAxis->coordToPixel(29.85)),
                                     qRound(m_pChart->yAxis->coordToPixel(300))));
    m_pChart->replot();
    QVERIFY(m_pChart->m_pNote->isVisible());
    QVERIFY(m_pChart->rect().contains(m_pChart->m_pNote->geometry()));
    // With 45 points, more than 20, the labels are turned.
    QVERIFY(m_pChart->xAxis->tickLabelRotation() != 0);
    QCOMPARE(m_pChart->xAxis->range().lower, 14.5);
    const QString strGrabDir = qEnvironmentVariable("TORVEL_GRAB_DIR");
    if (!strGrabDir.isEmpty())
        QVERIFY(m_pChart->grab().save(strGrabDir + QStringLiteral("/flow_report_bars.png")));

    // The same data is redrawn as curves, in the order the page uses: mode, grid, then graph.
    m_pChart->SetCurveMode(true);
    m_pChart->UpdateGridVisible();
    m_pChart->ShowGraph(true, true, true, data);
    // Key 20 is hovered on the curves, and the note must again stay inside the chart.
    MoveMouse(m_pChart.get(), QPoint(qRound(m_pChart->xAxis->coordToPixel(20)),
                                     qRound(m_pChart->yAxis->coordToPixel(300))));
    m_pChart->replot();
    QVERIFY(m_pChart->rect().contains(m_pChart->m_pNote->geometry()));
    if (!strGrabDir.isEmpty())
        QVERIFY(m_pChart->grab().save(strGrabDir + QStringLiteral("/flow_report_curves.png")));
}

TORVEL_TEST_MAIN(TestReportChart)
#include "tst_report_chart.moc"
