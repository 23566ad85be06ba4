#pragma once
// The failure messages of the access-control tabs and dialogs: a text of their own, or the
// text of a code the service library answered.

#include "pop_info.h"
#include "txt_err_code.h"

#include <QString>

namespace accessmsg {

inline void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

inline void ShowErrorCode(int nCode)
{
    ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nCode));
}

// Whether a service call failed; a failure is told with the text of its code.
inline bool Failed(int nCode)
{
    if (nCode == 0)
        return false;
    ShowErrorCode(nCode);
    return true;
}

} // namespace accessmsg
