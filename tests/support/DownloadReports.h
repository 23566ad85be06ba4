#pragma once
// Collects the library's download-task reports (event group 15, sub-code 1) as they arrive on
// the library's thread, for tests to look at from the GUI thread.

#include "AvBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "ServiceManager.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <functional>

namespace testsupport {

class DownloadReports : public IObserver<CEventBean>
{
public:
    DownloadReports() { CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_TASK); }
    ~DownloadReports() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_TASK); }

    void Update(CEventBean& e) override
    {
        if (e.m_nEventType != EVENT_TASK_REPORT || e.m_lParam3 != 1 || !e.m_pDownloadTask)
            return;
        QMutexLocker lock(&m_mutex);
        m_lstAll.append(*e.m_pDownloadTask);
    }

    // Every report so far, in arrival order.
    QList<CDownloadTaskBean> All() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lstAll;
    }
    // The reports with the given status (3 Waiting: one per started task).
    QList<CDownloadTaskBean> WithStatus(int nStatus) const
    {
        QList<CDownloadTaskBean> lst;
        for (const CDownloadTaskBean& b : All()) {
            if (b.m_nStatus == nStatus)
                lst.append(b);
        }
        return lst;
    }
    // The reports of one task, in arrival order.
    QList<CDownloadTaskBean> OfTask(unsigned int nTaskId) const
    {
        QList<CDownloadTaskBean> lst;
        for (const CDownloadTaskBean& b : All()) {
            if (b.m_nTaskId == nTaskId)
                lst.append(b);
        }
        return lst;
    }
    void Clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lstAll.clear();
    }

private:
    mutable QMutex m_mutex;
    QList<CDownloadTaskBean> m_lstAll;
};

} // namespace testsupport
