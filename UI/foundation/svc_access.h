#pragma once
// The service library and the client's log as every source file of the client reaches them. A log
// line names the file and line that wrote it, so UI_LOG is a macro around LogAt.

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

inline CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// pszFile: the calling source file.
inline void LogAt(const char* pszFile, int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, pszFile, nLine,
                            strText);
}

#define UI_LOG(nLevel, strText) LogAt(__FILE__, (nLevel), __LINE__, (strText))
