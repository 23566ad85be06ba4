/*
 * Paints each saved-server row at a fixed 114 by 25 size and overlays a close mark on the hovered
 * row. A press that lands on the mark emits deleteItem, and the event is still passed to the base
 * delegate.
 */
#include "login_cbx_delegate.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const int kItemWidth = 114;
const int kItemHeight = 25;
// The mark is drawn 14 pixels in from the right; presses count on a 13 by 13 square there.
const int kMarkInset = 14;
const int kMarkHalfHeight = 12;
const int kMarkHitSize = 13;

} // namespace

LoginCbxDelegate::LoginCbxDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QPoint LoginCbxDelegate::MarkOrigin(const QRect& rcItem)
{
    // For an item at (0, 0) sized 114 by 25, right is 113 and bottom is 24, giving (99, 6); the
    // hit square then spans 99 to 111 and 6 to 18.
    return QPoint(rcItem.right() - rcItem.left() - kMarkInset,
                  rcItem.top() + (rcItem.bottom() - kMarkHalfHeight - rcItem.top()) / 2);
}

void LoginCbxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Drawn after the base paint so it lies over the row's text.
    if (option.state & QStyle::State_MouseOver)
        painter->drawPixmap(MarkOrigin(option.rect), QPixmap(QStringLiteral(":/pic/tab/maintab_close_hover.png")));
}

QSize LoginCbxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    return QSize(kItemWidth, kItemHeight);
}

bool LoginCbxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint ptMark = MarkOrigin(option.rect);
        const QRect rcHit(ptMark, QSize(kMarkHitSize, kMarkHitSize));
        if (rcHit.contains(static_cast<QMouseEvent*>(event)->pos()))
            emit deleteItem(index);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
