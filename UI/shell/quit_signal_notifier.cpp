/*
 * Opens a non-blocking signalfd for SIGTERM, SIGINT and SIGHUP and watches it with a socket
 * notifier. Each readable event is drained, and each pending signal becomes one quit_requested
 * emission.
 */
#include "quit_signal_notifier.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

QuitSignalNotifier::QuitSignalNotifier(QObject* parent) : QObject(parent), m_nFd(-1), m_pNotifier(nullptr)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    m_nFd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_nFd < 0)
        return;
    m_pNotifier = new QSocketNotifier(m_nFd, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &QuitSignalNotifier::OnSignalReadable);
}

QuitSignalNotifier::~QuitSignalNotifier()
{
    delete m_pNotifier;
    if (m_nFd >= 0)
        close(m_nFd);
}

void QuitSignalNotifier::OnSignalReadable()
{
    signalfd_siginfo info;
    // The descriptor is non-blocking, so once every queued signal has been read, read stops
    // returning a full record and the loop ends.
    while (read(m_nFd, &info, sizeof(info)) == static_cast<ssize_t>(sizeof(info)))
        emit quit_requested(static_cast<int>(info.ssi_signo));
}
