#pragma once
// One node of the batch-configuration tree: the invisible root, a batch task, or the result of
// one device of a task. The same class is the plain record the task window hands to the model;
// records are copied by value, and an item owns (and deletes) only its own children.

#include "SvcTypes.h"

#include <QList>
#include <QString>

class TaskTreeItem
{
public:
    explicit TaskTreeItem(TaskTreeItem* pParent = nullptr);
    // A value copy of a record: every field and the parent, never the children, which stay with
    // the item that owns them.
    TaskTreeItem(const TaskTreeItem& other);
    // Takes the record's fields; the item keeps its own parent and children.
    TaskTreeItem& operator=(const TaskTreeItem& other);
    ~TaskTreeItem();

    void AppendChild(TaskTreeItem* pItem);
    void PrependChild(TaskTreeItem* pItem);
    // Takes the first occurrence out of the child list and deletes it.
    void RemoveChild(TaskTreeItem* pItem);
    // Takes the child at that position out of the list without deleting it; null when none.
    TaskTreeItem* TakeChild(int nPos);
    // Null when the position lies outside the child list.
    TaskTreeItem* Child(int nPos) const;
    int ChildCount() const { return m_lstChildren.size(); }
    TaskTreeItem* Parent() const { return m_pParent; }
    // Position in the parent's list; 0 without a parent, -1 when the parent does not list it.
    int Row() const;
    bool HasChildren() const { return !m_lstChildren.isEmpty(); }
    void SetExpanded(bool bValue) { bExpanded = bValue; }
    // The text the view's keyboard search and the filter see.
    QString DisplayText(int nColumn) const;

    // what the row is and shows
    int nRowType = 0;
    int nTaskId = 0;
    QString strTitle;
    QString strDevType;
    QString strAddress;
    int nProgress = 0;
    QString strStatus;
    int nState = 0; // 1 waiting, 0 succeeded, else failed
    DEV_ID lDevId = 0;
    QString strCurVersion;
    QString strNewVersion;
    bool bExpanded = false;
    int nKind = 0; // tasks: 2 recording schedules, 3 alarm configuration; 1 has an output folder

private:
    // tree links
    TaskTreeItem* m_pParent;
    QList<TaskTreeItem*> m_lstChildren;
};
