/*
 * Presents the discovery panel's list as a seven-column table whose first column holds the
 * operator's check, reading and editing the rows in that list directly. Checks change through
 * setData and ToggleCheckAll, new answers enter through AppendItem, and row moves emitted by
 * ModelEx reach the list through OnChangePos.
 */
#include "online_dev_model_ex.h"

#include <QTableView>

OnLineDevModelEx::OnLineDevModelEx(QTableView* view, QList<OnLineDevItem>* pItems, QObject* parent)
    : ModelEx(view, parent), m_pItems(pItems)
{
    m_lstHeader << QString(QChar(0x221A)) << tr("IP Address") << tr("Model") << tr("Device Configuration")
                << tr("Serial No.") << tr("Version Info") << tr("Added");
    SetIpColumn(ColIp);
    // The direct connection runs the swap inside the emit, so the list is already reordered when
    // the code that emitted changePos goes on.
    connect(this, &ModelEx::changePos, this, &OnLineDevModelEx::OnChangePos, Qt::DirectConnection);
}

int OnLineDevModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pItems->size();
}

int OnLineDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant OnLineDevModelEx::data(const QModelIndex& index, int role) const
{
    // A row past the list's end gets an empty value rather than an out-of-range read.
    if (!index.isValid() || index.row() >= m_pItems->size())
        return QVariant();
    const OnLineDevItem& item = m_pItems->at(index.row());
    if (role == Qt::DisplayRole) {
        const CDiscoveryBean& b = item.m_oBean;
        switch (index.column()) {
        case ColIp:
            return QString::fromStdString(b.m_strIp);
        case ColModel:
            return QString::fromStdString(b.m_strModel);
        case ColConfig:
            return QString::fromStdString(b.m_strDevCfg);
        case ColSerial:
            return QString::fromStdString(b.m_strSerial);
        case ColVersion:
            return QString::fromStdString(b.m_strVersion);
        case ColAdded:
            return item.m_bAdded ? tr("Yes") : tr("No");
        default:
            return QString();
        }
    }
    if (role == Qt::CheckStateRole) {
        if (index.column() != ColCheck)
            return QVariant();
        return item.m_bChecked ? Qt::Checked : Qt::Unchecked;
    }
    // Roles other than display and check state are answered by ModelEx.
    return ModelEx::data(index, role);
}

bool OnLineDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the check column takes edits, and any state other than Qt::Checked, partial included,
    // is stored as unchecked.
    if (!index.isValid() || index.row() >= m_pItems->size() || index.column() != ColCheck || role != Qt::CheckStateRole)
        return false;
    (*m_pItems)[index.row()].m_bChecked = value.toInt() == Qt::Checked;
    NotifyCheckChanged(index);
    return true;
}

void OnLineDevModelEx::ToggleCheckAll()
{
    bool bAnyVisibleUnchecked = false;
    // Take three rows: row 0 is checked, row 1 is hidden and row 2 is unchecked. The scan stops at
    // row 2 with true, so the second loop checks rows 0 and 2 and unchecks row 1. Hidden rows
    // never count toward the test.
    for (int row = 0; row < m_pItems->size() && !bAnyVisibleUnchecked; ++row) {
        const bool bHidden = m_pView && m_pView->isRowHidden(row);
        bAnyVisibleUnchecked = !bHidden && !m_pItems->at(row).m_bChecked;
    }
    for (int row = 0; row < m_pItems->size(); ++row) {
        const bool bHidden = m_pView && m_pView->isRowHidden(row);
        (*m_pItems)[row].m_bChecked = bAnyVisibleUnchecked && !bHidden;
    }
    Refresh();
}

void OnLineDevModelEx::AppendItem(const OnLineDevItem& item)
{
    const int nRow = m_pItems->size();
    // beginInsertRows comes before the append so that attached views learn of the new last row
    // before rowCount grows.
    beginInsertRows(QModelIndex(), nRow, nRow);
    m_pItems->append(item);
    endInsertRows();
}

void OnLineDevModelEx::OnChangePos(int a, int b)
{
    if (a >= 0 && b >= 0 && a < m_pItems->size() && b < m_pItems->size())
        m_pItems->swapItemsAt(a, b);
}
