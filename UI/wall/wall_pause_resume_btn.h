#pragma once
// A push button that reports the state it would switch to and leaves the switching to its owner,
// so that it shows the state of what it controls rather than that of the last click.

#include <QPushButton>

class PauseAndResumeBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit PauseAndResumeBtn(QWidget* parent = nullptr);

signals:
    // true: asked to pause (the button is not checked); false: asked to resume.
    void btn_left_clicked(bool bPause);

protected:
    // A left press asks; the button neither toggles nor clicks. Other buttons are ignored.
    void mousePressEvent(QMouseEvent* event) override;
};
