#pragma once
// A small notice that the program is already running, with an OK button.

#include "dialogex.h"

namespace Ui {
class ExitDialog;
}

class ExitDialog : public DialogEx
{
    Q_OBJECT

public:
    explicit ExitDialog(QWidget* parent);
    ~ExitDialog() override;

private slots:
    void on_btnOK_clicked();
    void on_btnClose_clicked();

private:
    // the form
    Ui::ExitDialog* ui;
};
