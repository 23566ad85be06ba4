#pragma once
// The row painter of the lists of all own and all shared cloud devices: the shared cell
// painter, with a shorter first row.

#include "no_focus_delegate.h"

class CloudManageDelegate : public NoFocusDelegate
{
    Q_OBJECT

public:
    explicit CloudManageDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
