#include "xwwall_info_model_ex.h"

#include "ServiceManager.h"

#include <QTableView>

XWWallInfoModelEx::XWWallInfoModelEx(QTableView* view, QList<CNetKBXWWallInfo>* walls, QObject* parent)
    : ModelEx(view, parent), m_pWalls(walls)
{
    m_lstHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("DX Video Wall");
    connect(this, &ModelEx::changePos, this, &XWWallInfoModelEx::OnChangePos, Qt::DirectConnection);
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

int XWWallInfoModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pWalls->size();
}

int XWWallInfoModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant XWWallInfoModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pWalls->size())
        return QVariant();
    const CNetKBXWWallInfo& info = m_pWalls->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColNumber:
            return info.nKeyboardNo;
        case ColWall:
            return WallText(info.llWallId);
        default:
            return QString();
        }
    case Qt::CheckStateRole:
        if (index.column() != ColCheck)
            return QVariant();
        return m_lstChecked.contains(info.nKeyboardNo) ? Qt::Checked : Qt::Unchecked;
    default:
        return ModelEx::data(index, role);
    }
}

bool XWWallInfoModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_pWalls->size())
        return false;
    if (role != Qt::CheckStateRole || index.column() != ColCheck)
        return true;
    const int nNumber = m_pWalls->at(index.row()).nKeyboardNo;
    const int nState = value.toInt();
    if (nState == Qt::Unchecked) {
        m_lstChecked.removeOne(nNumber);
        NotifyCheckChanged(index);
    } else if (nState == Qt::Checked) {
        if (!m_lstChecked.contains(nNumber))
            m_lstChecked.append(nNumber);
        NotifyCheckChanged(index);
    }
    return true;
}

void XWWallInfoModelEx::ToggleCheckAll()
{
    const bool bAllChecked = m_lstChecked.size() == m_pWalls->size();
    m_lstChecked.clear();
    if (!bAllChecked) {
        for (int row = 0; row < m_pWalls->size(); ++row) {
            if (m_pView == nullptr || !m_pView->isRowHidden(row))
                m_lstChecked.append(m_pWalls->at(row).nKeyboardNo);
        }
    }
    Refresh();
}

void XWWallInfoModelEx::OnChangePos(int a, int b)
{
    m_pWalls->swapItemsAt(a, b);
}
