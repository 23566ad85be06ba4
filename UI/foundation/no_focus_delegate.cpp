/*
 * Paints each list cell through the standard delegate using an adjusted copy of the style option,
 * then draws the cell line over the result; the size hint ignores the cell's content.
 */
#include "no_focus_delegate.h"

#include "common_header.h"

#include <QPainter>

NoFocusDelegate::NoFocusDelegate(QObject* parent) : QStyledItemDelegate(parent), m_nHeight(100) {}

void NoFocusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    // Clearing the focus flag on the copy keeps the style from drawing its focus frame, and the
    // caller's option stays unchanged.
    opt.state &= ~QStyle::State_HasFocus;
    // Selected text keeps the model's text colour instead of the style's highlighted text.
    const QColor clrText = index.model() != nullptr ? index.data(Qt::ForegroundRole).value<QColor>() : QColor();
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(clrText));
    QStyledItemDelegate::paint(painter, opt, index);

    const QPen penOld = painter->pen();
    painter->setPen(g_clrCellLine);
    // Drawn after the base paint so the selection fill cannot cover the line; the previous pen is
    // restored afterwards.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(penOld);
}

QSize NoFocusDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // The width is whatever the view offers; only the height is fixed.
    return QSize(option.rect.width(), m_nHeight);
}
