#pragma once
// Keeps the small-picture folder of the e-map pictures in step with the picture folder: makes
// the small pictures that are missing and deletes those whose picture is gone. One run per
// login, on a thread of its own.

#include <QThread>

class QMutex;

class PicTransferThread : public QThread
{
    Q_OBJECT

public:
    // Width and height of a small picture.
    static const int kSmallWidth = 174;
    static const int kSmallHeight = 120;

    // pMutex is the owner's lock of its list of transfer threads; it stays the owner's.
    PicTransferThread(QMutex* pMutex, QObject* parent);
    // Stops a transfer that still runs and waits for it.
    ~PicTransferThread() override;

protected:
    void run() override;

private:
    // Waits for the transfer lock; false when the thread was asked to stop meanwhile.
    bool AcquireTransferLock();
    void Transfer();

    // the owner's list lock; a transfer never holds it, so the owner's clean-up of finished
    // threads never waits for a running transfer
    QMutex* m_pMutex;
};
