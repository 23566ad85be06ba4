/*
 * Supplies the decoder table's header texts, column count and cell texts on top of
 * DeviceListModelEx, which holds the device list pointer, the checked ids and the view. The page
 * calls ToggleCheckAll from its header slot, and each toggle rebuilds the checked ids and then
 * calls Refresh.
 */
#include "decoder_dev_model_ex.h"

#include "common_header.h"
#include "encode_dev_model_ex.h"

#include <QTableView>

DecoderDevModelEx::DecoderDevModelEx(QTableView* view, QList<CDeviceBean>* pDevices, QObject* parent)
    : DeviceListModelEx(view, pDevices, parent)
{
    m_lstHeader << QString(QChar(0x221A)) << tr("Device Name") << tr("IP Address") << tr("Model") << tr("Type")
                << tr("Status");
    SetIpColumn(ColAddress);
}

int DecoderDevModelEx::columnCount(const QModelIndex& parent) const
{
    // Child indexes have no columns, as in any flat table model.
    return parent.isValid() ? 0 : ColCount;
}

QString DecoderDevModelEx::TypeText(const CDeviceBean& dev)
{
    // Only class 1 records get a type text: code 128 gives "ADU", 129 gives "CDU", and any other
    // code an empty cell.
    if (dev.m_nDevClass != 1)
        return QString();
    if (dev.m_nDevType == 128)
        return QStringLiteral("ADU");
    if (dev.m_nDevType == 129)
        return QStringLiteral("CDU");
    return QString();
}

QVariant DecoderDevModelEx::ColumnText(const CDeviceBean& dev, int nColumn) const
{
    switch (nColumn) {
    case ColModel:
        return QString::fromStdString(dev.m_strModel);
    case ColType:
        return TypeText(dev);
    case ColStatus:
        // The decoder list says "Online" for every online state.
        return IsOnlineStatus(dev.m_nStatus) ? tr("Online") : EncodeDevModelEx::StatusText(dev.m_nStatus);
    default:
        return QVariant();
    }
}

void DecoderDevModelEx::ToggleCheckAll()
{
    // Equal sizes count as all checked, so the click clears them; with 4 listed and 4 checked,
    // none stay checked.
    if (m_lstChecked.size() == m_pDevices->size()) {
        m_lstChecked.clear();
    } else {
        m_lstChecked.clear();
        for (int row = 0; row < m_pDevices->size(); ++row) {
            // Rows the view hides stay unchecked; with no view, every row is checked.
            if (!m_pView || !m_pView->isRowHidden(row))
                m_lstChecked.append(m_pDevices->at(row).m_lDevId);
        }
    }
    Refresh();
}
