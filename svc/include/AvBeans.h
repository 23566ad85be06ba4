#pragma once
// Records of recordings and playback.

#include "SvcTypes.h"

#include <list>

class CRecMonthInfo
{
public:
    std::list<CHN_ID> lstChnId;
    int nRecSrc = 0;
    int nYear = 0;
    int nMonth = 0;
    int nQueryMode = 0;  // 0 page calendar, 1 timeline pop-up, 2 TV-wall preview
};

class CRecMonthResult
{
public:
    int nLeadWord = 0;
    int nDayStatus[32] = {};  // day d at index d-1: 0 none, 1 normal recordings, 2 with event recordings
    std::list<CHN_ID> lstChnId;
    int nRecSrc = 0;
    int nYear = 0;
    int nMonth = 0;
    int nQueryMode = 0;
};
