#include "device_group_util.h"

#include "group_info.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QCoreApplication>

namespace {

QString DefaultGroupName()
{
    return QCoreApplication::translate("DeviceGroupUtil", "Default Group");
}

} // namespace

QString DeviceGroupUtil::DisplayName(long long lGroupId, const std::string& strStoredName)
{
    return lGroupId == 1 ? DefaultGroupName() : QString::fromStdString(strStoredName);
}

bool DeviceGroupUtil::RefuseDefaultName(const QString& strName)
{
    // The library knows the default group by its id only; another group by its shown name would
    // be two groups the operator cannot tell apart.
    if (strName.compare(DefaultGroupName(), Qt::CaseInsensitive) != 0)
        return false;
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_OBJ_NAME_EXISTS), "", -1, ""));
    return true;
}

bool DeviceGroupUtil::AddGroupByName(QWidget* pParent)
{
    GroupInfo dlg(pParent);
    // A name the library refuses brings the dialog back with it, as any failed save keeps its
    // input; Cancel gives it up.
    for (;;) {
        if (dlg.exec() != 1)
            return false;
        const QString strName = dlg.GetGroupName();
        if (RefuseDefaultName(strName))
            return false;
        CGroupBean group;
        group.m_strGroupName = strName.toStdString();
        const int nResult = CServiceManager::GetInstance()->GroupAddElement(group);
        if (nResult == 0)
            return true;
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
    }
}
