#pragma once
// The network-keyboard page of device management: the camera numbering above the video-wall
// numbering, so that both are seen at once. Everything it shows and does belongs to the two
// lists.

#include <QWidget>

namespace Ui {
class KeyboardWidget;
}

class KeyboardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KeyboardWidget(QWidget* parent = nullptr);
    ~KeyboardWidget() override;

private:
    // the form
    Ui::KeyboardWidget* ui;
};
