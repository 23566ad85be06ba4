#pragma once
// Sets the clocks of devices from this computer's, one device after another, off the GUI thread.
// The owner reuses it for every sync and hands it a new list only while it is not running; the
// devices that refused are kept with their codes for the owner's message.

#include <QList>
#include <QPair>
#include <QThread>

#include <atomic>

class TimeSyncThread : public QThread
{
    Q_OBJECT

public:
    TimeSyncThread();

    virtual void SetDevList(const QList<qint64>& lstDevIds);
    // Ends the sync before the next device; for good (the owner stops it when it goes).
    virtual void Stop();

    // After a run: the devices whose sync failed, with the library's codes, in list order.
    QList<QPair<qint64, int>> GetFailures() const { return m_lstFailed; }

protected:
    void run() override;

private:
    // the devices of the next run, and the failures of the last one (written by the run only)
    QList<qint64> m_lstDevIds;
    QList<QPair<qint64, int>> m_lstFailed;
    // set by the GUI thread, read by the run between devices
    std::atomic<bool> m_bStop;
};
