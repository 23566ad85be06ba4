#pragma once
// Records of the recording-schedule family.

#include "SvcTypes.h"

// One channel of a batch configuration of recording schedules is done (event 69, sub-code 3).
class CNewSubRecplanBean
{
public:
    int m_nBatchTaskId = 0;
    CHN_ID m_lChnId = 0;
    int m_nResult = 0; // 0 success, else a service error code
};
