/*
 * Paints the horizontal header of the schedule table. Section 0, over the labels, gets only bottom
 * and right border lines; section 1 gets the ruler, whose kCells tick positions come from
 * plandays::TickX.
 */
#include "rec_plan_view_header.h"

#include "plan_day_rules.h"

#include <QPainter>

namespace {
const QColor kLineColour(0x4d, 0x57, 0x66);
} // namespace

RecPlanViewHeader::RecPlanViewHeader(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent)
{
    // Same 22 px as a closed row.
    setFixedHeight(22);
}

void RecPlanViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    const int w = rect.width();
    // Tick heights are counted in eighths of the header: every cell rises to 7/8, every 2nd to
    // 5/8, every 4th to 3/8 and every 8th to the top. Example: at i = 8 the tick is full height
    // and labelled "2" (8 / 4); no label is drawn at the final tick, and "0" is drawn on its own
    // at the left.
    const int h = rect.height() / 8;

    painter->save();
    painter->setPen(kLineColour);
    if (logicalIndex == 0) {
        painter->drawLine(x1, y2, x2, y2);
        painter->drawLine(x2, y2, x2, y1);
    } else if (logicalIndex == 1) {
        painter->setPen(Qt::white);
        painter->drawText(QPoint(x1 + 3, y1 + 4 * h + 2), QStringLiteral("0"));
        painter->setPen(kLineColour);
        painter->drawLine(x1, y2, x2, y2);
        for (int i = 1; i <= plandays::kCells; ++i) {
            const int x = plandays::TickX(i, x1, w);
            painter->drawLine(x, y2, x, y1 + 7 * h);
            if (i % 2 == 0)
                painter->drawLine(x, y2, x, y1 + 5 * h);
            if (i % 4 == 0)
                painter->drawLine(x, y2, x, y1 + 3 * h);
            if (i % 8 == 0) {
                painter->drawLine(x, y2, x, y1);
                if (i < plandays::kCells) {
                    painter->setPen(Qt::white);
                    painter->drawText(QPoint(static_cast<int>(static_cast<double>(i) / plandays::kCells * w + x1 + 3),
                                             y1 + 4 * h + 2),
                                      QString::number(i / 4));
                    painter->setPen(kLineColour);
                }
            }
        }
    }
    painter->restore();
}
