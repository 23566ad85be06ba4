#pragma once
// The batch-configuration tree: batch tasks at the top level, newest first, each with one result
// row per device in the order the task listed them. One column; the painter draws every row from
// the items, the display text serves keyboard search and filtering.

#include <QAbstractItemModel>
#include <QList>

class QTreeView;
class TaskTreeItem;
class UpgradeDelegate;

class TaskTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    TaskTreeModel(QTreeView* view, QObject* parent = nullptr);
    ~TaskTreeModel() override;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Adds a task with a copy of each record as its results, at the top of the tree, and
    // announces the new row; returns the task item.
    TaskTreeItem* AddTask(int nTaskId, const QList<TaskTreeItem>& lstRecords, int nKind);
    // The first row, depth first, whose item has the task id of pItem; invalid when none.
    QModelIndex FindIndex(const TaskTreeItem* pItem, const QModelIndex& parent = QModelIndex()) const;
    // The index of an item of this tree (invalid for the root or null).
    QModelIndex IndexOf(const TaskTreeItem* pItem) const;
    // Hides the task rows without results in the bound view and shows the others.
    void HideEmptyTasks();
    // Tells the views that an item's row changed (a result and the bar of its task).
    void ItemChanged(const TaskTreeItem* pItem);

    // Hides, in the view, every row that neither contains the text nor has a child that stays.
    void Filter(const QString& strText);
    void Clear();
    // Orders the children of the item (and below) by title, case-insensitive, stable.
    void SortByTitle(TaskTreeItem* pItem = nullptr);
    // Every item below pItem, depth first, parents before their children.
    void CollectItems(QList<TaskTreeItem*>& lstOut, TaskTreeItem* pItem = nullptr) const;
    void AddEmptyItems(const QList<int>& lst, TaskTreeItem* pItem = nullptr);
    bool IsTopLevel(const TaskTreeItem* pItem) const;

    TaskTreeItem* RootItem() const { return m_pRoot; }
    QTreeView* View() const { return m_pView; }

private:
    TaskTreeItem* ItemOf(const QModelIndex& index) const;
    // Whether the row stays shown under the filter; hides the rows that do not.
    bool FilterRow(const QModelIndex& index, const QString& strText);

    // the view bound to the model and the painter installed on it
    QTreeView* m_pView;
    UpgradeDelegate* m_pDelegate;
    // the invisible root, owner of every item
    TaskTreeItem* m_pRoot;
};
