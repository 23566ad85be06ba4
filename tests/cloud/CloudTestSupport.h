#pragma once
// Helpers of the cloud tests: the demo cloud account and its devices by name.

#include "ServiceManager.h"

#include <QDir>
#include <QWidget>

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

// The demo account every cloud test starts from: six own devices, of which the operator has
// taken Shop NVR, Home Camera and Cabin Camera under management. Returns the login's result.
inline int LoginDemoAccount()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const int nResult = pSvc->MyCloudLogin("cloudtest", "cloud123");
    if (nResult != 0)
        return nResult;
    std::list<CDeviceBean> lstOwn;
    pSvc->DevGetCloudDeviceList(0, lstOwn);
    std::list<DEV_ID> lstManaged;
    for (const char* pszName : {"Shop NVR", "Home Camera", "Cabin Camera"}) {
        const CDeviceBean dev = Named(lstOwn, pszName);
        if (dev.m_lDevId > 0 && !dev.m_bManaged)
            lstManaged.push_back(dev.m_lDevId);
    }
    return lstManaged.empty() ? 0 : pSvc->DevUpdateManageState(lstManaged, 1);
}

// With TORVEL_SHOT_DIR set (runs under a real display), saves what the widget shows as
// <name>.png in that folder, for a person to look at; does nothing otherwise.
inline void SaveShot(QWidget* pWidget, const QString& strName)
{
    const QString strDir = qEnvironmentVariable("TORVEL_SHOT_DIR");
    if (strDir.isEmpty())
        return;
    if (!pWidget->isVisible())
        pWidget->show();
    pWidget->grab().save(QDir(strDir).filePath(strName + QStringLiteral(".png")));
}

} // namespace cloudtest
