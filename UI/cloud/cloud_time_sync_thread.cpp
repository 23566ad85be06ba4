/*
 * A time synchronisation worker that adds nothing to its base's constructor.
 */
#include "cloud_time_sync_thread.h"

CloudTimeSyncThread::CloudTimeSyncThread() : TimeSyncThread() {}
