#pragma once
// A horizontal slider of the video settings whose mouse wheel does nothing: turning the wheel over
// it neither moves it nor reaches the dialog, so no setting changes by accident. Its look comes
// from the style sheet.

#include <QSlider>

class ImageSlider : public QSlider
{
    Q_OBJECT

public:
    explicit ImageSlider(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
