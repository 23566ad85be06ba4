#pragma once
// Alarm records.

#include "SvcTypes.h"

#include <list>
#include <string>
#include <tuple>

class CAlarmBean
{
public:
    auto Tie() const
    {
        return std::tie(m_lAlarmId, m_nAlarmType, m_nSubType, m_nLevel, m_lSrcId, m_nReserved1, m_strAlarmTime,
                        m_strAlarmSrc, m_strReserved, m_bChecked, m_strCheckUser, m_strCheckTime, m_strRemark,
                        m_nReserved2);
    }
    bool operator==(const CAlarmBean& o) const { return Tie() == o.Tie(); }
    bool operator!=(const CAlarmBean& o) const { return !(*this == o); }

    long long m_lAlarmId = 0;
    int m_nAlarmType = 0;   // tagAlarmType
    int m_nSubType = 0;     // sub-type for 701/801
    int m_nLevel = 0;       // 0..4
    long long m_lSrcId = 0; // channel id, or device id for device alarms
    int m_nReserved1 = 0;
    std::string m_strAlarmTime;  // local "yyyy-MM-dd hh:mm:ss"
    std::string m_strAlarmSrc;
    std::string m_strReserved;
    int m_bChecked = 0;
    std::string m_strCheckUser;
    std::string m_strCheckTime;
    std::string m_strRemark;
    int m_nReserved2 = 0;
};

// --- Alarm history: sources, query conditions and snapshots

// The source of an alarm: its type (701 alarm control panel, 801 door access, 601 external
// alarm, ...), the chosen sub-type for 701/801, and the device id (groups 5000/5001) or channel id.
class CAlarmSrcBean
{
public:
    bool operator==(const CAlarmSrcBean& o) const
    {
        return m_nAlarmType == o.m_nAlarmType && m_nSubType == o.m_nSubType && m_lSrcId == o.m_lSrcId;
    }
    bool operator!=(const CAlarmSrcBean& o) const { return !(*this == o); }

    int m_nAlarmType = 0;
    int m_nSubType = 0;
    long long m_lSrcId = 0;
};

// One item of a query condition: field code, operator code and value text (UTF-8). Alarm fields:
// 1 time, 2 type, 3 source name, 4 level, 5 acknowledged, 6 acknowledging user, 10 sub-type.
// Operators: 0 equal, 3 time from, 4 time to, 5 text contains, 7 closing item (newest first),
// 9 value in a comma-separated list.
class CAlarmQueryCondItem
{
public:
    CAlarmQueryCondItem() = default;
    CAlarmQueryCondItem(int nKey, int nOp, const std::string& strValue) : key(nKey), op(nOp), value(strValue) {}
    bool operator==(const CAlarmQueryCondItem& o) const { return key == o.key && op == o.op && value == o.value; }

    int key = 0;
    int op = 0;
    std::string value;
};

// A query condition: records per request (-1 no limit), the start index, the items.
class CAlarmQueryCond
{
public:
    int pageSize = -1;
    int pageStart = 0;
    std::list<CAlarmQueryCondItem> items;
};

// Where one snapshot of an alarm lies, and its position among the alarm's snapshots.
class CAlarmSnapshotPic
{
public:
    std::string m_strUrl;
    int m_nIndex = 0;
};
