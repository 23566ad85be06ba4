/*
 * Serves the sequence page's table straight from the page's QList. The row count is the list's
 * size, row n's text comes from element n, and check handling is left to CheckedIdModel. A
 * changePos signal from the base swaps the two elements, so the list follows every move of rows
 * the base makes.
 */
#include "patrol_model.h"

#include "ViewBeans.h"

PatrolModel::PatrolModel(QTableView* view, QList<CPatrolBean>* pList, QObject* parent)
    : CheckedIdModel(view, parent), m_pPatrolList(pList)
{
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("Remarks") << tr("Status");
    connect(this, &ModelEx::changePos, this, &PatrolModel::OnChangePos, Qt::DirectConnection);
}

int PatrolModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pPatrolList->size();
}

int PatrolModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

int PatrolModel::RowId(int nRow) const
{
    return static_cast<int>(m_pPatrolList->at(nRow).m_lId);
}

QVariant PatrolModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pPatrolList->size())
        return QVariant();
    // Roles other than display are answered by the base; column 0 shows no text of its own.
    if (role != Qt::DisplayRole)
        return CheckedIdModel::data(index, role);
    const CPatrolBean& patrol = m_pPatrolList->at(index.row());
    switch (index.column()) {
    case 0:
        return QString();
    case 1:
        return QString::fromStdString(patrol.m_strName);
    case 2:
        return QString::fromStdString(patrol.m_strRemark);
    case 3:
        return patrol.m_nEnable != 0 ? tr("Enabled") : tr("Disabled");
    default:
        return QVariant();
    }
}

void PatrolModel::OnChangePos(int a, int b)
{
    // A pair with either index past the end is dropped without a swap.
    if (a < m_pPatrolList->size() && b < m_pPatrolList->size())
        m_pPatrolList->swapItemsAt(a, b);
}
