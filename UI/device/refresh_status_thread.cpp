/*
 * Runs the status window's per-row queries on the worker thread and hands each result to the
 * window by signal. Disk records wait in m_pendingDisks until the receiver takes them.
 */
#include "refresh_status_thread.h"

#include "ServiceManager.h"

#include <QDateTime>

RefreshStatusThread::RefreshStatusThread() : m_bStop(false)
{
    // The answers cross to the window's thread through queued signals.
    qRegisterMetaType<quintptr>("quintptr");
}

bool RefreshStatusThread::IsRecording(const std::string& strCode)
{
    int nRecording = 0;
    // A failed query reads as not recording.
    CServiceManager::GetInstance()->AvIsRecording(
        strCode, static_cast<N_TIME_T>(QDateTime::currentDateTime().toSecsSinceEpoch()), nRecording);
    return nRecording != 0;
}

std::unique_ptr<CDiskListInfo> RefreshStatusThread::TakeDisk(quintptr pDiskInfo)
{
    return m_pendingDisks.Take(reinterpret_cast<CDiskListInfo*>(pDiskInfo));
}

int RefreshStatusThread::DoTask()
{
    for (int i = 0; i < m_listDev.size(); ++i) {
        // The stop flag is read before each row, so a stop ends the pass after at most the current
        // row's queries.
        if (m_bStop)
            return 0;
        const CDevStatusBean row = m_listDev.at(i);
        const bool bDevice = row.m_bIsDev != 0;
        const std::string strCode = bDevice ? row.m_deviceInfo.m_strDevCode : row.m_cameraInfo.m_strCameraCode;
        const bool bRecording = IsRecording(strCode);
        // Only a change from the state the row already holds is reported.
        if (bRecording != (row.m_bRecording != 0))
            emit rec_status_changed(QString::fromUtf8(strCode.c_str()), bRecording);
        const int nType = row.m_deviceInfo.m_nDevType;
        if (bDevice && (nType == 1 || nType == 36869)) {
            CDiskListInfo disk;
            const long long lDevId = static_cast<qint32>(row.m_deviceInfo.m_lDevId & 0xFFFFFFFFLL);
            // A failed disk query still sends a record, marked with state -1, so the window gets
            // an answer for every recorder of the listed types.
            if (CServiceManager::GetInstance()->DevGetDiskStatus(lDevId, disk) != 0)
                disk.m_nState = -1;
            CDiskListInfo* pDisk = m_pendingDisks.Copy(disk);
            emit disk_status_changed(static_cast<long>(row.m_deviceInfo.m_lDevId), reinterpret_cast<quintptr>(pDisk));
        }
    }
    return 0;
}
