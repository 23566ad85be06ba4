#pragma once
// The playback slider inside a video window: a click releases at a position of 0 to 1000.

#include <QSlider>

class CustomSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CustomSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    void moveToPos(int nPos);
    void setCtrlPanel();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
