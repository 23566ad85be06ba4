/*
 * Keeps a tree node's children in a list it owns. Removing or destroying a node deletes the
 * removed subtree, and Row finds a node's place by searching its parent's list.
 */
#include "file_tree_item.h"

FileTreeItem::FileTreeItem(FileTreeItem* pParent) : m_pParent(pParent) {}

FileTreeItem::~FileTreeItem()
{
    qDeleteAll(m_lstChildren);
}

void FileTreeItem::AppendChild(FileTreeItem* pChild)
{
    m_lstChildren.append(pChild);
}

void FileTreeItem::PrependChild(FileTreeItem* pChild)
{
    m_lstChildren.prepend(pChild);
}

void FileTreeItem::RemoveChild(FileTreeItem* pChild)
{
    // Only a child actually held is deleted.
    if (m_lstChildren.removeOne(pChild))
        delete pChild;
}

FileTreeItem* FileTreeItem::Child(int nRow) const
{
    return nRow >= 0 && nRow < m_lstChildren.size() ? m_lstChildren.at(nRow) : nullptr;
}

int FileTreeItem::Row() const
{
    if (!m_pParent)
        return 0;
    return m_pParent->m_lstChildren.indexOf(const_cast<FileTreeItem*>(this));
}
