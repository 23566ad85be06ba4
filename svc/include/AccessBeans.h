#pragma once
// Access control: the persons allowed through the doors, their access cards, and the
// entry/exit records of the doors.

#include "SvcTypes.h"

#include <list>
#include <string>

// What ACSPersonCtrl does with the record it is given.
typedef enum tagACSPersonType : int {
    ACS_PERSON_QUERY = 0, // fills the record of the person whose id is set
    ACS_PERSON_ADD = 1,   // stores the record as a new person and writes its id back
    ACS_PERSON_MODIFY = 2 // stores the record over the person with its id
} ACS_PERSON_TYPE_E;

// One person. Texts are UTF-8; the library keeps at most 20 characters a field and 40 of remarks.
class CAcsPerson
{
public:
    bool operator==(const CAcsPerson& other) const
    {
        return lPersonId == other.lPersonId && strName == other.strName && nGender == other.nGender &&
               strIdentityNo == other.strIdentityNo && strTelephone == other.strTelephone &&
               strCompany == other.strCompany && strDepartment == other.strDepartment &&
               strDescription == other.strDescription;
    }
    bool operator!=(const CAcsPerson& other) const { return !(*this == other); }

    long long lPersonId = -1; // assigned by the library
    std::string strName;
    int nGender = 1;           // non-zero male, 0 female
    std::string strIdentityNo; // unique among persons when not empty
    std::string strTelephone;
    std::string strCompany;
    std::string strDepartment;
    std::string strDescription;
};

// One access card of a person; the person's id travels beside it.
class CAcsPersonCard
{
public:
    long long lCardId = -1; // assigned by the library
    std::string strCardNo;  // unique on the site, kept as entered
};

// One entry/exit record of a door. Texts are UTF-8.
class CAcsLog
{
public:
    int m_nAlarmType = 0;     // the access event: a sub-type of alarm type 801
    N_TIME_T m_tEventTime = 0; // seconds since 1970 (UTC)
    std::string m_strDoorName;
    std::string m_strDoorNo;
    long long m_lReserved = 0; // carried, not interpreted
    std::string m_strCardNo;
    std::string m_strPersonName;
    std::string m_strPhone;
    std::string m_strDepartment;
    std::string m_strCompany;
    std::string m_strPeriod; // validity period of the person's authorisation
    std::string m_strLocks;  // the doors the person may open
};

// Fields and comparisons of a record condition.
enum tagAcsLogField : int { ACS_LOG_FIELD_PERSON = 0, ACS_LOG_FIELD_DOOR = 1, ACS_LOG_FIELD_TIME = 2, ACS_LOG_FIELD_CARD = 3 };
enum tagAcsLogCompare : int {
    ACS_LOG_TIME_FROM = 3, // event time >= the value (decimal seconds)
    ACS_LOG_TIME_TO = 4,   // event time <= the value
    ACS_LOG_CONTAINS = 5   // the text field contains the value, case-insensitive, as typed
};

// One condition of a record query.
class CAcsLogQueryCond
{
public:
    int m_nField = 0;
    int m_nCompare = 0;
    std::string m_strValue;
};

// A record query: m_nCount records from position m_nOffset of the whole ordered result, all
// conditions holding.
class CAcsLogQueryInfo
{
public:
    int m_nCount = 20;
    int m_nOffset = 0;
    int m_nCondCount = 0;
    std::list<CAcsLogQueryCond> m_listCond;
};
