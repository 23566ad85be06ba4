/*
 * Fills the encoding-device table's header, names its address column to the base model and turns a
 * device's status code and text fields into cell values. ColumnText answers the status, model,
 * configuration and version columns and returns an empty value for any other column.
 * ToggleCheckAll rebuilds the checked ids from the rows the view shows and then refreshes.
 */
#include "encode_dev_model_ex.h"

#include "common_header.h"
#include "txt_err_code.h"

#include <QTableView>

EncodeDevModelEx::EncodeDevModelEx(QTableView* view, QList<CDeviceBean>* pDevices, QObject* parent)
    : DeviceListModelEx(view, pDevices, parent)
{
    // The header order must match the Column enum, from the check mark at 0 to Operation at 7.
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("IP Address") << tr("Status") << tr("Model")
                << tr("Device Configuration") << tr("Version Info") << tr("Operation");
    SetIpColumn(ColAddress);
}

int EncodeDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QString EncodeDevModelEx::StatusText(int nStatus)
{
    switch (nStatus) {
    case 0:
        return tr("Online");
    case 2014:
        return tr("Online(server mode)");
    case 5095:
        return tr("Online(bind alarm fail)");
    default:
        // Any code other than the three online ones reads as offline, followed by that same code's
        // error text.
        return tr("Offline(%1)").arg(TxtErrCode::GetInstance()->GetErrorTextInline(nStatus));
    }
}

QVariant EncodeDevModelEx::ColumnText(const CDeviceBean& dev, int nColumn) const
{
    switch (nColumn) {
    case ColStatus:
        return StatusText(dev.m_nStatus);
    case ColModel:
        return QString::fromStdString(dev.m_strModel);
    case ColConfig:
        return QString::fromStdString(dev.m_strDevCfg);
    case ColVersion:
        return QString::fromStdString(dev.m_strVersion);
    default:
        return QVariant();
    }
}

// The outcome depends only on the visible rows. With visible ids 5 and 9 and checked {5}, 9 is
// missing, so the checked list becomes [5, 9]. With checked {5, 9, 12}, nothing visible is
// missing, so the list is cleared.
void EncodeDevModelEx::ToggleCheckAll()
{
    QList<qint64> lstVisible;
    bool bAnyMissing = false;
    for (int row = 0; row < m_pDevices->size(); ++row) {
        if (m_pView && m_pView->isRowHidden(row))
            continue;
        const qint64 lDevId = m_pDevices->at(row).m_lDevId;
        lstVisible.append(lDevId);
        if (!m_lstChecked.contains(lDevId))
            bAnyMissing = true;
    }
    // In both branches, checks on hidden rows are dropped.
    if (bAnyMissing)
        m_lstChecked = lstVisible;
    else
        m_lstChecked.clear();
    Refresh();
}
