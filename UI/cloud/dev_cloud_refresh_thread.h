#pragma once
// Has the cloud account read again off the GUI thread.

#include "waitingdlg.h"

class DevCloudRefreshThread : public TaskThread
{
    Q_OBJECT

public:
    int DoTask() override;
};
