#include "wall_led_delegate.h"

#include <QPainter>

namespace {

const QColor kRowLine(0x3e, 0x3e, 0x3e);

} // namespace

WallLedDelegate::WallLedDelegate(QObject* parent) : NoFocusDelegate(parent) {}

void WallLedDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QColor clrText = index.data(Qt::ForegroundRole).value<QColor>();
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(clrText));

    // The line goes first so that the cell's own background never hides the text above it.
    const QPen penOld = painter->pen();
    painter->setPen(kRowLine);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(penOld);

    QStyledItemDelegate::paint(painter, opt, index);
}
