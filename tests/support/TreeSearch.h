#pragma once
// Finding a node of a tree model built on TreeModel, depth first.

#include "treemodel.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTreeView>

#include <functional>

namespace testsupport {

// The first node, depth first, for which match() holds; null when none does.
inline const TreeItem* FindTreeNode(const QAbstractItemModel* pModel, const std::function<bool(const TreeItem&)>& match,
                                    const QModelIndex& parent = {})
{
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        const QModelIndex index = pModel->index(row, 0, parent);
        const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
        if (pItem != nullptr && match(*pItem))
            return pItem;
        if (const TreeItem* pFound = FindTreeNode(pModel, match, index))
            return pFound;
    }
    return nullptr;
}

// The node texts depth first, children indented by two blanks; with a view, the rows it hides (a
// search filter) are left out.
inline QStringList TreeTexts(const QAbstractItemModel* pModel, const QTreeView* pView = nullptr,
                             const QModelIndex& parent = {})
{
    QStringList out;
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        if (pView && pView->isRowHidden(row, parent))
            continue;
        const QModelIndex index = pModel->index(row, 0, parent);
        out << static_cast<const TreeItem*>(index.internalPointer())->m_bean.m_strText;
        for (const QString& s : TreeTexts(pModel, pView, index))
            out << QStringLiteral("  ") + s;
    }
    return out;
}

} // namespace testsupport
