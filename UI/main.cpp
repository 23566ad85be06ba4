// Start-up of the client for now: starts the service, logs in with the demo account and
// reports what the site holds.

#include "ServiceManager.h"

#include <QApplication>
#include <QTextStream>
#include <QThread>

namespace {

void CountTree(CServiceManager* pSvc, ORG_ID lOrg, int& nOrgs, int& nDevs, int& nChns)
{
    ++nOrgs;
    std::list<CDeviceBean> devs;
    pSvc->OrgGetDevList(lOrg, devs);
    for (const CDeviceBean& d : devs) {
        ++nDevs;
        for (int t = 0; t < CHN_TYPE_DEVICE_ONLY; ++t) {
            std::list<CChannelBean> chns;
            pSvc->DevGetChannelList(d.m_lDevId, t, 0, chns);
            nChns += static_cast<int>(chns.size());
        }
    }
    std::list<COrgBean> subs;
    pSvc->OrgGetOrgList(lOrg, subs);
    for (const COrgBean& o : subs)
        CountTree(pSvc, o.m_lOrgId, nOrgs, nDevs, nChns);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (!pSvc)
        return 1;
    if (int rc = pSvc->StartupService()) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 5, "UI/main",
                                __LINE__, QStringLiteral("service starup failed"));
        return rc;
    }
    QTextStream out(stdout);
    const int rc = pSvc->SessionLogin("admin", "admin123", 0);
    if (rc != 0) {
        out << "Log-in with the demo account failed: " << rc << "\n";
    } else {
        int nOrgs = 0, nDevs = 0, nChns = 0;
        std::list<COrgBean> top;
        pSvc->OrgGetOrgList(0, top);
        for (const COrgBean& o : top)
            CountTree(pSvc, o.m_lOrgId, nOrgs, nDevs, nChns);
        out << "Site: " << nOrgs << " organisations, " << nDevs << " devices, " << nChns << " channels\n";
        pSvc->SessionLogout();
    }
    out.flush();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return rc == 0 ? 0 : 1;
}
