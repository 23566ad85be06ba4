#pragma once
// Finding the demo site's objects by name, as the tests refer to them.

#include "ServiceManager.h"

#include <list>
#include <string>

namespace testsupport {

// The device of that class (DEVICE_TYPE_*) and name, or a default record (id -1) when there is
// none.
inline CDeviceBean DeviceNamed(int nDevClass, const std::string& strName)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(nDevClass, lstDev);
    for (DEV_ID lDev : lstDev) {
        CDeviceBean dev;
        if (pSvc->DevGetElement(lDev, dev) == 0 && dev.m_strName == strName)
            return dev;
    }
    return CDeviceBean();
}

// The encoding device of that name, or a default record (id -1) when there is none.
inline CDeviceBean EncodingDeviceNamed(const std::string& strName)
{
    return DeviceNamed(0, strName);
}

// The id of the alarm-to-wall task of that name, or -1 when there is none.
inline long long AlarmTaskNamed(const std::string& strName)
{
    std::list<CVideoWallSceneInfo> lstTask;
    CServiceManager::GetInstance()->AlarmGetAllTasks(lstTask);
    for (const CVideoWallSceneInfo& task : lstTask) {
        if (task.m_strName == strName)
            return task.m_lSceneId;
    }
    return -1;
}

// Stores a task of one empty window on the wall behind the client's back; its id, or -1 when
// the library refused it.
inline long long AddAlarmTask(const std::string& strName, long long lWallId)
{
    CVideoWallScene task;
    task.m_strName = strName;
    task.m_lWallId = lWallId;
    task.m_listWnd.emplace_back();
    return CServiceManager::GetInstance()->AlarmAddTask(task) == 0 ? task.m_lSceneId : -1;
}

} // namespace testsupport
