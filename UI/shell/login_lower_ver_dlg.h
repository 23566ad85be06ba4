#pragma once
// The notice for a client whose version does not match the VMS device it logs in to. exec()
// gives 0 for Download, 1 for Continue and 2 for Cancel, the close button or Escape.

#include "dialogex.h"

namespace Ui {
class LoginLowerVerDlg;
}

class LoginLowerVerDlg : public DialogEx
{
    Q_OBJECT

public:
    enum Answer { AnswerDownload = 0, AnswerContinue = 1, AnswerCancel = 2 };

    explicit LoginLowerVerDlg(QWidget* parent);
    ~LoginLowerVerDlg() override;

public slots:
    void OnCloseWindow() override;
    // Escape answers Cancel as well.
    void reject() override;

private slots:
    void on_btnDownload_clicked();
    void on_btnContinue_clicked();
    void on_btnCancel_clicked();

private:
    // Ends exec() with the answer.
    void Answer(int nAnswer);

    // the form
    Ui::LoginLowerVerDlg* ui;
};
