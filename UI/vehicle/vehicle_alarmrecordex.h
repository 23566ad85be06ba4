#pragma once
// The live plate alarm table: one row selected at a time, whose selection the page turns into
// the alarm's details.

#include "tableviewex.h"

class VehicleAlarmRecordEX : public TableViewEx
{
    Q_OBJECT

public:
    explicit VehicleAlarmRecordEX(QWidget* parent = nullptr);

signals:
    // The current row after a change of the selection.
    void rowSelectChanged(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
