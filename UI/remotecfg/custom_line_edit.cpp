/*
 * Emits pressed before the line edit itself handles the press.
 */
#include "custom_line_edit.h"

CustomLineEdit::CustomLineEdit(QWidget* parent) : QLineEdit(parent) {}

void CustomLineEdit::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    QLineEdit::mousePressEvent(event);
}
