// Batch configurations: one setting applied to many channels, one channel after another, each
// result reported as it comes, the way a server pushes a schedule to its devices.

#include "Site.h"

#include "ScheduleBeans.h"
#include "SvcErrors.h"

namespace torvel {

namespace {

const long long kSubStarted = 2;
const long long kSubChannelDone = 3;

} // namespace

unsigned int Site::startBatch(const std::vector<CHN_ID>& lstChn, std::function<int(CHN_ID)> fnApply, int nStepMs)
{
    const unsigned int nTaskId = nextTaskId();
    CEventBean started(EVENT_TASK_REPORT, 0, nTaskId, kSubStarted);
    for (CHN_ID lChn : lstChn)
        started.m_listEntry.emplace_back(lChn);
    {
        std::lock_guard<std::mutex> lock(m_batchMutex);
        Batch& batch = m_batches[nTaskId];
        batch.lstChn = lstChn;
        batch.fnApply = std::move(fnApply);
    }
    m_events.post(EVENT_GROUP_TASK, started);
    if (lstChn.empty()) {
        std::lock_guard<std::mutex> lock(m_batchMutex);
        m_batches.erase(nTaskId);
        return nTaskId;
    }
    later(nStepMs, [this, nTaskId, nStepMs] { stepBatch(nTaskId, nStepMs); });
    return nTaskId;
}

void Site::stepBatch(unsigned int nTaskId, int nStepMs)
{
    std::vector<std::pair<CHN_ID, int>> results;
    bool bMore = false;
    {
        std::unique_lock<std::mutex> lock(m_batchMutex);
        auto it = m_batches.find(nTaskId);
        if (it == m_batches.end())
            return;
        Batch& batch = it->second;
        if (batch.bStopped) {
            // Whatever was not applied yet is told at once, so no channel stays waiting.
            for (; batch.nNext < batch.lstChn.size(); ++batch.nNext)
                results.emplace_back(batch.lstChn[batch.nNext], SVC_ERR_STOPPED_MANUALLY);
        } else {
            const CHN_ID lChn = batch.lstChn[batch.nNext++];
            std::function<int(CHN_ID)> fnApply = batch.fnApply;
            // The setting is applied without the lock, which a stop may be waiting for.
            lock.unlock();
            results.emplace_back(lChn, fnApply ? fnApply(lChn) : SVC_OK);
            lock.lock();
            it = m_batches.find(nTaskId);
            if (it == m_batches.end())
                return;
        }
        bMore = it->second.nNext < it->second.lstChn.size();
        if (!bMore)
            m_batches.erase(it);
    }
    for (const auto& r : results) {
        CEventBean done(EVENT_TASK_REPORT, 0, nTaskId, kSubChannelDone);
        auto pResult = std::make_shared<CNewSubRecplanBean>();
        pResult->m_nBatchTaskId = static_cast<int>(nTaskId);
        pResult->m_lChnId = r.first;
        pResult->m_nResult = r.second;
        done.m_pRecplanResult = pResult;
        m_events.post(EVENT_GROUP_TASK, done);
    }
    if (bMore)
        later(nStepMs, [this, nTaskId, nStepMs] { stepBatch(nTaskId, nStepMs); });
}

int Site::stopBatch(unsigned int nTaskId)
{
    std::lock_guard<std::mutex> lock(m_batchMutex);
    auto it = m_batches.find(nTaskId);
    if (it == m_batches.end())
        return SVC_ERR_NOT_FOUND;
    it->second.bStopped = true;
    return SVC_OK;
}

} // namespace torvel
