#pragma once
// The download table: a press anywhere in one of the four button columns is that row's button
// (play, stop or resume in columns 4 and 5, open folder and delete in 6 and 7).

#include "tableviewex.h"

class RecDownloadTableView : public TableViewEx
{
    Q_OBJECT

public:
    explicit RecDownloadTableView(QWidget* parent = nullptr);

signals:
    void btn_operator(int row, int column);
    void btn_openfolder_del(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
