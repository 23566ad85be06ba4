/*
 * Keeps test-armed faults for named operations under one mutex: pending failures and delays per
 * operation, per-element failure codes for batch operations, and a count of every call. Tests arm
 * them with failNext, failAfter, delayNext and failIds, and the operation code calls check on
 * entry and checkId for each element. Armed faults persist until used up or cleared.
 */
#include "Faults.h"

#include <chrono>
#include <thread>

namespace torvel {

void Faults::failNext(const std::string& strOp, int nCount, int nCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Resetting the skip to 0 makes failNext override an earlier failAfter on the same operation;
    // any armed delay is left alone.
    m_pending[strOp].nFailSkip = 0;
    m_pending[strOp].nFailCount = nCount;
    m_pending[strOp].nFailCode = nCode;
}

void Faults::failAfter(const std::string& strOp, int nSkip, int nCount, int nCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending[strOp].nFailSkip = nSkip;
    m_pending[strOp].nFailCount = nCount;
    m_pending[strOp].nFailCode = nCode;
}

void Faults::delayNext(const std::string& strOp, int nCount, int nMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the delay fields are set, so a delay and a failure can be armed on the same operation
    // and run independently.
    m_pending[strOp].nDelayCount = nCount;
    m_pending[strOp].nDelayMs = nMs;
}

void Faults::failIds(const std::string& strOp, const std::set<long long>& ids, int nCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces the whole set for the operation; an empty set makes checkId return 0 for every id.
    m_idFaults[strOp].ids = ids;
    m_idFaults[strOp].nCode = nCode;
}

void Faults::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Call counts survive clear; only resetCallCounts drops them.
    m_pending.clear();
    m_idFaults.clear();
}

int Faults::checkId(const char* pszOp, long long lId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_idFaults.find(pszOp);
    if (it == m_idFaults.end() || it->second.ids.count(lId) == 0)
        return 0;
    return it->second.nCode;
}

int Faults::check(const char* pszOp)
{
    int nDelay = 0;
    int nCode = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted before the early returns, so calls with nothing armed are counted too.
        ++m_calls[pszOp];
        if (m_pending.empty())
            return 0;
        auto it = m_pending.find(pszOp);
        if (it == m_pending.end())
            return 0;
        if (it->second.nDelayCount > 0) {
            --it->second.nDelayCount;
            nDelay = it->second.nDelayMs;
        }
        // Skips are used up before failures. For example, failAfter("x", 2, 1, 5) makes calls 1
        // and 2 return 0, call 3 return 5, and later calls return 0.
        if (it->second.nFailSkip > 0) {
            --it->second.nFailSkip;
        } else if (it->second.nFailCount > 0) {
            --it->second.nFailCount;
            nCode = it->second.nFailCode;
        }
    }
    // The sleep runs after the lock is released, so other threads can arm faults or run checks
    // meanwhile.
    if (nDelay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(nDelay));
    return nCode;
}

int Faults::callCount(const std::string& strOp)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_calls.find(strOp);
    return it == m_calls.end() ? 0 : it->second;
}

void Faults::resetCallCounts()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

} // namespace torvel
