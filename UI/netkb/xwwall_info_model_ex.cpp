/*
 * Presents the panel's wall list as a three-column table. Display text comes from m_pWalls by row,
 * and other roles are left to KeyboardNumberModel. The overridden hooks let the base count, read,
 * reorder and drop entries by keyboard number directly in that list.
 */
#include "xwwall_info_model_ex.h"

#include "ServiceManager.h"

#include <algorithm>

XWWallInfoModelEx::XWWallInfoModelEx(QTableView* view, QList<CNetKBXWWallInfo>* walls, QObject* parent)
    : KeyboardNumberModel(view, parent), m_pWalls(walls)
{
    // The header texts follow the Column order.
    m_lstHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("DX Video Wall");
}

QString XWWallInfoModelEx::WallText(long long llWallId)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    pSvc->VideoWallGetWall(llWallId, wall);
    CDeviceBean dev;
    pSvc->DevGetElement(wall.m_lDecoderId, dev);
    return QStringLiteral("%1-%2").arg(QString::fromStdString(dev.m_strName), QString::fromStdString(wall.m_strName));
}

int XWWallInfoModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant XWWallInfoModelEx::data(const QModelIndex& index, int role) const
{
    // Other roles, and rows beyond the end of the list, are answered by the base model.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_pWalls->size())
        return KeyboardNumberModel::data(index, role);
    const CNetKBXWWallInfo& info = m_pWalls->at(index.row());
    switch (index.column()) {
    case ColNumber:
        return info.nKeyboardNo;
    case ColWall:
        return WallText(info.llWallId);
    default:
        return QString();
    }
}

int XWWallInfoModelEx::EntryCount() const
{
    return m_pWalls->size();
}

int XWWallInfoModelEx::NumberAt(int nPos) const
{
    return m_pWalls->at(nPos).nKeyboardNo;
}

void XWWallInfoModelEx::SwapEntries(int a, int b)
{
    // Swaps in the panel's list itself, which keeps that list in the order shown.
    m_pWalls->swapItemsAt(a, b);
}

void XWWallInfoModelEx::RemoveNumber(int nNumber)
{
    // Erase-remove drops every entry with that number, so duplicates go together.
    m_pWalls->erase(std::remove_if(m_pWalls->begin(), m_pWalls->end(),
                                   [nNumber](const CNetKBXWWallInfo& info) { return info.nKeyboardNo == nNumber; }),
                    m_pWalls->end());
}
