#include "exit_dialog.h"

#include "ui_exit_dialog.h"

ExitDialog::ExitDialog(QWidget* parent) : DialogEx(parent), ui(new Ui::ExitDialog)
{
    ui->setupUi(this);
    // A plain frameless window: the notice may be the only window of the process.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Renamed for the style sheet after the slots were connected by the form's names.
    ui->icon->setObjectName(QStringLiteral("PopIcon"));
    ui->label->setObjectName(QStringLiteral("Poplabel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
}

ExitDialog::~ExitDialog()
{
    delete ui;
}

void ExitDialog::on_btnOK_clicked()
{
    accept();
}

void ExitDialog::on_btnClose_clicked()
{
    accept();
}
