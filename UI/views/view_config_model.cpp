/*
 * Works like PatrolModel over a list of views, with one column fewer. Rows are the shared QList's
 * elements in order, display text comes from name and remarks, and other roles go to
 * CheckedIdModel. changePos swaps elements so the list keeps the rows' order.
 */
#include "view_config_model.h"

#include "ViewBeans.h"

ViewConfigModel::ViewConfigModel(QTableView* view, QList<CViewBean>* pList, QObject* parent)
    : CheckedIdModel(view, parent), m_pViewList(pList)
{
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("Remarks");
    connect(this, &ModelEx::changePos, this, &ViewConfigModel::OnChangePos, Qt::DirectConnection);
}

int ViewConfigModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pViewList->size();
}

int ViewConfigModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

int ViewConfigModel::RowId(int nRow) const
{
    return static_cast<int>(m_pViewList->at(nRow).m_lId);
}

QVariant ViewConfigModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pViewList->size())
        return QVariant();
    // Column 0 gets no display text; every other role is left to the base.
    if (role != Qt::DisplayRole)
        return CheckedIdModel::data(index, role);
    const CViewBean& view = m_pViewList->at(index.row());
    switch (index.column()) {
    case 0:
        return QString();
    case 1:
        return QString::fromStdString(view.m_strName);
    case 2:
        return QString::fromStdString(view.m_strRemark);
    default:
        return QVariant();
    }
}

void ViewConfigModel::OnChangePos(int a, int b)
{
    // Indexes past the end leave the list as it is.
    if (a < m_pViewList->size() && b < m_pViewList->size())
        m_pViewList->swapItemsAt(a, b);
}
