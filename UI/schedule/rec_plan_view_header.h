#pragma once
// The hour ruler above the bands of the week schedule table: 0, 2 … 22 with quarter, half-hour,
// hour and two-hour ticks of growing height.

#include <QHeaderView>

class RecPlanViewHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit RecPlanViewHeader(QWidget* pParent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
