#pragma once
// Records of the recording-schedule family: the week plans of schedule templates and of the
// cameras' local recording, and the report of a batch copy of a plan.
//
// Period times are texts "hh:mm:ss" counted from midnight, up to "24:00:00" for the end of the
// day (CCommonUtil::TimeStringToSecCount2). A period whose begin and end both read 0 is empty.
// Every comparison covers every member, reserved ones included, so that an editor can tell a
// changed record from the one it read.
//
// The default local plan of a camera (CameraGetDefaultLocalRecordPlan) records all day: every
// row of the week and the holiday row 00:00:00 to 24:00:00 in its first period, no dated
// holidays, storage source type 0, switched off (m_bEnable 0); the caller switches it on.
// Dated holidays are offered (m_bSupportHoliday 1) on the channels of recorders, "Storage
// Capacity" (m_bSupportStorage 1) on the other cameras, which record on a card of their own.
// A camera with no stored plan answers CameraGetLocalRecordPlan with that default plan.

#include "SvcTypes.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <string>

// One recording period of a day.
struct tagPlanPeriod
{
    std::string m_strBegin = "00:00:00";
    std::string m_strEnd = "00:00:00"; // up to "24:00:00"
    int m_nReserved = 0;               // carried
    int m_nResId = -1;                 // linked resource, -1 none

    bool operator==(const tagPlanPeriod& o) const
    {
        return m_strBegin == o.m_strBegin && m_strEnd == o.m_strEnd && m_nReserved == o.m_nReserved &&
               m_nResId == o.m_nResId;
    }
    bool operator!=(const tagPlanPeriod& o) const { return !(*this == o); }
};

// One day of a week plan: up to eight periods, empty ones anywhere among them.
struct tagPlanDay
{
    int m_nReserved = 0; // carried
    tagPlanPeriod m_period[8];

    bool operator==(const tagPlanDay& o) const
    {
        return m_nReserved == o.m_nReserved && std::equal(std::begin(m_period), std::end(m_period), o.m_period);
    }
    bool operator!=(const tagPlanDay& o) const { return !(*this == o); }
};

// A dated holiday with periods of its own.
class CExPlanBean
{
public:
    int m_nIndex = 0;      // 1, 2, 3 … in list order
    std::string m_strDate; // "yyyy-MM-dd"
    tagPlanPeriod m_period[8];

    bool operator==(const CExPlanBean& o) const
    {
        return m_nIndex == o.m_nIndex && m_strDate == o.m_strDate &&
               std::equal(std::begin(m_period), std::end(m_period), o.m_period);
    }
    bool operator!=(const CExPlanBean& o) const { return !(*this == o); }
};

// A week plan.
class CPlanBean
{
public:
    std::string m_strReserved; // carried
    // [0] the common holiday row, [1] … [7] Monday … Sunday
    tagPlanDay m_day[8];
    // sorted by date text, no date twice, at most 16
    std::list<CExPlanBean> m_listHoliday;

    bool operator==(const CPlanBean& o) const
    {
        return m_strReserved == o.m_strReserved && std::equal(std::begin(m_day), std::end(m_day), o.m_day) &&
               m_listHoliday == o.m_listHoliday;
    }
    bool operator!=(const CPlanBean& o) const { return !(*this == o); }
};

// A schedule template, kept by id 0 … 19; 1 "All Day" and 2 "Work Day" keep their plans.
class CPlanTemplateBean
{
public:
    long long m_nId = 0;
    std::string m_strName; // UTF-8; "" is listed as "Template %1" with id - 2
    CPlanBean m_plan;

    bool operator==(const CPlanTemplateBean& o) const
    {
        return m_nId == o.m_nId && m_strName == o.m_strName && m_plan == o.m_plan;
    }
    bool operator!=(const CPlanTemplateBean& o) const { return !(*this == o); }
};

// A schedule template as the alarm plans name it.
class CPlanTemplateInfo
{
public:
    long long m_lTemplateId = 0;
    std::string m_strName; // UTF-8, as the template lists are shown
    std::string m_strDesc;
};

// Where a camera's recordings are kept.
class CStoreSrcBean
{
public:
    int m_nType = 0;
    int m_nReserved[6] = {}; // carried

    bool operator==(const CStoreSrcBean& o) const
    {
        return m_nType == o.m_nType && std::equal(std::begin(m_nReserved), std::end(m_nReserved), o.m_nReserved);
    }
    bool operator!=(const CStoreSrcBean& o) const { return !(*this == o); }
};

// The local recording plan of one camera.
class CLocalRecordPlanBean
{
public:
    int m_bEnable = 0;         // 1 records by the plan
    int m_bSupportStorage = 0; // non-zero: "Storage Capacity" offered
    int m_bSupportHoliday = 0; // non-zero: dated holidays offered
    CStoreSrcBean m_storeSrc;
    CPlanBean m_plan;

    bool operator==(const CLocalRecordPlanBean& o) const
    {
        return m_bEnable == o.m_bEnable && m_bSupportStorage == o.m_bSupportStorage &&
               m_bSupportHoliday == o.m_bSupportHoliday && m_storeSrc == o.m_storeSrc && m_plan == o.m_plan;
    }
    bool operator!=(const CLocalRecordPlanBean& o) const { return !(*this == o); }
};

// One channel of a batch configuration of recording schedules is done (event 69, sub-code 3).
class CNewSubRecplanBean
{
public:
    int m_nBatchTaskId = 0;
    CHN_ID m_lChnId = 0;
    int m_nResult = 0; // 0 success, else a service error code
};
