#pragma once
// The thread of a video window's worker. It also owns the timer of the window's sequence: the
// timer is made and wired on the GUI thread before the thread starts and then belongs to the
// thread, so that nothing in the thread ever touches an object of the GUI thread.

#include <QThread>

#include <atomic>

class QTimer;
class VideoSeqDisplay;

class VideoBackThread : public QThread
{
    Q_OBJECT

public:
    VideoBackThread(VideoSeqDisplay* pSeqDisplay, QObject* parent = nullptr);
    ~VideoBackThread() override;

    QTimer* GetSeqTimer() const { return m_pSeqTimer.load(); }

protected:
    void run() override;

private:
    // the window's sequence; not owned
    VideoSeqDisplay* m_pSeqDisplay;
    // the sequence timer, living in this thread from construction until run() ends
    std::atomic<QTimer*> m_pSeqTimer;
};
