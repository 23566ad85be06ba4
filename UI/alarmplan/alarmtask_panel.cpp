/*
 * Shows video walls with their alarm-to-wall tasks in a tree and keeps at most one chosen task per
 * wall in m_mapChecked. LoadTree rebuilds the tree from the service's wall and task lists, marks
 * chosen tasks with the filled radio icon, and drops choices whose wall-task pair was not listed.
 * Item clicks arrive in on_pushTreeItemButton. It opens AlarmConfigWallDlg for the add and edit
 * buttons, or toggles a task's choice and redraws. Task-changed events come through Update and are
 * queued to OnUpdate, so the rebuild runs on the panel's thread.
 */
#include "alarmtask_panel.h"

#include "ui_alarmtask_panel.h"

#include "alarmconfig_walldlg.h"
#include "treemodel.h"

#include "ServiceManager.h"
#include "VideoWallBeans.h"

#include <QCoreApplication>
#include <QThread>

#include <list>
#include <set>
#include <utility>

namespace {

// Button ids stored on tree items and handed back with each click: wall nodes carry the add button
// and task nodes the edit button.
const int kButtonEdit = 0;
const int kButtonAdd = 1;

} // namespace

AlarmTaskPanel::AlarmTaskPanel(QWidget* parent) : QWidget(parent), ui(new Ui::AlarmTaskPanel), m_pModel(nullptr)
{
    ui->setupUi(this);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &AlarmTaskPanel::on_pushTreeItemButton);
    m_pModel = new TreeModel(ui->treeView, false, false, false, true, 0);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetDragEnabled(false, false, false);
    // Queued, so an emit from the library thread in Update runs LoadTree on the panel's own
    // thread.
    connect(this, &AlarmTaskPanel::update_signal, this, &AlarmTaskPanel::OnUpdate, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
}

