#pragma once
// Finding the demo site's objects by name, as the tests refer to them.

#include "ServiceManager.h"

#include <list>
#include <string>

namespace testsupport {

// The encoding device of that name, or a default record (id -1) when there is none.
inline CDeviceBean EncodingDeviceNamed(const std::string& strName)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        CDeviceBean dev;
        if (pSvc->DevGetElement(lDev, dev) == 0 && dev.m_strName == strName)
            return dev;
    }
    return CDeviceBean();
}

} // namespace testsupport
