#pragma once
// Shared steps of the audio tests: nodes of the audio trees, the library's voice state, and
// waiting until the reports raised so far have reached the GUI thread.

#include "treemodel.h"
#include "treeviewex.h"

#include "AudioBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QWidget>

namespace audiotest {

// The first node, depth first, whose text starts with strText (group and device nodes carry
// their counts after the name).
inline QModelIndex NodeIndex(const QAbstractItemModel* pModel, const QString& strText,
                             const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        const QModelIndex index = pModel->index(row, 0, parent);
        const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
        if (pItem && pItem->m_bean.m_strText.startsWith(strText))
            return index;
        const QModelIndex found = NodeIndex(pModel, strText, index);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

inline const TreeItem* Node(const QModelIndex& index)
{
    return static_cast<const TreeItem*>(index.internalPointer());
}

inline CHN_ID NodeId(const QModelIndex& index)
{
    return index.isValid() ? Node(index)->m_bean.m_varData.toLongLong() : 0;
}

// Every node, depth first.
inline void AllNodes(const QAbstractItemModel* pModel, QList<const TreeItem*>& lstOut,
                     const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        const QModelIndex index = pModel->index(row, 0, parent);
        lstOut << Node(index);
        AllNodes(pModel, lstOut, index);
    }
}

// The tree view of a resource tree panel.
inline TreeViewEx* TreeOf(QWidget* pPanel)
{
    return pPanel->findChild<TreeViewEx*>();
}

// A double click on a node, as the view reports it.
inline void DoubleClick(QWidget* pPanel, const QString& strText)
{
    TreeViewEx* pView = TreeOf(pPanel);
    QModelIndex index = NodeIndex(pView->model(), strText);
    emit pView->mouse_double_click(index);
}

inline CVoiceStateInfo VoiceNow()
{
    CVoiceStateInfo state;
    CServiceManager::GetInstance()->AvGetVoiceStatus(state);
    return state;
}

// The reports raised so far have reached the observers and their queued calls have run.
inline void Settle()
{
    SimControl::WaitEventsDelivered();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace audiotest
