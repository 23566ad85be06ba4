#pragma once
// Asks how many seconds each step of a sequence display lasts. It stores nothing: the caller
// reads the interval after an accepted dialog and hands it on.

#include "dialogex.h"

namespace Ui {
class MultiSeqEditDlg;
}

class MultiSeqEditDlg : public DialogEx
{
    Q_OBJECT

public:
    // The interval in seconds: its bounds and the value offered at the start.
    static const int kMinInterval = 5;
    static const int kMaxInterval = 300;

    explicit MultiSeqEditDlg(QWidget* parent = nullptr);
    ~MultiSeqEditDlg() override;

    // The interval in seconds; within 5 to 300 once the dialog was accepted.
    int GetInterval() const;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::MultiSeqEditDlg* ui;
};
