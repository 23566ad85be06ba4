#include "cloud_dev_model_ex.h"

#include "common_header.h"
#include "encode_dev_model_ex.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QSet>
#include <QTableView>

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
    connect(this, &ModelEx::changePos, this, &CloudDevModelEx::OnChangePos, Qt::DirectConnection);
}

int CloudDevModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pDevices->size();
}

int CloudDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lstHeader.size();
}

QString CloudDevModelEx::StatusText(int nStatus)
{
    return EncodeDevModelEx::StatusText(nStatus == 4 ? SVC_ERR_REQUEST_TIMEOUT : nStatus);
}

QVariant CloudDevModelEx::CellText(const CDeviceBean& dev, int nColumn) const
{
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
    if (!index.isValid() || index.row() < 0 || index.row() >= m_pDevices->size())
        return QVariant();
    const CDeviceBean& dev = m_pDevices->at(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == ColCheck ? QVariant(QString()) : CellText(dev, index.column());
    if (role == Qt::ForegroundRole)
        return RowColour(dev);
    if (role == Qt::CheckStateRole && index.column() == ColCheck)
        return m_lstChecked.contains(dev.m_lDevId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool CloudDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role != Qt::CheckStateRole || index.column() != ColCheck || index.row() >= m_pDevices->size())
        return true;
    const DEV_ID lDevId = m_pDevices->at(index.row()).m_lDevId;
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
    const int nRecords = m_pDevices->size();
    m_lstChecked.clear();
    if (nChecked != nRecords) {
        for (int row = 0; row < nRecords; ++row) {
            if (m_pView == nullptr || !m_pView->isRowHidden(row))
                m_lstChecked.append(m_pDevices->at(row).m_lDevId);
        }
    }
    Refresh();
}

void CloudDevModelEx::KeepListedChecks()
{
    QSet<DEV_ID> setListed;
    for (const CDeviceBean& dev : *m_pDevices)
        setListed.insert(dev.m_lDevId);
    for (int i = m_lstChecked.size() - 1; i >= 0; --i) {
        if (!setListed.contains(m_lstChecked.at(i)))
            m_lstChecked.removeAt(i);
    }
}

void CloudDevModelEx::OnChangePos(int a, int b)
{
    if (a >= 0 && b >= 0 && a < m_pDevices->size() && b < m_pDevices->size())
        m_pDevices->swapItemsAt(a, b);
}
