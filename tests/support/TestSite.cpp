#include "TestSite.h"

#include "SimControl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QThread>

namespace testsupport {

bool WaitFor(const std::function<bool()>& cond, int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    while (!cond()) {
        if (deadline.hasExpired())
            return cond();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

static QString DataRoot()
{
    QString strRoot = qEnvironmentVariable("TORVEL_DATA_DIR");
    if (strRoot.isEmpty())
        strRoot = QDir::tempPath() + QStringLiteral("/torvel-tests");
    QDir().mkpath(strRoot);
    return strRoot;
}

TestSite::TestSite(const QString& strKind, quint32 nSeed)
    : m_dir(DataRoot() + QStringLiteral("/site-XXXXXX")), m_oldDataDir(qgetenv("TORVEL_DATA_DIR"))
{
    if (!m_dir.isValid())
        return;
    // Everything the test writes goes into the site's own folder.
    qputenv("TORVEL_DATA_DIR", folder().toUtf8());
    SimControl::ClearFaults();
    SimControl::ResetCallCounts();
    SimControl::UseSite(folder(), nSeed, strKind);
    m_nStartResult = svc()->StartupService();
}

TestSite::~TestSite()
{
    SimControl::ClearFaults();
    svc()->SessionLogout();
    svc()->CleanupService();
    SimControl::UseSite(QString());
    qputenv("TORVEL_DATA_DIR", m_oldDataDir);
}

int TestSite::restart()
{
    svc()->CleanupService();
    return m_nStartResult = svc()->StartupService();
}

int TestSite::login(const std::string& strUser, const std::string& strPassword)
{
    return svc()->SessionLogin(strUser, strPassword, 0);
}

LoggedInSite::LoggedInSite()
{
    if (isValid())
        m_nLoginResult = login();
}

} // namespace testsupport
