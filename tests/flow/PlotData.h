#pragma once
// What a chart's graph or bar series holds, in key order: its keys and its values.

#include <qcustomplot.h>

#include <QVector>

template <typename Plottable> QVector<double> PlotKeys(const Plottable* pPlottable)
{
    QVector<double> keys;
    for (auto it = pPlottable->data()->constBegin(); it != pPlottable->data()->constEnd(); ++it)
        keys << it->key;
    return keys;
}

template <typename Plottable> QVector<double> PlotValues(const Plottable* pPlottable)
{
    QVector<double> values;
    for (auto it = pPlottable->data()->constBegin(); it != pPlottable->data()->constEnd(); ++it)
        values << it->value;
    return values;
}
