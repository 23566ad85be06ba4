#pragma once
// The time synchronisation of the managed cloud lists: the device pages' worker, which sets
// each listed device's clock in turn and stops before the next device once told to.

#include "time_sync_thread.h"

class CloudTimeSyncThread : public TimeSyncThread
{
    Q_OBJECT

public:
    CloudTimeSyncThread();
};
