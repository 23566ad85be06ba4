#include "customplot_ex.h"

#include "common_header.h"
#include "flow_chart_util.h"
#include "infornote.h"

#include <QDateTime>
#include <QMouseEvent>

#include <cmath>

namespace {

// Points in view before the window scrolls.
const int kWindowPoints = 30;
// A short window still spans this many keys.
const int kMinWindowKeys = 7;
// Bar widths in keys: side by side when both series are shown, else alone.
const double kPairBarWidth = 0.3;
const double kSingleBarWidth = 0.5;
// How far each bar of a pair stands from its key.
const double kPairOffset = 0.2;
// A bar is never lower than this, so a point with no one counted is still seen and can be hovered.
const int kMinBarPixels = 5;
// The outline of the hovered bar, on its top and both sides.
const int kOutlinePixels = 2;
const int kNoteOffsetY = 10;

// Bars whose minimum height and outline are drawing rules in pixels, so the data keeps the real
// counts and the rules hold at any size of the chart.
class CountBars : public QCPBars
{
public:
    CountBars(QCPAxis* pKeyAxis, QCPAxis* pValueAxis, int nPadPixels)
        : QCPBars(pKeyAxis, pValueAxis), m_nPadPixels(nPadPixels)
    {
    }

protected:
    void draw(QCPPainter* painter) override
    {
        if (!mKeyAxis || !mValueAxis || mDataContainer->isEmpty())
            return;
        QCPBarsDataContainer::const_iterator itBegin, itEnd;
        getVisibleDataBounds(itBegin, itEnd);
        painter->setBrush(mBrush);
        painter->setPen(mPen);
        applyDefaultAntialiasingHint(painter);
        for (auto it = itBegin; it != itEnd; ++it) {
            // The base lies at the bottom of the vertical count axis.
            QRectF rect = getBarRect(it->key, it->value).normalized();
            if (rect.height() < kMinBarPixels)
                rect.setTop(rect.bottom() - kMinBarPixels);
            rect.adjust(-m_nPadPixels, -m_nPadPixels, m_nPadPixels, 0);
            painter->drawPolygon(rect);
        }
    }

private:
    int m_nPadPixels;
};

// Whole-number count ticks in steps of 1, 2 or 5 times a power of ten.
class CountTicker : public QCPAxisTicker
{
protected:
    double getTickStep(const QCPRange& range) override
    {
        const double dExact = range.size() / (tickCount() + 1e-10);
        if (dExact <= 1.0)
            return 1.0;
        const double dMagnitude = std::pow(10.0, std::floor(std::log10(dExact)));
        const double dMantissa = dExact / dMagnitude;
        double dStep = 10.0;
        for (double dCandidate : {1.0, 2.0, 5.0}) {
            if (qAbs(dMantissa - dCandidate) <= qAbs(dMantissa - dStep))
                dStep = dCandidate;
        }
        return dStep * dMagnitude;
    }
    int getSubTickCount(double) override { return 0; }
};

} // namespace

CustomPlotEx::CustomPlotEx(QWidget* parent)
    : QCustomPlot(parent), m_pNote(new CInfornote(this)), m_bShowEnter(false), m_bShowLeft(false), m_bCurve(true),
      m_bHover(false), m_nUnit(0), m_nStartTime(0), m_dMouseX(-1), m_dMouseY(-1), m_pXTicker(new QCPAxisTickerText)
{
    m_pNote->hide();
    setBackground(QBrush(g_clrFlowChart63));
    axisRect()->setBackground(QBrush(g_clrFlowChart61));
    xAxis->setVisible(false);
    yAxis->setVisible(false);
    xAxis->setTicker(m_pXTicker);
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new CountTicker));

    // Bars first, so the curves and the cursor line are drawn over them.
    m_pEnterBars = new CountBars(xAxis, yAxis, 0);
    m_pLeftBars = new CountBars(xAxis, yAxis, 0);
    m_pOuterBar = new CountBars(xAxis, yAxis, kOutlinePixels);
    m_pInnerBar = new CountBars(xAxis, yAxis, 0);
    // entered, left, the cursor line
    addGraph();
    addGraph();
    addGraph();
}

