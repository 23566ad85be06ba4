#pragma once
// Helpers shared by the source files of the video window: the library, its log and the
// message bar's failure text.

#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

namespace videoplay {

inline CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// szFile: the calling source file, so that the log names where the line came from.
inline void LogAt(const char* szFile, int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, szFile, nLine,
                            strText);
}

// Kind 0 in the message bar: the error text of the library's code.
inline void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), std::string(), -1, std::string()));
}

} // namespace videoplay
