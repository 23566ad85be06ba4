#pragma once
// Driving the door and alarm-point tables as an operator does: picking a node of the page's
// device tree by its text, reading a row's cells, checking rows, pressing a row's buttons.

#include "custom_center_check.h"
#include "device_panel.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ServiceManager.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace ctrltable {

// The channel of that type and name on a device; 0 when there is none.
inline CHN_ID ChannelNamed(DEV_ID lDev, int nChnType, const std::string& strName)
{
    std::list<CChannelBean> lstChn;
    CServiceManager::GetInstance()->DevGetChannelList(lDev, nChnType, 0, lstChn);
    for (const CChannelBean& chn : lstChn) {
        if (chn.m_strChnName == strName)
            return chn.m_lChnId;
    }
    return 0;
}

inline CChannelBean ChannelInfo(CHN_ID lChn)
{
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(lChn, chn);
    return chn;
}

inline QModelIndex FindNode(const QAbstractItemModel* pModel, const QString& strText, const QModelIndex& parent = {})
{
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        const QModelIndex index = pModel->index(row, 0, parent);
        const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
        if (pItem != nullptr && pItem->m_bean.m_strText == strText)
            return index;
        const QModelIndex found = FindNode(pModel, strText, index);
        if (found.isValid())
            return found;
    }
    return {};
}

// Clicks the node with that text in the panel's tree; false when there is none.
inline bool ClickNode(DevicePanel* pPanel, const QString& strText)
{
    auto* pView = pPanel->findChild<TreeViewEx*>();
    if (pView == nullptr)
        return false;
    const QModelIndex index = FindNode(pView->model(), strText);
    if (!index.isValid())
        return false;
    pView->scrollTo(index);
    const QRect rc = pView->visualRect(index);
    if (!rc.isValid())
        return false;
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    return true;
}

// The text of a cell's status button; empty when the cell has none.
inline QString ButtonText(const QTableWidget* pTable, int nRow, int nCol)
{
    auto* pButton = qobject_cast<QPushButton*>(pTable->cellWidget(nRow, nCol));
    return pButton != nullptr ? pButton->text() : QString();
}

inline bool SameIcon(const QIcon& icon, const QString& strFile)
{
    if (strFile.isEmpty())
        return icon.isNull();
    return !icon.isNull() && icon.pixmap(16, 16).toImage() == QIcon(strFile).pixmap(16, 16).toImage();
}

inline QIcon ButtonIcon(const QTableWidget* pTable, int nRow, int nCol)
{
    auto* pButton = qobject_cast<QPushButton*>(pTable->cellWidget(nRow, nCol));
    return pButton != nullptr ? pButton->icon() : QIcon();
}

// A row's command button by object name; null when the row has none.
inline QPushButton* RowAction(const QTableWidget* pTable, int nRow, const QString& strName)
{
    QWidget* pCell = pTable->cellWidget(nRow, 5);
    return pCell != nullptr ? pCell->findChild<QPushButton*>(strName) : nullptr;
}

inline int RowOf(const QTableWidget* pTable, const QString& strName)
{
    for (int row = 0; row < pTable->rowCount(); ++row) {
        if (pTable->item(row, 1) != nullptr && pTable->item(row, 1)->text() == strName)
            return row;
    }
    return -1;
}

inline void CheckRow(QTableWidget* pTable, int nRow, bool bChecked)
{
    if (auto* pCheck = qobject_cast<CustomCenterCheck*>(pTable->cellWidget(nRow, 0)))
        pCheck->setChecked(bChecked);
}

inline QList<bool> CheckStates(const QTableWidget* pTable)
{
    QList<bool> lst;
    for (int row = 0; row < pTable->rowCount(); ++row) {
        auto* pCheck = qobject_cast<CustomCenterCheck*>(pTable->cellWidget(row, 0));
        lst << (pCheck != nullptr && pCheck->isChecked());
    }
    return lst;
}

// Clicks the header of the check column.
inline void ClickCheckHeader(QTableWidget* pTable)
{
    QHeaderView* pHeader = pTable->horizontalHeader();
    const int x = pHeader->sectionViewportPosition(0) + pHeader->sectionSize(0) / 2;
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, pHeader->height() / 2));
}

} // namespace ctrltable
