#include "rec_plan_delegate.h"

#include "plan_day_rules.h"

#include "ScheduleBeans.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
const QColor kLineColour(0x4d, 0x57, 0x66);
const QColor kDateRowColour(0x15, 0x21, 0x32);
const QColor kBarColour(0x8a, 0xc9, 0xe5);
} // namespace

RecPlanDelegate::RecPlanDelegate(QObject* pParent) : QItemDelegate(pParent) {}

void RecPlanDelegate::SetEditRow(int nRow)
{
    m_nEditRow = nRow;
}

void RecPlanDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& rc = option.rect;
    const int x1 = rc.left();
    const int y1 = rc.top();
    const int x2 = rc.right();
    const int y2 = rc.bottom();
    const int w = rc.width();
    const int nBand = plandays::kBandHeight;

    painter->save();
    if (index.row() >= plandays::kWeekRows)
        painter->fillRect(rc, kDateRowColour);

    if (index.column() == 1) {
        // A dated row whose holiday is gone from the plan draws no bars.
        if (const tagPlanPeriod* pPeriods = plandays::RowPeriods(m_pPlan, index.row())) {
            for (int i = 0; i < plandays::kPeriods; ++i) {
                if (plandays::IsEmpty(pPeriods[i]))
                    continue;
                const int l = plandays::BarX(plandays::Seconds(pPeriods[i].m_strBegin), x1, w);
                const int r = plandays::BarX(plandays::Seconds(pPeriods[i].m_strEnd), x1, w);
                // Both corners inclusive, so a period up to 24:00 reaches the band's right edge.
                painter->fillRect(QRect(QPoint(l, y1 + 3), QPoint(r, y1 + 18)), kBarColour);
            }
        }
    }

    // The row lines and the hour lines are all level or upright and one pixel wide: filled as
    // rectangles, the same pixels as a pen draws them at a fraction of the cost, which counts on
    // a table of two dozen rows repainted on every move of a drag.
    auto line = [painter](int xa, int ya, int xb, int yb) {
        painter->fillRect(QRect(QPoint(qMin(xa, xb), qMin(ya, yb)), QPoint(qMax(xa, xb), qMax(ya, yb))), kLineColour);
    };
    line(x1, y2, x2, y2);
    line(x2, y1 + nBand, x2, y1);
    if (index.row() == m_nEditRow)
        line(x1, y1 + nBand, x2, y1 + nBand);
    if (index.column() == 1) {
        for (int i = 4; i <= plandays::kCells; i += 4) {
            const int x = plandays::TickX(i, x1, w);
            line(x, y1 + nBand, x, y1);
        }
    }

    if (index.column() == 0) {
        const QRect rcText(QPoint(x1 + 20, y1), QPoint(x2, y1 + nBand));
        painter->setPen(Qt::white);
        QApplication::style()->drawItemText(painter, rcText, Qt::AlignLeft | Qt::AlignVCenter, QApplication::palette(),
                                            true, index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}
