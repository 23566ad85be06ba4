#pragma once
// Adds device records to a group off the GUI thread, until as many were added as the allowance
// permits; every record is tried while places remain. Refusals cost no place; their number and
// the first one's code are kept for the owner's message.

#include "waitingdlg.h"

#include "DeviceBeans.h"
#include "SvcTypes.h"

#include <QList>

class DevAddThread : public TaskThread
{
    Q_OBJECT

public:
    DevAddThread(const QList<CDeviceBean>& lstDevices, ORG_ID lGroupId, int nCanAdd);

    int DoTask() override;

    // After the task: how many records were added and refused, and the first refusal's code.
    int GetAddedCount() const { return m_nAdded; }
    int GetRefusedCount() const { return m_nRefused; }
    int GetFirstRefusal() const { return m_nFirstRefusal; }

private:
    // what to add, where, and how many may still be added
    QList<CDeviceBean> m_lstDevices;
    ORG_ID m_lGroupId;
    int m_nCanAdd;
    // the outcome
    int m_nAdded;
    int m_nRefused;
    int m_nFirstRefusal;
};
