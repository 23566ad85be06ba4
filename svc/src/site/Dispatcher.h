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
    template <class T>
    void deliver(std::unique_lock<std::mutex>& lock, const std::vector<IObserver<T>*>& now,
                 const std::vector<IObserver<T>*>& targets, const T& value);
    void push(Item item);

    void run();
    void waitNotCurrent(std::unique_lock<std::mutex>& lock, const void* pObserver);

    std::mutex m_mutex;
    std::condition_variable m_cvQueue;
    std::condition_variable m_cvDone;
    std::deque<Item> m_queue;
    std::map<int, std::vector<IObserver<CEventBean>*>> m_observers;
    std::vector<IObserver<int>*> m_soundObservers;
    std::vector<IObserver<CAlarmBean>*> m_alarmObservers;
    std::vector<IObserver<CVoiceStateInfo>*> m_voiceObservers;
    std::vector<IObserver<CDiscoveryBean>*> m_discoveryObservers;
    const void* m_pCurrent = nullptr; // observer whose callback runs now
    bool m_bBusy = false;
    bool m_bStop = false;
    std::thread::id m_threadId;
    std::thread m_thread;
};

} // namespace torvel
