#pragma once
// Delivers events to observers on one thread of its own, in the order raised. No lock is held
// while an observer runs, so an observer may call back into the library (even log out). A
// detach returns only when no callback of that observer runs or will run; a detach from inside
// the observer's own callback returns at once.

#include "AlarmBeans.h"
#include "AudioBeans.h"
#include "DeviceBeans.h"
#include "EventBeans.h"
#include "Observer.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace torvel {

// Observers of one kind in the order they registered. Thousands of widgets may each register
// their own observer (the cells of a wall grid), so registering, leaving and the membership test
// made before each delivery take constant time.
template <class T> class ObserverList
{
public:
    bool add(IObserver<T>* p)
    {
        if (m_index.count(p))
            return false;
        m_index.emplace(p, m_order.size());
        m_order.push_back(p);
        return true;
    }
    void remove(IObserver<T>* p)
    {
        auto it = m_index.find(p);
        if (it == m_index.end())
            return;
        m_order[it->second] = nullptr;
        m_index.erase(it);
        // squeeze out the holes once they are the larger part, so the cost stays linear overall
        if (++m_nHoles > 32 && m_nHoles * 2 > m_order.size())
            compact();
    }
    bool contains(const void* p) const { return m_index.count(static_cast<IObserver<T>*>(const_cast<void*>(p))) != 0; }
    // The registered observers, in order.
    std::vector<IObserver<T>*> snapshot() const
    {
        std::vector<IObserver<T>*> out;
        out.reserve(m_index.size());
        for (IObserver<T>* p : m_order) {
            if (p)
                out.push_back(p);
        }
        return out;
    }

private:
    void compact()
    {
        m_order = snapshot();
        m_index.clear();
        for (size_t i = 0; i < m_order.size(); ++i)
            m_index.emplace(m_order[i], i);
        m_nHoles = 0;
    }

    std::vector<IObserver<T>*> m_order; // null where an observer left
    std::unordered_map<IObserver<T>*, size_t> m_index;
    size_t m_nHoles = 0;
};

class Dispatcher
{
public:
    Dispatcher();
    ~Dispatcher();

    void attach(IObserver<CEventBean>* pObserver, int nGroup);
    void detach(IObserver<CEventBean>* pObserver, int nGroup);
    void attachSound(IObserver<int>* pObserver);
    void detachSound(IObserver<int>* pObserver);
    void attachAlarm(IObserver<CAlarmBean>* pObserver);
    void detachAlarm(IObserver<CAlarmBean>* pObserver);
    void attachVoice(IObserver<CVoiceStateInfo>* pObserver);
    void detachVoice(IObserver<CVoiceStateInfo>* pObserver);
    void attachDiscovery(IObserver<CDiscoveryBean>* pObserver);
    void detachDiscovery(IObserver<CDiscoveryBean>* pObserver);

    void post(int nGroup, const CEventBean& event);
    void postSound(int nValue);
    void postAlarm(const CAlarmBean& alarm);
    void postVoice(const CVoiceStateInfo& state);
    void postDiscovery(const CDiscoveryBean& answer);

    // Waits until every event posted so far has been delivered (tests and shutdown).
    bool waitIdle(int nTimeoutMs);
    // Whether the observer is registered for anything (tests).
    bool isAttached(const void* pObserver);
    bool isDispatcherThread() const { return std::this_thread::get_id() == m_threadId; }

private:
    enum class Kind { Event, Sound, Alarm, Voice, Discovery };
    struct Item
    {
        Kind kind = Kind::Event;
        int nGroup = 0;
        CEventBean event;
        int nValue = 0;
        CAlarmBean alarm;
        CVoiceStateInfo voice;
        CDiscoveryBean discovery;
    };

    // Calls Update on each observer of the list still attached when its turn comes.
    template <class T> void deliver(std::unique_lock<std::mutex>& lock, ObserverList<T>& now, const T& value);
    void push(Item item);

    void run();
    void waitNotCurrent(std::unique_lock<std::mutex>& lock, const void* pObserver);

    std::mutex m_mutex;
    std::condition_variable m_cvQueue;
    std::condition_variable m_cvDone;
    std::deque<Item> m_queue;
    std::map<int, ObserverList<CEventBean>> m_observers;
    ObserverList<int> m_soundObservers;
    ObserverList<CAlarmBean> m_alarmObservers;
    ObserverList<CVoiceStateInfo> m_voiceObservers;
    ObserverList<CDiscoveryBean> m_discoveryObservers;
    const void* m_pCurrent = nullptr; // observer whose callback runs now
    bool m_bBusy = false;
    bool m_bStop = false;
    std::thread::id m_threadId;
    std::thread m_thread;
};

} // namespace torvel
