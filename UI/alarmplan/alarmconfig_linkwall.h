#pragma once
// The alarm-to-wall actions of one alarm source: at most one task per video wall, chosen in the
// task tree, all played for one time of 30 to 3600 seconds.

#include "AlarmBeans.h"

#include <QWidget>

#include <list>

namespace Ui {
class AlarmConfigLinkWall;
}

class AlarmConfigLinkWall : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigLinkWall(QWidget* parent = nullptr);
    ~AlarmConfigLinkWall() override;

    // One record per chosen task, by ascending wall id, each with the shown play time.
    void GetLinkWall(std::list<CLinkWallBean>& lstLink) const;
    // Chooses the records' tasks that still exist (the first per wall) and shows the last
    // record's play time; without records the play time stays as it was.
    void SetLinkWall(const std::list<CLinkWallBean>& lstLink);

signals:
    void link_wall_changed(qint32& lOtherActionCount);

private:
    // The play time the field stands for: its value kept within the range, the default when empty.
    int PlayTime() const;

    // the form
    Ui::AlarmConfigLinkWall* ui;
};
