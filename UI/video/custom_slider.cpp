/*
 * A slider that, on mouse release, reports where the release happened as a share of 1000 of its
 * width.
 */
#include "custom_slider.h"

#include <QMouseEvent>

CustomSlider::CustomSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void CustomSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // A zero-wide slider has no position to offer.
    if (width() > 0) {
        const double dX = qRound(event->localPos().x());
        // Example: a release at x 150 on a 300-wide slider emits 500, whatever the slider's range.
        emit moveToPos(static_cast<int>(dX / width() * 1000));
    }
    QSlider::mouseReleaseEvent(event);
}
