/*
 * Passes each mouse move over the label on as a local point, then lets QLabel handle it.
 */
#include "video_label.h"

#include <QMouseEvent>

VideoLabel::VideoLabel(QWidget* parent) : QLabel(parent) {}

void VideoLabel::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoveSig(event->localPos().toPoint());
    QLabel::mouseMoveEvent(event);
}
