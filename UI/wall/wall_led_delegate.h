#pragma once
// Paints the rows of the virtual-LED list: no focus frame, the model's text colour kept when
// selected, and a dark line under every cell.

#include "no_focus_delegate.h"

class WallLedDelegate : public NoFocusDelegate
{
    Q_OBJECT

public:
    explicit WallLedDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
