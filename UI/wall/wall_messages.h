#pragma once
// How the wall pages tell the operator: a failure or a notice on the message bar, and a failed
// service call with the text of its code.

#include "pop_info.h"
#include "txt_err_code.h"

inline void ShowWallFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

inline void ShowWallFailure(int nCode)
{
    ShowWallFailure(TxtErrCode::GetInstance()->GetErrorText(nCode));
}

inline void ShowWallInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, "", -1, ""));
}
