/*
 * Builds the keyboard page's form on construction and frees it on destruction.
 */
#include "keyboard_widget.h"

#include "ui_keyboard_widget.h"

KeyboardWidget::KeyboardWidget(QWidget* parent) : QWidget(parent), ui(new Ui::KeyboardWidget)
{
    ui->setupUi(this);
}

KeyboardWidget::~KeyboardWidget()
{
    delete ui;
}
