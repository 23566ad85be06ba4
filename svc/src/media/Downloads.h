#pragma once
// Recording downloads. Each task writes an AVI of MJPEG frames of the recorded span (one frame
// for every few seconds of recording, time-stamped) and reports its state through event 69
// (sub-code 1) on every change: waiting, downloading with rising progress, finished, stopped or
// no recording. A few tasks run at once, on a few worker threads kept for the session; the
// others wait their turn.

#include "AvBeans.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace torvel {

class Site;

class Downloads
{
public:
    explicit Downloads(Site* pSite);
    ~Downloads();

    unsigned int start(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, int nSpeed);
    int stop(unsigned int nTaskId);
    int resume(const CDownloadTaskBean& task);
    int forget(unsigned int nTaskId);
    // Tasks waiting or downloading now.
    int active();

private:
    struct Task
    {
        CDownloadTaskBean bean;
        bool bStop = false;
        bool bForget = false;
    };

    void report(const CDownloadTaskBean& bean);
    // Wakes the workers (starting them on first use) to take waiting tasks.
    void schedule();
    // A worker: takes the oldest waiting task, runs it, and so on until shutdown.
    void work();
    void run(unsigned int nTaskId);

    Site* m_pSite;
    std::mutex m_mutex;
    // wakes a running task's pauses when it is told to stop
    std::condition_variable m_cv;
    // wakes idle workers when a task waits
    std::condition_variable m_cvWork;
    std::map<unsigned int, std::shared_ptr<Task>> m_tasks;
    std::vector<std::thread> m_workers;
    int m_nRunning = 0;
    bool m_bShutdown = false;
};

} // namespace torvel
