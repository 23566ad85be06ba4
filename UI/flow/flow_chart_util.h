#pragma once
// What the people-counting charts share: the top of their count axis.

#include <QtGlobal>

// The count axis reaches a fifth above the largest count, and at least to 10 so that small
// counts do not fill the chart. Whole numbers in integer arithmetic: 1.2 * 20 in floating point
// can fall just short of 24 and be cut to 23.
inline quint32 FlowChartTop(quint32 nLargest)
{
    return static_cast<quint32>(qMax<quint64>(10, static_cast<quint64>(nLargest) * 12 / 10));
}
