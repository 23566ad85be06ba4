#pragma once
// The customer-service contacts on four cards side by side: hot line, QQ account, WeChat dealer
// account and technical support. Everything shown is fixed in the program.

#include "dialogex.h"

namespace Ui {
class CustomerServiceDlg;
}

class CustomerServiceDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit CustomerServiceDlg(QWidget* parent);
    ~CustomerServiceDlg() override;

private:
    // the form
    Ui::CustomerServiceDlg* ui;
};
