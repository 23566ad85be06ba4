#pragma once
// The chart of the passenger-flow report: people entered and left per statistics point as
// curves or bars, a window of thirty points (thirty-one once scrolled) and a note that follows the
// mouse with the hovered point's time and counts. It also names the time of a point, which the
// report table uses too.

#include "FlowBeans.h"

#include <qcustomplot.h>

class CInfornote;
class QCPAxisTickerText;

class CustomPlotEx : public QCustomPlot
{
    Q_OBJECT

public:
    explicit CustomPlotEx(QWidget* parent = nullptr);
    ~CustomPlotEx() override;

    // Stored only; the next ShowGraph() or hover reads them.
    void SetShowEnter(bool bShow);
    void SetShowLeft(bool bShow);
    void SetCurveMode(bool bCurve);
    // 0 minute, 1 hour, 2 day, 3 month.
    void SetStatisticsType(int nUnit);
    // The record the note reads.
    void SetTrafficData(const CTrafficStatisticsData& data);
    // Point times are counted from this second.
    void SetStartTime(quint32 nStart);

    // The largest of the first nCount values of both arrays; 0 when nCount is 0.
    static quint32 GetMaxValue(const quint32* pEntered, const quint32* pLeft, quint32 nCount);
    // Shows the axes for nCount points up to nMaxValue and switches the hover on.
    void InitAxis(quint32 nCount, quint32 nMaxValue);
    // Shows or hides axes, curves and bars together with the hover; hides the note. No replot.
    void SetAxisVisible(bool bVisible);
    // Labels the keys nFirst to nLast of the window with their short times.
    void SetXAxisLabels(int nFirst, int nLast);
    // Vertical grid lines belong to curves only.
    void UpdateGridVisible();
    // Draws the record's points as curves or bars; a record without points changes nothing.
    void ShowGraph(bool bShowEnter, bool bShowLeft, bool bCurve, const CTrafficStatisticsData& data);
    // The time of point nIndex (from 1) in the stored unit's short or long form; empty for an
    // unknown unit.
    void GetTimeText(int nUnit, int nIndex, QString& strText, bool bShortForm) const;

public slots:
    // The scroll bar's value: 0 shows keys 1 to 30, v shows keys v to v + 30.
    void OnXAxisChanged(int lValue);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TestReportChart;

    void ShowTip(bool bShowEnter, bool bShowLeft, bool bCurve);
    void ShowCurveTip(int nKey, bool bShowEnter, bool bShowLeft);
    void ShowBarTip(double dKeyCentre, bool bShowEnter, bool bShowLeft);
    // The points in the record that can be drawn.
    static int PointCount(const CTrafficStatisticsData& data);

    // the hover note
    CInfornote* m_pNote;
    // what is shown, and whether the mouse is followed
    bool m_bShowEnter;
    bool m_bShowLeft;
    bool m_bCurve;
    bool m_bHover;
    // the displayed record and how its points are timed
    CTrafficStatisticsData m_data;
    int m_nUnit;
    quint32 m_nStartTime;
    // the last followed mouse position, widget pixels
    double m_dMouseX;
    double m_dMouseY;
    // bars, in drawing order: entered, left, then the hovered bar's outline and fill
    QCPBars* m_pEnterBars;
    QCPBars* m_pLeftBars;
    QCPBars* m_pOuterBar;
    QCPBars* m_pInnerBar;
    // the x labels, one per key in view
    QSharedPointer<QCPAxisTickerText> m_pXTicker;
};
