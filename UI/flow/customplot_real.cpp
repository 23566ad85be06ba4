/*
 * Keeps the newest seven real-time samples and draws them as three curves (entered, left,
 * remaining) on a fixed frame with no tick labels. AddData queues a sample and ClearData empties
 * the list; neither draws. UpdateAxis sets the count range from the held samples and emits the
 * texts for the labels around the chart. ShowData copies the samples into the three graphs and
 * replots. The tab calls AddData, UpdateAxis and ShowData in that order after each finished
 * search.
 */
#include "customplot_real.h"

#include "common_header.h"
#include "flow_chart_util.h"

namespace {

// Keys run from 0 to 6, so the x range stays the same however many samples are held.
const int kMaxSamples = 7;

} // namespace

CustomPlotReal::CustomPlotReal(QWidget* parent) : QCustomPlot(parent)
{
    // entered, left, remaining
    addGraph();
    addGraph();
    // ShowData fills the graphs by index, so this creation order decides which curve is which.
    addGraph();
    // One vertical grid line at each sample's key.
    QSharedPointer<QCPAxisTickerFixed> pTicker(new QCPAxisTickerFixed);
    // A fixed step with no scale strategy keeps one tick per whole key at any widget width.
    pTicker->setTickStep(1.0);
    pTicker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    xAxis->setTicker(pTicker);
    // This emission reaches no one, because the page connects the signal only after the chart is
    // built. With no samples the count axis gets the minimum of 10.
    UpdateAxis();
}

CustomPlotReal::~CustomPlotReal() = default;

void CustomPlotReal::AddData(const CPassengerRealData& sample)
{
    m_lstData.append(sample);
    // Samples are appended at the end, so removing the first one always drops the oldest.
    while (m_lstData.size() > kMaxSamples)
        m_lstData.removeFirst();
}

void CustomPlotReal::ClearData()
{
    m_lstData.clear();
}

void CustomPlotReal::UpdateAxis()
{
    // The range stays fixed even with fewer samples: three samples fill only keys 0 to 2, the left
    // third of the chart.
    xAxis->setRange(0, kMaxSamples - 1);
    axisRect()->setupFullAxesBox(false);
    yAxis->grid()->setVisible(false);
    axisRect()->setBackground(QBrush(g_clrFlowChart61));
    setBackground(QBrush(g_clrFlowChart63));

    xAxis->setTickLabels(false);
    yAxis->setTickLabels(false);
    setContentsMargins(0, 0, 0, 0);
    xAxis->setTickLabelPadding(0);
    xAxis->setLabelPadding(0);
    for (QCPAxis* pAxis : {xAxis, yAxis, xAxis2, yAxis2}) {
        pAxis->setTicks(false);
        pAxis->setSubTicks(false);
        pAxis->setBasePen(QPen(g_clrFlowChart62, 2));
    }

    // The remaining count never exceeds the entered one, so it does not raise the axis.
    quint32 nLargest = 0;
    // Example: samples with 20 entered and 5 left, and 8 entered and 3 left, give 20, so the top
    // is 20 * 12 / 10 = 24.
    for (const CPassengerRealData& sample : qAsConst(m_lstData))
        nLargest = qMax(nLargest, qMax(sample.m_nEnter, sample.m_nLeave));
    const quint32 nTop = FlowChartTop(nLargest);
    yAxis->setRange(0, nTop);

    const QString strFirst = m_lstData.isEmpty() ? QString() : QString::fromStdString(m_lstData.first().m_strTime);
    // The right edge stands for key 6, which only a seventh sample reaches, so until then the
    // right label stays empty.
    const QString strLast =
        m_lstData.size() == kMaxSamples ? QString::fromStdString(m_lstData.last().m_strTime) : QString();
    emit update_axislabel(strFirst, strLast, 0, nTop);
}

void CustomPlotReal::ShowData()
{
    const int n = m_lstData.size();
    // Keys are list positions, so the newest sample sits at key n - 1 and reaches the right edge
    // only when seven are held.
    QVector<double> keys(n), entered(n), left(n), remaining(n);
    for (int i = 0; i < n; ++i) {
        const CPassengerRealData& sample = m_lstData.at(i);
        keys[i] = i;
        entered[i] = sample.m_nEnter;
        left[i] = sample.m_nLeave;
        remaining[i] = sample.m_nRemain;
    }
    // The final true says the keys are already sorted, so QCustomPlot skips sorting them.
    graph(0)->setData(keys, entered, true);
    graph(1)->setData(keys, left, true);
    graph(2)->setData(keys, remaining, true);

    // Markers without a pen of their own take their graph's pen.
    graph(0)->setPen(QPen(g_clrFlowChart55, 2));
    graph(0)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 4));
    graph(1)->setPen(QPen(g_clrFlowChart56, 2));
    graph(1)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 4));
    graph(2)->setPen(QPen(g_clrFlowChart60, 2));
    graph(2)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 4));
    replot();
}
