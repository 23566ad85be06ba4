/*
 * Lists the own cloud devices on top of CloudDevModelEx, with a column saying whether each is
 * under management. It supplies its own header, cell texts and row colours, while the base keeps
 * the check column, the ticked ids and row access to the page's list. Both the state column and
 * the row colour come from the online flag rather than the status code the base uses. Filter hides
 * the rows whose state text does not contain the given text.
 */
#include "cloud_dev_manage_model_ex.h"

#include "common_header.h"

#include "ServiceManager.h"

#include <QTableView>

CloudDevManageModelEx::CloudDevManageModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent)
    : CloudDevModelEx(view, devices, parent, true)
{
    // Seven headers, so columnCount is 7 and Filter's last column is ColStatus (6).
    m_lstHeader << QStringLiteral("√") << tr("Added") << tr("Cloud Name") << tr("Local Name") << tr("Model")
                << tr("IP Address") << tr("Status");
    SetIpColumn(ColAddress);
}

// Leaves the header empty for a subclass that fills its own; the flag's value is not read.
CloudDevManageModelEx::CloudDevManageModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent, bool)
    : CloudDevModelEx(view, devices, parent, true)
{
}

QString CloudDevManageModelEx::OnlineText(const CDeviceBean& dev)
{
    return dev.m_bOnline ? tr("Online") : tr("Offline");
}

QVariant CloudDevManageModelEx::CellText(int nRow, int nColumn) const
{
    const CDeviceBean& dev = DeviceAt(nRow);
    switch (nColumn) {
    case ColAdded:
        return dev.m_bManaged ? tr("Yes") : tr("No");
    case ColCloudName:
        return QString::fromStdString(dev.m_strName);
    case ColLocalName:
        // The alias is fetched on every call, so a rename shows without reloading the list.
        return QString::fromStdString(CServiceManager::GetInstance()->MyCloudGetAlias(dev.m_lDevId));
    case ColModel:
        return QString::fromStdString(dev.m_strModel);
    case ColAddress:
        return QString::fromStdString(dev.m_strIp);
    case ColStatus:
        return OnlineText(dev);
    default:
        return QVariant();
    }
}

QColor CloudDevManageModelEx::RowColour(const CDeviceBean& dev) const
{
    // The colour follows m_bOnline, not the status code the base class checks.
    return dev.m_bOnline ? g_clrText : g_clrTextOffline;
}

void CloudDevManageModelEx::Filter(const QString& text)
{
    // Without a view there are no rows to hide, and the filter text is not stored.
    if (m_pView == nullptr)
        return;
    // Only the state column is compared, so a name holding "online" is not matched.
    const int nLast = columnCount() - 1;
    // Every string contains the empty text, so an empty filter shows every row.
    for (int row = 0; row < rowCount(); ++row) {
        const bool bShow = index(row, nLast).data().toString().contains(text, Qt::CaseInsensitive);
        // Only rows whose visibility must change are touched.
        if (m_pView->isRowHidden(row) == bShow)
            m_pView->setRowHidden(row, !bShow);
    }
    m_strFilter = text;
}
