#pragma once
// The two readings of the library's voice state that every part of the client applies, and the
// form in which a reported state travels between threads.

#include "AudioBeans.h"

#include <QMetaType>

#include <memory>
#include <mutex>

// A talk runs: its channel is known and the library holds a handle for it.
inline bool IsTalkRunning(const CVoiceStateInfo& state)
{
    return state.lTalkChnId > 0 && state.lTalkHandle != 0;
}

// A broadcast runs: the library holds a handle and at least one channel takes it.
inline bool IsBroadcastRunning(const CVoiceStateInfo& state)
{
    return state.lBroadcastHandle != 0 && !state.listBroadcastChn.empty();
}

// A reported state handed to the GUI thread: shared and immutable, so a report still queued
// when its receiver goes is freed with the queued call.
using VoiceStatePtr = std::shared_ptr<const CVoiceStateInfo>;
Q_DECLARE_METATYPE(VoiceStatePtr)

// The order of a reported state's hand-over, shown to the race detector. Qt hands queued calls
// over soundly, but with locks that the race detector cannot see in Qt as the system ships it.
// The library thread emits under this lock; the GUI-thread slot, which takes the state by
// reference, takes the lock before it reads it. The lock is uncontended but for a report that
// is being emitted at that moment.
class VoiceHandOver
{
public:
    template <class Emit> void Send(Emit&& fnEmit)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fnEmit();
    }
    void Receive() { std::lock_guard<std::mutex> lock(m_mutex); }

private:
    std::mutex m_mutex;
};
