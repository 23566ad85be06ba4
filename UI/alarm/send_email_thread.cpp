#include "send_email_thread.h"

#include "ServiceManager.h"

#include <QMutexLocker>

SendEmailThread::SendEmailThread(QObject* parent) : QThread(parent), m_nStop(0) {}

void SendEmailThread::AddMail(const CEmailLetter& letter)
{
    QMutexLocker locker(&m_mutex);
    m_lstMail.append(letter);
}

void SendEmailThread::Stop()
{
    QMutexLocker locker(&m_mutex);
    m_nStop = 1;
    m_wake.wakeAll();
}

int SendEmailThread::QueuedCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_lstMail.size();
}

void SendEmailThread::Dispose(SendEmailThread* pThread, int nWaitMs)
{
    if (pThread == nullptr)
        return;
    pThread->Stop();
    if (pThread->wait(nWaitMs)) {
        delete pThread;
        return;
    }
    // Still inside the service's send: deleting a running thread would abort the process and
    // terminating it could leave the service's locks held. It goes when it is done.
    pThread->setParent(nullptr);
    connect(pThread, &QThread::finished, pThread, &QObject::deleteLater);
    // It may have ended just before the connection was made.
    if (pThread->isFinished())
        pThread->deleteLater();
}

void SendEmailThread::run()
{
    while (m_nStop == 0) {
        CEmailLetter letter;
        bool bTaken = false;
        {
            QMutexLocker locker(&m_mutex);
            if (!m_lstMail.isEmpty()) {
                letter = m_lstMail.takeFirst();
                bTaken = true;
            }
        }
        // Not retried: a failed letter is gone, as the next alarm brings its own.
        if (bTaken)
            CServiceManager::GetInstance()->SendMail(letter);
        QMutexLocker locker(&m_mutex);
        if (m_nStop == 0)
            m_wake.wait(&m_mutex, kIntervalMs);
    }
}
