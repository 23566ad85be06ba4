// Passenger-flow searches. A search counts its channels on the site's timer thread, spread over
// the search time as a device answering over the network would; the caller polls its progress
// and fetches what is counted so far or, at 100, everything.

#include "ServiceManager.h"
#include "site/Flows.h"
#include "site/Site.h"

#include <algorithm>
#include <chrono>

using torvel::Flows;
using torvel::Site;

namespace {

long long SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How often a running search counts its next channels: about twenty steps over its time.
int StepMs(int nDurationMs)
{
    return nDurationMs <= 0 ? 0 : std::min(200, std::max(10, nDurationMs / 20));
}

// Counts the channels whose turn has come; again later while some are left.
void StepSearch(Site* pSite, long long lHandle)
{
    Flows& flows = *pSite->flows();
    std::shared_ptr<const std::vector<torvel::flow::Day>> days;
    std::vector<torvel::flow::Counter> todo;
    std::vector<N_TIME_T> points;
    N_TIME_T tNow = 0;
    int nDurationMs = 0;
    {
        std::lock_guard<std::mutex> lock(flows.mutex);
        auto it = flows.searches.find(lHandle);
        if (it == flows.searches.end())
            return;
        Flows::Search& s = it->second;
        const size_t nTotal = s.counters.size();
        size_t nDue = nTotal;
        if (s.nDurationMs > 0) {
            const long long nElapsed = std::min<long long>(SteadyMs() - s.nStartMs, s.nDurationMs);
            nDue = static_cast<size_t>(nTotal * nElapsed / s.nDurationMs);
        }
        todo.assign(s.counters.begin() + s.done.size(), s.counters.begin() + std::max(nDue, s.done.size()));
        points = s.points;
        tNow = s.tNow;
        days = s.days;
        nDurationMs = s.nDurationMs;
    }
    if (!todo.empty()) {
        if (!days) {
            // The calendar of the range is the same for every channel: made once per search,
            // and only up to now, since nothing is counted later.
            days = std::make_shared<const std::vector<torvel::flow::Day>>(
                torvel::flow::DaysCovering(points.front(), std::min(points.back(), tNow)));
        }
        std::vector<CTrafficStatisticsData> records;
        records.reserve(todo.size());
        for (const torvel::flow::Counter& c : todo)
            records.push_back(torvel::flow::Record(*days, points, c, tNow));
        std::lock_guard<std::mutex> lock(flows.mutex);
        auto it = flows.searches.find(lHandle);
        if (it == flows.searches.end())
            return;
        Flows::Search& s = it->second;
        s.days = days;
        s.done.insert(s.done.end(), records.begin(), records.end());
        if (s.done.size() >= s.counters.size())
            return;
    }
    pSite->later(StepMs(nDurationMs), [pSite, lHandle] { StepSearch(pSite, lHandle); });
}

// Runs fn on an open search under the family's lock; SVC_ERR_NOT_FOUND for a handle that names
// none (never started, or stopped).
template <class Fn> int WithSearch(Site* pSite, const char* pszOp, long long lHandle, Fn fn)
{
    if (int rc = pSite->enter(pszOp))
        return rc;
    Flows& flows = *pSite->flows();
    std::lock_guard<std::mutex> lock(flows.mutex);
    auto it = flows.searches.find(lHandle);
    if (it == flows.searches.end())
        return SVC_ERR_NOT_FOUND;
    fn(it->second);
    return SVC_OK;
}

} // namespace

int CServiceManager::AvSearchPassengerFlow(const CTrafficStatisticsCond& cond, long long& lHandle)
{
    if (int rc = m_pSite->enter("AvSearchPassengerFlow"))
        return rc;
    Flows::Search search;
    search.points =
        torvel::flow::Points(cond.m_nTimeUnit, cond.m_tBegin, cond.m_tEnd, CTrafficStatisticsData::kMaxPoints);
    if (search.points.empty() || cond.m_listChnId.empty())
        return SVC_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        for (CHN_ID lChn : cond.m_listChnId) {
            const CChannelBean* pChn = m_pSite->findChannel(lChn);
            if (!pChn)
                return SVC_ERR_INVALID_PARAM;
            torvel::flow::Counter c;
            c.lChn = lChn;
            c.bCounts = pChn->m_bPeopleCount != 0 && IsOnlineStatus(pChn->m_nStatus);
            search.counters.push_back(c);
        }
    }
    search.tNow = Site::now();
    search.nStartMs = SteadyMs();
    search.nDurationMs = torvel::flow::SearchTime();
    Flows& flows = *m_pSite->flows();
    long long lNew = 0;
    {
        std::lock_guard<std::mutex> lock(flows.mutex);
        if (flows.searches.size() >= static_cast<size_t>(Flows::kMaxOpen))
            return SVC_ERR_TASK_BUSY;
        lNew = flows.nNextHandle++;
        flows.searches.emplace(lNew, std::move(search));
    }
    Site* pSite = m_pSite;
    m_pSite->later(StepMs(torvel::flow::SearchTime()), [pSite, lNew] { StepSearch(pSite, lNew); });
    lHandle = lNew;
    return SVC_OK;
}

int CServiceManager::AvGetTreafficSearchPro(long long lHandle, unsigned int& nProgress)
{
    return WithSearch(m_pSite, "AvGetTreafficSearchPro", lHandle, [&](const Flows::Search& s) {
        nProgress = static_cast<unsigned int>(s.done.size() * 100 / s.counters.size());
    });
}

int CServiceManager::AvGetTrafficData(long long lHandle, std::list<CTrafficStatisticsData>& lstData)
{
    return WithSearch(m_pSite, "AvGetTrafficData", lHandle,
                      [&](const Flows::Search& s) { lstData.insert(lstData.end(), s.done.begin(), s.done.end()); });
}

int CServiceManager::AvStopTrafficSearch(long long lHandle)
{
    if (int rc = m_pSite->enter("AvStopTrafficSearch"))
        return rc;
    Flows& flows = *m_pSite->flows();
    std::lock_guard<std::mutex> lock(flows.mutex);
    return flows.searches.erase(lHandle) ? SVC_OK : SVC_ERR_NOT_FOUND;
}