CustomPlotEx::~CustomPlotEx() = default;

void CustomPlotEx::SetShowEnter(bool bShow)
{
    m_bShowEnter = bShow;
}

void CustomPlotEx::SetShowLeft(bool bShow)
{
    m_bShowLeft = bShow;
}

void CustomPlotEx::SetCurveMode(bool bCurve)
{
    m_bCurve = bCurve;
}

void CustomPlotEx::SetStatisticsType(int nUnit)
{
    m_nUnit = nUnit;
}

void CustomPlotEx::SetTrafficData(const CTrafficStatisticsData& data)
{
    m_data = data;
}

void CustomPlotEx::SetStartTime(quint32 nStart)
{
    m_nStartTime = nStart;
}

quint32 CustomPlotEx::GetMaxValue(const quint32* pEntered, const quint32* pLeft, quint32 nCount)
{
    quint32 nMax = 0;
    for (quint32 i = 0; i < nCount; ++i)
        nMax = qMax(nMax, qMax(pEntered[i], pLeft[i]));
    return nMax;
}

int CustomPlotEx::PointCount(const CTrafficStatisticsData& data)
{
    // The arrays hold no more, whatever the count says.
    return static_cast<int>(qMin<quint32>(data.m_nPointNum, CTrafficStatisticsData::kMaxPoints));
}

void CustomPlotEx::InitAxis(quint32 nCount, quint32 nMaxValue)
{
    SetAxisVisible(true);
    yAxis->setLabel(tr("People"));
    yAxis->setLabelColor(g_clrFlowChart57);

    const double dUpper = nCount < static_cast<quint32>(kMinWindowKeys + 1)
                              ? kMinWindowKeys + 0.6
                              : qMin<quint32>(nCount, kWindowPoints) + 0.6;
    xAxis->setRange(0.5, dUpper);
    yAxis->setRange(0, FlowChartTop(nMaxValue));

    for (QCPAxis* pAxis : {xAxis, yAxis}) {
        pAxis->setTickLabelColor(g_clrFlowChart58);
        pAxis->setBasePen(QPen(g_clrFlowChart58));
        pAxis->setTickPen(QPen(g_clrFlowChart58));
        pAxis->setSubTicks(false);
        pAxis->setTickLength(0, 5);
    }
    SetXAxisLabels(1, static_cast<int>(nCount));
    // The page draws the points next; an empty result still shows its axes.
    replot(rpQueuedReplot);
}

void CustomPlotEx::SetAxisVisible(bool bVisible)
{
    xAxis->setVisible(bVisible);
    yAxis->setVisible(bVisible);
    for (int i = 0; i < graphCount(); ++i)
        graph(i)->setVisible(bVisible);
    for (QCPBars* pBars : {m_pEnterBars, m_pLeftBars, m_pOuterBar, m_pInnerBar})
        pBars->setVisible(bVisible);
    m_pNote->hide();
    m_bHover = bVisible;
}

void CustomPlotEx::SetXAxisLabels(int nFirst, int nLast)
{
    // Every whole key in view gets a tick, so curves have a grid line at each key; keys without a
    // point stay unlabelled.
    QMap<double, QString> mapTicks;
    const QCPRange range = xAxis->range();
    for (int nKey = static_cast<int>(std::ceil(range.lower)); nKey <= static_cast<int>(std::floor(range.upper));
         ++nKey) {
        QString strText;
        if (nKey >= nFirst && nKey <= nLast)
            GetTimeText(m_nUnit, nKey, strText, true);
        mapTicks.insert(nKey, strText);
    }
    m_pXTicker->setTicks(mapTicks);
    xAxis->setTickLabels(true);
    // Twenty-one labels and more no longer fit side by side.
    xAxis->setTickLabelRotation(nLast >= 21 ? 60 : 0);
}

void CustomPlotEx::UpdateGridVisible()
{
    xAxis->grid()->setVisible(m_bCurve);
}

