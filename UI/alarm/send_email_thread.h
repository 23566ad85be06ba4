#pragma once
// The alarm-mail sender: letters queued on the GUI thread leave one a second, oldest first,
// through the service. A stop wakes the thread at once; letters still queued are dropped.

#include "ConfigBeans.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class SendEmailThread : public QThread
{
    Q_OBJECT

public:
    // At most one letter leaves per this many milliseconds.
    static const int kIntervalMs = 1000;

    explicit SendEmailThread(QObject* parent = nullptr);

    // Queues a copy of the letter (any thread).
    virtual void AddMail(const CEmailLetter& letter);
    // Ends the thread after the letter being sent, if any; does not wait.
    void Stop();
    // Letters waiting to be sent.
    int QueuedCount() const;

    // Stops the thread and waits up to nWaitMs for it. When a letter is still being sent then,
    // the thread is left to finish on its own and deletes itself; otherwise it is deleted now.
    // Never terminates it.
    static void Dispose(SendEmailThread* pThread, int nWaitMs);

protected:
    void run() override;

private:
    // the queue, first in first out, and its guard
    QList<CEmailLetter> m_lstMail;
    mutable QMutex m_mutex;
    // wakes the wait between letters when the thread is asked to stop
    QWaitCondition m_wake;
    std::atomic<int> m_nStop;
};
