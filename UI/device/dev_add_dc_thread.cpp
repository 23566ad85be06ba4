/*
 * Runs the base add task with group id -1 and the decoders' allowance.
 */
#include "dev_add_dc_thread.h"

DevAddDcThread::DevAddDcThread(const QList<CDeviceBean>& lstDevices, int nRemaining)
    : DevAddThread(lstDevices, -1, nRemaining)
{
}
