#pragma once
// Copies of library events on their way from the library's thread to the GUI thread. A queued
// call to an object that is gone is dropped, and with it the copy it carried; the holder frees
// whatever has not arrived when its owner goes.

#include "EventBeans.h"

#include <memory>
#include <mutex>
#include <vector>

class PendingEvents
{
public:
    PendingEvents() = default;
    ~PendingEvents();
    PendingEvents(const PendingEvents&) = delete;
    PendingEvents& operator=(const PendingEvents&) = delete;

    // Any thread: a copy of the event, kept until it is taken or the holder goes.
    CEventBean* Copy(const CEventBean& event);
    // GUI thread: the arrived copy, now the caller's.
    std::unique_ptr<CEventBean> Take(CEventBean* pEvent);
    // Frees every copy not yet taken.
    void Clear();

private:
    std::mutex m_mutex;
    std::vector<CEventBean*> m_vecEvents;
};
