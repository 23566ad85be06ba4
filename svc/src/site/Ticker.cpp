/*
 * Runs a caller's job on a thread of its own at a fixed interval. The wait is a condition-variable
 * timeout that stop() cuts short, and the destructor stops the thread and joins it.
 */
#include "Ticker.h"

#include <QtGlobal>

#include <chrono>

namespace torvel {

Ticker::~Ticker()
{
    stop();
}

void Ticker::start(const char* pszEnv, int nSeconds, std::function<void()> fn)
{
    bool bOk = false;
    const int nSet = qEnvironmentVariableIntValue(pszEnv, &bOk);
    const int nInterval = bOk ? nSet : nSeconds;
    // A second start while the thread exists does nothing, even with another job or interval.
    if (nInterval <= 0 || m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared again so that a ticker stopped earlier can start anew; stop() has joined the old
        // thread by then.
        m_bStop = false;
    }
    m_thread = std::thread([this, nInterval, fn] {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_wait.wait_for(lock, std::chrono::seconds(nInterval), [this] { return m_bStop; }))
                    return;
            }
            fn();
        }
    });
}

void Ticker::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_wait.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace torvel
