/*
 * Serves the page's device list as table rows and keeps the ticked devices as ids in m_lstChecked.
 * Rows are read through RecordCount and DeviceAt and reordered through SwapRecords, which derived
 * lists can replace for records of their own. data takes display text from CellText, the text
 * colour from RowColour and the check state from m_lstChecked; setData changes only that id list.
 * The helpers that answer questions for the pages compare ids against the current list, so ticks
 * stay valid across sorting and reloading. The base's changePos signal is wired to swap the
 * records underneath.
 */
#include "cloud_dev_model_ex.h"

#include "common_header.h"
#include "encode_dev_model_ex.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QSet>
#include <QTableView>

// Delegates to the protected constructor, then adds eight headers, so columnCount is 8.
CloudDevModelEx::CloudDevModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent)
    : CloudDevModelEx(view, devices, parent, true)
{
    m_lstHeader << QStringLiteral("√") << tr("Cloud Name") << tr("Local Name") << tr("Model")
                << tr("Device Configuration") << tr("IP Address") << tr("Status") << tr("Operation");
    SetIpColumn(ColAddress);
}

CloudDevModelEx::CloudDevModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent, bool)
    : ModelEx(view, parent), m_pDevices(devices)
{
    // A direct connection, so the records are swapped before the emitting call returns.
    connect(this, &ModelEx::changePos, this, &CloudDevModelEx::OnChangePos, Qt::DirectConnection);
}

int CloudDevModelEx::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has child rows.
    return parent.isValid() ? 0 : RecordCount();
}

int CloudDevModelEx::RecordCount() const
{
    return m_pDevices->size();
}

const CDeviceBean& CloudDevModelEx::DeviceAt(int nRow) const
{
    return m_pDevices->at(nRow);
}

void CloudDevModelEx::SwapRecords(int a, int b)
{
    m_pDevices->swapItemsAt(a, b);
}

int CloudDevModelEx::OneCheckedDevice(CDeviceBean& dev) const
{
    // No ticks, or two and more, return 1 without scanning.
    if (m_lstChecked.size() != 1)
        return 1;
    const int nRows = RecordCount();
    for (int row = 0; row < nRows; ++row) {
        // The match is by id, so a tick survives sorting; if the list holds the id twice, the
        // first row wins.
        if (DeviceAt(row).m_lDevId == m_lstChecked.first()) {
            dev = DeviceAt(row);
            return 0;
        }
    }
    return 2;
}

int CloudDevModelEx::CheckedUnmanagedCount() const
{
    // A set gives each listed row a single lookup; the count is per listed row, not per tick.
    const QSet<DEV_ID> setChecked(m_lstChecked.begin(), m_lstChecked.end());
    int nCount = 0;
    for (int row = 0; row < RecordCount(); ++row) {
        const CDeviceBean& dev = DeviceAt(row);
        if (!dev.m_bManaged && setChecked.contains(dev.m_lDevId))
            ++nCount;
    }
    return nCount;
}

int CloudDevModelEx::ManagedRowCount() const
{
    int nCount = 0;
    for (int row = 0; row < RecordCount(); ++row)
        nCount += DeviceAt(row).m_bManaged ? 1 : 0;
    return nCount;
}

bool CloudDevModelEx::IsRowReachable(int nRow) const
{
    // Out-of-range rows, including the -1 of an invalid index, are unreachable.
    return nRow >= 0 && nRow < RecordCount() && IsOnlineStatus(DeviceAt(nRow).m_nStatus);
}

int CloudDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lstHeader.size();
}

QString CloudDevModelEx::StatusText(int nStatus)
{
    // For example, status 4 shows the request-timeout text, while every other code is passed to
    // the encoder list's texts unchanged.
    return EncodeDevModelEx::StatusText(nStatus == 4 ? SVC_ERR_REQUEST_TIMEOUT : nStatus);
}

QVariant CloudDevModelEx::CellText(int nRow, int nColumn) const
{
    const CDeviceBean& dev = DeviceAt(nRow);
    switch (nColumn) {
    case ColCloudName:
        return QString::fromStdString(dev.m_strName);
    case ColLocalName:
        // Asked at every paint, so a rename shows without a reload.
        return QString::fromStdString(CServiceManager::GetInstance()->MyCloudGetAlias(dev.m_lDevId));
    case ColModel:
        return QString::fromStdString(dev.m_strModel);
    case ColConfig:
        return QString::fromStdString(dev.m_strDevCfg);
    case ColAddress:
        return QString::fromStdString(dev.m_strIp);
    case ColStatus:
        return StatusText(dev.m_nStatus);
    default:
        return QVariant();
    }
}

QColor CloudDevModelEx::RowColour(const CDeviceBean& dev) const
{
    return IsOnlineStatus(dev.m_nStatus) ? g_clrText : g_clrTextOffline;
}

QVariant CloudDevModelEx::data(const QModelIndex& index, int role) const
{
    // Invalid or out-of-range indexes get an empty value before any record is read.
    if (!index.isValid() || index.row() < 0 || index.row() >= RecordCount())
        return QVariant();
    const CDeviceBean& dev = DeviceAt(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == ColCheck ? QVariant(QString()) : CellText(index.row(), index.column());
    if (role == Qt::ForegroundRole)
        return RowColour(dev);
    // The tick follows the device's id, so after a sort the box moves with its device.
    if (role == Qt::CheckStateRole && index.column() == ColCheck)
        return m_lstChecked.contains(dev.m_lDevId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool CloudDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Edits other than a check-box change are ignored but still reported as done.
    if (role != Qt::CheckStateRole || index.column() != ColCheck || index.row() >= RecordCount())
        return true;
    const DEV_ID lDevId = DeviceAt(index.row()).m_lDevId;
    // Values other than checked and unchecked, such as partially checked, leave the list unchanged
    // and send no notification.
    if (value.toInt() == Qt::Unchecked) {
        m_lstChecked.removeOne(lDevId);
    } else if (value.toInt() == Qt::Checked) {
        // Held once: a row ticked twice would no longer count as exactly one device.
        if (!m_lstChecked.contains(lDevId))
            m_lstChecked.append(lDevId);
    } else {
        return true;
    }
    NotifyCheckChanged(index);
    return true;
}

void CloudDevModelEx::CheckAllRows()
{
    const int nChecked = m_lstChecked.size();
    const int nRecords = RecordCount();
    m_lstChecked.clear();
    // Take 5 records. With 5 ticks a press clears them all. With 3 ticks it ticks every visible
    // row, so while 2 rows are filtered out, every further press ticks the same 3 again.
    if (nChecked != nRecords) {
        for (int row = 0; row < nRecords; ++row) {
            // Without a view, every row counts as visible.
            if (m_pView == nullptr || !m_pView->isRowHidden(row))
                m_lstChecked.append(DeviceAt(row).m_lDevId);
        }
    }
    Refresh();
}

void CloudDevModelEx::KeepListedChecks()
{
    QSet<DEV_ID> setListed;
    for (int row = 0; row < RecordCount(); ++row)
        setListed.insert(DeviceAt(row).m_lDevId);
    // Walks backwards, so that removeAt does not shift entries that are still to be checked.
    for (int i = m_lstChecked.size() - 1; i >= 0; --i) {
        if (!setListed.contains(m_lstChecked.at(i)))
            m_lstChecked.removeAt(i);
    }
}

void CloudDevModelEx::OnChangePos(int a, int b)
{
    // Requests with a row out of range are dropped.
    if (a >= 0 && b >= 0 && a < RecordCount() && b < RecordCount())
        SwapRecords(a, b);
}
