#pragma once
// Operation-log records.

#include <string>

class CLogBean
{
public:
    int m_nLogType = 0; // 0 login/logout, 1 configuration, 2 operation
    int m_nModule =
        0; // 0 video, 1 devices, 2 storage, 3 alarm, 4 users, 5 system, 6 logs, 7 login, 8 PTZ, 9 wall, 10 e-map
    int m_nResult = 0;     // 0 success
    std::string m_strTime; // local "yyyy-MM-dd hh:mm:ss"
    std::string m_strUser;
    int m_nTextCode = 0; // sentence of the client's log texts
    std::string m_strParam1;
    std::string m_strParam2;
    std::string m_strDevName;
};
