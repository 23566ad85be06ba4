#pragma once
// The table of the device-status window: a press on the fold sign at the left of a device row
// asks for the row to open or close.

#include "tableviewex.h"

class DevStatusTableView : public TableViewEx
{
    Q_OBJECT

public:
    explicit DevStatusTableView(QWidget* parent = nullptr);

signals:
    void expand_row(int nRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
