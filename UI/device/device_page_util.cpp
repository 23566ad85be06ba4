/*
 * Thin wrappers over the message bar, the error texts and the library's device list. RoomFor
 * compares the managed count with a limit before a batch of found devices is added.
 */
#include "device_page_util.h"

#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <list>

void DevicePageUtil::ShowMessage(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

QString DevicePageUtil::ErrorText(int nCode)
{
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

int DevicePageUtil::DeviceCount(int nDevClass)
{
    std::list<DEV_ID> lstIds;
    CServiceManager::GetInstance()->DevGetDeviceList(nDevClass, lstIds);
    return static_cast<int>(lstIds.size());
}

int DevicePageUtil::RoomFor(int nDevClass, int nMax, int nWanted, const QString& strFullText)
{
    const int nCount = DeviceCount(nDevClass);
    if (nCount >= nMax) {
        ShowMessage(1, strFullText);
        return -1;
    }
    // With nMax 64 and 60 devices managed, nFree is 4. Asking for 5 shows "4 more" and returns -1;
    // asking for 4 returns 4.
    const int nFree = nMax - nCount;
    if (nWanted > nFree) {
        ShowMessage(1, tr("Up to %1 devices are allowed and %2 more can be added. Please set the IP segment again.")
                           .arg(nMax)
                           .arg(nFree));
        return -1;
    }
    return nFree;
}
