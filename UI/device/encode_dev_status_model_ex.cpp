/*
 * Answers the device-status table's roles from the window's row list. Each row is either a device
 * (m_bIsDev non-zero) or a camera, and a device row is also tested for a recorder type. Display
 * text, foreground colour, a device flag and a three-state fold value are worked out on each call
 * from the row. Other roles, and the disk column of non-recorders, go to the base model. The table
 * is not checkable, and setData stores nothing.
 */
#include "encode_dev_status_model_ex.h"

#include "common_header.h"

EncodeDevStatusModelEx::EncodeDevStatusModelEx(QTableView* view, QList<CDevStatusBean>* pRows, QObject* parent)
    : ModelEx(view, parent), m_pRows(pRows)
{
    m_lstHeader << tr("Name") << tr("Device Type") << tr("IP Address") << tr("Status") << tr("Recording")
                << tr("Disk Status(Free/Total)");
    SetCheckable(false);
}

int EncodeDevStatusModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pRows->size();
}

int EncodeDevStatusModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QString EncodeDevStatusModelEx::DiskStateText(int nState)
{
    switch (nState) {
    case 0:
        return tr("No disk");
    case 1:
        return tr("Not formatted");
    case 2:
        return tr("Formatting");
    case 3:
        return tr("Running");
    case 4:
        return tr("Sleeping");
    case 5:
        return tr("Abnormal");
    default:
        return QStringLiteral("--");
    }
}

QString EncodeDevStatusModelEx::DiskSummary(const CDiskListInfo& info)
{
    // Megabytes as gigabytes; 64-bit so that no capacity can overflow the difference.
    const qint64 lFree = (static_cast<qint64>(info.m_nTotalMB) - info.m_nUsedMB) / 1024;
    // Both values use integer division, so any fraction of a gigabyte is dropped.
    const qint64 lTotal = static_cast<qint64>(info.m_nTotalMB) / 1024;
    // State -1 gives "--", 0 gives "No disk", and 1 and 2 show free over total; any other state
    // gives an empty string. With total 953344 MB and used 102400 MB, (953344 − 102400) / 1024 =
    // 831 and 953344 / 1024 = 931, so state 2 reads "Normal(831GB/931GB)".
    switch (info.m_nState) {
    case -1:
        return QStringLiteral("--");
    case 0:
        return tr("No disk");
    case 1:
        return tr("Abnormal(%1GB/%2GB)").arg(lFree).arg(lTotal);
    case 2:
        return tr("Normal(%1GB/%2GB)").arg(lFree).arg(lTotal);
    default:
        return QString();
    }
}

QVariant EncodeDevStatusModelEx::data(const QModelIndex& index, int role) const
{
    // An index past the end of the row list gets an empty value, so the list is never read out of
    // range.
    if (!index.isValid() || index.row() >= m_pRows->size())
        return QVariant();
    const CDevStatusBean& row = m_pRows->at(index.row());
    const bool bDevice = row.m_bIsDev != 0;
    const CDeviceBean& dev = row.m_deviceInfo;
    const bool bRecorder = bDevice && IsRecorder(dev.m_nDevType);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColName:
            return QString::fromStdString(bDevice ? dev.m_strName : row.m_cameraInfo.m_strName);
        case ColType:
            // Camera rows read "Camera"; device rows read "NVR" for recorder types and "IPC" for
            // every other device type.
            return !bDevice ? tr("Camera") : bRecorder ? QStringLiteral("NVR") : QStringLiteral("IPC");
        case ColAddress:
            if (!bDevice)
                return QString();
            // A device's second address wins when it is set. Camera rows leave this cell blank.
            return QString::fromStdString(dev.m_strAltAddr.empty() ? dev.m_strIp : dev.m_strAltAddr);
        case ColStatus:
            // This cell holds a boolean, not text: true for a device whose code IsOnline accepts,
            // or for a camera whose status is exactly 1.
            return bDevice ? IsOnline(dev.m_nStatus) : row.m_cameraInfo.m_nStatus == 1;
        case ColRecording: {
            // Recorders leave the cell empty. Others show "NA" when unreachable, and otherwise
            // their recording flag as "true" or "false".
            if (bRecorder)
                return QString();
            const bool bReachable = bDevice ? IsOnline(dev.m_nStatus) : row.m_cameraInfo.m_nStatus == 1;
            if (!bReachable)
                return QStringLiteral("NA");
            return row.m_bRecording ? QStringLiteral("true") : QStringLiteral("false");
        }
        case ColDisk:
            if (bRecorder)
                return DiskSummary(row.m_diskInfo);
            return ModelEx::data(index, role);
        default:
            return QVariant();
        }
    }
    if (role == Qt::ForegroundRole) {
        // The colour uses a looser camera test than the status column: any camera status other
        // than 0 is drawn bright, while being reachable needs exactly 1.
        const bool bBright = bDevice ? IsOnline(dev.m_nStatus) : row.m_cameraInfo.m_nStatus != 0;
        return bBright ? g_clrText : g_clrTextOffline;
    }
    if (role == IsDeviceRole)
        return bDevice;
    if (role == FoldRole) {
        if (index.column() != ColName)
            return ModelEx::data(index, role);
        // Only the name cell folds. For example, a row with cameras that is open gives 2, closed
        // gives 1, and a row without cameras gives 0.
        return !row.m_bHasChild ? 0 : row.m_bExpand ? 2 : 1;
    }
    return ModelEx::data(index, role);
}

bool EncodeDevStatusModelEx::setData(const QModelIndex& index, const QVariant& /*value*/, int /*role*/)
{
    // Nothing is stored; the result only reports whether the index is valid.
    return index.isValid();
}
