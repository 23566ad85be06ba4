/*
 * Emits its signals before the base class handles the press or opens the list. Wheel events are
 * accepted without being passed on, so they change nothing.
 */
#include "custom_combo_box.h"

#include <QWheelEvent>

CustomComboBox::CustomComboBox(QWidget* parent) : QComboBox(parent) {}

void CustomComboBox::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    QComboBox::mousePressEvent(event);
}

void CustomComboBox::showPopup()
{
    emit popup_opening();
    QComboBox::showPopup();
}

void CustomComboBox::wheelEvent(QWheelEvent* event)
{
    event->accept();
}