AlarmTaskPanel::~AlarmTaskPanel()
{
    // No event may reach the panel while it goes.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
    // The view lets go of the model before the model is deleted, so it never reads a freed one.
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void AlarmTaskPanel::LoadTree()
{
    m_pModel->BeginUpdate(false);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CVideoWallInfo> lstWall;
    std::list<CVideoWallSceneInfo> lstTask;
    // If either service call returns nonzero, no items are added and m_mapChecked is left as it
    // was.
    if (pSvc->VideoWallGetList(lstWall) == 0 && pSvc->AlarmGetAllTasks(lstTask) == 0) {
        std::set<std::pair<qint64, qint64>> setListed; // (wall, task) pairs the tree shows
        for (const CVideoWallInfo& wall : lstWall) {
            TreeItem wallNode;
            CTreeItemBean wallBean;
            wallBean.m_varData = static_cast<qlonglong>(wall.m_lWallId);
            wallBean.m_strText = QString::fromStdString(wall.m_strName);
            wallNode.SetBean(wallBean);
            wallNode.m_strIcon = QStringLiteral(":/pic/tree_node/wall.png");
            wallNode.m_lstButton.append(TreeItemButton(kButtonAdd, QStringLiteral(":/pic/tree/add_normal.png")));
            wallNode.m_lstHoverIcon.append(QStringLiteral(":/pic/tree/add_active.png"));
            TreeItem* pWall = m_pModel->AddItem(wallNode, nullptr);
            // Tasks are matched to walls by m_lWallId, so a task whose wall is not listed appears
            // nowhere.
            for (const CVideoWallSceneInfo& task : lstTask) {
                if (task.m_lWallId != wall.m_lWallId)
                    continue;
                setListed.insert({wall.m_lWallId, task.m_lSceneId});
                auto itChosen = m_mapChecked.find(wall.m_lWallId);
                // Example: with m_mapChecked {5:12}, task 12 under wall 5 gets the checked icon
                // and task 13 the plain one.
                const bool bChosen = itChosen != m_mapChecked.end() && itChosen->second == task.m_lSceneId;
                TreeItem taskNode;
                CTreeItemBean taskBean;
                taskBean.m_varData = static_cast<qlonglong>(task.m_lSceneId);
                taskBean.m_strText = QString::fromStdString(task.m_strName);
                taskBean.m_nNodeType = TREE_NODE_WALL_TASK;
                taskNode.SetBean(taskBean);
                taskNode.m_strIcon = bChosen ? QStringLiteral(":/pic/widget/radiobox_checked.png")
                                             : QStringLiteral(":/pic/widget/radiobox.png");
                taskNode.m_lstButton.append(
                    TreeItemButton(kButtonEdit, QStringLiteral(":/pic/button/edit_normal.png")));
                taskNode.m_lstHoverIcon.append(QStringLiteral(":/pic/button/edit_active.png"));
                m_pModel->AddItem(taskNode, pWall);
            }
        }
        // Example: {5:12, 7:30} with task 30 no longer under wall 7 leaves {5:12}. erase returns
        // the next iterator, so the loop stays valid.
        for (auto it = m_mapChecked.begin(); it != m_mapChecked.end();) {
            if (setListed.count({it->first, it->second}) == 0)
                it = m_mapChecked.erase(it);
            else
                ++it;
        }
    }
    m_pModel->EndUpdate(true, false);
    // Walls hold a few tasks each: shown open, a choice is never hidden under a folded wall.
    ui->treeView->expandAll();
}

void AlarmTaskPanel::GetCheckedTasks(QList<qint64>& lstTaskId) const
{
    // std::map iterates by ascending key, which gives the wall-id order with one id per wall.
    lstTaskId.clear();
    for (const auto& entry : m_mapChecked)
        lstTaskId.append(entry.second);
}

void AlarmTaskPanel::SetCheckedTasks(const QList<qint64>& lstTaskId)
{
    // Cleared first, so a failed task read leaves no choice at all.
    m_mapChecked.clear();
    std::list<CVideoWallSceneInfo> lstTask;
    if (CServiceManager::GetInstance()->AlarmGetAllTasks(lstTask) != 0)
        return;
    // For each requested id, the first task with that id sets its wall's choice; map::insert never
    // overwrites, so a later id on the same wall is ignored. Example: ids [12, 13] both on wall 5
    // give {5:12}. Ids that match no task are skipped.
    for (qint64 lTaskId : lstTaskId) {
        for (const CVideoWallSceneInfo& task : lstTask) {
            if (task.m_lSceneId != lTaskId)
                continue;
            m_mapChecked.insert({task.m_lWallId, task.m_lSceneId});
            break;
        }
    }
}

void AlarmTaskPanel::Update(CEventBean& event)
{
    // Other event types are ignored; only the signal crosses threads here.
    if (event.m_nEventType == EVENT_ALARM_TASK_CHANGED)
        emit update_signal();
}

void AlarmTaskPanel::OnUpdate()
{
    LoadTree();
}

void AlarmTaskPanel::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    auto* pItem = static_cast<TreeItem*>(index.internalPointer());
    if (!index.isValid() || pItem == nullptr)
        return;
    const qint64 lId = pItem->m_bean.m_varData.toLongLong();
    const bool bTask = pItem->m_bean.m_nNodeType == TREE_NODE_WALL_TASK;
    // An add click on a wall opens the editor for a new task on that wall, and an edit click on a
    // task opens that task. Any other click on a task node toggles its choice.
    if (nButton == kButtonAdd && !bTask) {
        RunEditor(-1, lId);
        return;
    }
    if (nButton == kButtonEdit && bTask) {
        RunEditor(lId, -1);
        return;
    }
    if (bTask) {
        TreeItem* pWall = pItem->Parent();
        // The parent must be a wall node. A task parent, or a node with no parent of its own, is
        // logged and refused.
        if (pWall == nullptr || pWall->m_bean.m_nNodeType == TREE_NODE_WALL_TASK || pWall->Parent() == nullptr) {
            CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__,
                                    __LINE__, "pWallItem is null");
            return;
        }
        const qint64 lWallId = pWall->m_bean.m_varData.toLongLong();
        auto it = m_mapChecked.find(lWallId);
        // Example: with {5:12}, clicking task 12 erases the entry, while clicking task 13 replaces
        // it, giving {5:13}.
        if (it != m_mapChecked.end() && it->second == lId)
            m_mapChecked.erase(it);
        else
            m_mapChecked[lWallId] = lId;
    }
    // Reached by toggles and by other clicks on wall nodes, so the icons follow the map.
    LoadTree();
}

void AlarmTaskPanel::RunEditor(qint64 lTaskId, qint64 lWallId)
{
    // Modal. A rejected run leaves the tree as it was until a task event arrives.
    AlarmConfigWallDlg dlg(lTaskId, lWallId, this);
    if (dlg.exec() == QDialog::Accepted)
        LoadTree();
}
