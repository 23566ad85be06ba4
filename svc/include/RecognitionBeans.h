#pragma once
// Records of face libraries, members, monitoring tasks, face snapshots and records, and of
// recognised vehicles. Records carry their pictures, so a copy keeps pictures fetched later for it.

#include "SvcTypes.h"

#include <QByteArray>
#include <list>
#include <map>
#include <string>

class CFaceSnapLogInfo
{
public:
    long long m_lId = 0;
    N_TIME_T m_tTime = 0;
    int m_nKind = 0;
    std::string m_strCameraName;
    std::string m_strScenePicName;
    QByteArray m_baScenePic;
    std::string m_strFacePicName;
    QByteArray m_baFacePic;
    int m_nFaceLeft = 0;  // face box in 1/10000 of the scene, both corners included
    int m_nFaceTop = 0;
    int m_nFaceRight = 0;
    int m_nFaceBottom = 0;
    long long m_lReserved1 = 0;
    long long m_lReserved2 = 0;
    int m_nReserved = 0;
};

// One face library: a blacklist or a whitelist of members.
class CFaceLibInfo
{
public:
    long long m_lLibId = -1; // 0 or less: a library not yet stored
    int m_nLibType = 0;      // tagFaceLibType
    std::string m_strName;   // 1-20 characters
};

// The definition of one custom attribute of library members (ids 1-5).
class CCustomProperty
{
public:
    long long m_lId = 0;
    int m_bEnable = 1; // 1 enabled, 0 disabled
    std::string m_strName;
};

// One member of a face library.
class CFaceInfo
{
public:
    long long m_lId = -1;
    std::string m_strName;
    int m_nGender = 1; // non-zero male
    std::string m_strBirth; // "yyyy/M/d"
    std::string m_strCountry;
    std::string m_strProvince;
    std::string m_strCity;
    int m_nIdType = 0; // 0 ID card, 1 passport, 2 driver's licence, 3 other
    std::string m_strIdNo;
    std::string m_strPhotoName;
    QByteArray m_baPhoto; // the photo's whole image file
    std::string m_strReserved;
    std::map<long long, std::string> m_mapCustom; // attribute id -> value; missing = no value
};

// A page of a library's members.
class CFaceMemberQueryCond
{
public:
    int m_nPageSize = 16;
    int m_nStart = 0;
    std::string m_strKeyword; // "" = every member
};

// A face monitoring task: the cameras whose faces are compared with one library.
class CFaceTaskInfo
{
public:
    long long m_lTaskId = -1; // -1: a task not yet stored
    int m_nStatus = 1;        // 1 enabled, other values disabled
    long long m_lLibId = -1;
    int m_nLibType = 0;
    std::string m_strName; // 1-20 characters
    std::string m_strRemark;
    int m_nThreshold = 90; // percent, 1-100
    std::list<long long> m_listChnId; // in check order
    N_TIME_T m_tBegin = 0; // valid from m_tBegin up to m_tEnd
    N_TIME_T m_tEnd = 0;
};

// A face alarm or a stored face record (pass-through or alarm), with the matched member's data.
class CFaceAlarmLogInfo
{
public:
    long long m_lId = 0;
    N_TIME_T m_tTime = 0;
    int m_nLibType = 0; // 0 blacklist, 1 whitelist
    CHN_ID m_lChnId = 0;
    std::string m_strSrcName;
    unsigned int m_nSimilarity = 0; // percent
    int m_nReserved1 = 0;
    std::string m_strScenePicName;
    QByteArray m_baScenePic;
    std::string m_strFacePicName;
    QByteArray m_baFacePic;
    int m_nFaceLeft = 0; // face box in 1/10000 of the scene, both corners included
    int m_nFaceTop = 0;
    int m_nFaceRight = 0;
    int m_nFaceBottom = 0;
    long long m_lReserved1 = 0;
    std::string m_strName;
    int m_nGender = 1;
    std::string m_strBirth;
    std::string m_strCountry;
    std::string m_strProvince;
    std::string m_strCity;
    long long m_lReserved2 = 0;
    std::string m_strIdNo;
    std::string m_strLibPhotoName;
    QByteArray m_baLibPhoto;
    std::string m_strReserved;
    std::map<long long, std::string> m_mapCustom;
};

// A row of the live blacklist alarm table.
class CFaceBalckAlarmInfo
{
public:
    long long m_lAlarmId = 0;
    long long m_lChnId = 0;
    unsigned int m_nSimilarity = 0;
    std::string m_strName;
    std::string m_strAlarmTime;
    std::string m_strIdNo;
    std::string m_strSrcName;
};

// A row of the live whitelist alarm table.
class CFaceWhiteAlarmInfo
{
public:
    long long m_lAlarmId = 0;
    long long m_lChnId = 0;
    std::string m_strAlarmTime;
    std::string m_strSrcName;
};

class CVehicleRecordLogInfo
{
public:
    int recordFlags = 0;  // bit 0 passing record, bit 1 plate alarm
    CHN_ID channelId = 0;
    long long recordId = 0;
    int reserved1 = 0;
    N_TIME_T snapTime = 0;
    N_TIME_T auxTime = 0;
    std::string channelName;
    int cause = 0;
    int reserved2 = 0;
    std::string plateNumber;
    int plateColor = 0;
    int plateType = 0;
    int vehicleType = 0;
    int vehicleColor = 0;
    unsigned int speed = 0;
    int speedUnit = 0;  // 0 km/h, 1 mph
    std::string platePicName;
    QByteArray platePic;
    std::string reserved3;
    QByteArray snapPic;
    std::string reserved4;
    QByteArray conPic;
};

// A vehicle monitoring task: a plate to watch for, with its cause, time span and a photo.
class CVehicleTaskInfo
{
public:
    long long taskId = -1; // -1: a task not yet stored
    int status = 1;        // 1 enabled, other values disabled
    std::string taskName;  // 1-20 characters
    N_TIME_T startTime = 0; // start before end, both within 2001-01-01 ... 2036-12-31
    N_TIME_T endTime = 0;
    int cause = 0; // 0-4, 65535 any other cause
    std::string description;
    std::string reserved;
    QByteArray photo;        // a JPEG, PNG or BMP file of at most 2,097,152 bytes; empty = none
    std::string plateNumber; // a province abbreviation, a letter, then up to six letters or digits
};
