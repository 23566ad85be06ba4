#pragma once
// "Add Card": one new access card for one person, added in one service call on OK.

#include "dialogex.h"

namespace Ui {
class AccessCtrlCardDlg;
}

class AccessCtrlCardDlg : public DialogEx
{
    Q_OBJECT

public:
    AccessCtrlCardDlg(qint64 personId, const QString& personName, QWidget* parent = nullptr);
    ~AccessCtrlCardDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::AccessCtrlCardDlg* ui;
    // the person the card goes to
    qint64 m_lPersonId;
};
