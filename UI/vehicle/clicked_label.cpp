#include "clicked_label.h"

ClickedLabel::ClickedLabel(QWidget* parent) : QLabel(parent) {}

void ClickedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The click is the label's whole meaning: the plain label's handling (text selection,
    // links) has nothing to do here.
    Q_UNUSED(event);
    emit Clicked();
}

void ClickedLabel::enterEvent(QEvent* event)
{
    setStyleSheet(QStringLiteral("border-width: 2px;border-style: solid;border-color: #b0b0b0;"));
    QLabel::enterEvent(event);
}

void ClickedLabel::leaveEvent(QEvent* event)
{
    setStyleSheet(QStringLiteral("border-width: 0px;"));
    QLabel::leaveEvent(event);
}
