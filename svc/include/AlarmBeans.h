#pragma once
// Alarm records.

#include "SvcTypes.h"

#include <list>
#include <map>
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
    std::string m_strAlarmTime; // local "yyyy-MM-dd hh:mm:ss"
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

// ---- Alarm linkage configuration ----

// What one linked target does when its source raises the alarm; an entry equal to the default
// means "no action".
class CAlarmLinkActBean
{
public:
    virtual ~CAlarmLinkActBean() = default;
    auto Tie() const
    {
        return std::tie(m_lTargetId, m_bDxWall, m_nPresetNo, m_nLiveTime, m_nAlarmOutNo, m_strDevCode, m_strPresetName,
                        m_strAlarmOutName);
    }
    bool operator==(const CAlarmLinkActBean& o) const { return Tie() == o.Tie(); }
    bool operator!=(const CAlarmLinkActBean& o) const { return !(*this == o); }

    long long m_lTargetId = -1; // channel, or device for a device target
    int m_bDxWall = 0;
    int m_nPresetNo = -1;
    int m_nLiveTime = -1; // seconds of live view
    int m_nAlarmOutNo = -1;
    std::string m_strDevCode;
    std::string m_strPresetName;
    std::string m_strAlarmOutName;
};

// The linkage of one (source, alarm type, alarm input): mail and the actions by target.
class CAlarmLinkActCfg
{
public:
    bool operator==(const CAlarmLinkActCfg& o) const
    {
        return m_bSendMail == o.m_bSendMail && m_mapLinkAct == o.m_mapLinkAct;
    }
    bool operator!=(const CAlarmLinkActCfg& o) const { return !(*this == o); }
    void Clear()
    {
        m_bSendMail = 0;
        m_mapLinkAct.clear();
    }

    int m_bSendMail = 0;
    std::map<long long, CAlarmLinkActBean> m_mapLinkAct; // target id -> action, in table order
};

// The parameters of one alarm input of a device.
struct tagAlarmInputParam
{
    int m_bEnable = 0;
    int m_nReserved = 0;
    int m_nStatus = 1; // 1 normally open, 2 normally closed
    std::string m_strName;
    std::string m_strId;
    long long m_lNumber = 0;
};

// The common base of the actions an executed linkage reports.
class CLinkActBean
{
public:
    virtual ~CLinkActBean() = default;
    long long m_lReserved1 = -1;
    long long m_lReserved2 = -1;
    long long m_lReserved3 = -1;
    int m_nReserved = 0;
};

// One channel an alarm brings up in live view, for nPlayTime seconds (event 42).
class CLinkLiveBean : public CLinkActBean
{
public:
    CHN_ID lChnId = 0;
    int nPlayTime = 30;
    std::string strText;
};

// ---- Alarm plans: each rule joins one alarm source to its trigger actions. The library keeps
// every list of a rule as it was given, the kinds the client never edits included.

// Go to a PTZ preset (nPresetNo 0 = none).
class CLinkPresetBean : public CLinkActBean
{
public:
    CHN_ID lChnId = 0;
    int nPresetNo = 0;
    std::string strText1;
    std::string strText2;
};

// Switch an alarm output channel.
class CLinkSwitchBean : public CLinkActBean
{
public:
    CHN_ID lChnId = 0;
    int nReserved = -1;
    std::string strText1;
    std::string strText2;
};

// Kinds the client carries without reading them.
class CLinkTvwallBean : public CLinkActBean
{
public:
    long long lReserved = 0;
};

class CLinkDXTvwallBean : public CLinkActBean
{
public:
    long long lReserved1 = 0;
    long long lReserved2 = 0;
    int nReserved = 0;
};

class CLinkStoreBean : public CLinkActBean
{
};

// Play an alarm-to-wall task (its scene id) for nPlayTime seconds.
class CLinkWallBean
{
public:
    long long lTaskId = 0;
    int nPlayTime = 60;
};

class CLinkActSet
{
public:
    std::list<CLinkWallBean> lstWall;
    std::list<CLinkPresetBean> lstPreset;
    std::list<CLinkLiveBean> lstLive;
    std::list<CLinkSwitchBean> lstSwitch;
    std::list<CLinkTvwallBean> lstTvwall;
    std::list<CLinkDXTvwallBean> lstDXTvwall;
    std::list<CLinkStoreBean> lstStore;
    std::list<std::string> lstText;
};

class CAlarmLinkRule
{
public:
    long long m_lRuleId = -1; // -1: a rule the client made; the library gives it its id
    CAlarmSrcBean m_src;
    CLinkActSet m_act;
};

// The short form of a plan, as the plan list shows it.
class CAlarmPlanInfo
{
public:
    long long m_lPlanId = -1;
    long long m_lTemplateId = -1; // -1: the template was deleted
    int m_bEnable = 1;
    int m_bAlarmSound = 0;
    std::string m_strContent; // <= 128 characters, tokens stored as "${0}" ... "${4}"
    std::string m_strName;    // 1-64 characters
    std::string m_strRemark;  // <= 128 characters
};

class CAlarmPlanBean : public CAlarmPlanInfo
{
public:
    std::list<CAlarmLinkRule> m_listRule; // one per source, no two equal sources
};

// The mail notice of an alarm (event 9).
class CAlarmTrapBean
{
public:
    long long m_lReserved = 0;
    long long m_lDevId = 0;
    int m_nAlarmType = 0;
    int m_nLevel = 0;
    std::string m_strText1;
    std::string m_strText2;
    std::string m_strText3;
    std::string m_strAlarmTime;
    std::string m_strText5;
};

// The alarm types a linkage can be configured for, in menu order.
extern TORVELSVC_EXPORT const int ALARM_CAPABILITY_SET[];
extern TORVELSVC_EXPORT const int ALARM_CAPABILITY_COUNT;
