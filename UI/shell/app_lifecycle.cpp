#include "app_lifecycle.h"

#include "login_dlg.h"
#include "txt_err_code.h"
#include "waitingdlg.h"

#include "ServiceManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QMetaType>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <pthread.h>

void AppLifecycle::BlockAllSignals()
{
    // A write to a closed socket must return an error, not end the process.
    signal(SIGPIPE, SIG_IGN);
    sigset_t set;
    sigfillset(&set);
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        qDebug() << "Block SIGPIPE";
}

void AppLifecycle::RegisterIdTypes()
{
    qRegisterMetaType<CHN_ID>("CHN_ID");
    qRegisterMetaType<N_TIME_T>("N_TIME_T");
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    // Registered as the type the interface declares for it, so that a queued copy moves the
    // whole handle whatever the pointer size.
    qRegisterMetaType<N_HWND>("N_HWND");
    qRegisterMetaType<DEV_ID>("DEV_ID");
}

QFont AppLifecycle::FontForLanguage(const QString& strCode)
{
    if (strCode == QLatin1String("Chs"))
        return QFont(QStringLiteral("微软雅黑"), 12);
    return QFont(QStringLiteral("Arial"), 12);
}

QString AppLifecycle::LoadStoredLanguage(CServiceManager* pSvc)
{
    QString strLanguage;
    if (pSvc != nullptr) {
        std::string strCode;
        pSvc->GetSysConfig(SYS_CFG_LANGUAGE, strCode);
        strLanguage = QString::fromUtf8(strCode.c_str());
    }
    LoginDlg::LoadTranslation(strLanguage);
    // The error texts are built in the language just loaded, before any task thread asks for them.
    TxtErrCode::ReleaseInstance();
    TxtErrCode::GetInstance();
    QApplication::setFont(FontForLanguage(strLanguage));
    return strLanguage;
}

QString AppLifecycle::ReadStyleSheet(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray data = file.readAll();
    file.close();
    const int nNul = data.indexOf('\0');
    if (nNul >= 0)
        data.truncate(nNul);
    return QString::fromUtf8(data);
}

void AppLifecycle::ShowPainted(QWidget* pWindow, int nTimeoutMs)
{
    pWindow->show();
    QCoreApplication::processEvents();
    // The window system maps the window a moment later; painted before that, nothing shows.
    QDeadlineTimer deadline(nTimeoutMs);
    while (pWindow->windowHandle() != nullptr && !pWindow->windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    pWindow->repaint();
    QCoreApplication::processEvents();
}

int AppLifecycle::StartService(CServiceManager* pSvc)
{
    if (pSvc == nullptr) {
        // Without the library there is no log to write to.
        std::fprintf(stderr, "service starup failed\n");
        std::fflush(stderr);
        return 1;
    }
    const int nResult = pSvc->StartupService();
    if (nResult != 0)
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 5, __FILE__, __LINE__,
                                QStringLiteral("service starup failed"));
    return nResult;
}

int AppLifecycle::StartFailureStatus(int nResult)
{
    // Only the low eight bits of an exit status reach the parent process.
    return (nResult & 0xFF) != 0 ? nResult : 1;
}

bool AppLifecycle::WaitForTasks(int nTimeoutMs)
{
    // A task whose host is gone still calls the service; stopping the service under it would
    // pull the site away from a running call.
    QDeadlineTimer deadline(nTimeoutMs);
    while (TaskThread::RunningCount() > 0) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}
