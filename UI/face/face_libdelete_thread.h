#pragma once
// Deletes one face library off the GUI thread: the store drops every member of it in one go,
// which takes seconds for a library of thousands. What the operator sees of it comes through the
// library's event; a refusal is the task's result.

#include "waitingdlg.h"

class FaceLibDeleteThread : public TaskThread
{
    Q_OBJECT

public:
    explicit FaceLibDeleteThread(long long lLibId);

    // The library's answer: 0 when the library is gone, else its refusal code.
    int DoTask() override;

    long long GetLibId() const { return m_lLibId; }

private:
    // the library to delete
    long long m_lLibId;
};
