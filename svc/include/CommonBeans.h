#pragma once
// Records shared by several families: per-object results of batch requests.

class CBatchTaskResult
{
public:
    CBatchTaskResult() = default;
    CBatchTaskResult(long long lId, int nErrCode) : m_lId(lId), m_nErrCode(nErrCode) {}

    long long m_lId = 0;     // set by the caller
    int m_nErrCode = 0;      // written by the library, 0 = that object done
};

// Base of task records (download tasks).
class CBatchTaskInfoBean
{
public:
    virtual ~CBatchTaskInfoBean() = default;
};
