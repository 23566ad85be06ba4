#pragma once
// The playback-speed pop-up of a video window's control strip: a vertical slider of five steps,
// "1x" at the bottom to "16x" at the top, that reports each step as a library speed code. It
// hides itself when it loses activation, so a click anywhere else closes it.

#include <QWidget>

namespace Ui {
class VideoSpeed;
}

class VideoSpeed : public QWidget
{
    Q_OBJECT

public:
    explicit VideoSpeed(QWidget* parent = nullptr);
    ~VideoSpeed() override;

    // Moves the slider to a step (0-4) without the operator.
    void SetStep(int nStep);

    // The library speed code of a step and the name shown for it; -1 and an empty name
    // outside 0-4.
    static int StepToSpeed(int nStep);
    static QString StepName(int nStep);
    // The step of a library speed code, -1 for a code the pop-up does not offer.
    static int SpeedToStep(int nSpeed);

signals:
    void setPlaySpeed(int nSpeed);

private slots:
    void on_verticalSlider_valueChanged(int nStep);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // the form
    Ui::VideoSpeed* ui;
};
