/*
 * Serves the group member rows from a list the panel owns and keeps the checked device ids. data
 * reads the row at the index's row number, and setData records only check changes in the check
 * column. When the base model reports a move through changePos, OnChangePos swaps the two entries
 * in the shared list, so rows and list stay in the same order.
 */
#include "group_dev_model_ex.h"

#include "common_header.h"
#include "txt_err_code.h"

#include "SvcTypes.h"

GroupDevModelEx::GroupDevModelEx(QTableView* view, QList<GroupDevItem>* pRows, QObject* parent)
    : ModelEx(view, parent), m_pRows(pRows)
{
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("IP Address") << tr("Status");
    SetIpColumn(ColAddress);
    // The direct connection swaps the list before control returns to the emitter, so the next read
    // of any row already sees the new order.
    connect(this, &ModelEx::changePos, this, &GroupDevModelEx::OnChangePos, Qt::DirectConnection);
}

int GroupDevModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pRows->size();
}

int GroupDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant GroupDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pRows->size())
        return QVariant();
    const GroupDevItem& row = m_pRows->at(index.row());
    const bool bOnline = IsOnlineStatus(row.nStatus);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColName:
            return row.strName;
        case ColAddress:
            return row.strAddress;
        case ColStatus:
            return bOnline ? tr("Online")
                           : tr("Offline(%1)").arg(TxtErrCode::GetInstance()->GetErrorTextInline(row.nStatus));
        default:
            return QString();
        }
    case Qt::CheckStateRole:
        if (index.column() != ColCheck)
            return QVariant();
        // Checks are keyed by device id, not by row, so a check follows its device when rows are
        // swapped or filtered.
        return m_lstChecked.contains(row.nDevId) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        return bOnline ? g_clrText : g_clrTextOffline;
    default:
        return ModelEx::data(index, role);
    }
}

bool GroupDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_pRows->size())
        return false;
    // Other roles and columns are reported as handled but change nothing.
    if (role != Qt::CheckStateRole || index.column() != ColCheck)
        return true;
    const qint64 lDevId = m_pRows->at(index.row()).nDevId;
    const int nState = value.toInt();
    // Any value other than Unchecked or Checked, such as PartiallyChecked, changes nothing and
    // still returns true.
    if (nState == Qt::Unchecked) {
        m_lstChecked.removeOne(lDevId);
        NotifyCheckChanged(index);
    } else if (nState == Qt::Checked) {
        // An id is held once, so that one ticked row never counts as two.
        if (!m_lstChecked.contains(lDevId))
            m_lstChecked.append(lDevId);
        NotifyCheckChanged(index);
    }
    return true;
}

void GroupDevModelEx::OnChangePos(int a, int b)
{
    // a and b must both be valid positions in the row list.
    m_pRows->swapItemsAt(a, b);
}
