#pragma once
// Draws the plate picture of each live alarm, 100 pixels wide, centred in the table's first
// column; the other cells paint as in every list table.

#include "no_focus_delegate.h"

class VehicleAlarmRecordDelegate : public NoFocusDelegate
{
    Q_OBJECT

public:
    explicit VehicleAlarmRecordDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