void CustomPlotEx::ShowGraph(bool bShowEnter, bool bShowLeft, bool bCurve, const CTrafficStatisticsData& data)
{
    const int n = PointCount(data);
    if (n == 0)
        return;
    const bool bBoth = m_bShowEnter && m_bShowLeft;
    QVector<double> keys(n), entered(n), left(n);
    for (int i = 0; i < n; ++i) {
        keys[i] = i + 1;
        entered[i] = data.m_nEnter[i];
        left[i] = data.m_nLeave[i];
    }

    // Whatever the other mode, or the hover, drew disappears.
    for (QCPBars* pBars : {m_pEnterBars, m_pLeftBars, m_pOuterBar, m_pInnerBar})
        pBars->setBrush(QBrush(g_clrFlowChartClear));
    for (int i = 0; i < graphCount(); ++i)
        graph(i)->setPen(QPen(g_clrFlowChartClear));

    struct Series
    {
        bool bShown;
        QCPGraph* pGraph;
        QCPBars* pBars;
        const QVector<double>& values;
        const QColor& color;
        double dOffset;
    };
    const Series series[] = {
        {bShowEnter, graph(0), m_pEnterBars, entered, g_clrFlowChart55, -kPairOffset},
        {bShowLeft, graph(1), m_pLeftBars, left, g_clrFlowChart56, kPairOffset},
    };
    for (const Series& s : series) {
        if (!s.bShown)
            continue;
        if (bCurve) {
            s.pGraph->setData(keys, s.values, true);
            s.pGraph->setPen(QPen(s.color, 2));
            s.pGraph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 4));
        } else {
            QVector<double> barKeys = keys;
            if (bBoth) {
                for (double& dKey : barKeys)
                    dKey += s.dOffset;
            }
            s.pBars->setWidth(bBoth ? kPairBarWidth : kSingleBarWidth);
            s.pBars->setData(barKeys, s.values, true);
            s.pBars->setPen(Qt::NoPen);
            s.pBars->setBrush(QBrush(s.color));
        }
    }
    replot();
}

void CustomPlotEx::GetTimeText(int nUnit, int nIndex, QString& strText, bool bShortForm) const
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(m_nStartTime);
    switch (nUnit) {
    case 0:
        strText = start.addSecs(nIndex * 60LL)
                      .toString(bShortForm ? QStringLiteral("HH:mm") : QStringLiteral("yyyy/MM/dd HH:mm"));
        break;
    case 1:
        strText = start.addSecs(nIndex * 3600LL)
                      .toString(bShortForm ? QStringLiteral("HH") : QStringLiteral("yyyy/MM/dd HH"));
        break;
    case 2:
        // Calendar days: a day across a daylight-saving change is not 86,400 seconds long.
        strText = start.date()
                      .addDays(nIndex - 1)
                      .toString(bShortForm ? QStringLiteral("MM/dd") : QStringLiteral("yyyy/MM/dd"));
        break;
    case 3: {
        const QDate month(start.date().year(), start.date().month(), 1);
        strText = month.addMonths(nIndex - 1).toString(QStringLiteral("yyyy/MM"));
        break;
    }
    default:
        strText.clear();
        break;
    }
}

void CustomPlotEx::OnXAxisChanged(int lValue)
{
    if (lValue <= 0) {
        xAxis->setRange(0.5, kWindowPoints + 0.6);
        SetXAxisLabels(1, kWindowPoints);
    } else {
        xAxis->setRange(lValue - 0.5, lValue + kWindowPoints + 0.6);
        SetXAxisLabels(lValue, lValue + kWindowPoints);
    }
    // A dragged scroll bar sends many values between two frames.
    replot(rpQueuedReplot);
}

void CustomPlotEx::mouseMoveEvent(QMouseEvent* event)
{
    QCustomPlot::mouseMoveEvent(event);
    if (!m_bHover)
        return;
    const QRect rectPlot = axisRect()->rect();
    if (!rectPlot.contains(event->pos()))
        return;
    m_dMouseX = event->pos().x();
    m_dMouseY = event->pos().y();
    ShowTip(m_bShowEnter, m_bShowLeft, m_bCurve);
}

