#pragma once
// Alarm records.

#include "SvcTypes.h"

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
