#pragma once
// The small black bar in an LED box's top-right corner: disable, edit and close buttons while the
// mouse is over the box, or the box's area in wall pixels while an LED dialog is open.

#include <QWidget>

class QLabel;
class QPushButton;

namespace Ui {
class WallPaneLedStatus;
}

class WallPaneLedStatus : public QWidget
{
    Q_OBJECT

public:
    explicit WallPaneLedStatus(QWidget* parent = nullptr);
    ~WallPaneLedStatus() override;

    QLabel* AreaLabel() const;
    QPushButton* DisableButton() const;
    QPushButton* EditButton() const;
    QPushButton* CloseButton() const;
    // The size that shows every visible part, after parts were shown, hidden or given new text.
    QSize FittedSize();

private:
    Ui::WallPaneLedStatus* ui;
};
