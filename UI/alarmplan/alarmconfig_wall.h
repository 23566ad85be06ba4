#pragma once
// The "Alarm to Video Wall Task" tab of the alarm-plan page.

#include <QWidget>

class AlarmConfigWall : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigWall(QWidget* parent = nullptr);

    void InitPage();
    // Reloads the alarm-to-wall tasks.
    void RefreshTasks();
};
