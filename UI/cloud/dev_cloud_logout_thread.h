#pragma once
// Logs out of the cloud account off the GUI thread.

#include "waitingdlg.h"

class DevCloudLogoutThread : public TaskThread
{
    Q_OBJECT

public:
    int DoTask() override;
};
