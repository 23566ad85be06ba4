// The real-time counting chart: the top of its count axis, the seven-sample window that slides,
// and the texts it hands the page for the labels around it.

#include "TestMain.h"
#include "customplot_real.h"

#include "PlotData.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

CPassengerRealData Sample(unsigned int nEnter, unsigned int nLeave, const char* pszTime)
{
    CPassengerRealData sample;
    sample.m_nEnter = nEnter;
    sample.m_nLeave = nLeave;
    sample.m_nRemain = nEnter - nLeave;
    sample.m_strTime = pszTime;
    return sample;
}

} // namespace

class TestRealtimeChart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countAxisTop_data();
    void countAxisTop();
    void labelTexts_data();
    void labelTexts();
    void eighthSampleSlidesWindow();
    void clearedSamplesStayDrawnUntilShown();
    void grabForTheEye();

private:
    std::unique_ptr<CustomPlotReal> m_pChart;
};

void TestRealtimeChart::init()
{
    m_pChart.reset(new CustomPlotReal);
    m_pChart->resize(480, 180);
}

void TestRealtimeChart::cleanup()
{
    m_pChart.reset();
}

void TestRealtimeChart::countAxisTop_data()
{
    QTest::addColumn<uint>("enter");
    QTest::addColumn<uint>("leave");
    QTest::addColumn<uint>("top");
    QTest::newRow("all zero: 10") << 0u << 0u << 10u;
    QTest::newRow("largest 9: 10, not 10.8") << 9u << 4u << 10u;
    QTest::newRow("largest 11, people left: 13") << 5u << 11u << 13u;
    QTest::newRow("largest 20: 24") << 20u << 3u << 24u;
    QTest::newRow("largest 100: 120") << 100u << 50u << 120u;
}

// The axis reaches a fifth above the largest entered or left count, at least to 10; the page
// shows the same number beside it.
void TestRealtimeChart::countAxisTop()
{
    QFETCH(uint, enter);
    QFETCH(uint, leave);
    QFETCH(uint, top);
    // A smaller sample first: the largest of all held samples counts, not the newest.
    m_pChart->AddData(Sample(1, 0, "10:00:00"));
    m_pChart->AddData(Sample(enter, leave, "10:00:05"));
    m_pChart->AddData(Sample(1, 1, "10:00:10"));
    QSignalSpy spy(m_pChart.get(), &CustomPlotReal::update_axislabel);
    m_pChart->UpdateAxis();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(2).toUInt(), 0u);
    QCOMPARE(spy.at(0).at(3).toUInt(), top);
    QCOMPARE(m_pChart->yAxis->range().lower, 0.0);
    QCOMPARE(m_pChart->yAxis->range().upper, double(top));
}

void TestRealtimeChart::labelTexts_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("none: both empty") << 0 << QString() << QString();
    QTest::newRow("one: its time, no last") << 1 << QStringLiteral("09:00:01") << QString();
    QTest::newRow("six: no last yet") << 6 << QStringLiteral("09:00:01") << QString();
    QTest::newRow("seven: the newest under the right end")
        << 7 << QStringLiteral("09:00:01") << QStringLiteral("09:00:07");
}

void TestRealtimeChart::labelTexts()
{
    QFETCH(int, samples);
    QFETCH(QString, first);
    QFETCH(QString, last);
    for (int i = 1; i <= samples; ++i)
        m_pChart->AddData(
            Sample(i, 0, QStringLiteral("09:00:%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData()));
    QSignalSpy spy(m_pChart.get(), &CustomPlotReal::update_axislabel);
    m_pChart->UpdateAxis();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), first);
    QCOMPARE(spy.at(0).at(1).toString(), last);

    m_pChart->ShowData();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_pChart->graph(i)->dataCount(), samples);
    if (samples > 0)
        QCOMPARE(PlotKeys(m_pChart->graph(0)).last(), double(samples - 1));
}

// The eighth sample drops the oldest: every other sample moves one key to the left and the
// texts follow.
void TestRealtimeChart::eighthSampleSlidesWindow()
{
    const char* const times[] = {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"};
    for (int i = 0; i < 8; ++i)
        m_pChart->AddData(Sample(10 * (i + 1), i + 1, times[i]));
    QSignalSpy spy(m_pChart.get(), &CustomPlotReal::update_axislabel);
    m_pChart->UpdateAxis();
    m_pChart->ShowData();
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("t2"));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("t8"));
    QCOMPARE(spy.at(0).at(3).toUInt(), 96u);
    QCOMPARE(PlotKeys(m_pChart->graph(0)), (QVector<double>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(PlotValues(m_pChart->graph(0)), (QVector<double>{20, 30, 40, 50, 60, 70, 80}));
    QCOMPARE(PlotValues(m_pChart->graph(1)), (QVector<double>{2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(PlotValues(m_pChart->graph(2)), (QVector<double>{18, 27, 36, 45, 54, 63, 72}));
}

// A changed channel selection only clears: the old curves stay until the next show, while the
// axis already falls back to 10.
void TestRealtimeChart::clearedSamplesStayDrawnUntilShown()
{
    m_pChart->AddData(Sample(50, 20, "08:00:00"));
    m_pChart->UpdateAxis();
    m_pChart->ShowData();
    m_pChart->ClearData();
    QCOMPARE(m_pChart->graph(0)->dataCount(), 1);
    QSignalSpy spy(m_pChart.get(), &CustomPlotReal::update_axislabel);
    m_pChart->UpdateAxis();
    QCOMPARE(spy.at(0).at(3).toUInt(), 10u);
    QCOMPARE(spy.at(0).at(0).toString(), QString());
    m_pChart->ShowData();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_pChart->graph(i)->dataCount(), 0);
}

void TestRealtimeChart::grabForTheEye()
{
    const unsigned int enter[] = {12, 18, 25, 31, 40, 44, 52};
    const unsigned int leave[] = {3, 9, 11, 20, 22, 30, 33};
    for (int i = 0; i < 7; ++i)
        m_pChart->AddData(Sample(enter[i], leave[i], "10:00:00"));
    m_pChart->UpdateAxis();
    m_pChart->ShowData();
    // With TORVEL_GRAB_DIR set the picture is saved there for the eye.
    const QString strGrabDir = qEnvironmentVariable("TORVEL_GRAB_DIR");
    if (!strGrabDir.isEmpty())
        QVERIFY(m_pChart->grab().save(strGrabDir + QStringLiteral("/flow_realtime_chart.png")));
}

TORVEL_TEST_MAIN(TestRealtimeChart)
#include "tst_realtime_chart.moc"
