#pragma once
// People counting: the condition and results of a passenger-flow search, one real-time sample
// and one exported row.

#include "SvcTypes.h"

#include <list>
#include <string>

// What a passenger-flow search counts: which channels, in which unit, over which range.
class CTrafficStatisticsCond
{
public:
    std::list<CHN_ID> m_listChnId; // channels, in the order the results come back
    int m_nQueryType = 3;          // query kind (the client sends 2)
    int m_nTimeUnit = 4;           // 0 minute, 1 hour, 2 day, 3 month
    N_TIME_T m_tBegin = -1;        // first second of the range
    N_TIME_T m_tEnd = -1;          // first second after the range
};

// One channel's counts, one point per unit of the range.
class CTrafficStatisticsData
{
public:
    static const int kMaxPoints = 60;

    CHN_ID m_lChnId = 0;
    std::string m_strChnName; // written by the client, not the library
    unsigned int m_nPointNum = 0; // at most kMaxPoints
    int m_nResult = 0;            // 1 = retrieved
    unsigned int m_nEnter[kMaxPoints] = {}; // people entered per point
    unsigned int m_nLeave[kMaxPoints] = {}; // people left per point
};

// One real-time sample: today's totals over the checked channels.
class CPassengerRealData
{
public:
    unsigned int m_nEnter = 0;
    unsigned int m_nLeave = 0;  // never more than entered
    unsigned int m_nRemain = 0; // entered minus left
    std::string m_strTime;      // the sample's time text
};

// One row of an exported report (UTF-8).
class CPassengerInfo
{
public:
    std::string m_strChnName;
    std::string m_strTime;
    std::string m_strEnter;
    std::string m_strLeave;
    std::string m_strResult;
};
