#pragma once
// The batch-configuration tree's view: no header, no editing, and a pointing hand over the
// action icon at the right end of a task row (the icon shows the state; it has no command).

#include <QTreeView>

class TaskTreeItem;

class TaskTreeViewEx : public QTreeView
{
    Q_OBJECT

public:
    explicit TaskTreeViewEx(QWidget* parent = nullptr);

    // The item of the current index; null when there is none.
    TaskTreeItem* CurrentItem() const;

public slots:
    void on_expanded(const QModelIndex& index);
    void on_collapsed(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The row under the point is a task row and the point lies on its action icon.
    bool OnTaskIcon(const QPoint& pt) const;
};
