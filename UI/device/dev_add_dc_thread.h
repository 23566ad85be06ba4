#pragma once
// Adds discovered decoders, into no group, off the GUI thread: the encoding devices' add task
// with the decoders' allowance.

#include "dev_add_thread.h"

class DevAddDcThread : public DevAddThread
{
    Q_OBJECT

public:
    DevAddDcThread(const QList<CDeviceBean>& lstDevices, int nRemaining);
};
