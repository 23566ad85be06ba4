/*
 * Feeds the managed shared list from the page's entry list, which it reads and reorders in place
 * without owning it. The base model reaches the records through RecordCount, DeviceAt and
 * SwapRecords, and asks CellText for each cell's text.
 */
#include "cloud_share_dev_model_ex.h"

#include "encode_dev_model_ex.h"

#include "CommonUtil.h"

CloudShareDevModelEx::CloudShareDevModelEx(QTableView* view, QList<CloudShareDev>* devices, QObject* parent)
    : CloudDevModelEx(view, nullptr, parent, true), m_pEntries(devices)
{
    // The header order follows the Column enum: the check mark is column 0, then Device Name (1)
    // through Operation (8).
    m_lstHeader << QStringLiteral("√") << tr("Device Name") << tr("Model") << tr("Device Configuration")
                << tr("IP Address") << tr("Status") << tr("Owner") << tr("Valid Until") << tr("Operation");
    SetIpColumn(ColAddress);
}

int CloudShareDevModelEx::RecordCount() const
{
    return m_pEntries->size();
}

const CDeviceBean& CloudShareDevModelEx::DeviceAt(int nRow) const
{
    return m_pEntries->at(nRow).device;
}

void CloudShareDevModelEx::SwapRecords(int a, int b)
{
    // Swaps whole entries, so a device and its sharing move together, and the page's own list
    // takes the new order.
    m_pEntries->swapItemsAt(a, b);
}

QVariant CloudShareDevModelEx::CellText(int nRow, int nColumn) const
{
    const CloudShareDev& entry = m_pEntries->at(nRow);
    switch (nColumn) {
    case ColName:
        return QString::fromStdString(entry.device.m_strName);
    case ColModel:
        return QString::fromStdString(entry.device.m_strModel);
    case ColConfig:
        return QString::fromStdString(entry.device.m_strDevCfg);
    case ColAddress:
        return QString::fromStdString(entry.device.m_strIp);
    case ColStatus:
        // Unlike the own list, an unanswered request keeps its own text here.
        return EncodeDevModelEx::StatusText(entry.device.m_nStatus);
    case ColOwner:
        return QString::fromStdString(entry.share.m_strOtherUser);
    case ColValidUntil:
        return QString::fromStdString(CCommonUtil::GetLocalTimeString(entry.share.m_nValidUntil));
    default:
        // Column 0 and Operation (8) get no text; the row painter draws that column's buttons.
        return QVariant();
    }
}
