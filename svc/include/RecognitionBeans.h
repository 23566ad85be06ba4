#pragma once
// Records of face snapshots and recognised vehicles. They carry their pictures, so a copy
// keeps pictures fetched later for it.

#include "SvcTypes.h"

#include <QByteArray>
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
