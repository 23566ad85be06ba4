#pragma once
// What the camera and device trees of the alarm configuration share: the ids of their nodes of
// one kind, and the id a click on a node selects.

#include "ServiceManager.h"
#include "treemodel.h"

#include <QCoreApplication>
#include <QModelIndex>
#include <QThread>

#include <list>

namespace alarmcfg {

// The ids of every node of the given type, depth first, whatever the keyword box hides; appended.
template <typename Id> void ListedIds(const TreeModel& model, int nNodeType, std::list<Id>& lstIds)
{
    QList<TreeItem*> lstItems;
    model.GetAllItems(nullptr, lstItems);
    for (const TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType == nNodeType)
            lstIds.push_back(pItem->m_bean.m_varData.toLongLong());
    }
}

// What a click on the index selects: false when it names no node (nothing to tell); otherwise
// lId is the node's id, -1 for a node of another type, 0 for an id that does not read.
inline bool ClickedId(const QModelIndex& index, int nNodeType, qlonglong& lId)
{
    if (index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return false;
    const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
    if (pItem == nullptr) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, __LINE__,
                                QStringLiteral("pItem is null"));
        return false;
    }
    if (pItem->m_bean.m_nNodeType != nNodeType) {
        lId = -1;
        return true;
    }
    bool bOk = false;
    lId = pItem->m_bean.m_varData.toLongLong(&bOk);
    if (!bOk)
        lId = 0;
    return true;
}

} // namespace alarmcfg
