/*
 * Implements the shared device-table model over a list the page owns. Rows are read straight from
 * that list. Checks are kept as device ids rather than rows, so a check stays with its device when
 * rows are swapped or the list is replaced. When the base class reports a move through changePos,
 * the page's list is swapped in place.
 */
#include "device_list_model_ex.h"

#include "common_header.h"

DeviceListModelEx::DeviceListModelEx(QTableView* view, QList<CDeviceBean>* pDevices, QObject* parent)
    : ModelEx(view, parent), m_pDevices(pDevices)
{
    // Being a direct connection, the swap is done before the changePos emit returns.
    connect(this, &ModelEx::changePos, this, &DeviceListModelEx::OnChangePos, Qt::DirectConnection);
}

int DeviceListModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pDevices->size();
}

QVariant DeviceListModelEx::data(const QModelIndex& index, int role) const
{
    // A row at or past the list's end gives an empty value instead of reading out of range.
    if (!index.isValid() || index.row() >= m_pDevices->size())
        return QVariant();
    const CDeviceBean& dev = m_pDevices->at(index.row());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return CheckState(dev);
    if (role == Qt::ForegroundRole)
        return IsOnlineStatus(dev.m_nStatus) ? g_clrText : g_clrTextOffline;
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    switch (index.column()) {
    case 0:
        return QString();
    case 1:
        return QString::fromStdString(dev.m_strName);
    case 2:
        return QString::fromStdString(dev.m_strAltAddr.empty() ? dev.m_strIp : dev.m_strAltAddr);
    default:
        return ColumnText(dev, index.column());
    }
}

QVariant DeviceListModelEx::CheckState(const CDeviceBean& dev) const
{
    return m_lstChecked.contains(dev.m_lDevId) ? Qt::Checked : Qt::Unchecked;
}

bool DeviceListModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Only the check column's check state is stored; other edits report success and change
    // nothing.
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_pDevices->size())
        return true;
    const qint64 lDevId = m_pDevices->at(index.row()).m_lDevId;
    // Any value other than Unchecked, partial included, counts as a check.
    if (value.toInt() == Qt::Unchecked) {
        m_lstChecked.removeOne(lDevId);
    } else if (!m_lstChecked.contains(lDevId)) {
        // An id is held once: one ticked row never counts as two, and one uncheck clears it.
        m_lstChecked.append(lDevId);
    }
    NotifyCheckChanged(index);
    return true;
}

const CDeviceBean* DeviceListModelEx::FirstCheckedDevice() const
{
    // The result is the first checked device in list order, not in the order the checks were made.
    for (const CDeviceBean& dev : *m_pDevices) {
        if (m_lstChecked.contains(dev.m_lDevId))
            return &dev;
    }
    return nullptr;
}

void DeviceListModelEx::OnChangePos(int a, int b)
{
    // Positions outside the list are ignored.
    if (a >= 0 && b >= 0 && a < m_pDevices->size() && b < m_pDevices->size())
        m_pDevices->swapItemsAt(a, b);
}
