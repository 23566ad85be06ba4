#pragma once
// Records of the session, the logged-in user and the cloud account.

#include "SvcTypes.h"

#include <list>
#include <map>
#include <string>

// One device of the logged-in cloud account.
class CCloudDevBean
{
public:
    virtual ~CCloudDevBean() = default;

    std::string m_strReserved1;
    std::string m_strDevId;    // "" = none
    std::string m_strDevName;
    std::string m_strReserved2;
    std::string m_strReserved3;
    long long m_lReserved1 = 0;
    long long m_lReserved2 = 0;
    int m_nOnline = 0;         // 1 online
    std::string m_strUser;
};

class CDeviceVerInfo
{
public:
    int m_nVersionFlag = 0;
};

class CShareDevInfo
{
public:
    std::string m_strDevName;
    std::string m_strShareText;
    std::string m_strOtherUser;
    std::string m_strPermission;
    N_TIME_T m_nValidUntil = 0;
    std::string m_strDesc;
};

// A resource right: channel ids for a camera-side right, device ids for a device-side right.
// Levels 0 and 1 list withheld resources (empty = all); level 2 lists granted ones.
class CUserPermissionParam
{
public:
    int m_nNumber = 0;
    std::list<long long> m_listResId;
};

class CUserBean
{
public:
    long long m_lUserId = -1;
    std::string m_strServer;      // session server (SessionQueryUserInfo only)
    std::string m_strUserName;
    std::string m_strPassword;    // as typed at login from SessionQueryUserInfo, stored form elsewhere
    int m_nPort = 0;              // session port (SessionQueryUserInfo only)
    int m_nLevel = 2;             // 0 super administrator, 1 administrator, 2 operator
    std::list<int> m_listMenuPerm;
    std::map<int, CUserPermissionParam> m_mapResPerm;
};
