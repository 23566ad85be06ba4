#pragma once
// The small "Custom" dialog in which the operator types the rows and columns of a grid of
// windows; the caller checks the product against its own limit.

#include "dialogex.h"

namespace Ui {
class CustomWall;
}

class CustomWall : public DialogEx
{
    Q_OBJECT

public:
    CustomWall(int nRows, int nCols, int nMaxRows, int nMaxCols, QWidget* parent = nullptr);
    ~CustomWall() override;

    // The two numbers; 0 for an empty edit.
    void GetRowCol(int& nRows, int& nCols) const;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    Ui::CustomWall* ui;
};
