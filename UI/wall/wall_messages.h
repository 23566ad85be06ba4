#pragma once
// How the wall pages tell a failed service call: the message bar's failure message with the
// text of the code.

#include "pop_info.h"
#include "txt_err_code.h"

inline void ShowWallFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}
