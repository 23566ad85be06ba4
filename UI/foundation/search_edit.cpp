#include "search_edit.h"

#include "ui_search_edit.h"

SearchEdit::SearchEdit(QWidget* parent) : QWidget(parent), ui(new Ui::SearchEdit)
{
    ui->setupUi(this);
    // The style sheet addresses the reset button by this name; its slot is connected already.
    ui->btnReset->setObjectName(QStringLiteral("ResetBtn"));
    ui->lineEdit->Clear();
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &SearchEdit::onEditChanged);
}

SearchEdit::~SearchEdit()
{
    // A focus change while the children go away must not reach this half-destroyed widget.
    disconnect(ui->lineEdit, nullptr, this, nullptr);
    delete ui;
}

void SearchEdit::Clear()
{
    ui->lineEdit->Clear();
}

void SearchEdit::on_btnReset_clicked()
{
    ui->lineEdit->Clear();
}

void SearchEdit::onEditChanged(QString str)
{
    emit input_changed(ui->lineEdit->IsHintShown() ? QString() : str);
}
