/*
 * Implements the fixtures declared in TestSite.h. WaitFor polls a condition while pumping events.
 * TestSite's constructor points the data folder at a fresh temporary folder, resets the simulator
 * and starts the service. Its destructor undoes those steps and restores the earlier data folder.
 * LoggedInSite logs in only after the base site has started.
 */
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
        // The condition is checked once more after the deadline, so one that came true during the
        // last sleep still counts.
        if (deadline.hasExpired())
            return cond();
        // Pumping events lets queued signals from other threads be delivered while waiting.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

CHN_ID VideoChannelNamed(const QString& strName)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstChn;
        pSvc->DevGetChannelList(lDev, 0, 0, lstChn);
        for (const CChannelBean& chn : lstChn) {
            if (QString::fromStdString(chn.m_strChnName) == strName)
                return chn.m_lChnId;
        }
    }
    return 0;
}

static QString DataRoot()
{
    QString strRoot = qEnvironmentVariable("TORVEL_DATA_DIR");
    if (strRoot.isEmpty())
        strRoot = QDir::tempPath() + QStringLiteral("/torvel-tests");
    // The parent folder must exist before QTemporaryDir can create its site folder inside it.
    QDir().mkpath(strRoot);
    return strRoot;
}

TestSite::TestSite(const QString& strKind, quint32 nSeed)
    : m_dir(DataRoot() + QStringLiteral("/site-XXXXXX")), m_oldDataDir(qgetenv("TORVEL_DATA_DIR"))
{
    // If the folder could not be made, the start result stays -1, so isValid() is false.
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
    // When startup failed, the login result stays -1.
    if (isValid())
        m_nLoginResult = login();
}

} // namespace testsupport
