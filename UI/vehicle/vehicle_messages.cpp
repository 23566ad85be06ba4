/*
 * Thin wrappers that post a line to the shared PopInfo bar. The first PopMsg argument is 0 for a
 * failure and 1 for information, and ShowError looks up the code's text first.
 */
#include "vehicle_messages.h"

#include "pop_info.h"
#include "txt_err_code.h"

namespace vehiclemsg {

void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

void ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, "", -1, ""));
}

void ShowError(int nCode)
{
    ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nCode));
}

} // namespace vehiclemsg
