#pragma once
// Helpers shared by the source files of the video window: the library, its log and the
// message bar's failure text.

#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"

#include <QString>

namespace videoplay {

using ::LogAt;
using ::Svc;

// Kind 0 in the message bar: the error text of the library's code.
inline void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), std::string(), -1, std::string()));
}

} // namespace videoplay
