#pragma once
// One picture in a window of its own, which its user shows full screen; Esc hides it again.
// While shown it blocks the window of its parent.

#include <QWidget>

namespace Ui {
class FacePicFullScreen;
}
class QPixmap;

class FacePicFullScreen : public QWidget
{
    Q_OBJECT

public:
    explicit FacePicFullScreen(QWidget* parent = nullptr);
    ~FacePicFullScreen() override;

    // Replaces the picture shown.
    void SetPixmap(const QPixmap& pic);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // the form
    Ui::FacePicFullScreen* ui;
};
