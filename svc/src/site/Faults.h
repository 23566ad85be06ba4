#pragma once
// Failures and delays injected into named operations by tests (SimControl).

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace torvel {

class Faults
{
public:
    void failNext(const std::string& strOp, int nCount, int nCode);
    // The same after nSkip calls that pass.
    void failAfter(const std::string& strOp, int nSkip, int nCount, int nCode);
    void delayNext(const std::string& strOp, int nCount, int nMs);
    // Chosen elements of a batch operation come back with a code of their own, until cleared.
    void failIds(const std::string& strOp, const std::set<long long>& ids, int nCode);
    void clear();
    // Applies what is pending for the operation: sleeps (without any lock held) for a delay,
    // and returns the injected code, or 0.
    int check(const char* pszOp);
    // The code injected for one element of a batch operation, or 0.
    int checkId(const char* pszOp, long long lId);
    // How many times an operation was entered since the last reset, failed calls included.
    int callCount(const std::string& strOp);
    void resetCallCounts();

private:
    struct Pending
    {
        int nFailSkip = 0;
        int nFailCount = 0;
        int nFailCode = 0;
        int nDelayCount = 0;
        int nDelayMs = 0;
    };
    std::mutex m_mutex;
    std::map<std::string, Pending> m_pending;
    struct IdFault
    {
        std::set<long long> ids;
        int nCode = 0;
    };
    std::map<std::string, IdFault> m_idFaults;
    std::map<std::string, int> m_calls;
};

} // namespace torvel
