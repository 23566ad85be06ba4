/*
 * Sizes each row at the option's width; row 0 is 24 pixels high and the others keep the option's
 * height.
 */
#include "cloud_manage_delegate.h"

CloudManageDelegate::CloudManageDelegate(QObject* parent) : NoFocusDelegate(parent) {}

QSize CloudManageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(option.rect.width(), index.row() == 0 ? 24 : option.rect.height());
}
