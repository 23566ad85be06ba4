#pragma once
// What the benchmark programs set up before their first measurement: run by hand from
// build/bench/, they find the client's module folder (pictures, pinyin readings) in the build
// folder above; most of them start the service on a site of their own in a scratch folder.

#include "ServiceManager.h"
#include "SimControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace bench {

// Points the client at the build folder's module files unless the caller chose a folder or the
// program sits next to them.
inline void UseBuildModuleDir()
{
    if (qEnvironmentVariableIsEmpty("TORVEL_MODULE_DIR") &&
        !QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/res/Unihan_Readings.txt")))
        qputenv("TORVEL_MODULE_DIR",
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath().toUtf8());
}

// Starts the service on a fresh site of that kind in strFolder and logs the administrator in.
inline bool StartSite(const QString& strFolder, const QString& strKind, quint32 nSeed = 1)
{
    SimControl::UseSite(strFolder, nSeed, strKind);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    return pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
}

} // namespace bench
