#pragma once
// The status window's pass over its rows, off the GUI thread: for each row whether it records
// now, for each recorder its disks. Each answer goes to the window through a queued signal; a
// disk record travels by address and belongs to the receiver.

#include "dev_status_bean.h"
#include "pending_copies.h"
#include "waitingdlg.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <string>

class RefreshStatusThread : public TaskThread
{
    Q_OBJECT

public:
    RefreshStatusThread();

    int DoTask() override;
    static bool IsRecording(const std::string& strCode);
    // The receiver of disk_status_changed takes the record it was sent; records never taken are
    // freed with the thread.
    std::unique_ptr<CDiskListInfo> TakeDisk(quintptr pDiskInfo);

    // the rows of the next pass (set only while the thread is not running), and the stop flag
    // that the owner sets to end a pass at the next row
    QList<CDevStatusBean> m_listDev;
    std::atomic<bool> m_bStop;

private:
    // disk records sent and not yet taken
    PendingCopies<CDiskListInfo> m_pendingDisks;

signals:
    void rec_status_changed(QString strCode, bool bRecording);
    void disk_status_changed(long lDevId, quintptr pDiskInfo);
};
