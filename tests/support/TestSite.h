#pragma once
// Shared fixtures of the tests: a site of its own in a temporary folder, a logged-in session,
// and waiting on conditions instead of fixed sleeps.

#include "ServiceManager.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace testsupport {

// Waits, processing events, until cond() holds or the time is up; returns cond().
bool WaitFor(const std::function<bool()>& cond, int nTimeoutMs = 5000);

// The first video channel of that name on a non-decoding device of the running site; 0 when
// there is none.
CHN_ID VideoChannelNamed(const QString& strName);

// Opens a fresh site in a temporary folder (which also becomes the data folder) and starts
// the service on it; stops it and removes the folder at the end.
class TestSite
{
public:
    explicit TestSite(const QString& strKind = QStringLiteral("demo"), quint32 nSeed = 1);
    ~TestSite();
    TestSite(const TestSite&) = delete;
    TestSite& operator=(const TestSite&) = delete;

    bool isValid() const { return m_nStartResult == 0; }
    int startResult() const { return m_nStartResult; }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    CServiceManager* svc() const { return CServiceManager::GetInstance(); }

    // Stops the service and starts it again on the same folder (a restart of the program).
    int restart();
    // Logs in with the demo administrator (or the given account).
    int login(const std::string& strUser = "admin", const std::string& strPassword = "admin123");

private:
    QTemporaryDir m_dir;
    QByteArray m_oldDataDir;
    int m_nStartResult = -1;
};

// A demo site with the administrator logged in.
class LoggedInSite : public TestSite
{
public:
    LoggedInSite();
    bool isLoggedIn() const { return m_nLoginResult == 0; }

private:
    int m_nLoginResult = -1;
};

} // namespace testsupport
