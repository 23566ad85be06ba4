#include "Dispatcher.h"

#include <algorithm>
#include <chrono>

#include <signal.h>

namespace torvel {

Dispatcher::Dispatcher()
{
    // The dispatcher must never take a process signal meant for the client's own handling.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    m_thread = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cvDone.wait(lock, [this] { return m_threadId != std::thread::id(); });
}

Dispatcher::~Dispatcher()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_cvQueue.notify_all();
    if (m_thread.joinable()) {
        if (isDispatcherThread())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void Dispatcher::attach(IObserver<CEventBean>* pObserver, int nGroup)
{
    if (!pObserver)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& list = m_observers[nGroup];
    if (std::find(list.begin(), list.end(), pObserver) == list.end())
        list.push_back(pObserver);
}

void Dispatcher::waitNotCurrent(std::unique_lock<std::mutex>& lock, const void* pObserver)
{
    if (isDispatcherThread())
        return;
    m_cvDone.wait(lock, [&] { return m_pCurrent != pObserver; });
}

void Dispatcher::detach(IObserver<CEventBean>* pObserver, int nGroup)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_observers.find(nGroup);
    if (it != m_observers.end())
        it->second.erase(std::remove(it->second.begin(), it->second.end(), pObserver), it->second.end());
    waitNotCurrent(lock, pObserver);
}

void Dispatcher::attachSound(IObserver<int>* pObserver)
{
    if (!pObserver)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_soundObservers.begin(), m_soundObservers.end(), pObserver) == m_soundObservers.end())
        m_soundObservers.push_back(pObserver);
}

void Dispatcher::detachSound(IObserver<int>* pObserver)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_soundObservers.erase(std::remove(m_soundObservers.begin(), m_soundObservers.end(), pObserver),
                           m_soundObservers.end());
    waitNotCurrent(lock, pObserver);
}

void Dispatcher::post(int nGroup, const CEventBean& event)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Item item;
        item.nGroup = nGroup;
        item.event = event;
        m_queue.push_back(std::move(item));
    }
    m_cvQueue.notify_one();
}

void Dispatcher::postSound(int nValue)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Item item;
        item.bSound = true;
        item.nValue = nValue;
        m_queue.push_back(std::move(item));
    }
    m_cvQueue.notify_one();
}

bool Dispatcher::waitIdle(int nTimeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cvDone.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                             [this] { return m_queue.empty() && !m_bBusy; });
}

void Dispatcher::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_threadId = std::this_thread::get_id();
    m_cvDone.notify_all();
    for (;;) {
        m_cvQueue.wait(lock, [this] { return m_bStop || !m_queue.empty(); });
        if (m_bStop)
            break;
        Item item = std::move(m_queue.front());
        m_queue.pop_front();
        m_bBusy = true;
        if (item.bSound) {
            const std::vector<IObserver<int>*> targets = m_soundObservers;
            for (IObserver<int>* p : targets) {
                // Skip an observer detached by an earlier callback of this same event.
                if (std::find(m_soundObservers.begin(), m_soundObservers.end(), p) == m_soundObservers.end())
                    continue;
                m_pCurrent = p;
                lock.unlock();
                int nValue = item.nValue;
                p->Update(nValue);
                lock.lock();
                m_pCurrent = nullptr;
                m_cvDone.notify_all();
            }
        } else {
            auto it = m_observers.find(item.nGroup);
            const std::vector<IObserver<CEventBean>*> targets =
                it != m_observers.end() ? it->second : std::vector<IObserver<CEventBean>*>();
            for (IObserver<CEventBean>* p : targets) {
                const auto& now = m_observers[item.nGroup];
                if (std::find(now.begin(), now.end(), p) == now.end())
                    continue;
                m_pCurrent = p;
                lock.unlock();
                CEventBean event = item.event;  // each observer gets its own copy to keep or change
                p->Update(event);
                lock.lock();
                m_pCurrent = nullptr;
                m_cvDone.notify_all();
            }
        }
        m_bBusy = false;
        m_cvDone.notify_all();
    }
}

} // namespace torvel
