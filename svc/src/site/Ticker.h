#pragma once
// A thread that does one job every few seconds until it is stopped: the simulated cameras'
// own analysis (faces, plates), which goes on whether or not anyone calls the library.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace torvel {

class Ticker
{
public:
    Ticker() = default;
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Starts the thread unless it runs already: fn runs every nSeconds seconds, the value of the
    // environment variable pszEnv when it holds a number; 0 or less starts nothing.
    void start(const char* pszEnv, int nSeconds, std::function<void()> fn);
    // Returns once the thread has ended; a job under way is finished first.
    void stop();

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wait;
    bool m_bStop = false;
};

} // namespace torvel
