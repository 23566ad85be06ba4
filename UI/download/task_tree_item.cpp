/*
 * Tree nodes each keep a parent pointer and a list of child pointers they own; the destructor
 * deletes the children, and through them the whole subtree. Copy construction and assignment carry
 * only the record fields, so a record from the task window can fill a new node without sharing
 * another node's children. RemoveChild deletes the child, while TakeChild hands it back to the
 * caller, who then owns it. Row finds the position by a linear search of the parent's list.
 */
#include "task_tree_item.h"

#include <QCoreApplication>

TaskTreeItem::TaskTreeItem(TaskTreeItem* pParent) : m_pParent(pParent) {}

// The parent pointer is copied too, but the child list starts empty, so deleting the copy never
// touches the source's children.
TaskTreeItem::TaskTreeItem(const TaskTreeItem& other)
    : nRowType(other.nRowType), nTaskId(other.nTaskId), strTitle(other.strTitle), strDevType(other.strDevType),
      strAddress(other.strAddress), nProgress(other.nProgress), strStatus(other.strStatus), nState(other.nState),
      lDevId(other.lDevId), strCurVersion(other.strCurVersion), strNewVersion(other.strNewVersion),
      bExpanded(other.bExpanded), nKind(other.nKind), m_pParent(other.m_pParent)
{
}

TaskTreeItem& TaskTreeItem::operator=(const TaskTreeItem& other)
{
    if (this == &other)
        return *this;
    // The children and the place in the tree stay: they belong to this item, not to the
    // record copied in.
    nRowType = other.nRowType;
    nTaskId = other.nTaskId;
    strTitle = other.strTitle;
    strDevType = other.strDevType;
    strAddress = other.strAddress;
    nProgress = other.nProgress;
    strStatus = other.strStatus;
    nState = other.nState;
    lDevId = other.lDevId;
    strCurVersion = other.strCurVersion;
    strNewVersion = other.strNewVersion;
    bExpanded = other.bExpanded;
    nKind = other.nKind;
    return *this;
}

TaskTreeItem::~TaskTreeItem()
{
    qDeleteAll(m_lstChildren);
}

void TaskTreeItem::AppendChild(TaskTreeItem* pItem)
{
    m_lstChildren.append(pItem);
}

void TaskTreeItem::PrependChild(TaskTreeItem* pItem)
{
    m_lstChildren.prepend(pItem);
}

void TaskTreeItem::RemoveChild(TaskTreeItem* pItem)
{
    const int nPos = m_lstChildren.indexOf(pItem);
    if (nPos < 0)
        return;
    // The child is taken out of the list before it is deleted, so the list never holds a pointer
    // to a deleted item.
    delete m_lstChildren.takeAt(nPos);
}

TaskTreeItem* TaskTreeItem::TakeChild(int nPos)
{
    if (nPos < 0 || nPos >= m_lstChildren.size())
        return nullptr;
    return m_lstChildren.takeAt(nPos);
}

TaskTreeItem* TaskTreeItem::Child(int nPos) const
{
    if (nPos < 0 || nPos >= m_lstChildren.size())
        return nullptr;
    return m_lstChildren.at(nPos);
}

int TaskTreeItem::Row() const
{
    if (m_pParent == nullptr)
        return 0;
    // The const_cast only matches the list's element type for indexOf.
    return m_pParent->m_lstChildren.indexOf(const_cast<TaskTreeItem*>(this));
}

QString TaskTreeItem::DisplayText(int nColumn) const
{
    // The tree has one column, so any other column is empty.
    if (nColumn != 0)
        return QString();
    // One text with its labels, so that a translation keeps them with their values.
    return QCoreApplication::translate("TaskTreeItem", "%1\nDevType:%2 Address:%3")
        .arg(strTitle, strDevType, strAddress);
}
