#include "progress_bar_dialog.h"

#include "ui_progress_bar_dialog.h"

#include <QHideEvent>

ProgressBarDialog::ProgressBarDialog(QWidget* parent, int maximum)
    : DialogEx(parent), ui(new Ui::ProgressBarDialog), m_bFinished(false), m_bAbandonReported(false)
{
    ui->setupUi(this);
    ui->progressBar->setMaximum(maximum);
    setWindowTitle(tr("Progress"));
    ui->progressBar->setValue(0);

    // The slot is connected by the form's name; the style sheet addresses these.
    ui->frame_4->setObjectName(QStringLiteral("PanelBackground8"));
    ui->btnStopSearch->setObjectName(QStringLiteral("btnOk"));
}

ProgressBarDialog::~ProgressBarDialog()
{
    delete ui;
}

void ProgressBarDialog::OnChangeProgress(int iProgress)
{
    // A batch is only a count, whatever its size: a batch of exactly 100 items is not the end of
    // the operation, the owner says so through OnFinished.
    ui->progressBar->setValue(ui->progressBar->value() + iProgress);
}

void ProgressBarDialog::OnFinished()
{
    m_bFinished = true;
    ui->progressBar->setValue(ui->progressBar->maximum());
    reject();
}

void ProgressBarDialog::on_btnStopSearch_clicked()
{
    ReportAbandoned();
    reject();
}

void ProgressBarDialog::hideEvent(QHideEvent* event)
{
    // A spontaneous hide is the window system's (the main window minimised): the dialog is still
    // running, nothing is abandoned.
    if (!event->spontaneous())
        ReportAbandoned();
    DialogEx::hideEvent(event);
}

void ProgressBarDialog::ReportAbandoned()
{
    if (m_bFinished || m_bAbandonReported)
        return;
    m_bAbandonReported = true;
    emit close_dialog(false);
}
