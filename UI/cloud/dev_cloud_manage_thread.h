#pragma once
// Takes cloud devices under this client's management or out of it, off the GUI thread.

#include "waitingdlg.h"

#include "DeviceBeans.h"

#include <list>

class DevCloudManageThread : public TaskThread
{
    Q_OBJECT

public:
    DevCloudManageThread(const std::list<DEV_ID>& lstDevId, bool bManage);

    int DoTask() override;

private:
    std::list<DEV_ID> m_lstDevId;
    bool m_bManage;
};