void CustomPlotEx::leaveEvent(QEvent* event)
{
    QCustomPlot::leaveEvent(event);
    if (!m_bHover)
        return;
    replot(rpQueuedReplot);
    m_pNote->hide();
}

void CustomPlotEx::ShowTip(bool bShowEnter, bool bShowLeft, bool bCurve)
{
    if (!bShowEnter && !bShowLeft)
        return;
    const double dKeyCentre = xAxis->pixelToCoord(m_dMouseX) + 0.5;
    const int nKey = static_cast<int>(dKeyCentre);
    if (nKey <= 0 || nKey > PointCount(m_data))
        return;

    QString strTime;
    GetTimeText(m_nUnit, nKey, strTime, false);
    m_pNote->SetNumVisible(false);
    m_pNote->SetTimeText(strTime);
    if (bCurve)
        ShowCurveTip(nKey, bShowEnter, bShowLeft);
    else
        ShowBarTip(dKeyCentre, bShowEnter, bShowLeft);

    m_pNote->adjustSize();
    int x = static_cast<int>(xAxis->coordToPixel(nKey + kPairOffset));
    int y = static_cast<int>(m_dMouseY) + kNoteOffsetY;
    if (x + m_pNote->width() > width())
        x = width() - m_pNote->width();
    if (y + m_pNote->height() > height())
        y = height() - m_pNote->height();
    m_pNote->show();
    m_pNote->move(x, y);
    // Many moves between two frames cost one replot.
    replot(rpQueuedReplot);
}

void CustomPlotEx::ShowCurveTip(int nKey, bool bShowEnter, bool bShowLeft)
{
    if (bShowEnter)
        m_pNote->SetEnterText(tr("Total People Entered: %1").arg(m_data.m_nEnter[nKey - 1]));
    if (bShowLeft)
        m_pNote->SetLeftText(tr("Total People Left: %1").arg(m_data.m_nLeave[nKey - 1]));

    const quint32 nTop =
        FlowChartTop(GetMaxValue(m_data.m_nEnter, m_data.m_nLeave, static_cast<quint32>(PointCount(m_data))));
    QCPGraph* pCursor = graph(2);
    pCursor->setData(QVector<double>{double(nKey), double(nKey)}, QVector<double>{0.0, double(nTop)}, true);
    pCursor->setPen(QPen(QBrush(g_clrFlowChart57), 1, Qt::DotLine));
}

void CustomPlotEx::ShowBarTip(double dKeyCentre, bool bShowEnter, bool bShowLeft)
{
    const int nKey = static_cast<int>(dKeyCentre);
    const bool bBoth = bShowEnter && bShowLeft;
    bool bEnter = bShowEnter;
    double dBarKey = nKey;
    if (bBoth) {
        // The left half of a key's span belongs to the entered bar, the right half to the left one.
        const double dMouseKey = dKeyCentre - 0.5;
        bEnter = nKey - 0.5 < dMouseKey && dMouseKey <= nKey;
        dBarKey = bEnter ? nKey - kPairOffset : nKey + kPairOffset;
    }
    const quint32 nValue = bEnter ? m_data.m_nEnter[nKey - 1] : m_data.m_nLeave[nKey - 1];
    const QColor& clrFill = bEnter ? g_clrFlowChart55 : g_clrFlowChart56;
    const QColor& clrOutline = bEnter ? g_clrFlowChart56 : g_clrFlowChart55;
    const double dWidth = bBoth ? kPairBarWidth : kSingleBarWidth;
    // The outline bar has the same value and width; its pixel padding draws the rim.
    for (QCPBars* pBar : {m_pOuterBar, m_pInnerBar}) {
        pBar->data()->clear();
        pBar->addData(dBarKey, nValue);
        pBar->setWidth(dWidth);
        pBar->setPen(Qt::NoPen);
        pBar->setBrush(QBrush(pBar == m_pInnerBar ? clrFill : clrOutline));
    }

    if (bEnter)
        m_pNote->SetEnterText(tr("Total People Entered: %1").arg(nValue));
    else
        m_pNote->SetLeftText(tr("Total People Left: %1").arg(nValue));
}
