#pragma once
// Delivers events to observers on one thread of its own, in the order raised. No lock is held
// while an observer runs, so an observer may call back into the library (even log out). A
// detach returns only when no callback of that observer runs or will run; a detach from inside
// the observer's own callback returns at once.

#include "EventBeans.h"
#include "Observer.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace torvel {

class Dispatcher
{
public:
    Dispatcher();
    ~Dispatcher();

    void attach(IObserver<CEventBean>* pObserver, int nGroup);
    void detach(IObserver<CEventBean>* pObserver, int nGroup);
    void attachSound(IObserver<int>* pObserver);
    void detachSound(IObserver<int>* pObserver);

    void post(int nGroup, const CEventBean& event);
    void postSound(int nValue);

    // Waits until every event posted so far has been delivered (tests and shutdown).
    bool waitIdle(int nTimeoutMs);
    bool isDispatcherThread() const { return std::this_thread::get_id() == m_threadId; }

private:
    struct Item
    {
        bool bSound = false;
        int nGroup = 0;
        CEventBean event;
        int nValue = 0;
    };

    void run();
    void waitNotCurrent(std::unique_lock<std::mutex>& lock, const void* pObserver);

    std::mutex m_mutex;
    std::condition_variable m_cvQueue;
    std::condition_variable m_cvDone;
    std::deque<Item> m_queue;
    std::map<int, std::vector<IObserver<CEventBean>*>> m_observers;
    std::vector<IObserver<int>*> m_soundObservers;
    const void* m_pCurrent = nullptr;  // observer whose callback runs now
    bool m_bBusy = false;
    bool m_bStop = false;
    std::thread::id m_threadId;
    std::thread m_thread;
};

} // namespace torvel
