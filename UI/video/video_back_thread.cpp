#include "video_back_thread.h"

#include "video_seq_display.h"

#include <QTimer>

VideoBackThread::VideoBackThread(VideoSeqDisplay* pSeqDisplay, QObject* parent)
    : QThread(parent), m_pSeqDisplay(pSeqDisplay), m_pSeqTimer(new QTimer)
{
    // Wired before the thread runs: a sequence started right after the window is made reaches
    // the timer in order with the first reset, and the thread never has to reach into the
    // sequence. The sequence's start and stop arrive queued; the ticks reach the sequence on
    // the GUI thread queued.
    QTimer* pTimer = m_pSeqTimer.load();
    connect(pTimer, &QTimer::timeout, m_pSeqDisplay, &VideoSeqDisplay::OnTimeout);
    connect(m_pSeqDisplay, &VideoSeqDisplay::start_timer, pTimer, QOverload<int>::of(&QTimer::start));
    connect(m_pSeqDisplay, &VideoSeqDisplay::stop_timer, pTimer, &QTimer::stop);
    pTimer->moveToThread(this);
}

VideoBackThread::~VideoBackThread()
{
    // A thread that never ran still holds its timer.
    delete m_pSeqTimer.exchange(nullptr);
}

void VideoBackThread::run()
{
    exec();
    // Handed back through the atomic: the owner's destructor reads it on the GUI thread once
    // the thread has ended.
    QTimer* pTimer = m_pSeqTimer.exchange(nullptr);
    pTimer->stop();
    delete pTimer;
}
