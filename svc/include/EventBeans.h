/*
 * Describes one event handed to service observers: a type code with three numeric parameters, free
 * texts, a list of entries naming objects, and typed payload records. The payloads are held by
 * shared pointers to const, so copying an event copies only the pointers.
 */
#pragma once
// A service event. Copies share immutable payloads, so a copy taken inside Update() stays
// valid after the callback returns, whichever thread releases it last.

#include "SvcTypes.h"

#include <list>
#include <memory>
#include <string>

// Only declared here: a shared_ptr member needs no complete type, since the deleter is fixed where
// the payload is created.
class CAlarmBean;
class CLinkLiveBean;
class CAlarmTrapBean;
class CDownloadTaskBean;
class CNewSubRecplanBean;
class CFaceSnapLogInfo;
class CFaceAlarmLogInfo;
class CVehicleRecordLogInfo;

class CEventEntry
{
public:
    CEventEntry() = default;
    // The wall and extra ids default to 0, so an entry may name just its object.
    CEventEntry(long long lObjectId, long long lWallId = 0, long long lExtra = 0)
        : m_lObjectId(lObjectId), m_lWallId(lWallId), m_lExtra(lExtra)
    {
    }

    long long m_lObjectId = 0;
    long long m_lWallId = 0;
    long long m_lExtra = 0;
};

class CEventBean
{
public:
    CEventBean() = default;
    // Parameters not passed stay 0.
    CEventBean(int nType, long long lParam1 = 0, long long lParam2 = 0, long long lParam3 = 0)
        : m_nEventType(nType), m_lParam1(lParam1), m_lParam2(lParam2), m_lParam3(lParam3)
    {
    }

    int m_nEventType = 0;
    long long m_lParam1 = 0;
    long long m_lParam2 = 0;
    long long m_lParam3 = 0;
    std::string m_strText;
    std::list<std::string> m_listText;
    std::list<CEventEntry> m_listEntry;
    std::shared_ptr<const CAlarmBean> m_pAlarm;
    std::shared_ptr<const std::list<CLinkLiveBean>> m_pLinkLive;
    std::shared_ptr<const CAlarmTrapBean> m_pAlarmTrap;
    std::shared_ptr<const CDownloadTaskBean> m_pDownloadTask;
    std::shared_ptr<const CNewSubRecplanBean> m_pRecplanResult;
    std::shared_ptr<const CFaceSnapLogInfo> m_pFaceSnap;
    std::shared_ptr<const CFaceAlarmLogInfo> m_pFaceAlarm;
    std::shared_ptr<const CVehicleRecordLogInfo> m_pVehicleRecord;
};
