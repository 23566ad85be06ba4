/*
 * A left press emits the opposite of the checked state, and the owner sets the check.
 */
#include "wall_pause_resume_btn.h"

#include <QMouseEvent>

PauseAndResumeBtn::PauseAndResumeBtn(QWidget* parent) : QPushButton(parent) {}

void PauseAndResumeBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit btn_left_clicked(!isChecked());
}
