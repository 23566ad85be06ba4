#pragma once
// Records of organisations, devices, channels and their resources.

#include "SvcTypes.h"

#include <list>
#include <string>

class COrgBean
{
public:
    ORG_ID m_lOrgId = -1;     // 1 is the physical root
    ORG_ID m_lParentId = -1;  // -1 for a root
    int m_nOrgType = 0;       // 0 organisation, 1 physical root, 2 logical group, 3 favourites folder
    std::string m_strOrgName;
};

class CDeviceBean
{
public:
    bool operator==(const CDeviceBean& o) const;
    bool operator!=(const CDeviceBean& o) const { return !(*this == o); }

    DEV_ID m_lDevId = -1;
    long long m_llParentId = 0;
    std::string m_strName;
    std::string m_strIp;
    std::string m_strAltAddr;
    int m_nPort = 80;
    std::string m_strUser;
    std::string m_strPassword;
    int m_nDevClass = 0;
    int m_nDevType = 0;
    int m_nStatus = -1;
    int m_nAddrType = 1;
    std::string m_strModel;
    std::string m_strDevCfg;
    std::string m_strVersion;
    std::string m_strDevCode;
    std::string m_strRegCode;
    ORG_ID m_lOrgId = 0;
    int m_bUpgrade = 0;
    int m_bRefreshing = 0;
    int m_nSmartAbility = 0;
    std::string m_strRights;
    int m_bOnline = 0;
    int m_bManaged = 0;
    std::string m_strShareText;
    std::string m_strOwner;
    N_TIME_T m_nValidUntil = 0;
};

// The partition/zone part of an alarm-point channel.
class CAlarmPtChannel
{
public:
    int nIsGroup = 0;       // non-zero partition, 0 zone
    int nAlarmStatus = -1;  // partitions 0 armed, 1 disarmed; zones 2 bypassed, 3 unbypassed
};

class CChannelBean
{
public:
    int m_nChnType = 0;  // tagChannelType
    CHN_ID m_lChnId = 0;
    std::string m_strChnName;
    DEV_ID m_lDevId = 0;
    long long m_llParentId = 0;
    int m_nStatus = -1;
    int m_nStatus2 = 0;
    int m_nOrder = 0;
    unsigned int m_nAbility = 0;
    int m_bPtz = 0;
    int m_nPtzSpeed = 5;
    int m_bTrackAbility = 0;
    unsigned char m_bCollected = 0;
    int m_nStreamNum = 1;
    int m_bFrameStep = 0;
    int m_nSmartSupport = 0;
    int m_nStoreSrc = 7;
    int m_bAudioCam = 0;
    CHN_ID m_lCameraChnId = 0;
    CHN_ID m_lTalkChnId = 0;
    int m_bPeopleCount = 0;
    int m_nDoorStatus = -1;
    int m_nExtAlarmKind = 0;
    int m_nAlarmOutStatus = -1;
    CAlarmPtChannel m_alarmPt;
    int m_nDecFmt = 27;
    std::list<int> m_listDecFmt;
    std::list<int> m_listLayout;
    int m_nInputType = 0;
};

// A preset, alarm input or alarm output of a channel.
class CResourceBean
{
public:
    CResourceBean() = default;
    CResourceBean(long long lId, const std::string& strName) : m_lResId(lId), m_strResName(strName) {}

    long long m_lResId = 0;
    std::string m_strResName;
};

class CGroupMember
{
public:
    long long m_lMemberId = 0;  // (group << 32) | device
    std::string m_strName;
};

class CGroupBean
{
public:
    long long m_lGroupId = -1;  // 1 is the default group
    std::string m_strGroupName;
    std::list<CGroupMember> m_listMember;
    std::list<CHN_ID> m_listChnId;
};

class CCameraInfo
{
public:
    std::string m_strCameraCode;
    std::string m_strName;
    int m_nStatus = 0;  // 1 online
    CHN_ID m_lChnId = 0;
};

class CCameraBean
{
public:
    long long m_lCameraId = 0;
    std::string m_strName;
};

class CDiskInfo
{
public:
    int m_nDiskNo = 0;
    int m_nState = 0;  // 0 no disk, 1 not formatted, 2 formatting, 3 running, 4 sleeping, 5 abnormal
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
};

// One camera numbered for the network keyboard.
class CNetKBCameraInfo
{
public:
    bool operator==(const CNetKBCameraInfo& o) const
    {
        return nKeyboardNo == o.nKeyboardNo && nStreamType == o.nStreamType && llCameraId == o.llCameraId;
    }
    bool operator!=(const CNetKBCameraInfo& o) const { return !(*this == o); }

    int nKeyboardNo = -1;    // 1-99999999
    int nStreamType = 0;     // 0 main, 1 sub, 2 third
    long long llCameraId = -1; // (group << 32) | device
};

// One video wall numbered for the network keyboard.
class CNetKBXWWallInfo
{
public:
    bool operator==(const CNetKBXWWallInfo& o) const
    {
        return llWallId == o.llWallId && nKeyboardNo == o.nKeyboardNo;
    }
    bool operator!=(const CNetKBXWWallInfo& o) const { return !(*this == o); }

    long long llWallId = -1;
    int nKeyboardNo = -1; // 1-254
};

class CDiskListInfo
{
public:
    int m_nState = 0;  // -1 no answer, 0 no disk, 1 abnormal, 2 normal
    int m_nTotalMB = 0;
    int m_nUsedMB = 0;
    std::list<CDiskInfo> m_listDisk;
};

class CImageEnhanceInfo
{
public:
    int m_nBrightness = 128;
    int m_nContrast = 128;
    int m_nSaturation = 128;
    int m_nSharpness = 128;
};

// One device answering a discovery probe on the local network.
class CDiscoveryBean
{
public:
    // The same device: equal serial number and address.
    bool operator==(const CDiscoveryBean& o) const { return m_strSerial == o.m_strSerial && m_strIp == o.m_strIp; }
    bool operator!=(const CDiscoveryBean& o) const { return !(*this == o); }

    std::string m_strIp;
    std::string m_strModel;
    std::string m_strDevCfg;
    std::string m_strSerial;
    std::string m_strVersion;
    std::string m_strIdentity;
    std::string m_strExtra;
    std::string m_strDevKind; // exactly "ADU" for a decoding device
    int m_nWebPort = 80;
};

// Names one discovered device for an address change.
class CDeviceMarker
{
public:
    std::string m_strSerial;
    std::string m_strIdentity;
    std::string m_strIp;
    int m_nWebPort = 80;
};

// A network address given to a discovered device.
class CDeviceAddrBean
{
public:
    std::string m_strIp;
    std::string m_strMask;
    std::string m_strGateway;
};
