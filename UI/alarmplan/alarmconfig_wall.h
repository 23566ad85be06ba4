#pragma once
// The "Alarm to Video Wall Task" tab of the alarm-plan page: every alarm-to-wall task with the
// wall it belongs to. Add and Edit open the task editor; Delete removes the checked tasks in one
// batch call.

#include <QList>
#include <QModelIndex>
#include <QWidget>

class AlarmConfigWallModel;
class CVideoWallSceneInfo;

namespace Ui {
class AlarmConfigWall;
}

class AlarmConfigWall : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigWall(QWidget* parent = nullptr);
    ~AlarmConfigWall() override;

    void InitPage();
    // Reloads the alarm-to-wall tasks; afterwards no task is checked, also when the load failed.
    void RefreshTasks();

public slots:
    void mouseEnterEncView(QModelIndex index);
    void onAlarmTableViewHeaderClicked(int nColumn);
    void onFilter(QString str);
    void showContextMenu(QPoint pos);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

private:
    // Runs the editor; reloads when it stored the task.
    void RunEditor(int nTaskId);

    // the tasks shown, in the table's order
    QList<CVideoWallSceneInfo>* m_pTasks;
    // the form and its model
    Ui::AlarmConfigWall* ui;
    AlarmConfigWallModel* m_pModel;
};
