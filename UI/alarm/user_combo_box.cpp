/*
 * Fills the box afresh on each opening with the logged-in user and the users whose level number is
 * greater, in the order the service lists them.
 */
#include "user_combo_box.h"

#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

namespace {

void ShowError(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

} // namespace

UserComboBox::UserComboBox(QWidget* parent) : QComboBox(parent) {}

void UserComboBox::showPopup()
{
    // Emptied first, so a failed query shows its error and leaves the box empty and closed.
    clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CUserBean> lstUser;
    int nResult = pSvc->UserQueryElement(lstUser);
    if (nResult != 0) {
        ShowError(nResult);
        return;
    }
    CUserBean self;
    nResult = pSvc->SessionQueryUserInfo(self);
    if (nResult != 0) {
        ShowError(nResult);
        return;
    }
    QStringList lstName;
    for (const CUserBean& user : lstUser) {
        // A lower rank has a greater level number.
        if (user.m_nLevel > self.m_nLevel || user.m_strUserName == self.m_strUserName)
            lstName << QString::fromUtf8(user.m_strUserName.c_str());
    }
    addItems(lstName);
    QComboBox::showPopup();
}
