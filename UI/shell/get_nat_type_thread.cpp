/*
 * Runs the library's NAT probe for one cloud area on a separate thread and emits the type, or 1
 * when the call fails.
 */
#include "get_nat_type_thread.h"

#include "ServiceManager.h"

GetNatTypeThread::GetNatTypeThread(int nArea) : QThread(nullptr), m_nArea(nArea) {}

GetNatTypeThread::~GetNatTypeThread()
{
    wait();
}

void GetNatTypeThread::run()
{
    int nType = -1;
    const int nResult = CServiceManager::GetInstance()->GetNatType(m_nArea, nType);
    emit nat_type(nResult != 0 ? 1 : nType);
}
