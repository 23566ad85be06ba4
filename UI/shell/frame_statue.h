#pragma once
// The bottom strip of the main window: the alarm button (the main window wires it to the
// pop-up), the task and multi-channel download windows, a downloading animation that stands in
// for the task button while downloads run, and the name of the logged-in user.

#include <QWidget>

namespace Ui {
class FrameStatue;
}

class MultiDownloadWindow;
class QMovie;
class QPushButton;
class TaskWindow;

class FrameStatue : public QWidget
{
    Q_OBJECT

public:
    explicit FrameStatue(QWidget* parent = nullptr);
    ~FrameStatue() override;

    // Shows the logged-in user's name; called after every login.
    void UpdateUserInfo();
    // The alarm button, which the main window connects to the pop-up's alarm page.
    QPushButton* AlarmButton() const;

    // The task window of downloads and batch tasks, owned; the main window asks it whether a
    // download still runs before it switches user or exits.
    TaskWindow* m_pTaskWindow;
    // The multi-channel recording download window, owned.
    MultiDownloadWindow* m_pMultiDownloadWindow;

signals:
    // One of the status bar's windows has just been shown.
    void hide_frame_pop();

public slots:
    void showDownLoadWin_slot();
    void showMultiDownLoadWin_slot();
    void OnShowTask(int lTaskType);
    void OnUpdateDownloadStatus();

protected:
    bool eventFilter(QObject* pObj, QEvent* pEvent) override;

private:
    // Shows a hidden window and brings it forward, or hides a shown one.
    void ToggleWindow(QWidget* pWindow);

    // the form
    Ui::FrameStatue* ui;
    // the downloading animation, owned
    QMovie* m_pMovie;
};
