/*
 * Each copy is made on the heap and listed under the mutex. Take unlists a copy and hands it over,
 * and the destructor frees whatever is still listed.
 */
#include "pending_events.h"

#include <algorithm>

PendingEvents::~PendingEvents()
{
    Clear();
}

CEventBean* PendingEvents::Copy(const CEventBean& event)
{
    auto* pCopy = new CEventBean(event);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vecEvents.push_back(pCopy);
    return pCopy;
}

std::unique_ptr<CEventBean> PendingEvents::Take(CEventBean* pEvent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find(m_vecEvents.begin(), m_vecEvents.end(), pEvent);
    if (it != m_vecEvents.end())
        m_vecEvents.erase(it);
    // A pointer that is not in the list is still wrapped and returned, so the caller owns it
    // either way.
    return std::unique_ptr<CEventBean>(pEvent);
}

void PendingEvents::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CEventBean* p : m_vecEvents)
        delete p;
    m_vecEvents.clear();
}
