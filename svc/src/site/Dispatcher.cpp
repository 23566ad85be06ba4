/*
 * Runs one worker thread that takes queued items in order and hands each one to the observers
 * registered for its kind, or for its group when it is an event. Posting only appends an Item
 * under m_mutex and wakes the worker. The worker pops an item, marks itself busy and calls
 * deliver, which drops the lock around every Update and records the running observer in
 * m_pCurrent. A detach removes the observer first and then waits on m_cvDone until m_pCurrent no
 * longer names it; the same condition variable also wakes the constructor and waitIdle.
 */
#include "Dispatcher.h"

#include <algorithm>
#include <chrono>

#include <signal.h>

namespace torvel {

Dispatcher::Dispatcher()
{
    // The dispatcher must never take a process signal meant for the client's own handling.
    sigset_t all, old;
    // Every signal is blocked only while the thread is created, so the worker inherits a full mask
    // while the calling thread gets its own mask back right after.
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    m_thread = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waits until run has stored its thread id, so isDispatcherThread gives the right answer for
    // the first detach or destruction.
    m_cvDone.wait(lock, [this] { return m_threadId != std::thread::id(); });
}

Dispatcher::~Dispatcher()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // run checks this flag before it looks at the queue, so items still queued when it is set
        // are never delivered.
        m_bStop = true;
    }
    m_cvQueue.notify_all();
    if (m_thread.joinable()) {
        // A destructor reached from inside a callback runs on the worker itself, and the worker
        // cannot join itself.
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
    m_observers[nGroup].add(pObserver);
}

void Dispatcher::waitNotCurrent(std::unique_lock<std::mutex>& lock, const void* pObserver)
{
    // On the worker, the running callback is the caller's own or sits lower on the same stack, and
    // waiting would block the only thread that clears m_pCurrent.
    if (isDispatcherThread())
        return;
    m_cvDone.wait(lock, [&] { return m_pCurrent != pObserver; });
}

void Dispatcher::detach(IObserver<CEventBean>* pObserver, int nGroup)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_observers.find(nGroup);
    if (it != m_observers.end())
        it->second.remove(pObserver);
    // Removal comes before the wait, so a delivery that has not reached this observer yet skips it
    // through contains, and only a callback already inside Update is waited for.
    waitNotCurrent(lock, pObserver);
}

void Dispatcher::attachSound(IObserver<int>* pObserver)
{
    if (!pObserver)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_soundObservers.add(pObserver);
}

void Dispatcher::detachSound(IObserver<int>* pObserver)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_soundObservers.remove(pObserver);
    waitNotCurrent(lock, pObserver);
}

void Dispatcher::attachAlarm(IObserver<CAlarmBean>* pObserver)
{
    if (!pObserver)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_alarmObservers.add(pObserver);
}

void Dispatcher::detachAlarm(IObserver<CAlarmBean>* pObserver)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_alarmObservers.remove(pObserver);
    waitNotCurrent(lock, pObserver);
}

void Dispatcher::attachVoice(IObserver<CVoiceStateInfo>* pObserver)
{
    if (!pObserver)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voiceObservers.add(pObserver);
}

void Dispatcher::detachVoice(IObserver<CVoiceStateInfo>* pObserver)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_voiceObservers.remove(pObserver);
    waitNotCurrent(lock, pObserver);
}

void Dispatcher::attachDiscovery(IObserver<CDiscoveryBean>* pObserver)
{
    if (!pObserver)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_discoveryObservers.add(pObserver);
}

void Dispatcher::detachDiscovery(IObserver<CDiscoveryBean>* pObserver)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_discoveryObservers.remove(pObserver);
    waitNotCurrent(lock, pObserver);
}

void Dispatcher::postDiscovery(const CDiscoveryBean& answer)
{
    Item item;
    item.kind = Kind::Discovery;
    item.discovery = answer;
    push(std::move(item));
}

void Dispatcher::postVoice(const CVoiceStateInfo& state)
{
    Item item;
    item.kind = Kind::Voice;
    item.voice = state;
    push(std::move(item));
}

void Dispatcher::push(Item item)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(item));
    }
    // The notify comes after the lock is released, so the woken worker can take the mutex at once.
    m_cvQueue.notify_one();
}

void Dispatcher::post(int nGroup, const CEventBean& event)
{
    // kind keeps its default, Event, so run routes this item by nGroup.
    Item item;
    item.nGroup = nGroup;
    item.event = event;
    push(std::move(item));
}

void Dispatcher::postSound(int nValue)
{
    Item item;
    item.kind = Kind::Sound;
    item.nValue = nValue;
    push(std::move(item));
}

void Dispatcher::postAlarm(const CAlarmBean& alarm)
{
    Item item;
    item.kind = Kind::Alarm;
    item.alarm = alarm;
    push(std::move(item));
}

template <class T> void Dispatcher::deliver(std::unique_lock<std::mutex>& lock, ObserverList<T>& now, const T& value)
{
    // The copy fixes who may be called for this item; observers attached during the loop are first
    // called for the next item.
    const std::vector<IObserver<T>*> targets = now.snapshot();
    for (IObserver<T>* p : targets) {
        // Skip an observer detached by an earlier callback of this same event.
        if (!now.contains(p))
            continue;
        // Set under the lock before the lock is dropped, so a detach on another thread sees this
        // observer as running and waits for it.
        m_pCurrent = p;
        lock.unlock();
        T copy = value; // each observer gets its own copy to keep or change
        p->Update(copy);
        lock.lock();
        m_pCurrent = nullptr;
        m_cvDone.notify_all();
    }
}

bool Dispatcher::waitIdle(int nTimeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_bBusy covers an item already popped but still being delivered, when the queue alone looks
    // empty; false means the timeout passed first.
    return m_cvDone.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                             [this] { return m_queue.empty() && !m_bBusy; });
}

bool Dispatcher::isAttached(const void* pObserver)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto in = [pObserver](const auto& list) { return list.contains(pObserver); };
    for (const auto& group : m_observers) {
        if (in(group.second))
            return true;
    }
    return in(m_soundObservers) || in(m_alarmObservers) || in(m_voiceObservers) || in(m_discoveryObservers);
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
        switch (item.kind) {
        case Kind::Sound: {
            deliver(lock, m_soundObservers, item.nValue);
            break;
        }
        case Kind::Alarm: {
            deliver(lock, m_alarmObservers, item.alarm);
            break;
        }
        case Kind::Voice: {
            deliver(lock, m_voiceObservers, item.voice);
            break;
        }
        case Kind::Discovery: {
            deliver(lock, m_discoveryObservers, item.discovery);
            break;
        }
        case Kind::Event: {
            // operator[] creates an empty list for a group nobody attached to, so such an event
            // reaches no observer.
            deliver(lock, m_observers[item.nGroup], item.event);
            break;
        }
        }
        m_bBusy = false;
        m_cvDone.notify_all();
    }
}

} // namespace torvel
