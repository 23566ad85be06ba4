/*
 * Shows a caller-owned list of permissions as a three-column table: a check box, a blank column
 * and the name. Which permissions are checked is kept as capability ids in m_lstChecked, not in
 * the rows, so a row's check state follows its id.
 */
#include "privilege_model.h"

#include <QColor>
#include <QTableView>

PrivilegeModel::PrivilegeModel(QTableView* view, QList<PrivilegeItem>* pRows, QObject* parent)
    : QAbstractTableModel(parent), m_pRows(pRows), m_bAllChecked(false), m_pView(view), m_nHoverRow(-1)
{
    m_lstHeader << tr("√") << QStringLiteral(" ") << tr("User Permissions");
}

int PrivilegeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_pRows)
        return 0;
    return m_pRows->size();
}

int PrivilegeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant PrivilegeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size())
        return QVariant();
    const PrivilegeItem& item = m_pRows->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 2 ? QVariant(item.strName) : QVariant();
    case Qt::CheckStateRole:
        if (index.column() != 0)
            return QVariant();
        return m_lstChecked.contains(item.nCapabilityId) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // the theme colours of every list table
        if (m_pView && m_pView->currentIndex().isValid() && m_pView->currentIndex().row() == index.row())
            return QColor(0x4f, 0x63, 0x81);
        if (index.row() == m_nHoverRow)
            return QColor(0x5a, 0x70, 0x91);
        return QColor(0x40, 0x4d, 0x61);
    default:
        return QVariant();
    }
}

bool PrivilegeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Anything other than a check change on column 0 is accepted with no effect and returns true.
    if (role != Qt::CheckStateRole || index.column() != 0 || !m_pRows || index.row() >= m_pRows->size())
        return true;
    const int nId = m_pRows->at(index.row()).nCapabilityId;
    const int nState = value.toInt();
    // Checked appends the id and Unchecked removes one occurrence of it. A partial state is
    // ignored and sends no dataChanged.
    if (nState == Qt::Unchecked)
        m_lstChecked.removeOne(nId);
    else if (nState == Qt::Checked)
        m_lstChecked.append(nId);
    else
        return true;
    emit dataChanged(index, index);
    return true;
}

QVariant PrivilegeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_lstHeader.size())
        return m_lstHeader.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PrivilegeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void PrivilegeModel::ToggleAllChecked()
{
    const int nRows = rowCount();
    // Compares the checked count with the row count. Example: 5 rows with 5 checked clears them
    // all, while 5 rows with 3 checked checks every row the view does not hide.
    const bool bAll = m_lstChecked.size() == nRows;
    m_lstChecked.clear();
    m_bAllChecked = !bAll;
    if (m_bAllChecked) {
        for (int r = 0; r < nRows; ++r) {
            if (m_pView && m_pView->isRowHidden(r))
                continue;
            m_lstChecked.append(m_pRows->at(r).nCapabilityId);
        }
    }
    // The reset makes the view reread every check box at once.
    beginResetModel();
    endResetModel();
}

void PrivilegeModel::SetHoverRow(int row)
{
    m_nHoverRow = row;
}
