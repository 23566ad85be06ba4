#pragma once
// Logs in to a cloud account off the GUI thread.

#include "waitingdlg.h"

#include <QString>

class DevCloudLoginThread : public TaskThread
{
    Q_OBJECT

public:
    DevCloudLoginThread(const QString& strUser, const QString& strPassword);

    int DoTask() override;

private:
    QString m_strUser;
    QString m_strPassword;
};
