/*
 * Hosts a check box and a separate caption label built by the form: state calls go to the box,
 * text goes to the label, and the box's clicks and toggles are sent on as this widget's own
 * signals.
 */
#include "custom_check.h"

#include "ui_custom_check.h"

CustomCheck::CustomCheck(QWidget* parent) : QWidget(parent), ui(new Ui::CustomCheck)
{
    ui->setupUi(this);
    connect(ui->checkBox, &QCheckBox::clicked, this, [this](bool checked) {
        emit clicked();
        emit clicked(checked);
    });
    connect(ui->checkBox, &QCheckBox::toggled, this, &CustomCheck::toggled);
}

CustomCheck::~CustomCheck()
{
    delete ui;
}

void CustomCheck::setChecked(bool checked)
{
    ui->checkBox->setChecked(checked);
}

bool CustomCheck::isChecked() const
{
    return ui->checkBox->isChecked();
}

void CustomCheck::setText(const QString& text)
{
    ui->label->setText(text);
}
