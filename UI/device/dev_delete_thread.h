#pragma once
// Deletes devices in one library call off the GUI thread; what the operator sees of it comes
// through the library's device events. A refusal is kept for the owner's message.

#include "waitingdlg.h"

#include <QList>

class DevDeleteThread : public TaskThread
{
    Q_OBJECT

public:
    explicit DevDeleteThread(const QList<qint64>& lstDevIds);

    int DoTask() override;

    // After the task: 1 when the library refused the deletion, with its code; 0 and 0 otherwise.
    int GetRefusedCount() const { return m_nRefused; }
    int GetFirstRefusal() const { return m_nFirstRefusal; }

private:
    // the ids to delete, in the order given; the outcome
    QList<qint64> m_lstDevIds;
    int m_nRefused;
    int m_nFirstRefusal;
};
