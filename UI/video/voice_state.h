#pragma once
// The two readings of the library's voice state that every part of the client applies, and the
// form in which a reported state travels between threads.

#include "AudioBeans.h"

#include <QMetaType>

#include <memory>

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
