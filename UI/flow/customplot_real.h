#pragma once
// The small line chart of the real-time counting tab: people entered, left and remaining over
// the newest seven samples. It draws no tick labels: it hands the page the texts and numbers for
// the labels around it whenever its axes are recomputed.

#include "FlowBeans.h"

#include <qcustomplot.h>

#include <QList>

class CustomPlotReal : public QCustomPlot
{
    Q_OBJECT

public:
    explicit CustomPlotReal(QWidget* parent = nullptr);
    ~CustomPlotReal() override;

    // Holds a copy; beyond seven samples the oldest goes. Draws nothing.
    void AddData(const CPassengerRealData& sample);
    // Drops the samples; the curves stay on screen until the next ShowData().
    void ClearData();
    // The fixed look and the count range of the held samples; emits update_axislabel, no replot.
    void UpdateAxis();
    // The held samples as the three curves, then a replot.
    void ShowData();

signals:
    // Oldest sample's time, newest sample's time once seven are held (else empty), 0 and the top
    // of the count axis.
    void update_axislabel(QString strXlabel1, QString strXlabel2, uint ulYMinValue, uint ulYMaxValue);

private:
    // the held samples, oldest first, at most seven
    QList<CPassengerRealData> m_lstData;
};
