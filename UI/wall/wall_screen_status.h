#pragma once
// The thin black bar on top of a window on the wall canvas: edit and close buttons and a lock
// mark, or the window's coordinates while the operator types an area. The window fills and
// shows it; the bar has no logic of its own.

#include <QWidget>

class QLabel;
class QPushButton;

namespace Ui {
class WallScreenStatus;
}

class WallScreenStatus : public QWidget
{
    Q_OBJECT

public:
    explicit WallScreenStatus(QWidget* parent = nullptr);
    ~WallScreenStatus() override;

    QLabel* AreaLabel() const;
    QPushButton* EditButton() const;
    QPushButton* LockButton() const;
    QPushButton* CloseButton() const;

private:
    Ui::WallScreenStatus* ui;
};
