/*
 * Runs one library deletion as a waiting task; DoTask returns the service's code.
 */
#include "face_libdelete_thread.h"

#include "ServiceManager.h"

FaceLibDeleteThread::FaceLibDeleteThread(long long lLibId) : m_lLibId(lLibId) {}

int FaceLibDeleteThread::DoTask()
{
    return CServiceManager::GetInstance()->FaceDeleteLib(m_lLibId);
}
