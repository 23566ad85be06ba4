#include "image_slider.h"

#include <QWheelEvent>

ImageSlider::ImageSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void ImageSlider::wheelEvent(QWheelEvent* event)
{
    // Taken and dropped, so that it does not travel on to the dialog either.
    event->accept();
}
