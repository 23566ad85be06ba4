#pragma once
// Helpers of the cloud tests: the demo cloud account and its devices by name.

#include "ServiceManager.h"

#include <list>
#include <string>

namespace cloudtest {

// The four cloud lists of the logged-in account.
struct Lists
{
    std::list<CDeviceBean> own, shared, ownManaged, sharedManaged;
};

inline Lists ReadLists()
{
    Lists l;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(l.own, l.shared, l.ownManaged, l.sharedManaged);
    return l;
}

// The device of that cloud name in a list; a default record (id -1) when it is not there.
inline CDeviceBean Named(const std::list<CDeviceBean>& lst, const std::string& strName)
{
    for (const CDeviceBean& d : lst) {
        if (d.m_strName == strName)
            return d;
    }
    return CDeviceBean();
}

inline bool Contains(const std::list<CDeviceBean>& lst, DEV_ID lDevId)
{
    for (const CDeviceBean& d : lst) {
        if (d.m_lDevId == lDevId)
            return true;
    }
    return false;
}

// The demo account every cloud test starts from: six own devices, three of them managed.
inline int LoginDemoAccount()
{
    return CServiceManager::GetInstance()->MyCloudLogin("cloudtest", "cloud123");
}

} // namespace cloudtest
