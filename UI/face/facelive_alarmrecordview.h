#pragma once
// The table of a live face alarm list: one row selected at a time, whose selection the page
// turns into the alarm's detail, and the row under the mouse reported for its hover colour.

#include "tableviewex.h"

class FaceAlarmRecordViewEx : public TableViewEx
{
    Q_OBJECT

public:
    explicit FaceAlarmRecordViewEx(QWidget* parent = nullptr);

signals:
    // The current row after a change of the selection.
    void rowSelectChanged(int nRow);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
