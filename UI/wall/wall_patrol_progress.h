#pragma once
// The translucent cover laid over the wall panel while a sequence runs on the whole wall: it
// blocks work on the wall underneath, keeps the covered panel from being closed, and turns its
// two buttons into requests to pause or resume and to stop, which the owner carries out and
// then reports back with SetPaused.

#include <QWidget>

namespace Ui {
class WallPatrolProgress;
}

class WallPatrolProgress : public QWidget
{
    Q_OBJECT

public:
    // parent is the widget to cover; the overlay starts hidden.
    explicit WallPatrolProgress(QWidget* parent);
    ~WallPatrolProgress() override;

    // The button shows paused (checked, tooltip "Resume") or running (tooltip "Pause").
    void SetPaused(bool bPaused);
    void SetPauseDisabled(bool bDisabled);

signals:
    void pause_patrol(bool bPause);
    void stop_patrol();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CoverHost();

    // the form and the covered widget
    Ui::WallPatrolProgress* ui;
    QWidget* m_pHost;
};
