/*
 * Feeds the list of all shared devices from the page's entry list, which it reads and reorders in
 * place without owning it. The base model reaches the records through RecordCount, DeviceAt and
 * SwapRecords, and asks CellText for each cell's text.
 */
#include "cloud_share_dev_manage_model_ex.h"

#include "CommonUtil.h"

CloudShareDevManageModelEx::CloudShareDevManageModelEx(QTableView* view, QList<CloudShareDev>* devices, QObject* parent)
    : CloudDevManageModelEx(view, nullptr, parent, true), m_pEntries(devices)
{
    // The header order follows the Column enum: the check mark is column 0, then Added (1) through
    // Status (7).
    m_lstHeader << QStringLiteral("√") << tr("Added") << tr("Device Name") << tr("Model") << tr("IP Address")
                << tr("Owner") << tr("Valid Until") << tr("Status");
    SetIpColumn(ColAddress);
}

int CloudShareDevManageModelEx::RecordCount() const
{
    return m_pEntries->size();
}

const CDeviceBean& CloudShareDevManageModelEx::DeviceAt(int nRow) const
{
    return m_pEntries->at(nRow).device;
}

void CloudShareDevManageModelEx::SwapRecords(int a, int b)
{
    // Swaps whole entries, so a device and its sharing move together, and the page's own list
    // takes the new order.
    m_pEntries->swapItemsAt(a, b);
}

QVariant CloudShareDevManageModelEx::CellText(int nRow, int nColumn) const
{
    const CloudShareDev& entry = m_pEntries->at(nRow);
    switch (nColumn) {
    case ColAdded:
        return entry.device.m_bManaged ? tr("Yes") : tr("No");
    case ColName:
        return QString::fromStdString(entry.device.m_strName);
    case ColModel:
        return QString::fromStdString(entry.device.m_strModel);
    case ColAddress:
        return QString::fromStdString(entry.device.m_strIp);
    case ColOwner:
        return QString::fromStdString(entry.share.m_strOtherUser);
    case ColValidUntil:
        // As delivered: a sharing past its end is neither hidden nor marked here.
        return QString::fromStdString(CCommonUtil::GetLocalTimeString(entry.share.m_nValidUntil));
    case ColStatus:
        return OnlineText(entry.device);
    default:
        // Column 0, the check column, and any column past Status get no text here.
        return QVariant();
    }
}
