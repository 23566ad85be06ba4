#pragma once
// The progress dialog of a long operation whose owner counts finished items: one bar, a "Stop"
// button. The owner adds each finished batch with OnChangeProgress and ends the operation with
// OnFinished; a dialog closed any other way reports the abandonment once through close_dialog.

#include "dialogex.h"

namespace Ui {
class ProgressBarDialog;
}

class ProgressBarDialog : public DialogEx
{
    Q_OBJECT

public:
    ProgressBarDialog(QWidget* parent, int maximum);
    ~ProgressBarDialog() override;

signals:
    // false: the operator stopped or closed the dialog before the operation finished.
    void close_dialog(bool bSucceed);

public slots:
    // Adds a finished batch of iProgress items; a total past the maximum is ignored.
    void OnChangeProgress(int iProgress);
    // The operation is complete: fills the bar and closes the dialog without close_dialog.
    void OnFinished();

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_btnStopSearch_clicked();

private:
    // Emits close_dialog(false) unless the operation finished or it was emitted already.
    void ReportAbandoned();

    // the form
    Ui::ProgressBarDialog* ui;
    // the owner declared the operation complete
    bool m_bFinished;
    // close_dialog(false) went out
    bool m_bAbandonReported;
};
