#pragma once
// A node of the checkable record-file tree. A node owns its children and deletes them with
// itself; its check flag is the stored state, which the model keeps in step with the children.

#include "file_item_bean.h"

#include <QList>

class FileTreeItem
{
public:
    explicit FileTreeItem(FileTreeItem* pParent = nullptr);
    ~FileTreeItem();
    FileTreeItem(const FileTreeItem&) = delete;
    FileTreeItem& operator=(const FileTreeItem&) = delete;

    void AppendChild(FileTreeItem* pChild);
    void PrependChild(FileTreeItem* pChild);
    // Takes the child out and deletes it with its subtree.
    void RemoveChild(FileTreeItem* pChild);
    // The child at a row; null when out of range.
    FileTreeItem* Child(int nRow) const;
    int ChildCount() const { return m_lstChildren.size(); }
    FileTreeItem* Parent() const { return m_pParent; }
    // Row in the parent: 0 without parent, -1 when the parent does not hold it.
    int Row() const;
    bool HasChildren() const { return !m_lstChildren.isEmpty(); }
    void SetExpanded(bool bOn) { bExpanded = bOn; }
    void SetHoverButton(int nButton) { nHoverButton = nButton; }

    CFileItemBean bean;
    bool bExpanded = false;
    bool bChecked = false;
    // 0 while the mouse is over the download cell of a downloadable row, else -1
    int nHoverButton = -1;

private:
    FileTreeItem* m_pParent;
    QList<FileTreeItem*> m_lstChildren;
};
