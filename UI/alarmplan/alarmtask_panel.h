#pragma once
// The video walls with their alarm-to-wall tasks, for choosing at most one task per wall: a click
// on a task chooses it (its radio icon fills), a click on the chosen one un-chooses it. A wall's
// add button and a task's edit button open the task editor. Task events of the library rebuild
// the tree.

#include "EventBeans.h"
#include "Observer.h"

#include <QList>
#include <QWidget>

#include <map>

class QModelIndex;
class TreeModel;

namespace Ui {
class AlarmTaskPanel;
}

class AlarmTaskPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit AlarmTaskPanel(QWidget* parent = nullptr);
    ~AlarmTaskPanel() override;

    // Walls in pinyin order, each with its tasks. A chosen task no longer listed under its wall
    // is un-chosen, so that a task deleted meanwhile is neither saved nor left unseen.
    void LoadTree();
    // The chosen task of every wall, by ascending wall id.
    void GetCheckedTasks(QList<qint64>& lstTaskId) const;
    // Replaces the choice: per wall the first listed task that exists; the tree is not redrawn.
    void SetCheckedTasks(const QList<qint64>& lstTaskId);

    // Library thread: a task event asks for a rebuild on the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void update_signal();
    void link_wall_changed(qint32& lOtherActionCount);

private slots:
    void OnUpdate();
    void on_pushTreeItemButton(long nButton, QModelIndex& index);

private:
    // Runs the task editor; a stored task rebuilds the tree.
    void RunEditor(qint64 lTaskId, qint64 lWallId);

    // the form
    Ui::AlarmTaskPanel* ui;
    TreeModel* m_pModel;
    // the choice: wall id -> task id
    std::map<qint64, qint64> m_mapChecked;
};
